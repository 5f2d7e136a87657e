// The GRAS dialogs through the real frame: the run command, the macro summary, the GRAS folder,
// the start of a stand-in launcher, and the generation step's boxes and lists.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <wx/timer.h>
#include <memory>
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "app/tests/EnvironnementTest.h"
#include "app/ui/CMainFrame.h"
#include "controls/tests/BoucleEvenements.h"
#include "foundation/AccesRegistre.h"
#include "gras_gmsh/gras/CProjetGRAS.h"
#include "gras_gmsh/tests/OutilsGRAS.h"
#include "gras_gmsh/gras/ui/CEtapesGRASDialogues.h"
#include "gras_gmsh/gras/ui/CGRASExecutionDlg.h"
#include "gras_gmsh/gras/ui/CGRASExecutionOptDlg.h"
#include "gras_gmsh/gras/ui/CGRASGenerationDlg.h"
#include "gras_gmsh/gras/ui/CGRASInitialisationDlg.h"
#include "gras_gmsh/gras/ui/CGRASPhysicDlg.h"
#include "gras_gmsh/gras/ui/CGRASSourceAdjointDlg.h"
#include "gras_gmsh/gras/ui/CGRASSourceDirectDlg.h"
#include <wx/listctrl.h>
#include "model/CComposant.h"
#include "controls/ui/CCheckComboBox.h"
#include "gras_gmsh/gras/ui/CommandesGRAS.h"
#include "platform/DialogueFichier.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Processus.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// Each test gets a new document and a real main frame with its menu, so commands go through the
// same path as a user's click. The dialogs' message boxes and file pickers are answered from two
// test queues: FileReponsesTest records the messages shown, FileReponsesFichierTest holds the
// paths to hand back and records the requests. Modal dialogs block their caller, so the tests act
// on them from inside the modal loop, through Piloter or, for the whole wizard, through Scenario.
class DialoguesGRAS : public EnvironnementShell {
protected:
    // wx is started once for the whole suite and the GRAS commands are registered once after it.
    // The tests that call ExecuterCommande rely on that registration; the others build their
    // dialogs directly.
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemarrerWxPourTests());
        EnregistrerCommandesGRAS();
    }
    static void TearDownTestSuite() { ArreterWxPourTests(); }
    // The order matters: the base environment comes first, then the document, then the frame,
    // which is given a raw pointer to that document. The ASSERTs stop the set-up at the first
    // failure, which can leave frame null; TearDown allows for that.
    void SetUp() override {
        EnvironnementShell::SetUp();
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        frame = new CMainFrame(document.get());
        ASSERT_TRUE(frame->EstCree());
        frame->MiseEnPlaceMenu();
        frame->Show(true);
        // The condition is never true, so this call ends on its 0.2 time limit. It lets the events
        // raised by showing the frame run before a test starts.
        AttendreEvenements([] { return false; }, 0.2);
        // Both queues are emptied last, after the frame has been built and shown, because the
        // tests compare exact message counts such as size() == 1.
        FileReponsesTest::Vider();
        FileReponsesFichierTest::Vider();
    }
    void TearDown() override {
        // Destroy on a top-level window only schedules the deletion, which wx carries out while
        // events are processed. The wait below gives it that time, so that the frame goes before
        // the document it points to.
        if (frame) frame->Destroy();
        AttendreEvenements([] { return false; }, 0.2);
        document.reset();
        FileReponsesFichierTest::Vider();
        EnvironnementShell::TearDown();
    }
    // Drives a modal dialog once it shows; the caller's ouvrir() returns when it closes.
    template <class D>
    static void Piloter(const std::function<void()>& ouvrir, std::function<void(D&)> pilote) {
        // The two flags are shared between Piloter and the queued call, because that call can
        // outlive Piloter: if ouvrir() returns without opening a dialog, the call is still pending
        // and runs in a later event loop. fini then makes it return before it reaches pilote,
        // whose captured references may no longer exist.
        struct Etat {
            bool vu = false, fini = false;
        };
        auto etat = std::make_shared<Etat>();
        // Queued before ouvrir(), since ouvrir() does not return while the dialog is open. The
        // call is run by the dialog's own modal event loop.
        wxTheApp->CallAfter([etat, pilote] {
            // Waits until a dialog of type D is current and modal, or until the opener has
            // returned, with a limit of 10. Both conditions end the wait with success, so fini is
            // tested again afterwards: in that case there is no dialog to drive.
            if (!AttendreEvenements(
                    [&] { return etat->fini || (D::Courant() && D::Courant()->IsModal()); }, 10) ||
                etat->fini)
                return;
            etat->vu = true;
            pilote(*D::Courant());
            // The pilot may already have closed the dialog with OK, Next or Back, so Courant() is
            // read again and only a dialog still modal is ended. The code 2 acts as a cancel:
            // tests that check that nothing is copied back simply let their pilot return without
            // closing.
            if (D* d = D::Courant(); d && d->IsModal()) d->EndModal(2);
        });
        ouvrir();
        etat->fini = true;
        // If the dialog never showed, the expectations inside the pilot never ran. Without this
        // check such a test would pass having verified nothing.
        EXPECT_TRUE(etat->vu) << "the dialog did not open";
    }
    // A macro written by the writer in the test folder.
    std::string Macro(int simulation) {
        // With simulation 2 the macro is for an adjoint run, with 1 for a forward one. The file
        // sat.gdml is not created here: the tests only look for its name in the text made from the
        // macro. The returned path is the one the project derives from its folder and name.
        CProjetGRAS p;
        p.m_Repertoire = racine + "projet";
        p.m_NomProjet = "Sat";
        p.m_FichierGDML = "sat.gdml";
        p.m_ExporterGDML = false;
        p.m_TypeSimulation = simulation;
        EXPECT_TRUE(p.EcrireMacro());
        return p.CheminMacro();
    }
    // The document is owned here, while the frame is a plain pointer because wx deletes it after
    // Destroy. TearDown releases them in that order, frame first.
    std::unique_ptr<COrvaneDoc> document;
    CMainFrame* frame = nullptr;
};

}  // namespace

TEST_F(DialoguesGRAS, CommandeDeLancementOuvreLeDialogue) {
    // Written before the dialog opens, with simulation type 2, so the summary check further down
    // can tie the type in the macro's header to its displayed text.
    const std::string macro = Macro(2);
    Piloter<CGRASExecutionDlg>(
        [&] { frame->ExecuterCommande(32965); },
        [&](CGRASExecutionDlg& d) {
            EXPECT_EQ(d.GetId(), 223);
            EXPECT_EQ(d.Resume()->GetLabel().utf8_string(), Texte(34049));
            EXPECT_EQ(d.ChampMacro()->GetValue().utf8_string(), "");
            EXPECT_EQ(d.ChampSortie()->GetValue().utf8_string(), ".g4out");
            // The output name is already filled in but cannot be edited until the redirection box
            // is ticked; the launch test covers that change.
            EXPECT_FALSE(d.ChampSortie()->IsEnabled());
            EXPECT_EQ(d.EtatGRAS()->GetLabel().utf8_string(), Texte(34053));
            // Choosing a macro fills the summary from its header.
            FileReponsesFichierTest::Ajouter(macro);
            // The path queued just above is the answer that the file picker gives here, so no real
            // file dialog appears.
            d.OnChoisirMacro();
            EXPECT_EQ(d.m_Macro, macro);
            const std::string resume = d.Resume()->GetLabel().utf8_string();
            EXPECT_NE(resume.find(Texte(34055) + ": Sat\n"), std::string::npos) << resume;
            EXPECT_NE(resume.find(Texte(34056) + ": " + Texte(81501) + "\n"), std::string::npos)
                << resume;
            EXPECT_NE(resume.find(" : sat.gdml"), std::string::npos) << resume;
            // An ASSERT rather than an EXPECT, because calling back() on an empty list is
            // undefined. The same guard is used before other back() calls in these tests.
            ASSERT_FALSE(FileReponsesFichierTest::Demandes().empty());
            EXPECT_EQ(FileReponsesFichierTest::Demandes().back().extensionDefaut, "g4mac");
            // A chosen file that does not open: message 34052.
            FileReponsesFichierTest::Ajouter(racine + "absent.g4mac");
            d.OnChoisirMacro();
            // A failed choice leaves the earlier macro in place: the path is replaced only once
            // the new file has been opened.
            EXPECT_EQ(d.m_Macro, macro);
            ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
            EXPECT_EQ(FileReponsesTest::TextesMontres().back(), Texte(34052));
        });
}

TEST_F(DialoguesGRAS, OptionsGardentLeDossierGRAS) {
    const std::string gras = racine + "gras";
    ASSERT_TRUE(CreerDossiers(gras));
    CProjetGRAS projet;
    CGRASExecutionDlg run(&projet, frame);
    // The run dialog is never shown here; only its options handler is called. It needs the
    // document because the accepted folder ends up in m_strCheminGRAS of this document.
    run.m_pDoc = document.get();
    Piloter<CGRASExecutionOptDlg>(
        [&] { run.OnOptions(); },
        [&](CGRASExecutionOptDlg& d) {
            EXPECT_EQ(d.GetId(), 384);
            d.ChampDossier()->SetValue(wxString::FromUTF8(racine + "missing"));
            FileReponsesTest::Vider();
            d.OnOK();  // a folder that is not there is refused
            EXPECT_TRUE(d.IsModal());
            // The messages were emptied just before OnOK, so the count of 1 belongs to this
            // refusal alone. The dialog stays modal and the second OnOK, with an existing folder,
            // closes it.
            EXPECT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
            d.ChampDossier()->SetValue(wxString::FromUTF8(gras));
            d.OnOK();
        });
    // The accepted folder has to be found in two places: in the document, for the current session,
    // and in the registry store under the name GRAS. The refused folder "missing" must have
    // reached neither.
    EXPECT_EQ(document->m_strCheminGRAS, gras);
    std::string stocke;
    ASSERT_TRUE(OuvrirCleRegistre());
    EXPECT_TRUE(LireChaineRegistre("GRAS", stocke));
    FermerCleRegistre();
    EXPECT_EQ(stocke, gras);
}

TEST_F(DialoguesGRAS, LancementParLeLanceurDeSubstitution) {
    // This folder ends with a slash, whereas the next test uses one without. The first line of the
    // trace is compared with script exactly, so a doubled slash in the built path would make the
    // test fail.
    const std::string gras = racine + "GRAS dir/";
    ASSERT_TRUE(CreerDossiers(gras));
    const std::string trace = racine + "args.txt";
    const std::string script = gras + "gras_rmc";
    ASSERT_TRUE(EcrireLanceurTest(script, trace, "launched"));
    // The blanks, quotes and semicolons in the folder and file names are deliberate test input. If
    // the command were put through a shell without quoting, the semicolon would end it and the
    // blanks would split the path; the macro has to arrive as one unchanged argument.
    const std::string dossierMacro = racine + "odd \"dir\"; x/";
    ASSERT_TRUE(CreerDossiers(dossierMacro));
    const std::string macro = dossierMacro + "run 'a' ;b.g4mac";
    ASSERT_TRUE(EcrireFichierAtomique(macro, std::string("# Project : x\r\n")));
    document->m_strCheminGRAS = gras;
    CProjetGRAS projet;
    CGRASExecutionDlg d(&projet, frame);
    d.m_pDoc = document.get();
    // Initialisation is called by hand because the dialog is never shown, and it comes after
    // m_pDoc has been set so that the document's GRAS folder is available to it.
    d.OnInitDialog();
    d.ChampMacro()->SetValue(wxString::FromUTF8(macro));
    d.CaseRediriger()->SetValue(true);
    // wxCheckBox::SetValue changes the box without sending an event, so the handler has to be
    // called explicitly. It is the handler that enables the output field.
    d.OnRediriger();
    EXPECT_TRUE(d.ChampSortie()->IsEnabled());
    d.ChampSortie()->SetValue(wxString::FromUTF8(racine + "out put.g4out"));
    d.OnLancer();
    // DernierLancement holds a positive process number after a start and -1 when nothing was
    // started. An ASSERT is needed since there would be no process to wait for below; on failure,
    // the last message shown is printed as the reason.
    ASSERT_GT(d.DernierLancement(), 0)
        << (FileReponsesTest::TextesMontres().empty() ? ""
                                                      : FileReponsesTest::TextesMontres().back());
    // The launcher runs as a separate process, so its trace and its output are complete only after
    // it has ended. Reading them earlier could find them missing or half written.
    ProcessusAttendre(d.DernierLancement(), 20);
    std::string args, sortie;
    ASSERT_TRUE(LireFichier(trace, args));
    // The trace has one argument per line: the launcher's own path, then the macro. For the odd
    // names above this makes exactly two lines, so a split argument or a stray quote would show at
    // once.
    EXPECT_EQ(args, script + "\n" + macro + "\n");
    ASSERT_TRUE(LireFichier(racine + "out put.g4out", sortie));
    // The word given to EcrireLanceurTest comes back through the redirected output, in a file
    // whose name also contains a blank.
    EXPECT_EQ(sortie, "launched\n");
}

TEST_F(DialoguesGRAS, DossierSansLanceurNeLanceRien) {
    const std::string gras = racine + "vide";
    ASSERT_TRUE(CreerDossiers(gras));
    const std::string macro = Macro(1);
    CProjetGRAS projet;
    CGRASExecutionDlg d(&projet, frame);
    d.m_pDoc = document.get();
    d.OnInitDialog();
    d.ChampMacro()->SetValue(wxString::FromUTF8(macro));
    // With the document's folder still empty, the launch is refused with message 34053, the same
    // text that the state label shows. The macro is valid, so the folder is the only reason.
    d.OnLancer();  // no folder set
    EXPECT_EQ(d.EtatGRAS()->GetLabel().utf8_string(), Texte(34053));
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_EQ(FileReponsesTest::TextesMontres().back(), Texte(34053));
    document->m_strCheminGRAS = gras;
    // The folder was changed directly in the document, which does not tell the dialog, so the
    // label is refreshed by hand. It now has to name the folder and say that GRAS is not installed
    // there.
    d.MontrerEtatGRAS();  // says GRAS is not installed there
    EXPECT_NE(d.EtatGRAS()->GetLabel().utf8_string().find(gras), std::string::npos);
    EXPECT_NE(d.EtatGRAS()->GetLabel().utf8_string().find("not installed"), std::string::npos);
    d.OnLancer();
    // The messages are not emptied between the two launches, so the count goes from 1 to 2.
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 2u);
    const std::string m = FileReponsesTest::TextesMontres().back();
    // rfind with start position 0 can match only at the very beginning, so this tests that the
    // message starts with text 34054.
    EXPECT_EQ(m.rfind(Texte(34054), 0), 0u);
    // The message lists both launcher names that were looked for. The newline in this search
    // matters: without it, the text would also match inside the gras_rmc.sh line below.
    EXPECT_NE(m.find(gras + "/gras_rmc\n"), std::string::npos);
    EXPECT_NE(m.find(gras + "/gras_rmc.sh"), std::string::npos);
    EXPECT_EQ(d.DernierLancement(), -1);
}

TEST_F(DialoguesGRAS, EtapeDeGenerationReglageDesVerbosites) {
    CProjetGRAS projet;
    // The run row starts on, at level 2. The tracking row has a level, "3", but its active flag is
    // left at its default, so the dialog has to show it off while keeping the level for later.
    projet.m_VerboseRunActif = true;
    projet.m_VerboseRun = "2";
    projet.m_VerboseTracking = "3";
    CGRASGenerationDlg d(&projet, frame);
    EXPECT_EQ(d.GetId(), 220);
    // ShowModal returns 1 when the step is left by Next and 0 when it is left by Back; the
    // wizard's other steps use the same codes.
    Piloter<CGRASGenerationDlg>([&] { EXPECT_EQ(d.ShowModal(), 1); },
                                [&](CGRASGenerationDlg& g) {
                                    // Finds a row by the identifier of its check box. The explicit
                                    // reference return type gives the dialog's own row; a plain
                                    // deduced type would return a copy. An unknown identifier
                                    // throws, since there is no row to refer to.
                                    auto rangee = [&](int id) -> CGRASGenerationDlg::Rangee& {
                                        for (auto& r : g.Rangees())
                                            if (r.idCase == id) return r;
                                        throw std::runtime_error("no row");
                                    };
                                    CGRASGenerationDlg::Rangee& run = rangee(4009);
                                    EXPECT_TRUE(run.boite->GetValue());
                                    // The stored text "2" is used as the list index. This list has
                                    // three items, so 2 is its last one.
                                    EXPECT_EQ(run.liste->GetSelection(), 2);
                                    EXPECT_EQ(run.liste->GetCount(), 3u);
                                    CGRASGenerationDlg::Rangee& tracking = rangee(4007);
                                    EXPECT_FALSE(tracking.liste->IsEnabled());
                                    // Ticking a box whose stored level is "3" selects the fourth item.
                                    tracking.boite->SetValue(true);
                                    g.OnCase(tracking);
                                    // The active flag reaches the project as soon as OnCase runs,
                                    // before Next or Enregistrer. The level "3" was kept while the
                                    // row was off, which is why index 3 can be selected now.
                                    EXPECT_TRUE(projet.m_VerboseTrackingActif);
                                    EXPECT_EQ(tracking.liste->GetSelection(), 3);
                                    // A ticked box with nothing selected keeps its level.
                                    CGRASGenerationDlg::Rangee& controle = rangee(4003);
                                    controle.boite->SetValue(true);
                                    g.OnCase(controle);
                                    // The list is left with no selection while its box is ticked.
                                    // Saving must then keep the level already in the project, "0"
                                    // as checked below, rather than store text made from
                                    // wxNOT_FOUND.
                                    controle.liste->SetSelection(wxNOT_FOUND);
                                    run.liste->SetSelection(1);
                                    // No OnCase call follows this tick, so the state of the box
                                    // has to be read when the step is saved. The same holds for
                                    // the run list just above, moved from 2 to 1 without its
                                    // handler.
                                    rangee(4002).boite->SetValue(true);
                                    g.ChampTexteRun()->SetValue("/control/echo hello");
                                    // Back stores too, and ends with 0; here Next is taken after it.
                                    EXPECT_TRUE(g.Enregistrer());
                                    // Stores once more what Enregistrer has just stored and ends
                                    // the dialog with 1. Saving twice must give the same project.
                                    g.OnSuivant();
                                });
    EXPECT_TRUE(projet.m_VerboseControleActif);
    EXPECT_EQ(projet.m_VerboseControle, "0");
    EXPECT_EQ(projet.m_VerboseRun, "1");
    EXPECT_TRUE(projet.m_ListerVolumesLogiques);
    EXPECT_EQ(projet.m_TexteRun, "/control/echo hello");

    // Back ends with 0; a too long block is refused and the dialog stays.
    CGRASGenerationDlg d2(&projet, frame);
    Piloter<CGRASGenerationDlg>(
        [&] { EXPECT_EQ(d2.ShowModal(), 0); },
        [&](CGRASGenerationDlg& g) {
            // One character over the limit, so this is the smallest block that has to be refused.
            // Back applies the same check as Next, because it stores the fields too.
            g.ChampTexteRun()->SetValue(std::string(CProjetGRAS::kTailleMaxBloc + 1, 'a'));
            FileReponsesTest::Vider();
            g.OnPrecedent();
            EXPECT_TRUE(g.IsModal());
            EXPECT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
            g.ChampTexteRun()->SetValue("short");
            g.OnPrecedent();
        });
    EXPECT_EQ(projet.m_TexteRun, "short");
}

TEST_F(DialoguesGRAS, CommandeDesResultatsDeDose) {
    const std::string csv = racine + "dose.csv";
    // Two blocks of results: in the first the name is in quotes and a dose line follows, in the
    // second the name is bare and the word none stands in place of the dose. The expected lines
    // are "4  Box : 12.5 rad", with the quotes removed, and "5  Empty : ---".
    ASSERT_TRUE(EcrireFichierAtomique(
        csv, std::string("GRAS DOSE ANALYSIS MODULE\nNAME,4,'Box'\nDose,rad,12.5,0\n"
                         "GRAS DOSE ANALYSIS MODULE\nNAME,5,Empty\nnone\n")));
    FileReponsesFichierTest::Ajouter(csv);
    // The command asks for a file, which the queue answers, and shows its result as a message.
    // This is why the text is read from the recorded messages.
    frame->ExecuterCommande(32966);
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    const std::string t = FileReponsesTest::TextesMontres().back();
    EXPECT_NE(t.find("4  Box : 12.5 rad\n"), std::string::npos) << t;
    EXPECT_NE(t.find("5  Empty : ---\n"), std::string::npos) << t;
    // A file that cannot be read: a message naming it.
    FileReponsesFichierTest::Ajouter(racine + "absent.csv");
    frame->ExecuterCommande(32966);
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 2u);
    EXPECT_NE(FileReponsesTest::TextesMontres().back().find("absent.csv"), std::string::npos);
}

namespace {
std::string Valeur(const wxTextCtrl* c) { return c->GetValue().utf8_string(); }

// A model of one element, a 10 x 8 x 6 aluminium box moved by (20, -4, 3).
std::unique_ptr<CComposant> ModeleUneBoite(CComposant*& element) {
    // The returned tree owns the element and the box, and the element pointer handed back points
    // into it. Callers must therefore keep the returned pointer alive for as long as they use
    // element or a project that refers to the tree.
    auto racine = std::make_unique<CComposant>(CComposant::Structure, 0, "Model");
    auto e = std::make_unique<CComposant>(CComposant::Element, 0, "Box");
    element = racine->InsererEnfant(0, e);
    // The translation is on the element, not on the box. The box's centre is at (20, -4, 3) in the
    // model only if the parent's transformation is applied, and the source tests check exactly
    // that.
    element->InsererTransformation(
        0, CTransformation(CTransformation::Translation, 20, -4, 3, 0, 0, 0, 0));
    auto b = std::make_unique<CComposant>(CComposant::Boite, 0, "Plate");
    CComposant* boite = element->InsererEnfant(0, b);
    boite->materiau = 1;
    boite->densite = 2.7;
    // With sides 10, 8 and 6 the sum of squares is 100 + 64 + 36 = 200, so half the diagonal is
    // about 7.071. The adjoint source test expects this as the radius of the outer surface.
    boite->DefinirBoite(10, 8, 6, 0, 1);
    element->indexEnfantPrincipal = 0;
    return racine;
}
}  // namespace

TEST_F(DialoguesGRAS, InitialisationNomSensEtFichierGeometrie) {
    CProjetGRAS p;
    p.m_Repertoire = racine + "p";
    p.m_NomProjet = "run1";
    // Export is on by default, so this stored name must be ignored at the first showing: the field
    // gets the folder and project name plus .gdml.
    p.m_FichierGDML = "stale.gdml";
    CGRASInitialisationDlg d(&p, frame);
    // -1 is none of the codes that end the dialog in these tests, so a dialog that did not end
    // properly cannot be taken for Back (0) or Next (1).
    int fin = -1;
    Piloter<CGRASInitialisationDlg>(
        [&] { fin = d.ShowModal(); },
        [&](CGRASInitialisationDlg& dlg) {
            EXPECT_EQ(dlg.GetId(), 221);
            EXPECT_EQ(Valeur(dlg.ChampFichier()), racine + "p/run1.gdml");
            // While the model is exported, the file name is derived and not chosen: the browse
            // button is hidden and the geometry list is off. Back is off as well, this being the
            // first step of the wizard.
            EXPECT_FALSE(dlg.BoutonFichier().IsShown());
            EXPECT_FALSE(dlg.ListeGeometrie()->IsEnabled());
            EXPECT_FALSE(dlg.BoutonPrecedent().IsEnabled());
            EXPECT_TRUE(dlg.RadioDirect()->GetValue());
            // The sense of the run and the "_r" suffix, as a sequence of clicks.
            const struct {
                bool adjoint;
                const char* nom;
            } clics[] = {{true, "run1_r"},
                         {true, "run1_r"},
                         {false, "run1"},
                         {false, "run1"},
                         {true, "run1_r"}};
            // The clicks build on each other, so the order of the table matters. Starting from
            // run1 the names are run1_r, run1_r, run1, run1, run1_r: a second click on the same
            // sense must neither add another suffix nor cut more of the name.
            for (const auto& c : clics) {
                c.adjoint ? dlg.OnAdjoint() : dlg.OnDirect();
                EXPECT_EQ(p.m_NomProjet, c.nom);
                EXPECT_EQ(Valeur(dlg.ChampNom()), c.nom);
                EXPECT_EQ(p.m_TypeSimulation, c.adjoint ? 2 : 1);
            }
            // Typing the name follows in the exported path; choosing a folder does not.
            dlg.ChampNom()->SetValue("plate");
            // wxTextCtrl::SetValue sends a text event, unlike ChangeValue, so the dialog's handler
            // rebuilds the path at once: run1 becomes plate in the same folder.
            EXPECT_EQ(Valeur(dlg.ChampFichier()), racine + "p/plate.gdml");
            dlg.DossierChoisi(racine + "q");
            EXPECT_EQ(p.m_Repertoire, racine + "q");
            EXPECT_EQ(Valeur(dlg.ChampFichier()), racine + "p/plate.gdml");
            // Export off: the file box is emptied, and Next refuses the empty file.
            dlg.OnExporter();
            EXPECT_FALSE(p.m_ExporterGDML);
            EXPECT_EQ(Valeur(dlg.ChampFichier()), "");
            EXPECT_TRUE(dlg.BoutonFichier().IsShown());
            EXPECT_TRUE(dlg.ListeGeometrie()->IsEnabled());
            FileReponsesTest::Vider();
            dlg.OnSuivant();
            EXPECT_TRUE(dlg.IsModal());
            EXPECT_EQ(FileReponsesTest::TextesMontres(), std::vector<std::string>{Texte(34060)});
            // The emptied field has not overwritten the project's path: a refused Next stores
            // nothing over it.
            EXPECT_EQ(p.m_FichierGDML, racine + "p/plate.gdml");
            // An empty name is refused the same way.
            dlg.ChampFichier()->SetValue("geom");
            // The file field was given a value first, so the empty name is the only thing left to
            // refuse. The messages are not emptied in between, hence the count of 2.
            dlg.ChampNom()->SetValue("");
            dlg.OnSuivant();
            EXPECT_TRUE(dlg.IsModal());
            EXPECT_EQ(FileReponsesTest::TextesMontres().size(), 2u);
            // A typed path without a dot gets ".gdml"; a file that does not read gives no name list.
            dlg.ChampNom()->SetValue("plate");
            dlg.ChampTexte()->SetValue("/control/verbose 1");
            dlg.OnSuivant();
            // Message 34061 only warns. The relative path geom.gdml cannot be read, yet the step
            // is accepted and ends with 1; the project merely has no list of volume names.
            EXPECT_EQ(FileReponsesTest::TextesMontres().back(), Texte(34061));
        });
    EXPECT_EQ(fin, 1);
    EXPECT_EQ(p.m_FichierGDML, "geom.gdml");
    EXPECT_EQ(p.m_NomProjet, "plate");
    EXPECT_EQ(p.m_Repertoire, racine + "q");
    EXPECT_EQ(p.m_TexteGeometrie, "/control/verbose 1");
    EXPECT_FALSE(p.m_ListeNomsVolumes);
}

TEST_F(DialoguesGRAS, InitialisationReentreeEtNomsDesVolumesGDML) {
    const std::string gdml = racine + "model.gdml";
    // One name is in double quotes and the other in single quotes; both forms have to be read. The
    // expected list, Box then World, follows their order in the text.
    ASSERT_TRUE(EcrireFichierAtomique(
        gdml, std::string("<gdml>\n <structure>\n  <volume name=\"Box\">\n  </volume>\n"
                          "  <volume name='World'>\n  </volume>\n </structure>\n</gdml>\n")));
    const std::string binaire = racine + "binary.gdml";
    // The length 10 is given because the bytes include zeros, at which a string built from the
    // pointer alone would stop. The literal is cut after \x7f because the E that follows is a
    // hexadecimal digit and would be taken into the escape.
    ASSERT_TRUE(EcrireFichierAtomique(binaire, std::string("\x7f"
                                                           "ELF\x02\x01\x01\0\0\0",
                                                           10)));
    struct Cas {
        const char* nom;
        bool exporter, reentree;
        std::string fichier;
        std::string fichierMontre;  // the file box when the dialog opens
        bool liste;                 // the volume names are listed
        std::vector<std::string> noms;
    };
    // The first two rows differ only in the re-entry flag. On a first showing custom.gdml is
    // replaced by the path derived from the project; after coming back it is kept. The last two
    // rows read a chosen file, one that yields names and one that does not.
    const Cas cas[] = {
        {"exported, first showing", true, false, "custom.gdml", racine + "p/run1.gdml", false, {}},
        {"exported, shown again after back", true, true, "custom.gdml", "custom.gdml", false, {}},
        {"a GDML file with two volumes", false, false, gdml, gdml, true, {"Box", "World"}},
        {"a binary file", false, false, binaire, binaire, false, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CProjetGRAS p;
        // The exported case needs the document: on Next the project's component list is filled
        // from it, and its first entry is expected to be the document's root.
        p.m_pDoc = document.get();
        p.m_Repertoire = racine + "p";
        p.m_NomProjet = "run1";
        p.m_FichierGDML = c.fichier;
        p.m_ExporterGDML = c.exporter;
        CGRASInitialisationDlg d(&p, frame);
        d.m_Reentree = c.reentree;
        FileReponsesTest::Vider();
        Piloter<CGRASInitialisationDlg>([&] { d.ShowModal(); },
                                        [&](CGRASInitialisationDlg& dlg) {
                                            EXPECT_EQ(Valeur(dlg.ChampFichier()), c.fichierMontre);
                                            dlg.OnSuivant();
                                        });
        // The flag applies to one showing only. If it stayed set, a later first showing would keep
        // an old file name instead of deriving one.
        EXPECT_FALSE(d.m_Reentree);
        EXPECT_EQ(p.m_FichierGDML, c.fichierMontre);
        EXPECT_EQ(p.m_ListeNomsVolumes, c.liste);
        EXPECT_EQ(p.m_NomsVolumes, c.noms);
        // Only a file that was chosen and gives no names leads to a message. Of the four rows that
        // is the binary one; an exported model has no list either, but nothing is reported for it.
        const bool message = !c.exporter && !c.liste;
        EXPECT_EQ(FileReponsesTest::TextesMontres(),
                  message ? std::vector<std::string>{Texte(34061)} : std::vector<std::string>{});
        // The exported model: its root first, then its volumes.
        if (c.exporter) {
            EXPECT_TRUE(!p.m_Composants.empty() && p.m_Composants[0] == document->m_pRacine);
        }
    }
}

TEST_F(DialoguesGRAS, InitialisationFichierChoisiEtOptionsGDML) {
    CProjetGRAS p;
    p.m_Repertoire = racine + "p";
    p.m_NomProjet = "run1";
    p.m_ExporterGDML = false;
    p.m_FichierGDML = "old.gdml";
    const std::string schema = racine + "gdml.xsd";
    ASSERT_TRUE(EcrireFichierAtomique(schema, std::string("<xs:schema/>\n")));
    CGRASInitialisationDlg d(&p, frame);
    Piloter<CGRASInitialisationDlg>(
        [&] { d.ShowModal(); },
        [&](CGRASInitialisationDlg& dlg) {
            // A chosen file that does not open keeps the previous one.
            FileReponsesFichierTest::Ajouter(racine + "absent.gdml");
            dlg.OnChoisirFichier();
            // The picked path is tested before it is taken, so a file that does not open leaves
            // old.gdml in the project and in the next request's starting path.
            EXPECT_EQ(p.m_FichierGDML, "old.gdml");
            EXPECT_EQ(FileReponsesTest::TextesMontres().back(), Texte(34052));
            ASSERT_FALSE(FileReponsesFichierTest::Demandes().empty());
            // Taken as a copy, because the later choices in this test add to the list of requests.
            const DemandeFichier demande = FileReponsesFichierTest::Demandes().back();
            EXPECT_EQ(demande.extensionDefaut, "gdml");
            EXPECT_EQ(demande.filtre, Texte(34955) + "(*.gdml)|*.gdml|All Files (*.*)|*.*||");
            EXPECT_EQ(demande.cheminInitial, "old.gdml");
            // The schema file stands in for a geometry file here. It only has to open: the choice
            // itself does not look at the contents.
            FileReponsesFichierTest::Ajouter(schema);
            dlg.OnChoisirFichier();
            EXPECT_EQ(p.m_FichierGDML, schema);
            EXPECT_EQ(Valeur(dlg.ChampFichier()), schema);
            // The options: cancel copies nothing back, a missing schema is refused, OK copies.
            Piloter<CGRASInitialisationOptDlg>([&] { dlg.OnOptions(); },
                                               [&](CGRASInitialisationOptDlg& o) {
                                                   EXPECT_EQ(o.GetId(), 222);
                                                   o.ChampSetup()->SetValue("Other");
                                               });
            // The pilot above returned without closing the options, so Piloter ended them with 2.
            // The typed "Other" stayed in the dialog's field and did not reach the project.
            EXPECT_EQ(p.m_SetupGDML, "Default");
            // Piloter is nested here: the options dialog runs its own modal loop inside that of
            // the initialisation dialog. It works because each call waits for its own dialog type.
            Piloter<CGRASInitialisationOptDlg>(
                [&] { dlg.OnOptions(); },
                [&](CGRASInitialisationOptDlg& o) {
                    EXPECT_EQ(Valeur(o.ChampSetup()), "Default");
                    o.ChampSetup()->SetValue("Other");
                    o.ChampVersion()->SetValue("3.1");
                    o.ChampSchema()->SetValue(wxString::FromUTF8(racine + "missing.xsd"));
                    // Earlier messages are still in the list, so the refusal is checked as one
                    // more than the count before it.
                    const size_t avant = FileReponsesTest::TextesMontres().size();
                    o.OnOK();
                    EXPECT_TRUE(o.IsModal());
                    EXPECT_EQ(FileReponsesTest::TextesMontres().size(), avant + 1);
                    FileReponsesFichierTest::Ajouter(schema);
                    // Fills the schema field from the queued path, replacing the missing one. The
                    // second OnOK then succeeds with the setup and version typed before the
                    // refusal, which must have been kept.
                    o.OnChoisirSchema();
                    EXPECT_EQ(FileReponsesFichierTest::Demandes().back().filtre,
                              Texte(34923) + " (*.xsd)|*.xsd||");
                    o.OnOK();
                    // The dialog has closed itself through OK, so Piloter does not end it with 2.
                    EXPECT_FALSE(o.IsModal());
                });
        });
    EXPECT_EQ(p.m_SetupGDML, "Other");
    EXPECT_EQ(p.m_VersionGDML, "3.1");
    EXPECT_EQ(p.m_SchemaGDML, schema);
}

TEST_F(DialoguesGRAS, PhysiqueListesDeReferenceEtConstructeurs) {
    struct Cas {
        const char* nom;
        int simulation, liste;
        bool referenceActive, listesActives;
        std::vector<int> em, autres;  // stored on Next
    };
    // Index 8 is "Other Physics List", the modular choice. An adjoint run is forced to it whatever
    // list was stored, here 2, and keeps only id 6. A forward run with a reference list drops all
    // constructor ids, and only the forward modular run keeps its own.
    const Cas cas[] = {
        {"adjoint: modular, rmc_em_standard only", 2, 2, false, false, {6}, {}},
        {"forward with a reference list: nothing checked", 1, 2, true, false, {}, {}},
        {"forward modular: the stored ids come back", 1, 8, true, true, {1, 5}, {2}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CProjetGRAS p;
        p.m_TypeSimulation = c.simulation;
        p.m_ListePhysique = c.liste;
        p.m_PhysiqueEM = {1, 5};
        p.m_PhysiqueElastique = {3};
        p.m_PhysiqueAutres = {2};
        // The elastic list is expected empty for all three rows. In the first two the stored id 3
        // has to be dropped by the dialog; in the modular row it would be kept, so it is removed
        // beforehand.
        if (c.liste == 8) p.m_PhysiqueElastique.clear();
        CGRASPhysicDlg d(&p, frame);
        int fin = -1;
        Piloter<CGRASPhysicDlg>(
            [&] { fin = d.ShowModal(); },
            [&](CGRASPhysicDlg& dlg) {
                EXPECT_EQ(dlg.GetId(), 224);
                EXPECT_EQ(dlg.ListeReference()->GetCount(), 9u);
                EXPECT_EQ(dlg.ListeReference()->GetString(8).utf8_string(), "Other Physics List");
                EXPECT_EQ(dlg.ListeReference()->IsEnabled(), c.referenceActive);
                EXPECT_EQ(dlg.ListeReference()->GetSelection(), c.simulation == 2 ? 8 : c.liste);
                for (CCheckComboBox* l : dlg.Listes()) EXPECT_EQ(l->IsEnabled(), c.listesActives);
                // The options button opens the adjoint switches and the minimum energy row belongs
                // to adjoint runs too, so both follow the simulation type.
                EXPECT_EQ(dlg.BoutonOptions().IsEnabled(), c.simulation == 2);
                EXPECT_EQ(dlg.Ligne(CGRASPhysicDlg::EminAdjoint).boite->IsEnabled(),
                          c.simulation == 2);
                dlg.OnSuivant();
            });
        EXPECT_EQ(fin, 1);
        EXPECT_EQ(p.m_PhysiqueEM, c.em);
        EXPECT_EQ(p.m_PhysiqueAutres, c.autres);
        EXPECT_TRUE(p.m_PhysiqueElastique.empty());
        EXPECT_TRUE(p.m_PhysiqueInelastique.empty());
        EXPECT_TRUE(p.m_PhysiqueIons.empty());
        EXPECT_EQ(p.m_ListePhysique, c.simulation == 2 ? 8 : c.liste);
    }
}

TEST_F(DialoguesGRAS, PhysiqueCoupuresEtLimites) {
    CProjetGRAS p;
    p.m_ListePhysique = 2;
    p.m_PasMax = "0";  // zero: the row is shown off
    CGRASPhysicDlg d(&p, frame);
    int fin = -1;
    Piloter<CGRASPhysicDlg>([&] { fin = d.ShowModal(); },
                            [&](CGRASPhysicDlg& dlg) {
                                using D = CGRASPhysicDlg;
                                EXPECT_TRUE(dlg.Ligne(D::Gamma).boite->GetValue());
                                EXPECT_FALSE(dlg.Ligne(D::PasMax).boite->GetValue());
                                EXPECT_FALSE(dlg.Ligne(D::PasMax).champ->IsEnabled());
                                // The single cut: typed text and unit go to the three cuts.
                                dlg.OnCoupureUnique();
                                EXPECT_TRUE(p.m_CoupureUnique);
                                // With the single cut on, typing in one of the three fields copies
                                // the text to the other two. SetValue is used because it sends the
                                // text event that starts this copy.
                                dlg.Ligne(D::Electron).champ->SetValue("0.5");
                                dlg.Ligne(D::Gamma).liste->SetSelection(3);
                                // Setting a list's selection from code sends no event, so the
                                // handler is called by hand, giving the row whose unit changed.
                                dlg.OnUnite(D::Gamma);
                                // The loop relies on Gamma, Electron and Positron being
                                // consecutive in the row enumeration. For each row it compares the
                                // value behind the row's pointers with what the controls show, so
                                // a change made on one side only is caught.
                                for (int i = D::Gamma; i <= D::Positron; ++i) {
                                    EXPECT_EQ(*dlg.Ligne(i).valeur, "0.5");
                                    EXPECT_EQ(dlg.Ligne(i).champ->GetValue().utf8_string(), "0.5");
                                    EXPECT_EQ(*dlg.Ligne(i).unite, 3);
                                    EXPECT_EQ(dlg.Ligne(i).liste->GetSelection(), 3);
                                }
                                // The gamma row off: "0." and no single cut.
                                dlg.OnCase(D::Gamma);
                                EXPECT_EQ(p.m_CoupureGamma, "0.");
                                // Three equal cuts cannot hold once one of them is off, so the
                                // single cut is dropped along with the gamma row. The electron cut
                                // keeps the 0.5 it received while they were joined.
                                EXPECT_FALSE(p.m_CoupureUnique);
                                EXPECT_FALSE(dlg.CaseCoupureUnique()->GetValue());
                                EXPECT_EQ(p.m_CoupureElectron, "0.5");
                                // An active value that is not a number keeps the step, naming its field.
                                dlg.OnCase(D::PasMax);
                                dlg.Ligne(D::PasMax).champ->SetValue("1 mm");
                                FileReponsesTest::Vider();
                                dlg.OnSuivant();
                                EXPECT_TRUE(dlg.IsModal());
                                ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
                                EXPECT_NE(FileReponsesTest::TextesMontres()[0].find(Texte(86533)),
                                          std::string::npos);
                                // Back stores the fields as well, so it refuses the same text that
                                // Next refused. It is taken again once the value is a number, and
                                // then ends with 0.
                                dlg.OnPrecedent();
                                EXPECT_TRUE(dlg.IsModal());
                                dlg.Ligne(D::PasMax).champ->SetValue("0.02");
                                dlg.ChampTexte()->SetValue("/process/list");
                                dlg.OnPrecedent();
                            });
    EXPECT_EQ(fin, 0);
    EXPECT_EQ(p.m_PasMax, "0.02");
    EXPECT_EQ(p.m_TextePhysique, "/process/list");
    // Shown again: the rows that were active stay so.
    Piloter<CGRASPhysicDlg>([&] { d.ShowModal(); },
                            [&](CGRASPhysicDlg& dlg) {
                                // The same dialog object is shown a second time and sets its boxes
                                // from the stored values: gamma holds "0." and stays off, while
                                // the maximum step, off at the first showing, is on now that it
                                // holds 0.02.
                                EXPECT_FALSE(dlg.Ligne(CGRASPhysicDlg::Gamma).boite->GetValue());
                                EXPECT_TRUE(dlg.Ligne(CGRASPhysicDlg::Electron).boite->GetValue());
                                EXPECT_TRUE(dlg.Ligne(CGRASPhysicDlg::PasMax).boite->GetValue());
                            });
}

TEST_F(DialoguesGRAS, PhysiqueInterrupteursAdjoints) {
    CProjetGRAS p;
    p.m_TypeSimulation = 2;
    p.m_AdjFluctuations = false;
    // The order is the one used by the dialog's index: champs[i] is the switch shown by Oui(i) and
    // Non(i). Index 2, the fluctuations, is the one set to false above, which is why only that row
    // opens on Non.
    bool* champs[7] = {&p.m_AdjIonisation,          &p.m_AdjIonisationProton,  &p.m_AdjFluctuations,
                       &p.m_AdjBremsstrahlung,      &p.m_AdjDiffusionMultiple, &p.m_AdjCompton,
                       &p.m_AdjEffetPhotoelectrique};
    CGRASPhysicDlg d(&p, frame);
    Piloter<CGRASPhysicDlg>(
        [&] { d.ShowModal(); },
        [&](CGRASPhysicDlg& dlg) {
            // Cancel copies nothing back.
            Piloter<CGRASPhysicOptDlg>([&] { dlg.OnOptions(); },
                                       [&](CGRASPhysicOptDlg& o) { o.OnChoix(0, false); });
            EXPECT_TRUE(p.m_AdjIonisation);
            Piloter<CGRASPhysicOptDlg>([&] { dlg.OnOptions(); },
                                       [&](CGRASPhysicOptDlg& o) {
                                           EXPECT_EQ(o.GetId(), 225);
                                           for (int i = 0; i < 7; ++i) {
                                               EXPECT_EQ(o.Oui(i)->GetValue(), i != 2) << i;
                                               EXPECT_EQ(o.Non(i)->GetValue(), i == 2) << i;
                                           }
                                           // Turns index 2 on and indices 5 and 6 off. Together
                                           // with the untouched ones this leaves 0 to 4 true and 5
                                           // and 6 false, the i < 5 checked at the end.
                                           o.OnChoix(2, true);
                                           o.OnChoix(5, false);
                                           o.OnChoix(6, false);
                                           EXPECT_TRUE(o.Non(6)->GetValue());
                                           EXPECT_FALSE(o.Oui(6)->GetValue());
                                           // The switches are copied back to the project only when
                                           // the dialog ends with 1.
                                           o.EndModal(1);
                                       });
        });
    for (int i = 0; i < 7; ++i) EXPECT_EQ(*champs[i], i < 5) << i;
}

TEST_F(DialoguesGRAS, SourceDirecteFormesDirectionEtSpectre) {
    CProjetGRAS p;
    p.m_TypeSource = 4;
    p.m_FormeSource = 7;  // a volume cylinder
    p.m_Dimension2 = "7.";
    CGRASSourceDirectDlg d(&p, frame);
    int fin = -1;
    Piloter<CGRASSourceDirectDlg>(
        [&] { fin = d.ShowModal(); },
        [&](CGRASSourceDirectDlg& dlg) {
            EXPECT_EQ(dlg.GetId(), 227);
            // The list's contents depend on the source type, so a position in it is not the stored
            // shape number: shape 7 is at index 2 among the volume shapes.
            EXPECT_EQ(dlg.Liste(3775)->GetSelection(), 2);
            EXPECT_TRUE(dlg.Controle(3778)->IsShown());
            // Volume cylinder to plane: the circle is selected and stored.
            dlg.Liste(3774)->SetSelection(1);
            // The selection was changed from code, which sends no event, so the handler is called
            // by hand. Shape 7 does not exist for a plane source, hence the fall back to shape 0
            // at the first position.
            dlg.OnTypeSource();
            EXPECT_EQ(p.m_TypeSource, 1);
            EXPECT_EQ(p.m_FormeSource, 0);
            EXPECT_EQ(dlg.Liste(3775)->GetSelection(), 0);
            // The square shows one dimension.
            dlg.Liste(3775)->SetSelection(3);
            dlg.OnForme();
            EXPECT_EQ(p.m_FormeSource, 3);
            EXPECT_TRUE(dlg.Controle(3777)->IsShown());
            EXPECT_FALSE(dlg.Controle(3778)->IsShown());
            EXPECT_FALSE(dlg.Controle(3779)->IsShown());
            // An angular distribution, then a fixed direction: "0." directions.
            dlg.OnDistributionAngulaire();
            EXPECT_TRUE(p.m_DistributionAngulaire);
            // A fixed direction and an angular distribution exclude each other, so choosing the
            // distribution turns the direction fields off.
            EXPECT_FALSE(dlg.Champ(3787)->IsEnabled());
            dlg.OnDirectionFixe();
            EXPECT_FALSE(p.m_DistributionAngulaire);
            // The three texts are joined so that one comparison covers them: "0." three times
            // gives "0.0.0.".
            EXPECT_EQ(p.m_DirectionX + p.m_DirectionY + p.m_DirectionZ, "0.0.0.");
            EXPECT_EQ(dlg.Champ(3789)->GetValue().utf8_string(), "0.");
            // Numbers that do not read keep the step, each naming its field.
            struct Cas {
                int champ;
                const char* texte;
            } refus[] = {{3770, "1 2"}, {3777, ""}, {3788, "north"}, {3833, "1e"}};
            for (const Cas& c : refus) {
                SCOPED_TRACE(c.champ);
                // The old text is put back after each row, so each refusal is caused by one field
                // only. ChangeValue sends no event, which keeps the handlers from passing the
                // wrong text to the project before EnregistrerSource has judged it.
                const std::string avant = dlg.Champ(c.champ)->GetValue().utf8_string();
                dlg.Champ(c.champ)->ChangeValue(c.texte);
                FileReponsesTest::Vider();
                EXPECT_FALSE(dlg.EnregistrerSource());
                EXPECT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
                dlg.Champ(c.champ)->ChangeValue(wxString::FromUTF8(avant));
            }
            EXPECT_EQ(p.m_PositionX, "0.");
            // A spectrum file that does not read keeps the step on Next and on Back.
            dlg.OnTabule();
            dlg.Champ(3828)->SetValue(wxString::FromUTF8(racine + "absent.dat"));
            for (int bouton : {3831, 3832}) {
                FileReponsesTest::Vider();
                // The event is sent to the button itself, so the binding between the button and
                // its action is tested as well, not just the handler. 3831 is Next and 3832 is
                // Back.
                wxCommandEvent clic(wxEVT_BUTTON, bouton);
                dlg.Controle(bouton)->GetEventHandler()->ProcessEvent(clic);
                EXPECT_TRUE(dlg.IsModal());
                ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
                EXPECT_EQ(FileReponsesTest::TextesMontres().back(), Texte(34052));
            }
            // With the analytic spectrum chosen, the missing file no longer holds up the step. Its
            // path is still stored in the project, as checked at the end.
            dlg.OnAnalytique();
            // Mono 10 MeV with a normalisation typed: stored though the spectrum is analytic.
            dlg.Liste(3817)->SetSelection(0);
            dlg.OnTypeSpectre();
            EXPECT_TRUE(dlg.Controle(3818)->IsShown());
            EXPECT_FALSE(dlg.Controle(3824)->IsShown());
            dlg.Champ(3777)->ChangeValue("4.");
            // A source energy is required: zero, or a range that does not rise, keeps the step
            // with a message saying so (energies compared in their units).
            struct CasEnergie {
                int type;
                const char *e1, *e2;
                int unite1, unite2;
                unsigned message;  // 0: accepted
            } energies[] = {{0, "0.", "0.", 1, 1, 86583},   {0, "-2", "0.", 2, 2, 86583},
                            {0, "1e-3", "0.", 1, 1, 0},     {1, "1.", "0.", 2, 2, 86583},
                            {1, "5.", "1.", 2, 2, 86584},   {1, "500.", "1.", 1, 2, 0},
                            {2, "2.", "2000.", 2, 1, 86584}};
            // Type 0 uses the first energy only, so a zero second one is accepted. For a range the
            // units count: 500 in unit 1 is below 1 in unit 2 and is accepted, while 2 in unit 2
            // against 2000 in unit 1 does not rise and gives 86584, although the bare numbers
            // suggest the opposite in both cases.
            for (const CasEnergie& c : energies) {
                SCOPED_TRACE(std::string(c.e1) + " " + c.e2);
                dlg.Liste(3817)->SetSelection(c.type);
                dlg.OnTypeSpectre();
                dlg.Champ(3818)->ChangeValue(c.e1);
                dlg.Champ(3821)->ChangeValue(c.e2);
                dlg.Liste(3820)->SetSelection(c.unite1);
                dlg.Liste(3823)->SetSelection(c.unite2);
                FileReponsesTest::Vider();
                EXPECT_EQ(dlg.EnregistrerSource(), c.message == 0);
                if (c.message != 0) {
                    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
                    EXPECT_EQ(FileReponsesTest::TextesMontres()[0], Texte(c.message));
                }
            }
            // The last row of the table left a refused range in the fields, so a valid single
            // energy has to be set before the final save. The second energy keeps its text, which
            // type 0 does not look at.
            dlg.Liste(3817)->SetSelection(0);
            dlg.OnTypeSpectre();
            dlg.Champ(3818)->ChangeValue("10.");
            dlg.Liste(3820)->SetSelection(2);
            dlg.Champ(3833)->ChangeValue("2.5");
            EXPECT_TRUE(dlg.EnregistrerSource());
            dlg.EndModal(1);
        });
    EXPECT_EQ(fin, 1);
    EXPECT_EQ(p.m_FichierSpectre, racine + "absent.dat");
    EXPECT_TRUE(p.m_SpectreAnalytique);
    EXPECT_EQ(p.m_TypeSpectre, 0);
    EXPECT_EQ(p.m_Energie1, "10.");
    EXPECT_EQ(p.m_UniteEnergie1, 2);
    EXPECT_EQ(p.m_Normalisation, "2.5");
    EXPECT_EQ(p.m_Dimension1, "4.");
    EXPECT_EQ(p.m_Dimension2, "7.");  // hidden: kept as it was
}

TEST_F(DialoguesGRAS, SourceDirecteVolumeDeConfinement) {
    CComposant* element = nullptr;
    // Lives outside the loop because each project below keeps only plain pointers to this tree.
    const std::unique_ptr<CComposant> racineModele = ModeleUneBoite(element);
    struct Cas {
        const char* nom;
        bool exporter, noms;
        std::string nomSaisi;
        int index;
        bool accepte;
    };
    const Cas cas[] = {
        {"exported model: the box centre", true, false, "", 1, true},
        {"GDML names: no centre", false, true, "", 0, true},
        {"no listed volume chosen", true, false, "", -1, false},
        {"a typed name", false, false, "Shield", -1, true},
        {"a typed name with a blank", false, false, "Shield 2", -1, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CProjetGRAS p;
        p.m_pRacine = racineModele.get();
        p.m_ExporterGDML = c.exporter;
        p.m_ListeNomsVolumes = c.noms;
        if (c.exporter) {
            p.m_Composants.push_back(racineModele.get());
            // The root was put in the list first, so index 0 is the whole model and the box is at
            // index 1, the index chosen in the first row of the table.
            p.CollecterVolumes(racineModele.get());
        }
        if (c.noms) p.m_NomsVolumes = {"World", "Box"};
        p.m_TypeSource = 4;
        p.m_FormeSource = 9;
        p.m_UnitePosition = 2;
        p.m_PositionX = "9.";
        // A zero energy would be refused by the same save. Setting 1 leaves the confinement volume
        // as the only possible reason for a refusal.
        p.m_Energie1 = "1.";
        CGRASSourceDirectDlg d(&p, frame);
        Piloter<CGRASSourceDirectDlg>(
            [&] { d.ShowModal(); },
            [&](CGRASSourceDirectDlg& dlg) {
                EXPECT_FALSE(dlg.Champ(3770)->IsEnabled());
                EXPECT_FALSE(dlg.Controle(3776)->IsShown());
                // The volume is picked from a list when names are known, from the exported model
                // or from the GDML file; otherwise its name is typed. Only one of the two controls
                // is visible at a time.
                EXPECT_EQ(dlg.Controle(3784)->IsShown(), c.exporter || c.noms);
                EXPECT_EQ(dlg.Controle(3785)->IsShown(), !c.exporter && !c.noms);
                if (c.index >= 0) {
                    dlg.Liste(3784)->SetSelection(c.index);
                    dlg.OnVolume();
                    // The moved box's centre; nothing from GDML names alone.
                    const std::string attendu[3] = {c.exporter ? "20.000000" : "0.000000",
                                                    c.exporter ? "-4.000000" : "0.000000",
                                                    c.exporter ? "3.000000" : "0.000000"};
                    EXPECT_EQ(p.m_PositionX, attendu[0]);
                    EXPECT_EQ(dlg.Champ(3771)->GetValue().utf8_string(), attendu[1]);
                    EXPECT_EQ(p.m_PositionZ, attendu[2]);
                    EXPECT_EQ(p.m_UnitePosition, 4);
                    EXPECT_EQ(dlg.Liste(3773)->GetSelection(), 4);
                }
                if (!c.nomSaisi.empty()) dlg.Champ(3785)->SetValue(wxString::FromUTF8(c.nomSaisi));
                FileReponsesTest::Vider();
                EXPECT_EQ(dlg.EnregistrerSource(), c.accepte);
                EXPECT_EQ(FileReponsesTest::TextesMontres().size(), c.accepte ? 0u : 1u);
            });
        // The typed name is expected in the project even for the refused row "Shield 2": the
        // refusal keeps the step open but does not undo the name. For rows with a listed volume,
        // the typed name stays empty.
        EXPECT_EQ(p.m_NomVolumeConfinement, c.nomSaisi);
    }
}

TEST_F(DialoguesGRAS, SourceDirecteParametresAngulaires) {
    struct Cas {
        int type;
        std::vector<int> actifs, inactifs;
        const char* champ;  // typed, then checked in the project
        std::string CProjetGRAS::*valeur;
    };
    // Each row gives the first and last field that the type turns on, two fields it must leave
    // off, and one active field to type into with the project member that should receive it.
    const Cas cas[] = {
        {0, {3799, 3803}, {3804, 3808}, "3799", &CProjetGRAS::m_ThetaMin},
        {3, {3808, 3810}, {3799, 3804}, "3808", &CProjetGRAS::m_SigmaR},
        {4, {3808, 3811}, {3799, 3807}, "3811", &CProjetGRAS::m_SigmaY},
        {5, {3804, 3807}, {3799, 3808}, "3805", &CProjetGRAS::m_FocusY},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.type);
        CProjetGRAS p;
        p.m_TypeAngulaire = c.type;
        const int id = std::atoi(c.champ);
        CGRASSourceDirectParameterDlg d(&p, frame);
        int fin = -1;
        Piloter<CGRASSourceDirectParameterDlg>(
            [&] { fin = d.ShowModal(); },
            [&](CGRASSourceDirectParameterDlg& dlg) {
                EXPECT_EQ(dlg.GetId(), 229);
                for (int a : c.actifs) EXPECT_TRUE(dlg.FindWindow(a)->IsEnabled()) << a;
                for (int i : c.inactifs) EXPECT_FALSE(dlg.FindWindow(i)->IsEnabled()) << i;
                // Type 3 hides this field, while the other types show it even when they leave it
                // disabled.
                EXPECT_EQ(dlg.FindWindow(3811)->IsShown(), c.type != 3);
                dlg.Champ(3794)->ChangeValue("0.5");
                dlg.Champ(id)->ChangeValue("twelve");
                FileReponsesTest::Vider();
                EXPECT_FALSE(dlg.OnOK());
                EXPECT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
                // The 0.5 typed in field 3794 was valid, but the other field was not. Nothing may
                // be stored until all the fields have been read successfully, so the project still
                // has its default.
                EXPECT_EQ(p.m_Rot1Y, "0.");  // nothing stored on a refusal
                dlg.Champ(id)->ChangeValue("12.");
                EXPECT_TRUE(dlg.OnOK());
            });
        EXPECT_EQ(p.m_Rot1Y, "0.5");
        EXPECT_EQ(p.*c.valeur, "12.");
    }
}

TEST_F(DialoguesGRAS, SourceAdjointeSurVolumes) {
    CComposant* element = nullptr;
    const std::unique_ptr<CComposant> racineModele = ModeleUneBoite(element);
    struct Cas {
        const char* nom;
        bool exporter;
        double rayon;  // shown for the outer surface of the first volume: half the diagonal
    };
    const Cas cas[] = {{"exported model", true, 0.5 * std::sqrt(10.0 * 10 + 8 * 8 + 6 * 6)},
                       {"GDML names", false, 0}};
    // A "%f" text of about that value.
    auto environ = [](const std::string& texte, double v) {
        const size_t point = texte.find('.');
        return point != std::string::npos && texte.size() - point == 7 &&
               std::fabs(std::strtod(texte.c_str(), nullptr) - v) < 1e-3;
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CProjetGRAS p;
        p.m_TypeSimulation = 2;
        p.m_pRacine = racineModele.get();
        p.m_ExporterGDML = c.exporter;
        p.m_ListeNomsVolumes = !c.exporter;
        if (c.exporter) {
            // Only the element is listed, without the model's root, so index 0 is the box here. In
            // the confinement test above the root came first and the box was at index 1.
            p.m_Composants.push_back(element);
        } else {
            p.m_NomsVolumes = {"Box", "World"};
        }
        CGRASSourceAdjointDlg d(&p, frame);
        int fin = -1;
        Piloter<CGRASSourceAdjointDlg>(
            [&] { fin = d.ShowModal(); },
            [&](CGRASSourceAdjointDlg& dlg) {
                EXPECT_EQ(dlg.GetId(), 226);
                EXPECT_TRUE(dlg.FindWindow(3861)->IsShown());
                EXPECT_FALSE(dlg.FindWindow(3875)->IsShown());
                EXPECT_FALSE(dlg.Liste(3861)->IsEnabled());
                // The outer surface: the first volume, its box centre and half its diagonal.
                dlg.OnType(0, 2);
                EXPECT_EQ(p.m_IndexVolumeAdj, 0);
                EXPECT_EQ(dlg.Liste(3861)->GetSelection(), 0);
                EXPECT_TRUE(environ(dlg.Champ(3858)->GetValue().utf8_string(), c.rayon))
                    << dlg.Champ(3858)->GetValue();
                // Centre and radius are computed from the volume for this type, so they are shown
                // but cannot be edited. With GDML names alone there is no geometry and both are
                // zero.
                EXPECT_FALSE(dlg.Champ(3858)->IsEnabled());
                EXPECT_FALSE(dlg.Champ(3855)->IsEnabled());
                EXPECT_EQ(dlg.Champ(3855)->GetValue().utf8_string(),
                          c.exporter ? "20.000000" : "0.000000");
                EXPECT_EQ(dlg.Champ(3857)->GetValue().utf8_string(),
                          c.exporter ? "-4.000000" : "0.000000");
                // The sphere: no volume, the values kept.
                dlg.OnType(0, 0);
                // Going back to a sphere drops the volume but keeps the computed numbers, now
                // editable, as a starting point.
                EXPECT_EQ(p.m_IndexVolumeAdj, -1);
                EXPECT_EQ(dlg.Liste(3861)->GetSelection(), wxNOT_FOUND);
                EXPECT_TRUE(environ(dlg.Champ(3858)->GetValue().utf8_string(), c.rayon));
                EXPECT_TRUE(dlg.Champ(3855)->IsEnabled());
                // The external source centred on a volume.
                dlg.OnType(1, 1);
                EXPECT_EQ(p.m_TypeSourceExterne, 1);
                EXPECT_EQ(p.m_IndexVolumeExt, 0);
                EXPECT_TRUE(dlg.Champ(3869)->IsEnabled());
                // Refusals: a number with a word, Emin not below Emax (in their units).
                struct Refus {
                    int champ;
                    const char* texte;
                } refus[] = {{3866, "1 cm"}, {3860, "20"}, {3863, ""}};
                // Changes the unit of the lower energy. The stored 1 is still below the upper
                // limit, so the first and third rows are refused for their own field; only the 20
                // of the second row breaks the order.
                dlg.Liste(3862)->SetSelection(2);  // 20 MeV against 10 MeV
                for (const Refus& r : refus) {
                    SCOPED_TRACE(r.champ);
                    const wxString avant = dlg.Champ(r.champ)->GetValue();
                    dlg.Champ(r.champ)->ChangeValue(r.texte);
                    FileReponsesTest::Vider();
                    EXPECT_FALSE(dlg.EnregistrerSource());
                    EXPECT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
                    dlg.Champ(r.champ)->ChangeValue(avant);
                }
                // The refused 20 and the refused empty text must not have reached the project,
                // which still has its first value.
                EXPECT_EQ(p.m_EminSourceAdj, "1");
                dlg.Liste(3862)->SetSelection(1);
                EXPECT_TRUE(dlg.EnregistrerSource());
                dlg.EndModal(1);
            });
        EXPECT_EQ(fin, 1);
        EXPECT_TRUE(environ(p.m_RayonAdj, c.rayon)) << p.m_RayonAdj;
        EXPECT_EQ(p.m_TypeSourceAdjointe, 0);
    }
}

TEST_F(DialoguesGRAS, SourceAdjointeSpectresDeNormalisation) {
    CProjetGRAS p;
    p.m_TypeSimulation = 2;
    p.m_SpectresPrimaires.resize(1);  // proton, power law, coefficient 1.
    CGRASSourceAdjointDlg d(&p, frame);
    // Joins the coefficients in list order, so that one comparison checks the number, the order
    // and the identity of the spectra. Two entries with 4. and 2. give "4.;2.;".
    auto coefficients = [](const std::vector<CSpectrePrimaireGRAS>& l) {
        std::string r;
        for (const CSpectrePrimaireGRAS& s : l) r += s.m_Coefficient + ";";
        return r;
    };
    Piloter<CGRASSourceAdjointDlg>(
        [&] { d.ShowModal(); },
        [&](CGRASSourceAdjointDlg& dlg) {
            // Cancel keeps the project's list.
            Piloter<CGRASSourceAdjointNormalisationDlg>([&] { dlg.OnNormalisation(); },
                                                        [&](CGRASSourceAdjointNormalisationDlg& n) {
                                                            n.Champ(3882)->SetValue("5.");
                                                            EXPECT_TRUE(n.OnAjouter());
                                                            // The dialog works on its own copy of the list: it
                                                            // holds two spectra here while the project still has
                                                            // one. Ended with 2, the copy is thrown away.
                                                            EXPECT_EQ(n.m_Spectres.size(), 2u);
                                                        });
            EXPECT_EQ(coefficients(p.m_SpectresPrimaires), "1.;");
            Piloter<CGRASSourceAdjointNormalisationDlg>(
                [&] { dlg.OnNormalisation(); },
                [&](CGRASSourceAdjointNormalisationDlg& n) {
                    EXPECT_EQ(n.GetId(), 228);
                    EXPECT_EQ(n.ListeSpectres()->GetItemCount(), 1);
                    EXPECT_EQ(n.ListeSpectres()->GetItemText(0, 1).utf8_string(), "proton");
                    EXPECT_EQ(n.ListeSpectres()->GetItemText(0, 2).utf8_string(), "1. cm-2");
                    EXPECT_EQ(n.ListeSpectres()->GetItemText(0, 3).utf8_string(),
                              Texte(34880) + "= 1.");
                    EXPECT_EQ(n.ListeSpectres()->GetItemText(0, 4).utf8_string(),
                              "1. < E < 10. MeV");
                    EXPECT_EQ(n.BoutonAjouter().GetLabel().utf8_string(), Texte(34083));
                    // Editing needs a selected row. The label of the other button follows the
                    // state: 34083 with nothing selected, 34084 with a row selected, when it
                    // inserts, and 34082 during an edit, when it replaces.
                    EXPECT_FALSE(n.BoutonEditer().IsEnabled());
                    // Add: appended at the end, then the fields are reset.
                    n.Champ(3882)->SetValue("2.");
                    n.Champ(3885)->SetValue("50.");
                    n.OnForme(3);
                    EXPECT_TRUE(n.OnAjouter());
                    // The coefficient returns to "0." after an addition, so the next entry does
                    // not start from the values just added.
                    EXPECT_EQ(n.Champ(3882)->GetValue().utf8_string(), "0.");
                    // A coefficient that is not a number adds nothing.
                    n.Champ(3882)->SetValue("two");
                    FileReponsesTest::Vider();
                    EXPECT_FALSE(n.OnAjouter());
                    EXPECT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
                    // Edit row 0 and modify it: replaced.
                    n.OnSelection(0, true);
                    EXPECT_TRUE(n.BoutonEditer().IsEnabled());
                    EXPECT_EQ(n.BoutonAjouter().GetLabel().utf8_string(), Texte(34084));
                    // From here the button replaces row 0 instead of inserting. The list goes from
                    // "1.;2.;" to "3.;2.;", and the next selection shows that the edit mode has
                    // ended, since the button inserts again.
                    n.OnEditer();
                    EXPECT_EQ(n.BoutonAjouter().GetLabel().utf8_string(), Texte(34082));
                    n.Champ(3882)->SetValue("3.");
                    EXPECT_TRUE(n.OnAjouter());
                    EXPECT_EQ(coefficients(n.m_Spectres), "3.;2.;");
                    // Row 1 selected, the button inserts before it.
                    n.OnSelection(1, true);
                    n.Champ(3882)->SetValue("4.");
                    EXPECT_TRUE(n.OnAjouter());
                    EXPECT_EQ(coefficients(n.m_Spectres), "3.;4.;2.;");
                    EXPECT_EQ(n.ListeSpectres()->GetItemCount(), 3);
                    // The spectrum added with shape 3 was at row 1 and has been pushed down to row
                    // 2 by the insertion; its displayed data must have moved with it.
                    EXPECT_EQ(n.ListeSpectres()->GetItemText(2, 0).utf8_string(), Texte(34879));
                    // Delete row 0.
                    n.OnSelection(0, true);
                    n.OnSupprimer();
                    EXPECT_EQ(coefficients(n.m_Spectres), "4.;2.;");
                    // Only this code copies the working list back to the project. The earlier
                    // refusal and the edit have changed nothing there until now.
                    n.EndModal(1);
                });
        });
    EXPECT_EQ(coefficients(p.m_SpectresPrimaires), "4.;2.;");
    ASSERT_EQ(p.m_SpectresPrimaires.size(), 2u);
    // The shape and the upper energy typed at the first addition have followed their spectrum
    // through the replacement, the insertion and the deletion around it.
    EXPECT_EQ(p.m_SpectresPrimaires[1].m_Forme, 3);
    EXPECT_EQ(p.m_SpectresPrimaires[1].m_Emax, "50.");
}

namespace {
// Drives a sequence of modal dialogs: each step waits until its dialog is shown, then acts
// (and ends it). A step not reached within a minute cancels whatever is shown.
class Scenario : public wxTimer {
public:
    // courant is asked at each tick rather than once, because the dialog of a step does not exist
    // yet when the scenario is written. action receives it only when it is modal.
    struct Pas {
        std::function<wxDialog*()> courant;
        std::function<void(wxDialog&)> action;
    };
    std::vector<Pas> pas;
    // The number of steps started, and the index of the next one. The test compares it with
    // pas.size() at the end, which shows whether the wizard went through the whole sequence.
    size_t fait = 0;
    void Notify() override {
        // At the 50 ms period used below, 1200 ticks make 60 seconds. After that each tick cancels
        // whatever is open, including dialogs opened meanwhile, so the wizard returns instead of
        // blocking the test run.
        if (++tics_ > 1200) {
            for (const Pas& p : pas)
                if (wxDialog* d = p.courant(); d && d->IsModal()) d->EndModal(2);
            return;
        }
        if (fait >= pas.size()) return;
        wxDialog* d = pas[fait].courant();
        if (!d || !d->IsModal()) return;
        // The index moves on before the action runs. An action can process events, and the timer
        // may then fire again inside it; the step must not be started a second time.
        pas[fait++].action(*d);
    }

private:
    int tics_ = 0;
};
// Hides the dialog type so that steps for different dialogs fit in one list. The cast back to D is
// valid because the step's own courant returned that same D.
template <class D>
Scenario::Pas Etape(std::function<void(D&)> action) {
    return {[] { return static_cast<wxDialog*>(D::Courant()); },
            [action](wxDialog& d) { action(static_cast<D&>(d)); }};
}
void Cliquer(wxDialog& d, int id) {
    wxCommandEvent clic(wxEVT_BUTTON, id);
    // Sends the click to the button, from which a command event climbs to the dialog if the button
    // does not handle it. The call is synchronous: when it returns, the dialog's handler has run.
    d.FindWindow(id)->GetEventHandler()->ProcessEvent(clic);
}
}  // namespace

TEST_F(DialoguesGRAS, AssistantCompletSurUnModeleEnregistre) {
    // The folder and the project name are taken from the document's path, so the first step has to
    // open on modele and plate.
    document->SetPathName(racine + "modele/plate.ray");
    int analyses = 0;
    Scenario sc;
    sc.pas = {
        Etape<CGRASInitialisationDlg>([&](CGRASInitialisationDlg& d) {
            EXPECT_EQ(Valeur(d.ChampDossier()), racine + "modele");
            EXPECT_EQ(Valeur(d.ChampNom()), "plate");
            EXPECT_EQ(Valeur(d.ChampFichier()), racine + "modele/plate.gdml");
            d.OnExporter();
            // Typed after OnExporter, because switching the export off empties this field. The
            // file does not exist, which Next accepts: only the list of volume names is missing.
            d.ChampFichier()->SetValue("model.gdml");
            Cliquer(d, 3680);
        }),
        Etape<CGRASPhysicDlg>([&](CGRASPhysicDlg& d) {
            d.ListeReference()->SetSelection(2);
            d.OnReference();
            d.OnCoupureUnique();
            d.Ligne(CGRASPhysicDlg::Gamma).champ->SetValue("0.5");
            d.Ligne(CGRASPhysicDlg::Gamma).liste->SetSelection(4);
            d.OnUnite(CGRASPhysicDlg::Gamma);
            Cliquer(d, 3701);  // back: the initialisation again, with its re-entry flag
        }),
        Etape<CGRASInitialisationDlg>([&](CGRASInitialisationDlg& d) {
            // Coming back must show the typed file, not a path derived again from the folder and
            // name.
            EXPECT_EQ(Valeur(d.ChampFichier()), "model.gdml");
            EXPECT_EQ(Valeur(d.ChampNom()), "plate");
            Cliquer(d, 3680);
        }),
        Etape<CGRASPhysicDlg>([&](CGRASPhysicDlg& d) {
            EXPECT_EQ(d.ListeReference()->GetSelection(), 2);
            // The cut was typed in the gamma row only. Finding it in the positron row after going
            // back and forth shows that the single cut was spread and stored.
            EXPECT_EQ(d.Ligne(CGRASPhysicDlg::Positron).champ->GetValue().utf8_string(), "0.5");
            Cliquer(d, 3700);
        }),
        Etape<CGRASSourceDirectDlg>([&](CGRASSourceDirectDlg& d) {
            // The source type is set before the shape, because changing the type refills the list
            // of shapes and resets the choice.
            d.Liste(3774)->SetSelection(1);
            d.OnTypeSource();
            d.Liste(3775)->SetSelection(3);
            d.OnForme();
            d.Champ(3777)->ChangeValue("5.");
            d.Liste(3814)->SetSelection(3);
            d.OnParticule();
            d.Liste(3817)->SetSelection(0);
            d.OnTypeSpectre();
            d.Champ(3818)->ChangeValue("10.");
            d.Liste(3820)->SetSelection(2);
            Cliquer(d, 3831);
        }),
        Etape<CGRASGenerationDlg>([&](CGRASGenerationDlg& d) {
            // Ticks the run row, then lowers or raises its level to index 1. The selection comes
            // after OnCase, which selects the stored level and would otherwise overwrite it.
            for (auto& r : d.Rangees())
                if (r.idCase == 4009) {
                    r.boite->SetValue(true);
                    d.OnCase(r);
                    r.liste->SetSelection(1);
                }
            d.OnSuivant();
        }),
        Etape<CGRASExecutionDlg>([&](CGRASExecutionDlg& d) {
            // The macro has to be on disk before the run dialog opens, because that dialog works
            // from the file. Cancelling it leads back to the generation step, where the second
            // cancel ends the wizard.
            EXPECT_TRUE(FichierExiste(racine + "modele/plate.g4mac"));
            d.EndModal(2);
        }),
        Etape<CGRASGenerationDlg>([&](CGRASGenerationDlg& d) { d.EndModal(2); }),
    };
    // Started before Executer, which returns only when the wizard is over. The ticks are delivered
    // by the modal loops of the dialogs themselves.
    sc.Start(50);
    CAssistantGRAS assistant;
    assistant.m_pDoc = document.get();
    CEtapesGRASDialogues etapes(document.get(), frame);
    // The analysis step: one dose module on one typed volume.
    etapes.m_EtapeAnalyse = [&](CProjetGRAS& p) {
        ++analyses;
        if (p.m_Analyses.empty()) {
            CAnalyseGRAS a;
            a.m_Nom = "Dose1";
            CVolumeAnalyseGRAS v;
            v.m_Nom = "Box";
            v.m_NomSaisi = true;
            a.m_Volumes.push_back(v);
            p.m_Analyses.push_back(a);
        }
        return 1;
    };
    // The date and time are imposed on both projects so that the two macros can be compared as
    // whole texts.
    assistant.m_Projet.m_DateImposee = "2026/03/14";
    assistant.m_Projet.m_HeureImposee = "10h05";
    assistant.Executer(etapes);
    sc.Stop();
    EXPECT_EQ(sc.fait, sc.pas.size());
    EXPECT_EQ(analyses, 1);
    std::string macro;
    // Read into memory now, because the comparison project below has the same folder and name and
    // its EcrireMacro writes over this file.
    ASSERT_TRUE(LireFichier(racine + "modele/plate.g4mac", macro));
    for (const char* ligne : {"/gras/physics/addPhysics QGSP_BIC", "/gras/physics/setCuts 0.5 mm",
                              "/gps/pos/type Plane", "/gps/pos/shape Square",
                              "/gps/pos/halfx 5. mm", "/gps/particle proton", "/gps/ene/type Mono",
                              "/gps/ene/mono 10. MeV", "/gras/analysis/dose/addModule Dose1",
                              "/gras/analysis/dose/Dose1/addVolume Box", "/run/verbose 1"})
        EXPECT_NE(macro.find(ligne), std::string::npos) << ligne << "\n" << macro;
    // The same project filled headless gives the same macro, line for line.
    CProjetGRAS p;
    p.m_pDoc = document.get();
    p.m_Repertoire = racine + "modele";
    p.m_NomProjet = "plate";
    p.m_ExporterGDML = false;
    p.m_FichierGDML = "model.gdml";
    // The schema and the analyses are taken from the wizard's project, as no dialog step of this
    // scenario sets them. The other values are written out by hand and have to match what the
    // steps entered.
    p.m_SchemaGDML = assistant.m_Projet.m_SchemaGDML;
    p.m_ListePhysique = 2;
    p.m_CoupureUnique = true;
    p.m_CoupureGamma = p.m_CoupureElectron = p.m_CoupurePositron = "0.5";
    p.m_TypeSource = 1;
    p.m_FormeSource = 3;
    p.m_Dimension1 = "5.";
    p.m_Particule = 3;
    p.m_TypeSpectre = 0;
    p.m_Energie1 = "10.";
    p.m_UniteEnergie1 = 2;
    p.m_Analyses = assistant.m_Projet.m_Analyses;
    p.m_VerboseRunActif = true;
    p.m_VerboseRun = "1";
    p.m_DateImposee = "2026/03/14";
    p.m_HeureImposee = "10h05";
    ASSERT_TRUE(p.EcrireMacro());
    std::string attendu;
    ASSERT_TRUE(LireFichier(p.CheminMacro(), attendu));
    // Whole-text equality also catches what the search above cannot: extra lines, a different
    // order, or a value changed by a dialog that the user never touched.
    EXPECT_EQ(macro, attendu);
}
