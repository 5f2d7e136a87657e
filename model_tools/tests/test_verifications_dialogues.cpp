// The model checks through the real frame: the overlap detection dialog (command 33027) with its
// text progress bar, and the normals repair dialog (command 33026) with its tree of groups.
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include "app/COrvaneDoc.h"
#include "app/tests/EnvironnementTest.h"
#include "app/ui/CMainFrame.h"
#include "controls/tests/BoucleEvenements.h"
#include "controls/ui/CTextProgressCtrl.h"
#include "controls/ui/ComboTree.h"
#include "foundation/CTransformation.h"
#include "model/CComposant.h"
#include "model_tools/tests/MaillagesBoite.h"
#include "model_tools/ui/CChevauchementDlg.h"
#include "model_tools/ui/CRecalculNormaleDlg.h"
#include "model_tools/ui/CommandesModelTools.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

class Verifications : public EnvironnementShell {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemarrerWxPourTests());
        EnregistrerCommandesModelTools();
    }
    static void TearDownTestSuite() { ArreterWxPourTests(); }
    void SetUp() override {
        EnvironnementShell::SetUp();
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R1");
        region = document->m_pRacine->InsererEnfant(0, r);
        FileReponsesTest::Vider();
    }
    void TearDown() override {
        if (frame) {
            frame->DetacherDocument();
            frame->Destroy();
        }
        AttendreEvenements([&] { return !frame; }, 10);
        document.reset();
        EnvironnementShell::TearDown();
    }
    CComposant* Cube(const char* nom, double cote, double tx, double ty = 0) {
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, nom);
        CComposant* el = region->InsererEnfant(region->NbEnfants(), e);
        auto b = std::make_unique<CComposant>(CComposant::Boite, 0, "");
        CComposant* s = el->InsererEnfant(0, b);
        s->DefinirBoite(cote, cote, cote, 0, 1);
        s->materiau = 1;
        s->densite = 2.7;
        el->InsererTransformation(
            0, CTransformation(CTransformation::Translation, tx, ty, 0, 0, 0, 0, 0));
        return el;
    }
    void Ouvrir() {
        document->m_pRacine->MettreAJourMatrices();
        document->m_bModelePret = 1;
        frame = new CMainFrame(document.get());
        ASSERT_TRUE(frame->EstCree());
        frame->MiseEnPlaceMenu();
        frame->Show(true);
        frame->OnRafraichirArbre();
        AttendreEvenements([] { return false; }, 0.3);
    }
    static void Cliquer(wxWindow* b) {
        ASSERT_NE(b, nullptr);
        wxCommandEvent e(wxEVT_BUTTON, b->GetId());
        e.SetEventObject(b);
        b->ProcessWindowEvent(e);
    }
    static void Choisir(wxListBox* liste, int ligne) {
        liste->SetSelection(ligne);
        wxCommandEvent e(wxEVT_LISTBOX, liste->GetId());
        e.SetEventObject(liste);
        e.SetInt(ligne);
        liste->ProcessWindowEvent(e);
    }
    static std::vector<std::string> Lignes(wxListBox* l) {
        std::vector<std::string> v;
        for (unsigned i = 0; i < l->GetCount(); ++i) v.push_back(l->GetString(i).utf8_string());
        return v;
    }
    CChevauchementDlg* OuvrirDetection() {
        EXPECT_TRUE(frame->ExecuterCommande(33027));
        CChevauchementDlg* d = CChevauchementDlg::Courant();
        EXPECT_NE(d, nullptr);
        AttendreEvenements([] { return false; }, 0.2);
        return d;
    }
    // Starts the detection answering Yes, and waits for its end.
    static void Executer(CChevauchementDlg* d) {
        FileReponsesTest::Ajouter(IDYES);
        Cliquer(d->BoutonLancer());
        ASSERT_TRUE(AttendreEvenements([d] { return !d->EnCours(); }, 60));
    }

    // Starts the detection answering Yes, its worker held after the validity check until liberer.
    bool LancerBloque(CChevauchementDlg* d) {
        d->Moteur().crochetApresVerification = [this] {
            bloque = true;
            while (!liberer) wxMilliSleep(5);
        };
        FileReponsesTest::Ajouter(IDYES);
        Cliquer(d->BoutonLancer());
        return AttendreEvenements([this] { return bloque.load(); }, 30);
    }

    std::unique_ptr<COrvaneDoc> document;
    wxWeakRef<CMainFrame> frame;
    CComposant* region = nullptr;
    std::atomic<bool> liberer{false}, bloque{false};
};

TEST_F(Verifications, OverlapDialogListsTheOverlappingPairAndShowsItsCommonSolid) {
    CComposant* a = Cube("A", 10, 0);
    CComposant* b = Cube("B", 10, 6);
    CComposant* c = Cube("C", 10, 40);
    c->SetModeAffichage(CComposant::AffichageContours);  // the user's own setting, kept
    Ouvrir();
    CChevauchementDlg* d = OuvrirDetection();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->BoutonLancer()->GetLabel().utf8_string(), Texte(36183));
    EXPECT_FALSE(d->BoutonIntersection()->IsEnabled());

    // While the worker runs the frame refuses every command and the button stops.
    ASSERT_TRUE(LancerBloque(d));
    EXPECT_TRUE(frame->EstOccupe());
    EXPECT_FALSE(frame->ExecuterCommande(33023));
    EXPECT_EQ(d->BoutonLancer()->GetLabel().utf8_string(), Texte(36188));
    liberer = true;
    ASSERT_TRUE(AttendreEvenements([d] { return !d->EnCours(); }, 60));
    d->Moteur().crochetApresVerification = nullptr;
    EXPECT_FALSE(frame->EstOccupe());
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_EQ(FileReponsesTest::TextesMontres()[0], Texte(36182));

    const std::vector<std::string> bilan{"- 3 " + Texte(36178), "- 0 " + Texte(36179),
                                         "- 1 " + Texte(36180)};
    EXPECT_EQ(Lignes(d->ListeEtat()), bilan);
    const std::vector<std::string> paires{a->GetChemin(false) + " ==> ",
                                          "  - " + b->GetChemin(false)};
    EXPECT_EQ(Lignes(d->ListePaires()), paires);
    EXPECT_EQ(d->BoutonLancer()->GetLabel().utf8_string(), Texte(36183));
    EXPECT_FALSE(d->Progression()->IsEnabled());

    // The header shows A alone; the pair shows A and B, zoomed on A.
    Choisir(d->ListePaires(), 0);
    EXPECT_EQ(a->GetModeAffichage(), CComposant::AffichagePlein);
    EXPECT_EQ(b->GetModeAffichage(), CComposant::AffichageCache);
    EXPECT_FALSE(d->BoutonIntersection()->IsEnabled());
    Choisir(d->ListePaires(), 1);
    EXPECT_EQ(b->GetModeAffichage(), CComposant::AffichagePlein);
    EXPECT_EQ(c->GetModeAffichage(), CComposant::AffichageCache);
    EXPECT_EQ(frame->ComposantSelectionne(), a);
    ASSERT_TRUE(d->BoutonIntersection()->IsEnabled());

    Cliquer(d->BoutonIntersection());
    ASSERT_TRUE(AttendreEvenements([d] { return !d->EnCours(); }, 60));
    EXPECT_EQ(a->GetModeAffichage(), CComposant::AffichageContours);
    EXPECT_EQ(b->GetModeAffichage(), CComposant::AffichageContours);
    ASSERT_TRUE(document->EtatVue().chevauchementVu);
    const auto& commun = document->EtatVue().SolideChevauchement();
    ASSERT_TRUE(commun);
    EXPECT_EQ(commun->type, CComposant::SolideCAO);
    ASSERT_TRUE(commun->formeCAO && commun->formeCAO->maillage);
    EXPECT_GT(commun->formeCAO->maillage->NombreTriangles(), 0);
    EXPECT_NEAR(CalculerVolume(d->PaireDeLigne(1)->intersection), 400.0, 1e-6);  // 4 x 10 x 10 mm

    // Again through the command: the same dialog comes back.
    EXPECT_TRUE(frame->ExecuterCommande(33027));
    EXPECT_EQ(CChevauchementDlg::Courant(), d);

    // Closing puts the user's display modes back and drops the common solid.
    d->Fermer();
    AttendreEvenements([] { return false; }, 0.2);
    EXPECT_EQ(CChevauchementDlg::Courant(), nullptr);
    EXPECT_FALSE(document->EtatVue().chevauchementVu);
    EXPECT_EQ(a->GetModeAffichage(), CComposant::AffichagePlein);
    EXPECT_EQ(b->GetModeAffichage(), CComposant::AffichagePlein);
    EXPECT_EQ(c->GetModeAffichage(), CComposant::AffichageContours);
}

TEST_F(Verifications, DetectionRunsOnAModelReadBackFromItsFile) {
    Cube("A", 10, 0);
    Cube("B", 10, 6);
    Cube("C", 10, 40);
    const std::string chemin = installation + "overlaps.ray";
    ASSERT_TRUE(document->OnSaveDocument(chemin));
    // VOSTREL_MODELE_CHEVAUCHEMENT: where to keep a copy, for pictures of the dialog.
    if (const char* copie = std::getenv("VOSTREL_MODELE_CHEVAUCHEMENT")) {
        EXPECT_TRUE(document->OnSaveDocument(copie));
    }
    document = std::make_unique<COrvaneDoc>();
    ASSERT_TRUE(document->OnOpenDocument(chemin));
    Ouvrir();
    CChevauchementDlg* d = OuvrirDetection();
    ASSERT_NE(d, nullptr);
    Executer(d);
    ASSERT_EQ(d->ListePaires()->GetCount(), 2u);
    EXPECT_NE(d->ListePaires()->GetString(1).utf8_string().find("B"), std::string::npos);
    d->Fermer();
}

TEST_F(Verifications, DisjointBoxesGiveNoPair) {
    Cube("A", 10, 0);
    Cube("B", 10, 10);  // sharing a face
    Cube("C", 10, 0, 30);
    Ouvrir();
    CChevauchementDlg* d = OuvrirDetection();
    ASSERT_NE(d, nullptr);
    Executer(d);
    EXPECT_EQ(d->ListePaires()->GetCount(), 0u);
    EXPECT_EQ(Lignes(d->ListeEtat()).back(), "- 0 " + Texte(36180));
    d->Fermer();
}

TEST_F(Verifications, OneElementIsNotCheckedAndAsksNothing) {
    Cube("A", 10, 0);
    Ouvrir();
    CChevauchementDlg* d = OuvrirDetection();
    ASSERT_NE(d, nullptr);
    Cliquer(d->BoutonLancer());
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
    EXPECT_EQ(Lignes(d->ListeEtat()), (std::vector<std::string>{"", Texte(36181)}));
    EXPECT_FALSE(d->EnCours());
    // Answering No leaves the dialog idle.
    Cube("B", 10, 5);
    FileReponsesTest::Ajouter(IDNO);
    Cliquer(d->BoutonLancer());
    EXPECT_FALSE(d->EnCours());
    EXPECT_EQ(d->ListePaires()->GetCount(), 0u);
    d->Fermer();
}

TEST_F(Verifications, ClosingDuringARunClosesOnceTheWorkerHasStopped) {
    Cube("A", 10, 0);
    Cube("B", 10, 5);
    Cube("C", 10, -5);
    Ouvrir();
    CChevauchementDlg* d = OuvrirDetection();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(LancerBloque(d));
    d->Close();  // the window's close: a stop request
    AttendreEvenements([] { return false; }, 0.1);
    ASSERT_EQ(CChevauchementDlg::Courant(), d);
    EXPECT_EQ(Lignes(d->ListeEtat()).back(), Texte(36186));
    EXPECT_FALSE(d->BoutonLancer()->IsEnabled());
    liberer = true;
    ASSERT_TRUE(AttendreEvenements([] { return CChevauchementDlg::Courant() == nullptr; }, 60));
    EXPECT_FALSE(frame->EstOccupe());
    EXPECT_TRUE(frame->ExecuterCommande(33027));
    ASSERT_NE(CChevauchementDlg::Courant(), nullptr);
    CChevauchementDlg::Courant()->Fermer();
}

TEST_F(Verifications, FailingWorkerLeavesTheDialogIdleAndTheFrameUsable) {
    Cube("A", 10, 0);
    Cube("B", 10, 5);
    Ouvrir();
    CChevauchementDlg* d = OuvrirDetection();
    ASSERT_NE(d, nullptr);
    d->Moteur().crochetApresVerification = [] { throw std::runtime_error("kernel gone"); };
    Executer(d);
    EXPECT_FALSE(frame->EstOccupe());
    EXPECT_EQ(d->BoutonLancer()->GetLabel().utf8_string(), Texte(36183));
    EXPECT_TRUE(d->BoutonLancer()->IsEnabled());
    EXPECT_EQ(Lignes(d->ListeEtat()).back(), Format(Texte(78505).c_str(), "kernel gone"));
    EXPECT_TRUE(frame->ExecuterCommande(33027));
    d->Fermer();
}

// Ticks a group's check box as a click on its state icon does, in the drop-down tree just opened
// (left to the event loop, the virtual screen's focus change would close it at once).
void Cocher(ComboTree* arbre, const wxTreeItemId& item) {
    arbre->OuvrirListe();
    ComboTreeDropList* liste = arbre->GetListe();
    wxRect r;
    ASSERT_TRUE(liste->GetBoundingRect(item, r, true));
    const int y = r.y + r.height / 2;
    int x = r.x - 1;
    for (int flags = 0; x > 0; --x) {
        liste->HitTest(wxPoint(x, y), flags);
        if (flags & wxTREE_HITTEST_ONITEMSTATEICON) break;
    }
    ASSERT_GT(x, 0) << "no check box left of the label";
    wxMouseEvent clic(wxEVT_LEFT_DOWN);
    clic.SetPosition(wxPoint(x, y));
    clic.SetEventObject(liste);
    liste->ProcessWindowEvent(clic);
}

TEST_F(Verifications, NormalsDialogRepairsTheTickedSolidsAndTheirCacheFiles) {
    CComposant* s = AjouterSolideMaille(region, "Flipped", MaillageBoite(10, 20, 30, true));
    // The solid's mesh lives in its cache file, as after a model load.
    ASSERT_TRUE(document->CreerDossierTemporaire());
    ASSERT_TRUE(s->formeCAO->MettreEnCache("step"));
    s->etatMaillage = CComposant::MaillageEnCache;
    auto r2 = std::make_unique<CComposant>(CComposant::Region, 0, "R2");
    CComposant* autre = document->m_pRacine->InsererEnfant(1, r2);
    CComposant* intacte = AjouterSolideMaille(autre, "Untouched", MaillageBoite(5, 5, 5, true));
    Ouvrir();
    document->SetModifiedFlag(false);

    bool vu = false;
    auto* minuterie = new wxTimer();
    minuterie->Bind(wxEVT_TIMER, [&, minuterie](wxTimerEvent&) {
        CRecalculNormaleDlg* d = CRecalculNormaleDlg::Courant();
        if (!d || !d->IsModal()) return;
        minuterie->Stop();
        vu = true;
        // The checks in their own function, so that a failed one still ends the dialog.
        [&] {
            ComboTree* arbre = d->Arbre();
            const wxTreeItemId r1 = d->ElementDe(region);
            ASSERT_TRUE(r1.IsOk());
            EXPECT_FALSE(d->ElementDe(s).IsOk());  // solids have no item
            Cocher(arbre, r1);
            EXPECT_EQ(arbre->GetCoche(r1), 2);
            EXPECT_EQ(arbre->GetCoche(d->ElementDe(s->parent)), 2);  // the region's element follows
            arbre->FermerListe();
            // Only the element is handed over, not the region.
            ASSERT_EQ(d->ElementsChoisis(), (std::vector<CComposant*>{s->parent}));
            EXPECT_TRUE(static_cast<wxCheckBox*>(d->FindWindow(CRecalculNormaleDlg::ID_ORIENTATION))
                            ->GetValue());
            EXPECT_FALSE(static_cast<wxCheckBox*>(d->FindWindow(CRecalculNormaleDlg::ID_RECALCULER))
                             ->GetValue());
            static_cast<wxCheckBox*>(d->FindWindow(CRecalculNormaleDlg::ID_PAR_TRIANGLE))
                ->SetValue(true);
            FileReponsesTest::Vider();
            Cliquer(d->FindWindow(CRecalculNormaleDlg::ID_LANCER));
            EXPECT_FALSE(d->FindWindow(wxID_OK)->IsEnabled());
            EXPECT_TRUE(AttendreEvenements([d] { return !d->EnCours(); }, 60));
            EXPECT_TRUE(d->FindWindow(wxID_OK)->IsEnabled());
            EXPECT_EQ(d->BarreComposants()->GetPos(), 0);
        }();
        d->EndModal(wxID_OK);
    });
    minuterie->Start(20);
    EXPECT_TRUE(frame->ExecuterCommande(33026));
    delete minuterie;
    ASSERT_TRUE(vu);

    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_EQ(
        FileReponsesTest::TextesMontres()[0],
        "Calcul des normales terminé, 12 normale ont été inversé, 12 triangle ont été inversé, 0 normale ont "
        "été recalculé, 0 normale supprimé, 0 vertex supprimé");
    EXPECT_TRUE(document->IsModified());
    // The cache file holds the repaired mesh; the solid of the other region is as it was.
    ASSERT_EQ(s->formeCAO->RechargerMaillage("step"), 12);
    EXPECT_NEAR(VolumeSigne(*s->formeCAO->maillage, s->matrice), 6000.0, 1e-3);
    EXPECT_EQ(NormalesEnDesaccord(*s->formeCAO->maillage, s->matrice), 0);
    // (the views may have put its mesh into its cache file meanwhile)
    if (!intacte->formeCAO->maillage) {
        ASSERT_GT(intacte->formeCAO->RechargerMaillage("step"), 0);
    }
    EXPECT_NEAR(VolumeSigne(*intacte->formeCAO->maillage, intacte->matrice), -125.0, 1e-3);
}

TEST_F(Verifications, NormalsDialogWithNothingTickedReportsZeros) {
    AjouterSolideMaille(region, "Flipped", MaillageBoite(10, 10, 10, true));
    Ouvrir();
    document->SetModifiedFlag(false);
    auto* minuterie = new wxTimer();
    minuterie->Bind(wxEVT_TIMER, [&, minuterie](wxTimerEvent&) {
        CRecalculNormaleDlg* d = CRecalculNormaleDlg::Courant();
        if (!d || !d->IsModal()) return;
        minuterie->Stop();
        Cliquer(d->FindWindow(CRecalculNormaleDlg::ID_LANCER));
        EXPECT_TRUE(AttendreEvenements([d] { return !d->EnCours(); }, 60));
        d->EndModal(wxID_OK);
    });
    minuterie->Start(20);
    EXPECT_TRUE(frame->ExecuterCommande(33026));
    delete minuterie;
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_EQ(FileReponsesTest::TextesMontres()[0].rfind(
                  "Calcul des normales terminé, 0 normale ont été inversé, 0 ", 0),
              0u);
    EXPECT_FALSE(document->IsModified());
}

}  // namespace
