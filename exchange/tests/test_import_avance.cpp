// The advanced STEP and IGES imports and the property sheet of the standard import, in the real
// frame on a (virtual) display through their menu commands: the file browsed, the slider, the
// derived model file saved after the import, the tree under the import group with one undo
// entry, an empty group removed, a cancelled run, and the converter requests the sheet fills.
#include "app/tests/EnvironnementTest.h"
#include "app/tests/CadreEssai.h"
#include "controls/tests/BoucleEvenements.h"

#include <algorithm>
#include <functional>

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/propdlg.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <BRepPrimAPI_MakeBox.hxx>
#include <STEPControl_Writer.hxx>

#include "app/CAction.h"
#include "app/CImportConvertisseur.h"
#include "app/COrvaneDoc.h"
#include "app/ui/CBarresDialogue.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesExternes.h"
#include "controls/ui/CButtonVE.h"
#include "exchange/ui/CImportAvanceDlg.h"
#include "exchange/ui/CImportCaoPages.h"
#include "exchange/ui/CommandesExchange.h"
#include "model/CComposant.h"
#include "platform/DialogueFichier.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Texte.h"

namespace {

// Fixture that gives each test a fresh document and a real frame built on it. Dialogs are driven
// from inside their own modal loops, and file choices and message boxes are answered from static
// queues, so a test queues its answers before it triggers the action that needs them.
class ImportAvance : public EnvironnementShell {
protected:
    // wx is started and the exchange commands are registered once for the suite, before the first
    // frame is built, because the tests reach the dialogs through command numbers.
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemarrerWxPourTests());
        EnregistrerCommandesExchange();
    }
    static void TearDownTestSuite() { ArreterWxPourTests(); }

    void SetUp() override {
        EnvironnementShell::SetUp();
        // The answer queues are static and outlive a test, so they are emptied here and again in
        // TearDown. Otherwise an unused answer could be taken by the next test's dialog.
        FileReponsesFichierTest::Vider();
        FileReponsesTest::Vider();
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        frame = new CMainFrame(document.get());
        ASSERT_TRUE(frame->EstCree());
        frame->MiseEnPlaceMenu();
        frame->Show(true);
        frame->OnRafraichirArbre();
        // The predicate is never true, so this just lets the event loop run for 0.3 s and handle
        // what showing the frame has queued.
        AttendreEvenements([] { return false; }, 0.3);
    }
    void TearDown() override {
        // The hook is cleared first because the lambdas stored in it capture locals of the test
        // body, which are gone by now.
        CrochetFeuilleImportCao() = nullptr;
        if (frame) frame->Destroy();
        // Destroying a top-level frame is deferred by wx until the event loop runs, so the loop is
        // pumped until the weak reference turns null. Only then is the document released, since
        // the frame was built on a raw pointer to it.
        AttendreEvenements([&] { return !frame; }, 10);
        document.reset();
        FileReponsesFichierTest::Vider();
        FileReponsesTest::Vider();
        EnvironnementShell::TearDown();
    }

    // A STEP file of n boxes side by side.
    std::string Step(const std::string& nom, int n) {
        STEPControl_Writer w;
        // Each box is 10 wide and starts 20 after the previous one, so they stay apart: for n = 3
        // they span 0 to 10, 20 to 30 and 40 to 50 in x. Each has its own Transfer and should come
        // back as a separate solid.
        for (int i = 0; i < n; ++i)
            w.Transfer(BRepPrimAPI_MakeBox(gp_Pnt(20.0 * i, 0, 0), 10, 10, 10).Shape(),
                       STEPControl_AsIs);
        const std::string chemin = racine + nom;
        // An EXPECT and not an ASSERT, because the ASSERT macros can't be used in a function that
        // returns a value.
        EXPECT_EQ(w.Write(chemin.c_str()), IFSelect_RetDone);
        return chemin;
    }
    // Sends the click straight to the window's handlers, so they have run when this returns. A
    // null window fails the test but leaves only this function; the caller carries on.
    static void Cliquer(wxWindow* b) {
        ASSERT_NE(b, nullptr);
        wxCommandEvent e(wxEVT_BUTTON, b->GetId());
        e.SetEventObject(b);
        b->ProcessWindowEvent(e);
    }
    // Runs the command; pilote drives the dialog inside its modal loop; a dialog still open
    // afterwards is cancelled.
    void AvecDialogue(int commande, const std::function<void(CStepADVImportDlg&)>& pilote) {
        AvecDialogueModalEssai<CStepADVImportDlg>(*frame, commande, [&](CStepADVImportDlg& d) {
            pilote(d);
            // The current dialog is looked up again instead of using d, since the pilot may
            // already have closed it. After the cancelled run below, the dialog is still open and
            // this click is what ends its modal loop.
            if (CStepADVImportDlg::Courant() && CStepADVImportDlg::Courant()->IsModal())
                Cliquer(wxWindow::FindWindowById(CStepADVImportDlg::ID_ANNULER,
                                                 CStepADVImportDlg::Courant()));
        });
    }
    // Counts the solids in the whole subtree, c included, so the result doesn't depend on how
    // deeply the import nests its parts. c must not be null.
    static int Solides(const CComposant* c) {
        int n = c->type == CComposant::SolideCAO ? 1 : 0;
        for (int i = 0; i < c->NbEnfants(); ++i) n += Solides(c->GetEnfant(i));
        return n;
    }
    // Looks only at the root's direct children, by exact name, and returns null when none matches.
    // The tests use that null to show that a group is absent.
    CComposant* Groupe(const std::string& nom) {
        for (int i = 0; i < document->m_pRacine->NbEnfants(); ++i)
            if (document->m_pRacine->GetEnfant(i)->nom == nom)
                return document->m_pRacine->GetEnfant(i);
        return nullptr;
    }

    std::unique_ptr<COrvaneDoc> document;
    // Doesn't own the frame: wx deletes it, and the reference then becomes null, which TearDown
    // waits for.
    wxWeakRef<CMainFrame> frame;
};

TEST_F(ImportAvance, SliderAndDerivedPathsFollowTheirRules) {
    struct Cas {
        int position;
        double diviseur;
    };
    // These three cases fit the square of (101 - position): 91 gives 10 * 10 = 100, 1 gives 100 *
    // 100 = 10000, and 100 gives 1. A higher position therefore means a smaller divisor.
    for (const Cas& c : {Cas{91, 100}, Cas{1, 10000}, Cas{100, 1}})
        EXPECT_DOUBLE_EQ(CStepADVImportDlg::Diviseur(c.position), c.diviseur);
    // Only the last extension is replaced, so ".rev2" stays. In the next case the only dot is in a
    // directory name; a search over the whole path would wrongly give "/d/v1.ray".
    EXPECT_EQ(CStepADVImportDlg::DestinationDerivee("/d/part.rev2.step"), "/d/part.rev2.ray");
    EXPECT_EQ(CStepADVImportDlg::DestinationDerivee("/d/v1.2/part"), "")
        << "the extension comes from the file name only";
    struct Facteur {
        int position;
        double valeur;
    };
    // The factor grows by about 5 percent per position: from 0.9 at 90 to 18.07 at 150 is about
    // twentyfold in sixty steps. The tolerance is relative because an absolute one wide enough for
    // 18.07 would accept almost anything near 0.0105.
    for (const Facteur& f : {Facteur{1, 0.0105}, Facteur{90, 0.9}, Facteur{93, 1.0456},
                             Facteur{99, 1.4115}, Facteur{150, 18.07}})
        EXPECT_NEAR(CImportStepProprieteDlg::Facteur(f.position), f.valeur, 2e-3 * f.valeur)
            << f.position << " (the values are given to four figures)";
}

TEST_F(ImportAvance, AStepFileImportsUnderItsGroupIsSavedAndOneUndoRemovesIt) {
    // The extra dot in the name and the different model name set next make it visible which name
    // the destination and the group are taken from.
    const std::string source = Step("rack.v2.step", 3);
    document->SetPathName(racine + "Satellite.ray");
    AvecDialogue(32971, [&](CStepADVImportDlg& d) {
        EXPECT_FALSE(d.Iges());
        EXPECT_EQ(d.Curseur()->GetValue(), 91);
        EXPECT_TRUE(d.Indicateur()->IsShown());
        // The answer must be queued before the click, because the browse handler asks for it while
        // the click is being processed.
        FileReponsesFichierTest::Ajouter(source);
        Cliquer(wxWindow::FindWindowById(CStepADVImportDlg::kIdsStep.parcourirSource, &d));
        EXPECT_EQ(d.source, source);
        EXPECT_EQ(d.ChampDestination()->GetValue().utf8_string(), racine + "rack.v2.ray");
        EXPECT_FALSE(d.ChampDestination()->IsEnabled());
        d.Curseur()->SetValue(100);
        // Setting a wx slider's value from code sends no event, so the event is sent by hand to
        // make the dialog react and hide the indicator.
        wxCommandEvent glisse(wxEVT_SLIDER, d.Curseur()->GetId());
        d.Curseur()->ProcessWindowEvent(glisse);
        EXPECT_FALSE(d.Indicateur()->IsShown());
        wxCommandEvent coche(wxEVT_CHECKBOX, d.CaseEnregistrer()->GetId());
        d.CaseEnregistrer()->ProcessWindowEvent(coche);
        EXPECT_TRUE(d.enregistrer);
        EXPECT_TRUE(d.ChampDestination()->IsEnabled());
        Cliquer(d.BoutonImporter());
        // The import goes on after the click returns, so the loop is pumped until the dialog
        // closes. The predicate asks Courant() each time because d may no longer exist by then.
        EXPECT_TRUE(AttendreEvenements(
            [&] {
                return CStepADVImportDlg::Courant() == nullptr ||
                       !CStepADVImportDlg::Courant()->IsModal();
            },
            60));
    });
    // The group takes the imported file's name, not the model's.
    EXPECT_EQ(Groupe(Texte(34810) + " Satellite.step"), nullptr);
    CComposant* g = Groupe(Texte(34810) + " rack.v2.step");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Solides(g), 3);
    // Saved to the derived model file, which is now the model's path.
    EXPECT_TRUE(FichierExiste(racine + "rack.v2.ray"));
    EXPECT_EQ(document->GetPathName(), racine + "rack.v2.ray");
    ASSERT_NE(document->m_pAction, nullptr);
    // A single undo step has to take away the group together with its three solids.
    document->m_pAction->Annuler(1);
    EXPECT_EQ(Groupe(Texte(34810) + " rack.v2.step"), nullptr);
}

TEST_F(ImportAvance, AFailedOrEmptyImportLeavesNoGroupAndNoSave) {
    const std::string texte = racine + "notes.step";
    ASSERT_TRUE(EcrireFichierAtomique(texte, "not a STEP file\n"));
    const int enfants = document->m_pRacine->NbEnfants();
    AvecDialogue(32971, [&](CStepADVImportDlg& d) {
        // Import with no source: the status line asks for one and the dialog stays.
        Cliquer(d.BoutonImporter());
        EXPECT_EQ(d.TexteEtat()->GetLabel().utf8_string(), Texte(34647));
        d.ChampSource()->SetValue(wxString::FromUTF8(texte));
        // Saving is switched on so that the missing model file checked below is due to the failed
        // import and not to an option left off.
        wxCommandEvent coche(wxEVT_CHECKBOX, d.CaseEnregistrer()->GetId());
        d.CaseEnregistrer()->ProcessWindowEvent(coche);
        Cliquer(d.BoutonImporter());
        EXPECT_TRUE(AttendreEvenements(
            [&] {
                return CStepADVImportDlg::Courant() == nullptr ||
                       !CStepADVImportDlg::Courant()->IsModal();
            },
            60));
    });
    EXPECT_EQ(document->m_pRacine->NbEnfants(), enfants) << "the empty group is removed";
    EXPECT_FALSE(FichierExiste(racine + "notes.ray")) << "no save after a failed import";
    const auto textes = FileReponsesTest::TextesMontres();
    // Stops the test here if no message was shown, since back() on an empty vector is undefined.
    ASSERT_FALSE(textes.empty());
    // One of the reader's failure messages, whichever status the reader gave for this text.
    const std::vector<std::string> echecs = {Texte(34675), Texte(34676), Texte(36165),
                                             Texte(36171)};
    EXPECT_NE(std::find(echecs.begin(), echecs.end(), textes.back()), echecs.end())
        << textes.back();
}

TEST_F(ImportAvance, CancelDuringARunAttachesNothingAndTheCloseBoxIsRefused) {
    const std::string source = Step("many.step", 60);
    const int enfants = document->m_pRacine->NbEnfants();
    AvecDialogue(32971, [&](CStepADVImportDlg& d) {
        d.ChampSource()->SetValue(wxString::FromUTF8(source));
        // Position 1 has the divisor 10000, and with 60 boxes the run should still be going when
        // the cancel click comes.
        d.Curseur()->SetValue(1);  // the finest mesh: a long run
        Cliquer(d.BoutonImporter());
        // The click only starts the run and returns, so the checks that follow see the dialog
        // while it is working; the disabled button prevents a second start.
        EXPECT_TRUE(d.EnCours());
        EXPECT_FALSE(d.BoutonImporter()->IsEnabled());
        wxCloseEvent fermer(wxEVT_CLOSE_WINDOW, d.GetId());
        // The event must allow a veto, otherwise the dialog would have no way to refuse the close.
        fermer.SetCanVeto(true);
        d.ProcessWindowEvent(fermer);
        EXPECT_TRUE(fermer.GetVeto());
        EXPECT_TRUE(d.IsModal());
        Cliquer(wxWindow::FindWindowById(CStepADVImportDlg::ID_ANNULER, &d));
        // Cancelling is a request: the run stops some time after the click, so its end is waited
        // for before the dialog's state is checked.
        EXPECT_TRUE(AttendreEvenements([&] { return !d.EnCours(); }, 60));
        EXPECT_TRUE(d.IsModal()) << "a cancelled run leaves the dialog open";
        EXPECT_TRUE(d.BoutonImporter()->IsEnabled());
    });
    EXPECT_EQ(document->m_pRacine->NbEnfants(), enfants);
}

TEST_F(ImportAvance, TheSheetOfTheStandardImportFillsTheConverterOptions) {
    const std::string a = Step("a.step", 1), b = Step("b.step", 1), c = Step("c.step", 1);
    std::vector<OptionsImportConvertisseur> demandes;
    frame->optionsImportCao = nullptr;
    // The converter is not run: the sheet's options are captured where the frame would use them.
    CrochetFeuilleImportCao() = [&](wxPropertySheetDialog& feuille) {
        // The hook gets the sheet before it is modal. CallAfter postpones the work until the
        // sheet's own loop is running, which EndModal needs.
        wxTheApp->CallAfter([&feuille, &a, &b, &c] {
            auto* p = dynamic_cast<CImportStepProprieteDlg*>(feuille.GetBookCtrl()->GetPage(0));
            auto* o = dynamic_cast<CImportStepOptionDlg*>(feuille.GetBookCtrl()->GetPage(1));
            ASSERT_NE(p, nullptr);
            ASSERT_NE(o, nullptr);
            // The starting factor is the one of slider position 93 in the table of the first test.
            EXPECT_NEAR(p->facteurDeflexion, 1.0456, 5e-4);
            EXPECT_EQ(p->Couleur(), 0xFF0000u);
            FileReponsesFichierTest::Ajouter(a + "\n" + b + "\n" + c);
            Cliquer(p->BoutonParcourir());
            // The second choice replaces the first instead of adding to it: a, b, c become b, c,
            // and the field shows the first path of the list.
            FileReponsesFichierTest::Ajouter(b + "\n" + c);
            Cliquer(p->BoutonParcourir());
            EXPECT_EQ(p->chemins, (std::vector<std::string>{b, c}));
            EXPECT_EQ(p->Champ()->GetValue().utf8_string(), b);
            // A cancelled file dialog keeps the list.
            FileReponsesFichierTest::Ajouter("");
            Cliquer(p->BoutonParcourir());
            EXPECT_EQ(p->chemins.size(), 2u);
            const auto d = FileReponsesFichierTest::Demandes();
            ASSERT_FALSE(d.empty());
            EXPECT_TRUE(d.back().multiple);
            EXPECT_EQ(d.back().filtre, Texte(34952) + " (*.stp,*.step)|*.stp;*.step| (*.*)|*.*||");
            // Stands in for the colour dialog; returning true means that the colour was accepted.
            p->choixCouleur = [](std::uint32_t& couleur) {
                couleur = 0x00FF00;
                return true;
            };
            Cliquer(p->BoutonCouleur());
            // No event is sent for the slider or the check box, so the expected 18.07 and the
            // shell option must come from the controls' own values.
            p->Curseur()->SetValue(150);
            o->CaseCoques()->SetValue(true);
            // Ends the sheet directly without pressing OK, so the path check made by that button
            // plays no part in this test.
            feuille.EndModal(wxID_OK);
        });
    };
    // The registered function is fetched and wrapped, so the real sheet runs while the test keeps
    // the options it filled.
    const FeuilleImportCao feuilleEnregistree = FeuilleImportCaoEnregistree();
    ASSERT_TRUE(feuilleEnregistree);
    frame->optionsImportCao = [&](int type, OptionsImportConvertisseur& options) {
        const bool ok = feuilleEnregistree(*frame, type, options);
        if (ok) demandes.push_back(options);
        return false;  // stop before the converter
    };
    // The sheet is modal within this call, so the hook's work is done and the request is stored
    // when it returns.
    EXPECT_TRUE(frame->ExecuterCommande(32873));
    ASSERT_EQ(demandes.size(), 1u);
    const OptionsImportConvertisseur& o = demandes[0];
    EXPECT_EQ(o.type, CImportConvertisseur::STEP);
    EXPECT_EQ(o.chemins, (std::vector<std::string>{b, c}));
    EXPECT_EQ(o.couleur, 0x00FF00);
    EXPECT_NEAR(o.deflexion, 18.07, 5e-3);
    EXPECT_TRUE(o.coquesIsolees);
    // Only the shell box was ticked, so this shows that the two options aren't mixed up.
    EXPECT_FALSE(o.facesIsolees);
}

// A path typed into the sheet's field is the file imported; one that does not exist is named at
// OK and the sheet stays open.
TEST_F(ImportAvance, ATypedPathInTheStandardImportIsCheckedAtOk) {
    const std::string fichier = Step("tape.step", 1);
    const std::string absent = racine + "absent.step";
    std::vector<OptionsImportConvertisseur> demandes;
    bool ouverteApresRefus = false;
    std::vector<std::string> messages;
    CrochetFeuilleImportCao() = [&](wxPropertySheetDialog& feuille) {
        wxTheApp->CallAfter([&] {
            auto* p = dynamic_cast<CImportStepProprieteDlg*>(feuille.GetBookCtrl()->GetPage(0));
            ASSERT_NE(p, nullptr);
            wxWindow* ok = feuille.FindWindow(wxID_OK);
            ASSERT_NE(ok, nullptr);
            // Unlike EndModal, this goes through the OK button's handler, where the typed path is
            // checked.
            const auto cliquerOk = [&] {
                wxCommandEvent clic(wxEVT_BUTTON, wxID_OK);
                clic.SetEventObject(ok);
                ok->ProcessWindowEvent(clic);
            };
            FileReponsesTest::Vider();
            p->Champ()->SetValue(wxString::FromUTF8(absent));
            // Setting the text control's value does send a text event, so the list follows the
            // field at once, before OK.
            EXPECT_EQ(p->chemins, std::vector<std::string>{absent});
            cliquerOk();
            // Messages and modal state are read between the two OK clicks, so they belong to the
            // refused path alone.
            messages = FileReponsesTest::TextesMontres();
            ouverteApresRefus = feuille.IsModal();
            // The existing path lets the second OK close the sheet; without it the command would
            // stay in the modal loop.
            p->Champ()->SetValue(wxString::FromUTF8(fichier));
            cliquerOk();
        });
    };
    const FeuilleImportCao feuilleEnregistree = FeuilleImportCaoEnregistree();
    ASSERT_TRUE(feuilleEnregistree);
    frame->optionsImportCao = [&](int type, OptionsImportConvertisseur& options) {
        if (feuilleEnregistree(*frame, type, options)) demandes.push_back(options);
        return false;  // stop before the converter
    };
    EXPECT_TRUE(frame->ExecuterCommande(32873));
    EXPECT_TRUE(ouverteApresRefus);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(absent), std::string::npos) << messages[0];
    // The refused OK produced no request of its own: only the accepted path reaches the frame.
    ASSERT_EQ(demandes.size(), 1u);
    EXPECT_EQ(demandes[0].chemins, std::vector<std::string>{fichier});
}

}  // namespace
