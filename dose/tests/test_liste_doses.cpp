// The detector dose list read from each kind of result file, and the damaged files each refused
// with one message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dose/ListeDoses.h"
#include "model/CComposant.h"
#include "model/tests/OutilsComposants.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/tests/FixtureFichiers.h"
#include "sector_analysis/tests/BancSecteurs.h"

namespace {

using essai::Feuille;

// Feeds LireListeDoses small texts of five result formats and checks the genre, unit, rows and
// columns it fills in ListeDoses. The ListeDosesTest fixture writes a text to a file and hands its
// path to the reader, while SilenceMessages counts the messages raised. Damaged texts go the same
// way and must leave the default state. Further tests read a file produced by CRayTracing, pick
// the file to open first, and match GRAS rows with the elements of a component tree. The names
// below are the model's detectors 1 to 3.
const std::vector<std::string> kNoms = {"alpha", "beta", "gamma"};

// The byte 0xB0 is the degree sign in Latin-1, not valid UTF-8 by itself, so the reader has to
// cope with it. The unit comes from the second header row.
const char* const kRayTracing =
    "# ==========\n"
    "# TOTAL IONIZING DOSE CALCULATION RESULTS\n"
    "#  N\xB0  |   Total Dose |   Name   |\n"
    "#      |    krad (Si) |\n"
    "   1  |  1.234e+001  | alpha |\n"
    "   2  |  5.000e-001  | beta |\n"
    "\n";

// Detector numbers are gathered over several DETECT lines and paired in order with the doses,
// which also run over several lines: 12300 rad goes to 1, 4500 to 3 and 99 to 7.
const char* const kNovice =
    "c  NOVICE adjoint run\n"
    "c  DETECT : 1   DETECT : 3\n"
    "c  DETECT : 7\n"
    "c  solid sphere results in rad\n"
    " 12300.0  4500.0\n"
    " 99.0\n"
    "\n";

// The literals are split after \xB0 because a hexadecimal escape would swallow the digit that
// follows. Row 2 carries the degree sign in UTF-8, the others in one byte.
const char* const kResume =
    "Dose summary\n"
    "DETECTEUR N\xB0"
    "1: 12.3 krad   10.0  board A\n"
    "DETECTEUR N\xC2\xB0"
    "2: 4.5 krad\n"
    "DETECTEUR N\xB0"
    "3: 7.0 krad   TBD  probe\n"
    "\n";

// Fields are separated by #, the last two being the design value and the total. Detector 5 leaves
// the design value empty, which is listed as "---".
const char* const kRapport =
    "Detector # | Parts | Type | Package | Manufacturer | Report | Design | Total\n"
    "DETECTEUR N\xB0"
    "2#U1#ADC#SO8#Acme#R-12#30.0#12.5\n"
    "DETECTEUR N\xB0"
    "5#U2#DAC#SO8#Acme#R-13##3.25\n";

// Two spellings of the module lines, quoted and bare. The second module has no dose, and its
// number 3 must not pass to the third.
const char* const kGras =
    "GRAS DOSE ANALYSIS MODULE\n"
    "'MODULE NAME', 0, 'Dose1'\n"
    "'Total Dose', 'rad', 1.5e+02, 0.3\n"
    "GRAS DOSE ANALYSIS MODULE\n"
    "NAME, 3, shield&&2\n"
    "no dose here\n"
    "GRAS DOSE ANALYSIS MODULE\n"
    "NAME, 2, shield&&2\n"
    "Dose, rad, 2.25, 0.1\n";

class ListeDosesTest : public TestFichiersTexte {
protected:
    ListeDosesTest() : TestFichiersTexte("liste_doses") {}
};

}  // namespace

TEST_F(ListeDosesTest, EachReaderGivesItsRowsUnitAndLabels) {
    struct Cas {
        const char* nom;
        const char* contenu;
        int genre;
        const char* unite;
        std::vector<std::array<std::string, 3>> lignes;
    };
    // Labels differ by format: detector 7 has no name in kNoms and shows its number alone, while
    // the summary takes names from the file, so its row 2 stays "2 - " and not "2 - beta". NOVICE
    // output is in rad and listed in krad with one decimal: 99 rad becomes 0.1.
    const Cas cas[] = {
        {"r_dose.dat",
         kRayTracing,
         ListeDoses::RAY_TRACING,
         "krad",
         {{"1 - alpha", "1.234e+001", "---"}, {"2 - beta", "5.000e-001", "---"}}},
        {"m_efkout.new",
         kNovice,
         ListeDoses::NOVICE_SORTIE,
         "krad",
         {{"1 - alpha", "12.3", "---"}, {"3 - gamma", "4.5", "---"}, {"7", "0.1", "---"}}},
        {"resuDose.dat",
         kResume,
         ListeDoses::NOVICE_RESUME,
         "krad",
         {{"1 - board A", "12.3", "10.0"}, {"2 - ", "4.5", "---"}, {"3 - probe", "7.0", "TBD"}}},
        {"reportDose.dat",
         kRapport,
         ListeDoses::NOVICE_RAPPORT,
         "krad",
         {{"2 - beta", "12.5", "30.0"}, {"5", "3.25", "---"}}},
        // A module without a dose line is not listed.
        {"gras.csv",
         kGras,
         ListeDoses::GRAS,
         "rad",
         {{"Dose1", "150.000000", "---"}, {"shield&&2", "2.250000", "---"}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        SilenceMessages silence;
        ListeDoses l;
        ASSERT_TRUE(LireListeDoses(Fichier(c.nom, c.contenu), kNoms, l));
        // A file that reads well must not raise a message.
        EXPECT_EQ(silence.NombreRetenus(), 0u);
        EXPECT_EQ(l.genre, c.genre);
        EXPECT_EQ(l.unite, c.unite);
        EXPECT_EQ(l.lignes, c.lignes);
        ASSERT_EQ(l.colonnes.size(), 3u);
        // This title stays in krad even for the GRAS file, whose doses are in rad.
        EXPECT_EQ(l.colonnes[2].titre, Texte(34206) + " (krad)");
    }
    ListeDoses l;
    ASSERT_TRUE(LireListeDoses(Fichier("r.dat", kRayTracing), kNoms, l));
    EXPECT_EQ(l.colonnes[1].titre, Texte(34205) + " (krad)");
    EXPECT_EQ(l.Libelle(0), "[ 12.3 krad ]");
    // Takes a row and the number of detectors, and returns an index from 0: row 1 holds detector
    // 2, hence 1. A row past the end gives -1.
    EXPECT_EQ(l.DetecteurDeLigne(1, 3), 1);
    EXPECT_EQ(l.DetecteurDeLigne(1, 1), -1);  // beyond the model's detectors
    EXPECT_EQ(l.DetecteurDeLigne(5, 3), -1);
}

TEST_F(ListeDosesTest, UnitsAreTakenCaseSensitivelyAndBadRowsSkipped) {
    struct Cas {
        const char* entete;
        const char* unite;
    };
    // Case matters, as mrad and Mrad are a factor of 1e9 apart. The one-byte micro sign comes back
    // in UTF-8, and an unknown unit falls back to rad.
    for (const Cas& c : {Cas{"#      |    mrad (Si) |\n", "mrad"}, Cas{"#  |  Mrad |\n", "Mrad"},
                         Cas{"#  |  \xB5rad |\n", "\xC2\xB5rad"}, Cas{"#  |  Gy |\n", "rad"}}) {
        ListeDoses l;
        // Detector numbers 0 and 100001 are out of range; their rows are dropped without failing
        // the file, so the row of detector 3 is left.
        const std::string t = std::string("# head\n") + c.entete +
                              "   0  |  1.0e+000  | zero |\n"
                              "100001|  1.0e+000  | big |\n"
                              "   3  |  2.0e+000  | three |\n";
        ASSERT_TRUE(LireListeDoses(Fichier("u.dat", t), kNoms, l)) << c.unite;
        EXPECT_EQ(l.unite, c.unite);
        ASSERT_EQ(l.lignes.size(), 1u);
        EXPECT_EQ(l.cles[0], "3");
    }
}

// Damaged files of each kind: one message 34204, default columns, no row.
TEST_F(ListeDosesTest, DamagedFilesFailWithOneMessage) {
    // A null text means that the file is not created. The two efkout files with a dose too few or
    // too many show that the counts must match, and rapport.dat that one stray line after a good
    // row refuses the whole file.
    const char* const cas[][2] = {
        {"vide.dat", ""},
        {"blanc.dat", "\n   \n"},
        {"sans_barres.dat", "# head\n#  krad\n 1  1.0e+000  alpha\n"},
        {"court_efkout.new", "c DETECT : 1 DETECT : 2\nc solid sphere\n 12.0\n"},
        {"long_efkout.new", "c DETECT : 1\nc solid sphere\n 12.0 13.0\n"},
        {"sans_fin_efkout.new", "c DETECT : 1\n 12.0\n"},
        {"resuDose.dat",
         "summary\nDETECTEUR N\xB0"
         "0: 1.0 krad\n"},
        {"resu_grand.dat",
         "summary\nDETECTEUR N\xB0"
         "100001: 1.0 krad\n"},
        {"rapport.dat",
         "Detector #\nDETECTEUR N\xB0"
         "2#U1#ADC#SO8#Acme#R#30.0#12.5\nother line\n"},
        {"rapport_court.dat",
         "Detector #\nDETECTEUR N\xB0"
         "2#U1#30.0\n"},
        {"inconnu.dat", "hello\nworld\n"},
        {"gras.csv", "a,b,c\n1,2,3\n"},
        {"absent.dat", nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c[0]);
        const std::string chemin = c[1] != nullptr ? Fichier(c[0], c[1]) : dossier_ + c[0];
        SilenceMessages silence;
        ListeDoses l;
        EXPECT_FALSE(LireListeDoses(chemin, kNoms, l));
        EXPECT_EQ(silence.NombreRetenus(), 1u);
        // A failed read leaves no partial result: the genre is AUCUN and the rows and keys are
        // empty, yet the three columns exist so that a list can still be shown.
        EXPECT_EQ(l.genre, ListeDoses::AUCUN);
        EXPECT_TRUE(l.lignes.empty());
        EXPECT_TRUE(l.cles.empty());
        ASSERT_EQ(l.colonnes.size(), 3u);
        EXPECT_EQ(l.colonnes[0].largeur, 190);
    }
}

// The engine's own total-dose file lists its detectors with the doses it wrote.
TEST_F(ListeDosesTest, TheEnginesDoseFileIsListed) {
    banc::Banc b("liste_doses_moteur");
    b.modele.Element(Feuille(CComposant::Boite, 6, 4, 30));
    b.modele.Finir();
    ParametresSecteurs p = b.Parametres({CDPoint(0, 0, 0), CDPoint(0, 0, 3)}, 4, 8);
    CRayTracing e;
    e.parametres = p;
    ASSERT_TRUE(e.LancerCalculSansDialogue(nullptr)) << e.erreur;
    ListeDoses l;
    ASSERT_TRUE(LireListeDoses(p.cheminDose, {"Det 1", "Det 2"}, l));
    // A second reader, from the test bench, gives the expected rows, so the comparison does not
    // rest on LireListeDoses alone.
    const std::vector<banc::LigneDose> ecrites = banc::LireDoses(p.cheminDose);
    // Stops here on a mismatch, as the loop indexes both vectors with the same i.
    ASSERT_EQ(l.doses.size(), ecrites.size());
    for (size_t i = 0; i < ecrites.size(); ++i) {
        EXPECT_DOUBLE_EQ(l.doses[i], ecrites[i].dose);
        EXPECT_EQ(l.lignes[i][0], Format("%d - %s", ecrites[i].numero, ecrites[i].nom.c_str()));
    }
}

TEST(FichierInitialListeDoses, TakesTheFirstExistingCandidate) {
    // Neither file lies in /m/ray, so the search has to go on to the Sigma folder.
    const std::vector<std::string> presents = {"/m/Sigma/rapportDose.dat", "/m/Sigma/resuDose.dat"};
    // Existence is asked through a function, so the paths need not exist on disk.
    const auto existe = [&](const std::string& c) {
        return std::find(presents.begin(), presents.end(), c) != presents.end();
    };
    // The flag decides whether the report file is a candidate: with false it is passed over
    // although it exists, and the summary is taken.
    EXPECT_EQ(FichierInitialListeDoses("/m/mod.orv", "", true, existe), "/m/Sigma/rapportDose.dat");
    EXPECT_EQ(FichierInitialListeDoses("/m/mod.orv", "", false, existe), "/m/Sigma/resuDose.dat");
    // With every path present, the answer is the first candidate, the dose file in the ray folder.
    const auto tout = [](const std::string&) { return true; };
    EXPECT_EQ(FichierInitialListeDoses("/m/mod.orv", "", false, tout), "/m/ray/mod_dose.dat");
    EXPECT_EQ(FichierInitialListeDoses("/m/mod.orv", "/m/ray/mod_sector.dat", false, tout),
              "/m/ray/mod_dose.dat");
    EXPECT_EQ(
        FichierInitialListeDoses("/m/mod.orv", "", false, [](const std::string&) { return false; }),
        "");
}

// A GRAS row names its volume up to "&&" and picks one of the elements of that name by its
// identifier; the row's dose labels it in the file's unit.
TEST_F(ListeDosesTest, AGrasRowPicksTheElementOfItsNameAndIdentifier) {
    ListeDoses l;
    ASSERT_TRUE(LireListeDoses(Fichier("g.csv", kGras), kNoms, l));
    EXPECT_EQ(l.colonnes[1].titre, Texte(34205) + " (rad)");
    EXPECT_EQ(l.identifiants, (std::vector<int>{0, 2}));
    // 2.25 is exact in binary, and printing one decimal rounds the tie to the even digit, giving
    // 2.2.
    EXPECT_EQ(l.Libelle(1), "[ 2.2 rad ]");
    EXPECT_EQ(l.NomVolumeGras(0), "Dose1");
    EXPECT_EQ(l.NomVolumeGras(1), "shield");
    // Row 2 does not exist; the answer is an empty name, not an access past the end.
    EXPECT_EQ(l.NomVolumeGras(2), "");
    EXPECT_EQ(l.DetecteurDeLigne(0, 3), -1);  // a GRAS row names no detector

    CComposant racine(CComposant::Structure, 0, "Root");
    CComposant* dose1 = Ajouter(racine, CComposant::Element, "Dose1");
    CComposant* s1 = Ajouter(racine, CComposant::Element, "shield");
    Ajouter(racine, CComposant::Structure, "shield");  // not an element
    // The second element named shield, but the third child of that name: the structure before it
    // must not be counted.
    CComposant* s2 = Ajouter(racine, CComposant::Element, "shield");
    struct Cas {
        int identifiant;
        CComposant* attendu;
    };
    // The identifier is a rank from 1 among the elements of that name: 2 gives s2. With 0, 3 or
    // -2, which match no rank, the first one is taken.
    for (const Cas& c : {Cas{2, s2}, Cas{1, s1}, Cas{0, s1}, Cas{3, s1}, Cas{-2, s1}}) {
        l.identifiants[1] = c.identifiant;
        EXPECT_EQ(l.ElementGras(1, &racine), c.attendu) << c.identifiant;
    }
    EXPECT_EQ(l.ElementGras(0, &racine), dose1);
    CComposant vide(CComposant::Structure, 0, "Empty");
    // A tree without an element of that name gives a null pointer, which callers have to expect.
    EXPECT_EQ(l.ElementGras(1, &vide), nullptr);
    // A name starting with "&&" is not cut.
    l.cles[1] = "&&x";
    // Cutting at position 0 would leave an empty name, so the key is kept whole.
    EXPECT_EQ(l.NomVolumeGras(1), "&&x");
}
