// Image copy and printing of a real pane under a virtual screen: the picture rendered off
// screen at the size of the copy settings, read back by another X client from the clipboard,
// and printed on one page of a PostScript file measured by Ghostscript.
#include "view3d/tests/FixtureRendu.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include <wx/generic/printps.h>

#include "controls/tests/DossierTest.h"
#include "platform/Interface.h"
#include "platform/Registre.h"
#include "platform/Ressources.h"
#include "view3d/ui/CImpressionVue.h"

namespace {

class ImageTest : public RenduTest {
protected:
    void SetUp() override {
        RenduTest::SetUp();
        registre = std::make_unique<RegistreIsole>("image_vue");
        ancienneCle = cleRegistreApplication;
        cleRegistreApplication = "Vostrel\\Test";
        ASSERT_TRUE(RegistreCreerCle(cleRegistreApplication));
        ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang");
        FileReponsesTest::Vider();
        // A 40 mm cube at the centre, white on the black background.
        modele.Ajouter(Feuille(CComposant::Boite, 40, 40, 40));
    }
    void TearDown() override {
        cleRegistreApplication = ancienneCle;
        registre.reset();
        RenduTest::TearDown();
    }
    void Ecrire(const char* nom, int32_t v) {
        ASSERT_TRUE(RegistreEcrireInt32(cleRegistreApplication, nom, v));
    }

    // Runs the command line to its end while the events of this process are served.
    int Executer(const std::string& commande) {
        std::atomic<bool> fini{false};
        int code = -1;
        std::thread t([&] {
            code = std::system(commande.c_str());
            fini = true;
        });
        const bool ok = Attendre([&] { return fini.load(); }, 30);
        t.join();
        EXPECT_TRUE(ok) << commande;
        return code;
    }

    std::unique_ptr<RegistreIsole> registre;
    std::string ancienneCle;
};

// Width and height of a PNG file from its header, (0, 0) when it is not one.
std::pair<int, int> TaillePng(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    unsigned char h[24] = {};
    f.read(reinterpret_cast<char*>(h), sizeof h);
    if (!f || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    auto lire = [&](int i) { return (h[i] << 24) | (h[i + 1] << 16) | (h[i + 2] << 8) | h[i + 3]; };
    return {lire(16), lire(20)};
}

// Lit pixels across the middle row of the picture.
int LargeurAllumee(const wxImage& im) {
    int n = 0;
    const int y = im.GetHeight() / 2;
    for (int x = 0; x < im.GetWidth(); ++x) n += im.GetRed(x, y) > 128;
    return n;
}

}  // namespace

// No settings: a 600 x 400 pane copies as 800 x 533, in colour, the model scaled like the
// pane; "Copie : sens" 1 with "Copie : hauteur" 300 gives 450 x 300.
TEST_F(ImageTest, CopySizeFollowsTheSettingsAndTheModelScalesWithIt) {
    COrvaneView* v = UnPanneau(kVueY, wxSize(600, 400));
    wxImage im;
    ASSERT_TRUE(v->RendreImage(false, im));
    EXPECT_EQ(im.GetWidth(), 800);
    EXPECT_EQ(im.GetHeight(), 533);
    // The cube is 80 pixels of the pane, 80 x 800 / 600 of the picture; the background is black.
    EXPECT_NEAR(LargeurAllumee(im), 80 * 800 / 600, 3);
    EXPECT_EQ(im.GetRed(5, im.GetHeight() / 2), 0);
    // Printing with no colour setting stored is in black and white: a white background.
    ASSERT_TRUE(v->RendreImage(true, im));
    EXPECT_EQ(im.GetRed(5, im.GetHeight() / 2), 255);
    Ecrire("Copie : sens", 1);
    Ecrire("Copie : hauteur", 300);
    ASSERT_TRUE(v->RendreImage(false, im));
    EXPECT_EQ(im.GetWidth(), 450);
    EXPECT_EQ(im.GetHeight(), 300);
    // Black and white: white background, the model in black.
    Ecrire("Copie : Noir et Blanc", 1);
    ASSERT_TRUE(v->RendreImage(false, im));
    EXPECT_EQ(im.GetRed(5, 150), 255);
    EXPECT_LT(im.GetRed(225, 150), 60);
    // The pane keeps drawing as before.
    const Image ecran = Rendre(v);
    EXPECT_TRUE(ecran.Fond(5, 200));
    EXPECT_FALSE(ecran.Fond(300, 200));
}

// A size past what the renderer can make is refused with its message, and an empty pane
// copies nothing and says so.
TEST_F(ImageTest, OversizedOrEmptyPictureIsRefusedWithAMessage) {
    COrvaneView* v = UnPanneau(kVueY, wxSize(600, 400));
    Ecrire("Copie : largeur", 32767);
    Ecrire("Copie : sens", 0);
    wxImage im;
    // 32767 x 21844 is beyond the renderer's framebuffer, and 2.8 GB.
    EXPECT_FALSE(v->RendreImage(false, im));
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_EQ(FileReponsesTest::TextesMontres()[0], Texte(34857));
    FileReponsesTest::Vider();
    v->SetMinClientSize(wxSize(0, 0));
    v->SetClientSize(wxSize(0, 400));
    v->SetSize(wxSize(0, 400));
    EXPECT_FALSE(v->RendreImage(false, im));
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_EQ(FileReponsesTest::TextesMontres()[0], Texte(78003));
}

// The copy command puts the picture on the clipboard; another X client reads it as PNG of the
// copy's size.
TEST_F(ImageTest, CopiedPictureIsReadByAnotherClientAsPng) {
    COrvaneView* v = UnPanneau(kVueY, wxSize(600, 400));
    v->OnCopierImage();
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
    const std::string png = DossierArtefacts() + "/presse_papiers.png";
    std::remove(png.c_str());
    EXPECT_EQ(Executer("timeout 20 xclip -selection clipboard -t image/png -o > '" + png + "'"), 0);
    EXPECT_EQ(TaillePng(png), std::make_pair(800, 533));
}

namespace {

// Pages and bounding boxes (points) of a PostScript file, from Ghostscript's bbox device.
struct Pages {
    int nombre = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
Pages Mesurer(const std::string& ps, const std::string& sortie) {
    const std::string cmd =
        "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=bbox '" + ps + "' > '" + sortie + "' 2>&1";
    Pages p;
    if (std::system(cmd.c_str()) != 0) return p;
    std::ifstream f(sortie);
    std::string ligne;
    while (std::getline(f, ligne))
        if (ligne.rfind("%%HiResBoundingBox:", 0) == 0) {
            ++p.nombre;
            std::istringstream(ligne.substr(19)) >> p.x0 >> p.y0 >> p.x1 >> p.y1;
        }
    return p;
}

}  // namespace

// Printed through the generic PostScript printer to an A4 file: one page; a wide picture
// spans the page's width and is centred vertically, a tall one (twice as high as wide, taller
// than the sheet's shape) spans its height and is centred horizontally. (The generic driver's
// landscape turn draws off the sheet, so the wide-page case is left to the page-fit test.)
TEST_F(ImageTest, PrintedPictureFillsOnePageAlongItsLimitingSideCentred) {
    struct Cas {
        wxSize panneau;
        bool large;
        const char* nom;
    } cas[] = {{wxSize(600, 300), true, "large_sur_a4"}, {wxSize(300, 600), false, "haute_sur_a4"}};
    for (const Cas& c : cas) {
        COrvaneView* v = UnPanneau(kVueY, c.panneau);
        const std::string ps = DossierArtefacts() + "/" + c.nom + ".ps";
        std::remove(ps.c_str());
        wxPrintData donnees;
        donnees.SetPrintMode(wxPRINT_MODE_FILE);
        donnees.SetFilename(ps);
        donnees.SetPaperId(wxPAPER_A4);
        donnees.SetOrientation(wxPORTRAIT);
        wxPrintDialogData dialogue(donnees);
        UnePage(dialogue);
        wxPostScriptPrinter imprimante(&dialogue);
        wxImage image;
        ASSERT_TRUE(v->RendreImage(true, image));
        CImpressionVue impression(image);
        EXPECT_TRUE(imprimante.Print(cadre, &impression, false)) << c.nom;
        const Pages p = Mesurer(ps, ps + ".bbox");
        EXPECT_EQ(p.nombre, 1) << c.nom;
        // A4 in points.
        const double L = 595.3, H = 841.9;
        if (c.large) {
            EXPECT_NEAR(p.x1 - p.x0, L, 0.03 * L) << c.nom;
            EXPECT_NEAR((p.y0 + p.y1) / 2, H / 2, 0.02 * H) << c.nom;
            EXPECT_NEAR((p.y1 - p.y0) / (p.x1 - p.x0), 0.5, 0.02) << c.nom;
            EXPECT_GT(p.y0, 0.1 * H) << c.nom;
        } else {
            EXPECT_NEAR(p.y1 - p.y0, H, 0.03 * H) << c.nom;
            EXPECT_NEAR((p.x0 + p.x1) / 2, L / 2, 0.02 * L) << c.nom;
            EXPECT_NEAR((p.x1 - p.x0) / (p.y1 - p.y0), 0.5, 0.02) << c.nom;
            EXPECT_GT(p.x0, 0.1 * L) << c.nom;
        }
        cadre->Destroy();
        cadre = nullptr;
        wxTheApp->Yield(true);
    }
}
