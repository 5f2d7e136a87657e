/****************************************************************
* PhysicsListMessenger.cc
* Implementation file for class: PhysicsListMessenger
* (Geant4 compatible class)
*
* Project: Essai
*
*
* This file was generated from a model; it is given as it is, without any warranty.
* Check the geometry, materials, physics and scoring against your own needs
* before relying on the results of the application built from it.
* Edits made here are lost when the project is generated again.
* Build it with a Geant4 installation of your own choice.
*
*
* Creation: YYYY/MM/DD by Vostrel ((C) YYYY)
* Last Modified: 
*****************************************************************/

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
    scenarioCmd->SetGuidance(" Classic ");
    scenarioCmd->SetGuidance(" Binary ");
    scenarioCmd->SetGuidance(" Electromagnetic ");
    scenarioCmd->SetGuidance(" LowEnergyElectromagnetic ");
    scenarioCmd->SetGuidance(" Mars5GeV ");
    scenarioCmd->SetGuidance(" Mars5GeV_PreCompound ");
    scenarioCmd->SetGuidance(" Mars5GeV_PC_WithoutNeutron ");
    scenarioCmd->SetGuidance(" Mars5GeV_WithoutNeutron ");
    scenarioCmd->SetGuidance(" HADRON-EM-LN ");
    scenarioCmd->SetGuidance(" HADRON-LEEM-LN ");
    scenarioCmd->SetGuidance(" HADRON-EM+LN ");
    scenarioCmd->SetGuidance(" HADRON-LEEM+LN ");
    scenarioCmd->SetGuidance(" HADRON+EM+LN ");
    scenarioCmd->SetGuidance(" HADRON+LEEM+LN ");
    scenarioCmd->SetGuidance(" HADRON+EM-LN ");
    scenarioCmd->SetGuidance(" HADRON+LEEM-LN ");
    scenarioCmd->SetCandidates(" tra classic Classic CLASSIC binary Binary BINARY electromagnetic Electromagnetic ELECTROMAGNETIC lowenergyelectromagnetic LowEnergyElectromagnetic LOWENERGYELECTROMAGNETIC mars5gev Mars5GeV MARS5GEV mars5gev_precompound Mars5GeV_PreCompound MARS5GEV_PRECOMPOUND mars5gev_pc_withoutneutron Mars5GeV_PC_WithoutNeutron MARS5GEV_PC_WITHOUT_NEUTRON mars5gev_withoutneutron Mars5GeV_WithoutNeutron MARS5GEV_WITHOUT_NEUTRON hadron-em-ln HADRON-EM-LN hadron-leem-ln HADRON-LEEM-LN hadron-em+ln HADRON-EM+LN hadron-leem+ln HADRON-LEEM+LN hadron+em+ln HADRON+EM+LN hadron+leem+ln HADRON+LEEM+LN hadron+em-ln HADRON+EM-LN hadron+leem-ln HADRON+LEEM-LN");
    scenarioCmd->AvailableForStates(G4State_PreInit);

    listscenCmd = new G4UIcmdWithoutParameter("/phys/showscen", this);
    listscenCmd->SetGuidance("Show the selected simulation scenario.");
    listscenCmd->AvailableForStates(G4State_PreInit, G4State_Idle);

    CutsDir = new G4UIdirectory("/phys/cuts/");
    CutsDir->SetGuidance("Controls to set the cuts.");

    CutsGlobalDir = new G4UIdirectory("/phys/cuts/global/");
    CutsGlobalDir->SetGuidance("Set the global cuts");

    gDefaultCmd = new G4UIcmdWithADoubleAndUnit("/phys/cuts/global/default", this);
    gDefaultCmd->SetGuidance("Set default cut in range.");
    gDefaultCmd->SetGuidance("defaultCut unit");
    gDefaultCmd->SetParameterName("defaultCut", false);
    gDefaultCmd->SetRange("defaultCut > 0.0");
    gDefaultCmd->SetUnitCandidates("um mm cm m");
    gDefaultCmd->AvailableForStates(G4State_PreInit, G4State_Idle);

    gGammaCmd = new G4UIcmdWithADoubleAndUnit("/phys/cuts/global/gamma", this);
    gGammaCmd->SetGuidance("Set cut for gamma in range.");
    gGammaCmd->SetGuidance("gammaCut unit");
    gGammaCmd->SetParameterName("gammaCut", false);
    gGammaCmd->SetRange("gammaCut > 0.0");
    gGammaCmd->SetUnitCandidates("um mm cm m");
    gGammaCmd->AvailableForStates(G4State_PreInit, G4State_Idle);

    gElectronCmd = new G4UIcmdWithADoubleAndUnit("/phys/cuts/global/electron", this);
    gElectronCmd->SetGuidance("Set cut for electron in range.");
    gElectronCmd->SetGuidance("electronCut unit");
    gElectronCmd->SetParameterName("electronCut", false);
    gElectronCmd->SetRange("electronCut > 0.0");
    gElectronCmd->SetUnitCandidates("um mm cm m");
    gElectronCmd->AvailableForStates(G4State_PreInit, G4State_Idle);

    gPositronCmd = new G4UIcmdWithADoubleAndUnit("/phys/cuts/global/positron", this);
    gPositronCmd->SetGuidance("Set cut for positron in range.");
    gPositronCmd->SetGuidance("positronCut unit");
    gPositronCmd->SetParameterName("positronCut", false);
    gPositronCmd->SetRange("positronCut > 0.0");
    gPositronCmd->SetUnitCandidates("um mm cm m");
    gPositronCmd->AvailableForStates(G4State_PreInit, G4State_Idle);
}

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

void PhysicsListMessenger::SetNewValue(G4UIcommand* command, G4String newValue)
{
    if (command == scenarioCmd) pPhysicsList->SetScenario(newValue);
    if (command == listscenCmd) pPhysicsList->ShowScenario();
    if (command == gDefaultCmd) pPhysicsList->SetGlobalDefault(gDefaultCmd->GetNewDoubleValue(newValue));
    if (command == gGammaCmd) pPhysicsList->SetGammaDefault(gGammaCmd->GetNewDoubleValue(newValue));
    if (command == gElectronCmd) pPhysicsList->SetElectronDefault(gElectronCmd->GetNewDoubleValue(newValue));
    if (command == gPositronCmd) pPhysicsList->SetPositronDefault(gPositronCmd->GetNewDoubleValue(newValue));
}
