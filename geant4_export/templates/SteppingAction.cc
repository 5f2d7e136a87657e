#include "SteppingAction.hh"
#include "G4SteppingManager.hh"
#include "G4RunManager.hh"
#include "G4SystemOfUnits.hh"
//@if SEE
#include "Histogram.hh"
#include "G4ThreeVector.hh"
#include <vector>
//@endif
//@if Charge

extern std::vector<G4String> listeNomVS_;
extern std::vector<G4double> cumulChargeDeposee_;
//@endif

SteppingAction::SteppingAction()
{
}

void SteppingAction::UserSteppingAction(const G4Step* aStep)
{
    // The particle of a track, read at its first step.
    if (aStep->GetTrack()->GetCurrentStepNumber() == 1) {
        G4String particleName = aStep->GetTrack()->GetDefinition()->GetParticleName();
        (void)particleName;
    }
//@if Charge
    // Energy (eV) deposited in a sensitive volume of the list.
    const G4double energie = aStep->GetTotalEnergyDeposit() / eV;
    const G4VPhysicalVolume* volume = aStep->GetPreStepPoint()->GetPhysicalVolume();
    if (volume) {
        const G4String nom = volume->GetName();
        for (size_t i = 0; i < listeNomVS_.size() && i < cumulChargeDeposee_.size(); i++)
            if (listeNomVS_[i] == nom) {
                cumulChargeDeposee_[i] += energie;
                break;
            }
    }
//@endif
}
