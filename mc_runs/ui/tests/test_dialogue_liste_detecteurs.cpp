// The detector list on a (virtual) display, opened by the frame's command on a model of a
// plate element and three detectors: its lines and count, show in tree, delete the selection
// (undoable), a detector deleted in the tree meanwhile, delete all, the nearest component,
// renaming after the surroundings (and not in French); and the rules behind it without window.
#include "app/tests/EnvironnementTest.h"
#include "app/tests/CadreEssai.h"
#include "controls/tests/ActionsControles.h"
#include "controls/tests/BoucleEvenements.h"

#include <memory>

#include <wx/listbox.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "foundation/Application.h"
#include "mc_runs/ui/CListeDetecteurDlg.h"
#include "mc_runs/ui/CommandesMcRuns.h"
#include "mc_runs/ui/NomsDetecteurs.h"
#include "sector_analysis/tests/ModeleDetecteurs.h"
#include "model/CComposant.h"
#include "platform/Ressources.h"

namespace {

constexpr int kCommande = 32823;

std::vector<std::string> Lignes(const CListeDetecteurDlg& d) {
    std::vector<std::string> l;
    for (unsigned i = 0; i < d.Liste()->GetCount(); ++i)
        l.push_back(d.Liste()->GetString(i).utf8_string());
    return l;
}

}  // namespace

class DialogueListeDetecteurs : public EnvironnementShell {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemarrerWxPourTests());
        EnregistrerCommandesMcRuns();
    }
    static void TearDownTestSuite() { ArreterWxPourTests(); }

    void SetUp() override {
        EnvironnementShell::SetUp();
        langue = LangueInterface;
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
    }
    void TearDown() override {
        LangueInterface = langue;
        if (frame) frame->Destroy();
        AttendreEvenements([&] { return !frame; }, 10);
        document.reset();
        EnvironnementShell::TearDown();
    }

    // Region "Shield" holding an aluminium plate element (box primitive at the origin) and the
    // detectors D1 (near the plate), D2 and D3 (far away, beside each other).
    void Modele() {
        CComposant* r = Ajouter(document->m_pRacine, CComposant::Region, "Shield");
        CComposant* e = Ajouter(r, CComposant::Element, "Plate");
        plaque = Ajouter(e, CComposant::Boite, "Plate box");
        plaque->DefinirBoite(10, 10, 1, -1, 1.0);
        plaque->materiau = 1;
        plaque->densite = 2.7;
        e->indexEnfantPrincipal = 0;
        d1 = Detecteur(r, "D1", 0, 0, 2);
        d2 = Detecteur(r, "D2", 500, 0, 0);
        d3 = Detecteur(r, "D3", 510, 0, 0);
        document->m_pRacine->MettreAJourMatrices();
        document->m_bModelePret = 1;
    }

    CListeDetecteurDlg* Ouvrir() {
        frame = OuvrirCadreEssai(document.get());
        return OuvrirDialogueEssai<CListeDetecteurDlg>(*frame, kCommande);
    }

    void Choisir(CListeDetecteurDlg& d, std::initializer_list<int> lignes) {
        d.Liste()->DeselectAll();
        for (int i : lignes) d.Liste()->SetSelection(i);
    }

    std::unique_ptr<COrvaneDoc> document;
    wxWeakRef<CMainFrame> frame;
    CComposant *plaque = nullptr, *d1 = nullptr, *d2 = nullptr, *d3 = nullptr;
    int langue = 0;
};

TEST_F(DialogueListeDetecteurs, EmptyModelShowsNoLineAndACountOfZero) {
    CListeDetecteurDlg* d = Ouvrir();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Liste()->GetCount(), 0u);
    EXPECT_EQ(TexteDe(d, CListeDetecteurDlg::ID_NOMBRE), "0 Detector(s)");
    // A second command brings the same window back.
    EXPECT_TRUE(frame->ExecuterCommande(kCommande));
    EXPECT_EQ(CListeDetecteurDlg::Courant(), d);
    d->Close(true);
    EXPECT_TRUE(AttendreEvenements([] { return CListeDetecteurDlg::Courant() == nullptr; }, 5));
}

TEST_F(DialogueListeDetecteurs, ShowDeleteAndUndoThroughTheFrame) {
    Modele();
    CListeDetecteurDlg* d = Ouvrir();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Lignes(*d), (std::vector<std::string>{"  1: D1", "  2: D2", "  3: D3"}));
    EXPECT_EQ(TexteDe(d, CListeDetecteurDlg::ID_NOMBRE), "3 Detector(s)");

    Choisir(*d, {1});
    Cliquer(d, CListeDetecteurDlg::ID_MONTRER);
    EXPECT_EQ(frame->ComposantSelectionne(), d2);

    Choisir(*d, {0, 2});
    Cliquer(d, CListeDetecteurDlg::ID_SUPPRIMER);
    EXPECT_EQ(Lignes(*d), (std::vector<std::string>{"  1: D2"}));
    // Each deletion is an undo entry of the frame: undoing both brings the three back.
    EXPECT_EQ(frame->AnnulerDerniereAction(2), 0);
    EXPECT_TRUE(d->Actualiser());
    EXPECT_EQ(Lignes(*d), (std::vector<std::string>{"  1: D1", "  2: D2", "  3: D3"}));
}

TEST_F(DialogueListeDetecteurs, ADetectorDeletedInTheTreeIsNotUsedByTheNextCommand) {
    Modele();
    CListeDetecteurDlg* d = Ouvrir();
    ASSERT_NE(d, nullptr);
    Choisir(*d, {2});
    // D3 goes through the frame's own delete, the list not told.
    ASSERT_NE(d3->itemArbre, nullptr);
    frame->ArbreModele()->SelectionnerElement(d3->itemArbre);
    frame->OnSupprimer(true);
    d3 = nullptr;
    Cliquer(d, CListeDetecteurDlg::ID_PROCHE);
    Cliquer(d, CListeDetecteurDlg::ID_MONTRER);
    EXPECT_EQ(Lignes(*d), (std::vector<std::string>{"  1: D1", "  2: D2"}));
    // The list also follows the model by itself.
    frame->ArbreModele()->SelectionnerElement(d2->itemArbre);
    frame->OnSupprimer(true);
    EXPECT_TRUE(AttendreEvenements([&] { return d->Liste()->GetCount() == 1; }, 5));
}

TEST_F(DialogueListeDetecteurs, DeleteAllEmptiesTheModelsDetectors) {
    Modele();
    CListeDetecteurDlg* d = Ouvrir();
    ASSERT_NE(d, nullptr);
    Cliquer(d, CListeDetecteurDlg::ID_SUPPRIMER_TOUT);
    EXPECT_EQ(d->Liste()->GetCount(), 0u);
    EXPECT_EQ(TexteDe(d, CListeDetecteurDlg::ID_NOMBRE), "0 Detector(s)");
    int n = 0;
    document->m_pRacine->ListerDetecteurs(n);
    EXPECT_EQ(n, 0);
    EXPECT_NE(plaque->parent, nullptr);  // the plate stays
}

TEST_F(DialogueListeDetecteurs, NearestComponentAndRenaming) {
    Modele();
    CListeDetecteurDlg* d = Ouvrir();
    ASSERT_NE(d, nullptr);
    Choisir(*d, {0});
    Cliquer(d, CListeDetecteurDlg::ID_PROCHE);
    EXPECT_EQ(frame->ComposantSelectionne(), plaque);

    ASSERT_TRUE(d->RenommageOffert());
    Cliquer(d, CListeDetecteurDlg::ID_RENOMMER);
    const std::string racine = document->m_pRacine->nom;
    // The plate's second ancestor is the region, its third the model root; it has no fourth.
    EXPECT_EQ(d1->nom, "D1 # Shield # " + racine);
    EXPECT_EQ(Lignes(*d)[0], "  1: D1 # Shield # " + racine);
}

TEST_F(DialogueListeDetecteurs, RenamingIsNotOfferedInFrench) {
    LangueInterface = LANGUE_FRANCAIS;
    Modele();
    CListeDetecteurDlg* d = Ouvrir();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->RenommageOffert());
    Cliquer(d, CListeDetecteurDlg::ID_RENOMMER);
    EXPECT_EQ(d1->nom, "D1");
}

TEST(NomsDetecteurs, RenamingSkipsANameThatWouldReachAHundredCharacters) {
    CComposant racine(CComposant::Structure, 0, "Top");
    CComposant* s = Ajouter(&racine, CComposant::Structure, "Bus");
    CComposant* r = Ajouter(s, CComposant::Region, std::string(60, 'r'));
    CComposant* e = Ajouter(r, CComposant::Element, "E");
    CComposant* b = Ajouter(e, CComposant::Boite, "B");
    CComposant* d = Ajouter(&racine, CComposant::Detecteur, std::string(39, 'd'));
    // 39 + 60 = 99 < 100: the region joins; then the name is 102 long and "Bus" and "Top" are
    // skipped.
    EXPECT_EQ(NomSelonVoisinage(*d, b), std::string(39, 'd') + " # " + std::string(60, 'r'));
    CComposant* d2 = Ajouter(&racine, CComposant::Detecteur, std::string(40, 'd'));
    // 40 + 60 = 100: the region is skipped, the structure still joins, then its parent.
    EXPECT_EQ(NomSelonVoisinage(*d2, b), std::string(40, 'd') + " # Bus # Top");
    // Without a component the cleaned name alone: repeated words go.
    CComposant* d3 = Ajouter(&racine, CComposant::Detecteur, "Cell Cell top");
    EXPECT_EQ(NomSelonVoisinage(*d3, nullptr), "Cell top");
}
