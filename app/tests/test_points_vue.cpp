// The control items in a real pane of the frame: their colours and places in the picture, the
// picking names the view reads back, the edge numbers the view and the control points share,
// and the selection texts of the status bar.
#include <memory>

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include "app/CListPointControle.h"
#include "app/COrvaneDoc.h"
#include "app/tests/FixtureCadre.h"
#include "app/ui/CMainFrame.h"
#include "controls/tests/BoucleEvenements.h"
#include "controls/ui/CMyStatusBar.h"
#include "foundation/Application.h"
#include "foundation/CFormeCAO.h"
#include "foundation/CMaillage.h"
#include "model/CComposant.h"
#include "model/GeometrieDessin.h"
#include "platform/tests/OutilsTest.h"
#include "view3d/ui/CGroupeVues.h"
#include "view3d/ui/COrvaneView.h"
#include "view3d/ui/VHoteVues.h"

namespace {

// The tests compare colour channels by a margin instead of exact values, so the drawn shade can
// vary a little. Pure yellow, with red and green equal, counts as neither Vert nor Rouge.
struct Pixel {
    int r = 0, g = 0, b = 0;
    bool Vert() const { return g > r + 40 && g > b + 40; }
    bool Rouge() const { return r > g + 40 && r > b + 40; }
    bool Jaune() const { return r > b + 60 && g > b + 60; }
};

// The frame opens on a box of the model.
class PointsVue : public FixtureCadre {
protected:
    PointsVue() : FixtureCadre(false) {}
    void SetUp() override {
        FixtureCadre::SetUp();
        CComposant* racine = document->m_pRacine;
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R1");
        region = racine->InsererEnfant(0, r);
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E1");
        element = region->InsererEnfant(0, e);
        auto b = std::make_unique<CComposant>(CComposant::Boite, 0, "Box");
        boite = element->InsererEnfant(0, b);
        boite->DefinirBoite(100, 80, 60, 0, 1);
        boite->materiau = 1;
        racine->MettreAJourMatrices();
        ASSERT_TRUE(OuvrirCadre()->EstCree());
        vue = frame->GetVueActive();
        ASSERT_NE(vue, nullptr);
        ASSERT_NE(vue->GetGroupe(), nullptr);
        vue->GetGroupe()->modeTravail = 1;  // point construction
        frame->RecentrerVues();
        liste = document->m_pPointsControle.get();
        // Keep the scene's matrices of the control items' stage.
        CrochetsPointsControle& k = vue->GetGroupe()->pointsControle;
        // The original hook is copied before it is replaced; the new one calls the copy first and
        // then reads the matrices still in force. Capturing k.dessiner by reference would make the
        // hook call itself.
        auto original = k.dessiner;
        k.dessiner = [this, original] {
            original();
            GLint mode = GL_RENDER;
            glGetIntegerv(GL_RENDER_MODE, &mode);
            // A pick pass runs in another render mode and may narrow the projection around the
            // cursor, so keeping its matrices would put later positions wrong.
            if (mode != GL_RENDER) return;
            glGetDoublev(GL_MODELVIEW_MATRIX, mv);
            glGetDoublev(GL_PROJECTION_MATRIX, pr);
            glGetIntegerv(GL_VIEWPORT, vp);
            ++rendus;
        };
        // This first render fills mv, pr and vp; before it they are zero and Ecran has nothing to
        // project with.
        Rendre();
    }
    // Draws the pane into its back buffer.
    void Rendre() {
        ASSERT_TRUE(vue->ActiverContexte());
        // A growing count proves that the hook ran, so the matrices belong to this drawing. A
        // failed ASSERT leaves only this function, not the test that called it.
        const int avant = rendus;
        ASSERT_TRUE(vue->Dessiner(false));
        ASSERT_GT(rendus, avant);
    }
    // Window position of a model point (y up), with the matrices of the last render.
    CDPoint Ecran(const CDPoint& p) const {
        GLdouble x = 0, y = 0, z = 0;
        // z is the depth in the window, between 0 and 1 for points in the depth range, so it
        // hardly adds to screen distances measured in pixels.
        gluProject(p.x, p.y, p.z, mv, pr, vp, &x, &y, &z);
        return CDPoint(x, y, z);
    }
    // The back buffer is read, so a change to the list shows here only after another Rendre.
    // Positions are truncated to whole pixels, with y counting from the bottom.
    Pixel Lire(double x, double y) const {
        unsigned char c[3] = {0, 0, 0};
        glReadBuffer(GL_BACK);
        glReadPixels(static_cast<int>(x), static_cast<int>(y), 1, 1, GL_RGB, GL_UNSIGNED_BYTE, c);
        return {c[0], c[1], c[2]};
    }
    // The screen's right and up directions in model coordinates.
    CDPoint Droite() const { return CDPoint(mv[0], mv[4], mv[8]); }
    // OpenGL stores matrices by column, so elements 1, 5 and 9 form the second row: the viewer's
    // up axis in model coordinates. Droite reads the first row in the same way.
    CDPoint Haut() const { return CDPoint(mv[1], mv[5], mv[9]); }
    // Multiplying a number of pixels by the zoom gives a model length, which is how the tests
    // place items at pixel distances.
    double Echelle() const { return document->EtatVue().zoom; }
    // The names the view's click pick finds at a window position (y up).
    std::vector<int> Pick(const CDPoint& ecran) {
        EXPECT_TRUE(vue->ActiverContexte());
        Rendre();
        // Mouse positions count downwards and OpenGL's upwards: with a viewport 600 high, y = 200
        // becomes 400.
        const int x = static_cast<int>(ecran.x), y = vp[3] - static_cast<int>(ecran.y);
        vue->m_ptRectDebut = vue->m_ptCourant = wxPoint(x, y);
        std::vector<int> noms;
        int proche = 0;
        vue->m_bSelectionEnAttente = true;  // as for a click waiting for its pick
        vue->SelectionnerRectangle(noms, x, y, &proche, 1);
        vue->m_bSelectionEnAttente = false;
        return noms;
    }

    COrvaneView* vue = nullptr;
    CComposant *region = nullptr, *element = nullptr, *boite = nullptr;
    CListPointControle* liste = nullptr;
    GLdouble mv[16] = {}, pr[16] = {};
    GLint vp[4] = {};
    int rendus = 0;
};

CDPoint Plus(const CDPoint& p, const CDPoint& v, double k) {
    return CDPoint(p.x + k * v.x, p.y + k * v.y, p.z + k * v.z);
}

}  // namespace

TEST_F(PointsVue, ItemsShowInTheirColoursWhereTheyAre) {
    const CDPoint P(20, -10, 40);
    const CDPoint avant = Ecran(P);
    EXPECT_FALSE(Lire(avant.x, avant.y).Vert());
    ASSERT_TRUE(liste->AjouterPoint(P));
    Rendre();
    const CDPoint e = Ecran(P);
    EXPECT_TRUE(Lire(e.x, e.y).Vert());

    // A segment, green, then red once selected; drawn as a whole line through its points.
    const CDPoint A = Plus(P, Haut(), 60 * Echelle()), B = Plus(A, Droite(), 10 * Echelle());
    ASSERT_TRUE(liste->AjouterSegment(A, B));
    Rendre();
    // B is 10 pixels from A and this spot 100, so its green can come only from the line being
    // drawn beyond the stored ends.
    const CDPoint loin = Ecran(Plus(A, Droite(), 100 * Echelle()));
    EXPECT_TRUE(Lire(loin.x, loin.y).Vert());
    ASSERT_GE(liste->SelectionnerSegment(0, 1, false, false), 0);
    Rendre();
    EXPECT_TRUE(Lire(loin.x, loin.y).Rouge());

    // A preview point is yellow.
    const CDPoint Q = Plus(P, Droite(), -80 * Echelle());
    ASSERT_TRUE(liste->AjouterPoint(Q, true));
    Rendre();
    const CDPoint q = Ecran(Q);
    EXPECT_TRUE(Lire(q.x, q.y).Jaune());
}

TEST_F(PointsVue, FaceIsADiskOf150PixelsAboutItsFirstCorner) {
    const CDPoint a(0, 0, 35);
    const double e = Echelle();
    // The probes lie 100 and 190 pixels from the corner, on either side of the 150 pixel radius.
    const CDPoint dedans = Ecran(Plus(a, Droite(), 100 * e)),
                  dehors = Ecran(Plus(a, Droite(), 190 * e));
    // Both backgrounds are read before the face exists, because the disk is judged by the change
    // in green and not by a fixed colour.
    const Pixel fondDedans = Lire(dedans.x, dedans.y), fondDehors = Lire(dehors.x, dehors.y);
    // Its plane faces the viewer (corners grown about the centroid keep it).
    ASSERT_TRUE(liste->AjouterFace(a, Plus(a, Droite(), 10 * e), Plus(a, Haut(), 10 * e)));
    Rendre();
    // The disk sits on the stored corner, which has moved away from the centroid: that is about
    // 4.7 pixels off, so the shift is roughly 0.05 pixel. Both probes follow it.
    const CDPoint coin = Ecran(liste->points[static_cast<size_t>(liste->faces[0].a)].position);
    const CDPoint d2 = Ecran(
        Plus(liste->points[static_cast<size_t>(liste->faces[0].a)].position, Droite(), 100 * e));
    const Pixel p = Lire(d2.x, d2.y);
    EXPECT_GT(p.g, fondDedans.g + 15) << "inside the disk";
    const Pixel q = Lire(dehors.x + (coin.x - Ecran(a).x), dehors.y + (coin.y - Ecran(a).y));
    EXPECT_NEAR(q.g, fondDehors.g, 6) << "outside the disk";
}

TEST_F(PointsVue, SelectionMarkSitsOnTheProjectedPoint) {
    const CDPoint P(-30, 20, 40);
    ASSERT_TRUE(liste->AjouterPoint(P));
    Rendre();
    const CDPoint e = Ecran(P);
    // The diamond's right corner is 7 pixels right of the point.
    auto marque = [&] {
        // The nine pixels around the expected corner are tried, since projection and truncation
        // can move it by a pixel.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (Lire(e.x + 7 + dx, e.y + dy).Rouge()) return true;
        return false;
    };
    EXPECT_FALSE(marque());
    ASSERT_TRUE(liste->SelectionnerPoint(0, 1, false, false));
    Rendre();
    EXPECT_TRUE(marque());
}

TEST_F(PointsVue, PickFindsShownPointsAndNeverPreviews) {
    const CDPoint P(10, 10, 40), Q(-25, -15, 40);
    ASSERT_TRUE(liste->AjouterPoint(P));
    ASSERT_TRUE(liste->AjouterPoint(Q, true));
    Rendre();
    const std::vector<int> surP = Pick(Ecran(P));
    ASSERT_FALSE(surP.empty());
    // Control point 0 answers to the name -1. The sign keeps it apart from components such as the
    // box, whose identifier is positive.
    EXPECT_EQ(surP[0], -1);
    const CDPoint eP = Ecran(P), eQ = Ecran(Q);
    for (int nom : Pick(eQ))
        EXPECT_GE(nom, 0) << "a preview was picked " << eP.x << "," << eP.y << " " << eQ.x << ","
                          << eQ.y;
}

TEST_F(PointsVue, ClickOnAPointSelectsItAndShowsItsCoordinates) {
    ASSERT_TRUE(liste->AjouterPoint(CDPoint(3, 4, 0)));
    document->m_nModeOutil = 1;
    CrochetsPointsControle& k = vue->GetGroupe()->pointsControle;
    ASSERT_TRUE(k.traiterSelectionVue({-1}, false, false));
    EXPECT_EQ(liste->selectionPoints, std::vector<int32_t>{0});
    EXPECT_EQ(document->EtatVue().pointCourant, CDPoint(3, 4, 0));
    EXPECT_TRUE(document->EtatVue().demandeRecentrage);
    CMyStatusBar* barre = frame->BarreEtat();
    EXPECT_EQ(barre->GetVolet(3).Texte(true), "OP1 = 5.000 mm");
    EXPECT_NE(barre->GetVolet(0).Texte(true).find("( 3.00000, 4.00000, 0.00000)"),
              std::string::npos)
        << barre->GetVolet(0).Texte(true);
    // Escape in the view empties the selection; Delete takes the selected items.
    ASSERT_TRUE(k.touche(27));
    EXPECT_EQ(liste->nbPointsSelectionnes, 0);
    // Escape has emptied the selection, so the point is selected again to give Delete something to
    // take.
    ASSERT_TRUE(k.traiterSelectionVue({-1}, false, false));
    ASSERT_TRUE(k.touche(127));
    EXPECT_FALSE(liste->points[0].montre);
}

TEST_F(PointsVue, EdgeNumbersOfTheViewFindTheEdgesDrawnUnderThem) {
    // A prism, a CAD solid with its mesh in memory and an element of a sphere whose mesh is in its
    // cache file, beside the box.
    auto prisme = std::make_unique<CComposant>(CComposant::PrismeZ, 0, "P");
    prisme->DefinirTriangle(30, {0, 0, 0}, {40, 0, 0}, {0, 30, 0}, 0, CComposant::PrismeZ, 1);
    CComposant* pr2 = element->InsererEnfant(1, prisme);
    auto cao = std::make_unique<CComposant>(CComposant::SolideCAO, 0, "C");
    if (!cao->formeCAO) cao->formeCAO = std::make_unique<CFormeCAO>();
    auto m = std::make_unique<CMaillage>();
    m->sommets = {{-40, -30, 30}, {40, -30, 30}, {40, 30, 30}, {-40, 30, 30}};
    m->normales = {{0, 0, 1}};
    TriangleMaillage t1, t2;
    const uint16_t c1[3] = {0, 1, 2}, c2[3] = {0, 2, 3};
    for (int i = 0; i < 3; ++i) {
        t1.coins[i].sommet = c1[i];
        t2.coins[i].sommet = c2[i];
    }
    m->faces = {{t1, t2}};
    m->aretes = {{0, 1, 2, 3, 0}};
    // The copy has to be taken before m is moved into the solid; the sphere's element gets it as a
    // mesh of its own.
    CMaillage copie = *m;
    cao->formeCAO->maillage = std::move(m);
    cao->etatMaillage = CComposant::MaillageConstruit;
    CComposant* solide = element->InsererEnfant(2, cao);

    auto el = std::make_unique<CComposant>(CComposant::Element, 0, "S");
    CComposant* sphereElement = region->InsererEnfant(1, el);
    auto s = std::make_unique<CComposant>(CComposant::Sphere, 0, "s");
    s->DefinirSphere(20, 0, 1);
    sphereElement->InsererEnfant(0, s);
    sphereElement->indexEnfantPrincipal = 0;
    if (!sphereElement->formeCAO) sphereElement->formeCAO = std::make_unique<CFormeCAO>();
    sphereElement->formeCAO->maillage = std::make_unique<CMaillage>(copie);
    if (dossierTemporaire.empty()) dossierTemporaire = DossierTestFrais("points_vue");
    ASSERT_TRUE(sphereElement->formeCAO->MettreEnCache("occ"));
    sphereElement->etatMaillage = CComposant::MaillageEnCache;
    document->m_pRacine->MettreAJourMatrices();
    Rendre();

    struct Cas {
        CComposant* c;
        int aretes;
    };
    const Cas cas[] = {{boite, 12}, {pr2, 9}, {solide, 4}, {sphereElement, 6}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.c->nom);
        int trouvees = 0;
        for (int a = 1; a <= k.aretes; ++a) {
            CDPoint p1, p2;
            ASSERT_TRUE(liste->PointerComposant(a, p1, p2, k.c)) << a;
            const CDPoint e1 = Ecran(p1), e2 = Ecran(p2);
            const CDPoint milieu((e1.x + e2.x) / 2, (e1.y + e2.y) / 2, 0);
            if (e2.Difference(e1).Norme() < 12) continue;  // seen end-on
            ASSERT_TRUE(vue->ActiverContexte());
            const int nom = vue->SelectionnerPoint(static_cast<int>(milieu.x),
                                                   vp[3] - static_cast<int>(milieu.y), k.c);
            ASSERT_GT(nom, 0) << "edge " << a;
            CDPoint q1, q2;
            // The number found need not be a: front and back edges can cover each other on screen.
            // What counts is that the edge with that number passes under the click.
            ASSERT_TRUE(liste->PointerComposant(nom, q1, q2, k.c));
            // The edge found passes through the click.
            const CDPoint f1 = Ecran(q1), f2 = Ecran(q2);
            const double ux = f2.x - f1.x, uy = f2.y - f1.y, l = std::hypot(ux, uy);
            ASSERT_GT(l, 0);
            // The distance from the click to the line is the cross product divided by the length:
            // with f1 = (0, 0), f2 = (10, 0) and a click at (5, 3) it is |5 x 0 - 3 x 10| / 10 =
            // 3, which passes.
            const double distance = std::fabs((milieu.x - f1.x) * uy - (milieu.y - f1.y) * ux) / l;
            EXPECT_LT(distance, 4) << "edge " << a << " picked as " << nom;
            ++trouvees;
        }
        // Skipped edges must not leave the test empty: of 12 edges at least 7 have to be checked,
        // of 9 at least 5.
        EXPECT_GT(trouvees, k.aretes / 2);
    }
    // The cached mesh was released again.
    EXPECT_EQ(sphereElement->formeCAO->maillage, nullptr);
}

TEST_F(PointsVue, ClickOnAComponentEdgeThroughTheViewsPickByPositionAlongIt) {
    frame->SetModeTravail(1);
    document->m_nModeOutil = 1;
    const int nom = boite->identifiant.Valeur();
    ASSERT_GT(nom, 0);
    struct Cas {
        double fraction;  // of the edge from its first end, on screen
        bool segment;     // the whole edge, as a segment made for the selection
    };
    // A click near the middle takes the whole edge and one nearer an end takes that end: 0.5 and
    // 0.4 give a segment, 0.2 gives the first end. The change lies somewhere between 0.2 and 0.4.
    const Cas cas[] = {{0.5, true}, {0.4, true}, {0.2, false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fraction);
        int prises = 0;
        for (int a = 1; a <= 12; ++a) {
            liste->Vider();
            CDPoint p1, p2;
            ASSERT_TRUE(liste->PointerComposant(a, p1, p2, boite));
            Rendre();
            const CDPoint e1 = Ecran(p1), e2 = Ecran(p2);
            // With at least 40 pixels, a fraction of 0.2 still lies about 8 pixels or more from
            // the end.
            if (e2.Difference(e1).Norme() < 40) continue;
            const double x = e1.x + c.fraction * (e2.x - e1.x),
                         y = e1.y + c.fraction * (e2.y - e1.y);
            vue->m_ptClic =
                wxPoint(static_cast<int>(std::lround(x)), vp[3] - static_cast<int>(std::lround(y)));
            // Edges hidden behind the box's faces are too far from the surface under the cursor.
            if (!vue->PointerSurface(nom, 0, false, false) ||
                liste->nbSegments + liste->nbPointsSelectionnes == 0)
                continue;
            ++prises;
            if (c.segment) {
                ASSERT_EQ(liste->nbSegments, 1) << "edge " << a;
                EXPECT_TRUE(liste->segments[0].pourSelection);
                EXPECT_EQ(liste->selectionSegments, std::vector<int32_t>{0});
                // The next plain click on a point deletes it again.
                ASSERT_TRUE(liste->AjouterPoint(CDPoint(1000, 0, 0)));
                // The segment's own ends are already in the point list, so the new point's index
                // is looked up instead of assumed.
                ASSERT_TRUE(liste->SelectionnerPoint(liste->ChercherPoint(CDPoint(1000, 0, 0)), 1,
                                                     false, false));
                EXPECT_EQ(liste->nbSegments, 0);
            } else {
                ASSERT_EQ(liste->nbPointsSelectionnes, 1) << "edge " << a;
                // The end taken is compared exactly: unlike the ends of a segment, a point is
                // stored without being moved outwards.
                EXPECT_EQ(liste->points[static_cast<size_t>(liste->selectionPoints[0])].position,
                          p1);
                EXPECT_EQ(liste->nbSegments, 0);
            }
        }
        EXPECT_GE(prises, 3);
    }
}
