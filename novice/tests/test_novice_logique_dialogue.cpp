// The run dialog's logic without a window: the detector list made again at each opening with
// the recorded choice kept where its numbers exist, the choice's message, the file-name rules
// and the controls each computation type enables.
#include "app/tests/EnvironnementTest.h"

#include "app/ParametresAnalyse.h"
#include "model/CComposant.h"
#include "novice/DialogueNovice.h"

namespace {

// Dialogs opened in one test share this document and selection, so what the first writes is what
// the next one starts from. The fixture owns the model tree and hands out a raw pointer, so the
// tree has to live as long as the dialogs.
class LogiqueDialogueNovice : public EnvironnementShell {
protected:
    void SetUp() override {
        EnvironnementShell::SetUp();
        racineModele = std::make_unique<CComposant>(CComposant::Structure, 0, "S");
        auto element = std::make_unique<CComposant>(CComposant::Element, 0, "E");
        for (int i = 1; i <= 10; ++i) {
            auto detecteur =
                std::make_unique<CComposant>(CComposant::Detecteur, 0, "D" + std::to_string(i));
            element->InsererEnfant(i - 1, detecteur);
        }
        racineModele->InsererEnfant(0, element);
        w = racine + "runs";
        ASSERT_TRUE(CreerDossiers(w));
        // The files must really exist: a name that breaks no rule is still invalid when its file
        // is absent, as absent.geo shows below.
        for (const char* f : {"/box.geo", "/box.mat", "/box.det"})
            ASSERT_TRUE(EcrireFichierAtomique(w + f, "c\r\n"));
    }
    void Ouvrir(CDialogueNovice& d) {
        d.Ouvrir(document, racineModele.get(), &selection, true, w + "/box.geo", w + "/box.mat",
                 w + "/box.det");
    }
    std::unique_ptr<CComposant> racineModele;
    ParametresNovice document;
    std::vector<int32_t> selection;
    std::string w;
};

TEST_F(LogiqueDialogueNovice, ReopeningMakesTheListAgainAndKeepsTheChoice) {
    CDialogueNovice a;
    Ouvrir(a);
    EXPECT_EQ(a.calcul.p.detecteurs.size(), 10u);
    EXPECT_FALSE(a.calcul.p.choixFait);
    // The choice goes straight into the vector whose address Ouvrir received; no closing step is
    // needed. In the message each number takes four columns.
    a.SetSelection({3, 7});
    EXPECT_EQ(a.TexteSelection(), Texte(34168) + ":   3,   7");
    EXPECT_EQ(selection, (std::vector<int32_t>{3, 7}));
    // The second dialog starts from the {3, 7} left in the shared vector. An empty vector gave
    // choixFait false above, a recorded choice gives true.
    CDialogueNovice b;
    Ouvrir(b);
    EXPECT_EQ(b.calcul.p.detecteurs.size(), 10u);  // not 20
    EXPECT_EQ(b.calcul.p.selection, (std::vector<int32_t>{3, 7}));
    EXPECT_TRUE(b.calcul.p.choixFait);
    // A number the model no longer has is dropped.
    selection = {3, 12};
    CDialogueNovice c;
    Ouvrir(c);
    EXPECT_EQ(c.calcul.p.selection, (std::vector<int32_t>{3}));
}

TEST_F(LogiqueDialogueNovice, FileNameRulesAndWorkFolder) {
    CDialogueNovice d;
    Ouvrir(d);
    EXPECT_TRUE(d.calcul.validite.geometrie);
    // A refusal code and validity are separate results: absent.geo is refused by no rule (0) and
    // shows no message, yet leaves the geometry invalid.
    struct Cas {
        std::string chemin;
        bool choisi;
        int refus;
        bool valide;
    } cas[] = {
        {w + "/verylongname.geo", true, 34653, false},
        {w + "/box.geo", true, 0, true},
        {w + "/.geo", true, 34654, false},
        {w + "/abcdefghi.geo", false, 34653, false},  // 13 characters typed
        {w + "/a b.geo", false, 85507, false},
        {w + "/box.geo", false, 0, true},
        {w + "/absent.geo", false, 0, false},
    };
    // One dialog takes all the cases in turn, so validity has to be worked out again at each call,
    // in both directions.
    for (const Cas& c : cas) {
        FileReponsesTest::Vider();
        EXPECT_EQ(d.SetFichier(CHAMP_GEOMETRIE, c.chemin, c.choisi), c.refus) << c.chemin;
        EXPECT_EQ(d.calcul.validite.geometrie, c.valide) << c.chemin;
        EXPECT_EQ(FileReponsesTest::TextesMontres().size(), c.refus ? 1u : 0u) << c.chemin;
    }
    // Folder and model name are cut from the path at the last backslash, and the extension is
    // dropped.
    d.SetFichier(CHAMP_GEOMETRIE, "D:\\work\\box.geo", false);
    EXPECT_EQ(d.calcul.p.dossierTravail, "D:\\work");
    EXPECT_EQ(d.calcul.p.modele, "box");
    EXPECT_EQ(d.calcul.p.baseMateriaux, "box");
    // Flux names: one character is too short.
    d.SetFluxUtilise(0, true);
    // The code is the one an empty name got above with "/.geo".
    EXPECT_EQ(d.SetFlux(0, w + "/a", false), 34654);
    EXPECT_FALSE(d.calcul.validite.flux[0]);
}

TEST_F(LogiqueDialogueNovice, ControlsOfEachType) {
    CDialogueNovice d;
    Ouvrir(d);
    struct Cas {
        int type;
        std::vector<int> actifs, inactifs;
    } cas[] = {
        {100, {1361, 1378, 1370, 1372}, {1355, 1379, 1354, 1300, 1364}},
        {110, {1355, 1356, 1379, 1372}, {1361, 1378, 1354, 1300}},
        {111, {1355, 1379}, {1370, 1371, 1372}},
        {130, {1354, 1374, 1376}, {1361, 1355, 1370, 1371, 1372}},
        {120, {1300, 1370}, {1361, 1355, 1378}},
    };
    for (const Cas& c : cas) {
        // The types follow each other in one dialog, so a change must also switch controls off:
        // 1361 is on for 100 and off for 110.
        d.SetType(c.type);
        std::map<int, bool> a = d.Activation();
        for (int id : c.actifs) EXPECT_TRUE(a[id]) << c.type << " " << id;
        // Indexing the map creates a missing id as false, so a control that Activation does not
        // list counts as inactive here.
        for (int id : c.inactifs) EXPECT_FALSE(a[id]) << c.type << " " << id;
    }
    // The adjoint kinds stay 110 in the document.
    d.SetType(112);
    // SetType writes to the document at once and splits an adjoint kind over two fields.
    EXPECT_EQ(document.typeCalcul, 110);
    EXPECT_EQ(document.typeAdjoint, 112);
    // One run per detector: no separate preparation.
    d.SetType(130);
    d.SetMode(201);
    EXPECT_TRUE(d.Activation()[1374]);
    d.SetType(100);
    d.SetSpectreUtilise(0, true);
    d.SetSpectre(0, w + "/box.mat");
    // 1374 was on in the same mode under type 130, so the type matters as well as the mode.
    EXPECT_FALSE(d.Activation()[1374]);
    EXPECT_TRUE(d.Activation()[1376]);
    EXPECT_EQ(document.modeDetecteurs, 201);
}

}  // namespace
