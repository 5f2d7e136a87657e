// The axis and creation palettes in the real frame: expanded through their commands, the
// awaited axis chosen by a click into its edits, typed values, tab changes, selections made as
// picks make them, and the next-step command 6404.
#include <memory>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include "app/CListPointControle.h"
#include "app/COrvaneDoc.h"
#include "app/PalettesPoints.h"
#include "app/tests/EnvironnementTest.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CBarresDialogue.h"
#include "app/ui/CommandesCadre.h"
#include "construction/ui/CPtAxisDlg.h"
#include "construction/ui/CPtCreationDlg.h"
#include "construction/tests/FenetresEssai.h"
#include "construction/ui/CommandesConstruction.h"
#include "controls/tests/BoucleEvenements.h"
#include "controls/ui/CColorCEdit.h"
#include "controls/ui/CMyStatusBar.h"
#include "model/CComposant.h"
#include "platform/Ressources.h"
#include "view3d/ui/CGroupeVues.h"
#include "view3d/ui/COrvaneView.h"
#include "view3d/ui/VHoteVues.h"

namespace {

// The unnamed namespace keeps this helper local, so the one of the same name in the other test
// source does not clash at link time.
void ExpectPoint(const CDPoint& p, double x, double y, double z, double tol = 1e-9) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

// Builds a new document and main frame for each test, while wx itself starts and stops once for
// the suite. The tests drive the palettes through commands, synthetic clicks and typed text, then
// read the results from the document and its point list.
class PalettesPoints : public EnvironnementShell {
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
        // Builds the chain root, R1, E1, Box. The unique_ptr hands each component to its parent,
        // and the raw pointer returned is used to go one level down.
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R1");
        CComposant* region = document->m_pRacine->InsererEnfant(0, r);
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E1");
        CComposant* el = region->InsererEnfant(0, e);
        auto b = std::make_unique<CComposant>(CComposant::Boite, 0, "Box");
        boite = el->InsererEnfant(0, b);
        boite->DefinirBoite(10, 20, 30, 0, 1);
        // Runs once the whole chain and the box's dimensions are in place, before the frame is
        // built on the document.
        document->m_pRacine->MettreAJourMatrices();
        // The frame gets a plain pointer to the document, so the document must outlive it;
        // TearDown keeps that order.
        frame = new CMainFrame(document.get());
        ASSERT_TRUE(frame->EstCree());
        frame->MiseEnPlaceMenu();
        frame->SetQuatreVolets(false);
        frame->Show(true);
        frame->OnRafraichirArbre();
        // The condition never holds, so the wait runs its full time and lets pending window events
        // be handled.
        AttendreEvenements([] { return false; }, 0.2);
        // Setting a selection from code sends no choice event in wx, so the mode command is run
        // explicitly afterwards.
        frame->ComboMode()->SetSelection(1);
        ASSERT_TRUE(frame->ExecuterCommande(Commande::ModeConstruction));
        AttendreEvenements([] { return false; }, 0.2);
        axes = TrouverDescendant<CPtAxisDlg>(frame->BarrePoints(PALETTE_AXES));
        creation = TrouverDescendant<CPtCreationDlg>(frame->BarrePoints(PALETTE_CREATION));
        ASSERT_NE(axes, nullptr);
        ASSERT_NE(creation, nullptr);
        liste = document->m_pPointsControle.get();
    }
    void TearDown() override {
        // Destroy on a top-level wx window defers the deletion, so events are pumped before the
        // document goes; otherwise the frame could still be alive with a dangling document
        // pointer. The null test matters because TearDown also runs when SetUp stopped early.
        if (frame) frame->Destroy();
        AttendreEvenements([] { return false; }, 0.2);
        document.reset();
        EnvironnementShell::TearDown();
    }
    // Hands the event straight to the window's handlers, which have run when this returns. No
    // native click takes place, so the mouse does not move. The event object is set for handlers
    // that ask which window was clicked.
    static void Cliquer(wxWindow* w) {
        wxMouseEvent e(wxEVT_LEFT_DOWN);
        e.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(e);
    }
    static void Taper(CColorCEdit* e, const std::string& t) {
        // SetValue, unlike ChangeValue, sends the text event, so the palette reacts as it does to
        // typing.
        e->Edition()->SetValue(wxString::FromUTF8(t));
    }
    std::string Volet0() { return frame->BarreEtat()->GetVolet(0).Texte(true); }

    std::unique_ptr<COrvaneDoc> document;
    // The raw pointers below own nothing: the frame is released through Destroy, the palettes are
    // its descendants, and boite and liste belong to the document.
    CMainFrame* frame = nullptr;
    CComposant* boite = nullptr;
    CPtAxisDlg* axes = nullptr;
    CPtCreationDlg* creation = nullptr;
    CListPointControle* liste = nullptr;
};

}  // namespace

TEST_F(PalettesPoints, AxisPaletteTakesTypedAxesAndThePickedSegment) {
    ASSERT_TRUE(frame->ExecuterCommande(6471));
    EXPECT_TRUE(axes->Deployee());
    EXPECT_EQ(axes->boutonDeploiement->GetLabel(), "<");
    EXPECT_EQ(axes->saisies[0]->GetValeur(), "1.000000");
    EXPECT_EQ(axes->saisies[1]->GetValeur(), "0.0");

    // A click into axis 1's edits awaits it: blue with white text.
    Cliquer(axes->saisies[1]->Edition());
    EXPECT_EQ(axes->axes.axeActif, 1);
    EXPECT_EQ(axes->saisies[0]->GetCouleurFond(), CPtAxisDlg::kBleu);
    EXPECT_EQ(axes->saisies[0]->GetCouleurTexte(), 0xFFFFFFu);
    EXPECT_EQ(axes->saisies[3]->GetCouleurFond(), 0xFFFFFFu);

    // A typed 2 is no unit axis: the rotations are reset and the refusal shows.
    Taper(axes->saisies[0], "2");
    EXPECT_EQ(Volet0(), Texte(34331));
    EXPECT_EQ(document->m_anglesRepere[0], 0);
    EXPECT_EQ(document->m_axesRepere[0].Norme(), 0);
    // Restores (1, 0, 0), a unit axis again, which the steps below need as axis 1.
    Taper(axes->saisies[0], "1");

    // With the frame on and axis 2 awaited, a picked segment along z becomes axis 2.
    ASSERT_TRUE(frame->ExecuterCommande(6470));
    EXPECT_TRUE(document->m_bRepereTravail);
    Cliquer(axes->saisies[4]->Edition());
    EXPECT_EQ(axes->axes.axeActif, 2);
    ASSERT_TRUE(liste->AjouterSegment(CDPoint(0, 0, 0), CDPoint(0, 0, 5)));
    CrochetsPointsControle& k = frame->GetVueActive()->GetGroupe()->pointsControle;
    // Picks are coded as negative numbers: point i is -1 - i, and the segments follow after all
    // the points, so this is segment 0. The code depends on nbPoints and must be worked out after
    // the segment is added.
    ASSERT_TRUE(k.traiterSelectionVue({-1 - liste->nbPoints}, false, false));
    ExpectPoint(axes->axes.axes[1], 0, 0, 1);
    // Axis 3 is the cross product of the other two: (1, 0, 0) by (0, 0, 1) gives (0, -1, 0).
    ExpectPoint(axes->axes.axes[2], 0, -1, 0);
    // The pick was consumed as an axis and must not also remain as a selection.
    EXPECT_EQ(liste->nbSegmentsSelectionnes, 0);
    EXPECT_EQ(axes->saisies[5]->GetValeur(), "1.000000");
    // Turning y onto z about the unchanged x axis is a quarter turn, held in degrees.
    EXPECT_NEAR(document->m_anglesRepere[1], 90, 1e-9);

    // Reset: the standard frame, angles 0.
    ASSERT_TRUE(frame->ExecuterCommande(6484));
    ExpectPoint(axes->axes.axes[1], 0, 1, 0);
    EXPECT_EQ(document->m_anglesRepere[0], 0);
    EXPECT_EQ(document->m_anglesRepere[1], 0);
}

TEST_F(PalettesPoints, CreationPaletteTypedPointPreviewsAndIsCreatedByTheNextStep) {
    ASSERT_TRUE(frame->Palettes()->Deployee(PALETTE_CREATION));
    // The tool mode is the tab's index plus one: 1 here, 3 for the space page and 4 for the
    // selection page.
    EXPECT_EQ(document->m_nModeOutil, 1);
    Taper(creation->coord->saisies[0], "10");
    Taper(creation->coord->saisies[2], "5");
    // Two edits were typed but one point is previewed: each change replaces the preview. The y
    // edit was left alone and counts as 0.
    ASSERT_EQ(liste->pointsApercu.size(), 1u);
    ExpectPoint(liste->pointsApercu[0].position, 10, 0, 5);
    EXPECT_EQ(liste->nbPoints, 0);
    ASSERT_TRUE(frame->ExecuterCommande(6404));
    ASSERT_EQ(liste->nbPoints, 1);
    ExpectPoint(liste->points[0].position, 10, 0, 5);
    EXPECT_TRUE(liste->pointsApercu.empty());
    // Creating empties the preview and resets the edits, so the next typed point starts from zero.
    EXPECT_EQ(creation->coord->saisies[0]->GetValeur(), "0.00");
    EXPECT_EQ(creation->coord->etat->GetLabel().utf8_string(), Texte(34350));

    // Space page: two selected points, default fraction: their midpoint.
    creation->onglets->SetSelection(2);
    AttendreEvenements([] { return false; }, 0.1);
    EXPECT_EQ(document->m_nModeOutil, 3);
    liste->AjouterPoint(CDPoint(0, 0, 0));
    liste->AjouterPoint(CDPoint(9, 0, 0));
    CrochetsPointsControle& k = frame->GetVueActive()->GetGroupe()->pointsControle;
    // Point 0 is the (10, 0, 5) created above, so -2 and -3 are the two points just added. The
    // second argument is false to start a new selection and true to extend it.
    ASSERT_TRUE(k.traiterSelectionVue({-2}, false, false));
    ASSERT_TRUE(k.traiterSelectionVue({-3}, true, false));
    EXPECT_EQ(creation->coord->etat->GetLabel().utf8_string(), Texte(34349));
    ASSERT_EQ(liste->pointsApercu.size(), 1u);
    ExpectPoint(liste->pointsApercu[0].position, 4.5, 0, 0);
    // Typing alone refreshes the preview: thirds of 9 give the points at 3 and 6 that the command
    // then creates.
    Taper(creation->espace->denominateur, "3");
    ASSERT_EQ(liste->pointsApercu.size(), 2u);
    ASSERT_TRUE(frame->ExecuterCommande(6404));
    EXPECT_GE(liste->ChercherPoint(CDPoint(3, 0, 0)), 0);
    EXPECT_GE(liste->ChercherPoint(CDPoint(6, 0, 0)), 0);
    EXPECT_EQ(creation->espace->denominateur->GetValeur(), "2");
    EXPECT_EQ(liste->nbPointsSelectionnes, 0);

    // Escape in the view empties the selection.
    ASSERT_TRUE(k.traiterSelectionVue({-2}, false, false));
    ASSERT_TRUE(k.touche(27));
    EXPECT_EQ(liste->nbPointsSelectionnes, 0);

    // Collapsed through 6402 the bar ends its tool; expanded again it takes its tab's mode.
    ASSERT_TRUE(frame->ExecuterCommande(6402));
    EXPECT_FALSE(creation->Deployee());
    EXPECT_EQ(document->m_nModeOutil, 0);
    ASSERT_TRUE(frame->ExecuterCommande(6402));
    EXPECT_TRUE(creation->Deployee());
    // The tab was not changed while the bar was collapsed, so the mode returns to 3, the space
    // page, and not to 1.
    EXPECT_EQ(document->m_nModeOutil, 3);
    // Enter in a view creates for good: back on the coordinates page, a typed point.
    creation->onglets->SetSelection(0);
    AttendreEvenements([] { return false; }, 0.1);
    Taper(creation->coord->saisies[1], "-7");
    ASSERT_TRUE(k.touche(13));
    EXPECT_GE(liste->ChercherPoint(CDPoint(0, -7, 0)), 0);
}

TEST_F(PalettesPoints, SelectionPageTakesTheSelectedComponentsPointsAndEdges) {
    creation->onglets->SetSelection(3);
    AttendreEvenements([] { return false; }, 0.1);
    EXPECT_EQ(document->m_nModeOutil, 4);
    document->SetComposantSelectionne(boite);
    ASSERT_TRUE(frame->ExecuterCommande(6404));
    // The eight corners of the box. It is centred on the origin, so its 10 by 20 by 30 size puts
    // one corner at (5, 10, 15).
    EXPECT_EQ(liste->nbPoints, 8);
    EXPECT_GE(liste->ChercherPoint(CDPoint(5, 10, 15)), 0);
    // A region gives nothing.
    document->SetComposantSelectionne(boite->parent->parent);
    // The command succeeds even when the component yields no points; the unchanged count shows
    // that nothing was added.
    ASSERT_TRUE(frame->ExecuterCommande(6404));
    EXPECT_EQ(liste->nbPoints, 8);

    // A click by an edge from (0, 0, 0) to (10, 0, 0), kind 1: the edge as a segment.
    creation->select->ChoisirType(1);
    CrochetsPointsControle& k = frame->GetVueActive()->GetGroupe()->pointsControle;
    // The hook is a callable that may be empty, so it is checked before the call.
    ASSERT_TRUE(k.pointerVue);
    ASSERT_TRUE(k.pointerVue(CDPoint(0, 0, 0), CDPoint(10, 0, 0)));
    EXPECT_EQ(liste->nbSegments, 1);
    // The point the click gives, the middle of the edge for kind 1, becomes the document's current
    // point.
    EXPECT_EQ(document->EtatVue().pointCourant, CDPoint(5, 0, 0));
    EXPECT_EQ(k.choixSelectionPoint(), 1);
}
