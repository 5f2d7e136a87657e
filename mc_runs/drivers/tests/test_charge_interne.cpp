// Internal charging without the window: the pair list's placeholder and neighbour rules, the
// batch count, the net current of a pair from recorded entries (free space balances, a shielded
// face does not), and the report and summary of a scripted list of rows.
#include "mc_runs/drivers/ChargeInterne.h"

#include "mc_runs/scoring/CVolumeSensible.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

constexpr double kE = 1.602176487e-19;

std::vector<std::pair<std::string, std::string>> Cellules(const ListePairesCharging& l) {
    std::vector<std::pair<std::string, std::string>> c;
    for (const auto& r : l.Lignes()) c.emplace_back(r.cellule1, r.cellule2);
    return c;
}

using Paires = std::vector<std::pair<std::string, std::string>>;

// Isotropic unit directions with unit weight: what a small sphere records in an isotropic field.
std::vector<CEntreeVolume> Isotropes(std::mt19937_64& g, int n,
                                     const Vecteur* seulementContre = nullptr) {
    std::uniform_real_distribution<double> u(-1.0, 1.0), phi(0.0, 2.0 * M_PI);
    std::vector<CEntreeVolume> e;
    while (static_cast<int>(e.size()) < n) {
        const double z = u(g), p = phi(g), s = std::sqrt(1.0 - z * z);
        CEntreeVolume x{Vecteur(s * std::cos(p), s * std::sin(p), z), 1.0};
        // A shield on one side: particles coming through it (moving along the shield's normal) are stopped.
        if (seulementContre && x.direction.x * seulementContre->x +
                                       x.direction.y * seulementContre->y +
                                       x.direction.z * seulementContre->z >
                                   0.0)
            continue;
        e.push_back(x);
    }
    return e;
}

}  // namespace

TEST(ChargeInterne, PairListKeepsAPlaceholderAndFillsTheNeighbour) {
    ListePairesCharging l;
    EXPECT_EQ(Cellules(l), (Paires{{"...", "..."}}));
    l.SetDetecteurs({"A", "B", "C", "D"});
    EXPECT_EQ(l.Choix(3), "3 - C");

    // Column 1 takes the next detector, or the previous one for the last.
    ASSERT_TRUE(l.Editer(0, 1, "3 - C"));
    ASSERT_TRUE(l.Editer(1, 1, "4 - D"));
    // Column 2 takes the previous one, or the next one for the first.
    ASSERT_TRUE(l.Editer(2, 2, "1 - A"));
    EXPECT_EQ(Cellules(l),
              (Paires{{"3 - C", "4 - D"}, {"4 - D", "3 - C"}, {"2 - B", "1 - A"}, {"...", "..."}}));

    // A text that names no current detector is refused, "..." too.
    EXPECT_FALSE(l.Editer(0, 1, "7 - G"));
    EXPECT_FALSE(l.Editer(0, 2, "2 - X"));
    EXPECT_FALSE(l.Editer(0, 1, "..."));
    EXPECT_FALSE(l.Editer(0, 0, "1 - A"));

    // Delete: not the placeholder.
    EXPECT_FALSE(l.Supprimer(3));
    EXPECT_TRUE(l.Supprimer(1));
    EXPECT_EQ(Cellules(l), (Paires{{"3 - C", "4 - D"}, {"2 - B", "1 - A"}, {"...", "..."}}));

    // The model changed: cells of detectors that went away are emptied.
    l.SetDetecteurs({"A", "B", "C"});
    EXPECT_EQ(Cellules(l), (Paires{{"3 - C", "..."}, {"2 - B", "1 - A"}, {"...", "..."}}));
    EXPECT_EQ(l.Numero("3 - C"), 3);
    EXPECT_EQ(l.Numero("4 - D"), 0);

    l.SupprimerTout();
    EXPECT_EQ(Cellules(l), (Paires{{"...", "..."}}));
}

TEST(ChargeInterne, AddAllPairsConsecutiveDetectorsAndLeavesAnOddOneOut) {
    ListePairesCharging l;
    l.SetDetecteurs({"A", "B", "C", "D", "E"});
    l.AjouterTout();
    EXPECT_EQ(Cellules(l), (Paires{{"1 - A", "2 - B"}, {"3 - C", "4 - D"}, {"...", "..."}}));

    ListePairesCharging seul;
    seul.SetDetecteurs({"A"});
    ASSERT_TRUE(seul.Editer(0, 2, "1 - A"));
    EXPECT_EQ(Cellules(seul), (Paires{{"1 - A", "1 - A"}, {"...", "..."}}));
}

TEST(ChargeInterne, BatchCountDividesTheHistories) {
    const struct {
        int64_t N, B;
    } cas[] = {{0, 0},   {1, 1},    {2, 2},     {3, 3},       {7, 7},
               {100, 2}, {1000, 5}, {2001, 23}, {1009, 1009}, {20000, 100}};
    for (const auto& c : cas) {
        EXPECT_EQ(NombreLotsCharging(c.N), c.B) << c.N;
        if (c.N > 0) {
            EXPECT_EQ(c.N % NombreLotsCharging(c.N), 0);
        }
    }
}

TEST(ChargeInterne, FreeSpaceBalancesAndEachOneWaySumIsAQuarterOfTheFlux) {
    // Entries of a small sphere in an isotropic field of fluence F per cm²: the sphere of
    // cross-section s records F s entries. The one-way current through a plane is F / 4 per
    // cm²: a half of the entries cross it in each direction, each weighting the current by
    // |cos| on average 1/2. With weights 1 / n (per unit fluence of the sphere) the one-way sum
    // is a half; the charging is the net of two such halves.
    std::mt19937_64 g(7);
    const int n = 200000;
    auto a = Isotropes(g, n), b = Isotropes(g, n);
    for (auto* v : {&a, &b})
        for (auto& e : *v) e.poids = 1.0 / n;
    const ResultatCharging r =
        CalculerCharging(CDPoint(0, 0, 0), CDPoint(0, 0, 10), a, b, 2.0, 3.0, kE);
    ASSERT_FALSE(r.memePosition);
    EXPECT_NEAR(r.direction.z, 1.0, 1e-12);
    EXPECT_NEAR(r.aPlus, 0.5, 0.01);
    EXPECT_NEAR(r.aMoins, 0.5, 0.01);
    EXPECT_NEAR(r.bPlus, 0.5, 0.01);
    // Net 0 within the statistics: sigma of a one-way sum is about 0.5 / sqrt(n).
    EXPECT_LT(r.charge, 4.0 * 2.0 * 0.5 / std::sqrt(n) * kE * 1e12);
    EXPECT_DOUBLE_EQ(r.convergence, 98.0);

    // The two faces of a thick plate between the points: each point sees only the particles
    // coming from its own side. The charging rises above the free-space value and stays at most
    // the sum of the two inward one-way sums.
    const Vecteur versB(0, 0, 1), versA(0, 0, -1);
    auto ap = Isotropes(g, n / 2, &versB), bp = Isotropes(g, n / 2, &versA);
    for (auto* v : {&ap, &bp})
        for (auto& e : *v) e.poids = 1.0 / n;
    const ResultatCharging p =
        CalculerCharging(CDPoint(0, 0, 0), CDPoint(0, 0, 10), ap, bp, 1.0, 1.0, kE);
    EXPECT_NEAR(p.aPlus, 0.0, 1e-12);
    EXPECT_NEAR(p.bPlus, 0.0, 1e-12);
    EXPECT_GT(p.charge, 10.0 * r.charge);
    EXPECT_LE(p.charge, (p.aMoins + p.bMoins) * kE * 1e12 * (1 + 1e-12));
}

TEST(ChargeInterne, SamePositionGivesNoDirectionAndNoCharge) {
    const std::vector<CEntreeVolume> e{{Vecteur(0, 0, 1), 1.0}, {Vecteur(0, 0, 0), 5.0}};
    const ResultatCharging r =
        CalculerCharging(CDPoint(1, 2, 3), CDPoint(1, 2, 3 + 1e-7), e, e, 0, 0, kE);
    EXPECT_TRUE(r.memePosition);
    EXPECT_EQ(r.charge, 0.0);
    EXPECT_FALSE(std::isnan(r.direction.x));
    // An entry without direction counts in neither sum.
    const ResultatCharging s =
        CalculerCharging(CDPoint(0, 0, 0), CDPoint(0, 0, 1), e, {}, 0, 0, kE);
    EXPECT_DOUBLE_EQ(s.aPlus, 1.0);
    EXPECT_DOUBLE_EQ(s.aMoins, 0.0);
}

TEST(ChargeInterne, ReportAndSummaryOfScriptedRows) {
    ResultatCharging un;
    un.direction = Vecteur(0, 0.6, 0.8);
    un.charge = 1.25e-3;
    un.convergence = 97.25;
    ResultatCharging meme;
    meme.memePosition = true;
    const std::vector<LigneRapportCharging> lignes{
        {1, "D\tone", "D2", 1, 2, un},         // a tab in a model name
        {2, "D3", "...", 3, 0, std::nullopt},  // half-chosen row: skipped
        {3, "D2", "D4", 2, 4, un},             // D2's volume shared with row 1
        {4, "D5", "D6", 5, 6, meme},
    };
    std::tm date{};
    date.tm_year = 126;
    date.tm_mon = 2;
    date.tm_mday = 7;
    const std::string barre = "#" + std::string(81, '=') + "\n";
    EXPECT_EQ(TexteRapportCharging("Vostrel", date, lignes),
              barre + "# Vostrel - INTERNAL CHARGING \t2026 March 07\n" + barre + "\n" +
                  "#1 : D one - D2 ( 1 - 2 )\n\tDirection : x = 0.000, y = 0.600, z = 0.800\n"
                  "\tCharging : 1.250e-03 pA/cm²\n\tConvergence : 97.2 %\n\n"
                  "#3 : D2 - D4 ( 2 - 4 )\n\tDirection : x = 0.000, y = 0.600, z = 0.800\n"
                  "\tCharging : 1.250e-03 pA/cm²\n\tConvergence : 97.2 %\n\n"
                  "#4 : D5 - D6 ( 5 - 6 )\n\tsame position\n\n");
    EXPECT_EQ(
        TexteResumeCharging(lignes),
        "#1 : 1.250e-03 pA/cm² ( 97.2 % )\n#3 : 1.250e-03 pA/cm² ( 97.2 % )\n#4 : same position\n");

    const auto dossier =
        std::filesystem::temp_directory_path() / ("charge_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dossier);
    const std::string rapport = (dossier / "m_ResuESD.dat").string();
    EXPECT_EQ(CheminResultatsCharging(rapport), rapport + ".rmc");
    ASSERT_TRUE(EcrireRapportCharging(rapport, "Vostrel", date, lignes, false));
    std::ifstream f(CheminResumeCharging(rapport), std::ios::binary);
    std::stringstream lu;
    lu << f.rdbuf();
    EXPECT_NE(lu.str().find("#4 : same position"), std::string::npos);
    // A report that cannot be written keeps nothing half-written and says so.
    EXPECT_FALSE(EcrireRapportCharging((dossier / "absent" / "r.dat").string(), "Vostrel", date,
                                       lignes, false));
    std::filesystem::remove_all(dossier);
}

TEST(ChargeInterne, RunVolumesAndReportRowsFromThePairList) {
    // D1 and D3 share one position; D4 sits alone.
    const std::vector<CDPoint> positions{CDPoint(0, 0, 0), CDPoint(0, 0, 10), CDPoint(0, 0, 1e-7),
                                         CDPoint(3, 4, 0)};
    ListePairesCharging l;
    l.SetDetecteurs({"D1", "D2", "D3", "D4"});
    ASSERT_TRUE(l.Editer(0, 1, "1 - D1"));  // (1, 2)
    ASSERT_TRUE(l.Editer(1, 1, "4 - D4"));  // (4, 3)
    ASSERT_TRUE(l.Editer(1, 2, "2 - D2"));  // (4, 2): D2's volume serves two pairs
    ASSERT_TRUE(l.Editer(2, 1, "3 - D3"));  // (3, 4)
    ASSERT_TRUE(l.Editer(2, 2, "1 - D1"));  // (3, 1): the same position
    ASSERT_EQ(l.Lignes().size(), 4u);       // and the placeholder
    // D3 takes D1's volume; reading stops at the placeholder.
    EXPECT_EQ(DetecteursDuRun(l, positions), (std::vector<int>{1, 2, 4}));

    const std::vector<CEntreeVolume> e1{{Vecteur(0, 0, 1), 2.0}, {Vecteur(0, 0, -1), 0.5}};
    const std::vector<CEntreeVolume> e2{{Vecteur(0, 0, -1), 1.0}};
    const std::vector<CEntreeVolume> e4{{Vecteur(1, 0, 0), 1.0}};
    const std::vector<VolumeCharging> volumes{{positions[0], "D1(1)", &e1, 4.0},
                                              {positions[1], "D2(2)", &e2, 2.0},
                                              {positions[3], "D4(4)", &e4, 10.0}};
    const auto lignes = LignesRapportCharging(l, positions, volumes, kE);
    ASSERT_EQ(lignes.size(), 3u);  // the placeholder row is skipped
    // Row 1: d = +z; A+ = 2, A- = 0.5; B: -d = -z, the entry along -z counts in B+ = 1.
    EXPECT_EQ(lignes[0].numero, 1);
    EXPECT_EQ(lignes[0].nom1, "D1(1)");
    ASSERT_TRUE(lignes[0].resultat);
    EXPECT_NEAR(lignes[0].resultat->charge, std::fabs((2.0 - 0.5) - (0.0 - 1.0)) * kE * 1e12,
                1e-20);
    EXPECT_DOUBLE_EQ(lignes[0].resultat->convergence, 98.0);
    EXPECT_EQ(lignes[1].nom2, "D2(2)");
    EXPECT_EQ(lignes[2].numero, 3);
    EXPECT_EQ(lignes[2].nom1, "D1(1)");  // D3 reported under the volume it shares
    EXPECT_TRUE(lignes[2].resultat->memePosition);
    const std::string resume = TexteResumeCharging(lignes);
    EXPECT_EQ(resume.substr(resume.rfind("#3")), "#3 : same position\n");
}
