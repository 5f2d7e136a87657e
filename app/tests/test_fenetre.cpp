// The window and OpenGL path: a frame with a GL pane shows on the display and
// what the pane draws can be read back from its framebuffer.
#include <gtest/gtest.h>

#include "controls/tests/BoucleEvenements.h"

#include <chrono>

#include <GL/gl.h>
#include <wx/app.h>
#include <wx/init.h>

#include "app/ui/CMainFrame.h"
#include "view3d/ui/COrvaneView.h"

namespace
{
class FenetreTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char nom[] = "test_app";
        static char* argv[] = {nom, nullptr};
        wxApp::SetInstance(new wxApp());
        ASSERT_TRUE(wxEntryStart(argc, argv));
        ASSERT_TRUE(wxTheApp->CallOnInit());
    }

    static void TearDownTestSuite()
    {
        wxTheApp->OnExit();
        wxEntryCleanup();
    }

    // Runs the event loop until pred() holds or the time runs out.
    template <class Pred> static bool Attendre(Pred pred, double secondes = 20.0)
    {
        return AttendreEvenements(pred, secondes);
    }
};
}

TEST_F(FenetreTest, PaneDrawsItsBackgroundAndItReadsBack)
{
    auto* frame = new CMainFrame();
    frame->Show(true);
    COrvaneView* vue = frame->GetVueActive();
    ASSERT_NE(vue, nullptr);
    ASSERT_TRUE(Attendre([&] { return vue->NombreImages() > 0; })) << "the pane was never painted";

    struct Cas { float r, g, b; };
    const Cas cas[] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.2f, 0.4f, 0.6f}};
    for (const Cas& c : cas)
    {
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
