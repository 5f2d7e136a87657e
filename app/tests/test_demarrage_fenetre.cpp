// The real start-up on a display: the frame shows, the journal and the temporary folder are
// set up, and the program ends cleanly; "-autotests" runs the bench and ends with code 0.
#include "app/tests/EnvironnementTest.h"
#include "controls/tests/BoucleEvenements.h"

#include "app/COrvaneDoc.h"
#include "app/Demarrage.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/COrvaneApp.h"
#include "foundation/CSystemInfo.h"
#include "platform/Registre.h"
#include "platform/Texte.h"

#include <unistd.h>

#include <chrono>

#include <wx/init.h>
#include <wx/weakref.h>

namespace {

// Runs the application's real start and end inside the test process and checks what they leave:
// the exit code, the journal, the temporary folder and the registry. Demarrer does the work of a
// main function and Arreter undoes it; DEMARRAGE_POSSIBLE comes right after Demarrer, to skip the
// case when wxWidgets could not start. The first line of the journal is 1 while the program runs
// and 0 once it has ended normally, so the journal's end is read after the shutdown.
class DemarrageFenetreTest : public EnvironnementShell {
protected:
    // Runs the application's start-up with the arguments; answers OnInit's result.
    bool Demarrer(std::vector<std::string> arguments, const std::string& programme = "Vostrel") {
        // The program name goes in front as argv[0], which the start-up checks.
        arguments.insert(arguments.begin(), programme);
        for (std::string& a : arguments) args.push_back(a.data());
        args.push_back(nullptr);
        argc = static_cast<int>(arguments.size());
        stockes = std::move(arguments);
        // The pointers are taken again from the strings' final place, because moving the vector
        // may leave the earlier ones without a valid owner. Strings, pointers and argc are
        // members, so they outlive this call.
        for (size_t i = 0; i < stockes.size(); ++i) args[i] = stockes[i].data();
        COrvaneApp::BoitesGraphiques() = false;
        app = new COrvaneApp();
        wxApp::SetInstance(app);
        demarre = wxEntryStart(argc, args.data());
        return demarre && wxTheApp->CallOnInit();
    }

    void Arreter(bool initialise) {
        if (!demarre) return;
        // OnExit belongs to a start that succeeded; after an OnInit that answered false, only the
        // library itself is cleaned up.
        if (initialise) wxTheApp->OnExit();
        wxEntryCleanup();
    }

    template <class Pred>
    static bool Attendre(Pred pred, double secondes = 20.0) {
        return AttendreEvenements(pred, secondes);
    }

    // wxWidgets starts once per process: CTest runs each case in its own process.
#define DEMARRAGE_POSSIBLE()                                                       \
    if (!demarre) {                                                                \
        Arreter(false);                                                            \
        GTEST_SKIP() << "wxWidgets was already started and ended in this process"; \
    }

    bool demarre = false;
    int argc = 0;
    std::vector<std::string> stockes;
    std::vector<char*> args;
    COrvaneApp* app = nullptr;  // owned by wxWidgets
};

}  // namespace

TEST_F(DemarrageFenetreTest, StartShowsTheFrameAndTheEndClosesTheJournal) {
    const bool ok = Demarrer({});
    DEMARRAGE_POSSIBLE();
    ASSERT_TRUE(ok);
    // The weak reference becomes null when the window is deleted, which lets the test wait for the
    // deletion without touching a dead pointer.
    wxWeakRef<CMainFrame> frame = app->GetMainFrame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->IsShown());
    ASSERT_NE(app->GetDocument(), nullptr);
    EXPECT_EQ(frame->GetActiveDocument(), app->GetDocument());
    EXPECT_EQ(app->GetDocument()->m_bModelePret, 1);
    EXPECT_EQ(LangueInterface, LANGUE_ANGLAIS);
    // A copy, so that the folder's name is still known after the program has ended and its removal
    // can be checked.
    const std::string dossier = dossierTemporaire;
    // The instance folder in the user's state folder, nothing in the installation.
    EXPECT_EQ(dossier, etat + "Temp1");
    EXPECT_TRUE(DossierExiste(etat + "Temp"));
    EXPECT_FALSE(DossierExiste(installation + "Temp1"));
    EXPECT_FALSE(DossierExiste(installation + "Temp"));
    EXPECT_TRUE(FichierExiste(dossier + "/info.proc"));
    EXPECT_EQ(Contenu("log.txt").substr(0, 2), "1\r");
    int32_t langue = 0;
    EXPECT_TRUE(RegistreLireInt32(cleRegistreApplication, "LanguageUI", langue));

    // Closing only schedules the deletion; the frame goes when events are processed, hence the
    // wait that follows.
    frame->Close(true);
    EXPECT_TRUE(Attendre([&] { return !frame; })) << "the frame was never deleted";
    Arreter(true);
    EXPECT_EQ(COrvaneApp::CodeSortie(), 0);
    const std::string journal = Contenu("log.txt");
    EXPECT_EQ(journal.substr(0, 2), "0\r");
    // The last five characters are "133" and the line end, so this code must be the last thing
    // written to the journal.
    EXPECT_EQ(journal.substr(journal.size() - 5), "133\r\n");
    EXPECT_FALSE(DossierExiste(dossier));
}

TEST_F(DemarrageFenetreTest, AutotestsRunTheBenchAndEndWithCodeZero) {
    bool lance = false;
    EnregistrerTestsValidation([&](COrvaneDoc&, CMainFrame* f) {
        // True only if the bench receives a frame, which shows that it runs after the main window
        // has been created.
        lance = f != nullptr;
        return true;
    });
    // False here does not mean a failure: OnInit answers false because the program has nothing
    // left to do after the bench. The exit code carries the result.
    EXPECT_FALSE(Demarrer({"-autotests"}));
    DEMARRAGE_POSSIBLE();
    Arreter(false);
    // Taken out before the checks, since the callback refers to a local variable.
    EnregistrerTestsValidation(nullptr);
    EXPECT_TRUE(lance);
    EXPECT_EQ(COrvaneApp::CodeSortie(), 0);
    const std::string journal = Contenu("log.txt");
    EXPECT_EQ(journal.substr(0, 2), "0\r");
    // The two codes must stand on consecutive lines, with nothing written between them.
    EXPECT_NE(journal.find("\r\n119\r\n133\r\n"), std::string::npos);
    EXPECT_FALSE(DossierExiste(etat + "Temp1"));
}

TEST_F(DemarrageFenetreTest, AutotestsWithAFailedTestEndWithCodeOne) {
    EnregistrerTestsValidation([](COrvaneDoc&, CMainFrame*) { return false; });
    EXPECT_FALSE(Demarrer({"-autotests"}));
    DEMARRAGE_POSSIBLE();
    Arreter(false);
    EnregistrerTestsValidation(nullptr);
    // Code 1 reports the failed bench, although the start and the end went through as usual.
    EXPECT_EQ(COrvaneApp::CodeSortie(), 1);
    // The run still ended normally: the journal is closed.
    EXPECT_EQ(Contenu("log.txt").substr(0, 2), "0\r");
}

TEST_F(DemarrageFenetreTest, UnwritableInstallationEndsTheStartWithCodeOne) {
    ::setenv("VOSTREL_INSTALL_DIR", (racine + "nowhere/").c_str(), 1);
    // The folder named in the variable was never created, so the start stops at the resources,
    // before the journal is opened.
    EXPECT_FALSE(Demarrer({}));
    DEMARRAGE_POSSIBLE();
    Arreter(false);
    EXPECT_EQ(COrvaneApp::CodeSortie(), 1);
    ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
    EXPECT_NE(FileReponsesTest::TextesMontres()[0].find("is not able to load resource DLL"),
              std::string::npos);
    EXPECT_FALSE(FichierExiste("log.txt"));
}

TEST_F(DemarrageFenetreTest, StartedUnderAnotherNameTheProgramSaysSoAndEnds) {
    // The file name decides, not the folder: Vostrel2 is refused here, while VostrelDebug under
    // another path is accepted in the last test.
    EXPECT_FALSE(Demarrer({}, "/opt/tools/Vostrel2"));
    DEMARRAGE_POSSIBLE();
    Arreter(false);
    EXPECT_EQ(COrvaneApp::CodeSortie(), 1);
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_EQ(FileReponsesTest::TextesMontres()[0],
              "Vostrel does not recognise the name of its own program file.");
    EXPECT_FALSE(FichierExiste("log.txt"));
    EXPECT_FALSE(DossierExiste(installation + "Temp1"));
}

// On an installation of internal use the start purges the register of computations of the
// instances that have ended, keeping the entries of the running ones (this one).
TEST_F(DemarrageFenetreTest, StartPurgesTheComputationsOfEndedInstances) {
    ASSERT_TRUE(CreerCleRegistreApplication());
    ASSERT_TRUE(RegistreEcrireTexte(cleRegistreApplication, "Internal", CodeUsageInterne()));
    // An entry's name ends with the process number of its instance. This process is certainly
    // running, while 2147483000 lies far above the numbers that Linux gives out, so that instance
    // counts as ended.
    const std::string vivant = "Calcul" + std::to_string(::getpid()), fini = "Calcul2147483000";
    for (const std::string& n : {vivant, fini})
        ASSERT_TRUE(RegistreEcrireTexte(cleRegistreApplication + "\\" + n, "Model", "Plate"));
    // The entries must be in place before this call, as the purge takes place during the start.
    const bool ok = Demarrer({}, "/usr/local/bin/VostrelDebug");
    DEMARRAGE_POSSIBLE();
    ASSERT_TRUE(ok);
    EXPECT_TRUE(RegistreCleExiste(cleRegistreApplication + "\\" + vivant));
    EXPECT_FALSE(RegistreCleExiste(cleRegistreApplication + "\\" + fini));
    wxWeakRef<CMainFrame> frame = app->GetMainFrame();
    ASSERT_TRUE(frame);
    frame->Close(true);
    EXPECT_TRUE(Attendre([&] { return !frame; }));
    Arreter(true);
}
