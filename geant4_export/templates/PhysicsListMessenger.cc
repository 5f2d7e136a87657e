/*
 * Connects the /phys/ user commands to the physics list. The constructor creates directories and
 * commands, and the toolkit calls SetNewValue with the command and its text, which is turned into
 * one call on the list. Cut commands only store a value there, whereas the scenario command also
 * triggers the initialisation.
 */
#include "PhysicsListMessenger.hh"
#include "PhysicsList.hh"

#include "G4UIdirectory.hh"
#include "G4UIcmdWithAString.hh"
#include "G4UIcmdWithoutParameter.hh"
#include "G4UIcmdWithADoubleAndUnit.hh"

PhysicsListMessenger::PhysicsListMessenger(PhysicsList* pPhys) : pPhysicsList(pPhys)
{
    physDir = new G4UIdirectory("/phys/");
    physDir->SetGuidance(" Controls of the physics processes");

    scenarioCmd = new G4UIcmdWithAString("/phys/scenario", this);
    scenarioCmd->SetGuidance(" Select the simulation scenario ");
@GuidesScenarios@
    scenarioCmd->SetCandidates("@Candidats@");
    // The same state that SetScenario tests, so the command is refused by the interface once the
    // kernel is initialised.
    scenarioCmd->AvailableForStates(G4State_PreInit);

    listscenCmd = new G4UIcmdWithoutParameter("/phys/showscen", this);
    listscenCmd->SetGuidance("Show the selected simulation scenario.");
    listscenCmd->AvailableForStates(G4State_PreInit, G4State_Idle);

    CutsDir = new G4UIdirectory("/phys/cuts/");
    CutsDir->SetGuidance("Controls to set the cuts.");

    CutsGlobalDir = new G4UIdirectory("/phys/cuts/global/");
    CutsGlobalDir->SetGuidance("Set the global cuts");
@CommandesCoupes@
}

// The commands and directories belong to the messenger; the physics list does not, as it is the
// list that deletes the messenger.
PhysicsListMessenger::~PhysicsListMessenger()
{
    delete physDir;
    delete scenarioCmd;
    delete listscenCmd;
    delete CutsDir;
    delete CutsGlobalDir;
    delete gDefaultCmd;
    delete gGammaCmd;
    delete gElectronCmd;
    delete gPositronCmd;
}

// Finds the command by comparing pointers. GetNewDoubleValue reads number and unit and returns
// internal units, so "1 cm" arrives as 10, because a millimetre is 1.
void PhysicsListMessenger::SetNewValue(G4UIcommand* command, G4String newValue)
{
    if (command == scenarioCmd) pPhysicsList->SetScenario(newValue);
    if (command == listscenCmd) pPhysicsList->ShowScenario();
    if (command == gDefaultCmd) pPhysicsList->SetGlobalDefault(gDefaultCmd->GetNewDoubleValue(newValue));
    if (command == gGammaCmd) pPhysicsList->SetGammaDefault(gGammaCmd->GetNewDoubleValue(newValue));
    if (command == gElectronCmd) pPhysicsList->SetElectronDefault(gElectronCmd->GetNewDoubleValue(newValue));
    if (command == gPositronCmd) pPhysicsList->SetPositronDefault(gPositronCmd->GetNewDoubleValue(newValue));
}
