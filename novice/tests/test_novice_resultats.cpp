// The post-processing of NOVICE's result files: sigma and adjoint dose files, the design-dose
// lookup and the dose-curve files, read back by the dose-curve reader.
#include "app/tests/EnvironnementTest.h"

#include <functional>

#include "dose/CCourbeDose.h"
#include "novice/PostTraitementNovice.h"
#include "platform/Texte.h"

namespace {

// Gives n spaces, so that column widths in the expected lines can be counted.
std::string E(size_t n) { return std::string(n, ' '); }

// The tests set the type and geometry on the shared post-processor t, write a result file, call
// Executer and read back what it put in the folder. t is reused between runs, so each run has to
// clear the doses, counts and materials of the one before.
class ResultatsNovice : public EnvironnementShell {
protected:
    void SetUp() override {
        EnvironnementShell::SetUp();
        // The trailing slash is needed because file names are appended directly. Output goes
        // beside the result file, in this folder, while the deck and the design doses stay one
        // level up.
        dossier = racine + "Sigma/";
        ASSERT_TRUE(CreerDossiers(dossier));
        t.fichierResultats = dossier + "box_efkout.new";
        t.fichierDetecteurs = racine + "box.det";
        t.fichierDesignDose = racine + "DesignDose.txt";
        // Tab-separated rows: key, part, package, type, maker, report, design doses in krad. They
        // hold the lookup's edge cases: a key present twice (the first row wins), a double space,
        // doubled tabs, a dose of 0 and several doses in one field.
        Ecrire(t.fichierDesignDose,
               "U12\tDiode\tSOD80\tRectifier\tMakerA\tRep-1\t30/50\n"
               "U12\tOther\tX\tY\tZ\tR\t1\n"
               "V7\tTransistor  big\tTO92\tNPN\tMakerB\tRep-2\t0\n"
               "X1\t\tPart\tPk\t\tTy\tMk\tRp\t5\n"
               "W3\tLogic\tSO8\tGate\tMakerC\tRep-3\t50/30/20\n");
    }
    // ASSERT_TRUE can only be used in a function returning void, and its failure leaves this
    // helper, not the test that called it.
    static void Ecrire(const std::string& chemin, const std::string& texte) {
        ASSERT_TRUE(EcrireFichierAtomique(chemin, texte));
    }
    // A detector deck of the given names (and materials, when given), as the deck writer writes it.
    void Deck(const std::vector<std::string>& noms,
              const std::vector<std::string>& materiaux = {}) {
        // Detector numbers start at 1, in step with the 001, 002 of the result files. A missing or
        // empty material leaves its line out, which the reader then treats as no material.
        std::string s = "c header\r\n";
        for (size_t i = 0; i < noms.size(); ++i) {
            s += "\r\nc wsp: " + noms[i] + "\r\n";
            if (i < materiaux.size() && !materiaux[i].empty())
                s += "c MATERIAU : " + materiaux[i] + "\r\n";
            s += "\r\n*address,D/\r\n*detector,A=0/\r\n" +
                 Format("'DETECT : %03d'\t1.0 2.0 3.0/\r\n", static_cast<int>(i) + 1);
        }
        Ecrire(t.fichierDetecteurs, s);
    }
    std::string Lire(const std::string& nom) const {
        std::string s;
        LireFichier(dossier + nom, s);
        return s;
    }
    // The lines of a CR-LF file.
    std::vector<std::string> Lignes(const std::string& nom) const {
        std::vector<std::string> l;
        const std::string s = Lire(nom);
        size_t debut = 0;
        // Only CR-LF ends a line, and text after the last one is dropped, so an output line
        // written without its ending shows up as missing.
        for (size_t fin; (fin = s.find("\r\n", debut)) != std::string::npos; debut = fin + 2)
            l.push_back(s.substr(debut, fin - debut));
        return l;
    }
    std::string dossier;
    CPostTraitementNovice t;
};

TEST_F(ResultatsNovice, SigmaBlocksByGeometryParticleAndOrder) {
    Deck({"D1", "D2;U12", "D3"});
    const std::string liste = "c detectors : 001 : 002 : 003\n";
    // Geometry 201 reads the solid sphere blocks and 200 the shell ones. Totals are per detector
    // over the particles.
    struct Cas {
        const char* nom;
        int geometrie;
        std::string corps;
        std::vector<double> totaux;  // rad, detectors 1 to 3
    } cas[] = {
        {"three particles add up",
         201,
         "c dose, electron, rad : solid sphere\n 100 200 300\nc dose, photon, rad : solid sphere\n 10 20 30\n"
         "c dose, proton, rad : solid sphere\n 1 2 3\n",
         {111, 222, 333}},
        {"shell skips the solid blocks",
         200,
         "c dose, electron, rad : solid sphere\n 100 200 300\nc dose, electron, rad : shell sphere\n 5 6 7\n",
         {5, 6, 7}},
        {"a comment ends the block before its values",
         201,
         "c dose, electron, rad : solid sphere\nc note\n 100 200 300\nc dose, photon, rad : solid sphere\n 1 1 1\n",
         {1, 1, 1}},
        {"unknown before any value is protons",
         201,
         "c dose, unknown, rad : solid sphere\n 4 5 6\n",
         {4, 5, 6}},
        {"unknown after a value counts nothing",
         201,
         "c dose, electron, rad : solid sphere\n 4 5 6\nc dose, unknown, rad : solid sphere\n 9 9 9\n",
         {4, 5, 6}},
        {"a second electron block replaces the first",
         201,
         "c dose, electron, rad : solid sphere\n 4 5 6\nc dose, electron, rad : solid sphere\n 7 8 9\n",
         {7, 8, 9}},
    };
    for (const Cas& c : cas) {
        Ecrire(t.fichierResultats, " NOVICE\n sigma\n" + liste + c.corps);
        t.typeCalcul = 100;
        t.geometrieSigma = c.geometrie;
        // The doses must start from zero at each run: without that, the 111 of the first case
        // would still be in the second, which expects 5.
        ASSERT_TRUE(t.Executer()) << c.nom;
        // Doses are indexed by particle, then by detector from 0. In the first case detector 1
        // gets 100 + 10 + 1 = 111.
        for (size_t n = 0; n < 3; ++n)
            EXPECT_DOUBLE_EQ(t.dosesSigma[0][n] + t.dosesSigma[1][n] + t.dosesSigma[2][n],
                             c.totaux[n])
                << c.nom << " " << n;
    }
    // Skipped, replaced and unknown blocks are all handled without a message.
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
}

TEST_F(ResultatsNovice, SigmaUnitFollowsTheLargestTotalAndGoldenFiles) {
    // The lookup key is the text between the first and second semicolon: U12 for the second name,
    // but A for the third, which the design-dose file does not have, hence TBD.
    Deck({"D1", "D2;U12", ";A;U12"});
    const std::string debut =
        " NOVICE\n sigma\nc detectors : 001 : 002 : 003\nc dose, electron, rad : solid sphere\n";
    t.typeCalcul = 100;
    t.geometrieSigma = 201;
    // The largest total decides the unit for the whole file. Here 999.9 rad becomes 1.00 krad and
    // 12 rad becomes 0.01.
    Ecrire(t.fichierResultats, debut + " 999.9 12 40000\n");
    ASSERT_TRUE(t.Executer());
    // 40000 rad: every line in krad, the low ones too.
    EXPECT_EQ(Lignes("resuDOSE.dat"),
              (std::vector<std::string>{
                  "DETECTEUR N\xB0   1 :    1.00 krad" + E(22) + "D1",
                  "DETECTEUR N\xB0   2 :    0.01 krad" + E(10) + "30" + E(10) + "D2;U12",
                  "DETECTEUR N\xB0   3 :   40.00 krad" + E(12) + "TBD   <<  ;A;U12"}));
    // The report rounds to whole krad, so 0.012 is 0 and 0.9999 is 1. Part columns stay empty for
    // a detector without key and for one whose key is not found.
    EXPECT_EQ(
        Lignes("reportDOSE.dat"),
        (std::vector<std::string>{
            "",
            " Detector # Parts # Type # Package # Manuf. # Reference Report # Design Dose (krad) # Total Deposited "
            "Dose (krad) # Shielding On Parts",
            "DETECTEUR N\xB0  1 #    # # # # # #       1  #",
            "DETECTEUR N\xB0  2 #   Diode # Rectifier # SOD80 # MakerA # Rep-1 # 30/50 #" + E(8) +
                "0  #",
            "DETECTEUR N\xB0  3 #    # # # # # #      40  #"}));
    // The comparison uses the unrounded dose: 999.9 stays below 1000, so the file is in rad
    // although the line prints 1000. The design dose follows the unit, 30 krad becoming 30000.
    Ecrire(t.fichierResultats, debut + " 999.9 12 5\n");
    ASSERT_TRUE(t.Executer());
    EXPECT_EQ(Lignes("resuDOSE.dat")[0], "DETECTEUR N\xB0   1 :    1000 rad" + E(22) + "D1");
    EXPECT_EQ(Lignes("resuDOSE.dat")[1],
              "DETECTEUR N\xB0   2 :      12 rad" + E(7) + "30000" + E(10) + "D2;U12");
    // Exactly 1000 rad already switches to krad, and the 7 rad of detector 3 print as 0.01.
    Ecrire(t.fichierResultats, debut + " 1000 12 7\n");
    ASSERT_TRUE(t.Executer());
    EXPECT_EQ(Lignes("resuDOSE.dat")[2],
              "DETECTEUR N\xB0   3 :    0.01 krad            TBD   <<  ;A;U12");
}

TEST_F(ResultatsNovice, NumbersOutsideTheDeckAndLongLinesAreSkippedAndCounted) {
    // The deck has two detectors but the result file lists 001, 009 and 002. Values go by list
    // position: 10 to detector 1, 20 to the unknown 9, 30 to detector 2, and 40 and 50 have no
    // detector.
    Deck({"D1", "D2"});
    Ecrire(t.fichierResultats,
           " NOVICE\n sigma\nc detectors : 001 : 009 : 002\nc dose, electron, rad : solid sphere\n"
           " 10 20 30 40 50\n");
    t.typeCalcul = 100;
    t.geometrieSigma = 201;
    ASSERT_TRUE(t.Executer());
    EXPECT_EQ(t.valeursIgnorees, 3);  // detector 9, and two values beyond the list
    EXPECT_DOUBLE_EQ(t.dosesSigma[0][1], 30);
    // The output has one line per detector of the deck, not per number listed in the results.
    ASSERT_EQ(Lignes("resuDOSE.dat").size(), 2u);
    ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
    // The first figure of the message is the count of ignored values.
    EXPECT_NE(FileReponsesTest::TextesMontres().back().find(Texte(85801) + " 3 / 0"),
              std::string::npos);
}

TEST_F(ResultatsNovice, AdjointDosesByMaterialHistoriesAndConvergence) {
    Deck({"D1;U12", "D2", "D3"}, {"SILICON", "ALUMINUM", "GALLIUMARSENIDE"});
    const std::string liste =
        " NOVICE\n adjoint\nc detectors : 001 : 002 : 003\nc 1000 histories\n";
    // A block line holds one dose in rad per detector, then one convergence percentage per
    // detector. A detector only takes blocks of its own material: in the first case detector 1
    // (SILICON) gets 1000 + 500 = 1500 rad, so 1.5 krad, detector 2 (ALUMINUM) gets 8, and
    // detector 3 has no block and stays at 0.
    struct Cas {
        const char* nom;
        std::string corps;
        std::vector<double> doses;  // krad
        int histoires;
    } cas[] = {
        {"proton and electron blocks add up in their material",
         " p, protons, SILICON, rad\n 1000 2000 3000 1 1 1\n e, electrons, SILICON, rad\n 500 500 500 1 1 1\n"
         " a, electrons, ALUMINUM, rad\n 7000 8000 9000 1 1 1\nc 5000 histories\n",
         {1.5, 8, 0},
         5000},
        {"a 14-character material matches on 12",
         " g, protons, GALLIUMARSENIDE, rad\n 1 2 3000 1 1 1\n",
         {0, 0, 3},
         1000},
        {"values before any header are skipped",
         " 9000 9000 9000\n p, protons, SILICON, rad\n 1000 0 0 1 1 1\n",
         {1, 0, 0},
         1000},
    };
    // Types 110 and 112 go through the same reading; 111 produces curve files instead.
    for (int type : {110, 112})
        for (const Cas& c : cas) {
            Ecrire(t.fichierResultats, liste + c.corps);
            t.typeCalcul = type;
            FileReponsesTest::Vider();
            ASSERT_TRUE(t.Executer()) << c.nom;
            for (size_t n = 0; n < 3; ++n)
                EXPECT_NEAR(t.dosesAdjoint[n], c.doses[n], 1e-12) << c.nom << " " << n;
            // The later cases expect 1000 after the 5000 of the first one, so the history counts
            // must also be reset between runs.
            EXPECT_EQ(std::max({t.histoires[0], t.histoires[1], t.histoires[2]}), c.histoires)
                << c.nom;
            EXPECT_TRUE(FileReponsesTest::TextesMontres().empty()) << c.nom;
        }
    // Material names are cut to 12 characters on reading the deck, so a longer name in a block
    // heading has to be compared on the same length.
    EXPECT_EQ(t.materiaux[2], "GALLIUMARSEN");

    // Poor convergence: one message for every warning, " NC " in the file; no history line: -999.
    Ecrire(t.fichierResultats,
           " NOVICE\n adjoint\nc detectors : 001 : 002 : 003\n p, protons, SILICON, rad\n"
           " 40000 0 0 12.5 1 1\n");
    t.typeCalcul = 110;
    ASSERT_TRUE(t.Executer());
    // The list was emptied before the last case above and stayed empty, so this message comes from
    // the run just made.
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    // The message is UTF-8, with two bytes for the degree sign; the result files use the single
    // byte B0.
    EXPECT_EQ(
        FileReponsesTest::TextesMontres()[0],
        "WARNING - CONVERGENCE : DETECTOR N\xC2\xB0  1 :    40 krad      CONVERGENCE = 12.500000 %\n");
    // Three marks meet on this line: 40 krad exceeds the design dose of 30 (<<), the convergence
    // is 12.5 % (NC), and no history count was read (-999).
    EXPECT_EQ(Lignes("resuDOSE.dat")[0],
              "DETECTEUR N\xB0  1 :   40.00 krad" + E(9) + "30" + E(6) + "<<  NC  (-999) D1;U12");
    EXPECT_EQ(Lignes("resuDOSE.dat")[1], "DETECTEUR N\xB0  2 :    0.00 krad" + E(25) + "(-999) D2");
}

TEST_F(ResultatsNovice, DetectorMaterialsFromTheDeck) {
    // Third line after "c wsp:" is too far: SILICON, and the message lists it.
    Ecrire(
        t.fichierDetecteurs,
        "c wsp: D1\r\nc a\r\nc b\r\nc MATERIAU : ALUMINUM\r\nc wsp: D2\r\nc note\r\nc MATERIAU : IRON\r\n"
        "c wsp: D3");
    // The material is looked for on the two lines after the name. D1 has it on the third and falls
    // back to SILICON, D2 has it on the second and gets IRON, and D3 ends the file with none.
    ASSERT_TRUE(t.LireDetecteurs(110));
    EXPECT_EQ(t.materiaux, (std::vector<std::string>{"SILICON", "IRON", "SILICON"}));
    EXPECT_EQ(t.noms, (std::vector<std::string>{"D1", "D2",
                                                "D3"}));  // the last line keeps its last character
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_EQ(FileReponsesTest::TextesMontres()[0],
              "1, 3, \nhave no material identified\n==> we take SILICON\n");
    // 25 without material: a line end after the 20th.
    std::string deck;
    // No detector here names a material, so all 25 numbers must fit in a single message.
    for (int i = 1; i <= 25; ++i) deck += "c wsp: D" + std::to_string(i) + "\r\n";
    Ecrire(t.fichierDetecteurs, deck);
    FileReponsesTest::Vider();
    ASSERT_TRUE(t.LireDetecteurs(110));
    std::string attendu;
    // The line end takes the place of the separator after 20, while the last number keeps its
    // comma and space.
    for (int i = 1; i <= 25; ++i) attendu += std::to_string(i) + (i == 20 ? "\n" : ", ");
    EXPECT_EQ(FileReponsesTest::TextesMontres()[0],
              attendu + "\nhave no material identified\n==> we take SILICON\n");
}

TEST_F(ResultatsNovice, DesignDoseLookup) {
    // The dose is in rad whatever the unit; unit 100 shows the design dose in rad and 101 in krad.
    // The smallest dose of the field is compared: 50/30/20 gives 20, so 25000 rad is over and
    // 19000 is not. Keys are case-sensitive, and a design dose of 0 gives TBD although the part is
    // found.
    struct Cas {
        std::string cle;
        double dose;
        int unite;
        std::string texte, marge, fiche;
    } cas[] = {
        {"U12", 40000, 101, "30   ", " <<",
         "Diode # Rectifier # SOD80 # MakerA # Rep-1 # 30/50 # "},
        {"U12", 12000, 100, "30000   ", "-",
         "Diode # Rectifier # SOD80 # MakerA # Rep-1 # 30/50 # "},
        {"u12", 1, 101, "TBD", " <<", "(caller)"},
        {"V7", 1, 101, "TBD", " <<", "Transistor big # NPN # TO92 # MakerB # Rep-2 # 0 # "},
        {"X1", 1, 101, "5", "-", "Part # Ty # Pk # Mk # Rp # 5 # "},
        {"W3", 25000, 101, "20", " <<", "Logic # Gate # SO8 # MakerC # Rep-3 # 50/30/20 # "},
        {"W3", 19000, 101, "20", "-", "Logic # Gate # SO8 # MakerC # Rep-3 # 50/30/20 # "},
    };
    for (const Cas& c : cas) {
        // Both fields are preset because the lookup leaves them alone in some cases: the margin
        // when the dose is within the design dose, the part sheet when the key is not found.
        t.marge = "-";
        t.fiche = "(caller)";
        // A key that is not found still returns true; TBD is an answer, not a failure.
        ASSERT_TRUE(t.LireDesignDose(c.cle, c.dose, c.unite));
        EXPECT_EQ(t.texteDesign, c.texte) << c.cle << " " << c.dose;
        EXPECT_EQ(t.marge, c.marge) << c.cle << " " << c.dose;
        EXPECT_EQ(t.fiche, c.fiche) << c.cle << " " << c.dose;
    }
    // A missing file is told once per post-processing.
    Deck({"D1;U12", "D2;U12"});
    // Both detectors have a key, so the absent file is needed twice but must be reported once.
    Ecrire(t.fichierResultats,
           " N\n s\nc detectors : 001 : 002\nc dose, electron, rad : solid sphere\n 1 2\n");
    t.fichierDesignDose = racine + "absent.txt";
    t.typeCalcul = 100;
    t.geometrieSigma = 201;
    FileReponsesTest::Vider();
    // The run succeeds without the design doses, since they only complete the output.
    ASSERT_TRUE(t.Executer());
    EXPECT_EQ(FileReponsesTest::TextesMontres(),
              (std::vector<std::string>{Texte(34005) + " " + racine + "absent.txt"}));
}

TEST_F(ResultatsNovice, RefusedInputsWriteNothing) {
    t.typeCalcul = 110;
    t.fichierDetecteurs.clear();
    EXPECT_FALSE(t.Executer());
    // The results file has not been written yet either, but the run stops at the deck, and the
    // message ends with its empty path.
    EXPECT_EQ(FileReponsesTest::TextesMontres(), (std::vector<std::string>{Texte(34005) + " "}));
    t.fichierDetecteurs = racine + "box.det";
    Deck({"D1"});
    // The explicit length keeps the NUL byte and what follows; without it the string would stop
    // after "c". A NUL makes the run refuse the results as not being text.
    Ecrire(t.fichierResultats, std::string("c\0bin", 5));
    t.typeCalcul = 100;
    EXPECT_FALSE(t.Executer());
    EXPECT_FALSE(FichierExiste(dossier + "resuDOSE.dat"));
    // A read-only results folder: neither file.
    Ecrire(t.fichierResultats,
           " N\n s\nc detectors : 001\nc dose, electron, rad : solid sphere\n 1\n");
    // An old report is put in place to show that a failed run leaves it as it was.
    Ecrire(dossier + "reportDOSE.dat", "old\r\n");
    t.geometrieSigma = 201;
    // Root is not held back by permission bits, so the refusal can only be tested as an ordinary
    // user.
    if (::geteuid() != 0) {
        // Mode 0555 lets the run read its results but bars new entries in the folder. The existing
        // report could still be written in place, which is why its content is compared below.
        ASSERT_EQ(::chmod(dossier.c_str(), 0555), 0);
        EXPECT_FALSE(t.Executer());
        ::chmod(dossier.c_str(), 0755);
        EXPECT_FALSE(FichierExiste(dossier + "resuDOSE.dat"));
        EXPECT_EQ(Lire("reportDOSE.dat"), "old\r\n");
    }
    // A results file without folder: the current folder.
    t.fichierResultats = "efkout.new";
    // The folder is cut from the path as text, at either kind of separator; without one it is the
    // current folder.
    EXPECT_EQ(t.DossierResultats(), ".");
    t.fichierResultats = "D:\\runs\\Sigma\\model.dos";
    EXPECT_EQ(t.DossierResultats(), "D:\\runs\\Sigma");
    // The key runs from the first semicolon to the next one or to the end, and is empty when the
    // name has no semicolon.
    EXPECT_EQ(CleDetecteurNovice("D4;U12;x"), "U12");
    EXPECT_EQ(CleDetecteurNovice(";A;U12"), "A");
    EXPECT_EQ(CleDetecteurNovice("D4"), "");
}

// A dose-curve result file: five heading lines, then three 45-line sections whose numbers tell
// their section (1, 2, 3) and their kind; skipped lines hold 999.
std::string FichierCourbes(int sections) {
    std::string s;
    for (int i = 1; i <= 5; ++i) s += " heading " + std::to_string(i) + "\n";
    for (int sec = 1; sec <= sections; ++sec)
        for (int n = 1; n <= 45; ++n) {
            std::string l;
            if (n == 1 || n == 2)
                l = " section " + std::to_string(sec) + " line " + std::to_string(n);
            else if (n >= 3 && n <= 8)
                for (int k = 0; k < 5; ++k) l += Format(" %.3f", 0.01 * ((n - 3) * 5 + k + 1));
            else if ((n >= 9 && n <= 14) || (n >= 21 && n <= 26) || (n >= 33 && n <= 38)) {
                // A dose is section x 10000 + block x 1000 + 100 less its rank from 0 to 29, so
                // section 2, block 3 runs from 23100 down to 23071 and a value shows where it came
                // from.
                const int bloc = n <= 14 ? 1 : n <= 26 ? 2 : 3;
                const int premier = n <= 14 ? 9 : n <= 26 ? 21 : 33;
                for (int k = 0; k < 5; ++k)
                    l += Format(" %d", sec * 10000 + bloc * 1000 + 100 - ((n - premier) * 5 + k));
            } else l = " 999 999 999 999 999";
            s += l + "\n";
        }
    return s;
}

TEST_F(ResultatsNovice, DoseCurveFilesFromTheSectionsTheRunHolds) {
    t.typeCalcul = 111;
    t.fichierResultats = dossier + "box_output.new";
    // Sections come in the order proton, photon, electron, counting only what was run. With
    // protons off and part 200, the electron curve is therefore section 1, not 3. Part 202 gives
    // both photons and electrons, but nothing when electrons are off.
    struct Cas {
        bool protons, electrons;
        int partie;
        std::vector<std::pair<std::string, int>> fichiers;  // file, section of the result file
    } cas[] = {
        {true, true, 202, {{"doseprot.dat", 1}, {"dosephot.dat", 2}, {"doseelec.dat", 3}}},
        {false, true, 200, {{"doseelec.dat", 1}}},
        {false, false, 202, {}},
        {false, true, 0, {}},
    };
    for (const Cas& c : cas) {
        // Files of the previous case are removed so that the count below covers this run alone.
        for (const char* f : {"doseprot.dat", "doseelec.dat", "dosephot.dat"})
            SupprimerFichier(dossier + f);
        Ecrire(t.fichierResultats, FichierCourbes(3));
        t.protons = c.protons;
        t.electrons = c.electrons;
        t.partieElectron = c.partie;
        // A run that asks for no curve still succeeds and simply writes no file.
        ASSERT_TRUE(t.Executer());
        int presents = 0;
        for (const char* f : {"doseprot.dat", "doseelec.dat", "dosephot.dat"})
            presents += FichierExiste(dossier + f) ? 1 : 0;
        EXPECT_EQ(presents, static_cast<int>(c.fichiers.size()));
        for (const auto& [fichier, section] : c.fichiers) {
            const std::vector<std::string> l = Lignes(fichier);
            ASSERT_EQ(l.size(), 3u + 25u + 1u) << fichier;
            EXPECT_EQ(l[1], fichier == "doseprot.dat"   ? "c PROTON DOSE CURVE"
                            : fichier == "doseelec.dat" ? "c ELECTRON DOSE CURVE"
                                                        : "c PHOTON DOSE CURVE");
            EXPECT_EQ(l[3], " section " + std::to_string(section) + " line 2");
            EXPECT_NE(l[9].find(" thicknesses in gm.cm-2"), std::string::npos);
            EXPECT_NE(l[15].find(" double slab shielding in rad(si)"), std::string::npos);
            EXPECT_NE(l[21].find(" spherical shell shielding in rad(si)"), std::string::npos);
            EXPECT_NE(l[27].find(" solid sphere  shielding in rad(si)"), std::string::npos);
            EXPECT_EQ(l.back(), "100*1/ no effectiveness");
            // The generated doses and thicknesses never contain 999, so finding it would mean that
            // a filler line was copied.
            EXPECT_EQ(Lire(fichier).find("999"), std::string::npos);
            // The curve reader finds the section's thicknesses and the doses of each kind.
            for (int kind : {CCourbeDose::DOUBLE_PLAQUE, CCourbeDose::SPHERE_CREUSE,
                             CCourbeDose::SPHERE_PLEINE}) {
                CCourbeDose courbe;
                ASSERT_TRUE(courbe.LireTableau(dossier + fichier, kind)) << fichier << " " << kind;
                // Six lines of five values give 30 points; the title after the last value must not
                // disturb the reading.
                ASSERT_EQ(courbe.GetNombrePoints(), 30) << fichier << " " << kind;
                // Blocks are in the order double slab, hollow sphere, solid sphere, the same as in
                // the result file.
                const int bloc = kind == CCourbeDose::DOUBLE_PLAQUE   ? 1
                                 : kind == CCourbeDose::SPHERE_CREUSE ? 2
                                                                      : 3;
                EXPECT_DOUBLE_EQ(courbe.GetDoses().front(), section * 10000 + bloc * 1000 + 100);
                EXPECT_DOUBLE_EQ(courbe.GetDoses().back(),
                                 section * 10000 + bloc * 1000 + 100 - 29);
                // The ratio 0.300 / 0.010 = 30 is checked because it does not depend on the unit
                // the reader returns.
                EXPECT_NEAR(courbe.GetEpaisseurs().back() / courbe.GetEpaisseurs().front(), 30.0,
                            1e-9);
            }
        }
    }
    // A truncated file is refused and leaves no curve file.
    for (const char* f : {"doseprot.dat", "doseelec.dat", "dosephot.dat"})
        SupprimerFichier(dossier + f);
    // This run needs three sections and the file has two. The first two are complete, yet their
    // curves must not be left behind either.
    Ecrire(t.fichierResultats, FichierCourbes(2));
    t.protons = t.electrons = true;
    t.partieElectron = 202;
    FileReponsesTest::Vider();
    EXPECT_FALSE(t.Executer());
    EXPECT_EQ(FileReponsesTest::TextesMontres(),
              (std::vector<std::string>{Texte(85802) + "\n" + t.fichierResultats}));
    for (const char* f : {"doseprot.dat", "doseelec.dat", "dosephot.dat"})
        EXPECT_FALSE(FichierExiste(dossier + f)) << f;
}

}  // namespace
