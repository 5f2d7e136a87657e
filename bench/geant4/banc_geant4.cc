// The Geant4 peer of the transport benchmarks: a pencil beam into a slab in a vacuum world, with
// data-free standard models only (Urban multiple scattering, Moller-Bhabha ionisation, the
// relativistic bremsstrahlung model, Bragg and Bethe-Bloch for protons, Klein-Nishina,
// photo-electric effect, Bethe-Heitler pairs, annihilation) and one production cut for every
// particle.
//
//   vostrel_bench_geant4 <e-|proton> <energy MeV> <G4 material> <thickness mm> <cut mm> <threads> <seconds>
//
// Runs batches of doubling size, the first one a warm-up, until the timed batches last the
// given seconds, and prints one line:
//   histories <n> seconds <s> cpu <processor s, every thread> steps/history <primary steps> edep/history <MeV>
//   edep_se <MeV> stopped <primaries stopped in the slab> depth <their mean end depth, mm> depth_rms <mm> peak_kB <kB>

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
#include "G4Proton.hh"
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
long long pasPrimaires = 0;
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
thread_local long long pasEvenement = 0;
thread_local double depotEvenement = 0, zArret = 0;
thread_local bool arreteEvenement = false;
thread_local long long pasThread = 0, evenementsThread = 0, arretsThread = 0;
thread_local double sommeThread = 0, sommeCarresThread = 0, sommeZThread = 0,
                    sommeZCarresThread = 0;

class Pas : public G4UserSteppingAction {
public:
    void UserSteppingAction(const G4Step* s) override {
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
        pasEvenement = 0, depotEvenement = 0, arreteEvenement = false;
    }
    void EndOfEventAction(const G4Event*) override {
        if (!compter) return;
        const double d = depotEvenement / MeV;
        pasThread += pasEvenement;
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
        somme += sommeThread;
        sommeCarres += sommeCarresThread;
        evenements += evenementsThread;
        arrets += arretsThread;
        sommeZ += sommeZThread;
        sommeZCarres += sommeZCarresThread;
        pasThread = evenementsThread = arretsThread = 0;
        sommeThread = sommeCarresThread = sommeZThread = sommeZCarresThread = 0;
    }
};

using Actions = ActionsGeant4<Source, Pas, Evenement, Run>;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 8) {
        std::fprintf(
            stderr,
            "usage: %s <e-|proton> <MeV> <material> <thickness mm> <cut mm> <threads> <seconds>\n",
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
    run->SetUserInitialization(new PhysiqueSansDonnees(reglages.coupure));
    run->SetUserInitialization(new Actions());
    G4UImanager::GetUIpointer()->ApplyCommand("/random/setSeeds 12345 67890");
    run->Initialize();
    // Events handed to the workers in blocks with one seed per block: the master's seeding of
    // every event would otherwise bound the rate of short events.
    if (threads > 1) G4UImanager::GetUIpointer()->ApplyCommand("/run/eventModulo 0 1");

    using Horloge = std::chrono::steady_clock;
    run->BeamOn(10 * threads);  // tables, worker start-up, caches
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
    delete run;
    if (!vide.empty()) std::filesystem::remove_all(vide);
    return 0;
}
