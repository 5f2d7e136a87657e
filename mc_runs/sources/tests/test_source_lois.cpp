// The source's set-ups, its elementary laws (directions, disc points, energies) and the
// primaries of the sphere, disc, point and emissive-sphere kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mc_runs/histograms/CHistogrammeContinue.h"
#include "mc_runs/sources/CSource.h"
#include "mc_base/GenerateursThreads.h"
#include "mc_runs/tests/OutilsSource.h"
#include "platform/Ressources.h"
#include "ray_query/CRayTracingCone.h"

using namespace essai_source;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The generator is reseeded before each test, so the statistical checks below see the same
// sequence of draws on each run, whatever test ran before. A changed number of draws inside a test
// shifts the values that follow it in that test only.
class Source : public ::testing::Test {
protected:
    void SetUp() override {
        InitialiserGenerateurThread(17);
        // A fatal assertion in SetUp keeps the test body from running, so a language file that
        // cannot be loaded shows up here and not as a puzzling failure in the message checks.
        ASSERT_TRUE(
            ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
    }
};

TEST_F(Source, ResetGivesAFixedPointWithUnitWeightAndAThousandAttempts) {
    CSource s;
    // The fields are first moved away from their reset values; otherwise the checks after
    // Initialisation would also pass if it left them untouched.
    s.typeSource = 101;
    s.maxTentatives = 7;
    s.echecTirage = true;
    s.aideCone = std::make_unique<CRayTracingCone>();
    s.Initialisation();
    EXPECT_EQ(s.typeSource, 103);
    EXPECT_EQ(s.poidsCourant, 1.0);
    EXPECT_EQ(s.maxTentatives, 1000);
    EXPECT_FALSE(s.echecTirage);
    EXPECT_EQ(s.aideCone, nullptr);
}

TEST_F(Source, DiscAndSphereSurfacesAndRates) {
    CSource d;
    double flux = 2.0;
    // The axis has length 3 and must come back as a unit direction. A diameter of 10 mm gives pi *
    // 25 = 78.54 mm², held as 0.785398 cm². The last argument is read and written: 2.0 per cm²
    // goes in and 2.0 * 0.785398 = 1.570796 comes out.
    EXPECT_TRUE(d.DefinirSourceDisque(CDPoint(1, 2, 3), 10.0, Vecteur(0, 0, 3), 60.0, 1.0, flux));
    EXPECT_NEAR(d.surfaceSource, 0.785398, 1e-6);
    EXPECT_NEAR(flux, 1.570796, 1e-6);
    EXPECT_EQ(d.debit, flux);
    // The opening is given as a full angle and stored as its half: 60 becomes 30.
    EXPECT_EQ(d.demiAngleCone, 30.0);
    EXPECT_NEAR(d.directionFixe.Norme(), 1.0, 1e-15);

    CSource s;
    double f = 1.0;
    // The first argument is a radius in mm: 4 pi * 100² = 40000 pi mm², which is 400 pi cm².
    EXPECT_TRUE(s.DefinirSourceSphere(100.0, CDPoint(), 1.0, f));
    EXPECT_NEAR(s.GetSurfaceSource(), 400 * kPi, 1e-9);
    CSource zero;
    EXPECT_EQ(zero.GetSurfaceSource(), 0.0);
}

TEST_F(Source, DiscSetUpRefusesWhatItCannotDrawFromAndKeepsTheHalfAngleInRange) {
    // The opening is halved, then clamped to [0, 180]: 400 gives 200, held at 180, and -20 gives
    // -10, held at 0. A NaN opening becomes 0 and is still accepted, while a zero, negative or NaN
    // diameter or a null axis is refused. The half-angle is stored even on refusal, which is why
    // the refused rows expect 30.
    struct Cas {
        double diametre;
        Vecteur axe;
        double ouverture, demiAngle;
        bool accepte;
    } cas[] = {{10, Vecteur(0, 0, 1), 400, 180, true}, {10, Vecteur(0, 0, 1), -20, 0, true},
               {0, Vecteur(0, 0, 1), 60, 30, false},   {-4, Vecteur(0, 0, 1), 60, 30, false},
               {10, Vecteur(0, 0, 0), 60, 30, false},  {NAN, Vecteur(0, 1, 0), 60, 30, false},
               {10, Vecteur(1, 0, 0), NAN, 0, true}};
    for (const Cas& c : cas) {
        CSource s;
        double flux = 1;
        EXPECT_EQ(s.DefinirSourceDisque(CDPoint(), c.diametre, c.axe, c.ouverture, 1.0, flux),
                  c.accepte);
        EXPECT_EQ(s.demiAngleCone, c.demiAngle);
    }
}

TEST_F(Source, DiscSpectrumIsResampledByItsRawPointCount) {
    CSource a, b;
    // 50 and 49 raw points sit on the two sides of the switch between modes. With 49 points there
    // are 48 intervals, so 49 + 48 = 97 groups.
    EXPECT_TRUE(a.DefinirSourceDisque(CDPoint(), 10, Vecteur(0, 0, 1), 90, Spectre(50)));
    EXPECT_TRUE(b.DefinirSourceDisque(CDPoint(), 10, Vecteur(0, 0, 1), 90, Spectre(49)));
    EXPECT_EQ(a.spectre.GetNombreGroupes(), 50);          // mode 1: the raw points
    EXPECT_EQ(b.spectre.GetNombreGroupes(), 2 * 48 + 1);  // mode 2: one point added per interval
}

TEST_F(Source, SpectrumWithoutParticlesIsRefusedWithEmptyTables) {
    CSpectreEnergie vide;
    // Three valid energies with zero counts: the table is not empty, but its total is zero and
    // could not normalise a cumulative fraction.
    vide.GetTableBrute().InsererValeurs(1.0, 0.0);
    vide.GetTableBrute().InsererValeurs(2.0, 0.0);
    vide.GetTableBrute().InsererValeurs(3.0, 0.0);
    CSource s;
    EXPECT_FALSE(s.DefinirSourceSphere(50.0, CDPoint(), vide));
    EXPECT_EQ(s.energiesAleatoires.Dimension(), 0);
    EXPECT_EQ(s.poidsGroupes.Dimension(), 0);
    // With no energy table the draw returns 0 instead of reading an entry that does not exist.
    EXPECT_EQ(s.GetEnergieAleatoire(), 0.0);
    CSource t;
    EXPECT_FALSE(t.DefinirSourceSphere(50.0, CDPoint(), CSpectreEnergie()));
    EXPECT_NE(CSource::MessageSpectreVide("flux.txt").find("flux.txt"), std::string::npos);
}

TEST_F(Source, AssignmentGivesAFreshConeIntersectorAndKeepsTheSettings) {
    CSource a;
    a.DefinirSourceSphere(20.0, CDPoint(1, 1, 1), Spectre());
    a.aideCone = std::make_unique<CRayTracingCone>();
    // The face code belongs to the last point drawn, not to the settings, so the assigned source
    // must start again from 0 although the source it is copied from holds 121.
    a.codeFace = 121;
    CSource b;
    b = a;
    ASSERT_NE(b.aideCone, nullptr);
    // Each source owns its intersector through a unique_ptr; the copy needs an object of its own,
    // by assignment as well as by the copy constructor.
    EXPECT_NE(b.aideCone.get(), a.aideCone.get());
    EXPECT_EQ(b.codeFace, 0);
    EXPECT_EQ(b.typeSource, 101);
    EXPECT_EQ(b.energiesAleatoires.Dimension(), a.energiesAleatoires.Dimension());
    CSource c(a);
    EXPECT_NE(c.aideCone.get(), a.aideCone.get());
    // Self-assignment must not lose settings, as it would if the target were reset before the
    // source was read.
    b = b;
    EXPECT_EQ(b.rayonDeLaSphere, 20.0);
}

TEST_F(Source, IsotropicDirectionsAreUniformOnTheSphere) {
    CSource s;
    std::vector<double> mu, phi;
    for (int i = 0; i < 200000; ++i) {
        const Vecteur d = s.GetDirectionIsotrope();
        ASSERT_NEAR(d.Norme(), 1.0, 1e-12);
        // On a unit sphere the area between two heights depends only on their difference, so z is
        // uniform in [-1, 1] and the azimuth is uniform over the full turn. Both are mapped to [0,
        // 1] for PUniforme.
        mu.push_back((d.z + 1) / 2);
        phi.push_back((std::atan2(d.y, d.x) + kPi) / (2 * kPi));
    }
    EXPECT_GT(PUniforme(mu), kSeuilP);
    EXPECT_GT(PUniforme(phi), kSeuilP);
}

TEST_F(Source, ConeDirectionsAreUniformInSolidAngleAroundAnyAxis) {
    CSource s;
    // The axes include one opposite to +Z and two that are not of unit length. The draw gets the
    // raw vector; the normalised copy serves only to measure the cosine.
    const Vecteur axes[] = {Vecteur(0, 0, 1), Vecteur(0, 0, -2), Vecteur(3, -1, 2)};
    for (const Vecteur& brut : axes) {
        Vecteur axe = brut;
        axe.Normaliser();
        for (double alpha : {25.0, 90.0, 150.0}) {
            const double ca = std::cos(alpha * kPi / 180);
            std::vector<double> u;
            for (int i = 0; i < 100000; ++i) {
                const Vecteur d = s.TirerDirectionCone(brut, alpha);
                ASSERT_NEAR(d.Norme(), 1.0, 1e-12);
                // The solid angle of a cap grows as 1 - cos, so the cosine is uniform between
                // cos(alpha) and 1. At alpha = 90 this is the cosine itself; at 150 the range
                // starts at -0.866 and the cone reaches behind the axis.
                u.push_back((d.ProduitScalaire(axe) - ca) / (1 - ca));
            }
            EXPECT_GT(PUniforme(u), kSeuilP) << alpha;
        }
        // A zero half-angle is checked apart, because 1 - ca would be 0 in the division above. The
        // cone shrinks to its axis, normalised.
        for (int i = 0; i < 10; ++i) {
            const Vecteur d = s.TirerDirectionCone(brut, 0.0);
            EXPECT_NEAR(d.x, axe.x, 1e-12);
            EXPECT_NEAR(d.y, axe.y, 1e-12);
            EXPECT_NEAR(d.z, axe.z, 1e-12);
        }
    }
}

TEST_F(Source, DiscPointsAreUniformPerAreaEvenWithAnAxisNotOfUnitLength) {
    CSource s;
    const CDPoint c(5, -2, 1);
    const Vecteur axe(0, 3, 4);  // length 5
    // This is the axis divided by its length 5, so the dot product below is a true distance from
    // the disc's plane.
    const Vecteur n(0, 0.6, 0.8);
    std::vector<double> r2;
    for (int i = 0; i < 100000; ++i) {
        const CDPoint p = s.TirerPointDisque(c, axe, 4.0);
        const Vecteur v(p.x - c.x, p.y - c.y, p.z - c.z);
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        ASSERT_NEAR(v.ProduitScalaire(n), 0.0, 1e-9);
        // The area inside a radius grows with its square, so r² / 4² is uniform when points are
        // uniform per unit area.
        r2.push_back(v.ProduitScalaire(v) / 16.0);
    }
    EXPECT_GT(PUniforme(r2), kSeuilP);
}

TEST_F(Source, SpectrumEnergiesFollowTheCumulativeTable) {
    CSource s;
    ASSERT_TRUE(s.DefinirSourceSphere(30.0, CDPoint(), Spectre()));
    const CDataSet& t = s.energiesAleatoires;
    ASSERT_GT(t.Dimension(), 2);
    // The table is read backwards: its X column is the cumulative fraction. It has to run from 0
    // to 1, so that a uniform number falls inside it.
    EXPECT_NEAR(t.GetX(0), 0.0, 1e-12);
    EXPECT_NEAR(t.GetX(t.Dimension() - 1), 1.0, 1e-9);
    std::vector<double> e;
    for (int i = 0; i < 100000; ++i) e.push_back(s.GetEnergieAleatoire());
    // The distribution the table stands for: the cumulative fraction, linear between points.
    const CDataSet& c = s.spectre.GetTableCumulee();
    const double total = s.nombreTotalDeParticules;
    // The cumulated table holds particle counts, so the interpolated value is divided by the total
    // to give a fraction. Past the last energy the fraction is 1.
    const auto F = [&](double x) {
        for (int i = 0; i + 1 < c.Dimension(); ++i)
            if (x <= c.GetX(i + 1))
                return (c.GetY(i) + (x - c.GetX(i)) / (c.GetX(i + 1) - c.GetX(i)) *
                                        (c.GetY(i + 1) - c.GetY(i))) /
                       total;
        return 1.0;
    };
    // KolmogorovSmirnov gives a distance, so a good sample stays below its threshold, the reverse
    // of the PUniforme checks.
    EXPECT_LT(KolmogorovSmirnov(e, F), kSeuilKS);
    // The same test refuses the raw power law drawn uniformly in energy.
    std::vector<double> faux;
    // These energies are spread evenly from 0.1 to 10, which shows that the threshold can tell a
    // wrong law from the right one.
    for (int i = 0; i < 100000; ++i) faux.push_back(0.1 + 9.9 * TirageUniforme());
    EXPECT_GT(KolmogorovSmirnov(faux, F), kSeuilKS);
}

TEST_F(Source, GroupDrawsStayUniformInsideTheirClampedGroup) {
    CSource s;
    ASSERT_TRUE(s.DefinirSourceSphere(30.0, CDPoint(), Spectre()));
    const CDataSet& g = s.spectre.GetTableGroupes();
    const int n = g.Dimension();
    struct Cas {
        // n bounds make n - 1 groups, so the last valid index is n - 2. A request of -5 falls back
        // to group 0, and both n - 1 and n + 10 to group n - 2.
        int demande, groupe;
    } cas[] = {{3, 3}, {-5, 0}, {n - 1, n - 2}, {n + 10, n - 2}};
    for (const Cas& c : cas) {
        const double a = g.GetX(c.groupe), b = g.GetX(c.groupe + 1);
        std::vector<double> u;
        for (int i = 0; i < 20000; ++i)
            u.push_back((s.GetEnergieAleatoire(c.demande) - a) / (b - a));
        EXPECT_GT(PUniforme(u), kSeuilP) << c.demande;
    }
    CHistogrammeContinue h;
    h.InitialisationGroupesLin(0.0, 10.0, 5);
    const int nh = h.Dimension();
    // With at least 5 entries, group 2 is neither the first group nor the last, so the unclamped
    // row really tests an inner group.
    ASSERT_GE(nh, 5);
    struct CasH {
        int demande, groupe;
    } casH[] = {{2, 2}, {-3, 0}, {nh - 1, nh - 2}, {nh + 4, nh - 2}};
    for (const CasH& c : casH) {
        const double bas = h.GetXMin(c.groupe), largeur = h.GetXMax(c.groupe) - bas;
        std::vector<double> u;
        for (int i = 0; i < 20000; ++i)
            u.push_back((s.GetEnergieAleatoireHistogramme(h, c.demande) - bas) / largeur);
        EXPECT_GT(PUniforme(u), kSeuilP) << c.demande;
    }
    CHistogrammeContinue vide;
    // A histogram without groups has no bounds to draw between, and the result is 0.
    EXPECT_EQ(s.GetEnergieAleatoireHistogramme(vide, 0), 0.0);
}

// Weighted moments of the inward cosine mu: the density 2 mu has E[mu] = 2/3, E[mu²] = 1/2.
struct Moments {
    double w = 0, wmu = 0, wmu2 = 0, w2 = 0;
    // The count ignores the weights, so w / n is the mean weight per draw, while wmu / w is a
    // weighted mean.
    int n = 0;
    void Ajouter(double mu, double poids) {
        w += poids;
        wmu += poids * mu;
        wmu2 += poids * mu * mu;
        w2 += poids * poids;
        ++n;
    }
};

TEST_F(Source, BothFormsOfTheIrradiatedSphereGiveTheCosineLawWithOneNormalisation) {
    CSource mono, spectre;
    double flux = 1.0;
    const CDPoint c(10, 0, -5);
    ASSERT_TRUE(mono.DefinirSourceSphere(50.0, c, 2.0, flux));
    ASSERT_TRUE(spectre.DefinirSourceSphere(50.0, c, Spectre()));
    Moments m[2];
    std::vector<double> muMono, muSpectre;
    for (int k = 0; k < 2; ++k) {
        // The source with one energy draws directions that already follow the cosine law. The one
        // with a spectrum draws them uniformly over the inward hemisphere and carries the cosine
        // in its weight. Both must end with the same weighted moments.
        CSource& s = k == 0 ? mono : spectre;
        for (int i = 0; i < 200000; ++i) {
            CDPoint p;
            Vecteur d;
            double e = 0;
            s.TirerParticule(p, d, e, -1, k == 0, nullptr);
            ASSERT_NEAR(std::hypot(p.x - c.x, p.y - c.y, p.z - c.z), 50.0, 1e-9);
            // The vector from the point to the centre is the inward normal, so mu is positive for
            // a particle entering the sphere.
            Vecteur n(c.x - p.x, c.y - p.y, c.z - p.z);
            n.Normaliser();
            const double mu = d.ProduitScalaire(n);
            ASSERT_GE(mu, -1e-12);
            // A cosine law has mu² uniform in [0, 1] and a uniform hemisphere has mu uniform, so
            // the two lists store different quantities. A weight of mu / 2 on the second form has
            // mean 1/4 and weighted mean cosine (1/3) / (1/2) = 2/3.
            m[k].Ajouter(mu, s.poidsCourant);
            (k == 0 ? muMono : muSpectre).push_back(k == 0 ? mu * mu : mu);
            if (k == 0) {
                EXPECT_EQ(e, 2.0);
            }
        }
    }
    // Unweighted: the chord is cosine distributed (mu² uniform), the hemisphere uniform in mu.
    EXPECT_GT(PUniforme(muMono), kSeuilP);
    EXPECT_GT(PUniforme(muSpectre), kSeuilP);
    for (const Moments& x : m) {
        EXPECT_NEAR(x.wmu / x.w, 2.0 / 3.0, 0.005);
        EXPECT_NEAR(x.wmu2 / x.w, 0.5, 0.005);
        // Mean weight: the current of an isotropic fluence, a quarter per unit area.
        EXPECT_NEAR(x.w / x.n, 0.25, 0.002);
    }
}

TEST_F(Source, DiscPrimariesStartOnTheDiscInsideTheirCone) {
    CSource s;
    double flux = 1;
    const Vecteur axe(1, 1, 0);
    // An opening of 0 leaves the axis as the only direction, and a diameter of 8 keeps points
    // within 4 of the centre.
    ASSERT_TRUE(s.DefinirSourceDisque(CDPoint(0, 0, 5), 8.0, axe, 0.0, 3.0, flux));
    Vecteur u = axe;
    u.Normaliser();
    for (int i = 0; i < 100; ++i) {
        CDPoint p;
        Vecteur d;
        double e;
        s.TirerParticule(p, d, e, -1, true, nullptr);
        EXPECT_NEAR(d.ProduitScalaire(u), 1.0, 1e-12);
        EXPECT_NEAR(Vecteur(p.x, p.y, p.z - 5).ProduitScalaire(u), 0.0, 1e-9);
        EXPECT_LE(std::hypot(p.x, p.y, p.z - 5), 4.0 + 1e-9);
        EXPECT_EQ(e, 3.0);
        EXPECT_EQ(s.poidsCourant, 1.0);
    }
}

TEST_F(Source, FixedPointIgnoresGroupAndSpectrum) {
    CSource s;
    s.DefinirSourcePonctuelle(CDPoint(1, 2, 3), Vecteur(0, 1, 0), 4.5);
    for (int groupe : {-1, 0, 3})
        for (bool mono : {true, false}) {
            CDPoint p;
            Vecteur d;
            double e = 0;
            // A stale weight is put in before each draw, to show that the draw itself sets it back
            // to 1.
            s.poidsCourant = 0.3;
            s.TirerParticule(p, d, e, groupe, mono, nullptr);
            EXPECT_EQ(p, CDPoint(1, 2, 3));
            EXPECT_EQ(d, Vecteur(0, 1, 0));
            EXPECT_EQ(e, 4.5);
            EXPECT_EQ(s.poidsCourant, 1.0);
        }
}

TEST_F(Source, EmissiveSphereCoversEveryDirectionAndHalfLeaveOutwards) {
    CSource s;
    double flux = 1;
    const CDPoint c(0, 5, 0);
    ASSERT_TRUE(s.DefinirSourceSphereEmissive(12.0, c, 1.0, flux));
    std::vector<double> u;
    int sortants = 0;
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        CDPoint p;
        Vecteur d;
        double e;
        s.TirerParticule(p, d, e, -1, true, nullptr);
        ASSERT_NEAR(std::hypot(p.x - c.x, p.y - c.y, p.z - c.z), 12.0, 1e-9);
        const Vecteur nSortie = s.GetNormale(p);
        if (d.ProduitScalaire(nSortie) > 0) ++sortants;
        // The weight is the absolute cosine to the normal, so inward directions count positively
        // too, while the directions themselves stay isotropic.
        EXPECT_NEAR(s.poidsCourant, std::fabs(d.ProduitScalaire(nSortie)), 1e-12);
        u.push_back((d.z + 1) / 2);
    }
    EXPECT_GT(PUniforme(u), kSeuilP);
    // The spread of this share over 100000 draws is about 0.0016, so the margin is nearly four
    // standard deviations.
    EXPECT_NEAR(sortants / double(n), 0.5, 0.006);
}

// The order of the draws is part of each operation: these first values with seed 5 change only
// when a law or its order of draws changes.
TEST_F(Source, FirstDrawsOfAFixedSeedStayTheSame) {
    // This replaces the seed set by the fixture. The three draws below share one sequence:
    // swapping them or adding one in between changes the values that follow.
    InitialiserGenerateurThread(5);
    CSource s;
    double flux = 1;
    s.DefinirSourceSphere(10.0, CDPoint(), 1.0, flux);
    CDPoint p;
    Vecteur d;
    double e;
    s.TirerParticule(p, d, e, -1, true, nullptr);
    const CDPoint b = s.TirerPointSurBoite(10, 20, 30, CDPoint());
    const CDPoint v = s.TirerPointDansCylindre(515, 1, 3, 4, CDPoint());
    // The face code is read after the cylinder draw and is still the one left by the box: 101, the
    // side at x = -5. An index printed on failure points to the sphere point (0 to 2), direction
    // (3 to 5), box point (6 to 8), face (9) or cylinder point (10 to 12).
    const double valeurs[] = {p.x, p.y, p.z, d.x, d.y, d.z, b.x, b.y, b.z, double(s.codeFace),
                              v.x, v.y, v.z};
    const double attendu[] = {1.74081839354,
                              7.16712332511,
                              6.75291748531,
                              -0.313287270383,
                              -0.212183895014,
                              -0.925650625729,
                              -5,
                              -1.47529959679,
                              6.68093204498,
                              101,
                              -1.07772803307,
                              -0.860446214676,
                              -1.139346838};
    for (size_t i = 0; i < sizeof(attendu) / sizeof(attendu[0]); ++i)
        EXPECT_NEAR(valeurs[i], attendu[i], 1e-10) << i;
}

}  // namespace
