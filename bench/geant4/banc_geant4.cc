// The Geant4 peer of the transport benchmarks: a pencil beam into a slab in a vacuum world, with
// data-free standard models only (Urban multiple scattering, Moller-Bhabha ionisation, the
// relativistic bremsstrahlung model, Bragg and Bethe-Bloch for protons, Klein-Nishina,
// photo-electric effect, Bethe-Heitler pairs, annihilation) and one production cut for every
// particle, or for the photon, electron and positron the range cut whose threshold in the slab is
// a given energy (found by a bisection on Geant4's own range-to-energy conversion).
//
//   vostrel_bench_geant4 <e-|proton> <energy MeV> <G4 material> <thickness mm> <cut mm> <threads> <seconds>
//                        [<gamma keV> <e- keV> <e+ keV>]
//
// Runs batches of doubling size, the first one a warm-up, until the timed batches last the
// given seconds, and prints one line:
//   histories <n> seconds <s> cpu <processor s, every thread> steps/history <primary steps> edep/history <MeV>
//   edep_se <MeV> stopped <primaries stopped in the slab> depth <their mean end depth, mm> depth_rms <mm> peak_kB <kB>
// and a line of the steps of every track, the secondaries' with the primary's:
//   all_steps/history <steps>
// after a line of the slab's production thresholds and the range cuts that give them:
//   thresholds_keV gamma <keV> e- <keV> e+ <keV> cuts_mm gamma <mm> e- <mm> e+ <mm>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include <unistd.h>

#include "G4Box.hh"
#include "G4ComptonScattering.hh"
#include "G4Electron.hh"
#include "G4Event.hh"
#include "G4EmParameters.hh"
#include "G4Gamma.hh"
#include "G4GammaConversion.hh"
#include "G4LogicalVolume.hh"
#include "G4NistManager.hh"
#include "G4PVPlacement.hh"
#include "G4ParticleGun.hh"
#include "G4PhotoElectricEffect.hh"
#include "G4PhysicsListHelper.hh"
#include "G4Positron.hh"
#include "G4ProductionCuts.hh"
#include "G4ProductionCutsTable.hh"
#include "G4Proton.hh"
#include "G4RToEConvForElectron.hh"
#include "G4RToEConvForGamma.hh"
#include "G4RToEConvForPositron.hh"
#include "G4RunManager.hh"
#include "G4RunManagerFactory.hh"
#include "G4Step.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"
#include "G4UImanager.hh"
#include "G4UrbanMscModel.hh"
#include "G4UserEventAction.hh"
#include "G4UserRunAction.hh"
#include "G4UserSteppingAction.hh"
#include "G4VUserDetectorConstruction.hh"
#include "G4VUserPhysicsList.hh"
#include "G4VUserPrimaryGeneratorAction.hh"
#include "G4eBremsstrahlung.hh"
#include "G4eBremsstrahlungRelModel.hh"
#include "G4eIonisation.hh"
#include "G4eMultipleScattering.hh"
#include "G4eplusAnnihilation.hh"
#include "G4hIonisation.hh"
#include "G4hMultipleScattering.hh"

#include "../PicMemoire.h"
#include "PhysiqueSansDonnees.hh"

namespace {

struct Reglages {
    std::string particule, materiau;
    double energie = 1, epaisseur = 10, coupure = 0.01;
};
Reglages reglages;

// Totals of the timed batches, summed by the workers at the end of each event.
std::mutex verrou;
long long pasPrimaires = 0, pasTous = 0;  // steps of the primaries, of every track
double somme = 0, sommeCarres = 0;
long long evenements = 0;
long long arrets = 0;
double sommeZ = 0, sommeZCarres = 0;
std::atomic<bool> compter{false};

G4VPhysicalVolume* dalleVolume = nullptr;

class Geometrie : public G4VUserDetectorConstruction {
public:
    G4VPhysicalVolume* Construct() override {
        G4NistManager* nist = G4NistManager::Instance();
        auto* mondeBoite = new G4Box("monde", 1 * m, 1 * m, 1 * m);
        auto* monde =
            new G4LogicalVolume(mondeBoite, nist->FindOrBuildMaterial("G4_Galactic"), "monde");
        auto* pvMonde = new G4PVPlacement(nullptr, {}, monde, "monde", nullptr, false, 0);
        const double e = reglages.epaisseur * mm;
        auto* boite = new G4Box("dalle", 100 * mm, 100 * mm, e / 2);
        auto* dalle =
            new G4LogicalVolume(boite, nist->FindOrBuildMaterial(reglages.materiau), "dalle");
        dalleVolume =
            new G4PVPlacement(nullptr, G4ThreeVector(0, 0, e / 2), dalle, "dalle", monde, false, 0);
        return pvMonde;
    }
};

class Source : public G4VUserPrimaryGeneratorAction {
public:
    Source() {
        if (reglages.particule == "proton") canon.SetParticleDefinition(G4Proton::Definition());
        else canon.SetParticleDefinition(G4Electron::Definition());
        canon.SetParticleEnergy(reglages.energie * MeV);
        canon.SetParticlePosition(G4ThreeVector(0, 0, -1 * mm));
        canon.SetParticleMomentumDirection(G4ThreeVector(0, 0, 1));
    }
    void GeneratePrimaries(G4Event* e) override { canon.GeneratePrimaryVertex(e); }

private:
    G4ParticleGun canon{1};
};

// Steps of the primary, energy left in the slab and where the primary stopped in it, per event
// of this thread, and the sums of this thread's counted events, added to the totals at the end
// of each of its runs.
thread_local long long pasEvenement = 0, pasTousEvenement = 0;
thread_local double depotEvenement = 0, zArret = 0;
thread_local bool arreteEvenement = false;
thread_local long long pasThread = 0, pasTousThread = 0, evenementsThread = 0, arretsThread = 0;
thread_local double sommeThread = 0, sommeCarresThread = 0, sommeZThread = 0,
                    sommeZCarresThread = 0;

class Pas : public G4UserSteppingAction {
public:
    void UserSteppingAction(const G4Step* s) override {
        ++pasTousEvenement;
        if (s->GetTrack()->GetTrackID() == 1) {
            ++pasEvenement;
            const G4StepPoint* fin = s->GetPostStepPoint();
            if (s->GetTrack()->GetKineticEnergy() <= 0 && fin->GetPhysicalVolume() == dalleVolume) {
                arreteEvenement = true;
                zArret = fin->GetPosition().z() / mm;
            }
        }
        if (s->GetPreStepPoint()->GetPhysicalVolume() == dalleVolume)
            depotEvenement += s->GetTotalEnergyDeposit();
    }
};

class Evenement : public G4UserEventAction {
public:
    void BeginOfEventAction(const G4Event*) override {
        pasEvenement = 0, pasTousEvenement = 0, depotEvenement = 0, arreteEvenement = false;
    }
    void EndOfEventAction(const G4Event*) override {
        if (!compter) return;
        const double d = depotEvenement / MeV;
        pasThread += pasEvenement;
        pasTousThread += pasTousEvenement;
        sommeThread += d;
        sommeCarresThread += d * d;
        ++evenementsThread;
        if (arreteEvenement) {
            ++arretsThread;
            sommeZThread += zArret;
            sommeZCarresThread += zArret * zArret;
        }
    }
};

class Run : public G4UserRunAction {
public:
    void EndOfRunAction(const G4Run*) override {
        std::lock_guard<std::mutex> l(verrou);
        pasPrimaires += pasThread;
        pasTous += pasTousThread;
        somme += sommeThread;
        sommeCarres += sommeCarresThread;
        evenements += evenementsThread;
        arrets += arretsThread;
        sommeZ += sommeZThread;
        sommeZCarres += sommeZCarresThread;
        pasThread = pasTousThread = evenementsThread = arretsThread = 0;
        sommeThread = sommeCarresThread = sommeZThread = sommeZCarresThread = 0;
    }
};

using Actions = ActionsGeant4<Source, Pas, Evenement, Run>;

// The range cut (mm) whose threshold in the material is the energy (keV) by the converter: a
// bisection on the cut's logarithm between 1 nm and 10 m, the threshold growing with the cut.
// Below the converter's lowest threshold it gives the shortest cut.
double CoupurePourSeuil(G4VRangeToEnergyConverter& conversion, const G4Material* materiau,
                        double keVCible) {
    double bas = std::log(1e-6), haut = std::log(1e4);
    for (int i = 0; i < 50; ++i) {
        const double milieu = 0.5 * (bas + haut);
        if (conversion.Convert(std::exp(milieu) * mm, materiau) < keVCible * keV) bas = milieu;
        else haut = milieu;
    }
    return std::exp(haut);
}

// The slab's production thresholds (keV) and range cuts (mm) of the photon, electron and positron
// in the cuts table of the run, as one line.
void EcrireSeuils(const G4Material* materiau) {
    const G4ProductionCutsTable* table = G4ProductionCutsTable::GetProductionCutsTable();
    for (std::size_t i = 0; i < table->GetTableSize(); ++i) {
        const G4MaterialCutsCouple* couple = table->GetMaterialCutsCouple(static_cast<G4int>(i));
        if (couple->GetMaterial() != materiau) continue;
        const auto indice = static_cast<std::size_t>(couple->GetIndex());
        double e[3], r[3];
        for (std::size_t k = 0; k < 3; ++k) {
            e[k] = (*table->GetEnergyCutsVector(k))[indice] / keV;
            r[k] = couple->GetProductionCuts()->GetProductionCut(static_cast<G4int>(k)) / mm;
        }
        std::printf("thresholds_keV gamma %.6g e- %.6g e+ %.6g cuts_mm gamma %.6g e- %.6g e+ %.6g\n",
                    e[0], e[1], e[2], r[0], r[1], r[2]);
        return;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 8 && argc != 11) {
        std::fprintf(stderr,
                     "usage: %s <e-|proton> <MeV> <material> <thickness mm> <cut mm> <threads> "
                     "<seconds> [<gamma keV> <e- keV> <e+ keV>]\n",
                     argv[0]);
        return 2;
    }
    reglages.particule = argv[1];
    reglages.energie = std::atof(argv[2]);
    reglages.materiau = argv[3];
    reglages.epaisseur = std::atof(argv[4]);
    reglages.coupure = std::atof(argv[5]);
    const int threads = std::max(1, std::atoi(argv[6]));
    const double duree = std::atof(argv[7]);

    const std::string vide = TableNuclidesVide("vostrel_bench_geant4_");
    G4RunManager* run = CreerRunGeant4(threads);
    run->SetUserInitialization(new Geometrie());
    const G4Material* materiau = G4NistManager::Instance()->FindOrBuildMaterial(reglages.materiau);
    if (!materiau) {
        std::fprintf(stderr, "unknown material %s\n", reglages.materiau.c_str());
        return 2;
    }
    // Cuts by threshold: 0 (or less) for a particle keeps the common range cut.
    double coupures[3] = {0, 0, 0};
    if (argc == 11) {
        G4Gamma::Definition();
        G4Electron::Definition();
        G4Positron::Definition();
        // The converters and the run's cuts table on one energy grid (the table's own default),
        // so that the cut found gives the table the threshold asked.
        G4ProductionCutsTable::GetProductionCutsTable()->SetEnergyRange(0.99 * keV, 100 * TeV);
        G4VRangeToEnergyConverter::SetEnergyRange(0.99 * keV, 100 * TeV);
        G4RToEConvForGamma gamma;
        G4RToEConvForElectron electron;
        G4RToEConvForPositron positron;
        G4VRangeToEnergyConverter* conversions[3] = {&gamma, &electron, &positron};
        for (int k = 0; k < 3; ++k) {
            const double seuil = std::atof(argv[8 + k]);
            if (!std::isfinite(seuil)) {
                std::fprintf(stderr, "threshold %s is not a number\n", argv[8 + k]);
                return 2;
            }
            if (seuil > 0) coupures[k] = CoupurePourSeuil(*conversions[k], materiau, seuil);
        }
    }
    run->SetUserInitialization(
        new PhysiqueSansDonnees(reglages.coupure, coupures[0], coupures[1], coupures[2]));
    run->SetUserInitialization(new Actions());
    G4UImanager::GetUIpointer()->ApplyCommand("/random/setSeeds 12345 67890");
    run->Initialize();
    // Events handed to the workers in blocks with one seed per block: the master's seeding of
    // every event would otherwise bound the rate of short events.
    if (threads > 1) G4UImanager::GetUIpointer()->ApplyCommand("/run/eventModulo 0 1");

    using Horloge = std::chrono::steady_clock;
    run->BeamOn(10 * threads);  // tables, worker start-up, caches
    EcrireSeuils(materiau);  // the cuts table is filled by the first run
    compter = true;
    double temps = 0, cpu = 0;
    for (long long n = 10LL * threads; temps < duree; n *= 2) {
        const auto t0 = Horloge::now();
        const std::clock_t c0 = std::clock();
        run->BeamOn(static_cast<G4int>(std::min<long long>(n, 1LL << 30)));
        temps += std::chrono::duration<double>(Horloge::now() - t0).count();
        cpu += static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
    }
    const double n = static_cast<double>(evenements);
    const double moyenne = somme / n;
    const double variance = std::max(0.0, sommeCarres / n - moyenne * moyenne);
    const double a = static_cast<double>(arrets);
    const double profondeur = a > 0 ? sommeZ / a : 0;
    const double ecart =
        a > 1 ? std::sqrt(std::max(0.0, sommeZCarres / a - profondeur * profondeur) * a / (a - 1))
              : 0;
    std::printf(
        "histories %lld seconds %.6f cpu %.6f steps/history %.3f edep/history %.8g edep_se %.3g stopped %lld "
        "depth %.8g depth_rms %.6g peak_kB %ld\n",
        evenements, temps, cpu, static_cast<double>(pasPrimaires) / n, moyenne,
        std::sqrt(variance / (n - 1)), arrets, profondeur, ecart, PicMemoire());
    std::printf("all_steps/history %.3f\n", static_cast<double>(pasTous) / n);
    delete run;
    if (!vide.empty()) std::filesystem::remove_all(vide);
    return 0;
}
