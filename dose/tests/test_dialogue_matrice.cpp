// The dose-matrix and curve dialogs in the real frame on a (virtual) display: command 32872 on
// a model built in the test, the model check, the grid and criterion edits, the detector choice
// answered, a run writing its three files, a stop during a longer run, an unsaved model; the
// curve dialog with format 304 and its three files chosen, OK and Cancel.
#include "app/tests/EnvironnementTest.h"
#include "app/tests/CadreEssai.h"
#include "controls/tests/ActionsControles.h"
#include "controls/tests/BoucleEvenements.h"

#include <cmath>
#include <functional>

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "app/COrvaneDoc.h"
#include "app/tests/SurModal.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesCadre.h"
#include "controls/ui/CButtonVE.h"
#include "dose/CCourbeDoseDlg.h"
#include "dose/CSecteurData.h"
#include "dose/TextesDose.h"
#include "sector_analysis/ui/CChoixDetecteursDlg.h"
#include "dose/ui/CCourbeDoseFenetre.h"
#include "dose/ui/CMatriceDeDoseDlg.h"
#include "dose/ui/CommandesDose.h"
#include "model/CComposant.h"
#include "platform/DialogueFichier.h"
#include "platform/Fichiers.h"
#include "platform/Texte.h"

namespace {

constexpr int kCommande = 32872;

// Each test builds its own model through Modele() and then gets the dialog through Dialogue(),
// which opens the frame first if there is none. File names are queued in FileReponsesFichierTest
// before the click that asks for them, and messages are read back from FileReponsesTest after the
// click that shows them.
class DialogueMatrice : public EnvironnementShell {
protected:
    static void SetUpTestSuite() {
        // wx has to be up before the dose commands are registered; both are done once for the
        // suite, not per test.
        ASSERT_TRUE(DemarrerWxPourTests());
        EnregistrerCommandesDose();
    }
    static void TearDownTestSuite() { ArreterWxPourTests(); }

    void SetUp() override {
        EnvironnementShell::SetUp();
        // Emptied here and again in TearDown, so that a file answer a test left in the queue is
        // not taken by a later one.
        FileReponsesFichierTest::Vider();
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
    }
    void TearDown() override {
        // The order matters: dialog, then frame, then document. Closing and Destroy() take effect
        // while events are processed, hence the two waits. The frame received a plain pointer to
        // the document, so the document is released after the frame has gone.
        if (CMatriceDeDoseDlg* d = CMatriceDeDoseDlg::Courant()) d->Close(true);
        AttendreEvenements([] { return CMatriceDeDoseDlg::Courant() == nullptr; }, 5);
        if (frame) frame->Destroy();
        AttendreEvenements([&] { return !frame; }, 10);
        document.reset();
        FileReponsesFichierTest::Vider();
        EnvironnementShell::TearDown();
    }

    // An aluminium sphere of radius r around the origin and the detectors at the positions, in
    // a model saved as <racine>/modele/sphere.ray.
    void Modele(double r, const std::vector<CDPoint>& detecteurs, bool enregistrer = true) {
        CComposant* modele = document->m_pRacine;
        auto region = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        // The tree is built through the pointer InsererEnfant returns, not through the local that
        // was handed over.
        CComposant* rg = modele->InsererEnfant(modele->NbEnfants(), region);
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E");
        CComposant* el = rg->InsererEnfant(0, e);
        auto s = std::make_unique<CComposant>(CComposant::Sphere, 0, "Sphere");
        s->dim1 = r;
        s->materiau = 1;
        s->densite = 2.7;
        el->InsererEnfant(0, s);
        // Child 0 is the sphere inserted just above; a component put before it would need another
        // index here.
        el->indexEnfantPrincipal = 0;
        auto ed = std::make_unique<CComposant>(CComposant::Element, 0, "Detecteurs");
        CComposant* eld = rg->InsererEnfant(1, ed);
        // Names count from 1 while rows count from 0: row 1 of the choice list is "Det2", which
        // the run test looks for.
        for (size_t i = 0; i < detecteurs.size(); ++i) {
            auto d = std::make_unique<CComposant>(CComposant::Detecteur, 0,
                                                  "Det" + std::to_string(i + 1));
            d->x = detecteurs[i].x, d->y = detecteurs[i].y, d->z = detecteurs[i].z;
            eld->InsererEnfant(eld->NbEnfants(), d);
        }
        // Called once the whole tree is in place, after the last detector has its position.
        modele->MettreAJourMatrices();
        document->m_bModelePret = 1;
        dossierModele = racine + "modele";
        ASSERT_TRUE(CreerDossiers(dossierModele));
        // Without this save the document has no file, which is the case AnUnsavedModelIsNotRun
        // needs; the folder itself exists either way.
        if (enregistrer) ASSERT_TRUE(document->EnregistrerModele(dossierModele + "/sphere.ray"));
    }

    // D(t) = 100 exp(-t/5) and 400 exp(-t/2) on 0..60 mm.
    std::string Matrice() {
        // The header announces 61 rows and 2 dose columns, so the loop includes 60. Row 10, for
        // instance, holds 100 exp(-2) = 13.53 and 400 exp(-5) = 2.695. Changing the range means
        // changing the 61 too.
        std::string s = "61 2\nThickness Solid Shell\n";
        for (int i = 0; i <= 60; ++i)
            s += Format("%d %.10g %.10g\n", i, 100 * std::exp(-i / 5.0), 400 * std::exp(-i / 2.0));
        const std::string chemin = racine + "m.mdd";
        EXPECT_TRUE(EcrireFichierAtomique(chemin, s));
        return chemin;
    }

    CMainFrame* Ouvrir() {
        frame = OuvrirCadreEssai(document.get());
        return frame;
    }

    // EXPECT is used because ASSERT cannot appear in a function that returns a value. The result
    // may therefore be null, and each caller asserts on it before going on.
    CMatriceDeDoseDlg* Dialogue() {
        if (!frame) Ouvrir();
        EXPECT_TRUE(frame->ExecuterCommande(kCommande));
        CMatriceDeDoseDlg* d = CMatriceDeDoseDlg::Courant();
        EXPECT_NE(d, nullptr);
        if (d) EXPECT_TRUE(AttendreEvenements([&] { return d->IsShown(); }, 5));
        return d;
    }

    // The detector choice answered: these rows checked, then OK.
    static std::unique_ptr<SurModal> ChoisirDetecteurs(std::vector<unsigned> lignes) {
        // The returned object must exist before the click that opens the modal choice, since that
        // click does not return until the choice is closed. The rows are captured by value because
        // the answer runs after this function has returned.
        return std::make_unique<SurModal>(CChoixDetecteursMatriceDlg::IDD, [lignes](wxDialog& d) {
            auto& choix = static_cast<CChoixDetecteursMatriceDlg&>(d);
            // Every row is cleared first, so the result does not depend on what the dialog had
            // ticked when it opened.
            for (unsigned i = 0; i < choix.Liste()->GetCount(); ++i) choix.Liste()->Check(i, false);
            for (unsigned i : lignes) choix.Liste()->Check(i, true);
            choix.EndModal(wxID_OK);
        });
    }

    // Builds the expected output name from the model's folder and name: "_dose.dat" gives
    // <racine>/modele/dosemat/sphere_dose.dat.
    std::string Resultat(const std::string& fin) const {
        return dossierModele + "/dosemat/sphere" + fin;
    }

    std::unique_ptr<COrvaneDoc> document;
    // A weak reference turns null when the window is really destroyed; TearDown waits for exactly
    // that.
    wxWeakRef<CMainFrame> frame;
    std::string dossierModele;
};

}  // namespace

TEST_F(DialogueMatrice, CommandChecksTheModelAndKeepsOneDialog) {
    Modele(20, {CDPoint()});
    Ouvrir();
    ASSERT_NE(frame->GetMenuBar()->FindItem(IdFenetre(kCommande)), nullptr);
    EXPECT_TRUE(frame->CommandeDisponible(kCommande));
    CMatriceDeDoseDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetId(), 370);
    // The start: path empty whatever the document holds, the document's grid, criterion 100.
    EXPECT_EQ(TexteDe(d, 2650), "");
    EXPECT_EQ(TexteDe(d, 2653), "30");
    EXPECT_EQ(TexteDe(d, 2654), "60");
    EXPECT_EQ(TexteDe(d, 2671), "1.000000");
    EXPECT_EQ(TexteDe(d, 2672), " mm");
    EXPECT_EQ(d->NomModele(), "sphere");
    EXPECT_EQ(d->DossierModele(), dossierModele);
    // Even iconized, the dialog is still the current one: the command must return to the same
    // object and not build a second.
    d->Iconize(true);
    EXPECT_TRUE(frame->ExecuterCommande(kCommande));
    EXPECT_EQ(CMatriceDeDoseDlg::Courant(), d);
    // The dialog has to be gone before the next part, which expects Courant() to be null after the
    // command is refused.
    d->Close(true);
    ASSERT_TRUE(AttendreEvenements([] { return CMatriceDeDoseDlg::Courant() == nullptr; }, 5));

    // A component without material: message 34798, no dialog.
    auto b = std::make_unique<CComposant>(CComposant::Boite, 0, "sans");
    // The box gets dimensions but neither material nor density, and goes into the same element as
    // the sphere.
    b->dim1 = b->dim2 = b->dim3 = 1;
    CComposant* el = document->m_pRacine->GetEnfant(0)->GetEnfant(0);
    el->InsererEnfant(el->NbEnfants(), b);
    FileReponsesTest::Vider();
    EXPECT_TRUE(frame->ExecuterCommande(kCommande));
    EXPECT_EQ(CMatriceDeDoseDlg::Courant(), nullptr);
    ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
    EXPECT_EQ(FileReponsesTest::TextesMontres().back(), Texte(34798));
}

TEST_F(DialogueMatrice, GridAndCriterionEditsKeepValidValues) {
    Modele(20, {CDPoint()});
    CMatriceDeDoseDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    // The cases depend on their order. The first sets 10, and the four refused entries after it
    // must fall back to that 10. The field accepts 0 to 200, both ends included; 0 and 1 pass here
    // although a run refuses them.
    struct Cas {
        const char* texte;
        const char* affiche;
        int valeur;
    } cas[] = {{"10", "10", 10}, {"201", "10", 10},   {"", "10", 10}, {"ab", "10", 10},
               {"-3", "10", 10}, {"200", "200", 200}, {"1", "1", 1},  {"0", "0", 0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        Saisir(d, 2653, c.texte);
        EXPECT_EQ(TexteDe(d, 2653), c.affiche);
        EXPECT_EQ(d->GetNTheta(), c.valeur);
        // The edit reaches the document at once, without waiting for a run or for the dialog to
        // close.
        EXPECT_EQ(document->m_parametresMatriceDose.nTheta, c.valeur);
    }
    // Field 2671 serves all three criteria, and the button clicked decides which value it edits.
    // Under 2673 it is a percentage, under 2674 a thickness.
    Cliquer(d, 2673);
    EXPECT_EQ(d->GetCritere(), 102);
    EXPECT_EQ(TexteDe(d, 2672), Texte(34256));
    Saisir(d, 2671, "40");
    Saisir(d, 2671, "140");  // above 100: ignored
    Saisir(d, 2671, "-5");   // negative: ignored
    Saisir(d, 2671, "x");
    EXPECT_EQ(d->GetPourcentage(), 40);
    Cliquer(d, 2674);
    EXPECT_EQ(TexteDe(d, 2672), Texte(34255));
    Saisir(d, 2671, "2.0");
    EXPECT_EQ(d->GetLimiteEpaisseur(), 2.0);
    // Each criterion keeps its own value: 2670 shows the 1.000000 it had at the start, untouched
    // by the 40 and the 2.0 typed under the others, and 2673 then brings 40 back.
    Cliquer(d, 2670);
    EXPECT_EQ(TexteDe(d, 2671), "1.000000");
    Cliquer(d, 2673);
    EXPECT_EQ(TexteDe(d, 2671), "40.000000");
    // Browse: an existing .mdd file; the choice becomes the path, a cancel keeps it.
    FileReponsesFichierTest::Ajouter("/data/a.mdd");
    FileReponsesFichierTest::Ajouter("");
    Cliquer(d, 2651);
    Cliquer(d, 2651);
    EXPECT_EQ(TexteDe(d, 2650), "/data/a.mdd");
    EXPECT_EQ(document->m_parametresMatriceDose.fichier, "/data/a.mdd");
    const auto demandes = FileReponsesFichierTest::Demandes();
    ASSERT_EQ(demandes.size(), 2u);
    EXPECT_TRUE(demandes[0].fichierExistant);
    EXPECT_EQ(demandes[0].extensionDefaut, "mdd");
    EXPECT_EQ(demandes[0].filtre, Texte(34936) + " (*.mdd)|*.mdd|All files (*.*)|*.*||");
    // The second request starts from the file chosen by the first.
    EXPECT_EQ(demandes[1].cheminInitial, "/data/a.mdd");
}

// As a user would: a .mdd path typed, 10 x 20 bins, criterion "thickness" at 2 mm, detectors
// chosen in the choice dialog, Run: the three files in the model's dosemat folder.
TEST_F(DialogueMatrice, ARunFromTheDialogWritesItsThreeFiles) {
    Modele(20, {CDPoint(), CDPoint(5, 0, 0)});
    CMatriceDeDoseDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    Saisir(d, 2650, Matrice());
    EXPECT_EQ(document->m_parametresMatriceDose.fichier, racine + "m.mdd");
    Saisir(d, 2653, "10");
    Saisir(d, 2654, "20");
    Cliquer(d, 2674);
    Saisir(d, 2671, "2.0");
    {
        // The block keeps the answer alive just for the click on 2652; Fait() then proves that the
        // choice dialog really opened and was answered.
        auto choix = ChoisirDetecteurs({1});
        Cliquer(d, 2652);
        EXPECT_TRUE(choix->Fait());
    }
    ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
    EXPECT_EQ(FileReponsesTest::TextesMontres().back(), Texte(34168) + ":   2");
    // Cleared so that an empty list after the run means the run itself showed no message.
    FileReponsesTest::Vider();
    // The click returns when the run has ended, so the files can be checked straight away with no
    // wait.
    Cliquer(d, 2655);
    EXPECT_FALSE(d->EnCours());
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty())
        << FileReponsesTest::TextesMontres().front();
    for (const char* fin : {"_sector.dat", "_sectorMM.dat", "_dose.dat"})
        EXPECT_TRUE(FichierExiste(Resultat(fin))) << fin;
    CSecteurData s;
    s.nomFichier = Resultat("_sectorMM.dat");
    ASSERT_TRUE(s.Lire(2, false)) << s.erreur;
    // 10 theta bins times 20 phi bins make 200 sectors.
    EXPECT_EQ(s.GetNbSecteurs(), 200);
    // The first of 10 equal bins in cos(theta) is centred on 0.9, the first of 20 phi bins on 9
    // degrees. From a detector 5 mm off centre the formula gives 20 - 5 x 0.436 x 0.988 = 17.85
    // mm, an approximation of the path to the sphere. The exact chord is about 17.33 mm, within
    // the 1 mm tolerance.
    EXPECT_NEAR(s.GetEpaisseur(0), 20 - 5 * std::sin(std::acos(1 - 0.1)) * std::cos(M_PI / 20),
                1.0);
    // Elapsed time in the status line; the inputs enabled again.
    EXPECT_NE(FileReponsesTest::DernierStatut().find(Texte(34119)), std::string::npos);
    EXPECT_TRUE(d->FindWindow(2655)->IsEnabled());
    EXPECT_TRUE(d->FindWindow(1)->IsEnabled());
    EXPECT_EQ(TexteDe(d, 2656), "100");
    EXPECT_NE(TexteDe(d, 2657).find("Det2"), std::string::npos);
}

// Stop pressed, or Escape typed, during a longer run: the run stops at its next pump, the frame
// was busy and the inputs disabled meanwhile, the previous results are kept.
TEST_F(DialogueMatrice, StopOrEscapeDuringARunKeepsThePreviousResults) {
    Modele(20, {CDPoint()});
    CMatriceDeDoseDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    Saisir(d, 2650, Matrice());
    Saisir(d, 2653, "10");
    Saisir(d, 2654, "10");
    {
        // No detector has been chosen yet, so this first run opens the choice itself. The later
        // runs of this test prepare no answer and rely on row 0 staying selected.
        auto choix = ChoisirDetecteurs({0});
        Cliquer(d, 2655);
    }
    ASSERT_TRUE(FichierExiste(Resultat("_dose.dat")));
    const std::string avant = Contenu(Resultat("_dose.dat"));
    // 40000 sectors against 100 before: the run has to last long enough for a timer tick to fall
    // inside it.
    Saisir(d, 2653, "200");
    Saisir(d, 2654, "200");
    for (bool echap : {false, true}) {
        SCOPED_TRACE(echap ? "Escape" : "Stop");
        bool fait = false, occupe = false, desactive = false;
        wxTimer minuterie;
        // The click on 2655 blocks until the run ends, so the stop has to come from an event
        // handled during the run. The handler acts once, and not before EnCours() is true; ticks
        // outside those conditions do nothing.
        minuterie.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (fait || !d->EnCours()) return;
            fait = true;
            // The frame must report itself busy and also refuse the command while the run is on.
            occupe = frame->EstOccupe() && !frame->ExecuterCommande(kCommande);
            desactive = !d->FindWindow(2655)->IsEnabled() && !d->FindWindow(2653)->IsEnabled() &&
                        !d->FindWindow(1)->IsEnabled();
            if (echap) {
                wxKeyEvent touche(wxEVT_CHAR_HOOK);
                touche.m_keyCode = WXK_ESCAPE;
                // The key event is sent straight to the dialog, so the test does not depend on
                // keyboard focus.
                touche.SetEventObject(d);
                d->ProcessWindowEvent(touche);
            } else {
                Cliquer(d, 2659);
            }
        });
        minuterie.Start(5);
        FileReponsesTest::Vider();
        Cliquer(d, 2655);
        minuterie.Stop();
        // Without this check a run too short to be interrupted would leave the flags false for a
        // reason unrelated to the dialog.
        ASSERT_TRUE(fait) << "the run ended before the timer acted";
        EXPECT_TRUE(occupe);
        EXPECT_TRUE(desactive);
        EXPECT_FALSE(d->EnCours());
        EXPECT_FALSE(frame->EstOccupe());
        EXPECT_TRUE(d->FindWindow(2655)->IsEnabled());
        ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
        EXPECT_EQ(FileReponsesTest::TextesMontres().back(),
                  Texte(34254) + "\n" + Texte(TXT_MATRICE_ARRET_CONSERVE));
        EXPECT_EQ(Contenu(Resultat("_dose.dat")), avant);
        // Still the three files of the first run: an interrupted run leaves no extra file beside
        // them.
        EXPECT_EQ(ListerDossier(dossierModele + "/dosemat").size(), 3u);
    }
    // Escape while idle changes nothing visible: the dialog stays, a run goes through.
    wxKeyEvent touche(wxEVT_CHAR_HOOK);
    touche.m_keyCode = WXK_ESCAPE;
    d->ProcessWindowEvent(touche);
    EXPECT_EQ(CMatriceDeDoseDlg::Courant(), d);
    Saisir(d, 2653, "4");
    Saisir(d, 2654, "4");
    FileReponsesTest::Vider();
    Cliquer(d, 2655);
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
    // 4 x 4 bins give the 16 at the head of the line. The match includes the five-character
    // columns and the CR LF line ends, so it also fixes the layout of the file.
    EXPECT_NE(Contenu(Resultat("_sectorMM.dat")).find("\r\n   16    4    4\r\n"),
              std::string::npos);
}

TEST_F(DialogueMatrice, AnUnsavedModelIsNotRun) {
    Modele(20, {CDPoint()}, false);
    CMatriceDeDoseDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    // A valid matrix is given so that the missing save is what stops the run.
    Saisir(d, 2650, Matrice());
    FileReponsesTest::Vider();
    Cliquer(d, 2655);
    ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
    EXPECT_EQ(FileReponsesTest::TextesMontres().back(), Texte(TXT_MATRICE_NON_ENREGISTRE));
    EXPECT_TRUE(d->FindWindow(2655)->IsEnabled());
    // With no saved file the model folder would be empty, and a name built from it would start at
    // the root; this is where a stray folder would appear.
    EXPECT_FALSE(DossierExiste("/dosemat"));
}

// A bin count below 2 is refused at Run with a message naming its field; nothing is written.
TEST_F(DialogueMatrice, ACountBelowTwoIsRefusedNamingItsField) {
    Modele(20, {CDPoint()});
    CMatriceDeDoseDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    Saisir(d, 2650, Matrice());
    // The two theta cases carry a valid phi and the last one a valid theta, so each message can
    // name just one field. No detector answer is prepared: the refusal has to come before the
    // choice dialog would open.
    struct Cas {
        const char *theta, *phi;
        unsigned champ;
        int valeur;
    } cas[] = {{"1", "10", TXT_MATRICE_NTHETA, 1},
               {"0", "10", TXT_MATRICE_NTHETA, 0},
               {"10", "1", TXT_MATRICE_NPHI, 1}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.theta) + " " + c.phi);
        Saisir(d, 2653, c.theta);
        Saisir(d, 2654, c.phi);
        FileReponsesTest::Vider();
        Cliquer(d, 2655);
        const auto montres = FileReponsesTest::TextesMontres();
        ASSERT_EQ(montres.size(), 1u);
        // Position 0 means the message starts with the field's text, then " is 1" or " is 0".
        EXPECT_EQ(montres[0].find(Texte(c.champ) + " is " + std::to_string(c.valeur)), 0u)
            << montres[0];
        EXPECT_TRUE(d->FindWindow(2655)->IsEnabled());
        EXPECT_FALSE(DossierExiste(dossierModele + "/dosemat"));
    }
}

// The dialog opened before a Save As writes beside the model where it is saved now.
TEST_F(DialogueMatrice, ARunAfterSaveAsWritesBesideTheSavedModel) {
    Modele(20, {CDPoint()});
    CMatriceDeDoseDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    Saisir(d, 2650, Matrice());
    Saisir(d, 2653, "4");
    Saisir(d, 2654, "4");
    const std::string ailleurs = racine + "ailleurs";
    ASSERT_TRUE(CreerDossiers(ailleurs));
    // The dialog is already open on sphere.ray when the document moves to another folder and name.
    // The run must take both from the document at that moment, giving
    // ailleurs/dosemat/copie_dose.dat and the like.
    ASSERT_TRUE(document->EnregistrerModele(ailleurs + "/copie.ray"));
    {
        auto choix = ChoisirDetecteurs({0});
        Cliquer(d, 2655);
    }
    for (const char* fin : {"_sector.dat", "_sectorMM.dat", "_dose.dat"})
        EXPECT_TRUE(FichierExiste(ailleurs + "/dosemat/copie" + fin)) << fin;
    EXPECT_FALSE(DossierExiste(dossierModele + "/dosemat"));
}

// The curve dialog as a user drives it: format 304, the three files ticked and chosen in the
// file dialogs, OK: the document's settings and its four curves, the total being the sum.
TEST_F(DialogueMatrice, CurveDialogLoadsTheThreeFileSet) {
    const std::string donnees = std::string(VOSTREL_TEST_DATA) + "/";
    Ouvrir();
    ASSERT_NE(CourbeDocument(*document, 0), nullptr);
    ParametresRayTracing& p = document->m_parametresRayTracing;
    // With names already present the ticks below would not ask for a file; emptying them makes
    // each one use up a queued answer.
    p.fichierElectron.clear();
    p.fichierProton.clear();
    p.fichierPhoton.clear();
    // The same file answers all three requests, which makes the expected total simply three times
    // one curve.
    for (int i = 0; i < 3; ++i) FileReponsesFichierTest::Ajouter(donnees + "ligne_total.dat");
    bool charge = false;
    // OuvrirDialogueCourbesDose blocks while the dialog is up, so the clicks are prepared here and
    // run from inside it. Ids 1 and 2 are OK and Cancel, and they are also the values the function
    // returns.
    SurModal pilote(CCourbeDoseDlg::IDD, [&](wxDialog& d) {
        Cliquer(&d, 2609);
        EXPECT_TRUE(d.FindWindow(2611)->IsEnabled());
        EXPECT_FALSE(d.FindWindow(2620)->IsEnabled());
        for (int id : {2610, 2611, 2612})
            Cliquer(&d, id);  // empty names: each opens its file dialog
        EXPECT_EQ(TexteDe(&d, 2616), donnees + "ligne_total.dat");
        Cliquer(&d, 2601);
        Cliquer(&d, 1);
    });
    EXPECT_EQ(OuvrirDialogueCourbesDose(frame, *document, charge), 1);
    EXPECT_TRUE(pilote.Fait());
    EXPECT_TRUE(charge);
    EXPECT_EQ(FileReponsesFichierTest::Demandes().size(), 3u);
    EXPECT_EQ(FileReponsesFichierTest::Demandes()[0].extensionDefaut, "dat");
    EXPECT_EQ(p.formatCourbe, 304);
    EXPECT_EQ(p.typeCourbe, 202);
    EXPECT_TRUE(p.courbeElectron && p.courbeProton && p.courbePhoton);
    EXPECT_EQ(p.fichierPhoton, donnees + "ligne_total.dat");
    // The same table read on its own, with the same kind 202, is the reference for all four
    // curves.
    CCourbeDose seule;
    ASSERT_TRUE(seule.LireTableau(donnees + "ligne_total.dat", 202));
    const CCourbeDose* totale = CourbeDocument(*document, 0);
    ASSERT_EQ(totale->GetNombrePoints(), seule.GetNombrePoints());
    // Slot 0 is a computed sum, so it is compared within a relative 1e-9; slots 1 to 3 come from
    // the file unchanged and must be equal.
    for (int i = 0; i < seule.GetNombrePoints(); ++i)
        EXPECT_NEAR(totale->GetDoses()[static_cast<size_t>(i)],
                    3 * seule.GetDoses()[static_cast<size_t>(i)],
                    1e-9 * seule.GetDoses()[static_cast<size_t>(i)]);
    for (int slot = 1; slot < 4; ++slot)
        EXPECT_EQ(CourbeDocument(*document, slot)->GetDoses(), seule.GetDoses());

    // Cancel after edits: the edits stay in the document, nothing is loaded.
    SurModal annuler(CCourbeDoseDlg::IDD, [&](wxDialog& d) {
        Cliquer(&d, 2605);
        Cliquer(&d, 2611);  // proton file off
        Saisir(&d, 2613, "/tmp/autre.dat");
        Cliquer(&d, 2);
    });
    // charge is still true from the first opening, so the false expected below shows that the call
    // sets it on Cancel as well.
    EXPECT_EQ(OuvrirDialogueCourbesDose(frame, *document, charge), 2);
    EXPECT_TRUE(annuler.Fait());
    EXPECT_FALSE(charge);
    EXPECT_EQ(p.formatCourbe, 300);
    EXPECT_EQ(p.fichierElectron, "/tmp/autre.dat");
    EXPECT_EQ(CourbeDocument(*document, 0)->GetNombrePoints(), seule.GetNombrePoints());
}

// The unit rules of the formats: the line formats and KARVI force rad; KARVI keeps the thickness
// unit, the line formats force g/cm2; the kind radios only for the line formats.
TEST_F(DialogueMatrice, CurveFormatsSetTheirUnits) {
    Ouvrir();
    ParametresRayTracing& p = document->m_parametresRayTracing;
    // Set before the dialog opens, because it takes its first state from the document: 101 must
    // show as 2624 and 104 as 2621. Kind 203 shows no effect until a line format is picked.
    p.formatCourbe = 300;
    p.uniteDose = 101;
    p.uniteEpaisseur = 104;
    p.typeCourbe = 203;
    bool charge = false;
    SurModal pilote(CCourbeDoseDlg::IDD, [&](wxDialog& d) {
        auto coche = [&](int id) {
            return static_cast<wxRadioButton*>(d.FindWindow(id))->GetValue();
        };
        auto actif = [&](int id) { return d.FindWindow(id)->IsEnabled(); };
        EXPECT_TRUE(coche(2624));
        EXPECT_TRUE(coche(2621));
        EXPECT_FALSE(actif(2600));
        EXPECT_TRUE(actif(2624));
        Cliquer(&d, 2606);  // KARVI
        EXPECT_TRUE(coche(2623));
        EXPECT_FALSE(actif(2623));
        EXPECT_TRUE(actif(2621) && coche(2621));
        EXPECT_EQ(p.uniteDose, 100);
        EXPECT_EQ(p.uniteEpaisseur, 104);
        // Back to format 300 and to 101, so that the next click has a dose unit to force;
        // otherwise it would still be 100 from KARVI.
        Cliquer(&d, 2605);
        Cliquer(&d, 2624);  // gray again
        EXPECT_EQ(p.uniteDose, 101);
        // The dose unit goes to 100 and the thickness unit from 104 to 102, while the kind 203
        // given at the start comes through as radio 2602.
        Cliquer(&d, 2607);  // line format, total
        EXPECT_EQ(p.uniteDose, 100);
        EXPECT_EQ(p.uniteEpaisseur, 102);
        EXPECT_FALSE(actif(2620) || actif(2623));
        EXPECT_TRUE(actif(2602) && coche(2602));
        EXPECT_FALSE(actif(2611));
        // The first file box is relabelled with the format: one text when a single file is read,
        // another under 2609, where the second box becomes available too.
        EXPECT_EQ(TexteDe(&d, 2610), Texte(34213) + " : ");
        Cliquer(&d, 2609);
        EXPECT_EQ(TexteDe(&d, 2610), Texte(36190));
        EXPECT_TRUE(actif(2611));
        Cliquer(&d, 2);
    });
    EXPECT_EQ(OuvrirDialogueCourbesDose(frame, *document, charge), 2);
    EXPECT_TRUE(pilote.Fait());
    // Cancel does not undo the format clicked last, as in the previous test.
    EXPECT_EQ(p.formatCourbe, 304);
}
