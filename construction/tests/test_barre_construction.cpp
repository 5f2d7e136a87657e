// The construction palette in the real frame: expanded through 6431, tabs chosen, points picked
// as the views pick them, clicks into input groups, typed values, the preview after each step,
// Enter and the next-step command 6432, the reset 6433, Escape, the oblique axis that switches
// the working frame on, and detectors.
#include <memory>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>

#include "app/CAction.h"
#include "app/CListPointControle.h"
#include "app/COrvaneDoc.h"
#include "app/PalettesPoints.h"
#include "app/tests/CadreEssai.h"
#include "app/tests/EnvironnementTest.h"
#include "app/ui/CBarresDialogue.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesCadre.h"
#include "construction/ui/CPtAxisDlg.h"
#include "construction/ui/CPtConstructionDlg.h"
#include "construction/tests/FenetresEssai.h"
#include "construction/ui/CommandesConstruction.h"
#include "controls/tests/BoucleEvenements.h"
#include "controls/ui/CColorCEdit.h"
#include "controls/ui/CMyStatusBar.h"
#include "model/CComposant.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "view3d/ui/CGroupeVues.h"
#include "view3d/ui/COrvaneView.h"
#include "view3d/ui/VHoteVues.h"

namespace {

class BarreConstruction : public EnvironnementShell {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemarrerWxPourTests());
        EnregistrerCommandesConstruction();
    }
    static void TearDownTestSuite() { ArreterWxPourTests(); }
    void SetUp() override {
        EnvironnementShell::SetUp();
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        document->m_pAction->DefinirBudget(1u << 30);
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R1");
        region = document->m_pRacine->InsererEnfant(0, r);
        region->InsererTransformation(
            0, CTransformation(CTransformation::Translation, 100, 0, 0, 0, 0, 0, 0));
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E1");
        element = region->InsererEnfant(0, e);
        document->m_pRacine->MettreAJourMatrices();
        frame = OuvrirCadreEssai(document.get());
        frame->ComboMode()->SetSelection(1);
        ASSERT_TRUE(frame->ExecuterCommande(Commande::ModeConstruction));
        AttendreEvenements([] { return false; }, 0.2);
        barre = TrouverDescendant<CPtConstructionDlg>(frame->BarrePoints(PALETTE_CONSTRUCTION));
        axes = TrouverDescendant<CPtAxisDlg>(frame->BarrePoints(PALETTE_AXES));
        ASSERT_NE(barre, nullptr);
        ASSERT_NE(axes, nullptr);
        liste = document->m_pPointsControle.get();
        // The element is the current component, its item selected in the tree.
        ASSERT_TRUE(element->SelectionnerDansArbre());
        AttendreEvenements([] { return false; }, 0.1);
        ASSERT_EQ(document->m_pComposantSelectionne, element);
        ASSERT_TRUE(frame->ExecuterCommande(6431));
        FileReponsesTest::Vider();
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        AttendreEvenements([] { return false; }, 0.2);
        document.reset();
        EnvironnementShell::TearDown();
    }
    // Points added and picked as clicks on their markers make it (Control adds).
    void Piquer(std::initializer_list<CDPoint> points) {
        CrochetsPointsControle& k = frame->GetVueActive()->GetGroupe()->pointsControle;
        for (const CDPoint& p : points) {
            liste->AjouterPoint(p);
            const int i = liste->ChercherPoint(p);
            ASSERT_GE(i, 0);
            ASSERT_TRUE(k.traiterSelectionVue({-(i + 1)}, true, false));
        }
    }
    static void Taper(CColorCEdit* e, const std::string& t) {
        e->Edition()->SetValue(wxString::FromUTF8(t));
    }
    static void Cliquer(wxWindow* w) {
        wxMouseEvent e(wxEVT_LEFT_DOWN);
        e.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(e);
    }
    void Onglet(int i) {
        barre->onglets->SetSelection(static_cast<size_t>(i));
        AttendreEvenements([] { return false; }, 0.1);
    }
    std::string Volet0() { return frame->BarreEtat()->GetVolet(0).Texte(true); }
    CComposant& Apercu() { return *document->m_pApercu; }
    int Entrees() { return document->m_pAction->NombreEntrees(); }
    static bool Bleue(CColorCEdit* e) {
        return e->GetCouleurFond() == 0xFF901E && e->GetCouleurTexte() == 0xFFFFFF;
    }

    std::unique_ptr<COrvaneDoc> document;
    CMainFrame* frame = nullptr;
    CComposant* region = nullptr;
    CComposant* element = nullptr;
    CPtConstructionDlg* barre = nullptr;
    CPtAxisDlg* axes = nullptr;
    CListPointControle* liste = nullptr;
};

}  // namespace

TEST_F(BarreConstruction, BoxPickedPreviewedBuiltAndReset) {
    ASSERT_TRUE(barre->Deployee());
    EXPECT_EQ(barre->boutonDeploiement->GetLabel(), "<");
    EXPECT_EQ(document->m_nModeOutil, 5);
    EXPECT_TRUE(barre->boutonReinitialiser->IsEnabled());
    EXPECT_EQ(barre->onglets->NombrePages(), 5);
    EXPECT_EQ(barre->onglets->GetPageText(0).utf8_string(), Texte(34336));
    CPtConstrBoiteDlg& page = *barre->boite;
    EXPECT_TRUE(Bleue(page.Saisie(6435)));
    EXPECT_FALSE(Bleue(page.Saisie(6441)));

    Piquer({CDPoint(100, 0, 0), CDPoint(110, 20, 30)});
    EXPECT_EQ(page.Saisie(6435)->GetValeur(), "105.000000");
    EXPECT_EQ(page.Saisie(6439)->GetValeur(), "20.000000");
    EXPECT_EQ(liste->nbPointsSelectionnes, 0);
    EXPECT_TRUE(Bleue(page.Saisie(6441)));
    EXPECT_FALSE(Bleue(page.Saisie(6435)));
    // The preview: a box in the frame of the element, its list undoing the region's placement.
    EXPECT_EQ(Apercu().type, CComposant::Boite);
    EXPECT_EQ(Apercu().parent, element);
    EXPECT_TRUE(document->EtatVue().apercuVu);
    ASSERT_EQ(Apercu().NbTransformations(), 2);
    EXPECT_EQ(*Apercu().transformations[0],
              CTransformation(CTransformation::Translation, -100, 0, 0, 0, 0, 0, 0));

    // Typing a side previews at once; a text that is not a number gives 0 and the refusal.
    Taper(page.Saisie(6438), "4");
    EXPECT_EQ(Apercu().dim1, 4);
    Taper(page.Saisie(6438), "abc");
    EXPECT_EQ(Volet0(), Texte(34332));
    EXPECT_FALSE(document->EtatVue().apercuVu);
    Taper(page.Saisie(6438), "10");
    EXPECT_EQ(Volet0(), Texte(57345));

    // Two more points for the wall; Enter in the view builds for good (the view leaves it to
    // the frame while the creation palette is collapsed).
    Piquer({CDPoint(0, 0, 0), CDPoint(0, 0, 2)});
    EXPECT_EQ(page.Saisie(6441)->GetValeur(), "2.000000");
    CrochetsPointsControle& k = frame->GetVueActive()->GetGroupe()->pointsControle;
    EXPECT_FALSE(k.touche(13));
    ASSERT_TRUE(frame->ToucheConstruction(13));
    ASSERT_EQ(element->NbEnfants(), 1);
    CComposant* b = element->GetEnfant(0);
    EXPECT_EQ(b->type, CComposant::Boite);
    EXPECT_EQ(b->epaisseur, 2);
    EXPECT_EQ(b->dim2, 20);
    ASSERT_EQ(b->NbTransformations(), 1);
    EXPECT_EQ(*b->transformations[0],
              CTransformation(CTransformation::Translation, 5, 10, 15, 0, 0, 0, 0));
    EXPECT_EQ(document->m_pComposantSelectionne, b);
    EXPECT_EQ(Entrees(), 1);
    EXPECT_EQ(Volet0(), Texte(57345));
    EXPECT_EQ(page.Saisie(6438)->GetValeur(), "0.000000");
    EXPECT_TRUE(Bleue(page.Saisie(6435)));

    // Enter with all sides 0: a message box, nothing added.
    ASSERT_TRUE(frame->ExecuterCommande(6432));
    ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
    EXPECT_EQ(FileReponsesTest::TextesMontres().back(), Texte(34332));
    EXPECT_EQ(element->NbEnfants(), 1);
    EXPECT_EQ(Entrees(), 1);

    // A click into the wall edit chooses its group; 6433 resets the page.
    Cliquer(page.Saisie(6441)->Edition());
    EXPECT_EQ(page.valeurs.groupe, 2);
    Taper(page.Saisie(6436), "7");
    ASSERT_TRUE(frame->ExecuterCommande(6433));
    EXPECT_EQ(page.Saisie(6436)->GetValeur(), "0.000000");
    EXPECT_EQ(page.valeurs.groupe, 1);
    EXPECT_EQ(Apercu().type, 0);

    // Undo takes the box away again.
    document->m_pAction->AnnulerDerniere();
    EXPECT_EQ(element->NbEnfants(), 0);
}

TEST_F(BarreConstruction, CylinderTabObliqueAxisAndCone) {
    Onglet(1);
    EXPECT_EQ(document->m_nModeOutil, 6);
    CPtConstrCylDlg& page = *barre->cylindre;
    Piquer({CDPoint(0, 0, 0), CDPoint(10, 10, 0)});
    EXPECT_EQ(page.valeurs.groupe, 3);
    // Only a height so far: no usable radius.
    EXPECT_EQ(Volet0(), Texte(34332));
    Piquer({CDPoint(0, 0, 0), CDPoint(3, 0, 0)});
    // Oblique: the working frame is switched on along the axis and the page previews in it.
    EXPECT_TRUE(document->m_bRepereTravail);
    EXPECT_TRUE(axes->Deployee());
    EXPECT_NEAR(axes->axes.axes[0].x, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(axes->axes.axes[0].y, std::sqrt(0.5), 1e-12);
    EXPECT_EQ(Volet0(), Texte(34334));
    EXPECT_EQ(Apercu().type, CComposant::CylindreX);
    EXPECT_NEAR(Apercu().dim2, std::sqrt(200.0), 1e-9);

    // A second, different radius: a cone whose angle edits are greyed.
    Taper(page.Saisie(6446), "30");
    EXPECT_EQ(Apercu().type, CComposant::PortionCylindreX);
    // The up arrow of 6465 (a delta of -1) adds a degree and previews at once.
    wxSpinEvent haut(wxEVT_SPIN_UP, 6465);
    haut.SetEventObject(page.spin1);
    page.spin1->GetEventHandler()->ProcessEvent(haut);
    EXPECT_EQ(page.Saisie(6446)->GetValeur(), "31.0");
    EXPECT_DOUBLE_EQ(Apercu().dim3, 31);
    Taper(page.Saisie(6445), "1.5");
    EXPECT_EQ(Apercu().type, CComposant::ConeX);
    EXPECT_EQ(page.Saisie(6446)->GetValeur(), "0.0");
    EXPECT_FALSE(page.Saisie(6446)->IsEnabled());
    EXPECT_DOUBLE_EQ(Apercu().dim1, 1.5);
    EXPECT_DOUBLE_EQ(Apercu().dim2, 3);
    ASSERT_TRUE(frame->ExecuterCommande(6432));
    ASSERT_EQ(element->NbEnfants(), 1);
    EXPECT_EQ(element->GetEnfant(0)->type, CComposant::ConeX);
    EXPECT_EQ(Entrees(), 1);
    EXPECT_TRUE(page.Saisie(6446)->IsEnabled());

    // Escape deselects every control point and keeps the values.
    Piquer({CDPoint(0, 0, 0)});
    Taper(page.Saisie(6442), "25");
    wxKeyEvent echap(wxEVT_CHAR_HOOK);
    echap.m_keyCode = WXK_ESCAPE;
    barre->GetEventHandler()->ProcessEvent(echap);
    EXPECT_EQ(liste->nbPointsSelectionnes, 0);
    EXPECT_EQ(page.valeurs.hauteur, 25);
}

TEST_F(BarreConstruction, DetectorsOnEachSelectedPointAndCollapse) {
    Onglet(2);
    Taper(barre->sphere->Saisie(6451), "4");
    EXPECT_TRUE(document->EtatVue().apercuVu);
    EXPECT_EQ(Apercu().type, CComposant::Sphere);
    EXPECT_EQ(Apercu().parent, element);
    // Another current component: the preview follows it at once.
    ASSERT_TRUE(document->m_pRacine->SelectionnerDansArbre());
    AttendreEvenements([] { return false; }, 0.1);
    EXPECT_EQ(Apercu().parent, document->m_pRacine);
    EXPECT_EQ(Apercu().type, CComposant::Sphere);
    ASSERT_TRUE(element->SelectionnerDansArbre());
    AttendreEvenements([] { return false; }, 0.1);
    // The detector tab clears the preview of the sphere.
    Onglet(4);
    EXPECT_EQ(document->m_nModeOutil, 9);
    EXPECT_FALSE(document->EtatVue().apercuVu);
    EXPECT_FALSE(barre->boutonReinitialiser->IsEnabled());
    Piquer({CDPoint(150, 0, 0), CDPoint(120, 1, 2), CDPoint(100, 0, 9)});
    EXPECT_EQ(barre->detecteurs->compte->GetLabel(), "3");
    ASSERT_TRUE(frame->ExecuterCommande(6432));
    ASSERT_EQ(element->NbEnfants(), 3);
    EXPECT_EQ(element->GetEnfant(0)->nom, "_3");
    EXPECT_EQ(element->GetEnfant(2)->nom, "_1");
    EXPECT_EQ(element->GetEnfant(2)->x, 50);
    EXPECT_EQ(Entrees(), 3);
    EXPECT_EQ(barre->detecteurs->compte->GetLabel(), "0");
    EXPECT_EQ(liste->nbPointsSelectionnes, 0);

    // Collapsed, the palette ends its tool and empties the preview.
    Onglet(2);
    EXPECT_TRUE(document->EtatVue().apercuVu);
    ASSERT_TRUE(frame->ExecuterCommande(6431));
    EXPECT_FALSE(barre->Deployee());
    EXPECT_EQ(document->m_nModeOutil, 0);
    EXPECT_FALSE(document->EtatVue().apercuVu);
    EXPECT_EQ(Apercu().type, 0);
}

TEST_F(BarreConstruction, EnterInThePageBuildsAndUndoLeavesThePreviewOnTheModel) {
    ASSERT_TRUE(document->m_pRacine->SelectionnerDansArbre());
    AttendreEvenements([] { return false; }, 0.1);
    Onglet(2);
    Taper(barre->sphere->Saisie(6451), "4");
    EXPECT_EQ(Apercu().parent, document->m_pRacine);
    // Enter in the page: the sphere goes under the root, in a new region and element.
    wxKeyEvent entree(wxEVT_CHAR_HOOK);
    entree.m_keyCode = WXK_RETURN;
    barre->GetEventHandler()->ProcessEvent(entree);
    AttendreEvenements([] { return false; }, 0.1);
    ASSERT_EQ(document->m_pRacine->NbEnfants(), 2);
    CComposant* sphere = document->m_pComposantSelectionne;
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->type, CComposant::Sphere);
    EXPECT_EQ(sphere->dim1, 4);
    EXPECT_EQ(Entrees(), 1);
    // The next preview hangs from the new element; undoing the build takes that element away.
    Taper(barre->sphere->Saisie(6451), "3");
    ASSERT_EQ(Apercu().parent, sphere->parent);
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Annuler));
    AttendreEvenements([] { return false; }, 0.2);
    EXPECT_EQ(document->m_pRacine->NbEnfants(), 1);
    const auto dansLeModele = [this](const CComposant* c) {
        std::vector<const CComposant*> pile{document->m_pRacine};
        while (!pile.empty()) {
            const CComposant* x = pile.back();
            pile.pop_back();
            if (x == c) return true;
            for (const auto& e : x->enfants) pile.push_back(e.get());
        }
        return false;
    };
    EXPECT_TRUE(Apercu().parent == nullptr || dansLeModele(Apercu().parent));
    frame->MettreAJourVues(3);
    AttendreEvenements([] { return false; }, 0.2);
}

TEST_F(BarreConstruction, PrismWaitsForItsThirdTrianglePoint) {
    Onglet(3);
    EXPECT_EQ(document->m_nModeOutil, 8);
    CPtConstrPrismDlg& page = *barre->prisme;
    EXPECT_TRUE(Bleue(page.Saisie(6453)));
    Piquer({CDPoint(100, 0, 0), CDPoint(100, 0, 20)});
    EXPECT_EQ(page.Saisie(6453)->GetValeur(), "20.000000");
    for (int id = 6455; id <= 6463; ++id) EXPECT_TRUE(Bleue(page.Saisie(id))) << id;
    Piquer({CDPoint(100, 0, 20), CDPoint(110, 0, 20)});
    EXPECT_EQ(liste->nbPointsSelectionnes, 2);
    EXPECT_EQ(page.valeurs.groupe, 2);
    Piquer({CDPoint(100, 10, 20)});
    EXPECT_EQ(page.valeurs.groupe, 3);
    // Picked at the far end, the triangle goes to the near end of the extrusion.
    EXPECT_EQ(Apercu().type, CComposant::PrismeZ);
    EXPECT_EQ(page.Saisie(6457)->GetValeur(), "0.000000");
    EXPECT_EQ(page.Saisie(6458)->GetValeur(), "110.000000");
    // A click into a corner edit chooses the triangle again.
    Cliquer(page.Saisie(6460)->Edition());
    EXPECT_EQ(page.valeurs.groupe, 2);
    ASSERT_TRUE(frame->ExecuterCommande(6432));
    ASSERT_EQ(element->NbEnfants(), 1);
    const CComposant* p = element->GetEnfant(0);
    EXPECT_EQ(p->type, CComposant::PrismeZ);
    EXPECT_EQ(p->dim1, 20);
    ASSERT_EQ(p->NbTransformations(), 1);
    EXPECT_EQ(*p->transformations[0],
              CTransformation(CTransformation::Translation, -100, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(Entrees(), 1);
    EXPECT_EQ(Volet0(), Texte(57345));
}
