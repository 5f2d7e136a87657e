// The generated physics, run manager and visualisation manager: compiled
// against the stand-in toolkit, linked with a recording program and run. Every
// scenario the export can hand over is accepted by "/phys/scenario" and
// registers its constructors; each scenario builds its physics from the
// toolkit's reference constructors, none of them twice; the cut commands reach
// the production cuts.
#include <deque>
#include <map>
#include <set>
#include <sstream>

#include "geant4_export/tests/OutilsGeant4.h"

namespace {

struct Processus {
    std::string classe;
    int hadronique = 0;
    int ord[3] = {0, 0, 0};
    std::vector<std::string> modeles;  // "class min max"
};

// What the recording program printed for one scenario.
struct Enregistrement {
    int code = -1;
    std::vector<std::string> constructeurs;  // "class name"
    std::vector<std::string> references;     // reference constructors built, in order
    std::map<std::string, std::vector<Processus>> processus;
};

struct Sortie {
    std::string candidats;
    std::vector<std::pair<std::string, Enregistrement>> commandes;  // in order
    std::map<std::string, double> coupes;
    std::string vis;

    const Enregistrement& De(const std::string& ligne) const {
        for (const auto& [l, e] : commandes)
            if (l == ligne) return e;
        static const Enregistrement vide;
        return vide;
    }
};

Sortie Analyser(const std::string& texte) {
    Sortie s;
    std::istringstream in(texte);
    std::string ligne;
    Enregistrement* courant = nullptr;
    while (std::getline(in, ligne)) {
        std::istringstream l(ligne);
        std::string tete;
        l >> tete;
        if (tete == "CAND") {
            s.candidats = ligne.substr(5);
        } else if (tete == "APPLY") {
            Enregistrement e;
            l >> e.code;
            std::string reste;
            std::getline(l, reste);
            s.commandes.emplace_back(reste.substr(1), e);
            courant = &s.commandes.back().second;
        } else if (tete == "REG" && courant != nullptr) {
            std::string reste;
            std::getline(l, reste);
            courant->constructeurs.push_back(reste.substr(1));
        } else if (tete == "REF" && courant != nullptr) {
            std::string r;
            l >> r;
            courant->references.push_back(r);
        } else if (tete == "PROC" && courant != nullptr) {
            std::string particule;
            Processus p;
            l >> particule >> p.classe >> p.hadronique >> p.ord[0] >> p.ord[1] >> p.ord[2];
            std::string m, a, b;
            while (l >> m >> a >> b) p.modeles.push_back(m + " " + a + " " + b);
            courant->processus[particule].push_back(p);
        } else if (tete == "CUT") {
            std::string p;
            double v = 0;
            l >> p >> v;
            s.coupes[p] = v;
        } else if (tete == "VIS") {
            s.vis = ligne.substr(4);
        }
    }
    return s;
}

class PhysiqueTest : public Geant4Test {
protected:
    // Writes the project (SEE rate mode or not) and builds the recording program.
    std::string Construire(bool see) {
        ModeleTest& m = modeles_.emplace_back();
        CComposant* e = m.Element("Element 1");
        ModeleTest::Enfant(e, CComposant::Boite, "Box", true)->DefinirBoite(10, 20, 30, 0, 1);
        CGeant4 g;
        const std::string nom = see ? "see" : "normal";
        Preparer(g, m, nom);
        g.modeSEE = see;
        g.volumeSensible = e->GetEnfant(0);
        EXPECT_TRUE(g.EcrireProjet().empty());
        const std::string p = g.dossierProjet;
        std::vector<std::string> sources = {std::string(VOSTREL_TEST_DATA) +
                                            "/enregistreur_physique.cc"};
        for (const char* c : {"PhysicsList", "PhysicsListMessenger", "Particles", "GeneralPhysics",
                              "EMPhysics", "HadronEMPhysics", "HadronInelasticPhysics",
                              "MuonPhysics", "IonPhysics", "RunManager", "VisManager"})
            sources.push_back(p + "/src/" + c + ".cc");
        if (!see) sources.push_back(p + "/src/LowEnergyEMPhysics.cc");
        const std::vector<std::string> a = CommandeConstruction(
            p, sources, {"-Wall", "-Wno-unused-variable", "-Wno-unused-but-set-variable"},
            p + "/physique");
        const std::string journal = dossier + nom + "-cc.txt";
        const ResultatProcessus r = ProcessusExecuter(a, p, -1, journal);
        EXPECT_TRUE(r.Reussi()) << Lire(journal);
        EXPECT_EQ(Lire(journal), "");
        return p + "/physique";
    }

    Sortie Lancer(const std::string& programme, const std::vector<std::string>& commandes) {
        std::vector<std::string> a = {programme};
        a.insert(a.end(), commandes.begin(), commandes.end());
        const std::string sortie = dossier + "sortie.txt";
        const ResultatProcessus r = ProcessusExecuter(a, dossier, 120, sortie);
        EXPECT_TRUE(r.Reussi()) << Lire(sortie);
        return Analyser(Lire(sortie));
    }

    std::deque<ModeleTest> modeles_;
};

// The scenario names the export dialog can hand over.
std::vector<std::string> ScenariosDuDialogue(bool see) {
    std::vector<std::string> n = {"Electromagnetic",
                                  "Binary",
                                  "Classic",
                                  "Mars5GeV",
                                  "Mars5GeV_PreCompound",
                                  "Mars5GeV_PC_WithoutNeutron",
                                  "Mars5GeV_WithoutNeutron"};
    if (!see) n.push_back("LowEnergyElectromagnetic");
    for (const char* signe : {"+", "-"})
        for (const char* em : {"em", "leem"})
            for (const char* ln : {"+ln", "-ln"})
                n.push_back(std::string("hadron") + signe + em + ln);
    return n;
}

struct Attendu {
    const char* scenario;
    std::vector<std::string> constructeurs;
};

const std::vector<Attendu>& Rangees() {
    static const std::vector<Attendu> t = {
        {"Classic",
         {"GeneralPhysics General", "EMPhysics Standard EM", "HadronEMPhysics Standard Hadron EM",
          "HadronInelasticPhysics Classic", "MuonPhysics Muon", "IonPhysics Ion"}},
        {"Electromagnetic",
         {"GeneralPhysics General", "EMPhysics standard EM", "HadronEMPhysics standard Hadron EM",
          "MuonPhysics Muon", "IonPhysics Ion"}},
        {"LowEnergyElectromagnetic",
         {"GeneralPhysics General", "LowEnergyEMPhysics LowEnergy-EM",
          "HadronEMPhysics standard Hadron EM", "MuonPhysics Muon", "IonPhysics Ion"}},
        {"Mars5GeV_PC_WithoutNeutron",
         {"GeneralPhysics General", "EMPhysics standard EM", "HadronEMPhysics standard Hadron EM",
          "HadronInelasticPhysics Mars5GeV+pc-ln", "MuonPhysics Muon", "IonPhysics Ion"}},
        {"hadron-em-ln",
         {"GeneralPhysics General", "EMPhysics standard EM", "HadronEMPhysics standard Hadron EM",
          "HadronInelasticPhysics hadron-ln", "IonPhysics Ion"}},
        {"hadron+leem-ln",
         {"GeneralPhysics General", "EMPhysics l.e. EM", "HadronEMPhysics l.e. Hadron EM",
          "HadronInelasticPhysics hadron-ln", "MuonPhysics Muon", "IonPhysics Ion"}},
        {"hadron-leem+ln",
         {"GeneralPhysics General", "EMPhysics l.e. EM", "HadronEMPhysics l.e. Hadron EM",
          "HadronInelasticPhysics Binary", "IonPhysics Ion"}},
        {"tra", {"GeneralPhysics General"}},
    };
    return t;
}

}  // namespace

TEST_F(PhysiqueTest, EveryScenarioOfTheDialogRegistersItsConstructorsAndBuildsEachReferenceOnce) {
    for (const bool see : {false, true}) {
        SCOPED_TRACE(see ? "SEE rate mode" : "normal");
        const std::string programme = Construire(see);
        if (HasFailure()) return;
        std::vector<std::string> commandes;
        for (const std::string& n : ScenariosDuDialogue(see))
            commandes.push_back("/phys/scenario " + n);
        commandes.push_back("/phys/scenario tra");
        commandes.push_back("/phys/scenario Hadron+em+ln");
        const Sortie s = Lancer(programme, commandes);
        EXPECT_EQ(s.vis, "4 2");

        for (const std::string& n : ScenariosDuDialogue(see)) {
            SCOPED_TRACE(n);
            const Enregistrement& e = s.De("/phys/scenario " + n);
            ASSERT_EQ(e.code, 0) << "refused by the candidates";
            // GeneralPhysics, and at least the electromagnetic constructors of the
            // row.
            ASSERT_GE(e.constructeurs.size(), 4u);
            EXPECT_EQ(e.constructeurs[0], "GeneralPhysics General");
            // Decay first; one electromagnetic constructor; no reference
            // constructor built twice (the toolkit would attach its processes twice).
            ASSERT_FALSE(e.references.empty());
            EXPECT_EQ(e.references[0], "G4DecayPhysics");
            std::set<std::string> vus;
            int em = 0;
            for (const std::string& r : e.references) {
                EXPECT_TRUE(vus.insert(r).second) << r << " built twice";
                em += r == "G4EmStandardPhysics" || r == "G4EmLivermorePhysics";
            }
            EXPECT_EQ(em, 1);
            // Light ions keep their nuclear processes in every scenario.
            EXPECT_EQ(vus.count("G4IonPhysics"), 1u);
            // One elastic process at most for the light ions: the hadronic
            // constructor's or the ion constructor's.
            EXPECT_EQ(vus.count("G4HadronElasticPhysics") + vus.count("G4HadronElasticPhysicsHP") +
                          vus.count("G4IonElasticPhysics"),
                      1u);
            // The negative muon is captured at rest once when MuonPhysics is there
            // (every scenario but the "hadron-" ones), never twice.
            int captures = 0;
            if (e.processus.count("mu-") != 0)
                for (const Processus& p : e.processus.at("mu-"))
                    captures += p.classe == "G4MuonMinusCapture";
            EXPECT_EQ(captures, n.rfind("hadron-", 0) == 0 ? 0 : 1);
        }
        for (const Attendu& a : Rangees()) {
            if (see && std::string(a.scenario) == "LowEnergyElectromagnetic") continue;
            EXPECT_EQ(s.De(std::string("/phys/scenario ") + a.scenario).constructeurs,
                      a.constructeurs)
                << a.scenario;
        }
        if (see) {
            EXPECT_EQ(s.candidats.find("LowEnergy"), std::string::npos) << s.candidats;
            continue;
        }
        EXPECT_EQ(s.De("/phys/scenario Hadron+em+ln").code, 400);
        EXPECT_TRUE(s.De("/phys/scenario Hadron+em+ln").constructeurs.empty());

        // The reference constructors of each kind of scenario, in the order the
        // physics list drives them.
        const std::vector<std::pair<std::string, std::vector<std::string>>> references = {
            {"Electromagnetic",
             {"G4DecayPhysics", "G4EmStandardPhysics", "G4StepLimiterPhysics", "G4IonPhysics",
              "G4IonElasticPhysics"}},
            {"LowEnergyElectromagnetic",
             {"G4DecayPhysics", "G4EmLivermorePhysics", "G4StepLimiterPhysics", "G4IonPhysics",
              "G4IonElasticPhysics"}},
            {"Binary",
             {"G4DecayPhysics", "G4EmStandardPhysics", "G4StepLimiterPhysics",
              "G4HadronElasticPhysicsHP", "G4HadronPhysicsQGSP_BIC_HP", "G4StoppingPhysics",
              "G4IonPhysics"}},
            {"Classic",
             {"G4DecayPhysics", "G4EmStandardPhysics", "G4StepLimiterPhysics",
              "G4HadronElasticPhysics", "G4HadronPhysicsFTFP_BERT", "G4StoppingPhysics",
              "G4IonPhysics"}},
            {"hadron-em-ln",
             {"G4DecayPhysics", "G4EmStandardPhysics", "G4StepLimiterPhysics",
              "G4HadronElasticPhysics", "G4HadronPhysicsQGSP_BIC", "G4StoppingPhysics",
              "G4IonPhysics"}},
            {"tra", {"G4DecayPhysics"}},
        };
        for (const auto& [sc, attendu] : references)
            EXPECT_EQ(s.De("/phys/scenario " + sc).references, attendu) << sc;
        // The mars modes build what "Binary" builds; the "leem" names select the
        // same physics as the "em" ones; "-ln" leaves out the high-precision
        // neutron models.
        for (const char* mars : {"Mars5GeV", "Mars5GeV_PreCompound", "Mars5GeV_PC_WithoutNeutron"})
            EXPECT_EQ(s.De(std::string("/phys/scenario ") + mars).references,
                      s.De("/phys/scenario Binary").references)
                << mars;
        EXPECT_EQ(s.De("/phys/scenario hadron+leem+ln").references,
                  s.De("/phys/scenario hadron+em+ln").references);
        EXPECT_NE(s.De("/phys/scenario hadron+em+ln").references,
                  s.De("/phys/scenario hadron+em-ln").references);
    }
}

// A scenario whose data set is not installed ends the program at once with a message naming
// that data set and what needs it; a data set no constructor of the scenario reads stops nothing.
TEST_F(PhysiqueTest, AMissingDataSetIsNamedBeforeTheToolkitReadsIt) {
    const std::string programme = Construire(false);
    if (HasFailure()) return;
    struct Cas {
        const char *scenario, *absent;
        bool arret;
    } cas[] = {{"Electromagnetic", "G4LEDATA", true},
               {"LowEnergyElectromagnetic", "G4LEDATA", true},
               {"Electromagnetic", "G4NEUTRONHPDATA", false},
               {"Electromagnetic", "G4ENSDFSTATEDATA", true},
               {"Binary", "G4NEUTRONHPDATA", true},
               {"hadron+em-ln", "G4NEUTRONHPDATA", false},
               {"Classic", "G4PARTICLEXSDATA", true},
               {"hadron-em-ln", "G4LEVELGAMMADATA", true},
               {"tra", "G4LEDATA", false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.scenario) + " without " + c.absent);
        const std::string sortie = dossier + "donnees.txt";
        const ResultatProcessus r =
            ProcessusExecuter({"env", std::string("G4STAND_SANS_DONNEES=") + c.absent, programme,
                               std::string("/phys/scenario ") + c.scenario},
                              dossier, -1, sortie);
        const std::string texte = Lire(sortie);
        ASSERT_TRUE(r.termine);
        EXPECT_FALSE(r.parSignal) << texte;
        EXPECT_EQ(r.code, c.arret ? 1 : 0) << texte;
        const std::string message = std::string("*** The Geant4 data set ") + c.absent +
                                    " is not installed; the scenario " + c.scenario + " needs it.";
        EXPECT_EQ(texte.find(message) != std::string::npos, c.arret) << texte;
        // Nothing of the scenario is registered once a data set is missing.
        EXPECT_EQ(texte.find("REG GeneralPhysics") != std::string::npos, !c.arret) << texte;
    }
}

// Once initialised, the toolkit keeps its physics constructors: the command is
// refused in the Idle state and the list stays as it was.
TEST_F(PhysiqueTest, ScenarioCommandIsRefusedAfterTheInitialisation) {
    const std::string programme = Construire(false);
    if (HasFailure()) return;
    const Sortie s = Lancer(
        programme, {"/phys/scenario Classic", "!idle", "/phys/scenario tra", "/phys/showscen"});
    EXPECT_EQ(s.De("/phys/scenario Classic").code, 0);
    EXPECT_EQ(s.De("/phys/scenario tra").code, 200);
    EXPECT_EQ(s.De("/phys/showscen").code, 0);
}

TEST_F(PhysiqueTest, CutCommandsReachTheProductionCutsAndTheirRangeRefusesZero) {
    const std::string programme = Construire(false);
    if (HasFailure()) return;
    const Sortie s = Lancer(
        programme, {"/phys/scenario Binary", "/phys/cuts/global/default 0 mm",
                    "/phys/cuts/global/gamma 1 mm", "/phys/cuts/global/electron 2 cm", "!cuts"});
    EXPECT_EQ(s.De("/phys/cuts/global/default 0 mm").code, 400);
    EXPECT_EQ(s.De("/phys/cuts/global/gamma 1 mm").code, 0);
    EXPECT_DOUBLE_EQ(s.coupes.at("gamma"), 1.0);
    EXPECT_DOUBLE_EQ(s.coupes.at("e-"), 20.0);
    EXPECT_DOUBLE_EQ(s.coupes.at("e+"), 0.1);  // the default cut value of the list

    // A "-" scenario sets the three cuts to 100 cm.
    const Sortie t = Lancer(
        programme, {"/phys/cuts/global/gamma 1 mm", "/phys/scenario hadron-leem-ln", "!cuts"});
    for (const char* p : {"gamma", "e-", "e+"}) EXPECT_DOUBLE_EQ(t.coupes.at(p), 1000.0) << p;
}
