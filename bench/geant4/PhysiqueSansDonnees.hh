// Data-free standard electromagnetic physics of the Geant4 peers (bench/geant4/ and the dose
// curve's in dose/tests/geant4/): Urban multiple scattering, Moller-Bhabha ionisation, the
// relativistic bremsstrahlung model with its low limit lowered, Bragg and Bethe-Bloch for
// protons, Klein-Nishina, photo-electric effect, Bethe-Heitler pairs, annihilation; one
// production cut (mm) for every particle, or one of its own for a photon, electron or positron.
// And the action set of a peer: its source, stepping,
// event and run actions; the quiet run manager of a number of threads, and the empty nuclide
// table that stands in for the data folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "G4ComptonScattering.hh"
#include "G4Electron.hh"
#include "G4EmParameters.hh"
#include "G4Gamma.hh"
#include "G4GammaConversion.hh"
#include "G4PhotoElectricEffect.hh"
#include "G4PhysicsListHelper.hh"
#include "G4Positron.hh"
#include "G4Proton.hh"
#include "G4RunManager.hh"
#include "G4RunManagerFactory.hh"
#include "G4SystemOfUnits.hh"
#include "G4UrbanMscModel.hh"
#include "G4VUserActionInitialization.hh"
#include "G4VUserPhysicsList.hh"
#include "G4eBremsstrahlung.hh"
#include "G4eBremsstrahlungRelModel.hh"
#include "G4eIonisation.hh"
#include "G4eMultipleScattering.hh"
#include "G4eplusAnnihilation.hh"
#include "G4hIonisation.hh"
#include "G4hMultipleScattering.hh"

class PhysiqueSansDonnees : public G4VUserPhysicsList {
public:
    explicit PhysiqueSansDonnees(double coupureMm) : coupure_(coupureMm) {}
    // The cuts of the photon, electron and positron (mm); one at 0 or below takes coupureMm.
    PhysiqueSansDonnees(double coupureMm, double gammaMm, double electronMm, double positronMm)
        : coupure_(coupureMm), gamma_(gammaMm), electron_(electronMm), positron_(positronMm) {}
    void ConstructParticle() override {
        G4Gamma::Definition();
        G4Electron::Definition();
        G4Positron::Definition();
        G4Proton::Definition();
    }
    void ConstructProcess() override {
        AddTransportation();
        G4PhysicsListHelper* h = G4PhysicsListHelper::GetPhysicsListHelper();
        G4ParticleDefinition* g = G4Gamma::Definition();
        h->RegisterProcess(new G4PhotoElectricEffect(), g);
        h->RegisterProcess(new G4ComptonScattering(), g);
        h->RegisterProcess(new G4GammaConversion(), g);
        for (G4ParticleDefinition* p : {static_cast<G4ParticleDefinition*>(G4Electron::Definition()),
                                        static_cast<G4ParticleDefinition*>(G4Positron::Definition())}) {
            auto* msc = new G4eMultipleScattering();
            msc->SetEmModel(new G4UrbanMscModel());
            h->RegisterProcess(msc, p);
            h->RegisterProcess(new G4eIonisation(), p);
            auto* brems = new G4eBremsstrahlung();
            // Data-free bremsstrahlung at every energy of these runs: the relativistic model with
            // its 1 MeV low limit lowered. The parameterised model neither loses nor radiates
            // below 10 MeV, and lowered it radiates a sixth of the thick-target yield at 1 MeV.
            auto* modele = new G4eBremsstrahlungRelModel();
            modele->SetLowEnergyLimit(1 * keV);
            brems->SetEmModel(modele);
            h->RegisterProcess(brems, p);
        }
        h->RegisterProcess(new G4eplusAnnihilation(), G4Positron::Definition());
        auto* msc = new G4hMultipleScattering();
        msc->SetEmModel(new G4UrbanMscModel());
        h->RegisterProcess(msc, G4Proton::Definition());
        h->RegisterProcess(new G4hIonisation(), G4Proton::Definition());
    }
    void SetCuts() override {
        SetDefaultCutValue(coupure_ * mm);
        SetCutsWithDefault();
        if (gamma_ > 0) SetCutValue(gamma_ * mm, "gamma");
        if (electron_ > 0) SetCutValue(electron_ * mm, "e-");
        if (positron_ > 0) SetCutValue(positron_ * mm, "e+");
    }

private:
    double coupure_;
    double gamma_ = 0, electron_ = 0, positron_ = 0;
};

template <class Source, class Pas, class Evenement, class Run>
class ActionsGeant4 : public G4VUserActionInitialization {
public:
    void Build() const override {
        SetUserAction(new Source());
        SetUserAction(new Pas());
        SetUserAction(new Evenement());
        SetUserAction(new Run());
    }
};

// The particle table reads the nuclide states at start-up even when no ion is transported: an
// empty table stands in when no data folder is set. The folder made (to remove at the end), or "".
inline std::string TableNuclidesVide(const std::string& prefixe) {
    if (std::getenv("G4ENSDFSTATEDATA")) return "";
    const std::string vide =
        (std::filesystem::temp_directory_path() / (prefixe + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(vide);
    std::ofstream(vide + "/ENSDFSTATE.dat").flush();
    ::setenv("G4ENSDFSTATEDATA", vide.c_str(), 1);
    return vide;
}

// A quiet run manager: serial for one thread, multi-threaded otherwise.
inline G4RunManager* CreerRunGeant4(int threads) {
    G4EmParameters::Instance()->SetVerbose(0);
    G4RunManager* run = G4RunManagerFactory::CreateRunManager(threads == 1 ? G4RunManagerType::SerialOnly
                                                                           : G4RunManagerType::MTOnly);
    run->SetNumberOfThreads(threads);
    run->SetVerboseLevel(0);
    return run;
}
