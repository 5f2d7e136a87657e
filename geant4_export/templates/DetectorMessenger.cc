/*
 * Creates the /geom/ and /magn/ commands and passes their values to DetectorConstruction. The
 * constructor sets names, units and allowed states; Geant4 then calls SetNewValue with the command
 * that was entered, and its address decides which action runs.
 */
#include "DetectorMessenger.hh"
#include "G4ios.hh"
#include "G4Tokenizer.hh"
#include <iomanip>
#include <sstream>

DetectorMessenger::DetectorMessenger(DetectorConstruction* detectorConstruction)
    : pDetectorConstruction_(detectorConstruction)
{
    geomDir_ = new G4UIdirectory("/geom/");
    geomDir_->SetGuidance("Shielding Thickness Control");

    magnDir_ = new G4UIdirectory("/magn/");
    magnDir_->SetGuidance("Magnetic Filed Intensity Control.");

    detCmd_ = new G4UIcmdWithAString("/geom/detector", this);
    detCmd_->SetGuidance("Select a type of detection");
    detCmd_->SetGuidance("Dose");
    detCmd_->SetGuidance("LET");
    detCmd_->SetGuidance("Nuclear interactions");
    // Candidates are separated by spaces and compared as written, so dose, Dose and DOSE are
    // accepted but dOSE is refused.
    detCmd_->SetCandidates(" dose let interactions Dose Let Interactions DOSE LET INTERACTIONS ");
    detCmd_->AvailableForStates(G4State_PreInit, G4State_Idle);

    magnCmd_ = new G4UIcmdWithADoubleAndUnit("/magn/setField", this);
    magnCmd_->SetGuidance("Define Magnetic Field Intensity.");
    magnCmd_->SetGuidance("Magnetic field will be in X direction.");
    // The false makes the value mandatory: the command cannot be entered without a number.
    magnCmd_->SetParameterName("Bx", false);
    magnCmd_->SetDefaultUnit("tesla");
    magnCmd_->SetUnitCategory("Magnetic flux density");
    magnCmd_->AvailableForStates(G4State_PreInit, G4State_Idle);

    updateCmd_ = new G4UIcmdWithoutParameter("/geom/update", this);
    updateCmd_->SetGuidance("Update Geometry.");
    updateCmd_->SetGuidance("This command MUST be applied before \"beamOn\" ");
    updateCmd_->SetGuidance("if you changed geometrical value(s).");
    // Allowed only once the kernel is initialised and no run is in progress, because it replaces
    // the world volume.
    updateCmd_->AvailableForStates(G4State_Idle);
}

DetectorMessenger::~DetectorMessenger()
{
    delete detCmd_;
    delete magnCmd_;
    delete updateCmd_;
    delete geomDir_;
    delete magnDir_;
}

void DetectorMessenger::SetNewValue(G4UIcommand* command, G4String newValue)
{
    // GetNewDoubleValue applies the unit, so "0.5 tesla" reaches SetMagneticField already in
    // Geant4 internal units.
    if (command == magnCmd_)
        pDetectorConstruction_
          ->SetMagneticField(magnCmd_->GetNewDoubleValue(newValue));

    if (command == updateCmd_)
        pDetectorConstruction_->UpdateGeometry();

    if (command == detCmd_)
        pDetectorConstruction_->SetDetection(newValue);
}
