// Test program linked with a whole single-event-effect project (its main renamed main_genere):
// one event of scripted steps through the generated stepping and event actions.
//   CHARGE <volume index> <collected charge, eV>
//   UPSET <particle> <display name> <charge> <weight>
//   RATE <display name> <rate>
#undef main
#include <cstdio>

#include "G4SystemOfUnits.hh"
#include "EventAction.hh"
#include "SteppingAction.hh"

extern std::vector<G4String> listeNomVS_;
extern std::vector<G4String> listeNomReelVS_;
extern std::vector<G4double> tauxParVS_;
extern std::vector<G4double> cumulChargeDeposee_;
extern std::vector<G4String> nomParticuleTab_;
extern std::vector<G4String> nomVS_;
extern std::vector<G4double> chargeDeposee_;
extern std::vector<G4double> poidsTab_;
extern G4double chargeCritique_;
extern G4double poidsCourant_;
extern G4String nomParticule_;

int main() {
    listeNomVS_ = {"VolA", "VolB"};
    listeNomReelVS_ = {"Real A", "Real B"};
    tauxParVS_ = {0., 0.};
    chargeCritique_ = 100.;  // eV
    poidsCourant_ = 2.5;
    nomParticule_ = "alpha";
    G4ParticleDefinition alpha("alpha", true);
    G4VPhysicalVolume a, b, autre;
    a.name = "VolA", b.name = "VolB", autre.name = "Elsewhere";
    // VolA collects 60 + 90 eV (an upset), VolB exactly the critical charge (none), the other
    // volume 500 eV (not a sensitive volume).
    const struct {
        G4VPhysicalVolume* volume;
        double eV;
    } pas[] = {{&a, 60}, {&b, 100}, {&autre, 500}, {&a, 90}};
    EventAction action;
    SteppingAction stepping;
    G4Event ev;
    action.BeginOfEventAction(&ev);
    for (const auto& p : pas) {
        G4Track piste;
        piste.definition = &alpha;
        G4StepPoint avant, apres;
        avant.volume = p.volume;
        G4Step s;
        s.edep = p.eV * eV;
        s.track = &piste;
        s.pre = &avant;
        s.post = &apres;
        stepping.UserSteppingAction(&s);
    }
    for (size_t i = 0; i < cumulChargeDeposee_.size(); ++i)
        std::printf("CHARGE %zu %.17g\n", i, cumulChargeDeposee_[i]);
    action.EndOfEventAction(&ev);
    for (size_t i = 0; i < nomVS_.size(); ++i)
        std::printf("UPSET %s %s %.17g %.17g\n", nomParticuleTab_[i].c_str(), nomVS_[i].c_str(),
                    chargeDeposee_[i], poidsTab_[i]);
    for (size_t i = 0; i < tauxParVS_.size(); ++i)
        std::printf("RATE %s %.17g\n", listeNomReelVS_[i].c_str(), tauxParVS_[i]);
    return 0;
}
