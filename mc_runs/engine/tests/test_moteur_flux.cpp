// Normalisation of the forward engine: an isotropic source sphere around a small gas sphere in
// vacuum gives a track-length fluence equal to the flux set, for a single energy and for a
// spectrum; a spectrum calculation runs every group's primaries with history numbers in turn.
#include <gtest/gtest.h>

#include <cmath>

#include "mc_runs/engine/tests/OutilsMoteur.h"
#include "mc_base/GenerateursThreads.h"

using namespace moteur;

namespace {

CSpectreEnergie Spectre() {
    CSpectreEnergie s;
    for (int i = 0; i < 8; ++i) {
        const double e = 0.1 * std::pow(100.0, i / 7.0);
        s.GetTableBrute().InsererValeurs(e, 1e3 * std::pow(e, -1.5));
    }
    return s;
}

struct Sphere {
    Modele modele;
    std::unique_ptr<CMonteCarlo> mc;
    Sphere() {
        CComposant* g = modele.Sphere(10, CDPoint(0, 0, 0), GAZ, "gas");
        EXPECT_TRUE(modele.Finir());
        mc = Moteur(modele, &Particules().photon, {g});
        EXPECT_TRUE(mc && Preparer(*mc));
        mc->garderBilans = false;
    }
    CTraitementResultats& R() { return mc->calculs[0].volumesSensibles.GetVolume(0).resultats; }
    // Integral of the run's photon fluence spectrum (per cm2).
    double Fluence() {
        const CHistogrammeContinue& h = R().hFluencePhotons;
        double f = 0;
        for (int i = 0; i < h.Dimension(); ++i) f += h.GetData(i) * h.GetLargeurGroupe(i);
        return f;
    }
    void Initialiser() {
        CCalculPrevu& c = mc->calculs[0];
        c.volumesSensibles.GetVolume(0).InitialiserResultats(c.source);
    }
};

// Mean and standard error of the fluence of k calculations of n primaries each.
template <class Calcul>
void Mesurer(Sphere& s, int k, Calcul calcul, double& moyenne, double& erreur) {
    double somme = 0, somme2 = 0;
    for (int i = 0; i < k; ++i) {
        s.Initialiser();
        const double f = calcul();
        somme += f;
        somme2 += f * f;
    }
    moyenne = somme / k;
    erreur = std::sqrt(std::max(0.0, somme2 / k - moyenne * moyenne) / (k - 1));
}

TEST(MoteurFlux, SingleEnergyFluenceIsTheFluxSet) {
    Sphere s;
    double flux = 2.5;
    CCalculPrevu& c = s.mc->calculs[0];
    ASSERT_TRUE(c.source.DefinirSourceSphere(40, CDPoint(0, 0, 0), 1.0, flux));
    const int n = 2000;
    c.nombrePrimaires = n;
    InitialiserGenerateurThread(21);
    double moyenne = 0, erreur = 0;
    Mesurer(
        s, 10,
        [&] {
            EXPECT_TRUE(s.mc->SimulerCalculMonoEnergie(c, false, false));
            return s.Fluence() / n;
        },
        moyenne, erreur);
    EXPECT_GT(erreur, 0);
    EXPECT_NEAR(moyenne, 2.5, 3 * erreur);
}

TEST(MoteurFlux, SpectrumFluenceIsTheTotalFluxAndEveryGroupRuns) {
    Sphere s;
    CCalculPrevu& c = s.mc->calculs[0];
    ASSERT_TRUE(c.source.DefinirSourceSphere(40, CDPoint(0, 0, 0), Spectre()));
    const double total = c.source.nombreTotalDeParticules;
    ASSERT_GT(total, 0);
    const int G = c.source.poidsGroupes.Dimension();
    ASSERT_GT(G, 1);
    const int n = 200;
    c.nombrePrimaires = n;
    struct Groupes : CMCEvenements {
        std::vector<int64_t> numeros;
        int G = 0;
        int64_t n = 0;
        void AvancementSpectre(CCalculPrevu&, int g, int64_t j) override {
            numeros.push_back(g * n + j + 1);
        }
    };
    auto* obs = new Groupes;
    obs->n = n;
    s.mc->SetObservateur(obs);
    InitialiserGenerateurThread(22);
    double moyenne = 0, erreur = 0;
    Mesurer(
        s, 10,
        [&] {
            obs->numeros.clear();
            EXPECT_TRUE(s.mc->SimulerCalculSpectre(c, false, false));
            return s.Fluence();
        },
        moyenne, erreur);
    // History numbers 1 .. G x N without gaps.
    ASSERT_EQ(obs->numeros.size(), static_cast<size_t>(G * n));
    for (size_t i = 0; i < obs->numeros.size(); ++i)
        EXPECT_EQ(obs->numeros[i], static_cast<int64_t>(i + 1));
    EXPECT_EQ(s.mc->GetPrimairesCumulees(), 10 * static_cast<int64_t>(G) * n);
    EXPECT_NEAR(moyenne, total, 3 * erreur);
}

}  // namespace

namespace {

// Energy scored behind an aluminium shield of four 5 mm layers by a 1 MeV photon beam: the
// same mean with importance weights (roulette and splitting at the layers' exits) as without.
TEST(MoteurImportance, DoseBehindAShieldIsTheSameWithTheWeightWindow) {
    double moyennes[2], erreurs[2];
    for (int avec = 0; avec < 2; ++avec) {
        Modele modele;
        const double poids[4] = {1, 0.5, 0.25, 0.1};
        for (int k = 0; k < 4; ++k) {
            CComposant* e = modele.Dalle(5.0 * k, 5, ALUMINIUM, "couche" + std::to_string(k), 100);
            e->poidsImportance = {poids[k]};
        }
        CComposant* detecteur = modele.Dalle(20, 2, PLOMB, "detecteur", 100);
        ASSERT_TRUE(modele.Finir());
        auto mc = Moteur(modele, &Particules().photon, {detecteur});
        ASSERT_TRUE(mc && Preparer(*mc));
        mc->garderBilans = false;
        mc->reglagesImportance.importance = avec;
        Faisceau(*mc, CDPoint(0, 0, -1), Vecteur(0, 0, 1), 1.0);
        CCalculPrevu& c = mc->calculs[0];
        c.source.debit = 1.0;
        c.nombrePrimaires = 300;
        InitialiserGenerateurThread(30 + avec);
        // Enough batches that their spread estimates the error: with twelve, one seed in twenty
        // stood beyond three of these errors.
        const int k = 24;
        double somme = 0, somme2 = 0;
        for (int i = 0; i < k; ++i) {
            ASSERT_TRUE(mc->SimulerCalculMonoEnergie(c, false, false));
            const CTraitementResultats& r = c.volumesSensibles.GetVolume(0).resultats;
            const double e =
                (r.energieSommePrimaires + r.energieSommeSecondaires) / c.nombrePrimaires;
            somme += e;
            somme2 += e * e;
        }
        moyennes[avec] = somme / k;
        erreurs[avec] =
            std::sqrt(std::max(0.0, somme2 / k - moyennes[avec] * moyennes[avec]) / (k - 1));
        EXPECT_GT(moyennes[avec], 0);
    }
    EXPECT_NEAR(moyennes[1], moyennes[0], 3 * std::hypot(erreurs[0], erreurs[1]))
        << "without " << moyennes[0] << " +- " << erreurs[0] << ", with " << moyennes[1] << " +- "
        << erreurs[1];
}

}  // namespace

namespace {

// With the weight window on, roulette and splitting keep the energy ledger only on average.
TEST(MoteurImportance, LedgerBalancesOnAverage) {
    Modele modele;
    const double poids[3] = {1, 0.3, 0.1};
    for (int k = 0; k < 3; ++k)
        modele.Dalle(5.0 * k, 5, ALUMINIUM, "c" + std::to_string(k), 100)->poidsImportance = {
            poids[k]};
    ASSERT_TRUE(modele.Finir());
    auto mc = Moteur(modele, &Particules().photon, {modele.elements[2]});
    ASSERT_TRUE(mc && Preparer(*mc));
    mc->reglagesImportance.importance = 1;
    Faisceau(*mc, CDPoint(0, 0, -1), Vecteur(0, 0, 1), 1.0);
    mc->calculs[0].nombrePrimaires = 2000;
    InitialiserGenerateurThread(40);
    ASSERT_TRUE(mc->SimulerCalculMonoEnergie(mc->calculs[0], false, false));
    double somme = 0, somme2 = 0, nonNuls = 0;
    for (const CBilanHistoireMC& b : mc->GetBilans()) {
        somme += b.Ecart();
        somme2 += b.Ecart() * b.Ecart();
        if (std::fabs(b.Ecart()) > 1e-6) ++nonNuls;
    }
    const double n = static_cast<double>(mc->GetBilans().size());
    const double moyenne = somme / n,
                 erreur = std::sqrt(std::max(0.0, somme2 / n - moyenne * moyenne) / n);
    EXPECT_GT(nonNuls, 0);  // the window did act on some histories
    EXPECT_NEAR(moyenne, 0.0, 3 * erreur + 1e-9);
}

}  // namespace
