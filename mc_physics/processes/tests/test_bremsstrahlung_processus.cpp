// Bremsstrahlung process: cut floor of the tables, stopping power with the collision part,
// the forward emission with its sub-keV photons, and the adjoint tables and cross sections.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mc_physics/processes/CElectronBremsstrahlung.h"
#include "mc_physics/processes/CElectronIonisation.h"
#include "mc_physics/tests/OutilsPhysique.h"
#include "mc_base/GenerateursThreads.h"
#include "foundation/CDVecteur.h"

namespace {

// A process wired to its own material list and photon cuts. The process and its model keep
// pointers to the members declared above them, so a copied Montage would still point into the one
// it was copied from.
struct Montage {
    CListeMateriaux liste;
    CDVecteur coupures;
    CElectronBremsstrahlung processus;
    Montage(const std::vector<std::string>& noms, double coupure) : liste(ListeTest(noms)) {
        // One cut per material, in the order of the list, as the process looks them up by material
        // index.
        for (size_t i = 0; i < liste.materiaux.size(); ++i) coupures.Ajouter(coupure);
        processus.tableParticules = &Particules();
        processus.listeMateriaux = &liste;
        processus.coupuresPhoton = &coupures;
        processus.modele.tableParticules = &Particules();
        processus.modele.listeMateriaux = &liste;
        processus.modele.dossierTables = (std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/Brem_SB");
    }
    // Kept apart from the constructor so that a test can assert that the tables were read. The
    // adjoint test does not call it and goes through ConstruireTables instead.
    bool Charger() {
        return processus.modele.Initialiser(&Particules().electron,
                                            (std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/Brem_SB"));
    }
};

}  // namespace

TEST(BremsstrahlungProcessus, PlancherDeCoupureDesTables) {
    // The cut of 0.0005 MeV lies below the 0.001 MeV floor, so the two tables must differ: the raw
    // one is integrated from 0.001, the other from 0.0005.
    Montage m({"eau"}, 0.0005);
    ASSERT_TRUE(m.Charger());
    CParticule* e = &Particules().electron;
    CMateriau* eau = &m.liste.materiaux[0];
    const CTableMC brute = m.processus.TableSectionEfficaceBrute(e, eau);
    const CTableMC propre = m.processus.TableSectionEfficace(e, eau);
    const int i = 60;
    // Reading the energy back from the grid compares the values at a node, with no interpolation
    // error.
    const double T = brute.GetEnergie(i);
    EXPECT_NEAR(brute.GetValeur(i),
                m.processus.modele.SectionEfficaceParVolume(e, eau, T, 0.001, 1e5) / 1000, 1e-12);
    EXPECT_NEAR(propre.GetValeur(i),
                m.processus.modele.SectionEfficaceParVolume(e, eau, T, 0.0005, 1e5), 1e-9);
    // The lower cut takes in more photons, hence the strictly larger section; the division by 1000
    // brings both to the same unit.
    EXPECT_GT(propre.GetValeur(i) / 1000, brute.GetValeur(i));
    // The restricted loss counts only photons below the cut, so it can at most equal the
    // unrestricted one at any energy.
    const CTableMC restreinte = m.processus.TablePerteEnergie(e, eau, false);
    const CTableMC totale = m.processus.TablePerteEnergie(e, eau, true);
    for (int j = 0; j < totale.GetDimension(); ++j)
        EXPECT_LE(restreinte.GetValeur(j), totale.GetValeur(j));
    EXPECT_EQ(m.processus.TableSectionEfficace(&Particules().proton, eau).GetDimension(), 0);
}

// Radiative (this process) plus collision (ionisation) stopping power of water against ESTAR.
TEST(BremsstrahlungProcessus, PouvoirArretTotalDeLEau) {
    Montage m({"eau"}, 0.001);
    ASSERT_TRUE(m.Charger());
    CElectronIonisation ionisation;
    // No cuts are given to the ionisation, as only its unrestricted loss is read.
    ionisation.tableParticules = &Particules();
    ionisation.listeMateriaux = &m.liste;
    CParticule* e = &Particules().electron;
    CMateriau* eau = &m.liste.materiaux[0];
    const CTableMC rad = m.processus.TablePerteEnergie(e, eau, true);
    const CTableMC col = ionisation.TablePerteEnergie(e, eau, true);
    bool hors = false;
    // ESTAR total stopping powers of liquid water, MeV cm2/g (ICRU Report 37).
    const struct { double T, total; } reference[] = {{10.0, 2.151}, {100.0, 4.596}};
    for (const auto& r : reference) {
        // From MeV/mm to MeV cm2/g: times 10 for MeV/cm, then divided by the density in g/cm3. A
        // loss of 0.2151 MeV/mm at density 1 gives 2.151.
        const double s = (rad.Valeur(r.T, hors) + col.Valeur(r.T, hors)) * 10.0 / eau->densite;
        EXPECT_NEAR(s / r.total, 1.0, 0.03) << r.T << " MeV: " << s;
    }
}

TEST(BremsstrahlungProcessus, PhotonSousLeKeVDepose) {
    Montage m({"W"}, 0.0);
    ASSERT_TRUE(m.Charger());
    // With a zero cut, the floor decides the lowest photon energy; at 1e-5 MeV photons below 1 keV
    // can be drawn.
    m.processus.plancherCoupure = 1e-5;
    InitialiserGenerateurThread(11);
    int deposes = 0;
    for (int i = 0; i < 400; ++i) {
        CMobile e = MobileTest(&Particules().electron, &m.liste.materiaux[0], 0.05);
        // A weight other than 1 shows whether the deposit is weighted: a 0.0004 MeV photon must
        // deposit 0.0012.
        e.poids = 3.0;
        double energie;
        Vecteur direction;
        CPileSecondaires pile;
        const bool r = m.processus.Interagir(e, energie, direction, pile);
        // The photon's energy comes from the stack when the call answers true, and otherwise from
        // the deposit with the weight divided out.
        const double k = r ? pile.back().energieCinetique : e.energieDeposee / e.poids;
        if (!r && e.energieDeposee > 0) {
            ++deposes;
            EXPECT_LT(k, 0.001);
        }
        // Electron and photon must share the initial 0.05 MeV; draws that emit nothing are left
        // out.
        if (r || e.energieDeposee > 0) {
            EXPECT_NEAR(energie + k, 0.05, 1e-15);
        }
    }
    // Without at least one deposit the sub-keV checks above would pass without having been run.
    EXPECT_GT(deposes, 0);
    // 5 keV electron under a 10 keV cut: no photon, outputs untouched.
    Montage n({"W"}, 0.01);
    ASSERT_TRUE(n.Charger());
    CMobile e = MobileTest(&Particules().electron, &n.liste.materiaux[0], 0.005);
    double energie = 0;
    Vecteur direction;
    CPileSecondaires pile;
    EXPECT_FALSE(n.processus.Interagir(e, energie, direction, pile));
    // The variable started at 0, so this shows that the call writes the incoming energy even when
    // it emits nothing.
    EXPECT_EQ(energie, 0.005);
    EXPECT_TRUE(pile.empty());
    EXPECT_EQ(e.energieDeposee, 0.0);
}

TEST(BremsstrahlungProcessus, TablesAdjointesDuPhotonProduit) {
    Montage m({"Al", "eau"}, 0.001);
    // These settings must precede ConstruireTables, which builds from them. Aluminium, at index 0,
    // plays the world and water, at index 1, is the material under test.
    m.processus.adjoint = true;
    m.processus.tablesProduction = true;
    m.processus.energieMin = 0.01;
    m.processus.energieMax = 1.0;
    m.processus.nombreBins = 20;
    CParticule* e = &Particules().electron;
    ASSERT_TRUE(m.processus.ConstruireTables(e))
        << (m.processus.GetErreurs().empty() ? "" : m.processus.GetErreurs()[0]);
    ASSERT_EQ(m.processus.tablesPhotonProduit.size(), 2u);
    EXPECT_EQ(m.processus.tablesPhotonProduit[0].GetTaille(), 0);
    const CVecteurDeTables& t = m.processus.tablesPhotonProduit[1];
    const auto& grille = m.processus.modele.energiesAdjointes;
    // One table per photon energy of the adjoint grid.
    ASSERT_EQ(t.GetTaille(), static_cast<int>(grille.size()));
    CMateriau* eau = &m.liste.materiaux[1];
    auto& modele = m.processus.modele;
    for (int i = 0; i < t.GetTaille(); i += 5) {
        const CTableMC& c = t.GetTable(i);
        // Each table is cumulative over the primary energy, so it never decreases and its last
        // value is the whole integral.
        for (int j = 1; j < c.GetDimension(); ++j) ASSERT_GE(c.GetValeur(j), c.GetValeur(j - 1));
        // Independent quadrature: trapezia on 2000 log-spaced primary energies from a to U.
        const double a = grille[i], U = 1.0;
        // Next to the upper bound the interval from a to U shrinks to nothing and a relative
        // comparison loses its meaning.
        if (!(a < 0.999 * U)) continue;
        double somme = 0, xp = a, yp = 0;
        for (int n = 0; n <= 2000; ++n) {
            const double x = a * std::pow(U / a, n / 2000.0);
            // The section per unit photon energy at a, as a finite difference: for a = 0.1, the
            // section above 0.1 minus that above 0.1001, divided by 0.0001.
            const double y = (modele.SectionEfficaceParVolume(e, eau, x, a, U) -
                              modele.SectionEfficaceParVolume(e, eau, x, 1.001 * a, U)) /
                             (0.001 * a);
            if (n > 0) somme += 0.5 * (y + yp) * (x - xp);
            xp = x;
            yp = std::max(0.0, y);
        }
        EXPECT_NEAR(c.GetValeur(c.GetDimension() - 1) / somme, 1.0, 0.01) << "a = " << a;
    }
    // Slot 9 lies on the straight line between the neighbouring grid energies.
    const double E0 = grille[4], E1 = grille[5], Em = 0.5 * (E0 + E1);
    // The shifts of 1e-12 keep both end points inside the interval that holds Em, so all three
    // values come from the same pair of grid energies.
    const double s0 = m.processus.SectionEfficacePartielle(1, E0 * (1 + 1e-12), false, 0.0, 1e30);
    const double s1 = m.processus.SectionEfficacePartielle(1, E1 * (1 - 1e-12), false, 0.0, 1e30);
    const double sm = m.processus.SectionEfficacePartielle(1, Em, false, 0.0, 1e30);
    EXPECT_GT(sm, 0.0);
    // Halfway between the nodes a straight line gives the mean of the ends: 2 and 4 would give 3.
    EXPECT_NEAR(sm, 0.5 * (s0 + s1), 1e-6 * sm);
    // With the flag the scattered-electron tables are read: none were built, so -1.
    EXPECT_EQ(m.processus.SectionEfficacePartielle(1, Em, true, 0.001, 1e30), -1.0);
    // World material: no adjoint tables.
    EXPECT_EQ(m.processus.SectionEfficacePartielle(0, Em, false, 0.0, 1e30), -1.0);
    // Below the photon cut: 0.
    EXPECT_EQ(m.processus.SectionEfficacePartielle(1, 0.02, false, 0.05, 1e30), 0.0);
}
