// The X-ray inspection dialogs in the real frame on a (virtual) display, opened through command
// 32945 on a board built in the test: the step fields and list, the sensitive components
// dialog and its tags, a run with the run window, and a run stopped from that window.
#include "app/tests/EnvironnementTest.h"
#include "app/tests/CadreEssai.h"
#include "controls/tests/ActionsControles.h"
#include "controls/tests/BoucleEvenements.h"

#include <filesystem>

#include <wx/app.h>
#include <wx/listctrl.h>
#include <wx/weakref.h>

#include "analyses/ui/CommandesAnalyses.h"
#include "analyses/xray_inspection/tests/CarteEssai.h"
#include "analyses/xray_inspection/ui/CComposantSensibleDlg.h"
#include "analyses/xray_inspection/ui/CInspectionRayonXDlg.h"
#include "app/CAction.h"
#include "app/ui/CommandesCadre.h"
#include "app/ui/CMainFrame.h"
#include "mc_runs/ui/CMonteCarloDirectDlg.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

namespace {

// Drives the real dialogs as a user would, by typing in fields, clicking buttons and selecting
// rows, then compares the controls, the scenario behind them and the recorded messages. The
// fixture owns a board and opens the main frame on its document; Dialogue runs the command and
// returns the current dialog. Much of the effect arrives through the event loop, so helpers pump
// events before a result is read. Tests that need boxes add them before opening the frame, and
// those that count messages empty the record just before the action.
constexpr int kCommande = 32945;
using D = CInspectionRayonXDlg;
using C = CComposantSensibleDlg;

// The frame is held by a weak reference because wxWidgets deletes its windows itself; the
// reference turns null at that moment, and TearDown waits for this. The board belongs to the
// fixture and must outlive the frame.
class DialogueRayonX : public EnvironnementShell {
protected:
    static void SetUpTestSuite() {
        // The toolkit is started once for the whole suite, while the frame, dialog and board are
        // made again for each test.
        ASSERT_TRUE(DemarrerWxPourTests());
        EnregistrerCommandesAnalyses();
    }
    static void TearDownTestSuite() { ArreterWxPourTests(); }

    void SetUp() override {
        EnvironnementShell::SetUp();
        // The run's physics data are the build's.
        std::error_code ec;
        // The overload with an error code does not throw, so a link that cannot be made does not
        // end the test here.
        std::filesystem::create_directory_symlink((std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc"),
                                                  installation + "Bdd_nuc", ec);
        carte = std::make_unique<CarteRayonX>(true);
        // The report goes beside the model and takes its name, so this path decides where the run
        // tests look for it.
        carte->doc.SetPathName(racine + "board.ray");
    }
    void TearDown() override {
        // A failed assertion can leave a test with its dialog open or a run in progress. The run
        // is stopped and waited for before the dialog is closed, since it still uses the dialog
        // and the document.
        if (D* d = D::Courant()) {
            if (d->EnCours() && d->FenetreCalcul() != nullptr) d->FenetreCalcul()->OnArreter();
            AttendreEvenements([d] { return !d->EnCours(); }, 60);
            d->Fermer();
        }
        AttendreEvenements([] { return D::Courant() == nullptr; }, 5);
        // Destroy on a frame postpones the deletion to the event loop, hence the wait before the
        // board is released.
        if (frame) frame->Destroy();
        AttendreEvenements([&] { return !frame; }, 10);
        // The frame was opened on this document, so the board goes after it.
        carte.reset();
        EnvironnementShell::TearDown();
    }

    D* Dialogue() {
        // A frame already opened by the test is reused; calling this again does not open a second
        // one.
        if (!frame) frame = OuvrirCadreEssai(&carte->doc);
        EXPECT_TRUE(frame->ExecuterCommande(kCommande));
        D* d = D::Courant();
        EXPECT_NE(d, nullptr);
        if (d) {
            EXPECT_TRUE(AttendreEvenements([&] { return d->IsShown(); }, 5));
        }
        return d;
    }
    // Enabled and checked, as the menu shows the command.
    std::pair<bool, bool> Etat(int commande) {
        // A menu asks for its state with an update event, and the same is done here. If no handler
        // set the enabled state, the frame's own answer is used; a check mark counts when a
        // handler set one.
        wxUpdateUIEvent e(IdFenetre(commande));
        e.SetEventObject(frame);
        frame->ProcessWindowEvent(e);
        const bool active =
            e.GetSetEnabled() ? e.GetEnabled() : frame->CommandeDisponible(commande);
        return {active, e.GetSetChecked() && e.GetChecked()};
    }
    static wxListCtrl* Liste(wxWindow* d, int id) {
        return dynamic_cast<wxListCtrl*>(d->FindWindow(id));
    }
    static void Selectionner(wxWindow* d, int id, long ligne) {
        // The mask names both states, so the row becomes selected and focused together, as with a
        // mouse click.
        Liste(d, id)->SetItemState(ligne, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                   wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        // The condition is never true, so this simply handles events for the whole delay and lets
        // the selection handlers run.
        AttendreEvenements([] { return false; }, 0.05);
    }
    // A step typed in the fields, then the add button.
    static void Etape(D* d, const std::string& distance, const std::string& tension,
                      const std::string& secondes) {
        // Three fields are typed and the others keep their content, so intensity and position come
        // from the defaults or from what the test typed earlier.
        Saisir(d, D::ID_DISTANCE, distance);
        Saisir(d, D::ID_TENSION, tension);
        Saisir(d, D::ID_SECONDES, secondes);
        Cliquer(d, D::ID_AJOUTER);
    }
    static void Touche(wxWindow* w, int code) {
        // The key event goes straight to the window as a character hook, which is where a dialog
        // sees Enter and Escape before its controls do.
        wxKeyEvent e(wxEVT_CHAR_HOOK);
        e.m_keyCode = code;
        e.SetEventObject(w);
        w->ProcessWindowEvent(e);
    }
    // The components dialog of the X-ray dialog, with one record for the region given.
    C* Composants(D* d) {
        Cliquer(d, D::ID_COMPOSANTS);
        C* c = d->DialogueComposants();
        EXPECT_NE(c, nullptr);
        return c;
    }
    void AjouterComposant(C* c, CComposant* noeud, const std::string& dose) {
        // The selection in the document comes first because the take button works on the component
        // selected there; the dose is typed after it and the add button makes the record.
        carte->doc.SetComposantSelectionne(noeud);
        Cliquer(c, C::ID_PRENDRE);
        Saisir(c, C::ID_DOSE, dose);
        Cliquer(c, C::ID_AJOUTER);
    }

    std::unique_ptr<CarteRayonX> carte;
    wxWeakRef<CMainFrame> frame;
};

}  // namespace

TEST_F(DialogueRayonX, OpensWithItsDefaultFieldsThroughTheCommand) {
    D* d = Dialogue();
    ASSERT_NE(d, nullptr);
    // The default distance of 0.00 and duration of 0.0 are values the scenario refuses, so the
    // other tests type both before adding a step.
    const std::pair<int, std::string> champs[] = {
        {D::ID_TENSION, "70.0"}, {D::ID_INTENSITE, "30.0"}, {D::ID_DISTANCE, "0.00"},
        {D::ID_X, "0.0"},        {D::ID_Y, "0.0"},          {D::ID_SECONDES, "0.0"},
        {D::ID_POURCENT, "---"}, {D::ID_HISTOIRES, "1000"}};
    for (const auto& [id, t] : champs) EXPECT_EQ(TexteDe(d, id), t) << id;
    EXPECT_EQ(Liste(d, D::ID_LISTE)->GetColumnCount(), 6);
    // Column 5 is the duration. Its title offers both units while the list is empty and the kind
    // is still open.
    EXPECT_EQ(d->TitreColonne(5), Texte(34245) + " (s or %)");
    // The same button has three texts: 34083 with no row selected, 34084 when it will insert
    // before the selected row and 34082 while a step is being modified.
    EXPECT_EQ(TexteDe(d, D::ID_AJOUTER), Texte(34083));
    EXPECT_FALSE(d->FindWindow(D::ID_MODIFIER)->IsEnabled());
    EXPECT_FALSE(d->FindWindow(D::ID_SUPPRIMER)->IsEnabled());
    // The command is shown as checked while its dialog is open.
    EXPECT_EQ(Etat(kCommande), std::make_pair(true, true));
    // The command again brings the same dialog back.
    d->Iconize(true);
    EXPECT_TRUE(frame->ExecuterCommande(kCommande));
    EXPECT_EQ(D::Courant(), d);
    EXPECT_FALSE(d->IsIconized());
}

TEST_F(DialogueRayonX, PercentFieldClearsSecondsAndNamesTheColumn) {
    D* d = Dialogue();
    ASSERT_NE(d, nullptr);
    Saisir(d, D::ID_DISTANCE, "100");
    Saisir(d, D::ID_POURCENT, "25");
    // Filling one of the two duration fields blanks the other, so the add button can tell which
    // kind is meant.
    EXPECT_EQ(TexteDe(d, D::ID_SECONDES), "----");
    Cliquer(d, D::ID_AJOUTER);
    ASSERT_EQ(d->Scenario().etapes.size(), 1u);
    EXPECT_TRUE(d->Scenario().etapes[0].pourcent);
    EXPECT_DOUBLE_EQ(d->Scenario().etapes[0].duree, 25);
    EXPECT_EQ(d->TitreColonne(5), Texte(34245) + " (%)");
    EXPECT_EQ(Liste(d, D::ID_LISTE)->GetItemText(0, 5).utf8_string(), " 25.00");
    // A seconds step now: 34240, then 34248, and the list unchanged.
    FileReponsesTest::Vider();
    Etape(d, "100", "70", "10");
    // Two messages come in this order: the scenario refuses the mixed kind first, then the dialog
    // adds its own.
    EXPECT_EQ(FileReponsesTest::TextesMontres(),
              (std::vector<std::string>{Texte(34240), Texte(34248)}));
    EXPECT_EQ(d->Scenario().etapes.size(), 1u);
    // A refused step leaves the typed value in place so that it can be corrected.
    EXPECT_EQ(TexteDe(d, D::ID_SECONDES), "10");
}

TEST_F(DialogueRayonX, StepsAreInsertedBeforeTheSelectionAndModifiedInPlace) {
    D* d = Dialogue();
    ASSERT_NE(d, nullptr);
    for (const char* kv : {"50", "60", "70"}) Etape(d, "100", kv, "10");
    ASSERT_EQ(Liste(d, D::ID_LISTE)->GetItemCount(), 3);
    Selectionner(d, D::ID_LISTE, 1);
    EXPECT_EQ(TexteDe(d, D::ID_AJOUTER), Texte(34084));
    EXPECT_TRUE(d->FindWindow(D::ID_MODIFIER)->IsEnabled());
    // Row 1 is selected, so the 90 kV step goes before the 60 kV one and the list becomes 50, 90,
    // 60, 70.
    Etape(d, "100", "90", "10");
    ASSERT_EQ(d->Scenario().etapes.size(), 4u);
    EXPECT_DOUBLE_EQ(d->Scenario().etapes[1].tension, 90);
    EXPECT_DOUBLE_EQ(d->Scenario().etapes[2].tension, 60);
    // Modify step 1, then select another row: the add button inserts there instead.
    Selectionner(d, D::ID_LISTE, 0);
    // Modify copies the step into the fields and changes nothing in the list until the add button
    // is pressed.
    Cliquer(d, D::ID_MODIFIER);
    EXPECT_EQ(TexteDe(d, D::ID_AJOUTER), Texte(34082));
    EXPECT_EQ(TexteDe(d, D::ID_TENSION), "50.0");
    Selectionner(d, D::ID_LISTE, 2);
    EXPECT_EQ(TexteDe(d, D::ID_AJOUTER), Texte(34084));
    // Choosing another row has ended the modification, so the loaded 50 kV values are inserted
    // before row 2, giving 50, 90, 50, 60, 70, and step 0 keeps its own.
    Cliquer(d, D::ID_AJOUTER);
    ASSERT_EQ(d->Scenario().etapes.size(), 5u);
    EXPECT_DOUBLE_EQ(d->Scenario().etapes[0].tension, 50);
    EXPECT_DOUBLE_EQ(d->Scenario().etapes[2].tension, 50);
    // Modify in place: the selected row loaded, changed and applied.
    Selectionner(d, D::ID_LISTE, 4);
    Cliquer(d, D::ID_MODIFIER);
    Saisir(d, D::ID_TENSION, "120");
    Cliquer(d, D::ID_AJOUTER);
    // The count stays at 5 because the step is replaced in its row and not inserted.
    ASSERT_EQ(d->Scenario().etapes.size(), 5u);
    EXPECT_DOUBLE_EQ(d->Scenario().etapes[4].tension, 120);
    // Delete the selected row; an empty list frees the kind of durations.
    while (!d->Scenario().etapes.empty()) {
        // The row is selected again on every turn because the delete button acts on the selected
        // row.
        Selectionner(d, D::ID_LISTE, 0);
        Cliquer(d, D::ID_SUPPRIMER);
    }
    EXPECT_EQ(d->Scenario().mode, 2);
    EXPECT_EQ(d->TitreColonne(5), Texte(34245) + " (s or %)");
}

TEST_F(DialogueRayonX, NumbersThatAreNotFiniteAreRefused) {
    D* d = Dialogue();
    ASSERT_NE(d, nullptr);
    // The first two are texts that the C number functions accept, and 1e999 is too large for a
    // double and becomes infinite; a field that merely tests for digits or for a successful
    // conversion would let one of them pass.
    for (const char* t : {"nan", "inf", "1e999"}) {
        FileReponsesTest::Vider();
        Etape(d, "100", t, "10");
        EXPECT_EQ(FileReponsesTest::TextesMontres(), std::vector<std::string>{Texte(89029)}) << t;
    }
    EXPECT_TRUE(d->Scenario().etapes.empty());
    // A valid step is needed so that the number of histories is the thing refused below.
    Etape(d, "100", "70", "10");
    ASSERT_EQ(d->Scenario().etapes.size(), 1u);
    for (const char* h : {"0", "nan", "-5"}) {
        FileReponsesTest::Vider();
        Saisir(d, D::ID_HISTOIRES, h);
        Cliquer(d, D::ID_LANCER);
        EXPECT_EQ(FileReponsesTest::TextesMontres(), std::vector<std::string>{Texte(89029)}) << h;
        // The number is refused before the missing components are looked at: the scenario has
        // none, yet their dialog does not open.
        EXPECT_EQ(d->DialogueComposants(), nullptr);
    }
}

TEST_F(DialogueRayonX, EnterAddsAStepAndEscapeDoesNotClose) {
    D* d = Dialogue();
    ASSERT_NE(d, nullptr);
    Saisir(d, D::ID_DISTANCE, "80");
    Saisir(d, D::ID_SECONDES, "5");
    // The focus is in a text field, so Enter has to act as the add button from there as well.
    d->FindWindow(D::ID_DISTANCE)->SetFocus();
    Touche(d, WXK_RETURN);
    ASSERT_EQ(d->Scenario().etapes.size(), 1u);
    EXPECT_DOUBLE_EQ(d->Scenario().etapes[0].distance, 80);
    Touche(d, WXK_ESCAPE);
    // A close may be postponed to the event loop, so events are handled before the dialog is
    // declared still open.
    AttendreEvenements([] { return false; }, 0.1);
    EXPECT_EQ(D::Courant(), d);
    EXPECT_TRUE(d->IsShown());
}

TEST_F(DialogueRayonX, RunWithoutComponentsOpensTheComponentsDialog) {
    D* d = Dialogue();
    ASSERT_NE(d, nullptr);
    Etape(d, "100", "70", "10");
    Cliquer(d, D::ID_LANCER);
    C* c = d->DialogueComposants();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->IsShown());
    // The two dialogs take turns: the X-ray dialog is hidden while the components dialog is shown.
    EXPECT_FALSE(d->IsShown());
    EXPECT_FALSE(d->EnCours());
}

TEST_F(DialogueRayonX, ComponentsAreTakenGivenDosesAndTagged) {
    CComposant* puce = carte->Boite("Die", CarteRayonX::SILICIUM, {0, 0, 0.5}, {5, 5, 1});
    CComposant* alu = carte->Boite("Cover", CarteRayonX::ALUMINIUM, {0, 0, 5}, {20, 20, 0.5});
    puce->commentaire = "Main die";
    // The frame is opened after the boxes are in the model, and Dialogue then uses this frame.
    frame = OuvrirCadreEssai(&carte->doc);
    D* d = Dialogue();
    ASSERT_NE(d, nullptr);
    C* c = Composants(d);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Liste(c, C::ID_LISTE)->GetItemCount(), 0);
    // Aluminium alone: 34236; a dose of 0: 34238.
    FileReponsesTest::Vider();
    // The cover is aluminium and has no sensitive volume, so the record is refused whatever its
    // dose.
    AjouterComposant(c, alu, "10");
    EXPECT_EQ(FileReponsesTest::TextesMontres(), std::vector<std::string>{Texte(34236)});
    FileReponsesTest::Vider();
    AjouterComposant(c, carte->region, "0");
    EXPECT_EQ(FileReponsesTest::TextesMontres(), std::vector<std::string>{Texte(34238)});
    // The region is accepted because a silicon box lies somewhere below it, although it also
    // contains the aluminium cover.
    AjouterComposant(c, carte->region, "10");
    AjouterComposant(c, puce, "20");
    // The silicon box itself is taken as its element.
    FileReponsesTest::Vider();
    AjouterComposant(c, puce->GetEnfant(0), "30");
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty())
        << FileReponsesTest::TextesMontres().front();
    // The same element may appear twice: rows 1 and 2 are both Die, with 20 and 30 krad.
    ASSERT_EQ(Liste(c, C::ID_LISTE)->GetItemCount(), 3);
    EXPECT_EQ(Liste(c, C::ID_LISTE)->GetItemText(2, 1).utf8_string(), "Die");
    EXPECT_EQ(Liste(c, C::ID_LISTE)->GetItemText(0, 1).utf8_string(), "Carte");
    // Selecting a row selects its component in the model.
    Selectionner(c, C::ID_LISTE, 1);
    EXPECT_EQ(carte->doc.m_pComposantSelectionne, puce);
    // The action list may not exist yet, which counts as no entries.
    const int entrees = carte->doc.m_pAction ? carte->doc.m_pAction->NombreEntrees() : 0;
    carte->doc.SetModifiedFlag(false);
    FileReponsesTest::Vider();
    Cliquer(c, C::ID_APPLIQUER);
    // The message counts records, not distinct components, so the repeated element gives 3.
    EXPECT_EQ(FileReponsesTest::TextesMontres(), std::vector<std::string>{Texte(34239) + " 3"});
    EXPECT_EQ(carte->region->commentaire, "#designDose=10.00krad");
    // The two records for Die are written in row order, and the second replaces the tag of the
    // first: 30 remains and the original text is kept.
    EXPECT_EQ(puce->commentaire, "Main die\r\n#designDose=30.00krad");
    EXPECT_TRUE(carte->doc.IsModified());
    ASSERT_TRUE(carte->doc.m_pAction);
    // Tagging three records makes one entry in the action list, not three.
    EXPECT_EQ(carte->doc.m_pAction->NombreEntrees(), entrees + 1);
    EXPECT_EQ(d->Scenario().composants.size(), 3u);
    EXPECT_TRUE(
        AttendreEvenements([&] { return d->IsShown() && d->DialogueComposants() == nullptr; }, 5));
    // Opened again with the scenario's list; an empty one reads the tags back in tree order.
    d->Scenario().composants.clear();
    c = Composants(d);
    ASSERT_NE(c, nullptr);
    // A component carries one tag, so reading the model back gives two records where the list had
    // three.
    ASSERT_EQ(c->Composants().size(), 2u);
    EXPECT_EQ(c->Composants()[0].noeud, carte->region);
    EXPECT_EQ(c->Composants()[1].noeud, puce);
    EXPECT_EQ(c->Composants()[1].texteA, "----");
    // Cancel keeps the scenario's list as it was and shows the X-ray dialog again.
    Cliquer(c, wxID_CANCEL);
    EXPECT_TRUE(AttendreEvenements([&] { return d->IsShown(); }, 5));
    // The records read from the tags belonged to the dialog alone; Cancel does not hand them to
    // the scenario.
    EXPECT_TRUE(d->Scenario().composants.empty());
}

// Every header of the step list and of the components list shows whole: each column is as wide
// as its header, and the columns together fit inside the list beside its scroll bar.
TEST_F(DialogueRayonX, ListColumnsShowWholeInsideTheirLists) {
    CComposant* puce = carte->Boite("Die", CarteRayonX::SILICIUM, {0, 0, 0.5}, {5, 5, 1});
    frame = OuvrirCadreEssai(&carte->doc);
    D* d = Dialogue();
    ASSERT_NE(d, nullptr);
    auto verifier = [](wxListCtrl* l, const char* quoi) {
        // Inside the lambda a failed ASSERT leaves the lambda and not the test, so the later calls
        // still run.
        ASSERT_NE(l, nullptr);
        AttendreEvenements([] { return false; }, 0.1);
        int somme = 0;
        for (int c = 0; c < l->GetColumnCount(); ++c) {
            wxListItem colonne;
            // GetColumn fills in what the mask asks for; without the text flag the header would
            // come back empty and any width would pass.
            colonne.SetMask(wxLIST_MASK_TEXT);
            ASSERT_TRUE(l->GetColumn(c, colonne));
            EXPECT_GE(l->GetColumnWidth(c), l->GetTextExtent(colonne.GetText()).x + 12)
                << quoi << ": " << colonne.GetText();
            somme += l->GetColumnWidth(c);
        }
        // The client width excludes a visible vertical scroll bar, which is why the lists are
        // measured both empty and with enough rows to need one.
        EXPECT_LE(somme, l->GetClientSize().x) << quoi << ": " << l->GetItemCount() << " rows";
        // The list lies inside its dialog.
        wxWindow* dialogue = wxGetTopLevelParent(l);
        const wxRect r(l->GetPosition(), l->GetSize());
        EXPECT_LE(r.GetRight(), dialogue->GetClientSize().x) << quoi;
    };
    verifier(Liste(d, D::ID_LISTE), "steps, none");
    // Enough steps for the vertical scroll bar, the duration column naming seconds or shares.
    for (int k = 0; k < 25; ++k) Etape(d, "100", "70", "10");
    ASSERT_EQ(d->Scenario().etapes.size(), 25u);
    verifier(Liste(d, D::ID_LISTE), "steps, 25");
    C* c = Composants(d);
    ASSERT_NE(c, nullptr);
    verifier(Liste(c, C::ID_LISTE), "components, none");
    // Repeating one component is enough to fill the list, since duplicates are accepted.
    for (int k = 0; k < 20; ++k) AjouterComposant(c, puce, "20");
    verifier(Liste(c, C::ID_LISTE), "components, 20");
    Cliquer(c, wxID_CANCEL);
}

TEST_F(DialogueRayonX, DeletedComponentIsDroppedWhenItsRowIsSelected) {
    CComposant* a = carte->Boite("A", CarteRayonX::SILICIUM, {0, 0, 0.5}, {5, 5, 1});
    CComposant* b = carte->Boite("B", CarteRayonX::SILICIUM, {10, 0, 0.5}, {5, 5, 1});
    // The tags fill the components dialog when it opens, so no record has to be entered by hand.
    a->commentaire = "#designDose=5.00krad";
    b->commentaire = "#designDose=6.00krad";
    frame = OuvrirCadreEssai(&carte->doc);
    D* d = Dialogue();
    ASSERT_NE(d, nullptr);
    C* c = Composants(d);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->Composants().size(), 2u);
    // The component leaves the model while its record is still in the open dialog; the pointer is
    // not used in this test after this point.
    carte->region->SupprimerEnfant(a, nullptr);
    FileReponsesTest::Vider();
    // Row 1 is B, which still exists. Selecting it makes the dialog go through its whole list, not
    // just that row, so the record of A in row 0 is the one dropped.
    Selectionner(c, C::ID_LISTE, 1);
    // The message gives the name held by the record, since the component itself can no longer be
    // asked.
    EXPECT_EQ(FileReponsesTest::TextesMontres(), std::vector<std::string>{Texte(89000) + "\n  A"});
    ASSERT_EQ(c->Composants().size(), 1u);
    EXPECT_EQ(c->Composants()[0].noeud, b);
}

TEST_F(DialogueRayonX, RunWithTheRunWindowWritesTheReport) {
    CComposant* puce = carte->Boite("U1", CarteRayonX::SILICIUM, {0, 0, 0.5}, {5, 5, 1});
    puce->commentaire = "#designDose=100.00krad";
    frame = OuvrirCadreEssai(&carte->doc);
    D* d = Dialogue();
    ASSERT_NE(d, nullptr);
    C* c = Composants(d);
    ASSERT_NE(c, nullptr);
    // Applying is what hands the records to the scenario; the run below uses that list and not the
    // tags.
    Cliquer(c, C::ID_APPLIQUER);
    ASSERT_EQ(d->Scenario().composants.size(), 1u);
    Etape(d, "100", "60", "10");
    // Few histories keep the run short; the test needs a report and a rate above zero, not an
    // accurate one.
    Saisir(d, D::ID_HISTOIRES, "200");
    FileReponsesTest::Vider();
    Cliquer(d, D::ID_LANCER);
    // The start button and the frame are locked as soon as the click returns, before any event is
    // handled.
    EXPECT_FALSE(d->FindWindow(D::ID_LANCER)->IsEnabled());
    EXPECT_TRUE(frame->EstOccupe());
    ASSERT_TRUE(AttendreEvenements([&] { return !d->EnCours(); }, 120));
    EXPECT_TRUE(d->IsShown());
    EXPECT_TRUE(d->FindWindow(D::ID_LANCER)->IsEnabled());
    EXPECT_FALSE(frame->EstOccupe());
    EXPECT_EQ(d->FenetreCalcul(), nullptr);
    const std::string rapport = d->Scenario().CheminDernierRapport();
    ASSERT_FALSE(rapport.empty());
    // A match at position 0 proves the folder and the model name and leaves the date part free.
    EXPECT_EQ(rapport.rfind(racine + "Rx_board_", 0), 0u) << rapport;
    ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
    // The last message is compared because others may come before it during the run.
    EXPECT_EQ(FileReponsesTest::TextesMontres().back(), Texte(89003) + "\n" + rapport);
    std::string t;
    ASSERT_TRUE(LireFichier(rapport, t));
    // The preceding CR-LF shows that the name starts its row, without the quote that names looking
    // like formulas receive.
    EXPECT_NE(t.find("\r\nU1\t"), std::string::npos);
    EXPECT_NE(t.find("=( B10 * F17 ) / 1000\t100.000000"), std::string::npos);
    EXPECT_GT(d->Scenario().etapes[0].debitsDose.at(0), 0);
}

TEST_F(DialogueRayonX, StopFromTheRunWindowWritesNoReport) {
    CComposant* puce = carte->Boite("U1", CarteRayonX::SILICIUM, {0, 0, 0.5}, {5, 5, 1});
    frame = OuvrirCadreEssai(&carte->doc);
    D* d = Dialogue();
    ASSERT_NE(d, nullptr);
    CComposantSensible k;
    k.nom = "U1";
    k.noeud = puce;
    k.doseConception = 10;
    // The list is set directly, which skips the components dialog: a run needs the records, not
    // the tags.
    d->Scenario().composants = {k};
    // Three positions give three different beams on the one component.
    for (const char* x : {"0", "5", "10"}) {
        Saisir(d, D::ID_X, x);
        Etape(d, "100", "160", "10");
    }
    // The number is large so that the run is still going when the stop button is pressed.
    Saisir(d, D::ID_HISTOIRES, "100000000");
    FileReponsesTest::Vider();
    Cliquer(d, D::ID_LANCER);
    ASSERT_TRUE(AttendreEvenements(
        [&] { return d->FenetreCalcul() != nullptr && d->FenetreCalcul()->IsShown(); }, 10));
    EXPECT_FALSE(d->IsShown());
    // The run gets some time to work, so the stop arrives during the calculation and not before
    // its start.
    AttendreEvenements([] { return false; }, 0.5);
    Cliquer(d->FenetreCalcul(), CMonteCarloDirectDlg::ID_ARRETER);
    // The stop is a request; the run ends a little later through the event loop.
    ASSERT_TRUE(AttendreEvenements([&] { return !d->EnCours(); }, 120));
    EXPECT_TRUE(d->Scenario().Arrete());
    EXPECT_TRUE(d->Scenario().CheminDernierRapport().empty());
    // The whole list is compared: a stopped run shows this message and no other.
    EXPECT_EQ(FileReponsesTest::TextesMontres(), std::vector<std::string>{Texte(89002)});
    EXPECT_TRUE(d->IsShown());
    EXPECT_EQ(d->FenetreCalcul(), nullptr);
    // The folder is searched as well as the recorded path, so a report written under any name with
    // the usual prefix would be noticed.
    for (const std::string& n : ListerDossier(racine))
        EXPECT_EQ(n.rfind("Rx_", 0), std::string::npos) << n;
}

TEST_F(DialogueRayonX, WithoutTheRunWindowTheBeamsAreDrawnAndTheDialogStays) {
    CComposant* u1 = carte->Boite("U1", CarteRayonX::SILICIUM, {0, 0, 0.5}, {5, 5, 1});
    CComposant* u2 = carte->Boite("U2", CarteRayonX::SILICIUM, {20, 0, 0.5}, {5, 5, 1});
    frame = OuvrirCadreEssai(&carte->doc);
    D* d = Dialogue();
    ASSERT_NE(d, nullptr);
    for (CComposant* n : {u1, u2}) {
        CComposantSensible k;
        k.nom = n->nom;
        k.noeud = n;
        k.doseConception = 10;
        d->Scenario().composants.push_back(k);
    }
    Etape(d, "100", "100", "5");
    Saisir(d, D::ID_HISTOIRES, "100");
    // This click switches the run window off; the tests above got the window without touching the
    // box.
    Cliquer(d, D::ID_AFFICHER_CALCUL);
    // The tracks are emptied so that the count below comes from this run alone.
    carte->doc.m_trajectoires.Vider();
    Cliquer(d, D::ID_LANCER);
    EXPECT_EQ(d->FenetreCalcul(), nullptr);
    EXPECT_TRUE(d->IsShown());
    // The scenario stays as the run found it.
    Etape(d, "50", "60", "5");
    // During the run the components button does nothing, just as the step typed above is not
    // added.
    Cliquer(d, D::ID_COMPOSANTS);
    EXPECT_EQ(d->DialogueComposants(), nullptr);
    ASSERT_TRUE(AttendreEvenements([&] { return !d->EnCours(); }, 120));
    EXPECT_EQ(d->Scenario().etapes.size(), 1u);
    // The wait ends at two or more tracks and its result is not tested, because the exact count
    // follows.
    AttendreEvenements([&] { return carte->doc.m_trajectoires.GetNombre() >= 2; }, 5);
    // One cone of 20 segments per component.
    EXPECT_EQ(carte->doc.m_trajectoires.GetNombre(), 2);
    EXPECT_TRUE(carte->doc.m_bAfficherTraces);
    // There is one step, with one rate for each of the two components.
    ASSERT_EQ(d->Scenario().etapes[0].debitsDose.size(), 2u);
    EXPECT_FALSE(d->Scenario().CheminDernierRapport().empty());
}

TEST_F(DialogueRayonX, CentringUsesTheElementOfAPrimitiveAndTheRegionItself) {
    CComposant* e = carte->Boite("U1", CarteRayonX::SILICIUM, {12, -4, 0.5}, {5, 5, 1});
    carte->Boite("U2", CarteRayonX::SILICIUM, {-20, 8, 0.5}, {5, 5, 1});
    frame = OuvrirCadreEssai(&carte->doc);
    D* d = Dialogue();
    ASSERT_NE(d, nullptr);
    struct Cas {
        CComposant* c;
        // The first case selects the box and expects the centre of its element, 12 and -4. The
        // region spans both parts: x from -22.5 to 14.5 and y from -6.5 to 10.5, so its middle is
        // -4 and 2. The texts are padded to six characters.
        std::string x, y;
    } cas[] = {{e->GetEnfant(0), " 12.00", " -4.00"}, {carte->region, " -4.00", "  2.00"}};
    for (const Cas& k : cas) {
        // The centre button works on the component selected in the document, so the selection has
        // to come before the click.
        carte->doc.SetComposantSelectionne(k.c);
        Cliquer(d, D::ID_CENTRER);
        EXPECT_EQ(TexteDe(d, D::ID_X), k.x) << k.c->nom;
        EXPECT_EQ(TexteDe(d, D::ID_Y), k.y) << k.c->nom;
    }
}
