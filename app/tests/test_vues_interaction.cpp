// Picking and the mouse, keys and view commands of the panes, through the real frame on the
// virtual screen: a model of two boxes and a sphere at known places.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <GL/gl.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/menu.h>
#include <wx/aui/auibar.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include "app/COrvaneDoc.h"
#include "app/tests/FixtureCadre.h"
#include "app/ui/CArbreModeleWx.h"
#include "app/ui/CBarresDialogue.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesCadre.h"
#include "app/ui/CommandesExternes.h"
#include "controls/tests/BoucleEvenements.h"
#include "controls/ui/CMyBar.h"
#include "foundation/CPosition.h"
#include "foundation/CTransformation.h"
#include "model/CComposant.h"
#include "app/CAction.h"
#include "platform/Ressources.h"
#include "view3d/ui/CGroupeVues.h"
#include "view3d/ui/COrvaneView.h"

namespace {

class VuesInteraction : public FixtureCadre {
protected:
    // Each test places or changes the model before it opens the frame.
    VuesInteraction() : FixtureCadre(false) {}

    void SetUp() override {
        FixtureCadre::SetUp();
        CComposant* racine = document->m_pRacine;
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        region = racine->InsererEnfant(0, r);
        a = Ajouter(CComposant::Boite, "A", CDPoint(-60, 0, 0));
        b = Ajouter(CComposant::Boite, "B", CDPoint(60, 0, 0));
        s = Ajouter(CComposant::Sphere, "S", CDPoint(0, 0, 50));
        document->m_bModelePret = 1;
        racine->MettreAJourMatrices();
    }

    CComposant* Ajouter(int32_t kind, const std::string& nom, const CDPoint& position) {
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E" + nom);
        CComposant* el = region->InsererEnfant(region->NbEnfants(), e);
        auto c = std::make_unique<CComposant>(kind, 0, nom);
        CComposant* composant = el->InsererEnfant(0, c);
        if (kind == CComposant::Boite) composant->DefinirBoite(30, 30, 30, 0, 1);
        else composant->DefinirSphere(15, 0, 1);
        composant->materiau = 1;
        composant->densite = 2.7;
        composant->InsererTransformation(
            0, CTransformation(CTransformation::Translation, position.x, position.y, position.z, 0,
                               0, 0, 0));
        return composant;
    }

    void Ouvrir() {
        ASSERT_NE(OuvrirCadre(), nullptr);
        Patienter(0.1);
        frame->RecentrerVues();
        Patienter(0.2);
        FileReponsesTest::Vider();
        vue = frame->GetVueActive();
        ASSERT_NE(vue, nullptr);
        ASSERT_EQ(vue->m_nTypeVue, 304);
        ASSERT_TRUE(vue->Dessiner());
    }

    static void Patienter(double secondes) {
        AttendreEvenements([] { return false; }, secondes);
    }

    CEtatVue& Etat() { return document->EtatVue(); }

    // Client position (y down) of a world point through the pane's last render.
    wxPoint Position(const CDPoint& p) {
        EXPECT_TRUE(vue->ActiverContexte());
        double x, y, z;
        vue->Projeter(p.x, p.y, p.z, &x, &y, &z);
        const wxSize t = vue->GetClientSize();
        return wxPoint(static_cast<int>(std::lround(x)), t.y - static_cast<int>(std::lround(y)));
    }

    void Souris(wxEventType type, const wxPoint& p, bool ctrl = false, bool droit = false) {
        wxMouseEvent e(type);
        e.SetPosition(p);
        e.SetControlDown(ctrl);
        e.m_rightDown = droit;
        e.SetEventObject(vue);
        vue->GetEventHandler()->ProcessEvent(e);
    }
    void Clic(const wxPoint& p) {
        Souris(wxEVT_LEFT_DOWN, p);
        Souris(wxEVT_LEFT_UP, p);
        // The single click is picked once the double-click delay has gone.
        Patienter(COrvaneView::DelaiClic() / 1000.0 + 0.15);
    }
    void DoubleClic(const wxPoint& p) {
        Souris(wxEVT_LEFT_DOWN, p);
        Souris(wxEVT_LEFT_UP, p);
        Souris(wxEVT_LEFT_DOWN, p);
        Souris(wxEVT_LEFT_DCLICK, p);
        Souris(wxEVT_LEFT_UP, p);
        Patienter(COrvaneView::DelaiClic() / 1000.0 + 0.15);
    }
    void Molette(const wxPoint& p, int rotation) {
        wxMouseEvent e(wxEVT_MOUSEWHEEL);
        e.SetPosition(p);
        e.m_wheelRotation = rotation;
        e.m_wheelDelta = 120;
        e.SetEventObject(vue);
        vue->GetEventHandler()->ProcessEvent(e);
    }
    void Touche(int code, bool ctrl = false) {
        wxKeyEvent e(wxEVT_KEY_DOWN);
        e.m_keyCode = code;
        e.SetControlDown(ctrl);
        e.SetEventObject(vue);
        vue->GetEventHandler()->ProcessEvent(e);
    }

    // The pane's picture as it is now (its back buffer after a fresh render).
    std::vector<unsigned char> Image() {
        EXPECT_TRUE(vue->Dessiner(false));
        const wxSize t = vue->GetClientSize() * vue->GetContentScaleFactor();
        std::vector<unsigned char> rgb(static_cast<size_t>(t.x) * t.y * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, t.x, t.y, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    }

    bool Active(int commande, bool* coche = nullptr) {
        wxUpdateUIEvent e(IdFenetre(commande));
        e.SetEventObject(frame);
        frame->ProcessWindowEvent(e);
        if (coche) *coche = e.GetChecked();
        return e.GetEnabled();
    }

    // A mouse event on the model tree (client coordinates), where a drag takes the mouse.
    void SourisArbre(wxEventType type, const wxPoint& p, bool ctrl = false, bool shift = false) {
        wxTreeCtrl& arbre = frame->BarreArbre()->Arbre();
        wxMouseEvent e(type);
        e.SetPosition(p);
        e.SetControlDown(ctrl);
        e.SetShiftDown(shift);
        e.SetEventObject(&arbre);
        arbre.GetEventHandler()->ProcessEvent(e);
    }
    // The tree's begin-drag notification for the component's item; true when the tree was let
    // run its own drag (it never should).
    bool CommencerGlissement(CComposant* c) {
        wxTreeCtrl& arbre = frame->BarreArbre()->Arbre();
        wxTreeEvent debut(wxEVT_TREE_BEGIN_DRAG, &arbre, CArbreModeleWx::Item(c->itemArbre));
        debut.SetPoint(wxPoint(5, 5));
        debut.Veto();  // as the tree sends it: its own drag runs only when allowed
        frame->GetEventHandler()->ProcessEvent(debut);
        return debut.IsAllowed();
    }
    // The middle of the component's tree label.
    wxPoint SurItem(CComposant* c) {
        wxRect r;
        EXPECT_TRUE(frame->BarreArbre()->Arbre().GetBoundingRect(CArbreModeleWx::Item(c->itemArbre),
                                                                 r, true));
        return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
    }

    CComposant* SelectionArbre() {
        wxTreeCtrl& arbre = frame->BarreArbre()->Arbre();
        return dynamic_cast<CArbreModeleWx*>(frame->ArbreModele())->Composant(arbre.GetSelection());
    }

    COrvaneView* vue = nullptr;
    CComposant* region = nullptr;
    CComposant *a = nullptr, *b = nullptr, *s = nullptr;
};

}  // namespace

// A double click on each component selects it in the document and in the tree, and the free
// pane turns about it from then on.
TEST_F(VuesInteraction, DoubleClickSelectsTheComponentUnderTheCursor) {
    Ouvrir();
    for (CComposant* c : {a, b, s}) {
        const CDPoint centre = c->matrice.Transformer(0, 0, 0);
        const wxPoint p = Position(centre);
        DoubleClic(p);
        EXPECT_EQ(document->m_pComposantSelectionne, c) << c->nom;
        EXPECT_EQ(SelectionArbre(), c) << c->nom;
        EXPECT_EQ(Etat().centreRotation, centre) << c->nom;
        EXPECT_FALSE(Etat().demandeRecentrage);
    }
}

// A single click on a surface moves the rotation centre onto that surface without moving the
// picture; the circle flashes for 500 ms. Empty space changes nothing.
TEST_F(VuesInteraction, SingleClickMovesTheRotationCentreOntoTheSurfaceAndKeepsThePicture) {
    Ouvrir();
    document->SetComposantSelectionne(b);
    const CDPoint centreAvant = Etat().centreRotation;
    Clic(wxPoint(3, 3));
    EXPECT_EQ(Etat().centreRotation, centreAvant);
    EXPECT_EQ(document->m_pComposantSelectionne, b);

    const std::vector<unsigned char> avant = Image();
    const wxPoint p = Position(a->matrice.Transformer(0, 0, 0));
    Souris(wxEVT_LEFT_DOWN, p);
    Souris(wxEVT_LEFT_UP, p);
    EXPECT_TRUE(vue->MinuterieActive(COrvaneView::kMinuterieClic));
    EXPECT_TRUE(AttendreEvenements([&] { return vue->m_bCercleRotation; }, 2));
    EXPECT_TRUE(vue->MinuterieActive(COrvaneView::kMinuterieCentre));
    EXPECT_EQ(document->m_pComposantSelectionne, b);  // a single click selects nothing
    const CDPoint c = Etat().centreRotation;
    // On the box of A (30 mm sides about x = -60): inside its box, on a face within a pixel.
    const double z = Etat().zoom;
    EXPECT_LE(std::fabs(c.x + 60), 15 + z);
    EXPECT_LE(std::fabs(c.y), 15 + z);
    EXPECT_LE(std::fabs(c.z), 15 + z);
    const double surFace =
        std::min({15 - std::fabs(c.x + 60), 15 - std::fabs(c.y), 15 - std::fabs(c.z)});
    EXPECT_LE(std::fabs(surFace), z);
    EXPECT_TRUE(AttendreEvenements([&] { return !vue->m_bCercleRotation; }, 2));
    const std::vector<unsigned char> apres = Image();
    ASSERT_EQ(avant.size(), apres.size());
    size_t differents = 0;
    for (size_t i = 0; i < avant.size(); i += 3)
        if (std::abs(avant[i] - apres[i]) > 2 || std::abs(avant[i + 1] - apres[i + 1]) > 2 ||
            std::abs(avant[i + 2] - apres[i + 2]) > 2)
            ++differents;
    EXPECT_LT(differents, avant.size() / 3 / 200) << "pixels moved";
}

// Pick classification against the real render: a 3 x 3 rectangle is a click, a 4-pixel-wide one
// a rectangle that only picks construction objects; a control point in front of a component
// wins and the component goes to the nearest-component output.
TEST_F(VuesInteraction, RectangleSizesAndControlPointsInFrontOfComponents) {
    Ouvrir();
    const CDPoint centre = a->matrice.Transformer(0, 0, 0);
    const wxPoint p = Position(centre);
    std::vector<int> noms;
    int proche = 0;
    ASSERT_TRUE(vue->ActiverContexte());
    vue->m_ptRectDebut = p - wxPoint(1, 1);
    vue->m_ptCourant = p + wxPoint(2, 2);
    vue->SelectionnerRectangle(noms, p.x, p.y, &proche, 1);
    ASSERT_EQ(noms.size(), 1u);
    EXPECT_EQ(noms[0], a->identifiant.Valeur());
    vue->m_ptCourant = p + wxPoint(3, 0);
    vue->SelectionnerRectangle(noms, p.x, p.y, &proche, 1);
    EXPECT_EQ(noms, std::vector<int>{0});

    // A control point drawn nearer to the viewer than A's face.
    CGroupeVues* g = vue->GetGroupe();
    ASSERT_NE(g, nullptr);
    frame->SetModeTravail(1);
    const CDPoint oeil =
        CDPoint(Etat().orientation[2], Etat().orientation[6], Etat().orientation[10]);
    const CDPoint devant(centre.x + 40 * oeil.x, centre.y + 40 * oeil.y, centre.z + 40 * oeil.z);
    auto point = [devant] {
        glLoadName(static_cast<GLuint>(-1));
        glPointSize(8);
        glBegin(GL_POINTS);
        glVertex3d(devant.x, devant.y, devant.z);
        glEnd();
    };
    g->pointsControle.dessiner = point;
    g->pointsControle.dessinerSelection = point;
    g->pointsControle.compter = [](int& P, int& S) { P = 1, S = 0; };
    const wxPoint q = Position(devant);
    vue->m_ptRectDebut = vue->m_ptCourant = q;
    proche = 0;
    vue->SelectionnerRectangle(noms, q.x, q.y, &proche, 1);
    ASSERT_EQ(noms.size(), 1u);
    EXPECT_EQ(noms[0], -1);
    EXPECT_EQ(proche, a->identifiant.Valeur());
    // A rectangle over it takes the control point only.
    vue->m_ptRectDebut = q - wxPoint(10, 10);
    vue->m_ptCourant = q + wxPoint(10, 10);
    vue->SelectionnerRectangle(noms, q.x, q.y, &proche, 1);
    EXPECT_EQ(noms, std::vector<int>{-1});
    g->pointsControle = CrochetsPointsControle();
}

// A stack of components deep enough to overflow the first selection buffer still picks.
TEST_F(VuesInteraction, ADenseModelOverflowingTheBufferStillPicks) {
    for (int i = 0; i < 400; ++i)
        Ajouter(CComposant::Boite, "D" + std::to_string(i), CDPoint(0, -200, 0));
    document->m_pRacine->MettreAJourMatrices();
    Ouvrir();
    const wxPoint p = Position(CDPoint(0, -200, 0));
    std::vector<int> noms;
    int proche = 0;
    ASSERT_TRUE(vue->ActiverContexte());
    vue->m_ptRectDebut = vue->m_ptCourant = p;
    vue->SelectionnerRectangle(noms, p.x, p.y, &proche, 1);
    ASSERT_EQ(noms.size(), 1u);
    EXPECT_GT(noms[0], 0);
    CDPoint ou;
    CComposant* c = vue->ChercherComposant(document->m_pRacine, noms[0], CMatrice(), ou);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->nom.substr(0, 1), "D");
}

TEST_F(VuesInteraction, ProjectionRoundTripAndFarPointsClamp) {
    Ouvrir();
    ASSERT_TRUE(vue->ActiverContexte());
    vue->AjusterVue(vue->GetClientSize().x, vue->GetClientSize().y);
    vue->DessinerScene();
    for (const CDPoint& p : {CDPoint(1, 2, 3), CDPoint(-60, 10, 5), CDPoint(0, 0, 0)}) {
        double x, y, z;
        vue->Projeter(p.x, p.y, p.z, &x, &y, &z);
        vue->DeProjeter(&x, &y, &z);
        EXPECT_NEAR(x, p.x, 1e-6);
        EXPECT_NEAR(y, p.y, 1e-6);
        EXPECT_NEAR(z, p.z, 1e-6);
    }
    double x, y, z;
    vue->Projeter(1e300, -1e300, 0, &x, &y, &z);
    for (double v : {x, y}) EXPECT_TRUE(v == 2147483647.0 || v == -2147483648.0) << v;
    CDPoint point, direction;
    EXPECT_FALSE(vue->PointSousCurseur(2, 2, &point, &direction));  // background only
    EXPECT_FALSE(vue->PointSousCurseur(vue->GetClientSize().x + 50, 10, &point, nullptr));
    EXPECT_FALSE(vue->PointSousCurseur(10, 10, nullptr, nullptr));
}

// Every zoom path changes the zoom by its factor and keeps it within its bounds.
TEST_F(VuesInteraction, ZoomPathsAndTheirBounds) {
    Ouvrir();
    const wxSize t = vue->GetClientSize();
    const wxPoint m(t.x / 2, t.y / 2);
    struct Cas {
        const char* quoi;
        std::function<void()> action;
        double facteur;
    };
    std::vector<Cas> cas = {
        {"wheel backwards", [&] { Molette(m, -120); }, 1.1},
        {"wheel forwards", [&] { Molette(m, 120); }, 1 / 1.1},
        {"middle drag down",
         [&] {
             Souris(wxEVT_MIDDLE_DOWN, m);
             Souris(wxEVT_MOTION, m + wxPoint(0, 5));
             Souris(wxEVT_MIDDLE_UP, m + wxPoint(0, 5));
         },
         1.1},
        {"middle drag up",
         [&] {
             Souris(wxEVT_MIDDLE_DOWN, m);
             Souris(wxEVT_MOTION, m - wxPoint(0, 5));
             Souris(wxEVT_MIDDLE_UP, m - wxPoint(0, 5));
         },
         1 / 1.1},
        {"up arrow", [&] { Touche(WXK_UP); }, 1 / 1.2},
        {"down arrow", [&] { Touche(WXK_DOWN); }, 1.2},
        {"four panes and back",
         [&] {
             frame->ExecuterCommande(Commande::QuatreVues);
             frame->ExecuterCommande(Commande::QuatreVues);
         },
         1.0},
    };
    for (const Cas& c : cas) {
        const double avant = Etat().zoom;
        c.action();
        EXPECT_NEAR(Etat().zoom, avant * c.facteur, avant * 1e-12) << c.quoi;
        EXPECT_FALSE(Etat().zoom < CEtatVue::kZoomMin || Etat().zoom > CEtatVue::kZoomMax);
    }
    EXPECT_EQ(document->m_nModeSouris, 400);
    Etat().zoom = 2e20;
    Molette(m, -120);
    Touche(WXK_DOWN);
    EXPECT_EQ(Etat().zoom, 2e20);
    Etat().zoom = 1e-7;
    Molette(m, 120);
    Touche(WXK_UP);
    EXPECT_EQ(Etat().zoom, 1e-7);
}

// The zoom window: two clicks, dragged either way, give the same zoom; a zero rectangle keeps
// the zoom.
TEST_F(VuesInteraction, ZoomWindowEitherWayAndZeroRectangle) {
    Ouvrir();
    const wxSize t = vue->GetClientSize();
    auto fenetre = [&](wxPoint p1, wxPoint p2) {
        ASSERT_TRUE(frame->ExecuterCommande(32720));
        EXPECT_EQ(document->m_nModeSouris, 407);
        Souris(wxEVT_LEFT_DOWN, p1);
        Souris(wxEVT_LEFT_UP, p1);
        Souris(wxEVT_MOTION, p2);
        Souris(wxEVT_LEFT_DOWN, p2);
        Souris(wxEVT_LEFT_UP, p2);
        EXPECT_EQ(Etat().etatZoomFenetre, 0);
        EXPECT_EQ(document->m_nModeSouris, 400);
    };
    const double z0 = Etat().zoom;
    fenetre(wxPoint(20, 20), wxPoint(120, 60));
    const double z1 = Etat().zoom;
    EXPECT_NEAR(z1, z0 * 100 / t.x, z0 * 1e-12);
    Etat().zoom = z0;
    fenetre(wxPoint(120, 60), wxPoint(20, 20));
    EXPECT_DOUBLE_EQ(Etat().zoom, z1);
    Etat().zoom = z0;
    fenetre(wxPoint(50, 50), wxPoint(50, 50));
    EXPECT_DOUBLE_EQ(Etat().zoom, z0);
}

// Ctrl with keypad 6 in a mirrored fixed pane moves the selection one zoom unit along the
// pane's unmirrored right axis (+Y for the X pane); undo brings it back.
TEST_F(VuesInteraction, CtrlKeypadNudgesTheSelectionAlongTheUnmirroredAxis) {
    Ouvrir();
    frame->ExecuterCommande(Commande::Vue301);
    vue = frame->GetVueActive();
    ASSERT_EQ(vue->m_nTypeVue, 301);
    EXPECT_TRUE(Active(Commande::VueSeule));
    ASSERT_TRUE(frame->ExecuterCommande(Commande::VueSeule));
    ASSERT_TRUE(vue->m_bInverse);
    document->SetComposantSelectionne(b);
    document->m_pRacine->MettreAJourMatrices();
    const CDPoint avant = b->matrice.Transformer(0, 0, 0);
    Touche(WXK_NUMPAD6, true);
    document->m_pRacine->MettreAJourMatrices();
    const CDPoint apres = b->matrice.Transformer(0, 0, 0);
    EXPECT_NEAR(apres.y - avant.y, Etat().zoom, 1e-9);
    EXPECT_NEAR(apres.x, avant.x, 1e-9);
    EXPECT_NEAR(apres.z, avant.z, 1e-9);
    frame->AnnulerDerniereAction(1);
    CComposant* b2 = document->m_pRacine->RechercherParNom("B")[0];
    document->m_pRacine->MettreAJourMatrices();
    EXPECT_EQ(b2->matrice.Transformer(0, 0, 0), avant);
}

TEST_F(VuesInteraction, ViewCommandsAndTheirStates) {
    Ouvrir();
    // Mirroring is refused in the free pane; the zoom-in and zoom-out tools have no command.
    EXPECT_FALSE(Active(Commande::VueSeule));
    EXPECT_FALSE(Active(32712));
    EXPECT_FALSE(Active(32713));
    EXPECT_FALSE(Active(32714));  // the ruler is for fixed panes
    bool coche = false;
    EXPECT_TRUE(Active(32719, &coche));
    EXPECT_TRUE(coche);
    // A pane-kind command from the pane of that kind does nothing.
    const double zoom = Etat().zoom;
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Vue304));
    EXPECT_EQ(frame->GetVueActive(), vue);
    EXPECT_FALSE(frame->QuatreVolets());
    // Another kind shows that pane alone and keeps the zoom.
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Vue302));
    EXPECT_EQ(frame->GetVueActive()->m_nTypeVue, 302);
    EXPECT_FALSE(frame->QuatreVolets());
    EXPECT_DOUBLE_EQ(Etat().zoom, zoom);
    EXPECT_EQ(Etat().centreVuesFixes, Etat().centreRotation);
    EXPECT_TRUE(Active(32714));
    ASSERT_TRUE(frame->ExecuterCommande(32714));
    EXPECT_EQ(document->m_nModeSouris, 408);
    EXPECT_TRUE(Active(32714, &coche));
    EXPECT_TRUE(coche);
    // Hidden lines disable the ruler.
    ASSERT_TRUE(frame->ExecuterCommande(32721));
    EXPECT_FALSE(Active(32714));
    ASSERT_TRUE(frame->ExecuterCommande(32721));
    // Four panes: the active pane takes the kind of its place; back to one, the kinds follow the
    // creation order again.
    ASSERT_TRUE(frame->ExecuterCommande(Commande::QuatreVues));
    EXPECT_TRUE(frame->QuatreVolets());
    EXPECT_DOUBLE_EQ(Etat().zoom, 2 * zoom);
    ASSERT_TRUE(frame->ExecuterCommande(Commande::QuatreVues));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(frame->GetVue(i / 2, i % 2)->m_nTypeVue, 301 + i);
    EXPECT_DOUBLE_EQ(Etat().zoom, zoom);
}

TEST_F(VuesInteraction, SelectionCommandsShowIsolateAndCentre) {
    Ouvrir();
    document->SetComposantSelectionne(nullptr);
    for (int c : {32840, 32841, 32922, 32977}) EXPECT_FALSE(Active(c)) << c;
    frame->BarreArbre()->Arbre().SelectItem(CArbreModeleWx::Item(a->itemArbre));
    ASSERT_EQ(document->m_pComposantSelectionne, a);
    for (int c : {32840, 32841, 32922, 32977}) EXPECT_TRUE(Active(c)) << c;
    ASSERT_TRUE(frame->ExecuterCommande(32840));
    EXPECT_EQ(b->GetModeAffichage(), CComposant::AffichageCache);
    EXPECT_EQ(a->GetModeAffichage(), CComposant::AffichagePlein);
    EXPECT_TRUE(document->IsModified());
    ASSERT_TRUE(frame->ExecuterCommande(32922));
    EXPECT_EQ(Etat().centreRotation, CDPoint(-60, 0, 0));
    EXPECT_EQ(Etat().decalageVueLibre, CDPoint());
    // 30 mm cube: the diagonal over 1.1 times the smaller side.
    const wxSize t = vue->GetClientSize();
    const double attendu = std::sqrt(3.0) * 30 / (1.1 * std::min(t.x, t.y));
    EXPECT_NEAR(Etat().zoom, attendu, attendu * 1e-3);
    // Hidden components are not picked.
    const wxPoint p = Position(b->matrice.Transformer(0, 0, 0));
    std::vector<int> noms;
    int proche = 0;
    vue->m_ptRectDebut = vue->m_ptCourant = p;
    ASSERT_TRUE(vue->ActiverContexte());
    vue->SelectionnerRectangle(noms, p.x, p.y, &proche, 1);
    EXPECT_EQ(noms, std::vector<int>{0});
}

namespace {

// The tree of the model as names, depth first, with each group's children in brackets.
std::string Forme(const CComposant* c) {
    std::string s = c->nom;
    if (!c->enfants.empty()) {
        s += "[";
        for (const auto& e : c->enfants) s += Forme(e.get()) + " ";
        s += "]";
    }
    return s;
}

std::string TextePressePapiers() {
    std::string texte;
    if (wxTheClipboard->Open()) {
        wxTextDataObject donnees;
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(donnees))
            texte = donnees.GetText().utf8_string();
        wxTheClipboard->Close();
    }
    return texte;
}

}  // namespace

// A drop moves the sub-tree in memory with one undo step and leaves the clipboard alone; Ctrl
// copies with new identifiers; a drop onto the item itself or below it is refused.
TEST_F(VuesInteraction, TreeDropMovesOrCopiesInMemoryWithOneUndoStep) {
    auto r2 = std::make_unique<CComposant>(CComposant::Region, 0, "R2");
    CComposant* region2 = document->m_pRacine->InsererEnfant(1, r2);
    Ouvrir();
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject("the user's text"));
    wxTheClipboard->Close();
    const std::string avant = Forme(document->m_pRacine);
    const int entrees = document->m_pAction->NombreEntrees();
    CComposant* eb = b->parent;
    const int idB = b->identifiant.Valeur();

    // A move of an element into the other region, dragged in the tree and released over it.
    EXPECT_FALSE(CommencerGlissement(eb));
    ASSERT_TRUE(frame->GlissementEnCours());
    SourisArbre(wxEVT_MOTION, SurItem(region2));
    SourisArbre(wxEVT_LEFT_UP, SurItem(region2));
    EXPECT_FALSE(frame->GlissementEnCours());
    EXPECT_EQ(eb->parent, region2);
    EXPECT_EQ(b->identifiant.Valeur(), idB);
    EXPECT_NE(b->itemArbre, nullptr);
    EXPECT_EQ(document->m_pAction->NombreEntrees(), entrees + 1);
    EXPECT_EQ(TextePressePapiers(), "the user's text");
    frame->AnnulerDerniereAction(1);
    EXPECT_EQ(Forme(document->m_pRacine), avant);
    EXPECT_EQ(document->m_pAction->NombreEntrees(), entrees);
    EXPECT_EQ(dynamic_cast<CArbreModeleWx*>(frame->ArbreModele())
                  ->Composant(CArbreModeleWx::Item(b->itemArbre)),
              b);

    // A leaf dropped on a region gets the element it needs; undo takes that element away too.
    ASSERT_TRUE(frame->DeposerElementArbre(region2, b, false));
    EXPECT_EQ(b->parent->parent, region2);
    EXPECT_EQ(eb->NbEnfants(), 0);
    frame->AnnulerDerniereAction(1);
    EXPECT_EQ(Forme(document->m_pRacine), avant);
    EXPECT_EQ(b->parent, eb);

    // Ctrl copies: new identifiers, the same material; the original stays.
    ASSERT_TRUE(frame->DeposerElementArbre(region2, eb, true));
    ASSERT_EQ(region2->NbEnfants(), 1);
    CComposant* copieB = region2->GetEnfant(0)->GetEnfant(0);
    ASSERT_NE(copieB, nullptr);
    EXPECT_EQ(copieB->nom, "B");
    EXPECT_EQ(copieB->materiau, b->materiau);
    EXPECT_EQ(b->parent, eb);
    Image();  // drawn: the copy gets identifiers of its own
    EXPECT_NE(copieB->identifiant.Valeur(), 0);
    EXPECT_NE(copieB->identifiant.Valeur(), b->identifiant.Valeur());
    frame->AnnulerDerniereAction(1);
    EXPECT_EQ(Forme(document->m_pRacine), avant);

    // Onto itself or a child: message 34867 and no change.
    FileReponsesTest::Vider();
    EXPECT_FALSE(frame->DeposerElementArbre(b, eb, false));
    EXPECT_FALSE(frame->DeposerElementArbre(eb, eb, true));
    EXPECT_FALSE(frame->DeposerElementArbre(eb, region, false));
    EXPECT_EQ(Forme(document->m_pRacine), avant);
    EXPECT_EQ(document->m_pAction->NombreEntrees(), entrees);
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 3u);
    EXPECT_EQ(FileReponsesTest::TextesMontres()[0], Texte(34867));
    EXPECT_EQ(TextePressePapiers(), "the user's text");
}

namespace {

// The angle in degrees of the turn that takes orientation a to orientation b (column-major).
double AngleEntre(const std::array<double, 16>& a, const std::array<double, 16>& b) {
    double trace = 0;  // trace of b a^T
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            trace += b[static_cast<size_t>(4 * k + i)] * a[static_cast<size_t>(4 * k + i)];
    return std::acos(std::clamp((trace - 1) / 2, -1.0, 1.0)) * 180 / 3.14159265358979323846;
}

}  // namespace

// A left drag in the free pane: inside the inner circle the picture turns by 270 t / R degrees,
// outside it rolls by 90 t / R degrees about the viewing axis.
TEST_F(VuesInteraction, TrackballDragTurnsOrRollsByTheTravel) {
    Ouvrir();
    const wxSize t = vue->GetClientSize();
    const int R = std::min(t.x, t.y);
    ASSERT_TRUE(vue->ActiverContexte());
    double cx, cy, cz;
    const CDPoint& c = Etat().centreRotation;
    vue->Projeter(c.x, c.y, c.z, &cx, &cy, &cz);
    const wxPoint centre(static_cast<int>(cx), t.y - static_cast<int>(cy));
    struct Cas {
        const char* quoi;
        wxPoint depart, arrivee;
        int etat;
        double angle;
    } cas[] = {
        {"inside: turn", centre, centre + wxPoint(20, 0), 3, 270.0 * 20 / R},
        {"outside: roll", centre + wxPoint(R / 2, 0), centre + wxPoint(R / 2, -24), 2,
         90.0 * 24 / R},
    };
    for (const Cas& k : cas) {
        const std::array<double, 16> avant = Etat().orientation;
        Souris(wxEVT_LEFT_DOWN, k.depart);
        Souris(wxEVT_MOTION, k.arrivee);
        EXPECT_EQ(vue->EtatGauche(), k.etat) << k.quoi;
        EXPECT_EQ(document->m_nModeSouris, 406) << k.quoi;
        Souris(wxEVT_LEFT_UP, k.arrivee);
        EXPECT_EQ(vue->EtatGauche(), 0);
        EXPECT_EQ(document->m_nModeSouris, 400);
        EXPECT_NEAR(AngleEntre(avant, Etat().orientation), k.angle, 0.05) << k.quoi;
        EXPECT_FALSE(vue->MinuterieActive(COrvaneView::kMinuterieClic)) << "a drag is not a click";
    }
}

// Enter in a pane in construction mode validates the shown point-tool bars, each through its
// own command: the transformation bar through 6490, not the creation bar's 6404.
TEST_F(VuesInteraction, EnterValidatesEachShownPointBarThroughItsOwnCommand) {
    static std::map<int, int> appels;
    appels.clear();
    for (int c : {6404, 6432, 6490})
        EnregistrerCommandeExterne(c, [c](CMainFrame&) { ++appels[c]; });
    Ouvrir();
    frame->SetModeTravail(1);
    frame->AppliquerModeConstruction();
    for (int i = 1; i <= 3; ++i) ASSERT_NE(frame->BarrePoints(i), nullptr);
    frame->Gestionnaire().GetPane(frame->BarrePoints(1)).Hide();
    frame->Gestionnaire().GetPane(frame->BarrePoints(2)).Hide();
    frame->Gestionnaire().GetPane(frame->BarrePoints(3)).Show();
    frame->Gestionnaire().Update();
    Touche(WXK_RETURN);
    EXPECT_EQ(appels[6490], 1);
    EXPECT_EQ(appels[6404], 0);
    EXPECT_EQ(appels[6432], 0);
    frame->Gestionnaire().GetPane(frame->BarrePoints(1)).Show();
    frame->Gestionnaire().Update();
    Touche(WXK_NUMPAD_ENTER);
    EXPECT_EQ(appels[6490], 2);
    EXPECT_EQ(appels[6404], 1);
    // Outside construction mode Enter validates nothing.
    frame->SetModeTravail(0);
    Touche(WXK_RETURN);
    EXPECT_EQ(appels[6490], 2);
}

// Names of track points and segments select their point or report on their segment; a name
// past the last track, or one that matches no component, changes nothing.
TEST_F(VuesInteraction, TrackAndUnknownNamesThroughThePickApplication) {
    Ouvrir();
    CEtatVue& d = Etat();
    d.traces.vues = true;
    d.traces.traces.resize(2);
    auto point = [](double x, double y, double z) {
        CPosition p;
        p.x = x, p.y = y, p.z = z;
        return p;
    };
    d.traces.traces[0].entier1 = 22;
    d.traces.traces[0].entier2 = 1;
    d.traces.traces[0].Ajouter(point(0, 0, 0));
    d.traces.traces[0].Ajouter(point(10, 0, 0));
    d.traces.traces[1].Ajouter(point(5, 5, 5));
    d.traces.traces[1].Ajouter(point(5, 5, 25));
    d.traces.traces[1].Ajouter(point(5, 5, 45));
    FileReponsesTest::Vider();
    // Segment 2: the second of the second track, from (5, 5, 25) to (5, 5, 45).
    EXPECT_TRUE(vue->SelectionnerObjets({-1000000000 - 2}, false, false));
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    const std::string rapport = FileReponsesTest::TextesMontres()[0];
    EXPECT_NE(rapport.find(Texte(34301) + " = "), std::string::npos) << rapport;
    EXPECT_NE(rapport.find("45.00000"), std::string::npos) << rapport;
    EXPECT_EQ(d.pointCourant, CDPoint(5, 5, 35));  // short: its middle
    EXPECT_TRUE(d.demandeRecentrage);
    d.demandeRecentrage = false;
    // Point 3: the second point of the second track.
    EXPECT_TRUE(vue->SelectionnerObjets({-1000000 - 3}, false, false));
    EXPECT_EQ(d.pointCourant, CDPoint(5, 5, 25));
    // Past the last track: no report, the picked point unchanged.
    FileReponsesTest::Vider();
    vue->SelectionnerObjets({-1000000000 - 3}, false, false);
    vue->SelectionnerObjets({-1000000 - 5}, false, false);
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
    EXPECT_EQ(d.pointCourant, CDPoint(5, 5, 25));
    // A name that matches no component selects nothing.
    document->SetComposantSelectionne(b);
    d.demandeRecentrage = false;
    EXPECT_FALSE(vue->SelectionnerObjets({987654}, false, false));
    EXPECT_EQ(document->m_pComposantSelectionne, b);
    EXPECT_FALSE(d.demandeRecentrage);
    // A sector ray name highlights that ray.
    d.traces.vues = false;
    d.secteurs.vu = true;
    EXPECT_FALSE(vue->SelectionnerObjets({-8}, false, false));
    EXPECT_EQ(vue->m_nRayonEnEvidence, 7);
}

// The ray through one component for the point tools: its first surface and outward normal, and
// nothing when it misses or aims at another component's place.
TEST_F(VuesInteraction, RayThroughOneComponentGivesItsFirstSurface) {
    Ouvrir();
    CDPoint point, normale;
    ASSERT_TRUE(
        frame->TirerRayonComposant(CDPoint(-60, 5, 100), CDPoint(0, 0, -1), a, point, normale));
    EXPECT_EQ(point, CDPoint(-60, 5, 15));
    EXPECT_EQ(normale, CDPoint(0, 0, 1));
    ASSERT_TRUE(
        frame->TirerRayonComposant(CDPoint(100, 0, 0), CDPoint(-1, 0, 0), a, point, normale));
    EXPECT_EQ(point, CDPoint(-45, 0, 0));  // B on the way is not the aim
    EXPECT_FALSE(
        frame->TirerRayonComposant(CDPoint(60, 0, 100), CDPoint(0, 0, -1), a, point, normale));
    EXPECT_FALSE(frame->TirerRayonComposant(CDPoint(-60, 0, 100), CDPoint(0, 0, -1), nullptr, point,
                                            normale));
}

// In a fixed pane the move tool drags the selection with the mouse along the pane's axes, and
// the right button pans the pane; each stops at the release.
TEST_F(VuesInteraction, FixedPaneDragsTheSelectionAndPansWithTheRightButton) {
    Ouvrir();
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Vue302));
    vue = frame->GetVueActive();
    ASSERT_EQ(vue->m_nTypeVue, 302);
    frame->BarreArbre()->Arbre().SelectItem(CArbreModeleWx::Item(b->itemArbre));
    ASSERT_EQ(document->m_pComposantSelectionne, b);
    ASSERT_TRUE(frame->ExecuterCommande(Commande::OutilDeplacement));
    ASSERT_EQ(document->m_nModeSouris, 404);
    const wxSize t = vue->GetClientSize();
    const wxPoint m(t.x / 2, t.y / 2);
    document->m_pRacine->MettreAJourMatrices();
    const CDPoint avant = b->matrice.Transformer(0, 0, 0);
    const double z = Etat().zoom;
    Souris(wxEVT_LEFT_DOWN, m);
    Souris(wxEVT_MOTION, m + wxPoint(10, 4));
    Souris(wxEVT_LEFT_UP, m + wxPoint(10, 4));
    document->m_pRacine->MettreAJourMatrices();
    const CDPoint apres = b->matrice.Transformer(0, 0, 0);
    // Pane Y: right is +X, down is -Z.
    EXPECT_NEAR(apres.x - avant.x, 10 * z, 1e-9);
    EXPECT_NEAR(apres.z - avant.z, -4 * z, 1e-9);
    EXPECT_NEAR(apres.y, avant.y, 1e-9);
    EXPECT_FALSE(vue->MinuterieActive(COrvaneView::kMinuterieClic));

    const CDPoint centre = Etat().centreVuesFixes;
    Souris(wxEVT_RIGHT_DOWN, m, false, true);
    EXPECT_EQ(document->m_nModeSouris, 403);
    Souris(wxEVT_MOTION, m + wxPoint(6, 0), false, true);
    Souris(wxEVT_RIGHT_UP, m + wxPoint(6, 0));
    EXPECT_EQ(document->m_nModeSouris, 400);
    // The picture follows the mouse: the centre moves the other way.
    EXPECT_NEAR(Etat().centreVuesFixes.x - centre.x, -6 * z, 1e-9);
    Souris(wxEVT_MOTION, m + wxPoint(30, 0));
    EXPECT_NEAR(Etat().centreVuesFixes.x - centre.x, -6 * z, 1e-9);
}

// As a new user would: rotate the model, pick a component, drag its tree item into another
// region, undo; the model is as it was.
TEST_F(VuesInteraction, RotatePickDragUndoLeavesTheModelAsItWas) {
    auto r2 = std::make_unique<CComposant>(CComposant::Region, 0, "R2");
    CComposant* region2 = document->m_pRacine->InsererEnfant(1, r2);
    Ouvrir();
    const std::string avant = Forme(document->m_pRacine);
    const wxSize t = vue->GetClientSize();
    const wxPoint m(t.x / 2, t.y / 2);
    Souris(wxEVT_LEFT_DOWN, m);
    Souris(wxEVT_MOTION, m + wxPoint(0, 15));
    Souris(wxEVT_LEFT_UP, m + wxPoint(0, 15));
    ASSERT_TRUE(vue->Dessiner());
    DoubleClic(Position(s->matrice.Transformer(0, 0, 0)));
    ASSERT_EQ(document->m_pComposantSelectionne, s);
    ASSERT_EQ(SelectionArbre(), s);
    ASSERT_TRUE(frame->DeposerElementArbre(region2, s->parent, false));
    EXPECT_EQ(s->parent->parent, region2);
    frame->ExecuterCommande(Commande::Annuler);
    EXPECT_EQ(Forme(document->m_pRacine), avant);
    EXPECT_EQ(document->m_pAction->NombreEntrees(), 0);
}

// During a tree drag the item hovered for 750 ms opens, and the drop ends the drag steps.
TEST_F(VuesInteraction, TreeDragOpensTheItemHoveredFor750Milliseconds) {
    Ouvrir();
    wxTreeCtrl& arbre = frame->BarreArbre()->Arbre();
    const wxTreeItemId eb = CArbreModeleWx::Item(b->parent->itemArbre);
    arbre.Collapse(eb);
    Patienter(0.1);
    EXPECT_FALSE(CommencerGlissement(s->parent));
    ASSERT_TRUE(frame->GlissementEnCours());
    const wxPoint sur = SurItem(b->parent);
    const auto t0 = std::chrono::steady_clock::now();
    frame->PasGlissementArbre(sur, t0);
    frame->PasGlissementArbre(sur, t0 + std::chrono::milliseconds(700));
    EXPECT_FALSE(arbre.IsExpanded(eb));
    frame->PasGlissementArbre(sur, t0 + std::chrono::milliseconds(760));
    EXPECT_TRUE(arbre.IsExpanded(eb));
    // Leaving the item and coming back starts the hover time again.
    frame->PasGlissementArbre(wxPoint(sur.x, -50), t0 + std::chrono::milliseconds(800));
    frame->PasGlissementArbre(sur, t0 + std::chrono::milliseconds(900));
    frame->PasGlissementArbre(sur, t0 + std::chrono::milliseconds(1500));
    EXPECT_TRUE(arbre.IsExpanded(eb));
    frame->PasGlissementArbre(sur, t0 + std::chrono::milliseconds(1700));
    EXPECT_FALSE(arbre.IsExpanded(eb));
    // The right button ends the drag without a drop.
    const std::string avant = Forme(document->m_pRacine);
    SourisArbre(wxEVT_RIGHT_DOWN, sur);
    EXPECT_FALSE(frame->GlissementEnCours());
    EXPECT_EQ(Forme(document->m_pRacine), avant);
}

// The drag shows the item's image, highlights the item under it and holds the tree's mouse; the
// middle or the right button cancels it: nothing moves, the dragged item is selected again.
TEST_F(VuesInteraction, TreeDragShowsItsImageAndTheMiddleOrRightButtonCancelsIt) {
    auto r2 = std::make_unique<CComposant>(CComposant::Region, 0, "R2");
    CComposant* region2 = document->m_pRacine->InsererEnfant(1, r2);
    Ouvrir();
    CTreeCtrlDrag& arbre = frame->BarreArbre()->Arbre();
    const std::string avant = Forme(document->m_pRacine);
    const int entrees = document->m_pAction->NombreEntrees();
    const wxTreeItemId cible = CArbreModeleWx::Item(region2->itemArbre);
    for (const wxEventType bouton : {wxEVT_MIDDLE_DOWN, wxEVT_RIGHT_DOWN}) {
        SCOPED_TRACE(bouton == wxEVT_MIDDLE_DOWN ? "middle" : "right");
        EXPECT_FALSE(CommencerGlissement(b->parent));
        ASSERT_TRUE(frame->GlissementEnCours());
        EXPECT_NE(arbre.GetImageGlissement(), nullptr);
        EXPECT_EQ(wxWindow::GetCapture(), &arbre);
        EXPECT_FALSE(arbre.GetItemBackgroundColour(cible).IsOk());
        frame->PasGlissementArbre(SurItem(region2), std::chrono::steady_clock::now());
        EXPECT_TRUE(arbre.GetItemBackgroundColour(cible).IsOk()) << "the target is not highlighted";
        // Moves and other buttons are the drag's: the tree's own handling does not see them.
        SourisArbre(wxEVT_MOTION, SurItem(a->parent));
        EXPECT_TRUE(frame->GlissementEnCours());
        SourisArbre(bouton, SurItem(region2));
        EXPECT_FALSE(frame->GlissementEnCours());
        EXPECT_EQ(arbre.GetImageGlissement(), nullptr);
        EXPECT_EQ(wxWindow::GetCapture(), nullptr);
        EXPECT_FALSE(arbre.GetItemBackgroundColour(cible).IsOk());
        EXPECT_EQ(SelectionArbre(), b->parent);
        EXPECT_EQ(Forme(document->m_pRacine), avant);
        EXPECT_EQ(document->m_pAction->NombreEntrees(), entrees);
        // A release after the cancel drops nothing.
        SourisArbre(wxEVT_LEFT_UP, SurItem(region2));
        EXPECT_EQ(Forme(document->m_pRacine), avant);
    }
    // A rebuilt tree ends a drag under way, without a drop.
    EXPECT_FALSE(CommencerGlissement(b->parent));
    frame->PasGlissementArbre(SurItem(region2), std::chrono::steady_clock::now());
    frame->OnRafraichirArbre();
    EXPECT_FALSE(frame->GlissementEnCours());
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    EXPECT_EQ(Forme(document->m_pRacine), avant);
}

// The drag's steps run on their own every 25 ms: the item under the pointer becomes the target.
TEST_F(VuesInteraction, TreeDragFollowsThePointerOnItsOwn) {
    auto r2 = std::make_unique<CComposant>(CComposant::Region, 0, "R2");
    CComposant* region2 = document->m_pRacine->InsererEnfant(1, r2);
    Ouvrir();
    CTreeCtrlDrag& arbre = frame->BarreArbre()->Arbre();
    EXPECT_FALSE(CommencerGlissement(b->parent));
    ASSERT_TRUE(frame->GlissementEnCours());
    wxUIActionSimulator souris;
    const wxTreeItemId i2 = CArbreModeleWx::Item(region2->itemArbre),
                       ia = CArbreModeleWx::Item(a->parent->itemArbre);
    souris.MouseMove(arbre.ClientToScreen(SurItem(region2)));
    EXPECT_TRUE(AttendreEvenements([&] { return arbre.GetItemBackgroundColour(i2).IsOk(); }, 1.0));
    souris.MouseMove(arbre.ClientToScreen(SurItem(a->parent)));
    EXPECT_TRUE(AttendreEvenements([&] { return arbre.GetItemBackgroundColour(ia).IsOk(); }, 1.0));
    EXPECT_FALSE(arbre.GetItemBackgroundColour(i2).IsOk());
    SourisArbre(wxEVT_RIGHT_DOWN, SurItem(a->parent));
    EXPECT_FALSE(frame->GlissementEnCours());
}

// Shift in the tree during a drag opens or closes the target; Delete ends the drag before the
// dragged item goes, and a later release drops nothing.
TEST_F(VuesInteraction, TreeDragShiftTogglesTheTargetAndDeleteEndsTheDrag) {
    Ouvrir();
    wxTreeCtrl& arbre = frame->BarreArbre()->Arbre();
    const wxTreeItemId eb = CArbreModeleWx::Item(b->parent->itemArbre);
    arbre.Collapse(eb);
    const auto Touche = [&](int code) {
        wxTreeEvent e(wxEVT_TREE_KEY_DOWN, &arbre);
        wxKeyEvent touche(wxEVT_KEY_DOWN);
        touche.m_keyCode = code;
        e.SetKeyEvent(touche);
        arbre.GetEventHandler()->ProcessEvent(e);
    };
    EXPECT_FALSE(CommencerGlissement(s->parent));
    frame->PasGlissementArbre(SurItem(b->parent), std::chrono::steady_clock::now());
    Touche(WXK_SHIFT);
    EXPECT_TRUE(arbre.IsExpanded(eb));
    Touche(WXK_SHIFT);
    EXPECT_FALSE(arbre.IsExpanded(eb));
    CComposant* es = s->parent;
    const int avant = region->NbEnfants();
    Touche(WXK_DELETE);
    EXPECT_FALSE(frame->GlissementEnCours());
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    ASSERT_EQ(region->NbEnfants(), avant - 1);
    for (int i = 0; i < region->NbEnfants(); ++i) EXPECT_NE(region->GetEnfant(i), es);
    SourisArbre(wxEVT_LEFT_UP, SurItem(b->parent));
    EXPECT_EQ(region->NbEnfants(), avant - 1);
}

// The release's keys: Ctrl alone copies, Ctrl with Shift and no key move; the drop goes to the
// item last under the drag.
TEST_F(VuesInteraction, TreeDropCopiesWithCtrlAloneAndMovesOtherwise) {
    auto r2 = std::make_unique<CComposant>(CComposant::Region, 0, "R2");
    CComposant* region2 = document->m_pRacine->InsererEnfant(1, r2);
    Ouvrir();
    const std::string avant = Forme(document->m_pRacine);
    const struct {
        bool ctrl, shift, copie;
    } cas[] = {
        {true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
    CComposant* eb = b->parent;
    for (const auto& k : cas) {
        SCOPED_TRACE(std::string(k.ctrl ? "ctrl " : "") + (k.shift ? "shift" : ""));
        EXPECT_FALSE(CommencerGlissement(eb));
        frame->PasGlissementArbre(SurItem(region2), std::chrono::steady_clock::now());
        SourisArbre(wxEVT_LEFT_UP, SurItem(region2), k.ctrl, k.shift);
        ASSERT_EQ(region2->NbEnfants(), 1);
        EXPECT_EQ(region2->GetEnfant(0) == eb, !k.copie);
        EXPECT_EQ(eb->parent == region, k.copie);
        EXPECT_EQ(region2->GetEnfant(0)->nom, eb->nom);
        frame->AnnulerDerniereAction(1);
        ASSERT_EQ(Forme(document->m_pRacine), avant);
    }
}

// Past the tree's left or right edge the tree scrolls one column that way while there is more
// to see; above or below it by more than 10 pixels, one line.
TEST_F(VuesInteraction, TreeDragScrollsSidewaysAndUpAndDown) {
    for (int i = 0; i < 60; ++i)
        Ajouter(
            CComposant::Boite,
            "a box with a long name that the narrow tree cannot show whole " + std::to_string(i),
            CDPoint(0, 0, 200 + i));
    Ouvrir();
    CTreeCtrlDrag& arbre = frame->BarreArbre()->Arbre();
    arbre.ExpandAllChildren(CArbreModeleWx::Item(region->itemArbre));
    arbre.Scroll(0, 0);
    Patienter(0.1);
    const wxSize t = arbre.GetClientSize();
    ASSERT_LT(t.x, arbre.GetVirtualSize().x);
    ASSERT_LT(t.y, arbre.GetVirtualSize().y);
    EXPECT_FALSE(CommencerGlissement(a->parent));
    const auto Vue = [&] {
        int x = 0, y = 0;
        arbre.GetViewStart(&x, &y);
        return wxPoint(x, y);
    };
    const auto maintenant = std::chrono::steady_clock::now();
    const struct {
        wxPoint point, vue;  // the step's point, the view start after it
    } cas[] = {
        {{-5, t.y / 2}, {0, 0}},                                  // left, nothing to the left
        {{t.x + 5, t.y / 2}, {1, 0}},                             // right: one column
        {{t.x + 5, t.y / 2}, {2, 0}},  {{-1, t.y / 2}, {1, 0}},   // left: back one
        {{t.x / 2, -5}, {1, 0}},                                  // above by 5: not enough
        {{t.x / 2, t.y + 11}, {1, 1}},                            // below by 11: one line
        {{t.x / 2, t.y + 11}, {1, 2}}, {{t.x / 2, -11}, {1, 1}},  // above by 11: one line up
        {{-5, -11}, {0, 0}},                                      // both at once
        {{t.x / 2, -11}, {0, 0}},                                 // at the top already
    };
    for (const auto& k : cas) {
        frame->PasGlissementArbre(k.point, maintenant);
        EXPECT_EQ(Vue(), k.vue) << k.point.x << "," << k.point.y;
    }
    // At the right end the tree stops scrolling that way.
    for (int i = 0; i < 500; ++i) frame->PasGlissementArbre(wxPoint(t.x + 5, t.y / 2), maintenant);
    const int fin = Vue().x;
    frame->PasGlissementArbre(wxPoint(t.x + 5, t.y / 2), maintenant);
    EXPECT_EQ(Vue().x, fin);
    EXPECT_GT(fin, 2);
    SourisArbre(wxEVT_RIGHT_DOWN, wxPoint(5, 5));
    EXPECT_FALSE(frame->GlissementEnCours());
}

// In the four-pane layout a press of any button makes its pane the active one, so that the
// right button's menu and the pane commands act on the pane pressed.
TEST_F(VuesInteraction, AnyButtonPressedInAPaneMakesItActive) {
    Ouvrir();
    frame->SetQuatreVolets(true);
    Patienter(0.2);
    const struct {
        int ligne, colonne;
        wxEventType bas, haut;
    } cas[] = {{0, 0, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP},
               {0, 1, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP},
               {1, 0, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP},
               {1, 1, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP},
               {0, 1, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP}};
    for (const auto& c : cas) {
        COrvaneView* v = frame->GetVue(c.ligne, c.colonne);
        ASSERT_NE(v, nullptr);
        SCOPED_TRACE(v->m_nTypeVue);
        vue = v;
        const wxPoint milieu(v->GetClientSize().x / 2, v->GetClientSize().y / 2);
        Souris(c.bas, milieu, false, c.bas == wxEVT_RIGHT_DOWN);
        Souris(c.haut, milieu);
        EXPECT_EQ(frame->GetVueActive(), v);
    }
    Patienter(COrvaneView::DelaiClic() / 1000.0 + 0.15);
}

// The four pane-kind buttons of the main tool bar are shown in the single-pane layout and hidden
// in the four-pane layout, whichever way the layout is reached.
TEST_F(VuesInteraction, PaneKindButtonsShowOnlyInTheSinglePaneLayout) {
    Ouvrir();
    wxAuiToolBar* barre = frame->BarreOutils(2);
    ASSERT_NE(barre, nullptr);
    const auto montres = [&] {
        int n = 0;
        for (int c : {Commande::Vue301, Commande::Vue302, Commande::Vue303, Commande::Vue304})
            n += barre->FindTool(IdFenetre(c)) != nullptr;
        return n;
    };
    EXPECT_EQ(montres(), 4);
    ASSERT_TRUE(frame->ExecuterCommande(Commande::QuatreVues));
    EXPECT_TRUE(frame->QuatreVolets());
    EXPECT_EQ(montres(), 0);
    EXPECT_NE(barre->FindTool(IdFenetre(Commande::QuatreVues)), nullptr);
    // A pane-kind command from the four panes shows that pane alone, with the buttons.
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Vue302));
    EXPECT_FALSE(frame->QuatreVolets());
    EXPECT_EQ(montres(), 4);
    frame->SetQuatreVolets(true);
    EXPECT_EQ(montres(), 0);
    frame->SetQuatreVolets(false);
    EXPECT_EQ(montres(), 4);
}
