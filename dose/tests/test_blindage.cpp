// Local shielding from a sector block: the design-dose marker in the notes, the shield box's
// chords against a marching oracle, the dose behind sectors plus shield on an exponential curve,
// and the automatic levels with their plates.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "dose/Blindage.h"
#include "dose/CCourbeDose.h"

namespace {

// D(t) = D0 exp(-t / lambda), sampled densely enough for the log-linear interpolation to be exact.
CCourbeDose Exponentielle(double d0, double lambda) {
    std::vector<double> t, d;
    for (int i = 0; i <= 200; ++i) {
        t.push_back(i * 0.5);
        d.push_back(d0 * std::exp(-i * 0.5 / lambda));
    }
    CCourbeDose c;
    EXPECT_TRUE(c.AjouterCourbe(t, d));
    return c;
}

CSecteurData Grille(int nTheta, int nPhi, double epaisseur) {
    CSecteurData s;
    s.nTheta = nTheta;
    s.nPhi = nPhi;
    s.pasCosinus = 2.0 / nTheta;
    s.pasAzimut = 2 * M_PI / nPhi;
    for (int i = 0; i < nTheta; ++i)
        for (int k = 0; k < nPhi; ++k) s.AjouterSecteur(0, 0, epaisseur);
    return s;
}

bool Dans(const BoiteBlindage& b, const CDPoint& p) {
    return std::fabs(p.x - b.centre.x) <= b.taille.x / 2 &&
           std::fabs(p.y - b.centre.y) <= b.taille.y / 2 &&
           std::fabs(p.z - b.centre.z) <= b.taille.z / 2;
}

// The chord by marching along the ray in steps of h.
double CordeEnMarchant(const BoiteBlindage& b, const CDPoint& P, const CDPoint& d, double h) {
    double corde = 0;
    for (double t = h / 2; t < 200; t += h)
        if (Dans(b, CDPoint(P.x + t * d.x, P.y + t * d.y, P.z + t * d.z))) corde += h;
    return corde;
}

}  // namespace

TEST(Blindage, DesignDoseMarkerIsReadAndWrittenInTheNotes) {
    const struct {
        const char* notes;
        double lue;
        double ecrite;
        const char* apres;
    } cas[] = {
        {"#designDose=12.5krad", 12.5, 20, "#designDose=20.00krad"},
        {"#designDose= 12.5krad", 12.5, 20, "#designDose=20.00krad"},
        {"#designDose=12.5 krad", 12.5, 20, "#designDose=20.00krad"},
        {"Box on panel\r\n#designDose=3krad tail", 3, 7.126,
         "Box on panel\r\n#designDose=7.13krad tail"},
        {"plain text", 0, 20, "plain text\r\n#designDose=20.00krad"},
        // Without its unit the marker reads 0; the design dose appended after it is read back.
        {"#designDose=5", 0, 20, "#designDose=5\r\n#designDose=20.00krad"},
        {"#designDose=krad", 0, 1, "#designDose=krad\r\n#designDose=1.00krad"},
        {"#designDose=abckrad", 0, 2, "#designDose=abckrad\r\n#designDose=2.00krad"},
        {"", 0, 20, "#designDose=20.00krad"},
        {"#designDose=nankrad", 0, 1, "#designDose=nankrad\r\n#designDose=1.00krad"},
        {"#designDose=5\r\n#designDose=20.00krad", 20, 30,
         "#designDose=5\r\n#designDose=30.00krad"},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.notes);
        EXPECT_DOUBLE_EQ(LireDoseDesign(k.notes), k.lue);
        EXPECT_EQ(EcrireDoseDesign(k.notes, k.ecrite), k.apres);
        EXPECT_DOUBLE_EQ(LireDoseDesign(EcrireDoseDesign(k.notes, k.ecrite)),
                         std::round(k.ecrite * 100) / 100);
    }
}

TEST(Blindage, GrowthAxisIsTheSmallestSizeAndZOnTies) {
    const struct {
        CDPoint taille, axe, apres;
    } cas[] = {
        {{0, 10, 10}, {1, 0, 0}, {0.05, 10, 10}}, {{5, 5, 10}, {0, 0, 1}, {5, 5, 10}},
        {{10, 2, 10}, {0, 1, 0}, {10, 2, 10}},    {{3, 3, 3}, {0, 0, 1}, {3, 3, 3}},
        {{4, 4, 0}, {0, 0, 1}, {4, 4, 0.05}},
    };
    for (const auto& k : cas) {
        CDPoint t = k.taille;
        EXPECT_EQ(DirectionCroissance(t), k.axe);
        EXPECT_EQ(t, k.apres);
    }
}

// The box's chords from outside, from inside and along grazing directions agree with marching.
TEST(Blindage, ShieldChordsFollowTheBoxFromEverySide) {
    const struct {
        const char* nom;
        CDPoint P;
        BoiteBlindage boite;
    } cas[] = {
        {"beside", {0, 0, 0}, {{20, 0, 0}, {4, 30, 30}}},
        {"inside", {0, 0, 0}, {{1, 2, -1}, {10, 12, 8}}},
        {"corner far", {-5, 3, 2}, {{30, 30, 30}, {10, 10, 10}}},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        CSecteurData S = Grille(12, 24, 0);
        CalculerEpaisseursBlindage(S, k.P, k.boite, 5.4);  // twice aluminium's density
        ASSERT_EQ(S.GetNbSecteurs(), 12 * 24);
        int touches = 0;
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 24; ++j) {
                const double attendu =
                    CordeEnMarchant(k.boite, k.P, DirectionSecteur(S, i, j), 1e-3) * 2;
                EXPECT_NEAR(S.GetEpaisseur(i * 24 + j), attendu, 0.01) << i << " " << j;
                touches += attendu > 0;
            }
        EXPECT_GT(touches, 0);
    }
    // A direction along a face from outside only grazes: no thickness.
    double e = 0, s = 0;
    const BoiteBlindage face{{0, 0, 5}, {10, 10, 10}};
    ASSERT_TRUE(TraverserBoite(face, CDPoint(-20, 5, 5), CDPoint(1, 0, 0), e, s));
    EXPECT_DOUBLE_EQ(e, 15);
    EXPECT_DOUBLE_EQ(s, 25);
    EXPECT_FALSE(TraverserBoite(face, CDPoint(-20, 5.001, 5), CDPoint(1, 0, 0), e, s));
    EXPECT_FALSE(
        TraverserBoite(face, CDPoint(-20, 0, 5), CDPoint(-1, 0, 0), e, s));  // behind the origin
}

// A detector inside a uniform shell (base thickness w everywhere) with a growing box beside it:
// every step's dose is the analytic mean of D0 exp(-(w + chord) / lambda).
TEST(Blindage, DoseBehindTheShieldFollowsTheAnalyticChords) {
    const CCourbeDose courbe = Exponentielle(1e5, 4.0);
    CourbesSecteurs c;
    c.totale = &courbe;
    const double w = 2.0;
    const CSecteurData B = Grille(10, 20, w);
    CSecteurData S = Grille(10, 20, 0);
    const CDPoint P(0, 0, 0);
    BoiteBlindage boite{{15, 0, 0}, {0, 40, 40}};
    CDPoint taille = boite.taille;
    const CDPoint axe = DirectionCroissance(taille);
    boite.taille = taille;
    double precedente = 1e30;
    for (int etape = 0; etape < 5; ++etape) {
        CalculerEpaisseursBlindage(S, P, boite, 2.7);
        double dose = 0;
        CalculerDoseBlindee(S, B, c, dose);
        double attendue = 0;
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 20; ++j) {
                const CDPoint d = DirectionSecteur(S, i, j);
                double corde = 0;
                if (d.x > 0) {
                    const double entree = (boite.centre.x - boite.taille.x / 2) / d.x;
                    const double sortie = (boite.centre.x + boite.taille.x / 2) / d.x;
                    if (std::fabs(entree * d.y) <= 20 && std::fabs(entree * d.z) <= 20 &&
                        std::fabs(sortie * d.y) <= 20 && std::fabs(sortie * d.z) <= 20)
                        corde = sortie - entree;
                }
                attendue += 1e5 * std::exp(-(w + corde) / 4.0);
            }
        attendue /= 200;
        EXPECT_NEAR(dose, attendue, attendue * 1e-6) << etape;
        EXPECT_LT(dose, precedente);
        precedente = dose;
        // The box grows by 0.05 mm along its axis, its negative face staying in place.
        boite.taille = CDPoint(boite.taille.x + 0.05 * axe.x, boite.taille.y, boite.taille.z);
        boite.centre = CDPoint(boite.centre.x + 0.025 * axe.x, 0, 0);
    }
}

TEST(Blindage, UncoveredSectorsAsThinAsTheShieldedOnesAreCounted) {
    const CCourbeDose courbe = Exponentielle(100, 5.0);
    CourbesSecteurs c;
    c.totale = &courbe;
    CSecteurData B = Grille(2, 2, 3);
    CSecteurData S = Grille(2, 2, 0);
    S.secteurs[0].epaisseur = 1;  // 4 mm behind the shield
    B.secteurs[1].epaisseur = 4;  // unshielded, 4 mm: as thin as the shielded direction
    B.secteurs[2].epaisseur = 5;
    double dose = 0;
    EXPECT_EQ(CalculerDoseBlindee(S, B, c, dose),
              2 - 1);  // sectors 1, 3 uncovered; sector 0 covered
    EXPECT_NEAR(dose, 100 * (2 * std::exp(-4 / 5.0) + std::exp(-1.0) + std::exp(-3 / 5.0)) / 4,
                1e-6);
}

// The automatic mode raises the thinnest sectors to the next level until the dose is met; the
// plates carry the added thickness along each direction.
TEST(Blindage, AutomaticLevelsMeetTheDesignDoseAndPlatesCarryTheAddedThickness) {
    const CCourbeDose courbe = Exponentielle(1e4, 3.0);
    CourbesSecteurs c;
    c.totale = &courbe;
    CSecteurData base = Grille(6, 12, 0);
    for (int k = 0; k < base.GetNbSecteurs(); ++k)
        base.secteurs[size_t(k)].epaisseur = 1.0 + (k % 7) * 0.5;
    COptimisationBlindage optimisation(base, c);
    const double depart = optimisation.Dose();
    const double design = depart * 0.65;  // the uniform block at 4 mm is below it
    double dose = depart, precedente = depart;
    int etapes = 0;
    while (dose >= design) {
        ASSERT_TRUE(optimisation.Etape(dose)) << "no level left at step " << etapes;
        EXPECT_LE(dose, precedente);
        precedente = dose;
        ASSERT_LT(++etapes, 100);
    }
    // Every sector's total is now at least the thinnest total, and the raised ones sit on it.
    const auto& a = optimisation.Ajouts();
    double minimum = 1e30;
    for (size_t k = 0; k < a.size(); ++k)
        minimum = std::min(minimum, base.GetEpaisseur(int(k)) + a[k]);
    for (size_t k = 0; k < a.size(); ++k)
        if (a[k] > 0) EXPECT_NEAR(base.GetEpaisseur(int(k)) + a[k], minimum, 1e-9) << k;
    // The mean dose of the raised block is what the optimisation says.
    CSecteurData S = base, B = base;
    for (size_t k = 0; k < a.size(); ++k) S.secteurs[k].epaisseur = a[k];
    double verifiee = 0;
    CalculerDoseBlindee(S, B, c, verifiee);
    EXPECT_NEAR(verifiee, dose, dose * 1e-9);

    // Plates on a virtual box around the detector, of copper (8.96 g/cm3).
    const CDPoint P(1, -2, 0.5);
    const BoiteBlindage V{{0, 0, 0}, {20, 30, 40}};
    const double facteur = 8.96 / 2.7;
    const auto plaques = PlaquesBlindage(base, a, P, V, facteur);
    size_t attendues = 0;
    for (double x : a) attendues += x > 0;
    ASSERT_EQ(plaques.size(), attendues);
    size_t p = 0;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 12; ++j) {
            const double ajout = a[size_t(i * 12 + j)];
            if (!(ajout > 0)) continue;
            const CDPoint d = DirectionSecteur(base, i, j);
            const BoiteBlindage& b = plaques[p++];
            // The plate lies on V's face against the exit point, outside V.
            double e = 0, s = 0;
            CDPoint n;
            ASSERT_TRUE(TraverserBoite(V, P, d, e, s, &n));
            const double T = (n.x * d.x + n.y * d.y + n.z * d.z) * ajout * 2.7 / 8.96;
            const double epaisseur = std::fabs(n.x) > 0.5   ? b.taille.x
                                     : std::fabs(n.y) > 0.5 ? b.taille.y
                                                            : b.taille.z;
            EXPECT_NEAR(epaisseur, T, 1e-12);
            EXPECT_GT(T, 0);
            // The slant path through the plate, in aluminium-equivalent mm, is the added thickness.
            double e2 = 0, s2 = 0;
            ASSERT_TRUE(TraverserBoite(b, P, d, e2, s2));
            EXPECT_NEAR((s2 - e2) * facteur, ajout, 1e-9);
            EXPECT_NEAR(e2, s, 1e-9);
        }
}

TEST(Blindage, UniformBlockHasNoLevelToRaise) {
    const CCourbeDose courbe = Exponentielle(10, 3.0);
    CourbesSecteurs c;
    c.totale = &courbe;
    COptimisationBlindage optimisation(Grille(4, 8, 2.0), c);
    double dose = 0;
    EXPECT_FALSE(optimisation.Etape(dose));
    EXPECT_NEAR(dose, 10 * std::exp(-2 / 3.0), 1e-9);
    for (double a : optimisation.Ajouts()) EXPECT_EQ(a, 0);
}
