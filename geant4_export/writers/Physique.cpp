// The generated physics: the modular physics list whose constructors a named
// scenario chooses at run time, its "/phys/" messenger, the particle
// constructor, and the electromagnetic, low-energy, muon, hadron-ionisation,
// decay, hadronic and ion constructors. Their text is fixed; only the
// single-event-effect rate mode (no low-energy constructor) and an ion source
// (a commented block in Particles) change it.
#include <string>
#include <vector>

#include "geant4_export/CGeant4.h"
#include "geant4_export/TexteCpp.h"
#include "platform/Texte.h"

namespace {

// A row of the scenario table: the names that select it, then the constructors
// it registers after GeneralPhysics (null: not registered). The "-" rows set
// the three cuts to 100 cm.
struct Scenario {
    std::vector<const char*> noms;
    const char* classeEM;  // EMPhysics or LowEnergyEMPhysics
    const char* em;
    const char* hadronEM;
    const char* hadronInelastique;
    bool muon;
    bool coupes100;
};

std::vector<Scenario> Scenarios(bool basseEnergie) {
    std::vector<Scenario> t = {
        {{"classic", "Classic", "CLASSIC"}, "EMPhysics", "Standard EM", "Standard Hadron EM", "Classic", true, false},
        {{"binary", "Binary", "BINARY"}, "EMPhysics", "standard EM", "standard Hadron EM", "Binary", true, false},
        {{"electromagnetic", "Electromagnetic", "ELECTROMAGNETIC"},
         "EMPhysics",
         "standard EM",
         "standard Hadron EM",
         nullptr,
         true,
         false},
        {{"mars5gev", "Mars5GeV", "MARS5GEV"},
         "EMPhysics",
         "standard EM",
         "standard Hadron EM",
         "Mars5GeV",
         true,
         false},
        {{"mars5gev_precompound", "Mars5GeV_PreCompound", "MARS5GEV_PRECOMPOUND"},
         "EMPhysics",
         "standard EM",
         "standard Hadron EM",
         "Mars5GeV+pc",
         true,
         false},
        {{"mars5gev_pc_withoutneutron", "Mars5GeV_PC_WithoutNeutron", "MARS5GEV_PC_WITHOUT_NEUTRON"},
         "EMPhysics",
         "standard EM",
         "standard Hadron EM",
         "Mars5GeV+pc-ln",
         true,
         false},
        {{"mars5gev_withoutneutron", "Mars5GeV_WithoutNeutron", "MARS5GEV_WITHOUT_NEUTRON"},
         "EMPhysics",
         "standard EM",
         "standard Hadron EM",
         "Mars5GeV-ln",
         true,
         false},
        {{"hadron-em-ln", "HADRON-EM-LN"}, "EMPhysics", "standard EM", "standard Hadron EM", "hadron-ln", false, true},
        {{"hadron-leem-ln", "HADRON-LEEM-LN"}, "EMPhysics", "l.e. EM", "l.e. Hadron EM", "hadron-ln", false, true},
        {{"hadron-em+ln", "HADRON-EM+LN"}, "EMPhysics", "standard EM", "standard Hadron EM", "Binary", false, true},
        {{"hadron-leem+ln", "HADRON-LEEM+LN"}, "EMPhysics", "l.e. EM", "l.e. Hadron EM", "Binary", false, true},
        {{"hadron+em+ln", "HADRON+EM+LN"}, "EMPhysics", "standard EM", "standard Hadron EM", "Binary", true, false},
        {{"hadron+leem+ln", "HADRON+LEEM+LN"}, "EMPhysics", "l.e. EM", "l.e. Hadron EM", "Binary", true, false},
        {{"hadron+em-ln", "HADRON+EM-LN"}, "EMPhysics", "standard EM", "standard Hadron EM", "hadron-ln", true, false},
        {{"hadron+leem-ln", "HADRON+LEEM-LN"}, "EMPhysics", "l.e. EM", "l.e. Hadron EM", "hadron-ln", true, false},
    };
    // The low-energy constructor takes the place of EMPhysics in a row of its
    // own, written only when its class is part of the project.
    if (basseEnergie)
        t.insert(t.begin() + 3, {{"lowenergyelectromagnetic", "LowEnergyElectromagnetic", "LOWENERGYELECTROMAGNETIC"},
                                 "LowEnergyEMPhysics",
                                 "LowEnergy-EM",
                                 "standard Hadron EM",
                                 nullptr,
                                 true,
                                 false});
    return t;
}

// The Geant4 data sets a scenario's constructors read at their initialisation: the nuclide
// table always, the low-energy electromagnetic data of the standard and Livermore models,
// cross sections and nuclear levels for the hadronic models, neutron data for the HP ones.
std::string DonneesScenario(const Scenario& sc) {
    std::string s = "\"G4ENSDFSTATEDATA\", \"G4LEDATA\"";
    if (sc.hadronInelastique != nullptr) {
        s += ", \"G4PARTICLEXSDATA\", \"G4LEVELGAMMADATA\"";
        const std::string h = sc.hadronInelastique;
        if (h == "Binary" || h.rfind("Mars5GeV", 0) == 0) s += ", \"G4NEUTRONHPDATA\"";
    }
    return s;
}

// Opening of a constructor's source: its header, the given includes, the constructor and the
// empty destructor.
std::string OuvertureClasse(const std::string& classe, const std::vector<const char*>& entetes) {
    std::string s = "#include \"" + classe + ".hh\"\n\n";
    for (const char* e : entetes) s += std::string("#include \"") + e + ".hh\"\n";
    s += "\n" + classe + "::" + classe + "(const G4String& name) : G4VPhysicsConstructor(name)\n{\n}\n\n";
    s += classe + "::~" + classe + "()\n{\n}\n\n";
    return s;
}

// A comment block in front of a method of PhysicsList.cc.
std::string BlocMethode(const std::string& methode, const std::string& date) {
    const std::string etoiles(64, '*');
    return "/" + etoiles + "\n* PhysicsList::" + methode + "\n*\n" + date + "\n* Last modified : \n" + etoiles + "/\n";
}

}  // namespace

// --- Particles
// -----------------------------------------------------------------------------------

void CGeant4::EcrireParticlesHH(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireDebutEntete(s);
        s += R"(#include "globals.hh"
#include "G4VPhysicsConstructor.hh"

class Particles : public G4VPhysicsConstructor
{
public:
    Particles(const G4String& name = "particles");
    virtual ~Particles();

    virtual void ConstructParticle();
    virtual void ConstructProcess();
};
)";
        EcrireFinEntete(s);
    });
}

void CGeant4::EcrireParticlesCC(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireBandeauCC(s);
        s += OuvertureClasse(
            "Particles", {"G4LeptonConstructor", "G4BosonConstructor", "G4MesonConstructor", "G4BaryonConstructor",
                          "G4ShortLivedConstructor", "G4IonConstructor", "G4ParticleDefinition", "G4ParticleTable"});
        s += R"(void Particles::ConstructParticle()
{
    G4LeptonConstructor pLeptonConstructor;
    pLeptonConstructor.ConstructParticle();

    G4BosonConstructor pBosonConstructor;
    pBosonConstructor.ConstructParticle();

    G4MesonConstructor pMesonConstructor;
    pMesonConstructor.ConstructParticle();

    G4BaryonConstructor pBaryonConstructor;
    pBaryonConstructor.ConstructParticle();

    G4ShortLivedConstructor pShortLivedConstructor;
    pShortLivedConstructor.ConstructParticle();

    G4IonConstructor pIonConstructor;
    pIonConstructor.ConstructParticle();
)";
        if (nomParticule == "ion") {
            s += "\n    /*\n";
            s += "    // The source ion, created when the particle table does not "
                 "hold it yet.\n";
            s += "\tconst G4String name = \"" + CommentaireCpp(nomIon) + "\";\n";
            s += "\tG4ParticleDefinition* ion = "
                 "G4ParticleTable::GetParticleTable()->FindParticle(name);\n";
            s += "\tif (ion == 0) {\n";
            s += "\t\tion = new G4ParticleDefinition(name, " + Format("%.3f*GeV", masseIon) + ", 0.0*MeV, " +
                 Format("%.0f*eplus", numeroAtomiqueIon) + ",\n";
            s += "\t\t\t0, +1, 0, 0, 0, 0, \"nucleus\", 0, " + Format("%.0f", nombreMasseIon) +
                 ", 0, true, -1.0, 0, false, \"static\");\n";
            s += "\t\tion->SetAtomicNumber(" + Format("%.0f", numeroAtomiqueIon) + ");\n";
            s += "\t\tion->SetAtomicMass(" + Format("%.0f", nombreMasseIon) + ");\n";
            s += "\t}\n";
            s += "    */\n";
        }
        s += R"(}

void Particles::ConstructProcess()
{
}
)";
    });
}

// --- PhysicsList
// -----------------------------------------------------------------------------------

void CGeant4::EcrirePhysicsListHH(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireDebutEntete(s);
        s += R"(#include "G4VModularPhysicsList.hh"
#include "globals.hh"

#include <vector>

class PhysicsListMessenger;

class PhysicsList : public G4VModularPhysicsList
{
public:
    PhysicsList();
    virtual ~PhysicsList();

    void SetScenario(G4String s);
    G4String GetScenario() const { return scenario; }
    void ShowScenario();

    virtual void SetCuts();
    void SetGlobalDefault(G4double d);
    void SetGammaDefault(G4double d);
    void SetElectronDefault(G4double d);
    void SetPositronDefault(G4double d);

    void CleanAllPhysics();

private:
    void BuildList();
    void SetGlobalCuts();

    G4String scenario;
    G4double cutForGamma;
    G4double cutForElectron;
    G4double cutForPositron;
    PhysicsListMessenger* physListMessenger;
};

// Ends the program with a message naming the first Geant4 data set of the list that neither
// its environment variable nor the installation's data folder gives; user says what needs it.
void RequireDataSets(const std::vector<G4String>& names, const G4String& user);
)";
        EcrireFinEntete(s);
    });
}

void CGeant4::EcrirePhysicsListCC(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireBandeauCC(s);
        const bool basseEnergie = !modeSEE;
        s += R"(#include "PhysicsList.hh"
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
)";
        if (basseEnergie) s += "#include \"LowEnergyEMPhysics.hh\"\n";
        s += R"(#include "HadronEMPhysics.hh"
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
        if (G4FindDataDir(n.c_str()) != nullptr) continue;
        G4cerr << G4endl << "*** The Geant4 data set " << n << " is not installed; " << user << " needs it." << G4endl
               << "*** Install the data sets of Geant4 (geant4-config --install-datasets) or set the environment"
               << G4endl << "*** variable " << n << " to the folder of that data set." << G4endl << G4endl;
        std::exit(EXIT_FAILURE);
    }
}

PhysicsList::PhysicsList() : G4VModularPhysicsList()
{
    scenario = "Binary";
    defaultCutValue = 0.1 * mm;
    cutForGamma = defaultCutValue;
    cutForElectron = defaultCutValue;
    cutForPositron = defaultCutValue;

    // The particles only; a scenario registers the physics.
    CleanAllPhysics();
    RegisterPhysics(new Particles("particles"));

    // Registration of the Binary scenario:
    // RegisterPhysics(new GeneralPhysics("General"));
    // RegisterPhysics(new EMPhysics("standard EM"));
    // RegisterPhysics(new HadronEMPhysics("standard Hadron EM"));
    // RegisterPhysics(new HadronInelasticPhysics("Binary"));
    // RegisterPhysics(new MuonPhysics("Muon"));
    // RegisterPhysics(new IonPhysics("Ion", false));

    physListMessenger = new PhysicsListMessenger(this);
    SetVerboseLevel(0);
    G4cout << "End PhysicsList constructor" << G4endl;
}

PhysicsList::~PhysicsList()
{
    G4cout << "PhysicsList destructor ..." << G4endl;
    if (physListMessenger) delete physListMessenger;
    G4cout << "End PhysicsList destructor" << G4endl;
}

void PhysicsList::CleanAllPhysics()
{
    // The toolkit changes the constructor list only before the first initialisation.
    if (G4StateManager::GetStateManager()->GetCurrentState() != G4State_PreInit) return;
    while (GetPhysics(0) != 0) {
        G4VPhysicsConstructor* c = const_cast<G4VPhysicsConstructor*>(GetPhysics(0));
        RemovePhysics(c);
        delete c;
    }
}

void PhysicsList::ShowScenario()
{
    G4cout << "   Simulation Scenario: " << scenario << G4endl;
}

void PhysicsList::SetGlobalDefault(G4double d)
{
    cutForPositron = d;
    cutForElectron = d;
    cutForGamma = d;
    defaultCutValue = d;
}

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

)";
        const std::string date = LigneCreation("*");
        s += BlocMethode("BuildList", date);
        s += R"(void PhysicsList::BuildList()
{
    G4cout << "PhysicsList::BuildList ..." << G4endl;
    CleanAllPhysics();
    RegisterPhysics(new GeneralPhysics("General"));

)";
        bool premier = true;
        for (const Scenario& sc : Scenarios(basseEnergie)) {
            std::string test;
            for (const char* n : sc.noms) test += std::string(test.empty() ? "" : " || ") + "scenario == \"" + n + "\"";
            s += std::string(premier ? "    if (" : " else if (") + test + ") {\n";
            premier = false;
            s += "        RequireDataSets({" + DonneesScenario(sc) + "}, \"the scenario \" + scenario);\n";
            s += std::string("        RegisterPhysics(new ") + sc.classeEM + "(\"" + sc.em + "\"));\n";
            s += std::string("        RegisterPhysics(new HadronEMPhysics(\"") + sc.hadronEM + "\"));\n";
            if (sc.hadronInelastique != nullptr)
                s += std::string("        RegisterPhysics(new HadronInelasticPhysics(\"") + sc.hadronInelastique +
                     "\"));\n";
            if (sc.muon) s += "        RegisterPhysics(new MuonPhysics(\"Muon\"));\n";
            // Light ions take their nuclear processes from HadronInelasticPhysics
            // when it is there.
            s += std::string("        RegisterPhysics(new IonPhysics(\"Ion\"") +
                 (sc.hadronInelastique != nullptr ? ", false" : "") + "));\n";
            if (sc.coupes100) {
                s += "        cutForGamma = 100. * cm;\n";
                s += "        cutForElectron = 100. * cm;\n";
                s += "        cutForPositron = 100. * cm;\n";
            }
            s += "    }";
        }
        s += R"(

    if (verboseLevel > 1) {
        G4cout << "The registered physics modules are: " << G4endl;
        for (G4int i = 0; GetPhysics(i) != 0; i++) G4cout << "       " << GetPhysics(i)->GetPhysicsName() << G4endl;
    }
}

)";
        s += BlocMethode("SetScenario", date);
        s += R"(void PhysicsList::SetScenario(G4String s)
{
    G4cout << "PhysicsList::SetScenario ..." << G4endl;
    // The constructors are fixed once the run manager is initialised.
    if (G4StateManager::GetStateManager()->GetCurrentState() != G4State_PreInit) {
        G4cout << "The simulation scenario can only be chosen before the initialisation; it stays " << scenario
               << G4endl;
        return;
    }
    scenario = s;
    BuildList();
    RunManager* runManager = static_cast<RunManager*>(G4RunManager::GetRunManager());
    runManager->PhysicsListHasNotBeenChanged(false);
    runManager->Initialize();
    G4cout << "End PhysicsList::SetScenario" << G4endl;
}

)";
        s += BlocMethode("SetCuts", date);
        s += R"(void PhysicsList::SetCuts()
{
    G4cout << "PhysicsList::SetCuts ..." << G4endl;
    SetCutsWithDefault();
    // The cut members (commands, scenario) over the default value.
    SetGlobalCuts();
    if (verboseLevel > 0) DumpCutValuesTable();
    G4cout << "End PhysicsList::SetCuts" << G4endl;
}

)";
        s += BlocMethode("SetGlobalCuts", date);
        s += R"(void PhysicsList::SetGlobalCuts()
{
    G4cout << "PhysicsList::SetGlobalsCuts ..." << G4endl;
    if (verboseLevel > 0) {
        G4cout << "PhysicsList::SetGlobalCuts:" << G4endl;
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
)";
    });
}

// --- PhysicsListMessenger
// ------------------------------------------------------------------------

void CGeant4::EcrirePhysicsListMessengerHH(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireDebutEntete(s);
        s += R"(#include "globals.hh"
#include "G4UImessenger.hh"

class PhysicsList;
class G4UIcommand;
class G4UIdirectory;
class G4UIcmdWithAString;
class G4UIcmdWithoutParameter;
class G4UIcmdWithADoubleAndUnit;

class PhysicsListMessenger : public G4UImessenger
{
public:
    PhysicsListMessenger(PhysicsList* pPhys);
    virtual ~PhysicsListMessenger();

    void SetNewValue(G4UIcommand* command, G4String newValue);

private:
    PhysicsList* pPhysicsList;

    G4UIdirectory* physDir;
    G4UIcmdWithAString* scenarioCmd;
    G4UIcmdWithoutParameter* listscenCmd;
    G4UIdirectory* CutsDir;
    G4UIdirectory* CutsGlobalDir;
    G4UIcmdWithADoubleAndUnit* gDefaultCmd;
    G4UIcmdWithADoubleAndUnit* gGammaCmd;
    G4UIcmdWithADoubleAndUnit* gElectronCmd;
    G4UIcmdWithADoubleAndUnit* gPositronCmd;
};
)";
        EcrireFinEntete(s);
    });
}

void CGeant4::EcrirePhysicsListMessengerCC(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireBandeauCC(s);
        s += R"(#include "PhysicsListMessenger.hh"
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
)";
        // Every name that BuildList accepts is a candidate, so the command refuses
        // no scenario that the export offers.
        const std::vector<Scenario> scenarios = Scenarios(!modeSEE);
        std::string candidats = " tra";
        for (const Scenario& sc : scenarios) {
            s += std::string("    scenarioCmd->SetGuidance(\" ") + sc.noms[1] + " \");\n";
            for (const char* n : sc.noms) candidats += std::string(" ") + n;
        }
        s += "    scenarioCmd->SetCandidates(\"" + candidats + "\");\n";
        // Today's toolkit changes the physics constructors only before the initialisation.
        s += R"(    scenarioCmd->AvailableForStates(G4State_PreInit);

    listscenCmd = new G4UIcmdWithoutParameter("/phys/showscen", this);
    listscenCmd->SetGuidance("Show the selected simulation scenario.");
    listscenCmd->AvailableForStates(G4State_PreInit, G4State_Idle);

    CutsDir = new G4UIdirectory("/phys/cuts/");
    CutsDir->SetGuidance("Controls to set the cuts.");

    CutsGlobalDir = new G4UIdirectory("/phys/cuts/global/");
    CutsGlobalDir->SetGuidance("Set the global cuts");
)";
        struct Coupe {
            const char *membre, *mot, *texte;
        } coupes[] = {{"gDefaultCmd", "default", "default cut"},
                      {"gGammaCmd", "gamma", "cut for gamma"},
                      {"gElectronCmd", "electron", "cut for electron"},
                      {"gPositronCmd", "positron", "cut for positron"}};
        for (const Coupe& c : coupes) {
            const std::string m = c.membre;
            const std::string p =
                std::string(c.mot == std::string("default") ? "defaultCut" : std::string(c.mot) + "Cut");
            s += "\n    " + m + " = new G4UIcmdWithADoubleAndUnit(\"/phys/cuts/global/" + c.mot + "\", this);\n";
            s += "    " + m + "->SetGuidance(\"Set " + c.texte + " in range.\");\n";
            s += "    " + m + "->SetGuidance(\"" + p + " unit\");\n";
            s += "    " + m + "->SetParameterName(\"" + p + "\", false);\n";
            s += "    " + m + "->SetRange(\"" + p + " > 0.0\");\n";
            s += "    " + m + "->SetUnitCandidates(\"um mm cm m\");\n";
            s += "    " + m + "->AvailableForStates(G4State_PreInit, G4State_Idle);\n";
        }
        s += R"(}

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
)";
    });
}

// --- Physics constructors
// ------------------------------------------------------------------------------------
//
// The parameterised and low-energy process classes these constructors once attached by hand
// are gone from the toolkit. Each generated constructor keeps its class, name and place in the
// scenarios, and builds its physics from the toolkit's reference constructors, which it owns
// and drives in ConstructParticle and ConstructProcess.

namespace {

// Header of a constructor class that delegates to reference constructors; extra holds
// further declarations (members, constructor arguments are in signature).
std::string EnteteDelegation(const std::string& classe, const std::string& signature, const std::string& commentaire,
                             const std::string& extra = "") {
    std::string s = "#include \"globals.hh\"\n#include \"G4VPhysicsConstructor.hh\"\n\n#include <vector>\n\n";
    s += commentaire;
    s += "class " + classe + " : public G4VPhysicsConstructor\n{\npublic:\n";
    s += "    " + classe + "(" + signature + ");\n";
    s += "    virtual ~" + classe + "();\n\n";
    s += "    virtual void ConstructParticle();\n    virtual void ConstructProcess();\n\n";
    s += "private:\n    std::vector<G4VPhysicsConstructor*> physics;\n" + extra + "};\n";
    return s;
}

// Source of such a class: its includes, the constructor (initialisers, then the body that fills
// physics), the destructor that deletes them, and the two delegating operations; after adds
// code at the end of ConstructProcess.
std::string SourceDelegation(const std::string& classe, const std::vector<const char*>& entetes,
                             const std::string& parametres, const std::string& initialiseurs,
                             const std::string& corps, const std::string& apres = "") {
    std::string s = "#include \"" + classe + ".hh\"\n\n";
    for (const char* e : entetes) s += std::string("#include \"") + e + ".hh\"\n";
    s += "\n" + classe + "::" + classe + "(" + parametres + ")\n    : G4VPhysicsConstructor(name)" + initialiseurs +
         "\n{\n" + corps + "}\n\n";
    s += classe + "::~" + classe + "()\n{\n";
    s += "    for (size_t i = 0; i < physics.size(); i++) delete physics[i];\n}\n\n";
    s += "void " + classe + "::ConstructParticle()\n{\n";
    s += "    for (size_t i = 0; i < physics.size(); i++) physics[i]->ConstructParticle();\n}\n\n";
    s += "void " + classe + "::ConstructProcess()\n{\n";
    s += "    for (size_t i = 0; i < physics.size(); i++) physics[i]->ConstructProcess();\n" + apres + "}\n";
    return s;
}

}  // namespace

void CGeant4::EcrireGeneralPhysicsHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [&](std::string& s) {
        s += EnteteDelegation("GeneralPhysics", "const G4String& name = \"general\"",
                              "// Decay of unstable particles (reference constructor G4DecayPhysics).\n");
    });
}

void CGeant4::EcrireGeneralPhysicsCC(std::string chemin) {
    EcrireSourceAvec(chemin, [&](std::string& s) {
        s += SourceDelegation("GeneralPhysics", {"G4DecayPhysics"}, "const G4String& name", "",
                              "    physics.push_back(new G4DecayPhysics(verboseLevel));\n");
    });
}

void CGeant4::EcrireEMPhysicsHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [&](std::string& s) {
        s += EnteteDelegation("EMPhysics", "const G4String& name = \"EM\"",
                              "// Standard electromagnetic physics of every charged particle and of the gamma\n"
                              "// (reference constructor G4EmStandardPhysics); the name does not change it.\n");
    });
}

void CGeant4::EcrireEMPhysicsCC(std::string chemin) {
    EcrireSourceAvec(chemin, [&](std::string& s) {
        s += SourceDelegation("EMPhysics", {"G4EmStandardPhysics"}, "const G4String& name", "",
                              "    physics.push_back(new G4EmStandardPhysics(verboseLevel));\n");
    });
}

void CGeant4::EcrireLowEnergyEMPhysicsHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [&](std::string& s) {
        s += EnteteDelegation("LowEnergyEMPhysics", "const G4String& name = \"LowEnergy-EM\"",
                              "// Low-energy electromagnetic physics: Livermore models for the gamma and the\n"
                              "// electron, with fluorescence (reference constructor G4EmLivermorePhysics).\n");
    });
}

void CGeant4::EcrireLowEnergyEMPhysicsCC(std::string chemin) {
    EcrireSourceAvec(chemin, [&](std::string& s) {
        s += SourceDelegation("LowEnergyEMPhysics", {"G4EmLivermorePhysics"}, "const G4String& name", "",
                              "    physics.push_back(new G4EmLivermorePhysics(verboseLevel));\n");
    });
}

void CGeant4::EcrireMuonPhysicsHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [&](std::string& s) {
        s += EnteteDelegation("MuonPhysics", "const G4String& name = \"Muon\"",
                              "// Muons: their ionisation, bremsstrahlung, pair production and multiple\n"
                              "// scattering belong to the electromagnetic constructor; this one adds the\n"
                              "// capture of the negative muon at rest (G4MuonMinusCapture).\n");
    });
}

void CGeant4::EcrireMuonPhysicsCC(std::string chemin) {
    EcrireSourceAvec(chemin, [&](std::string& s) {
        s += SourceDelegation("MuonPhysics", {"G4MuonMinus", "G4MuonMinusCapture", "G4PhysicsListHelper"},
                              "const G4String& name", "", "",
                              "    G4PhysicsListHelper::GetPhysicsListHelper()->RegisterProcess(new G4MuonMinusCapture(),\n"
                              "                                                                 G4MuonMinus::MuonMinus());\n");
    });
}

void CGeant4::EcrireHadronEMPhysicsHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [&](std::string& s) {
        s += EnteteDelegation("HadronEMPhysics", "const G4String& name = \"Hadron-EM\"",
                              "// Charged hadrons: their ionisation and multiple scattering belong to the\n"
                              "// electromagnetic constructor; this one keeps the step limiter of every\n"
                              "// charged particle (reference constructor G4StepLimiterPhysics), whatever\n"
                              "// its mode.\n",
                              "    G4String mode;\n");
    });
}

void CGeant4::EcrireHadronEMPhysicsCC(std::string chemin) {
    EcrireSourceAvec(chemin, [&](std::string& s) {
        s += SourceDelegation("HadronEMPhysics", {"G4StepLimiterPhysics"}, "const G4String& name", ", mode(name)",
                              "    physics.push_back(new G4StepLimiterPhysics());\n");
    });
}

// --- Hadronic and ion constructors
// ---------------------------------------------------------------

void CGeant4::EcrireHadronInelasticPhysicsHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [&](std::string& s) {
        s += EnteteDelegation(
            "HadronInelasticPhysics", "const G4String& name = \"Hadron Inelastic\"",
            "// Elastic and inelastic hadron-nucleus interactions and the absorption of\n"
            "// hadrons at rest, by mode (the constructor's name):\n"
            "//   \"Classic\": Bertini cascade (G4HadronPhysicsFTFP_BERT, G4HadronElasticPhysics);\n"
            "//   \"Binary\" and the Mars5GeV modes: binary cascade with the high-precision\n"
            "//     neutron models below 20 MeV (G4HadronPhysicsQGSP_BIC_HP,\n"
            "//     G4HadronElasticPhysicsHP);\n"
            "//   \"hadron-ln\" and any other: binary cascade without them\n"
            "//     (G4HadronPhysicsQGSP_BIC, G4HadronElasticPhysics);\n"
            "// and in every mode G4StoppingPhysics (without the muon capture, which\n"
            "// MuonPhysics holds).\n");
    });
}

void CGeant4::EcrireHadronInelasticPhysicsCC(std::string chemin) {
    EcrireSourceAvec(chemin, [&](std::string& s) {
        s += SourceDelegation(
            "HadronInelasticPhysics",
            {"G4HadronElasticPhysics", "G4HadronElasticPhysicsHP", "G4HadronPhysicsFTFP_BERT",
             "G4HadronPhysicsQGSP_BIC", "G4HadronPhysicsQGSP_BIC_HP", "G4StoppingPhysics"},
            "const G4String& name", "",
            R"(    const G4bool classic = name == "Classic";
    const G4bool highPrecision = name == "Binary" || name.rfind("Mars5GeV", 0) == 0;
    if (classic) {
        physics.push_back(new G4HadronElasticPhysics(verboseLevel));
        physics.push_back(new G4HadronPhysicsFTFP_BERT(verboseLevel));
    } else if (highPrecision) {
        physics.push_back(new G4HadronElasticPhysicsHP(verboseLevel));
        physics.push_back(new G4HadronPhysicsQGSP_BIC_HP(verboseLevel));
    } else {
        physics.push_back(new G4HadronElasticPhysics(verboseLevel));
        physics.push_back(new G4HadronPhysicsQGSP_BIC(verboseLevel));
    }
    G4StoppingPhysics* stopping = new G4StoppingPhysics(verboseLevel);
    stopping->SetMuonMinusCapture(false);
    physics.push_back(stopping);
)");
    });
}

void CGeant4::EcrireIonPhysicsHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [&](std::string& s) {
        s += EnteteDelegation("IonPhysics", "const G4String& name = \"ion\", G4bool withNuclear = true",
                              "// Light ions and the generic ion: inelastic interactions (reference\n"
                              "// constructor G4IonPhysics); with withNuclear, also their elastic\n"
                              "// scattering (G4IonElasticPhysics), which the hadronic constructor gives\n"
                              "// them otherwise. Their ionisation belongs to the electromagnetic\n"
                              "// constructor. Under the name \"RadioactiveDecay\" it adds the decay of the\n"
                              "// generic ion (G4RadioactiveDecayPhysics).\n",
                              "    G4String Name;\n    G4bool nuclear;\n");
    });
}

void CGeant4::EcrireIonPhysicsCC(std::string chemin) {
    EcrireSourceAvec(chemin, [&](std::string& s) {
        s += SourceDelegation("IonPhysics", {"G4IonPhysics", "G4IonElasticPhysics", "G4RadioactiveDecayPhysics"},
                              "const G4String& name, G4bool withNuclear", ", Name(name), nuclear(withNuclear)",
                              R"(    physics.push_back(new G4IonPhysics(verboseLevel));
    if (nuclear) physics.push_back(new G4IonElasticPhysics(verboseLevel));
    if (Name == "RadioactiveDecay") physics.push_back(new G4RadioactiveDecayPhysics(verboseLevel));
)");
    });
}
