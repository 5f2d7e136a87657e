// The application's start-up as the user sees it: the frame maximised, one pane on the free
// 3D view, the model tree built on the new model's root, the menus trimmed; and the status bar
// of a Russian interface in its own font.
#include "app/tests/EnvironnementTest.h"

#include <chrono>

#include <wx/display.h>
#include <wx/init.h>
#include <wx/menu.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CArbreModeleWx.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/COrvaneApp.h"
#include "app/ui/CommandesCadre.h"
#include "controls/ui/CMyBar.h"
#include "controls/ui/CMyStatusBar.h"
#include "model/CComposant.h"
#include "view3d/ui/COrvaneView.h"

namespace {

class CadreDemarrageTest : public EnvironnementShell {
protected:
    // wxWidgets starts once per process: CTest runs each case in its own.
    bool Demarrer() {
        static char nom[] = "Vostrel";
        static char* argv[] = {nom, nullptr};
        static int argc = 1;
        static bool dejaDemarre = false;
        if (dejaDemarre) return false;
        dejaDemarre = true;
        COrvaneApp::BoitesGraphiques() = false;
        app = new COrvaneApp();
        wxApp::SetInstance(app);
        demarre = wxEntryStart(argc, argv);
        return demarre && wxTheApp->CallOnInit();
    }

    void TearDown() override {
        if (demarre) {
            wxTheApp->OnExit();
            wxEntryCleanup();
        }
        EnvironnementShell::TearDown();
    }

    static void Patienter(double secondes) {
        const auto fin = std::chrono::steady_clock::now() + std::chrono::duration<double>(secondes);
        while (std::chrono::steady_clock::now() < fin) {
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
    }

    COrvaneApp* app = nullptr;  // owned by wxWidgets
    bool demarre = false;
};

}  // namespace

TEST_F(CadreDemarrageTest, StartShowsTheFrameMaximisedOnTheFreeViewWithTheTreeBuilt) {
    if (!Demarrer()) GTEST_SKIP() << "wxWidgets was already started in this process";
    CMainFrame* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    Patienter(0.5);
    // Maximised: the frame covers the screen's work area (a window manager may keep some).
    const wxRect ecran = wxDisplay(0u).GetClientArea();
    EXPECT_TRUE(frame->IsMaximized() || frame->GetSize().x >= ecran.width - 40);
    EXPECT_FALSE(frame->QuatreVolets());
    EXPECT_EQ(frame->GetVueActive(), frame->GetVue(1, 1));
    EXPECT_EQ(frame->TypeVue(1, 1), 304);
    EXPECT_GT(frame->GetVue(1, 1)->GetSize().x, ecran.width / 2);

    COrvaneDoc* document = app->GetDocument();
    ASSERT_NE(document->m_pRacine, nullptr);
    wxTreeCtrl& arbre = frame->BarreArbre()->Arbre();
    const wxTreeItemId racine = CArbreModeleWx::Item(document->m_pRacine->itemArbre);
    ASSERT_TRUE(racine.IsOk());
    EXPECT_EQ(arbre.GetItemText(racine).utf8_string(), document->m_pRacine->nom);
    EXPECT_EQ(arbre.GetSelection(), racine);
    EXPECT_EQ(frame->GetMenuBar()->FindItem(IdFenetre(Commande::AutoTests)), nullptr);
    EXPECT_EQ(frame->GetMenuBar()->FindItem(IdFenetre(Commande::ConvertirJournal)), nullptr);
}

TEST_F(CadreDemarrageTest, RussianStatusBarPanesUseTheirOwnFont) {
    ASSERT_TRUE(RegistreEcrireInt32(cleRegistreApplication, "LanguageUI", LANGUE_RUSSE));
    // Without the Russian file the start stays in English: the frame is built directly.
    static char nom[] = "test_app";
    static char* argv[] = {nom, nullptr};
    static int argc = 1;
    wxApp::SetInstance(new wxApp());
    demarre = wxEntryStart(argc, argv);
    if (!demarre) GTEST_SKIP() << "wxWidgets was already started in this process";
    ASSERT_TRUE(wxTheApp->CallOnInit());
    LangueInterface = LANGUE_RUSSE;
    auto* frame = new CMainFrame();
    ASSERT_TRUE(frame->EstCree());
    for (int i = 0; i < 8; ++i) {
        const PoliceLogique& p = frame->BarreEtat()->GetVolet(i).GetPolice();
        EXPECT_EQ(p.lfHeight, 12) << i;
        EXPECT_EQ(p.lfWidth, 0) << i;
        EXPECT_EQ(p.lfCharSet, 204) << i;
        EXPECT_EQ(p.lfFaceName, "Tahoma") << i;
    }
    frame->Destroy();
    Patienter(0.2);
    LangueInterface = LANGUE_ANGLAIS;
}
