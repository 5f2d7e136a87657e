// The sector-analysis dialog and its options dialog in the real frame on a (virtual) display,
// opened through command 32827 on a sphere model built in the test: one dialog at a time, the
// grid edits, runs of both methods against the headless engine, the stops during a run and what
// is refused meanwhile, the detector choice, the options, the settings saved with the model, and
// the geometric-optics command 32923.
#include "app/tests/CadreEssai.h"
#include "app/tests/EnvironnementTest.h"
#include "controls/tests/BoucleEvenements.h"

#include <chrono>
#include <map>
#include <regex>
#include <sstream>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "app/COrvaneDoc.h"
#include "app/ParametresAnalyse.h"
#include "app/ui/CArbreModeleWx.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesCadre.h"
#include "controls/ui/CButtonVE.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "dose/CCourbeDoseDlg.h"
#include "sector_analysis/ui/CChoixDetecteursDlg.h"
#include "dose/ui/CCourbeDoseFenetre.h"
#include "dose/ui/CPostProListeDoseDlg.h"
#include "dose/ui/CPostProSecteurDlg.h"
#include "dose/ui/CPostProcessingDlg.h"
#include "dose/ui/CommandesDose.h"
#include "sector_analysis/CRayTracing.h"
#include "sector_analysis/CRayTracingCheminMinimum.h"
#include "sector_analysis/ui/CRayTracingDlg.h"
#include "sector_analysis/ui/CRayTracingOptionsDlg.h"
#include "sector_analysis/ui/CommandesSecteurs.h"
#include "sector_analysis/ui/DocumentSecteurs.h"
#include "sector_analysis/tests/LangueEssai.h"
#include "sector_analysis/tests/ui/ModeleEssaiSecteurs.h"

namespace {

constexpr int kCommande = 32827;
using Horloge = std::chrono::steady_clock;

// Each test gets a fresh document, already saved in its own folder, while the frame is created
// only when a test first needs it. The detector chooser is replaced by a recorder that answers
// from reponseChoix, so no modal window appears unless a test puts the real hook back.
class DialogueSecteurs : public EnvironnementShell {
protected:
    // The toolkit starts once for the whole suite, and the commands are registered here so that
    // any frame opened by a test can run them by number.
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemarrerWxPourTests());
        EnregistrerCommandesSecteurs();
        EnregistrerCommandesDose();
    }
    static void TearDownTestSuite() { ArreterWxPourTests(); }

    void SetUp() override {
        EnvironnementShell::SetUp();
        // The hooks are reached through static functions, so a value set here outlives the test.
        // Both originals are saved before they are replaced, and TearDown puts them back.
        choixOriginal = CRayTracingDlg::CrochetDetecteurs();
        // The run dialog alone: its completed runs show their folder instead of the chooser.
        postOriginal = CRayTracingDlg::CrochetPostTraitement();
        CRayTracingDlg::CrochetPostTraitement() = nullptr;
        // This lambda captures the fixture, so it must not stay installed after the test. It
        // counts the calls and keeps the names it was shown. An empty reponseChoix acts as Cancel:
        // it returns false and leaves choisis untouched.
        CRayTracingDlg::CrochetDetecteurs() =
            [this](wxWindow*, const std::vector<std::string>& noms, std::vector<int32_t>& choisis) {
                ++choixMontres;
                nomsMontres = noms;
                if (!reponseChoix) return false;
                choisis = *reponseChoix;
                return true;
            };
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        dossier = courant + "modele";
        ASSERT_TRUE(CreerDossiers(dossier));
        // Results go beside a saved model only.
        ASSERT_TRUE(document->EnregistrerModele(dossier + "/sphere.ray"));
    }
    // The order matters: the dialog closes first, then the frame, then the document they both work
    // on. Windows go away through the event loop, so each step pumps events until its window is
    // really gone or the wait expires.
    void TearDown() override {
        if (CRayTracingDlg* d = CRayTracingDlg::Courant()) d->OnOK();
        AttendreEvenements([] { return CRayTracingDlg::Courant() == nullptr; }, 5);
        if (frame) frame->Destroy();
        // The weak reference turns null when the frame is actually destroyed, which happens some
        // time after Destroy returns.
        AttendreEvenements([&] { return !frame; }, 10);
        document.reset();
        CRayTracingDlg::CrochetDetecteurs() = choixOriginal;
        CRayTracingDlg::CrochetPostTraitement() = postOriginal;
        EnvironnementShell::TearDown();
    }

    // An aluminium sphere of radius 10 mm (a shell of that wall when paroi), two detectors inside,
    // and a two-column curve file unless the document's own curve is kept.
    void Sphere(double paroi = 0, bool courbeEssai = true) {
        // The tree is built from the top down: region under the root, element under the region,
        // sphere under the element. Each level is attached to the pointer InsererEnfant returned
        // for the one above.
        CComposant* racine = document->m_pRacine;
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        CComposant* region = racine->InsererEnfant(0, r);
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E");
        CComposant* element = region->InsererEnfant(0, e);
        auto s = std::make_unique<CComposant>(CComposant::Sphere, 0, "boule");
        s->dim1 = 10;
        s->epaisseur = paroi;
        s->densite = 2.7;
        s->materiau = 1;
        element->InsererEnfant(0, s);
        // The sphere is the element's first child, so index 0 designates it.
        element->indexEnfantPrincipal = 0;
        // This call comes after the solids because it also updates the matrices of the whole tree
        // and marks the model ready. The detectors follow the region under the root, so
        // GetEnfant(0) on the root stays the region. Selections count detectors from 1: Centre is
        // 1 and Bord is 2.
        AjouterDetecteursEssai(*document, racine, {{"Centre", 0.0}, {"Bord", 6.0}});
        if (courbeEssai) CourbeEssaiSecteurs(*document, dossier);
        ParametresRayTracing& p = document->m_parametresRayTracing;
        // Six by eight is 48 rays per detector, small enough for a run to finish within a test. A
        // test that wants another grid must set it after calling Sphere.
        p.nTheta = 6;
        p.nPhi = 8;
    }

    // The frame receives a plain pointer to the document, which the fixture keeps owning.
    CMainFrame* Ouvrir() { return frame = OuvrirCadreEssai(document.get()); }

    // The frame is opened only if there is none yet, so a test can call this again after closing
    // the dialog and get a new dialog in the same frame.
    CRayTracingDlg* Dialogue() {
        if (!frame) Ouvrir();
        return OuvrirDialogueEssai<CRayTracingDlg>(*frame, kCommande);
    }

    // The dialog on the sphere with a grid far too fine to finish during the test.
    // A run long enough to be interrupted: n x n rays per detector (the optimised build measures
    // 2000 x 2000 in a few pump intervals).
    CRayTracingDlg* DialogueLong(const std::vector<int32_t>& selection, int n = 2000) {
        // Sphere sets a 6 by 8 grid, so the long one has to be written after it and before the
        // dialog opens and reads it.
        Sphere();
        document->m_parametresRayTracing.nTheta = n;
        document->m_parametresRayTracing.nPhi = n;
        *document->SelectionDetecteursRayTracing() = selection;
        return Dialogue();
    }

    // The handler runs inside this call. A click on Run therefore returns once the run is over,
    // and a click that opens a modal dialog returns once that dialog has closed. Tests that must
    // act in between prepare a callback beforehand.
    static void Cliquer(wxWindow* fenetre, int id) {
        wxWindow* b = fenetre->FindWindow(id);
        ASSERT_NE(b, nullptr) << id;
        if (auto* bouton = dynamic_cast<CButtonVE*>(b)) {
            bouton->Cliquer();
            return;
        }
        if (auto* r = dynamic_cast<wxRadioButton*>(b)) {
            // In wxWidgets, SetValue changes the button without sending an event, so the event a
            // user's click would cause is built by hand. The value is set first because the
            // handler may read it from the control.
            r->SetValue(true);
            wxCommandEvent e(wxEVT_RADIOBUTTON, id);
            e.SetEventObject(b);
            e.SetInt(1);
            b->ProcessWindowEvent(e);
            return;
        }
        if (auto* c = dynamic_cast<wxCheckBox*>(b)) {
            // A click toggles the box, so two clicks on the same identifier bring back the first
            // state.
            c->SetValue(!c->GetValue());
            wxCommandEvent e(wxEVT_CHECKBOX, id);
            e.SetEventObject(b);
            e.SetInt(c->GetValue());
            b->ProcessWindowEvent(e);
            return;
        }
        // Standard buttons such as IDOK and IDCANCEL in the dialogs end up here when they are of
        // none of the kinds above.
        wxCommandEvent e(wxEVT_BUTTON, id);
        e.SetEventObject(b);
        b->ProcessWindowEvent(e);
    }
    static wxTextCtrl* Edit(wxWindow* d, int id) {
        return dynamic_cast<wxTextCtrl*>(d->FindWindow(id));
    }
    static std::string Lire(const std::string& chemin) {
        std::string s;
        LireFichier(chemin, s);
        return s;
    }
    // The lines of a result file without those that carry the date and time.
    static std::vector<std::string> LignesSansDate(const std::string& chemin) {
        std::vector<std::string> l;
        std::istringstream in(Lire(chemin));
        // The pattern is a date with slashes, spaces, then a time. The expression is static so
        // that it is compiled once and not for each file read.
        static const std::regex date(R"(\d{4}/\d\d/\d\d\s+\d\d:\d\d:\d\d)");
        for (std::string s; std::getline(in, s);)
            if (!std::regex_search(s, date)) l.push_back(s);
        return l;
    }
    // The key is queued and not handled on the spot, so it reaches the dialog when the event loop
    // next runs, as a real key press does during a run. QueueEvent takes ownership of the heap
    // clone, since the local event is gone by then.
    static void Touche(wxWindow* d, int code) {
        wxKeyEvent k(wxEVT_CHAR_HOOK);
        k.m_keyCode = code;
        k.SetEventObject(d);
        d->GetEventHandler()->QueueEvent(k.Clone());
    }

    std::unique_ptr<COrvaneDoc> document;
    // A weak reference, because wxWidgets deletes the frame itself; a plain pointer would dangle
    // after Destroy.
    wxWeakRef<CMainFrame> frame;
    std::string dossier;
    CRayTracingDlg::ChoixDetecteurs choixOriginal;
    CRayTracingDlg::PostTraitement postOriginal;
    int choixMontres = 0;
    std::vector<std::string> nomsMontres;
    // What the replaced chooser answers: a list is an OK with those detector numbers, no value is
    // a Cancel.
    std::optional<std::vector<int32_t>> reponseChoix;
};

}  // namespace

TEST_F(DialogueSecteurs, ModelFolderAndNameComeFromTheDocumentPath) {
    struct Cas {
        const char* chemin;
        const char* dossier;
        // A string and not a pointer like its neighbours, because the last case takes its name
        // from Texte and needs a copy that lasts.
        std::string nom;
    };
    // Only the last extension is dropped, so sat.v2.ray gives sat.v2. A name that starts with its
    // only dot is kept whole, and a path ending in a slash has no name and falls back to a text
    // from the resources.
    const Cas cas[] = {
        {"/m/sat.v2.ray", "/m", "sat.v2"},
        {"/m/.ray", "/m", ".ray"},
        {"/m/plaque", "/m", "plaque"},
        {"/m/", "/m", Texte(34830)},
    };
    for (const Cas& c : cas) {
        document->SetPathName(c.chemin);
        EXPECT_EQ(DossierModele(*document), c.dossier) << c.chemin;
        EXPECT_EQ(NomModele(*document), c.nom) << c.chemin;
    }
}

TEST_F(DialogueSecteurs, CommandOpensOneDialogShowingTheDocumentsSettings) {
    Sphere();
    Ouvrir();  // the frame starts with the slant path
    // Set once the frame exists, since opening the frame would put the method back to its starting
    // value.
    document->m_nMethodeRayTracing = 201;
    CRayTracingDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    // The second command still counts as handled, but it must bring back the same dialog. The walk
    // through the top-level windows shows that no second one was created behind it.
    EXPECT_TRUE(frame->ExecuterCommande(kCommande));
    EXPECT_EQ(CRayTracingDlg::Courant(), d);
    int dialogues = 0;
    for (wxWindow* w : wxTopLevelWindows)
        if (dynamic_cast<CRayTracingDlg*>(w) != nullptr) ++dialogues;
    EXPECT_EQ(dialogues, 1);
    EXPECT_EQ(Edit(d, 2014)->GetValue(), "6");
    EXPECT_EQ(Edit(d, 2015)->GetValue(), "8");
    // Radio button 2017 stands for method 201 and 2018 for method 200; the other tests rely on
    // this pairing.
    EXPECT_TRUE(static_cast<wxRadioButton*>(d->FindWindow(2017))->GetValue());
    EXPECT_TRUE(static_cast<wxRadioButton*>(d->FindWindow(2009))->GetValue());
    EXPECT_FALSE(d->FindWindow(2010)->IsEnabled());
    EXPECT_FALSE(d->FindWindow(2023)->IsShown());
    EXPECT_TRUE(d->CourbesChargees());
    EXPECT_EQ(d->GetTexte(2034), Texte(34195) + " [ g/cm² , rad ]");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with this heading, whatever file name follows.
    EXPECT_EQ(d->GetTexte(2035).rfind(Texte(34198) + " : ( " + Texte(34199) + " )\n", 0), 0u);
    EXPECT_TRUE(d->FindWindow(2033)->IsEnabled());
    ASSERT_EQ(d->Detecteurs().size(), 2u);
    EXPECT_EQ(d->Detecteurs()[1].nom, "Bord");
    EXPECT_EQ(d->Detecteurs()[1].position, CDPoint(6, 0, 0));
    // Method buttons write the document at once.
    Cliquer(d, 2018);
    EXPECT_EQ(document->m_nMethodeRayTracing, 200);
}

// A new model's curve is the installation's example, whose thicknesses are millimetres: the
// dialog and the dose file name mm, and behind a 1 mm aluminium shell the dose written is the
// file's dose at 1 mm. A model saved with that curve under g/cm2 shows and computes the same
// once reopened.
TEST_F(DialogueSecteurs, TheExampleCurveIsShownAndUsedInTheMillimetresOfItsFile) {
    const std::string source = std::string(VOSTREL_SOURCE_DIR) + "/data/" + COURBE_DOSE_EXEMPLE;
    std::string courbe;
    ASSERT_TRUE(LireFichier(source, courbe));
    ASSERT_TRUE(CreerDossiers(installation + "Curves"));
    // The example is copied from the source tree into the test's installation folder, where a new
    // document looks for its default curve.
    ASSERT_TRUE(EcrireFichierAtomique(installation + COURBE_DOSE_EXEMPLE, courbe));
    // The file's dose at 1 mm, read here from its columns.
    double doseUnMm = 0;
    {
        std::istringstream in(courbe);
        for (std::string l; std::getline(in, l);) {
            std::istringstream mots(l);
            double t = 0, dose = 0;
            // Empty lines, lines starting with # and lines without two leading numbers are
            // skipped. The exact comparison below is sound because 1 has an exact floating-point
            // value. If no row has that thickness, the dose stays 0 and the assertion after the
            // loop stops the test.
            if (l.empty() || l[0] == '#' || !(mots >> t >> dose)) continue;
            if (t == 1.0) doseUnMm = dose;
        }
    }
    ASSERT_GT(doseUnMm, 0);
    ASSERT_TRUE(document->OnNewDocument());
    ASSERT_EQ(document->m_parametresRayTracing.fichierElectron, installation + COURBE_DOSE_EXEMPLE);
    // The wall is 1 mm and the second argument keeps the example curve instead of the test's own.
    Sphere(1.0, false);
    const std::string modele = dossier + "/coque.ray";
    ASSERT_TRUE(document->EnregistrerModele(modele));
    Ouvrir();
    // The first pass runs on the new model; its end changes the unit, saves and reopens, and the
    // second pass repeats the same checks on what was read back.
    for (const bool rouvert : {false, true}) {
        SCOPED_TRACE(rouvert ? "reopened" : "new");
        *document->SelectionDetecteursRayTracing() = {1};
        CRayTracingDlg* d = Dialogue();
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(d->CourbesChargees());
        EXPECT_EQ(d->GetTexte(2034), Texte(34195) + " [ mm , rad ]");
        FileReponsesTest::Vider();
        Cliquer(d, 2012);
        // Kept in a named string because the regex matches below hold iterators into it.
        const std::string dose = Lire(d->CheminDose());
        // Expected in both passes, including the second where the document holds unit 102: the
        // unit shown follows the curve file and not the stored setting.
        EXPECT_NE(dose.find("# Common Format (Total dose) :  [ mm , rad ]\r\n"), std::string::npos)
            << dose;
        // "# Doses in Mrad (Si)" and the detector's row; the table keeps four digits.
        std::smatch m;
        ASSERT_TRUE(std::regex_search(dose, m, std::regex(R"(# Doses in (\S*)rad \(Si\))")))
            << dose;
        const std::map<std::string, double> prefixes = {
            {"m", 1e-3}, {"", 1.0}, {"k", 1e3}, {"M", 1e6}};
        ASSERT_EQ(prefixes.count(m[1].str()), 1u) << m[1].str();
        // The header's prefix brings the table's number back to rad, for example k multiplies it
        // by 1000. It has to be read out now, because the next search overwrites the same match
        // object.
        const double facteur = prefixes.at(m[1].str());
        ASSERT_TRUE(
            std::regex_search(dose, m, std::regex(R"(\|\s+([0-9.]+e[+-][0-9]+)\s+\|\s*Centre)")))
            << dose;
        // From the centre of a spherical shell every direction crosses the wall at right angles,
        // so each path is exactly 1 mm and the result must equal the file's dose at that
        // thickness. That is why detector 1 is used and not the one at x = 6. The comparison is a
        // ratio, so the tolerance is relative.
        EXPECT_NEAR(std::stod(m[1].str()) * facteur / doseUnMm, 1.0, 3e-4) << m[1].str();
        d->OnOK();
        // The dialog must be gone before the document is reloaded, and before the next pass asks
        // for a new one.
        ASSERT_TRUE(AttendreEvenements([] { return CRayTracingDlg::Courant() == nullptr; }, 5));
        if (rouvert) break;
        // As a model saved with the example curve and the g/cm2 default reads back.
        document->m_parametresRayTracing.uniteEpaisseur = 102;
        ASSERT_TRUE(document->EnregistrerModele(modele));
        ASSERT_TRUE(document->OnOpenDocument(modele));
        ASSERT_EQ(document->m_parametresRayTracing.uniteEpaisseur, 102);
        ASSERT_EQ(document->m_parametresRayTracing.fichierElectron,
                  installation + COURBE_DOSE_EXEMPLE);
    }
}

TEST_F(DialogueSecteurs, AModelWithoutMaterialIsRefusedWithItsMessage) {
    Sphere();
    // Root, region, element, sphere: the chain follows the tree built by Sphere. A material of -1
    // marks a solid without one.
    document->m_pRacine->GetEnfant(0)->GetEnfant(0)->GetEnfant(0)->materiau = -1;
    Ouvrir();
    FileReponsesTest::Vider();
    // The command reports itself as handled even though the model is refused; the refusal shows
    // only in the missing dialog and in the message.
    EXPECT_TRUE(frame->ExecuterCommande(kCommande));
    EXPECT_EQ(CRayTracingDlg::Courant(), nullptr);
    ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
    EXPECT_EQ(FileReponsesTest::TextesMontres().back(), Texte(34798));
    // An element given a second solid once the dialog is open: Run says why it does nothing.
    document->m_pRacine->GetEnfant(0)->GetEnfant(0)->GetEnfant(0)->materiau = 1;
    CRayTracingDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    auto s = std::make_unique<CComposant>(CComposant::Sphere, 0, "seconde");
    s->dim1 = 3;
    s->densite = 2.7;
    s->materiau = 1;
    // The model was valid when the dialog opened, so this checks that Run examines it again and
    // does not rely on the check made at opening.
    document->m_pRacine->GetEnfant(0)->GetEnfant(0)->InsererEnfant(1, s);
    *document->SelectionDetecteursRayTracing() = {1};
    FileReponsesTest::Vider();
    Cliquer(d, 2012);
    ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
    EXPECT_EQ(FileReponsesTest::TextesMontres().back(), Texte(34798));
    EXPECT_FALSE(FichierExiste(dossier + "/ray/sphere_dose.dat"));
}

TEST_F(DialogueSecteurs, GridEditsKeepTheLastNumberAndRunsRefuseCountsBelowTwo) {
    Sphere();
    CRayTracingDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    // An emptied field keeps the value; a press in the dialog brings the focus back to it.
    Edit(d, 2014)->SetValue("");
    EXPECT_EQ(d->NTheta(), 6);
    EXPECT_EQ(document->m_parametresRayTracing.nTheta, 6);
    // The focus is first moved to the other field, so that finding it on 2014 afterwards can only
    // come from the press in the dialog.
    Edit(d, 2015)->SetFocus();
    wxMouseEvent clic(wxEVT_LEFT_DOWN);
    clic.SetEventObject(d);
    d->ProcessWindowEvent(clic);
    EXPECT_EQ(wxWindow::FindFocus(), Edit(d, 2014));
    // Letters read as 0, in the dialog and the document; a count below 2 is refused by a run with
    // a message naming its field, and nothing is written.
    reponseChoix = std::vector<int32_t>{1};
    struct Cas {
        int edit;
        const char* texte;
        const char* champ;
    } cas[] = {{2014, "abc", "Ntheta"},
               {2014, "-5", "Ntheta"},
               {2014, "1", "Ntheta"},
               {2015, "0", "Nphi"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        // Both fields return to accepted values first, so only the field under test can cause the
        // refusal. Without this, a bad Ntheta from the earlier cases would hide the Nphi one.
        Edit(d, 2014)->SetValue("6");
        Edit(d, 2015)->SetValue("8");
        Edit(d, c.edit)->SetValue(c.texte);
        // Ntheta is read from the dialog and Nphi from the document, so the cases cover both
        // places where an edit lands. The text abc converts to 0, and -5 stays -5.
        EXPECT_EQ(c.edit == 2014 ? d->NTheta() : document->m_parametresRayTracing.nPhi,
                  std::atoi(c.texte));
        FileReponsesTest::Vider();
        Cliquer(d, 2012);
        const auto montres = FileReponsesTest::TextesMontres();
        ASSERT_EQ(montres.size(), 1u);
        EXPECT_EQ(montres[0].find(c.champ), 0u) << montres[0];
        // The message quotes the number as it was read: the case abc must show 0.
        EXPECT_NE(montres[0].find(std::to_string(std::atoi(c.texte))), std::string::npos)
            << montres[0];
        EXPECT_EQ(d->GetTexte(2032), montres[0]);
        // The field keeps what was typed and is not rewritten as the number it was read as.
        EXPECT_EQ(Edit(d, c.edit)->GetValue(), c.texte);
        EXPECT_FALSE(DossierExiste(dossier + "/ray"));
    }
    // Two is the smallest count accepted, giving 2 by 2 rays, and this run must really write its
    // file.
    Edit(d, 2014)->SetValue("2");
    Edit(d, 2015)->SetValue("2");
    Cliquer(d, 2012);
    EXPECT_TRUE(FichierExiste(d->CheminSecteur()));
    // Beyond the engine's bounds: its message in the status line, no run.
    Edit(d, 2015)->SetValue("20001");
    Cliquer(d, 2012);
    EXPECT_NE(d->GetTexte(2032).find("20000"), std::string::npos) << d->GetTexte(2032);
}

TEST_F(DialogueSecteurs, RunsOfBothMethodsWriteWhatTheHeadlessEngineWrites) {
    for (int methode : {200, 201}) {
        SCOPED_TRACE(methode);
        // Method 201 gets a shell with a 2 mm wall and method 200 a full sphere, so the comparison
        // covers both kinds of solid.
        Sphere(methode == 201 ? 2.0 : 0.0);
        Ouvrir();
        document->m_nMethodeRayTracing = methode;
        *document->SelectionDetecteursRayTracing() = {2, 1};
        CRayTracingDlg* d = Dialogue();
        ASSERT_NE(d, nullptr);
        FileReponsesTest::Vider();
        Cliquer(d, 2012);
        // A selection made earlier shows no choice dialog.
        EXPECT_EQ(choixMontres, 0);
        EXPECT_EQ(d->CheminDose(), dossier + "/ray/sphere_dose.dat");
        EXPECT_EQ(d->GetTexte(2024), Texte(36065));
        EXPECT_NE(d->GetTexte(2032).find(dossier + "/ray"), std::string::npos) << d->GetTexte(2032);
        EXPECT_EQ(
            static_cast<wxRadioButton*>(d->FindWindow(methode == 201 ? 2017 : 2018))->GetValue(),
            true);
        EXPECT_EQ(d->GetTexte(2022), "100");
        // Running an analysis must not mark the model as changed.
        EXPECT_FALSE(document->IsModified());

        // The same settings without dialog, into another folder.
        ParametresDocument h;
        // The settings are copied from the document first and the result paths replaced next, so
        // the headless run uses the same model and curves without overwriting the dialog's files.
        RemplirParametres(*document, h);
        ASSERT_TRUE(PreparerCheminsResultats(dossier + "/seul", "sphere", h.parametres));
        if (methode == 200) {
            CRayTracing moteur;
            // The engines are started differently: this one is handed the model's root, while the
            // other receives nothing beyond its parameters.
            moteur.parametres = h.parametres;
            ASSERT_TRUE(moteur.LancerCalculSansDialogue(document->m_pRacine)) << moteur.erreur;
        } else {
            CRayTracingCheminMinimum moteur;
            moteur.parametres = h.parametres;
            ASSERT_TRUE(moteur.LancerCalculSansDialogue()) << moteur.erreur;
        }
        // The two runs happen at different moments, so lines carrying a time are left out before
        // the rest is compared line by line.
        EXPECT_EQ(LignesSansDate(d->CheminSecteur()), LignesSansDate(h.parametres.cheminSecteur));
        EXPECT_EQ(LignesSansDate(d->CheminSecteurMM()),
                  LignesSansDate(h.parametres.cheminSecteurMM));
        // The dose rows (the detectors' names) are the same; the dialog's header names the curves.
        const auto lignesDetecteur = [](const std::vector<std::string>& l) {
            std::vector<std::string> r;
            for (const std::string& s : l)
                if (s.find("Centre") != std::string::npos || s.find("Bord") != std::string::npos)
                    r.push_back(s);
            return r;
        };
        const auto dose = lignesDetecteur(LignesSansDate(d->CheminDose()));
        // The count is checked on its own because two empty lists would also compare equal.
        EXPECT_EQ(dose.size(), 2u);
        EXPECT_EQ(dose, lignesDetecteur(LignesSansDate(h.parametres.cheminDose)));
        d->OnOK();
        AttendreEvenements([] { return CRayTracingDlg::Courant() == nullptr; }, 5);
        // Everything is rebuilt for the next method, since Sphere would otherwise add a second
        // region and two more detectors to the same tree. The frame has to be gone before the
        // document it points to is replaced. The new document is saved under the same path so the
        // expected result names stay valid.
        frame->Destroy();
        AttendreEvenements([&] { return !frame; }, 10);
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        ASSERT_TRUE(document->EnregistrerModele(dossier + "/sphere.ray"));
    }
}

TEST_F(DialogueSecteurs, EscapeStopAndAPostedCloseStopTheRunQuicklyAndTheDialogStays) {
    CRayTracingDlg* d = DialogueLong({1, 2});
    ASSERT_NE(d, nullptr);
    const std::string avant = d->CheminSecteur();
    // Three ways to stop, one run each: Escape, the Stop button 2031, and a close event posted to
    // the dialog.
    for (int cas = 0; cas < 3; ++cas) {
        SCOPED_TRACE(cas);
        int pompes = 0;
        Horloge::time_point demande;
        bool supprimeRefuse = false;
        // Called at each pump of the run. The second call tries everything that must be ignored,
        // and the fourth makes the one request that must stop it.
        d->suiviPompe = [&] {
            if (++pompes == 2) {
                // The close box and Enter are ignored during a run; the model's commands are refused.
                d->Close(false);
                wxKeyEvent entree(wxEVT_CHAR_HOOK);
                entree.m_keyCode = WXK_RETURN;
                d->ProcessWindowEvent(entree);
                // Both halves matter: the command is refused, and the frame says it is busy.
                supprimeRefuse = !frame->ExecuterCommande(Commande::Effacer) && frame->EstOccupe();
                // Nor the frame's own entry points that the tree and the views call.
                CComposant* region = document->m_pRacine->GetEnfant(0);
                auto* arbre = static_cast<CArbreModeleWx*>(frame->ArbreModele());
                arbre->Controle()->SelectItem(CArbreModeleWx::Item(region->itemArbre));
                // The region is selected in the tree and in the document, so delete and rename
                // would have a target if they were let through. Its unchanged name R shows that
                // neither was.
                document->SetComposantSelectionne(region);
                frame->OnSupprimer(true);
                frame->RenommerSelection("autre");
                supprimeRefuse = supprimeRefuse && document->m_pRacine->GetEnfant(0)->nom == "R";
            }
            if (pompes != 4) return;
            demande = Horloge::now();
            if (cas == 0) Touche(d, WXK_ESCAPE);
            // The click is deferred so that it runs from the event loop and not from inside the
            // pump callback. The close event below is queued for the same effect, and the queue
            // becomes its owner.
            if (cas == 1)
                wxTheApp->CallAfter(
                    [d] { static_cast<CButtonVE*>(d->FindWindow(2031))->Cliquer(); });
            if (cas == 2) wxQueueEvent(d, new wxCloseEvent(wxEVT_CLOSE_WINDOW, d->GetId()));
        };
        FileReponsesTest::Vider();
        const int enfants = document->m_pRacine->NbEnfants();
        Cliquer(d, 2012);
        const double latence =
            std::chrono::duration<double, std::milli>(Horloge::now() - demande).count();
        // The callback refers to locals of this loop turn, so it must be removed before they go
        // out of scope.
        d->suiviPompe = nullptr;
        // The run ends at the pump that met the request, without another one (the time it takes is
        // measured by the benchmark; here it is only recorded).
        EXPECT_EQ(pompes, 4);
        EXPECT_TRUE(supprimeRefuse);
        EXPECT_EQ(document->m_pRacine->NbEnfants(), enfants);
        RecordProperty("latence_arret_ms_" + std::to_string(cas), std::to_string(latence));
        EXPECT_EQ(CRayTracingDlg::Courant(), d);
        EXPECT_TRUE(d->IsShown());
        EXPECT_FALSE(d->EnCours());
        EXPECT_FALSE(frame->EstOccupe());
        EXPECT_TRUE(d->FindWindow(2012)->IsEnabled());
        EXPECT_EQ(d->GetTexte(2032), Texte(34261));
        const auto montres = FileReponsesTest::TextesMontres();
        EXPECT_NE(std::find(montres.begin(), montres.end(), Texte(34260)), montres.end());
    }
    // A stopped run leaves no result file behind.
    EXPECT_FALSE(FichierExiste(avant));
}

TEST_F(DialogueSecteurs, TheDetectorChoiceKeepsTheSelectionWhenCancelled) {
    Sphere();
    CRayTracingDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    // No selection: Run asks, and a cancelled choice runs nothing.
    FileReponsesTest::Vider();
    // reponseChoix is still empty, so the replaced chooser answers Cancel.
    Cliquer(d, 2012);
    EXPECT_EQ(choixMontres, 1);
    EXPECT_EQ(nomsMontres, (std::vector<std::string>{"Centre", "Bord"}));
    EXPECT_EQ(FileReponsesTest::TextesMontres().back(), Texte(34173));
    reponseChoix = std::vector<int32_t>{2};
    Cliquer(d, 2011);
    EXPECT_EQ(*document->SelectionDetecteursRayTracing(), std::vector<int32_t>{2});
    // The post-processing settings follow the selection: with detector 2 chosen, they point to
    // detector 2 as well.
    EXPECT_EQ(document->m_parametresPostTraitement.detecteur, 2);
    // Back to Cancel, to show that an existing selection survives it.
    reponseChoix.reset();
    Cliquer(d, 2011);
    EXPECT_EQ(*document->SelectionDetecteursRayTracing(), std::vector<int32_t>{2});
    // The dose library's choice dialog itself: with no selection every detector comes checked.
    const CRayTracingDlg::ChoixDetecteurs essai = CRayTracingDlg::CrochetDetecteurs();
    CRayTracingDlg::CrochetDetecteurs() = choixOriginal;
    document->SelectionDetecteursRayTracing()->clear();
    bool vu = false;
    // Queued before the click, because the click blocks in the dialog's modal loop; the callback
    // then runs inside that loop and can find the window and press its OK.
    wxTheApp->CallAfter([&] {
        CChoixDetecteursMatriceDlg* c = nullptr;
        AttendreEvenements(
            [&] {
                for (wxWindow* w : wxTopLevelWindows)
                    if (auto* k = dynamic_cast<CChoixDetecteursMatriceDlg*>(w);
                        k != nullptr && k->IsModal())
                        c = k;
                return c != nullptr;
            },
            5);
        ASSERT_NE(c, nullptr);
        // An assertion inside the callback leaves only the callback, so this flag lets the test
        // itself notice that the dialog was never found.
        vu = true;
        EXPECT_EQ(c->Selection(), (std::vector<int32_t>{1, 2}));
        Cliquer(c, IDOK);
    });
    Cliquer(d, 2011);
    EXPECT_TRUE(vu);
    EXPECT_EQ(*document->SelectionDetecteursRayTracing(), (std::vector<int32_t>{1, 2}));
    // The recorder goes back in place, so the remaining clicks cannot open a modal window that
    // nobody answers.
    CRayTracingDlg::CrochetDetecteurs() = essai;
    // A stale number is refused by the engine.
    *document->SelectionDetecteursRayTracing() = {5};
    // The model has two detectors, so number 5 points to none; the status line names the number
    // refused.
    Cliquer(d, 2012);
    EXPECT_EQ(d->GetTexte(2032), Texte(34173) + " (5)");
    EXPECT_FALSE(FichierExiste(dossier + "/ray/sphere_dose.dat"));
}

TEST_F(DialogueSecteurs, CurveTextsFollowTheFormat) {
    const bool proton[3] = {false, false, true};
    const std::string fichiers[3] = {"/a/e.dat", "/a/g.dat", "/a/p.dat"};
    // Format 304 gives one line per curve in use, here the third alone and then all three. Format
    // 303 shows the first file only, even with the three flags set, and 299 gives no text.
    EXPECT_EQ(CRayTracingDlg::TexteFichiersCourbes(304, proton, fichiers),
              Texte(36193) + " : /a/p.dat");
    const bool tous[3] = {true, true, true};
    EXPECT_EQ(CRayTracingDlg::TexteFichiersCourbes(304, tous, fichiers),
              Texte(36190) + " : /a/e.dat\n" + Texte(36192) + " : /a/g.dat\n" + Texte(36193) +
                  " : /a/p.dat");
    EXPECT_EQ(CRayTracingDlg::TexteFichiersCourbes(303, tous, fichiers),
              Texte(34202) + " : ( " + Texte(34201) + " )\n/a/e.dat");
    EXPECT_EQ(CRayTracingDlg::TexteFichiersCourbes(299, tous, fichiers), "");
    // The three codes choose the label, the thickness unit and the dose unit in turn: 203, 103 and
    // 101 give text 34197 with mils and gray. These functions are static, so no dialog is opened.
    EXPECT_EQ(CRayTracingDlg::TexteTypeCourbe(203, 103, 101), Texte(34197) + " [ mils , gray ]");
    EXPECT_EQ(CRayTracingDlg::TexteTypeCourbe(7, 104, 100), Texte(34195) + " [ mm , rad ]");
}

TEST_F(DialogueSecteurs, CurvesThatCannotBeReadShowTheirMessageAndRunIsRefused) {
    Sphere();
    // Replaced after Sphere, which had just set a readable curve. The dialog must still open, show
    // the reason in place of the file names, and refuse the run.
    document->m_parametresRayTracing.fichierElectron = dossier + "/absent.dat";
    CRayTracingDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->CourbesChargees());
    EXPECT_EQ(d->GetTexte(2035), Texte(34191));
    *document->SelectionDetecteursRayTracing() = {1};
    FileReponsesTest::Vider();
    Cliquer(d, 2012);
    EXPECT_EQ(FileReponsesTest::TextesMontres().back(), Texte(34191));
    EXPECT_FALSE(FichierExiste(dossier + "/ray/sphere_dose.dat"));
}

TEST_F(DialogueSecteurs, OptionsDialogShowsWhatOkStores) {
    Sphere();
    CRayTracingDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    struct Cas {
        int methode;
        std::vector<int> clics;
        bool ok;
        // Expected document after: refinement, choice, merged lists, second ray, visible part.
        bool attendu[5];
        bool variante = false;  // the normals variant the document holds before
    };
    // The third row, traced: 2545 unchecks refinement, 2546 checks the visible part, 2020 sets the
    // choice and 2036 merges the lists, while the second ray keeps its value. In the sixth row
    // 2037 belongs to another pair than 2038, so the variant stays chosen. The last row ends with
    // Cancel, so nothing it clicked may be stored.
    const Cas cas[] = {
        {200, {}, true, {true, false, false, true, false}},
        // The slant path shows the stored rule, disabled, and keeps it.
        {200, {}, true, {true, false, false, false, false}, true},
        {200, {2545, 2546, 2020, 2036}, true, {false, true, true, true, true}},
        {200, {2020, 2021}, true, {true, false, false, true, false}},
        {201, {2038}, true, {true, false, false, false, false}},
        {201, {2038, 2037}, true, {true, false, false, false, false}},
        {201, {2545, 2020, 2036, 2038, 2546}, false, {true, false, false, true, false}},
    };
    for (const Cas& c : cas) {
        // Builds a distinct number for each row: method 200 with four clicks gives 20004, and the
        // variant row gives 20050.
        SCOPED_TRACE(c.methode * 100 + static_cast<int>(c.clics.size()) + (c.variante ? 50 : 0));
        // Each case starts from the same stored options, otherwise a row would inherit what the
        // previous OK wrote. The variant is held inverted in the second option: false there means
        // the variant is on.
        document->m_bRaffinementOctree = true;
        document->m_parametresRayTracing.options = {false, !c.variante, false, false};
        bool vu = false;
        // Queued first, since the click on 2016 further down returns only after the options dialog
        // has closed.
        wxTheApp->CallAfter([&] {
            CRayTracingOptionsDlg* o = CRayTracingOptionsDlg::Courant();
            ASSERT_NE(o, nullptr);
            // The dialog may exist before its modal loop has started, and closing it earlier would
            // not end that loop.
            EXPECT_TRUE(AttendreEvenements([&] { return o->IsModal(); }, 5));
            vu = true;
            const auto coche = [o](int id) {
                wxWindow* w = o->FindWindow(id);
                if (auto* r = dynamic_cast<wxRadioButton*>(w)) return r->GetValue();
                return static_cast<wxCheckBox*>(w)->GetValue();
            };
            if (c.variante) {
                EXPECT_TRUE(coche(2038));
                EXPECT_FALSE(o->FindWindow(2038)->IsEnabled());
            }
            if (c.clics.empty() && !c.variante) {
                // A new document: 2545, 2021, 2037, 2039 checked; the rule disabled for the slant path.
                EXPECT_TRUE(coche(2545));
                EXPECT_FALSE(coche(2546));
                for (int id : {2021, 2037, 2039}) EXPECT_TRUE(coche(id)) << id;
                for (int id : {2020, 2036, 2038}) EXPECT_FALSE(coche(id)) << id;
                EXPECT_TRUE(o->FindWindow(2020)->IsEnabled());
                EXPECT_FALSE(o->FindWindow(2038)->IsEnabled());
                EXPECT_FALSE(o->FindWindow(2039)->IsEnabled());
            }
            for (int id : c.clics) Cliquer(o, id);
            // Every pair shows its value.
            EXPECT_EQ(coche(2020), o->choix);
            EXPECT_EQ(coche(2036), o->parListes);
            EXPECT_EQ(coche(2038), o->varianteNormales);
            EXPECT_EQ(coche(2039), !o->varianteNormales);
            // The last action here, because it ends the modal loop and the dialog's controls
            // should not be read after it.
            Cliquer(o, c.ok ? IDOK : IDCANCEL);
        });
        // The method is set in the document and by its button before the options open, because it
        // decides whether the normals rule can be edited.
        document->m_nMethodeRayTracing = c.methode;
        Cliquer(d, c.methode == 201 ? 2017 : 2018);
        Cliquer(d, 2016);
        EXPECT_TRUE(vu);
        const auto& o = document->m_parametresRayTracing.options;
        // Reordered to match the expected values: the stored options run choice, second ray,
        // merged lists, visible part, while the table puts merged lists before second ray.
        const bool obtenu[5] = {document->m_bRaffinementOctree, o[0], o[2], o[1], o[3]};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(obtenu[i], c.attendu[i]) << i;
    }
}

TEST_F(DialogueSecteurs, SettingsComeBackWithTheSavedModel) {
    Sphere();
    CRayTracingDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    Edit(d, 2014)->SetValue("7");
    Edit(d, 2015)->SetValue("9");
    Cliquer(d, 2017);
    reponseChoix = std::vector<int32_t>{2, 1};
    Cliquer(d, 2011);
    document->m_parametresRayTracing.options[0] = true;  // the stored choice
    // A long run stopped, then the real one to its end.
    Edit(d, 2014)->SetValue("1000");
    Edit(d, 2015)->SetValue("1000");
    // The run is stopped at its first pump, as Cancel would do.
    d->suiviPompe = [d] { d->OnCancel(); };
    Cliquer(d, 2012);
    d->suiviPompe = nullptr;
    EXPECT_EQ(d->GetTexte(2032), Texte(34261));
    // The stopped run must leave no dose file, so the file found after the next run can only come
    // from that one.
    EXPECT_FALSE(FichierExiste(d->CheminDose()));
    Edit(d, 2014)->SetValue("7");
    Edit(d, 2015)->SetValue("9");
    Cliquer(d, 2012);
    EXPECT_TRUE(FichierExiste(d->CheminDose()));
    ASSERT_TRUE(document->EnregistrerModele(dossier + "/sphere.ray"));
    // Opened again in the frame as a user would: the dialog shows the saved settings.
    d->OnOK();
    ASSERT_TRUE(frame->OuvrirFichier(dossier + "/sphere.ray"));
    CRayTracingDlg* e = Dialogue();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Edit(e, 2014)->GetValue(), "7");
    EXPECT_EQ(Edit(e, 2015)->GetValue(), "9");
    EXPECT_TRUE(static_cast<wxRadioButton*>(e->FindWindow(2017))->GetValue());
    EXPECT_TRUE(e->CourbesChargees());
    // A second document reads the file by itself, so these values come from the disk and not from
    // anything kept by the frame or the dialog.
    COrvaneDoc relu;
    ASSERT_TRUE(relu.OnOpenDocument(dossier + "/sphere.ray"));
    EXPECT_EQ(relu.m_parametresRayTracing.nTheta, 7);
    EXPECT_EQ(relu.m_parametresRayTracing.nPhi, 9);
    EXPECT_EQ(relu.m_nMethodeRayTracing, 201);
    EXPECT_TRUE(relu.m_parametresRayTracing.options[0]);
    EXPECT_EQ(relu.m_parametresRayTracing.fichierElectron, dossier + "/courbe.dat");
    ASSERT_NE(relu.SelectionDetecteursRayTracing(), nullptr);
    // The order 2, 1 must survive as chosen; it is not sorted on saving or loading.
    EXPECT_EQ(*relu.SelectionDetecteursRayTracing(), (std::vector<int32_t>{2, 1}));
}

// A dialog opened on a model never saved asks for a save at Run; after Save As from the frame the
// run writes beside the saved model, under its new name.
TEST_F(DialogueSecteurs, ARunAfterSaveAsWritesBesideTheSavedModel) {
    // Replaces the document that SetUp had saved by one without a path, before any frame refers to
    // it.
    document = std::make_unique<COrvaneDoc>();
    ASSERT_TRUE(document->OnNewDocument());
    Sphere();
    *document->SelectionDetecteursRayTracing() = {1, 2};
    CRayTracingDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    FileReponsesTest::Vider();
    Cliquer(d, 2012);
    const auto montres = FileReponsesTest::TextesMontres();
    ASSERT_EQ(montres.size(), 1u);
    EXPECT_EQ(montres[0], Texte(75033));
    EXPECT_TRUE(d->CheminDose().empty());
    // Without a model folder, a result path would become relative, so the current folder is
    // checked for a stray ray directory.
    EXPECT_FALSE(DossierExiste("ray"));

    const std::string ailleurs = courant + "ailleurs";
    ASSERT_TRUE(CreerDossiers(ailleurs));
    // Stands in for the file dialog. The name is returned without an extension, and the file
    // awaited below shows that .ray is added to it.
    frame->choixFichier = [&](int) { return ailleurs + "/satellite"; };
    ASSERT_TRUE(frame->ExecuterCommande(Commande::EnregistrerSous));
    ASSERT_TRUE(AttendreEvenements([&] { return FichierExiste(ailleurs + "/satellite.ray"); }, 10));
    // The dialog opened before the save is used again, so the folder and name must be taken from
    // the document at each run: satellite.ray gives ray/satellite_dose.dat.
    Cliquer(d, 2012);
    EXPECT_EQ(d->CheminDose(), ailleurs + "/ray/satellite_dose.dat");
    for (const std::string& f : {d->CheminDose(), d->CheminSecteur(), d->CheminSecteurMM()})
        EXPECT_TRUE(FichierExiste(f)) << f;
    EXPECT_NE(d->GetTexte(2032).find(ailleurs + "/ray"), std::string::npos) << d->GetTexte(2032);
}

TEST_F(DialogueSecteurs, OpticsCommandCountsTheInterfacesInTheStatusLine) {
    Sphere();
    Ouvrir();
    EXPECT_EQ(OnOptiqueGeometrique(*frame), 3);
    EXPECT_EQ(FileReponsesTest::DernierStatut(), " Rayon 0 : 3 interfaces");
    EXPECT_TRUE(document->m_bAfficherTraces);
    // The same action through its command number must give the same count of 3, so a second call
    // starts afresh and does not add to the first.
    EXPECT_TRUE(frame->ExecuterCommande(32923));
    EXPECT_EQ(FileReponsesTest::DernierStatut(), " Rayon 0 : 3 interfaces");
}

TEST_F(DialogueSecteurs, OpticsCommandOnAnEmptyModelShowsItsMessageAndZero) {
    Ouvrir();
    FileReponsesTest::Vider();
    // With no solid in the model the function still returns normally: a count of 0, a status line
    // and one message.
    EXPECT_EQ(OnOptiqueGeometrique(*frame), 0);
    EXPECT_EQ(FileReponsesTest::DernierStatut(), " Rayon 0 : 0 interfaces");
    ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
    EXPECT_EQ(FileReponsesTest::TextesMontres().back(), "Optique : error in optimisation");
}

TEST_F(DialogueSecteurs, ClosingTheMainWindowDuringARunAsksToStopItFirst) {
    // Four pump intervals must pass before the run ends, even in the optimised build.
    CRayTracingDlg* d = DialogueLong({1}, 4000);
    ASSERT_NE(d, nullptr);
    int pompes = 0;
    // The answer is queued just before each Close, so the question that Close raises finds it
    // waiting. Reaching the fourth call proves that the No given at the second let the run go on.
    d->suiviPompe = [&] {
        ++pompes;
        // "No" keeps the run going; "Yes" stops it. The window stays either way.
        if (pompes == 2) FileReponsesTest::Ajouter(IDNO);
        if (pompes == 4) FileReponsesTest::Ajouter(IDYES);
        if (pompes == 2 || pompes == 4) frame->Close(false);
    };
    FileReponsesTest::Vider();
    Cliquer(d, 2012);
    d->suiviPompe = nullptr;
    EXPECT_GE(pompes, 4);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(CRayTracingDlg::Courant(), d);
    EXPECT_EQ(d->GetTexte(2032), Texte(34261));
    const auto montres = FileReponsesTest::TextesMontres();
    // Once for the No and once for the Yes.
    EXPECT_EQ(std::count(montres.begin(), montres.end(), Texte(75503)), 2);
}

TEST_F(DialogueSecteurs, TheEndOfTheApplicationStopsTheRunBeforeTheWindowsGo) {
    CRayTracingDlg* d = DialogueLong({1});
    ASSERT_NE(d, nullptr);
    int pompes = 0;
    d->suiviPompe = [&] {
        // The frame is only put on the list of objects to delete at idle time, so it and the
        // dialog still exist while the run winds down. The run has to stop at this very pump,
        // before that deletion can happen.
        if (++pompes == 3) wxTheApp->ScheduleForDestruction(frame);
    };
    Cliquer(d, 2012);
    EXPECT_EQ(pompes, 3);
    EXPECT_FALSE(d->EnCours());
    EXPECT_EQ(d->GetTexte(2032), Texte(34261));
    // The dialog can still be used here, because no idle time has passed since the run returned;
    // the wait below is what lets the frame go.
    d->suiviPompe = nullptr;
    // The frame goes at the next idle time, and its dialog with it.
    EXPECT_TRUE(AttendreEvenements([&] { return !frame; }, 30));
    EXPECT_EQ(CRayTracingDlg::Courant(), nullptr);
}

TEST_F(DialogueSecteurs, TheCurveDialogIsAskedAgainUntilTheCurvesLoadOrItIsCancelled) {
    Sphere();
    document->m_parametresRayTracing.fichierElectron = dossier + "/absent.dat";
    CRayTracingDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    ASSERT_FALSE(d->CourbesChargees());
    const CRayTracingDlg::DialogueCourbes original = CRayTracingDlg::CrochetCourbes();
    // Answers in turn: OK without curves, OK with them.
    std::vector<std::pair<int, bool>> reponses = {{IDOK, false}, {IDOK, true}};
    size_t montres = 0;
    // Replaces the curve dialog: each call takes the next answer. An OK flagged true also changes
    // the file and loads it, which is what sets chargees; the first OK leaves it unset and must
    // make the dialog come back.
    CRayTracingDlg::CrochetCourbes() = [&](wxWindow*, COrvaneDoc& doc, const std::string&,
                                           const std::string&, bool& chargees) {
        const auto r = reponses[montres++];
        if (r.second) {
            doc.m_parametresRayTracing.fichierElectron = dossier + "/courbe.dat";
            chargees = ChargerCourbesDocument(doc);
        }
        return r.first;
    };
    // A single click has to use up both answers.
    Cliquer(d, 2033);
    EXPECT_EQ(montres, 2u);
    EXPECT_TRUE(d->CourbesChargees());
    EXPECT_NE(d->GetTexte(2035).find("courbe.dat"), std::string::npos);
    // Cancel keeps the curves loaded before.
    reponses = {{IDCANCEL, false}};
    montres = 0;
    Cliquer(d, 2033);
    EXPECT_EQ(montres, 1u);
    EXPECT_TRUE(d->CourbesChargees());
    EXPECT_NE(d->GetTexte(2035).find("courbe.dat"), std::string::npos);
    CRayTracingDlg::CrochetCourbes() = original;
    // The dose library's curve dialog itself, cancelled.
    bool vu = false;
    // As with the detector chooser, the callback is queued before the click and runs inside the
    // modal loop, where it finds the real window and cancels it.
    wxTheApp->CallAfter([&] {
        CCourbeDoseFenetre* f = nullptr;
        AttendreEvenements(
            [&] {
                for (wxWindow* w : wxTopLevelWindows)
                    if (auto* c = dynamic_cast<CCourbeDoseFenetre*>(w);
                        c != nullptr && c->IsModal())
                        f = c;
                return f != nullptr;
            },
            5);
        ASSERT_NE(f, nullptr);
        vu = true;
        Cliquer(f, IDCANCEL);
    });
    Cliquer(d, 2033);
    EXPECT_TRUE(vu);
    EXPECT_TRUE(d->CourbesChargees());
}

// A completed run offers the chooser; each of its buttons closes the run dialog and opens its view.
TEST_F(DialogueSecteurs, ACompletedRunOffersTheChooserWhoseButtonsOpenTheirViews) {
    EnregistrerCommandesDose();
    // SetUp had removed the chooser for the other tests; the real one is wanted here.
    CRayTracingDlg::CrochetPostTraitement() = postOriginal;
    Sphere();
    *document->SelectionDetecteursRayTracing() = {1, 2};
    Ouvrir();
    for (int bouton : {3374, 3373}) {
        SCOPED_TRACE(bouton);
        CRayTracingDlg* d = Dialogue();
        ASSERT_NE(d, nullptr);
        bool offert = false;
        std::string montre;
        // The chooser opens in the middle of the click on Run, at a moment the test cannot know. A
        // timer therefore keeps looking for it from the event loop, where a single deferred call
        // could fire during the run and find nothing.
        wxTimer minuterie;
        minuterie.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* c = dynamic_cast<CPostProcessingDlg*>(w); c != nullptr && c->IsModal()) {
                    // Stopped before the click, so that no further tick handles the same chooser
                    // again while it closes.
                    minuterie.Stop();
                    offert = true;
                    if (const wxWindow* t = c->FindWindow(3375))
                        montre = t->GetLabel().utf8_string();
                    if (auto* b = dynamic_cast<CButtonVE*>(c->FindWindow(bouton))) b->Cliquer();
                    // Leaves at once, because the click may change the list of windows being
                    // walked.
                    return;
                }
        });
        minuterie.Start(20);
        Cliquer(d, 2012);
        minuterie.Stop();
        EXPECT_TRUE(offert);
        // The chooser says the run completed, then where each of its files went.
        EXPECT_EQ(montre.rfind(Texte(34266) + "\n", 0), 0u) << montre;
        for (const char* fichier : {"_dose.dat", "_sector.dat", "_sectorMM.dat"}) {
            const std::string chemin = dossier + "/ray/sphere" + fichier;
            EXPECT_NE(montre.find("\n" + chemin), std::string::npos) << montre;
            EXPECT_TRUE(FichierExiste(chemin)) << chemin;
        }
        EXPECT_TRUE(AttendreEvenements([] { return CRayTracingDlg::Courant() == nullptr; }, 5));
        // Button 3374 leads to the dose list and 3373 to the sector view. Each view is closed
        // before the next pass, and the list must hold one row for each of the two selected
        // detectors.
        if (bouton == 3374) {
            ASSERT_TRUE(
                AttendreEvenements([] { return CPostProListeDoseDlg::Courant() != nullptr; }, 5));
            CPostProListeDoseDlg* l = CPostProListeDoseDlg::Courant();
            EXPECT_EQ(l->Fichier(), dossier + "/ray/sphere_dose.dat");
            EXPECT_EQ(l->Liste().lignes.size(), 2u);
            l->Close(true);
            AttendreEvenements([] { return CPostProListeDoseDlg::Courant() == nullptr; }, 5);
        } else {
            ASSERT_TRUE(
                AttendreEvenements([] { return CPostProSecteurDlg::Courant() != nullptr; }, 5));
            EXPECT_FALSE(CPostProSecteurDlg::Affichage().finsRayons.empty());
            CPostProSecteurDlg::Courant()->Close(true);
            AttendreEvenements([] { return CPostProSecteurDlg::Courant() == nullptr; }, 5);
        }
    }
}

// A completed run is known by its state: with a completion text that reads "Errata" (a language
// of the test), both methods still show where the files went; a run whose dose file cannot be
// put in place (a folder stands at its path) shows its message alone, whatever it says.
TEST_F(DialogueSecteurs, ARunIsTakenAsCompletedOrFailedByItsStateNotItsWords) {
    // The two texts are chosen to mislead: the success one begins with Errata, and the failure one
    // sounds harmless. Any test on the wording would get both results wrong.
    const std::string termine = "Errata sheet noted: sector analysis completed.";
    const std::string rate = "Result files: see the folder.";
    // A named object, since a temporary would be destroyed at the end of the statement and not
    // last for the whole test.
    const essai::LangueModifiee langue({{34266, termine}, {34258, rate}}, courant + "essai.lang");
    Sphere();
    *document->SelectionDetecteursRayTracing() = {1};
    for (int methode : {200, 201})
        for (bool bloque : {false, true}) {
            SCOPED_TRACE(std::to_string(methode) +
                         (bloque ? " result path taken by a folder" : " completed"));
            document->m_nMethodeRayTracing = methode;
            const std::string dose = dossier + "/ray/sphere_dose.dat";
            // Clears whatever the previous pass left at that path, a file or a folder, so that
            // each pass starts with it free.
            SupprimerArborescence(dose);
            if (bloque) ASSERT_TRUE(CreerDossiers(dose));
            CRayTracingDlg* d = Dialogue();
            ASSERT_NE(d, nullptr);
            Cliquer(d, 2012);
            ASSERT_FALSE(d->EnCours());
            const std::string statut = d->GetTexte(2032);
            if (bloque) {
                // The whole text must match: a failed run adds no list of files after its message.
                EXPECT_EQ(statut, rate);
            } else {
                EXPECT_EQ(statut.rfind(termine + "\n", 0), 0u) << statut;
                EXPECT_NE(statut.find(dossier + "/ray"), std::string::npos) << statut;
            }
            // A folder at that path does not count as a file, so this is false exactly when the
            // path was blocked.
            EXPECT_EQ(FichierExiste(dose), !bloque);
            d->OnOK();
            AttendreEvenements([] { return CRayTracingDlg::Courant() == nullptr; }, 5);
        }
}
