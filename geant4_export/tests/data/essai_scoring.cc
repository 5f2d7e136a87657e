// Test program linked with a whole generated project (its main renamed main_genere): drives the
// generated sensitive detectors and event action through scripted steps, then writes the three
// result files and prints the group tables and counters.
//   SIZES <energy groups> <edges> <counters> <LET groups> <LET counters> <inter groups> <inter counters>
//   EDGE <i> <lower> <upper>            the first and last energy groups
//   COUNT <table> <slot> <count>        every non-zero counter
//   WRITE <dose> <LET> <inter>          result of each writer
// Arguments: "groupes" (tables only) or "masse" (a detector of 2 g) or "-"; the sensitive
// logical volume's name.
#undef main
#include <cstdio>
#include <cstring>

#include "G4SystemOfUnits.hh"
#include "EventAction.hh"
#include "Histogram.hh"
#include "Interactions.hh"
#include "LETSpectrum.hh"
#include "TrackerSD.hh"

extern Histogram histo_;

namespace {

void Compteurs(const char* nom, const std::vector<G4int>& v) {
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] != 0) std::printf("COUNT %s %zu %d\n", nom, i, v[i]);
}

struct Pas {
    int piste;
    const char* particule;
    double depot, longueur, energie;
    const char* origine;
};

}  // namespace

int main(int argc, char** argv) {
    histo_.InitialisationHistograms();
    std::printf("SIZES %d %zu %zu %d %zu %d %zu\n", histo_.nbEnergyGroups_,
                histo_.energyMinTab_.size(), histo_.nbPrimariesByEnergyGroup_.size(),
                histo_.nbEnergyLETGroups_, histo_.nbPrimariesLETByEnergyGroup_.size(),
                histo_.nbEnergyInterGroups_, histo_.nbSecondariesInterByEnergyGroup_.size());
    const int n = histo_.nbEnergyGroups_;
    if (n > 0) {
        std::printf("EDGE 0 %.17g %.17g\n", histo_.energyMinTab_[0], histo_.energyMaxTab_[0]);
        std::printf("EDGE %d %.17g %.17g\n", n - 1, histo_.energyMinTab_[n - 1],
                    histo_.energyMaxTab_[n - 1]);
    }
    if (argc > 1 && std::strcmp(argv[1], "groupes") == 0) return 0;

    // The detector of the kind asked, all three in the same event.
    TrackerSD dose("Detector");
    LETSpectrum let("LETDetector");
    Interactions inter("InteractionsDetector");
    G4VSensitiveDetector* detecteurs[3] = {&dose, &let, &inter};
    // argv[2]: the logical volume of the sensitive volume, where the "in" secondaries are born.
    G4LogicalVolume dedans(nullptr, nullptr, argc > 2 ? argv[2] : "-"),
        dehors(nullptr, nullptr, "ShieldLogic");
    G4ParticleDefinition proton("proton", true), gamma("gamma", true), electron("e-", true),
        neutron("neutron", true);
    EventAction action;
    if (argc > 1 && std::strcmp(argv[1], "masse") == 0) detectorMass_ = 0.002;
    if (argc > 1 && std::strcmp(argv[1], "petite") == 0)
        detectorMass_ = 1.234567e-5;  // a 10 mg detector
    // Two events: the first has a primary, two secondary gammas, an electron and a neutron;
    // the second only its primary.
    const Pas evenement1[] = {
        {1, "proton", 2.5, 1.0, 50., "-"}, {1, "proton", 2.5, 1.0, 47., "-"},
        {2, "gamma", 3.0, 0.5, 1., "in"},  {3, "gamma", 7.0, 0.5, 2., "out"},
        {4, "e-", 150., 0.1, 3., "out"},   {5, "neutron", 0., 0.1, 4., "out"},
    };
    const Pas evenement2[] = {{1, "proton", 9.5, 2.0, 60., "-"}};
    const struct {
        const Pas* pas;
        size_t n;
    } evenements[] = {{evenement1, 6}, {evenement2, 1}};
    // One detector at a time, as the detector construction attaches one: they share previousID_.
    for (G4VSensitiveDetector* d : detecteurs)
        for (int e = 0; e < 2; ++e) {
            G4Event ev;
            ev.id = e;
            G4EventManager::GetEventManager()->current = &ev;
            action.BeginOfEventAction(&ev);
            G4HCofThisEvent hce;
            d->Initialize(&hce);
            for (size_t k = 0; k < evenements[e].n; ++k) {
                const Pas& p = evenements[e].pas[k];
                G4Track piste;
                piste.trackID = p.piste;
                piste.definition = std::strcmp(p.particule, "proton") == 0  ? &proton
                                   : std::strcmp(p.particule, "gamma") == 0 ? &gamma
                                   : std::strcmp(p.particule, "e-") == 0    ? &electron
                                                                            : &neutron;
                piste.vertexVolume = std::strcmp(p.origine, "in") == 0 ? &dedans : &dehors;
                G4StepPoint avant, apres;
                avant.kineticEnergy = p.energie;
                avant.momentumDirection = G4ThreeVector(0, 0, 1);
                G4Step pas;
                pas.edep = p.depot;
                pas.length = p.longueur;
                pas.track = &piste;
                pas.pre = &avant;
                pas.post = &apres;
                d->ProcessHits(&pas, nullptr);
            }
            d->EndOfEvent(&hce);
            action.EndOfEventAction(&ev);
        }
    Compteurs("primaries", histo_.nbPrimariesByEnergyGroup_);
    Compteurs("gamma", histo_.nbSecondaryGammaByEnergyGroup_);
    Compteurs("electrons", histo_.nbSecondaryElectronsByEnergyGroup_);
    Compteurs("let", histo_.nbPrimariesLETByEnergyGroup_);
    Compteurs("interprimaries", histo_.nbPrimariesInterByEnergyGroup_);
    Compteurs("intersecondaries", histo_.nbSecondariesInterByEnergyGroup_);
    for (size_t i = 0; i < secondaryEventID_.size(); ++i)
        std::printf("SECONDARYEVENT %d\n", secondaryEventID_[i]);
    for (size_t i = 0; i < primaryEventID_.size(); ++i)
        std::printf("PRIMARYEVENT %d\n", primaryEventID_[i]);
    duration_.Stop();
    const bool a = histo_.WriteHistograms(), b = histo_.WriteSpectreLET(),
               c = histo_.WriteSpectreInter();
    std::printf("WRITE %d %d %d\n", a, b, c);
    return 0;
}
