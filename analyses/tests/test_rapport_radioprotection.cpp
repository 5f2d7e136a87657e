// Radiation-protection report: coefficient lookup, the built-in tables against published
// references, the primary thickness against a bisection, the rows of every kind worked by hand,
// the notes of rows that cannot be computed, and the text the spreadsheet reads.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <future>
#include <map>
#include <set>
#include <sstream>

#include "analyses/radioprotection/CoefficientsRadioProt.h"
#include "analyses/radioprotection/TextesRadioProt.h"
#include "analyses/tests/EtudeManuelle.h"
#include "app/TextesProgramme.h"
#include "platform/Fichiers.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "platform/tests/OutilsTest.h"

namespace {

class Rapport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
    }
    void TearDown() override { ViderLangue(); }
};

// The cells of the report line that starts with the name, and of the lines after it.
std::vector<std::vector<std::string>> Lignes(const std::string& rapport, const std::string& nom,
                                             int n) {
    std::vector<std::vector<std::string>> r;
    std::istringstream in(rapport);
    std::string l;
    bool vu = false;
    while (std::getline(in, l) && static_cast<int>(r.size()) < n) {
        if (!vu && l.rfind(nom + "\t", 0) != 0) continue;
        vu = true;
        r.push_back(TexteDecouper(l, '\t'));
    }
    return r;
}

double Nombre(const std::string& t) { return std::atof(t.c_str()); }

// Transmission of a thickness on the curve (e1, T1, e2, T2).
double Courbe(const double c[4], double h) {
    if (c[0] > 0 && h <= c[0]) return std::pow(10.0, std::log10(c[1]) * h / c[0]);
    const double w = (std::log10(c[1]) - std::log10(c[3])) / (c[0] - c[2]);
    return std::pow(10.0, std::log10(c[1]) + (h - c[0]) * w);
}

// The thickness where the curve meets f (d0 + h)^2, by bisection.
double Bissection(const double c[4], double d0, double f) {
    double a = 0, b = 10;
    for (int i = 0; i < 200; ++i) {
        const double m = (a + b) / 2;
        (Courbe(c, m) > f * (d0 + m) * (d0 + m) ? a : b) = m;
    }
    return (a + b) / 2;
}

TEST_F(Rapport, LookupFollowsMaterialThenNuclideOrderIgnoringCase) {
    struct Cas {
        const char* ecran;
        const char* source;
        bool trouve;
        double attendu[5];
    };
    const Cas cas[] = {
        {"heavy concrete", "Cobalt 60", true, {0.25, 0.13, 1.3, 1e-6, 0.128}},
        {"Stainless STEEL, lead lined", "cobalt", true, {0.05, 0.25, 0.3, 6e-5, 0.035}},
        {"Lead", "Cobalt-Iridium mix", true, {0.02, 0.04, 0.104, 1e-6, 0.0056}},
        {"lead", "Cesium 137", true, {0, 1.0, 0.13, 1e-6, 0.006}},
        {"Wood", "Cobalt 60", false, {}},
        {"Concrete", "Radium", false, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.ecran) + " / " + c.source);
        // A recognised screen first: a failed lookup must not keep its values.
        EtudeManuelle e({{"A", "Concrete"}, {"B", c.ecran}}, c.source);
        e.calcul->CoefficientsPrimaires(e.E("A").composant);
        e.calcul->CoefficientsDiffuses(e.E("A").composant);
        EXPECT_EQ(e.calcul->CoefficientsPrimaires(e.E("B").composant), c.trouve);
        EXPECT_EQ(e.calcul->CoefficientsDiffuses(e.E("B").composant), c.trouve);
        for (int i = 0; i < 4; ++i)
            if (c.trouve) EXPECT_DOUBLE_EQ(e.calcul->coefPrimaires[i], c.attendu[i]);
            else EXPECT_TRUE(std::isnan(e.calcul->coefPrimaires[i]));
        if (c.trouve) EXPECT_DOUBLE_EQ(e.calcul->cdaDiffusee, c.attendu[4]);
        else EXPECT_TRUE(std::isnan(e.calcul->cdaDiffusee));
    }
}

TEST_F(Rapport, MaterialNumberMissingFromTheListIsNotSupported) {
    EtudeManuelle e(std::vector<std::pair<std::string, std::string>>{{"A", ""}});
    EXPECT_FALSE(e.calcul->CoefficientsPrimaires(e.E("A").composant));
    std::string nom;
    EXPECT_FALSE(e.calcul->NomMateriau(e.E("A").composant, nom));
}

TEST_F(Rapport, DoseRateConstantFromTheSourceMaterialIgnoresCase) {
    const std::pair<const char*, double> cas[] = {{"Cobalt 60", 0.305},
                                                  {"CESIUM-137", 0.0842},
                                                  {"iridium 192", 0.108},
                                                  {"COBALT + IRIDIUM", 0.108}};
    for (const auto& [nom, debit] : cas) {
        EtudeManuelle e({{"A", "Concrete"}}, nom);
        EXPECT_DOUBLE_EQ(e.calcul->debitA1m, debit) << nom;
    }
    EtudeManuelle e({{"A", "Concrete"}}, "Water");
    e.calcul->debitA1m = 0.5;
    EXPECT_FALSE(e.calcul->DebitDepuisSource());
    EXPECT_EQ(e.calcul->debitA1m, 0.5);
}

// The tables against published broad-beam tenth-value layers and air-kerma-rate constants.
TEST_F(Rapport, BuiltInTablesAgreeWithPublishedReferences) {
    std::ifstream f(std::string(VOSTREL_TEST_DATA) + "/references_blindage.txt");
    ASSERT_TRUE(f.good());
    const std::map<std::string, MateriauBlindage> materiaux = {
        {"CONCRETE", MateriauBlindage::Beton},
        {"STEEL", MateriauBlindage::Acier},
        {"LEAD", MateriauBlindage::Plomb}};
    std::map<std::string, double> kerma;
    std::set<std::string> ecarts;
    int tvl = 0;
    std::string l;
    while (std::getline(f, l)) {
        std::istringstream in(l);
        std::string genre, a, b;
        in >> genre;
        if (genre == "tvl") {
            double ref = 0;
            in >> a >> b >> ref;
            const CoefficientsBlindage* c = TableBlindage(materiaux.at(a), RadionucleideDeNom(b));
            ASSERT_NE(c, nullptr) << l;
            const double* p = c->primaires;
            const double seconde = (p[2] - p[0]) / (std::log10(p[1]) - std::log10(p[3]));
            EXPECT_NEAR(seconde / ref, 1.0, 0.25)
                << a << " " << b << ": " << seconde << " m against " << ref << " m";
            ++tvl;
        } else if (genre == "kerma") {
            double ref = 0;
            in >> a >> ref;
            kerma[a] = ref;
        } else if (genre == "ecart") {
            in >> a;
            ecarts.insert(a);
        }
    }
    EXPECT_EQ(tvl, 9);
    ASSERT_EQ(kerma.size(), 3u);
    for (const auto& [nucleide, ref] : kerma) {
        const double d = DebitDeDoseA1m(RadionucleideDeNom(nucleide));
        const bool proche = std::fabs(d / ref - 1.0) <= 0.05;
        // A known disagreement stays listed in the fixture; one that vanished or appeared shows here.
        EXPECT_EQ(proche, ecarts.count(nucleide) == 0)
            << nucleide << ": " << d << " against " << ref;
        EXPECT_NEAR(d / ref, 1.0, 0.15) << nucleide;
    }
}

// Build-up only adds photons: no broad-beam thickness is below the narrow-beam ln 10 / mu of the
// installation's concrete, carbon steel and lead (generated from xraylib and EPDL).
TEST_F(Rapport, SecondSegmentIsNeverThinnerThanTheNarrowBeam) {
    std::ifstream f(VOSTREL_TVL_ETROIT);
    ASSERT_TRUE(f.good());
    const std::map<std::string, MateriauBlindage> materiaux = {
        {"CONCRETE", MateriauBlindage::Beton},
        {"STEEL", MateriauBlindage::Acier},
        {"LEAD", MateriauBlindage::Plomb}};
    int n = 0;
    std::string l;
    while (std::getline(f, l)) {
        if (l.empty() || l[0] == '#') continue;
        std::istringstream in(l);
        std::string m, r;
        double etroit = 0;
        in >> m >> r >> etroit;
        ASSERT_GT(etroit, 0.0) << l;
        const double* p = TableBlindage(materiaux.at(m), RadionucleideDeNom(r))->primaires;
        const double seconde = (p[2] - p[0]) / (std::log10(p[1]) - std::log10(p[3]));
        EXPECT_GE(seconde, etroit) << m << " " << r;
        ++n;
    }
    EXPECT_EQ(n, 9);
}

TEST_F(Rapport, PrimaryThicknessMeetsTheCurveAsABisectionFindsIt) {
    struct Cas {
        MateriauBlindage m;
        Radionucleide r;
        double d0, facteur;
    };
    const Cas cas[] = {
        {MateriauBlindage::Beton, Radionucleide::Cobalt, 2.0, 2.5e-5 / (7.4 * 0.305 * 0.7)},
        {MateriauBlindage::Beton, Radionucleide::Cobalt, 1.0, 0.05},  // first segment
        {MateriauBlindage::Acier, Radionucleide::Cesium, 3.0, 1e-6},
        {MateriauBlindage::Plomb, Radionucleide::Cesium, 1.5, 1e-4},  // single line from (0, 1)
        {MateriauBlindage::Plomb, Radionucleide::Iridium, 0.5, 1e-3},
    };
    for (const Cas& c : cas) {
        const double* coef = TableBlindage(c.m, c.r)->primaires;
        const auto r = CCalculRadioProtection::CalculerEpaisseurPrimaire(coef, c.d0, c.facteur);
        EXPECT_TRUE(r.converge);
        EXPECT_NEAR(Courbe(coef, r.h) / (c.facteur * (c.d0 + r.h) * (c.d0 + r.h)), 1.0, 1e-3);
        EXPECT_NEAR(r.h, Bissection(coef, c.d0, c.facteur), 1e-3 * r.h + 1e-6);
        EXPECT_DOUBLE_EQ(r.u, c.d0 + r.h);
    }
}

TEST_F(Rapport, IterationEndsOnEveryInput) {
    // Lead and caesium above T = 1 (slope log10(1) / 0 once), and inputs that are not numbers.
    const double* plomb = TableBlindage(MateriauBlindage::Plomb, Radionucleide::Cesium)->primaires;
    auto fin = std::async(std::launch::async, [&] {
        auto r = CCalculRadioProtection::CalculerEpaisseurPrimaire(plomb, 2.0, 1.0);
        EXPECT_TRUE(r.converge);
        EXPECT_EQ(r.h, 0.0);
        EXPECT_DOUBLE_EQ(r.T, 4.0);
        const double raide[4] = {0.001, 0.5, 0.002, 1e-6};
        const double valeurs[] = {0.0, 1e-9, 0.003, 1.0, NAN, INFINITY};
        for (double d0 : valeurs)
            for (double f : valeurs) {
                const auto s = CCalculRadioProtection::CalculerEpaisseurPrimaire(raide, d0, f);
                if (s.converge && std::isfinite(s.h)) {
                    EXPECT_GE(s.h, 0.0 - 1e-9) << d0 << " " << f;
                }
            }
    });
    ASSERT_EQ(fin.wait_for(std::chrono::seconds(20)), std::future_status::ready);
}

TEST_F(Rapport, RowsOfEveryKindMatchTheFormulasWorkedByHand) {
    EtudeManuelle e({{"PLAFOND", "Concrete"},
                     {"Plafond", "Concrete"},
                     {"MUR1", "Concrete"},
                     {"MUR2", "Steel"},
                     {"MUR3", "Lead"}});
    CCalculRadioProtection& c = *e.calcul;
    c.activite = 7.4;
    e.Primaire("PLAFOND", 2.0);
    e.Primaire("Plafond", 2.0);
    struct Diffusion {
        const char* nom;
        int ordre;
        double S[3], d[3];
    };
    const Diffusion diffusions[] = {{"MUR1", 1, {4.0, 0, 0}, {3.0, 0, 0}},
                                    {"MUR2", 2, {4.0, 2.0, 0}, {3.0, 2.5, 0}},
                                    {"MUR3", 3, {4.0, 2.0, 1.0}, {3.0, 2.5, 1.5}}};
    for (const Diffusion& d : diffusions) {
        e.Diffuse(d.nom, d.ordre, "PLAFOND");
        CEcranRadioProt& s = e.E(d.nom);
        s.S1 = d.S[0], s.S2 = d.S[1], s.S3 = d.S[2], s.d1 = d.d[0], s.d2 = d.d[1], s.d3 = d.d[2];
    }
    std::tm quand{};
    ASSERT_TRUE(c.ConstruireRapport(quand));
    const std::string& r = c.rapport;

    const double* beton = TableBlindage(MateriauBlindage::Beton, Radionucleide::Cobalt)->primaires;
    const CEcranRadioProt& P = e.E("PLAFOND");
    const double k[3] = {P.k1, P.k2, P.k3};
    const double Ep[3] = {P.epaisseur1, P.epaisseur2, P.epaisseur3};
    for (int i = 0; i < 3; ++i) {
        const double f = P.debitAdmissible / (7.4 * 0.305 * P.s * k[i]);
        EXPECT_NEAR(Ep[i], 100 * Bissection(beton, 2.0, f), 0.1 * 1e-2 * Ep[i]) << i;
    }
    auto lp = Lignes(r, "PLAFOND", 4);
    ASSERT_EQ(lp.size(), 4u);
    ASSERT_EQ(lp[0].size(), 10u);
    EXPECT_EQ(lp[0][2], "P");
    EXPECT_EQ(lp[0][1], "Concrete");
    EXPECT_NEAR(Nombre(lp[0][9]), P.epaisseur1, 0.006);
    EXPECT_EQ(lp[1][2], "D(effet ciel)");
    EXPECT_NEAR(Nombre(lp[1][8]), 100 * P.transmission1, 1e-2 * 100 * P.transmission1);
    EXPECT_NEAR(Nombre(lp[2][9]), P.epaisseur2, 0.006);
    // A name differing in case only has no sky-shine row.
    auto lq = Lignes(r, "Plafond", 3);
    ASSERT_EQ(lq.size(), 3u);
    EXPECT_EQ(lq[1].size(), 10u);
    EXPECT_NE(lq[1][2], "D(effet ciel)");

    const double L10[3] = {0.128, 0.035, 0.0095};
    for (int n = 0; n < 3; ++n) {
        const Diffusion& d = diffusions[n];
        const CEcranRadioProt& s = e.E(d.nom);
        const double ks[3] = {s.k1, s.k2, s.k3};
        const double Ts[3] = {s.transmission1, s.transmission2, s.transmission3};
        const double Eps[3] = {s.epaisseur1, s.epaisseur2, s.epaisseur3};
        for (int i = 0; i < 3; ++i) {
            const double u = 2.0 + Ep[i] / 100;
            double T = s.debitAdmissible * u * u / (7.4 * 0.305 * s.s * ks[i]) * 30 * d.d[0] *
                       d.d[0] / d.S[0];
            if (d.ordre >= 2) T *= 20 * d.d[1] * d.d[1] / d.S[1];
            if (d.ordre >= 3) T *= 10 * d.d[2] * d.d[2] / d.S[2];
            EXPECT_NEAR(Ts[i], T, 1e-12 * T) << d.nom << " " << i;
            EXPECT_NEAR(Eps[i], T > 1 ? 0.0 : std::fabs(std::log10(T)) * L10[n] * 100, 1e-9)
                << d.nom << " " << i;
        }
        auto l = Lignes(r, d.nom, 3);
        ASSERT_EQ(l.size(), 3u);
        ASSERT_EQ(l[0].size(), 14u) << d.nom;
        EXPECT_EQ(l[0][2], "D" + std::to_string(d.ordre));
        EXPECT_NEAR(Nombre(l[0][13]), Eps[0], 0.006);
        EXPECT_EQ(l[0][7].empty(), d.ordre < 2);
        EXPECT_EQ(l[0][8].empty(), d.ordre < 3);
        EXPECT_NEAR(Nombre(l[0][9]), d.d[0], 0.006);
        EXPECT_NEAR(Nombre(l[2][13]), Eps[2], 0.006);
    }
}

TEST_F(Rapport, RowsThatCannotBeComputedSaySo) {
    EtudeManuelle e({{"=HYPERLINK(\"x\")", "Concrete"},
                     {"BOIS", "Wood"},
                     {"ORPHELIN", "Steel"},
                     {"VIDE", ""},
                     {"@CMD", "+Lead"}});
    e.Primaire("=HYPERLINK(\"x\")", 2.0);
    e.Primaire("BOIS", 2.0);
    e.Primaire("VIDE", 2.0);
    e.Primaire("@CMD", 2.0);
    e.Diffuse("ORPHELIN", 1, "NOWHERE");
    std::tm quand{};
    ASSERT_TRUE(e.calcul->ConstruireRapport(quand));
    const std::string& r = e.calcul->rapport;
    const std::string non = Texte(TXT_RP_NON_PRIS_EN_CHARGE);
    auto bois = Lignes(r, "BOIS", 2);
    ASSERT_EQ(bois.size(), 2u);
    EXPECT_EQ(bois[0][1], "Wood");
    EXPECT_EQ(bois[0][8], non);
    EXPECT_EQ(bois[0][9], non);
    EXPECT_TRUE(bois[1].empty() || bois[1][0].empty());  // no k2 and k3 rows
    EXPECT_EQ(e.E("BOIS").epaisseur1, 0.0);
    auto vide = Lignes(r, "VIDE", 1);
    ASSERT_EQ(vide.size(), 1u);
    EXPECT_EQ(vide[0][1], RemplacerArgument(Texte(TXT_RP_MATERIAU_ABSENT), "99"));
    EXPECT_EQ(vide[0][9], non);
    auto orphelin = Lignes(r, "ORPHELIN", 1);
    ASSERT_EQ(orphelin.size(), 1u);
    EXPECT_NE(orphelin[0][12].find("NOWHERE"), std::string::npos);
    // Cells the spreadsheet would take as formulas start with a quote.
    EXPECT_EQ(Lignes(r, "'=HYPERLINK(\"x\")", 1).size(), 1u);
    auto cmd = Lignes(r, "'@CMD", 1);
    ASSERT_EQ(cmd.size(), 1u);
    EXPECT_EQ(cmd[0][1], "'+Lead");
    EXPECT_EQ(r.find("\n=HYPERLINK"), std::string::npos);
}

TEST_F(Rapport, ReportIsRefusedWithoutDoseRateAndRebuiltFromItsFirstLine) {
    EtudeManuelle e({{"MUR", "Concrete"}}, "Unknown nuclide");
    e.Primaire("MUR", 2.0);
    EXPECT_EQ(e.calcul->debitA1m, 0.0);
    EXPECT_EQ(e.calcul->RefusRapport(), Texte(TXT_RP_RAPPORT_DEBIT_NUL));
    EXPECT_FALSE(e.calcul->ConstruireRapport());
    e.calcul->debitA1m = 0.305;
    std::tm a{}, b{};
    b.tm_year = 120;
    b.tm_mday = 3;
    b.tm_hour = 7;
    ASSERT_TRUE(e.calcul->ConstruireRapport(a));
    std::string premier = e.calcul->rapport;
    ASSERT_TRUE(e.calcul->ConstruireRapport(b));
    std::string second = e.calcul->rapport;
    EXPECT_EQ(premier.rfind("ANALYSE RADIOPROTECTION : \n\n", 0), 0u);
    EXPECT_NE(premier, second);
    auto sansDate = [](std::string t) {
        const size_t i = t.find("\tRéalisée le : ");
        return t.substr(0, i) + t.substr(t.find('\n', i));
    };
    EXPECT_EQ(sansDate(premier), sansDate(second));
}

TEST_F(Rapport, StudyWithoutRowsHasTheHeaderTitlesAndColumnLinesOnly) {
    EtudeManuelle e(std::vector<std::pair<std::string, std::string>>{{"MUR", "Concrete"}});
    std::tm quand{};
    quand.tm_year = 126, quand.tm_mon = 11, quand.tm_mday = 15, quand.tm_hour = 9, quand.tm_min = 5;
    ASSERT_TRUE(e.calcul->ConstruireRapport(quand));
    const std::string t = std::string(87, '-');
    const std::string attendu =
        "ANALYSE RADIOPROTECTION : \n\n\tFichier Modèle : \n\tRéalisée le : 2026/12/15 à 09h05"
        "\n\n\tRadioelement : Cobalt 60\t\t\tOrvane lancés : 0\n\t  Activite(TBq) : 7.40e+00\t\t\tOrvane conservés : 0\n"
        "\t  Debit a 1m(Gy/h) : 3.05e-01\n\n" +
        t + "PRIMAIRE" + t +
        "\nParoi\tMateriau\tType\tdébit(Gy/h)\ts\tk\td(m)\td+ep(m)\tT\tEp(cm)\n\n\n" + t +
        "DIFFUSIONS" + t +
        "\nParoi\tMateriau\tType\tdébit(Gy/h)\ts\tk\tS1(m²)\tS2(m²)\tS3(m²)\td1(m)\td2(m)\td3(m)\tT\tEp(cm)\n";
    EXPECT_EQ(e.calcul->rapport, attendu);
}

}  // namespace
