/*
 * Declares the messenger that links the user interface commands to DetectorConstruction, whose
 * class is declared ahead because the two headers include each other.
 */
#include "globals.hh"
#include "G4UImessenger.hh"
#include "DetectorConstruction.hh"
#include "G4UIdirectory.hh"
#include "G4UIcommand.hh"
#include "G4UIcmdWithAString.hh"
#include "G4UIcmdWithoutParameter.hh"
#include "G4UIcmdWithAnInteger.hh"
#include "G4UIcmdWithADoubleAndUnit.hh"

class DetectorConstruction;

class DetectorMessenger : public G4UImessenger
{
public:
    DetectorMessenger(DetectorConstruction* detectorConstruction);
    ~DetectorMessenger();

    void SetNewValue(G4UIcommand* command, G4String newValue);

private:
    // Not owned: the DetectorConstruction creates this messenger and deletes it.
    DetectorConstruction* pDetectorConstruction_;
    G4UIdirectory* geomDir_;
    G4UIdirectory* magnDir_;
    G4UIcmdWithADoubleAndUnit* magnCmd_;
    G4UIcmdWithoutParameter* updateCmd_;
    G4UIcmdWithAString* detCmd_;
};
