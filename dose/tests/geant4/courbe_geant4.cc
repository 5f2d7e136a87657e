// The Geant4 peer of the Monte Carlo dose-depth curve: an aluminium shell (2.7 g/cm3) of radii
// 0.1 t to 1.1 t around a full silicon sphere (2.33 g/cm3) of radius 0.1 t, in a vacuum world;
// electrons of one energy start on a sphere just outside the shell, inward with the cosine law
// (the inside of an isotropic fluence); the energy left in the silicon sphere. The data-free
// standard models of the transport benchmarks' peer (bench/geant4/PhysiqueSansDonnees.hh), one
// production cut for every particle; the multiple scattering's steps limited at the distance to
// the boundary.
//
//   vostrel_courbe_geant4 <MeV | spectrum file> <thickness mm> <cut mm> <events> <threads, 0: every core>
//                         <seed> [target error %]
//
// A spectrum file holds lines "energy (MeV) differential flux", '#' lines skipped; the energies
// are drawn from it as the program's source draws them (TirageSpectre.h: every interval halved at
// its geometric mean, each half as often as its trapezium, uniform within it). Without a
// target error the run is exactly that many events; with one, runs of growing size until the
// dose's error is the target or less, the events a cap. Prints one line:
//   events <n> rad_cm2 <dose per unit fluence> error_pct <relative standard error> seconds <s>
// where the dose per unit fluence (rad per electron per cm2) is the mean energy left per event
// over the sphere's mass times pi R^2, R the starting sphere's radius in cm: N electrons
// crossing inward a sphere of radius R with the cosine law are an isotropic fluence N / (pi R^2)
// inside it.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "G4Box.hh"
#include "G4Electron.hh"
#include "G4EmParameters.hh"
#include "G4Event.hh"
#include "G4LogicalVolume.hh"
#include "G4NistManager.hh"
#include "G4Orb.hh"
#include "G4PVPlacement.hh"
#include "G4ParticleGun.hh"
#include "G4RunManager.hh"
#include "G4Sphere.hh"
#include "G4Step.hh"
#include "G4SystemOfUnits.hh"
#include "G4Threading.hh"
#include "G4UImanager.hh"
#include "G4UserEventAction.hh"
#include "G4UserRunAction.hh"
#include "G4UserSteppingAction.hh"
#include "G4VUserDetectorConstruction.hh"
#include "G4VUserPrimaryGeneratorAction.hh"
#include "Randomize.hh"

#include "bench/geant4/PhysiqueSansDonnees.hh"
#include "dose/tests/geant4/TirageSpectre.h"

namespace {

double energie = 1, epaisseur = 1, coupure = 0.001;
TirageSpectre spectre;  // empty for one energy

double rayonSource = 0;  // mm
double masseCible = 0;   // g
G4VPhysicalVolume* cible = nullptr;

std::mutex verrou;
double somme = 0, sommeCarres = 0;
long long evenements = 0;

class Geometrie : public G4VUserDetectorConstruction {
public:
    G4VPhysicalVolume* Construct() override {
        G4NistManager* nist = G4NistManager::Instance();
        G4Material* al = nist->BuildMaterialWithNewDensity("Al_2.7", "G4_Al", 2.7 * g / cm3);
        G4Material* si = nist->BuildMaterialWithNewDensity("Si_2.33", "G4_Si", 2.33 * g / cm3);
        const double t = epaisseur * mm;
        const double cote = 4 * 1.1 * t;
        auto* monde = new G4LogicalVolume(new G4Box("monde", cote, cote, cote),
                                          nist->FindOrBuildMaterial("G4_Galactic"), "monde");
        auto* pvMonde = new G4PVPlacement(nullptr, {}, monde, "monde", nullptr, false, 0);
        auto* coque = new G4LogicalVolume(
            new G4Sphere("coque", 0.1 * t, 1.1 * t, 0, 360 * deg, 0, 180 * deg), al, "coque");
        new G4PVPlacement(nullptr, {}, coque, "coque", monde, false, 0);
        auto* sphere = new G4LogicalVolume(new G4Orb("cible", 0.1 * t), si, "cible");
        cible = new G4PVPlacement(nullptr, {}, sphere, "cible", monde, false, 0);
        masseCible = sphere->GetMass() / g;
        return pvMonde;
    }
};

// A point uniform on the starting sphere, the direction at the cosine law about the inward normal.
class Source : public G4VUserPrimaryGeneratorAction {
public:
    Source() {
        canon.SetParticleDefinition(G4Electron::Definition());
        canon.SetParticleEnergy(energie * MeV);
    }
    void GeneratePrimaries(G4Event* e) override {
        const double cz = 2 * G4UniformRand() - 1, phi = 2 * CLHEP::pi * G4UniformRand();
        const double sz = std::sqrt(std::max(0.0, 1 - cz * cz));
        const G4ThreeVector n(sz * std::cos(phi), sz * std::sin(phi), cz);  // outward normal
        const G4ThreeVector u = n.orthogonal().unit(), v = n.cross(u);
        const double mu = std::sqrt(G4UniformRand()), s = std::sqrt(std::max(0.0, 1 - mu * mu));
        const double psi = 2 * CLHEP::pi * G4UniformRand();
        canon.SetParticlePosition(rayonSource * mm * n);
        canon.SetParticleMomentumDirection(-mu * n + s * std::cos(psi) * u + s * std::sin(psi) * v);
        if (!spectre.bornes.empty()) canon.SetParticleEnergy(spectre.Tirer(G4UniformRand()) * MeV);
        canon.GeneratePrimaryVertex(e);
    }

private:
    G4ParticleGun canon{1};
};

thread_local double depotEvenement = 0;
thread_local double sommeThread = 0, sommeCarresThread = 0;
thread_local long long evenementsThread = 0;

class Pas : public G4UserSteppingAction {
public:
    void UserSteppingAction(const G4Step* s) override {
        if (s->GetPreStepPoint()->GetPhysicalVolume() == cible)
            depotEvenement += s->GetTotalEnergyDeposit();
    }
};

class Evenement : public G4UserEventAction {
public:
    void BeginOfEventAction(const G4Event*) override { depotEvenement = 0; }
    void EndOfEventAction(const G4Event*) override {
        const double d = depotEvenement / MeV;
        sommeThread += d;
        sommeCarresThread += d * d;
        ++evenementsThread;
    }
};

class Run : public G4UserRunAction {
public:
    void EndOfRunAction(const G4Run*) override {
        std::lock_guard<std::mutex> l(verrou);
        somme += sommeThread;
        sommeCarres += sommeCarresThread;
        evenements += evenementsThread;
        sommeThread = sommeCarresThread = 0;
        evenementsThread = 0;
    }
};

using Actions = ActionsGeant4<Source, Pas, Evenement, Run>;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7 && argc != 8) {
        std::fprintf(
            stderr,
            "usage: %s <MeV|spectrum> <thickness mm> <cut mm> <events> <threads> <seed> [target %%]\n",
            argv[0]);
        return 2;
    }
    char* fin = nullptr;
    energie = std::strtod(argv[1], &fin);
    if (fin == argv[1] || *fin != 0) {
        // The curve's spectrum of one year (the ratios of the fluxes, hence the draw, are those
        // of the file but for the straight line of an interval that ends below 1e-16 of it).
        if (!spectre.Lire(argv[1], 365.25 * 86400)) {
            std::fprintf(stderr,
                         "%s: %s is no spectrum (increasing energies, fluxes of 0 or more)\n",
                         argv[0], argv[1]);
            return 2;
        }
        energie = spectre.energies.back();
    }
    const double cible = argc == 8 ? std::atof(argv[7]) : 0;
    epaisseur = std::atof(argv[2]);
    coupure = std::atof(argv[3]);
    const long long n = std::atoll(argv[4]);
    const int threads = std::atoi(argv[5]) > 0 ? std::atoi(argv[5])
                                               : std::max(1, G4Threading::G4GetNumberOfCores());
    const long graine = std::max(1L, std::atol(argv[6]));
    if (!(energie > 0) || !(epaisseur > 0) || !(coupure > 0) || n < 2 || n > (1LL << 30)) {
        std::fprintf(stderr, "%s: energy, thickness and cut above 0, events from 2 to 2^30\n",
                     argv[0]);
        return 2;
    }
    rayonSource = 1.1 * epaisseur * (1 + 1e-6);

    const std::string vide = TableNuclidesVide("vostrel_courbe_geant4_");
    G4RunManager* run = CreerRunGeant4(threads);
    // The sphere is a few um across at the thinnest shells: the scattering's steps stop at every
    // boundary they near (with the default safety-based limit the dose at 0.05 mm reads 10 %
    // higher).
    G4EmParameters::Instance()->SetMscStepLimitType(fUseDistanceToBoundary);
    run->SetUserInitialization(new Geometrie());
    run->SetUserInitialization(new PhysiqueSansDonnees(coupure));
    run->SetUserInitialization(new Actions());
    G4UImanager::GetUIpointer()->ApplyCommand("/random/setSeeds " + std::to_string(graine) +
                                              " 67890");
    run->Initialize();
    const auto erreurRelative = [] {
        const double N = static_cast<double>(evenements);
        const double moyenne = somme / N;
        const double variance = std::max(0.0, sommeCarres / N - moyenne * moyenne) * N / (N - 1);
        return moyenne > 0 ? 100 * std::sqrt(variance / N) / moyenne : 100;
    };
    const auto t0 = std::chrono::steady_clock::now();
    if (!(cible > 0)) {
        run->BeamOn(static_cast<G4int>(n));
    } else {
        // Runs that grow as the error asks (with a margin, at least twice, at most 64 times).
        long long lot = std::min(n, 20000LL);
        for (;;) {
            run->BeamOn(static_cast<G4int>(lot));
            const double e = erreurRelative();
            if (e <= cible || evenements >= n) break;
            const double facteur = e < 100 ? 1.2 * (e / cible) * (e / cible) - 1 : 16;
            lot = std::min(n - evenements,
                           static_cast<long long>(std::ceil(static_cast<double>(evenements) *
                                                            std::clamp(facteur, 1.0, 64.0))));
        }
    }
    const double secondes =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double moyenne = somme / static_cast<double>(evenements);
    const double erreur = erreurRelative();
    const double r = rayonSource * 0.1;                      // cm
    const double radParMeVg = 1.602176634e-13 / 1e-3 * 100;  // 1 MeV/g in rad
    std::printf("events %lld rad_cm2 %.8e error_pct %.4f seconds %.3f\n", evenements,
                moyenne / masseCible * radParMeVg * CLHEP::pi * r * r, erreur, secondes);
    delete run;
    if (!vide.empty()) std::filesystem::remove_all(vide);
    return 0;
}
