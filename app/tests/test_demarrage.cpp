// Start-up steps without a window: command line, write test, validation bench, out of memory.
#include "app/tests/EnvironnementTest.h"

#include "app/COrvaneDoc.h"
#include "app/Demarrage.h"
#include "app/TextesProgramme.h"

#include <new>
#include <thread>

namespace {
// Calls the start-up functions one by one, without a window, and reads the messages they would
// show from the recorded list. The validation bench and the out-of-memory handling work through
// callbacks installed beforehand, which would stay in force after a test; those tests therefore
// end by taking out the bench or the new handler.
class DemarrageTest : public EnvironnementShell {};
}  // namespace

TEST(LigneCommande, OnlyTheExactWordRunsTheValidationTests) {
    struct Cas {
        std::vector<std::string> arguments;
        ActionDemarrage action;
        const char* chemin;
    };
    // The arguments after the program name are joined with spaces and judged as one text. A second
    // word thus turns "-autotests" into the path "-autotests x", and a path split at its space is
    // put together again. Upper case does not match, and surrounding quotes are dropped.
    const Cas cas[] = {
        {{"Vostrel"}, ActionDemarrage::Aucune, ""},
        {{"Vostrel", "-autotests"}, ActionDemarrage::TestsAutomatiques, ""},
        {{"Vostrel", "-AUTOTESTS"}, ActionDemarrage::OuvrirModele, "-AUTOTESTS"},
        {{"Vostrel", "-autotests", "x"}, ActionDemarrage::OuvrirModele, "-autotests x"},
        {{"Vostrel", "\"/a b/m.ray\""}, ActionDemarrage::OuvrirModele, "/a b/m.ray"},
        {{"Vostrel", "/a b/m.ray"}, ActionDemarrage::OuvrirModele, "/a b/m.ray"},
        {{"Vostrel", "/data/my", "model.ray"}, ActionDemarrage::OuvrirModele, "/data/my model.ray"},
    };
    for (const Cas& c : cas) {
        // Filled beforehand to show that the path is also emptied when the command line holds
        // none.
        std::string chemin = "stale";
        EXPECT_EQ(AnalyserLigneCommande(TexteLigneCommande(c.arguments), chemin), c.action);
        EXPECT_EQ(chemin, c.chemin);
    }
}

TEST_F(DemarrageTest, WriteTestOfTheUserFolderLeavesNothingBehindOrNamesTheFolder) {
    // A missing folder is created; the test file goes.
    EXPECT_TRUE(TesterEcritureInstallation(etat));
    EXPECT_TRUE(DossierExiste(etat));
    EXPECT_FALSE(FichierExiste(etat + "WrittingTest.out"));
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());

    // A folder that cannot be made (below a file): the message names it.
    ASSERT_TRUE(Ecrire(racine + "fichier", "x"));
    // A plain file stands where the parent folder should be, so the creation fails whatever rights
    // the user has.
    EXPECT_FALSE(TesterEcritureInstallation(racine + "fichier/vostrel/"));
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_EQ(FileReponsesTest::TextesMontres()[0], TexteFormate(6, racine + "fichier/vostrel/"));
    EXPECT_NE(FileReponsesTest::TextesMontres()[0].find(racine + "fichier/vostrel/"),
              std::string::npos);
}

TEST_F(DemarrageTest, ValidationBenchRunsWhenRegistered) {
    COrvaneDoc document(true);
    EnregistrerTestsValidation(nullptr);
    // The return value tells whether a bench was there to run; whether its tests passed comes
    // through the third argument. A failing bench therefore still returns true below.
    EXPECT_FALSE(ExecuterTestsValidation(document, nullptr));
    COrvaneDoc* vu = nullptr;
    EnregistrerTestsValidation([&](COrvaneDoc& d, CMainFrame*) {
        vu = &d;
        return true;
    });
    bool reussis = false;
    EXPECT_TRUE(ExecuterTestsValidation(document, nullptr, &reussis));
    EXPECT_EQ(vu, &document);
    EXPECT_TRUE(reussis);
    EnregistrerTestsValidation([&](COrvaneDoc&, CMainFrame*) { return false; });
    EXPECT_TRUE(ExecuterTestsValidation(document, nullptr, &reussis));
    EXPECT_FALSE(reussis);
    EnregistrerTestsValidation(nullptr);
}

TEST_F(DemarrageTest, OutOfMemoryClosesTheMainWindowOnceThenGivesUp) {
    int fermetures = 0;
    InstallerGestionManqueMemoire([&] {
        ++fermetures;
        return true;
    });
    // Returning normally tells operator new to try the allocation again, which makes sense after
    // the window's closing has freed memory.
    EXPECT_NO_THROW(GestionManqueMemoire());
    EXPECT_EQ(fermetures, 1);
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_EQ(FileReponsesTest::TextesMontres()[0], Texte(36169));
    EXPECT_EQ(FileReponsesTest::TypesMontres()[0] & MB_ICONMASK, MB_ICONERROR);
    // The second call has nothing left to close. It must throw, since a handler that kept
    // returning would make operator new retry without end.
    EXPECT_THROW(GestionManqueMemoire(), std::bad_alloc);
    EXPECT_EQ(fermetures, 1);

    // Installing again also resets the once-only state; here the throw comes at the first call,
    // because the callback reports that nothing was closed.
    InstallerGestionManqueMemoire([] { return false; });  // no main window
    EXPECT_THROW(GestionManqueMemoire(), std::bad_alloc);

    // A fresh installation, so that the throw in the thread is due to the thread and not to a
    // closing already used up.
    InstallerGestionManqueMemoire([&] {
        ++fermetures;
        return true;
    });
    bool leve = false;
    std::thread([&] {
        // Caught inside the thread, because an exception that leaves a thread's function ends the
        // program.
        try {
            GestionManqueMemoire();
        } catch (const std::bad_alloc&) {
            leve = true;
        }
    }).join();
    EXPECT_TRUE(leve);  // a worker never reaches the window
    EXPECT_EQ(fermetures, 1);
    // The installed callback refers to the local counter, so the handler must not outlive this
    // test.
    std::set_new_handler(nullptr);
}
