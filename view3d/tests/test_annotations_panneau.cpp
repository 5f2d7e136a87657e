// The annotations of a pane drawn in real panes under a virtual screen: the grid and its
// spacing in the status bar, the ruler and its texts, the trihedron, the pane frame and
// caption, the highlight brackets, the rotation circle, the rectangles and the dose label.
#include "view3d/tests/FixtureRendu.h"

#include "controls/CVoletsBarreEtat.h"
#include "controls/ui/CMyStatusBar.h"
#include "foundation/Formatage.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

class AnnotationsTest : public RenduTest {
protected:
    void SetUp() override {
        RenduTest::SetUp();
        ASSERT_TRUE(
            ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
        ancienneLangue = LangueInterface;
        LangueInterface = 1389842;
    }
    void TearDown() override {
        LangueInterface = ancienneLangue;
        RenduTest::TearDown();
    }
    // The frame of the last pane gets the program's status bar.
    CMyStatusBar* BarreEtat() {
        auto* barre = new CMyStatusBar();
        EXPECT_TRUE(barre->Creer(cadre, {0, 0, 0, 0, 0}, SBPS_STRETCH));
        return barre;
    }
    int ancienneLangue = -1;
};

bool Proche(const unsigned char* p, int r, int g, int b, int tol = 12) {
    return std::abs(p[0] - r) <= tol && std::abs(p[1] - g) <= tol && std::abs(p[2] - b) <= tol;
}

// Pixels of the colour in the rectangle, and their bounding box.
struct Zone {
    int n = 0, x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1;
};
Zone Chercher(const Image& im, int r, int g, int b, int tol = 12, bool sansTriedre = false) {
    Zone z;
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x)
            if (Proche(im.Pixel(x, y), r, g, b, tol) && !(sansTriedre && CoinTriedre(im, x, y))) {
                ++z.n;
                z.x0 = std::min(z.x0, x), z.x1 = std::max(z.x1, x), z.y0 = std::min(z.y0, y),
                z.y1 = std::max(z.y1, y);
            }
    return z;
}

}  // namespace

// Zoom 1 and factor 1: spacing 10 mm, one line every 10 pixels counted from the centre, the
// spacing in pane 3 of the status bar in bold; a factor that is not positive draws no grid.
TEST_F(AnnotationsTest, GridLinesEveryTenPixelsFromTheCentreAndItsSpacingInTheStatusBar) {
    etat.zoom = 1;
    etat.grilleActive = true;
    COrvaneView* v = UnPanneau(kVueZ);
    CMyStatusBar* barre = BarreEtat();
    Image im = Rendre(v);
    EcrirePpm(im, "grille");
    const int c = im.w / 2, y = c + 5;
    // A line at a pixel boundary lights the pixel on one side of it.
    auto ligne = [&](int x) {
        return Proche(im.Pixel(x - 1, y), 80, 80, 80) || Proche(im.Pixel(x, y), 80, 80, 80);
    };
    for (int k = 1; k <= 9; ++k) {
        EXPECT_TRUE(ligne(c + 10 * k)) << k;
        EXPECT_TRUE(ligne(c - 10 * k)) << k;
        EXPECT_TRUE(im.Fond(c + 10 * k - 5, y)) << k;
    }
    // The tenth line from the centre is emphasised: dashed along its length.
    int allumes = 0;
    for (int yy = 0; yy < im.h; ++yy)
        allumes +=
            Proche(im.Pixel(c + 99, yy), 80, 80, 80) || Proche(im.Pixel(c + 100, yy), 80, 80, 80);
    EXPECT_GT(allumes, im.h / 3);
    EXPECT_LT(allumes, 2 * im.h / 3);
    std::string longueur;
    FormaterLongueur(10, longueur, FORMAT_FIXE, 3, 2);
    EXPECT_EQ(barre->GetVolet(3).Texte(true), Texte(35008) + longueur);
    EXPECT_EQ(longueur, " 1.   cm");
    EXPECT_EQ(barre->GetVolet(3).GetPolice().lfWeight, 700);
    EXPECT_EQ(barre->GetVolet(3).GetStyle(), 0x100001u);

    barre->SetTexteVolet(3, "", "");
    etat.facteurGrille = 0;
    im = Rendre(v);
    EXPECT_EQ(Chercher(im, 80, 80, 80).n, 0);
    EXPECT_EQ(barre->GetVolet(3).Texte(true), "");
}

// The ruler in pane 303 at zoom 0.5 dragged 100 pixels to the right: a red line between the
// two points, X = 0 and Y = 50 in panes 2 and 4, the length in pane 0 (bold) and the axis
// names in pane 3 (italic).
TEST_F(AnnotationsTest, RulerDrawsItsLineAndWritesItsComponentsInTheStatusBar) {
    COrvaneView* v = UnPanneau(kVueZ);
    CMyStatusBar* barre = BarreEtat();
    etat.etatRegle = 2;
    v->m_bMesure = true;
    v->m_ptClic = wxPoint(60, 120);
    v->m_ptCourant = wxPoint(160, 120);
    const Image im = Rendre(v);
    EcrirePpm(im, "regle");
    int rouges = 0;
    for (int x = 70; x <= 150; ++x)
        rouges += Proche(im.Pixel(x, im.h - 120), 255, 0, 0, 80) ? 1 : 0;
    EXPECT_GE(rouges, 75);
    EXPECT_EQ(barre->GetVolet(2).Texte(true), "0.000");
    EXPECT_EQ(barre->GetVolet(4).Texte(true), "50.000");
    EXPECT_EQ(barre->GetVolet(0).Texte(true), "Length: 50.000 mm");
    EXPECT_EQ(barre->GetVolet(3).Texte(true), "Components along X and Y");
    EXPECT_EQ(barre->GetVolet(0).GetPolice().lfWeight, 700);
    EXPECT_EQ(barre->GetVolet(3).GetPolice().lfItalic, 1);
    // A null drag draws nothing and leaves the bar as it is.
    barre->SetTexteVolet(2, "x", "x");
    v->m_ptCourant = v->m_ptClic;
    EXPECT_EQ(Chercher(Rendre(v), 255, 0, 0, 60).n, 0);
    EXPECT_EQ(barre->GetVolet(2).Texte(true), "x");
}

// The trihedron of the screen render leans its axes in light red or light blue; the black-
// and-white copy render (variante 1) draws it in black on white.
TEST_F(AnnotationsTest, TrihedronIsBlackInTheBlackAndWhiteRender) {
    COrvaneView* v = UnPanneau(kVue3D);
    Image im = Rendre(v);
    EcrirePpm(im, "triedre");
    const Zone bleu = Chercher(im, 128, 128, 255, 30), rouge = Chercher(im, 255, 128, 128, 30);
    EXPECT_GT(bleu.n + rouge.n, 20);
    EXPECT_LT(std::max(bleu.x1, rouge.x1), 60);
    ASSERT_TRUE(v->ActiverContexte());
    v->DessinerScene(true, 1);
    im = LireTampon(v);
    EcrirePpm(im, "triedre_nb");
    int noirs = 0, couleurs = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            const unsigned char* p = im.Pixel(x, y);
            noirs += p[0] < 60 && p[1] < 60 && p[2] < 60;
            couleurs += !(p[0] == p[1] && p[1] == p[2]);
        }
    EXPECT_GT(noirs, 20);
    EXPECT_EQ(couleurs, 0);
}

// In the four-pane layout the active pane has its frame and every pane its caption; the
// caption is left out in Russian, Chinese and Spanish and in the single-pane layout.
TEST_F(AnnotationsTest, CaptionShowsInTheFourPaneLayoutForEnglishAndFrenchOnly) {
    QuatrePanneaux();
    COrvaneView* v = groupe->GetVue(1, 1);  // the free pane
    groupe->vueActive = v;
    auto legende = [&] {
        const Image im = Rendre(v);
        int n = 0;
        for (int y = im.h - 30; y < im.h - 5; ++y)
            for (int x = 8; x < 100; ++x) n += Proche(im.Pixel(x, y), 255, 255, 255, 80);
        return n;
    };
    const Image im = Rendre(v);
    EcrirePpm(im, "legende");
    EXPECT_GT(legende(), 30);
    // The active pane's frame along its edges, 6 pixels wide.
    EXPECT_TRUE(Proche(im.Pixel(1, im.h / 2), 204, 204, 102, 20));
    EXPECT_TRUE(Proche(im.Pixel(im.w / 2, im.h - 2), 204, 204, 102, 20));
    EXPECT_TRUE(im.Fond(im.w / 2, im.h / 2));
    for (int langue : {2504019}) {
        LangueInterface = langue;
        EXPECT_GT(legende(), 30) << langue;
    }
    for (int langue : {3577988, 4740696, 5867063}) {
        LangueInterface = langue;
        EXPECT_EQ(legende(), 0) << langue;
    }
    LangueInterface = 1389842;
    groupe->quatreVolets = false;
    EXPECT_EQ(legende(), 0);
}

// A selected detector's brackets form a box of +-2.5 pixels around it, in orange.
TEST_F(AnnotationsTest, DetectorHighlightBracketsSpanTwoAndAHalfPixels) {
    LangueInterface = 3577988;  // no name text
    auto d = std::make_unique<CComposant>(CComposant::Detecteur, 0, "d");
    d->x = 20, d->y = 0, d->z = -10;
    d->rouge = 0, d->vert = 0, d->bleu = 1;
    CComposant* detecteur = modele.Ajouter(std::move(d));
    etat.composantSelectionne = detecteur;
    etat.surbrillance = true;
    COrvaneView* v = UnPanneau(kVueY);
    const Image im = Rendre(v);
    EcrirePpm(im, "surbrillance_detecteur");
    const Zone z = Chercher(im, 255, 102, 0, 70);
    ASSERT_GT(z.n, 0);
    const int cx = Px(im, 20), cy = Pz(im, -10);
    EXPECT_GE(z.x0, cx - 4);
    EXPECT_LE(z.x1, cx + 4);
    EXPECT_GE(z.y0, cy - 4);
    EXPECT_LE(z.y1, cy + 4);
    EXPECT_LE(z.x1 - z.x0, 8);
    // Without the highlight flag, nothing; while a tool holds the button the flag is cleared.
    v->m_bBoutonGaucheCapture = true;
    EXPECT_EQ(Chercher(Rendre(v), 255, 102, 0, 70).n, 0);
    EXPECT_FALSE(etat.surbrillance);
}

// A selected solid is bracketed at its element's world box, 8 % larger, the box being made
// first when the element has none yet.
TEST_F(AnnotationsTest, SolidBracketsFrameItsElementsBoxMadeWhenMissing) {
    LangueInterface = 3577988;  // no name text
    etat.axesLocauxVus = false;
    CComposant* boite = modele.Ajouter(Feuille(CComposant::Boite, 1, 1, 1));
    boite->modeAffichage = CComposant::AffichageCache;
    etat.composantSelectionne = boite;
    etat.surbrillance = true;
    int appels = 0;
    etat.remplirBoite = [&](CComposant* c) {
        ++appels;
        EXPECT_EQ(c, modele.element);
        c->boiteMin = CDPoint(-50, -50, -25);
        c->boiteMax = CDPoint(50, 50, 25);
    };
    COrvaneView* v = UnPanneau(kVueY);
    const Image im = Rendre(v);
    EcrirePpm(im, "surbrillance_solide");
    EXPECT_EQ(appels, 1);
    const Zone z = Chercher(im, 255, 102, 0, 70);
    // Half sizes 54 x 27 mm: 216 x 108 pixels at 0.5 mm per pixel, about the centre.
    EXPECT_NEAR(z.x1 - z.x0, 216, 3);
    EXPECT_NEAR(z.y1 - z.y0, 108, 3);
    EXPECT_NEAR((z.x0 + z.x1) / 2.0, Px(im, 0), 2);
}

// The dose label is drawn at the detector in the detector's colour.
TEST_F(AnnotationsTest, DoseLabelIsWrittenAtTheDetectorInItsColour) {
    auto d = std::make_unique<CComposant>(CComposant::Detecteur, 0, "d");
    d->x = -30, d->y = 0, d->z = 0;
    d->rouge = 1, d->vert = 0, d->bleu = 1;
    etat.composantEtiquette = modele.Ajouter(std::move(d));
    etat.etiquetteDoseVue = true;
    etat.texteEtiquette = "12.5 rad";
    COrvaneView* v = UnPanneau(kVueY);
    const Image im = Rendre(v);
    EcrirePpm(im, "etiquette_dose");
    const Zone z = Chercher(im, 255, 0, 255, 20);
    EXPECT_GT(z.n, 40);
    EXPECT_GE(z.x0, Px(im, -30) - 1);
    EXPECT_GE(z.y0, Pz(im, 0) - 4);
    etat.etiquetteDoseVue = false;
    EXPECT_LT(Chercher(Rendre(v), 255, 0, 255, 20).n, 10);
}

// The rotation circle of a drag in the free pane: dashed, radius a third of the pane, about
// the rotation centre's window point; the selection rectangle is yellow, the zoom one red.
TEST_F(AnnotationsTest, RotationCircleAndRectanglesWhereTheMouseIs) {
    COrvaneView* v = UnPanneau(kVue3D);
    v->m_nEtatBoutonGauche = 2;
    Image im = Rendre(v);
    EcrirePpm(im, "cercle_rotation");
    const Zone jaune = Chercher(im, 255, 255, 0, 60);
    EXPECT_NEAR(jaune.x1 - jaune.x0, 2 * 80, 4);
    EXPECT_NEAR((jaune.x1 + jaune.x0) / 2.0, im.w / 2.0, 3);
    v->m_nEtatBoutonGauche = 0;
    EXPECT_EQ(Chercher(Rendre(v), 255, 255, 0, 60).n, 0);

    v->m_bRectangleSelection = true;
    v->m_ptRectDebut = wxPoint(50, 40);
    v->m_ptCourant = wxPoint(150, 100);
    im = Rendre(v);
    EcrirePpm(im, "rectangle_selection");
    Zone z = Chercher(im, 255, 255, 0, 90);
    EXPECT_NEAR(z.x0, 50, 1);
    EXPECT_NEAR(z.x1, 150, 1);
    EXPECT_NEAR(z.y0, im.h - 100, 1);
    EXPECT_NEAR(z.y1, im.h - 40, 1);
    v->m_bRectangleSelection = false;
    v->m_bRectangleZoom = true;
    etat.etatZoomFenetre = 2;
    z = Chercher(Rendre(v), 255, 0, 0, 90, true);
    EXPECT_NEAR(z.x0, 50, 1);
    EXPECT_NEAR(z.x1, 150, 1);
}
