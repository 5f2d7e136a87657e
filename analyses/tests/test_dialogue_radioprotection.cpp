// The radiation-protection dialogs in the real frame on a (virtual) display, opened through
// command 32967 on a room built in the test: button states of every stage, runs, stops answered
// both ways, Enter during a run, the unsaved-results question, the parameters dialog, save and
// load of a study, and the report exported, opened and read back by a spreadsheet converter.
#include "app/tests/EnvironnementTest.h"
#include "app/tests/CadreEssai.h"
#include "controls/tests/BoucleEvenements.h"

#include <algorithm>
#include <functional>

#include <wx/app.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "analyses/radioprotection/TextesRadioProt.h"
#include "analyses/tests/SalleRadioProt.h"
#include "analyses/ui/CRadioProtDlg.h"
#include "analyses/ui/CRadioProtParamDlg.h"
#include "analyses/ui/CommandesAnalyses.h"
#include "app/COrvaneDoc.h"
#include "app/ui/CArbreModeleWx.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesCadre.h"
#include "controls/ui/CButtonVE.h"
#include "platform/DialogueFichier.h"
#include "platform/Processus.h"
#include "platform/Texte.h"

namespace {

// This is the application's command number. The menu knows the item under another identifier,
// obtained with IdFenetre.
constexpr int kCommande = 32967;

// Each test builds a room in a fresh document, opens the frame and the dialog on it, and drives
// the controls by their numbers. Answers to message boxes and file dialogs are queued beforehand,
// since those questions come up inside the click that causes them.
class DialogueRadioProt : public EnvironnementShell {
protected:
    // The toolkit is started once for the whole suite. The analysis commands must be registered
    // before a test executes one through the frame.
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemarrerWxPourTests());
        EnregistrerCommandesAnalyses();
    }
    static void TearDownTestSuite() { ArreterWxPourTests(); }

    void SetUp() override {
        EnvironnementShell::SetUp();
        FileReponsesFichierTest::Vider();
        lanceurOriginal = CMainFrame::LanceurProgrammes();
        // The launcher is shared by all frames, so the replacement outlives the test unless
        // TearDown puts the original back. It captures this fixture, records the arguments and
        // starts nothing.
        CMainFrame::LanceurProgrammes() = [this](const std::vector<std::string>& a) {
            lances.push_back(a);
            return 1;
        };
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
    }
    void TearDown() override {
        // The dialog goes first, then the frame, then the document they both work on. Forcing the
        // close keeps the dialog from refusing it.
        if (CRadioProtDlg* d = CRadioProtDlg::Courant()) d->Close(true);
        AttendreEvenements([] { return CRadioProtDlg::Courant() == nullptr; }, 5);
        // Destroy only schedules the deletion of a frame. Events must run until the weak reference
        // turns null, and only then may the document be released.
        if (frame) frame->Destroy();
        AttendreEvenements([&] { return !frame; }, 10);
        document.reset();
        CMainFrame::LanceurProgrammes() = lanceurOriginal;
        FileReponsesFichierTest::Vider();
        EnvironnementShell::TearDown();
    }

    // A closed room of concrete walls, a pillar, and the source box of the material given.
    void Salle(const std::string& nucleide = "Cobalt 60", bool source = true) {
        // The method hides the type of the same name, hence the global qualifier.
        salle = std::make_unique<::Salle>(*document);
        const int beton = salle->Materiau("Heavy Concrete", 2);
        salle->Cube(2000, 300, beton);
        salle->Boite("Pilier", {1000, 800, 0}, {300, 300, 3000}, beton);
        if (source)
            salle->Boite("SOURCE", {0, 0, -1500}, {200, 200, 200}, salle->Materiau(nucleide, 1));
        // The matrices are brought up to date after the last box is placed and before the frame or
        // the dialog reads the model.
        document->m_pRacine->MettreAJourMatrices();
        document->m_bModelePret = 1;
    }

    CMainFrame* Ouvrir() {
        frame = OuvrirCadreEssai(document.get());
        return frame;
    }

    // Opens the frame if the test has not done so, then the dialog. The dialog is not modal, so
    // the command returns while it is open and Courant gives access to it. The result can be null,
    // which callers must check.
    CRadioProtDlg* Dialogue() {
        if (!frame) Ouvrir();
        EXPECT_TRUE(frame->ExecuterCommande(kCommande));
        CRadioProtDlg* d = CRadioProtDlg::Courant();
        EXPECT_NE(d, nullptr);
        if (d) {
            EXPECT_TRUE(AttendreEvenements([&] { return d->IsShown(); }, 5));
        }
        return d;
    }

    static void Cliquer(wxWindow* fenetre, int id) {
        wxWindow* b = fenetre->FindWindow(id);
        ASSERT_NE(b, nullptr) << id;
        // As a click does: nothing on a disabled button, the dialog's default action for 1 and 2.
        if (auto* bouton = dynamic_cast<CButtonVE*>(b)) {
            bouton->Cliquer();
            return;
        }
        // The event is handled before the call returns. A click that starts a run therefore comes
        // back only when the run is over.
        wxCommandEvent e(wxEVT_BUTTON, id);
        e.SetEventObject(b);
        b->ProcessWindowEvent(e);
    }
    static void Saisir(wxWindow* fenetre, int id, const std::string& t) {
        auto* c = dynamic_cast<wxTextCtrl*>(fenetre->FindWindow(id));
        ASSERT_NE(c, nullptr) << id;
        // SetValue sends the text event that typing would, so the handlers of the field run as
        // well.
        c->SetValue(wxString::FromUTF8(t));
    }
    // A map from control number to state makes a failed comparison show which button differs.
    static std::map<int, bool> Boutons(CRadioProtDlg& d) {
        std::map<int, bool> b;
        for (int id : kBoutonsRadioProt) b[id] = d.FindWindow(id)->IsEnabled();
        return b;
    }
    // Every button not listed is expected to be disabled, so a comparison also catches a button
    // enabled by mistake.
    static std::map<int, bool> Attendus(std::initializer_list<int> actifs) {
        std::map<int, bool> b;
        for (int id : kBoutonsRadioProt) b[id] = false;
        for (int id : actifs) b[id] = true;
        return b;
    }

    // Selects the component's item in the model tree.
    void Selectionner(CComposant* c) {
        auto* arbre = static_cast<CArbreModeleWx*>(frame->ArbreModele());
        wxTreeCtrl* t = arbre->Controle();
        std::function<wxTreeItemId(wxTreeItemId)> chercher = [&](wxTreeItemId i) -> wxTreeItemId {
            if (arbre->Composant(i) == c) return i;
            // Each level of the recursion needs its own cookie, or walking the children of one
            // item would disturb the loop over its siblings.
            wxTreeItemIdValue k;
            for (wxTreeItemId e = t->GetFirstChild(i, k); e.IsOk(); e = t->GetNextChild(i, k))
                if (wxTreeItemId r = chercher(e); r.IsOk()) return r;
            return wxTreeItemId();
        };
        const wxTreeItemId item = chercher(t->GetRootItem());
        ASSERT_TRUE(item.IsOk());
        t->SelectItem(item);
        ASSERT_EQ(frame->ComposantSelectionne(), c);
    }

    // Searches depth first and returns the first match, or null. The type is tested with the name
    // because an element may bear the same name as a box.
    CComposant* Boite(const std::string& nom) {
        std::function<CComposant*(CComposant*)> f = [&](CComposant* c) -> CComposant* {
            if (c->type == CComposant::Boite && c->nom == nom) return c;
            for (int i = 0; i < c->NbEnfants(); ++i)
                if (CComposant* r = f(c->GetEnfant(i))) return r;
            return nullptr;
        };
        return f(document->m_pRacine);
    }

    // Runs with the density and order typed; `pendant` acts once from a timer inside the run.
    void Lancer(CRadioProtDlg& d, const std::string& N, const std::string& ordre = "3",
                std::function<void()> pendant = {}) {
        // The values are typed into the fields, so the run goes through the same reading and
        // checking as for a user.
        Saisir(&d, 3420, N);
        Saisir(&d, 3421, ordre);
        bool fait = false;
        wxTimer minuterie;
        if (pendant) {
            // The click below blocks until the run ends, so the timer can act only because the run
            // lets events through. Ticks that come before the run starts are ignored.
            minuterie.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
                if (!fait && d.EnCours()) {
                    // Set before the action, which may process events itself and let the timer
                    // tick again.
                    fait = true;
                    pendant();
                }
            });
            minuterie.Start(1);
        }
        Cliquer(&d, 3449);
        // The handler refers to local variables, so the timer must not tick once they are gone.
        minuterie.Stop();
        if (pendant) {
            // Without this check a run too short for the timer would let the test pass with its
            // action skipped.
            EXPECT_TRUE(fait) << "the run ended before the timer acted";
        }
        EXPECT_FALSE(d.EnCours());
    }

    // Looks for the text inside every message shown since the last Vider, so a message with added
    // details also matches. Tests that expect a message to be absent must empty the list first.
    static bool Montre(unsigned numero) {
        for (const auto& t : FileReponsesTest::TextesMontres())
            if (t.find(Texte(numero)) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<COrvaneDoc> document;
    std::unique_ptr<::Salle> salle;
    // Turns null by itself when the window is deleted, which TearDown waits for.
    wxWeakRef<CMainFrame> frame;
    CMainFrame::Lanceur lanceurOriginal;
    std::vector<std::vector<std::string>> lances;
};

// The buttons enabled after a complete run: save (3439), report (3447) and show a screen (3428)
// join those available at the start. Stop (3435) is not among them.
const std::initializer_list<int> kResultats = {3449, 3447, 3439, 3428, 3450, 3448, 3423};

TEST_F(DialogueRadioProt, CommandKeepsItsMenuItemAndOneDialog) {
    Salle();
    Ouvrir();
    // The lookup needs the window identifier, while the commands of the frame take the number
    // itself.
    wxMenuItem* item = frame->GetMenuBar()->FindItem(IdFenetre(kCommande));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(frame->CommandeDisponible(kCommande));
    CRadioProtDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetId(), 359);
    EXPECT_EQ(d->TexteControle(3422), "SOURCE");
    EXPECT_EQ(d->TexteControle(3420), "10");
    EXPECT_EQ(d->TexteControle(3421), "3");
    EXPECT_EQ(d->TexteControle(3430), "0");
    // Before a first run there is nothing to save, report or show: only run, load, parameters and
    // the choice of source are offered.
    EXPECT_EQ(Boutons(*d), Attendus({3449, 3450, 3423, 3448}));
    EXPECT_DOUBLE_EQ(d->Calcul().debitA1m, 0.305);  // "Cobalt 60", letter case ignored
    // The command on an open dialog must restore that same dialog from its icon, not create a
    // second one.
    d->Iconize(true);
    EXPECT_TRUE(frame->ExecuterCommande(kCommande));
    EXPECT_EQ(CRadioProtDlg::Courant(), d);
    EXPECT_FALSE(d->IsIconized());
    // The window is deleted later, from the event loop, so the test waits for Courant to become
    // null.
    d->Close();
    EXPECT_TRUE(AttendreEvenements([] { return CRadioProtDlg::Courant() == nullptr; }, 5));
}

// A new model takes the study dialog with it: the dialog never reads a replaced model.
TEST_F(DialogueRadioProt, NewModelClosesTheDialog) {
    Salle();
    ASSERT_NE(Dialogue(), nullptr);
    // The document is renewed while the dialog is open, without closing it by hand.
    ASSERT_TRUE(document->OnNewDocument());
    EXPECT_TRUE(AttendreEvenements([] { return CRadioProtDlg::Courant() == nullptr; }, 5));
}

TEST_F(DialogueRadioProt, WithoutSourceRunAndLoadWaitForAChosenComponent) {
    Salle("Cobalt 60", false);
    CRadioProtDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->TexteControle(3422), Texte(TXT_RP_SANS_SOURCE));
    // Run (3449) and load (3450) both need a source; choosing one and the parameters do not.
    EXPECT_EQ(Boutons(*d), Attendus({3423, 3448}));
    Selectionner(Boite("Pilier"));
    Cliquer(d, 3423);
    EXPECT_EQ(d->TexteControle(3422), "Pilier");
    EXPECT_EQ(Boutons(*d), Attendus({3449, 3450, 3423, 3448}));
    Selectionner(Boite("Pilier")->parent);  // an element is refused, saying the rule
    // Emptied so that the comparison below covers this one refusal and nothing earlier.
    FileReponsesTest::Vider();
    Cliquer(d, 3423);
    // A refused choice also drops the previous source: Pilier is forgotten, and run and load are
    // disabled again.
    EXPECT_EQ(d->TexteControle(3422), Texte(TXT_RP_SANS_SOURCE));
    EXPECT_EQ(Boutons(*d), Attendus({3423, 3448}));
    EXPECT_EQ(FileReponsesTest::TextesMontres(),
              (std::vector<std::string>{Texte(TXT_RP_SOURCE_ATTENDUE)}));
    EXPECT_FALSE(d->FindWindow(3423)->GetToolTipText().empty());
}

// A source of no known radionuclide has a dose rate of 0: the run is refused with the reason,
// not reported complete.
TEST_F(DialogueRadioProt, ASourceWithoutDoseRateIsRefusedSayingWhy) {
    Salle("Lead");
    CRadioProtDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Calcul().debitA1m, 0.0);
    FileReponsesTest::Vider();
    // Density and order are valid here, which leaves the dose rate as the only reason to refuse.
    Lancer(*d, "2", "1");
    EXPECT_EQ(FileReponsesTest::TextesMontres(),
              (std::vector<std::string>{Texte(TXT_RP_DEBIT_NUL)}));
    // The state text must not claim a finished calculation that did not take place.
    EXPECT_NE(d->TexteControle(3429), Texte(TXT_RP_TERMINE));
}

TEST_F(DialogueRadioProt, LastSourceBoxIsTakenAndOrderIsClamped) {
    Salle();
    // The second source of the same radionuclide as the first.
    const int cobalt = CRadioProtDlg::ChercherSource(document->m_pRacine)->materiau;
    CComposant* seconde = salle->Boite("SOURCE", {500, 0, -1500}, {100, 100, 100}, cobalt);
    CRadioProtDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Source(), seconde);
    // Orders above and below the range both end at 3, in the field as well as in the calculation.
    for (const char* ordre : {"7", "-1"}) {
        FileReponsesTest::Ajouter(IDYES);  // the unsaved results of the first run
        Lancer(*d, "2", ordre);
        EXPECT_EQ(d->TexteControle(3421), "3") << ordre;
        EXPECT_EQ(d->Calcul().ordreDiffusionMax, 3u);
        EXPECT_EQ(d->TexteControle(3429), Texte(TXT_RP_TERMINE));
        EXPECT_EQ(Boutons(*d), Attendus(kResultats));
    }
    // Two sources: the screens include the first box, renamed by the check.
    EXPECT_TRUE(Montre(TXT_RP_RENOMMAGES));
    // Letters are refused, never run as 0.
    FileReponsesTest::Vider();
    // The count of launched rays is kept: if it has not moved after the click, no run took place,
    // and the earlier results remain available.
    const int64_t lances = d->Calcul().nbLances;
    Saisir(d, 3420, "dix");
    Cliquer(d, 3449);
    EXPECT_TRUE(Montre(TXT_RP_ENTIER_ATTENDU));
    EXPECT_EQ(d->Calcul().nbLances, lances);
    EXPECT_EQ(Boutons(*d), Attendus(kResultats));
}

TEST_F(DialogueRadioProt, RunShowsAScreenAndItsMeasures) {
    Salle();
    CRadioProtDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    Lancer(*d, "4", "3");
    EXPECT_NE(d->TexteControle(3430), "0");
    // The counter on screen must agree with the calculation once the run is over, not stay at its
    // last refresh.
    EXPECT_EQ(d->TexteControle(3430), std::to_string(d->Calcul().nbLances));
    EXPECT_EQ(document->m_radioProtection.bAfficher, 1);
    Selectionner(Boite("Sol"));
    Cliquer(d, 3428);
    EXPECT_EQ(d->TexteControle(3427), "Sol");
    // The map of screens is keyed by the box name; at throws if the run left no screen of that
    // name.
    const CEcranRadioProt& sol = *d->Calcul().ecrans.at("Sol");
    EXPECT_EQ(d->TexteControle(3424), Format("%f", sol.S1));
    EXPECT_GT(sol.S1, 0.0);
    // The field shows d1, or d0 when d1 is 0, as for a screen that has no scattering distance.
    EXPECT_EQ(d->TexteControle(3438), Format("%f", sol.d1 != 0 ? sol.d1 : sol.d0));
    EXPECT_FALSE(document->m_radioProtection.points[0].empty());
    // The parent is an element, not a box, so it cannot be a screen, and the name shown before
    // must go.
    Selectionner(Boite("Sol")->parent);
    Cliquer(d, 3428);
    EXPECT_EQ(d->TexteControle(3427), Texte(TXT_RP_SANS_ECRAN));
}

TEST_F(DialogueRadioProt, StopAnsweredNoChangesNothingAndEnterIsIgnored) {
    Salle();
    CRadioProtDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    Lancer(*d, "6", "1", [&] {
        // During a run only stop and the parameters stay available, which keeps a load or a change
        // of source away from a calculation in progress.
        EXPECT_EQ(Boutons(*d), Attendus({3435, 3448}));
        // A dialog receives Enter as a CHAR_HOOK event before the focused control does, so the key
        // is sent in that form.
        wxKeyEvent entree(wxEVT_CHAR_HOOK);
        entree.m_keyCode = WXK_RETURN;
        d->ProcessWindowEvent(entree);  // a run inside the run would ask about the unsaved results
        // Queued before the click, because the question is asked inside it.
        FileReponsesTest::Ajouter(IDNO);
        Cliquer(d, 3435);
    });
    EXPECT_TRUE(Montre(TXT_RP_CONFIRMER_ARRET));
    EXPECT_FALSE(Montre(TXT_RP_RESULTATS_NON_ENREGISTRES));
    // After the answer No the run continues to its normal end and gives full results.
    EXPECT_EQ(d->TexteControle(3429), Texte(TXT_RP_TERMINE));
    EXPECT_EQ(Boutons(*d), Attendus(kResultats));
}

TEST_F(DialogueRadioProt, StopAnsweredYesEndsTheRunWithoutResults) {
    Salle();
    CRadioProtDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    // The higher density gives a longer run, so that it is still going when the timer acts.
    Lancer(*d, "20", "3", [&] {
        FileReponsesTest::Ajouter(IDYES);
        Cliquer(d, 3435);
    });
    EXPECT_EQ(d->TexteControle(3429), Texte(TXT_RP_ARRETE));
    // Save (3439) and report (3447) are missing from the list, since a stopped run leaves nothing
    // complete to write.
    EXPECT_EQ(Boutons(*d), Attendus({3449, 3428, 3450, 3448, 3423}));
    // The stop request is cleared with the run; left set, it would end the next one at once.
    EXPECT_FALSE(d->Calcul().arret);
    // The paths already found are discarded, so no screen keeps a partial result.
    for (const auto& [nom, e] : d->Calcul().ecrans) EXPECT_TRUE(e->cheminsPrimaires.empty()) << nom;
    // The next run is not stopped by the old request.
    FileReponsesTest::Ajouter(IDYES);
    Lancer(*d, "4", "1");
    EXPECT_EQ(d->TexteControle(3429), Texte(TXT_RP_TERMINE));
}

TEST_F(DialogueRadioProt, NewRunAsksUnlessTheResultsWereSavedOrExported) {
    Salle();
    CRadioProtDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    Lancer(*d, "4", "1");
    FileReponsesTest::Vider();
    // With the answer No the old results must stay, and so must the state text checked below.
    FileReponsesTest::Ajouter(IDNO);
    Cliquer(d, 3449);
    EXPECT_TRUE(Montre(TXT_RP_RESULTATS_NON_ENREGISTRES));
    EXPECT_EQ(d->TexteControle(3429), Texte(TXT_RP_TERMINE));  // nothing ran
    // Saving the study and exporting the report each count as keeping the results. The run at the
    // end of the first pass makes new unsaved results, which the second pass then exports.
    for (int commande : {3439, 3447}) {
        FileReponsesFichierTest::Ajouter(racine + "etude" + std::to_string(commande) +
                                         (commande == 3439 ? ".rp" : ".xls"));
        Cliquer(d, commande);
        EXPECT_TRUE(d->ResultatsEnregistres());
        // Emptied after the file is written, so that only a question asked by the next run can be
        // found.
        FileReponsesTest::Vider();
        Lancer(*d, "4", "1");
        EXPECT_FALSE(Montre(TXT_RP_RESULTATS_NON_ENREGISTRES)) << commande;
    }
}

TEST_F(DialogueRadioProt, ParametersDialogAppliesCheckedValues) {
    Salle();
    CRadioProtDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    CCalculRadioProtection& c = d->Calcul();
    Lancer(*d, "4", "1");
    const std::string premier = c.ecrans.begin()->first;
    bool vu = false;
    // The click on 3448 further down blocks in the modal loop of the parameters dialog. This
    // function is queued first and runs inside that loop, where it can drive the dialog and close
    // it.
    wxTheApp->CallAfter([&] {
        CRadioProtParamDlg* p = CRadioProtParamDlg::Courant();
        ASSERT_NE(p, nullptr);
        // The queued call may come before the dialog has entered its modal state, and closing it
        // by OK needs that state.
        EXPECT_TRUE(AttendreEvenements([&] { return p->IsModal(); }, 5));
        // A failed ASSERT above leaves only this function, so the flag shows the test that the
        // checks were reached.
        vu = true;
        EXPECT_EQ(p->Liste()->GetItemCount(), static_cast<int>(c.ecrans.size()));
        EXPECT_EQ(p->Liste()->GetColumnCount(), 6);
        EXPECT_EQ(p->Edition(3433)->GetValue(), "7.40e+00");
        // Empty edits apply nothing.
        Cliquer(p, 3444);
        EXPECT_DOUBLE_EQ(c.ecrans.begin()->second->s, 0.7);
        // Selecting a row fills the edits with the values of that screen, as the next check on
        // 3440 shows.
        p->Liste()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        EXPECT_EQ(p->Selection(), 0);
        EXPECT_EQ(p->Edition(3440)->GetValue(), "0.700");
        // Only s keeps a value. The edits left empty are skipped when applying, so the other
        // coefficients stay as they are.
        p->Edition(3440)->SetValue("0.5");
        p->Edition(3441)->SetValue("");
        p->Edition(3445)->SetValue("");
        p->Edition(3446)->SetValue("");
        p->Edition(3442)->SetValue("");
        Cliquer(p, 3443);
        EXPECT_DOUBLE_EQ(c.ecrans.at(premier)->s, 0.5);
        // After an apply the edits are emptied but the row stays selected, ready for another
        // change.
        EXPECT_EQ(p->Edition(3440)->GetValue(), "");
        EXPECT_EQ(p->Selection(), 0);
        // Letters are refused, never stored as 0.
        FileReponsesTest::Vider();
        p->Edition(3441)->SetValue("abc");
        Cliquer(p, 3443);
        EXPECT_TRUE(Montre(TXT_RP_VALEUR_POSITIVE));
        EXPECT_DOUBLE_EQ(c.ecrans.at(premier)->k1, 1.0);
        p->Edition(3441)->SetValue("");
        p->Edition(3446)->SetValue("20");
        // Button 3444 applies the edits to all the screens, while 3443 above is used on the
        // selected one.
        Cliquer(p, 3444);
        for (const auto& [nom, e] : c.ecrans) EXPECT_DOUBLE_EQ(e->k3, 20.0) << nom;
        // OK with an empty activity stays open.
        FileReponsesTest::Vider();
        p->Edition(3433)->SetValue("");
        Cliquer(p, IDOK);
        EXPECT_TRUE(Montre(TXT_RP_VALEUR_POSITIVE));
        EXPECT_TRUE(p->IsModal());
        // Both values must be valid for OK to close the dialog and pass them to the calculation.
        p->Edition(3433)->SetValue("3");
        p->Edition(3434)->SetValue("0.2");
        Cliquer(p, IDOK);
    });
    // Returns only when the queued function has closed the dialog, so the values can be checked
    // right after.
    Cliquer(d, 3448);
    EXPECT_TRUE(vu);
    EXPECT_EQ(CRadioProtParamDlg::Courant(), nullptr);
    EXPECT_DOUBLE_EQ(c.activite, 3.0);
    EXPECT_DOUBLE_EQ(c.debitA1m, 0.2);

    // Cancel after an apply keeps the screen values and the previous A and D.
    wxTheApp->CallAfter([&] {
        CRadioProtParamDlg* p = CRadioProtParamDlg::Courant();
        ASSERT_NE(p, nullptr);
        AttendreEvenements([&] { return p->IsModal(); }, 5);
        p->Edition(3440)->SetValue("0.9");
        // An apply writes to the screens at once, so Cancel does not take 0.9 back. The activity
        // is passed on only by OK, so 99 is dropped and 3 remains.
        Cliquer(p, 3444);
        p->Edition(3433)->SetValue("99");
        Cliquer(p, IDCANCEL);
    });
    Cliquer(d, 3448);
    EXPECT_DOUBLE_EQ(c.ecrans.at(premier)->s, 0.9);
    EXPECT_DOUBLE_EQ(c.activite, 3.0);
}

TEST_F(DialogueRadioProt, SaveLoadAndExportTheStudy) {
    Salle();
    CRadioProtDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    CCalculRadioProtection& c = d->Calcul();
    Lancer(*d, "4", "3");
    // A value set directly in the calculation, so that after a load it can be told from a default.
    c.ecrans.at("Sol")->k2 = 4.25;
    const std::string etude = racine + "salle.rp";
    FileReponsesFichierTest::Ajouter(etude);
    Cliquer(d, 3439);
    ASSERT_TRUE(FichierExiste(etude));
    const auto demandes = FileReponsesFichierTest::Demandes();
    ASSERT_FALSE(demandes.empty());
    // The save question must ask before overwriting; the load question further down must accept
    // existing files only.
    EXPECT_TRUE(demandes.back().confirmerEcrasement);
    EXPECT_EQ(demandes.back().filtre,
              Texte(TXT_RP_FILTRE_ETUDE) + " (*.rp)|*.rp|All Files (*.*)|*.*||");

    // A damaged file changes nothing.
    const std::string abime = racine + "abime.rp";
    std::string texte;
    ASSERT_TRUE(LireFichier(etude, texte));
    // Half the study file stands for a write that was cut short.
    ASSERT_TRUE(EcrireFichierAtomique(abime, texte.substr(0, texte.size() / 2)));
    // The node count, with the button states, shows that the study in memory survived the refused
    // load.
    const size_t noeuds = c.noeuds.size();
    FileReponsesTest::Vider();
    FileReponsesFichierTest::Ajouter(abime);
    Cliquer(d, 3450);
    EXPECT_TRUE(FileReponsesFichierTest::Demandes().back().fichierExistant);
    EXPECT_TRUE(Montre(TXT_RP_ETUDE_ENDOMMAGEE));
    EXPECT_EQ(c.noeuds.size(), noeuds);
    EXPECT_EQ(Boutons(*d), Attendus(kResultats));

    // Changed after the save, so that 4.25 can only come back from the file.
    c.ecrans.at("Sol")->k2 = 1;
    FileReponsesFichierTest::Ajouter(etude);
    Cliquer(d, 3450);
    EXPECT_DOUBLE_EQ(c.ecrans.at("Sol")->k2, 4.25);
    EXPECT_TRUE(c.etudeChargee);
    EXPECT_EQ(Boutons(*d), Attendus(kResultats));

    // The study file is UTF-8 with CR-LF line ends ("Le <date> à <time>"); the same study as an
    // older Latin-1 file loads as well.
    EXPECT_TRUE(Utf8Valide(texte));
    EXPECT_NE(texte.find(" \xC3\xA0 "), std::string::npos);
    std::string sansCR = texte;
    // The CRs are removed and put back: equal bytes mean that every line already ended in CR-LF.
    TexteRemplacer(sansCR, "\r\n", "\n");
    EXPECT_EQ(TexteFinsDeLigneCRLF(sansCR), texte);  // no line ends alone
    const std::string ancien = racine + "ancien.rp";
    ASSERT_TRUE(EcrireFichierAtomique(ancien, Utf8VersLatin1(texte)));
    // Makes sure the file really tests the older encoding: the accented letter, now the single
    // byte 0xE0 before a space, is not valid UTF-8.
    ASSERT_FALSE(Utf8Valide(Contenu(ancien)));
    c.ecrans.at("Sol")->k2 = 1;
    FileReponsesTest::Vider();
    FileReponsesFichierTest::Ajouter(ancien);
    Cliquer(d, 3450);
    EXPECT_FALSE(Montre(TXT_RP_ETUDE_ENDOMMAGEE));
    EXPECT_DOUBLE_EQ(c.ecrans.at("Sol")->k2, 4.25);

    // The report, opened through xdg-open and read by a spreadsheet converter.
    const std::string rapport = racine + "salle.xls";
    FileReponsesFichierTest::Ajouter(rapport);
    Cliquer(d, 3447);
    ASSERT_TRUE(FichierExiste(rapport));
    // The export is the only step here that starts a program; the saves and loads before it
    // started none.
    ASSERT_EQ(lances.size(), 1u);
    EXPECT_EQ(lances[0], (std::vector<std::string>{"xdg-open", rapport}));
    // UTF-8 with CR-LF line ends, as the study file.
    const std::string octets = Contenu(rapport);
    EXPECT_TRUE(Utf8Valide(octets));
    // The literal is split because a hexadecimal escape takes every hex digit that follows: the
    // "a" of "alis" would join \xA9.
    EXPECT_NE(octets.find("\tR\xC3\xA9"
                          "alis\xC3\xA9"
                          "e le : "),
              std::string::npos);
    EXPECT_NE(octets.find("\tS1(m\xC2\xB2)\t"), std::string::npos);
    std::string rapportLF = octets;
    TexteRemplacer(rapportLF, "\r\n", "\n");
    EXPECT_EQ(TexteFinsDeLigneCRLF(rapportLF), octets);
    const std::string tsv = racine + "salle.txt";
    const ResultatProcessus r =
        ProcessusExecuter({"ssconvert", "--export-type=Gnumeric_stf:stf_assistant", "-O",
                           "separator=\"\t\" quoting-mode=never", rapport, tsv},
                          "", 60, racine + "ssconvert.log");
    // On failure the converter's own log is shown, as the exit state alone would not say why.
    ASSERT_TRUE(r.Reussi()) << Contenu(racine + "ssconvert.log");
    std::string lu;
    ASSERT_TRUE(LireFichier(tsv, lu));
    // Under every header the value the report computed.
    std::vector<std::vector<std::string>> cellules;
    for (std::string l : TexteDecouper(lu, '\n')) {
        // The split at LF leaves a CR on each line if the converter wrote one, which would spoil
        // the last cell.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        cellules.push_back(TexteDecouper(l, '\t'));
    }
    int primaires = 0, diffusions = 0;
    std::vector<std::string> entete;
    // A row starting with "Paroi" is a header and is kept until the next one, so the data rows
    // below it are read by column name and not by position.
    for (const auto& l : cellules) {
        if (!l.empty() && l[0] == "Paroi") {
            entete = l;
            // The spreadsheet reads the accented header as it was written.
            EXPECT_NE(std::find(l.begin(), l.end(),
                                "d\xC3\xA9"
                                "bit(Gy/h)"),
                      l.end())
                << l[3];
        }
        if (l.size() < 3 || l[0].empty() || l[0] == "Paroi") continue;
        auto e = c.ecrans.find(l[0]);
        // Rows whose first cell is not the name of a screen, such as titles, are skipped.
        if (e == c.ecrans.end()) continue;
        // Finds the column by its header and reads the cell as a number. A missing column is
        // reported as a failure, and 0 is returned only to let the loop continue.
        auto colonne = [&](const std::string& nom) {
            for (size_t i = 0; i < entete.size(); ++i)
                if (entete[i] == nom && i < l.size()) return std::atof(l[i].c_str());
            ADD_FAILURE() << "no column " << nom;
            return 0.0;
        };
        // The margin of 0.006 is just above the 0.005 by which rounding to two decimals can move a
        // value.
        EXPECT_NEAR(colonne("Ep(cm)"), e->second->epaisseur1, 0.006) << l[0];
        EXPECT_NEAR(colonne("k"), e->second->k1, 0.006) << l[0];
        EXPECT_NEAR(colonne("s"), e->second->s, 0.006) << l[0];
        (l[2] == "P" ? primaires : diffusions) += 1;
        // Rows marked "P" are primary paths; the distance d1 is compared only for the scattered
        // ones.
        if (l[2] != "P") {
            EXPECT_NEAR(colonne("d1(m)"), e->second->d1, 0.006) << l[0];
        }
    }
    // Without these counts the test would pass even if the loop had matched no row at all.
    EXPECT_GT(primaires, 0);
    EXPECT_GT(primaires + diffusions, 3);
}

TEST_F(DialogueRadioProt, ReportIsRefusedWhileTheDoseRateIsZero) {
    Salle("Strontium");
    CRadioProtDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    Lancer(*d, "4", "1");  // refused, saying why: no study of zero dose rates to report
    EXPECT_TRUE(Montre(TXT_RP_DEBIT_NUL));
    // The refused run leaves no results, so the report button stays disabled and the click below
    // does nothing: no file name is asked and no program started.
    EXPECT_FALSE(d->FindWindow(3447)->IsEnabled());
    Cliquer(d, 3447);
    EXPECT_TRUE(FileReponsesFichierTest::Demandes().empty());
    EXPECT_TRUE(lances.empty());
}

TEST_F(DialogueRadioProt, StudyFileNamingAScreenTheModelLacks) {
    Salle();
    CRadioProtDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    Lancer(*d, "4", "1");
    const std::string etude = racine + "salle.rp";
    FileReponsesFichierTest::Ajouter(etude);
    Cliquer(d, 3439);
    std::string t;
    ASSERT_TRUE(LireFichier(etude, t));
    // Renames one screen block in the file, so that the study names a screen "Colonne" that the
    // room does not have, while the rest stays readable.
    TexteRemplacer(t, "###ECRAN Pilier", "###ECRAN Colonne");
    ASSERT_TRUE(EcrireFichierAtomique(etude, t));
    FileReponsesTest::Vider();
    FileReponsesFichierTest::Ajouter(etude);
    Cliquer(d, 3450);
    // The missing screen is announced to the user and also recorded in the calculation.
    EXPECT_TRUE(Montre(TXT_RP_ECRAN_ABSENT));
    EXPECT_TRUE(d->Calcul().ecranAbsent);
}

}  // namespace
