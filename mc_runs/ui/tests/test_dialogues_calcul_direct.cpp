// The forward run dialog and its sub-dialogs on a (virtual) display: the frame's command on a
// model of an aluminium box element around a silicon box element, the settings set through the
// real controls and found again in the document and in the saved model, Cancel in each
// sub-dialog, counts and times shown as stored, stored settings that are not valid, the start's
// refusals in automatic mode, and the rules of the cut, flux, options and source dialogs.
#include "app/tests/EnvironnementTest.h"
#include "app/tests/CadreEssai.h"
#include "controls/tests/ActionsControles.h"
#include "controls/tests/BoucleEvenements.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include <unistd.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "foundation/CSystemInfo.h"
#include "mc_runs/drivers/CMonteCarloMT.h"
#include "platform/Registre.h"
#include "mc_runs/drivers/PreparationCalculDirect.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "controls/ui/ComboTree.h"
#include "mc_base/CMCFluxDefinition.h"
#include "mc_base/JeuFluxEnergie.h"
#include "mc_runs/ui/CMCFluxDlg.h"
#include "mc_runs/ui/CMCSourceDlg.h"
#include "mc_runs/ui/CMonteCarloCutDefinition.h"
#include "mc_runs/ui/CMonteCarloDirectDlg.h"
#include "mc_runs/ui/CMonteCarloOptionsDlg.h"
#include "mc_runs/ui/CommandesMcRuns.h"
#include "mc_runs/ui/ReglagesDocumentDirect.h"
#include "model/CComposant.h"
#include "platform/DialogueFichier.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

namespace {

// Command number given to the frame. Going through it also runs the checks made before the dialog
// opens, such as the refusal of a model without material.
constexpr int kCommande = 32969;

// Runs the steps on the modal dialog of that id once it is shown (polled from a timer, so that
// the steps run inside its modal loop).
class QuandModal {
public:
    // Create this object before the call that opens the dialog, because a modal call returns only
    // after closing. The steps must therefore close the dialog themselves, or the test stays
    // inside that call.
    QuandModal(int id, std::function<void(wxDialog&)> etapes)
        : id_(id), etapes_(std::move(etapes)) {
        // The handler captures this, so the object has to stay alive and in place while it polls.
        // As a member, the timer stops when the object is destroyed.
        minuterie_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Essayer(); });
        minuterie_.Start(25);
    }
    // Tests must check this: if the dialog never opened, the expectations inside the steps did not
    // run and would otherwise pass unnoticed.
    bool Fait() const { return fait_; }

private:
    void Essayer() {
        if (fait_) return;
        for (wxWindow* w : wxTopLevelWindows) {
            auto* d = dynamic_cast<wxDialog*>(w);
            // A dialog that exists but is not yet modal or visible is passed over and looked at
            // again on the next tick, 25 ms later.
            if (d == nullptr || d->GetId() != id_ || !d->IsModal() || !d->IsShown()) continue;
            // The flag is set and the timer stopped before the steps run. The steps may open
            // sub-dialogs or wait for events, and a tick in such a nested loop would otherwise
            // start them a second time.
            fait_ = true;
            minuterie_.Stop();
            etapes_(*d);
            // Leave at once: the steps may have closed windows, so the iteration over the
            // top-level list must not go on.
            return;
        }
    }
    int id_;
    std::function<void(wxDialog&)> etapes_;
    wxTimer minuterie_;
    bool fait_ = false;
};

// Selects an entry as a user would. In wxWidgets SetSelection sends no event, so the choice event
// is built and delivered by hand; without it the dialog would show the entry but its handler would
// not run.
void Choisir(wxWindow& w, int id, int selection) {
    auto* c = dynamic_cast<wxChoice*>(w.FindWindow(id));
    ASSERT_NE(c, nullptr) << id;
    c->SetSelection(selection);
    wxCommandEvent e(wxEVT_CHOICE, id);
    e.SetInt(selection);
    e.SetEventObject(c);
    c->ProcessWindowEvent(e);
}

// Delivers a key to the window's handlers directly, without keyboard focus or the event queue, so
// its effect can be checked as soon as the call returns.
void Touche(wxWindow& w, int code, bool controle = false) {
    wxKeyEvent e(wxEVT_CHAR_HOOK);
    e.m_keyCode = code;
    e.m_controlDown = controle;
    e.SetEventObject(&w);
    w.ProcessWindowEvent(e);
}

// The tree item whose component has that name.
wxTreeItemId ElementNomme(ComboTree& arbre, const std::string& nom) {
    // Depth-first search with an explicit stack. Children are pushed in order and taken from the
    // end, so with two siblings of the same name the later one is found.
    wxTreeCtrl* t = arbre.GetListe();
    std::vector<wxTreeItemId> pile{t->GetRootItem()};
    while (!pile.empty()) {
        const wxTreeItemId e = pile.back();
        pile.pop_back();
        auto* c = reinterpret_cast<CComposant*>(arbre.GetDonneeElement(e));
        // An item without a component cannot match, but its children are still searched.
        if (c && c->nom == nom) return e;
        wxTreeItemIdValue k;
        for (wxTreeItemId f = t->GetFirstChild(e, k); f.IsOk(); f = t->GetNextChild(e, k))
            pile.push_back(f);
    }
    // An invalid item means not found; callers test IsOk, either to go on or to prove that an
    // element is not offered.
    return wxTreeItemId();
}

class DialoguesCalculDirect : public EnvironnementShell {
protected:
    // The toolkit is started once for the whole suite. RunCalculDirect inherits these two
    // functions, so its suite starts and stops it in turn.
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemarrerWxPourTests());
        EnregistrerCommandesMcRuns();
    }
    static void TearDownTestSuite() { ArreterWxPourTests(); }

    void SetUp() override {
        EnvironnementShell::SetUp();
        FileReponsesTest::Vider();
        FileReponsesFichierTest::Vider();
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
    }
    void TearDown() override {
        // Destroy on a frame is deferred, so events are processed until the weak reference becomes
        // null. Only then is the document released, because the frame was opened on it and may use
        // it until it is gone.
        if (frame) frame->Destroy();
        AttendreEvenements([&] { return !frame; }, 10);
        document.reset();
        FileReponsesTest::Vider();
        FileReponsesFichierTest::Vider();
        EnvironnementShell::TearDown();
    }

    // Builds an element holding one cube and returns the element. Size, material and density are
    // set before the cube is handed to the tree; afterwards the code uses the pointers returned by
    // InsererEnfant, not the local unique_ptr.
    static CComposant* Boite(CComposant* parent, const std::string& nom, double cote, int materiau,
                             double densite) {
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, nom);
        CComposant* el = parent->InsererEnfant(parent->NbEnfants(), e);
        auto b = std::make_unique<CComposant>(CComposant::Boite, 0, nom + " box");
        b->DefinirBoite(cote, cote, cote, -1, 1.0);
        b->materiau = materiau;
        b->densite = densite;
        el->InsererEnfant(0, b);
        // Index 0 names the cube just inserted as the element's main child.
        el->indexEnfantPrincipal = 0;
        return el;
    }

    // An aluminium box element (100 mm) around a silicon box element (10 mm), saved.
    void Modele() {
        // The order counts: tree first, then matrices, then the ready flag, then the save. The
        // saved path also matters, because the run dialog derives its default results file from
        // it: boxes.ray gives boxes_ResuFMC.dat in the same folder.
        CComposant* modele = document->m_pRacine;
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        CComposant* region = modele->InsererEnfant(0, r);
        Boite(region, "Aluminium", 100, 1, 2.7);
        silicium = Boite(region, "Silicon", 10, 2, 2.33);
        modele->MettreAJourMatrices();
        document->m_bModelePret = 1;
        dossierModele = racine + "modele";
        ASSERT_TRUE(CreerDossiers(dossierModele));
        chemin = dossierModele + "/boxes.ray";
        ASSERT_TRUE(document->EnregistrerModele(chemin));
    }

    void OuvrirCadre() { frame = OuvrirCadreEssai(document.get()); }

    // Runs the command with the steps on the run dialog; false when it never showed.
    bool AvecDialogue(std::function<void(CMonteCarloDirectDlg&)> etapes) {
        // The watcher exists before the command runs. The command returns after the dialog has
        // closed, so the steps may capture the caller's local variables by reference. The cast
        // relies on the identifier belonging to this dialog class.
        QuandModal q(CMonteCarloDirectDlg::IDD,
                     [&](wxDialog& d) { etapes(static_cast<CMonteCarloDirectDlg&>(d)); });
        EXPECT_TRUE(frame->ExecuterCommande(kCommande));
        return q.Fait();
    }

    std::unique_ptr<COrvaneDoc> document;
    // Becomes null when the frame is really destroyed, which is what the waiting loops test.
    wxWeakRef<CMainFrame> frame;
    // Points into the document's tree and is not owned here; it is valid as long as the document
    // that Modele filled.
    CComposant* silicium = nullptr;
    std::string dossierModele, chemin;
};

// Follows each value along its whole path: control, dialog settings, document, model file, second
// document, and finally the controls of a reopened dialog.
TEST_F(DialoguesCalculDirect, EverySettingGoesThroughItsControlsToTheDocumentAndTheModelFile) {
    Modele();
    OuvrirCadre();
    const std::string resultats = racine + "resultats/fwd.dat";
    ASSERT_TRUE(CreerDossiers(racine + "resultats"));
    bool vu = AvecDialogue([&](CMonteCarloDirectDlg& d) {
        EXPECT_EQ(TexteDe(&d, CMonteCarloDirectDlg::ID_FICHIER_RESULTATS),
                  dossierModele + "/boxes_ResuFMC.dat");
        ComboTree* arbre = d.Arbre();
        ASSERT_NE(arbre, nullptr);
        const wxTreeItemId si = ElementNomme(*arbre, "Silicon");
        ASSERT_TRUE(si.IsOk());
        arbre->SetCoche(si, true);

        // Each sub-dialog is modal inside the run dialog's own modal loop, so its watcher is set
        // up before the button is clicked.
        QuandModal source(CMCSourceDlg::IDD, [](wxDialog& s) {
            Choisir(s, CMCSourceDlg::ID_TYPE, 0);
            Cliquer(&s, CMCSourceDlg::ID_FIXE);
            Saisir(&s, CMCSourceDlg::ID_DX, "0");
            Saisir(&s, CMCSourceDlg::ID_DY, "0");
            Saisir(&s, CMCSourceDlg::ID_DZ, "2");
            Saisir(&s, CMCSourceDlg::ID_RAYON, "5");
            static_cast<CMCSourceDlg&>(s).BoutonOK().Cliquer();
        });
        Cliquer(&d, CMonteCarloDirectDlg::ID_SOURCE);
        EXPECT_TRUE(source.Fait());
        // The typed direction (0, 0, 2) is normalised to length one, and the typed radius 5 is
        // kept as a diameter of 10.
        EXPECT_EQ(d.m_reglages.source.direction.z, 1.0);
        EXPECT_EQ(d.m_reglages.source.diametre, 10.0);

        QuandModal flux(CMCFluxDlg::IDD, [](wxDialog& f) {
            Cliquer(&f, CMCFluxDlg::ID_PAR_VALEURS);
            Choisir(f, CMCFluxDlg::ID_MODE, 0);
            // Entry 1 of the unit list is keV: the 1000 typed below is held as 1 MeV, which the
            // description and the stored flux both show.
            Choisir(f, CMCFluxDlg::ID_UNITE1, 1);
            Saisir(&f, CMCFluxDlg::ID_ENERGIE1, "1000");
            Saisir(&f, CMCFluxDlg::ID_FLUX, "250");
            static_cast<CMCFluxDlg&>(f).BoutonOK().Cliquer();
        });
        Choisir(d, CMonteCarloDirectDlg::ID_CHOIX_FLUX, 0);
        Cliquer(&d, CMonteCarloDirectDlg::ID_FLUX);
        EXPECT_TRUE(flux.Fait());
        EXPECT_NE(TexteDe(&d, CMonteCarloDirectDlg::ID_DESCRIPTION_FLUX).find("1.00e+00 MeV"),
                  std::string::npos);

        QuandModal options(CMonteCarloOptionsDlg::IDD, [](wxDialog& o) {
            Saisir(&o, CMonteCarloOptionsDlg::ID_THREADS, "2");
            // A third modal level: the cut dialog opens from the options dialog, whose steps wait
            // at the click until it has closed.
            QuandModal coupures(CMonteCarloCutDefinition::IDD, [](wxDialog& c) {
                Choisir(c, CMonteCarloCutDefinition::ID_UNITE, 0);
                // Control 7158 holds the electron cut, found again below as the first of the four
                // stored cuts.
                Saisir(&c, 7158, "50");
                static_cast<CMonteCarloCutDefinition&>(c).BoutonOK().Cliquer();
            });
            Cliquer(&o, CMonteCarloOptionsDlg::ID_COUPURES);
            EXPECT_TRUE(coupures.Fait());
            static_cast<CMonteCarloOptionsDlg&>(o).BoutonOK().Cliquer();
        });
        Cliquer(&d, CMonteCarloDirectDlg::ID_OPTIONS);
        EXPECT_TRUE(options.Fait());
        EXPECT_NE(TexteDe(&d, CMonteCarloDirectDlg::ID_RESUME).find("Threads : 2"),
                  std::string::npos);

        Saisir(&d, CMonteCarloDirectDlg::ID_TOTAL, "12346");
        Saisir(&d, CMonteCarloDirectDlg::ID_LOTS, "7");
        Cliquer(&d, CMonteCarloDirectDlg::ID_PAR_DUREE);
        Saisir(&d, CMonteCarloDirectDlg::ID_DUREE, "2.5");
        Saisir(&d, CMonteCarloDirectDlg::ID_FICHIER_RESULTATS, resultats);

        // Escape does not close the dialog.
        EXPECT_TRUE(d.FindWindow(CMonteCarloDirectDlg::ID_LANCER)->IsEnabled());
        EXPECT_FALSE(d.FindWindow(CMonteCarloDirectDlg::ID_ARRETER)->IsEnabled());
        Touche(d, WXK_ESCAPE);
        // The condition is never true, so this simply processes events for 0.2 s. A close queued
        // by Escape would take effect in that time and be noticed.
        AttendreEvenements([] { return false; }, 0.2);
        EXPECT_TRUE(d.IsShown());

        // Ctrl+S stores the settings and saves the model.
        document->SetModifiedFlag(true);
        // The document was marked modified just before, so finding it unmodified afterwards proves
        // that Ctrl+S saved it.
        Touche(d, 'S', true);
        EXPECT_FALSE(document->IsModified());
        d.BoutonOK().Cliquer();
    });
    ASSERT_TRUE(vu);
    EXPECT_EQ(CMonteCarloDirectDlg::Courant(), nullptr);
    EXPECT_TRUE(silicium->selectionMCDirect);
    // The flux is read from the document's own definition, since it is not part of the settings
    // structure.
    EXPECT_EQ(document->FluxDefinition(0)->energieMin, 1.0);
    EXPECT_TRUE(document->FluxDefinition(0)->confirme);
    // The frame must be gone before the document it shows is replaced further down.
    frame->Destroy();
    AttendreEvenements([&] { return !frame; }, 10);

    COrvaneDoc relu;
    ASSERT_TRUE(relu.OnOpenDocument(chemin));
    // The second document was loaded from disk, so the values below prove what the file holds
    // rather than what is still in memory.
    ReglagesCalculDirect r;
    LireReglagesDocument(relu, r);
    EXPECT_EQ(r.totalHistoires, 12346);
    EXPECT_EQ(r.nombreLots, 7);
    // Stopping by duration is mode 0; the reopened dialog must show that radio button as chosen.
    EXPECT_EQ(r.modeArret, 0);
    EXPECT_EQ(r.dureeMinutes, 2.5);
    EXPECT_EQ(r.nombreThreads, 2);
    // The first entry of the cut unit list, index 0, is stored as type 1.
    EXPECT_EQ(r.typeCoupure, 1);
    EXPECT_EQ(r.coupures[0], 50.0);
    EXPECT_TRUE(r.source.types[SourceCalculDirect::DISQUE]);
    EXPECT_NEAR(r.source.direction.z, 1.0, 1e-7);
    EXPECT_EQ(r.fichierResultats, resultats);
    EXPECT_TRUE(r.choixFlux[0]);
    EXPECT_NEAR(relu.FluxDefinition(0)->energieMin, 1.0, 1e-6);
    // Child 0 of the root is the region, and its child 1 is the silicon element, inserted after
    // the aluminium one.
    CComposant* si = relu.m_pRacine->GetEnfant(0)->GetEnfant(1);
    ASSERT_NE(si, nullptr);
    EXPECT_TRUE(si->selectionMCDirect);

    // The reopened dialog shows the stored counts exactly and the time as entered.
    document = std::make_unique<COrvaneDoc>();
    // The first document has just been destroyed, so silicium no longer points to a live component
    // and must not be used from here on.
    ASSERT_TRUE(document->OnOpenDocument(chemin));
    OuvrirCadre();
    vu = AvecDialogue([&](CMonteCarloDirectDlg& d) {
        EXPECT_EQ(TexteDe(&d, CMonteCarloDirectDlg::ID_TOTAL), "12346");
        EXPECT_EQ(TexteDe(&d, CMonteCarloDirectDlg::ID_DUREE), "2.5");
        EXPECT_TRUE(dynamic_cast<wxRadioButton*>(d.FindWindow(CMonteCarloDirectDlg::ID_PAR_DUREE))
                        ->GetValue());
        EXPECT_EQ(TexteDe(&d, CMonteCarloDirectDlg::ID_FICHIER_RESULTATS), resultats);
        ComboTree* arbre = d.Arbre();
        // The tick state is a number here, and a ticked element gives 2.
        EXPECT_EQ(arbre->GetCoche(ElementNomme(*arbre, "Silicon")), 2);
        d.Close();
    });
    EXPECT_TRUE(vu);
    ReglagesCalculDirect apres;
    // The dialog was closed without OK or any edit, and the document must still hold the exact
    // count.
    LireReglagesDocument(*document, apres);
    EXPECT_EQ(apres.totalHistoires, 12346);  // not rounded by the display
}

// The results file without the lines that change from run to run (date, run time, threads).
std::string SansDate(const std::string& chemin) {
    std::string texte, r;
    // An unreadable file gives an empty string. Callers must therefore check that the text is not
    // empty, or two missing files would compare as equal.
    if (!LireFichier(chemin, texte)) return r;
    std::istringstream in(texte);
    std::string ligne;
    while (std::getline(in, ligne))
        if (ligne.find("DOSE CALCULATION RESULTS") == std::string::npos &&
            ligne.find("Threads :") == std::string::npos)
            r += ligne + "\n";
    return r;
}

// Adds what a real computation needs to the dialog fixture: the nuclear data folder and a complete
// set of valid settings.
class RunCalculDirect : public DialoguesCalculDirect {
protected:
    void SetUp() override {
        DialoguesCalculDirect::SetUp();
        // The data folder is linked, not copied, into the test's installation. This has to follow
        // the base SetUp, which prepares that installation.
        ASSERT_EQ(::symlink((std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc").c_str(),
                            (installation + "Bdd_nuc").c_str()),
                  0);
    }
    // A model whose silicon element is sensitive, an electron flux of one energy, results in a
    // folder of the test: the settings of the runs below.
    void Preparer(int64_t total, int64_t lots) {
        // Modele saves the file first, so the settings written below are in the document in memory
        // and not yet on disk.
        Modele();
        silicium->selectionMCDirect = true;
        CMCFluxDefinition& f = *document->FluxDefinition(0);
        f.particule = 0;
        f.confirme = f.predefini = true;
        f.indexPredefini = 0;
        f.energieMin = 1.0;
        f.facteurEchelle = 100.0;
        ReglagesCalculDirect r;
        // Starting from the document's own values keeps every field not named below as the
        // document has it. The source is the exception: it is replaced whole by a default one.
        LireReglagesDocument(*document, r);
        r.choixFlux = {{true, false, false}};
        r.totalHistoires = total;
        r.nombreLots = lots;
        // One thread is also a condition of the track and listing test, because the options dialog
        // offers those flags for a single thread.
        r.nombreThreads = 1;
        r.typeCoupure = 2;
        r.coupures = {{100, 100, 100, 100}};
        r.source = SourceCalculDirect();
        r.source.position = CDPoint(0, 0, 40);
        r.source.diametre = 8;
        r.source.direction = Vecteur(0, 0, -1);
        r.fichierResultats = dossierModele + "/run.dat";
        EcrireReglagesDocument(*document, r);
        // Kept so that a test can alter a setting and write it again, or find the results path.
        reglages = r;
    }
    ReglagesCalculDirect reglages;
};

TEST_F(RunCalculDirect, EnterStartsTheRunAndTheFileEqualsTheHeadlessDriversOne) {
    Preparer(60, 6);
    OuvrirCadre();
    bool fini = false;
    ASSERT_TRUE(AvecDialogue([&](CMonteCarloDirectDlg& d) {
        // In automatic mode the dialog closes by itself at the end of the run, which is why the
        // wait below is for it to disappear.
        d.m_bAutomatique = true;
        Touche(d, WXK_RETURN);
        EXPECT_TRUE(d.CalculEnCours()) << d.m_strDerniereErreur;
        EXPECT_TRUE(d.FindWindow(CMonteCarloDirectDlg::ID_ARRETER)->IsEnabled());
        EXPECT_FALSE(d.FindWindow(CMonteCarloDirectDlg::ID_SOURCE)->IsEnabled());
        // The start button's key is pressed again during the run; the file comparison below would
        // show the effect of a second computation.
        Touche(d, WXK_RETURN);  // no second run
        fini = AttendreEvenements([&] { return !d.IsShown(); }, 300);
    }));
    EXPECT_TRUE(fini);
    const std::string fichier = SansDate(reglages.fichierResultats);
    // Guards the final comparison, since SansDate returns an empty text for a missing file.
    ASSERT_FALSE(fichier.empty());
    EXPECT_NE(fichier.find("Silicon"), std::string::npos);
    // No temporary file may remain beside the results once the run has ended.
    EXPECT_FALSE(FichierExiste(reglages.fichierResultats + ".tmp"));

    // The same settings through the headless preparation and driver.
    ContexteCalculDirect ctx;
    // The context borrows the document's root, tables and flux definitions, so the document must
    // outlive the engine built from it.
    ctx.document = document.get();
    ctx.racine = document->m_pRacine;
    ctx.particules = document->m_pTableParticules.get();
    ctx.elements = document->m_pTableElements.get();
    ctx.materiaux = document->m_pMateriaux.get();
    ctx.materiauMonde = document->m_nMateriauMonde;
    for (int p = 0; p < 3; ++p) ctx.flux[static_cast<size_t>(p)] = document->FluxDefinition(p);
    ctx.spectres = document->Spectres();
    ctx.dossierDonnees = installation + "Bdd_nuc/";
    ctx.cheminModele = dossierModele + "/boxes";
    // Passed by reference to the preparation and declared before the engine and the driver, so it
    // is destroyed after the driver.
    CBoitesEnglobantes boites;
    std::string erreur;
    ReglagesCalculDirect r = reglages;
    r.fichierResultats = dossierModele + "/headless.dat";
    std::unique_ptr<CMonteCarlo> moteur =
        PreparerMoteurDirect(ctx, r, {silicium}, nullptr, boites, erreur);
    ASSERT_TRUE(moteur) << erreur;
    CMonteCarloMT pilote(document.get());
    // release() ends the test's ownership; moteur is null afterwards and the engine is reached
    // through the driver.
    pilote.SetMoteurMaitre(moteur.release());
    pilote.SetReglages(ReglagesPilote(r));
    ASSERT_TRUE(pilote.Executer()) << pilote.GetErreur();
    // With equal settings both ways must give the same text, apart from the title line with the
    // date and the thread line that SansDate removes.
    EXPECT_EQ(SansDate(r.fichierResultats), fichier);
}

TEST_F(RunCalculDirect, AtTheEndTheDialogShowsTheVolumesDosesOfTheFileAndAFullProgressBar) {
    Preparer(40, 4);
    OuvrirCadre();
    ASSERT_TRUE(AvecDialogue([&](CMonteCarloDirectDlg& d) {
        EXPECT_EQ(d.Arbre()->GetValue().ToStdString(wxConvUTF8), "Silicon");  // what is ticked
        Cliquer(&d, CMonteCarloDirectDlg::ID_LANCER);
        ASSERT_TRUE(d.CalculEnCours()) << d.m_strDerniereErreur;
        // Without automatic mode the dialog stays open after the run, so the wait is for the
        // computation to end, and the final texts can be read before Close.
        ASSERT_TRUE(AttendreEvenements([&] { return !d.CalculEnCours(); }, 300));
        EXPECT_EQ(d.PositionProgression(), 100);
        const std::string montre = TexteDe(&d, CMonteCarloDirectDlg::ID_STATUT2);
        EXPECT_EQ(montre, d.m_strDosesFin);
        std::string contenu;
        ASSERT_TRUE(LireFichier(reglages.fichierResultats, contenu));
        const std::string etiquette = "# Total deposited dose = ";
        const size_t p = contenu.find(etiquette);
        ASSERT_NE(p, std::string::npos);
        const double dose = std::stod(contenu.substr(p + etiquette.size()));
        // A dose of zero would make the relative tolerance below zero as well and the comparison
        // meaningless.
        ASSERT_GT(dose, 0);
        // "Silicon : 1.234e-05 rad (2.5 %)": the file's dose to the three digits shown.
        ASSERT_EQ(montre.rfind("Silicon : ", 0), 0u) << montre;
        // The prefix "Silicon : " is 10 characters long, so the number starts at index 10; stod
        // stops at the space before the unit.
        const double lue = std::stod(montre.substr(10));
        // Three decimals in the mantissa round by at most 0.0005 on a value of at least 1, that is
        // 5e-4 relative, within the 1e-3 allowed.
        EXPECT_NEAR(lue, dose, 1e-3 * dose);
        EXPECT_NE(montre.find(" rad ("), std::string::npos);
        d.Close();
    }));
}

// On an installation of internal use the dialog's run keeps this process's entry of the
// register of computations: an entry left by an earlier run of the same process identifier is
// taken over and erased at the end of the run.
TEST_F(RunCalculDirect, TheRunKeepsTheRegisterOfComputations) {
    Preparer(40, 4);
    ASSERT_TRUE(RegistreEcrireTexte(cleRegistreApplication, "Internal", CodeUsageInterne()));
    // The entry's name ends with the process identifier. Planting one under this process's own
    // number imitates an entry left by an earlier process, which the run must take over.
    const std::string entree = cleRegistreApplication + "\\Calcul" + std::to_string(::getpid());
    ASSERT_TRUE(RegistreEcrireTexte(entree, "Model", "earlier run"));
    OuvrirCadre();
    ASSERT_TRUE(AvecDialogue([&](CMonteCarloDirectDlg& d) {
        Cliquer(&d, CMonteCarloDirectDlg::ID_LANCER);
        ASSERT_TRUE(d.CalculEnCours()) << d.m_strDerniereErreur;
        ASSERT_TRUE(AttendreEvenements([&] { return !d.CalculEnCours(); }, 300));
        d.Close();
    }));
    // The planted entry must be gone too, not just one the run would have created.
    EXPECT_FALSE(RegistreCleExiste(entree));
}

TEST_F(RunCalculDirect, TheListAndTrackFlagsWriteTheStepListingAndRecordTheTracks) {
    Preparer(20, 2);
    // Index 2 is LISTES in the document's flag array. The flags are set before the dialog opens,
    // because it reads the document at that moment.
    document->m_drapeauxCalcul[2] = true;  // the list flag
    document->m_bAfficherTraces = true;    // the track flag
    OuvrirCadre();
    ASSERT_TRUE(AvecDialogue([&](CMonteCarloDirectDlg& d) {
        EXPECT_EQ(d.m_reglages.nombreThreads, 1);
        d.m_bAutomatique = true;
        Cliquer(&d, CMonteCarloDirectDlg::ID_LANCER);
        EXPECT_TRUE(d.CalculEnCours()) << d.m_strDerniereErreur;
        EXPECT_TRUE(AttendreEvenements([&] { return !d.IsShown(); }, 300));
    }));
    EXPECT_TRUE(FichierExiste(reglages.fichierResultats));
    const std::string dossier = dossierModele + "/mtc/";
    ASSERT_TRUE(DossierExiste(dossier));
    // File names in the folder are left open: one file that is not empty is enough to prove a
    // listing.
    bool listing = false;
    for (const std::string& f : ListerDossier(dossier))
        listing = listing || TailleFichier(dossier + f) > 0;
    EXPECT_TRUE(listing);
    EXPECT_GT(document->m_trajectoires.GetNombre(), 0);  // the recorded tracks
    // They reach the views' state, drawn as imported tracks are; a new run clears them.
    const AffichageTraces& traces = document->EtatVue().traces;
    EXPECT_TRUE(traces.vues);
    EXPECT_EQ(static_cast<int>(traces.traces.size()), document->m_trajectoires.GetNombre());
    // A second run on the same document with the track flag off. The tracks of the first run are
    // still in the view state at this point, so the empty list below proves that starting anew
    // clears them.
    document->m_bAfficherTraces = false;
    ASSERT_TRUE(AvecDialogue([&](CMonteCarloDirectDlg& d) {
        d.m_bAutomatique = true;
        Cliquer(&d, CMonteCarloDirectDlg::ID_LANCER);
        EXPECT_TRUE(d.CalculEnCours()) << d.m_strDerniereErreur;
        EXPECT_TRUE(AttendreEvenements([&] { return !d.IsShown(); }, 300));
    }));
    EXPECT_FALSE(document->EtatVue().traces.vues);
    EXPECT_TRUE(document->EtatVue().traces.traces.empty());
}

TEST_F(RunCalculDirect, StopKeepsTheHistoriesRunOrLeavesThePreviousFile) {
    // The count is far above that of the other tests, so that the run is still going when Stop is
    // clicked.
    Preparer(400000, 4000);
    const std::string precedent = "previous results\n";
    ASSERT_TRUE(EcrireFichierAtomique(reglages.fichierResultats, precedent));
    OuvrirCadre();
    // The order of the answers matters. No comes first and must leave the previous file intact;
    // Yes then replaces it with partial results, after which the old text could no longer be
    // checked.
    for (int reponse : {IDNO, IDYES}) {
        SCOPED_TRACE(reponse);
        ASSERT_TRUE(AvecDialogue([&](CMonteCarloDirectDlg& d) {
            Cliquer(&d, CMonteCarloDirectDlg::ID_LANCER);
            ASSERT_TRUE(d.CalculEnCours()) << d.m_strDerniereErreur;
            // Stopped once batches have been run (the progress bar has moved).
            EXPECT_TRUE(AttendreEvenements([&] { return d.PositionProgression() > 0; }, 120));
            // The answer is queued before the click, because the question is asked while the click
            // is being handled.
            FileReponsesTest::Ajouter(reponse);
            Cliquer(&d, CMonteCarloDirectDlg::ID_ARRETER);
            EXPECT_TRUE(AttendreEvenements([&] { return !d.CalculEnCours(); }, 120));
            EXPECT_EQ(d.TexteStatut1(), Texte(reponse == IDYES ? 36062 : 36063));
            d.Close();
        }));
        std::string contenu;
        ASSERT_TRUE(LireFichier(reglages.fichierResultats, contenu));
        if (reponse == IDNO) EXPECT_EQ(contenu, precedent);
        else EXPECT_NE(contenu.find("Silicon"), std::string::npos);
    }
}

TEST_F(RunCalculDirect, ADiscThatSendsNothingTowardsTheModelIsRefusedAndLeavesThePreviousFile) {
    Preparer(40, 4);
    // 200 mm above the aluminium box, pointing up.
    reglages.source.position = CDPoint(0, 0, 200);
    // Since the disc lies above the model, a direction of +z leads away from it and no particle
    // can reach a volume.
    reglages.source.direction = Vecteur(0, 0, 1);
    EcrireReglagesDocument(*document, reglages);
    const std::string precedent = "previous results\n";
    ASSERT_TRUE(EcrireFichierAtomique(reglages.fichierResultats, precedent));
    OuvrirCadre();
    FileReponsesTest::Vider();
    ASSERT_TRUE(AvecDialogue([&](CMonteCarloDirectDlg& d) {
        FileReponsesTest::Ajouter(IDOK);
        Cliquer(&d, CMonteCarloDirectDlg::ID_LANCER);
        EXPECT_FALSE(d.CalculEnCours());
        EXPECT_EQ(d.m_strDerniereErreur, Texte(82593));
        d.Close();
    }));
    const std::vector<std::string> montres = FileReponsesTest::TextesMontres();
    // Exactly one message, equal to the error kept by the dialog, so the refusal is not reported
    // twice.
    ASSERT_EQ(montres.size(), 1u);
    EXPECT_EQ(montres[0], Texte(82593));
    std::string contenu;
    ASSERT_TRUE(LireFichier(reglages.fichierResultats, contenu));
    // The old content shows that the refusal comes before the results file is touched.
    EXPECT_EQ(contenu, precedent);
}

TEST_F(RunCalculDirect, ClosingDuringARunDiscardsItAndClosesAtTheEnd) {
    Preparer(400000, 4000);
    OuvrirCadre();
    ASSERT_TRUE(AvecDialogue([&](CMonteCarloDirectDlg& d) {
        Cliquer(&d, CMonteCarloDirectDlg::ID_LANCER);
        ASSERT_TRUE(d.CalculEnCours()) << d.m_strDerniereErreur;
        // Close returns while the computation is still ending, so the dialog must stay visible
        // with its waiting text until the run has stopped.
        d.Close();
        EXPECT_TRUE(d.IsShown());  // still open while the run ends
        EXPECT_EQ(d.TexteStatut1(), Texte(36199));
        EXPECT_TRUE(AttendreEvenements([&] { return !d.IsShown(); }, 120));
    }));
    // No results file existed before this run, so its absence shows that the partial histories
    // were dropped.
    EXPECT_FALSE(FichierExiste(reglages.fichierResultats));
}

TEST_F(DialoguesCalculDirect, CancelInEverySubDialogChangesNothing) {
    Modele();
    OuvrirCadre();
    ASSERT_TRUE(AvecDialogue([&](CMonteCarloDirectDlg& d) {
        // Both are copies taken before the sub-dialogs open; references would change along with
        // the values and prove nothing.
        const ReglagesCalculDirect avant = d.m_reglages;
        const CMCFluxDefinition fluxAvant = *document->FluxDefinition(0);
        for (int id :
             std::vector<int>{CMCSourceDlg::IDD, CMCFluxDlg::IDD, CMonteCarloOptionsDlg::IDD}) {
            // The same steps serve all three dialogs: FindWindow returns null for a control the
            // current dialog does not have, and that edit is skipped.
            QuandModal q(id, [](wxDialog& s) {
                if (auto* e = dynamic_cast<wxTextCtrl*>(s.FindWindow(CMCSourceDlg::ID_DZ)))
                    e->SetValue("7");
                if (auto* e = dynamic_cast<wxTextCtrl*>(s.FindWindow(CMCFluxDlg::ID_ENERGIE1)))
                    e->SetValue("3");
                if (auto* e =
                        dynamic_cast<wxTextCtrl*>(s.FindWindow(CMonteCarloOptionsDlg::ID_THREADS)))
                    e->SetValue("1");
                dynamic_cast<CButtonVE*>(s.FindWindow(IDCANCEL))->Cliquer();
            });
            Cliquer(&d, id == CMCSourceDlg::IDD ? CMonteCarloDirectDlg::ID_SOURCE
                        : id == CMCFluxDlg::IDD ? CMonteCarloDirectDlg::ID_FLUX
                                                : CMonteCarloDirectDlg::ID_OPTIONS);
            EXPECT_TRUE(q.Fait()) << id;
        }
        EXPECT_EQ(d.m_reglages.source.direction.z, avant.source.direction.z);
        EXPECT_EQ(d.m_reglages.nombreThreads, avant.nombreThreads);
        // The flux is compared in the document, because its definition is held there and not in
        // the dialog's settings.
        EXPECT_EQ(document->FluxDefinition(0)->energieMin, fluxAvant.energieMin);
        EXPECT_EQ(document->FluxDefinition(0)->confirme, fluxAvant.confirme);
        d.Close();
    }));
}

TEST_F(DialoguesCalculDirect, StoredSettingsThatAreNotValidTakeTheirDefaultsWithANote) {
    Modele();
    document->m_nNombreThreads = 999;
    document->m_nTypeOptions = 7;
    document->m_strTextesMonteCarlo[0] = racine;  // a folder
    // Flag 0 is the one ReglagesPresents returns; it marks the three bad values above as settings
    // stored by an earlier run dialog.
    document->m_drapeauxCalcul[0] = true;
    OuvrirCadre();
    ASSERT_TRUE(AvecDialogue([&](CMonteCarloDirectDlg& d) {
        // The note begins with the general text and names the replaced settings after it, hence a
        // prefix test followed by a search.
        EXPECT_EQ(d.TexteStatut1().rfind(Texte(82517), 0), 0u) << d.TexteStatut1();
        EXPECT_NE(d.TexteStatut1().find(Texte(82521)), std::string::npos);
        // 999 threads fall back to the machine's maximum, cut type 7 to type 2, and the folder
        // given as a results path to the default file name.
        EXPECT_EQ(d.m_reglages.nombreThreads, NombreMaxThreads());
        EXPECT_EQ(d.m_reglages.typeCoupure, 2);
        EXPECT_EQ(TexteDe(&d, CMonteCarloDirectDlg::ID_FICHIER_RESULTATS),
                  dossierModele + "/boxes_ResuFMC.dat");
        d.Close();
    }));
}

TEST_F(DialoguesCalculDirect, CommandRefusesAModelWithoutMaterial) {
    Modele();
    // The material belongs to the box primitive, child 0 of the element, not to the element
    // itself.
    silicium->GetEnfant(0)->materiau = -1;
    OuvrirCadre();
    FileReponsesTest::Vider();
    // True means that the command was handled, even though it ended in a message and opened no
    // dialog.
    EXPECT_TRUE(frame->ExecuterCommande(kCommande));
    ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
    EXPECT_EQ(FileReponsesTest::TextesMontres().back(), Texte(34798));
    EXPECT_EQ(CMonteCarloDirectDlg::Courant(), nullptr);
}

TEST_F(DialoguesCalculDirect, AutomaticStartRefusesWithoutAnyMessageBoxAndTouchesNoResults) {
    Modele();
    // Shown without a modal loop, so LancerCalcul can be called directly. The dialog is on the
    // heap and is released by Destroy at the end, as wxWidgets windows are.
    auto* d = new CMonteCarloDirectDlg(nullptr, document.get());
    d->OnInitDialog();
    d->Show();
    const std::string resultats = dossierModele + "/old.dat";
    ASSERT_TRUE(EcrireFichierAtomique(resultats, std::string("previous results\n")));
    FileReponsesTest::Vider();
    // The cases build on one another and must stay in this order. Each corrects the fault of the
    // one before, or replaces it, and brings in the next: a zero total, one too large for a
    // double, nothing ticked, an unreadable energy list, a missing folder, and last no flux.
    const struct {
        std::function<void()> preparer;
        unsigned message;
    } cas[] = {
        {[&] { Saisir(d, CMonteCarloDirectDlg::ID_TOTAL, "0"); }, 36057},
        {[&] { Saisir(d, CMonteCarloDirectDlg::ID_TOTAL, "1e400"); }, 82519},
        {[&] {
             // Nothing ticked: the combo says so, and so does the refusal, naming the combo.
             EXPECT_EQ(d->Arbre()->GetValue().ToStdString(wxConvUTF8), Texte(82590));
             // The last character of the combo's label is dropped before looking for the label
             // inside the refusal.
             EXPECT_NE(Texte(82528).find(Texte(82501).substr(0, Texte(82501).size() - 1)),
                       std::string::npos);
             Saisir(d, CMonteCarloDirectDlg::ID_TOTAL, "1000");
         },
         82528},
        {[&] {
             d->Arbre()->SetCoche(ElementNomme(*d->Arbre(), "Silicon"), true);
             // The chosen elements are also set directly, next to the tick in the tree, so that
             // the start finds a sensitive volume.
             d->m_elementsChoisis = {silicium};
             std::ofstream(dossierModele + "/bins.dat") << "no number\n";
             Cliquer(d, CMonteCarloDirectDlg::ID_UTILISER_ENERGIES);
             Saisir(d, CMonteCarloDirectDlg::ID_FICHIER_ENERGIES, dossierModele + "/bins.dat");
         },
         34175},
        {[&] { Saisir(d, CMonteCarloDirectDlg::ID_FICHIER_RESULTATS, racine + "absent/r.dat"); },
         82520},
        {[&] { Saisir(d, CMonteCarloDirectDlg::ID_FICHIER_RESULTATS, resultats); },
         36059},  // no flux defined
    };
    for (const auto& c : cas) {
        c.preparer();
        // Set again for every case, because a refused start clears it, as checked below.
        d->m_bAutomatique = true;
        EXPECT_FALSE(d->LancerCalcul()) << c.message;
        // A prefix test, since details may follow the standard text.
        EXPECT_EQ(d->m_strDerniereErreur.rfind(Texte(c.message), 0), 0u) << d->m_strDerniereErreur;
        EXPECT_FALSE(d->m_bAutomatique);
    }
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
    // The refused energy list unticks its own box. This is also why the next two cases get past
    // that check.
    EXPECT_FALSE(
        dynamic_cast<wxCheckBox*>(d->FindWindow(CMonteCarloDirectDlg::ID_UTILISER_ENERGIES))
            ->GetValue());
    std::string contenu;
    ASSERT_TRUE(LireFichier(resultats, contenu));
    EXPECT_EQ(contenu, "previous results\n");
    d->Destroy();
}

TEST_F(DialoguesCalculDirect, CutDialogClampsTypedValuesAndSwitchingUnitsResetsThem) {
    CMonteCarloCutDefinition c(nullptr);
    c.m_modeUnite = 0;
    // The keys are particle codes, 11 and -11 for electron and positron, 22 for photon, 2212 for
    // proton. Values are given before ShowModal, so the dialog has to bring them into range when
    // it opens.
    c.m_coupures = {{11, 150.0}, {-11, 5.0}, {22, 5.0}, {2212, 150.0}};
    QuandModal q(CMonteCarloCutDefinition::IDD, [&](wxDialog&) {
        EXPECT_EQ(c.m_coupures[11], 100.0);  // clamped at opening
        EXPECT_EQ(TexteDe(&c, 7158), "100.00");
        EXPECT_EQ(c.m_coupures[2212], 150.0);  // the hidden proton value as received
        EXPECT_EQ(TexteDe(&c, 7149), "1 keV");
        EXPECT_EQ(TexteDe(&c, 7155), "100 keV");
        Saisir(&c, 7159, "150");
        EXPECT_EQ(c.m_coupures[-11], 100.0);
        EXPECT_EQ(TexteDe(&c, 7159), "100.00");
        // The text "nan" parses as a number but has no order, so a plain range comparison would
        // not catch it; the value becomes the lower limit, 1.
        Saisir(&c, 7160, "nan");
        EXPECT_EQ(c.m_coupures[22], 1.0);
        Choisir(c, CMonteCarloCutDefinition::ID_UNITE, 1);
        // Changing the unit resets all four values, the hidden proton one included: 150 becomes 1.
        for (int p : {11, -11, 22, 2212}) EXPECT_EQ(c.m_coupures[p], 1.0) << p;
        EXPECT_EQ(TexteDe(&c, 7156), "10000 µm");
        Saisir(&c, 7158, "150");
        // In this unit the upper limit is 10000, so the 150 that was cut to 100 before is now
        // accepted and its text stays as typed.
        EXPECT_EQ(c.m_coupures[11], 150.0);
        EXPECT_EQ(TexteDe(&c, 7158), "150");  // not rewritten
        // Setting a slider from code sends no event, so one is delivered by hand. Position 100
        // gives the upper limit, 10000.
        c.Curseur(22)->SetValue(100);
        wxCommandEvent e(wxEVT_SLIDER, 7154);
        c.Curseur(22)->ProcessWindowEvent(e);
        EXPECT_EQ(c.m_coupures[22], 10000.0);
        c.BoutonOK().Cliquer();
    });
    EXPECT_EQ(c.ShowModal(), IDOK);
    EXPECT_EQ(c.m_modeUnite, 1);
}

TEST_F(DialoguesCalculDirect, FluxDialogConvertsUnitsAndRefusesOutOfBoundEnergies) {
    // An electron single energy of 0.5 keV is refused, 500 keV is given back as 0.5 MeV.
    CMCFluxDlg e(nullptr, document.get());
    e.m_definition.particule = CMCFluxDefinition::ELECTRONS;
    e.m_definition.indexPredefini = 0;
    e.m_definition.uniteEnergieMin = 1;
    QuandModal q(CMCFluxDlg::IDD, [&](wxDialog&) {
        // 0.5 keV is 5e-4 MeV, below the limit of 1e-3 MeV. OK must then show the message and
        // leave the dialog open for another entry.
        Saisir(&e, CMCFluxDlg::ID_ENERGIE1, "0.5");
        e.BoutonOK().Cliquer();
        EXPECT_TRUE(e.IsShown());
        ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
        EXPECT_EQ(FileReponsesTest::TextesMontres().back(),
                  "The Electron energy must be at least 1.0e-03 MeV.");
        // An infinite value is refused with its own text, not with the message about the limit.
        Saisir(&e, CMCFluxDlg::ID_ENERGIE1, "inf");
        e.BoutonOK().Cliquer();
        EXPECT_EQ(FileReponsesTest::TextesMontres().back(), Texte(82518));
        Saisir(&e, CMCFluxDlg::ID_ENERGIE1, "500");
        Saisir(&e, CMCFluxDlg::ID_DUREE, "2");
        Choisir(e, CMCFluxDlg::ID_UNITE_DUREE, 1);
        e.BoutonOK().Cliquer();
    });
    ASSERT_EQ(e.ShowModal(), IDOK);
    EXPECT_DOUBLE_EQ(e.m_definition.energieMin, 0.5);
    // Unit 1 of the duration is the day and the result is in years: 2 / 365.25 is about 0.00548.
    EXPECT_DOUBLE_EQ(e.m_dDuree, 2.0 / 365.25);

    // A stored proton band up to 1e6 MeV keeps it at opening; 5e5 MeV passes OK.
    CMCFluxDlg p(nullptr, document.get());
    p.m_definition.particule = CMCFluxDefinition::PROTONS;
    p.m_definition.indexPredefini = 1;
    p.m_definition.energieMin = 10.0;
    p.m_definition.energieMax = 1e6;
    p.m_dDuree = 1.0;
    QuandModal qp(CMCFluxDlg::IDD, [&](wxDialog&) {
        EXPECT_EQ(TexteDe(&p, CMCFluxDlg::ID_ENERGIE2), "1e+06");
        EXPECT_EQ(TexteDe(&p, CMCFluxDlg::ID_DUREE), "1");
        Choisir(p, CMCFluxDlg::ID_MODE, 1);
        // Changing the mode also puts the flux unit back to its first entry.
        EXPECT_EQ(p.m_definition.uniteFlux, 0);
        Saisir(&p, CMCFluxDlg::ID_ENERGIE2, "5e5");
        p.BoutonOK().Cliquer();
    });
    ASSERT_EQ(p.ShowModal(), IDOK);
    EXPECT_EQ(p.m_definition.energieMax, 5e5);
    EXPECT_EQ(p.m_dDuree, 1.0);
}

TEST_F(DialoguesCalculDirect, OptionsDialogKeepsSingleThreadOptionsToOneThreadAndRefusesBadCounts) {
    Modele();
    CMonteCarloOptionsDlg o(nullptr);
    o.m_pRacine = document->m_pRacine;
    o.m_nMaxThreads = 8;
    // A count equal to the maximum is shown as "all processors": the box is ticked and the count
    // field disabled.
    o.m_nThreads = 8;
    QuandModal q(CMonteCarloOptionsDlg::IDD, [&](wxDialog&) {
        auto* tous =
            dynamic_cast<wxCheckBox*>(o.FindWindow(CMonteCarloOptionsDlg::ID_TOUS_PROCESSEURS));
        EXPECT_TRUE(tous->GetValue());
        EXPECT_FALSE(o.FindWindow(CMonteCarloOptionsDlg::ID_THREADS)->IsEnabled());
        Cliquer(&o, CMonteCarloOptionsDlg::ID_TOUS_PROCESSEURS);  // unchecked: one thread
        EXPECT_EQ(TexteDe(&o, CMonteCarloOptionsDlg::ID_THREADS), "1");
        Cliquer(&o, CMonteCarloOptionsDlg::ID_TRACES);
        EXPECT_TRUE(o.m_bTraces);
        // More than one thread clears the track option and disables its box. Going back to one
        // thread below makes the single-thread options available again.
        Saisir(&o, CMonteCarloOptionsDlg::ID_THREADS, "2");
        EXPECT_FALSE(o.m_bTraces);
        EXPECT_FALSE(o.FindWindow(CMonteCarloOptionsDlg::ID_TRACES)->IsEnabled());
        Saisir(&o, CMonteCarloOptionsDlg::ID_THREADS, "1");
        EXPECT_TRUE(o.FindWindow(CMonteCarloOptionsDlg::ID_LISTES)->IsEnabled());
        for (const char* refuse : {"0", "9", "-1", "two"}) {
            // Emptied for each bad entry, so the text found afterwards belongs to this entry and
            // not to the one before. With a maximum of 8, both 0 and 9 lie just outside the range.
            FileReponsesTest::Vider();
            Saisir(&o, CMonteCarloOptionsDlg::ID_THREADS, refuse);
            o.BoutonOK().Cliquer();
            EXPECT_TRUE(o.IsShown()) << refuse;
            ASSERT_FALSE(FileReponsesTest::TextesMontres().empty()) << refuse;
            EXPECT_EQ(FileReponsesTest::TextesMontres().back(), Texte(36064));
        }
        // With the electron flux not chosen the element option leaves the tree disabled.
        Cliquer(&o, CMonteCarloOptionsDlg::ID_OPTION_ELEMENTS);
        EXPECT_TRUE(o.m_bOptionElements);
        EXPECT_FALSE(o.Arbre()->IsEnabled());
        // The dialog is still open after four refusals, and a valid count is now accepted.
        Saisir(&o, CMonteCarloOptionsDlg::ID_THREADS, "3");
        o.BoutonOK().Cliquer();
    });
    ASSERT_EQ(o.ShowModal(), IDOK);
    EXPECT_EQ(o.m_nThreads, 3);
}

TEST_F(DialoguesCalculDirect, SourceTreeOffersCandidateElementsAndAGroupSelectsItsLoneElement) {
    Modele();
    // This local pointer hides the fixture's folder path of the same name.
    CComposant* racine = document->m_pRacine;
    auto g = std::make_unique<CComposant>(CComposant::Region, 0, "Cones");
    CComposant* groupe = racine->InsererEnfant(racine->NbEnfants(), g);
    auto e = std::make_unique<CComposant>(CComposant::Element, 0, "Cone only");
    CComposant* el = groupe->InsererEnfant(0, e);
    // The element's sole shape is a cone, so it is not a candidate for the source, and its group,
    // left with no candidate, must be missing from the tree as well.
    auto cone = std::make_unique<CComposant>(CComposant::ConeZ, 0, "cone");
    cone->densite = 2.7;
    cone->materiau = 1;
    el->InsererEnfant(0, cone);
    auto lone = std::make_unique<CComposant>(CComposant::Region, 0, "Lone");
    CComposant* seul = racine->InsererEnfant(racine->NbEnfants(), lone);
    CComposant* unique = Boite(seul, "Single", 5, 1, 2.7);
    // Needed again, since components were added after Modele had updated the matrices.
    racine->MettreAJourMatrices();

    CMCSourceDlg s(nullptr, racine);
    s.m_saisie.source.type = 2;
    s.m_saisie.source.mode = 2;
    QuandModal q(CMCSourceDlg::IDD, [&](wxDialog&) {
        ComboTree* arbre = s.Arbre();
        EXPECT_FALSE(ElementNomme(*arbre, "Cone only").IsOk());
        EXPECT_FALSE(ElementNomme(*arbre, "Cones").IsOk());
        EXPECT_TRUE(ElementNomme(*arbre, "Silicon").IsOk());
        arbre->SelectionnerElement(ElementNomme(*arbre, "Lone"));
        // The handler is called by hand after the selection made from code, so the check does not
        // depend on the tree sending an event.
        s.OnSelChangeArbre();
        EXPECT_EQ(s.m_saisie.source.composant, unique);
        arbre->SelectionnerElement(ElementNomme(*arbre, "R"));  // two elements: none chosen
        s.OnSelChangeArbre();
        // Region R holds two candidates, so the choice would be ambiguous: the component becomes
        // null, the position shows 0 and OK is refused until one element is picked.
        EXPECT_EQ(s.m_saisie.source.composant, nullptr);
        EXPECT_EQ(TexteDe(&s, CMCSourceDlg::ID_X), "0");
        FileReponsesTest::Vider();
        s.BoutonOK().Cliquer();
        ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
        EXPECT_EQ(FileReponsesTest::TextesMontres().back(), Texte(36168));
        arbre->SelectionnerElement(ElementNomme(*arbre, "Silicon"));
        s.OnSelChangeArbre();
        s.BoutonOK().Cliquer();
    });
    ASSERT_EQ(s.ShowModal(), IDOK);
    EXPECT_EQ(s.m_saisie.source.composant, silicium);
    // Type 2 with mode 2 sets both flags, volume and surface, for the chosen component.
    EXPECT_TRUE(s.m_saisie.source.types[SourceCalculDirect::VOLUME_COMPOSANT]);
    EXPECT_TRUE(s.m_saisie.source.types[SourceCalculDirect::SURFACE_COMPOSANT]);
}

}  // namespace
