// Data-free electromagnetic physics in place of the generated EMPhysics.cc, for runs on a Geant4
// installation without its data sets: the generated constructor (the toolkit's standard one)
// reads the low-energy data set. Same class, with the standard models that read no file: Urban
// multiple scattering, Moller-Bhabha ionisation, the relativistic bremsstrahlung model down to
// 1 keV (the parameterised one neither loses nor radiates below 10 MeV), Klein-Nishina Compton
// scattering, the photo-electric effect of the Sandia parameterisation, Bethe-Heitler pairs and
// two-photon annihilation, for the electron, the positron and the gamma.
#include "EMPhysics.hh"

#include "G4ComptonScattering.hh"
#include "G4Electron.hh"
#include "G4Gamma.hh"
#include "G4GammaConversion.hh"
#include "G4PhotoElectricEffect.hh"
#include "G4PhysicsListHelper.hh"
#include "G4Positron.hh"
#include "G4SystemOfUnits.hh"
#include "G4UrbanMscModel.hh"
#include "G4eBremsstrahlung.hh"
#include "G4eBremsstrahlungRelModel.hh"
#include "G4eIonisation.hh"
#include "G4eMultipleScattering.hh"
#include "G4eplusAnnihilation.hh"

EMPhysics::EMPhysics(const G4String& name) : G4VPhysicsConstructor(name) {}

EMPhysics::~EMPhysics() {}

void EMPhysics::ConstructParticle() {}

void EMPhysics::ConstructProcess() {
    G4PhysicsListHelper* h = G4PhysicsListHelper::GetPhysicsListHelper();
    G4ParticleDefinition* gamma = G4Gamma::Definition();
    h->RegisterProcess(new G4PhotoElectricEffect(), gamma);
    h->RegisterProcess(new G4ComptonScattering(), gamma);
    h->RegisterProcess(new G4GammaConversion(), gamma);
    G4ParticleDefinition* leptons[2] = {G4Electron::Definition(), G4Positron::Definition()};
    for (G4ParticleDefinition* p : leptons) {
        G4eMultipleScattering* msc = new G4eMultipleScattering();
        msc->SetEmModel(new G4UrbanMscModel());
        h->RegisterProcess(msc, p);
        h->RegisterProcess(new G4eIonisation(), p);
        G4eBremsstrahlung* brems = new G4eBremsstrahlung();
        G4eBremsstrahlungRelModel* modele = new G4eBremsstrahlungRelModel();
        modele->SetLowEnergyLimit(1 * keV);
        brems->SetEmModel(modele);
        h->RegisterProcess(brems, p);
    }
    h->RegisterProcess(new G4eplusAnnihilation(), G4Positron::Definition());
}
