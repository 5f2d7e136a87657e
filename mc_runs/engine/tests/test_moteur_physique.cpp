// The engine against physics no one here wrote, with fixed seeds and bounds at three standard
// deviations: the uncollided fraction of a pencil beam through a slab against exp(-mu x) of
// xraylib and EPDL, the energy ledger of every history, and proton ranges against PSTAR.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mc_base/GenerateursThreads.h"
#include "mc_runs/engine/tests/BancDalles.h"
#include "mc_runs/engine/tests/OutilsMoteur.h"

using namespace moteur;

namespace {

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
struct Banc : BancDalles {
    CComposant* dalle;
    Banc(CParticule* p, int materiau, double epaisseur)
        : BancDalles(p, {{materiau, epaisseur}}, 2000), dalle(dalles.front()) {}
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
            InitialiserGenerateurThread(static_cast<uint64_t>(1000 * E) + c.Z);
            const auto& bilans = banc.Tirer(E, n);
            ASSERT_EQ(bilans.size(), static_cast<size_t>(n));
            int intacts = 0;
            for (const CBilanHistoireMC& b : bilans)
                if (b.codeFin == 503 && !b.interagi && b.energieFin == E && b.directionFin.z == 1.0)
                    ++intacts;
            const double p =
                std::exp(-MuReference(c.Z, E) * Densite(c.materiau) * c.epaisseur / 10);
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
    const Cas cas[] = {{&t.electron, ALUMINIUM}, {&t.electron, PLOMB},   {&t.positron, ALUMINIUM},
                       {&t.positron, PLOMB},     {&t.photon, ALUMINIUM}, {&t.photon, PLOMB},
                       {&t.proton, ALUMINIUM},   {&t.proton, PLOMB}};
    for (const Cas& c : cas) {
        Banc banc(c.p, c.materiau, 5.0);
        ASSERT_TRUE(banc.mc);
        for (double E : {1.0, 10.0}) {
            SCOPED_TRACE(testing::Message()
                         << c.p->GetCodePDG() << " in " << c.materiau << " at " << E);
            InitialiserGenerateurThread(7);
            const auto& bilans = banc.Tirer(E, 1000);
            int ecarts = 0;
            double pire = 0;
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
        const double R = PstarCsda(E) / 2.699 * 10;  // mm
        Banc banc(&Particules().proton, ALUMINIUM, 2 * R);
        ASSERT_TRUE(banc.mc);
        InitialiserGenerateurThread(11);
        const int n = E > 50 ? 60 : 200;
        const auto& bilans = banc.Tirer(E, n);
        double somme = 0, somme2 = 0;
        int arretes = 0;
        for (const CBilanHistoireMC& b : bilans) {
            if (b.codeFin != 500) continue;
            ++arretes;
            somme += b.positionFin.z;
            somme2 += b.positionFin.z * b.positionFin.z;
        }
        ASSERT_GT(arretes, n * 0.9);
        const double moyenne = somme / arretes;
        EXPECT_NEAR(moyenne, R, 0.02 * R)
            << "range straggling "
            << std::sqrt(std::max(0.0, somme2 / arretes - moyenne * moyenne));
    }
}

}  // namespace

namespace {

// 10 MeV protons into aluminium layers of R / 20: the deposit per layer peaks just before the
// CSDA range R (the Bragg peak), well above the entrance value, and nothing passes 1.1 R.
TEST(MoteurProtons, BraggPeakAtTheEndOfTheRange) {
    const double R = PstarCsda(10.0) / 2.699 * 10;
    Modele modele;
    std::vector<CComposant*> couches;
    const int n = 30;
    for (int k = 0; k < n; ++k)
        couches.push_back(modele.Dalle(k * R / 20, R / 20, ALUMINIUM, "c" + std::to_string(k), 50));
    ASSERT_TRUE(modele.Finir());
    auto mc = Moteur(modele, &Particules().proton, couches);
    ASSERT_TRUE(mc && Preparer(*mc));
    mc->garderBilans = false;
    Faisceau(*mc, CDPoint(0, 0, -1), Vecteur(0, 0, 1), 10.0);
    CCalculPrevu& c = mc->calculs[0];
    c.source.debit = 1.0;
    c.nombrePrimaires = 100;
    InitialiserGenerateurThread(12);
    ASSERT_TRUE(mc->SimulerCalculMonoEnergie(c, false, false));
    std::vector<double> e(n);
    int pic = 0;
    for (int k = 0; k < n; ++k) {
        const CTraitementResultats& r = c.volumesSensibles.GetVolume(k).resultats;
        e[k] = r.energieSommePrimaires + r.energieSommeSecondaires;
        if (e[k] > e[pic]) pic = k;
    }
    EXPECT_GE(pic, 17);
    EXPECT_LE(pic, 19);
    EXPECT_GT(e[pic], 2.5 * e[0]);
    for (int k = 22; k < n; ++k) EXPECT_EQ(e[k], 0) << k;
    double total = 0;
    for (double x : e) total += x;
    EXPECT_NEAR(total / c.nombrePrimaires, 10.0, 0.05);
}

}  // namespace

namespace {

// Extrapolated range (g/cm2) of electrons of kinetic energy T from the empirical formula of
// Tabata, Ito and Okabe (Nucl. Instrum. Methods 103 (1972) 85): Rex = a1 [ln(1 + a2 t) / a2 -
// a3 t / (1 + a4 t^a5)], t = T / mc2, with a1 = b1 A / Z^b2, a2 = b3 Z, a3 = b4 - b5 Z,
// a4 = b6 - b7 Z, a5 = b8 / Z^b9.
double PorteeExtrapoleeTIO(double T, double Z, double A) {
    const double b[9] = {0.2335, 1.209, 1.78e-4, 0.9891, 3.01e-4, 1.468, 1.180e-2, 1.232, 0.109};
    const double t = T / 0.51099895;
    const double a1 = b[0] * A / std::pow(Z, b[1]), a2 = b[2] * Z, a3 = b[3] - b[4] * Z,
                 a4 = b[5] - b[6] * Z, a5 = b[7] / std::pow(Z, b[8]);
    return a1 * (std::log(1 + a2 * t) / a2 - a3 * t / (1 + a4 * std::pow(t, a5)));
}

// The extrapolated range (g/cm2) of electrons of energy E normally incident on aluminium slabs
// of the given thicknesses (mm, on the linear part of the transmission curve), `cote` mm wide
// and 200 mm apart, each under its own beam of n primaries: the number of primaries transmitted
// falls linearly with the thickness before the end, and that line meets zero at the
// extrapolated range (the quantity the formula was fitted to, on transmission curves).
// -1 when the engine cannot be built.
double PorteeExtrapoleeMesuree(double E, const std::vector<double>& epaisseurs, double cote, int n,
                               long graine) {
    const int dalles = static_cast<int>(epaisseurs.size());
    Modele modele;
    std::vector<CComposant*> elements;
    for (int k = 0; k < dalles; ++k) {
        const double e = epaisseurs[static_cast<size_t>(k)];
        elements.push_back(modele.Element(CComposant::Boite, cote, cote, e,
                                          CDPoint(200.0 * k, 0, e / 2), ALUMINIUM,
                                          "dalle" + std::to_string(k)));
    }
    EXPECT_TRUE(modele.Finir()) << modele.grille.GetErreur();
    auto mc = Moteur(modele, &Particules().electron, elements);
    if (!mc || !Preparer(*mc)) return -1;
    InitialiserGenerateurThread(graine);
    std::vector<double> x, T;
    for (int k = 0; k < dalles; ++k) {
        const double e = epaisseurs[static_cast<size_t>(k)];
        Faisceau(*mc, CDPoint(200.0 * k, 0, -1), Vecteur(0, 0, 1), E);
        mc->calculs[0].nombrePrimaires = n;
        if (!mc->SimulerCalculMonoEnergie(mc->calculs[0], false, false)) return -1;
        double t = 0;
        for (const CBilanHistoireMC& b : mc->GetBilans())
            if (b.codeFin == CMonteCarlo::FIN_MONDE && b.directionFin.z > 0 &&
                b.positionFin.z > e - 1e-6)
                t += 1.0 / n;
        x.push_back(e);
        T.push_back(t);
    }
    // The straight line through the points, by least squares.
    double x0 = 0, t0 = 0;
    for (int k = 0; k < dalles; ++k) x0 += x[k] / dalles, t0 += T[k] / dalles;
    double sxy = 0, sxx = 0;
    for (int k = 0; k < dalles; ++k)
        sxy += (x[k] - x0) * (T[k] - t0), sxx += (x[k] - x0) * (x[k] - x0);
    const double pente = sxy / sxx;
    EXPECT_LT(pente, 0) << E << " MeV";
    if (!(pente < 0)) return -1;
    return (x0 - t0 / pente) * 0.1 * 2.699;
}

// 1 MeV electrons: five slabs 1.0 to 1.4 mm thick, 20 mm wide.
TEST(MoteurElectrons, ExtrapolatedRangeInAluminium) {
    // 6000 histories a slab put the line's zero within about 0.6 %: over seeds it lies 3.4 %
    // above the reference, and with 1500 one seed's landed beyond the 5 % allowed.
    std::vector<double> epaisseurs;
    for (int k = 0; k < 5; ++k) epaisseurs.push_back(1.0 + k * 0.1);
    const double rex = PorteeExtrapoleeMesuree(1.0, epaisseurs, 20, 6000, 13);
    const double reference = PorteeExtrapoleeTIO(1.0, 13, 26.98);
    RecordProperty("portee_extrapolee_g_cm2", std::to_string(rex));
    EXPECT_NEAR(rex, reference, 0.05 * reference) << "extrapolated range " << rex << " g/cm2";
}

// Electrons of a few MeV, where the steps are long (their limit grows with the transport mean
// free path, 4 mm at 2 MeV and 19 mm at 5 MeV) and the fluctuations and the
// delta rays of thick steps shape the end of the tracks: the extrapolated range within 5 % of
// the formula at each energy, from slabs at 0.55 to 0.87 of it, wide enough to hold the spread.
TEST(MoteurElectrons, ExtrapolatedRangeInAluminiumAtAFewMeV) {
    for (double E : {2.0, 3.0, 5.0}) {
        const double reference = PorteeExtrapoleeTIO(E, 13, 26.98);
        const double mm = reference / 0.2699;
        std::vector<double> epaisseurs;
        for (int k = 0; k < 5; ++k) epaisseurs.push_back(mm * (0.55 + 0.08 * k));
        const double rex = PorteeExtrapoleeMesuree(E, epaisseurs, 100, 3000, 17);
        RecordProperty("portee_extrapolee_" + std::to_string(static_cast<int>(E)) + "_MeV_g_cm2",
                       std::to_string(rex));
        EXPECT_NEAR(rex, reference, 0.05 * reference)
            << E << " MeV: extrapolated range " << rex << " g/cm2, formula " << reference;
    }
}

}  // namespace

namespace {

// The direct part of an adjoint calculation: one forward history scored in the first volume,
// times the normalisation factor; nothing without a volume; the boundary variant is restored.
TEST(MoteurPartieDirecte, OneHistoryScoredInTheFirstVolume) {
    Banc banc(&Particules().electron, ALUMINIUM, 5.0);
    ASSERT_TRUE(banc.mc);
    CCalculPrevu& c = banc.mc->calculs[0];
    Faisceau(*banc.mc, CDPoint(0, 0, -1), Vecteur(0, 0, 1), 1.0);
    c.source.debit = 2.0;
    InitialiserGenerateurThread(14);
    int code = 0;
    double somme = 0;
    for (int i = 0; i < 20; ++i) {
        const double e = banc.mc->SimulerPartieDirecte(c, code);
        EXPECT_EQ(banc.mc->GetVarianteFrontiere(), 0);
        EXPECT_GE(e, 0);
        EXPECT_LE(e, 2.0 * 1.0 * (1 + 1e-9));
        somme += e;
    }
    // A 1 MeV electron leaves most of its energy in 5 mm of aluminium (a little is backscattered).
    EXPECT_GT(somme / 20, 2.0 * 0.7);
    CCalculPrevu vide;
    vide.source = c.source;
    vide.particule = c.particule;
    EXPECT_EQ(banc.mc->SimulerPartieDirecte(vide, code), 0.0);
}

}  // namespace

namespace {

// Hollow elements: a spherical aluminium shell and a box with a void sphere in it, 1 MeV
// electrons and photons starting in the hollow. The tracks cross from the void into the solid
// and out; nothing gets stuck, the ledger closes and the solid is scored.
TEST(MoteurBilan, HollowElementsAreCrossedAndScored) {
    struct Cas {
        const char* nom;
        bool coquille;
    };
    for (const Cas& c : {Cas{"shell", true}, Cas{"box with a void", false}}) {
        for (CParticule* p : {&Particules().electron, &Particules().photon}) {
            SCOPED_TRACE(testing::Message() << c.nom << " " << p->GetCodePDG());
            Modele modele;
            CComposant* e = nullptr;
            if (c.coquille) {
                e = modele.Sphere(10, CDPoint(0, 0, 0), ALUMINIUM, "coquille");
                e->GetEnfant(0)->epaisseur = 1.5;
            } else {
                e = modele.Element(CComposant::Boite, 20, 20, 20, CDPoint(0, 0, 0), ALUMINIUM,
                                   "boite");
                auto vide = std::make_unique<CComposant>(CComposant::Sphere, 0, "vide");
                vide->dim1 = 4;
                vide->densite = 0;
                vide->materiau = MONDE;
                e->InsererEnfant(1, vide);
            }
            ASSERT_TRUE(modele.Finir()) << modele.grille.GetErreur();
            auto mc = Moteur(modele, p, {e});
            ASSERT_TRUE(mc && Preparer(*mc));
            Faisceau(*mc, CDPoint(0, 0, 0), Vecteur(0.6, 0, 0.8), 1.0);
            mc->calculs[0].source.debit = 1.0;
            mc->calculs[0].nombrePrimaires = 300;
            InitialiserGenerateurThread(50);
            ASSERT_TRUE(mc->SimulerCalculMonoEnergie(mc->calculs[0], false, false));
            int bloquees = 0, ecarts = 0;
            for (const CBilanHistoireMC& b : mc->GetBilans()) {
                if (b.codeFin == 504 || b.codeFin == 506) ++bloquees;
                if (std::fabs(b.Ecart()) > 2e-4) ++ecarts;
            }
            EXPECT_EQ(bloquees, 0);
            EXPECT_EQ(ecarts, 0);
            const CTraitementResultats& r = mc->calculs[0].volumesSensibles.GetVolume(0).resultats;
            EXPECT_GT(r.energieSommePrimaires + r.energieSommeSecondaires, 0);
        }
    }
}

}  // namespace
