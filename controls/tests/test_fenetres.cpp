// The control windows on a (virtual) display: what the status bar paints, its pane-0 progress
// control, the splitter's pane sizes after resizes and double clicks, the docking bar's sizes
// through the profile, the range-selecting list box and the tray icon without a tray.
#include <gtest/gtest.h>

#include "controls/tests/BoucleEvenements.h"

#include <chrono>
#include <functional>

#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/panel.h>
#include <wx/settings.h>

#include "controls/tests/DossierTest.h"
#include "controls/ui/CDragAndDropListBox.h"
#include "controls/ui/CMyBar.h"
#include "controls/ui/CMyStatusBar.h"
#include "controls/ui/CSplitterFrame.h"
#include "controls/ui/CSystemTray.h"
#include "foundation/Application.h"
#include "platform/Registre.h"
#include "platform/Ressources.h"

namespace {
// Puts the larger control windows on a shown frame and checks their painting, layout and reaction
// to the mouse. Each window test makes its own frame, lets events run until sizes have settled,
// then compares rendered pixels or pane rectangles with values worked out by hand. Mouse input is
// mostly sent as made-up events straight to the control, so the result is there as soon as the
// call returns. BarreDuCadre prepares the status bar tests, and HoteTest plays the part of the
// frame that lays out the splitter. TearDown destroys the frame and with it the child controls.
class FenetresTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemarrerWxPourTests("test_controls"));
        ASSERT_TRUE(ChargerLangue(std::string(VOSTREL_BIN_DIR) + "/Lang/VostrelLangEN.lang"));
    }

    static void TearDownTestSuite() { ArreterWxPourTests(); }

    void TearDown() override {
        if (frame) frame->Destroy();
        Attendre([] { return false; }, 0.1);
    }

    template <class Pred>
    static bool Attendre(Pred pred, double secondes = 10.0) {
        return AttendreEvenements(pred, secondes);
    }

    // Lets layout and painting settle for a fixed time where there is no single condition to wait
    // for.
    static void Patienter(double secondes = 0.3) {
        Attendre([] { return false; }, secondes);
    }

    // Reads without a bounds check, so the caller must stay inside the image.
    static wxColour Pixel(const wxImage& image, int x, int y) {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }

    // Looks at direct children alone; each match adds 1 to the sum.
    static int Gauges(wxWindow* parent) {
        int n = 0;
        for (wxWindow* w : parent->GetChildren()) n += wxDynamicCast(w, wxGauge) != nullptr;
        return n;
    }

    // The status bar of the main frame, as the frame builds it.
    CMyStatusBar* BarreDuCadre() {
        frame = new wxFrame(nullptr, wxID_ANY, "controls", wxPoint(0, 0), wxSize(900, 300));
        auto* barre = new CMyStatusBar();
        // Eight panes: numbers 0 to 5 are plain, 6 and 7 are the two key indicators.
        EXPECT_TRUE(barre->Creer(frame, {0, 0, 0, 0, 0, 0, ID_INDICATOR_CAPS, ID_INDICATOR_NUM},
                                 SBPS_NOBORDERS | SBPS_STRETCH));
        const int largeurs[] = {0, 10, 58, 250, 55, 10, 20, 38};
        // Starts at 1: pane 0 gets no width of its own and the 0 in the table is not used for it.
        for (int i = 1; i < 8; ++i) {
            barre->GetVolet(i).SetStyle(VOLET_TEXTE | DT_CENTER);
            barre->SetLargeurVolet(i, largeurs[i]);
        }
        for (int i : {6, 7}) {
            // In both calls the first value is for the state on, the second for off: white on dark
            // red, then black on white. A COLORREF keeps red in its low byte, so 0x000080 is red
            // at half strength.
            barre->GetVolet(i).SetCouleursTexte(0xFFFFFF, 0x000000);
            barre->GetVolet(i).SetCouleursFond(0x000080, 0xFFFFFF);
        }
        frame->Show();
        // The frame can be visible before the bar has been laid out; a client width above 500
        // shows that it has its share of the 900 pixels.
        Attendre([&] { return barre->IsShownOnScreen() && barre->GetClientSize().x > 500; });
        return barre;
    }

    wxFrame* frame = nullptr;
};

// The frame's layout of the view area: shares in four-pane mode, the active pane otherwise.
struct HoteTest : VHoteSeparateur {
    // Must be set before the splitter gets its first size, as TailleSeparateur uses it without a
    // test for null.
    CSplitterFrame* separateur = nullptr;
    CRatiosVues ratios;
    bool quatre = true;
    int appels = 0;
    bool QuatreVolets() const override { return quatre; }
    CRatiosVues& RatiosVues() override { return ratios; }
    // Sizes are worked out from the splitter's current client area, not from the arguments.
    // RecalcLayout comes last because it moves the panes to what the layout object now holds.
    void TailleSeparateur(int, int, int) override {
        ++appels;
        const wxSize t = separateur->GetClientSize();
        int l = 1, c = 1;
        if (quatre) separateur->Disposition().DisposerQuatreVolets(ratios, t.x, t.y);
        else if (separateur->GetActivePane(&l, &c))
            separateur->Disposition().DisposerUnVolet(l, c, t.x, t.y);
        separateur->RecalcLayout();
    }
};

}  // namespace

TEST_F(FenetresTest, IndicatorPanesPaintTheirStateColours) {
    CMyStatusBar* barre = BarreDuCadre();
    EXPECT_EQ(barre->GetStatusText(6), "CAP");
    wxRect r;
    ASSERT_TRUE(barre->GetFieldRect(6, r));
    // The first argument belongs to pane 6, and it is the one that changes between the two
    // renders.
    barre->ActualiserIndicateurs(true, true, false);
    wxImage allume = barre->Rendu().ConvertToImage();
    // Two pixels from the corner is clear of the edge and of the centred text, so the ground
    // colour is read.
    EXPECT_EQ(Pixel(allume, r.x + 2, r.y + 2), wxColour(0x80, 0, 0));  // COLORREF 0x000080
    barre->ActualiserIndicateurs(false, true, false);
    wxImage eteint = barre->Rendu().ConvertToImage();
    EXPECT_EQ(Pixel(eteint, r.x + 2, r.y + 2), *wxWHITE);
    // The text colour changes with the state too: white on red while on, black on white off.
    int clairsSurRouge = 0, sombres = 0;
    for (int y = r.y + 1; y < r.GetBottom(); ++y)
        for (int x = r.x + 1; x < r.GetRight(); ++x) {
            clairsSurRouge += Pixel(allume, x, y).Green() > 100;  // the red ground has none
            sombres += Pixel(eteint, x, y).Red() < 100;           // the white ground has all
        }
    EXPECT_GT(clairsSurRouge, 3);
    EXPECT_GT(sombres, 3);
}

TEST_F(FenetresTest, EmptyPaneTextShowsTheFrameTextAndAStateTextReplacesIt) {
    CMyStatusBar* barre = BarreDuCadre();
    wxRect r;
    ASSERT_TRUE(barre->GetFieldRect(3, r));
    // Leaves out a margin of one pixel, so a comparison sees the text and ground rather than the
    // border. GetBottom and GetRight name the last row and column, which the strict comparison
    // excludes.
    const auto zone = [&](const wxImage& image) {
        std::vector<unsigned long> v;
        for (int y = r.y + 1; y < r.GetBottom(); ++y)
            for (int x = r.x + 1; x < r.GetRight(); ++x) v.push_back(Pixel(image, x, y).GetRGB());
        return v;
    };
    const auto vide = zone(barre->Rendu().ConvertToImage());
    // The text set through the toolkit's own call shows while the pane has no text of its own;
    // SetTexteVolet then takes over.
    barre->SetStatusText("Ready", 3);
    const auto bibliotheque = zone(barre->Rendu().ConvertToImage());
    EXPECT_NE(vide, bibliotheque);
    barre->SetTexteVolet(3, "Ready", "Ready");
    EXPECT_EQ(zone(barre->Rendu().ConvertToImage()), bibliotheque);  // same text, same look
    barre->SetTexteVolet(3, "Spacing 2.00 mm", "Spacing 2.00 mm");
    EXPECT_NE(zone(barre->Rendu().ConvertToImage()), bibliotheque);
}

TEST_F(FenetresTest, PaneZeroProgressPlacesOneGaugeAndRemovesIt) {
    CMyStatusBar* barre = BarreDuCadre();
    // The static progress calls take no bar as argument, so the bar just made must be the
    // registered instance.
    ASSERT_EQ(CMyStatusBar::Instance(), barre);
    EXPECT_EQ(Gauges(barre), 0);
    CMyStatusBar::DebutProgression(0, 50);
    ASSERT_EQ(Gauges(barre), 1);
    auto* jauge = [&]() -> wxGauge* {
        for (wxWindow* w : barre->GetChildren())
            if (auto* g = wxDynamicCast(w, wxGauge)) return g;
        return nullptr;
    }();
    ASSERT_NE(jauge, nullptr);
    EXPECT_EQ(jauge->GetId(), 1);
    wxRect r;
    ASSERT_TRUE(barre->GetFieldRect(0, r));
    EXPECT_EQ(jauge->GetPosition(), r.GetPosition());
    EXPECT_EQ(jauge->GetRange(), 50);
    CMyStatusBar::PositionProgression(20);
    EXPECT_EQ(jauge->GetValue(), 20);
    // One step adds 1 to the position: 20 becomes 21.
    barre->GetVolet(0).GetProgression()->StepIt();
    EXPECT_EQ(jauge->GetValue(), 21);
    CMyStatusBar::DebutProgression(0, 10);  // already a progress pane: the same gauge
    EXPECT_EQ(Gauges(barre), 1);
    // The gauge leaves the bar here, so jauge must not be used beyond this line.
    CMyStatusBar::FinProgression();
    EXPECT_EQ(Gauges(barre), 0);
    EXPECT_EQ(barre->GetVolet(0).GetStyle(), VOLET_TEXTE);
    // Valid indices are 0 to 7; the first one past the end must throw.
    EXPECT_THROW(barre->GetVolet(8), std::invalid_argument);
}

TEST_F(FenetresTest, ScrollingPaneRunsTheAnimationTimerAndGripIsDrawnWhenNotMaximised) {
    CMyStatusBar* barre = BarreDuCadre();
    barre->SetTexteVolet(3, "moving text", "moving text");
    barre->SetStyleVolet(3, VOLET_TEXTE | VOLET_DEFIL_HORZ);
    // Rendering moves the text on, so two renders in a row must differ; the timer is expected to
    // run after the first.
    const wxImage a = barre->Rendu().ConvertToImage();
    EXPECT_TRUE(barre->AnimationActive());
    const wxImage b = barre->Rendu().ConvertToImage();
    wxRect r;
    ASSERT_TRUE(barre->GetFieldRect(3, r));
    bool bouge = false;
    for (int x = r.x + 1; x < r.GetRight() && !bouge; ++x)
        for (int y = r.y + 1; y < r.GetBottom() && !bouge; ++y)
            bouge = Pixel(a, x, y) != Pixel(b, x, y);
    EXPECT_TRUE(bouge) << "the text did not move between two paintings";
    barre->SetStyleVolet(3, VOLET_TEXTE);
    // The style change alone is not enough for the test: the timer is checked after another
    // render.
    barre->Rendu();
    EXPECT_FALSE(barre->AnimationActive());

    ASSERT_FALSE(frame->IsMaximized());
    ASSERT_TRUE(barre->PoigneeDessinee());
    const wxColour ombre = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    // If the system gave both the same colour, the two pixel checks below could not tell a grip
    // line from the ground.
    ASSERT_NE(ombre, face);
    const wxImage image = barre->Rendu().ConvertToImage();
    const int droite = image.GetWidth() - 1, bas = image.GetHeight() - 1;
    EXPECT_EQ(Pixel(image, droite - 3, bas).GetAsString(), ombre.GetAsString());  // line i = 3
    EXPECT_EQ(Pixel(image, droite - 2, bas).GetAsString(), face.GetAsString());   // i = 2 skipped
}

TEST_F(FenetresTest, SplitterPanesFollowTheSharesAndADoubleClickResetsThem) {
    frame = new wxFrame(nullptr, wxID_ANY, "splitter", wxPoint(0, 0), wxSize(400, 300));
    HoteTest hote;
    hote.ratios.hauteur = 0.3;
    hote.ratios.largeur = 0.6;
    auto* s = new CSplitterFrame();
    // Linked before CreerStatique and before the frame is shown, because the first resize already
    // calls the host.
    hote.separateur = s;
    ASSERT_TRUE(s->CreerStatique(frame, 2, 2, 59648, &hote));
    s->SetLargeurBarre(4, 0, 4);
    for (int l = 0; l < 2; ++l)
        for (int c = 0; c < 2; ++c) s->SetVolet(l, c, new wxPanel(s));
    s->SetActivePane(1, 1);
    frame->Show();
    frame->SetClientSize(800, 600);
    ASSERT_TRUE(
        Attendre([&] { return s->GetClientSize() == wxSize(800, 600) && hote.appels > 0; }));
    Patienter();
    // Row 0 gets 30 % of the height, column 0 60 % of the width; each pane inside a 2-pixel border.
    EXPECT_EQ(s->GetPane(0, 0)->GetSize(), wxSize(480 - 4, 180 - 4));
    // Column 1 starts after 480 pixels and a bar of 4, plus the border of 2, so x is 486; likewise
    // y is 186. What remains is 800 - 484 - 4 = 312 wide and 600 - 184 - 4 = 412 high.
    EXPECT_EQ(s->GetPane(1, 1)->GetRect(),
              wxRect(480 + 4 + 2, 180 + 4 + 2, 800 - 484 - 4, 600 - 184 - 4));

    frame->SetClientSize(1000, 500);
    ASSERT_TRUE(Attendre([&] { return s->GetClientSize() == wxSize(1000, 500); }));
    Patienter();
    // The shares survive the resize, not the pixels: 60 % of 1000 is 600 and 30 % of 500 is 150,
    // less the borders.
    EXPECT_EQ(s->GetPane(0, 0)->GetSize(), wxSize(600 - 4, 150 - 4));

    wxMouseEvent clic(wxEVT_LEFT_DCLICK);
    // Column 0 is 600 wide and the bar 4, so x = 601 hits the vertical bar. Both shares are reset
    // even so, the height as well as the width.
    clic.SetPosition(wxPoint(601, 20));
    s->GetEventHandler()->ProcessEvent(clic);
    EXPECT_EQ(hote.ratios.hauteur, 0.49);
    EXPECT_EQ(hote.ratios.largeur, 0.49);
    // 0.49 of 1000 and of 500 gives 490 and 245, so the host was asked for a new layout within the
    // same call.
    EXPECT_EQ(s->GetPane(0, 0)->GetSize(), wxSize(490 - 4, 245 - 4));

    // A drag of the vertical bar moves column 0's edge under the mouse.
    EXPECT_EQ(s->HitTest(491, 100).barreColonne, 0);
    // Press, move and release have to come in this order: the press takes the mouse capture and
    // the release must give it back. The column ends 2 pixels left of the pointer, at 300 for x =
    // 302.
    wxMouseEvent bas(wxEVT_LEFT_DOWN), mouvement(wxEVT_MOTION), haut(wxEVT_LEFT_UP);
    bas.SetPosition(wxPoint(491, 100));
    mouvement.SetPosition(wxPoint(302, 100));
    haut.SetPosition(wxPoint(302, 100));
    s->GetEventHandler()->ProcessEvent(bas);
    s->GetEventHandler()->ProcessEvent(mouvement);
    s->GetEventHandler()->ProcessEvent(haut);
    EXPECT_FALSE(s->HasCapture());
    EXPECT_EQ(s->Disposition().TailleColonne(0), 300);
}

TEST_F(FenetresTest, SinglePaneSplitterBarsIgnoreTheMouse) {
    frame = new wxFrame(nullptr, wxID_ANY, "splitter", wxPoint(0, 0), wxSize(400, 300));
    HoteTest hote;
    hote.quatre = false;
    hote.ratios.hauteur = 0.3;
    auto* s = new CSplitterFrame();
    hote.separateur = s;
    ASSERT_TRUE(s->CreerStatique(frame, 2, 2, 59648, &hote));
    for (int l = 0; l < 2; ++l)
        for (int c = 0; c < 2; ++c) s->SetVolet(l, c, new wxPanel(s));
    // With quatre false the host asks for the active pane and gives it the whole area, so this
    // choice decides which pane is seen.
    s->SetActivePane(1, 1);
    frame->Show();
    frame->SetClientSize(600, 400);
    ASSERT_TRUE(Attendre([&] { return s->GetClientSize() == wxSize(600, 400); }));
    Patienter();
    // The pane starts one pixel in and has the usual border of 2, which gives (3, 3) and a size of
    // 595 x 395. The other panes shrink to nothing.
    EXPECT_EQ(s->GetPane(1, 1)->GetRect(), wxRect(1 + 2, 1 + 2, 599 - 4, 399 - 4));
    EXPECT_EQ(s->GetPane(0, 0)->GetSize(), wxSize(0, 0));

    EXPECT_TRUE(s->HitTest(0, 0).Aucune());
    wxMouseEvent clic(wxEVT_LEFT_DCLICK);
    clic.SetPosition(wxPoint(0, 0));
    s->GetEventHandler()->ProcessEvent(clic);
    // The double click that resets the shares in four-pane mode must leave them alone here, so
    // they are still right when the four panes return.
    EXPECT_EQ(hote.ratios.hauteur, 0.3);
    wxMouseEvent bas(wxEVT_LEFT_DOWN);
    bas.SetPosition(wxPoint(0, 0));
    s->GetEventHandler()->ProcessEvent(bas);
    EXPECT_FALSE(s->HasCapture());
}

TEST_F(FenetresTest, ModelTreeBarKeepsItsStoredSizeAndTheTreeFillsIt) {
    // Declared first and therefore destroyed last, after the registry work of this test is done.
    RegistreIsole registre("barre_fenetre");
    ASSERT_TRUE(CreerCleRegistreApplication());
    const std::string section =
        cleRegistreApplication + "\\" + SOUS_CLE_PROFIL + "\\BarState-SCBar-59404";
    ASSERT_TRUE(RegistreEcrireInt32(section, "sizeVertCX", 260));
    // Too small on purpose: loading must raise it to the smallest size, read back below as 33,
    // while the 260 is taken as stored.
    ASSERT_TRUE(RegistreEcrireInt32(section, "sizeHorzCX", 10));

    frame = new wxFrame(nullptr, wxID_ANY, "bars", wxPoint(0, 0), wxSize(900, 700));
    wxAuiManager gestionnaire(frame);
    gestionnaire.AddPane(new wxPanel(frame), wxAuiPaneInfo().CenterPane().Name("vues"));
    auto* barre = new CMyBar();
    ASSERT_TRUE(barre->Create("My Bar 1", frame, wxSize(218, 300), true, 59404, CBRS_ALIGN_TOP));
    ASSERT_TRUE(barre->Ancrer(gestionnaire, AFX_IDW_DOCKBAR_LEFT, "Model"));
    frame->Show();
    Patienter();
    EXPECT_EQ(barre->Arbre().GetId(), CMyBar::ID_ARBRE);
    // Before the stored state is loaded, the width comes from Create. The margin of 8 leaves room
    // for the docking frame.
    EXPECT_NEAR(barre->GetSize().x, 218, 8);

    CEtatBarreRedim::ChargerEtatGlobal("BarState");
    Patienter();
    EXPECT_EQ(barre->tailleHorz.cx, 33);
    EXPECT_NEAR(barre->GetSize().x, 260, 8);
    EXPECT_EQ(barre->Arbre().GetSize(), barre->GetClientSize());

    frame->SetSize(700, 500);
    Patienter();
    EXPECT_EQ(barre->Arbre().GetSize(), barre->GetClientSize());

    // The close button hides the bar; its command shows it again.
    gestionnaire.ClosePane(gestionnaire.GetPane(barre));
    // Closing a pane only marks it; the manager hides the window on Update.
    gestionnaire.Update();
    EXPECT_FALSE(barre->EstVisible());
    barre->Montrer(true);
    EXPECT_TRUE(barre->EstVisible());
    Patienter();

    ASSERT_TRUE(CEtatBarreRedim::EnregistrerEtatGlobal("BarState"));
    std::int32_t cx = 0;
    ASSERT_TRUE(RegistreLireInt32(section, "sizeVertCX", cx));
    // Resizing the frame, hiding the bar and showing it again must not change the stored width.
    EXPECT_EQ(cx, 260);

    barre->BasculerFlottant();
    EXPECT_EQ(barre->DockBar(), AFX_IDW_DOCKBAR_FLOAT);
    barre->BasculerFlottant();
    EXPECT_EQ(barre->DockBar(), AFX_IDW_DOCKBAR_LEFT);
    barre->Fermer();
    EXPECT_EQ(barre->Arbre().GetImageList(), nullptr);
    // The manager is hooked into the frame's event handling and is a local object that dies before
    // the frame, so it has to be detached here.
    gestionnaire.UnInit();
}

TEST_F(FenetresTest, ListBoxSelectsTheRangeBetweenPressAndRelease) {
    frame = new wxFrame(nullptr, wxID_ANY, "list", wxPoint(0, 0), wxSize(300, 700));
    auto* liste = new CDragAndDropListBox();
    wxArrayString textes;
    for (int i = 0; i < 8; ++i) textes.Add(wxString::Format("Detector %d", i + 1));
    ASSERT_TRUE(liste->Create(frame, 1311, wxPoint(0, 0), wxSize(280, 650), textes, wxLB_MULTIPLE));
    frame->Show();
    Patienter(0.5);
    // Heights of items 2 and 5, and a point below the last item.
    int y2 = -1, y5 = -1, yVide = -1;
    // Item heights depend on the font, so they are found by probing. Two pixels below the first
    // hit is safely within the item, while yVide keeps moving and ends near the bottom of the
    // list.
    for (int y = 0; y < 640; ++y) {
        const int i = liste->ElementSousPoint(wxPoint(20, y));
        if (i == 2 && y2 < 0) y2 = y + 2;
        if (i == 5 && y5 < 0) y5 = y + 2;
        if (i == -1 && y > 100) yVide = y + 5;
    }
    ASSERT_GE(y2, 0);
    ASSERT_GE(y5, 0);
    ASSERT_GE(yVide, 0);
    liste->SetSelection(0);
    // Sends the event straight to the list box, without the real pointer; the handler has finished
    // when the call returns.
    const auto envoyer = [&](wxEventType type, int y) {
        wxMouseEvent e(type);
        e.SetPosition(wxPoint(20, y));
        e.SetEventObject(liste);
        liste->GetEventHandler()->ProcessEvent(e);
    };
    envoyer(wxEVT_LEFT_DOWN, y2);
    EXPECT_TRUE(liste->Capture());
    envoyer(wxEVT_LEFT_UP, y5);
    EXPECT_FALSE(liste->Capture());
    wxArrayInt choisis;
    liste->GetSelections(choisis);
    // Item 0 was selected beforehand and stays so: the drag adds 2 to 5 and does not clear the
    // rest.
    EXPECT_EQ(std::vector<int>(choisis.begin(), choisis.end()), (std::vector<int>{0, 2, 3, 4, 5}));

    envoyer(wxEVT_LEFT_DOWN, y2);
    envoyer(wxEVT_LEFT_UP, y2);  // one item: toggled off
    EXPECT_FALSE(liste->IsSelected(2));

    envoyer(wxEVT_LEFT_DOWN, y5);
    // The release hits no item, so there is no range to apply, yet the capture must still end or
    // the list would keep the mouse.
    envoyer(wxEVT_LEFT_UP, yVide);  // below the last item: no change, capture over
    EXPECT_FALSE(liste->Capture());
    EXPECT_TRUE(liste->IsSelected(5));
    EXPECT_FALSE(liste->HasCapture());

    envoyer(wxEVT_LEFT_DOWN, yVide);  // below the last item: no capture
    EXPECT_FALSE(liste->Capture());
    EXPECT_FALSE(liste->HasCapture());
}

TEST_F(FenetresTest, TrayIconWithoutTrayStaysNotShown) {
    CSystemTray tray;
    // With no icon added there is nothing to attach the text to, so the call must report failure.
    EXPECT_FALSE(tray.SetInfoBulle("Monte Carlo 10 %"));
    wxBitmap image(16, 16);
    wxIcon icone;
    icone.CopyFromBitmap(image);
    const IconeNotification h = tray.EnregistrerIcone(icone);
    // Whether the desktop has a tray is asked once and the expectations follow the answer, so the
    // test holds with or without one.
    const bool zone = CSystemTray::ZoneDisponible();
    EXPECT_EQ(tray.Ajouter(h, 128, "Vostrel"), zone);
    EXPECT_EQ(tray.EstAffichee(), zone);
    EXPECT_EQ(tray.SetInfoBulle("Monte Carlo 10 %"), zone);
    // Called in both cases: removing an icon that was not shown must do no harm.
    tray.Retirer();
    EXPECT_FALSE(tray.EstAffichee());
}
