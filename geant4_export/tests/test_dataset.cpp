// The generated DataSet, Fichier and Texte compiled for real (their only stand-ins are globals.hh
// and G4String.hh over the standard library) and run on a table of cases: exact hits and the
// 1e-10 tolerance, extrapolation, searches, Simpson's rule and its trapezium fallbacks, integrals
// between bounds, truncation, power-law and derivative checks against analytic values; word
// counting and extraction, blank clean-up, exponent form, a column read from a file.
#include <cmath>
#include <map>
#include <sstream>

#include "geant4_export/tests/OutilsGeant4.h"

TEST_F(Geant4Test, GeneratedDataSetFileAndTextUtilitiesAnswerTheTableOfCases) {
    ModeleTest m;
    CComposant* e = m.Element("Element 1");
    ModeleTest::Enfant(e, CComposant::Boite, "Box", true)->DefinirBoite(10, 20, 30, 0, 1);
    CGeant4 g;
    Preparer(g, m, "see");
    g.modeSEE = true;
    g.volumeSensible = e->GetEnfant(0);
    g.volumesSensiblesSEE = {e};
    ASSERT_TRUE(g.EcrireProjet().empty());
    const std::string p = g.dossierProjet;
    const std::string journal = dossier + "cc.txt";
    const ResultatProcessus r =
        ProcessusExecuter({VOSTREL_CXX, "-std=c++17", "-Wall", "-I" + p + "/include",
                           "-I" + std::string(VOSTREL_TEST_DATA) + "/stand_ins_std", "-o",
                           p + "/essai", std::string(VOSTREL_TEST_DATA) + "/essai_dataset.cc",
                           p + "/src/DataSet.cc", p + "/src/Fichier.cc", p + "/src/Texte.cc"},
                          p, 120, journal);
    ASSERT_TRUE(r.Reussi()) << Lire(journal);
    EXPECT_EQ(Lire(journal), "");
    const std::string sortie = dossier + "sortie.txt";
    ASSERT_TRUE(ProcessusExecuter({p + "/essai"}, p, 30, sortie).Reussi()) << Lire(sortie);
    const std::string texte = Lire(sortie);
    std::map<std::string, double> v;
    std::istringstream in(texte);
    std::string ligne;
    while (std::getline(in, ligne)) {
        std::istringstream l(ligne);
        std::string cas;
        double x = 0;
        if (ligne.rfind("T ", 0) != 0 && (l >> cas >> x)) v[cas] = x;
    }
    auto mot = [&](const std::string& cas) {
        const size_t i = texte.find("T " + cas + " [");
        if (i == std::string::npos) return std::string("(absent)");
        const size_t d = i + cas.size() + 4;
        return texte.substr(d, texte.find("]\n", d) - d);
    };

    struct Attendu {
        const char* cas;
        double valeur, tolerance;
    } attendus[] = {
        {"linlin_exact", 20, 0},
        {"linlin_tolerance", 20, 0},              // within 1e-10: the tabulated value
        {"y_sans_tolerance", 20 + 5e-10, 1e-12},  // Y takes only an equal abscissa
        {"linlin_milieu", 30, 1e-12},
        {"linlin_extrapole", 50, 1e-12},
        {"loglog_exact", 40, 0},
        {"y_log", 30, 1e-9},  // 20 (3/2)^1 on the log-log line through (2, 20) and (4, 40)
        {"getx_hors", -1e99, 0},
        {"gety_negatif", -1e99, 0},
        {"rang_avant_minmax", -1, 0},
        {"rang", 0, 0},
        {"rang_dernier", -1, 0},
        {"rang_superieur", 2, 0},
        {"interpoler_zero", 5, 0},  // evaluated at 0.001
        {"simpson_3", 8.0 / 3.0, 1e-12},
        {"simpson_4", 8.0 / 3.0 + 6.5, 1e-12},
        {"simpson_1", 0, 0},
        {"integrale_zero_devant", 17.5, 1e-12},  // trapezium: Y_[0] is 0
        {"integrale_egaux", 22, 1e-12},          // trapezium: four equal first values
        {"integrale_simpson", 124.0 / 3.0, 1e-12},
        {"bornes_au_dessus", 68, 1e-12},  // from the last abscissa to 7, extrapolated
        {"bornes_egales", 0, 0},
        {"bornes_vide", 0, 0},
        {"tronquer_zero", 0, 0},
        {"tronquer_zero_dim", 3, 0},
        {"tronquer_deux", 2, 0},
        {"tronquer_deux_dim", 2, 0},
        {"loi_puissance", 0.9, 1e-12},  // the integral of x^-2 from 1 to 10
        {"differentier_deux", 0, 0},
        {"differentier_trois", 1, 0},
        {"derivee_1", std::exp(1.0), 1e-9},
        {"tri_0", 10, 0},
        {"tri_2", 30, 0},
        {"tri_dec_0", 30, 0},
        {"log_test", 0, 0},
        {"copie", 30, 0},
        {"nbmot_abab", 2, 0},
        {"nbmot_entier", 1, 0},
        {"nbmot_long", 0, 0},
        {"nbmot_separateur", 3, 0},
        {"chercher_mot", 2, 0},
        {"chercher_caractere", 2, 0},  // counted from the start whatever the start argument
        {"est_entier", 1, 0},
        {"est_reel", 1, 0},
        {"ouvrir", 1, 0},
        {"nb_ligne", 5, 0},
        {"colonne_6", 0, 0},
        {"colonne_6_lus", 0, 0},
        {"colonne_2", 1, 0},
        {"colonne_2_somme", 30, 0},  // 10 + 20; the tab-separated line has no second word
        {"fermer", 0, 0},            // false after a clean close
        {"tester_absent", 0, 0},
    };
    for (const Attendu& a : attendus) {
        ASSERT_TRUE(v.count(a.cas)) << a.cas;
        EXPECT_NEAR(v[a.cas], a.valeur, a.tolerance) << a.cas;
    }
    EXPECT_DOUBLE_EQ(v["bornes"], v["bornes_inversees"]);
    const std::pair<const char*, const char*> mots[] = {
        {"mot_1", "(1.0"},        {"mot_2", " 2.0"},
        {"mot_3", " 3.0)"},       {"mot_saut", "b"},
        {"mot_absent", "false"},  {"mot_borne", "abc"},
        {"supprimer_mot", "b c"}, {"supprimer_blanc", " a b\n"},
        {"exposant", "1.23e+04"}, {"exposant_negatif", "-5.0e-01"}};
    for (const auto& [cas, attendu] : mots) EXPECT_EQ(mot(cas), attendu) << cas;
}
