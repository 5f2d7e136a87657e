// The shared set-up of the rendering tests: a wx application, panes shown on the virtual
// screen, a small model and the frame buffer read back as an image. Pictures are kept as
// artefacts in the build tree ($VOSTREL_TEST_TMP/view3d).
#pragma once

#include <gtest/gtest.h>

#include "controls/tests/BoucleEvenements.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <BRepPrimAPI_MakeBox.hxx>
#include <GL/gl.h>
#include <GL/glu.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>

#include "foundation/Application.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "view3d/CEtatVue.h"
#include "view3d/ui/CGroupeVues.h"
#include "view3d/ui/COrvaneView.h"

// Only its address matters: it gives the root a non-null itemArbre without a tree control.
inline char itemRacine;  // a model-tree item for the root

// Tightly packed RGB rows, the bottom row first as glReadPixels delivers them, so y grows upwards.
struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* Pixel(int x, int y) const {
        // In an image 240 wide, pixel (10, 2) starts at byte 3 * (2 * 240 + 10) = 1470. Both
        // coordinates must lie inside the image.
        return &rgb[3 * (static_cast<size_t>(y) * w + x)];
    }
    bool Fond(int x, int y, int r = 0, int g = 0, int b = 0) const {
        const unsigned char* p = Pixel(x, y);
        return p[0] == r && p[1] == g && p[2] == b;
    }
};

inline std::string DossierArtefacts() {
    const char* base = std::getenv("VOSTREL_TEST_TMP");
    const std::string d = std::string(base ? base : "/tmp") + "/view3d";
    CreerDossiers(d);
    return d;
}

inline void EcrirePpm(const Image& im, const std::string& nom) {
    const std::string chemin = DossierArtefacts() + "/" + nom + ".ppm";
    // A picture that cannot be opened for writing is skipped, so a lost artefact does not fail a
    // test.
    if (FILE* f = std::fopen(chemin.c_str(), "wb")) {
        std::fprintf(f, "P6\n%d %d\n255\n", im.w, im.h);
        // PPM stores the top row first, so the rows are written in reverse.
        for (int y = im.h - 1; y >= 0; --y)
            std::fwrite(im.Pixel(0, y), 1, static_cast<size_t>(3 * im.w), f);
        std::fclose(f);
    }
}

inline Image LireTampon(COrvaneView* v) {
    Image im;
    // The client size is scaled to physical pixels, the unit glReadPixels works in.
    const wxSize t = v->GetClientSize() * v->GetContentScaleFactor();
    im.w = t.x, im.h = t.y;
    im.rgb.resize(static_cast<size_t>(im.w) * im.h * 3);
    // With the default alignment of 4, a row of 241 pixels (723 bytes) would be padded to 724 and
    // overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The back buffer is undefined after a swap, so the picture has to be read between drawing and
    // swapping.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, im.w, im.h, GL_RGB, GL_UNSIGNED_BYTE, im.rgb.data());
    return im;
}

// The model: structure > region > element > leaves; an element is added on demand.
struct Modele {
    CComposant structure{CComposant::Structure, 0, "s"};
    CComposant* region = nullptr;
    CComposant* element = nullptr;
    Modele() {
        structure.itemArbre = &itemRacine;
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "r");
        // region is used long after r goes out of scope, so it relies on the insertion taking the
        // component over.
        region = structure.InsererEnfant(0, r);
        element = NouvelElement();
    }
    // Leaves the member element alone: Ajouter without a parent keeps filling the first element,
    // and the new one must be passed as dans.
    CComposant* NouvelElement() {
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, "e");
        return region->InsererEnfant(region->NbEnfants(), e);
    }
    CComposant* Ajouter(std::unique_ptr<CComposant> c, CComposant* dans = nullptr) {
        CComposant* parent = dans ? dans : element;
        return parent->InsererEnfant(parent->NbEnfants(), c);
    }
};

inline std::unique_ptr<CComposant> Feuille(int32_t kind, double d1, double d2, double d3,
                                           double d4 = 0) {
    auto c = std::make_unique<CComposant>(kind, 0, "f");
    c->dim1 = d1, c->dim2 = d2, c->dim3 = d3, c->dim4 = d4;
    // Full white, to stand out from the black background that SetUp chooses.
    c->rouge = c->vert = c->bleu = 1;
    c->modeAffichage = CComposant::AffichagePlein;
    c->densite = 1;
    c->materiau = 1;
    return c;
}

inline std::unique_ptr<CComposant> SolideCAO(double cote) {
    auto c = std::make_unique<CComposant>(
        BRepPrimAPI_MakeBox(gp_Pnt(-cote / 2, -cote / 2, -cote / 2), cote, cote, cote).Shape());
    c->dim1 = c->dim2 = c->dim3 = cote;
    c->modeAffichage = CComposant::AffichagePlein;
    c->rouge = c->vert = c->bleu = 1;
    c->materiau = 1;
    c->densite = 1;
    return c;
}

// Each test gets its own model, state and cache folder, while the wx application is shared by the
// suite. A test adds leaves to modele, opens its panes with UnPanneau or QuatrePanneaux, then
// calls Rendre and checks pixels at the places Px and Pz compute.
class RenduTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(DemarrerWxPourTests("test_view3d")); }
    static void TearDownTestSuite() { ArreterWxPourTests(); }

    void SetUp() override {
        ancienDossier = dossierTemporaire;
        dossierTemporaire = DossierArtefacts() + "/cache_" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Emptied first, so that files left by an earlier run cannot influence the test.
        SupprimerArborescence(dossierTemporaire);
        ASSERT_TRUE(CreerDossiers(dossierTemporaire));
        etat.modelePresent = true;
        etat.racine = &modele.structure;
        // A plain black background matches the default colour of Image::Fond, which the pixel
        // counts rely on.
        etat.fondDegrade = false;
        etat.couleurFond = 0;
        // Half a model unit per pixel: a pane of 240 pixels shows -60 to 60.
        etat.zoom = 0.5;
        etat.axesPrincipauxVus = false;
    }
    void TearDown() override {
        // Destroy defers the deletion of a top-level frame. Pumping events lets it happen while
        // etat and modele, which the panes point to, still exist.
        if (cadre) cadre->Destroy();
        wxTheApp->Yield(true);
        dossierTemporaire = ancienDossier;
    }

    template <class Pred>
    static bool Attendre(Pred pred, double secondes = 20.0) {
        return AttendreEvenements(pred, secondes);
    }

    // One pane of the kind, shown and painted once.
    COrvaneView* UnPanneau(int32_t kind, wxSize taille = wxSize(kTaille, kTaille)) {
        cadre = new wxFrame(nullptr, wxID_ANY, "vue", wxDefaultPosition,
                            wxSize(taille.x + 60, taille.y + 60));
        auto* vue = new COrvaneView(cadre, nullptr, kind);
        vue->SetEtatVue(&etat);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(vue, 0);
        vue->SetMinClientSize(taille);
        vue->SetClientSize(taille);
        cadre->SetSizer(sizer);
        cadre->Show(true);
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_TRUE(Attendre([&] { return vue->NombreImages() > 0; }))
            << "the pane was never painted";
        return vue;
    }

    // The four panes of a group in a two-by-two grid, each painted once.
    void QuatrePanneaux() {
        cadre = new wxFrame(nullptr, wxID_ANY, "vues", wxDefaultPosition,
                            wxSize(2 * kTaille + 40, 2 * kTaille + 40));
        groupe = std::make_unique<CGroupeVues>();
        groupe->Creer(cadre, &etat);
        auto* grille = new wxGridSizer(2, 2, 0, 0);
        // Proportion 0 and the minimum size keep each pane at kTaille whatever room the frame
        // leaves.
        for (COrvaneView* v : groupe->Vues()) {
            v->SetMinClientSize(wxSize(kTaille, kTaille));
            grille->Add(v, 0);
        }
        cadre->SetSizer(grille);
        cadre->Show(true);
        EXPECT_TRUE(Attendre([&] {
            for (COrvaneView* v : groupe->Vues())
                if (v->NombreImages() == 0) return false;
            return true;
        })) << "a pane was never painted";
    }

    Image Rendre(COrvaneView* v, bool traits = false, short variante = 0) {
        // The context must be current before any OpenGL call below, all the more with four panes
        // that each may have drawn last.
        EXPECT_TRUE(v->ActiverContexte());
        v->m_bRenduTraits = traits;
        const wxSize t = v->GetClientSize() * v->GetContentScaleFactor();
        v->AjusterVue(t.x, t.y);
        v->DessinerScene(false, variante);
        // Reports an error recorded since the last query, so one left by an earlier paint shows up
        // here too.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        return LireTampon(v);
    }

    // Pane 302: screen right +X, up +Z, centred on the origin.
    int Px(const Image& im, double x) const {
        // With zoom 0.5 and a width of 240, x = 10 falls on column 20 + 120 = 140.
        return static_cast<int>(std::lround(x / etat.zoom + im.w / 2.0));
    }
    int Pz(const Image& im, double z) const {
        return static_cast<int>(std::lround(z / etat.zoom + im.h / 2.0));
    }

    static constexpr int kTaille = 240;
    Modele modele;
    CEtatVue etat;
    wxFrame* cadre = nullptr;
    std::unique_ptr<CGroupeVues> groupe;
    std::string ancienDossier;
};

// The trihedron drawn in the bottom-left corner of every pane that holds a model.
inline bool CoinTriedre(const Image& im, int x, int y) {
    // For a pane of 240 x 240, d is about 8.57 and the excluded corner about 47 pixels a side.
    const double d = std::min(im.w, im.h) / 28.0;
    return x < 5.5 * d && y < 5.5 * d;
}

// Counts what is drawn where only black should be, the trihedron's corner apart. The margin
// absorbs rounding at the edges: columns 100 to 140 with a margin of 2 tolerate 98 to 142.
inline int PixelsHorsRectangle(const Image& im, int x0, int x1, int y0, int y1, int marge) {
    int n = 0;
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x)
            if ((x < x0 - marge || x > x1 + marge || y < y0 - marge || y > y1 + marge) &&
                !im.Fond(x, y) && !CoinTriedre(im, x, y))
                ++n;
    return n;
}

// Pixels other than the background inside the rectangle (borders included).
inline int Traces(const Image& im, int x0, int x1, int y0, int y1, int fond) {
    int n = 0;
    // Clamping lets the rectangle reach past the image; one wholly outside counts 0.
    for (int y = std::max(0, y0); y <= std::min(im.h - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(im.w - 1, x1); ++x)
            if (!im.Fond(x, y, fond, fond, fond)) ++n;
    return n;
}

// The names met by a selection render of a small window around the pixel (x, y) of the pane,
// drawing what the function draws with the pane's current projection.
inline std::vector<int32_t> NomsTouches(COrvaneView* v, double x, double y, double taille,
                                        const std::function<void()>& dessiner) {
    GLuint tampon[4096] = {0};
    // OpenGL requires the buffer to be set before selection mode is entered.
    glSelectBuffer(4096, tampon);
    glRenderMode(GL_SELECT);
    GLdouble projection[16];
    GLint vp[4];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, vp);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The pick matrix must stand to the left of the projection, so it is loaded first and the
    // saved projection multiplied after it. x and y count from the bottom-left corner.
    gluPickMatrix(x, y, taille, taille, vp);
    glMultMatrixd(projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glInitNames();
    // glLoadName needs a non-empty stack. This 0 is itself reported when something is drawn before
    // another name is loaded.
    glPushName(0);
    dessiner();
    // Leaving selection mode returns the hit count, or a negative number on overflow; the loop
    // then does not run and the result is empty.
    const GLint hits = glRenderMode(GL_RENDER);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(projection);
    glMatrixMode(GL_MODELVIEW);
    std::vector<int32_t> noms;
    for (GLint h = 0, i = 0; h < hits; ++h) {
        const GLuint n = tampon[i];
        // A record holds its name count, two depths and the names: with 2 names it takes 5 words,
        // so the next one starts at i + 5.
        for (GLuint k = 0; k < n; ++k) noms.push_back(static_cast<int32_t>(tampon[i + 3 + k]));
        i += 3 + static_cast<GLint>(n);
    }
    // std::unique removes only neighbouring duplicates, hence the sort first.
    std::sort(noms.begin(), noms.end());
    noms.erase(std::unique(noms.begin(), noms.end()), noms.end());
    return noms;
}
