#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mc_physics/processes/CElectronIonisation.h"
#include "mc_physics/tests/OutilsPhysique.h"
#include "mc_base/GenerateursThreads.h"
#include "foundation/CDVecteur.h"

namespace {

struct Montage {
    CListeMateriaux liste;
    CDVecteur coupures;
    CElectronIonisation processus;
    explicit Montage(const std::vector<std::string>& noms, double coupure = 0.01)
        : liste(ListeTest(noms)) {
        for (size_t i = 0; i < liste.materiaux.size(); ++i) coupures.Ajouter(coupure);
        processus.tableParticules = &Particules();
        processus.listeMateriaux = &liste;
        processus.coupuresElectron = &coupures;
        processus.coupuresPositron = &coupures;
    }
};

CMateriau EauTabulee() {
    CMateriau eau = MateriauTest("eau");
    eau.CalculerGrandeurs();
    CParametresIonisationMateriau& p = eau.parametresIonisation;
    p.energieExcitationMoyenne = 75e-6;
    p.logEnergieExcitationMoyenne = std::log(75e-6);
    p.CalculerEffetDensite();
    return eau;
}

}  // namespace

// Slot 6 without cut in water and aluminium at 1, 10 and 100 MeV against the published
// collision stopping powers; the restricted table never exceeds it.
TEST(ElectronIonisationProcessus, PouvoirArretNonRestreint) {
    Montage m({"Al"});
    CMateriau eau = EauTabulee();
    CParticule* e = &Particules().electron;
    const CTableMC eauTotal = m.processus.TablePerteEnergie(e, &eau, true);
    const CTableMC alTotal = m.processus.TablePerteEnergie(e, &m.liste.materiaux[0], true);
    const CTableMC alRestreint = m.processus.TablePerteEnergie(e, &m.liste.materiaux[0], false);
    ASSERT_EQ(eauTotal.GetDimension(), 121);
    bool hors;
    int points = 0;
    for (const PointReference& r : LireReferences("estar_collision.txt")) {
        if (r.energie < 1.0) continue;
        const CTableMC& t = r.materiau == "eau" ? eauTotal : alTotal;
        const double rho = r.materiau == "eau" ? 1.0 : m.liste.materiaux[0].densite;
        EXPECT_NEAR(t.Valeur(r.energie, hors) * 10 / rho / r.valeur, 1.0, 0.02)
            << r.materiau << " " << r.energie;
        ++points;
    }
    EXPECT_EQ(points, 6);
    for (int i = 0; i < alTotal.GetDimension(); ++i)
        EXPECT_LE(alRestreint.GetValeur(i), alTotal.GetValeur(i));
}

TEST(ElectronIonisationProcessus, GrilleDesSectionsEfficaces) {
    Montage m({"Al"}, 0.001);
    CParticule* e = &Particules().electron;
    const CTableMC t = m.processus.TableSectionEfficaceBrute(e, &m.liste.materiaux[0]);
    EXPECT_DOUBLE_EQ(t.GetEnergie(0), 0.002);
    EXPECT_EQ(t.GetValeur(0), 0.0);
    EXPECT_GT(t.GetValeur(1), 0.0);
    EXPECT_EQ(t.indiceMateriau, 0);
    // A cut below half the lower bound: the grid starts at the bound, first point computed.
    Montage bas({"Al"}, 2e-5);
    const CTableMC tb = bas.processus.TableSectionEfficaceBrute(e, &bas.liste.materiaux[0]);
    EXPECT_DOUBLE_EQ(tb.GetEnergie(0), 1e-4);
    EXPECT_GT(tb.GetValeur(0), 0.0);
    EXPECT_FALSE(m.processus.EstApplicable(&Particules().proton));
    EXPECT_EQ(m.processus.TablePerteEnergie(&Particules().proton, &m.liste.materiaux[0], true)
                  .GetDimension(),
              0);
}

TEST(ElectronIonisationProcessus, ConstructionDesTables) {
    Montage m({"eau", "Al", "Au"});
    CParticule* e = &Particules().electron;
    ASSERT_TRUE(m.processus.ConstruireTables(e));
    EXPECT_EQ(m.processus.donneesMateriaux.GetTaille(), 3);
    EXPECT_EQ(m.processus.tableMaximum.GetDimension(), 3);
    EXPECT_EQ(m.processus.tablesProjectile.GetTaille(), 3);
    EXPECT_EQ(static_cast<int>(m.processus.vecteursProjectile.size()), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m.processus.tablesProjectile.GetTable(i).GetDimension(), 0);
    // Adjoint: no tables for the world material (index 0) or positrons, one entry each all the same.
    Montage a({"eau", "Al"});
    a.processus.adjoint = true;
    a.processus.tablesProjectileAdjointes = true;
    a.processus.energieMax = 10.0;
    ASSERT_TRUE(a.processus.ConstruireTables(e));
    EXPECT_EQ(a.processus.tablesProjectile.GetTable(0).GetDimension(), 0);
    EXPECT_GT(a.processus.tablesProjectile.GetTable(1).GetDimension(), 0);
    EXPECT_NEAR(a.processus.tablesProjectile.GetTable(1).GetEnergie(
                    a.processus.tablesProjectile.GetTable(1).GetDimension() - 1),
                0.9 * 30.0, 1e-9);
    ASSERT_TRUE(a.processus.ConstruireTables(&Particules().positron));
    EXPECT_EQ(a.processus.tablesProjectile.GetTable(1).GetDimension(), 0);
    // Without a material list the process builds nothing and says so.
    CElectronIonisation sansListe;
    sansListe.tableParticules = &Particules();
    EXPECT_FALSE(sansListe.ConstruireTables(e));
}

// Delta rays: the number sampled per mm (integral method with its acceptance) matches the per-mm table, and every interaction
// conserves energy (a sub-keV delta goes to the deposit).
TEST(ElectronIonisationProcessus, RayonsDelta) {
    Montage m({"Al"}, 0.01);
    CParticule* e = &Particules().electron;
    ASSERT_TRUE(m.processus.ConstruireTables(e));
    InitialiserGenerateurThread(2024);
    for (double T : {1.0, 10.0}) {
        CMobile mobile = MobileTest(e, &m.liste.materiaux[0], T);
        const double sigma = m.processus.SectionEfficace(T, 0);
        ASSERT_GT(sigma, 0.0);
        double longueur = 0;
        int deltas = 0;
        CPileSecondaires pile;
        const int n = 20000;
        m.processus.ReinitialiserPas();
        for (int i = 0; i < n; ++i) {
            m.processus.ReinitialiserLongueurInteraction();
            longueur += m.processus.LongueurInteraction(T, 0, 0.0, false);
            // The integral method's bound: accepted with sigma(E) / sigma used, as the sets do.
            if (!(TirageUniforme() < sigma / m.processus.sectionEfficaceCourante)) continue;
            double energie;
            Vecteur d;
            mobile.energieDeposee = 0;
            const size_t avant = pile.size();
            ASSERT_TRUE(m.processus.Interagir(mobile, energie, d, pile));
            ++deltas;
            const double delta = pile.size() > avant ? pile.back().energieCinetique : 0.0;
            EXPECT_NEAR(energie + delta + mobile.energieDeposee, T, 1e-12);
        }
        const double parMm = deltas / longueur;
        EXPECT_NEAR(parMm / sigma, 1.0, 4.0 / std::sqrt(double(n))) << T;
    }
    // A delta below 1 keV is deposited, not pushed.
    Montage f({"Al"}, 0.0005);
    ASSERT_TRUE(f.processus.ConstruireTables(e));
    CMobile lent = MobileTest(e, &f.liste.materiaux[0], 0.0011);
    CPileSecondaires pile;
    double energie;
    Vecteur d;
    ASSERT_TRUE(f.processus.Interagir(lent, energie, d, pile));
    EXPECT_TRUE(pile.empty());
    EXPECT_NEAR(energie + lent.energieDeposee, 0.0011, 1e-15);
}

// The adjoint final direction: a longitudinal part beyond the momentum gives the forward
// direction, never a tilted one or a NaN.
TEST(ElectronIonisationProcessus, DirectionAdjointe) {
    Montage m({"Al"});
    CMobile mobile = MobileTest(&Particules().electron, &m.liste.materiaux[0], 1.0);
    double energie;
    Vecteur d;
    bool cree;
    CMobile s;
    for (double tn : {1.5, 2.0, 1.0000001}) {
        mobile.energieAdjointeIonisation = tn;
        ASSERT_TRUE(m.processus.MettreAJourPrimaire(mobile, energie, d, cree, s, 1.0));
        EXPECT_EQ(energie, tn);
        EXPECT_NEAR(d.Norme(), 1.0, 1e-12);
        EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z));
    }
    // Tn below T: impossible kinematics (pl > P); the direction stays along the particle's.
    mobile.energieAdjointeIonisation = 0.5;
    ASSERT_TRUE(m.processus.MettreAJourPrimaire(mobile, energie, d, cree, s, 1.0));
    EXPECT_NEAR(d.z, 1.0, 1e-12);
}

// Bad input gets the neutral answer (empty table, 1e30 proposal, mean loss, false), never a
// NaN, an infinite value or a crash.
TEST(ElectronIonisationProcessus, EntreesInvalides) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CListeMateriaux liste = ListeTest({"eau", "Al"});
    CMateriau sansElements;
    sansElements.nom = "vide";
    sansElements.densite = 1.0;
    liste.materiaux.push_back(sansElements);
    CMateriau densiteNulle = MateriauTest("Al");
    densiteNulle.nom = "Al0";
    densiteNulle.densite = 0.0;
    liste.materiaux.push_back(densiteNulle);
    CMateriau densiteNegative = MateriauTest("Si");
    densiteNegative.densite = -2.0;
    liste.materiaux.push_back(densiteNegative);
    liste.materiaux[0].densite = 0.0;  // world of non-positive density
    CDVecteur coupures;                // shorter than the list, one negative cut
    coupures.Ajouter(0.01);
    coupures.Ajouter(-0.5);
    CElectronIonisation proc;
    proc.tableParticules = &Particules();
    proc.listeMateriaux = &liste;
    proc.coupuresElectron = &coupures;
    CParticule* e = &Particules().electron;
    ASSERT_TRUE(proc.ConstruireTables(e));
    EXPECT_EQ(proc.donneesMateriaux.GetTaille(), liste.GetTaille());
    EXPECT_EQ(proc.donneesMateriaux.GetDeuxiemeTable(0).GetDimension(), 0);  // the world
    auto fini = [](double v) { return std::isfinite(v); };
    for (int i = 0; i < liste.GetTaille(); ++i) {
        const CTableMC& t = proc.donneesMateriaux.GetDeuxiemeTable(i);
        for (int k = 0; k < t.GetDimension(); ++k)
            EXPECT_TRUE(fini(t.GetValeur(k)) && t.GetValeur(k) >= 0) << i;
        const CTableMC perte = proc.TablePerteEnergie(e, &liste.materiaux[i], false);
        for (int k = 0; k < perte.GetDimension(); ++k) EXPECT_TRUE(fini(perte.GetValeur(k))) << i;
    }
    for (double E : {0.0, -1.0, nan, 1e-9, 1e9}) {
        for (int i : {-1, 0, 1, 2, 3, 4, 99}) {
            proc.ReinitialiserPas();
            const double l = proc.LongueurInteraction(E, i, 0.0, false);
            EXPECT_FALSE(std::isnan(l)) << E << " " << i;
            EXPECT_TRUE(fini(proc.PouvoirArret(E, i)));
            EXPECT_TRUE(fini(proc.Parcours(E, i)));
            EXPECT_TRUE(fini(proc.EnergieDepuisParcours(E, i)));
        }
    }
    for (double pas : {0.0, -1.0})
        EXPECT_FALSE(std::isnan(proc.LongueurInteraction(1.0, 1, pas, true)));
    // Not an electron or positron.
    EXPECT_FALSE(proc.ConstruireTables(&Particules().proton));
    EXPECT_FALSE(proc.ConstruireTables(nullptr));
    CMobile proton = MobileTest(&Particules().proton, &liste.materiaux[1], 10.0);
    CPileSecondaires pile;
    double energie;
    Vecteur d;
    EXPECT_FALSE(proc.Interagir(proton, energie, d, pile));
    EXPECT_EQ(energie, 10.0);
    // An electron without material.
    CMobile perdu = MobileTest(e, nullptr, 1.0);
    EXPECT_FALSE(proc.Interagir(perdu, energie, d, pile));
    EXPECT_TRUE(pile.empty());
    // Fluctuations of null particles, materials, zero or negative steps: the mean loss.
    CFluctuations f;
    for (double L : {0.0, -1.0})
        EXPECT_EQ(f.CalculFluctuations(e, &liste.materiaux[1], 1.0, 0.01, L, 0.01), 0.01);
    EXPECT_EQ(f.CalculFluctuationsIon(nullptr, &liste.materiaux[1], 1.0, 0.01, 0.1, 0.01), 0.01);
    EXPECT_EQ(f.CalculFluctuationsIon(&Particules().proton, nullptr, 1.0, 0.01, 0.1, 0.01), 0.01);
    EXPECT_EQ(f.CalculFluctuations(e, &liste.materiaux[2], 1.0, 0.01, 0.1, 0.01), 0.01);
    EXPECT_TRUE(fini(f.CalculFluctuations(e, &liste.materiaux[1], nan, 0.01, 0.1, 0.01)));
}
