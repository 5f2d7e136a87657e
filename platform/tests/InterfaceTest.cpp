/*
 * Checks the message layer in its two modes: headless, where boxes answer from a queue or by their
 * default button and are recorded, and with an installed handler that receives the calls instead.
 * Handler, answer queue and records are shared by the whole process, so the fixture resets them
 * around each test. Later tests cover work passed between threads: tasks posted to the calling
 * loop, boxes opened concurrently, and boxes held back on one thread and replayed afterwards.
 */
#include "platform/Interface.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

class Interface : public ::testing::Test {
protected:
    void SetUp() override {
        InstallerGestionnaireInterface(nullptr);
        FileReponsesTest::Vider();
    }
    // The handlers installed by the tests are local objects, so the pointer has to be withdrawn
    // before anything else uses the layer.
    void TearDown() override {
        InstallerGestionnaireInterface(nullptr);
        FileReponsesTest::Vider();
    }
};

// MB_DEFBUTTON2 and MB_DEFBUTTON3 choose by position among the box's buttons: in MB_YESNO the
// second is No, in MB_ABORTRETRYIGNORE the third is Ignore.
TEST_F(Interface, HeadlessBoxAnswersItsDefaultButton) {
    struct Cas {
        int type;
        int reponse;
    } cas[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
        {MB_RETRYCANCEL, IDRETRY},
        {MB_OK | MB_DEFBUTTON3, IDOK},  // no third button: the first
    };
    // Headless boxes print their text on the error stream; capturing it keeps the test report
    // readable.
    testing::internal::CaptureStderr();
    for (const Cas& c : cas)
        EXPECT_EQ(BoiteMessage("question", c.type), c.reponse) << std::hex << c.type;
    testing::internal::GetCapturedStderr();
}

TEST_F(Interface, QueuedAnswersAndRecordedTexts) {
    // Neither queued answer is its box's default (Yes, then OK), so getting them back proves that
    // the queue comes first and is taken in order.
    FileReponsesTest::Ajouter(IDNO);
    FileReponsesTest::Ajouter(IDCANCEL);
    testing::internal::CaptureStderr();
    EXPECT_EQ(BoiteMessage("Save the model?", MB_YESNOCANCEL, MB_ICONQUESTION), IDNO);
    EXPECT_EQ(BoiteMessage("Really?", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(BoiteMessage("Done", MB_OK, MB_ICONINFORMATION, "Vostrel"),
              IDOK);  // queue empty: default
    const std::string sortie = testing::internal::GetCapturedStderr();
    EXPECT_EQ(FileReponsesTest::TextesMontres(),
              (std::vector<std::string>{"Save the model?", "Really?", "Done"}));
    // The icon argument is combined into the recorded type. MB_OK is 0, so the third type is the
    // icon alone.
    EXPECT_EQ(
        FileReponsesTest::TypesMontres(),
        (std::vector<int>{MB_YESNOCANCEL | MB_ICONQUESTION, MB_OKCANCEL, MB_ICONINFORMATION}));
    EXPECT_NE(sortie.find("Save the model?"), std::string::npos);
    EXPECT_NE(sortie.find("[information: Vostrel] Done"), std::string::npos);
}

// Logs each call as one line, so a test can compare the calls, their arguments and their order at
// once. It does not override Poster, which the task test relies on.
struct GestionnaireEssai : GestionnaireInterface {
    std::vector<std::string> journal;
    int BoiteMessage(const std::string& texte, const std::string& titre, int type) override {
        journal.push_back("box " + texte + " " + std::to_string(type));
        return IDRETRY;
    }
    void TexteStatut(const std::string& t) override { journal.push_back("status " + t); }
    void ProgressionDebut(int a, int b) override {
        journal.push_back("begin " + std::to_string(a) + " " + std::to_string(b));
    }
    void ProgressionPosition(int p) override { journal.push_back("pos " + std::to_string(p)); }
    void ProgressionFin() override { journal.push_back("end"); }
    void PomperMessages() override { journal.push_back("pump"); }
};

TEST_F(Interface, InstalledHandlerReceivesEverything) {
    GestionnaireEssai g;
    // The layer is given a pointer to this local object, which must stay alive for as long as it
    // is installed.
    InstallerGestionnaireInterface(&g);
    EXPECT_TRUE(InterfaceGraphique());
    EXPECT_EQ(BoiteMessage("x", MB_RETRYCANCEL, MB_ICONWARNING), IDRETRY);
    TexteStatut("Computing");
    ProgressionDebut(0, 25);
    // Setting the step reaches no handler method: it leaves no line in the journal and shows only
    // in the positions that follow.
    ProgressionPas(10);
    ProgressionAvancer();
    ProgressionAvancer();
    ProgressionAvancer();  // clamped to the end of the range
    // Below the range, so the handler gets the lower bound, 0.
    ProgressionPosition(-4);
    ProgressionFin();
    PomperMessages();
    // 53 is MB_RETRYCANCEL (5) plus MB_ICONWARNING (48). The three advances give 10, 20, then 25
    // in place of 30.
    EXPECT_EQ(g.journal,
              (std::vector<std::string>{"box x 53", "status Computing", "begin 0 25", "pos 10",
                                        "pos 20", "pos 25", "pos 0", "end", "pump"}));
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());  // not recorded as headless
    InstallerGestionnaireInterface(nullptr);
    EXPECT_FALSE(InterfaceGraphique());
}

TEST_F(Interface, StatusAndProgressWithoutHandler) {
    TexteStatut("Ready");
    EXPECT_EQ(FileReponsesTest::DernierStatut(), "Ready");
    ProgressionDebut(100, 200);
    // The position starts at the lower bound, not at 0, and is tracked even with no handler to
    // show it.
    EXPECT_EQ(ProgressionPositionCourante(), 100);
    ProgressionPas(30);
    ProgressionAvancer();
    EXPECT_EQ(ProgressionPositionCourante(), 130);
    ProgressionFin();
    PomperMessages();  // nothing to pump, must not block
}

TEST_F(Interface, TasksPostedFromWorkersRunOnTheCallingLoopInOrder) {
    // Runs whatever was posted earlier, so that the counts below concern this test's tasks alone.
    ExecuterTachesPostees();
    std::vector<int> vus;
    std::thread fil([&] {
        // The number is copied into the task, since the loop variable is gone by the time it runs;
        // the vector is shared and outlives the tasks.
        for (int i = 0; i < 3; ++i) PosterThreadPrincipal([&vus, i] { vus.push_back(i); });
    });
    // Joining first makes it sound to read the vector here and guarantees that all three tasks are
    // in the queue.
    fil.join();
    EXPECT_TRUE(vus.empty());  // nothing runs on the worker
    EXPECT_EQ(ExecuterTachesPostees(), 3);
    EXPECT_EQ(vus, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ExecuterTachesPostees(), 0);

    // A handler takes the tasks for its own loop; one that does not override keeps them here.
    struct Boucle : GestionnaireEssai {
        std::vector<std::function<void()>> file;
        void Poster(std::function<void()> t) override { file.push_back(std::move(t)); }
    } boucle;
    InstallerGestionnaireInterface(&boucle);
    PosterThreadPrincipal([&vus] { vus.push_back(7); });
    // Zero, because the handler took the task into its own queue; it runs only when called from
    // there.
    EXPECT_EQ(ExecuterTachesPostees(), 0);
    ASSERT_EQ(boucle.file.size(), 1u);
    boucle.file[0]();
    GestionnaireEssai simple;
    // With the inherited Poster the task goes to the layer's queue again, even though a handler is
    // installed.
    InstallerGestionnaireInterface(&simple);
    PosterThreadPrincipal([&vus] { vus.push_back(8); });
    EXPECT_EQ(ExecuterTachesPostees(), 1);
    EXPECT_EQ(vus, (std::vector<int>{0, 1, 2, 7, 8}));
}

TEST_F(Interface, BoxesFromSeveralThreads) {
    // One answer for each box: 4 threads of 10 boxes. No is the default, so an answer lost or
    // consumed twice would leave some box with No and the total under 40.
    for (int i = 0; i < 40; ++i) FileReponsesTest::Ajouter(IDYES);
    testing::internal::CaptureStderr();
    std::vector<std::thread> fils;
    std::atomic<int> oui{0};
    for (int t = 0; t < 4; ++t)
        fils.emplace_back([&] {
            for (int i = 0; i < 10; ++i)
                if (BoiteMessage("q", MB_YESNO | MB_DEFBUTTON2) == IDYES) ++oui;
        });
    for (auto& f : fils) f.join();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(oui, 40);
    EXPECT_EQ(FileReponsesTest::TextesMontres().size(), 40u);
}

}  // namespace

TEST_F(Interface, SilencedBoxesAreKeptForLaterAndOnlyOnTheirThread) {
    testing::internal::CaptureStderr();
    // Boxes are held back from here on, for the thread that made the object.
    SilenceMessages silence;
    EXPECT_TRUE(SilenceMessages::Actif());
    EXPECT_EQ(BoiteMessage("first", MB_YESNO | MB_DEFBUTTON2), IDNO);  // its default, not shown
    BoiteMessage("second", MB_OK, MB_ICONWARNING);
    // Opened on a thread without a silence of its own, so it is shown at once and comes first in
    // the record.
    std::thread autre([] { BoiteMessage("other thread"); });
    autre.join();
    EXPECT_EQ(FileReponsesTest::TextesMontres(), std::vector<std::string>{"other thread"});
    EXPECT_EQ(silence.NombreRetenus(), 2u);
    // Ending the silence keeps the two held boxes; replaying them afterwards shows them in their
    // first order and with their own types.
    silence.Arreter();
    EXPECT_FALSE(SilenceMessages::Actif());
    silence.Rejouer();
    EXPECT_EQ(FileReponsesTest::TextesMontres(),
              (std::vector<std::string>{"other thread", "first", "second"}));
    EXPECT_EQ(FileReponsesTest::TypesMontres().back(), MB_OK | MB_ICONWARNING);
    testing::internal::GetCapturedStderr();
}
