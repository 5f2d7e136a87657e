// The bremsstrahlung replacement of secondary electrons: the thick-target tables of a material
// against the empirical radiation yield, the photon draw that keeps the expected radiated
// energy, the boundary search that ends the electron, and a run whose every history balances
// its energy and whose slab scores what the histories deposited.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mc_physics/processes/CTablesFreinage.h"
#include "mc_base/GenerateursThreads.h"
#include "mc_runs/engine/tests/OutilsMoteur.h"
#include "model/CMateriau.h"

using namespace moteur;

namespace {

// A slab of lead before a slab of aluminium, both sensitive, and an engine whose tables were
// built with the replacement on.
struct BancFreinage {
    Modele modele;
    std::vector<CComposant*> dalles;
    std::unique_ptr<CMonteCarlo> mc;

    explicit BancFreinage(CParticule* p, double plomb = 5.0) {
        dalles.push_back(modele.Dalle(0, plomb, PLOMB, "plomb", 2000));
        dalles.push_back(modele.Dalle(plomb, 5.0, ALUMINIUM, "alu", 2000));
        EXPECT_TRUE(modele.Finir());
        mc = Moteur(modele, p, dalles);
        mc->transport.approximationBremsstrahlung = true;
        EXPECT_TRUE(mc && Preparer(*mc)) << (mc ? mc->physique.GetErreur() : "");
    }
    int Indice(int numero) const {
        for (int i = 0; i < modele.materiaux.GetTaille(); ++i)
            if (modele.materiaux.materiaux[i].numero == numero) return i;
        return -1;
    }
};

// Empirical radiation yield of electrons of kinetic energy T (MeV) stopping in an element of
// atomic number Z: Y = a Z T / (1 + a Z T), a = 6e-4 / MeV (Koch and Motz, Rev. Mod. Phys. 31
// (1959) 920).
double RendementEmpirique(double Z, double T) { return 6e-4 * Z * T / (1 + 6e-4 * Z * T); }

TEST(Freinage, TablesOfAMaterialFollowTheRadiationYield) {
    BancFreinage banc(&Particules().photon);
    ASSERT_TRUE(banc.mc);
    const CTablesFreinage& t = banc.mc->physique.freinage;
    EXPECT_EQ(t.Materiau(0), nullptr);  // the vacuum world
    const CTableFreinageMateriau* pb = t.Materiau(banc.Indice(PLOMB));
    const CTableFreinageMateriau* al = t.Materiau(banc.Indice(ALUMINIUM));
    ASSERT_NE(pb, nullptr);
    ASSERT_NE(al, nullptr);
    // The formula falls short below a few MeV: a wider bound there.
    for (double T : {1.0, 10.0}) {
        SCOPED_TRACE(T);
        const double Y = pb->rendement.Y(T, CDataSet::INTERPOLATION_LINEAIRE);
        const double Ye = RendementEmpirique(82, T);
        EXPECT_NEAR(Y, Ye, (T < 5 ? 0.5 : 0.25) * Ye);
        // Lighter nuclei radiate less, by roughly the ratio of Z at low energy.
        const double Yal = al->rendement.Y(T, CDataSet::INTERPOLATION_LINEAIRE);
        EXPECT_GT(Yal, 0);
        EXPECT_LT(Yal, Y / 3);
    }
    // Per grid energy: a distribution from 1 keV to the electron's energy, rising to 1, and a
    // mean photon energy inside it, soft as bremsstrahlung is.
    ASSERT_EQ(pb->cumulees.size(), pb->grille.size());
    for (size_t j = 1; j < pb->grille.size(); ++j) {
        const CDataSet& c = pb->cumulees[j];
        ASSERT_EQ(c.Dimension(), static_cast<int>(j) + 1);
        EXPECT_DOUBLE_EQ(c.GetX(0), CTablesFreinage::kEnergiePhotonMin);
        EXPECT_DOUBLE_EQ(c.GetX(c.Dimension() - 1), pb->grille[j]);
        EXPECT_EQ(c.GetY(0), 0.0);
        EXPECT_EQ(c.GetY(c.Dimension() - 1), 1.0);
        for (int b = 1; b < c.Dimension(); ++b)
            ASSERT_GE(c.GetY(b), c.GetY(b - 1)) << j << " " << b;
        EXPECT_GT(pb->normalisations[j], CTablesFreinage::kEnergiePhotonMin);
        EXPECT_LT(pb->normalisations[j], pb->grille[j]);
        if (pb->grille[j] >= 0.01) {
            EXPECT_LT(pb->normalisations[j], 0.5 * pb->grille[j]) << pb->grille[j];
        }
        EXPECT_GE(pb->rendement.GetY(j), pb->rendement.GetY(j - 1));
    }
    // The replacement off: no tables.
    BancFreinage sans(&Particules().photon);
    sans.mc->transport.approximationBremsstrahlung = false;
    ASSERT_TRUE(sans.mc->ConstruireTablesPhysiques(sans.mc->calculs[0]));
    EXPECT_EQ(sans.mc->physique.freinage.Materiau(sans.Indice(PLOMB)), nullptr);
}

TEST(Freinage, InversionOfADistribution) {
    CDataSet c;
    c.InsererValeurs(0.001, 0.0);
    c.InsererValeurs(0.01, 0.5);
    c.InsererValeurs(0.01, 0.5);  // a flat step: no energy of its own
    c.InsererValeurs(1.0, 1.0);
    struct Cas {
        double u, k;
    };
    for (const Cas& x :
         {Cas{0.0, 0.001}, Cas{0.25, 0.0055}, Cas{0.5, 0.01}, Cas{0.75, 0.505}, Cas{1.0, 1.0}}) {
        EXPECT_NEAR(CTablesFreinage::Inverser(c, x.u), x.k, 1e-12) << x.u;
    }
}

// The electron of energy E and weight w becomes one photon of weight w Y E / L: the expected
// energy it carries away is Y E w, the deposit per unit weight is E - k w' / w exactly.
TEST(Freinage, PhotonDrawKeepsTheExpectedRadiatedEnergy) {
    BancFreinage banc(&Particules().photon);
    ASSERT_TRUE(banc.mc);
    CMonteCarlo& mc = *banc.mc;
    const int plomb = banc.Indice(PLOMB);
    const CTableFreinageMateriau& t = *mc.physique.freinage.Materiau(plomb);
    InitialiserGenerateurThread(21);
    // Energies on and between grid points, the lowest below the second grid energy; at 1 keV
    // itself every photon would be 1 keV: none is made.
    for (double E : {0.001, 0.0011, 0.5, 3.7, 20.0}) {
        SCOPED_TRACE(E);
        const int k = CMonteCarlo::ChercherIntervalle(t.grille, E);
        const double f = (E - t.grille[k - 1]) / (t.grille[k] - t.grille[k - 1]);
        const double L =
            t.normalisations[k - 1] + f * (t.normalisations[k] - t.normalisations[k - 1]);
        const double Y = t.rendement.Y(E, CDataSet::INTERPOLATION_LINEAIRE);
        const int n = 20000;
        double somme = 0, somme2 = 0;
        int photons = 0;
        for (int i = 0; i < n; ++i) {
            CMobile m;
            m.particule = &Particules().electron;
            m.energieCinetique = E;
            m.indiceMateriau = plomb;
            m.generation = 2;
            m.poids = 0.5;
            m.position = CDPoint(0, 0, 1);
            m.direction = Vecteur(0, 1, 0);
            double depot = -1;
            double energie = 0;
            if (mc.TirerPhotonFreinage(m, depot)) {
                ++photons;
                ASSERT_EQ(m.particule, &Particules().photon);
                EXPECT_EQ(m.codeOrigine, 311);
                EXPECT_EQ(m.generation, 3);
                EXPECT_GT(m.energieCinetique, CTablesFreinage::kEnergiePhotonMin);
                EXPECT_LE(m.energieCinetique, E);
                EXPECT_NEAR(m.poids, 0.5 * Y * E / L, 1e-12 * m.poids);
                EXPECT_NEAR(depot, E - m.energieCinetique * m.poids / 0.5, 1e-12 * E);
                EXPECT_EQ(m.direction.y, 1.0);
                EXPECT_EQ(m.position.z, 1.0);
                energie = m.poids * m.energieCinetique;
            } else {
                // Nothing drawn: the copy is left as it was.
                EXPECT_EQ(m.particule, &Particules().electron);
                EXPECT_EQ(m.energieCinetique, E);
                EXPECT_EQ(depot, -1);
            }
            somme += energie;
            somme2 += energie * energie;
        }
        if (E <= CTablesFreinage::kEnergiePhotonMin) {
            EXPECT_EQ(photons, 0);
            continue;
        }
        EXPECT_EQ(photons, n);
        const double moyenne = somme / n;
        const double erreur = std::sqrt(std::max(0.0, somme2 / n - moyenne * moyenne) / n);
        EXPECT_NEAR(moyenne, 0.5 * Y * E, 4 * erreur) << "relative error " << erreur / moyenne;
    }
    // A material without tables (the world) draws nothing.
    CMobile m;
    m.particule = &Particules().electron;
    m.energieCinetique = 1.0;
    m.indiceMateriau = 0;
    double depot = -1;
    EXPECT_FALSE(mc.TirerPhotonFreinage(m, depot));
    EXPECT_EQ(depot, -1);
}

// At its first boundary search in matter a secondary electron ends: its energy stays as the
// step deposit but for the photon put on the stack; a primary electron is not replaced.
TEST(Freinage, BoundarySearchEndsASecondaryElectron) {
    BancFreinage banc(&Particules().electron);
    ASSERT_TRUE(banc.mc);
    CMonteCarlo& mc = *banc.mc;
    InitialiserGenerateurThread(22);
    struct Cas {
        int generation;
        bool remplace;
    };
    for (const Cas& c : {Cas{2, true}, Cas{3, true}, Cas{1, false}}) {
        SCOPED_TRACE(c.generation);
        CMobile m;
        m.particule = &Particules().electron;
        m.energieCinetique = 2.0;
        m.position = CDPoint(0, 0, 2.5);
        m.direction = Vecteur(0, 0, 1);
        m.processus = 300;
        m.generation = c.generation;
        m.poids = 1.0;
        CCouple s;
        s.Initialiser();
        s.p1 = m.position;
        CPileSecondaires pile;
        CDPoint loin;
        mc.ChercherFrontiere(mc.calculs[0], m, s, loin, pile);
        ASSERT_EQ(m.codeFrontiere, CIntersection::Sortie);
        ASSERT_EQ(m.materiau->numero, PLOMB);
        if (!c.remplace) {
            EXPECT_EQ(m.energieCinetique, 2.0);
            EXPECT_TRUE(pile.empty());
            EXPECT_EQ(mc.GetDepotPas(), 0.0);
            continue;
        }
        EXPECT_EQ(m.energieCinetique, 0.0);
        ASSERT_EQ(pile.size(), 1u);
        const CMobile& p = pile[0];
        EXPECT_EQ(m.processus, 311);
        EXPECT_EQ(p.particule, &Particules().photon);
        EXPECT_NEAR(mc.GetDepotPas() + p.poids * p.energieCinetique, 2.0, 1e-12);
    }
}

// Photons on lead and aluminium with the replacement on: every history balances its energy
// (the photon carries what the electron does not leave), and the slabs score the deposits.
// The photons of the replacement weigh less than their electrons: a deposit of their
// interactions weighted twice shows here.
TEST(Freinage, RunBalancesEveryHistoryAndScoresTheDeposits) {
    BancFreinage banc(&Particules().photon, 2.0);
    ASSERT_TRUE(banc.mc);
    CMonteCarlo& mc = *banc.mc;
    for (double E : {1.0, 10.0}) {
        SCOPED_TRACE(E);
        Faisceau(mc, CDPoint(0, 0, -1), Vecteur(0, 0, 1), E);
        CCalculPrevu& c = mc.calculs[0];
        c.source.debit = 1.0;
        c.nombrePrimaires = 400;
        InitialiserGenerateurThread(23);
        ASSERT_TRUE(mc.SimulerCalculMonoEnergie(c, false, false));
        double depose = 0, pire = 0;
        for (const CBilanHistoireMC& b : mc.GetBilans()) {
            depose += b.deposee;
            pire = std::max(pire, std::fabs(b.Ecart()));
        }
        EXPECT_LT(pire, 1e-9 * E + 2e-4);
        double score = 0;
        for (int k = 0; k < c.volumesSensibles.GetNombre(); ++k) {
            const CTraitementResultats& r = c.volumesSensibles.GetVolume(k).resultats;
            score += r.energieSommePrimaires + r.energieSommeSecondaires;
        }
        ASSERT_GT(depose, 0);
        EXPECT_NEAR(score, depose, 1e-9 * depose);
    }
}

}  // namespace
