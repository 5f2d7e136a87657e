/*
 * Checks a set of electromagnetic corrections in three layers: the constant tables, the shell
 * functions read from them, and the Barkas, Bloch and shell terms built for a particle and a
 * material. The expected values are recomputed in the tests from the tables of the object under
 * test, so the table test vouches for the nodes that the later tests rest on. Energies are mostly
 * derived from a wanted beta^2 / alpha^2, because that ratio, divided by a power of Z, places a
 * case inside a table. Each test builds its own correction object and material list, and no state
 * passes between tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "mc_physics/models/CCorrectionsElectromagnetiques.h"
#include "mc_physics/tests/OutilsPhysique.h"
#include "physics_data/CTableIons.h"

namespace {

// Proton kinetic energy whose beta^2 / alpha^2 is ba2.
double EnergiePourBa2(double ba2) {
    // Inverts beta^2 = ba2 x alpha^2 through gamma = 1 / sqrt(1 - beta^2) and T = M (gamma - 1).
    // ba2 must stay below 1 / alpha^2, about 18800, or the root has no finite real value. For ba2
    // = 2, beta^2 is 1.065e-4 and T is about 0.05 MeV.
    const CConstantes c;
    const double b2 = ba2 * c.constanteStructureFine * c.constanteStructureFine;
    return c.masseProtonMeV * (1.0 / std::sqrt(1.0 - b2) - 1.0);
}

// Gives a list holding one material made of the single element Z. The element table is attached
// before the material is added, and the derived quantities are computed on the stored copy, the
// one the tests point to. Callers pass the address of materiaux[0], so the list must outlive each
// use of that pointer.
CListeMateriaux ListeElement(int Z) {
    CListeMateriaux l;
    l.tableElements = &TableRemplie();
    l.Ajouter(Materiau("Z" + std::to_string(Z), 1.0, {{Z, 1.0}}, 101));
    l.materiaux[0].CalculerGrandeurs();
    return l;
}

}  // namespace

// The tables built at construction are the published ones (a shifted or transposed table fails).
TEST(Corrections, TablesConstruites) {
    const CCorrectionsElectromagnetiques c;
    const double W[] = {0.02, 0.03, 0.04, 0.05, 0.1, 1, 2.1, 3.08, 5.1, 10};
    const double F[] = {21.5, 20, 18, 15.6, 12.2, 1.7, 0.3, 0.1, 0.02, 0.0025};
    // Position in the full table of each sampled node: W[4] = 0.1 is at index 8 and W[9] = 10 at
    // index 46. Samples are spread over the whole table, so a shift that starts midway still shows
    // at the later ones.
    const int iW[] = {0, 1, 2, 3, 8, 17, 27, 30, 39, 46};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(c.barkasW[iW[i]], W[i]);
        EXPECT_EQ(c.barkasF[iW[i]], F[i]);
    }
    const double thetaK[] = {0.64, 0.65, 0.66, 0.68, 0.70, 0.72, 0.74, 0.75, 0.76, 0.78,
                             0.80, 0.82, 0.84, 0.85, 0.86, 0.88, 0.90, 0.92, 0.94, 0.95};
    const double SK[] = {1.9477, 1.9232, 1.8996, 1.8550, 1.8137, 1.7754, 1.7396,
                         1.7223, 1.7063, 1.6752, 1.6461, 1.6189, 1.5933, 1.5811,
                         1.5693, 1.5467, 1.5254, 1.5053, 1.4863, 1.4772};
    const double VK[] = {8.3410, 8.3373, 8.3340, 8.3287, 8.3247, 8.3219, 8.3201,
                         8.3194, 8.3191, 8.3188, 8.3191, 8.3199, 8.3211, 8.3218,
                         8.3226, 8.3244, 8.3264, 8.3285, 8.3308, 8.3320};
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(c.thetaK[k], thetaK[k]);
        EXPECT_EQ(c.SK[k], SK[k]);
        EXPECT_EQ(c.VK[k], VK[k]);
    }
    // Only the two ends of TK and UK are compared, which is enough to catch a shift by one place.
    EXPECT_EQ(c.TK[0], 2.5222);
    EXPECT_EQ(c.TK[19], 2.1686);
    EXPECT_EQ(c.UK[0], 1.9999);
    EXPECT_EQ(c.UK[19], 2.1271);
    const double eta[] = {0.005, 0.007, 0.01, 0.015, 0.02, 0.03, 0.04, 0.05, 0.06, 0.08,
                          0.1,   0.15,  0.2,  0.3,   0.4,  0.5,  0.6,  0.7,  0.8,  1.0,
                          1.2,   1.4,   1.5,  1.7,   2.0,  3.0,  5.0,  7.0,  10};
    for (int j = 0; j < 29; ++j) EXPECT_EQ(c.eta[j], eta[j]);
    // Indexed directly by Z. The zeros at 0 to 2 only keep that indexing, since the L terms start
    // at Z = 3, and entry 10 also serves heavier elements.
    const double ZD[] = {0, 0, 0, 1.72, 2.09, 2.48, 2.82, 3.16, 3.53, 3.84, 4.15};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(c.ZD[i], ZD[i]);
    const double thetaL[] = {0.24, 0.26, 0.28, 0.30, 0.32, 0.34, 0.35, 0.36, 0.38,
                             0.40, 0.42, 0.44, 0.45, 0.46, 0.48, 0.50, 0.52, 0.54,
                             0.55, 0.56, 0.58, 0.60, 0.62, 0.64, 0.65, 0.66};
    const double SL[] = {15.3343, 13.9389, 12.7909, 11.8343, 11.0283, 10.3424, 10.0371,
                         9.7537,  9.2443,  8.8005,  8.4114,  8.0683,  7.9117,  7.7641,
                         7.4931,  7.2506,  7.0327,  6.8362,  6.7452,  6.6584,  6.4969,
                         6.3498,  6.2154,  6.0923,  6.0345,  5.9792};
    const double UL[] = {0.1215, 0.5265, 0.8411, 1.0878, 1.2828, 1.4379, 1.5032, 1.5617, 1.6608,
                         1.7401, 1.8036, 1.8543, 1.8756, 1.8945, 1.9262, 1.9508, 1.9696, 1.9836,
                         1.9890, 1.9935, 2.0001, 2.0039, 2.0053, 2.0049, 2.0040, 2.0028};
    for (int k = 0; k < 26; ++k) {
        EXPECT_EQ(c.thetaL[k], thetaL[k]);
        EXPECT_EQ(c.SL[k], SL[k]);
        EXPECT_EQ(c.UL[k], UL[k]);
    }
    EXPECT_EQ(c.TL[0], 35.0669);
    EXPECT_EQ(c.TL[6], 28.1449);  // the source's value, on the monotonic trend of its neighbours
    EXPECT_EQ(c.TL[25], 19.8546);
}

// Both shell functions give their table at the nodes and join their asymptotic forms at
// eta = 10 (K) and eta = 7 (L).
TEST(Corrections, FonctionsDesCouchesAuxNoeudsEtRaccord) {
    // For K, j stops at 27 (eta = 7), because eta[28] = 10 is the joint with the asymptotic form,
    // tested separately further down.
    const CCorrectionsElectromagnetiques c;
    for (int k = 0; k < 20; ++k)
        for (int j = 0; j + 1 < 29; ++j)
            EXPECT_NEAR(c.CorrectionCoucheK(c.thetaK[k], c.eta[j]), c.CK[k][j], 1e-12);
    // For L the last node compared is eta[26] = 5, as eta[27] = 7 is already the joint.
    for (int k = 0; k < 26; ++k)
        for (int j = 0; j + 1 < 28; ++j)
            EXPECT_NEAR(c.CorrectionCoucheL(c.thetaL[k], c.eta[j]), c.CL[k][j], 1e-12);
    // Continuous across the edges of the cells.
    for (double eta : {0.03, 0.5, 3.0}) {
        // The lowered eta falls in the cell under the node and eta itself in the cell above it, so
        // the two calls use different corners. theta = 0.77 lies between the nodes 0.76 and 0.78,
        // which makes the interpolation in theta work as well; 0.41 does the same for L.
        EXPECT_NEAR(c.CorrectionCoucheK(0.77, eta * (1 - 1e-12)), c.CorrectionCoucheK(0.77, eta),
                    1e-9);
        EXPECT_NEAR(c.CorrectionCoucheL(0.41, eta * (1 - 1e-12)), c.CorrectionCoucheL(0.41, eta),
                    1e-9);
    }
    for (double theta : {0.64, 0.7, 0.81, 0.95}) {
        // The thetas take the first and last nodes and values between them. A relative step of
        // 1e-9 in eta changes a smooth function far less than the 1e-7 allowed, so only a jump at
        // the joint can fail.
        const double a = c.CorrectionCoucheK(theta, 10.0),
                     b = c.CorrectionCoucheK(theta, 10.0 * (1 - 1e-9));
        EXPECT_NEAR(a, b, 1e-7);
    }
    for (double theta : {0.24, 0.33, 0.5, 0.66}) {
        const double a = c.CorrectionCoucheL(theta, 7.0),
                     b = c.CorrectionCoucheL(theta, 7.0 * (1 - 1e-9));
        EXPECT_NEAR(a, b, 1e-7);
    }
    // Below the grids theta and eta are raised to their first values.
    EXPECT_NEAR(c.CorrectionCoucheK(0.1, 0.001), c.CK[0][0], 1e-12);
    EXPECT_NEAR(c.CorrectionCoucheL(0.1, 0.001), c.CL[0][0], 1e-12);
}

// For small y = alpha / beta the Bloch series tends to -y^2 times the sum of 1 / j^3, that is
// -1.2020569 y^2. At these energies y^2 is of order 1e-4, so the ratio measures only where the
// series was cut.
TEST(Corrections, BlochTendVersZeta3) {
    const CCorrectionsElectromagnetiques c;
    CListeMateriaux l = ListeElement(13);
    for (double T : {500.0, 5000.0}) {
        const double gamma = T / Particules().proton.GetMasse() + 1, b2 = 1 - 1 / (gamma * gamma);
        const double a = c.constantes.constanteStructureFine;
        const double y2 = a * a / b2;
        const double r =
            c.CorrectionBloch(&Particules().proton, &l.materiaux[0], T) / (-1.2020569 * y2);
        // The series stops once a term is below 1 % of the sum: up to j = 5.
        EXPECT_GT(r, 0.985);
        // With terms up to j = 5 the sum is 1 + 1/8 + 1/27 + 1/64 + 1/125 = 1.18566, a ratio of
        // 0.9864. The terms dropped are positive, so the ratio can't exceed 1.
        EXPECT_LE(r, 1.0);
    }
}

// The Barkas term is positive and proportional to the charge at equal velocity.
TEST(Corrections, BarkasPositifEtProportionnelALaCharge) {
    const CCorrectionsElectromagnetiques c;
    CTableIons ions;
    ions.tableElements = &TableRemplie();
    // The mass of the alpha enters the energies below, so a table that can't be filled ends the
    // test here.
    ASSERT_TRUE(ions.Remplir());
    CParticule* alpha = &ions.alpha;
    CParticule* p = &Particules().proton;
    CListeMateriaux l = ListeTest({"eau", "Al", "Au"});
    for (CMateriau& m : l.materiaux) {
        for (double T : {1.0, 10.0, 100.0}) {
            const double bp = c.CorrectionBarkas(p, &m, T);
            EXPECT_GT(bp, 0.0);
            // Scaling T by the mass ratio gives both particles the same gamma and so the same
            // beta; what remains is the ratio of the charges, 2 to 1.
            const double ba = c.CorrectionBarkas(alpha, &m, T * alpha->GetMasse() / p->GetMasse());
            EXPECT_NEAR(ba / bp, 2.0, 1e-9);
        }
    }
}

// Element cases: the Barkas b of each range of Z, W = 20 beyond the table, and the shell terms
// of H (K weight 0.5, no L), He (no L), Li (ZD[3]), Ne (no outer shell) and Na (outer shells).
TEST(Corrections, CasDesElements) {
    const CCorrectionsElectromagnetiques c;
    CParticule* p = &Particules().proton;
    struct CasBarkas {
        int Z;
        double b;
    };
    const double ba2 = 2.0;
    const double T = EnergiePourBa2(ba2);
    for (const CasBarkas& k :
         {CasBarkas{1, 1.8}, CasBarkas{2, 0.6}, CasBarkas{10, 1.8}, CasBarkas{13, 1.4},
          CasBarkas{18, 1.8}, CasBarkas{26, 1.35}, CasBarkas{79, 1.3}}) {
        CListeMateriaux l = ListeElement(k.Z);
        // Places the case in the Barkas table. For Z = 2, X = 1 and W = 0.6; for Z = 79, X =
        // 0.0253 and W = 8.17, still under the last node at 10.
        const double X = ba2 / k.Z, W = k.b / std::sqrt(X);
        int j = 0;
        while (j < 45 && c.barkasW[j + 1] <= W) ++j;
        // Linear interpolation between nodes j and j + 1. The search above stops at j = 45 at the
        // latest, so j + 1 = 46 is still a node.
        const double F = c.barkasF[j] + (W - c.barkasW[j]) * (c.barkasF[j + 1] - c.barkasF[j]) /
                                            (c.barkasW[j + 1] - c.barkasW[j]);
        EXPECT_NEAR(c.CorrectionBarkas(p, &l.materiaux[0], T), 1.29 * F / (std::sqrt(k.Z * X) * X),
                    1e-6)
            << k.Z;
    }
    // W = 20 for hydrogen: F(10) x 10 / 20.
    CListeMateriaux h = ListeElement(1);
    // Solves 1.8 / sqrt(X) = 20, which gives X = 0.0081. Beyond W = 10 the function falls as 1 /
    // W, so F = 0.0025 x 10 / 20 = 0.00125 and the expected term is about 2.212.
    const double X = (1.8 / 20) * (1.8 / 20);
    EXPECT_NEAR(c.CorrectionBarkas(p, &h.materiaux[0], EnergiePourBa2(X)),
                1.29 * 0.00125 / (std::sqrt(X) * X), 1e-6);

    const double EH = c.couches.GetEnergieLiaison(1, 0);
    const double b2a2 = 2.7;  // between eta nodes: the cell formula is exact only at two corners
    const double Tc = EnergiePourBa2(b2a2);
    // The K term rebuilt from the shell function: binding energy in units of Z2 times that of
    // hydrogen, and eta = b2a2 / Z2, with Z screened by 0.3 above hydrogen. For helium Z2 = 1.7^2
    // = 2.89 and eta = 0.934, between the nodes 0.8 and 1. Hydrogen has one K electron instead of
    // two, hence its weight of 0.5.
    auto partieK = [&](int iz) {
        const double Z2 = iz == 1 ? 1.0 : (iz - 0.3) * (iz - 0.3);
        return c.CorrectionCoucheK(c.couches.GetEnergieLiaison(iz, 0) / (Z2 * EH), b2a2 / Z2) *
               (iz == 1 ? 0.5 : 1.0) / iz;
    };
    // The L term with the screening of ZD, whose index is held at 10. For lithium zeff = 3 - 1.72
    // = 1.28 and eta = 2.7 / 1.6384 = 1.65. The binding energy is divided by the hydrogen-like
    // energy of n = 2, hence the factor 1 / 4.
    auto partieL = [&](int iz) {
        const double zeff = iz - c.ZD[std::min(iz, 10)];
        const double u = zeff * zeff * EH / 4, v = b2a2 / (zeff * zeff);
        double s = 0;
        // Subshell 0 is K, so L is 1 to 3, or fewer where the element has fewer. Each electron
        // counts 1 / 8: the eight of neon add up to a weight of 1 / 10 after division by Z.
        for (int k = 1; k < std::min(c.couches.GetNbSousCouches(iz), 4); ++k)
            s += c.CorrectionCoucheL(c.couches.GetEnergieLiaison(iz, k) / u, v) * 0.125 *
                 c.couches.GetNbElectrons(iz, k) / iz;
        return s;
    };
    for (int iz : {1, 2}) {
        CListeMateriaux l = ListeElement(iz);
        EXPECT_NEAR(c.CorrectionCouches(p, &l.materiaux[0], Tc), partieK(iz), 1e-12) << iz;
    }
    for (int iz : {3, 10}) {
        CListeMateriaux l = ListeElement(iz);
        EXPECT_NEAR(c.CorrectionCouches(p, &l.materiaux[0], Tc), partieK(iz) + partieL(iz), 1e-10)
            << iz;
    }
    CListeMateriaux na = ListeElement(11);
    // Sodium has a subshell of index 4, which partieL leaves out. The difference from K + L is
    // then what the outer shells add, and the test asks only that it isn't zero.
    ASSERT_GT(c.couches.GetNbSousCouches(11), 4);
    EXPECT_GT(std::fabs(c.CorrectionCouches(p, &na.materiaux[0], Tc) - partieK(11) - partieL(11)),
              1e-6);
}
