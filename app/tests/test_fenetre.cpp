// The window and OpenGL path: a frame with a GL pane shows on the display and
// what the pane draws can be read back from its framebuffer.
#include <gtest/gtest.h>

#include "controls/tests/BoucleEvenements.h"

#include <chrono>

#include <GL/gl.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/init.h>
#include <wx/textctrl.h>

#include "app/tests/SurModal.h"
#include "app/ui/CInterfaceWx.h"
#include "app/ui/CMainFrame.h"
#include "platform/Interface.h"
#include "platform/Texte.h"
#include "view3d/ui/COrvaneView.h"

namespace {
class FenetreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char nom[] = "test_app";
        static char* argv[] = {nom, nullptr};
        wxApp::SetInstance(new wxApp());
        ASSERT_TRUE(wxEntryStart(argc, argv));
        ASSERT_TRUE(wxTheApp->CallOnInit());
    }

    static void TearDownTestSuite() {
        wxTheApp->OnExit();
        wxEntryCleanup();
    }

    // Runs the event loop until pred() holds or the time runs out.
    template <class Pred>
    static bool Attendre(Pred pred, double secondes = 20.0) {
        return AttendreEvenements(pred, secondes);
    }
};
}  // namespace

TEST_F(FenetreTest, PaneDrawsItsBackgroundAndItReadsBack) {
    auto* frame = new CMainFrame();
    frame->Show(true);
    COrvaneView* vue = frame->GetVueActive();
    ASSERT_NE(vue, nullptr);
    ASSERT_TRUE(Attendre([&] { return vue->NombreImages() > 0; })) << "the pane was never painted";

    struct Cas {
        float r, g, b;
    };
    const Cas cas[] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.2f, 0.4f, 0.6f}};
    for (const Cas& c : cas) {
        vue->fondRouge = c.r;
        vue->fondVert = c.g;
        vue->fondBleu = c.b;
        ASSERT_TRUE(vue->ActiverContexte());
        vue->DessinerScene();
        const wxSize taille = vue->GetClientSize();
        unsigned char pixel[4] = {0, 0, 0, 0};
        glReadBuffer(GL_BACK);
        glReadPixels(taille.x / 2, taille.y / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        EXPECT_NEAR(pixel[0], c.r * 255.0f, 1.5f);
        EXPECT_NEAR(pixel[1], c.g * 255.0f, 1.5f);
        EXPECT_NEAR(pixel[2], c.b * 255.0f, 1.5f);
    }

    // A legacy context gives the fixed pipeline and display lists.
    const GLuint liste = glGenLists(1);
    EXPECT_NE(liste, 0u);
    glDeleteLists(liste, 1);
    frame->Destroy();
}

// A summary of many lines (an import's warnings) stays within the screen: its lines scroll in a
// list and the OK button shows below it, inside the box.
TEST_F(FenetreTest, ALongMessageScrollsInABoxThatFitsTheScreenWithItsButton) {
    auto* frame = new CMainFrame();
    frame->Show(true);
    CInterfaceWx interface;
    interface.SetFrame(frame);
    InstallerGestionnaireInterface(&interface);
    std::string texte;
    for (int i = 1; i <= 400; ++i) texte += Format("Volume refused: v%d\n", i);
    texte += "last line";

    bool vue = false;
    SurModal reponse(CInterfaceWx::IdBoiteDefilante, [&](wxDialog& d) {
        vue = true;
        EXPECT_EQ(d.GetTitle().ToStdString(), "Vostrel");  // no title given: the program's name
        const wxRect ecran = wxDisplay(0u).GetClientArea();
        const wxRect boite = d.GetScreenRect();
        EXPECT_TRUE(ecran.Contains(boite))
            << boite.x << "," << boite.y << " " << boite.width << "x" << boite.height;
        auto* ok = dynamic_cast<wxButton*>(d.FindWindow(wxID_OK));
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->IsShownOnScreen());
        const wxRect bouton = ok->GetScreenRect();
        EXPECT_TRUE(boite.Contains(bouton))
            << bouton.y << " " << bouton.height << " in " << boite.y << " " << boite.height;
        wxTextCtrl* liste = nullptr;
        for (wxWindow* w : d.GetChildren())
            if (auto* t = dynamic_cast<wxTextCtrl*>(w)) liste = t;
        ASSERT_NE(liste, nullptr);
        EXPECT_EQ(liste->GetValue().ToStdString(), texte);
        EXPECT_LT(liste->GetScreenRect().GetBottom(), bouton.GetTop());
        wxCommandEvent clic(wxEVT_BUTTON, wxID_OK);
        clic.SetEventObject(ok);
        ok->ProcessWindowEvent(clic);
    });
    EXPECT_EQ(BoiteMessage(texte, MB_OK), IDOK);
    EXPECT_TRUE(vue) << "the long text did not go to the scrolling box";
    InstallerGestionnaireInterface(nullptr);
    frame->Destroy();
    Attendre([] { return false; }, 0.2);
}
