#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "foundation/tests/BitsDouble.h"
#include "mc_physics/processes/VProcessusPhysique.h"
#include "mc_physics/tests/OutilsPhysique.h"
#include "mc_base/GenerateursThreads.h"

namespace {

// A process whose macroscopic cross section is a given function of the energy.
class CProcessusTest : public VProcessusPhysique {
public:
    std::function<double(double)> sigma = [](double) { return 1.0; };
    bool EstApplicable(const CParticule* p) const override { return p != nullptr; }
    bool ConstruireTables(const CParticule*) override { return true; }
    CTableMC TableSectionEfficace(const CParticule*, CMateriau*) override { return Grille(); }
    CTableMC TableSectionEfficaceBrute(const CParticule*, CMateriau*) override { return Grille(); }
    CTableMC TablePerteEnergie(const CParticule*, CMateriau*, bool) override { return CTableMC(); }
    bool Interagir(CMobile&, double&, Vecteur&, CPileSecondaires&) override { return false; }
    bool MettreAJourPrimaire(CMobile&, double&, Vecteur&, bool&, CMobile&, double) override {
        return false;
    }
    CTableMC Grille() const {
        CTableMC t;
        t.InitialiserGrilleLog(nombreBins, energieMin, energieMax);
        for (int i = 0; i < t.GetDimension(); ++i) t.SetValeur(i, sigma(t.GetEnergie(i)));
        return t;
    }
    // Two materials (world and matter) with the same table.
    void Remplir() {
        donneesMateriaux.Vider();
        for (int i = 0; i < 2; ++i) {
            CDonneesPhysiques d;
            d.table2 = Grille();
            d.indiceMateriau = i;
            donneesMateriaux.Ajouter(d);
        }
        ConstruireTableMaximum();
    }
};

CTableMC PerteSynthetique(std::function<double(double)> f, int bins = 120, double emin = 1e-4,
                          double emax = 1e5) {
    CTableMC t;
    t.InitialiserGrilleLog(bins, emin, emax);
    for (int i = 0; i < t.GetDimension(); ++i) t.SetValeur(i, f(t.GetEnergie(i)));
    return t;
}

// Chi-square of a sample of Exp(1) deviates over 20 equiprobable bins.
double Chi2Exponentielle(const std::vector<double>& x) {
    const int n = 20;
    std::vector<double> c(n, 0.0);
    for (double v : x) {
        const double u = 1.0 - std::exp(-v);
        c[std::min(n - 1, static_cast<int>(u * n))] += 1;
    }
    const double attendu = double(x.size()) / n;
    double chi2 = 0;
    for (double k : c) chi2 += (k - attendu) * (k - attendu) / attendu;
    return chi2;
}

constexpr double kChi2_19 = 43.8;  // 99.9 % for 19 degrees of freedom

}  // namespace

// Range tables from synthetic stopping powers with known ranges.
TEST(ProcessusPhysique, TablesDeParcours) {
    CProcessusTest p;
    // dE/dx = k / E: R = (E^2 - E0^2) / 2k + 2 E0 / S0.
    const double k = 0.5;
    const CTableMC perte = PerteSynthetique([k](double e) { return k / e; });
    const CTableMC r = p.ConstruireTableParcours(&perte, nullptr);
    ASSERT_EQ(r.GetDimension(), perte.GetDimension());
    const double e0 = perte.GetEnergie(0), s0 = k / e0;
    for (int i = 0; i < r.GetDimension(); i += 7) {
        const double e = r.GetEnergie(i);
        const double attendu = (e * e - e0 * e0) / (2 * k) + 2 * e0 / s0;
        EXPECT_NEAR(r.GetValeur(i) / attendu, 1.0, 1e-6) << e;
    }
    // dE/dx = c sqrt(E): R = 2 E / S.
    const CTableMC perteRacine = PerteSynthetique([](double e) { return 3.0 * std::sqrt(e); });
    const CTableMC rr = p.ConstruireTableParcours(&perteRacine, nullptr);
    for (int i = 0; i < rr.GetDimension(); i += 11) {
        const double e = rr.GetEnergie(i);
        EXPECT_NEAR(rr.GetValeur(i) / (2 * e / (3.0 * std::sqrt(e))), 1.0, 1e-6) << e;
    }
    // The inverse-range table inverts the range table over its grid.
    const CTableMC inv = p.ConstruireTableParcoursInverse(&rr, nullptr);
    bool hors;
    for (int i = 0; i < rr.GetDimension(); ++i)
        EXPECT_NEAR(inv.Valeur(rr.GetValeur(i), hors) / rr.GetEnergie(i), 1.0, 1e-6) << i;
    // For dE/dx = k / E: at every point of the inverse table, the range table (read log-log as
    // the inversion reads it) gives back that point's range.
    const CTableMC inv2 = p.ConstruireTableParcoursInverse(&r, nullptr);
    CTableMC rLogLog = r;
    rLogLog.spline = false;
    for (int i = 0; i < inv2.GetDimension(); ++i)
        EXPECT_NEAR(rLogLog.Valeur(inv2.GetValeur(i), hors) / inv2.GetEnergie(i), 1.0, 1e-9) << i;
    // A stopping power whose first three values are 0 starts the range at the fourth energy.
    CTableMC zeros = perte;
    for (int i = 0; i < 3; ++i) zeros.SetValeur(i, 0.0);
    const CTableMC rz = p.ConstruireTableParcours(&zeros, nullptr);
    EXPECT_DOUBLE_EQ(rz.GetEnergie(0), perte.GetEnergie(3));
    EXPECT_EQ(p.ConstruireTableParcours(nullptr, nullptr).GetDimension(), 0);
}

// A range table with a flat stretch (no positive dE/dx there) gives finite inverse energies.
TEST(ProcessusPhysique, ParcoursInverseSurUnPalier) {
    CProcessusTest p;
    CTableMC r;
    for (double e : {1.0, 2.0, 4.0, 8.0, 16.0, 32.0})
        r.AjouterPoint(e, e <= 8 && e >= 4 ? 3.0 : e * 0.75);
    r.donnees.SetY(1, 1.5);
    const CTableMC inv = p.ConstruireTableParcoursInverse(&r, nullptr);
    ASSERT_EQ(inv.GetDimension(), 6);
    for (int i = 0; i < inv.GetDimension(); ++i) EXPECT_TRUE(std::isfinite(inv.GetValeur(i))) << i;
}

TEST(ProcessusPhysique, LecturesDesTablesDePerte) {
    CProcessusTest p;
    const CTableMC perte = PerteSynthetique([](double e) { return 2.0 * std::sqrt(e); });
    CVecteurDeTableauxPerteEnergie tables;
    CTableauxPerteEnergie t;
    t.perte = perte;
    t.parcours = p.ConstruireTableParcours(&perte, nullptr);
    t.energieParcours = p.ConstruireTableParcoursInverse(&t.parcours, nullptr);
    tables.Ajouter(t);
    p.tablesPerte = &tables;
    const double elow = p.energieMin;
    // Below the lower bound: sqrt(E / Elow) law for the stopping power and the range.
    EXPECT_NEAR(p.PouvoirArret(elow / 4, 0), p.PouvoirArret(elow, 0) / 2, 1e-12);
    EXPECT_NEAR(p.Parcours(elow / 4, 0), p.Parcours(elow, 0) / 2, 1e-12);
    // Below the first range: (R / R0)^2 law; half of it gives a quarter of the lower bound.
    const double r0 = t.energieParcours.GetEnergie(0);
    EXPECT_NEAR(p.EnergieDepuisParcours(r0 / 2, 0), elow / 4, 1e-15);
    EXPECT_EQ(p.EnergieDepuisParcours(0.0, 0), 0.0);
    EXPECT_EQ(p.EnergieDepuisParcours(-1.0, 0), 0.0);
    EXPECT_NEAR(p.EnergieDepuisParcours(p.Parcours(10.0, 0), 0), 10.0, 1e-4);
    // An index outside the tables reads nothing (no other material's table).
    EXPECT_EQ(p.PouvoirArret(1.0, 1), 0.0);
    EXPECT_EQ(p.Parcours(1.0, -1), 0.0);
    EXPECT_EQ(p.EnergieDepuisParcours(1.0, 3), 0.0);
    p.Remplir();
    EXPECT_EQ(p.SectionEfficace(1.0, 2), 0.0);
    EXPECT_EQ(p.tableMaximum.GetDimension(), 2);
    EXPECT_EQ(p.tableMaximum.GetEnergie(0), 0.0);
    EXPECT_EQ(p.tableMaximum.GetValeur(0), 0.0);
}

// With a constant cross section the distance to the first interaction is exponential with
// mean 1 / sigma, in one step and when counted down over many steps, also when sigma changes
// between steps.
TEST(ProcessusPhysique, LongueursDInteractionExponentielles) {
    CProcessusTest p;
    p.codeProcessus = 330;
    p.sigma = [](double) { return 2.0; };
    p.Remplir();
    InitialiserGenerateurThread(4242);
    const int n = 20000;
    std::vector<double> un, pas, variable;
    for (int i = 0; i < n; ++i) {
        p.ReinitialiserPas();
        un.push_back(2.0 * p.LongueurInteraction(1.0, 1, 0.0, false));
    }
    EXPECT_LT(Chi2Exponentielle(un), kChi2_19);
    // Steps of 0.05 mm, counted down with the previous mean free path.
    for (int i = 0; i < n; ++i) {
        p.ReinitialiserPas();
        double parcouru = 0, precedent = 0;
        bool premier = true;
        while (true) {
            const double prop = p.LongueurInteraction(1.0, 1, precedent, !premier);
            premier = false;
            if (prop <= 0.05) {
                pas.push_back(2.0 * (parcouru + prop));
                break;
            }
            parcouru += 0.05;
            precedent = 0.05;
        }
    }
    EXPECT_LT(Chi2Exponentielle(pas), kChi2_19);
    // Sigma alternating between 1 and 3 per step: the optical depth at interaction is Exp(1).
    CProcessusTest a = p;
    a.sigma = [](double e) { return e < 1.5 ? 1.0 : 3.0; };
    a.Remplir();
    for (int i = 0; i < n; ++i) {
        a.ReinitialiserPas();
        double profondeur = 0, precedent = 0;
        bool premier = true;
        for (int k = 0;; ++k) {
            const double e = k % 2 ? 2.0 : 1.0;
            const double s = e < 1.5 ? 1.0 : 3.0;
            const double prop = a.LongueurInteraction(e, 1, precedent, !premier);
            premier = false;
            if (prop <= 0.05) {
                variable.push_back(profondeur + prop * s);
                break;
            }
            profondeur += 0.05 * s;
            precedent = 0.05;
        }
    }
    EXPECT_LT(Chi2Exponentielle(variable), kChi2_19);
    // A zero cross section proposes 1e30 and leaves no lengths to count.
    CProcessusTest z;
    z.sigma = [](double) { return 0.0; };
    z.Remplir();
    EXPECT_EQ(z.LongueurInteraction(1.0, 1, 0.0, false), 1e30);
    EXPECT_EQ(z.longueursInteractionRestantes, -1.0);
}

// Integral method: with the acceptance rule sigma(E after) / sigma used, the interaction rate
// of a slowing-down electron equals the integral of sigma along its path.
TEST(ProcessusPhysique, MethodeIntegrale) {
    CProcessusTest p;
    p.codeProcessus = 310;
    p.sigma = [](double e) { return 2.0 * e * std::exp(1.0 - e); };  // peak 2 at E = 1 MeV
    p.Remplir();
    ASSERT_NEAR(p.tableMaximum.GetValeur(1), 2.0, 0.01);
    InitialiserGenerateurThread(77);
    const double e0 = 5.0, k = 1.0;  // loses 1 MeV per mm
    const int n = 20000;
    double total = 0;
    for (int i = 0; i < n; ++i) {
        p.ReinitialiserPas();
        double e = e0, precedent = 0;
        while (e > 0.01) {
            const double prop = p.LongueurInteraction(e, 1, precedent, true);
            const double sigmaUtilisee = p.sectionEfficaceCourante;
            const double pasMax = 0.2;
            const double s = std::min({prop, pasMax, (e - 0.01) / k});
            e -= k * s;
            precedent = s;
            if (s == prop) {
                if (TirageUniforme() < p.SectionEfficace(e, 1) / sigmaUtilisee) total += 1;
                p.ReinitialiserLongueurInteraction();
            }
        }
    }
    // Expected count: integral of sigma over the path, from 5 MeV to 0.01 MeV.
    double integrale = 0;
    const int m = 20000;
    for (int j = 0; j < m; ++j) {
        const double e = 0.01 + (e0 - 0.01) * (j + 0.5) / m;
        integrale += p.SectionEfficace(e, 1) * (e0 - 0.01) / m / k;
    }
    const double moyenne = total / n;
    EXPECT_NEAR(moyenne, integrale, 4.0 * std::sqrt(integrale / n))
        << moyenne << " vs " << integrale;
    // The first proposal after a reset recomputes; above the recomputation energy it keeps.
    p.ReinitialiserPas();
    p.LongueurInteraction(3.0, 1, 0.0, false);
    const double gardee = p.sectionEfficaceCourante;
    EXPECT_NEAR(gardee, std::max(p.SectionEfficace(3.0, 1), p.SectionEfficace(2.4, 1)), 1e-12);
    // At 1.1 MeV, 0.8 E is below the peak: the peak value itself.
    p.ReinitialiserPas();
    p.LongueurInteraction(1.1, 1, 0.0, false);
    EXPECT_EQ(p.sectionEfficaceCourante, p.tableMaximum.GetValeur(1));
    EXPECT_EQ(p.energieRecalcul, p.tableMaximum.GetEnergie(1));
}

// The proposal after a rejection test reads the cross section of its own energy and material:
// the rejection's when both are the same, the table's otherwise, for the integral method and the
// plain lookup alike (sigma = E in material 1, 3 / E in material 2).
TEST(ProcessusPhysique, ProposalAfterARejectionHasTheCrossSectionOfItsEnergyAndMaterial) {
    struct Cas {
        int code;
        double eRejet;
        int mRejet;
        double e;
        int m;
    };
    const Cas cas[] = {
        {310, 1.0, 1, 1.0, 1}, {310, 1.0, 1, 1.0, 2}, {310, 1.0, 1, 1.2, 1}, {310, 0.3, 2, 0.3, 2},
        {330, 1.0, 1, 1.0, 1}, {330, 1.0, 1, 1.0, 2}, {330, 1.0, 1, 1.2, 1}, {330, 0.3, 2, 0.3, 2},
    };
    for (const Cas& c : cas) {
        CProcessusTest p;
        p.codeProcessus = c.code;
        p.donneesMateriaux.Vider();
        for (int i = 0; i < 3; ++i) {
            p.sigma = [i](double e) { return i == 2 ? 3.0 / e : e; };
            CDonneesPhysiques d;
            d.table2 = p.Grille();
            d.indiceMateriau = i;
            p.donneesMateriaux.Ajouter(d);
        }
        p.ConstruireTableMaximum();
        auto sigma = [](double e, int m) { return m == 2 ? 3.0 / e : e; };
        const double sRejet = p.SectionEfficacePourRejet(c.eRejet, c.mRejet);
        EXPECT_NEAR(sRejet, sigma(c.eRejet, c.mRejet), 1e-3 * sigma(c.eRejet, c.mRejet));
        p.ReinitialiserPas();
        p.LongueurInteraction(c.e, c.m, 0.0, false);
        // The integral method takes the larger of sigma(E) and sigma(0.8 E) above the peak.
        const double attendu = c.code == 310 && c.m == 2 ? sigma(0.8 * c.e, c.m) : sigma(c.e, c.m);
        EXPECT_NEAR(p.sectionEfficaceCourante, attendu, 1e-3 * attendu)
            << c.code << ": rejection at " << c.eRejet << " MeV in " << c.mRejet << ", step at "
            << c.e << " in " << c.m;
    }
}

// The cross section kept from a rejection for the next proposal (at the same energy) equals a fresh lookup to the last bit across interleaved
// energies and materials, and follows the tables when they are built again: a table assigned
// anew, a value set in place, the whole set of materials replaced.
TEST(ProcessusPhysique, KeptCrossSectionEqualsAFreshLookUp) {
    CProcessusTest p;
    p.codeProcessus = 330;
    auto remplir = [&p](double facteur) {
        p.donneesMateriaux.Vider();
        for (int i = 0; i < 3; ++i) {
            p.sigma = [i, facteur](double e) { return facteur * (i == 2 ? 3.0 / e : 0.5 + e * i); };
            CDonneesPhysiques d;
            d.table2 = p.Grille();
            d.indiceMateriau = i;
            p.donneesMateriaux.Ajouter(d);
        }
    };
    remplir(1.0);
    struct Lecture {
        double E;
        int m;
    };
    const Lecture lectures[] = {{1.0, 1},  {1.0, 1}, {1.0, 2}, {1.0, 1}, {0.37, 2}, {0.37, 2},
                                {0.37, 1}, {2.5, 1}, {1.0, 1}, {1.0, 0}, {1.0, 2},  {1.0, 2}};
    // Each reading in turn through the rejection, the proposal after a reset and the proposal
    // after a rejection.
    auto verifier = [&](const char* etape) {
        for (const Lecture& l : lectures) {
            const double frais = p.SectionEfficace(l.E, l.m);
            EXPECT_EQ(Bits(p.SectionEfficacePourRejet(l.E, l.m)), Bits(frais))
                << etape << ": " << l.E << " in " << l.m;
            p.ReinitialiserLongueurInteraction();
            p.LongueurInteraction(l.E, l.m, 0.0, false);
            EXPECT_EQ(Bits(p.sectionEfficaceCourante), Bits(frais))
                << etape << ": " << l.E << " in " << l.m;
            p.LongueurInteraction(l.E, l.m, 0.0, false);
            EXPECT_EQ(Bits(p.sectionEfficaceCourante), Bits(frais))
                << etape << ": " << l.E << " in " << l.m;
        }
    };
    verifier("first tables");
    // Kept at 1 MeV in material 1; then that material's table is assigned anew.
    const double avant = p.SectionEfficacePourRejet(1.0, 1);
    p.sigma = [](double e) { return 7.0 * e; };
    p.donneesMateriaux.GetDonnees(1).table2 = p.Grille();
    ASSERT_NE(p.SectionEfficace(1.0, 1), avant);
    EXPECT_EQ(Bits(p.SectionEfficacePourRejet(1.0, 1)), Bits(p.SectionEfficace(1.0, 1)));
    verifier("one table assigned");
    // Every point of material 2's table set in place, its address unchanged.
    const double gardee = p.SectionEfficacePourRejet(0.37, 2);
    CTableMC& t2 = p.donneesMateriaux.GetDonnees(2).table2;
    for (int i = 0; i < t2.GetDimension(); ++i) t2.SetValeur(i, 2.0 * t2.GetValeur(i));
    ASSERT_NE(p.SectionEfficace(0.37, 2), gardee);
    EXPECT_EQ(Bits(p.SectionEfficacePourRejet(0.37, 2)), Bits(p.SectionEfficace(0.37, 2)));
    verifier("values set in place");
    // All materials built again.
    const double ancien = p.SectionEfficacePourRejet(2.5, 1);
    remplir(4.0);
    ASSERT_NE(p.SectionEfficace(2.5, 1), ancien);
    EXPECT_EQ(Bits(p.SectionEfficacePourRejet(2.5, 1)), Bits(p.SectionEfficace(2.5, 1)));
    verifier("tables built again");
    // Fewer materials than the one kept: nothing is read outside the tables.
    p.SectionEfficacePourRejet(1.0, 2);
    p.donneesMateriaux.donnees.resize(2);
    EXPECT_EQ(p.SectionEfficacePourRejet(1.0, 2), 0.0);
}
