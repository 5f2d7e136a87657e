// The picture commands through the real frame: copy image puts the active pane's picture on the
// clipboard at the size of the copy settings, the print preview opens on the pane's page, and
// the menus hold the commands, enabled once a model is there.
#include <memory>

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/menu.h>
#include <wx/print.h>

#include "app/COrvaneDoc.h"
#include "app/tests/FixtureCadre.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesCadre.h"
#include "app/ui/CommandesImage.h"
#include "controls/tests/BoucleEvenements.h"
#include "model/CComposant.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "view3d/ui/COrvaneView.h"

namespace {

// Runs the picture and print commands on a real frame over a model of one box. The commands are
// registered once for the suite, before a frame exists; each test then builds its tree, opens the
// frame, lets the first events pass and empties the recorded messages, so that a message found
// later belongs to the command under test. Previews are closed before the base fixture ends.
class CommandesImage : public FixtureCadre {
protected:
    // The model is in place before the frame is built.
    CommandesImage() : FixtureCadre(false) {}
    static void SetUpTestSuite() {
        FixtureCadre::SetUpTestSuite();
        EnregistrerCommandesImage();
    }
    void SetUp() override {
        FixtureCadre::SetUp();
        CComposant* racine = document->m_pRacine;
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R1");
        CComposant* region = racine->InsererEnfant(0, r);
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E1");
        CComposant* el = region->InsererEnfant(0, e);
        auto b = std::make_unique<CComposant>(CComposant::Boite, 0, "Box");
        CComposant* boite = el->InsererEnfant(0, b);
        boite->DefinirBoite(100, 100, 10, 0, 1);
        boite->materiau = 1;
        // Done once the whole branch is in place and before the frame opens, so the first drawing
        // finds current matrices.
        racine->MettreAJourMatrices();
        ASSERT_NE(OuvrirCadre(), nullptr);
        // The condition is never met, so this always runs events for the full 0.1 second and gives
        // the new frame time to settle.
        AttendreEvenements([] { return false; }, 0.1);
        FileReponsesTest::Vider();
    }
    void TearDown() override {
        // A preview is a top-level window of its own; Close(true) does not let it refuse.
        for (wxWindow* w : wxTopLevelWindows)
            if (dynamic_cast<wxPreviewFrame*>(w)) w->Close(true);
        FixtureCadre::TearDown();
    }
    bool Actif(int commande) {
        wxMenuItem* item = frame->GetMenuBar()->FindItem(IdFenetre(commande));
        if (!item) return false;
        // Makes the update handlers run now; otherwise the item would show its state from the last
        // idle pass.
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return item->IsEnabled();
    }
};

}  // namespace

TEST_F(CommandesImage, CopyImagePutsThePanesPictureOnTheClipboardAtTheCopySize) {
    ASSERT_TRUE(Actif(32809));
    COrvaneView* vue = frame->GetVueActive();
    ASSERT_NE(vue, nullptr);
    const wxSize t = vue->GetClientSize() * vue->GetContentScaleFactor();
    // The width is the divisor in the height check below.
    ASSERT_GT(t.x, 0);
    ASSERT_TRUE(frame->ExecuterCommande(32809));
    EXPECT_FALSE(frame->EstOccupe());
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
    ASSERT_TRUE(wxTheClipboard->Open());
    wxBitmapDataObject donnees;
    // The result is kept and asserted after Close, because a failing ASSERT leaves the test at
    // once and would keep the clipboard open.
    const bool lu = wxTheClipboard->IsSupported(wxDF_BITMAP) && wxTheClipboard->GetData(donnees);
    wxTheClipboard->Close();
    ASSERT_TRUE(lu);
    EXPECT_EQ(donnees.GetBitmap().GetWidth(), 800);
    // The height follows the pane's proportions in whole pixels, rounded down: a pane of 1001 x
    // 600 gives 480000 / 1001 = 479.
    EXPECT_EQ(donnees.GetBitmap().GetHeight(), t.y * 800 / t.x);
}

TEST_F(CommandesImage, PrintCommandsAreInTheMenusAndThePreviewShowsThePage) {
    for (int commande : {57607, 57609, 57606}) EXPECT_TRUE(Actif(commande)) << commande;
    ASSERT_TRUE(frame->ExecuterCommande(57609));
    wxPreviewFrame* apercu = nullptr;
    // The preview may appear some events after the command returns, hence the wait of up to 10
    // seconds. The assignment in the condition keeps the window found for the checks below.
    EXPECT_TRUE(AttendreEvenements(
        [&] {
            for (wxWindow* w : wxTopLevelWindows)
                if ((apercu = dynamic_cast<wxPreviewFrame*>(w)) != nullptr) return true;
            return false;
        },
        10));
    ASSERT_NE(apercu, nullptr);
    EXPECT_EQ(apercu->GetTitle().ToStdString(wxConvUTF8),
              "Print Preview");  // the menu label without its mnemonic
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
}

TEST_F(CommandesImage, PictureCommandsAreDisabledWithoutAModel) {
    // The box is still in the tree: the flag alone decides whether the commands are enabled.
    document->m_bModelePret = 0;
    EXPECT_FALSE(Actif(32809));
    EXPECT_FALSE(Actif(57607));
    EXPECT_FALSE(Actif(57609));
}
