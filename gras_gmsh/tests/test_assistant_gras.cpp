// The wizard's step order, run with scripted step results, and the project it fills from the
// model's path.
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/COrvaneDoc.h"
#include "gras_gmsh/gras/CAssistantGRAS.h"
#include "gras_gmsh/tests/OutilsGRAS.h"

namespace {

using E = CEtapesGRAS;

// Answers each step with the next scripted result (2, cancel, once the script is used up) and
// notes what was shown: "I", "I*" (re-entry), "P", "S", "A" (adjoint source, with its document),
// "N", "G", and "R" for a run, with the macro's text at that moment.
class EtapesScriptees : public CEtapesGRAS {
public:
    explicit EtapesScriptees(std::deque<int> resultats) : resultats_(std::move(resultats)) {}
    int Montrer(Etape etape, CProjetGRAS& projet, bool reentree) override {
        static const char* const noms[] = {"I", "P", "S", "A", "N", "G"};
        std::string n = noms[etape];
        if (reentree) n += "*";
        if (etape == SourceAdjointe && projet.m_pDoc == nullptr) n += "(sans document)";
        vus.push_back(n);
        if (avant) avant(etape, projet);
        if (resultats_.empty()) return 2;
        const int r = resultats_.front();
        resultats_.pop_front();
        return r;
    }
    void LancerExecution(CProjetGRAS& projet) override {
        vus.push_back("R");
        std::string s;
        LireFichier(projet.CheminMacro(), s);
        macros.push_back(s);
    }
    std::vector<std::string> vus;
    std::vector<std::string> macros;
    std::function<void(Etape, CProjetGRAS&)> avant;

private:
    std::deque<int> resultats_;
};

class AssistantGRASTest : public GRASTest {
protected:
    void SetUp() override {
        GRASTest::SetUp();
        doc = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(doc->OnNewDocument());
        doc->SetPathName(dossier + "modele/plate.ray");
    }
    // Runs the wizard on the document; the project gets the test's date and no export.
    std::vector<std::string> Executer(EtapesScriptees& etapes, CAssistantGRAS& a) {
        a.m_pDoc = doc.get();
        auto avant = etapes.avant;
        etapes.avant = [&, avant](E::Etape e, CProjetGRAS& p) {
            if (e == E::Initialisation) {
                p.m_ExporterGDML = false;
                p.m_FichierGDML = "model.gdml";
                p.m_DateImposee = "2026/03/14";
                p.m_HeureImposee = "10h05";
            }
            if (avant) avant(e, p);
        };
        a.Executer(etapes);
        return etapes.vus;
    }
    std::unique_ptr<COrvaneDoc> doc;
};

TEST_F(AssistantGRASTest, OrdreDesEtapesSelonLesResultats) {
    struct Cas {
        const char* nom;
        int simulation;
        std::deque<int> resultats;
        std::vector<std::string> vus;
    };
    const Cas cas[] = {
        {"cancel on the first step", 1, {2}, {"I"}},
        {"back on the first step ends too", 1, {0}, {"I"}},
        {"back from physics, next returns to physics", 1, {1, 0, 1, 2}, {"I", "P", "I*", "P"}},
        {"back from physics, cancel there ends", 1, {1, 0, 2}, {"I", "P", "I*"}},
        {"forward path to the end", 1, {1, 1, 1, 1, 2}, {"I", "P", "S", "N", "G"}},
        {"adjoint project shows the adjoint source", 2, {1, 1, 1, 2}, {"I", "P", "A", "N"}},
        {"back from the source and the analysis",
         1,
         {1, 1, 0, 1, 1, 0, 2},
         {"I", "P", "S", "P", "S", "N", "S"}},
        {"back from the generation", 1, {1, 1, 1, 1, 0, 2}, {"I", "P", "S", "N", "G", "N"}},
        {"next on the generation runs, then shows it again",
         1,
         {1, 1, 1, 1, 1, 2},
         {"I", "P", "S", "N", "G", "R", "G"}},
        {"two runs", 2, {1, 1, 1, 1, 1, 1, 3}, {"I", "P", "A", "N", "G", "R", "G", "R", "G"}},
        {"an unknown result ends any step", 1, {1, 1, 7}, {"I", "P", "S"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EtapesScriptees etapes(c.resultats);
        etapes.avant = [&c](E::Etape e, CProjetGRAS& p) {
            if (e == E::Initialisation) p.m_TypeSimulation = c.simulation;
        };
        CAssistantGRAS a;
        EXPECT_EQ(Executer(etapes, a), c.vus);
    }
}

TEST_F(AssistantGRASTest, ProjetTireDuCheminDuModele) {
    struct Cas {
        const char* chemin;
        const char* dossier;
        const char* nom;
    };
    const Cas cas[] = {
        {"/data/sat/plate.ray", "/data/sat", "plate"},
        {"C:\\old\\sat\\plate.v2.ray", "C:\\old\\sat", "plate.v2"},
        {"plate.ray", "", "plate"},
        {"/data/sat/plate", "/data/sat", ""},
        {"", "", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.chemin);
        std::string dossier, nom;
        CAssistantGRAS::DecouperChemin(c.chemin, dossier, nom);
        EXPECT_EQ(dossier, c.dossier);
        EXPECT_EQ(nom, c.nom);
    }
    // Before the initialisation step adjusts it: the folder, a slash and plate.gdml; the
    // schema in the document's GRAS folder.
    doc->m_strCheminGRAS = dossier + "gras";
    EtapesScriptees etapes({2});
    CProjetGRAS vu;
    etapes.avant = [&vu](E::Etape, CProjetGRAS& p) {
        vu.m_Repertoire = p.m_Repertoire;
        vu.m_NomProjet = p.m_NomProjet;
        vu.m_FichierGDML = p.m_FichierGDML;
        vu.m_SchemaGDML = p.m_SchemaGDML;
        vu.m_pDoc = p.m_pDoc;
    };
    CAssistantGRAS a;
    a.m_pDoc = doc.get();
    a.Executer(etapes);
    EXPECT_EQ(vu.m_Repertoire, dossier + "modele");
    EXPECT_EQ(vu.m_NomProjet, "plate");
    EXPECT_EQ(vu.m_FichierGDML, dossier + "modele/plate.gdml");
    EXPECT_EQ(vu.m_SchemaGDML, dossier + "gras/schema/gdml.xsd");
    EXPECT_EQ(vu.m_pDoc, doc.get());
}

TEST_F(AssistantGRASTest, ChaqueLancementEcritSaMacro) {
    EtapesScriptees etapes({1, 1, 1, 1, 1, 1, 2});
    etapes.avant = [](E::Etape e, CProjetGRAS& p) {
        if (e != E::Analyse || !p.m_Analyses.empty()) return;
        CAnalyseGRAS m;
        m.m_Nom = "Maillage";
        m.m_Type = 4;
        p.m_Analyses.push_back(m);
    };
    CAssistantGRAS a;
    Executer(etapes, a);
    ASSERT_EQ(etapes.macros.size(), 2u);
    for (const std::string& macro : etapes.macros) {
        size_t n = 0;
        for (size_t p = macro.find("# /score/open Maillage"); p != std::string::npos;
             p = macro.find("# /score/open Maillage", p + 1))
            ++n;
        EXPECT_EQ(n, 1u);
    }
    EXPECT_EQ(a.m_Projet.CheminMacro(), dossier + "modele/plate.g4mac");
}

TEST_F(AssistantGRASTest, MacroNonEcriteNOuvrePasLExecution) {
    // The project folder is a file: the macro cannot be written, a message is given and the
    // generation step comes back without a run.
    ASSERT_TRUE(EcrireFichierAtomique(dossier + "modele", std::string("not a folder")));
    EtapesScriptees etapes({1, 1, 1, 1, 1, 2});
    CAssistantGRAS a;
    EXPECT_EQ(Executer(etapes, a), (std::vector<std::string>{"I", "P", "S", "N", "G", "G"}));
    EXPECT_TRUE(etapes.macros.empty());
    EXPECT_FALSE(FileReponsesTest::TextesMontres().empty());
}

}  // namespace
