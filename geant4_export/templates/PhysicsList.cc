/*
 * Holds the modular physics list: which physics modules are registered, which scenario is selected
 * and which production cuts apply. The constructor registers the particles alone, and SetScenario
 * later rebuilds the module list and starts the initialisation of the run manager. The cut setters
 * only store values; SetCuts passes them to the toolkit when it runs. Changes of modules are tied
 * to the PreInit state, which both CleanAllPhysics and SetScenario test. RequireDataSets is a
 * separate check that ends the program when a data folder cannot be found.
 */
#include "PhysicsList.hh"
#include "Particles.hh"

#include "G4ParticleDefinition.hh"
#include "G4ProcessManager.hh"
#include "G4ParticleTable.hh"
#include "G4ProductionCutsTable.hh"
#include "G4Material.hh"
#include "G4UnitsTable.hh"
#include "G4SystemOfUnits.hh"
#include "G4StateManager.hh"
#include "G4EnvironmentUtils.hh"

#include <cstdlib>

#include "GeneralPhysics.hh"
#include "EMPhysics.hh"
//@ifnot SEE
#include "LowEnergyEMPhysics.hh"
//@endif
#include "HadronEMPhysics.hh"
#include "HadronInelasticPhysics.hh"
#include "MuonPhysics.hh"
#include "IonPhysics.hh"

#include "G4ChargedGeantino.hh"
#include "G4Geantino.hh"
#include "G4Gamma.hh"
#include "G4OpticalPhoton.hh"
#include "G4MuonPlus.hh"
#include "G4MuonMinus.hh"
#include "G4NeutrinoMu.hh"
#include "G4AntiNeutrinoMu.hh"
#include "G4Electron.hh"
#include "G4Positron.hh"
#include "G4NeutrinoE.hh"
#include "G4AntiNeutrinoE.hh"
#include "G4PionPlus.hh"
#include "G4PionMinus.hh"
#include "G4PionZero.hh"
#include "G4Eta.hh"
#include "G4EtaPrime.hh"
#include "G4KaonPlus.hh"
#include "G4KaonMinus.hh"
#include "G4KaonZero.hh"
#include "G4AntiKaonZero.hh"
#include "G4KaonZeroLong.hh"
#include "G4KaonZeroShort.hh"
#include "G4ShortLivedConstructor.hh"
#include "G4Proton.hh"
#include "G4AntiProton.hh"
#include "G4Neutron.hh"
#include "G4AntiNeutron.hh"
#include "G4Alpha.hh"
#include "G4Deuteron.hh"
#include "G4Triton.hh"
#include "G4He3.hh"
#include "G4GenericIon.hh"
// #include "G4TauPlus.hh"
// #include "G4TauMinus.hh"

#include "RunManager.hh"
#include "PhysicsListMessenger.hh"

void RequireDataSets(const std::vector<G4String>& names, const G4String& user)
{
    for (const G4String& n : names) {
        // A data set that is found is skipped, so the loop reaches the message only for the first
        // missing one. An empty list returns without output.
        if (G4FindDataDir(n.c_str()) != nullptr) continue;
        G4cerr << G4endl << "*** The Geant4 data set " << n << " is not installed; " << user << " needs it." << G4endl
               << "*** Install the data sets of Geant4 (geant4-config --install-datasets) or set the environment"
               << G4endl << "*** variable " << n << " to the folder of that data set." << G4endl << G4endl;
        // This ends the whole process, so callers need no error path: when the function returns,
        // each name in the list was found.
        std::exit(EXIT_FAILURE);
    }
}

PhysicsList::PhysicsList() : G4VModularPhysicsList()
{
    // Only the name is set here; the modules of a scenario are registered by BuildList, through
    // SetScenario.
    scenario = "Binary";
    defaultCutValue = 0.1 * mm;
    // The three particle cuts start equal to the default, so SetGlobalCuts has valid values even
    // when no cut command was given.
    cutForGamma = defaultCutValue;
    cutForElectron = defaultCutValue;
    cutForPositron = defaultCutValue;

    // The particles only; a scenario registers the physics.
    CleanAllPhysics();
    // The toolkit calls ConstructParticle when the list is handed to the run manager, before a
    // scenario is chosen, so this module has to be registered already here.
    RegisterPhysics(new Particles("particles"));

    // Registration of the Binary scenario:
    // RegisterPhysics(new GeneralPhysics("General"));
    // RegisterPhysics(new EMPhysics("standard EM"));
    // RegisterPhysics(new HadronEMPhysics("standard Hadron EM"));
    // RegisterPhysics(new HadronInelasticPhysics("Binary"));
    // RegisterPhysics(new MuonPhysics("Muon"));
    // RegisterPhysics(new IonPhysics("Ion", false));

    physListMessenger = new PhysicsListMessenger(this);
    // Level 0 keeps the module list in BuildList and the cut printouts quiet until the level is
    // raised.
    SetVerboseLevel(0);
    G4cout << "End PhysicsList constructor" << G4endl;
}

PhysicsList::~PhysicsList()
{
    G4cout << "PhysicsList destructor ..." << G4endl;
    // The messenger keeps a raw pointer to this list, so it must not outlive it.
    if (physListMessenger) delete physListMessenger;
    G4cout << "End PhysicsList destructor" << G4endl;
}

void PhysicsList::CleanAllPhysics()
{
    // The toolkit changes the constructor list only before the first initialisation.
    if (G4StateManager::GetStateManager()->GetCurrentState() != G4State_PreInit) return;
    // Index 0 is read again on each pass because a removal shifts the remaining modules down; the
    // loop ends when the list is empty and GetPhysics returns null.
    while (GetPhysics(0) != 0) {
        G4VPhysicsConstructor* c = const_cast<G4VPhysicsConstructor*>(GetPhysics(0));
        // Removal comes before the delete, otherwise the list would still hold a pointer to a
        // destroyed module.
        RemovePhysics(c);
        delete c;
    }
}

void PhysicsList::ShowScenario()
{
    G4cout << "   Simulation Scenario: " << scenario << G4endl;
}

// Overwrites all four values, so it has to be called before the setters for single particles:
// global 1 mm and then gamma 2 mm leaves gamma at 2 mm, while the reverse order leaves it at 1 mm.
void PhysicsList::SetGlobalDefault(G4double d)
{
    cutForPositron = d;
    cutForElectron = d;
    cutForGamma = d;
    defaultCutValue = d;
}

// Changes the gamma value alone; defaultCutValue and the other particles keep theirs. The value is
// a length in internal units and takes effect at the next SetCuts.
void PhysicsList::SetGammaDefault(G4double d)
{
    cutForGamma = d;
}

void PhysicsList::SetElectronDefault(G4double d)
{
    cutForElectron = d;
}

void PhysicsList::SetPositronDefault(G4double d)
{
    cutForPositron = d;
}

/****************************************************************
* PhysicsList::BuildList
*
@Creation@
* Last modified : 
****************************************************************/
void PhysicsList::BuildList()
{
    G4cout << "PhysicsList::BuildList ..." << G4endl;
    // Drops whatever was registered before, including the Particles module of the constructor, so
    // that modules do not pile up or appear twice.
    CleanAllPhysics();
    RegisterPhysics(new GeneralPhysics("General"));

@Scenarios@

    if (verboseLevel > 1) {
        G4cout << "The registered physics modules are: " << G4endl;
        // GetPhysics returns null past the last module, which ends the loop.
        for (G4int i = 0; GetPhysics(i) != 0; i++) G4cout << "       " << GetPhysics(i)->GetPhysicsName() << G4endl;
    }
}

/****************************************************************
* PhysicsList::SetScenario
*
@Creation@
* Last modified : 
****************************************************************/
void PhysicsList::SetScenario(G4String s)
{
    G4cout << "PhysicsList::SetScenario ..." << G4endl;
    // The constructors are fixed once the run manager is initialised.
    if (G4StateManager::GetStateManager()->GetCurrentState() != G4State_PreInit) {
        G4cout << "The simulation scenario can only be chosen before the initialisation; it stays " << scenario
               << G4endl;
        // Leaving here keeps the stored name in step with the modules that were really
        // initialised.
        return;
    }
    // The name is stored before the list is rebuilt, and the list is rebuilt before Initialize,
    // which constructs the processes of the registered modules.
    scenario = s;
    BuildList();
    // The cast is unchecked: the program must have created its run manager as a RunManager before
    // this call.
    RunManager* runManager = static_cast<RunManager*>(G4RunManager::GetRunManager());
    // Passing false clears physicsInitialized, so the Initialize call below runs the physics
    // initialisation with the new modules.
    runManager->PhysicsListHasNotBeenChanged(false);
    // Initialisation leaves the PreInit state, so a second SetScenario ends in the refusal above.
    runManager->Initialize();
    G4cout << "End PhysicsList::SetScenario" << G4endl;
}

/****************************************************************
* PhysicsList::SetCuts
*
@Creation@
* Last modified : 
****************************************************************/
void PhysicsList::SetCuts()
{
    G4cout << "PhysicsList::SetCuts ..." << G4endl;
    // This has to come before SetGlobalCuts, since it gives the default to every particle with a
    // cut and would overwrite the single values. The proton, which SetGlobalCuts does not name,
    // keeps the default.
    SetCutsWithDefault();
    // The cut members (commands, scenario) over the default value.
    SetGlobalCuts();
    if (verboseLevel > 0) DumpCutValuesTable();
    G4cout << "End PhysicsList::SetCuts" << G4endl;
}

/****************************************************************
* PhysicsList::SetGlobalCuts
*
@Creation@
* Last modified : 
****************************************************************/
void PhysicsList::SetGlobalCuts()
{
    G4cout << "PhysicsList::SetGlobalsCuts ..." << G4endl;
    if (verboseLevel > 0) {
        G4cout << "PhysicsList::SetGlobalCuts:" << G4endl;
        // G4BestUnit picks a readable unit for the stored length, so 0.1 mm is printed as 100 um.
        G4cout << "  GlobalCutLength :   " << G4BestUnit(defaultCutValue, "Length") << G4endl;
        G4cout << "  GammaCutLength :    " << G4BestUnit(cutForGamma, "Length") << G4endl;
        G4cout << "  ElectronCutLength : " << G4BestUnit(cutForElectron, "Length") << G4endl;
        G4cout << "  PositronCutLength :   " << G4BestUnit(cutForPositron, "Length") << G4endl;
    }
    // Gamma first: the electron and positron processes need the gamma cut.
    SetCutValue(cutForGamma, "gamma");
    SetCutValue(cutForElectron, "e-");
    SetCutValue(cutForPositron, "e+");
    G4cout << "End PhysicsList::SetGlobalsCuts" << G4endl;
}
