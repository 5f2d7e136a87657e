// The generated physics: the modular physics list whose constructors a named
// scenario chooses at run time, its "/phys/" messenger, the particle
// constructor, and the electromagnetic, low-energy, muon, hadron-ionisation,
// decay, hadronic and ion constructors. Their text is fixed; only the
// single-event-effect rate mode (no low-energy constructor) and an ion source
// (a commented block in Particles) change it.
#include <string>
#include <vector>

#include "geant4_export/CGeant4.h"
#include "geant4_export/ModelesGeant4.h"
#include "geant4_export/TexteCpp.h"
#include "platform/Texte.h"

namespace {

// A row of the scenario table: the names that select it, then the constructors
// it registers after GeneralPhysics (null: not registered). The "-" rows set
// the three cuts to 100 cm.
struct Scenario {
    // At least two names are needed: the messenger shows noms[1] as guidance. All of them become
    // equality tests in BuildList and candidates of the command.
    std::vector<const char*> noms;
    const char* classeEM;  // EMPhysics or LowEnergyEMPhysics
    // Passed as the name of the electromagnetic constructor. It labels the constructor but selects
    // no model, so the "l.e. EM" rows build the same G4EmStandardPhysics as the "standard EM"
    // ones.
    const char* em;
    const char* hadronEM;
    // This is both the constructor's name and the mode it tests, so its spelling and case matter.
    // Null has three effects: no HadronInelasticPhysics, a shorter list of data sets, and an
    // IonPhysics that adds its own elastic scattering.
    const char* hadronInelastique;
    // Decides alone whether the capture of the negative muon is registered, because
    // HadronInelasticPhysics switches it off in its stopping physics.
    bool muon;
    bool coupes100;
};

// The table is the single source for the branches of BuildList and for the messenger's guidance
// and candidates. Both callers must pass the same flag, or the command would offer a scenario that
// the list does not handle, or hide one that it does.
std::vector<Scenario> Scenarios(bool basseEnergie) {
    // The order of the rows is the order of the generated tests and of the guidance lines. No name
    // appears in two rows, so the order does not change which scenario is chosen.
    std::vector<Scenario> t = {
        {{"classic", "Classic", "CLASSIC"},
         "EMPhysics",
         "Standard EM",
         "Standard Hadron EM",
         "Classic",
         true,
         false},
        {{"binary", "Binary", "BINARY"},
         "EMPhysics",
         "standard EM",
         "standard Hadron EM",
         "Binary",
         true,
         false},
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
        {{"mars5gev_pc_withoutneutron", "Mars5GeV_PC_WithoutNeutron",
          "MARS5GEV_PC_WITHOUT_NEUTRON"},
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
        {{"hadron-em-ln", "HADRON-EM-LN"},
         "EMPhysics",
         "standard EM",
         "standard Hadron EM",
         "hadron-ln",
         false,
         true},
        {{"hadron-leem-ln", "HADRON-LEEM-LN"},
         "EMPhysics",
         "l.e. EM",
         "l.e. Hadron EM",
         "hadron-ln",
         false,
         true},
        {{"hadron-em+ln", "HADRON-EM+LN"},
         "EMPhysics",
         "standard EM",
         "standard Hadron EM",
         "Binary",
         false,
         true},
        {{"hadron-leem+ln", "HADRON-LEEM+LN"},
         "EMPhysics",
         "l.e. EM",
         "l.e. Hadron EM",
         "Binary",
         false,
         true},
        {{"hadron+em+ln", "HADRON+EM+LN"},
         "EMPhysics",
         "standard EM",
         "standard Hadron EM",
         "Binary",
         true,
         false},
        {{"hadron+leem+ln", "HADRON+LEEM+LN"},
         "EMPhysics",
         "l.e. EM",
         "l.e. Hadron EM",
         "Binary",
         true,
         false},
        {{"hadron+em-ln", "HADRON+EM-LN"},
         "EMPhysics",
         "standard EM",
         "standard Hadron EM",
         "hadron-ln",
         true,
         false},
        {{"hadron+leem-ln", "HADRON+LEEM-LN"},
         "EMPhysics",
         "l.e. EM",
         "l.e. Hadron EM",
         "hadron-ln",
         true,
         false},
    };
    // The low-energy constructor takes the place of EMPhysics in a row of its
    // own, written only when its class is part of the project.
    if (basseEnergie)
        t.insert(t.begin() + 3, {{"lowenergyelectromagnetic", "LowEnergyElectromagnetic",
                                  "LOWENERGYELECTROMAGNETIC"},
                                 "LowEnergyEMPhysics",
                                 "LowEnergy-EM",
                                 "standard Hadron EM",
                                 nullptr,
                                 true,
                                 false});
    // The table holds 15 rows, or 16 with the low-energy one, which sits between "electromagnetic"
    // and "mars5gev". The insertion counts from the start of the table, so adding a row among the
    // first three moves it.
    return t;
}

// The Geant4 data sets a scenario's constructors read at their initialisation: the nuclide
// table always, the low-energy electromagnetic data of the standard and Livermore models,
// cross sections and nuclear levels for the hadronic models, neutron data for the HP ones.
std::string DonneesScenario(const Scenario& sc) {
    // The result is a list of quoted names without braces, which BrancheScenarios places inside
    // the braces of RequireDataSets.
    std::string s = "\"G4ENSDFSTATEDATA\", \"G4LEDATA\"";
    // The null test has to come before the std::string is built below, since a string cannot be
    // constructed from a null pointer.
    if (sc.hadronInelastique != nullptr) {
        s += ", \"G4PARTICLEXSDATA\", \"G4LEVELGAMMADATA\"";
        const std::string h = sc.hadronInelastique;
        // rfind with position 0 is a prefix test, so "Mars5GeV+pc-ln" matches as well as
        // "Mars5GeV". The condition mirrors highPrecision in the generated HadronInelasticPhysics;
        // change both together, or a scenario would use the neutron models without checking their
        // data. "Binary" asks for five sets, "Classic" for four and "electromagnetic" for two.
        if (h == "Binary" || h.rfind("Mars5GeV", 0) == 0) s += ", \"G4NEUTRONHPDATA\"";
    }
    return s;
}

}  // namespace

// --- Particles
// -----------------------------------------------------------------------------------

// An ion source adds a commented block that would create the ion.
void CGeant4::EcrireParticlesCC(std::string chemin) {
    // The values are prepared for any source, but serve the ion block. The name goes through
    // CommentaireCpp because it lands inside a comment of the generated code. The mass keeps three
    // decimals of a GeV, so 11.1779 is written as 11.178*GeV.
    const ValeursModele v = {{"NomIon", CommentaireCpp(nomIon)},
                             {"MasseIon", Format("%.3f*GeV", masseIon)},
                             {"ChargeIon", Format("%.0f*eplus", numeroAtomiqueIon)},
                             {"NombreMasse", Format("%.0f", nombreMasseIon)},
                             {"NumeroAtomique", Format("%.0f", numeroAtomiqueIon)}};
    // This template gets its own list of conditions rather than ConditionsModele(): empty, or
    // holding just "Ion".
    std::vector<std::string> c;
    if (nomParticule == "ion") c.push_back("Ion");
    EcrireSourceAvec(chemin, [&](std::string& s) { s += RemplirModele("Particles.cc", v, c); });
}

// --- PhysicsList
// -----------------------------------------------------------------------------------

namespace {

// The scenario chain of BuildList: one branch a row of the table.
std::string BrancheScenarios(bool basseEnergie) {
    // Each branch ends with its closing brace and no line end, so that the next " else if ("
    // continues on the same line. The text therefore also ends without a line end, and without a
    // final else.
    std::string s;
    bool premier = true;
    for (const Scenario& sc : Scenarios(basseEnergie)) {
        std::string test;
        // The names of a row are joined by "||", with no separator before the first one. The first
        // row gives: scenario == "classic" || scenario == "Classic" || scenario == "CLASSIC".
        for (const char* n : sc.noms)
            test += std::string(test.empty() ? "" : " || ") + "scenario == \"" + n + "\"";
        s += std::string(premier ? "    if (" : " else if (") + test + ") {\n";
        premier = false;
        // The data sets are required before the constructors are created, so the check comes ahead
        // of any physics that would read them.
        s += "        RequireDataSets({" + DonneesScenario(sc) +
             "}, \"the scenario \" + scenario);\n";
        // The class name comes from the row, which is how the low-energy scenario swaps its
        // constructor without a branch of its own here. The class must accept a single name
        // argument.
        s += std::string("        RegisterPhysics(new ") + sc.classeEM + "(\"" + sc.em + "\"));\n";
        s +=
            std::string("        RegisterPhysics(new HadronEMPhysics(\"") + sc.hadronEM + "\"));\n";
        if (sc.hadronInelastique != nullptr)
            s += std::string("        RegisterPhysics(new HadronInelasticPhysics(\"") +
                 sc.hadronInelastique + "\"));\n";
        if (sc.muon) s += "        RegisterPhysics(new MuonPhysics(\"Muon\"));\n";
        // Light ions take their nuclear processes from HadronInelasticPhysics when it is there.
        s += std::string("        RegisterPhysics(new IonPhysics(\"Ion\"") +
             (sc.hadronInelastique != nullptr ? ", false" : "") + "));\n";
        // The other rows write nothing here and leave the cuts as they were before the branch.
        if (sc.coupes100) {
            s += "        cutForGamma = 100. * cm;\n";
            s += "        cutForElectron = 100. * cm;\n";
            s += "        cutForPositron = 100. * cm;\n";
        }
        s += "    }";
    }
    return s;
}

// The four global cut commands of the messenger, without the last line end.
std::string CommandesCoupes() {
    // Each row gives the messenger's member, the last word of the command path and the guidance
    // text. Another global cut needs a row here and a member of that name in the generated
    // messenger class.
    struct Coupe {
        const char *membre, *mot, *texte;
    } coupes[] = {{"gDefaultCmd", "default", "default cut"},
                  {"gGammaCmd", "gamma", "cut for gamma"},
                  {"gElectronCmd", "electron", "cut for electron"},
                  {"gPositronCmd", "positron", "cut for positron"}};
    std::string s;
    for (const Coupe& c : coupes) {
        const std::string m = c.membre;
        // The parameter is the word followed by "Cut": defaultCut, gammaCut, electronCut,
        // positronCut. The word is compared as a std::string, since comparing two char pointers
        // would compare addresses.
        const std::string p = std::string(
            c.mot == std::string("default") ? "defaultCut" : std::string(c.mot) + "Cut");
        // The leading line end puts a blank line before each command, the first one included.
        s += "\n    " + m + " = new G4UIcmdWithADoubleAndUnit(\"/phys/cuts/global/" + c.mot +
             "\", this);\n";
        s += "    " + m + "->SetGuidance(\"Set " + c.texte + " in range.\");\n";
        s += "    " + m + "->SetGuidance(\"" + p + " unit\");\n";
        // The false argument makes the value mandatory: the command cannot be given without it.
        s += "    " + m + "->SetParameterName(\"" + p + "\", false);\n";
        // Geant4 evaluates the range as an expression on the parameter's name, so it must use the
        // same p as SetParameterName. Zero and negative cuts are refused.
        s += "    " + m + "->SetRange(\"" + p + " > 0.0\");\n";
        s += "    " + m + "->SetUnitCandidates(\"um mm cm m\");\n";
        // The commands are accepted before initialisation and between runs, but not while a run is
        // in progress.
        s += "    " + m + "->AvailableForStates(G4State_PreInit, G4State_Idle);\n";
    }
    // Drops the last line end, which the template supplies. The string cannot be empty here
    // because the array has four rows.
    s.pop_back();
    return s;
}

}  // namespace

void CGeant4::EcrirePhysicsListCC(std::string chemin) {
    // The low-energy row is requested only outside the single-event-effect mode, with the same
    // flag as in EcrirePhysicsListMessengerCC.
    const ValeursModele v = {{"Creation", LigneCreation("*")},
                             {"Scenarios", BrancheScenarios(!modeSEE)}};
    EcrireSourceAvec(chemin, [&](std::string& s) {
        s += RemplirModele("PhysicsList.cc", v, ConditionsModele());
    });
}

// --- PhysicsListMessenger
// ------------------------------------------------------------------------

void CGeant4::EcrirePhysicsListMessengerCC(std::string chemin) {
    // Every name that BuildList accepts is a candidate, so the command refuses no scenario that
    // the export offers.
    std::string guides, candidats = " tra";
    for (const Scenario& sc : Scenarios(!modeSEE)) {
        // The second name is the readable one where a row has three ("Mars5GeV_PreCompound"); for
        // the rows with two it is the upper-case form ("HADRON-EM-LN").
        guides += std::string("    scenarioCmd->SetGuidance(\" ") + sc.noms[1] + " \");\n";
        for (const char* n : sc.noms) candidats += std::string(" ") + n;
    }
    // Removes the line end that the template already has. This relies on the table having at least
    // one row, as pop_back on an empty string is undefined.
    guides.pop_back();
    const ValeursModele v = {{"GuidesScenarios", guides},
                             {"Candidats", candidats},
                             {"CommandesCoupes", CommandesCoupes()}};
    EcrireSourceAvec(chemin,
                     [&](std::string& s) { s += RemplirModele("PhysicsListMessenger.cc", v); });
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
std::string EnteteDelegation(const std::string& classe, const std::string& signature,
                             const std::string& commentaire, const std::string& extra = "") {
    std::string s =
        "#include \"globals.hh\"\n#include \"G4VPhysicsConstructor.hh\"\n\n#include <vector>\n\n";
    // The comment has to end with a line end; otherwise the class line would be swallowed by its
    // last "//".
    s += commentaire;
    s += "class " + classe + " : public G4VPhysicsConstructor\n{\npublic:\n";
    s += "    " + classe + "(" + signature + ");\n";
    s += "    virtual ~" + classe + "();\n\n";
    s += "    virtual void ConstructParticle();\n    virtual void ConstructProcess();\n\n";
    // The extra members come after physics, so they are initialised after it and in the order they
    // are written here. The initialisers passed to SourceDelegation should follow that order.
    s += "private:\n    std::vector<G4VPhysicsConstructor*> physics;\n" + extra + "};\n";
    return s;
}

// Source of such a class: its includes, the constructor (initialisers, then the body that fills
// physics), the destructor that deletes them, and the two delegating operations; after adds
// code at the end of ConstructProcess.
std::string SourceDelegation(const std::string& classe, const std::vector<const char*>& entetes,
                             const std::string& parametres, const std::string& initialiseurs,
                             const std::string& corps, const std::string& apres = "") {
    // The parameters must include one called name, which the base class receives, and must not
    // repeat the default values, which C++ allows only once and which the header already holds.
    // The extra initialisers start with a comma, as they follow the base class in the list.
    std::string s = "#include \"" + classe + ".hh\"\n\n";
    for (const char* e : entetes) s += std::string("#include \"") + e + ".hh\"\n";
    s += "\n" + classe + "::" + classe + "(" + parametres + ")\n    : G4VPhysicsConstructor(name)" +
         initialiseurs + "\n{\n" + corps + "}\n\n";
    s += classe + "::~" + classe + "()\n{\n";
    // The generated class is the sole owner of what its body pushes into physics. These objects
    // must not also be registered with the physics list, which would delete them a second time.
    s += "    for (size_t i = 0; i < physics.size(); i++) delete physics[i];\n}\n\n";
    s += "void " + classe + "::ConstructParticle()\n{\n";
    // The delegates run in the order in which the body pushed them, here and in ConstructProcess.
    s += "    for (size_t i = 0; i < physics.size(); i++) physics[i]->ConstructParticle();\n}\n\n";
    s += "void " + classe + "::ConstructProcess()\n{\n";
    // The added code runs after the delegates, once their processes are attached.
    s += "    for (size_t i = 0; i < physics.size(); i++) physics[i]->ConstructProcess();\n" +
         apres + "}\n";
    return s;
}

}  // namespace

void CGeant4::EcrireGeneralPhysicsHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [&](std::string& s) {
        s += EnteteDelegation(
            "GeneralPhysics", "const G4String& name = \"general\"",
            "// Decay of unstable particles (reference constructor G4DecayPhysics).\n");
    });
}

void CGeant4::EcrireGeneralPhysicsCC(std::string chemin) {
    EcrireSourceAvec(chemin, [&](std::string& s) {
        // verboseLevel is a member of the base class, already initialised when the body runs. It
        // is passed by value, so a level set later on GeneralPhysics does not reach the
        // G4DecayPhysics it holds. The same holds for the other constructors below that pass it.
        s += SourceDelegation("GeneralPhysics", {"G4DecayPhysics"}, "const G4String& name", "",
                              "    physics.push_back(new G4DecayPhysics(verboseLevel));\n");
    });
}

void CGeant4::EcrireEMPhysicsHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [&](std::string& s) {
        s += EnteteDelegation(
            "EMPhysics", "const G4String& name = \"EM\"",
            "// Standard electromagnetic physics of every charged particle and of the gamma\n"
            "// (reference constructor G4EmStandardPhysics); the name does not change it.\n");
    });
}

void CGeant4::EcrireEMPhysicsCC(std::string chemin) {
    EcrireSourceAvec(chemin, [&](std::string& s) {
        // The name is only handed to the base class; neither the body nor the two operations test
        // it. The scenarios "hadron-em-ln" and "hadron-leem-ln" therefore run with the same
        // electromagnetic models.
        s += SourceDelegation("EMPhysics", {"G4EmStandardPhysics"}, "const G4String& name", "",
                              "    physics.push_back(new G4EmStandardPhysics(verboseLevel));\n");
    });
}

void CGeant4::EcrireLowEnergyEMPhysicsHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [&](std::string& s) {
        s += EnteteDelegation(
            "LowEnergyEMPhysics", "const G4String& name = \"LowEnergy-EM\"",
            "// Low-energy electromagnetic physics: Livermore models for the gamma and the\n"
            "// electron, with fluorescence (reference constructor G4EmLivermorePhysics).\n");
    });
}

// This writer does not test modeSEE itself. Only the "lowenergyelectromagnetic" row uses the
// class, and that row is left out of the table in the single-event-effect mode.
void CGeant4::EcrireLowEnergyEMPhysicsCC(std::string chemin) {
    EcrireSourceAvec(chemin, [&](std::string& s) {
        s += SourceDelegation("LowEnergyEMPhysics", {"G4EmLivermorePhysics"},
                              "const G4String& name", "",
                              "    physics.push_back(new G4EmLivermorePhysics(verboseLevel));\n");
    });
}

void CGeant4::EcrireMuonPhysicsHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [&](std::string& s) {
        s += EnteteDelegation(
            "MuonPhysics", "const G4String& name = \"Muon\"",
            "// Muons: their ionisation, bremsstrahlung, pair production and multiple\n"
            "// scattering belong to the electromagnetic constructor; this one adds the\n"
            "// capture of the negative muon at rest (G4MuonMinusCapture).\n");
    });
}

void CGeant4::EcrireMuonPhysicsCC(std::string chemin) {
    EcrireSourceAvec(chemin, [&](std::string& s) {
        // The body is empty, so physics stays empty and both loops do nothing. The capture is
        // attached through the code added to ConstructProcess, because a process can be registered
        // only once the particle exists and has its process manager, which is not yet so in the
        // constructor.
        s += SourceDelegation(
            "MuonPhysics", {"G4MuonMinus", "G4MuonMinusCapture", "G4PhysicsListHelper"},
            "const G4String& name", "", "",
            "    G4PhysicsListHelper::GetPhysicsListHelper()->RegisterProcess(new G4MuonMinusCapture(),\n"
            "                                                                 G4MuonMinus::MuonMinus());\n");
    });
}

void CGeant4::EcrireHadronEMPhysicsHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [&](std::string& s) {
        s += EnteteDelegation(
            "HadronEMPhysics", "const G4String& name = \"Hadron-EM\"",
            "// Charged hadrons: their ionisation and multiple scattering belong to the\n"
            "// electromagnetic constructor; this one keeps the step limiter of every\n"
            "// charged particle (reference constructor G4StepLimiterPhysics), whatever\n"
            "// its mode.\n",
            "    G4String mode;\n");
    });
}

void CGeant4::EcrireHadronEMPhysicsCC(std::string chemin) {
    EcrireSourceAvec(chemin, [&](std::string& s) {
        // A step limiter has an effect only in volumes that carry user limits; elsewhere it leaves
        // the steps unchanged.
        s += SourceDelegation("HadronEMPhysics", {"G4StepLimiterPhysics"}, "const G4String& name",
                              ", mode(name)",
                              "    physics.push_back(new G4StepLimiterPhysics());\n");
    });
}

// --- Hadronic and ion constructors
// ---------------------------------------------------------------

void CGeant4::EcrireHadronInelasticPhysicsHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [&](std::string& s) {
        // The header comment describes the choice made by the body in
        // EcrireHadronInelasticPhysicsCC, and is copied into the exported project. A change of
        // mode there has to be repeated here.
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
        // The raw string goes unchanged into the generated file. The tests are case-sensitive and
        // anything unmatched falls to the last branch: "Mars5GeV-ln" starts with the prefix and
        // takes the high-precision models, while "hadron-ln" takes QGSP_BIC without them. The muon
        // capture is switched off before stopping is stored, as the setting is read when the
        // processes are built; with it on, the scenarios that also register MuonPhysics would
        // attach the capture twice.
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
        // withNuclear defaults to true, so the branch without a hadronic constructor can write
        // IonPhysics("Ion") alone and still get the elastic scattering. The other branches pass
        // false, which avoids giving the light ions a second elastic process.
        s += EnteteDelegation(
            "IonPhysics", "const G4String& name = \"ion\", G4bool withNuclear = true",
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
        // Name and nuclear are initialised in the order of their declaration in the header and are
        // set before the body tests them. For "classic" the call is IonPhysics("Ion", false),
        // which leaves G4IonPhysics alone; for "electromagnetic" G4IonElasticPhysics is added. The
        // decay needs the exact name "RadioactiveDecay", whereas the scenarios pass "Ion".
        s += SourceDelegation(
            "IonPhysics", {"G4IonPhysics", "G4IonElasticPhysics", "G4RadioactiveDecayPhysics"},
            "const G4String& name, G4bool withNuclear", ", Name(name), nuclear(withNuclear)",
            R"(    physics.push_back(new G4IonPhysics(verboseLevel));
    if (nuclear) physics.push_back(new G4IonElasticPhysics(verboseLevel));
    if (Name == "RadioactiveDecay") physics.push_back(new G4RadioactiveDecayPhysics(verboseLevel));
)");
    });
}
