// Adjoint electron and photon sets, alone and through the physics list in the adjoint stepping
// loop: the reversed continuous slowing down, the weights, the step limits, the adjoint Compton
// kinematics, forced flight, the cross-section tables, the dispatch and the refused set-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <omp.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CDataSet.h"
#include "mc_physics/processes/CProcessusPhysiques.h"
#include "mc_physics/processes/CProcessusPhysiquesAdjoints.h"
#include "mc_base/VListingPhysique.h"
#include "mc_physics/tests/BoucleTransport.h"
#include "mc_physics/tests/OutilsPhysique.h"
#include "mc_base/GenerateursThreads.h"
#include "foundation/CDVecteur.h"

namespace {
const double MC2 = 0.51099891;

// World (vacuum, 0), water (1), lead (2), and water whose adjoint-data flag is off (3), with
// 10 keV production cuts.
struct MilieuxAdjoints {
    CListeMateriaux liste;
    CDVecteur coupures;
    MilieuxAdjoints() {
        liste.tableElements = &TableRemplie();
        liste.Ajouter(Materiau("monde", 0.0, {{7, 1.0}}, 103));
        liste.Ajouter(MateriauTest("eau"));
        liste.Ajouter(Materiau("Pb", 11.35, {{82, 1.0}}, 101));
        CMateriau sansDonnees = MateriauTest("eau");
        sansDonnees.nom = "eau sans adjoint";
        liste.Ajouter(sansDonnees);
        for (auto& m : liste.materiaux) m.CalculerGrandeurs();
        liste.materiaux[3].tablesTransport = false;
        for (int i = 0; i < 4; ++i) coupures.Ajouter(0.01);
    }
    CMateriau* Mat(int i) { return &liste.materiaux[i]; }
};

MilieuxAdjoints& MA() {
    static MilieuxAdjoints m;
    return m;
}

void Preparer(CProcessusPhysiques& l) {
    l.methode = 200;
    l.particule = &Particules().electron;
    l.tableParticules = &Particules();
    l.listeMateriaux = &MA().liste;
    l.coupuresElectron = l.coupuresPhoton = l.coupuresPositron = l.coupuresProton = &MA().coupures;
    l.dossierDonnees = (std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/");
}

// The adjoint list of a 10 MeV run for electrons and photons, built once.
CProcessusPhysiques& Liste() {
    static CProcessusPhysiques l;
    static const bool ok = (Preparer(l), l.ConstruireTablesAdjointes(1e-3, 10, true, true));
    EXPECT_TRUE(ok) << l.GetErreur();
    return l;
}

CProcessusPhysiquesAdjoints& Adjoints() {
    return static_cast<CProcessusPhysiquesAdjoints&>(*Liste().adjoints);
}
CProcessusPhysiquesElectronAdjoint& Electrons() { return Adjoints().electrons; }
CProcessusPhysiquesPhotonAdjoint& Photons() { return Adjoints().photons; }

CMobile Mobile(CParticule* p, int indice, double T) {
    CMobile m = MobileTest(p, MA().Mat(indice), T);
    m.indiceMateriau = indice;
    m.processus = 300;
    m.processusPrecedent = 0;
    m.distanceFrontiere = 1e30;
    m.adjoint = 1;
    return m;
}

double Parcours(int m, double E) { return Electrons().ionisation.Parcours(E, m); }

TEST(InverserDistribution, CasDeLaSerie) {
    CDataSet vide;
    CDataSet un;
    un.InsererValeurs(3.0, 5.0);
    CDataSet s;  // y = x^2 from 1 to 4, then a flat tail
    for (double x : {1.0, 2.0, 3.0, 4.0}) s.InsererValeurs(x, x * x);
    s.InsererValeurs(5.0, 16.0);
    CDataSet zero;  // a zero abscissa: linear on that interval
    zero.InsererValeurs(0.0, 0.0);
    zero.InsererValeurs(2.0, 4.0);
    struct Cas {
        const CDataSet* serie;
        double y;
        double attendu;
    };
    const Cas cas[] = {
        {&vide, 1.0, 0.0},         {&un, 7.0, 3.0}, {&s, 4.0, 2.0},  // on a point
        {&s, 6.25, 2.5},            // log-log between (2, 4) and (3, 9): exact for a power law
        {&s, 0.5, std::sqrt(0.5)},  // below the first value: the first interval, extended
        {&s, 16.0, 4.0},            // at the top: the last rising interval, not the flat tail
        {&zero, 1.0, 0.5},
    };
    for (const Cas& c : cas)
        EXPECT_NEAR(InverserDistribution(*c.serie, c.y), c.attendu, 1e-12) << c.y;
}

TEST(ElectronsAdjoints, GainEqualsStoppingPowerTimesStepUpToFivePercentOfTheRange) {
    CProcessusPhysiquesElectronAdjoint& e = Electrons();
    for (int m : {1, 2}) {
        const CTableMC& perte = e.tablesPerte.GetTableaux(m).perte;
        for (double E : {2e-3, 0.05, 1.0, 8.0}) {
            bool hors = false;
            const double D = perte.Valeur(E, hors);
            const double R = Parcours(m, E);
            for (double f : {0.001, 0.02, 0.05})
                EXPECT_DOUBLE_EQ(e.GainMoyen(E, m, f * R), D * f * R) << m << " " << E;
        }
    }
}

// Beyond 5 % of the range the gain comes from the range curve; it is the stopping power
// integrated over the step (within 7e-4 of it). Taken as the energy of the range R + t less E,
// the inverse table's interpolation error at R entered the gain whole (up to 3e-3 of it).
TEST(ElectronsAdjoints, GainBeyondFivePercentOfTheRangeIsTheIntegratedStoppingPower) {
    CProcessusPhysiquesElectronAdjoint& e = Electrons();
    for (int m : {1, 2}) {
        const CTableMC& perte = e.tablesPerte.GetTableaux(m).perte;
        for (double E : {0.05, 0.2, 0.7, 1.0, 3.0}) {
            for (double f : {0.06, 0.2}) {
                const double t = f * Parcours(m, E);
                const double attendu = EnergieApresParcours(perte, E, t, +1.0) - E;
                EXPECT_NEAR(e.GainMoyen(E, m, t) / attendu, 1.0, 0.0015)
                    << m << " " << E << " " << f;
            }
        }
    }
}

TEST(ElectronsAdjoints, GainingAlongTheRangeDifferenceReachesTheHigherEnergy) {
    CProcessusPhysiquesElectronAdjoint& e = Electrons();
    struct Cas {
        int m;
        double E1, E2;
    };
    for (const Cas& c : {Cas{1, 0.01, 0.1}, Cas{1, 0.1, 2.0}, Cas{1, 1.0, 9.0}, Cas{2, 0.01, 0.5},
                         Cas{2, 0.5, 8.0}}) {
        const double t = Parcours(c.m, c.E2) - Parcours(c.m, c.E1);
        // In one step (through the inverse range) and in steps of 2 % of the range.
        EXPECT_NEAR(c.E1 + e.GainMoyen(c.E1, c.m, t), c.E2, 0.01 * c.E2) << c.m << " " << c.E1;
        double E = c.E1, reste = t;
        while (reste > 0) {
            const double s = std::min(reste, 0.02 * Parcours(c.m, E));
            E += e.GainMoyen(E, c.m, s);
            reste -= s;
        }
        EXPECT_NEAR(E, c.E2, 0.01 * c.E2) << c.m << " " << c.E1 << " in small steps";
    }
}

TEST(ElectronsAdjoints, FluctuatingGainKeepsTheMeanAndWeighsByStoppingPowers) {
    CProcessusPhysiquesElectronAdjoint& e = Electrons();
    InitialiserGenerateurThread(12345);
    const int m = 1;
    const double E0 = 0.5, t = 0.02 * Parcours(m, E0);
    const double G = e.GainMoyen(E0, m, t);
    const CTableMC& perte = e.tablesPerte.GetTableaux(m).perte;
    bool hors = false;
    double somme = 0, somme2 = 0;
    const int n = 2000;
    for (int i = 0; i < n; ++i) {
        CMobile p = Mobile(&Particules().electron, m, E0);
        double E = E0, w = 1;
        ASSERT_TRUE(e.GainContinueDEnergie(p, t, E, w));
        ASSERT_GT(E, E0);
        EXPECT_DOUBLE_EQ(p.energieCinetique, E0);
        EXPECT_NEAR(w, perte.Valeur(E, hors) / perte.Valeur(E0, hors), 1e-12);
        somme += E - E0;
        somme2 += (E - E0) * (E - E0);
    }
    const double moyenne = somme / n, ecart = std::sqrt((somme2 / n - moyenne * moyenne) / n);
    EXPECT_NEAR(moyenne, G, 4 * ecart + 1e-3 * G);
}

TEST(ElectronsAdjoints, RefusedGains) {
    CProcessusPhysiquesElectronAdjoint& e = Electrons();
    struct Cas {
        const char* nom;
        CParticule* p;
        int indice;
        double t;
    };
    const Cas cas[] = {{"world", &Particules().electron, 0, 0.1},
                       {"index -1", &Particules().electron, -1, 0.1},
                       {"photon", &Particules().photon, 1, 0.1},
                       {"zero step", &Particules().electron, 1, 0.0},
                       {"negative step", &Particules().electron, 1, -1},
                       {"past the list", &Particules().electron, 9, 0.1}};
    for (const Cas& c : cas) {
        CMobile p = Mobile(c.p, std::max(c.indice, 0), 0.3);
        p.indiceMateriau = c.indice;
        double E = 0.3, w = 0.7;
        EXPECT_FALSE(e.GainContinueDEnergie(p, c.t, E, w)) << c.nom;
        EXPECT_EQ(E, 0.3) << c.nom;
        EXPECT_EQ(w, 0.7) << c.nom;
    }
    EXPECT_EQ(e.tablesPerte.GetTableaux(0).perte.GetDimension(), 0);
}

TEST(ElectronsAdjoints, ShortRangeGainLimitsTheStepToAMicron) {
    CProcessusPhysiquesElectronAdjoint& e = Electrons();
    InitialiserGenerateurThread(7);
    for (int m : {1, 2}) {
        // The lowest energy whose 10 % gain takes less than 0.001 mm, then below it.
        for (double E : {1.2e-3, 2e-3, 4e-3}) {
            const double dR = Parcours(m, 1.1 * E) - Parcours(m, E);
            if (!(dR < 0.001)) continue;
            for (int i = 0; i < 50; ++i) {
                CMobile p = Mobile(&Particules().electron, m, E);
                e.ReinitialiserPas();
                double pas = 1e30;
                ASSERT_TRUE(e.ProposerPas(p, 0, pas));
                EXPECT_LE(pas, 0.001 * (1 + 1e-12)) << m << " " << E;
                EXPECT_GT(pas, 0);
            }
        }
    }
    // The premise holds somewhere: lead at 1.2 keV.
    EXPECT_LT(Parcours(2, 1.32e-3) - Parcours(2, 1.2e-3), 0.001);
}

TEST(ElectronsAdjoints, StepsNeverLoseEnergyAndWeightsStayFinite) {
    Liste();
    BoucleAdjointe boucle;
    boucle.liste = &Liste();
    boucle.energieMax = 10;
    boucle.enregistrer = true;
    InitialiserGenerateurThread(2024);
    for (int m : {1, 2}) {
        SCOPED_TRACE(m);
        boucle.materiau = MA().Mat(m);
        boucle.indiceMateriau = m;
        boucle.pas.clear();
        BilanAdjoint b;
        boucle.pasMax = 50000;
        while (b.etapes < boucle.pasMax) b = boucle.Histoire(&Particules().electron, 1e-3, b);
        int ionisations = 0, bremsstrahlung = 0, pertes = 0, nonFinis = 0;
        for (const PasAdjoint& p : boucle.pas) {
            if (p.energieApres < p.energieAvant) ++pertes;
            if (!(std::isfinite(p.poidsApres) && p.poidsApres > 0)) ++nonFinis;
            ionisations += p.code == 310;
            bremsstrahlung += p.code == 311;
        }
        EXPECT_EQ(pertes, 0);
        EXPECT_EQ(nonFinis, 0);
        EXPECT_EQ(b.poidsNuls, 0);
        // Histories climb all the way, and both discrete processes take part.
        EXPECT_GT(b.depassements, 0);
        EXPECT_GT(ionisations, 0);
        EXPECT_GT(bremsstrahlung, 0);
    }
}

TEST(ElectronsAdjoints, NonFiniteWeightRatioEndsTheHistory) {
    CProcessusPhysiquesElectronAdjoint& e = Electrons();
    struct Cas {
        double rapport;
        double poids;
    };
    const double inf = std::numeric_limits<double>::infinity(),
                 nan = std::numeric_limits<double>::quiet_NaN();
    for (const Cas& c :
         {Cas{0.0, 0.0}, Cas{inf, 0.0}, Cas{nan, 0.0}, Cas{-2.0, 0.0}, Cas{0.5, 4.0}}) {
        CMobile p = Mobile(&Particules().electron, 1, 0.5);
        p.processus = 310;
        p.energieAdjointeIonisation = 0.6;
        e.rapportPoids = c.rapport;
        const int64_t avant = e.poidsAnnules;
        double E = 0.5, w = 2;
        Vecteur d;
        bool cree = false;
        CMobile s;
        const bool ok = e.InteractionAdjointe(p, E, d, cree, s, w);
        EXPECT_EQ(w, c.poids) << c.rapport;
        EXPECT_EQ(ok, c.poids > 0) << c.rapport;
        EXPECT_EQ(e.poidsAnnules - avant, c.poids > 0 ? 0 : 1) << c.rapport;
        if (ok) {
            EXPECT_DOUBLE_EQ(E, 0.6);
        }
    }
    // A forward cross section of 0 where the interaction leads gives no finite ratio.
    CMobile p = Mobile(&Particules().electron, 1, 0.5);
    p.processus = 310;
    e.energieIonisation = 0.6;
    e.energieBremsstrahlung = 0.6;
    EXPECT_GT(e.RapportPoids(p), 0);
    EXPECT_TRUE(std::isfinite(e.RapportPoids(p)));
    p.indiceMateriau = 0;  // the world has no tables at all
    EXPECT_FALSE(std::isfinite(e.RapportPoids(p)));
}

// The forward electron's photons below the cut are in its continuous loss, so the adjoint
// electron gains them continuously: its discrete bremsstrahlung raises its energy by at least the
// photon cut (10 keV here), and by at most the energy it has (the photon takes less than half the
// energy before). Drawing the transfers down to the lowest table energy (1 keV) counts the
// photons between 1 and 10 keV twice.
TEST(ElectronsAdjoints, BremsstrahlungGainsAtLeastThePhotonCut) {
    struct Cas {
        int materiau;
        double E;  // MeV
    };
    const Cas cas[] = {{1, 0.05}, {1, 0.3}, {1, 1.0}, {1, 3.0},
                       {2, 0.05}, {2, 0.3}, {2, 1.0}, {2, 3.0}};
    CProcessusPhysiquesElectronAdjoint& e = Electrons();
    const double coupure = MA().coupures.GetValeur(1);
    InitialiserGenerateurThread(17);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.E);
        const int n = 400;
        int dessous = 0;
        for (int i = 0; i < n; ++i) {
            const double gain = e.TirerEnergieBremsstrahlung(c.E, c.materiau) - c.E;
            if (gain < 0.99 * coupure) ++dessous;
            EXPECT_LE(gain, 1.01 * c.E);
        }
        // The inversion below the first point of a table reaches under the cut now and then.
        EXPECT_LE(dessous, n / 50) << "materiau " << c.materiau;
    }
}

TEST(ElectronsAdjoints, NoDiscreteWinnerLeavesTheWeightFactor) {
    CProcessusPhysiquesElectronAdjoint& e = Electrons();
    InitialiserGenerateurThread(99);
    int vus = 0;
    for (int i = 0; i < 200; ++i) {
        CMobile p = Mobile(&Particules().electron, 1, 0.2);
        p.distanceFrontiere = 1e-4;  // the geometry wins
        p.facteurPoidsInteraction = 0.25;
        e.ReinitialiserPas();
        double pas = 1e30;
        e.ProposerPas(p, 0, pas);
        if (p.processus != 310 && p.processus != 311) {
            EXPECT_EQ(p.facteurPoidsInteraction, 0.25);
            ++vus;
        }
    }
    EXPECT_GT(vus, 150);
}

// The adjoint electrons' steps read the transport mean free path from the table of each material
// that the forward electrons read (the same grid and breaks, bit for bit), within 1e-4 of the sum
// over the elements and not the sum itself, over the adjoint run's energies (40 an octave, none
// on a grid point); beyond the table's span, the sum.
TEST(ElectronsAdjoints, ScatteringMeanFreePathIsTheForwardElectronsTable) {
    CProcessusPhysiquesElectronAdjoint& e = Electrons();
    const CModeleDiffusionMultiple& adjoint = e.diffusion.modele;
    CParticule* p = &Particules().electron;
    CModeleDiffusionMultiple direct;
    direct.listeMateriaux = &MA().liste;
    direct.Initialiser();
    direct.ConstruireTablesSection(p, e.diffusion.energieMin, e.diffusion.energieMax);
    for (int m : {1, 2, 3}) {
        const CMobile mobile = Mobile(p, m, 1.0);
        double ecartMax = 0, energieEcart = 0;
        for (int k = 0; k < 532; ++k) {
            const double E = 1e-3 * std::exp2((k + 0.37) / 40.0);
            const double pas = adjoint.LibreParcoursPas(mobile, E);
            EXPECT_EQ(pas, direct.LibreParcoursPas(mobile, E)) << m << " " << E;
            const double ecart =
                std::fabs(pas / adjoint.LibreParcoursTransport(p, MA().Mat(m), E) - 1.0);
            if (ecart > ecartMax) {
                ecartMax = ecart;
                energieEcart = E;
            }
        }
        EXPECT_LT(ecartMax, 1e-4) << "material " << m << " at " << energieEcart << " MeV";
        EXPECT_GT(ecartMax, 0.0) << "material " << m << ": the sum, not the table";
        EXPECT_EQ(adjoint.LibreParcoursPas(mobile, 2e5),
                  adjoint.LibreParcoursTransport(p, MA().Mat(m), 2e5));
    }
}

TEST(PhotonsAdjoints, CrossSectionTablesFollowTheHighestEnergy) {
    CProcessusPhysiquesPhotonAdjoint& g = Photons();
    struct Cas {
        double Emax;
        int points;
    };
    for (const Cas& c : {Cas{10.0, 40}, Cas{10.5, 50}, Cas{100, 50}, Cas{150, 60}}) {
        g.ConstruireTablesSectionsEfficaces(0.01, c.Emax);
        ASSERT_EQ(g.sectionsDirectes.GetTaille(), 4);
        ASSERT_EQ(g.sectionsAdjointes.GetTaille(), 4);
        for (int m : {1, 2, 3}) {
            EXPECT_EQ(g.sectionsDirectes.GetTable(m).GetDimension(), c.points) << c.Emax;
            EXPECT_EQ(g.sectionsAdjointes.GetTable(m).GetDimension(), c.points) << c.Emax;
            EXPECT_NEAR(g.sectionsDirectes.GetTable(m).GetEnergie(c.points - 1), c.Emax,
                        1e-12 * c.Emax);
        }
        EXPECT_EQ(g.sectionsDirectes.GetTable(0).GetDimension(), 0);
        EXPECT_EQ(g.sectionsAdjointes.GetTable(0).GetDimension(), 0);
    }
    g.ConstruireTablesSectionsEfficaces(0.01, 10);
    EXPECT_EQ(g.RapportSections(0, 1.0), 1.0);
    // Water and lead: the forward cross section over the adjoint one, both positive.
    for (int m : {1, 2})
        for (double E : {0.02, 0.3, 3.0}) {
            const double r = g.RapportSections(m, E);
            EXPECT_TRUE(std::isfinite(r) && r > 0) << m << " " << E;
            EXPECT_NE(r, 1.0) << m << " " << E;
        }
}

TEST(PhotonsAdjoints, ComptonEnergiesRespectTheKinematicBound) {
    CProcessusPhysiquesPhotonAdjoint& g = Photons();
    InitialiserGenerateurThread(31);
    for (int m : {1, 2}) {
        for (double E : {0.012, 0.05, 0.1, 0.2, 0.25, 0.4, 1.0, 5.0}) {
            const double borne =
                E < MC2 / 2 ? E / (1 - 2 * E / MC2) : std::numeric_limits<double>::max();
            int montees = 0;
            for (int i = 0; i < 300; ++i) {
                const double Eb = g.TirerEnergieCompton(E, m);
                EXPECT_GE(Eb, E);
                EXPECT_LE(Eb, borne * (1 + 1e-12)) << m << " " << E;
                montees += Eb > E * (1 + 1e-6);
                // The final state keeps that energy, at the angle joining E and Eb.
                CMobile p = Mobile(&Particules().photon, m, E);
                p.processus = 330;
                p.energieAdjointeCompton = Eb;
                double Eout = 0;
                Vecteur d;
                bool cree = true;
                CMobile s;
                ASSERT_TRUE(g.compton.MettreAJourPrimaire(p, Eout, d, cree, s, 1.0));
                EXPECT_FALSE(cree);
                EXPECT_GE(Eout, E);
                EXPECT_LE(Eout, borne * (1 + 1e-12));
                EXPECT_NEAR(d.z, 1 - MC2 * (1 / E - 1 / Eout), 1e-9);
            }
            // Just above the lowest energy the largest transfer is below the tables' first one.
            if (E > 0.02) {
                EXPECT_GT(montees, 250) << m << " " << E;
            }
        }
    }
}

TEST(PhotonsAdjoints, ForcedFlightIsAUniformFractionOfTheShortestLength) {
    CProcessusPhysiquesPhotonAdjoint& g = Photons();
    g.volForce = true;
    InitialiserGenerateurThread(5);
    struct Cas {
        double limite;   // geometric limit (mm)
        double moyenne;  // expected mean step
    };
    // Water at 1 MeV: forward mean free path about 141 mm. A 1 mm limit wins nearly always
    // (mean 0.5 mm); with no limit the shortest of three exponentials, halved.
    const double sigma = g.compton.SectionEfficaceDepuisProduit(1.0, 1) +
                         g.photoElectrique.SectionEfficace(1.0, 1) +
                         g.materialisation.SectionEfficace(1.0, 1);
    for (const Cas& c : {Cas{1.0, 0.5 * (1 - 0.5 * sigma)}, Cas{1e30, 0.5 / sigma}}) {
        const int n = 4000;
        double somme = 0, somme2 = 0;
        for (int i = 0; i < n; ++i) {
            CMobile p = Mobile(&Particules().photon, 1, 1.0);
            p.distanceFrontiere = c.limite;
            p.premierPas = 1;
            g.ReinitialiserLongueursInteraction();
            const double r = g.rapportPoids = 0.75;
            double pas = 1e30;
            g.ProposerPas(p, 0, pas);
            ASSERT_EQ(p.processus, 300);
            ASSERT_LE(pas, c.limite);
            EXPECT_EQ(g.rapportPoids, r);
            somme += pas;
            somme2 += pas * pas;
        }
        const double m = somme / n, e = std::sqrt((somme2 / n - m * m) / n);
        EXPECT_NEAR(m, c.moyenne, 4 * e) << c.limite;
    }
    // After the first step the photon goes by its adjoint interactions.
    CMobile p = Mobile(&Particules().photon, 1, 1.0);
    p.premierPas = 0;
    double pas = 1e30;
    int discretes = 0;
    for (int i = 0; i < 100; ++i) {
        g.ReinitialiserLongueursInteraction();
        pas = 1e30;
        g.ProposerPas(p, 0, pas);
        discretes += p.processus == 311 || p.processus == 330;
    }
    EXPECT_EQ(discretes, 100);
    g.volForce = false;
}

TEST(PhotonsAdjoints, WeightRatiosAreFiniteAndPhotonsTurnIntoElectrons) {
    BoucleAdjointe boucle;
    boucle.liste = &Liste();
    boucle.energieMax = 10;
    boucle.enregistrer = true;
    boucle.pasMax = 20000;
    InitialiserGenerateurThread(77);
    for (int m : {1, 2, 3}) {
        SCOPED_TRACE(m);
        boucle.materiau = MA().Mat(m);
        boucle.indiceMateriau = m;
        boucle.pas.clear();
        BilanAdjoint b;
        while (b.etapes < boucle.pasMax) b = boucle.Histoire(&Particules().photon, 0.02, b);
        int compton = 0, nonFinis = 0;
        for (const PasAdjoint& p : boucle.pas) {
            if (!(std::isfinite(p.poidsApres) && p.poidsApres >= 0)) ++nonFinis;
            if (p.pdg == 22 && p.code == 330) {
                ++compton;
                EXPECT_GE(p.energieApres, p.energieAvant);
            }
        }
        EXPECT_EQ(nonFinis, 0);
        if (m == 3) {
            // Without adjoint data a photon has no adjoint interaction: it flies on, weight 1.
            EXPECT_EQ(compton, 0);
            EXPECT_EQ(b.electronsCrees, 0);
            EXPECT_EQ(b.interactions, 0);
        } else {
            EXPECT_GT(compton, 0);
            EXPECT_GT(b.electronsCrees, 0);
        }
    }
}

// A step cut short by a boundary ahead, displaced in an infinite medium and then given its gain
// over the length the displacement handed back, as the adjoint engine does: the gain follows the
// true length of the step's geometric length, converted once (the displaced chord is longer than
// that length and adds no path; read as a geometric length, or converted again, it gives more).
TEST(PhysicsListAdjoint, DisplacedStepGainsOverItsTrueLengthOnce) {
    CProcessusPhysiques& l = Liste();
    CProcessusPhysiquesElectronAdjoint& e = Electrons();
    InitialiserGenerateurThread(41);
    struct Cas {
        int m;
        double E;
    };
    for (const Cas& c : {Cas{1, 0.3}, Cas{1, 2.0}, Cas{2, 1.0}}) {
        SCOPED_TRACE(c.m);
        SCOPED_TRACE(c.E);
        int deplaces = 0;
        double somme = 0, somme2 = 0, attendu = 0;
        for (int i = 0; i < 400; ++i) {
            // A first step in the volume sets the scattering's limit; the second, tried, ends at
            // a boundary 0.6 of that length ahead.
            CMobile p = Mobile(&Particules().electron, c.m, c.E);
            l.ReinitialiserLongueursInteraction(11);
            l.premierPasDansVolume = true;
            l.nombrePasVolume = 1;
            double g = 1e30;
            l.ProposerPas(p, 0, g);
            p.processusPrecedent = p.processus;
            p.premierPas = 0;
            p.longueurTrace = g;
            p.distanceFrontiere = 0.6 * g;
            l.premierPasDansVolume = false;
            l.nombrePasVolume = 2;
            const double precedent = g;
            g = 1e30;
            l.ProposerPas(p, precedent, g);
            const double T = e.longueurVraieDiffusion, G = e.longueurGeometriqueDiffusion;
            if (p.processus != 300) continue;  // a discrete interaction comes first
            ASSERT_LT(g, G);
            const double g0 = g;
            const double t = e.diffusion.modele.CalculerLongueurVraie(p, T, G, g0);
            ASSERT_GT(t, g0 * (1 + 1e-6));
            ASSERT_LT(t, T);
            CDPoint fin;
            Vecteur d;
            bool change = false;
            ASSERT_TRUE(l.DeplacementDiffusionMultiple(nullptr, p, g, fin, d, change));
            if (!(g > g0 * (1 + 1e-9))) continue;  // not displaced
            ++deplaces;
            double E = c.E, w = 1;
            ASSERT_TRUE(l.GainContinueDEnergie(p, g, E, w));
            EXPECT_NEAR(Adjoints().GetLongueurVraie(), t, 1e-9 * t);
            somme += E - c.E;
            somme2 += (E - c.E) * (E - c.E);
            attendu += e.GainMoyen(c.E, c.m, t);
        }
        ASSERT_GT(deplaces, 50);
        const double moyenne = somme / deplaces,
                     ecart = std::sqrt((somme2 / deplaces - moyenne * moyenne) / deplaces);
        EXPECT_NEAR(moyenne, attendu / deplaces, 3 * ecart + 1e-3 * moyenne);
    }
}

TEST(PhysicsListAdjoint, DispatchByMethodAndCode) {
    CProcessusPhysiques& l = Liste();
    CParticule ion = Particules().proton;
    ion.codePDG = 1000020040;
    CParticule ionGenerique = Particules().proton;
    ionGenerique.codePDG = 1000000000;
    struct Cas {
        CParticule* p;
        bool propose;  // an adjoint set shortens the step
        bool gain;     // gain and displacement (electrons only)
        bool interaction;
    };
    const Cas cas[] = {{&Particules().electron, true, true, true},
                       {&Particules().photon, true, false, true},
                       {&Particules().positron, false, false, false},
                       {&Particules().proton, false, false, false},
                       {&ion, false, false, false},
                       {&ionGenerique, false, false, false},
                       {&Particules().neutron, false, false, false}};
    InitialiserGenerateurThread(3);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.p->GetCodePDG());
        CMobile m = Mobile(c.p, 1, 0.5);
        l.ReinitialiserLongueursInteraction(c.p->GetCodePDG());
        double pas = 1e30;
        EXPECT_TRUE(l.ProposerPas(m, 0, pas));
        EXPECT_EQ(pas < 1e30, c.propose);
        if (!c.propose) {
            EXPECT_EQ(m.processus, 300);
        }
        double E = 0.5, w = 1;
        EXPECT_EQ(l.GainContinueDEnergie(m, std::min(pas, 0.01), E, w), c.gain);
        CDPoint fin;
        Vecteur d;
        bool change = false;
        double g = std::min(pas, 0.01);
        EXPECT_EQ(l.DeplacementDiffusionMultiple(nullptr, m, g, fin, d, change), c.gain);
        // The interaction of the process that would win.
        m.processus = c.p->GetCodePDG() == 22 ? 330 : 310;
        m.energieAdjointeCompton = m.energieAdjointeIonisation = 0.6;
        Adjoints().electrons.rapportPoids = Adjoints().photons.rapportPoids = 1;
        CPileSecondaires pile;
        E = 0.5;
        w = 1;
        EXPECT_EQ(l.InteractionAdjointe(m, E, d, pile, w), c.interaction);
        if (c.interaction) {
            EXPECT_DOUBLE_EQ(E, 0.6);
        }
        // The transport end point is the position plus the step along the chord.
        m.position = CDPoint(1, 1, 1);
        m.directionCorde = Vecteur(0, 0.6, 0.8);
        ASSERT_TRUE(l.Transporter(m, 2, fin));
        EXPECT_DOUBLE_EQ(fin.y, 2.2);
        EXPECT_DOUBLE_EQ(fin.z, 2.6);
    }
    // A photon's reverse bremsstrahlung hands an adjoint electron to the stack.
    CMobile g = Mobile(&Particules().photon, 1, 0.5);
    g.processus = 311;
    g.energieAdjointeBremsstrahlung = 0.8;
    Adjoints().photons.rapportPoids = 2;
    CPileSecondaires pile;
    double E = 0.5, w = 1;
    Vecteur d;
    ASSERT_TRUE(l.InteractionAdjointe(g, E, d, pile, w));
    ASSERT_EQ(pile.size(), 1u);
    EXPECT_EQ(pile[0].particule->GetCodePDG(), 11);
    EXPECT_DOUBLE_EQ(pile[0].energieCinetique, 0.8);
    EXPECT_DOUBLE_EQ(pile[0].poids, 0.5);
}

TEST(PhysicsListAdjoint, PhotonRunBuildsTheElectronTablesFirst) {
    CProcessusPhysiques l;
    Preparer(l);
    ASSERT_TRUE(l.ConstruireTablesAdjointes(1e-3, 2, false, true)) << l.GetErreur();
    auto& a = static_cast<CProcessusPhysiquesAdjoints&>(*l.adjoints);
    EXPECT_TRUE(a.tablesElectrons);
    EXPECT_TRUE(a.tablesPhotons);
    EXPECT_TRUE(a.electrons.tablesConstruites);
    EXPECT_EQ(a.electrons.tablesPerte.GetTaille(), 4);
    EXPECT_EQ(a.photons.jeuElectrons, &a.electrons);
    // Photons start at 1e-2 MeV.
    EXPECT_DOUBLE_EQ(a.photons.energieMin, 1e-2);
    EXPECT_DOUBLE_EQ(a.electrons.ionisation.energieMin, 1e-3);
    // An electron run builds no photon tables.
    ASSERT_TRUE(l.ConstruireTablesAdjointes(1e-3, 2, true, false)) << l.GetErreur();
    EXPECT_FALSE(a.tablesPhotons);
}

TEST(PhysicsListAdjoint, RefusedSetUps) {
    struct Cas {
        const char* nom;
        double Emin, Emax;
        bool electrons, photons;
        bool sansMateriaux;
        bool raison;  // a reason is given
    };
    const Cas cas[] = {
        {"no particle asked", 1e-3, 10, false, false, false, false},
        {"no material list", 1e-3, 10, true, true, true, false},
        {"Emax below Emin", 1.0, 0.5, true, false, false, true},
        {"electrons below 1e-3 MeV", 1e-5, 5e-4, true, false, false, true},
        {"photons below 1e-2 MeV", 1e-3, 5e-3, false, true, false, true},
        {"photons and electrons, Emax at 1e-2 MeV", 1e-3, 1e-2, true, true, false, true},
    };
    for (const Cas& c : cas) {
        CProcessusPhysiques l;
        Preparer(l);
        if (c.sansMateriaux) l.listeMateriaux = nullptr;
        EXPECT_FALSE(l.ConstruireTablesAdjointes(c.Emin, c.Emax, c.electrons, c.photons)) << c.nom;
        if (c.raison) {
            EXPECT_NE(l.GetErreur().find("MeV"), std::string::npos)
                << c.nom << ": " << l.GetErreur();
        }
        auto& a = static_cast<CProcessusPhysiquesAdjoints&>(*l.adjoints);
        EXPECT_FALSE(a.tablesElectrons) << c.nom;
    }
    // Any method other than 100 is adjoint: without materials it fails the same way.
    for (int methode : {0, 101, 200}) {
        CProcessusPhysiques l;
        Preparer(l);
        l.methode = methode;
        l.listeMateriaux = nullptr;
        EXPECT_FALSE(l.ConstruireTables()) << methode;
        EXPECT_FALSE(static_cast<CProcessusPhysiquesAdjoints&>(*l.adjoints).tablesElectrons);
    }
    // The sets alone refuse energies below their floors, with the reason.
    CProcessusPhysiquesElectronAdjoint e;
    e.tableParticules = &Particules();
    e.listeMateriaux = &MA().liste;
    EXPECT_FALSE(e.ConstruireTables(5e-4, 1));
    EXPECT_FALSE(e.GetErreur().empty());
    CProcessusPhysiquesPhotonAdjoint g;
    g.tableParticules = &Particules();
    g.listeMateriaux = &MA().liste;
    EXPECT_FALSE(g.ConstruireTables(5e-3, 1));
    EXPECT_FALSE(g.GetErreur().empty());
}

TEST(PhysicsListAdjoint, MaterialWithoutAdjointDataHasEmptyAdjointTables) {
    CProcessusPhysiquesAdjoints& a = Adjoints();
    EXPECT_EQ(a.electrons.ionisation.vecteursProjectile[3].GetTaille(), 0);
    EXPECT_GT(a.electrons.ionisation.vecteursProjectile[1].GetTaille(), 0);
    EXPECT_EQ(a.electrons.bremsstrahlung.tablesElectronDiffuse[3].GetTaille(), 0);
    EXPECT_EQ(a.photons.compton.tablesAdjointes[3].GetTaille(), 0);
    EXPECT_GT(a.photons.compton.tablesAdjointes[1].GetTaille(), 0);
    // Its samplers propose no adjoint interaction; electrons still gain along their steps.
    InitialiserGenerateurThread(11);
    EXPECT_EQ(a.electrons.TirerEnergieIonisation(0.3, 3), 0.0);
    EXPECT_EQ(a.electrons.TirerEnergieBremsstrahlung(0.3, 3), 0.0);
    EXPECT_EQ(a.photons.TirerEnergieCompton(0.3, 3), 0.0);
    EXPECT_EQ(a.photons.TirerEnergieBremsstrahlung(0.3, 3), 0.0);
    EXPECT_GT(a.photons.TirerEnergieCompton(0.3, 1), 0.3);
    for (int i = 0; i < 50; ++i) {
        CMobile q = Mobile(&Particules().electron, 3, 0.3);
        a.electrons.ReinitialiserPas();
        double pas = 1e30;
        a.electrons.ProposerPas(q, 0, pas);
        EXPECT_NE(q.processus, 310);
        EXPECT_NE(q.processus, 311);
    }
    CMobile p = Mobile(&Particules().electron, 3, 0.3);
    double E = 0.3, w = 1;
    EXPECT_TRUE(a.electrons.GainContinueDEnergie(p, 0.01, E, w));
    EXPECT_GT(E, 0.3);
}

}  // namespace

// Bit for bit, the tables of a list built with sections on 1, 2 and 4 threads with nested
// parallelism, against a serial build: a section that read another's result too early would
// differ (the multiple scattering reads the ionisation's).
namespace {
bool MemeTable(const CTableMC& a, const CTableMC& b) {
    auto memes = [](const std::vector<double>& x, const std::vector<double>& y) {
        return x.size() == y.size() &&
               (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0);
    };
    return memes(a.donnees.GetTabX(), b.donnees.GetTabX()) &&
           memes(a.donnees.GetTabY(), b.donnees.GetTabY()) && memes(a.derivees2, b.derivees2) &&
           a.spline == b.spline;
}

// Every table of the electron, positron and photon sets of a forward list, or of the adjoint
// sets of an adjoint list, in one order.
std::vector<const CTableMC*> Tables(const CProcessusPhysiques& l) {
    std::vector<const CTableMC*> t;
    auto donnees = [&](const CVecteurDeDonneesPhysiques& d) {
        for (int i = 0; i < d.GetTaille(); ++i)
            for (const CTableMC* x :
                 {&d.GetPremiereTable(i), &d.GetDeuxiemeTable(i), &d.GetTroisiemeTable(i)})
                t.push_back(x);
    };
    auto pertes = [&](const CVecteurDeTableauxPerteEnergie& v) {
        for (int i = 0; i < v.GetTaille(); ++i) {
            const CTableauxPerteEnergie& p = v.GetTableaux(i);
            for (const CTableMC* x : {&p.perte, &p.parcours, &p.energieParcours, &p.perteTotale,
                                      &p.parcoursTotal, &p.energieParcoursTotal})
                t.push_back(x);
        }
    };
    auto tables = [&](const CVecteurDeTables& v) {
        for (int i = 0; i < v.GetTaille(); ++i) t.push_back(&v.GetTable(i));
    };
    if (l.methode == CProcessusPhysiques::kMethodeDirecte) {
        for (const VProcessusPhysiquesLeptonDirect* j :
             {static_cast<const VProcessusPhysiquesLeptonDirect*>(&l.electrons),
              static_cast<const VProcessusPhysiquesLeptonDirect*>(&l.positrons)}) {
            pertes(j->tablesPerte);
            donnees(j->ionisation.donneesMateriaux);
            donnees(j->bremsstrahlung.donneesMateriaux);
            donnees(j->diffusion.donneesMateriaux);
        }
        for (const VProcessusPhysique* p :
             {static_cast<const VProcessusPhysique*>(&l.photons.compton),
              static_cast<const VProcessusPhysique*>(&l.photons.photoElectrique),
              static_cast<const VProcessusPhysique*>(&l.photons.materialisation)})
            donnees(p->donneesMateriaux);
        return t;
    }
    const auto& a = static_cast<const CProcessusPhysiquesAdjoints&>(*l.adjoints);
    pertes(a.electrons.tablesPerte);
    for (const VProcessusPhysique* p :
         {static_cast<const VProcessusPhysique*>(&a.electrons.ionisation),
          static_cast<const VProcessusPhysique*>(&a.electrons.ionisationSecondaire),
          static_cast<const VProcessusPhysique*>(&a.electrons.bremsstrahlung),
          static_cast<const VProcessusPhysique*>(&a.photons.compton),
          static_cast<const VProcessusPhysique*>(&a.photons.photoElectrique),
          static_cast<const VProcessusPhysique*>(&a.photons.materialisation),
          static_cast<const VProcessusPhysique*>(&a.photons.bremsstrahlung)})
        donnees(p->donneesMateriaux);
    donnees(a.electrons.diffusion.donneesMateriaux);
    for (const auto& v : a.electrons.ionisation.vecteursProjectile) tables(v);
    for (const auto& v : a.electrons.bremsstrahlung.tablesElectronDiffuse) tables(v);
    for (const auto& v : a.photons.compton.tablesAdjointes) tables(v);
    tables(a.photons.sectionsDirectes);
    tables(a.photons.sectionsAdjointes);
    return t;
}

// A list of the method built on `threads` threads (nested sections when `imbrique`).
std::unique_ptr<CProcessusPhysiques> Construite(int methode, int threads, bool imbrique) {
    auto l = std::make_unique<CProcessusPhysiques>();
    Preparer(*l);
    l->methode = methode;
    const int threadsAvant = omp_get_max_threads(), niveauxAvant = omp_get_max_active_levels();
    omp_set_num_threads(threads);
    omp_set_max_active_levels(imbrique ? 3 : 1);
    const bool ok = methode == CProcessusPhysiques::kMethodeDirecte
                        ? l->ConstruireTables()
                        : l->ConstruireTablesAdjointes(1e-3, 2, true, true);
    omp_set_num_threads(threadsAvant);
    omp_set_max_active_levels(niveauxAvant);
    EXPECT_TRUE(ok) << l->GetErreur();
    return l;
}
}  // namespace

TEST(PhysicsListThreads, TablesAreBitIdenticalWhateverTheTeam) {
    for (int methode : {CProcessusPhysiques::kMethodeDirecte, 200}) {
        SCOPED_TRACE(methode);
        const auto serie = Construite(methode, 1, false);
        const std::vector<const CTableMC*> reference = Tables(*serie);
        ASSERT_GT(reference.size(), 50u);
        for (int threads : {1, 2, 4}) {
            const auto l = Construite(methode, threads, true);
            const std::vector<const CTableMC*> t = Tables(*l);
            ASSERT_EQ(t.size(), reference.size()) << threads;
            int differentes = 0;
            for (std::size_t i = 0; i < t.size(); ++i)
                differentes += !MemeTable(*t[i], *reference[i]);
            EXPECT_EQ(differentes, 0) << threads << " threads";
        }
    }
}

namespace {

// A listing that keeps what the physics writes into it.
class ListingMemoire : public VListingPhysique {
public:
    bool ouvert = true, detail = false;
    std::string texte;
    bool ListingOuvert() const override { return ouvert; }
    bool ListingDetaille() const override { return ouvert && detail; }
    void EcrireListing(const std::string& t) override { texte += t; }
};

}  // namespace

// The continuous gain writes its title and the step into an open listing, nothing when the
// listing is closed or the gain is refused for the particle or the step.
TEST(ElectronsAdjoints, GainLinesOfTheListing) {
    CProcessusPhysiquesElectronAdjoint& e = Electrons();
    ListingMemoire listing;
    VListingPhysique* avant = e.trace;
    e.trace = &listing;
    struct Cas {
        bool ouvert;
        CParticule* p;
        double t;
        const char* attendu;
    };
    const Cas cas[] = {
        {true, &Particules().electron, 0.015, "\nGainContinueDEnergie\nl = 1.500000e-02 mm\n"},
        {false, &Particules().electron, 0.015, ""},
        {true, &Particules().photon, 0.015, ""},
        {true, &Particules().electron, 0.0, ""}};
    for (const Cas& c : cas) {
        listing.ouvert = c.ouvert;
        listing.texte.clear();
        CMobile p = Mobile(c.p, 1, 0.3);
        double E = 0.3, w = 1;
        e.GainContinueDEnergie(p, c.t, E, w);
        EXPECT_EQ(listing.texte, c.attendu) << c.ouvert << " " << c.p->GetCodePDG() << " " << c.t;
    }
    e.trace = avant;
}
