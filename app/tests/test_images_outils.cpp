// The tool-bar pictures as the frame shows them: every button of the insertion and view bars has
// a picture of its own at 16 and 24 pixels, on a transparent ground (not a tinted square with
// letters), readable on a light and on a dark window; the solids keep their proportions (a plate
// is wide, a cylinder tall, a sphere round, a cone narrow at the top).
#include "app/tests/FixtureCadre.h"

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include <wx/aui/auibar.h>
#include <wx/image.h>

#include "app/ui/CommandesCadre.h"
#include "app/ui/ImagesOutils.h"

namespace {

struct Cadre {
    int gauche = 1000, droite = -1, haut = 1000, bas = -1, opaques = 0;
    int Largeur() const { return droite - gauche + 1; }
    int Hauteur() const { return bas - haut + 1; }
};

// The box of the pixels whose alpha is above the threshold, and their count.
Cadre Opaques(const wxImage& im, int seuil = 100) {
    Cadre c;
    for (int y = 0; y < im.GetHeight(); ++y)
        for (int x = 0; x < im.GetWidth(); ++x)
            if (im.GetAlpha(x, y) > seuil) {
                c.gauche = std::min(c.gauche, x), c.droite = std::max(c.droite, x);
                c.haut = std::min(c.haut, y), c.bas = std::max(c.bas, y);
                ++c.opaques;
            }
    return c;
}

// Opaque pixels of row y.
int LargeurLigne(const wxImage& im, int y) {
    int n = 0;
    for (int x = 0; x < im.GetWidth(); ++x) n += im.GetAlpha(x, y) > 100;
    return n;
}

// Pixels whose luminance over the ground differs from the ground's by more than ecart (0-255).
int Contrastes(const wxImage& im, int fond, int ecart) {
    int n = 0;
    for (int y = 0; y < im.GetHeight(); ++y)
        for (int x = 0; x < im.GetWidth(); ++x) {
            const double a = im.GetAlpha(x, y) / 255.0;
            const double l =
                0.299 * im.GetRed(x, y) + 0.587 * im.GetGreen(x, y) + 0.114 * im.GetBlue(x, y);
            n += std::abs(a * l + (1 - a) * fond - fond) > ecart;
        }
    return n;
}

std::vector<unsigned char> Octets(const wxImage& im) {
    const size_t n = size_t(im.GetWidth()) * size_t(im.GetHeight());
    std::vector<unsigned char> o(im.GetData(), im.GetData() + 3 * n);
    o.insert(o.end(), im.GetAlpha(), im.GetAlpha() + n);
    return o;
}

class ImagesOutilsTest : public FixtureCadre {
protected:
    // The pictures of the buttons of a bar, by command, at a size.
    std::map<int, wxImage> Boutons(int index, int taille) {
        std::map<int, wxImage> images;
        wxAuiToolBar* barre = frame->BarreOutils(index);
        EXPECT_NE(barre, nullptr);
        if (!barre) return images;
        for (size_t i = 0; i < barre->GetToolCount(); ++i) {
            wxAuiToolBarItem* t = barre->FindToolByIndex(int(i));
            if (t == nullptr || t->GetKind() == wxITEM_SEPARATOR || t->GetWindow() != nullptr)
                continue;
            const wxBitmap b = t->GetBitmapBundle().GetBitmap(wxSize(taille, taille));
            EXPECT_TRUE(b.IsOk()) << CommandeDeFenetre(t->GetId());
            if (b.IsOk()) images[CommandeDeFenetre(t->GetId())] = b.ConvertToImage();
        }
        return images;
    }
};

TEST_F(ImagesOutilsTest, EveryInsertionAndViewButtonShowsAPictureOfItsOwnOnATransparentGround) {
    const std::set<int> attendus = {32706, 32710, 32708, 32707, 32709, 32858, 32860, 32806,
                                    32810, 32811, 32812, 33012, 32800, 32801, 32805, 32715};
    for (int taille : {16, 24}) {
        std::map<int, wxImage> images = Boutons(1, taille);
        for (const auto& [c, im] : Boutons(2, taille)) images[c] = im;
        std::set<int> vus;
        std::set<std::vector<unsigned char>> distinctes;
        for (const auto& [c, im] : images) {
            vus.insert(c);
            ASSERT_EQ(im.GetWidth(), taille) << c;
            ASSERT_EQ(im.GetHeight(), taille) << c;
            ASSERT_TRUE(im.HasAlpha()) << c;
            // The ground shows through at the corners: a picture, not a filled square.
            for (int x : {0, taille - 1})
                for (int y : {0, taille - 1})
                    EXPECT_LT(im.GetAlpha(x, y), 32) << c << " at " << x << "," << y;
            const Cadre o = Opaques(im);
            EXPECT_GT(o.opaques, taille * taille / 7) << c;
            EXPECT_LT(o.opaques, taille * taille * 95 / 100) << c;
            EXPECT_TRUE(distinctes.insert(Octets(im)).second) << c << " looks like another button";
        }
        for (int c : attendus) EXPECT_EQ(vus.count(c), 1u) << c;
    }
}

TEST_F(ImagesOutilsTest, PicturesReadOnALightAndOnADarkWindow) {
    for (int c : {32706, 32710, 32708, 32707, 32709, 32858, 32860, 32806, 32810, 32811,
                  32812, 33012, 32836, 32839, 32837, 32838, 32800, 32801, 32805, 32715})
        for (int taille : {16, 24}) {
            const wxImage clair = DessinerImageOutil(c, taille, false).ConvertToImage();
            const wxImage sombre = DessinerImageOutil(c, taille, true).ConvertToImage();
            ASSERT_TRUE(clair.IsOk() && sombre.IsOk()) << c;
            // A tenth of the square stands out from the window's colour, and an outline (a
            // strong contrast) is there on both.
            const int n = taille * taille;
            EXPECT_GT(Contrastes(clair, 240, 60), n / 10) << c << " light, " << taille;
            EXPECT_GT(Contrastes(sombre, 35, 60), n / 10) << c << " dark, " << taille;
            EXPECT_GT(Contrastes(clair, 240, 150), taille / 2) << c << " light, " << taille;
            EXPECT_GT(Contrastes(sombre, 35, 150), taille / 2) << c << " dark, " << taille;
        }
    EXPECT_FALSE(DessinerImageOutil(57600, 16, false).IsOk());
}

TEST_F(ImagesOutilsTest, SolidsKeepTheProportionsOfWhatTheyShow) {
    const wxImage plaque = DessinerImageOutil(32710, 24, false).ConvertToImage();
    const wxImage cylindre = DessinerImageOutil(32708, 24, false).ConvertToImage();
    const wxImage sphere = DessinerImageOutil(32709, 24, false).ConvertToImage();
    const wxImage cone = DessinerImageOutil(32707, 24, false).ConvertToImage();
    const Cadre p = Opaques(plaque), y = Opaques(cylindre), s = Opaques(sphere), k = Opaques(cone);
    EXPECT_GT(p.Largeur(), 1.6 * p.Hauteur());
    EXPECT_GT(y.Hauteur(), 1.4 * y.Largeur());
    // A disc: its covered area pi R^2 gives R, and no pixel strays from that circle.
    EXPECT_LE(std::abs(s.Largeur() - s.Hauteur()), 1);
    double aire = 0, cx = 0, cy = 0;
    for (int j = 0; j < 24; ++j)
        for (int i = 0; i < 24; ++i) {
            const double a = sphere.GetAlpha(i, j) / 255.0;
            aire += a, cx += a * (i + 0.5), cy += a * (j + 0.5);
        }
    cx /= aire, cy /= aire;
    const double r = std::sqrt(aire / M_PI);
    EXPECT_NEAR(cx, 12, 0.5);
    EXPECT_NEAR(cy, 12, 0.5);
    for (int j = 0; j < 24; ++j)
        for (int i = 0; i < 24; ++i) {
            const double d = std::hypot(i + 0.5 - cx, j + 0.5 - cy);
            if (sphere.GetAlpha(i, j) > 230) EXPECT_LT(d, r + 0.2) << i << "," << j;
            if (sphere.GetAlpha(i, j) < 25) EXPECT_GT(d, r - 0.9) << i << "," << j;
        }
    EXPECT_LT(LargeurLigne(cone, k.haut + k.Hauteur() / 4),
              LargeurLigne(cone, k.haut + k.Hauteur() * 4 / 5) / 2);
}

}  // namespace
