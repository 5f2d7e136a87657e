// Seltzer-Berger bremsstrahlung model: table loading and its refusals, one Z clamping rule,
// stopping power against ESTAR, bounded photon sampling and the forward final state.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "mc_physics/models/CModeleElectronBremsstrahlungSelzerBerger.h"
#include "mc_physics/tests/OutilsPhysique.h"
#include "mc_base/GenerateursThreads.h"
#include "physics_data/CElement.h"

namespace fs = std::filesystem;

namespace {

const std::string dossierSB = (std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/Brem_SB");

// The model keeps a pointer to liste, so the list must outlive it.
CModeleElectronBremsstrahlungSelzerBerger Modele(CListeMateriaux& liste) {
    CModeleElectronBremsstrahlungSelzerBerger m;
    m.listeMateriaux = &liste;
    m.tableParticules = &Particules();
    return m;
}

// The folder is wiped before use, so files left by an interrupted run cannot pass for tables; each
// test case needs its own nom, since a repeated name empties the earlier folder.
std::string DossierTemporaire(const std::string& nom) {
    const char* t = std::getenv("VOSTREL_TEST_TMP");
    const std::string d = std::string(t ? t : "/tmp") + "/brem_" + nom;
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

}  // namespace

TEST(BremsstrahlungSB, ChargeSeulementLesElementsDesMateriaux) {
    CListeMateriaux liste = ListeTest({"Al"});
    liste.Ajouter(Materiau("H", 8.4e-5, {{1, 1.0}}, 101));
    liste.materiaux.back().CalculerGrandeurs();
    auto m = Modele(liste);
    ASSERT_TRUE(m.Initialiser(&Particules().electron, dossierSB));
    EXPECT_TRUE(m.TableChargee(1));
    EXPECT_TRUE(m.TableChargee(13));
    // Oxygen has a table in the folder but is in neither material, so it must stay unloaded.
    EXPECT_FALSE(m.TableChargee(8));
    // A second building with the tables gone from the folder loads nothing and still succeeds.
    EXPECT_TRUE(m.Initialiser(&Particules().electron, DossierTemporaire("vide")));
    EXPECT_TRUE(m.GetErreurs().empty());
}

TEST(BremsstrahlungSB, TablesManquantesOuEndommageesFontEchouerEtSontToutesNommees) {
    struct Cas {
        const char* nom;
        const char* texte;  // nullptr: no file
    };
    // Each text gives Z, nx, ny, the x nodes, the y nodes, then nx times ny values. A whole 2 by 2
    // table has 3 + 2 + 2 + 4 = 11 numbers; "tronque" stops at 10, and "ny_trop_grand" announces 9
    // y nodes that its numbers cannot fill.
    const Cas cas[] = {
        {"absent", nullptr},
        {"nx_nul", "13 0 2 0 1 0 0\n"},
        {"ny_trop_grand", "13 2 9 0 1 0 1 1 1 1 1\n"},
        {"x_descendant", "13 2 2 1 0 0 1 1 1 1 1\n"},
        {"x_hors_0_1", "13 2 2 0 2 0 1 1 1 1 1\n"},
        {"y_descendant", "13 2 2 0 1 1 0 1 1 1 1\n"},
        {"valeur_negative", "13 2 2 0 1 0 1 1 -1 1 1\n"},
        {"non_fini", "13 2 2 0 1 0 1 1 nan 1 1\n"},
        {"tronque", "13 2 2 0 1 0 1 1 1 1\n"},
        {"non_numerique", "13 2 2 0 1 0 1 1 x 1 1\n"},
    };
    for (const auto& c : cas) {
        const std::string d = DossierTemporaire(c.nom);
        // Good tables for the hydrogen and oxygen of water leave br13 as the one possible cause of
        // an error.
        fs::copy_file(dossierSB + "/br1", d + "/br1");
        fs::copy_file(dossierSB + "/br8", d + "/br8");
        // The temporary stream closes at the end of this statement, so the text is on file before
        // Initialiser reads it.
        if (c.texte) std::ofstream(d + "/br13") << c.texte;
        CListeMateriaux liste = ListeTest({"Al", "eau"});
        liste.Ajouter(MateriauTest("Al"));  // Z = 13 twice: reported once
        liste.materiaux.back().CalculerGrandeurs();
        auto m = Modele(liste);
        EXPECT_FALSE(m.Initialiser(&Particules().electron, d)) << c.nom;
        ASSERT_EQ(m.GetErreurs().size(), 1u) << c.nom;
        EXPECT_NE(m.GetErreurs()[0].find(d + "/br13"), std::string::npos) << m.GetErreurs()[0];
        EXPECT_FALSE(m.TableChargee(13)) << c.nom;
        // One bad table makes Initialiser return false, yet the tables of the other elements must
        // still be loaded.
        EXPECT_TRUE(m.TableChargee(8)) << c.nom;
        fs::remove_all(d);
    }
}

// IndiceZ drops the fraction and clamps to 1..100: 13.9 gives 13, 0 gives 1 and 111 gives 100.
TEST(BremsstrahlungSB, UneSeuleRegleDeBornageDeZ) {
    EXPECT_EQ(CModeleElectronBremsstrahlungSelzerBerger::IndiceZ(0.0), 1);
    EXPECT_EQ(CModeleElectronBremsstrahlungSelzerBerger::IndiceZ(13.9), 13);
    EXPECT_EQ(CModeleElectronBremsstrahlungSelzerBerger::IndiceZ(100.0), 100);
    EXPECT_EQ(CModeleElectronBremsstrahlungSelzerBerger::IndiceZ(111.0), 100);
    CListeMateriaux liste = ListeTest({});
    liste.Ajouter(Materiau("Fm", 10.0, {{100, 1.0}}, 101));
    liste.materiaux.back().CalculerGrandeurs();
    auto m = Modele(liste);
    ASSERT_TRUE(m.Initialiser(&Particules().electron, dossierSB));
    EXPECT_GT(m.ValeurTable(100, 0.5, 0.0), 0.0);
    // Exact equality holds because both calls must read the same table, that of Z = 100.
    EXPECT_EQ(m.ValeurTable(111, 0.5, 0.0), m.ValeurTable(100, 0.5, 0.0));
}

TEST(BremsstrahlungSB, PouvoirArretRadiatifDeLEauCommeEstar) {
    CListeMateriaux liste = ListeTest({"eau"});
    auto m = Modele(liste);
    ASSERT_TRUE(m.Initialiser(&Particules().electron, dossierSB));
    CMateriau* eau = &liste.materiaux[0];
    for (const PointReference& r : LireReferences("estar_radiatif.txt")) {
        // The largest double as the cut leaves no photon out, which gives the total radiative loss
        // that ESTAR lists. The factor 10 turns MeV/mm into MeV/cm, and the division by the
        // density in g/cm3 gives MeV cm2/g.
        const double s = m.CalculerDEDX(&Particules().electron, eau, r.energie,
                                        std::numeric_limits<double>::max()) *
                         10.0 / eau->densite;
        EXPECT_NEAR(s / r.valeur, 1.0, r.energie < 5 ? 0.05 : 0.03) << r.energie << " MeV: " << s;
    }
    // Limits of the loss: nothing below a zero cut, nothing for an electron under energieMin, and
    // a loss that grows with the cut.
    EXPECT_EQ(m.CalculerDEDX(&Particules().electron, eau, 1.0, 0.0), 0.0);
    EXPECT_EQ(m.CalculerDEDX(&Particules().electron, eau, 0.5 * m.energieMin, 1.0), 0.0);
    EXPECT_LT(m.CalculerDEDX(&Particules().electron, eau, 10.0, 0.1),
              m.CalculerDEDX(&Particules().electron, eau, 10.0, 1.0));
    // An empty photon range, with the cut equal to the upper limit, gives 0, whereas -1 marks a
    // particle the model does not handle.
    EXPECT_EQ(m.SectionEfficaceParVolume(&Particules().electron, eau, 1.0, 1.0, 1.0), 0.0);
    EXPECT_EQ(m.SectionEfficaceElectron(&Particules().proton, eau, 1.0, 0.1, 1.0), -1.0);
}

// Over every element and the grid energies the rejection ends, the majorant is exceeded in
// about one trial in a hundred (the majorant rule's known slack) and the mean number of trials stays small.
TEST(BremsstrahlungSB, TirageBorneSurTousLesElementsEtEnergies) {
    // The fixed seed makes the draws repeatable, so the ratios checked at the end do not vary from
    // run to run. The loops make 100 elements x 2 particles x 7 energies x 4 draws = 5600 calls.
    InitialiserGenerateurThread(123);
    // The lowest energy stays above the 0.001 MeV cut used below, so there is a photon range to
    // sample at each energy.
    const double energies[] = {0.0015, 0.01, 0.1, 1.0, 10.0, 100.0, 1000.0};
    long echecs = 0, violations = 0, essais = 0, echantillons = 0;
    for (int Z = 1; Z <= 100; ++Z) {
        CListeMateriaux liste = ListeTest({});
        liste.Ajouter(Materiau("Z", 1.0, {{Z, 1.0}}, 101));
        liste.materiaux.back().CalculerGrandeurs();
        for (CParticule* p : {&Particules().electron, &Particules().positron}) {
            auto m = Modele(liste);
            ASSERT_TRUE(m.Initialiser(p, dossierSB));
            for (double T : energies)
                for (int i = 0; i < 4; ++i) {
                    const double k = m.TirerEnergiePhoton(T, &liste.materiaux[0], 0.001, T);
                    EXPECT_LE(k, T);
                }
            // The counters belong to m, which is built anew for each particle, so they are added
            // up before it goes out of scope.
            echecs += m.echantillonsEchoues;
            violations += m.violationsMajorant;
            essais += m.essais;
            echantillons += m.echantillons;
        }
    }
    EXPECT_EQ(echecs, 0);
    // Violations are counted per trial, not per photon; the cast keeps the division from being
    // done in integers.
    EXPECT_LT(static_cast<double>(violations) / essais, 0.02) << violations << " of " << essais;
    EXPECT_LT(static_cast<double>(essais) / echantillons, 20.0);
}

// With a table of zeros the majorant is zero and no trial could be accepted: sampling must give
// up, return 0 and count one failed sample. Zeros are valid at loading, unlike the negative value
// refused above.
TEST(BremsstrahlungSB, MajorantNulNeBloquePas) {
    const std::string d = DossierTemporaire("zero");
    std::ofstream(d + "/br13") << "13 2 2 0 1 -1 1 0 0 0 0\n";
    CListeMateriaux liste = ListeTest({"Al"});
    auto m = Modele(liste);
    ASSERT_TRUE(m.Initialiser(&Particules().electron, d));
    EXPECT_EQ(m.TirerEnergiePhoton(1.0, &liste.materiaux[0], 0.01, 1.0), 0.0);
    EXPECT_EQ(m.echantillonsEchoues, 1);
    fs::remove_all(d);
}

TEST(BremsstrahlungSB, EtatFinalConserveLEnergie) {
    InitialiserGenerateurThread(5);
    CListeMateriaux liste = ListeTest({"W"});
    auto m = Modele(liste);
    ASSERT_TRUE(m.Initialiser(&Particules().electron, dossierSB));
    CMateriau* w = &liste.materiaux[0];
    // A unit vector, as 1 + 4 + 4 = 9; the momentum check below relies on it.
    const Vecteur d0 = Vecteur(1, 2, 2) / 3.0;
    for (double T : {0.1, 1.0, 10.0}) {
        for (int i = 0; i < 200; ++i) {
            CMobile e = MobileTest(&Particules().electron, w, T, d0);
            double energie;
            Vecteur direction;
            CMobile photon;
            const bool r = m.TirerSecondaires(e, 0.001, T, energie, direction, photon);
            // A false return means no photon was made, so there is no final state to check.
            if (!r) continue;
            // Compared without tolerance: the two energies must add up to T to the last bit.
            EXPECT_EQ(energie + photon.energieCinetique, T);
            EXPECT_EQ(photon.codeOrigine, 311);
            EXPECT_EQ(photon.particule, &Particules().photon);
            if (energie > 0.001) {
                // The electron must leave along q, its initial momentum less the photon's, with
                // the nucleus taking none. In MeV the photon's momentum equals its energy; at T =
                // 1 the electron starts with sqrt(1 + 2 x 0.511) = 1.42.
                const double p0 = std::sqrt(T * T + 2 * Particules().electron.GetMasse() * T);
                const Vecteur q = d0 * p0 - photon.direction * photon.energieCinetique;
                const double pq = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
                // Scaling direction by pq checks the unit length and the angle together, and
                // avoids dividing by a small pq.
                EXPECT_NEAR((direction * pq - q).Norme(), 0.0, 1e-9);
            }
        }
    }
    // A cut at or above the energy: no photon, outputs untouched.
    CMobile e = MobileTest(&Particules().electron, w, 0.005, d0);
    // No kinetic energy is negative, so reading 0.005 afterwards shows that the refused call wrote
    // the incoming energy here; direction likewise receives d0.
    double energie = -1;
    Vecteur direction;
    CMobile photon;
    EXPECT_FALSE(m.TirerSecondaires(e, 0.01, 1.0, energie, direction, photon));
    EXPECT_EQ(energie, 0.005);
    EXPECT_EQ((direction - d0).Norme(), 0.0);
}
