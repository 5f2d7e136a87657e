// The primitive dimension dialogs driven through the frame's hook: typed values, the solid box,
// the axis radios, OK / Enter / Cancel / Escape, the preview after each keystroke, the settings
// read again at the next opening, and the kernel volume of what the dialog shapes.
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ui/DialoguesComposant.h"
#include "construction/DimensionsPrimitives.h"
#include "construction/tests/OutilsDialogues.h"
#include "construction/ui/CDimDlg.h"
#include "construction/ui/CommandesConstruction.h"
#include "foundation/Application.h"
#include "platform/Interface.h"
#include "platform/Registre.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Each test opens a dialog with Ouvrir, acts in it from a lambda, then checks the values handed
// back, the preview component or the stored settings. The document, the frame and the group that
// receives the preview come from the base fixture.
class DialoguesDimensions : public EnvironnementDialogues {
protected:
    void SetUp() override {
        EnvironnementDialogues::SetUp();
        EnregistrerCommandesConstruction();
    }
    // Opens the family's dialog through the hook and lets `pilote` act in it.
    bool Ouvrir(CValeursDimensions& v, const std::function<void(CDimDlgBase&)>& pilote) {
        // The dialog fills `v`, and the result is true only when it was accepted. `pilote` may
        // return with the dialog still open, as after a refused OK, and the result is then false.
        return Piloter<CDimDlgBase>(
            DialogueDimensionsOuvert,
            [&] { return DialoguesDuComposant().dimensions(*fenetre, *document, groupe, v); },
            pilote);
    }
    // Only the type is set; the other members keep the defaults of CValeursDimensions.
    static CValeursDimensions Famille(int type) {
        CValeursDimensions v;
        v.type = type;
        return v;
    }
    // The shape is built again at each call, so the result reflects the last keystroke. Call it
    // from inside the driver: once the dialog closes, the preview is hidden and detached from its
    // parent.
    double VolumeApercu() { return CalculerVolume(document->m_pApercu->ConstruireForme(false)); }
    // The setting is the raw bytes of the double, so any value can be planted, even NaN. A failed
    // ASSERT leaves this helper only; the calling test goes on.
    static void EcrireDouble(const char* nom, double x) {
        ASSERT_TRUE(RegistreEcrireOctets(cleRegistreApplication, nom, &x, sizeof x));
    }
    // Stores four bytes, the width of the integer settings; a setting that holds a double takes
    // eight.
    static void EcrireEntier(const char* nom, int32_t n) {
        ASSERT_TRUE(RegistreEcrireOctets(cleRegistreApplication, nom, &n, sizeof n));
    }
    // Starts from NaN so that a failed read also fails the caller's comparison, since NaN is
    // neither equal to nor below any number.
    static double LireDoubleStocke(const char* nom) {
        double x = std::nan("");
        EXPECT_TRUE(RegistreLireOctets(cleRegistreApplication, nom, &x, sizeof x));
        return x;
    }
};

TEST_F(DialoguesDimensions, EmptySettingsGiveASolidBoxAndHollowWallsOfOne) {
    // Box, cylinder, cone, cake, sphere and prism, in that order. No setting is written beforehand
    // and no pass presses OK, so each dialog shows its defaults.
    for (int type : {257, 513, 769, 1281, 1025, 1537}) {
        CValeursDimensions v = Famille(type);
        Ouvrir(v, [type](CDimDlgBase& d) {
            const bool boite = type == 257;
            EXPECT_EQ(d.CasePlein()->GetValue(), boite) << type;
            // The wall field has a different identifier in each family (3546 for the box, 3588 for
            // the cylinder), so it is looked up from the family the dialog is showing.
            const int paroi = Controles(d.valeurs.famille).epaisseur;
            EXPECT_EQ(d.Champ(paroi)->IsEnabled(), !boite) << type;
            if (!boite) {
                EXPECT_EQ(d.Champ(paroi)->GetValue(), "1") << type;
            }
        });
    }
    // The plate has no solid box; its thickness is the plate's.
    CValeursDimensions v = Famille(258);
    Ouvrir(v, [](CDimDlgBase& d) {
        EXPECT_EQ(d.CasePlein(), nullptr);
        EXPECT_EQ(d.Champ(3564)->GetValue(), "1");
    });
}

// One row: the family, the texts typed (control -> text), the solid box, the axis, and whether
// OK is accepted; a refusal names the faulty control and keeps the dialog open.
struct Cas {
    const char* nom;
    int type;
    // Typed in ascending order of control identifier, whatever order the row lists them in,
    // because a map iterates by key.
    std::map<int, std::string> textes;
    int plein;  // -1: left as it opens
    bool accepte;
    int fautif;                       // 0: a message without a field
    // Searched for only when `fautif` names a field; a refusal without a field is compared with a
    // whole resource text instead.
    const char* message = "between";  // what the refusal says
};

TEST_F(DialoguesDimensions, FieldRangesAndWallLimits) {
    // A cone of radius 10, apex 0 and height 10 has its slanted side 10 * 10 / sqrt(200) =
    // 7.0710678 from the centre of its base. The largest wall is 1e-6 less, 7.0710668. Fifteen
    // digits keep that margin in the typed text.
    const std::string wallCone = Format("%.15g", 10 / std::sqrt(2.0) - 1e-6);
    // 1e-5 above the limit, which is enough to be refused.
    const std::string wallConeTrop = Format("%.15g", 10 / std::sqrt(2.0) - 1e-6 + 1e-5);
    // The box wall must stay 1e-6 under half the smallest side: 10x10x2 gives 2 / 2 - 1e-6 =
    // 0.999999, so 1 is refused. A wall of 0.000005 passes for box, sphere and cone but not for
    // cylinder or cake. The second prism has a tiny but non-zero area, 1e-9, and is refused like
    // the flat one. An accepted row stores its values and later rows of that family open with
    // them, so the order of the rows matters.
    const std::vector<Cas> cas{
        {"box 10x10x2, largest wall",
         257,
         {{3542, "10"}, {3543, "10"}, {3544, "2"}, {3546, "0.999999"}},
         0,
         true,
         0},
        {"box 10x10x2, wall 1",
         257,
         {{3542, "10"}, {3543, "10"}, {3544, "2"}, {3546, "1"}},
         0,
         false,
         3546},
        {"box wall 0.000005", 257, {{3546, "0.000005"}}, 0, true, 0},
        {"cylinder wall 0.000005", 513, {{3588, "0.000005"}}, 0, false, 3588},
        {"cake wall 0.000005", 1281, {{2210, "0.000005"}}, 0, false, 2210},
        {"sphere wall 0.000005", 1025, {{3654, "0.000005"}}, 0, true, 0},
        {"cone wall 0.000005", 769, {{3609, "0.000005"}}, 0, true, 0},
        {"cone 10/0/10, largest wall",
         769,
         {{3605, "10"}, {3606, "0"}, {3607, "10"}, {3609, wallCone}},
         0,
         true,
         0},
        {"cone 10/0/10, wall beyond",
         769,
         {{3605, "10"}, {3606, "0"}, {3607, "10"}, {3609, wallConeTrop}},
         0,
         false,
         3609},
        {"cone radii 0", 769, {{3605, "0"}, {3606, "0"}}, 1, true, 0},
        {"cone height 0", 769, {{3607, "0"}}, 1, false, 3607},
        {"cake angles -1800 and 1800", 1281, {{2207, "-1800"}, {2208, "1800"}}, 1, true, 0},
        {"cake angle 1800.5", 1281, {{2208, "1800.5"}}, 1, false, 2208},
        {"cake without span", 1281, {{2207, "45"}, {2208, "45"}}, 1, false, 2208, "must differ"},
        {"circumference 5", 513, {{3590, "5"}}, 1, false, 3590},
        {"circumference 6", 513, {{3590, "6"}}, 1, true, 0},
        {"height divisions 0", 1025, {{3655, "0"}}, 1, false, 3655},
        {"height divisions 1", 1025, {{3655, "1"}}, 1, true, 0},
        {"height divisions 1001", 769, {{3610, "1001"}}, 1, false, 3610},
        {"circumference 1001", 1281, {{2212, "1001"}}, 1, false, 2212},
        {"letters in a length", 513, {{3586, "abc"}}, 1, false, 3586},
        {"decimal comma", 257, {{3543, "1,5"}}, 1, false, 3543},
        {"collinear prism",
         1537,
         {{2255, "0"}, {2256, "0"}, {2258, "1"}, {2259, "1"}, {2261, "2"}, {2262, "2"}},
         1,
         false,
         0},
        {"nearly collinear prism",
         1537,
         {{2255, "0"}, {2256, "0"}, {2258, "1"}, {2259, "1e-9"}, {2261, "2"}, {2262, "0"}},
         1,
         false,
         0},
        {"plate thickness 0", 258, {{3564, "0"}}, -1, false, 3564},
    };
    for (const Cas& k : cas) {
        // Drops the messages of the previous row, so that the count below concerns this row alone.
        FileReponsesTest::Vider();
        CValeursDimensions v = Famille(k.type);
        bool ouvertApres = false;
        // Stays -1 when no window has the focus, which matches no control of the table.
        int focus = -1;
        const bool ok = Ouvrir(v, [&](CDimDlgBase& d) {
            // The solid box comes before the texts: ticking it overwrites the wall field with 0.00
            // and disables it, so a wall typed earlier would be lost.
            if (k.plein >= 0) Cocher(d.CasePlein(), k.plein == 1);
            for (const auto& [id, t] : k.textes) Taper(d.Champ(id), t);
            Cliquer(d.FindWindow(Controles(d.valeurs.famille).ok));
            // Sampled inside the driver, right after the click: a refused dialog is still modal
            // here, an accepted one no longer is.
            ouvertApres = d.IsModal();
            if (wxWindow* f = wxWindow::FindFocus()) focus = f->GetId();
        });
        EXPECT_EQ(ok, k.accepte) << k.nom;
        EXPECT_EQ(ouvertApres, !k.accepte) << k.nom;
        const auto textes = FileReponsesTest::TextesMontres();
        if (k.accepte) {
            EXPECT_TRUE(textes.empty()) << k.nom;
            continue;
        }
        // Fatal on purpose, because the checks below index the first message.
        ASSERT_EQ(textes.size(), 1u) << k.nom;
        if (k.fautif == 0) {
            EXPECT_EQ(textes[0], Texte(34900)) << k.nom;
        } else {
            EXPECT_EQ(focus, k.fautif) << k.nom;
            EXPECT_NE(textes[0].find(k.message), std::string::npos) << k.nom << ": " << textes[0];
        }
    }
}

TEST_F(DialoguesDimensions, TheRangeMessageNamesTheWallBounds) {
    CValeursDimensions v = Famille(257);
    Ouvrir(v, [&](CDimDlgBase& d) {
        // With no settings the box opens solid and its wall field is disabled, so it is unticked
        // before a wall is typed.
        Cocher(d.CasePlein(), false);
        Taper(d.Champ(3542), "10");
        Taper(d.Champ(3543), "10");
        Taper(d.Champ(3544), "2");
        Taper(d.Champ(3546), "1");
        d.OnOK();
    });
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    // The upper bound follows the sides just typed: half of 2, less 1e-6.
    EXPECT_EQ(FileReponsesTest::TextesMontres()[0],
              "Wall thickness (mm): Please enter a number between 1e-06 and 0.999999.");
    // A whole number out of its range names its own field.
    FileReponsesTest::Vider();
    CValeursDimensions c = Famille(1025);
    Ouvrir(c, [&](CDimDlgBase& d) {
        Taper(d.Champ(3655), "0");
        d.OnOK();
    });
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    // A search backwards from position 0 can match only at the start, so this is a prefix test;
    // the upper bound is left unchecked.
    EXPECT_EQ(FileReponsesTest::TextesMontres()[0].rfind(
                  "Divisions along the height: Please enter an integer between ", 0),
              0u)
        << FileReponsesTest::TextesMontres()[0];
}

TEST_F(DialoguesDimensions, PreviewFollowsEveryKeystrokeWithEachValueInItsPlace) {
    // Radius 5 and height 20: a swapped pair would give a cylinder of radius 20 and height 5.
    CValeursDimensions v = Famille(513);
    double volumePlein = 0, volumeCreux = 0;
    Ouvrir(v, [&](CDimDlgBase& d) {
        CComposant& a = *document->m_pApercu;
        EXPECT_TRUE(document->EtatVue().apercuVu);
        // While the dialog is open, the preview hangs under the group passed to the hook.
        EXPECT_EQ(a.parent, groupe);
        EXPECT_DOUBLE_EQ(a.opacite, 0.5);
        Cocher(d.CasePlein(), true);
        Taper(d.Champ(3585), "5");
        EXPECT_DOUBLE_EQ(a.dim1, 5);
        Taper(d.Champ(3586), "20");
        // The radius is checked again after the height is typed, to show that the second field
        // leaves the first dimension alone.
        EXPECT_DOUBLE_EQ(a.dim1, 5);
        EXPECT_DOUBLE_EQ(a.dim2, 20);
        EXPECT_EQ(a.epaisseur, 0);
        volumePlein = VolumeApercu();
        Cocher(d.CasePlein(), false);
        Taper(d.Champ(3588), "1");
        EXPECT_DOUBLE_EQ(a.epaisseur, 1);
        volumeCreux = VolumeApercu();
        // Letters and zero read as 1e-5; the axis radio changes the kind at once.
        Taper(d.Champ(3586), "x");
        EXPECT_DOUBLE_EQ(a.dim2, 1e-5);
        Choisir(d.RadioAxe(1));
        EXPECT_EQ(a.type, CComposant::CylindreY);
    });
    EXPECT_NEAR(volumePlein, kPi * 25 * 20, 1e-6 * kPi * 25 * 20);
    // Outer radius 5 and wall 1 leave an inner radius of 4 over the full height of 20: the hollow
    // cylinder is a tube with open ends.
    EXPECT_NEAR(volumeCreux, kPi * (25 - 16) * 20, 1e-6 * kPi * 9 * 20);
    // Closing the dialog hides the preview and detaches it from the group.
    EXPECT_FALSE(document->EtatVue().apercuVu);
    EXPECT_EQ(document->m_pApercu->parent, nullptr);
}

TEST_F(DialoguesDimensions, EachFamilyShapesTheSolidOfItsFormula) {
    struct Forme {
        int type;
        std::map<int, std::string> textes;
        bool plein;
        double volume;
    };
    // For the right triangle 6, 8, 10 the area is 24 and the inscribed radius 2 * 24 / 24 = 2.
    const double aire = 0.5 * 6 * 8, r = 2 * aire / (6 + 8 + 10), t = 0.5;
    // Hollow shapes differ in what they close. The box has a wall on all six faces, so its cavity
    // is 8 x 18 x 28. The cake from 30 to 120 degrees is a quarter turn with a wall on the curved
    // side only. The prism is open at both ends: a wall of 0.5 shrinks the inner triangle by (2 -
    // 0.5) / 2 = 0.75, which leaves 120 * (1 - 0.5625) = 52.5.
    const std::vector<Forme> formes{
        {257, {{3542, "10"}, {3543, "20"}, {3544, "30"}}, true, 6000},
        {257, {{3542, "10"}, {3543, "20"}, {3544, "30"}, {3546, "1"}}, false, 6000 - 8 * 18 * 28},
        {258,
         {{3562, "10"}, {3563, "20"}, {3564, "2"}},
         false,
         400 * 1.001},  // the plate's solid is 0.1 % thicker
        {769, {{3605, "6"}, {3606, "3"}, {3607, "9"}}, true, kPi * 9 * (36 + 9 + 18) / 3},
        {1281, {{2205, "5"}, {2206, "20"}, {2207, "30"}, {2208, "120"}}, true, kPi * 25 * 20 / 4},
        {1281,
         {{2205, "5"}, {2206, "20"}, {2207, "30"}, {2208, "120"}, {2210, "1"}},
         false,
         kPi * 9 * 20 / 4},
        {1025, {{3652, "4"}}, true, 4 * kPi * 64 / 3},
        {1025, {{3652, "4"}, {3654, "1"}}, false, 4 * kPi * (64 - 27) / 3},
        {1537,
         {{2255, "0"},
          {2256, "0"},
          {2258, "6"},
          {2259, "0"},
          {2261, "0"},
          {2262, "8"},
          {2264, "5"}},
         true,
         aire * 5},
        {1537,
         {{2255, "0"},
          {2256, "0"},
          {2258, "6"},
          {2259, "0"},
          {2261, "0"},
          {2262, "8"},
          {2264, "5"},
          {2266, "0.5"}},
         false,
         aire * 5 * (1 - ((r - t) / r) * ((r - t) / r))},
    };
    for (const Forme& f : formes) {
        CValeursDimensions v = Famille(f.type);
        double volume = 0;
        const bool ok = Ouvrir(v, [&](CDimDlgBase& d) {
            // The plate has no solid box, so its row's `plein` is ignored.
            if (d.CasePlein()) Cocher(d.CasePlein(), f.plein);
            for (const auto& [id, t] : f.textes) Taper(d.Champ(id), t);
            // Measured before OK, which closes the dialog and detaches the preview.
            volume = VolumeApercu();
            d.OnOK();
        });
        EXPECT_TRUE(ok) << f.type;
        // The tolerance is relative, one millionth, tight enough to tell the plate's 400.4 from
        // 400.
        EXPECT_NEAR(volume, f.volume, 1e-6 * f.volume) << f.type << " plein " << f.plein;
    }
}

TEST_F(DialoguesDimensions, AcceptedValuesComeBackAndAreStored) {
    CValeursDimensions v = Famille(1281);
    // Fatal, since the rest of the test reads what this acceptance stored. The cake opens hollow
    // by default, so its wall can be typed without touching the solid box.
    ASSERT_TRUE(Ouvrir(v, [&](CDimDlgBase& d) {
        Choisir(d.RadioAxe(1));
        Taper(d.Champ(2205), "7");
        Taper(d.Champ(2206), "3");
        Taper(d.Champ(2207), "-10");
        Taper(d.Champ(2208), "80");
        Taper(d.Champ(2210), "2");
        Taper(d.Champ(2211), "4");
        Taper(d.Champ(2212), "40");
        Touche(d.Champ(2205), WXK_RETURN);  // Enter in any field is OK
    }));
    EXPECT_EQ(v.axe, 1);
    // The order for a cake is radius, height, first angle, second angle.
    EXPECT_EQ(v.dimensions, (std::array<double, 4>{7, 3, -10, 80}));
    EXPECT_EQ(v.epaisseur, 2);
    EXPECT_FALSE(v.plein);
    EXPECT_EQ(v.divisionsHauteur, 4);
    EXPECT_EQ(v.divisionsCirconference, 40);
    EXPECT_EQ(LireDoubleStocke("Cake : Rayon"), 7);
    EXPECT_EQ(LireDoubleStocke("Cake : Angle1"), -10);
    // The next opening starts from them.
    CValeursDimensions w = Famille(1281);
    Ouvrir(w, [&](CDimDlgBase& d) {
        EXPECT_EQ(d.Champ(2205)->GetValue(), "7");
        EXPECT_EQ(d.Champ(2208)->GetValue(), "80");
        EXPECT_EQ(d.Champ(2212)->GetValue(), "40");
        EXPECT_TRUE(d.RadioAxe(1)->GetValue());
        // The family type passed in is combined with the stored axis as soon as the dialog opens.
        EXPECT_EQ(d.type, CComposant::PortionCylindreY);
        Taper(d.Champ(2205), "99");
        Touche(d.Champ(2205), WXK_ESCAPE);  // Escape cancels: nothing stored
        EXPECT_FALSE(d.IsModal());
    });
    // Still the accepted 7, not the 99 typed before Escape.
    EXPECT_EQ(LireDoubleStocke("Cake : Rayon"), 7);
}

TEST_F(DialoguesDimensions, SolidStateIsKeptThroughTheSettings) {
    // A box accepted solid stores a wall of 0 or below and opens solid again.
    CValeursDimensions v = Famille(257);
    ASSERT_TRUE(Ouvrir(v, [&](CDimDlgBase& d) {
        // A real wall is typed first, so that the ticking has something to erase.
        Cocher(d.CasePlein(), false);
        Taper(d.Champ(3546), "2");
        Cocher(d.CasePlein(), true);
        EXPECT_EQ(d.Champ(3546)->GetValue(), "0.00");
        EXPECT_FALSE(d.Champ(3546)->IsEnabled());
        d.OnOK();
    }));
    EXPECT_TRUE(v.plein);
    EXPECT_LE(v.epaisseur, 0);
    EXPECT_LE(LireDoubleStocke("Boite : Epaisseur"), 0);
    // A solid prism stores -0.25.
    CValeursDimensions p = Famille(1537);
    ASSERT_TRUE(Ouvrir(p, [&](CDimDlgBase& d) {
        Cocher(d.CasePlein(), true);
        d.OnOK();
    }));
    EXPECT_EQ(p.epaisseur, -0.25);
    EXPECT_EQ(LireDoubleStocke("Triangle : Epaisseur"), -0.25);
    // A prism without settings opens hollow with a wall of 1, so a ticked box here can come only
    // from the stored -0.25.
    CValeursDimensions q = Famille(1537);
    Ouvrir(q, [&](CDimDlgBase& d) {
        EXPECT_TRUE(d.CasePlein()->GetValue());
        EXPECT_FALSE(d.Champ(2266)->IsEnabled());
    });
}

TEST_F(DialoguesDimensions, StoredValuesAreCheckedWhenRead) {
    // The axis index runs from 0 to 2, so 7 falls back to 2, the Z axis. Each bad value is
    // replaced on its own: radius and height by 10, the circumference divisions, whose minimum is
    // 6, by 30, and the wall by 1.
    EcrireEntier("Cylindre : axe", 7);
    EcrireDouble("Cylindre : Rayon", std::nan(""));
    EcrireDouble("Cylindre : Hauteur", -4);
    EcrireEntier("Cylindre : divisions, circonference", 5);
    EcrireDouble("Cylindre : Epaisseur", 50);  // beyond the radius
    int32_t court = 3;
    // The cone's first radius is a double, so a value of the wrong size is ignored and the field
    // shows its default of 10.
    ASSERT_TRUE(RegistreEcrireOctets(cleRegistreApplication, "Cone : Lx", &court,
                                     sizeof court));  // a 4-byte value
    CValeursDimensions v = Famille(513);
    Ouvrir(v, [&](CDimDlgBase& d) {
        EXPECT_TRUE(d.RadioAxe(2)->GetValue());
        EXPECT_EQ(d.type, CComposant::CylindreZ);
        EXPECT_EQ(d.Champ(3585)->GetValue(), "10");
        EXPECT_EQ(d.Champ(3586)->GetValue(), "10");
        EXPECT_EQ(d.Champ(3590)->GetValue(), "30");
        EXPECT_EQ(d.Champ(3588)->GetValue(), "1");
    });
    CValeursDimensions c = Famille(769);
    Ouvrir(c, [&](CDimDlgBase& d) { EXPECT_EQ(d.Champ(3605)->GetValue(), "10"); });
}

TEST_F(DialoguesDimensions, PrismAxisIgnoresTheCoordinatesAlongIt) {
    // With the Y axis the three Y coordinates are disabled and show 0.00, even though 55 is stored
    // for one of them; the stored X value of 4 is still shown.
    EcrireEntier("Triangle : axe", 1);
    EcrireDouble("Triangle : coordY2", 55);
    EcrireDouble("Triangle : coordX2", 4);
    CValeursDimensions v = Famille(1537);
    Ouvrir(v, [&](CDimDlgBase& d) {
        for (int id : {2256, 2259, 2262}) {
            EXPECT_FALSE(d.Champ(id)->IsEnabled()) << id;
            EXPECT_EQ(d.Champ(id)->GetValue(), "0.00") << id;
        }
        EXPECT_EQ(d.Champ(2258)->GetValue(), "4");
        // Switching to X moves the lock: the X coordinates are disabled and the Y ones can be
        // edited again.
        Choisir(d.RadioAxe(0));
        EXPECT_FALSE(d.Champ(2258)->IsEnabled());
        EXPECT_TRUE(d.Champ(2259)->IsEnabled());
        EXPECT_EQ(document->m_pApercu->type, CComposant::PrismeX);
    });
}

TEST_F(DialoguesDimensions, EditingACylinderFixesItsAxisAndLendsItsPlacement) {
    auto c = std::make_unique<CComposant>(CComposant::CylindreY, 0, "");
    CComposant* cyl = groupe->InsererEnfant(0, c);
    cyl->DefinirCylindre(20, 5, 1, CComposant::CylindreY, 1);
    cyl->InsererTransformation(0,
                               CTransformation(CTransformation::Translation, 3, 4, 5, 0, 0, 0, 0));
    // Neither `v` nor the hook call names the edited component; the selection is what designates
    // it.
    document->m_pComposantSelectionne = cyl;
    CValeursDimensions v;
    v.type = CComposant::CylindreY;
    v.axe = 1;
    // In edition the fields come from `v`, not from the settings, whose defaults would give 10, 10
    // and 30, and the three axis radios are locked.
    v.edition = true;
    // A cylinder uses the first two places, radius then height.
    v.dimensions = {5, 20, 0, 0};
    v.epaisseur = 1;
    v.divisionsHauteur = 3;
    v.divisionsCirconference = 12;
    Ouvrir(v, [&](CDimDlgBase& d) {
        EXPECT_TRUE(d.RadioAxe(1)->GetValue());
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(d.RadioAxe(i)->IsEnabled());
        EXPECT_EQ(d.Champ(3585)->GetValue(), "5");
        EXPECT_EQ(d.Champ(3586)->GetValue(), "20");
        EXPECT_EQ(d.Champ(3590)->GetValue(), "12");
        // The preview holds its own copy of the records.
        ASSERT_EQ(document->m_pApercu->NbTransformations(), 1);
        // Comparing the addresses shows that the records are duplicated, so emptying the preview
        // at closing leaves the cylinder's own placement in place.
        EXPECT_NE(document->m_pApercu->transformations[0].get(), cyl->transformations[0].get());
        EXPECT_EQ(document->m_pApercu->type, CComposant::CylindreY);
    });
    EXPECT_EQ(document->m_pApercu->NbTransformations(), 0);
    EXPECT_EQ(cyl->NbTransformations(), 1);
}

}  // namespace
