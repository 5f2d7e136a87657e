// The usage journal: start and clean end, crash detection, two instances, dropped entries,
// and the conversion of a kept journal into readable text.
#include "app/tests/EnvironnementTest.h"

#include "app/CAction.h"

#include <climits>
#include <memory>
#include <regex>

namespace {

// Checks CAction through the files it leaves in the current folder. Building one with false as
// second argument opens a journal, AjouterAction adds an entry to it, and destruction closes it,
// so several tests put the object in an inner block and read the files after it. With true no
// journal is opened, and the conversion tests use that form to turn a planted sendlog.txt into
// convertedFile.txt. The first character of a journal carries its state: 1 while running, 0 once
// closed.
class JournalTest : public EnvironnementShell {};

// Entries of a journal: one a line, each ended by CR-LF.
std::vector<std::string> Entrees(const std::string& contenu) {
    std::vector<std::string> e;
    size_t debut = 0;
    // For "1\r\n29\r\n" the ends are found at 1 and 5, so debut goes 0, 3, 7 and finishes at the
    // size. Text after the last CR-LF is not returned; it leaves debut short of the size and fails
    // the check below.
    for (size_t fin; (fin = contenu.find("\r\n", debut)) != std::string::npos; debut = fin + 2)
        e.push_back(contenu.substr(debut, fin - debut));
    EXPECT_EQ(debut, contenu.size()) << "the journal ends in the middle of an entry";
    // A lone CR or LF does not split entries above, so it would still be inside one here.
    for (const std::string& x : e)
        EXPECT_EQ(x.find_first_of("\r\n"), std::string::npos) << "an entry holds a line end: " << x;
    return e;
}

}  // namespace

TEST_F(JournalTest, RunIsMarkedRunningThenCleanlyClosed) {
    {
        CAction action(nullptr, false);
        ASSERT_TRUE(action.JournalOuvert());
        EXPECT_EQ(action.NomJournal(), "log.txt");
        const auto pendant = Entrees(Contenu("log.txt"));
        // Read while the object is alive: only the state and the start date are there.
        ASSERT_EQ(pendant.size(), 2u);
        EXPECT_EQ(pendant[0], "1");
        EXPECT_TRUE(
            std::regex_match(pendant[1], std::regex(R"(\d\d/[A-Z][a-z]+/\d{4} - \d\d:\d\d:\d\d)")))
            << pendant[1];
        for (const char* code : {"6", "29", "44", "54"}) action.AjouterAction(code);
    }
    const std::string fin = Contenu("log.txt");
    const auto entrees = Entrees(fin);
    // State, date, the four codes and the 133 added on destruction make 7. The state went from 1
    // to 0 in place, without an entry of its own.
    ASSERT_EQ(entrees.size(), 7u);
    EXPECT_EQ(entrees[0], "0");
    EXPECT_EQ(std::vector<std::string>(entrees.begin() + 2, entrees.end()),
              (std::vector<std::string>{"6", "29", "44", "54", "133"}));
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
    EXPECT_FALSE(FichierExiste("sendlog.txt"));
}

TEST_F(JournalTest, JournalLeftRunningIsKeptAsSendlogWithOneMessage) {
    // These entries end with a lone CR, which Entrees would not split, so the kept file is
    // compared whole.
    const std::string plante = "1\r01/March/2026 - 10:00:00\r29\r";
    ASSERT_TRUE(EcrireFichierAtomique("log.txt", plante));
    // An earlier sendlog.txt must be replaced, neither blocking the move nor being appended to.
    ASSERT_TRUE(EcrireFichierAtomique("sendlog.txt", "older one"));
    {
        CAction action(nullptr, false);
        EXPECT_EQ(action.NomJournal(), "log.txt");
    }
    EXPECT_EQ(Contenu("sendlog.txt"), plante);
    const auto textes = FileReponsesTest::TextesMontres();
    ASSERT_EQ(textes.size(), 1u);
    // The box names the kept file where it is: the current folder, not the installation.
    char dossier[PATH_MAX];
    ASSERT_NE(::getcwd(dossier, sizeof dossier), nullptr);
    const std::string garde = std::string(dossier) + "/sendlog.txt";
    EXPECT_NE(textes[0].find(garde), std::string::npos) << textes[0];
    EXPECT_TRUE(FichierExiste(garde));
    // The block has ended, so this is the new run's journal, already closed.
    EXPECT_EQ(Contenu("log.txt")[0], '0');
}

TEST_F(JournalTest, WhichJournalIsMovedAtStart) {
    struct Cas {
        const char* nom;
        const char* log;  // nullptr: no file
        const char* log2;
        const char* attenduEnvoi;  // content of sendlog.txt afterwards, nullptr: none
        const char* attenduLog2;   // log2.txt afterwards, nullptr: gone
    };
    // In each row the state is the first character of the planted text. With "7" in log.txt
    // nothing moves, although log2.txt starts with 1; with "x" or an empty log.txt, log2.txt is
    // examined and moved.
    const Cas cas[] = {
        {"clean log, crashed log2", "0\rA\r133\r", "1\rB\r", "1\rB\r", nullptr},
        {"both crashed: only log moves", "1\rA\r", "1\rB\r", "1\rA\r", "1\rB\r"},
        {"digit 2 to 9: log2 not examined", "7\rA\r", "1\rB\r", nullptr, "1\rB\r"},
        {"empty log, crashed log2", "", "1\rB\r", "1\rB\r", nullptr},
        {"not a digit counts as 0", "x\rA\r", "1\rB\r", "1\rB\r", nullptr},
        {"no log, crashed log2", nullptr, "1\rB\r", "1\rB\r", nullptr},
        {"no journal at all", nullptr, nullptr, nullptr, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case leaves a closed log.txt behind, which would otherwise stand in for the missing
        // one in the rows with nullptr.
        for (const char* f : {"log.txt", "log2.txt", "sendlog.txt"}) SupprimerFichier(f);
        FileReponsesTest::Vider();
        // An empty string still creates a file of no length, a different case from nullptr.
        if (c.log) ASSERT_TRUE(EcrireFichierAtomique("log.txt", std::string(c.log)));
        if (c.log2) ASSERT_TRUE(EcrireFichierAtomique("log2.txt", std::string(c.log2)));
        {
            CAction action(nullptr, false);
            EXPECT_EQ(action.NomJournal(), "log.txt");
        }
        if (c.attenduEnvoi) EXPECT_EQ(Contenu("sendlog.txt"), c.attenduEnvoi);
        else EXPECT_FALSE(FichierExiste("sendlog.txt"));
        // One message when a journal was moved, none otherwise.
        EXPECT_EQ(FileReponsesTest::TextesMontres().size(), c.attenduEnvoi ? 1u : 0u);
        if (c.attenduLog2) EXPECT_EQ(Contenu("log2.txt"), c.attenduLog2);
        else EXPECT_FALSE(FichierExiste("log2.txt"));
    }
}

TEST_F(JournalTest, SecondInstanceWritesLog2AndThirdHasNoJournal) {
    // Held by pointer so that reset() can close it at a chosen point, after the two others are
    // gone.
    auto premiere = std::make_unique<CAction>(nullptr, false);
    ASSERT_EQ(premiere->NomJournal(), "log.txt");
    {
        CAction seconde(nullptr, false);
        EXPECT_EQ(seconde.NomJournal(), "log2.txt");
        CAction troisieme(nullptr, false);
        EXPECT_FALSE(troisieme.JournalOuvert());
        seconde.AjouterAction("45");
    }
    // The running first journal (marked "1") was not taken for a crash.
    EXPECT_FALSE(FichierExiste("sendlog.txt"));
    const auto log2 = Entrees(Contenu("log2.txt"));
    // State, date, 45 and the closing 133.
    ASSERT_EQ(log2.size(), 4u);
    EXPECT_EQ(log2[0], "0");
    EXPECT_EQ(log2[2], "45");
    EXPECT_EQ(Contenu("log.txt")[0], '1');
    premiere.reset();
    EXPECT_EQ(Contenu("log.txt")[0], '0');
}

TEST_F(JournalTest, ChangeOfCurrentFolderLosesNoEntryAndAGoneJournalTakesNone) {
    CAction action(nullptr, false);
    const std::string ailleurs = racine + "ailleurs";
    ASSERT_TRUE(CreerDossiers(ailleurs));
    ASSERT_EQ(::chdir(ailleurs.c_str()), 0);
    // The entry must reach the journal opened in the first folder, though the current folder is
    // now another.
    action.AjouterAction("44");
    ASSERT_EQ(::chdir(courant.c_str()), 0);
    action.AjouterAction("45");
    const auto entrees = Entrees(Contenu("log.txt"));
    // No 133 yet, as the object is still alive: state, date, 44 and 45.
    ASSERT_EQ(entrees.size(), 4u);
    EXPECT_EQ(entrees[2], "44");
    EXPECT_EQ(entrees[3], "45");
    EXPECT_FALSE(FichierExiste(ailleurs + "/log.txt"));
    // A journal file removed meanwhile takes no entry (and is not created again).
    ASSERT_TRUE(SupprimerFichier(courant + "log.txt"));
    action.AjouterAction("46");
    EXPECT_FALSE(FichierExiste(courant + "log.txt"));
}

TEST_F(JournalTest, SecondaryDocumentKeepsNoJournal) {
    {
        CAction action(nullptr, true);
        EXPECT_FALSE(action.JournalOuvert());
        // Adding an entry without an open journal must create no file.
        action.AjouterAction("1");
    }
    EXPECT_FALSE(FichierExiste("log.txt"));
    EXPECT_FALSE(FichierExiste("log2.txt"));
}

TEST_F(JournalTest, LegendRowsHaveTheirSeparatorsAndNames) {
    // One-digit codes take two tabs before the colon and longer ones a single tab, except 133,
    // which has two.
    EXPECT_EQ(CAction::LigneLegende(1), "Code 1 \t\t: OnViewListe");
    EXPECT_EQ(CAction::LigneLegende(9), "Code 9 \t\t: OnSelChangeComboMat");
    EXPECT_EQ(CAction::LigneLegende(10), "Code 10 \t: OnChangeEditNom");
    EXPECT_EQ(CAction::LigneLegende(98), "Code 98 \t: OnImportStep");
    EXPECT_EQ(CAction::LigneLegende(132), "Code 132 \t: OnConvertSendLog");
    EXPECT_EQ(CAction::LigneLegende(133), "Code 133 \t\t: Destruction de classe d'historique ");
    EXPECT_EQ(CAction::LigneLegende(134), "Code 134 \t: DeplacerComposantSelectionne ");
    EXPECT_EQ(CAction::LigneLegende(135), "Code 135 \t: OnImportGdml ");
    // Codes run from 1 to 135; a number just outside gives an empty row.
    EXPECT_EQ(CAction::LigneLegende(0), "");
    EXPECT_EQ(CAction::LigneLegende(136), "");
}

TEST_F(JournalTest, ConversionWritesOneLegendRowPerCode) {
    ASSERT_TRUE(EcrireFichierAtomique(
        "sendlog.txt", std::string("0\r14/December/2026 - 09:12:03\r6\r136\r133\r")));
    CAction action(nullptr, true);
    ASSERT_TRUE(action.ConvertirJournal());
    // 136 has no legend row, so it is written as unknown and the conversion goes on to 133. The
    // \xC3\xA9 pair is the UTF-8 form of an accented e.
    EXPECT_EQ(Contenu("convertedFile.txt"),
              "Kelmora termin\xC3\xA9 correctement\r\n"
              "Date d'utilisation : 14/December/2026 - 09:12:03\r\n"
              "\r\nDEBUT DE L'HISTORIQUE\r\n\r\n"
              "Code 6 \t\t: OnRafraichirArbre\r\n"
              "Code inconnu : 136\r\n"
              "Code 133 \t\t: Destruction de classe d'historique \r\n"
              "\r\nFIN DE L'HISTORIQUE\r\n");
}

TEST_F(JournalTest, ConversionOfACrashedJournalAndOfOddWords) {
    // Far more digits than an int holds: the result is clamped to 2147483647, in one row rather
    // than several.
    const std::string long_mot(2000, '7');
    ASSERT_TRUE(EcrireFichierAtomique(
        "sendlog.txt", "1\r01/May/2026 - 08:00:00\r29\r" + long_mot + "\r12abc\rxyz\r45\r"));
    CAction action(nullptr, true);
    ASSERT_TRUE(action.ConvertirJournal());
    // The overlong word is one number (clamped), "12abc" reads 12, "xyz" reads 0 and ends.
    EXPECT_EQ(Contenu("convertedFile.txt"),
              "Kelmora termin\xC3\xA9 incorrectement\r\n"
              "Date d'utilisation : 01/May/2026 - 08:00:00\r\n"
              "\r\nDEBUT DE L'HISTORIQUE\r\n\r\n"
              "Code 29 \t: OnInsererBoite\r\n"
              "Code inconnu : 2147483647\r\n"
              "Code 12 \t: OnChangeEditDensite\r\n"
              "\r\nFIN DE L'HISTORIQUE\r\n");
    // The conversion leaves its source in place. The 45 after "xyz" has no row, since the 0
    // stopped the reading.
    EXPECT_TRUE(FichierExiste("sendlog.txt"));
}

TEST_F(JournalTest, ConversionWithoutSendlogLeavesAnEmptyFile) {
    CAction action(nullptr, true);
    // The output file exists even on failure, so its presence alone does not show that a
    // conversion succeeded.
    EXPECT_FALSE(action.ConvertirJournal());
    ASSERT_TRUE(FichierExiste("convertedFile.txt"));
    EXPECT_EQ(TailleFichier("convertedFile.txt"), 0);
}
