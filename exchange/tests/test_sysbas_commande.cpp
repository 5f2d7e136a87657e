// "Open SYSBAS model" (command 32857) in the real frame: the file dialog answered, the model
// replaced and shown in the tree, the closing report; a stopped import, an unreadable file and a
// file that is not SYSBAS leave the model shown before as it was.
#include "exchange/tests/EnvironnementSysbas.h"
#include "app/tests/CadreEssai.h"
#include "controls/tests/BoucleEvenements.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/treectrl.h>
#include <wx/weakref.h>

#include "app/ui/CArbreModeleWx.h"
#include "app/ui/CMainFrame.h"
#include "controls/ui/CMyBar.h"
#include "exchange/ui/CommandeSysbas.h"
#include "exchange/ui/CommandesExchange.h"
#include "platform/DialogueFichier.h"
#include "view3d/ui/COrvaneView.h"

namespace {

class CommandeSysbasTest : public SysbasTest {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemarrerWxPourTests("test_exchange"));
        EnregistrerCommandesExchange();
    }

    static void TearDownTestSuite() { ArreterWxPourTests(); }

    void SetUp() override {
        SysbasTest::SetUp();
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        // Element meshes drawn by the views live in the instance's temporary folder.
        ASSERT_TRUE(document->CreerDossierTemporaire());
        frame = OuvrirCadreEssai(document.get());
        Patienter();
        FileReponsesFichierTest::Vider();
        arretOriginal = ArretImportSysbas();
        FileReponsesTest::Vider();
    }

    void TearDown() override {
        FileReponsesFichierTest::Vider();
        ArretImportSysbas() = arretOriginal;
        if (frame) frame->Destroy();
        AttendreEvenements([&] { return !frame; }, 10.0);
        document.reset();
        SysbasTest::TearDown();
    }

    static void Patienter(double secondes = 0.3) {
        AttendreEvenements([] { return false; }, secondes);
    }

    void Ouvrir(const std::string& chemin) {
        FileReponsesFichierTest::Ajouter(chemin);
        EXPECT_TRUE(frame->ExecuterCommande(ID_OUVRIR_MODELE_SYSBAS));
        Patienter();
    }

    wxTreeCtrl& Arbre() { return frame->BarreArbre()->Arbre(); }

    std::vector<std::string> TextesEnfants(const wxTreeItemId& item) {
        std::vector<std::string> textes;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId e = Arbre().GetFirstChild(item, cookie); e.IsOk();
             e = Arbre().GetNextChild(item, cookie))
            textes.push_back(Arbre().GetItemText(e).utf8_string());
        return textes;
    }

    // Adds a box under the root so that the model shown before the command is recognisable.
    void ModeleInitial() {
        auto region = std::make_unique<CComposant>(CComposant::Region, 0, "Avant");
        auto element = std::make_unique<CComposant>(CComposant::Element, 0, "");
        auto boite = std::make_unique<CComposant>(CComposant::Boite, 0, "Caisson");
        element->InsererEnfant(0, boite);
        region->InsererEnfant(0, element);
        document->m_pRacine->InsererEnfant(0, region);
        document->SetModifiedFlag(false);
        frame->OnRafraichirArbre();
        Patienter();
    }

    void VerifierModeleInitial() {
        ASSERT_EQ(document->m_pRacine->NbEnfants(), 1);
        EXPECT_EQ(document->m_pRacine->GetEnfant(0)->nom, "Avant");
        EXPECT_EQ(document->m_pRacine->nom, Texte(32810));
        EXPECT_FALSE(document->GetPathName().size() >= 11 &&
                     document->GetPathName().compare(document->GetPathName().size() - 11, 11,
                                                     ".sysbas.ray") == 0);
    }

    std::unique_ptr<COrvaneDoc> document;
    wxWeakRef<CMainFrame> frame;
    std::function<bool()> arretOriginal;
};

TEST_F(CommandeSysbasTest, OpensTheFileChosenAndShowsItsGroups) {
    ModeleInitial();
    Ouvrir(Donnee("groupes.sysbas"));
    CComposant* racine = document->m_pRacine;
    EXPECT_EQ(racine->nom, "SYSBAS MODEL");
    EXPECT_EQ(racine->commentaire, "Quen - 2014");
    ASSERT_EQ(racine->NbEnfants(), 3);
    EXPECT_TRUE(document->m_bModelePret);
    EXPECT_TRUE(document->IsModified());
    const std::string chemin = document->GetPathName();
    ASSERT_GE(chemin.size(), 11u);
    EXPECT_EQ(chemin.substr(chemin.size() - 11), ".sysbas.ray");
    EXPECT_EQ(document->GetTitle(), "groupes.sysbas.ray");
    const std::vector<DemandeFichier> demandes = FileReponsesFichierTest::Demandes();
    ASSERT_EQ(demandes.size(), 1u);
    EXPECT_TRUE(demandes[0].fichierExistant);
    EXPECT_FALSE(demandes[0].enregistrer);
    EXPECT_EQ(demandes[0].extensionDefaut, "sysbas");
    EXPECT_EQ(demandes[0].filtre, Texte(34956) + " (*.sysbas)|*.sysbas|(*.*)|*.*||");

    // The tree shows the model and its groups.
    const wxTreeItemId item = CArbreModeleWx::Item(racine->itemArbre);
    ASSERT_TRUE(item.IsOk());
    EXPECT_EQ(Arbre().GetItemText(item).utf8_string(), "SYSBAS MODEL");
    EXPECT_EQ(TextesEnfants(item), (std::vector<std::string>{"<1>  A", "<2>  D", "<3>  F"}));
    const std::vector<std::string> boites = FileReponsesTest::TextesMontres();
    EXPECT_TRUE(std::any_of(boites.begin(), boites.end(), [](const std::string& t) {
        return t.find("Shapes read: 6") != std::string::npos;
    }));
    // The materials of the model refer to the document's element table.
    ASSERT_GE(document->m_pMateriaux->GetTaille(), 3);
    EXPECT_EQ(document->m_pMateriaux->materiaux[1].tableElements, document->m_pTableElements.get());
}

TEST_F(CommandeSysbasTest, FailedOrStoppedImportsKeepTheModel) {
    ModeleInitial();
    Ouvrir(courant + "absent.sysbas");
    VerifierModeleInitial();

    Ouvrir(Donnee("pas_sysbas.xml"));
    VerifierModeleInitial();
    EXPECT_EQ(FileReponsesTest::DernierStatut(),
              SubstituerArguments(Texte(67503), {Donnee("pas_sysbas.xml")}));

    ArretImportSysbas() = [] { return true; };
    Ouvrir(Donnee("groupes.sysbas"));
    VerifierModeleInitial();

    // Cancelling the dialog changes nothing either.
    ArretImportSysbas() = arretOriginal;
    Ouvrir(std::string());
    VerifierModeleInitial();
}

TEST_F(CommandeSysbasTest, SmallPanelAssemblyIsBuiltWhereTheFilePutsIt) {
    Ouvrir(Donnee("panneau.sysbas"));
    CComposant* racine = document->m_pRacine;
    ASSERT_EQ(racine->NbEnfants(), 1);
    const std::vector<std::string> boites = FileReponsesTest::TextesMontres();
    EXPECT_TRUE(std::any_of(boites.begin(), boites.end(), [](const std::string& t) {
        return t.find("Shapes read: 4\nShapes built: 4 (100.0 %)") != std::string::npos;
    }));
    racine->MettreAJourMatrices();
    const std::vector<CComposant*> f = Feuilles(racine);
    ASSERT_EQ(f.size(), 10u);
    // The panel's group turns by 30 degrees about Z; the file is in centimetres.
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    const auto groupe = [&](double x, double y, double z) {
        return CDPoint(10 * (c * x - s * y), 10 * (s * x + c * y), 10 * z);
    };
    // The rectangle's prisms lie in z = 0 with their corners at the file's.
    EXPECT_POINT_NEAR(Monde(f[0], f[0]->coinsPrisme[0]), groupe(0, 0, 0), 1e-9);
    EXPECT_POINT_NEAR(Monde(f[0], f[0]->coinsPrisme[1]), groupe(20, 0, 0), 1e-9);
    EXPECT_POINT_NEAR(Monde(f[0], f[0]->coinsPrisme[2]), groupe(20, 10, 0), 1e-9);
    EXPECT_POINT_NEAR(Monde(f[1], f[1]->coinsPrisme[2]), groupe(0, 10, 0), 1e-9);
    // The plate with its window: two elements of one body and two voids each, in z = 10 mm.
    std::vector<CComposant*> elements;
    Elements(racine->GetEnfant(0), elements);
    ASSERT_EQ(elements.size(), 6u);
    for (size_t i = 2; i <= 3; ++i) {
        ASSERT_EQ(elements[i]->NbEnfants(), 3);
        EXPECT_GT(elements[i]->GetEnfant(0)->materiau, 0);
        for (const auto& p : elements[i]->enfants)
            for (const CDPoint& k : p->coinsPrisme) EXPECT_NEAR(Monde(p.get(), k).z, 10, 1e-9);
    }
    // The oblique strut from (0, 0, 1) to (10, 5, 9) cm, and the flange on its end.
    const CComposant* cylindre = f[8];
    EXPECT_POINT_NEAR(Monde(cylindre, CDPoint(0, 0, -cylindre->dim2 / 2)), groupe(0, 0, 1), 1e-9);
    EXPECT_POINT_NEAR(Monde(cylindre, CDPoint(0, 0, cylindre->dim2 / 2)), groupe(10, 5, 9), 1e-9);
    const CComposant* disque = f[9];
    EXPECT_POINT_NEAR(Monde(disque, CDPoint(0, 0, -disque->dim2 / 2)), groupe(10, 5, 9), 1e-9);
    EXPECT_EQ(disque->epaisseur, 15);
    EXPECT_EQ(cylindre->materiau, document->m_pMateriaux->materiaux.back().numero);
    EXPECT_EQ(document->m_pMateriaux->materiaux.back().nom, "Copper");
    frame->Refresh();
    Patienter(0.5);
}

}  // namespace
