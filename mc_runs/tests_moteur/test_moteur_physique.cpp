// The engine against physics no one here wrote, with fixed seeds and bounds at three standard
// deviations: the uncollided fraction of a pencil beam through a slab against exp(-mu x) of
// xraylib and EPDL, the energy ledger of every history, and proton ranges against PSTAR.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "mc_runs/base/GenerateursThreads.h"
#include "mc_runs/tests_moteur/OutilsMoteur.h"

using namespace moteur;

namespace {

// Each data line holds Z, the energy and the coefficient. A missing entry records a failure and
// returns 0, which would make the expected fraction exp(0) = 1.
double MuReference(int Z, double E) {
    std::ifstream f(VOSTREL_REFERENCE_ATTENUATION);
    std::string ligne;
    while (std::getline(f, ligne)) {
        if (ligne.empty() || ligne[0] == '#') continue;
        std::istringstream l(ligne);
        int z;
        double e, mu;
        l >> z >> e >> mu;
        if (z == Z && std::fabs(e - E) < 1e-9) return mu;
    }
    ADD_FAILURE() << "no reference for Z " << Z << " at " << E << " MeV";
    return 0;
}

// Returns the range in g/cm2 from the aluminium rows. A missing energy records a failure and
// returns 0, which would also make the slab's thickness zero.
double PstarCsda(double E) {
    std::ifstream f(VOSTREL_PSTAR_PARCOURS);
    std::string ligne;
    while (std::getline(f, ligne)) {
        if (ligne.empty() || ligne[0] == '#') continue;
        std::istringstream l(ligne);
        std::string m;
        double e, r;
        l >> m >> e >> r;
        if (m == "Al" && std::fabs(e - E) < 1e-9) return r;
    }
    ADD_FAILURE() << "no PSTAR range at " << E;
    return 0;
}

// A slab of the material, every solid sensitive, and a master engine with its tables for the
// particle; the beam starts 1 mm in front of the slab.
struct Banc {
    // Declared before the engine so that it is destroyed after it, since the engine works on this
    // geometry.
    Modele modele;
    CComposant* dalle = nullptr;
    std::unique_ptr<CMonteCarlo> mc;

    // ASSERT macros cannot be used in a constructor, so problems are only recorded here and each
    // test checks mc before using it.
    Banc(CParticule* p, int materiau, double epaisseur) {
        dalle = modele.Dalle(0, epaisseur, materiau, "dalle", 2000);
        EXPECT_TRUE(modele.Finir()) << modele.grille.GetErreur();
        mc = Moteur(modele, p, {dalle});
        EXPECT_TRUE(mc && Preparer(*mc)) << (mc ? mc->physique.GetErreur() : "");
    }
    // The reference points to the engine's own list of ledgers, so the tests finish reading it
    // before they fire the next beam.
    const std::vector<CBilanHistoireMC>& Tirer(double E, int64_t n) {
        Faisceau(*mc, CDPoint(0, 0, -1), Vecteur(0, 0, 1), E);
        mc->calculs[0].nombrePrimaires = n;
        EXPECT_TRUE(mc->SimulerCalculMonoEnergie(mc->calculs[0], false, false));
        return mc->GetBilans();
    }
};

TEST(MoteurPhotons, UncollidedFractionFollowsTheAttenuationLaw) {
    struct Cas {
        int materiau, Z;
        double epaisseur;  // mm
    };
    const int n = 4000;
    for (const Cas& c : {Cas{ALUMINIUM, 13, 10.0}, Cas{PLOMB, 82, 2.0}}) {
        Banc banc(&Particules().photon, c.materiau, c.epaisseur);
        ASSERT_TRUE(banc.mc);
        for (double E : {0.1, 1.0, 10.0}) {
            SCOPED_TRACE(testing::Message() << "Z " << c.Z << " E " << E);
            // Seeding before each beam makes every case repeatable on its own: lead at 1 MeV uses
            // 1000 + 82 = 1082.
            InitialiserGenerateurThread(static_cast<uint64_t>(1000 * E) + c.Z);
            const auto& bilans = banc.Tirer(E, n);
            ASSERT_EQ(bilans.size(), static_cast<size_t>(n));
            int intacts = 0;
            // An untouched photon keeps its energy and direction bit for bit, so exact comparisons
            // are right here; a tolerance would let small-angle scatters count as uncollided.
            for (const CBilanHistoireMC& b : bilans)
                if (b.codeFin == 503 && !b.interagi && b.energieFin == E && b.directionFin.z == 1.0) ++intacts;
            // Dividing by 10 turns the thickness from mm into cm, to match the density and the
            // mass coefficient.
            const double p = std::exp(-MuReference(c.Z, E) * Densite(c.materiau) * c.epaisseur / 10);
            // Standard deviation of a binomial fraction: for p = 0.5 and n = 4000 it is 0.0079, so
            // the test allows about 0.024 either way.
            const double sigma = std::sqrt(p * (1 - p) / n);
            EXPECT_NEAR(intacts / double(n), p, 3 * sigma) << "expected " << p;
        }
    }
}

TEST(MoteurBilan, EveryHistoryConservesEnergy) {
    struct Cas {
        CParticule* p;
        int materiau;
    };
    CTableParticules& t = Particules();
    const Cas cas[] = {{&t.electron, ALUMINIUM}, {&t.electron, PLOMB}, {&t.positron, ALUMINIUM},
                       {&t.positron, PLOMB},     {&t.photon, ALUMINIUM},  {&t.photon, PLOMB},
                       {&t.proton, ALUMINIUM},   {&t.proton, PLOMB}};
    for (const Cas& c : cas) {
        Banc banc(c.p, c.materiau, 5.0);
        ASSERT_TRUE(banc.mc);
        for (double E : {1.0, 10.0}) {
            SCOPED_TRACE(testing::Message() << c.p->GetCodePDG() << " in " << c.materiau << " at " << E);
            InitialiserGenerateurThread(7);
            const auto& bilans = banc.Tirer(E, 1000);
            int ecarts = 0;
            double pire = 0;
            // The fixed 2e-4 MeV dominates the tolerance, as the relative part is only 1e-8 MeV at
            // 10 MeV. The largest imbalance is kept for the failure message alone.
            for (const CBilanHistoireMC& b : bilans) {
                // Binding energies of the photon models' two shell tables differ by some eV.
                const double tolerance = 1e-9 * E + 2e-4;
                pire = std::max(pire, std::fabs(b.Ecart()));
                if (std::fabs(b.Ecart()) > tolerance) ++ecarts;
            }
            EXPECT_EQ(ecarts, 0) << "largest imbalance " << pire << " MeV";
        }
    }
}

TEST(MoteurProtons, MeanStoppingDepthIsTheCsdaRange) {
    for (double E : {10.0, 100.0}) {
        SCOPED_TRACE(E);
        // Dividing by the density of aluminium gives cm and the factor 10 gives mm: a range of
        // 2.699 g/cm2 would be 10 mm.
        const double R = PstarCsda(E) / 2.699 * 10;  // mm
        // Twice the range, so that protons going straight on stop well inside the slab.
        Banc banc(&Particules().proton, ALUMINIUM, 2 * R);
        ASSERT_TRUE(banc.mc);
        InitialiserGenerateurThread(11);
        const int n = E > 50 ? 60 : 200;
        const auto& bilans = banc.Tirer(E, n);
        double somme = 0, somme2 = 0;
        int arretes = 0;
        for (const CBilanHistoireMC& b : bilans) {
            // Only histories that end with this code enter the mean. The front face is at z = 0,
            // so z is directly the depth.
            if (b.codeFin != 500) continue;
            ++arretes;
            somme += b.positionFin.z;
            somme2 += b.positionFin.z * b.positionFin.z;
        }
        // More than 54 of 60 or 180 of 200 must have stopped; this also keeps the division below
        // away from zero.
        ASSERT_GT(arretes, n * 0.9);
        const double moyenne = somme / arretes;
        // The spread appears only in the message. Rounding can make the variance slightly
        // negative, hence the floor at zero before the square root.
        EXPECT_NEAR(moyenne, R, 0.02 * R) << "range straggling "
                                          << std::sqrt(std::max(0.0, somme2 / arretes - moyenne * moyenne));
    }
}

}  // namespace
