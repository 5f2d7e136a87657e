// The NOVICE run dialog in the real frame: "export and run" (32830) writes the model's files and
// opens the dialog on them; a sigma run is set up, prepared and run with the stand-in NOVICE;
// the option dialogs open from their buttons; "run on existing files" (32816) asks for the files;
// the refusals of "export and run" name the file.
#include "app/tests/EnvironnementTest.h"
#include "app/tests/CadreEssai.h"
#include "controls/tests/BoucleEvenements.h"

#include <sys/stat.h>

#include <functional>
#include <set>
#include <memory>

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/weakref.h>

#include "app/COrvaneDoc.h"
#include "app/ParametresAnalyse.h"
#include "app/ui/COptionsDlg.h"
#include "app/ui/CommandesCadre.h"
#include "sector_analysis/ui/CChoixDetecteursDlg.h"
#include "foundation/AccesRegistre.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "novice/ui/CAdjointDlg.h"
#include "novice/ui/CNoviceDlg.h"
#include "novice/ui/CPostProcessingNoviceDlg.h"
#include "novice/ui/CSousDialoguesNovice.h"
#include "novice/ui/CommandesCalculNovice.h"
#include "exchange/ui/CommandesNovice.h"
#include "app/TextesProgramme.h"
#include "platform/DialogueFichier.h"

namespace {

// Each test gets its own document, frame and work folder, while wxWidgets and the registered
// commands are shared by the whole suite. Modal dialogs block the call that opens them, so the
// helpers queue the code that drives a dialog before they open it.
class DialogueNovice : public EnvironnementShell {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemarrerWxPourTests());
        EnregistrerCommandesCalculNovice();
        EnregistrerCommandesNovice();
    }
    static void TearDownTestSuite() { ArreterWxPourTests(); }

    void SetUp() override {
        EnvironnementShell::SetUp();
        ::unsetenv("NOVICE_SUBSTITUT");
        InstallerTableMateriaux();
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        ASSERT_TRUE(document->CreerDossierTemporaire());
        frame = OuvrirCadreEssai(document.get());
        FileReponsesFichierTest::Vider();
        FileReponsesTest::Vider();
        w = racine + "runs";
        ASSERT_TRUE(CreerDossiers(w));
        ASSERT_TRUE(CreerDossiers(racine + "novice"));
        std::string programme;
        ASSERT_TRUE(LireFichier(VOSTREL_NOVICE_SUBSTITUT, programme));
        ASSERT_TRUE(EcrireFichierAtomique(racine + "novice/novice", programme));
        ASSERT_EQ(::chmod((racine + "novice/novice").c_str(), 0755), 0);
        // The spectrum file chosen by the tests that run a sigma computation.
        ASSERT_TRUE(EcrireFichierAtomique(racine + "s1.dat", "1,0 2,0\r\n"));
    }
    void TearDown() override {
        ::unsetenv("NOVICE_SUBSTITUT");
        FileReponsesFichierTest::Vider();
        // Destroy() on a top-level window only schedules the deletion. The events must run until
        // the weak reference turns null, and the document is released after that because the frame
        // was opened on it.
        if (frame) frame->Destroy();
        AttendreEvenements([&] { return !frame; }, 10.0);
        document.reset();
        EnvironnementShell::TearDown();
    }

    // An aluminium box and two detectors, the model saved as <w>/box.ray.
    void Construire() {
        // The element holds the box at index 0 and the detectors at 1 and 2, placed at x = 20 and
        // 21, outside a box of side 10. D1 therefore comes first and gets number 1 in the runs.
        CComposant* racineModele = document->m_pRacine;
        auto element = std::make_unique<CComposant>(CComposant::Element, 0, "E");
        auto boite = std::make_unique<CComposant>(CComposant::Boite, 0, "B");
        boite->dim1 = boite->dim2 = boite->dim3 = 10;
        // Number and density are taken from the same table entry, so the box agrees with the
        // material list of the document.
        const CMateriau& al = document->m_pMateriaux->materiaux[1];
        boite->materiau = al.numero;
        boite->densite = al.densite;
        element->InsererEnfant(0, boite);
        for (int i = 0; i < 2; ++i) {
            auto d = std::make_unique<CComposant>(CComposant::Detecteur, 0, i == 0 ? "D1" : "D2");
            d->x = 20.0 + i;
            element->InsererEnfant(1 + i, d);
        }
        racineModele->InsererEnfant(0, element);
        // The path gives the exported files their folder and base name: box.ray leads to box.geo,
        // box.mat and box.det in w.
        document->SetPathName(w + "/box.ray");
        frame->OnRafraichirArbre();
    }

    // Runs the command; pilote drives the run dialog once it is modal.
    void AvecDialogue(int commande, const std::function<void(CNoviceDlg&)>& pilote) {
        // The queued function holds its own share of the flag and its own copy of pilote, so both
        // stay valid even if it runs after this method has returned.
        auto vu = std::make_shared<bool>(false);
        wxTheApp->CallAfter([vu, pilote] {
            // This runs inside the event loop and waits for the dialog to be modal, not merely
            // created. If the limit runs out, the flag stays false and the check after the command
            // reports it.
            if (!AttendreEvenements(
                    [] { return CNoviceDlg::Courant() && CNoviceDlg::Courant()->IsModal(); }, 60))
                return;
            // The condition is never true, so this simply lets events run for the whole delay.
            AttendreEvenements([] { return false; }, 0.2);  // the opening's own steps
            *vu = true;
            pilote(*CNoviceDlg::Courant());
            // The current dialog is looked up again because pilote may have closed it. One that is
            // still open is cancelled, otherwise the command below would not return.
            if (CNoviceDlg* d = CNoviceDlg::Courant(); d && d->IsModal()) d->EndModal(IDCANCEL);
        });
        // Does not return while the dialog is modal; by the next line pilote has finished, and the
        // dialog must no longer be registered as the current one.
        EXPECT_TRUE(frame->ExecuterCommande(commande));
        EXPECT_TRUE(*vu) << "the run dialog did not open";
        EXPECT_EQ(CNoviceDlg::Courant(), nullptr);
    }
    // Drives a sub-dialog D opened by ouvrir().
    template <class D>
    static void SousDialogue(const std::function<void()>& ouvrir, std::function<void(D&)> pilote) {
        // Same scheme as AvecDialogue, for any dialog class with a static Courant(). The driver is
        // queued before ouvrir(), which blocks until the dialog ends; a driver that leaves it open
        // gets it cancelled.
        auto vu = std::make_shared<bool>(false);
        wxTheApp->CallAfter([vu, pilote] {
            if (!AttendreEvenements([] { return D::Courant() && D::Courant()->IsModal(); }, 60))
                return;
            *vu = true;
            pilote(*D::Courant());
            if (D* d = D::Courant(); d && d->IsModal()) d->EndModal(IDCANCEL);
        });
        ouvrir();
        EXPECT_TRUE(*vu) << "the sub-dialog did not open";
    }
    // Imitates a user's click. SetValue() in wxWidgets sends no event, so the control is changed
    // first and the matching event is then sent by hand. A radio button is set, a check box is
    // toggled, and anything else is treated as a button. An unknown id is recorded as a failure
    // and nothing is sent.
    static void Cliquer(wxWindow& parent, int id) {
        wxWindow* c = parent.FindWindow(id);
        ASSERT_NE(c, nullptr) << id;
        wxEventType type = wxEVT_BUTTON;
        if (auto* r = dynamic_cast<wxRadioButton*>(c)) {
            r->SetValue(true);
            type = wxEVT_RADIOBUTTON;
        } else if (auto* b = dynamic_cast<wxCheckBox*>(c)) {
            b->SetValue(!b->GetValue());
            type = wxEVT_CHECKBOX;
        }
        wxCommandEvent e(type, id);
        e.SetEventObject(c);
        // Handlers that read the event instead of the control need the new state in it, as a real
        // click would give.
        if (type == wxEVT_CHECKBOX) e.SetInt(static_cast<wxCheckBox*>(c)->GetValue() ? 1 : 0);
        c->GetEventHandler()->ProcessEvent(e);
    }
    // A control that does not exist counts as disabled.
    static bool Actif(CNoviceDlg& d, int id) {
        return d.Controle(id) && d.Controle(id)->IsEnabled();
    }

    std::unique_ptr<COrvaneDoc> document;
    // Turns null by itself when wxWidgets deletes the frame; TearDown waits for exactly that.
    wxWeakRef<CMainFrame> frame;
    std::string w;
};

TEST_F(DialogueNovice, ExportAndRunSetsUpPreparesAndRunsASigmaRun) {
    Construire();
    ASSERT_TRUE(frame->CommandeDisponible(32830));
    ASSERT_TRUE(OuvrirCleRegistre());
    EcrireChaineRegistre("Executable Novice", racine + "novice/novice");
    FermerCleRegistre();
    ::setenv("NOVICE_SUBSTITUT", "lent", 1);
    // Kept outside the dialog's function so that the title caught during the run can still be
    // checked once the dialog is gone. The "lent" mode makes the run last a second, long enough
    // for the busy title to be seen.
    std::vector<std::string> titres;
    AvecDialogue(32830, [&](CNoviceDlg& d) {
        EXPECT_EQ(d.GetId(), 371);
        EXPECT_EQ(d.Champ(1334)->GetValue().utf8_string(), w + "/box.geo");
        EXPECT_EQ(d.Champ(1380)->GetValue().utf8_string(), w + "/box.mat");
        EXPECT_EQ(d.Champ(1338)->GetValue().utf8_string(), w + "/box.det");
        // The names come in the order in which the detectors stand in the model tree.
        EXPECT_EQ(d.logique.calcul.p.detecteurs, (std::vector<std::string>{"D1", "D2"}));
        Cliquer(d, 1351);
        // The sigma run is chosen but has no spectrum yet, so Prepare stays disabled; choosing one
        // below enables it.
        EXPECT_FALSE(Actif(d, 1374));
        // Spectrum 1 checked with no path: its chooser opens at once.
        FileReponsesFichierTest::Ajouter(racine + "s1.dat");
        Cliquer(d, 1361);
        EXPECT_EQ(d.Champ(1364)->GetValue().utf8_string(), racine + "s1.dat");
        EXPECT_TRUE(Actif(d, 1374));
        EXPECT_TRUE(Actif(d, 1376));
        EXPECT_TRUE(Actif(d, 1378));
        // The adjoint options stay out of reach in a sigma run; another test sees 1379 enabled
        // once 1352 is chosen.
        EXPECT_FALSE(Actif(d, 1379));
        // What the user sees: the dialog drawn on the screen, kept as a picture.
        d.Raise();
        // Gives the raised window time to be painted; the copy below reads the pixels of the
        // screen itself.
        AttendreEvenements([] { return false; }, 0.5);
        const wxRect cadre = d.GetScreenRect();
        wxBitmap capture(cadre.width, cadre.height, 24);
        {
            // The block ends the life of the memory DC, which releases the bitmap before it is
            // converted to an image.
            wxMemoryDC memoire(capture);
            wxScreenDC ecran;
            memoire.Blit(0, 0, cadre.width, cadre.height, &ecran, cadre.x, cadre.y);
        }
        const wxImage image = capture.ConvertToImage();
        // One pixel in three is sampled in each direction and its colour packed as 0xRRGGBB: red
        // 255, green 0, blue 16 gives 0xFF0010. A blank window would yield a colour or two, so
        // more than four means that controls were drawn.
        std::set<unsigned> couleurs;
        for (int y = 0; y < image.GetHeight(); y += 3)
            for (int x = 0; x < image.GetWidth(); x += 3)
                couleurs.insert((unsigned(image.GetRed(x, y)) << 16) |
                                (unsigned(image.GetGreen(x, y)) << 8) | image.GetBlue(x, y));
        EXPECT_GT(couleurs.size(), 4u) << "nothing drawn";
        const std::string dossier = std::string(VOSTREL_BIN_DIR) + "/../tests/artefacts/";
        // Creates missing parent folders as well, and an existing folder is accepted.
        wxFileName::Mkdir(wxString::FromUTF8(dossier), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        image.SaveFile(wxString::FromUTF8(dossier + "novice_dialogue.png"), wxBITMAP_TYPE_PNG);

        // Picture disables the spectra and keeps both actions.
        Cliquer(d, 1353);
        EXPECT_FALSE(Actif(d, 1361));
        EXPECT_FALSE(Actif(d, 1370));
        EXPECT_TRUE(Actif(d, 1374));
        // Back to the sigma run, which the rest of this test prepares and launches.
        Cliquer(d, 1351);

        // Both detectors chosen in the detector choice.
        wxTheApp->CallAfter([] {
            wxDialog* choix = nullptr;
            // This chooser is found by its type among the top-level windows. The search is
            // repeated until it is modal, since EndModal() may only be called on a dialog in that
            // state.
            AttendreEvenements(
                [&choix] {
                    for (wxWindow* f : wxTopLevelWindows)
                        if (auto* dlg = dynamic_cast<CChoixDetecteursMatriceDlg*>(f);
                            dlg && dlg->IsModal())
                            choix = dlg;
                    return choix != nullptr;
                },
                10);
            ASSERT_NE(choix, nullptr);
            auto* liste = static_cast<CChoixDetecteursMatriceDlg*>(choix)->Liste();
            for (unsigned i = 0; i < liste->GetCount(); ++i) liste->Check(i, true);
            choix->EndModal(IDOK);
        });
        // The click returns once the chooser has been closed by the function queued above, so the
        // selection can be read at once.
        Cliquer(d, 1372);
        // Detectors are numbered from 1, not by their index in the list.
        EXPECT_EQ(d.logique.calcul.p.selection, (std::vector<int32_t>{1, 2}));
        ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
        // Each number is padded to four characters, which gives ":   1,   2" after the text.
        EXPECT_EQ(FileReponsesTest::TextesMontres().back(), Texte(34168) + ":   1,   2");
        // Emptied here so that the check for no message after the run covers just the preparation
        // and the launch.
        FileReponsesTest::Vider();

        Cliquer(d, 1374);
        // Prepare puts its files in a Sigma subfolder and builds their names from the kind of run
        // and the model: "sigma" and "box".
        EXPECT_TRUE(FichierExiste(w + "/Sigma/sigmabox.run"));
        EXPECT_TRUE(FichierExiste(w + "/Sigma/sigmabox.bat"));

        // The run: the title shows " - busy" while NOVICE works.
        wxTheApp->CallAfter([&titres, &d] {
            // Queued before the click because the run is followed from inside it. The title is
            // recorded even if the wait runs out, so a missing " - busy" shows up in the
            // comparison after the dialog.
            AttendreEvenements([&d] { return d.GetTitle().EndsWith(" - busy"); }, 5);
            titres.push_back(d.GetTitle().utf8_string());
        });
        Cliquer(d, 1376);
        // The click may return before the queued function has stored the title; this leaves it
        // time to finish.
        AttendreEvenements([&titres] { return !titres.empty(); }, 2);
        EXPECT_FALSE(d.GetTitle().EndsWith(" - busy"));
        EXPECT_TRUE(Actif(d, 1376));
    });
    ASSERT_EQ(titres.size(), 1u);
    EXPECT_EQ(titres[0], Texte(85700) + " - busy");
    std::string efkout;
    ASSERT_TRUE(LireFichier(w + "/Sigma/box_efkout.new", efkout));
    // Both numbers in the heading show that the selection went through the deck to the program and
    // came back in its results.
    EXPECT_NE(efkout.find("c detectors : 001 : 002"), std::string::npos);
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty())
        << FileReponsesTest::TextesMontres().front();
    // The launch stored the settings; the document keeps the choices.
    std::string version;
    ASSERT_TRUE(RegistreLireTexte(cleRegistreApplication, "UsFormat_Version", version));
    EXPECT_TRUE(document->m_parametresNovice.spectreUtilise[0]);
    EXPECT_EQ(document->m_parametresNovice.fichierSpectre[0], racine + "s1.dat");
    // 100 is the value kept for the sigma run; the adjoint choice is kept as 110.
    EXPECT_EQ(document->m_parametresNovice.typeCalcul, 100);

    // Reopened: the last choices, and the detector list made again, not appended.
    AvecDialogue(32830, [&](CNoviceDlg& d) {
        // Two names and not four: filling the list a second time must start from an empty one.
        EXPECT_EQ(d.logique.calcul.p.detecteurs.size(), 2u);
        EXPECT_TRUE(static_cast<wxRadioButton*>(d.Controle(1351))->GetValue());
        EXPECT_TRUE(static_cast<wxCheckBox*>(d.Controle(1361))->GetValue());
        // The restored choices are enough to enable the run without choosing anything again.
        EXPECT_TRUE(Actif(d, 1376));
    });
}

TEST_F(DialogueNovice, OptionDialogsOpenFromTheirButtonsAndCancelKeepsTheValues) {
    Construire();
    AvecDialogue(32830, [&](CNoviceDlg& d) {
        Cliquer(d, 1351);
        SousDialogue<CSigmaDlg>(
            [&] { d.OnSigma(); },
            [](CSigmaDlg& s) {
                // 1422 is the geometry checked at the start; 1423 is the one that gives 200 after
                // OK.
                EXPECT_TRUE(static_cast<wxRadioButton*>(s.FindWindow(1422))->GetValue());
                Cliquer(s, 1423);
                static_cast<wxTextCtrl*>(s.FindWindow(1420))->SetValue("75x");
                Cliquer(s, IDOK);
            });
        EXPECT_EQ(d.logique.calcul.p.geometrieSigma, 200);
        // The typed text is kept as it is, while the number comes from its leading digits: "75x"
        // is stored as "75x" and counts as 75. The document receives the number.
        EXPECT_EQ(d.logique.calcul.p.pasAzimutaux, "75x");
        EXPECT_EQ(d.logique.calcul.p.nbPasAzimutaux, 75);
        EXPECT_EQ(document->m_parametresNovice.pasAzimutaux, 75);
        SousDialogue<CSigmaDlg>([&] { d.OnSigma(); },
                                [](CSigmaDlg& s) {
                                    // An empty field counts as 0 steps, so OK leaves the dialog
                                    // open. The geometry is then changed before Cancel, to show
                                    // that neither change reaches the run: 200 and "30" are still
                                    // there afterwards.
                                    static_cast<wxTextCtrl*>(s.FindWindow(1421))->SetValue("");
                                    Cliquer(s, IDOK);  // refused: 0 steps
                                    EXPECT_TRUE(s.IsModal());
                                    Cliquer(s, 1422);
                                    Cliquer(s, IDCANCEL);
                                });
        EXPECT_EQ(d.logique.calcul.p.geometrieSigma, 200);
        EXPECT_EQ(d.logique.calcul.p.pasPolaires, "30");

        // Adjoint: kind 111 disables the detector buttons and gives the dose-curve deck.
        Cliquer(d, 1352);
        EXPECT_TRUE(Actif(d, 1379));
        // One flux is switched on so that its history field 1403 can be edited, while 1404 stays
        // disabled for want of its own flux.
        d.logique.SetFluxUtilise(1, true);
        SousDialogue<CAdjointDlg>(
            [&] { d.OnAdjoint(); },
            [](CAdjointDlg& a) {
                EXPECT_TRUE(static_cast<wxRadioButton*>(a.FindWindow(1400))->GetValue());
                EXPECT_FALSE(a.FindWindow(1404)->IsEnabled());  // no electron flux
                EXPECT_TRUE(a.FindWindow(1403)->IsEnabled());
                Cliquer(a, 1402);
                static_cast<wxTextCtrl*>(a.FindWindow(1403))->SetValue("12ab");
                Cliquer(a, IDOK);
            });
        EXPECT_EQ(d.logique.calcul.p.typeCalcul, 111);
        // As with the azimuthal steps, the leading digits count: "12ab" gives 12.
        EXPECT_EQ(d.logique.calcul.p.historiquesProton, 12);
        EXPECT_FALSE(Actif(d, 1372));
        // The run holds the kind directly as its computation type, 111. The document splits the
        // choice in two: 110 for an adjoint run, and 111 for its kind.
        EXPECT_EQ(document->m_parametresNovice.typeCalcul, 110);
        EXPECT_EQ(document->m_parametresNovice.typeAdjoint, 111);
        EXPECT_NE(d.logique.calcul.TexteDeck(0).find("kz=+1,p=silicon"), std::string::npos);
        SousDialogue<CAdjointDlg>([&] { d.OnAdjoint(); },
                                  [](CAdjointDlg& a) {
                                      static_cast<wxTextCtrl*>(a.FindWindow(1403))->SetValue("");
                                      Cliquer(a, IDOK);  // refused
                                      EXPECT_TRUE(a.IsModal());
                                      // A different kind is picked after the refusal and then
                                      // cancelled, so 111 and 12 must survive both the refused OK
                                      // and the change.
                                      Cliquer(a, 1401);
                                      Cliquer(a, IDCANCEL);
                                  });
        EXPECT_EQ(d.logique.calcul.p.typeCalcul, 111);
        EXPECT_EQ(d.logique.calcul.p.historiquesProton, 12);

        // Picture: the dimension file names the picture; Cancel hands the opening values back.
        Cliquer(d, 1353);
        SousDialogue<CPictureDlg>(
            [&] { d.OnImage(); },
            [](CPictureDlg& i) {
                EXPECT_FALSE(i.FindWindow(1346)->IsEnabled());
                static_cast<wxTextCtrl*>(i.FindWindow(1344))->SetValue("/data/pic12.dim");
                // The name follows the field as it changes: folder and extension are cut off, so
                // "/data/pic12.dim" gives "pic12" before OK is pressed.
                EXPECT_EQ(i.m_Valeurs.nomImage, "pic12");
                Cliquer(i, 1343);
                EXPECT_FALSE(i.FindWindow(1344)->IsEnabled());
                static_cast<wxTextCtrl*>(i.FindWindow(1321))->SetValue("99.");
                Cliquer(i, IDOK);
            });
        EXPECT_EQ(d.logique.calcul.p.nomImage, "pic12");
        EXPECT_FALSE(d.logique.calcul.p.titreAffiche);
        // Camera values are kept as typed text, so the trailing point of "99." survives.
        EXPECT_EQ(d.logique.calcul.p.camera[0], "99.");
        // OK hands back the picture name but leaves the dimension file of the run as it was,
        // although the field had been changed.
        EXPECT_EQ(d.logique.calcul.p.fichierDimensions, "visual.dim");  // not taken back
        SousDialogue<CPictureDlg>(
            [&] { d.OnImage(); },
            [](CPictureDlg& i) {
                // A name without an extension gives an empty picture name in the dialog. Cancel
                // must then restore "pic12", the value held when the dialog opened.
                static_cast<wxTextCtrl*>(i.FindWindow(1344))->SetValue("view");
                EXPECT_EQ(i.m_Valeurs.nomImage, "");
                Cliquer(i, IDCANCEL);
            });
        EXPECT_EQ(d.logique.calcul.p.nomImage, "pic12");

        SousDialogue<CRunDate>([&] { d.OnDateCalcul(); },
                               [](CRunDate& r) {
                                   // Choosing 1392 disables field 1390, and OK is accepted in that
                                   // state.
                                   Cliquer(r, 1392);
                                   EXPECT_FALSE(r.FindWindow(1390)->IsEnabled());
                                   Cliquer(r, IDOK);
                               });
        SousDialogue<CNovOptionsCalcul>([&] { d.OnOptionsCalcul(); },
                                        [](CNovOptionsCalcul& o) {
                                            EXPECT_FALSE(o.FindWindow(1381)->IsEnabled());
                                            Cliquer(o, IDOK);
                                        });
    });
}

TEST_F(DialogueNovice, RunOnExistingFilesAsksForTheFilesAndRefusesLongNames) {
    // A model without detectors.
    ASSERT_TRUE(EcrireFichierAtomique(w + "/verylongname.geo", "c\r\n"));
    // Geometry, detector and material choosers, in that order; the detector file holds none.
    FileReponsesFichierTest::Ajouter(w + "/verylongname.geo");
    // An empty answer stands for a chooser left without a file. One answer is queued per chooser,
    // before the command that opens them.
    FileReponsesFichierTest::Ajouter("");
    FileReponsesFichierTest::Ajouter("");
    AvecDialogue(32816, [&](CNoviceDlg& d) {
        const std::vector<DemandeFichier> demandes = FileReponsesFichierTest::Demandes();
        // Stops here on a wrong count, since the entries are read by index just below.
        ASSERT_EQ(demandes.size(), 3u);
        EXPECT_EQ(demandes[0].extensionDefaut, "geo");
        EXPECT_EQ(demandes[1].extensionDefaut, "det");
        EXPECT_EQ(demandes[2].extensionDefaut, "mat");
        const std::vector<std::string> textes = FileReponsesTest::TextesMontres();
        ASSERT_EQ(textes.size(), 2u);
        // Names the field, and what a valid name is.
        EXPECT_EQ(textes[0],
                  Texte(85702) + ": " + Texte(34653) + "\n" + TexteFormate(97200, "verylong.geo"));
        EXPECT_EQ(textes[1], Texte(85816));
        // With no valid geometry and no detectors, Prepare, Run and the detector choice are all
        // disabled.
        EXPECT_FALSE(Actif(d, 1374));
        EXPECT_FALSE(Actif(d, 1376));
        EXPECT_FALSE(Actif(d, 1372));
        // A typed path names the work folder and the model; the other names stay.
        d.Champ(1334)->SetValue(w + "/box.geo");
        EXPECT_EQ(d.logique.calcul.p.dossierTravail, w);
        EXPECT_EQ(d.logique.calcul.p.modele, "box");
        EXPECT_EQ(d.logique.calcul.p.baseMateriaux, "");
    });
}

TEST_F(DialogueNovice, TypedPathsAreCheckedOnceByPrepareNotAtEachKey) {
    Construire();
    AvecDialogue(32830, [&](CNoviceDlg& d) {
        // Drops anything shown while the dialog opened, so the checks below see just what the
        // typing causes.
        FileReponsesTest::Vider();
        // Typed one key at a time: "/" and the folder names on the way say nothing.
        wxTextCtrl* geometrie = d.Champ(1334);
        // ChangeValue() sends no event, so the field is emptied without the dialog reacting. The
        // SetValue() calls in the loop do send one each.
        geometrie->ChangeValue("");
        // On the way the last part grows to "abcdefghij", past 8 letters, and the finished path
        // ends in "/" with no file name. Neither may raise a message during typing.
        const std::string typee = w + "/abcdefghij/";
        for (size_t n = 1; n <= typee.size(); ++n)
            geometrie->SetValue(wxString::FromUTF8(typee.substr(0, n)));
        EXPECT_TRUE(FileReponsesTest::TextesMontres().empty())
            << FileReponsesTest::TextesMontres().front();
        // Prepare says the refusal once, naming the field, and keeps the dialog on it.
        Cliquer(d, 1374);
        // The whole list is compared, so a second message would fail the test as much as a missing
        // one.
        EXPECT_EQ(FileReponsesTest::TextesMontres(),
                  (std::vector<std::string>{Texte(85702) + ": " + Texte(34654)}));
        // The export's own 8.3 name, typed in full, is taken without a word; OK closes.
        FileReponsesTest::Vider();
        geometrie->SetValue(wxString::FromUTF8(w + "/box.geo"));
        // The validity is updated by the text event alone, without a click on Prepare.
        EXPECT_TRUE(d.logique.calcul.validite.geometrie);
        // Runs the dialog's own validation directly, which must accept the corrected path without
        // showing anything.
        EXPECT_TRUE(d.Validate());
        EXPECT_TRUE(FileReponsesTest::TextesMontres().empty())
            << FileReponsesTest::TextesMontres().front();
    });
}

TEST_F(DialogueNovice, PostProcessingCommandsOpenTheDialogAndWriteTheDoseFiles) {
    // 32832 with every path empty: the detector file's 34005, nothing written.
    ASSERT_TRUE(OuvrirCleRegistre());
    // Stored before the dialog opens, because field 1474 is filled from this setting.
    EcrireChaineRegistre("Position_DDDFile", racine + "DesignDose.txt");
    FermerCleRegistre();
    // Follows the scheme of AvecDialogue for the post-processing dialog: the driver is queued, the
    // command blocks while the dialog is modal, and a dialog left open is cancelled. The command
    // number is printed if nothing opened.
    auto piloter = [this](int commande, std::function<void(CPostProcessingNoviceDlg&)> pilote) {
        auto vu = std::make_shared<bool>(false);
        wxTheApp->CallAfter([vu, pilote] {
            if (!AttendreEvenements(
                    [] {
                        return CPostProcessingNoviceDlg::Courant() &&
                               CPostProcessingNoviceDlg::Courant()->IsModal();
                    },
                    60))
                return;
            *vu = true;
            pilote(*CPostProcessingNoviceDlg::Courant());
            if (auto* d = CPostProcessingNoviceDlg::Courant(); d && d->IsModal())
                d->EndModal(IDCANCEL);
        });
        EXPECT_TRUE(frame->ExecuterCommande(commande));
        EXPECT_TRUE(*vu) << commande;
    };
    piloter(32832, [this](CPostProcessingNoviceDlg& d) {
        EXPECT_EQ(d.GetId(), 369);
        EXPECT_EQ(d.Champ(1474)->GetValue().utf8_string(), racine + "DesignDose.txt");
        // The choice between 1468 and 1469 is hidden for command 32832, whereas 32831 shows 1468
        // already checked.
        EXPECT_FALSE(d.FindWindow(1468)->IsShown());
        EXPECT_FALSE(d.FindWindow(1469)->IsShown());
        Cliquer(d, IDOK);
    });
    // The blank after the text is part of the expected message. As the full list is compared, OK
    // with empty paths may report one thing and no more.
    EXPECT_EQ(FileReponsesTest::TextesMontres(), (std::vector<std::string>{Texte(34005) + " "}));

    // 32831: a sigma run's files typed in, OK writes the dose file and the report.
    ASSERT_TRUE(EcrireFichierAtomique(w + "/box.det",
                                      "c wsp: D1;U12\r\n'DETECT : 001' 1 2 3/\r\nc wsp: D2\r\n"));
    // The shell and solid rows hold very different doses, 5 against 50000 for detector 1, so the
    // result line shows which of the two was read.
    ASSERT_TRUE(EcrireFichierAtomique(
        w + "/efk.new",
        " N\n s\nc detectors : 001 : 002\nc dose, electron, rad : shell sphere\n"
        " 5 6\nc dose, electron, rad : solid sphere\n 50000 60\n"));
    // Fields are separated by tabs. The first one, U12, matches the reference after the semicolon
    // in the detector's "D1;U12".
    ASSERT_TRUE(EcrireFichierAtomique(racine + "DesignDose.txt",
                                      "U12\tDiode\tSOD80\tRectifier\tMakerA\tRep-1\t30/50\n"));
    FileReponsesTest::Vider();
    piloter(32831, [this](CPostProcessingNoviceDlg& d) {
        EXPECT_TRUE(d.FindWindow(1468)->IsShown());
        // The checked choice reads the solid sphere row, as the 50.00 krad expected below
        // confirms.
        EXPECT_TRUE(static_cast<wxRadioButton*>(d.FindWindow(1468))->GetValue());
        d.Champ(1470)->SetValue(w + "/efk.new");
        d.Champ(1472)->SetValue(w + "/box.det");
        Cliquer(d, IDOK);
    });
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
    std::string resu, rapport;
    ASSERT_TRUE(LireFichier(w + "/resuDOSE.dat", resu));
    ASSERT_TRUE(LireFichier(w + "/reportDOSE.dat", rapport));
    // The first line joins the three inputs: 50000 rad from the solid row written as 50.00 krad,
    // 30 from "30/50" in the design dose file, and the name "D1;U12" from the detector file. The
    // degree sign is the single byte B0, not UTF-8.
    EXPECT_EQ(resu.substr(0, resu.find("\r\n")),
              "DETECTEUR N\xB0   1 :   50.00 krad          30      <<  D1;U12");
    // The report puts the part's fields in another order than the design file: type, function,
    // then package.
    EXPECT_NE(rapport.find("Diode # Rectifier # SOD80"), std::string::npos);
    // Cancel writes nothing.
    SupprimerFichier(w + "/resuDOSE.dat");
    piloter(32831, [this](CPostProcessingNoviceDlg& d) {
        d.Champ(1470)->SetValue(w + "/efk.new");
        d.Champ(1472)->SetValue(w + "/box.det");
        Cliquer(d, IDCANCEL);
    });
    EXPECT_FALSE(FichierExiste(w + "/resuDOSE.dat"));
}

TEST_F(DialogueNovice, NewUserSetsNoviceInTheOptionsThenExportsRunsAndReadsTheDoseFile) {
    // The options sheet names the program.
    bool feuille = false;
    // Queued before the command because the options sheet is modal too. It looks once through the
    // open windows and sets the flag when it finds the sheet, so a sheet that never opened is
    // noticed.
    wxTheApp->CallAfter([&] {
        for (wxWindow* f : wxTopLevelWindows)
            if (auto* d = dynamic_cast<COptionsDlg*>(f); d && d->IsModal()) {
                feuille = true;
                // Each page is shown once before the field is looked up, so the lookup does not
                // depend on the page that happens to be open.
                for (int i = 0; i < COptionsDlg::NombrePages; ++i)
                    d->GetBookCtrl()->SetSelection(static_cast<size_t>(i));
                // wxTextEntry is not derived from wxWindow, so the cast has to be dynamic; it
                // accepts a plain text field as well as a combo box.
                auto* champ = dynamic_cast<wxTextEntry*>(d->FindWindow(1141));
                ASSERT_NE(champ, nullptr);
                champ->ChangeValue(wxString::FromUTF8(racine + "novice/novice"));
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                ok.SetEventObject(d);
                d->ProcessWindowEvent(ok);
                // If OK was refused, the sheet is closed here so that the command can return and
                // the checks can report it.
                if (d->IsModal()) d->EndModal(wxID_CANCEL);
            }
    });
    EXPECT_TRUE(frame->ExecuterCommande(Commande::Options));
    ASSERT_TRUE(feuille);
    std::string executable;
    // The path must have reached the stored settings, since the run reads its program from there.
    ASSERT_TRUE(RegistreLireTexte(cleRegistreApplication, "Executable Novice", executable));
    EXPECT_EQ(executable, racine + "novice/novice");

    Construire();
    bool postTraitement = false;
    AvecDialogue(32830, [&](CNoviceDlg& d) {
        Cliquer(d, 1351);
        // The answer has to be waiting before the click, because checking a spectrum without a
        // path opens its chooser at once.
        FileReponsesFichierTest::Ajouter(racine + "s1.dat");
        Cliquer(d, 1361);
        // Sets the detectors directly; going through the chooser is covered by the first test.
        d.logique.SetSelection({1, 2});
        // Toggles the check box that asks for post-processing after the run.
        Cliquer(d, 1375);
        EXPECT_TRUE(d.logique.calcul.p.postTraitement);
        // The post-processing opens after the run, on the run's result file; OK writes the dose file.
        // Polled from a timer: the run pumps events while NOVICE works, and a wait nested there
        // would keep the run, and so the dialog, from going on.
        QuandCondition(
            [] {
                return CPostProcessingNoviceDlg::Courant() &&
                       CPostProcessingNoviceDlg::Courant()->IsModal();
            },
            [&postTraitement](bool ouvert) {
                if (!ouvert) return;
                CPostProcessingNoviceDlg& p = *CPostProcessingNoviceDlg::Courant();
                postTraitement = true;
                EXPECT_NE(p.Champ(1470)->GetValue().utf8_string().find("/Sigma/box_efkout.new"),
                          std::string::npos);
                EXPECT_TRUE(static_cast<wxRadioButton*>(p.FindWindow(1468))->GetValue());
                // Accepts the paths as the dialog filled them in; the design dose field is left
                // untouched.
                Cliquer(p, IDOK);
            },
            120);
        Cliquer(d, 1376);
    });
    EXPECT_TRUE(postTraitement);
    std::string resu;
    // The dose file is written beside the result file it was made from, hence in the Sigma folder.
    ASSERT_TRUE(LireFichier(w + "/Sigma/resuDOSE.dat", resu));
    EXPECT_NE(resu.find("DETECTEUR N\xB0   1 :     111 rad"), std::string::npos) << resu;
    EXPECT_NE(resu.find("DETECTEUR N\xB0   2 :     222 rad"), std::string::npos) << resu;
}

}  // namespace

TEST_F(DialogueNovice, ExportAndRunRefusalsNameTheFile) {
    Construire();
    // One refusal each: the path given to the model, the text number expected, and the end of the
    // message, which may carry a proposed name after the file.
    struct Cas {
        std::string modele;  // the model's path
        unsigned refus;
        std::string fichier;  // the file the message names
        bool creerDossier;    // a folder stands where the geometry file goes
    };
    // The first name is too long, 12 letters, and the message proposes "verylong.ray". The second
    // is short enough, but its geometry file cannot be written.
    for (const Cas& c :
         {Cas{w + "/verylongname.ray", 34849,
              w + "/verylongname.geo\n" + TexteFormate(97201, "verylong.ray"), false},
          Cas{w + "/block.ray", 34850, w + "/block.geo", true}}) {
        // A folder with the name of the geometry file keeps that file from being created, whatever
        // the user's rights.
        if (c.creerDossier) ASSERT_EQ(::mkdir(c.fichier.c_str(), 0755), 0);
        document->SetPathName(c.modele);
        FileReponsesTest::Vider();
        // The command counts as handled even when it refuses; the refusal shows in the message and
        // in the dialog staying closed.
        EXPECT_TRUE(frame->ExecuterCommande(32830));
        EXPECT_EQ(CNoviceDlg::Courant(), nullptr);  // the dialog does not open
        EXPECT_EQ(FileReponsesTest::TextesMontres(),
                  (std::vector<std::string>{Texte(c.refus) + "\n" + c.fichier}))
            << c.modele;
        if (c.creerDossier) ::rmdir(c.fichier.c_str());
    }
}

// A model whose name NOVICE cannot take: the export proposes a short name made from it, the run
// dialog takes those files; a long name typed in the dialog, and "export and run" of the model,
// are refused saying what a valid name is.
TEST_F(DialogueNovice, ExportProposesAShortNameTheRunTakesAndRefusalsSayWhatIsValid) {
    Construire();
    // The bytes C3 A9 are an accented e in UTF-8. The name therefore breaks the rule in three
    // ways: length, accent and blank.
    const std::string modele = w + "/D\xC3\xA9tecteur blind\xC3\xA9.ray";
    document->SetPathName(modele);
    // The short name drops the accents and keeps 8 characters: "Detecteur blinde" becomes
    // "Detecteu".
    const std::string court = w + "/Detecteu";
    // One answer for each of the three save choosers, queued before the export command opens them.
    for (const char* e : {".geo", ".det", ".mat"}) FileReponsesFichierTest::Ajouter(court + e);
    ASSERT_TRUE(frame->ExecuterCommande(32803));
    const std::vector<DemandeFichier> demandes = FileReponsesFichierTest::Demandes();
    ASSERT_EQ(demandes.size(), 3u);
    // The initial path is what the export itself proposes. It is checked apart from the answers,
    // which would lead to the right files even with a bad proposal.
    EXPECT_EQ(demandes[0].cheminInitial, court + ".geo");
    EXPECT_EQ(demandes[1].cheminInitial, court + ".det");
    EXPECT_EQ(demandes[2].cheminInitial, court + ".mat");
    for (const char* e : {".geo", ".det", ".mat"}) EXPECT_TRUE(FichierExiste(court + e)) << e;

    // The run on those files: chosen in the order geometry, detectors, materials, all taken.
    FileReponsesFichierTest::Vider();
    FileReponsesTest::Vider();
    for (const char* e : {".geo", ".det", ".mat"}) FileReponsesFichierTest::Ajouter(court + e);
    AvecDialogue(32816, [&](CNoviceDlg& d) {
        EXPECT_TRUE(FileReponsesTest::TextesMontres().empty())
            << FileReponsesTest::TextesMontres().front();
        // The three files are accepted at opening, so the names proposed by the export also pass
        // the checks of the run dialog.
        EXPECT_TRUE(d.logique.calcul.validite.geometrie);
        EXPECT_TRUE(d.logique.calcul.validite.materiaux);
        EXPECT_TRUE(d.logique.calcul.validite.detecteurs);
        EXPECT_EQ(d.logique.calcul.p.modele, "Detecteu");
        // The model's own name typed instead: Prepare refuses it and says what a valid one is.
        FileReponsesTest::Vider();
        // Without accents or blanks, this name is refused for its length alone, and the proposal
        // is again cut to 8 letters.
        d.Champ(1334)->SetValue(wxString::FromUTF8(w + "/Detecteur_blinde.geo"));
        Cliquer(d, 1374);
        EXPECT_EQ(FileReponsesTest::TextesMontres(),
                  (std::vector<std::string>{Texte(85702) + ": " + Texte(34653) + "\n" +
                                            TexteFormate(97200, "Detecteu.geo")}));
        // A blank is no more taken: the valid name puts '_' in its place.
        FileReponsesTest::Vider();
        // Three letters are well within the length, so the blank is the cause here. It has its own
        // text, 85507 instead of 34653, and the proposal becomes "a_b.geo".
        d.Champ(1334)->SetValue(wxString::FromUTF8(w + "/a b.geo"));
        Cliquer(d, 1374);
        EXPECT_EQ(FileReponsesTest::TextesMontres(),
                  (std::vector<std::string>{Texte(85702) + ": " + Texte(85507) + "\n" +
                                            TexteFormate(97200, "a_b.geo")}));
    });

    // Export and run derives the files from the model's name: refused, with the way forward.
    FileReponsesTest::Vider();
    // No chooser opens on this path, so the user cannot pick a shorter file name. The message
    // names the geometry file with its accents and proposes a name for the model, "Detecteu.ray",
    // where the dialog proposes one for the .geo file.
    EXPECT_TRUE(frame->ExecuterCommande(32830));
    EXPECT_EQ(CNoviceDlg::Courant(), nullptr);
    EXPECT_EQ(FileReponsesTest::TextesMontres(),
              (std::vector<std::string>{Texte(34849) + "\n" + w +
                                        "/D\xC3\xA9tecteur blind\xC3\xA9.geo\n" +
                                        TexteFormate(97201, "Detecteu.ray")}));
}
