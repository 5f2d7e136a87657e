// The drop-down controls on a test dialog under a virtual display: the tree combo box, the
// check combo box and the editing list, with the event hooks and the pop-up text under them.
#include <gtest/gtest.h>

#include "controls/tests/BoucleEvenements.h"

#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include "controls/ui/CCheckComboBox.h"
#include "controls/ui/CEditList.h"
#include "controls/ui/CPopupText.h"
#include "controls/ui/CSubclassWnd.h"
#include "controls/ui/ComboTree.h"
#include "controls/ui/ImagesCoches.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

namespace {
// The dialog binds its handlers to ID_COMBO and ID_LISTE, so events from other controls do not
// reach its two records.
constexpr int ID_COMBO = 5001, ID_CHECK = 5002, ID_LISTE = 5003, ID_BOUTON = 5004;

// The dialog of the tests: the three controls and a button. It closes the tree combo's list on
// CBN_KILLFOCUS and toggles the clicked check box, as the dialogs of the program do.
struct Dialogue : wxDialog {
    // The three controls are children of the dialog, which deletes them. These pointers, and the
    // copies the tests take of them, end with it.
    ComboTree* combo = nullptr;
    CCheckComboBox* check = nullptr;
    CEditList* liste = nullptr;
    std::vector<int> notifications;
    // Holds copies, since an event lives only as long as its handler runs.
    std::vector<CEvenementEdition> fins;

    Dialogue()
        : wxDialog(nullptr, wxID_ANY, "drop-down controls", wxPoint(100, 100), wxSize(640, 480)) {
        combo = new ComboTree();
        // The check boxes are switched on before Creer, which is the call that fails when their
        // pictures cannot be had.
        combo->ActiverCases(true);
        EXPECT_TRUE(combo->Creer(wxRect(10, 10, 220, 28), 300, 200, this, ID_COMBO));
        check = new CCheckComboBox(this, ID_CHECK, wxPoint(260, 10), wxSize(200, 28));
        new wxButton(this, ID_BOUTON, "Button", wxPoint(500, 10));
        liste = new CEditList(this, ID_LISTE, wxPoint(10, 200), wxSize(400, 200));
        Bind(
            EVT_COMBOTREE,
            [this](wxCommandEvent& e) {
                notifications.push_back(e.GetInt());
                // The list is closed here, by the dialog, on the notification. Without this branch
                // the drop button test would not see the same sequence.
                if (e.GetInt() == ComboTree::CBN_KILLFOCUS) combo->FermerListe();
                else if (e.GetInt() == ComboTree::NOTIF_CASE)
                    combo->GetListe()->SetEtatCoche(combo->GetElementClique(), 2);
            },
            ID_COMBO);
        Bind(
            EVT_FIN_EDITION_CELLULE, [this](CEvenementEdition& e) { fins.push_back(e); }, ID_LISTE);
    }
};

class ListesDeroulantesTest : public ::testing::Test {
protected:
    // wxWidgets is started once for the whole suite and stopped after its last test; each test
    // then builds its own windows.
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemarrerWxPourTests("test_controls"));
        ASSERT_TRUE(ChargerLangue(std::string(VOSTREL_BIN_DIR) + "/Lang/VostrelLangEN.lang"));
    }

    static void TearDownTestSuite() { ArreterWxPourTests(); }

    // Destroy only schedules the deletion of a top-level window, so events are run a little longer
    // to let it happen before the next test. A test that deletes its window itself must set the
    // pointer to null first.
    void TearDown() override {
        if (dlg) dlg->Destroy();
        if (frame) frame->Destroy();
        Patienter(0.1);
    }

    template <class Pred>
    static bool Attendre(Pred pred, double secondes = 5.0) {
        return AttendreEvenements(pred, secondes);
    }
    // The condition never holds, so the wait lasts its full time while events and timers go on
    // being handled, which a plain sleep would not allow.
    static void Patienter(double secondes = 0.3) {
        Attendre([] { return false; }, secondes);
    }

    // Shown without being modal, so control returns to the test. The checks are EXPECT because
    // ASSERT can't be used in a function that returns a value.
    Dialogue* Ouvrir() {
        dlg = new Dialogue();
        dlg->Show();
        EXPECT_TRUE(Attendre([&] { return dlg->IsShownOnScreen(); }));
        Patienter(0.2);
        return dlg;
    }

    wxFrame* Cadre() {
        frame = new wxFrame(nullptr, wxID_ANY, "hooks", wxPoint(50, 50), wxSize(300, 200));
        frame->Show();
        EXPECT_TRUE(Attendre([&] { return frame->IsShownOnScreen(); }));
        return frame;
    }

    // Hands the key straight to the window's topmost handler, so neither the focus nor the display
    // matters and the effect is complete on return.
    static void Touche(wxWindow* w, int code) {
        wxKeyEvent k(wxEVT_KEY_DOWN);
        k.m_keyCode = code;
        k.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(k);
    }

    // Same direct path for wxEVT_CHAR_HOOK, the event wxWidgets sends ahead of the ordinary key
    // events. The cell editor tests send Escape and Return this way.
    static void CharHook(wxWindow* w, int code) {
        wxKeyEvent k(wxEVT_CHAR_HOOK);
        k.m_keyCode = code;
        k.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(k);
    }

    Dialogue* dlg = nullptr;
    wxFrame* frame = nullptr;
};

// Records the events it sees, in a journal shared by several hooks.
struct Espion : CSubclassWnd {
    // Neither argument is copied: the name must be a literal or outlive the hook, and so must the
    // journal.
    Espion(const char* n, std::vector<std::string>& j) : nom(n), journal(j) {}
    bool ProcedureFenetre(wxEvent& e) override {
        if (e.GetEventType() == wxEVT_BUTTON) journal.push_back(nom);
        if (e.GetEventType() == wxEVT_DESTROY) journal.push_back(std::string(nom) + " destroyed");
        // False lets the event go on to the next hook and at last to the window, which is what
        // makes the order of the whole chain visible in the journal.
        return false;
    }
    const char* nom;
    std::vector<std::string>& journal;
};

// Goes through the hooks pushed on the window, the latest first. As a command event it also climbs
// to the parents if nobody stops it, so a hook on the dialog can see a button's command.
void Commande(wxWindow* w) {
    wxCommandEvent e(wxEVT_BUTTON, w->GetId());
    e.SetEventObject(w);
    w->ProcessWindowEvent(e);
}
}  // namespace

TEST_F(ListesDeroulantesTest, HooksChainLastFirstAndLeaveWithTheWindowOnce) {
    wxFrame* f = Cadre();
    auto* fenetre = new wxPanel(f);
    std::vector<std::string> journal;
    int destructions = 0;
    fenetre->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { journal.push_back("window"); });
    fenetre->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& e) {
        // Destroy events of child windows climb to their parent too, so only the panel's own is
        // counted.
        if (e.GetEventObject() == fenetre) ++destructions;
        e.Skip();
    });
    // The hooks are declared after the journal they write to and outlive the panel, which is
    // deleted while they are attached.
    Espion premier("first", journal), second("second", journal);
    ASSERT_TRUE(premier.Accrocher(fenetre));
    ASSERT_TRUE(second.Accrocher(fenetre));
    Commande(fenetre);
    EXPECT_EQ(journal, (std::vector<std::string>{"second", "first", "window"}));

    journal.clear();
    // Takes out the hook lying under the other one, not the top of the chain; the second must go
    // on working without it.
    premier.Accrocher(nullptr);
    EXPECT_FALSE(premier.Accroche());
    Commande(fenetre);
    EXPECT_EQ(journal, (std::vector<std::string>{"second", "window"}));

    // Attached again, the first hook is now on top of the second, so the order turns round: it is
    // the first to see the destruction below.
    premier.Accrocher(fenetre);
    journal.clear();
    delete fenetre;  // the window's destructor checks that no handler is left pushed
    EXPECT_FALSE(premier.Accroche());
    EXPECT_FALSE(second.Accroche());
    // Two hooks pass the event along, and the window must still handle it once, not once per hook.
    EXPECT_EQ(destructions, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first destroyed", "second destroyed"}));
}

TEST_F(ListesDeroulantesTest, PopupTextShowsAtOnceOrAfterItsDelayAndFitsItsText) {
    wxFrame* f = Cadre();
    // The pointer has to be over the parent: the watch timer would otherwise hide the text while
    // it is being tested.
    wxUIActionSimulator().MouseMove(f->GetScreenRect().GetPosition() + wxPoint(100, 100));
    Patienter(0.2);
    CPopupText popup;
    ASSERT_TRUE(popup.Creer(200, 300, f));
    popup.SetTexte("short");
    // With no delay the text is shown within the call, so it is checked without running events.
    popup.AfficherApres(0);
    EXPECT_TRUE(popup.IsShown());
    popup.Annuler();
    EXPECT_FALSE(popup.IsShown());

    popup.AfficherApres(200);
    EXPECT_FALSE(popup.IsShown());
    EXPECT_TRUE(Attendre([&] { return popup.IsShown(); }, 1.0));
    popup.Annuler();
    // Cancelled about 50 ms into a delay of 200 ms, then watched for 400 ms more: a timer left
    // running would have shown the text by then.
    popup.AfficherApres(200);
    Patienter(0.05);
    popup.Annuler();
    Patienter(0.4);
    EXPECT_FALSE(popup.IsShown());

    // Width: the text plus 4 pixels a side, on the left edge (the right one with option 1).
    wxClientDC dc(&popup);
    // The measure must use the font the pop-up draws with, or the widths compared below would
    // differ.
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const wxString longue = wxString::FromUTF8("a much longer text than before, with ünïcödé");
    popup.SetTexte(longue);
    EXPECT_EQ(popup.GetRect().x, 200);
    EXPECT_EQ(popup.GetSize().x, dc.GetTextExtent(longue).x + 8);
    CPopupText droite;
    ASSERT_TRUE(droite.Creer(400, 300, f, CPopupText::OPTION_BORD_DROIT));
    droite.SetTexte("x");
    // The edge is read while the text is "x" and compared after the long text, so the window must
    // have grown to the left.
    const int bord = droite.GetRect().GetRight();
    droite.SetTexte(longue);
    EXPECT_EQ(droite.GetRect().GetRight(), bord);
    EXPECT_EQ(droite.GetSize().x, dc.GetTextExtent(longue).x + 8);

    // The watch timer hides it once the mouse is over neither it nor its parent.
    popup.AfficherApres(0);
    ASSERT_TRUE(popup.IsShown());
    // Far from both the frame, which starts at (50, 50) and is 300 by 200, and the pop-up.
    wxUIActionSimulator().MouseMove(1800, 1000);
    EXPECT_TRUE(Attendre([&] { return !popup.IsShown(); }, 1.0));
    EXPECT_TRUE(popup.Annule());
}

TEST_F(ListesDeroulantesTest, TreeComboSpaceTogglesReturnClosesOnTheCheckedItem) {
    Dialogue* d = Ouvrir();
    ComboTree* c = d->combo;
    const wxTreeItemId a = c->AjouterElement(wxTreeItemId(), "a");
    const wxTreeItemId a1 = c->AjouterElement(a, "a1");
    const wxTreeItemId a2 = c->AjouterElement(a, "a2");
    c->AjouterElement(wxTreeItemId(), "b");
    c->DeplierElement(a);
    // The list opens with a selected, so that the later moves to a2 and a1 are the test's own.
    c->SelectionnerElement(a);
    c->OuvrirListe();
    ASSERT_TRUE(Attendre([&] { return c->IsPopupShown() && c->GetEtat(); }));
    EXPECT_NE(std::find(d->notifications.begin(), d->notifications.end(), ComboTree::CBN_DROPDOWN),
              d->notifications.end());
    c->SelectionnerElement(a2);
    // The key goes to the list, and the dialog's handler sets the box through the notification.
    Touche(c->GetListe(), WXK_SPACE);
    EXPECT_EQ(c->GetCoche(a2), CArbreCombo::ETAT_COCHE);
    // One child of two is checked, so the parent is neither checked nor unchecked.
    EXPECT_EQ(c->GetCoche(a), CArbreCombo::ETAT_PARTIEL);
    EXPECT_EQ(c->GetCoche(a1), CArbreCombo::ETAT_DECOCHE);
    EXPECT_EQ(c->GetListe()->GetItemState(a2), 2);
    c->SelectionnerElement(a1);  // the selection is not what Return shows
    Touche(c->GetListe(), WXK_RETURN);
    EXPECT_TRUE(Attendre([&] { return !c->IsPopupShown(); }));
    EXPECT_FALSE(c->GetEtat());
    // Return takes the checked a2, not the selected a1, and makes it the selection as well.
    EXPECT_EQ(c->GetValue(), "a2");
    EXPECT_EQ(c->GetElementSelectionne(), a2);
    // The hook left the dialog with the list.
    EXPECT_EQ(d->GetEventHandler(), static_cast<wxEvtHandler*>(d));

    // Destroying the dialog while the list is open.
    c->OuvrirListe();
    ASSERT_TRUE(Attendre([&] { return c->IsPopupShown(); }));
    // A direct delete, unlike Destroy, runs the destructors at once with the list still open.
    // After it d, c and the item ids are dead, and dlg is set to null so that TearDown leaves it
    // alone.
    delete dlg;
    dlg = nullptr;
    EXPECT_EQ(CPopupText::Partage(), nullptr);
}

TEST_F(ListesDeroulantesTest, TreeComboDropButtonWhileOpenClosesWithoutReopening) {
    Dialogue* d = Ouvrir();
    ComboTree* c = d->combo;
    c->AjouterElement(wxTreeItemId(), "only");
    c->OuvrirListe();
    ASSERT_TRUE(Attendre([&] { return c->IsPopupShown(); }));
    // Shows that the list stays open by itself, so the closing seen later comes from the click.
    Patienter(0.3);
    ASSERT_TRUE(c->IsPopupShown());  // nothing else closes it
    const wxRect r = c->GetScreenRect();
    const wxRect liste = c->GetPopupWindow()->GetScreenRect();
    EXPECT_EQ(liste.y, r.y + r.height);
    EXPECT_EQ(liste.x, r.x);
    // The width asked for in Creer, not the 220 of the field.
    EXPECT_EQ(liste.width, 300);
    wxUIActionSimulator s;
    // Five pixels inside the right edge, at half height, is on the drop button.
    s.MouseMove(r.GetRight() - 5, r.y + r.height / 2);
    Patienter(0.1);
    s.MouseClick();
    EXPECT_TRUE(Attendre([&] { return !c->IsPopupShown(); }));
    // The click that takes the focus from the list also lands on the button, which could open the
    // list again. The wait gives that time to show.
    Patienter(0.5);
    EXPECT_FALSE(c->IsPopupShown());
    EXPECT_FALSE(c->GetEtat());
    // Nothing follows the loss of focus, in particular no new CBN_DROPDOWN.
    EXPECT_EQ(d->notifications.back(), ComboTree::CBN_KILLFOCUS);
}

TEST_F(ListesDeroulantesTest, TreeComboTipShowsTheWholeTextOfACutOffItem) {
    Dialogue* d = Ouvrir();
    ComboTree* c = d->combo;
    const wxString longue = wxString::FromUTF8(
        "Solid with a name far too long for the drop-down "
        "list: <tab>\t, quotes \" and accents éàü");
    c->AjouterElement(wxTreeItemId(), "short");
    // The text goes in as UTF-8 bytes and is compared as a wxString at the end, so the tab, quotes
    // and accents must survive both ways.
    const wxTreeItemId e = c->AjouterElement(wxTreeItemId(), longue.ToStdString(wxConvUTF8));
    c->OuvrirListe();
    ASSERT_TRUE(Attendre([&] { return c->IsPopupShown(); }));
    Patienter(0.2);
    wxRect r;
    // The last argument asks for the rectangle of the text alone, so the point five pixels inside
    // it is on the words and not in the margin.
    ASSERT_TRUE(c->GetListe()->GetBoundingRect(e, r, true));
    const wxPoint p = c->GetListe()->ClientToScreen(r.GetTopLeft() + wxPoint(5, r.height / 2));
    wxUIActionSimulator s;
    // Two moves, two pixels apart, so that the list gets a motion event over the item even if the
    // pointer was already there.
    s.MouseMove(p + wxPoint(-2, 0));
    Patienter(0.05);
    s.MouseMove(p);
    CPopupText* popup = CPopupText::Partage();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Attendre([&] { return popup->IsShown(); }, 2.0));
    EXPECT_EQ(popup->GetTexte(), longue);
    // The tip is wider than the list that cuts the item off, so it is not held to the list's
    // width.
    EXPECT_GT(popup->GetSize().x, c->GetListe()->GetClientSize().x);
    // An item whose text fits shows no tip.
    popup->Annuler();
    wxRect court;
    // The item before the long one is "short", whose text fits.
    ASSERT_TRUE(c->GetListe()->GetBoundingRect(c->GetListe()->GetPrevSibling(e), court, true));
    s.MouseMove(c->GetListe()->ClientToScreen(court.GetTopLeft() + wxPoint(3, court.height / 2)));
    Patienter(0.5);
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(ListesDeroulantesTest, TreeComboPathsSelectOrEmptyTheField) {
    Dialogue* d = Ouvrir();
    ComboTree* c = d->combo;
    // A separator of several characters must be matched whole: "Model*_/_*xxx" has two steps,
    // Model and xxx.
    c->SetSeparateur("*_/_*");
    const wxTreeItemId m = c->AjouterElement(wxTreeItemId(), "Model");
    // 3000 characters, to show that neither the path nor the field cuts a long name.
    const std::string long_(3000, 'x');
    const wxTreeItemId x = c->AjouterElement(m, long_);
    c->SetDonneeElement(x, -123456789);
    EXPECT_EQ(c->SelectionnerChemin("Model*_/_*" + long_), x);
    EXPECT_EQ(c->GetValue().ToStdString(), long_);
    // The field takes no typing: it has no text control, and keys do not reach the value.
    EXPECT_EQ(c->GetTextCtrl(), nullptr);
    wxKeyEvent k(wxEVT_CHAR);
    k.m_keyCode = 'q';
    k.m_uniChar = 'q';
    // Sent straight to the combo, so the key is refused by the control and not lost for want of
    // focus.
    c->GetEventHandler()->ProcessEvent(k);
    EXPECT_EQ(c->GetValue().ToStdString(), long_);
    d->notifications.clear();
    EXPECT_EQ(c->GetDonneeElement(x), -123456789);
    // The path ends with a separator, so its last step is empty and no child of Model matches. The
    // field is emptied although x stays selected: the two can differ after a failed search.
    EXPECT_FALSE(c->SelectionnerChemin("Model*_/_*").IsOk());
    EXPECT_EQ(c->GetValue(), "");
    EXPECT_EQ(c->GetElementSelectionne(), x);  // the selection stays
    EXPECT_EQ(d->notifications, (std::vector<int>{ComboTree::CBN_SELCHANGE}));  // still sent
    // Deleting the selected item shows the next selection's text, or nothing.
    EXPECT_EQ(c->SupprimerElement(x), 0);
    // The second call gets the id of an item already gone and answers -1 instead of 0.
    EXPECT_EQ(c->SupprimerElement(x), -1);
    // Which item is selected after a deletion is left to the tree, so the check accepts Model or
    // none, as long as the field agrees.
    EXPECT_EQ(c->GetValue(), c->GetElementSelectionne().IsOk() ? "Model" : "");
}

TEST_F(ListesDeroulantesTest, TreeComboReplacesTheDialogsControlInItsSizer) {
    Dialogue* d = Ouvrir();
    auto* s = new wxBoxSizer(wxVERTICAL);
    auto* ancien = new wxChoice(d, 6100, wxPoint(10, 60), wxSize(180, -1));
    s->Add(ancien, 0, wxALL, 3);
    d->SetSizer(s, false);
    // Read before the replacement, after which the old control must not be used.
    const wxRect r = ancien->GetRect();
    // On the heap, because the dialog owns it once it has taken the old control's place.
    auto* c = new ComboTree();
    ASSERT_TRUE(c->RemplacerControle(6100, d));
    // The new combo answers to the old id, so the dialog's code that looks controls up by id keeps
    // working.
    EXPECT_EQ(d->FindWindow(6100), c);
    EXPECT_EQ(c->GetRect(), r);
    // No list width was given, so it is taken from the control replaced.
    EXPECT_EQ(c->GetLargeurListe(), r.width);
    EXPECT_EQ(s->GetItem(c) != nullptr, true);
    // No control has the id 6199, so this combo gets no parent and can live on the stack.
    ComboTree sansControle;  // not created: the caller keeps it
    EXPECT_FALSE(sansControle.RemplacerControle(6199, d));
}

TEST_F(ListesDeroulantesTest, TreeComboWithoutPicturesSaysSoAndIsNotCreated) {
    Dialogue* d = Ouvrir();
    // Empties the record of messages, so that the single text expected below can only come from
    // this creation.
    FileReponsesTest::Vider();
    SimulerEchecImagesCoches(true);
    auto* c = new ComboTree();
    c->ActiverCases(true);
    EXPECT_FALSE(c->Creer(wxRect(10, 50, 200, 28), 200, 200, d, 6000));
    // The simulated failure stays on until it is switched off, so this comes before the checks: an
    // ASSERT that fails would leave it on for the tests that follow.
    SimulerEchecImagesCoches(false);
    // With the creation refused, no parent owns the object and the caller must delete it.
    delete c;
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_NE(FileReponsesTest::TextesMontres()[0].find("IDB_COMBOTREECHECKS"), std::string::npos);
    EXPECT_EQ(d->FindWindow(6000), nullptr);
}

TEST_F(ListesDeroulantesTest, CheckComboClosesWhenTheDialogMovesOrAnotherControlCommands) {
    Dialogue* d = Ouvrir();
    CCheckComboBox* c = d->check;
    c->AjouterElement("Protons", 3, 1);
    c->AjouterElement("Electrons", 7, 1);
    c->AjouterElement("Ions", 9, 1);
    c->SetCoche(3, true);
    c->SetCoche(7, true);
    EXPECT_EQ(c->GetLabel(), "(Protons, Electrons)");
    c->Basculer();
    ASSERT_TRUE(c->Ouverte());
    // The owner is shared by all the combos of this class: it names the one whose tree is open.
    EXPECT_EQ(CCheckComboBox::Proprietaire(), c);
    d->Move(d->GetPosition() + wxPoint(40, 30));
    // The move comes back as an event from the display, so the closing is waited for. The button
    // command below is handled within the call and needs no wait.
    EXPECT_TRUE(Attendre([&] { return !c->Ouverte(); }));

    c->Basculer();
    ASSERT_TRUE(c->Ouverte());
    // The space bar toggles the selected box: the root checks everything.
    Touche(c, WXK_SPACE);
    // With every box checked the label is the general text, without the parentheses and names of a
    // partial choice.
    EXPECT_EQ(c->GetLabel(), "All Items");
    std::vector<int> ids;
    EXPECT_EQ(c->GetTexte(ids), "All Items");
    EXPECT_EQ(ids, (std::vector<int>{3, 7, 9}));
    Commande(d->FindWindow(ID_BOUTON));
    EXPECT_FALSE(c->Ouverte());

    // A click on the combo while its tree is open closes it.
    c->Basculer();
    ASSERT_TRUE(c->Ouverte());
    wxMouseEvent clic(wxEVT_LEFT_DOWN);
    clic.SetPosition(wxPoint(20, 10));
    clic.SetEventObject(c);
    c->GetEventHandler()->ProcessEvent(clic);
    EXPECT_FALSE(c->Ouverte());
    // Leaves time for a reopening caused by the same click.
    Patienter(0.3);
    EXPECT_FALSE(c->Ouverte());

    // A second combo constructed while one is open closes it first.
    c->Basculer();
    ASSERT_TRUE(c->Ouverte());
    auto* autre = new CCheckComboBox(d, wxID_ANY, wxPoint(260, 60), wxSize(200, 28));
    // No event has run since the constructor, so the closing is its own work. It does not make the
    // new combo the owner either: that waits for an opening.
    EXPECT_FALSE(c->Ouverte());
    EXPECT_FALSE(c->GetFenetreListe()->IsShown());
    EXPECT_EQ(CCheckComboBox::Proprietaire(), nullptr);
    autre->Destroy();
}

namespace {
// Rows r0, r1 and the last "..." row; column 0 edited with a text field, column 1 with the
// choices, column 2 read-only.
CEditList* Remplir(Dialogue* d) {
    CEditList* l = d->liste;
    l->InsertColumn(0, "Name", wxLIST_FORMAT_LEFT, 80);
    l->InsertColumn(1, "Kind", wxLIST_FORMAT_LEFT, 100);
    l->InsertColumn(2, "Note", wxLIST_FORMAT_LEFT, 100);
    // The "..." row must come last: deletion spares the last row.
    for (const char* t : {"r0", "r1", "..."}) {
        const long i = l->InsertItem(l->GetItemCount(), t);
        l->SetItem(i, 1, "none");
    }
    // The function chooses the editor by column: the text field for 0, the choices for 1, and -1
    // for none.
    l->typeColonne = [](int c) { return c == 0 ? CEditList::TYPE_TEXTE : c == 1 ? 1 : -1; };
    l->choix = {"Aluminium", "Copper"};
    return l;
}
}  // namespace

TEST_F(ListesDeroulantesTest, EditListEscapeKeepsReturnStoresAndScrollStores) {
    Dialogue* d = Ouvrir();
    CEditList* l = Remplir(d);
    struct Cas {
        int touche;  // 0: a wheel scroll
        std::string attendu;
        bool avecTexte;
    };
    const Cas cas[] = {{WXK_ESCAPE, "r0", false}, {WXK_RETURN, "typed", true}, {0, "wheel", true}};
    for (const Cas& k : cas) {
        // Each pass starts from "r0", since the one before may have stored its text there.
        l->SetItem(0, 0, "r0");
        d->fins.clear();
        l->OnClicCellule(0, 0);
        auto* e = dynamic_cast<CEditItem*>(l->GetEditeur());
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->GetId(), CEditList::ID_EDITEUR_TEXTE);
        EXPECT_EQ(e->GetValue(), "r0");
        // Every case changes the text, so in the Escape case the cell reading "r0" proves that the
        // change was dropped.
        e->SetValue(k.touche == 0 ? "wheel" : "typed");
        if (k.touche) CharHook(e, k.touche);
        else {
            wxMouseEvent roue(wxEVT_MOUSEWHEEL);
            roue.m_wheelRotation = -120;
            // The wheel turns over the window that holds the rows, not over the list itself, so
            // that is where the event is sent.
            roue.SetEventObject(l->FenetreLignes());
            l->FenetreLignes()->GetEventHandler()->ProcessEvent(roue);
        }
        // The list forgets its editor at once, though the window itself is deleted later; e must
        // not be used after the wait below.
        EXPECT_EQ(l->GetEditeur(), nullptr);
        EXPECT_EQ(l->GetItemText(0, 0).ToStdString(), k.attendu);
        // Exactly one event per edit, Escape included; there it comes without a text, so the
        // dialog can tell a cancelled edit from a stored one.
        ASSERT_EQ(d->fins.size(), 1u);
        EXPECT_EQ(d->fins[0].AvecTexte(), k.avecTexte);
        EXPECT_EQ(d->fins[0].GetLigne(), 0);
        EXPECT_EQ(d->fins[0].GetColonne(), 0);
        EXPECT_EQ(d->fins[0].GetIdEditeur(), CEditList::ID_EDITEUR_TEXTE);
        Patienter(0.1);  // the editor goes at idle time
    }
    // A read-only column opens nothing.
    l->OnClicCellule(1, 2);
    EXPECT_EQ(l->GetEditeur(), nullptr);
}

TEST_F(ListesDeroulantesTest, EditListChoiceEditorSendsOnlyAChoice) {
    Dialogue* d = Ouvrir();
    CEditList* l = Remplir(d);
    l->OnClicCellule(0, 1);
    auto* e = dynamic_cast<CComboItem*>(l->GetEditeur());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetId(), CEditList::ID_EDITEUR_LISTE);
    EXPECT_EQ(e->GetSelection(), wxNOT_FOUND);  // "none" is not a choice
    // Closing with nothing chosen leaves the cell as it was and sends no event, whereas Escape in
    // the text field does send one.
    e->Terminer();
    EXPECT_TRUE(d->fins.empty());
    EXPECT_EQ(l->GetEditeur(), nullptr);
    EXPECT_EQ(l->GetItemText(0, 1), "none");
    // Lets the first editor be deleted before the next one opens.
    Patienter(0.1);

    l->OnClicCellule(1, 1);
    e = dynamic_cast<CComboItem*>(l->GetEditeur());
    ASSERT_NE(e, nullptr);
    // Index 1 is "Copper" in the choices {"Aluminium", "Copper"}; the event carries both the index
    // and the text.
    e->SetSelection(1);
    e->Terminer();
    ASSERT_EQ(d->fins.size(), 1u);
    EXPECT_EQ(d->fins[0].GetTexte(), "Copper");
    EXPECT_EQ(d->fins[0].GetIndexChoix(), 1);
    EXPECT_EQ(l->GetItemText(1, 1), "Copper");
}

TEST_F(ListesDeroulantesTest, EditListDeleteKeepsTheLastRowAndHeaderChecksEveryRow) {
    Dialogue* d = Ouvrir();
    CEditList* l = Remplir(d);
    l->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    l->OnToucheSuppr(WXK_DELETE);
    // Only the last row was selected, so nothing goes.
    EXPECT_EQ(l->GetItemCount(), 3);
    l->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    l->OnToucheSuppr(WXK_DELETE);
    // Of three rows only r0 has gone, though nothing here took the selection off the last row.
    ASSERT_EQ(l->GetItemCount(), 2);
    EXPECT_EQ(l->GetItemText(0), "r1");

    ASSERT_TRUE(l->InitialiserCaseEnTete());
    EXPECT_EQ(l->GetImageEnTete(), 1);
    // The first click turns the header picture from 1 to 2 and checks the rows; the second undoes
    // both. The last "..." row is checked like the others.
    for (int clic = 1; clic <= 2; ++clic) {
        wxListEvent e(wxEVT_LIST_COL_CLICK, l->GetId());
        e.m_col = 0;
        e.SetEventObject(l);
        l->GetEventHandler()->ProcessEvent(e);
        EXPECT_EQ(l->GetImageEnTete(), clic == 1 ? 2 : 1);
        for (long i = 0; i < l->GetItemCount(); ++i) EXPECT_EQ(l->EstCoche(i), clic == 1) << i;
    }
}

TEST_F(ListesDeroulantesTest, EditListLongTextWidensTheEditorUpToTheListEdge) {
    Dialogue* d = Ouvrir();
    CEditList* l = Remplir(d);
    l->OnClicCellule(0, 0);
    auto* e = dynamic_cast<CEditItem*>(l->GetEditeur());
    ASSERT_NE(e, nullptr);
    const int depart = e->GetSize().x;
    // The column is 80 wide, and the editor may go one pixel over it.
    EXPECT_LE(depart, 81);
    e->SetValue("a bit longer text");  // wider than the column, narrower than the list
    wxClientDC dc(e);
    dc.SetFont(l->GetFont());
    const int voulu = dc.GetTextExtent("a bit longer text").x + 5;
    // Text width plus 5 pixels, but never narrower than at the start, hence the maximum.
    EXPECT_EQ(e->GetSize().x, std::max(depart, voulu));
    e->SetValue(std::string(400, 'W'));
    // GetRight is the last pixel inside the rectangle, so adding 1 gives the edge. 400 wide
    // letters would go far past the list, and the editor stops where the visible rows end.
    EXPECT_EQ(e->GetRect().GetRight() + 1, l->FenetreLignes()->GetClientSize().x);
    // Ends the edit here, so that the dialog is not destroyed with an editor open.
    e->Terminer();
}
