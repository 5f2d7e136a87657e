// The dialog controls on a (virtual) display: what the image button paints, themed and classic,
// its hover fade and pulse, Enter and Escape in a dialog built with the OK/Cancel helper; the
// text progress bar's two-colour text; the tab control's pages, hooks, focus and ownership; the
// colour edit's border and the tool-tip button. A test dialog holds every one of them.
#include <gtest/gtest.h>

#include "controls/tests/BoucleEvenements.h"

#include "controls/ImagesBoutons.h"
#include "controls/ui/BoutonsDialogue.h"
#include "controls/ui/CButtonVE.h"
#include "controls/ui/CColorCEdit.h"
#include "controls/ui/CTabCtrlSSL.h"
#include "controls/ui/CTextProgressCtrl.h"
#include "controls/ui/CThemeVisuel.h"
#include "controls/ui/CToolTipButton.h"
#include "controls/ui/PixelsWx.h"
#include "platform/Ressources.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <set>
#include <string>
#include <vector>

namespace {
// Drives real control windows through a running toolkit and checks what they paint, which events
// reach their owners and who deletes what. A test calls Cadre for a shown frame and panel, builds
// controls on the panel, then reads pixels from the bitmap Rendu returns or, through Ecran, from
// the display. Attendre and Patienter run the event loop in between, so timers, focus changes and
// simulated input take effect. The theme switch and the frame counter outlive a test: TearDown
// turns the first back on, while the second keeps growing for the life of the process.
class ControlesTest : public ::testing::Test {
protected:
    // The toolkit has to run before anything else here. The English language file follows because
    // later tests compare captions with "OK" and "Cancel".
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemarrerWxPourTests("test_controls"));
        ASSERT_TRUE(ChargerLangue(std::string(VOSTREL_BIN_DIR) + "/Lang/VostrelLangEN.lang"));
    }

    static void TearDownTestSuite() { ArreterWxPourTests(); }

    void TearDown() override {
        // The theme switch is one object for the whole process and several tests leave it off;
        // without this the next test would start in the classic path.
        CThemeVisuel::Instance().Activer(true);
        // Destroying a frame is deferred by the toolkit: the window is queued and deleted once
        // events run, which is what the short wait below is for. The child controls go with it.
        if (frame) frame->Destroy();
        Patienter(0.1);
    }

    // True when the predicate came true in time, false when the time ran out; tests assert on it
    // wherever the following lines depend on the condition.
    template <class Pred>
    static bool Attendre(Pred pred, double secondes = 10.0) {
        return AttendreEvenements(pred, secondes);
    }
    // The predicate stays false, so the wait lasts its full time while events are handled; the
    // false result is expected and dropped.
    static void Patienter(double secondes = 0.3) {
        Attendre([] { return false; }, secondes);
    }

    // Call it once per test: the member holds a single frame, and TearDown destroys just the one
    // stored last. The returned panel belongs to the frame. A frame that is not on screen after
    // the time limit is not reported here; it shows up in the checks that follow.
    wxPanel* Cadre(wxSize taille = wxSize(400, 300)) {
        // Counted before the window exists. The on-screen tests read the counter before their own
        // call, so zero there means that no earlier test in this process made a frame here.
        ++cadresFaits;
        frame = new wxFrame(nullptr, wxID_ANY, "controls", wxPoint(0, 0), taille);
        auto* panneau = new wxPanel(frame);
        frame->Show();
        Attendre([&] { return frame->IsShownOnScreen(); });
        return panneau;
    }

    // Collects which colours occur, not how often. The rectangle is clipped to the picture and its
    // right and bottom edges are excluded, so one lying wholly outside gives an empty set.
    static std::set<COLORREF> Couleurs(const ImagePixels& p, const RectVE& r) {
        std::set<COLORREF> s;
        for (int y = std::max(0, r.top); y < std::min(p.hauteur, r.bottom); ++y)
            for (int x = std::max(0, r.left); x < std::min(p.largeur, r.right); ++x)
                s.insert(p.Lire(x, y));
        return s;
    }

    // Copies the display at the window's place, so it also picks up whatever covers the window.
    // Use it when the real painting on screen matters; Rendu needs no display contents.
    static ImagePixels Ecran(wxWindow* w) {
        const wxRect r = w->GetScreenRect();
        wxBitmap image(r.width, r.height, 24);
        {
            // The inner scope ends the memory DC first: a bitmap must no longer be selected into a
            // DC when its pixels are read.
            wxMemoryDC memoire(image);
            wxScreenDC ecran;
            memoire.Blit(0, 0, r.width, r.height, &ecran, r.x, r.y);
        }
        return PixelsDe(image);
    }

    // Null until Cadre runs, hence the test in TearDown. The toolkit deletes the frame, so tests
    // must not delete it themselves.
    wxFrame* frame = nullptr;
    // Windows this process showed: once one has gone, the virtual screen keeps its pixels and
    // later top-level windows are not always redrawn over them, so screen captures need a fresh
    // display (ctest runs every test in its own process).
    static inline int cadresFaits = 0;
};

// Gives the picture's pixels with the background colour still in them, as the reference that
// rendered buttons are compared with. No check is made here, so pass one of the image constants.
ImagePixels Picture(int n) {
    ImagePixels p;
    ImageBouton(n, p);
    return p;
}

}  // namespace

TEST_F(ControlesTest, PicturePixelsAppearAndItsBackgroundDoesNotInBothPaths) {
    wxPanel* p = Cadre();
    // Made with new and given a parent: the panel deletes it. The same holds for the other
    // controls that the tests create on a panel.
    auto* b = new CButtonVE_Image(p, 10, "", BS_PUSHBUTTON, wxPoint(10, 10), wxSize(60, 30));
    ASSERT_TRUE(b->ChargerBitmap(IMAGE_OK));
    EXPECT_TRUE(b->GetStyleBouton() & BS_BITMAP);
    EXPECT_TRUE(b->Ombre());
    const ImagePixels image = Picture(IMAGE_OK);
    // The colours that must show up on the button: everything in the picture except the background
    // colour, which stands for transparent pixels and must not be painted.
    std::set<COLORREF> propres(image.px.begin(), image.px.end());
    propres.erase(FOND_IMAGES_BOUTONS);
    // Switching the shared theme object changes the path taken by the next Rendu, so one button
    // serves for both passes.
    for (bool theme : {true, false}) {
        CThemeVisuel::Instance().Activer(theme);
        const ImagePixels rendu = PixelsDe(b->Rendu());
        ASSERT_EQ(rendu.largeur, 60);
        const std::set<COLORREF> vues = Couleurs(rendu, rendu.Tout());
        EXPECT_EQ(vues.count(FOND_IMAGES_BOUTONS), 0u) << "theme " << theme;
        // In a set the count is 0 or 1, so this asks for presence, not for a number of pixels.
        for (COLORREF c : propres)
            EXPECT_EQ(vues.count(c), 1u) << std::hex << c << " theme " << theme;
        // An empty caption centres the picture: its top-left own pixel is where the layout says.
        // The content rectangle of both paths is the client deflated by 3 or 4 pixels, so the
        // picture starts at (60 - 16) / 2 = 22 and (30 - 16) / 2 = 7, give or take one pixel.
        const COLORREF vert = image.Lire(8, 1);
        // Columns are scanned from the left, so the first hit gives the leftmost column with this
        // colour. If the colour is missing, premier stays -1 and the check below fails, since it
        // accepts 20 to 24.
        int premier = -1;
        for (int x = 0; x < 60 && premier < 0; ++x)
            for (int y = 0; y < 30; ++y)
                if (rendu.Lire(x, y) == vert) {
                    premier = x;
                    break;
                }
        EXPECT_NEAR(premier, 22, 2);
    }
    // The timer runs from the first paint.
    EXPECT_TRUE(b->MinuterieActive());
}

// Two disabled buttons of equal size, one without a picture, are rendered and compared. Whatever
// both draw cancels out, so the pixels that differ belong to the picture.
TEST_F(ControlesTest, DisabledPictureShowsOnlyHighlightAndShadow) {
    wxPanel* p = Cadre();
    auto* sans = new CButtonVE_Image(p, 10, "", BS_PUSHBUTTON, wxPoint(10, 10), wxSize(60, 30));
    auto* avec = new CButtonVE_Image(p, 11, "", BS_PUSHBUTTON, wxPoint(10, 50), wxSize(60, 30));
    avec->ChargerBitmap(IMAGE_ANNULER);
    sans->Disable();
    avec->Disable();
    const COLORREF clair = CouleurVE(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT));
    const COLORREF ombre = CouleurVE(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
    for (bool theme : {true, false}) {
        CThemeVisuel::Instance().Activer(theme);
        const ImagePixels a = PixelsDe(sans->Rendu()), b = PixelsDe(avec->Rendu());
        // Both renders have the same size, so one index addresses the same pixel in each. A
        // picture pixel that happens to match the button beneath is not counted, which is why the
        // test asks for more than 50 rather than an exact number.
        int differents = 0;
        for (std::size_t i = 0; i < a.px.size(); ++i)
            if (a.px[i] != b.px[i]) {
                ++differents;
                EXPECT_TRUE(b.px[i] == clair || b.px[i] == ombre) << std::hex << b.px[i];
            }
        EXPECT_GT(differents, 50) << "the embossed picture is drawn";
    }
}

TEST_F(ControlesTest, UnknownPictureDrawsTheCaptionAloneAndLargePicturesAreClipped) {
    wxPanel* p = Cadre();
    auto* seul = new CButtonVE_Image(p, 10, "Run", BS_PUSHBUTTON, wxPoint(10, 10), wxSize(90, 30));
    auto* faux = new CButtonVE_Image(p, 11, "Run", BS_PUSHBUTTON, wxPoint(10, 50), wxSize(90, 30));
    // No picture has the number 200: loading must report failure and leave the bitmap style off,
    // otherwise the button would reserve room for a picture it does not have.
    EXPECT_FALSE(faux->ChargerBitmap(200));
    EXPECT_FALSE(faux->GetStyleBouton() & BS_BITMAP);
    CThemeVisuel::Instance().Activer(false);
    // The complete pixel vectors must match. The buttons sit at different places on the panel, but
    // Rendu draws each into its own bitmap, so the position does not enter.
    EXPECT_EQ(PixelsDe(seul->Rendu()).px, PixelsDe(faux->Rendu()).px);

    // A 64 x 64 picture on a 40 x 20 button stays inside the content rectangle (4 pixels in).
    ImagePixels grand(64, 64, RGBVE(0, 0, 250));
    // The corner gets a colour of its own. If it were drawn inside the content rectangle it would
    // replace a blue pixel, and the count below would fall short by one.
    grand.Ecrire(0, 0, RGBVE(1, 1, 1));
    auto* petit = new CButtonVE_Image(p, 12, "", BS_PUSHBUTTON, wxPoint(10, 90), wxSize(40, 20));
    petit->SetImage(BitmapDe(grand));
    petit->SetOmbre(false);
    const ImagePixels r = PixelsDe(petit->Rendu());
    int bleus = 0;
    for (int y = 0; y < r.hauteur; ++y)
        for (int x = 0; x < r.largeur; ++x) {
            const bool bleu = r.Lire(x, y) == RGBVE(0, 0, 250);
            // The bool adds 0 or 1.
            bleus += bleu;
            if (bleu) {
                EXPECT_TRUE(x >= 4 && x < 36 && y >= 4 && y < 16) << x << "," << y;
            }
        }
    // Four pixels off each side leave 40 - 8 = 32 by 20 - 8 = 12, that is 384 pixels. Together
    // with the bounds check above, this means that the picture fills the content rectangle
    // completely and nothing beyond it.
    EXPECT_EQ(bleus, 32 * 12);
    // Captions of any length and characters are drawn inside the button.
    auto* long_ = new CButtonVE_Image(p, 13, std::string(400, 'W') + " Щит 盾 &&\n☢", BS_MULTILINE,
                                      wxPoint(10, 120), wxSize(80, 30));
    long_->ChargerBitmap(IMAGE_CIBLE);
    // Checks that rendering such a caption finishes with a bitmap of the button's width; the drawn
    // letters are not examined.
    EXPECT_EQ(PixelsDe(long_->Rendu()).largeur, 80);
}

TEST_F(ControlesTest, HoverStartsShortFadeAndLeavingStartsLongFade) {
    wxPanel* p = Cadre();
    auto* b = new CButtonVE_Image(p, 10, "OK", BS_PUSHBUTTON, wxPoint(20, 20), wxSize(90, 30));
    // The first render fixes the normal state as the starting point. A fade needs a previous state
    // to come from, so the hover has to come after it.
    b->Rendu();
    EXPECT_EQ(b->Animation().EtatCourant(), ETAT_NORMAL);
    wxUIActionSimulator souris;
    const wxPoint centre = b->GetScreenRect().GetPosition() + wxPoint(45, 15);
    // Moves the real pointer of the display. The button learns of it through events, hence the
    // wait with a time limit before going on.
    souris.MouseMove(centre);
    ASSERT_TRUE(Attendre([&] { return b->SourisAuDessus(); }, 5))
        << "the pointer did not reach the button";
    // The tick is run by hand instead of waiting for the timer, then a render follows; the
    // animation is read after both.
    b->Tic();
    EXPECT_TRUE(b->Survol());
    const wxBitmap chaud = b->Rendu();
    EXPECT_EQ(b->Animation().EtatCourant(), ETAT_CHAUD);
    // The button's own 50 ms timer may already have taken a step: the alpha step names the fade.
    EXPECT_EQ(b->Animation().PasAlpha(), 125);  // 250 / 2
    // A fade of 250 in steps of 125 takes two steps; one may already be gone through the timer, so
    // an exact value would make the test depend on timing.
    EXPECT_LE(b->Animation().PasRestants(), 2);
    // From the button's corner at (20, 20) this leads to (220, 170) on the panel: well outside the
    // 90 x 30 button, yet still over the frame.
    souris.MouseMove(b->GetScreenRect().GetPosition() + wxPoint(200, 150));
    ASSERT_TRUE(Attendre([&] { return !b->SourisAuDessus(); }, 5));
    b->Tic();
    b->Rendu();
    EXPECT_EQ(b->Animation().EtatCourant(), ETAT_NORMAL);
    // Integer division: 12.5 becomes 12. The step is about ten times smaller than on entering,
    // which makes the way out the long fade.
    EXPECT_EQ(b->Animation().PasAlpha(), 12);  // 250 / 20
    // Of roughly 20 steps, some may have been taken while the events ran. More than 10 left still
    // tells it from the two-step fade.
    EXPECT_GT(b->Animation().PasRestants(), 10);
}

TEST_F(ControlesTest, DefaultButtonPulsesAndPressingStopsIt) {
    wxPanel* p = Cadre();
    auto* b = new CButtonVE_Image(p, 10, "OK", BS_DEFPUSHBUTTON, wxPoint(20, 20), wxSize(90, 30));
    auto* autre =
        new CButtonVE_Image(p, 11, "Other", BS_PUSHBUTTON, wxPoint(20, 60), wxSize(90, 30));
    EXPECT_TRUE(b->EstDefaut());
    b->Rendu();
    ASSERT_EQ(b->Animation().EtatCourant(), ETAT_DEFAUT);
    const int debut = b->Animation().PasPulsation();
    // No events are handled inside this loop, so the button's own timer cannot add a step and
    // exactly six are counted.
    for (int i = 0; i < 6; ++i) b->Tic();
    // The pulse position runs from 0 to 40 and wraps: starting at 38, six ticks lead to 44 % 41 =
    // 3.
    EXPECT_EQ(b->Animation().PasPulsation(), (debut + 6) % 41);
    // The default mark moves: only one button of the window carries it.
    autre->SetDefaut(true);
    EXPECT_FALSE(b->EstDefaut());
    b->Rendu();
    EXPECT_EQ(b->Animation().EtatCourant(), ETAT_NORMAL);
    // 250 / 4 is 62 in integers: losing the default mark has its own fade speed, between the 125
    // of entering and the 12 of leaving.
    EXPECT_EQ(b->Animation().PasAlpha(), 250 / 4);
    EXPECT_EQ(b->Animation().PasPulsation(), 0);  // the fade put the pulse back to its start
}

TEST_F(ControlesTest, PushLikeButtonTogglesItsCheckStateOnEachClick) {
    wxPanel* p = Cadre();
    auto* b = new CButtonVE_Image(p, 10, "Lock", BS_PUSHLIKE, wxPoint(20, 20), wxSize(90, 30));
    // Button events climb to the parent, so the panel sees each click. The event's integer carries
    // the check state after the toggle.
    std::vector<int> etats;
    p->Bind(
        wxEVT_BUTTON, [&](wxCommandEvent& e) { etats.push_back(e.GetInt()); }, 10);
    b->Cliquer();
    b->Cliquer();
    b->Cliquer();
    EXPECT_EQ(etats, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(b->GetCheck(), 1);
    // In the classic path the checked state is compared with the unchecked one pixel by pixel; the
    // two renders must differ somewhere.
    CThemeVisuel::Instance().Activer(false);
    const ImagePixels coche = PixelsDe(b->Rendu());
    b->SetCheck(0);
    EXPECT_NE(PixelsDe(b->Rendu()).px, coche.px);  // drawn pressed while checked
    b->Disable();
    b->Cliquer();
    // Still three entries: neither SetCheck(0) nor the click on the disabled button reached the
    // handler.
    EXPECT_EQ(etats.size(), 3u);
}

namespace {
// The test dialog: every control of the family, OK and Cancel through the shared helper.
class CDialogueTest : public wxDialog {
public:
    // Children made with new belong to the dialog, and the sizer belongs to it from SetSizerAndFit
    // on. The pages are handed over with the delete flag set, so the tab control deletes them.
    explicit CDialogueTest(wxWindow* parent) : wxDialog(parent, 256, "Controls") {
        auto* s = new wxBoxSizer(wxVERTICAL);
        onglets = new CTabCtrlSSL(this, 2400, wxDefaultPosition, wxSize(300, 120));
        for (int i = 0; i < 2; ++i) {
            auto* page = new CTabPageSSL(onglets);
            new wxTextCtrl(page, 3000 + i, "page");
            onglets->AjouterPage("Page " + std::to_string(i), i, page, true);
        }
        s->Add(onglets, 1, wxEXPAND | wxALL, 6);
        progression = new CTextProgressCtrl(this, 2401, 0, wxDefaultPosition, wxSize(200, 22));
        s->Add(progression, 0, wxEXPAND | wxALL, 6);
        couleur = new CColorCEdit(this, 2402, "12.5");
        s->Add(couleur, 0, wxEXPAND | wxALL, 6);
        bulle = new CToolTipButton(this, 2403, "Add");
        s->Add(bulle, 0, wxALL, 6);
        // A member button is made in two steps: the object exists with the dialog, its window from
        // Create on. The picture is loaded after that.
        lancer.Create(this, 3319, "&Run");
        lancer.ChargerBitmap(IMAGE_CALCULER);
        s->Add(&lancer, 0, wxALL, 6);
        // The helper sets up ok and annuler and returns what the sizer takes in. The pictures must
        // wait for it, since nothing before this line has given the two buttons a window.
        s->Add(DDX_BoutonsOKAnnuler(this, ok, annuler), 0, wxALIGN_RIGHT | wxALL, 6);
        ChargerImagesBoutons(ok, annuler);
        SetSizerAndFit(s);
    }
    // Members, not children made with new. C++ destroys them before the wxDialog base, and a dying
    // window takes itself out of its parent's list, so the dialog does not delete them a second
    // time.
    CButtonVE_Image ok, annuler, lancer;
    CTabCtrlSSL* onglets;
    CTextProgressCtrl* progression;
    CColorCEdit* couleur;
    CToolTipButton* bulle;
};

// Runs the dialog modally, doing `action` once it shows with the focus on `focus`; its answer.
template <class F>
int Modal(CDialogueTest& d, wxWindow* focus, F action) {
    // ShowModal blocks until the dialog ends, so the work is queued first and runs inside the
    // modal loop. The action is copied into the callback; the dialog is held by reference, which
    // is fine as long as it outlives the modal call.
    d.CallAfter([&d, focus, action] {
        AttendreEvenements([&] { return d.IsShownOnScreen(); }, 20);
        // Focus can be given reliably only to a window on screen, so the order is show, focus,
        // wait for the focus, settle, act. A key sent earlier could land in another window.
        focus->SetFocus();
        AttendreEvenements([&] { return wxWindow::FindFocus() == focus; }, 20);
        AttendreEvenements([] { return false; }, 0.3);
        action();
        // Never leave the test hanging in the modal loop.
        d.CallAfter([&d] {
            // If the action did not close the dialog within 20 seconds, the answer becomes -1. No
            // test expects that value, so a stuck dialog turns into a failed comparison.
            AttendreEvenements([&] { return !d.IsModal(); }, 20);
            if (d.IsModal()) d.EndModal(-1);
        });
    });
    return d.ShowModal();
}
}  // namespace

TEST_F(ControlesTest, TestDialogEnterPressesTheDefaultButtonAndClosesWithOK) {
    Cadre();
    CDialogueTest d(frame);
    EXPECT_EQ(d.ok.GetId(), IDOK);
    EXPECT_EQ(d.annuler.GetId(), IDCANCEL);
    EXPECT_TRUE(d.ok.EstDefaut());
    EXPECT_EQ(d.ok.GetLabel(), "OK");
    EXPECT_EQ(d.annuler.GetLabel(), "Cancel");
    EXPECT_TRUE(d.ok.GetImage().IsOk());
    EXPECT_TRUE(d.annuler.GetImage().IsOk());
    int clics = 0;
    // Handlers added with Bind run before the dialog's own. Skip passes the click on; without it
    // the click would be counted but the dialog would not close with IDOK.
    d.Bind(
        wxEVT_BUTTON,
        [&](wxCommandEvent& e) {
            ++clics;
            e.Skip();
        },
        IDOK);
    // The focus is in the text field inside the colour edit, so Enter arrives at a control that is
    // not a button and still has to find the default one.
    const int reponse = Modal(d, d.couleur->Edition(), [&] {
        wxUIActionSimulator clavier;
        clavier.Char(WXK_RETURN);
    });
    EXPECT_EQ(reponse, IDOK);
    // Exactly one: the key must not press the button twice, for instance on its way through both
    // the field and the dialog.
    EXPECT_EQ(clics, 1);
}

TEST_F(ControlesTest, TestDialogEscapeAndCancelClickEndWithCancel) {
    Cadre();
    {
        // Each case has its own scope, so one dialog is gone before the next one is built on the
        // same frame.
        CDialogueTest d(frame);
        EXPECT_EQ(Modal(d, &d.ok, [] { wxUIActionSimulator().Char(WXK_ESCAPE); }), IDCANCEL);
    }
    {
        CDialogueTest d(frame);
        EXPECT_EQ(
            Modal(d, &d.ok,
                  [&] {
                      wxUIActionSimulator souris;
                      souris.MouseMove(d.annuler.GetScreenRect().GetPosition() + wxPoint(10, 10));
                      // Lets the button see the pointer arrive before the mouse button goes down.
                      AttendreEvenements([] { return false; }, 0.2);
                      souris.MouseClick();
                  }),
            IDCANCEL);
    }
    {
        // Enter on another focused image button presses that one, not the default.
        CDialogueTest d(frame);
        int lance = 0;
        // This handler does not skip the event and ends the dialog with the button's own number.
        // An answer of 3319 therefore shows that Run was pressed; IDOK would mean that Enter went
        // to the default button.
        d.Bind(
            wxEVT_BUTTON,
            [&](wxCommandEvent&) {
                ++lance;
                d.EndModal(3319);
            },
            3319);
        EXPECT_EQ(Modal(d, &d.lancer, [&] { wxUIActionSimulator().Char(WXK_RETURN); }), 3319);
        EXPECT_EQ(lance, 1);
    }
}

TEST_F(ControlesTest, ToolTipButtonKeepsOneToolWithTheLatestText) {
    wxPanel* p = Cadre();
    auto* b = new CToolTipButton(p, 10, "Add");
    EXPECT_EQ(b->NombreOutils(), 0);
    // An empty text before any other makes no tool tip, so the pointer stays null.
    b->SetInfoBulle("");
    EXPECT_EQ(b->GetToolTip(), nullptr);
    b->SetInfoBulle("Add the component to the database");
    b->SetInfoBulle("Remove it");
    EXPECT_EQ(b->NombreOutils(), 1);
    // ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(b->GetToolTip(), nullptr);
    EXPECT_EQ(b->GetToolTip()->GetTip(), "Remove it");
    // With false as second argument the tip is taken away even though a text is given; the call
    // after it, without that argument, brings it back.
    b->SetInfoBulle("Silent", false);
    EXPECT_EQ(b->GetToolTip(), nullptr);
    EXPECT_FALSE(b->InfoBulleActive());
    b->SetInfoBulle("Back");
    EXPECT_EQ(b->GetToolTip()->GetTip(), "Back");
    // Any length and any characters (a model name in UTF-8) are kept whole.
    const std::string long_ = std::string(5000, 'x') + " Щит 盾 ☢";
    b->SetInfoBulle(long_);
    // Compared as UTF-8 bytes, so a cut text or a damaged multi-byte character would show up.
    EXPECT_EQ(std::string(b->GetToolTip()->GetTip().utf8_str()), long_);
    EXPECT_EQ(b->NombreOutils(), 1);
}

TEST_F(ControlesTest, ColourEditKeepsOneBrushAndAGreyBorder) {
    wxPanel* p = Cadre();
    auto* e = new CColorCEdit(p, 10, "1.5", wxPoint(20, 20), wxSize(120, 28));
    // The brush does not exist until a ground colour is set. The second colour below replaces the
    // first one, and the brush must carry the later of the two.
    EXPECT_FALSE(e->Pinceau().IsOk());
    EXPECT_EQ(e->GetCouleurTexte(), 0u);
    e->SetCouleurFond(RGBVE(255, 255, 0));
    e->SetCouleurFond(RGBVE(0, 200, 255));
    e->SetCouleurTexte(RGBVE(200, 0, 0));
    EXPECT_EQ(CouleurVE(e->Pinceau().GetColour()), RGBVE(0, 200, 255));
    // The control is a border around an inner text field, so the colours have to be passed on to
    // that field too.
    EXPECT_EQ(CouleurVE(e->Edition()->GetBackgroundColour()), RGBVE(0, 200, 255));
    EXPECT_EQ(CouleurVE(e->Edition()->GetForegroundColour()), RGBVE(200, 0, 0));
    int texte = 0;
    // Bound without an id and filtered here: the text event must reach the panel under the outer
    // control's number 10, and exactly once.
    p->Bind(wxEVT_TEXT, [&](wxCommandEvent& ev) { texte += ev.GetId() == 10; });
    e->Edition()->SetValue("2.5");
    EXPECT_EQ(texte, 1);
    EXPECT_EQ(e->GetValeur(), "2.5");
    // The focused pass comes second because it changes the window for good. The border must look
    // the same in both, so a focus ring drawn over the grey line would fail.
    for (bool focus : {false, true}) {
        if (focus) e->Edition()->SetFocus();
        Patienter(0.3);
        // Read from the screen rather than from a render, since what counts is the outer control
        // and its inner field as painted together.
        const ImagePixels ecran = Ecran(e);
        ASSERT_GT(ecran.largeur, 100);
        for (int x = 0; x < ecran.largeur; ++x) {
            EXPECT_EQ(ecran.Lire(x, 0), CColorCEdit::GRIS_BORDURE) << x;
            EXPECT_EQ(ecran.Lire(x, ecran.hauteur - 1), CColorCEdit::GRIS_BORDURE) << x;
        }
        for (int y = 0; y < ecran.hauteur; ++y)
            EXPECT_EQ(ecran.Lire(0, y), CColorCEdit::GRIS_BORDURE) << y;
    }
}

TEST_F(ControlesTest, ProgressTextIsInTwoColoursAtHalfway) {
    wxPanel* p = Cadre();
    auto* b = new CTextProgressCtrl(p, 10, 0, wxPoint(10, 10), wxSize(240, 30));
    // Large bold letters give solid strokes, so there are pixels in the pure text colours and not
    // just blended edges.
    b->SetFont(wxFont(wxFontInfo(14).Bold()));
    b->SetRange(0, 100);
    b->SetBkColor(0xFFFFFF);
    b->SetBarColor(RGBVE(0, 255, 0));
    b->SetTextColor(0x000000);
    // This colour is used for the text where the bar lies beneath it: the test looks for blue
    // letters on the left and black ones on the right.
    b->SetTextBkColor(RGBVE(0, 0, 255));
    EXPECT_EQ(b->GetTextBkColor(), RGBVE(0, 0, 255));
    b->SetPos(50);
    wxBitmap image;
    ASSERT_TRUE(b->Rendu(image));
    const ImagePixels r = PixelsDe(image);
    const RectVE R = b->Interieur();
    // Position 50 in the range 0 to 100 puts the end of the bar in the middle of the interior;
    // columns from milieu on belong to the empty half.
    const int milieu = R.left + R.Largeur() / 2;
    int bleusGauche = 0, sombresGauche = 0, sombresDroite = 0, bleusDroite = 0;
    for (int y = R.top; y < R.bottom; ++y)
        for (int x = R.left; x < R.right; ++x) {
            const COLORREF c = r.Lire(x, y);
            const bool bleu = BleuDe(c) > 150 && RougeDe(c) < 80 && VertDe(c) < 150;
            const bool sombre = RougeDe(c) < 80 && VertDe(c) < 80 && BleuDe(c) < 80;
            if (x < milieu) {
                bleusGauche += bleu;
                sombresGauche += sombre;
                // Pure green and pure blue both have no red, and neither has any mixture of them.
                // Noticeable red would mean that white or another colour got in.
                EXPECT_LT(RougeDe(c), 60) << "only green, blue and their blends over the bar";
            } else {
                bleusDroite += bleu;
                sombresDroite += sombre;
                // Black, white and their mixtures have equal red and blue. The margin of 40 allows
                // for smoothing at the edges of the letters.
                EXPECT_LE(std::abs(int(BleuDe(c)) - int(RougeDe(c))), 40)
                    << "only greys over the rest";
            }
        }
    EXPECT_GT(bleusGauche, 5);
    EXPECT_EQ(sombresGauche, 0);
    EXPECT_GT(sombresDroite, 5);
    EXPECT_EQ(bleusDroite, 0);
    // The filled half is the bar colour at its left edge, the empty half white at its right.
    EXPECT_EQ(r.Lire(R.left + 1, R.top + 1), RGBVE(0, 255, 0));
    EXPECT_EQ(r.Lire(R.right - 2, R.top + 1), RGBVE(255, 255, 255));
    // An empty range paints nothing.
    b->SetRange(0, 0);
    EXPECT_FALSE(b->Rendu(image));
}

TEST_F(ControlesTest, MarqueeRunsOnItsTimerAndStops) {
    wxPanel* p = Cadre();
    auto* a = new CTextProgressCtrl(p, 10, 0, wxPoint(10, 10), wxSize(200, 20));
    auto* b = new CTextProgressCtrl(p, 11, 0, wxPoint(10, 40), wxSize(200, 20));
    a->SetPos(119);
    EXPECT_EQ(a->SetMarquee(true, 10), 1);
    // Set again after the start, so that the run begins at 119 whatever starting the marquee did
    // to the position.
    a->SetPos(119);
    b->SetMarquee(true, 10);
    b->SetPos(5);
    EXPECT_TRUE(a->MarqueeActive());
    // One bar starts high and must come back below 115, the other starts low and must pass 8. Both
    // conditions are needed at once, which shows that each bar runs on its own timer and turns
    // independently.
    ASSERT_TRUE(Attendre([&] { return a->GetPos() < 115 && b->GetPos() > 8; }, 5));
    EXPECT_EQ(a->Etat().Direction(), -1);
    EXPECT_EQ(b->Etat().Direction(), 1);
    a->SetMarquee(false, 0);
    EXPECT_FALSE(a->MarqueeActive());
    EXPECT_FALSE(a->Etat().ShowPercent());
}

namespace {
// Where the hooks write. It points to a vector local to the running test, and null switches the
// notes off.
std::vector<std::string>* journal = nullptr;
int pagesDetruites = 0;

class PageTest : public CTabPageSSL {
public:
    // The field numbers depend on the page: page 2 gets 120 and 121. The field named premier must
    // be made first, since the first child is what receives the focus by default.
    PageTest(wxWindow* parent, int n) : CTabPageSSL(parent), numero(n) {
        premier = new wxTextCtrl(this, 100 + n * 10, "a");
        second = new wxTextCtrl(this, 101 + n * 10, "b");
        auto* s = new wxBoxSizer(wxVERTICAL);
        s->Add(premier);
        s->Add(second);
        SetSizer(s);
    }
    // Counts real deletions, so a test can tell a page that was deleted from one that was merely
    // removed.
    ~PageTest() override { ++pagesDetruites; }
    int numero;
    wxTextCtrl* premier;
    wxTextCtrl* second;
};

class OngletsTest : public CTabCtrlSSL {
public:
    using CTabCtrlSSL::CTabCtrlSSL;

protected:
    // Returning true accepts the page. The hook runs when the page is added with true as the last
    // argument.
    bool InitialiserPage(int i, int id) override {
        Note("I", i, id);
        return true;
    }
    void ActiverPage(int i, int id) override { Note("A", i, id); }
    void DesactiverPage(int i, int id) override { Note("D", i, id); }
    void DetruirePage(int i, int id) override { Note("X", i, id); }

private:
    // Writes the hook's letter, the index and the page's number: "D0:70" means that page 0 with
    // number 70 was deactivated.
    void Note(const char* quoi, int i, int id) {
        if (journal)
            journal->push_back(std::string(quoi) + std::to_string(i) + ":" + std::to_string(id));
    }
};

// The owner: a dialog-like panel with its tab control.
struct Onglets {
    OngletsTest* controle;
    std::vector<PageTest*> pages;
};
}  // namespace

TEST_F(ControlesTest, TabControlShowsTheSelectedPageAndCallsItsHooksInOrder) {
    std::vector<std::string> j;
    journal = &j;
    wxPanel* proprietaire = Cadre(wxSize(500, 400));
    auto* c = new OngletsTest(proprietaire, 2400, wxPoint(0, 0), wxSize(400, 300));
    std::vector<PageTest*> pages;
    for (int i = 0; i < 3; ++i) {
        pages.push_back(new PageTest(proprietaire, i));  // made by the owner: adopted
        EXPECT_EQ(c->AjouterPage("Tab " + std::to_string(i), 70 + i, pages.back(), true), i);
    }
    // Adding pages calls the initialising hook alone; the first page becomes visible without an
    // "A" entry.
    EXPECT_EQ(j, (std::vector<std::string>{"I0:70", "I1:71", "I2:72"}));
    // The pages were made as children of the panel; adding them moved them under the tab control.
    EXPECT_EQ(pages[0]->GetParent(), c);
    Patienter(0.2);
    EXPECT_TRUE(pages[0]->IsShown());
    EXPECT_FALSE(pages[1]->IsShown());
    EXPECT_FALSE(pages[2]->IsShown());
    EXPECT_EQ(c->GetFocusPage(1), pages[1]->premier);  // the first child by default
    // Refused calls: a null or repeated page, indices outside the tables.
    EXPECT_EQ(c->AjouterPage("x", 9, nullptr), -1);
    EXPECT_EQ(c->AjouterPage("x", 9, pages[1]), -1);
    EXPECT_EQ(c->NombrePages(), 3);
    EXPECT_EQ(c->GetPageSSL(3), nullptr);
    EXPECT_EQ(c->GetPageSSL(-1), nullptr);
    EXPECT_EQ(c->GetIdentifiantPage(7), -1);
    EXPECT_FALSE(c->PlacerPage(-1));
    EXPECT_TRUE(c->PlacerPage(2));

    j.clear();
    c->SetSelection(2);
    Patienter(0.2);
    // The old page is deactivated before the new one is activated. A page that saves its fields on
    // leaving relies on this order.
    EXPECT_EQ(j, (std::vector<std::string>{"D0:70", "A2:72"}));
    EXPECT_EQ(c->GetPageCourante(), 2);
    EXPECT_FALSE(pages[0]->IsShown());
    EXPECT_TRUE(pages[2]->IsShown());

    // The control that had the focus gets it back.
    c->SetSelection(0);
    Patienter(0.2);
    pages[0]->second->SetFocus();
    // The focus moves through events, so it must have arrived before the page is left; otherwise
    // the control would remember the wrong field.
    ASSERT_TRUE(Attendre([&] { return wxWindow::FindFocus() == pages[0]->second; }, 3));
    c->SetSelection(1);
    Patienter(0.2);
    EXPECT_EQ(c->GetFocusPage(0), pages[0]->second);
    c->SetSelection(0);
    EXPECT_TRUE(Attendre([&] { return wxWindow::FindFocus() == pages[0]->second; }, 3));
    // Must come before the vector goes out of scope: the frame is destroyed later, in TearDown,
    // and the hooks that run then would write into a dead object.
    journal = nullptr;
}

TEST_F(ControlesTest, DestroyingTheOwnerDeletesExactlyThePagesWithTheDeleteFlag) {
    std::vector<std::string> j;
    journal = &j;
    Cadre();
    pagesDetruites = 0;
    auto* proprietaire = new wxDialog(frame, wxID_ANY, "owner");
    auto* c = new OngletsTest(proprietaire, 2400, wxPoint(0, 0), wxSize(300, 200));
    auto* a = new PageTest(c, 0);
    auto* gardee = new PageTest(c, 1);  // the owner's: no delete flag
    auto* b = new PageTest(c, 2);
    c->AjouterPage("a", 0, a, true);
    c->AjouterPage("kept", 1, gardee, false);
    c->AjouterPage("b", 2, b, true);
    // Drops the entries made while adding, so that the journal holds the destruction alone.
    j.clear();
    // For a child window Destroy deletes at once, so the results can be read on the next line
    // without running events.
    c->Destroy();  // the control alone goes first
    // Pages go from last to first, and the hook runs for the kept page too; the flag decides about
    // deletion, not about the notification.
    EXPECT_EQ(j, (std::vector<std::string>{"X2:2", "X1:1", "X0:0"}));
    EXPECT_EQ(pagesDetruites, 2);
    // The kept page is alive, hidden, now a child of the owner.
    EXPECT_EQ(gardee->GetParent(), proprietaire);
    EXPECT_FALSE(gardee->IsShown());
    // The page must forget the control, which no longer exists, or its own destructor would reach
    // into freed memory.
    EXPECT_EQ(gardee->Controle(), nullptr);
    delete gardee;  // the owner deletes it
    EXPECT_EQ(pagesDetruites, 3);

    // Destroying the whole owner: a member page leaves the control by itself first.
    struct Proprietaire : wxDialog {
        Proprietaire(wxWindow* parent) : wxDialog(parent, wxID_ANY, "owner") {
            controle = new OngletsTest(this, 2400, wxPoint(0, 0), wxSize(300, 200));
            membre.Create(controle);
            controle->AjouterPage("flagged", 0, new PageTest(controle, 5), true);
            // Added without the delete flag, because the page is a member and dies with the owner.
            // Deleting it from the control would free memory that was not allocated on its own.
            controle->AjouterPage("member", 1, &membre);
        }
        OngletsTest* controle;
        CTabPageSSL membre;
    };
    pagesDetruites = 0;
    auto* d = new Proprietaire(frame);
    EXPECT_EQ(d->controle->NombrePages(), 2);
    j.clear();
    // Members go first: membre is destroyed while the control still exists and has to leave it.
    // The wxDialog base then deletes the control with the flagged page.
    delete d;
    // One, because membre is a plain CTabPageSSL, whose destructor does not touch the counter.
    EXPECT_EQ(pagesDetruites, 1);
    EXPECT_EQ(j, (std::vector<std::string>{"X0:0"}));  // the member page had left already
    journal = nullptr;
}

TEST_F(ControlesTest, PageCommandsReachTheOwnerOnlyWithTheForwardingFlag) {
    wxPanel* proprietaire = Cadre();
    auto* c = new CTabCtrlSSL(proprietaire, 2400, wxPoint(0, 0), wxSize(300, 200));
    struct PageBouton : CTabPageSSL {
        explicit PageBouton(wxWindow* parent) : CTabPageSSL(parent) {
            bouton = new CButtonVE_Image(this, 555, "Go");
            // Handles the click without skipping it. An ordinary event would end here, so whatever
            // reaches the owner came through the forwarding flag.
            Bind(
                wxEVT_BUTTON, [this](wxCommandEvent&) { ++recus; }, 555);
        }
        CButtonVE_Image* bouton;
        int recus = 0;
    };
    auto* page = new PageBouton(c);
    c->AjouterPage("p", 0, page, true);
    std::vector<std::string> ordre;
    int auProprietaire = 0;
    proprietaire->Bind(
        wxEVT_BUTTON, [&](wxCommandEvent& e) { auProprietaire += e.GetId() == 555; }, 555);
    page->bouton->Cliquer();
    EXPECT_EQ(page->recus, 1);
    EXPECT_EQ(auProprietaire, 0);  // the page keeps its commands
    page->transmettreCommandes = true;
    page->bouton->Cliquer();
    EXPECT_EQ(page->recus, 2);     // handled by the page
    EXPECT_EQ(auProprietaire, 1);  // and then by the owner, through the control

    // Notifications follow their own flag.
    int notifications = 0;
    proprietaire->Bind(wxEVT_SPIN_UP, [&](wxSpinEvent&) { ++notifications; });
    const auto notifier = [&] {
        // A spin event serves as an example of a notification, with the button as its source.
        // ProcessEvent works at once, so the counter can be read right after.
        wxSpinEvent n(wxEVT_SPIN_UP, 556);
        n.SetEventObject(page->bouton);
        page->bouton->GetEventHandler()->ProcessEvent(n);
    };
    notifier();
    // Command forwarding is already on at this point and the notification still stays in the page:
    // the two flags do not affect each other.
    EXPECT_EQ(notifications, 0);
    page->transmettreNotifications = true;
    notifier();
    EXPECT_EQ(notifications, 1);
}

TEST_F(ControlesTest, AltAndTheUnderlinedLetterPressTheButton) {
    wxPanel* p = Cadre();
    auto* b = new CButtonVE_Image(p, 10, "&Run", BS_PUSHBUTTON, wxPoint(20, 20), wxSize(90, 30));
    auto* c = new CButtonVE_Image(p, 11, "Sa&ve", BS_PUSHBUTTON, wxPoint(20, 60), wxSize(90, 30));
    std::vector<int> clics;
    p->Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) { clics.push_back(e.GetId()); });
    // Builds the key event that a window sees before its children and hands it to the frame
    // directly, so the test depends on neither the focus nor the keyboard layout.
    const auto touche = [&](int lettre, int modificateurs) {
        wxKeyEvent k(wxEVT_CHAR_HOOK);
        k.m_keyCode = lettre;
        k.m_uniChar = lettre;
        k.SetAltDown((modificateurs & wxMOD_ALT) != 0);
        k.SetControlDown((modificateurs & wxMOD_CONTROL) != 0);
        frame->GetEventHandler()->ProcessEvent(k);
    };
    // The marked letter may stand inside the caption, as in "Sa&ve", and capitals and small
    // letters count the same, as the next line shows.
    touche('v', wxMOD_ALT);
    touche('R', wxMOD_ALT);
    touche('r', 0);                          // no Alt: nothing
    touche('r', wxMOD_ALT | wxMOD_CONTROL);  // other modifiers: nothing
    touche('x', wxMOD_ALT);                  // no such letter
    EXPECT_EQ(clics, (std::vector<int>{11, 10}));
    // A disabled button keeps its letter but must not react to it, so the list stays at two
    // entries.
    c->Disable();
    touche('v', wxMOD_ALT);
    EXPECT_EQ(clics.size(), 2u);
    (void)b;
}

// The test dialog shown modally on screen in one drawing path; the capture is kept as an artefact.
void MontrerDialogue(wxFrame* frame, bool theme) {
    CThemeVisuel::Instance().Activer(theme);
    CDialogueTest d(frame);
    d.progression->SetPos(50);
    d.couleur->SetCouleurFond(RGBVE(255, 255, 160));
    // These three are filled inside the modal loop and read again after the dialog has closed, so
    // they live outside the callback.
    wxBitmap capture;
    ImagePixels ecran;
    wxRect cadre;
    // Each image button shows its picture's own colour on screen.
    const auto montre = [&](CButtonVE_Image& b, int numero) {
        // Picks one colour typical of the picture: the pixel at (8, 1), or the one at (8, 8) if
        // the first is background, which is not painted.
        const ImagePixels image = Picture(numero);
        const COLORREF c =
            image.Lire(8, 1) == FOND_IMAGES_BOUTONS ? image.Lire(8, 8) : image.Lire(8, 1);
        const wxRect r = b.GetScreenRect();
        bool vu = false;
        // The button's rectangle is in screen coordinates and the capture starts at the dialog's
        // corner, so that corner is subtracted. Dedans guards against a button reaching past the
        // capture.
        for (int y = r.y - cadre.y; y < r.GetBottom() - cadre.y && !vu; ++y)
            for (int x = r.x - cadre.x; x < r.GetRight() - cadre.x && !vu; ++x)
                vu = ecran.Dedans(x, y) && ecran.Lire(x, y) == c;
        return vu;
    };
    const auto tous = [&] {
        return montre(d.ok, IMAGE_OK) && montre(d.annuler, IMAGE_ANNULER) &&
               montre(d.lancer, IMAGE_CALCULER);
    };
    Modal(d, &d.ok, [&] {
        // The screen shows the dialog once the toolkit has drawn it: capture until it does.
        AttendreEvenements(
            [&] {
                // Measured anew on each attempt, because the window manager may still move or
                // resize the dialog. If the time runs out, the last capture is kept.
                cadre = d.GetScreenRect();
                capture = wxBitmap(cadre.width, cadre.height, 24);
                {
                    wxMemoryDC memoire(capture);
                    wxScreenDC ecranDC;
                    memoire.Blit(0, 0, cadre.width, cadre.height, &ecranDC, cadre.x, cadre.y);
                }
                ecran = PixelsDe(capture);
                return tous();
            },
            10);
        d.EndModal(IDOK);
    });
    const std::string dossier = std::string(VOSTREL_BIN_DIR) + "/../tests/artefacts/";
    wxFileName::Mkdir(wxString::FromUTF8(dossier), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // Saved before the checks and without testing the result: a picture that cannot be written
    // does not fail the test.
    capture.SaveFile(
        wxString::FromUTF8(dossier + (theme ? "controles_theme.png" : "controles_classique.png")),
        wxBITMAP_TYPE_PNG);
    EXPECT_TRUE(montre(d.ok, IMAGE_OK));
    EXPECT_TRUE(montre(d.annuler, IMAGE_ANNULER));
    EXPECT_TRUE(montre(d.lancer, IMAGE_CALCULER));
}

TEST_F(ControlesTest, TestDialogOnScreenThemed) {
    // Must be read before Cadre, which raises the counter. When the tests share one process, at
    // most one of the two on-screen tests can run.
    if (cadresFaits > 0)
        GTEST_SKIP()
            << "the screen capture needs a display no window test used before (run it alone)";
    Cadre();
    MontrerDialogue(frame, true);
}

TEST_F(ControlesTest, TestDialogOnScreenClassic) {
    if (cadresFaits > 0)
        GTEST_SKIP()
            << "the screen capture needs a display no window test used before (run it alone)";
    Cadre();
    MontrerDialogue(frame, false);
}

TEST_F(ControlesTest, VerticalBarReadsUpwardsFromThreePixelsAboveTheBottom) {
    wxPanel* p = Cadre();
    auto* b = new CTextProgressCtrl(p, 10, PBS_VERTICAL, wxPoint(10, 10), wxSize(30, 200));
    // Ground and bar are both white and both text colours black, so the position of the bar leaves
    // no trace and dark pixels can only be letters.
    b->SetBkColor(0xFFFFFF);
    b->SetBarColor(0xFFFFFF);
    b->SetTextColor(0x000000);
    b->SetTextBkColor(0x000000);
    b->SetAlignment(0);
    b->SetPos(40);
    wxBitmap image;
    ASSERT_TRUE(b->Rendu(image));
    const ImagePixels r = PixelsDe(image);
    const RectVE R = b->Interieur();
    // Starting values outside the picture, so the first dark pixel replaces them. Rows are read
    // from the top, hence haut keeps its first hit while bas grows to the last.
    int bas = -1, haut = -1, gauche = 1000, droite = -1;
    for (int y = R.top; y < R.bottom; ++y)
        for (int x = R.left; x < R.right; ++x)
            if (RougeDe(r.Lire(x, y)) < 128) {
                bas = std::max(bas, y);
                haut = haut < 0 ? y : haut;
                gauche = std::min(gauche, x);
                droite = std::max(droite, x);
            }
    ASSERT_GE(bas, 0) << "no text drawn";
    EXPECT_LE(bas, R.bottom - 3);
    // With the check above this leaves a band of five rows: for an interior ending at 200, the
    // lowest dark row lies between 193 and 197. The margin allows for the blank space around the
    // first letter.
    EXPECT_GE(bas, R.bottom - 3 - 4);
    // Upward text: taller than wide, centred across the bar.
    EXPECT_GT(bas - haut, droite - gauche);
    EXPECT_NEAR((gauche + droite) / 2.0, (R.left + R.right) / 2.0, 4);
    const std::string dossier = std::string(VOSTREL_BIN_DIR) + "/../tests/artefacts/";
    wxFileName::Mkdir(wxString::FromUTF8(dossier), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    image.SaveFile(wxString::FromUTF8(dossier + "progression_verticale.png"), wxBITMAP_TYPE_PNG);
}
