// The import and export dialog in the real frame on a (virtual) display, opened through its menu
// commands: the proposed paths and titles, the browse dialogs, exports read back, a run stopped
// by Cancel, OK pressed twice, the question before replacing a file, the reserved STEP command,
// the 3DS import under the selected node with its undo, a damaged 3DS file, and the GDML import
// of a materials file.
#include "app/tests/EnvironnementTest.h"
#include "app/tests/CadreEssai.h"
#include "app/tests/LectureVolets.h"
#include "controls/tests/BoucleEvenements.h"
#include "exchange/tests/Fixtures3ds.h"

#include <algorithm>
#include <functional>

#include <wx/app.h>
#include "controls/ui/CButtonVE.h"

#include <wx/dcclient.h>
#include <wx/stattext.h>
#include <wx/gauge.h>
#include <wx/init.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <BRepPrimAPI_MakeBox.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Writer.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <TopExp_Explorer.hxx>

#include "app/CAction.h"
#include "app/CImportConvertisseur.h"
#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesCadre.h"
#include "exchange/ModesEchange.h"
#include "exchange/TextesExchange.h"
#include "exchange/ui/CExportDlg.h"
#include "exchange/ui/CImportAvanceDlg.h"
#include "exchange/ui/CommandeSysbas.h"
#include "exchange/ui/CommandesExchange.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "platform/DialogueFichier.h"
#include "platform/Fichiers.h"
#include "platform/Texte.h"

namespace {

// A test fills the document, opens the frame on it with Ouvrir, then drives a dialog through
// AvecDialogue. Answers are queued beforehand in two static queues: FileReponsesFichierTest for
// the file dialogs, FileReponsesTest for the message boxes. Both are shared by the whole process,
// so an answer must be added before the click that consumes it.
class DialogueEchange : public EnvironnementShell {
protected:
    // wx is started once for the whole suite, and the exchange commands are registered before a
    // frame is opened, since the tests reach the dialogs through those command numbers.
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemarrerWxPourTests("test_exchange"));
        EnregistrerCommandesExchange();
    }
    static void TearDownTestSuite() { ArreterWxPourTests(); }

    void SetUp() override {
        EnvironnementShell::SetUp();
        // The queue is static and outlives a test: a path left over from an earlier one would
        // answer the first browse of this one.
        FileReponsesFichierTest::Vider();
        document = std::make_unique<COrvaneDoc>();
        // The new document brings the root and the material list that the helpers use straight
        // away, even before a frame exists.
        ASSERT_TRUE(document->OnNewDocument());
    }
    void TearDown() override {
        // Destroy() on a wx top-level window only schedules the deletion, which happens later in
        // the event loop. The wait runs the loop until the weak reference turns null, for at most
        // 10 seconds. The document is released after that because the frame was opened on its raw
        // pointer.
        if (frame) frame->Destroy();
        AttendreEvenements([&] { return !frame; }, 10);
        document.reset();
        FileReponsesFichierTest::Vider();
        EnvironnementShell::TearDown();
    }

    CMainFrame* Ouvrir() {
        // The frame belongs to wx, not to the fixture. The weak reference lets TearDown see when
        // it is really gone.
        frame = OuvrirCadreEssai(document.get());
        return frame;
    }

    // Region "R" with an element "Box" (a 10 x 20 x 30 box) and a structure "S" under the root.
    void ConstruireModele() {
        // Call this on a new document: other helpers then reach the region as child 0 of the root
        // and the structure as child 1. It does not need the frame, and tests call it before
        // Ouvrir.
        CComposant* racine = document->m_pRacine;
        auto region = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        auto element = std::make_unique<CComposant>(CComposant::Element, 0, "Box");
        // The unique_ptr is passed as an lvalue, so InsererEnfant takes it by reference. Work goes
        // on through the returned pointer rather than through the local variable.
        CComposant* e = region->InsererEnfant(0, element);
        auto boite = std::make_unique<CComposant>(CComposant::Boite, 0, "Box solid");
        e->InsererEnfant(0, boite)->DefinirBoite(10, 20, 30, 0, 1);
        racine->InsererEnfant(racine->NbEnfants(), region);
        auto structure = std::make_unique<CComposant>(CComposant::Structure, 0, "S");
        racine->InsererEnfant(racine->NbEnfants(), structure);
        racine->MettreAJourMatrices();
        document->m_bModelePret = 1;
    }

    static void Cliquer(wxWindow* b) {
        ASSERT_NE(b, nullptr);
        // The event is handed straight to the window instead of being posted, so the handler has
        // finished when Cliquer returns and a test can check its effect on the next line. A null
        // button fails here and leaves only this helper, not the test that called it.
        wxCommandEvent e(wxEVT_BUTTON, b->GetId());
        e.SetEventObject(b);
        b->ProcessWindowEvent(e);
    }
    // Clicks OK and waits for the end of the run.
    static void Executer(CExportDlg& d) {
        // If OK is refused, no run starts and the wait below ends at once without an error.
        // Callers therefore check the status, the messages or the file afterwards.
        Cliquer(d.BoutonOK());
        EXPECT_TRUE(AttendreEvenements([&] { return !d.EnCours(); }, 60));
        // The condition is never true, so this simply runs the event loop for 0.1 second and lets
        // events posted at the end of the run be handled before the caller reads the dialog.
        AttendreEvenements([] { return false; }, 0.1);
    }
    // The status whole: a line naming the file written is cut in its middle to fit the dialog
    // (the checkout's path decides), and then the tooltip holds the whole text.
    // The file the dialog says it writes, whole (its line may be cut to fit, the tooltip not).
    static std::string Destination(CExportDlg& d) {
        return d.TexteDestination()->GetToolTipText().utf8_string();
    }
    static std::string Etat(CExportDlg& d) {
        const wxStaticText& t = *d.TexteEtat();
        const wxString bulle = t.GetToolTipText();
        // A status without a tooltip is read from the label, so callers compare the same full text
        // in both cases.
        return (bulle.empty() ? t.GetLabel() : bulle).utf8_string();
    }
    // OK answered "No" to the one question, which names the file: the run does not start and the
    // file keeps its "previous" content.
    static void RefuserRemplacement(CExportDlg& d, const std::string& fichier) {
        // Emptying the queue first makes the count below cover this click alone. The dialog must
        // already point at a destination whose file holds "previous". The IDNO is consumed here,
        // so a caller that goes on adds its own IDYES.
        FileReponsesTest::Vider();
        FileReponsesTest::Ajouter(IDNO);
        Cliquer(d.BoutonOK());
        // The click is handled synchronously, so the question has been shown and answered by now,
        // and a run wrongly started would be visible.
        EXPECT_FALSE(d.EnCours());
        ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
        EXPECT_EQ(FileReponsesTest::TextesMontres()[0],
                  Format(Texte(TXT_REMPLACER).c_str(), fichier.c_str()));
        EXPECT_EQ(Contenu(fichier), "previous");
    }

    // Runs the command; pilote drives the dialog inside its modal loop, then Cancel closes it.
    void AvecDialogue(int commande, const std::function<void(CExportDlg&)>& pilote) {
        // The command is blocked in the dialog's modal loop while pilote runs. A failed ASSERT
        // inside pilote returns from that lambda only, so the Cancel below still closes the dialog
        // and the test does not hang in the loop.
        AvecDialogueModalEssai<CExportDlg>(*frame, commande, [&](CExportDlg& d) {
            pilote(d);
            // The current dialog is asked for again instead of using d, because pilote may have
            // closed it and d could then refer to a destroyed window.
            if (CExportDlg::Courant() && CExportDlg::Courant()->IsModal())
                Cliquer(CExportDlg::Courant()->BoutonAnnuler());
        });
    }

    static int Solides(const std::string& chemin) {
        STEPControl_Reader r;
        // An unreadable or missing file gives -1, which a test can tell from a valid file without
        // solids, which gives 0.
        if (r.ReadFile(chemin.c_str()) != IFSelect_RetDone) return -1;
        r.TransferRoots();
        int n = 0;
        // The explorer goes through the whole transferred shape, including nested compounds, so
        // the count does not depend on how the writer grouped the solids.
        for (TopExp_Explorer x(r.OneShape(), TopAbs_SOLID); x.More(); x.Next()) ++n;
        return n;
    }

    // The model's box (ConstruireModele) in aluminium, its region moved by the offset, exported as
    // GDML from the menu into the frame it opens; the path of the main file written.
    std::string ExporterGdml(const CDPoint& decalage) {
        // The three indices follow ConstruireModele: region "R", element "Box", then "Box solid".
        // That model must exist before this call.
        CComposant* boite = document->m_pRacine->GetEnfant(0)->GetEnfant(0)->GetEnfant(0);
        // 1 is a position in the list, whereas the component stores the material's own number,
        // hence the lookup. The density is copied with it so that the box agrees with its
        // material.
        boite->materiau = document->m_pMateriaux->GetMateriau(1)->numero;
        boite->densite = document->m_pMateriaux->GetMateriau(1)->densite;
        // The offset is put on the region and not on the box. A correct export has to combine the
        // transformations of the parents to place the solid.
        document->m_pRacine->GetEnfant(0)->InsererTransformation(
            0, CTransformation(CTransformation::Translation, decalage.x, decalage.y, decalage.z, 0,
                               0, 0, 0));
        document->m_pRacine->MettreAJourMatrices();
        // The frame is opened here, after the model is complete, so a caller must not have opened
        // one itself.
        Ouvrir();
        AvecDialogue(32882, [&](CExportDlg& d) {
            FileReponsesFichierTest::Ajouter(racine + "sat.gdml");
            Cliquer(d.BoutonParcourir());
            Executer(d);
        });
        // The path chosen was sat.gdml, but the export makes its own folder from that name.
        // Nothing here checks that the file was written: callers assert that it exists before
        // using it.
        return racine + "GDML_sat/sat.gdml";
    }

    // The imported model is drawn: in each fixed pane of the four-pane layout, where the centre of
    // the model's box falls, the pixel is not the background's (read in the pane's top-right
    // corner, plain background).
    void VerifierDessine(const std::string& etape) {
        // The step name is added to each failure message below, because one test calls this helper
        // several times.
        SCOPED_TRACE(etape);
        // The panes are given 0.2 second of event loop to repaint before their pixels are read.
        AttendreEvenements([] { return false; }, 0.2);
        CComposant& r = *document->m_pRacine;
        // The centre of the bounds is a useful probe only when the model is a single convex solid,
        // as in the callers: it then lies inside the solid, and its projection falls on a drawn
        // face. With two separate solids it could fall in the gap between them.
        const CDPoint centre((r.boiteMin.x + r.boiteMax.x) / 2, (r.boiteMin.y + r.boiteMax.y) / 2,
                             (r.boiteMin.z + r.boiteMax.z) / 2);
        const CEtatVue& e = document->EtatVue();
        for (int l = 0; l < 2; ++l)
            for (int c = 0; c < 2; ++c) {
                COrvaneView* v = frame->GetVue(l, c);
                ASSERT_NE(v, nullptr);
                if (v->m_nTypeVue == 304) continue;
                const volets::Image im = volets::Lire(v);
                // The width is checked first because the background sample below is taken 10
                // pixels from the right edge.
                ASSERT_GT(im.w, 50) << v->m_nTypeVue;
                int x = 0, y = 0;
                ASSERT_TRUE(volets::Projeter(e, v->m_nTypeVue, im, centre, x, y)) << v->m_nTypeVue;
                const unsigned char *p = im.Pixel(x, y), *fond = im.Pixel(im.w - 10, im.h - 10);
                int ecart = 0;
                // The largest difference over the three colour channels is kept, so one clearly
                // different channel is enough. A pixel of 200, 180, 60 on a background of 190,
                // 190, 190 gives 10, 10 and 130, hence 130, well above the limit of 40.
                for (int k = 0; k < 3; ++k)
                    ecart = std::max(ecart, std::abs(int(p[k]) - int(fond[k])));
                EXPECT_GT(ecart, 40) << "pane " << v->m_nTypeVue << " at " << x << "," << y << ": "
                                     << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
            }
    }

    std::unique_ptr<COrvaneDoc> document;
    // It becomes null by itself when wx deletes the frame, which is the condition TearDown waits
    // for.
    wxWeakRef<CMainFrame> frame;
};

TEST_F(DialogueEchange, EachModeProposesAPathBesideTheModelAndItsTitle) {
    ConstruireModele();
    Ouvrir();
    struct Cas {
        int commande;
        const char* extension;
        unsigned titre;
    };
    const Cas cas[] = {{32880, ".step", 34713}, {32881, ".iges", 34716}, {32911, ".vrml", 34718},
                       {32920, ".3ds", 34721},  {32963, ".stp", 34722},  {32972, ".step", 34715},
                       {32974, ".iges", 34717}};
    // A new model's own path, a saved model's path in capitals, a path with another extension.
    const std::string nouveau = document->GetPathName();
    // The expected paths below are made by cutting four characters, which is right only if the new
    // model's path ends in ".ray".
    ASSERT_EQ(nouveau.substr(nouveau.size() - 4), ".ray");
    for (const std::string& modele : {nouveau, racine + "m/Part.RAY", racine + "m/part.v2"}) {
        document->SetPathName(modele);
        // An extension .ray is replaced whatever its case, another one is kept and added to.
        // "m/Part.RAY" gives "m/Part.step", while "m/part.v2" gives "m/part.v2.step". The folder
        // "m" is never created, so a proposal must not depend on its existence.
        const std::string base = modele == nouveau ? nouveau.substr(0, nouveau.size() - 4)
                                 : modele.find(".RAY") != std::string::npos ? racine + "m/Part"
                                                                            : modele;
        for (const Cas& c : cas) {
            SCOPED_TRACE(modele + " " + c.extension);
            AvecDialogue(c.commande, [&](CExportDlg& d) {
                EXPECT_EQ(d.ChampChemin()->GetValue().utf8_string(), base + c.extension);
                // The field and the path the dialog will use are checked separately, since they
                // must agree before the user touches anything.
                EXPECT_EQ(d.Chemin(), base + c.extension);
                EXPECT_EQ(d.GetTitle().utf8_string(), Texte(c.titre));
                EXPECT_TRUE(d.ChampChemin()->IsEditable());
                EXPECT_FALSE(d.BoutonOptionsGdml()->IsShown());
            });
        }
    }
}

TEST_F(DialogueEchange, BrowseOffersTheModesFileDialogAndItsChoiceIsThePath) {
    ConstruireModele();
    Ouvrir();
    // The name ends in .igs while the default extension is iges: a choice matching the other
    // pattern of the filter must be kept as it is, not renamed.
    const std::string choisi = racine + "out/other.igs";
    AvecDialogue(32974, [&](CExportDlg& d) {
        FileReponsesFichierTest::Ajouter(choisi);
        Cliquer(d.BoutonParcourir());
        const auto demandes = FileReponsesFichierTest::Demandes();
        // The list of requests is checked as well as the result, because the queued answer would
        // come back even if the dialog had asked with the wrong options.
        ASSERT_EQ(demandes.size(), 1u);
        EXPECT_TRUE(demandes[0].enregistrer);
        EXPECT_TRUE(demandes[0].confirmerEcrasement);
        EXPECT_EQ(demandes[0].extensionDefaut, "iges");
        EXPECT_EQ(demandes[0].filtre, Texte(34941) + " (*.iges)(*.igs)|*.iges;*.igs;||");
        EXPECT_EQ(d.Chemin(), choisi);
        EXPECT_EQ(d.ChampChemin()->GetValue().utf8_string(), choisi);
        // A cancelled browse keeps the path.
        FileReponsesFichierTest::Ajouter("");
        // An empty queued answer plays the part of a file dialog closed with Cancel.
        Cliquer(d.BoutonParcourir());
        EXPECT_EQ(d.Chemin(), choisi);
    });
    AvecDialogue(32920, [&](CExportDlg& d) {
        FileReponsesFichierTest::Ajouter("");
        Cliquer(d.BoutonParcourir());
        const auto demandes = FileReponsesFichierTest::Demandes();
        // The requests add up across dialogs: two came from the IGES dialog above, so this one is
        // the third, at index 2.
        ASSERT_EQ(demandes.size(), 3u);
        // This command imports, so it must ask for an existing file to open and not for a name to
        // save under.
        EXPECT_FALSE(demandes[2].enregistrer);
        EXPECT_TRUE(demandes[2].fichierExistant);
    });
}

TEST_F(DialogueEchange, StepExportFromTheMenuWritesTheModelAndRunsAgainOnOk) {
    ConstruireModele();
    Ouvrir();
    const std::string chemin = racine + "model.step";
    AvecDialogue(32880, [&](CExportDlg& d) {
        FileReponsesFichierTest::Ajouter(chemin);
        Cliquer(d.BoutonParcourir());
        Executer(d);
        // The file is read back with the STEP reader, so the test covers its content and not just
        // its presence. One solid is expected for the single box; the empty structure adds none.
        EXPECT_EQ(Solides(chemin), 1);
        EXPECT_EQ(Etat(d), Texte(34729) + "\nWritten to: " + chemin);
        EXPECT_EQ(d.BoutonOK()->GetLabel().utf8_string(), Texte(34737));
        EXPECT_TRUE(d.BoutonOK()->IsEnabled());
        EXPECT_GE(d.Progression()->GetValue(), 48);
        EXPECT_LE(d.Progression()->GetValue(), 49);
        // The frame must be free again while the dialog is still open, otherwise the second run
        // below could not be told from one still going on.
        EXPECT_FALSE(frame->EstOccupe());
        // A second OK runs again with the same path, without a question.
        const long long taille = TailleFichier(chemin);
        // The file is replaced by a single character, so finding the first size again proves that
        // the second OK really wrote it. Sizes are compared and not bytes, as a STEP header
        // carries a time stamp.
        ASSERT_TRUE(EcrireFichierAtomique(chemin, std::string("x")));
        Executer(d);
        EXPECT_EQ(TailleFichier(chemin), taille);
        EXPECT_EQ(Solides(chemin), 1);
        // The user already agreed to this path in the browse dialog, so neither run may ask about
        // replacing the file.
        EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
        EXPECT_TRUE(d.IsModal()) << "the dialog stays open";
    });
    // The bounds and the view range were recomputed when the dialog closed.
    EXPECT_GT(document->m_dRegionOccupee, 1.5 * 15);
    // Together with the line above, this places the range between 22.5 and 60. For the 10 x 20 x
    // 30 box, 15 is half the longest side and 40 is a little over the diagonal, about 37.4.
    EXPECT_LT(document->m_dRegionOccupee, 1.5 * 40);
}

TEST_F(DialogueEchange, AStepFileExportedFromTheMenuImportsIntoAFreshModelThroughTheConverter) {
    ConstruireModele();
    // A second solid, a cylinder further on x.
    CComposant* r = document->m_pRacine->GetEnfant(0);
    auto element = std::make_unique<CComposant>(CComposant::Element, 0, "Tube");
    CComposant* e = r->InsererEnfant(1, element);
    auto tube = std::make_unique<CComposant>(CComposant::CylindreZ, 0, "Tube solid");
    e->InsererEnfant(0, tube)->DefinirCylindre(30, 5, 0, CComposant::CylindreZ, 1);
    // The shift moves the cylinder, of radius 5, away from the box, so the two solids do not touch
    // and must come back as two.
    e->InsererTransformation(0,
                             CTransformation(CTransformation::Translation, 50, 0, 0, 0, 0, 0, 0));
    Ouvrir();
    const std::string chemin = racine + "small.step";
    AvecDialogue(32880, [&](CExportDlg& d) {
        FileReponsesFichierTest::Ajouter(chemin);
        Cliquer(d.BoutonParcourir());
        Executer(d);
        EXPECT_EQ(Etat(d), Texte(34729) + "\nWritten to: " + chemin);
    });
    ASSERT_TRUE(FichierExiste(chemin));

    // A fresh model imports the file through the converter: two CAD solids of the same volumes.
    // (A sanitized converter reports the kernel's static tables at exit: no leak check there.)
    const char* options = std::getenv("ASAN_OPTIONS");
    // The value is copied into a string because setenv may invalidate the pointer returned by
    // getenv. After the change, options is used only to know whether the variable existed. The new
    // value is "detect_leaks=0" alone, or the old text followed by a colon and that setting.
    const std::string avant = options ? options : "";
    ::setenv("ASAN_OPTIONS", (avant + (avant.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
    // This replaces the exported model, so the pointers r and e taken above must not be used past
    // this line.
    ASSERT_TRUE(document->OnNewDocument());
    CImportConvertisseur import(document.get());
    import.cheminTavrin = VOSTREL_TAVRIN;
    OptionsImportConvertisseur o;
    o.chemins = {chemin};
    o.deflexion = 0.01;
    CComposant* groupe = import.Importer(o);
    // The environment is put back before the first ASSERT on the result, because a failing ASSERT
    // leaves the test at once and would leave the changed variable to the tests that follow.
    if (options) ::setenv("ASAN_OPTIONS", avant.c_str(), 1);
    else ::unsetenv("ASAN_OPTIONS");
    ASSERT_NE(groupe, nullptr);
    std::vector<double> volumes;
    // A std::function is needed because the lambda calls itself through the captured variable. It
    // goes down the whole imported tree, so the check does not depend on the levels the converter
    // creates.
    std::function<void(CComposant*)> parcourir = [&](CComposant* c) {
        if (c->EstSolideCAO()) volumes.push_back(c->volume);
        for (auto& f : c->enfants) parcourir(f.get());
    };
    parcourir(groupe);
    // Sorting removes the order of import from the check: the cylinder, about 2356, comes first
    // and the box, 6000, second.
    std::sort(volumes.begin(), volumes.end());
    ASSERT_EQ(volumes.size(), 2u);
    // The tolerance of 30 on about 2356 is roughly 1.3 percent; the one for the box below is 1
    // percent.
    EXPECT_NEAR(volumes[0], 3.14159265358979 * 25 * 30, 30);
    EXPECT_NEAR(volumes[1], 6000, 60);
}

TEST_F(DialogueEchange, OkOnTheProposedPathAsksBeforeReplacingAFile) {
    ConstruireModele();
    // The model's path gives the proposed path, part.iges. The dialog is left on it without
    // browsing, so no file dialog has already asked about replacing the file, and OK has to.
    document->SetPathName(racine + "part.ray");
    Ouvrir();
    const std::string chemin = racine + "part.iges";
    ASSERT_TRUE(EcrireFichierAtomique(chemin, std::string("previous")));
    AvecDialogue(32881, [&](CExportDlg& d) {
        RefuserRemplacement(d, chemin);
        // The same dialog is used after the refusal: a "No" must leave it ready for another OK.
        FileReponsesTest::Ajouter(IDYES);
        Executer(d);
        EXPECT_NE(Contenu(chemin), "previous");
        EXPECT_EQ(Etat(d), Texte(34729) + "\nWritten to: " + chemin);
    });
}

// The GDML export writes "GDML_<name>/<name>.gdml" beside the chosen path: the question before
// replacing names that file, and is asked whenever it is there, whatever the chosen path is.
TEST_F(DialogueEchange, GdmlExportAsksBeforeReplacingTheFileItWrites) {
    ConstruireModele();
    document->SetPathName(racine + "part.ray");
    Ouvrir();
    const std::string ecrit = racine + "GDML_part/part.gdml";
    ASSERT_TRUE(CreerDossiers(racine + "GDML_part/"));
    ASSERT_TRUE(EcrireFichierAtomique(ecrit, std::string("previous")));
    const std::string autre = racine + "sat.gdml", autreEcrit = racine + "GDML_sat/sat.gdml";
    ASSERT_TRUE(CreerDossiers(racine + "GDML_sat/"));
    ASSERT_TRUE(EcrireFichierAtomique(autreEcrit, std::string("previous")));
    // The chosen file itself is there but is not written: no question about it.
    const std::string seul = racine + "seul.gdml";
    ASSERT_TRUE(EcrireFichierAtomique(seul, std::string("mine")));
    AvecDialogue(32882, [&](CExportDlg& d) {
        // The chosen path and the written path differ on purpose: the field says part.gdml, the
        // export writes GDML_part/part.gdml, and the question has to name the second.
        ASSERT_EQ(d.Chemin(), racine + "part.gdml");
        // The dialog shows, before writing, the file the export writes in its own folder.
        EXPECT_TRUE(d.TexteDestination()->IsShown());
        EXPECT_EQ(Destination(d), ecrit);
        RefuserRemplacement(d, ecrit);
        FileReponsesTest::Ajouter(IDYES);
        Executer(d);
        EXPECT_NE(Contenu(ecrit), "previous");
        EXPECT_EQ(Etat(d), Texte(34732) + "\nWritten to: " + ecrit);

        // Chosen through the browse dialog, which asked about sat.gdml only.
        FileReponsesFichierTest::Ajouter(autre);
        Cliquer(d.BoutonParcourir());
        RefuserRemplacement(d, autreEcrit);

        // Emptied here so that the check after the run counts only the questions asked for the
        // typed path.
        FileReponsesTest::Vider();
        // SetValue sends a text event, as typing does, so the dialog updates its path and the
        // destination line. ChangeValue would send none.
        d.ChampChemin()->SetValue(wxString::FromUTF8(seul));
        EXPECT_EQ(Destination(d), racine + "GDML_seul/seul.gdml");
        Executer(d);
        EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
        EXPECT_EQ(Etat(d), Texte(34732) + "\nWritten to: " + racine + "GDML_seul/seul.gdml");
        // The file at the chosen path is untouched: only the one in the export's own folder was
        // written.
        EXPECT_EQ(Contenu(seul), "mine");
        EXPECT_TRUE(FichierExiste(racine + "GDML_seul/seul.gdml"));
    });
}

// A long path reads whole where the dialog shows it: before writing and in the status after, each
// line fits its control, cut in its middle so that the path's start and its file stay in view,
// and the whole text is the tooltip.
TEST_F(DialogueEchange,
       AGdmlExportIntoALongPathShowsItsStartAndItsFileWithTheWholePathInTheTooltip) {
    ConstruireModele();
    const std::string dossier =
        racine + "projects/spacecraft-shielding-study-with-a-long-name/iteration-2024-final/";
    ASSERT_TRUE(CreerDossiers(dossier));
    document->SetPathName(dossier + "shielded.ray");
    Ouvrir();
    const std::string ecrit = dossier + "GDML_shielded/shielded.gdml";
    // The null escape character turns off the escaping of wxSplit. With its default, a backslash
    // before a separator would be taken as an escape and change the lines.
    const auto lignes = [](const wxStaticText& t) { return wxSplit(t.GetLabel(), '\n', '\0'); };
    const auto tientDans = [](const wxStaticText& t, const wxString& ligne) {
        // The text is measured with the control's own font, as another one would give another
        // width. The cast is needed because wxClientDC takes a non-const window, although nothing
        // is drawn.
        wxClientDC dc(const_cast<wxStaticText*>(&t));
        dc.SetFont(t.GetFont());
        return dc.GetTextExtent(ligne).x <= t.GetClientSize().x;
    };
    // Five characters are enough to show that the beginning of the path was kept, and few enough
    // to survive the cut.
    const std::string debut = racine.substr(0, 5);
    AvecDialogue(32882, [&](CExportDlg& d) {
        const wxStaticText& destination = *d.TexteDestination();
        ASSERT_GT(destination.GetClientSize().x, 0);
        const wxString montre = destination.GetLabel();
        EXPECT_TRUE(tientDans(destination, montre)) << montre;
        EXPECT_TRUE(montre.StartsWith(wxString::FromUTF8(debut))) << montre;
        EXPECT_TRUE(montre.EndsWith("/shielded.gdml")) << montre;
        // Without this check the test would prove nothing on a dialog wide enough for the whole
        // path, since the checks on its start and end would pass there too.
        EXPECT_NE(montre.utf8_string(), ecrit) << "the path is longer than the dialog: it is cut";
        EXPECT_EQ(destination.GetToolTipText().utf8_string(), ecrit);

        Executer(d);
        ASSERT_TRUE(FichierExiste(ecrit));
        const wxStaticText& etat = *d.TexteEtat();
        const wxArrayString l = lignes(etat);
        // Exactly two lines: the result message, then the path. A path wrapped by a line break
        // instead of being cut would give a third one and fail here.
        ASSERT_EQ(l.size(), 2u) << etat.GetLabel();
        EXPECT_EQ(l[0].utf8_string(), Texte(34732));
        EXPECT_TRUE(tientDans(etat, l[1])) << l[1];
        EXPECT_TRUE(l[1].StartsWith(wxString::FromUTF8("Written to: " + debut))) << l[1];
        EXPECT_TRUE(l[1].EndsWith("/shielded.gdml")) << l[1];
        EXPECT_EQ(etat.GetToolTipText().utf8_string(), Texte(34732) + "\nWritten to: " + ecrit);
    });
}

// A typed path is taken as typed and checked at OK: an export into a folder that is not there and
// an import of a file that is not there are refused with a message naming the path; an existing
// file is replaced only when the user says so.
TEST_F(DialogueEchange, ATypedPathIsTakenCheckedAndConfirmedBeforeReplacing) {
    ConstruireModele();
    Ouvrir();
    // Two levels of folders are missing, so the path cannot become valid by creating just the last
    // one.
    const std::string absent = racine + "absent/dossier/modele.iges";
    const std::string existant = racine + "modele.iges";
    ASSERT_TRUE(EcrireFichierAtomique(existant, std::string("previous")));
    AvecDialogue(32881, [&](CExportDlg& d) {
        d.ChampChemin()->SetValue(wxString::FromUTF8(absent));
        EXPECT_EQ(d.Chemin(), absent);
        FileReponsesTest::Vider();
        Cliquer(d.BoutonOK());
        EXPECT_FALSE(d.EnCours());
        ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
        EXPECT_EQ(FileReponsesTest::TextesMontres()[0],
                  Format(Texte(TXT_FICHIER_NON_INSCRIPTIBLE).c_str(), absent.c_str()));
        // The refusal must leave the disk as it was: checking a path must not create its folders.
        EXPECT_FALSE(DossierExiste(racine + "absent"));

        d.ChampChemin()->SetValue(wxString::FromUTF8(existant));
        RefuserRemplacement(d, existant);
        FileReponsesTest::Ajouter(IDYES);
        Executer(d);
        EXPECT_NE(Contenu(existant), "previous");
        EXPECT_EQ(Etat(d), Texte(34729) + "\nWritten to: " + existant);
    });
    // Taken before the import dialog, so that the last line can show that a refused import added
    // nothing to the model.
    const int enfants = document->m_pRacine->NbEnfants();
    AvecDialogue(32920, [&](CExportDlg& d) {
        const std::string manquant = racine + "manquant.3ds";
        d.ChampChemin()->SetValue(wxString::FromUTF8(manquant));
        FileReponsesTest::Vider();
        Cliquer(d.BoutonOK());
        EXPECT_FALSE(d.EnCours());
        ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
        EXPECT_EQ(FileReponsesTest::TextesMontres()[0],
                  Format(Texte(TXT_FICHIER_ABSENT).c_str(), manquant.c_str()));
    });
    EXPECT_EQ(document->m_pRacine->NbEnfants(), enfants);
}

TEST_F(DialogueEchange, CancelDuringALongExportStopsItAndKeepsThePreviousFile) {
    // 300 elements, each a box with a void cut from it.
    CComposant* racine = document->m_pRacine;
    // The number of elements and the cut in each make the export long enough for Cancel to arrive
    // while it is running. A much smaller model could finish first, and the checks on a running
    // export would fail.
    for (int i = 0; i < 300; ++i) {
        auto region = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        auto element = std::make_unique<CComposant>(CComposant::Element, 0, "E");
        CComposant* e = region->InsererEnfant(0, element);
        auto plein = std::make_unique<CComposant>(CComposant::Boite, 0, "B");
        CComposant* b = e->InsererEnfant(0, plein);
        b->DefinirBoite(10, 10, 10, 0, 1);
        b->SetMateriau(1);
        b->SetDensite(2.7);
        auto vide = std::make_unique<CComposant>(CComposant::Boite, 0, "V");
        CComposant* v = e->InsererEnfant(1, vide);
        v->DefinirBoite(4, 4, 4, 0, 1);
        v->SetMateriau(0);
        // Element i stands at x = 20 * i, so boxes 10 wide leave a gap of 10 between them and the
        // last one is at 5980. No two elements overlap.
        e->InsererTransformation(
            0, CTransformation(CTransformation::Translation, 20.0 * i, 0, 0, 0, 0, 0, 0));
        racine->InsererEnfant(racine->NbEnfants(), region);
    }
    Ouvrir();
    // The local variable racine, the root component, hides the fixture's folder of the same name,
    // hence this->.
    const std::string chemin = this->racine + "big.step";
    ASSERT_TRUE(EcrireFichierAtomique(chemin, std::string("previous")));
    AvecDialogue(32880, [&](CExportDlg& d) {
        FileReponsesFichierTest::Ajouter(chemin);
        Cliquer(d.BoutonParcourir());
        // OK is clicked directly and not through Executer, which would wait for the end of the run
        // and leave nothing to cancel.
        Cliquer(d.BoutonOK());
        EXPECT_TRUE(d.EnCours());
        EXPECT_TRUE(frame->EstOccupe());
        // The same button closes the dialog when nothing is running, which is how AvecDialogue
        // ends it after this lambda.
        Cliquer(d.BoutonAnnuler());
        EXPECT_TRUE(d.IsModal()) << "Cancel during a run stops it and does not close";
        // The stop is not immediate: the run ends at some later moment of the event loop, so the
        // status is read only after this wait.
        EXPECT_TRUE(AttendreEvenements([&] { return !d.EnCours(); }, 60));
        AttendreEvenements([] { return false; }, 0.1);
        EXPECT_EQ(Etat(d), Texte(TXT_ARRETE));
        EXPECT_FALSE(frame->EstOccupe());
        EXPECT_TRUE(d.BoutonOK()->IsEnabled());
    });
    // A stopped export must not touch the destination: the earlier content is whole, not truncated
    // or half replaced.
    EXPECT_EQ(Contenu(chemin), "previous");
    // The folder is searched as well, because a stopped run must not leave its temporary file
    // beside the destination.
    for (const std::string& n : ListerDossier(this->racine))
        EXPECT_EQ(n.find(".tmp"), std::string::npos) << n;
}

TEST_F(DialogueEchange, ReservedStepCommandAnswersThatItIsNotAvailable) {
    ConstruireModele();
    Ouvrir();
    AvecDialogue(32963, [&](CExportDlg& d) {
        // Twice, because the message must come at each OK. The shown texts add up, so one is
        // expected after the first click and two after the second.
        for (int fois = 0; fois < 2; ++fois) {
            Cliquer(d.BoutonOK());
            ASSERT_EQ(FileReponsesTest::TextesMontres().size(), static_cast<size_t>(fois + 1));
            EXPECT_EQ(FileReponsesTest::TextesMontres().back(),
                      "The development of this module is in progress");
            EXPECT_GE(d.Progression()->GetValue(), 48);
            EXPECT_LE(d.Progression()->GetValue(), 49);
            EXPECT_EQ(d.BoutonOK()->GetLabel().utf8_string(), Texte(34737));
        }
    });
}

TEST_F(DialogueEchange, ThreeDsImportGoesBelowTheSelectedNodeWithOneUndoEntry) {
    ConstruireModele();
    Ouvrir();
    const std::string fichier = racine + "two.3ds";
    // A second cube 10 further on x, whose largest x is therefore 11, the value expected of the
    // model's bounds at the end.
    std::vector<std::array<float, 3>> loin = kCube;
    for (auto& p : loin) p[0] += 10;
    // Three objects, of which the middle one has no mesh. The import must skip it, count it as one
    // ignored object in the status, and still read the mesh that follows.
    const Octets octets = Fichier(Objet("First", Bloc(0x4100, Sommets(kCube) + Faces(kFacesCube))) +
                                  Objet("Camera", Bloc(0x4700, Octets(32, 0))) +
                                  Objet("Second", Bloc(0x4100, Sommets(loin) + Faces(kFacesCube))));
    ASSERT_TRUE(EcrireFichierAtomique(fichier, octets));
    CComposant* s = document->m_pRacine->GetEnfant(1);
    ASSERT_EQ(s->nom, "S");
    // The selection decides where the import goes. It is checked on the frame as well, because a
    // selection not seen there would send the import below the root.
    ASSERT_TRUE(s->SelectionnerDansArbre());
    ASSERT_EQ(frame->ComposantSelectionne(), s);
    AvecDialogue(32920, [&](CExportDlg& d) {
        FileReponsesFichierTest::Ajouter(fichier);
        Cliquer(d.BoutonParcourir());
        Executer(d);
        EXPECT_EQ(Etat(d), Texte(34731) + " " + Format(Texte(TXT_3DS_IGNORES).c_str(), 1));
    });
    ASSERT_EQ(s->NbEnfants(), 1);
    CComposant* importe = s->GetEnfant(0);
    EXPECT_EQ(importe->nom, "3ds");
    // Two children for three objects in the file: the ignored one leaves no empty node behind.
    ASSERT_EQ(importe->NbEnfants(), 2);
    EXPECT_EQ(importe->GetEnfant(1)->GetEnfant(0)->GetEnfant(0)->nom, "Second");
    EXPECT_NE(importe->itemArbre, nullptr) << "the tree shows it";
    EXPECT_TRUE(document->IsModified());
    // The model's box now covers the imported solids.
    EXPECT_GE(document->m_pRacine->boiteMax.x, 11 - 1e-3);
    // One undo entry removes it.
    frame->AnnulerDerniereAction(1);
    // The structure is fetched again from the root instead of through s, so the check reads the
    // tree as the undo left it.
    EXPECT_EQ(document->m_pRacine->GetEnfant(1)->NbEnfants(), 0);
}

TEST_F(DialogueEchange, ThreeDsImportWithoutSelectionGoesBelowTheRootAndADamagedFileAddsNothing) {
    ConstruireModele();
    Ouvrir();
    const std::string bon = racine + "cube.3ds", abime = racine + "bad.3ds";
    ASSERT_TRUE(EcrireFichierAtomique(bon, FichierCube()));
    Octets coupe = FichierCube();
    // Seven bytes are cut from the end, so the sizes announced in the file go past its real end.
    coupe.resize(coupe.size() - 7);
    ASSERT_TRUE(EcrireFichierAtomique(abime, coupe));
    const int avant = document->m_pRacine->NbEnfants();
    AvecDialogue(32920, [&](CExportDlg& d) {
        FileReponsesFichierTest::Ajouter(abime);
        Cliquer(d.BoutonParcourir());
        Executer(d);
        ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
        // rfind with position 0 tests for a prefix: the message must begin with this text, and the
        // next line looks for the file's path anywhere in it.
        EXPECT_EQ(FileReponsesTest::TextesMontres()[0].rfind(Texte(34726), 0), 0u);
        EXPECT_NE(FileReponsesTest::TextesMontres()[0].find(abime), std::string::npos);
        EXPECT_EQ(document->m_pRacine->NbEnfants(), avant);
        EXPECT_TRUE(d.BoutonOK()->IsEnabled()) << "the closing steps ran";
        // The good file is imported in the same dialog, which shows that the failed run left it
        // usable.
        FileReponsesFichierTest::Ajouter(bon);
        Cliquer(d.BoutonParcourir());
        Executer(d);
    });
    ASSERT_EQ(document->m_pRacine->NbEnfants(), avant + 1);
    // The children are numbered from 0, so the former count is the index of the one added last.
    EXPECT_EQ(document->m_pRacine->GetEnfant(avant)->nom, "3ds");
}

TEST_F(DialogueEchange, AModelAtTheOriginGetsTheViewRange1500AndEveryCommandIsEnabled) {
    Ouvrir();
    // A value that differs from the expected one, so the check after the dialog proves that the
    // range was computed again and not merely left alone.
    document->m_dRegionOccupee = 1.0;
    // Nothing is done in the dialog: opening it and closing it with Cancel must be enough to
    // recompute the range.
    AvecDialogue(32911, [](CExportDlg&) {});
    EXPECT_DOUBLE_EQ(document->m_dRegionOccupee, 1500.0);
    for (int commande : {32880, 32881, 32882, 32911, 32920, 32963, 32972, 32974, 33015}) {
        // A new update event is not enabled, so GetEnabled is true only if a handler of the frame
        // answered and enabled the command.
        wxUpdateUIEvent e(IdFenetre(commande));
        frame->ProcessWindowEvent(e);
        EXPECT_TRUE(e.GetEnabled()) << commande;
    }
}

TEST_F(DialogueEchange, GdmlImportAddsTheFilesMaterialsAndShowsItsSummaryAndAnErrorAddsNothing) {
    Ouvrir();
    // The same materials go into both files. The bad one fails only on the expression placed after
    // them, so it shows that materials already read are not kept when the file fails later.
    const std::string materiaux =
        "<materials><element name=\"Hydrogen\" formula=\"H\" Z=\"1\"/><element name=\"Oxygen\" formula=\"O\" Z=\"8\"/>"
        "<material name=\"Water\"><D value=\"1\"/><composite n=\"2\" ref=\"Hydrogen\"/><composite n=\"1\" ref=\"Oxygen\"/></material>"
        "<material name=\"Ozone\"><D value=\"2.14\" unit=\"kg/m3\"/><composite n=\"3\" ref=\"Oxygen\"/></material></materials>";
    const std::string bon = racine + "materials.gdml", mauvais = racine + "bad.gdml";
    ASSERT_TRUE(
        EcrireFichierAtomique(bon, "<?xml version=\"1.0\"?>\n<gdml>" + materiaux + "</gdml>\n"));
    ASSERT_TRUE(EcrireFichierAtomique(
        mauvais, "<?xml version=\"1.0\"?>\n<gdml>" + materiaux +
                     "<define><position name=\"p\" x=\"10*mm\"/></define></gdml>\n"));
    CListeMateriaux& liste = *document->m_pMateriaux;
    const int avant = liste.GetTaille();
    AvecDialogue(33015, [&](CExportDlg& d) {
        EXPECT_EQ(d.GetTitle().utf8_string(), Texte(34720));
        FileReponsesFichierTest::Ajouter(mauvais);
        Cliquer(d.BoutonParcourir());
        Executer(d);
        ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
        EXPECT_EQ(FileReponsesTest::TextesMontres()[0],
                  Texte(34738) + "\nSyntax Error: 'mm'\n10*mm");
        EXPECT_EQ(liste.GetTaille(), avant) << "a failed read leaves the material list as it was";
        FileReponsesFichierTest::Ajouter(bon);
        Cliquer(d.BoutonParcourir());
        Executer(d);
        // The texts add up: the first is the error of the bad file, the second the summary of the
        // good one.
        ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 2u);
        EXPECT_EQ(FileReponsesTest::TextesMontres()[1].rfind(
                      "4" + Texte(34576) + "\n4" + Texte(34577), 0),
                  0u)
            << FileReponsesTest::TextesMontres()[1];
        EXPECT_EQ(Etat(d), Texte(34739));
    });
    ASSERT_EQ(liste.GetTaille(), avant + 2);
    const CMateriau* eau = liste.GetMateriau(avant);
    ASSERT_NE(eau, nullptr);
    EXPECT_EQ(eau->nom, "Water");
    // Numbers continue from the last material already in the list, so the imported ones cannot
    // take a number that components already use.
    EXPECT_EQ(eau->numero, liste.GetMateriau(avant - 1)->numero + 1);
    EXPECT_EQ(eau->listeZ, (std::vector<int>{1, 8}));
    EXPECT_EQ(liste.GetMateriau(avant + 1)->nom, "Ozone");
    // 2.14 kg/m3 is 0.00214 g/cm3: the unit written in the file must be applied. Water, without a
    // unit, is given as 1.
    EXPECT_NEAR(liste.GetMateriau(avant + 1)->densite, 2.14e-3, 1e-15);
    EXPECT_TRUE(document->IsModified());
}

TEST_F(DialogueEchange, AModelExportedAsGdmlImportsBackThroughTheMenuWithOneUndoEntry) {
    ConstruireModele();
    // The original box is kept by pointer to compare with the imported one. It stays valid because
    // the import adds a region beside it and removes nothing.
    CComposant* boite = document->m_pRacine->GetEnfant(0)->GetEnfant(0)->GetEnfant(0);
    const std::string principal = ExporterGdml(CDPoint(50, -20, 7));
    ASSERT_TRUE(FichierExiste(principal));
    // Two at this point, the region and the structure. The import must add a single child and the
    // undo must bring the count back to two.
    const int avant = document->m_pRacine->NbEnfants();
    const int materiaux = document->m_pMateriaux->GetTaille();
    AvecDialogue(33015, [&](CExportDlg& d) {
        FileReponsesFichierTest::Ajouter(principal);
        Cliquer(d.BoutonParcourir());
        Executer(d);
        EXPECT_EQ(Etat(d), Texte(34739));
    });
    ASSERT_EQ(document->m_pRacine->NbEnfants(), avant + 1);
    // The imported region comes first among the root's children, so index 0 is now the new one and
    // no longer the original "R".
    CComposant* region = document->m_pRacine->GetEnfant(0);
    EXPECT_EQ(region->type, CComposant::Region);
    ASSERT_EQ(region->NbEnfants(), 1);
    CComposant* element = region->GetEnfant(0);
    EXPECT_EQ(element->nom, "Box");
    ASSERT_EQ(element->NbEnfants(), 1);
    const CComposant* lu = element->GetEnfant(0);
    EXPECT_EQ(lu->type, CComposant::Boite);
    EXPECT_NEAR(lu->dim1, 10, 1e-9);
    EXPECT_NEAR(lu->dim2, 20, 1e-9);
    EXPECT_NEAR(lu->dim3, 30, 1e-9);
    // Where the exported box stood, with its material found again in the list.
    EXPECT_NEAR(lu->boiteMin.x, boite->boiteMin.x, 1e-3);
    EXPECT_NEAR(lu->boiteMax.y, boite->boiteMax.y, 1e-3);
    EXPECT_NEAR(lu->boiteMax.z, boite->boiteMax.z, 1e-3);
    EXPECT_EQ(document->m_pMateriaux->GetTaille(), materiaux)
        << "the list's own aluminium is found again";
    EXPECT_EQ(lu->materiau, boite->materiau);
    EXPECT_NE(region->itemArbre, nullptr) << "the tree shows it";
    frame->AnnulerDerniereAction(1);
    EXPECT_EQ(document->m_pRacine->NbEnfants(), avant);
}

// Every import draws what it added in the panes, without a click: a GDML file the program
// exported, into a fresh model, and a 3DS cube away from the origin.
TEST_F(DialogueEchange, ImportedSolidsAreDrawnInThePanes) {
    ConstruireModele();
    // The empty structure is removed so that only the box's region is left to export.
    document->m_pRacine->SupprimerEnfant(document->m_pRacine->GetEnfant(1), nullptr);
    const std::string principal = ExporterGdml(CDPoint(300, 200, 100));
    ASSERT_TRUE(FichierExiste(principal));
    // The flag is cleared so that New starts from a document without unsaved changes. Pointers
    // into the old tree must not be used after the command.
    document->SetModifiedFlag(false);
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Nouveau));
    AttendreEvenements([] { return false; }, 0.3);
    // The four panes as the user looks at them before the import, the model alone in them.
    document->m_bAxesLocauxVus = 0;
    document->m_bFondSphere = 0;
    frame->SetQuatreVolets(true);
    AttendreEvenements([] { return false; }, 0.2);
    // The model must be empty here, otherwise the pixels could come from the old model and not
    // from the import.
    ASSERT_EQ(document->m_pRacine->NbEnfants(), 0);
    AvecDialogue(33015, [&](CExportDlg& d) {
        FileReponsesFichierTest::Ajouter(principal);
        Cliquer(d.BoutonParcourir());
        Executer(d);
        EXPECT_EQ(Etat(d), Texte(34739));
        // Drawn, whole, once its summary was shown, the dialog still open.
        VerifierDessine("GDML, the dialog open");
    });
    ASSERT_EQ(document->m_pRacine->NbEnfants(), 1);
    VerifierDessine("GDML");

    document->SetModifiedFlag(false);
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Nouveau));
    AttendreEvenements([] { return false; }, 0.3);
    std::vector<std::array<float, 3>> cube = kCube;
    for (auto& p : cube) {
        // The cube is stretched and moved: a corner at 1, 1, 1 goes to 400, 150, -170. The sides
        // are 100, 50 and 30 for a unit cube, away from the origin on the three axes.
        p[0] = p[0] * 100 + 300;
        p[1] = p[1] * 50 + 100;
        p[2] = p[2] * 30 - 200;
    }
    const std::string fichier = racine + "cube.3ds";
    ASSERT_TRUE(EcrireFichierAtomique(
        fichier, Fichier(Objet("Cube", Bloc(0x4100, Sommets(cube) + Faces(kFacesCube))))));
    AvecDialogue(32920, [&](CExportDlg& d) {
        FileReponsesFichierTest::Ajouter(fichier);
        Cliquer(d.BoutonParcourir());
        Executer(d);
    });
    ASSERT_EQ(document->m_pRacine->NbEnfants(), 1);
    VerifierDessine("3DS");
}

// Every import kind, through its menu command, into a model whose panes were zoomed in far from
// the origin: the panes then show the whole model, its solids drawn where they fall. The models
// are larger than the panes at the old zoom (a Geant4-style GDML file with its world, a 3DS cube
// of 1.2 m, a NOVICE deck, a SYSBAS file, STEP and IGES boxes away from the origin).
TEST_F(DialogueEchange, EveryImportShowsTheModelWholeWhereverThePanesLooked) {
    InstallerTableMateriaux();
    ASSERT_TRUE(document->CreerDossierTemporaire());
    // A sanitized converter reports the kernel's static tables at exit: no leak check there.
    struct SansFuites {
        const char* options = std::getenv("ASAN_OPTIONS");
        // Members are initialised in the order of their declaration, so avant has to stay after
        // options, from which it is made.
        const std::string avant = options ? options : "";
        SansFuites() {
            ::setenv("ASAN_OPTIONS",
                     (avant + (avant.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
        }
        // Restoring in the destructor covers the early exits too: a failing ASSERT returns from
        // the test and still puts the variable back.
        ~SansFuites() {
            if (options) ::setenv("ASAN_OPTIONS", avant.c_str(), 1);
            else ::unsetenv("ASAN_OPTIONS");
        }
    } sansFuites;
    Ouvrir();
    frame->SetQuatreVolets(true);
    document->m_bAxesLocauxVus = 0;
    document->m_bFondSphere = 0;
    // Puts each case at the same start: an empty model, panes looking elsewhere and no message
    // left in the queue. The view is moved after New, as a new document may bring its own view.
    const auto nouveau = [&] {
        document->SetModifiedFlag(false);
        ASSERT_TRUE(frame->ExecuterCommande(Commande::Nouveau));
        AttendreEvenements([] { return false; }, 0.2);
        volets::VueDeplacee(*document);
        frame->MettreAJourVues(1);
        FileReponsesTest::Vider();
    };
    const auto parDialogue = [&](int commande, const std::string& fichier) {
        AvecDialogue(commande, [&](CExportDlg& d) {
            FileReponsesFichierTest::Ajouter(fichier);
            Cliquer(d.BoutonParcourir());
            Executer(d);
        });
    };
    const auto avance = [&](int commande, const std::string& fichier) {
        // The advanced imports have their own dialog class, so AvecDialogue, made for CExportDlg,
        // cannot drive them.
        AvecDialogueModalEssai<CStepADVImportDlg>(*frame, commande, [&](CStepADVImportDlg& d) {
            FileReponsesFichierTest::Ajouter(fichier);
            // STEP and IGES share this class but have separate control identifiers. The search is
            // limited to this dialog, so a window of the frame with the same identifier cannot be
            // found instead.
            Cliquer(wxWindow::FindWindowById(d.Iges() ? CStepADVImportDlg::kIdsIges.parcourirSource
                                                      : CStepADVImportDlg::kIdsStep.parcourirSource,
                                             &d));
            Cliquer(d.BoutonImporter());
            // The dialog may close itself when the import ends, so d is not used past this point.
            // The wait stops when there is no current dialog or it is no longer modal, after 60
            // seconds at most.
            EXPECT_TRUE(AttendreEvenements(
                [] {
                    return CStepADVImportDlg::Courant() == nullptr ||
                           !CStepADVImportDlg::Courant()->IsModal();
                },
                60));
            // Still open after the wait: it is cancelled so that the modal loop ends and the test
            // can go on to report its failure.
            if (CStepADVImportDlg* ouvert = CStepADVImportDlg::Courant();
                ouvert && ouvert->IsModal())
                Cliquer(wxWindow::FindWindowById(CStepADVImportDlg::ID_ANNULER, ouvert));
        });
    };

    // Geant4's habit: a world of air named by the setup, a 1 m copper block 2 m from its centre.
    const std::string gdml = racine + "bloc.gdml";
    // A GDML box is centred on its position, so the block goes from 1500 to 2500 mm in x and from
    // -1500 to -500 mm in y. Reading the metres as millimetres would place it a thousand times
    // nearer the origin.
    ASSERT_TRUE(EcrireFichierAtomique(
        gdml,
        std::string(
            "<?xml version=\"1.0\"?>\n<gdml>\n<materials>\n"
            "<element name=\"N\" formula=\"N\" Z=\"7\"><atom value=\"14.01\"/></element>\n"
            "<element name=\"Cu\" formula=\"Cu\" Z=\"29\"><atom value=\"63.55\"/></element>\n"
            "<material name=\"Air\"><D value=\"1.29\" unit=\"mg/cm3\"/><fraction n=\"1\" ref=\"N\"/></material>\n"
            "<material name=\"Copper\"><D value=\"8.96\"/><fraction n=\"1\" ref=\"Cu\"/></material>\n"
            "</materials>\n<solids>\n<box name=\"WorldBox\" x=\"10\" y=\"10\" z=\"10\" lunit=\"m\"/>\n"
            "<box name=\"Block\" x=\"1\" y=\"1\" z=\"1\" lunit=\"m\"/>\n</solids>\n<structure>\n"
            "<volume name=\"BlockVol\"><materialref ref=\"Copper\"/><solidref ref=\"Block\"/></volume>\n"
            "<volume name=\"World\"><materialref ref=\"Air\"/><solidref ref=\"WorldBox\"/>\n"
            "<physvol><volumeref ref=\"BlockVol\"/><position name=\"p\" x=\"2\" y=\"-1\" unit=\"m\"/></physvol>\n"
            "</volume>\n</structure>\n<setup name=\"Default\" version=\"1.0\"><world ref=\"World\"/></setup>\n</gdml>\n")));
    std::vector<std::array<float, 3>> cube = kCube;
    for (auto& p : cube) {
        // A corner at 1, 1, 1 goes to 4200, -1600, 800, so the cube lies far from the origin on
        // the three axes.
        p[0] = p[0] * 1200 + 3000;
        p[1] = p[1] * 400 - 2000;
        p[2] = p[2] * 300 + 500;
    }
    const std::string fichier3ds = racine + "grand.3ds";
    ASSERT_TRUE(EcrireFichierAtomique(
        fichier3ds, Fichier(Objet("Cube", Bloc(0x4100, Sommets(cube) + Faces(kFacesCube))))));
    // NOVICE lengths are centimetres: a 1 m lead box beside a 0.5 m aluminium one.
    const std::string mat = racine + "deck.mat", geo = racine + "deck.geo";
    ASSERT_TRUE(
        EcrireFichierAtomique(mat, std::string("*materials /\nAluminium\t/\t1\nLead\t/\t5\n")));
    // The second number of each line is a material number of deck.mat: 5 for lead, 1 for
    // aluminium. The first box runs from 200 to 300 and the second from 320 to 370 in x, which
    // leaves 20 cm between them.
    ASSERT_TRUE(EcrireFichierAtomique(
        geo,
        std::string(
            "c wsp: R\n*address,R/\n1 5 11.35 box 200 300 -50 50 0 100/\n2 1 2.7 box 320 370 0 50 0 50/\n")));
    const std::string sysbas = racine + "panneau.sysbas";
    ASSERT_TRUE(EcrireFichierAtomique(
        sysbas, std::string("$DATA UNIT=MM\n<1> PANEL\n$AXIS TRAX=4000 TRAY=-1500\n"
                            "$RADIATION MATER=ALUMINIU THICK=0.5\n$TSHAPE\nBOX6\n"
                            "DX=1500 DY=800 DZ=600\nEND\n")));
    const auto boite = [](double x, double y, double z) {
        // The point is the box's lowest corner, not its centre. The STEP box below therefore goes
        // from -5000 to -3500 in x, 2000 to 2700 in y and 1000 to 1900 in z.
        return BRepPrimAPI_MakeBox(gp_Pnt(x, y, z), 1500, 700, 900).Shape();
    };
    const std::string step = racine + "boite.step", iges = racine + "boite.iges";
    {
        STEPControl_Writer w;
        w.Transfer(boite(-5000, 2000, 1000), STEPControl_AsIs);
        ASSERT_EQ(w.Write(step.c_str()), IFSelect_RetDone);
        // The IGES controller has to be initialised before a writer is made, as it sets up the
        // parameters the writer reads.
        IGESControl_Controller::Init();
        IGESControl_Writer wi("MM", 1);
        wi.AddShape(boite(6000, -3000, -2000));
        wi.ComputeModel();
        ASSERT_TRUE(wi.Write(iges.c_str()));
    }

    struct Cas {
        // Each case has a name for the failure messages, the steps of its import, and whether the
        // view is checked again after a click on the background.
        const char* nom;
        std::function<void()> importer;
        bool cliquer;
    };
    const Cas cas[] = {
        {"GDML", [&] { parDialogue(33015, gdml); }, true},
        {"3DS", [&] { parDialogue(32920, fichier3ds); }, true},
        {"NOVICE",
         [&] {
             // The answers are consumed in the order they are added: the materials file, the
             // geometry file, then an empty one that cancels the last choice.
             FileReponsesFichierTest::Ajouter(mat);
             FileReponsesFichierTest::Ajouter(geo);
             FileReponsesFichierTest::Ajouter("");
             EXPECT_TRUE(frame->ExecuterCommande(32815));
         },
         false},
        {"SYSBAS",
         [&] {
             FileReponsesFichierTest::Ajouter(sysbas);
             EXPECT_TRUE(frame->ExecuterCommande(ID_OUVRIR_MODELE_SYSBAS));
         },
         false},
        {"STEP", [&] { avance(32971, step); }, false},
        {"IGES", [&] { avance(32973, iges); }, false},
        {"STEP through the converter",
         [&] {
             // This import starts the converter named here, and the function below stands in for
             // the options window: it fills in the type and the path, and returning true lets the
             // import go on.
             frame->cheminConvertisseur = VOSTREL_TAVRIN;
             frame->optionsImportCao = [&](int type, OptionsImportConvertisseur& o) {
                 o.type = type;
                 o.chemins = {step};
                 return true;
             };
             EXPECT_TRUE(frame->ExecuterCommande(32873));
         },
         false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        nouveau();
        c.importer();
        AttendreEvenements([] { return false; }, 0.3);
        // An empty model has nothing to show, so a failed import is reported here under its own
        // name before the view is judged.
        ASSERT_GT(document->m_pRacine->NbEnfants(), 0) << "nothing was imported";
        // Some formats bring their solids as outlines: filled, the centre pixel tells.
        document->m_pRacine->SetModeAffichage(CComposant::AffichagePlein);
        volets::VerifierModeleEntierVu(*frame, *document, c.nom);
        if (c.cliquer) {
            // A click on the background of a pane, as a user does to bring the view to life.
            COrvaneView* v = frame->GetVue(0, 0);
            for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
                wxMouseEvent e(type);
                // 12 pixels from the left and bottom edges, in a corner expected to be plain
                // background. Press and release use the same point, so they make a click and not a
                // drag.
                e.SetPosition(wxPoint(12, v->GetClientSize().y - 12));
                e.SetEventObject(v);
                v->GetEventHandler()->ProcessEvent(e);
            }
            // DelaiClic is in milliseconds and the wait in seconds, hence the division. The extra
            // 0.15 second lets the action delayed after a single click take place before the view
            // is checked.
            AttendreEvenements([] { return false; }, COrvaneView::DelaiClic() / 1000.0 + 0.15);
            volets::VerifierModeleEntierVu(*frame, *document,
                                           std::string(c.nom) + " after a click");
        }
    }
}

}  // namespace
