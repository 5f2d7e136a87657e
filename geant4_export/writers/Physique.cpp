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

// Attachment forms shared by the constructors, at the indentation of a branch.
const char* const kRetrait = "            ";
std::string Limiteur() { return std::string(kRetrait) + "pmanager->AddProcess(new G4StepLimiter, -1, -1, 3);\n"; }
std::string Ionisation(const std::string& p) {
    return std::string(kRetrait) + "pmanager->AddProcess(" + p + ", ordInActive, 2, 2);\n";
}
std::string DiffusionOrdonnee(const std::string& p) {
    const std::string r = kRetrait;
    return r + "pmanager->AddProcess(" + p + ");\n" + r + "pmanager->SetProcessOrdering(" + p +
           ", idxAlongStep, 1);\n" + r + "pmanager->SetProcessOrdering(" + p + ", idxPostStep, 1);\n";
}

// Opening of a constructor's source: its header, the given includes,
// constructor (with the member initialisers and body given) and empty
// destructor; then the first line of ConstructProcess.
std::string OuvertureClasse(const std::string& classe, const std::vector<const char*>& entetes,
                            const std::string& initialiseurs = "", const std::string& corps = "") {
    std::string s = "#include \"" + classe + ".hh\"\n\n";
    for (const char* e : entetes) s += std::string("#include \"") + e + ".hh\"\n";
    s += "\n" + classe + "::" + classe + "(const G4String& name) : G4VPhysicsConstructor(name)" + initialiseurs +
         "\n{\n" + corps + "}\n\n";
    s += classe + "::~" + classe + "()\n{\n}\n\n";
    return s;
}
std::string OuvertureSource(const std::string& classe, const std::vector<const char*>& entetes,
                            const std::string& initialiseurs = "", const std::string& corps = "") {
    return OuvertureClasse(classe, entetes, initialiseurs, corps) + "void " + classe + "::ConstructProcess()\n{\n";
}

const char* const kDebutBoucle = R"(    theParticleIterator->reset();
    while ((*theParticleIterator)()) {
        G4ParticleDefinition* particle = theParticleIterator->value();
        G4ProcessManager* pmanager = particle->GetProcessManager();
        G4String particleName = particle->GetParticleName();
)";

// Charged hadrons of HadronEMPhysics: particle name, accessor class, member
// word.
struct Hadron {
    const char* nom;
    const char* classe;
    const char* mot;
};
const Hadron kHadronsEM[] = {
    {"pi+", "PionPlus", "PionPlus"},        {"pi-", "PionMinus", "PionMinus"},
    {"kaon+", "KaonPlus", "KaonPlus"},      {"kaon-", "KaonMinus", "KaonMinus"},
    {"proton", "Proton", "Proton"},         {"anti_proton", "AntiProton", "AntiProton"},
    {"sigma-", "SigmaMinus", "SigmaMinus"}, {"anti_sigma-", "AntiSigmaMinus", "AntiSigmaMinus"},
    {"sigma+", "SigmaPlus", "SigmaPlus"},   {"anti_sigma+", "AntiSigmaPlus", "AntiSigmaPlus"},
    {"xi-", "XiMinus", "XiMinus"},          {"anti_xi-", "AntiXiMinus", "AntiXiMinus"},
    {"omega-", "OmegaMinus", "OmegaMinus"}, {"anti_omega-", "AntiOmegaMinus", "AntiOmegaMinus"},
};

// Hadrons of HadronInelasticPhysics: member word and particle name, in member
// order.
struct HadronInel {
    const char* mot;
    const char* nom;
};
const HadronInel kHadronsInelastiques[] = {
    {"PionPlus", "pi+"},      {"PionMinus", "pi-"},
    {"KaonPlus", "kaon+"},    {"KaonMinus", "kaon-"},
    {"KaonZeroL", "kaon0L"},  {"KaonZeroS", "kaon0S"},
    {"Proton", "proton"},     {"AntiProton", "anti_proton"},
    {"Neutron", "neutron"},   {"AntiNeutron", "anti_neutron"},
    {"Lambda", "lambda"},     {"AntiLambda", "anti_lambda"},
    {"SigmaMinus", "sigma-"}, {"AntiSigmaMinus", "anti_sigma-"},
    {"SigmaPlus", "sigma+"},  {"AntiSigmaPlus", "anti_sigma+"},
    {"XiZero", "xi0"},        {"AntiXiZero", "anti_xi0"},
    {"XiMinus", "xi-"},       {"AntiXiMinus", "anti_xi-"},
    {"OmegaMinus", "omega-"}, {"AntiOmegaMinus", "anti_omega-"},
};

std::string ModeleHE(const std::string& mot) {
    return mot == "KaonZeroL" || mot == "KaonZeroS" ? "G4HEKaonZeroInelastic" : "G4HE" + mot + "Inelastic";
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
    for (G4PhysConstVector::iterator itr = physicsVector->begin(); itr != physicsVector->end(); ++itr)
        delete (*itr);
    physicsVector->clear();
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
        for (G4PhysConstVector::iterator itr = physicsVector->begin(); itr != physicsVector->end(); ++itr)
            G4cout << "       " << (*itr)->GetPhysicsName() << G4endl;
    }
}

)";
        s += BlocMethode("SetScenario", date);
        s += R"(void PhysicsList::SetScenario(G4String s)
{
    G4cout << "PhysicsList::SetScenario ..." << G4endl;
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
        s += R"(    scenarioCmd->AvailableForStates(G4State_PreInit, G4State_Idle);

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

// --- Electromagnetic, decay and muon constructors
// ------------------------------------------------

void CGeant4::EcrireGeneralPhysicsHH(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireDebutEntete(s);
        s += R"(#include "globals.hh"
#include "G4ios.hh"
#include "G4VPhysicsConstructor.hh"
#include "G4Decay.hh"

class GeneralPhysics : public G4VPhysicsConstructor
{
public:
    GeneralPhysics(const G4String& name = "general");
    virtual ~GeneralPhysics();

    virtual void ConstructParticle() {}
    virtual void ConstructProcess();
};
)";
        EcrireFinEntete(s);
    });
}

void CGeant4::EcrireGeneralPhysicsCC(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireBandeauCC(s);
        s += OuvertureSource("GeneralPhysics", {"G4ParticleDefinition", "G4ProcessManager"});
        s += R"(    G4Decay* theDecayProcess = new G4Decay();
    theParticleIterator->reset();
    while ((*theParticleIterator)()) {
        G4ParticleDefinition* particle = theParticleIterator->value();
        G4ProcessManager* pmanager = particle->GetProcessManager();
        if (theDecayProcess->IsApplicable(*particle)) {
            pmanager->AddProcess(theDecayProcess);
            pmanager->SetProcessOrdering(theDecayProcess, idxPostStep);
            pmanager->SetProcessOrdering(theDecayProcess, idxAtRest);
        }
    }
}
)";
    });
}

void CGeant4::EcrireEMPhysicsHH(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireDebutEntete(s);
        s += R"(#include "globals.hh"
#include "G4ios.hh"
#include "G4VPhysicsConstructor.hh"

#include "G4PhotoElectricEffect.hh"
#include "G4ComptonScattering.hh"
#include "G4GammaConversion.hh"
#include "G4eMultipleScattering.hh"
#include "G4eIonisation.hh"
#include "G4eBremsstrahlung.hh"
#include "G4eplusAnnihilation.hh"

class EMPhysics : public G4VPhysicsConstructor
{
public:
    EMPhysics(const G4String& name = "EM");
    virtual ~EMPhysics();

    virtual void ConstructParticle() {}
    virtual void ConstructProcess();

protected:
    // Gamma
    G4PhotoElectricEffect thePhotoEffect;
    G4ComptonScattering theComptonEffect;
    G4GammaConversion thePairProduction;

    // Electron
    G4eMultipleScattering theElectronMultipleScattering;
    G4eIonisation theElectronIonisation;
    G4eBremsstrahlung theElectronBremsStrahlung;

    // Positron
    G4eMultipleScattering thePositronMultipleScattering;
    G4eIonisation thePositronIonisation;
    G4eBremsstrahlung thePositronBremsStrahlung;
    G4eplusAnnihilation theAnnihilation;
};
)";
        EcrireFinEntete(s);
    });
}

void CGeant4::EcrireEMPhysicsCC(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireBandeauCC(s);
        s += OuvertureSource("EMPhysics", {"G4ParticleDefinition", "G4ProcessManager", "G4StepLimiter", "G4Gamma",
                                           "G4Electron", "G4Positron"});
        s += kDebutBoucle;
        s += "        if (particleName == \"gamma\") {\n";
        s += "            pmanager = G4Gamma::Gamma()->GetProcessManager();\n";
        s += "            pmanager->AddDiscreteProcess(&thePhotoEffect);\n";
        s += "            pmanager->AddDiscreteProcess(&theComptonEffect);\n";
        s += "            pmanager->AddDiscreteProcess(&thePairProduction);\n";
        s += Limiteur();
        s += "        } else if (particleName == \"e-\") {\n";
        s += "            pmanager = G4Electron::Electron()->GetProcessManager();\n";
        s += "            "
             "pmanager->AddDiscreteProcess(&theElectronBremsStrahlung);\n";
        s += Ionisation("&theElectronIonisation");
        s += DiffusionOrdonnee("&theElectronMultipleScattering");
        s += Limiteur();
        s += "        } else if (particleName == \"e+\") {\n";
        s += "            pmanager = G4Positron::Positron()->GetProcessManager();\n";
        s += "            "
             "pmanager->AddDiscreteProcess(&thePositronBremsStrahlung);\n";
        s += "            pmanager->AddDiscreteProcess(&theAnnihilation);\n";
        s += "            pmanager->AddRestProcess(&theAnnihilation);\n";
        s += Ionisation("&thePositronIonisation");
        s += DiffusionOrdonnee("&thePositronMultipleScattering");
        s += Limiteur();
        s += "        }\n    }\n}\n";
    });
}

void CGeant4::EcrireLowEnergyEMPhysicsHH(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireDebutEntete(s);
        s += R"(#include "globals.hh"
#include "G4ios.hh"
#include "G4VPhysicsConstructor.hh"

class LowEnergyEMPhysics : public G4VPhysicsConstructor
{
public:
    LowEnergyEMPhysics(const G4String& name = "LowEnergy-EM");
    virtual ~LowEnergyEMPhysics();

    virtual void ConstructParticle() {}
    virtual void ConstructProcess();
};
)";
        EcrireFinEntete(s);
    });
}

void CGeant4::EcrireLowEnergyEMPhysicsCC(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireBandeauCC(s);
        s += OuvertureSource("LowEnergyEMPhysics",
                             {"G4ParticleDefinition", "G4ProcessManager", "G4ProductionCutsTable", "G4StepLimiter",
                              "G4LowEnergyRayleigh", "G4LowEnergyPhotoElectric", "G4LowEnergyCompton",
                              "G4LowEnergyGammaConversion", "G4LowEnergyIonisation", "G4LowEnergyBremsstrahlung",
                              "G4eMultipleScattering", "G4eIonisation", "G4eBremsstrahlung", "G4eplusAnnihilation"});
        s +=
            R"(    G4LowEnergyPhotoElectric* lowePhot = new G4LowEnergyPhotoElectric();
    G4LowEnergyIonisation* loweIon = new G4LowEnergyIonisation();
    G4LowEnergyBremsstrahlung* loweBrem = new G4LowEnergyBremsstrahlung();
    G4eMultipleScattering* aMultipleScattering = new G4eMultipleScattering();

)";
        s += kDebutBoucle;
        s += R"(        if (particleName == "gamma") {
            pmanager->AddDiscreteProcess(new G4LowEnergyRayleigh());
            pmanager->AddDiscreteProcess(lowePhot);
            pmanager->AddDiscreteProcess(new G4LowEnergyCompton());
            pmanager->AddDiscreteProcess(new G4LowEnergyGammaConversion());
            pmanager->AddProcess(new G4StepLimiter, -1, -1, 3);
        } else if (particleName == "e-") {
            pmanager->AddProcess(aMultipleScattering, -1, 1, 1);
            pmanager->AddProcess(loweIon, -1, 2, 2);
            pmanager->AddProcess(loweBrem, -1, -1, 3);
            pmanager->AddProcess(new G4StepLimiter, -1, -1, 3);
        } else if (particleName == "e+") {
            pmanager->AddProcess(new G4eMultipleScattering, -1, 1, 1);
            pmanager->AddProcess(new G4eIonisation, -1, 2, 2);
            pmanager->AddProcess(new G4eBremsstrahlung, -1, -1, 3);
            pmanager->AddProcess(new G4eplusAnnihilation, 0, -1, 4);
            pmanager->AddProcess(new G4StepLimiter, -1, -1, 3);
        }

        // Fluorescence: low-energy secondary photons down to 250 eV.
        G4ProductionCutsTable::GetProductionCutsTable()->SetEnergyRange(250.*eV,1.E5*MeV);
        lowePhot->SetCutForLowEnSecPhotons(250. * eV);
        loweIon->SetCutForLowEnSecPhotons(250. * eV);
        loweBrem->SetCutForLowEnSecPhotons(250. * eV);
    }
}
)";
    });
}

void CGeant4::EcrireMuonPhysicsHH(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireDebutEntete(s);
        s += R"(#include "globals.hh"
#include "G4ios.hh"
#include "G4VPhysicsConstructor.hh"

#include "G4MuIonisation.hh"
#include "G4MuMultipleScattering.hh"
#include "G4MuBremsstrahlung.hh"
#include "G4MuPairProduction.hh"
#include "G4hIonisation.hh"
#include "G4MuonMinusCaptureAtRest.hh"

class MuonPhysics : public G4VPhysicsConstructor
{
public:
    MuonPhysics(const G4String& name = "Muon");
    virtual ~MuonPhysics();

    virtual void ConstructParticle();
    virtual void ConstructProcess();

protected:
    // Muon plus
    G4MuIonisation fMuPlusIonisation;
    G4MuMultipleScattering fMuPlusMultipleScattering;
    G4MuBremsstrahlung fMuPlusBremsstrahlung;
    G4MuPairProduction fMuPlusPairProduction;

    // Muon minus
    G4MuIonisation fMuMinusIonisation;
    G4MuMultipleScattering fMuMinusMultipleScattering;
    G4MuBremsstrahlung fMuMinusBremsstrahlung;
    G4MuPairProduction fMuMinusPairProduction;
    G4MuonMinusCaptureAtRest fMuMinusCaptureAtRest;

    // Tau plus
    G4MuMultipleScattering fTauPlusMultipleScattering;
    G4hIonisation fTauPlusIonisation;

    // Tau minus
    G4MuMultipleScattering fTauMinusMultipleScattering;
    G4hIonisation fTauMinusIonisation;
};
)";
        EcrireFinEntete(s);
    });
}

void CGeant4::EcrireMuonPhysicsCC(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireBandeauCC(s);
        s += OuvertureClasse("MuonPhysics", {"G4ParticleDefinition", "G4ProcessManager", "G4StepLimiter", "G4MuonPlus",
                                             "G4MuonMinus", "G4TauPlus", "G4TauMinus"});
        s += "void MuonPhysics::ConstructParticle()\n{\n}\n\nvoid "
             "MuonPhysics::ConstructProcess()\n{\n";
        s += kDebutBoucle;
        struct Branche {
            const char *nom, *classe, *mot;
            bool muon;
        } branches[] = {{"mu+", "G4MuonPlus::MuonPlus", "MuPlus", true},
                        {"mu-", "G4MuonMinus::MuonMinus", "MuMinus", true},
                        {"tau+", "G4TauPlus::TauPlus", "TauPlus", false},
                        {"tau-", "G4TauMinus::TauMinus", "TauMinus", false}};
        bool premier = true;
        for (const Branche& b : branches) {
            const std::string f = std::string("&f") + b.mot;
            s += std::string(premier ? "        if" : " else if") + " (particleName == \"" + b.nom + "\") {\n";
            premier = false;
            s += std::string("            pmanager = ") + b.classe + "()->GetProcessManager();\n";
            s += Ionisation(f + "Ionisation");
            if (b.muon) {
                s += "            pmanager->AddDiscreteProcess(" + f + "Bremsstrahlung);\n";
                s += "            pmanager->AddDiscreteProcess(" + f + "PairProduction);\n";
            }
            s += DiffusionOrdonnee(f + "MultipleScattering");
            if (std::string(b.nom) == "mu-") s += "            pmanager->AddRestProcess(&fMuMinusCaptureAtRest);\n";
            s += Limiteur();
            s += "        }";
        }
        s += "\n    }\n}\n";
    });
}

void CGeant4::EcrireHadronEMPhysicsHH(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireDebutEntete(s);
        s += R"(#include "globals.hh"
#include "G4ios.hh"
#include "G4VPhysicsConstructor.hh"
#include "G4hMultipleScattering.hh"
#include "G4hIonisation.hh"
// #include "G4hLowEnergyIonisation.hh"
#include <vector>

class HadronEMPhysics : public G4VPhysicsConstructor
{
public:
    HadronEMPhysics(const G4String& name = "Hadron-EM");
    virtual ~HadronEMPhysics();

    virtual void ConstructParticle() {}
    virtual void ConstructProcess();

private:
    G4String mode;

protected:
)";
        for (const Hadron& h : kHadronsEM) s += std::string("    G4hMultipleScattering the") + h.mot + "Mult;\n";
        s += "};\n";
        EcrireFinEntete(s);
    });
}

void CGeant4::EcrireHadronEMPhysicsCC(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireBandeauCC(s);
        s += "#include \"HadronEMPhysics.hh\"\n\n";
        s += "#include \"G4ParticleDefinition.hh\"\n";
        s += "#include \"G4ProcessManager.hh\"\n";
        s += "#include \"G4StepLimiter.hh\"\n";
        for (const Hadron& h : kHadronsEM) s += std::string("#include \"G4") + h.classe + ".hh\"\n";
        s += R"(
HadronEMPhysics::HadronEMPhysics(const G4String& name) : G4VPhysicsConstructor(name), mode(name)
{
}

HadronEMPhysics::~HadronEMPhysics()
{
}

void HadronEMPhysics::ConstructProcess()
{
)";
        s += kDebutBoucle;
        s += "        G4bool standardEM = true;\n";
        s += "        if (mode == \"l.e. Hadron EM\") standardEM = false;\n";
        s += "        (void)standardEM;\n";
        bool premier = true;
        for (const Hadron& h : kHadronsEM) {
            const std::string c = h.classe;
            s += std::string(premier ? "        if" : " else if") + " (particleName == \"" + h.nom + "\") {\n";
            premier = false;
            s += "            pmanager = G4" + c + "::" + c + "()->GetProcessManager();\n";
            s += "            // pmanager->AddProcess(new G4hLowEnergyIonisation(), "
                 "ordInActive, 2, 2);\n";
            s += "            pmanager->AddProcess(new G4hIonisation(), ordInActive, "
                 "2, 2);\n";
            s += DiffusionOrdonnee(std::string("&the") + h.mot + "Mult");
            s += Limiteur();
            s += "        }";
        }
        s += "\n    }\n}\n";
    });
}

// --- Hadronic and ion constructors
// ---------------------------------------------------------------

void CGeant4::EcrireHadronInelasticPhysicsHH(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireDebutEntete(s);
        s += R"(#include "globals.hh"
#include "G4ios.hh"
#include "G4VPhysicsConstructor.hh"

#include "G4HadronElasticProcess.hh"
#include "G4HadronFissionProcess.hh"
#include "G4HadronCaptureProcess.hh"
#include "G4LElastic.hh"
#include "G4LFission.hh"
#include "G4LCapture.hh"

#include "G4TheoFSGenerator.hh"
#include "G4ExcitationHandler.hh"
#include "G4PreCompoundModel.hh"
#include "G4GeneratorPrecompoundInterface.hh"
#include "G4QGSModel.hh"
#include "G4QGSParticipants.hh"
#include "G4QGSMFragmentation.hh"
#include "G4ExcitedStringDecay.hh"

)";
        for (const HadronInel& h : kHadronsInelastiques) {
            const std::string p = h.mot;
            s += "#include \"G4" + p + "InelasticProcess.hh\"\n";
            s += "#include \"G4LE" + p + "Inelastic.hh\"\n";
            if (p != "KaonZeroS") s += "#include \"" + ModeleHE(p) + ".hh\"\n";
        }
        s += R"(
#ifdef TRIUMF_STOP_PIMINUS
#include "G4PionMinusAbsorptionAtRest.hh"
#else
#include "G4PiMinusAbsorptionAtRest.hh"
#endif
#ifdef TRIUMF_STOP_KMINUS
#include "G4KaonMinusAbsorption.hh"
#else
#include "G4KaonMinusAbsorptionAtRest.hh"
#endif
#include "G4AntiProtonAnnihilationAtRest.hh"
#include "G4AntiNeutronAnnihilationAtRest.hh"

class HadronInelasticPhysics : public G4VPhysicsConstructor
{
public:
    HadronInelasticPhysics(const G4String& name = "Hadron Inelastic");
    virtual ~HadronInelasticPhysics();

    virtual void ConstructParticle() {}
    virtual void ConstructProcess();

private:
    G4String mode;

protected:
    // Elastic process shared by the hadrons
    G4HadronElasticProcess theElasticProcess;
    G4LElastic* theElasticModel;

)";
        for (const HadronInel& h : kHadronsInelastiques) {
            const std::string p = h.mot;
            s += "    G4" + p + "InelasticProcess the" + p + "Inelastic;\n";
            s += "    G4LE" + p + "Inelastic* theLE" + p + "Model;\n";
            s += "    " + ModeleHE(p) + "* theHE" + p + "Model;\n";
        }
        s += R"(
#ifdef TRIUMF_STOP_PIMINUS
    G4PionMinusAbsorptionAtRest thePionMinusAbsorption;
#else
    G4PiMinusAbsorptionAtRest thePionMinusAbsorption;
#endif
    G4AntiProtonAnnihilationAtRest theAntiProtonAnnihilation;
    G4AntiNeutronAnnihilationAtRest theAntiNeutronAnnihilation;
};
)";
        EcrireFinEntete(s);
    });
}

void CGeant4::EcrireHadronInelasticPhysicsCC(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireBandeauCC(s);
        s += OuvertureSource("HadronInelasticPhysics",
                             {"G4ParticleDefinition",
                              "G4ProcessManager",
                              "G4StepLimiter",
                              "G4Evaporation",
                              "G4FermiBreakUp",
                              "G4StatMF",
                              "G4BinaryCascade",
                              "G4BinaryLightIonReaction",
                              "G4CascadeInterface",
                              "G4NeutronHPElastic",
                              "G4NeutronHPElasticData",
                              "G4NeutronHPInelastic",
                              "G4NeutronHPInelasticData",
                              "G4NeutronHPCapture",
                              "G4NeutronHPCaptureData",
                              "G4DeuteronInelasticProcess",
                              "G4LEDeuteronInelastic",
                              "G4TritonInelasticProcess",
                              "G4LETritonInelastic",
                              "G4AlphaInelasticProcess",
                              "G4LEAlphaInelastic",
                              "G4IonInelasticProcess",
                              "G4TripathiCrossSection",
                              "G4IonsShenCrossSection",
                              "G4ProtonInelasticCrossSection",
                              "G4NeutronInelasticCrossSection"},
                             ", mode(name)");
        s +=
            R"(    // Modes: high-precision neutrons below 20 MeV, then the binary or the Bertini cascade.
    G4bool hpNeutron = true;
    G4bool binaryC = true;
    G4bool classicC = false;
    G4bool preCompound = false;
    if (mode == "Binary") {
        hpNeutron = true, binaryC = true, classicC = false, preCompound = false;
    } else if (mode == "Classic") {
        hpNeutron = true, binaryC = false, classicC = true, preCompound = false;
    } else if (mode == "hadron-ln") {
        hpNeutron = false, binaryC = true, classicC = false, preCompound = false;
    }

    // De-excitation
    G4ExcitationHandler* theHandler = new G4ExcitationHandler();
    theHandler->SetEvaporation(new G4Evaporation());
    theHandler->SetFermiModel(new G4FermiBreakUp());
    theHandler->SetMultiFragmentation(new G4StatMF());
    theHandler->SetMaxAandZForFermiBreakUp(12, 6);
    theHandler->SetMinEForMultiFrag(5. * MeV);

    G4PreCompoundModel* thePreEquilib = new G4PreCompoundModel(theHandler);
    G4GeneratorPrecompoundInterface* theCascade = new G4GeneratorPrecompoundInterface();
    theCascade->SetDeExcitation(thePreEquilib);

    // High energy: quark-gluon strings from 10 GeV
    G4TheoFSGenerator* theTheoModel = new G4TheoFSGenerator();
    G4QGSModel<G4QGSParticipants>* theStringModel = new G4QGSModel<G4QGSParticipants>();
    G4ExcitedStringDecay* theStringDecay = new G4ExcitedStringDecay(new G4QGSMFragmentation());
    theStringModel->SetFragmentationModel(theStringDecay);
    theTheoModel->SetTransport(theCascade);
    theTheoModel->SetHighEnergyGenerator(theStringModel);
    theTheoModel->SetMinEnergy(10. * GeV);
    theTheoModel->SetMaxEnergy(100. * TeV);

    G4PreCompoundModel* thePreCompound = new G4PreCompoundModel(theHandler);
    thePreCompound->SetMaxEnergy(120. * MeV);

    theElasticModel = new G4LElastic();
    theElasticProcess.RegisterMe(theElasticModel);

    G4BinaryLightIonReaction* theIonModel = new G4BinaryLightIonReaction();
    theIonModel->SetMinEnergy(1. * MeV);
    theIonModel->SetMaxEnergy(20. * GeV);

    G4TripathiCrossSection* theTripathi = new G4TripathiCrossSection();
    G4IonsShenCrossSection* theShen = new G4IonsShenCrossSection();

)";
        s += kDebutBoucle;
        bool premier = true;
        auto branche = [&](const std::string& test) {
            s += std::string(premier ? "        if" : " else if") + " (" + test + ") {\n";
            premier = false;
        };
        for (const HadronInel& h : kHadronsInelastiques) {
            const std::string p = h.mot, nom = h.nom;
            if (p == "Proton" || p == "Neutron") continue;
            branche("particleName == \"" + nom + "\"");
            s += "            pmanager->AddDiscreteProcess(&theElasticProcess);\n";
            s += "            theLE" + p + "Model = new G4LE" + p + "Inelastic();\n";
            s += "            the" + p + "Inelastic.RegisterMe(theLE" + p + "Model);\n";
            s += "            theHE" + p + "Model = new " + ModeleHE(p) + "();\n";
            s += "            the" + p + "Inelastic.RegisterMe(theHE" + p + "Model);\n";
            s += "            pmanager->AddDiscreteProcess(&the" + p + "Inelastic);\n";
            if (p == "PionMinus")
                s += "            pmanager->AddRestProcess(&thePionMinusAbsorption, "
                     "ordDefault);\n";
            if (p == "AntiProton")
                s += "            "
                     "pmanager->AddRestProcess(&theAntiProtonAnnihilation);\n";
            if (p == "AntiNeutron")
                s += "            "
                     "pmanager->AddRestProcess(&theAntiNeutronAnnihilation);\n";
            s += Limiteur();
            s += "        }";
        }
        branche("particleName == \"proton\"");
        s += R"(            pmanager->AddDiscreteProcess(&theElasticProcess);
            theLEProtonModel = new G4LEProtonInelastic();
            if (binaryC) {
                G4BinaryCascade* theBinaryCascade = new G4BinaryCascade();
                theBinaryCascade->SetMaxEnergy(10.5 * GeV);
                theProtonInelastic.RegisterMe(theBinaryCascade);
                theProtonInelastic.RegisterMe(theTheoModel);
            } else if (classicC) {
                G4CascadeInterface* theBertini = new G4CascadeInterface();
                theBertini->SetMaxEnergy(10.5 * GeV);
                theProtonInelastic.RegisterMe(theBertini);
                theProtonInelastic.RegisterMe(theTheoModel);
            } else {
                if (preCompound) {
                    G4PreCompoundModel* theProtonPreCompound = new G4PreCompoundModel(theHandler);
                    theProtonPreCompound->SetMaxEnergy(110. * MeV);
                    theProtonInelastic.RegisterMe(theProtonPreCompound);
                    theLEProtonModel->SetMinEnergy(100. * MeV);
                }
                theProtonInelastic.RegisterMe(theLEProtonModel);
                theHEProtonModel = new G4HEProtonInelastic();
                theProtonInelastic.RegisterMe(theHEProtonModel);
            }
            theProtonInelastic.AddDataSet(new G4ProtonInelasticCrossSection());
            pmanager->AddDiscreteProcess(&theProtonInelastic);
            pmanager->AddProcess(new G4StepLimiter, -1, -1, 3);
        })";
        branche("particleName == \"neutron\"");
        s += R"(            // Elastic: high-precision data below 20 MeV
            if (hpNeutron) {
                G4HadronElasticProcess* theNeutronElastic = new G4HadronElasticProcess();
                G4LElastic* theNeutronLElastic = new G4LElastic();
                theNeutronLElastic->SetMinEnergy(19.9 * MeV);
                theNeutronElastic->RegisterMe(theNeutronLElastic);
                G4NeutronHPElastic* theNeutronHPElastic = new G4NeutronHPElastic();
                theNeutronHPElastic->SetMaxEnergy(20. * MeV);
                theNeutronElastic->RegisterMe(theNeutronHPElastic);
                theNeutronElastic->AddDataSet(new G4NeutronHPElasticData());
                pmanager->AddDiscreteProcess(theNeutronElastic);
            } else {
                pmanager->AddDiscreteProcess(&theElasticProcess);
            }

            // Inelastic
            if (hpNeutron) {
                G4NeutronHPInelastic* theNeutronHPInelastic = new G4NeutronHPInelastic();
                theNeutronHPInelastic->SetMaxEnergy(20. * MeV);
                theNeutronInelastic.RegisterMe(theNeutronHPInelastic);
                theNeutronInelastic.AddDataSet(new G4NeutronHPInelasticData());
            }
            if (preCompound) theNeutronInelastic.RegisterMe(thePreCompound);
            theLENeutronModel = new G4LENeutronInelastic();
            if (binaryC) {
                G4BinaryCascade* theNeutronBinary = new G4BinaryCascade();
                if (hpNeutron) theNeutronBinary->SetMinEnergy(19.9 * MeV);
                theNeutronBinary->SetMaxEnergy(10.5 * GeV);
                theNeutronInelastic.RegisterMe(theNeutronBinary);
                theNeutronInelastic.RegisterMe(theTheoModel);
            } else if (classicC) {
                G4CascadeInterface* theNeutronBertini = new G4CascadeInterface();
                if (hpNeutron) theNeutronBertini->SetMinEnergy(19.9 * MeV);
                theNeutronBertini->SetMaxEnergy(10.5 * GeV);
                theNeutronInelastic.RegisterMe(theNeutronBertini);
                theNeutronInelastic.RegisterMe(theTheoModel);
            } else {
                if (preCompound) {
                    theLENeutronModel->SetMinEnergy(100. * MeV);
                    if (hpNeutron) thePreCompound->SetMinEnergy(19.9 * MeV);
                } else if (hpNeutron) {
                    theLENeutronModel->SetMinEnergy(19.9 * MeV);
                }
                theNeutronInelastic.RegisterMe(theLENeutronModel);
                theHENeutronModel = new G4HENeutronInelastic();
                theNeutronInelastic.RegisterMe(theHENeutronModel);
            }
            theNeutronInelastic.AddDataSet(new G4NeutronInelasticCrossSection());
            pmanager->AddDiscreteProcess(&theNeutronInelastic);

            // Fission
            G4HadronFissionProcess* theFission = new G4HadronFissionProcess();
            theFission->RegisterMe(new G4LFission());
            pmanager->AddDiscreteProcess(theFission);

            // Capture
            G4HadronCaptureProcess* theCapture = new G4HadronCaptureProcess();
            G4LCapture* theLCapture = new G4LCapture();
            if (hpNeutron) theLCapture->SetMinEnergy(19.9 * MeV);
            theCapture->RegisterMe(theLCapture);
            if (hpNeutron) {
                theCapture->RegisterMe(new G4NeutronHPCapture());
                theCapture->AddDataSet(new G4NeutronHPCaptureData());
            }
            pmanager->AddDiscreteProcess(theCapture);
            pmanager->AddProcess(new G4StepLimiter, -1, -1, 3);
        })";
        struct Leger {
            const char *nom, *mot;
        } legers[] = {{"deuteron", "Deuteron"}, {"triton", "Triton"}, {"alpha", "Alpha"}};
        for (const Leger& l : legers) {
            const std::string m = l.mot;
            branche(std::string("particleName == \"") + l.nom + "\"");
            s += "            pmanager->AddDiscreteProcess(&theElasticProcess);\n";
            s += "            G4" + m + "InelasticProcess* the" + m + "Inelastic = new G4" + m +
                 "InelasticProcess(\"inelastic\");\n";
            s += "            the" + m + "Inelastic->AddDataSet(theTripathi);\n";
            s += "            the" + m + "Inelastic->AddDataSet(theShen);\n";
            s += "            G4LE" + m + "Inelastic* theLE" + m + "Model = new G4LE" + m + "Inelastic();\n";
            s += "            theLE" + m + "Model->SetMaxEnergy(100. * MeV);\n";
            s += "            the" + m + "Inelastic->RegisterMe(theLE" + m + "Model);\n";
            s += "            the" + m + "Inelastic->RegisterMe(theIonModel);\n";
            s += "            the" + m + "Inelastic->RegisterMe(theTheoModel);\n";
            s += "            pmanager->AddDiscreteProcess(the" + m + "Inelastic);\n";
            s += Limiteur();
            s += "        }";
        }
        branche("particleName == \"GenericIon\"");
        s += R"(            pmanager->AddDiscreteProcess(&theElasticProcess);
            G4IonInelasticProcess* theIonInelastic = new G4IonInelasticProcess();
            theIonInelastic->AddDataSet(theTripathi);
            theIonInelastic->AddDataSet(theShen);
            G4BinaryLightIonReaction* theGenericIonModel = new G4BinaryLightIonReaction();
            theGenericIonModel->SetMinEnergy(0. * MeV);
            theGenericIonModel->SetMaxEnergy(20. * GeV);
            theIonInelastic->RegisterMe(theGenericIonModel);
            theIonInelastic->RegisterMe(theTheoModel);
            pmanager->AddDiscreteProcess(theIonInelastic);
            pmanager->AddProcess(new G4StepLimiter, -1, -1, 3);
        }
    }
}
)";
    });
}

void CGeant4::EcrireIonPhysicsHH(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireDebutEntete(s);
        s += R"(#include "globals.hh"
#include "G4ios.hh"
#include "G4VPhysicsConstructor.hh"

#include "G4HadronElasticProcess.hh"
#include "G4LElastic.hh"
#include "G4hMultipleScattering.hh"
#include "G4hIonisation.hh"
#include "G4ionIonisation.hh"
#include "G4DeuteronInelasticProcess.hh"
#include "G4LEDeuteronInelastic.hh"
#include "G4TritonInelasticProcess.hh"
#include "G4LETritonInelastic.hh"
#include "G4AlphaInelasticProcess.hh"
#include "G4LEAlphaInelastic.hh"

// Ionisation and multiple scattering of the light ions and the generic ion. The elastic and
// inelastic nuclear processes are added only when withNuclear is set, that is when no
// HadronInelasticPhysics gives them already.
class IonPhysics : public G4VPhysicsConstructor
{
public:
    IonPhysics(const G4String& name = "ion", G4bool withNuclear = true);
    virtual ~IonPhysics();

    virtual void ConstructParticle() {}
    virtual void ConstructProcess();

private:
    G4String Name;
    G4bool nuclear;

protected:
    // Elastic process
    G4HadronElasticProcess theElasticProcess;
    G4LElastic* theElasticModel;

    // Generic ion
    G4hMultipleScattering fIonMultipleScattering;
    G4ionIonisation fIonIonisation;

)";
        for (const char* x : {"Deuteron", "Triton", "Alpha"}) {
            const std::string m = x;
            s += "    // " + m + "\n";
            s += "    G4hMultipleScattering f" + m + "MultipleScattering;\n";
            s += "    G4hIonisation f" + m + "Ionisation;\n";
            s += "    G4" + m + "InelasticProcess f" + m + "Process;\n";
            s += "    G4LE" + m + "Inelastic* f" + m + "Model;\n\n";
        }
        s += R"(    // He3
    G4hMultipleScattering fHe3MultipleScattering;
    G4hIonisation fHe3Ionisation;
};
)";
        EcrireFinEntete(s);
    });
}

void CGeant4::EcrireIonPhysicsCC(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireBandeauCC(s);
        s += R"(#include "IonPhysics.hh"

#include "G4ParticleDefinition.hh"
#include "G4ParticleTable.hh"
#include "G4IonTable.hh"
#include "G4ProcessManager.hh"
#include "G4StepLimiter.hh"
#include "G4RadioactiveDecay.hh"

IonPhysics::IonPhysics(const G4String& name, G4bool withNuclear)
    : G4VPhysicsConstructor(name), Name(name), nuclear(withNuclear), theElasticModel(0)
{
    fDeuteronModel = 0;
    fTritonModel = 0;
    fAlphaModel = 0;
}

IonPhysics::~IonPhysics()
{
}

void IonPhysics::ConstructProcess()
{
    if (nuclear) {
        theElasticModel = new G4LElastic();
        theElasticProcess.RegisterMe(theElasticModel);
    }

)";
        s += kDebutBoucle;
        s += R"(        if (particleName == "GenericIon") {
            if (nuclear) pmanager->AddDiscreteProcess(&theElasticProcess);
            pmanager->AddProcess(&fIonMultipleScattering, -1, 1, 1);
            pmanager->AddProcess(&fIonIonisation, -1, 2, 2);
            pmanager->AddProcess(new G4StepLimiter, -1, -1, 3);
        })";
        struct Leger {
            const char *nom, *mot;
        } legers[] = {{"deuteron", "Deuteron"}, {"triton", "Triton"}, {"alpha", "Alpha"}};
        for (const Leger& l : legers) {
            const std::string m = l.mot;
            s += std::string(" else if (particleName == \"") + l.nom + "\") {\n";
            s += "            if (nuclear) {\n";
            s += "                pmanager->AddDiscreteProcess(&theElasticProcess);\n";
            s += "                f" + m + "Model = new G4LE" + m + "Inelastic();\n";
            s += "                f" + m + "Process.RegisterMe(f" + m + "Model);\n";
            s += "                pmanager->AddDiscreteProcess(&f" + m + "Process);\n";
            s += "            }\n";
            s += "            pmanager->AddProcess(&f" + m + "MultipleScattering, -1, 1, 1);\n";
            s += "            pmanager->AddProcess(&f" + m + "Ionisation, -1, 2, 2);\n";
            s += Limiteur();
            s += "        }";
        }
        s += R"( else if (particleName == "He3") {
            if (nuclear) pmanager->AddDiscreteProcess(&theElasticProcess);
            pmanager->AddProcess(&fHe3MultipleScattering, -1, 1, 1);
            pmanager->AddProcess(&fHe3Ionisation, -1, 2, 2);
            pmanager->AddProcess(new G4StepLimiter, -1, -1, 3);
        }
    }

    if (Name == "RadioactiveDecay") {
        G4RadioactiveDecay* theRadioactiveDecay = new G4RadioactiveDecay();
        G4IonTable* theIonTable = (G4IonTable*)(G4ParticleTable::GetParticleTable()->GetIonTable());
        for (G4int i = 0; i < theIonTable->Entries(); i++) {
            G4String particleName = theIonTable->GetParticle(i)->GetParticleName();
            if (particleName == "GenericIon") {
                G4ProcessManager* pmanager = theIonTable->GetParticle(i)->GetProcessManager();
                pmanager->SetVerboseLevel(0);
                pmanager->AddProcess(theRadioactiveDecay);
                pmanager->SetProcessOrdering(theRadioactiveDecay, idxPostStep);
                pmanager->SetProcessOrdering(theRadioactiveDecay, idxAtRest);
            }
        }
    }
}
)";
    });
}
