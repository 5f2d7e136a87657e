#include "dose/CCourbeDose.h"

#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/tests/FixtureFichiers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string kDonnees = std::string(VOSTREL_TEST_DATA) + "/";
constexpr double kGcm2 = 3.7052;  // mm of aluminium per g/cm2

class FichiersCourbe : public TestFichiersTexte {
protected:
    FichiersCourbe() : TestFichiersTexte("courbe") {}

    static std::vector<std::string> Messages() { return FileReponsesTest::TextesMontres(); }

    // One message shown, holding every piece of text given.
    static void UnMessageAvec(const std::vector<std::string>& morceaux) {
        const std::vector<std::string> textes = Messages();
        ASSERT_EQ(textes.size(), 1u);
        for (const std::string& m : morceaux)
            EXPECT_NE(textes[0].find(m), std::string::npos) << textes[0] << " lacks " << m;
    }

    static void PointsAttendus(const CCourbeDose& c, const std::vector<double>& t,
                               const std::vector<double>& d) {
        ASSERT_EQ(c.GetNombrePoints(), static_cast<int>(t.size()));
        for (std::size_t i = 0; i < t.size(); ++i) {
            EXPECT_NEAR(c.GetEpaisseurs()[i], t[i], 1e-12 * t[i]) << i;
            EXPECT_NEAR(c.GetDoses()[i], d[i], 1e-12 * d[i]) << i;
        }
    }
};

TEST_F(FichiersCourbe, CommonFormatConvertsTheChosenUnits) {
    // Thicknesses 0.5, 1, 2 and doses 5e4, 1e4, 1e3, written out of order with tabs and a
    // decimal comma; the "INPUT" line after the data ends it.
    const struct {
        int uniteEpaisseur, uniteDose;
        double mmParUnite, radParUnite;
    } cas[] = {
        {CCourbeDose::UNITE_G_CM2_AL, CCourbeDose::UNITE_RAD, 3.7052, 1.0},
        {CCourbeDose::UNITE_MILS_AL, CCourbeDose::UNITE_RAD, 0.0254, 1.0},
        {CCourbeDose::UNITE_MM, CCourbeDose::UNITE_GRAY, 1.0, 100.0},
    };
    for (const auto& u : cas) {
        CCourbeDose c;
        c.SetUniteEpaisseur(u.uniteEpaisseur);
        c.SetUniteDose(u.uniteDose);
        ASSERT_TRUE(c.LireDeuxColonnes(kDonnees + "commun_gcm2.dat")) << u.uniteEpaisseur;
        const double k = u.mmParUnite, g = u.radParUnite;
        PointsAttendus(c, {0.5 * k, 1.0 * k, 2.0 * k}, {5e4 * g, 1e4 * g, 1e3 * g});
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(FichiersCourbe, CommonFormatMillimetreKeywordOverridesTheChosenUnit) {
    CCourbeDose c;
    c.SetUniteEpaisseur(CCourbeDose::UNITE_G_CM2_AL);
    c.SetUniteDose(CCourbeDose::UNITE_GRAY);
    ASSERT_TRUE(c.LireDeuxColonnes(kDonnees + "commun_mm_gray.dat"));
    PointsAttendus(c, {1.0, 2.0, 4.0}, {1000.0, 500.0, 125.0});

    // The keyword also counts in Latin-1 spelling, in a line that is not a comment.
    const std::string latin = Fichier("latin.dat", "Epaisseur en millim\xE8tre\n1 10\n2 5\n");
    CCourbeDose l;
    ASSERT_TRUE(l.LireDeuxColonnes(latin));
    PointsAttendus(l, {1.0, 2.0}, {10.0, 5.0});
}

TEST_F(FichiersCourbe, CommonFormatAppendsToTheCurve) {
    CCourbeDose c;
    c.SetUniteEpaisseur(CCourbeDose::UNITE_MM);
    ASSERT_TRUE(c.LireDeuxColonnes(kDonnees + "commun_mm_gray.dat"));
    ASSERT_TRUE(c.LireDeuxColonnes(Fichier("suite.dat", "3 2.5\n5 1\n")));
    PointsAttendus(c, {1.0, 2.0, 3.0, 4.0, 5.0}, {10.0, 5.0, 2.5, 1.25, 1.0});
}

TEST_F(FichiersCourbe, CommonFormatNeverReadsATextLineAsAZeroPoint) {
    // Headers without a comment mark and lone numbers are skipped: no (0, 0) point.
    CCourbeDose c;
    c.SetUniteEpaisseur(CCourbeDose::UNITE_MM);
    ASSERT_TRUE(c.LireDeuxColonnes(
        Fichier("entetes.dat", "Thickness Dose\n3\nmm rad\n1 100\nnan 5\n2 10\n")));
    PointsAttendus(c, {1.0, 2.0}, {100.0, 10.0});
    EXPECT_TRUE(Messages().empty());
}

TEST_F(FichiersCourbe, CommonFormatRefusesAThicknessWithAnUnreadableDose) {
    CCourbeDose c;
    const std::string chemin = kDonnees + "commun_dose_illisible.dat";
    EXPECT_FALSE(c.LireDeuxColonnes(chemin));
    UnMessageAvec({"Line 3 ", chemin});
}

TEST_F(FichiersCourbe, CommonFormatNeedsTwoPoints) {
    CCourbeDose c;
    const std::string chemin = kDonnees + "commun_un_point.dat";
    EXPECT_FALSE(c.LireDeuxColonnes(chemin));
    UnMessageAvec({chemin, "at least two points"});
}

TEST_F(FichiersCourbe, CommonFormatRefusesNegativeValues) {
    CCourbeDose c;
    const std::string chemin = Fichier("negatif.dat", "1 100\n2 -10\n");
    EXPECT_FALSE(c.LireDeuxColonnes(chemin));
    UnMessageAvec({chemin, "point 2 (7.4104 mm, -10 rad)", "not above zero"});  // 2 g/cm2
}

// A zero, negative or rising dose is refused by every reader, naming the file and the point;
// the curve is left as it was.
TEST_F(FichiersCourbe, EveryReaderRefusesAZeroNegativeOrRisingPointAndNamesIt) {
    std::string separe;  // three groups of four blocks: thicknesses, then the kinds 203, 202, 201
    for (int g = 0; g < 3; ++g) separe += "1 2 3\n\n9 4 0\n\n9 4 2\n\n9 4 2\n\n";
    const struct {
        const char* quoi;
        std::string fichier;
        bool (*lire)(CCourbeDose&, const std::string&);
        std::vector<std::string> morceaux;
    } cas[] = {
        {"zero last point",
         Fichier("zero.dat", "# millimeter\n10 5e-13\n50 2e-14\n100 0\n"),
         [](CCourbeDose& c, const std::string& f) { return c.LireDeuxColonnes(f); },
         {"point 3 (100 mm, 0 rad)", "not above zero"}},
        {"rising point",
         Fichier("montee.dat", "# millimeter\n1 100\n5 10\n10 20\n"),
         [](CCourbeDose& c, const std::string& f) { return c.LireDeuxColonnes(f); },
         {"point 3 (10 mm, 20 rad)", "(5 mm, 10 rad)", "falls"}},
        {"karvi short line",
         Fichier("court.dat", "t\nKARVI mm\n1 0 0 0 0 0 0 0 50\n2 0 0\n"),
         [](CCourbeDose& c, const std::string& f) { return c.LireFormatKarvi(f); },
         {"point 2 (2 mm, 0 rad)"}},
        {"line format rising",
         Fichier("ligne.dat", "1 2 3\n\n9 4 5\n\n9 4 2\n\n9 4 2\n\n"),
         [](CCourbeDose& c, const std::string& f) { return c.LireTableau(f, 203); },
         {"point 3 (" + std::to_string(3 * kGcm2).substr(0, 6), "5 rad)"}},
        {"separated format, zero total",
         Fichier("separe.dat", separe),
         [](CCourbeDose& c, const std::string& f) { return c.LireTableauSepare(f, 203); },
         {"point 3", "0 rad)"}},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.quoi);
        CCourbeDose c;
        c.SetUniteEpaisseur(CCourbeDose::UNITE_MM);
        FileReponsesTest::Vider();
        EXPECT_FALSE(k.lire(c, k.fichier));
        std::vector<std::string> morceaux = k.morceaux;
        morceaux.push_back(k.fichier);
        UnMessageAvec(morceaux);
        EXPECT_EQ(c.GetNombrePoints(), 0);
    }
}

// A thickness flagged "not estimated" is no point: the dose there is bridged by its neighbours
// and the reader says so; a flag beyond the last point lets the curve fall on, never rise.
TEST_F(FichiersCourbe, NotEstimatedThicknessesAreBridgedAndTold) {
    CCourbeDose c;
    const std::string chemin =
        Fichier("mc.dat",
                "# Columns: thickness (millimeter of aluminium), dose, error\n"
                "1 100 1.0\n"
                "#  2  not estimated: dose 0 rad, error 100 %\n"
                "3 1 4.0\n"
                "#  10  not estimated: dose 3e-5 rad, error 60 %\n");
    ASSERT_TRUE(c.LireDeuxColonnes(chemin));
    PointsAttendus(c, {1.0, 3.0}, {100.0, 1.0});
    EXPECT_EQ(c.GetNonEstimees(), (std::vector<double>{2.0, 10.0}));
    UnMessageAvec({chemin, "could not be estimated", "2, 10 (mm)"});
    bool hors = false;
    int n = 0;
    EXPECT_NEAR(c.GetDose(2.0, hors, n), 10.0, 1e-12);   // exp of the mean of ln 100 and ln 1
    EXPECT_NEAR(c.GetDose(10.0, hors, n), 1e-7, 1e-19);  // falling on by a decade a mm
    // In g/cm2 the flag is converted as the points are.
    CCourbeDose g;
    ASSERT_TRUE(g.LireDeuxColonnes(Fichier("mc_g.dat", "1 100\n# 2 not estimated\n3 1\n")));
    EXPECT_NEAR(g.GetNonEstimees().at(0), 2 * kGcm2, 1e-12);
    // A comment that is not the flag is only a comment.
    FileReponsesTest::Vider();
    CCourbeDose d;
    ASSERT_TRUE(
        d.LireDeuxColonnes(Fichier("note.dat", "1 100\n# 2 notes\n# not estimated 3\n3 1\n")));
    EXPECT_TRUE(d.GetNonEstimees().empty());
    EXPECT_TRUE(Messages().empty());
}

// Two doses at one thickness are told and their mean kept; one dose written twice is one point.
TEST_F(FichiersCourbe, TwoDosesAtOneThicknessAreToldAndAveraged) {
    CCourbeDose c;
    const std::string chemin = Fichier("double.dat", "# millimeter\n1 100\n2 10\n2 30\n4 1\n4 1\n");
    ASSERT_TRUE(c.LireDeuxColonnes(chemin));
    PointsAttendus(c, {1.0, 2.0, 4.0}, {100.0, 20.0, 1.0});
    UnMessageAvec({chemin, "2 mm : 10 30 rad -> 20 rad"});
    EXPECT_EQ(Messages()[0].find("4 mm"), std::string::npos);
}

TEST_F(FichiersCourbe, MissingFileIsReportedByEveryReader) {
    const std::string chemin = dossier_ + "absent.dat";
    using Lecteur = bool (*)(CCourbeDose&, const std::string&);
    const Lecteur lecteurs[] = {
        [](CCourbeDose& c, const std::string& f) { return c.LireDeuxColonnes(f); },
        [](CCourbeDose& c, const std::string& f) { return c.LireFormatKarvi(f); },
        [](CCourbeDose& c, const std::string& f) { return c.LireTableau(f, 201); },
        [](CCourbeDose& c, const std::string& f) { return c.LireTableauSepare(f, 201); },
    };
    for (Lecteur lire : lecteurs) {
        FileReponsesTest::Vider();
        CCourbeDose c;
        EXPECT_FALSE(lire(c, chemin));
        UnMessageAvec({"Unable to open the file " + chemin});
        EXPECT_EQ(c.GetNombrePoints(), 0);
    }
}

TEST_F(FichiersCourbe, KarviFormatTakesWordsOneAndNineInTheFileUnit) {
    CCourbeDose c;
    c.SetUniteEpaisseur(CCourbeDose::UNITE_MM);  // not used by this format
    ASSERT_TRUE(c.LireFormatKarvi(kDonnees + "karvi_gcm2.dat"));
    PointsAttendus(c, {0.1 * kGcm2, 0.2 * kGcm2, 1.0 * kGcm2}, {2e5, 1e5, 1e4});

    CCourbeDose m;
    m.SetUniteDose(CCourbeDose::UNITE_GRAY);
    ASSERT_TRUE(m.LireFormatKarvi(kDonnees + "karvi_mils.dat"));
    PointsAttendus(m, {2.54, 5.08}, {1e5, 1e4});
    EXPECT_TRUE(Messages().empty());
}

TEST_F(FichiersCourbe, KarviFormatWithoutItsWordOnLineTwoFails) {
    CCourbeDose c;
    EXPECT_FALSE(c.LireFormatKarvi(kDonnees + "karvi_sans_mot.dat"));
    UnMessageAvec({"KARVI"});
    EXPECT_EQ(c.GetNombrePoints(), 0);
}

TEST_F(FichiersCourbe, KarviTextNinthWordIsRefused) {
    CCourbeDose r;
    const std::string chemin =
        Fichier("texte.dat", "t\nKARVI mm\n1 0 0 0 0 0 0 0 50\n2 0 0 0 0 0 0 0 total\n");
    EXPECT_FALSE(r.LireFormatKarvi(chemin));
    UnMessageAvec({"Line 4 ", chemin});
}

TEST_F(FichiersCourbe, LineFormatBlocksAndMultiplier) {
    CCourbeDose c;
    std::vector<std::vector<double>> blocs;
    ASSERT_TRUE(c.LireColonnes(kDonnees + "ligne_total.dat", blocs));
    ASSERT_EQ(blocs.size(), 4u);
    EXPECT_EQ(blocs[0], (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(blocs[3], (std::vector<double>{1e4, 1e3, 1e2, 1e1, 1}));
    std::vector<double> multiplicateurs;
    ASSERT_TRUE(c.LireMultiplicateurs(kDonnees + "ligne_total.dat", multiplicateurs));
    EXPECT_EQ(multiplicateurs, (std::vector<double>{2.0}));
}

TEST_F(FichiersCourbe, LineFormatTakesTheBlockOfTheCurveKind) {
    const struct {
        int type;
        double dose0;
    } cas[] = {{201, 1e4}, {202, 2e4}, {203, 5e3}};
    for (const auto& k : cas) {
        CCourbeDose c;
        ASSERT_TRUE(c.LireTableau(kDonnees + "ligne_total.dat", k.type)) << k.type;
        std::vector<double> t, d;
        for (int i = 0; i < 5; ++i) {
            t.push_back((i + 1) * 2.0 * kGcm2);  // multiplier 2 of the file
            d.push_back(k.dose0 * std::pow(10.0, -i));
        }
        PointsAttendus(c, t, d);
        // The doses fall tenfold per 2 g/cm2: log-linear interpolation is exact.
        bool hors = false;
        int n = 0;
        for (double mm : {9.0, 13.7, 25.0, 36.0}) {
            const double attendu = k.dose0 * std::pow(10.0, -(mm / (2.0 * kGcm2) - 1.0));
            EXPECT_NEAR(c.GetDose(mm, hors, n) / attendu, 1.0, 1e-12) << mm;
        }
        EXPECT_FALSE(hors);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(FichiersCourbe, LineFormatWithoutBlockEndsSplitsInHalves) {
    const std::string chemin = Fichier("moities.dat", "1 2 3\n4 5 6\n60 50 40\n30 20 10\n");
    CCourbeDose c;
    std::vector<std::vector<double>> blocs;
    ASSERT_TRUE(c.LireColonnes(chemin, blocs));
    ASSERT_EQ(blocs.size(), 2u);
    EXPECT_EQ(blocs[0], (std::vector<double>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(blocs[1], (std::vector<double>{60, 50, 40, 30, 20, 10}));

    ASSERT_TRUE(c.LireTableau(chemin, CCourbeDose::DOUBLE_PLAQUE));
    EXPECT_NEAR(c.GetEpaisseurs()[5], 6 * kGcm2, 1e-12);
    // Two blocks hold no solid-sphere doses.
    EXPECT_FALSE(c.LireTableau(chemin, CCourbeDose::SPHERE_PLEINE));
    UnMessageAvec({chemin, "lists of numbers"});
}

TEST_F(FichiersCourbe, LineFormatNeverReadsANonNumberAsZero) {
    // "--" is made of number characters but is no number: it ends the line's numbers and the
    // dose list comes out shorter than the thicknesses.
    const std::string chemin = Fichier("tirets.dat", "1 2 3 4 5\n\n5e3 5e2 -- 5 0.5\n\n");
    CCourbeDose c;
    std::vector<std::vector<double>> blocs;
    ASSERT_TRUE(c.LireColonnes(chemin, blocs));
    ASSERT_EQ(blocs.size(), 2u);
    EXPECT_EQ(blocs[1], (std::vector<double>{5e3, 5e2}));
    EXPECT_FALSE(c.LireTableau(chemin, CCourbeDose::DOUBLE_PLAQUE));
    UnMessageAvec({chemin});
}

TEST_F(FichiersCourbe, LineFormatAsksBeforeReadingOneNumberPerLine) {
    const std::string chemin = Fichier("colonne.dat", "1\n2\n3\n\n30\n20\n10\n\n");
    CCourbeDose c;
    FileReponsesTest::Ajouter(IDNO);
    EXPECT_FALSE(c.LireTableau(chemin, CCourbeDose::DOUBLE_PLAQUE));
    EXPECT_EQ(Messages().size(), 1u);  // the question only

    FileReponsesTest::Vider();
    FileReponsesTest::Ajouter(IDYES);
    ASSERT_TRUE(c.LireTableau(chemin, CCourbeDose::DOUBLE_PLAQUE));
    PointsAttendus(c, {kGcm2, 2 * kGcm2, 3 * kGcm2}, {30.0, 20.0, 10.0});
}

TEST_F(FichiersCourbe, MultipliersSkipFourSlashLinesAndNeedAPositiveNumber) {
    const std::string chemin = Fichier("mult.dat",
                                       "A '3.0 b c d' / first\n"
                                       "B '5.0 b c d' / inside the four lines\n"
                                       "x / 2\n# comment / not counted\nx / 3\nx / 4\n"
                                       "C 'zero b c d' / not a number\n"
                                       "D '-1 b c d' / negative\n"
                                       "E '1.5 b c' / three words\n"
                                       "F '7.0 b c d' / second\n");
    CCourbeDose c;
    std::vector<double> m;
    ASSERT_TRUE(c.LireMultiplicateurs(chemin, m));
    EXPECT_EQ(m, (std::vector<double>{3.0, 7.0}));
}

TEST_F(FichiersCourbe, SeparatedFormatSumsTheThreeGroups) {
    // Groups on one grid (1 to 5 g/cm2), doses per kind: electrons 1, 2, 4, protons 2, 3, 5,
    // photons 1, 1, 1 (x 10^-i); the 15-block file has a fifth, unused block per group and
    // photon thicknesses halved with a multiplier of 2.
    const struct {
        int type;
        double somme;
    } cas[] = {{203, 4.0}, {202, 6.0}, {201, 10.0}};
    for (const char* nom : {"separe_12.dat", "separe_15.dat"}) {
        for (const auto& k : cas) {
            CCourbeDose c;
            ASSERT_TRUE(c.LireTableauSepare(kDonnees + nom, k.type)) << nom << " " << k.type;
            std::vector<double> t, d;
            for (int i = 0; i < 5; ++i) {
                t.push_back((i + 1) * kGcm2);
                d.push_back(k.somme * std::pow(10.0, -i));
            }
            PointsAttendus(c, t, d);
        }
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(FichiersCourbe, SeparatedFormatRefusesIncompleteFiles) {
    // Four blocks only.
    CCourbeDose c;
    EXPECT_FALSE(c.LireTableauSepare(kDonnees + "ligne_total.dat", 201));
    UnMessageAvec({"lists of numbers"});

    // Twelve blocks but two multipliers.
    std::string texte = "A '1.0 b c d' /\n/\n/\n/\n/\nB '1.0 b c d' /\n";
    for (int b = 0; b < 12; ++b) texte += "1 2 3\n\n";
    FileReponsesTest::Vider();
    EXPECT_FALSE(c.LireTableauSepare(Fichier("deux.dat", texte), 201));
    UnMessageAvec({"three particle groups"});
}

TEST_F(FichiersCourbe, UnknownCurveKindIsRefused) {
    CCourbeDose c;
    EXPECT_FALSE(c.LireTableau(kDonnees + "ligne_total.dat", 204));
    UnMessageAvec({"204", "ligne_total.dat"});
    FileReponsesTest::Vider();
    EXPECT_FALSE(c.LireTableauSepare(kDonnees + "separe_12.dat", 0));
    UnMessageAvec({"Unknown dose-depth curve kind 0"});
}

TEST_F(FichiersCourbe, FailedReadLeavesTheCurveAsItWas) {
    // Each file fails after some points were taken: a line with an unreadable dose, negative
    // doses found by the final check, a group of a separated file with a negative dose.
    std::string separe;
    for (int b = 0; b < 12; ++b) separe += b == 6 ? "1 -2 3\n\n" : "1 2 3\n\n";
    const std::string illisible = kDonnees + "commun_dose_illisible.dat";
    const std::string negatif = Fichier("negatif.dat", "1 100\n2 -10\n");
    const std::string tableauNegatif = Fichier("tneg.dat", "1 2 3\n\n-3 -2 -1\n\n");
    const std::string separeNegatif = Fichier("sneg.dat", separe);
    const struct {
        const char* quoi;
        bool (*lire)(CCourbeDose&, const std::string&);
        std::string fichier;
    } cas[] = {
        {"300", [](CCourbeDose& c, const std::string& f) { return c.LireDeuxColonnes(f); },
         illisible},
        {"300", [](CCourbeDose& c, const std::string& f) { return c.LireDeuxColonnes(f); },
         negatif},
        {"301", [](CCourbeDose& c, const std::string& f) { return c.LireFormatKarvi(f); },
         Fichier("k.dat", "t\nKARVI mm\n1 0 0 0 0 0 0 0 5\n2 0 0 0 0 0 0 0 x\n")},
        {"302", [](CCourbeDose& c, const std::string& f) { return c.LireTableau(f, 203); },
         tableauNegatif},
        {"303", [](CCourbeDose& c, const std::string& f) { return c.LireTableauSepare(f, 202); },
         separeNegatif},
    };
    for (const auto& k : cas) {
        CCourbeDose c;
        c.SetUniteEpaisseur(CCourbeDose::UNITE_MM);
        ASSERT_TRUE(c.LireDeuxColonnes(kDonnees + "commun_mm_gray.dat"));
        const std::vector<double> t = c.GetEpaisseurs(), d = c.GetDoses();
        FileReponsesTest::Vider();
        EXPECT_FALSE(k.lire(c, k.fichier)) << k.quoi << " " << k.fichier;
        EXPECT_EQ(Messages().size(), 1u) << k.quoi << " " << k.fichier;
        EXPECT_EQ(c.GetEpaisseurs(), t) << k.quoi << " " << k.fichier;
        EXPECT_EQ(c.GetDoses(), d) << k.quoi << " " << k.fichier;
    }
}

TEST_F(FichiersCourbe, ByteOrderMarkDoesNotHideTheFirstPoint) {
    CCourbeDose c;
    c.SetUniteEpaisseur(CCourbeDose::UNITE_MM);
    ASSERT_TRUE(c.LireDeuxColonnes(Fichier("bom.dat",
                                           "\xEF\xBB\xBF"
                                           "1 100\n2 10\n")));
    PointsAttendus(c, {1.0, 2.0}, {100.0, 10.0});
}

TEST_F(FichiersCourbe, LineFormatReplacesTheCurve) {
    CCourbeDose c;
    c.SetUniteEpaisseur(CCourbeDose::UNITE_MM);
    ASSERT_TRUE(c.LireDeuxColonnes(kDonnees + "commun_mm_gray.dat"));
    ASSERT_TRUE(c.LireTableau(kDonnees + "ligne_total.dat", 201));
    EXPECT_EQ(c.GetNombrePoints(), 5);
}

}  // namespace
