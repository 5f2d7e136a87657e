/*
 * Checks the ionisation model of electrons and positrons against published stopping powers and
 * against differential cross sections written out independently here. Numerical integrals of those
 * formulas serve twice: as reference for the total cross sections and as expected bin contents for
 * the sampled energies. The remaining tests cover the kinematics of a single interaction and the
 * adjoint tables. Models hold the address of a material list, so each test creates the list first
 * and keeps it until its end. Energies are in MeV, and an upper limit of 1e30 stands for no limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "mc_physics/models/CModeleElectronIonisation.h"
#include "mc_physics/tests/OutilsPhysique.h"
#include "mc_base/GenerateursThreads.h"

namespace {

// Liquid water with the mean excitation energy of the published tables.
CMateriau EauTabulee() {
    // The general quantities are computed first, then the mean excitation energy is replaced by 75
    // eV. Its logarithm is a separate field and has to be changed with it. The density effect is
    // recomputed last, once both are in place.
    CMateriau eau = MateriauTest("eau");
    eau.CalculerGrandeurs();
    CParametresIonisationMateriau& p = eau.parametresIonisation;
    p.energieExcitationMoyenne = 75e-6;
    p.logEnergieExcitationMoyenne = std::log(75e-6);
    p.CalculerEffetDensite();
    return eau;
}

// Returns a model ready for use that stores the address of liste, so the list must live at least
// as long as the model.
CModeleElectronIonisation Modele(CListeMateriaux& liste) {
    CModeleElectronIonisation m;
    m.tableParticules = &Particules();
    m.listeMateriaux = &liste;
    return m;
}

// Textbook differential cross sections per electron, d sigma / d epsilon (m2), epsilon the
// fraction of T given to the knock-on electron: Moller for e-, Bhabha for e+.
double Differentielle(bool electron, double T, double eps) {
    const CConstantes c;
    const double mc2 = c.masseElectronMeV;
    const double g = T / mc2 + 1.0, b2 = 1.0 - 1.0 / (g * g);
    const double k = c.deuxPiMec2Re2 / T;
    // The two outgoing electrons can't be told apart, so the formula is unchanged when eps and 1 -
    // eps are exchanged. The knock-on electron is by convention the slower one, and eps stops at
    // 1/2. At eps = 1 the expression diverges.
    if (electron) {
        const double a = (2.0 * g - 1.0) / (g * g);
        return k / b2 *
               ((g - 1.0) * (g - 1.0) / (g * g) + 1.0 / eps * (1.0 / eps - a) +
                1.0 / (1.0 - eps) * (1.0 / (1.0 - eps) - a));
    }
    // A positron differs from the electron it strikes, so there is no such symmetry and eps may
    // reach 1.
    const double y = 1.0 / (g + 1.0), y12 = 1.0 - 2.0 * y;
    const double B1 = 2.0 - y * y, B2 = y12 * (3.0 + y * y), B4 = y12 * y12 * y12,
                 B3 = y12 * y12 + B4;
    return k * (1.0 / (b2 * eps * eps) - B1 / eps + B2 - B3 * eps + B4 * eps * eps);
}

// Simpson integral of the differential cross section in ln epsilon.
double Integrale(bool electron, double T, double e1, double e2, int n = 4000) {
    // With u = ln eps the integrand gains a factor eps, which tames the 1 / eps^2 rise at small
    // transfers and spreads the points evenly over the decades. Simpson weights run 1, 4, 2, ...,
    // 4, 1, so n must be even. e1 must be above zero.
    const double a = std::log(e1 / T), b = std::log(e2 / T), h = (b - a) / n;
    double s = 0.0;
    for (int i = 0; i <= n; ++i) {
        const double u = a + i * h, eps = std::exp(u);
        const double w = (i == 0 || i == n) ? 1.0 : (i % 2 ? 4.0 : 2.0);
        s += w * eps * Differentielle(electron, T, eps);
    }
    return s * h / 3.0;
}

}  // namespace

// With the cut at the maximum transfer the restricted stopping power is the collision stopping
// power of the published tables.
TEST(ElectronIonisation, PouvoirArretDesTablesPubliees) {
    CListeMateriaux liste = ListeTest({"Al"});
    CModeleElectronIonisation m = Modele(liste);
    CMateriau eau = EauTabulee();
    for (const PointReference& r : LireReferences("estar_collision.txt")) {
        CMateriau* mat = r.materiau == "eau" ? &eau : &liste.materiaux[0];
        // The factor 10 takes the loss from per mm to per cm, and the division by density gives
        // the mass stopping power of the tables. A limit of 1e30 is above any transfer, so the
        // loss is unrestricted.
        const double s = m.PerteEnergieRestreinte(&Particules().electron, mat, r.energie, 1e30) *
                         10.0 / mat->densite;
        EXPECT_NEAR(s / r.valeur, 1.0, 0.02) << r.materiau << " " << r.energie << " MeV: " << s;
    }
}

TEST(ElectronIonisation, PouvoirArretRestreintEtBasseEnergie) {
    CListeMateriaux liste = ListeTest({"Al"});
    CModeleElectronIonisation m = Modele(liste);
    CMateriau* al = &liste.materiaux[0];
    for (CParticule* p : {&Particules().electron, &Particules().positron}) {
        const double total = m.PerteEnergieRestreinte(p, al, 1.0, 1e30);
        const double restreint = m.PerteEnergieRestreinte(p, al, 1.0, 0.01);
        EXPECT_LT(restreint, total);
        EXPECT_GT(restreint, 0.0);
    }
    // Below th = 0.25 sqrt(Zeff) keV the value at th is scaled.
    const double th = 0.25 * std::sqrt(13.0) * 0.001;
    // For aluminium th is 0.25 x 3.606 = 0.90 keV. The value at th is multiplied by 1 / sqrt(0.5)
    // = 1.414 at half of th, and by 1.4 x 0.316 / 0.2 = 2.21 at a tenth of it: two different
    // scaling forms, hence two points.
    const double sth = m.PerteEnergieRestreinte(&Particules().electron, al, th, 1e30);
    EXPECT_NEAR(m.PerteEnergieRestreinte(&Particules().electron, al, 0.5 * th, 1e30),
                sth / std::sqrt(0.5), 1e-12 * sth);
    EXPECT_NEAR(m.PerteEnergieRestreinte(&Particules().electron, al, 0.1 * th, 1e30),
                sth * 1.4 * std::sqrt(0.1) / 0.2, 1e-12 * sth);
    // -1 is the answer for a particle that is neither electron nor positron. It can't be taken for
    // a loss, which is never negative.
    EXPECT_EQ(m.PerteEnergieRestreinte(&Particules().proton, al, 1.0, 1.0), -1.0);
}

// The cross sections above the cut are the integrals of the textbook differential ones.
TEST(ElectronIonisation, SectionsEfficacesIntegreesDuTexte) {
    CListeMateriaux liste = ListeTest({"Al"});
    CModeleElectronIonisation m = Modele(liste);
    struct Cas {
        bool electron;
        double T, coupure;
    };
    for (const Cas& c : {Cas{true, 0.1, 0.001}, Cas{true, 1.0, 0.01}, Cas{true, 50.0, 0.1},
                         Cas{false, 0.1, 0.001}, Cas{false, 1.0, 0.01}, Cas{false, 50.0, 0.1}}) {
        CParticule* p = c.electron ? &Particules().electron : &Particules().positron;
        // Largest transfer: half the energy for an electron, all of it for a positron.
        const double tm = c.electron ? c.T / 2 : c.T;
        const double s = m.SectionEfficaceParElectron(p, c.T, c.coupure, 1e30);
        EXPECT_NEAR(s / Integrale(c.electron, c.T, c.coupure, tm * (1 - 1e-12)), 1.0, 1e-6) << c.T;
        // An upper bound below the maximum transfer integrates up to it.
        const double borne = 0.5 * tm;
        EXPECT_NEAR(m.SectionEfficaceParElectron(p, c.T, c.coupure, borne) /
                        Integrale(c.electron, c.T, c.coupure, borne),
                    1.0, 1e-6);
    }
    // T = 2 Tc: nothing above the cut for an electron.
    EXPECT_EQ(m.SectionEfficaceParElectron(&Particules().electron, 0.02, 0.01, 1e30), 0.0);
    CMobile e = MobileTest(&Particules().electron, &liste.materiaux[0], 0.02);
    double energie;
    Vecteur d;
    CMobile s;
    EXPECT_FALSE(m.Interagir(e, 0.01, 1e30, energie, d, s));
    // Even when no interaction takes place the outgoing energy is filled in, with the unchanged
    // 0.02 MeV.
    EXPECT_EQ(energie, 0.02);
}

// Sampled knock-on energies follow the differential cross section (chi-square over
// logarithmic bins, fixed seed).
TEST(ElectronIonisation, EnergiesTireesSuiventLaSectionDifferentielle) {
    CListeMateriaux liste = ListeTest({"Al"});
    CModeleElectronIonisation m = Modele(liste);
    InitialiserGenerateurThread(12345);
    const int nBins = 20, n = 40000;
    for (bool electron : {true, false}) {
        CParticule* p = electron ? &Particules().electron : &Particules().positron;
        const double T = 1.0, coupure = 0.01, tm = electron ? 0.5 : 1.0;
        CMobile mobile = MobileTest(p, &liste.materiaux[0], T);
        std::vector<double> compte(nBins, 0.0);
        for (int i = 0; i < n; ++i) {
            const double delta = m.TirerEnergieDelta(mobile, &liste.materiaux[0], coupure, 1e30);
            ASSERT_GE(delta, coupure);
            ASSERT_LE(delta, tm);
            // Bins have equal width in ln(delta). For an electron, delta = 0.05 gives 20 x ln 5 /
            // ln 50 = 8.2, so bin 8. delta = tm would give 20, one past the end, which the min
            // below brings back to the last bin.
            int b = static_cast<int>(nBins * std::log(delta / coupure) / std::log(tm / coupure));
            compte[std::min(b, nBins - 1)] += 1;
        }
        const double total = Integrale(electron, T, coupure, tm * (1 - 1e-12));
        double chi2 = 0.0;
        for (int b = 0; b < nBins; ++b) {
            const double e1 = coupure * std::pow(tm / coupure, double(b) / nBins);
            const double e2 = coupure * std::pow(tm / coupure, double(b + 1) / nBins) *
                              (b == nBins - 1 ? 1 - 1e-12 : 1);
            // Dividing by the total makes this a test of shape alone; the size of the cross
            // section is checked in the preceding test. Bin edges repeat the logarithmic division
            // used for counting.
            const double attendu = n * Integrale(electron, T, e1, e2, 200) / total;
            chi2 += (compte[b] - attendu) * (compte[b] - attendu) / attendu;
        }
        // The 20 expected counts add up to n, which removes one degree of freedom.
        EXPECT_LT(chi2, 43.8) << (electron ? "e-" : "e+");  // 99.9 % for 19 degrees of freedom
    }
}

// The momentum balance of an interaction: |P d - p_delta d_delta| is the momentum at T - delta.
TEST(ElectronIonisation, InteractionConserveLImpulsion) {
    CListeMateriaux liste = ListeTest({"Al"});
    CModeleElectronIonisation m = Modele(liste);
    InitialiserGenerateurThread(7);
    const double mc2 = CConstantes().masseElectronMeV;
    for (CParticule* p : {&Particules().electron, &Particules().positron}) {
        Vecteur dir(0.3, -0.4, 0.866);
        // The components have a norm slightly under 1, and the balance below needs a unit vector.
        dir.Normaliser();
        CMobile mobile = MobileTest(p, &liste.materiaux[0], 2.0, dir);
        for (int i = 0; i < 200; ++i) {
            double energie;
            Vecteur d;
            CMobile s;
            ASSERT_TRUE(m.Interagir(mobile, 0.01, 1e30, energie, d, s));
            const double delta = s.energieCinetique;
            EXPECT_EQ(s.particule, &Particules().electron);
            EXPECT_EQ(s.generation, 2);
            EXPECT_EQ(s.processus, 310);
            // The whole energy is shared between the two particles: no binding energy is taken
            // off.
            EXPECT_DOUBLE_EQ(energie + delta, 2.0);
            // Momentum of the incoming particle minus that of the knock-on electron, with p =
            // sqrt(T (T + 2 mc2)) in MeV.
            const Vecteur bilan = mobile.direction * mobile.GetImpulsion() -
                                  s.direction * std::sqrt(delta * (delta + 2 * mc2));
            const double attendu = std::sqrt(energie * (energie + 2 * mc2));
            // A positron can hand over nearly all its energy. The balance then becomes the small
            // difference of two large vectors, and its direction loses its precision, so the
            // comparison is limited to 1 keV and above.
            if (energie >= 0.001) {
                EXPECT_NEAR(bilan.Norme(), attendu, 1e-9);
                EXPECT_NEAR(d.ProduitScalaire(bilan) / bilan.Norme(), 1.0, 1e-12);
            }
        }
    }
}

TEST(ElectronIonisation, TablesAdjointes) {
    CListeMateriaux liste = ListeTest({"Al"});
    CModeleElectronIonisation m = Modele(liste);
    // Both kinds of table are requested here, and each is checked below.
    m.tablesSecondaireProduit = true;
    m.tablesProjectileDiffuse = true;
    m.ConstruireTablesAdjointes(&Particules().electron, &liste.materiaux[0], 0.001, 10.0);
    // 0.001 to 10 MeV is four decades; ten intervals per decade make 40, so 41 nodes, with one
    // table per node.
    ASSERT_EQ(m.totalSecondaireProduit.GetDimension(), 41);
    EXPECT_EQ(m.tablesSecondaire.GetTaille(), 41);
    EXPECT_EQ(m.tablesProjectile.GetTaille(), 41);
    EXPECT_EQ(m.totalSecondaireProduit.indiceMateriau, 0);
    const CTableMC& t = m.tablesSecondaire.GetTable(5);
    // A knock-on electron carries at most half the energy of the primary, so the primaries able to
    // produce energy E start at 2 E. The table is cumulative: it starts at zero there and never
    // decreases.
    EXPECT_DOUBLE_EQ(t.GetEnergie(0), 2.0 * m.energiesAdjointes[5]);
    EXPECT_EQ(t.GetValeur(0), 0.0);
    for (int i = 1; i < t.GetDimension(); ++i) EXPECT_GE(t.GetValeur(i), t.GetValeur(i - 1));
    EXPECT_GT(m.totalSecondaireProduit.GetValeur(5), 0.0);
    // Less than a decade: one interval.
    m.ConstruireTablesAdjointes(&Particules().electron, &liste.materiaux[0], 1.0, 5.0);
    // The same model is used again, so the second construction must replace the 41 nodes of the
    // first and not add to them.
    EXPECT_EQ(m.totalProjectileDiffuse.GetDimension(), 2);
}
