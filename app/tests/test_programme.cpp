// The main window used as a program, end to end: the real frame's file commands (new, open,
// import, save as, recent files) driven through its command handlers, with the pixels of the
// four panes read back, and the converter's failures as the user meets them.
#include "app/tests/EnvironnementTest.h"
#include "app/tests/LectureVolets.h"
#include "controls/tests/BoucleEvenements.h"

#include <atomic>
#include <functional>
#include <cstdio>
#include <thread>

#include <BRepPrimAPI_MakeBox.hxx>
#include <GL/gl.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/init.h>
#include <wx/menu.h>
#include <wx/weakref.h>

#include "app/CImportConvertisseur.h"
#include "app/COrvaneDoc.h"
#include "app/TextesProgramme.h"
#include "app/ui/CArbreModeleWx.h"
#include "app/ui/CBarresDialogue.h"
#include "controls/ui/CSplitterFrame.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/COptionsDlg.h"
#include "app/ui/CommandesCadre.h"
#include "converter/tests/OutilsConvertisseur.h"
#include "model/CComposant.h"
#include "platform/Processus.h"
#include "view3d/CEtatVue.h"
#include "view3d/ui/COrvaneView.h"

namespace {

using volets::Image;

// The colour dominates the other two components clearly (lit faces of a pure-colour solid).
bool Domine(const unsigned char* p, int composante) {
    const int v = p[composante], a = p[(composante + 1) % 3], b = p[(composante + 2) % 3];
    return v > 60 && v > a + 40 && v > b + 40;
}

// Kinds and names of a tree, in pre-order.
std::string Resume(const CComposant* c) {
    std::string s = std::to_string(c->type) + ":" + c->nom + "(";
    for (const auto& e : c->enfants) s += Resume(e.get()) + ",";
    return s + ")";
}

// Files kept for a look after the run ($VOSTREL_TEST_TMP/app, else /tmp/app).
std::string DossierArtefactsProgramme() {
    const char* base = std::getenv("VOSTREL_TEST_TMP");
    const std::string d = std::string(base ? base : "/tmp") + "/app";
    CreerDossiers(d);
    return d;
}

class ProgrammeTest : public EnvironnementShell {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char nom[] = "test_app";
        static char* argv[] = {nom, nullptr};
        wxApp::SetInstance(new wxApp());
        ASSERT_TRUE(wxEntryStart(argc, argv));
        ASSERT_TRUE(wxTheApp->CallOnInit());
        wxSetAssertHandler([](const wxString& fichier, int ligne, const wxString& fonction,
                              const wxString& condition, const wxString& message) {
            ADD_FAILURE() << fichier << ":" << ligne << " " << fonction << ": " << condition << " "
                          << message;
        });
    }
    static void TearDownTestSuite() {
        wxTheApp->OnExit();
        wxEntryCleanup();
    }

    void SetUp() override {
        EnvironnementShell::SetUp();
        // A sanitized converter reports the kernel's static tables at exit, which would change its status.
        const char* options = std::getenv("ASAN_OPTIONS");
        asanAvant = options ? options : "";
        asanDefini = options != nullptr;
        ::setenv("ASAN_OPTIONS",
                 (asanAvant + (asanAvant.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
    }
    void TearDown() override {
        Fermer();
        document.reset();
        if (asanDefini) ::setenv("ASAN_OPTIONS", asanAvant.c_str(), 1);
        else ::unsetenv("ASAN_OPTIONS");
        EnvironnementShell::TearDown();
    }

    // A document and its frame as the start-up leaves them, then in the four-pane layout.
    CMainFrame* Demarrer() {
        document = std::make_unique<COrvaneDoc>();
        frame = new CMainFrame(document.get());
        EXPECT_TRUE(frame->EstCree());
        EXPECT_TRUE(document->OnNewDocument());
        document->m_pAction->DefinirBudget(1u << 30);
        frame->MiseEnPlaceMenu();
        frame->SetSize(1200, 900);
        frame->Show(true);
        frame->OnRafraichirArbre();
        frame->SetQuatreVolets(true);
        frame->cheminConvertisseur = VOSTREL_TAVRIN;
        EXPECT_TRUE(document->CreerDossierTemporaire());
        frame->choixFichier = [this](int) { return choix; };
        frame->choixFichiersCao = [this](int) { return std::vector<std::string>{choix}; };
        Patienter(0.5);
        return frame;
    }

    void Fermer() {
        if (frame) {
            frame->DetacherDocument();
            frame->Destroy();
        }
        AttendreEvenements([&] { return !frame; }, 10.0);
    }

    static void Patienter(double secondes = 0.3) {
        AttendreEvenements([] { return false; }, secondes);
    }

    static Image Lire(COrvaneView* v) { return volets::Lire(v); }
    static bool Projeter(const CEtatVue& e, int type, const Image& im, const CDPoint& p, int& x,
                         int& y) {
        return volets::Projeter(e, type, im, p, x, y);
    }

    // The colour is at the world point in each fixed pane and at the free pane's centre (when
    // asked), and not in the pane's top-right corner.
    void VerifierCouleur(const CDPoint& point, int composante, bool centreLibre,
                         const std::string& etape) {
        SCOPED_TRACE(etape);
        // The local axes of the selection and the main axes' mark at the origin would cross the
        // point (whether a pixel of theirs falls on it depends on the pane's size, which the
        // window manager chooses): the model alone is looked at.
        document->m_bAxesLocauxVus = 0;
        document->m_bAxesPrincipauxVus = 0;
        document->SynchroniserEtatVue();
        const CEtatVue& e = document->EtatVue();
        for (int l = 0; l < 2; ++l)
            for (int c = 0; c < 2; ++c) {
                COrvaneView* v = frame->GetVue(l, c);
                ASSERT_NE(v, nullptr);
                const Image im = Lire(v);
                ASSERT_GT(im.w, 50) << v->m_nTypeVue;
                int x = im.w / 2, y = im.h / 2;
                if (v->m_nTypeVue != 304)
                    ASSERT_TRUE(Projeter(e, v->m_nTypeVue, im, point, x, y)) << v->m_nTypeVue;
                else if (!centreLibre) continue;
                const unsigned char* p = im.Pixel(x, y);
                EXPECT_TRUE(Domine(p, composante))
                    << "pane " << v->m_nTypeVue << " at " << x << "," << y << ": " << int(p[0])
                    << " " << int(p[1]) << " " << int(p[2]);
                // Inside the active pane's frame, away from the trihedron and the caption.
                EXPECT_FALSE(Domine(im.Pixel(im.w - 10, im.h - 10), composante))
                    << "pane " << v->m_nTypeVue;
            }
    }

    // A model file of one red box of 200 mm, written by a document apart from the frame.
    std::string EcrireModele() {
        const std::string chemin = racine + "boite.ray";
        COrvaneDoc d(true);
        EXPECT_TRUE(d.OnNewDocument());
        auto boite = std::make_unique<CComposant>(CComposant::Boite, 0, "Caisson");
        boite->dim1 = boite->dim2 = boite->dim3 = 200;
        boite->SetCouleur(0x0000FF);
        boite->modeAffichage = CComposant::AffichagePlein;
        boite->materiau = 1;
        boite->densite = 2.7;
        ElementArbre item = nullptr;
        d.m_pRacine->AjouterComposant(boite, nullptr, nullptr, item, nullptr, false);
        EXPECT_EQ(boite, nullptr);
        EXPECT_TRUE(d.OnSaveDocument(chemin));
        return chemin;
    }

    std::unique_ptr<COrvaneDoc> document;
    wxWeakRef<CMainFrame> frame;
    std::string choix;
    std::string asanAvant;
    bool asanDefini = false;
};

}  // namespace

TEST_F(ProgrammeTest, OpenImportSaveAsAndReopenThroughTheFileMenu) {
    const std::string modele = EcrireModele();
    const std::string step = racine + "plaque.step";
    // A STEP plate beside the box, on +X.
    ASSERT_TRUE(outils::EcrireStep(
        BRepPrimAPI_MakeBox(gp_Pnt(400, -50, -50), 100, 100, 100).Shape(), step));
    Demarrer();

    // New, with nothing inserted: an empty structure, nothing drawn but the background.
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Nouveau));
    EXPECT_EQ(document->m_pRacine->NbEnfants(), 0);

    // Open: the box, drawn red where its projection falls in every pane.
    choix = modele;
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Ouvrir));
    Patienter();
    EXPECT_EQ(document->GetPathName(), modele);
    ASSERT_EQ(document->m_pRacine->NbEnfants(), 1);
    EXPECT_TRUE(document->EtatVue().modelePresent);
    EXPECT_EQ(document->EtatVue().racine, document->m_pRacine);
    const CComposant* r = document->m_pRacine;
    const CDPoint centreBoite((r->boiteMin.x + r->boiteMax.x) / 2,
                              (r->boiteMin.y + r->boiteMax.y) / 2,
                              (r->boiteMin.z + r->boiteMax.z) / 2);
    VerifierCouleur(centreBoite, 0, true, "open");
    EXPECT_EQ(frame->FichiersRecents(), std::vector<std::string>{modele});

    // Import STEP from the file menu: its solid in the tree and drawn green on +X.
    frame->couleurImport = 0x00FF00;
    choix = step;
    ASSERT_TRUE(frame->ExecuterCommande(Commande::ImportStep));
    Patienter();
    ASSERT_EQ(document->m_pRacine->NbEnfants(), 2) << Resume(document->m_pRacine);
    const CComposant* groupe = document->m_pRacine->enfants[1].get();
    EXPECT_EQ(groupe->nom, Texte(34810));
    EXPECT_NE(Resume(groupe).find(std::to_string(CComposant::SolideCAO) + ":"), std::string::npos)
        << Resume(groupe);
    EXPECT_NE(groupe->itemArbre, nullptr);
    EXPECT_TRUE(document->IsModified());
    EXPECT_FALSE(frame->EstOccupe());
    // The plate is shown whole: at the centre of every pane, the box of the model beside it.
    VerifierCouleur(CDPoint(450, 0, 0), 1, true, "import, plate");

    // Save As into a fresh folder (".ray" added), then the frame closes.
    ASSERT_TRUE(CreerDossiers(racine + "neuf"));
    choix = racine + "neuf/ensemble";
    ASSERT_TRUE(frame->ExecuterCommande(Commande::EnregistrerSous));
    Patienter();
    const std::string sauve = racine + "neuf/ensemble.ray";
    EXPECT_TRUE(FichierExiste(sauve));
    EXPECT_EQ(document->GetPathName(), sauve);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(frame->GetTitle().utf8_string(), "ensemble.ray - " + Texte(4));
    const std::string attendu = Resume(document->m_pRacine);
    {
        std::string octets;
        if (LireFichier(sauve, octets))
            EcrireFichierAtomique(DossierArtefactsProgramme() + "/ensemble.ray", octets);
        if (LireFichier(step, octets))
            EcrireFichierAtomique(DossierArtefactsProgramme() + "/plaque.step", octets);
    }
    EXPECT_EQ(frame->FichiersRecents(), (std::vector<std::string>{sauve, modele}));
    frame->Close(false);
    AttendreEvenements([&] { return !frame; }, 10.0);
    ASSERT_FALSE(frame);
    document.reset();

    // A new run: the recent-files list of the menu reopens it, whole.
    Demarrer();
    wxMenu* fichier = frame->GetMenuBar()->GetMenu(0);
    wxMenuItem* recent = fichier->FindChildItem(IdFenetre(Commande::FichierRecent));
    ASSERT_NE(recent, nullptr);
    EXPECT_NE(recent->GetItemLabelText().utf8_string().find("ensemble.ray"), std::string::npos);
    ASSERT_TRUE(frame->ExecuterCommande(Commande::FichierRecent));
    Patienter();
    EXPECT_EQ(document->GetPathName(), sauve);
    EXPECT_EQ(Resume(document->m_pRacine), attendu);
    VerifierCouleur(CDPoint(450, 0, 0), 1, false, "reopened, plate");
}

TEST_F(ProgrammeTest, NewModelWithADetectorAndOptionsIsSavedAndReopenedFromTheRecentFiles) {
    Demarrer();
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Nouveau));
    frame->OnRafraichirArbre();
    ASSERT_TRUE(frame->ExecuterCommande(32806));
    Patienter();
    int detecteurs = 0;
    document->m_pRacine->ListerDetecteurs(detecteurs);
    ASSERT_EQ(detecteurs, 1);

    // The background drawn flat, set on the options sheet's colour page.
    bool feuille = false;
    wxTheApp->CallAfter([&] {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<COptionsDlg*>(w); d && d->IsModal()) {
                feuille = true;
                d->GetBookCtrl()->SetSelection(4);
                if (auto* c = wxDynamicCast(d->FindWindow(1085), wxCheckBox)) c->SetValue(false);
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                d->ProcessWindowEvent(ok);
                if (d->IsModal()) d->EndModal(wxID_CANCEL);
            }
    });
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Options));
    ASSERT_TRUE(feuille);
    ASSERT_EQ(document->m_bFondSphere, 0);
    EXPECT_FALSE(document->EtatVue().fondDegrade);

    ASSERT_TRUE(CreerDossiers(racine + "neuf"));
    choix = racine + "neuf/capteur";
    ASSERT_TRUE(frame->ExecuterCommande(Commande::EnregistrerSous));
    Patienter();
    const std::string sauve = racine + "neuf/capteur.ray";
    ASSERT_TRUE(FichierExiste(sauve));
    const std::string attendu = Resume(document->m_pRacine);
    frame->Close(false);
    AttendreEvenements([&] { return !frame; }, 10.0);
    ASSERT_FALSE(frame);
    document.reset();

    Demarrer();
    ASSERT_TRUE(frame->ExecuterCommande(Commande::FichierRecent));
    Patienter();
    EXPECT_EQ(document->GetPathName(), sauve);
    EXPECT_EQ(Resume(document->m_pRacine), attendu);
    EXPECT_NE(attendu.find(std::to_string(CComposant::Detecteur)), std::string::npos) << attendu;
    EXPECT_EQ(document->m_bFondSphere, 0);
    EXPECT_FALSE(document->EtatVue().fondDegrade);
}

TEST_F(ProgrammeTest, SaveOfANeverSavedModelAsksForAFile) {
    Demarrer();
    // No file chosen: nothing is written, in particular no default-named file here.
    choix.clear();
    EXPECT_FALSE(frame->OnFileSave());
    EXPECT_TRUE(ListerDossier(courant).size() <= 3) << "only the journal";
    for (const std::string& nom : ListerDossier(courant))
        EXPECT_EQ(nom.find(".ray"), std::string::npos) << nom;
    choix = racine + "premier.ray";
    EXPECT_TRUE(frame->OnFileSave());
    EXPECT_TRUE(FichierExiste(choix));
    EXPECT_TRUE(document->CheminChoisi());
}

TEST_F(ProgrammeTest, FilesThatCannotBeOpenedLeaveTheModelShown) {
    const std::string modele = EcrireModele();
    std::vector<uint8_t> octets;
    ASSERT_TRUE(LireFichier(modele, octets));
    struct Cas {
        const char* nom;
        std::string chemin;
        std::string contenu;
    };
    std::vector<Cas> cas = {
        {"not a model", racine + "texte.ray", "hello, this is not a model\n"},
        {"truncated", racine + "coupe.ray",
         std::string(octets.begin(), octets.begin() + octets.size() / 2)},
        {"unknown kind", racine + "image.png", "PNG"},
        {"missing STEP", racine + "absent.step", ""},
        {"empty STEP", racine + "vide.stp", ""},
    };
    for (const Cas& c : cas)
        if (c.nom != std::string("missing STEP"))
            ASSERT_TRUE(EcrireFichierAtomique(c.chemin, c.contenu));
    Demarrer();
    ASSERT_TRUE(frame->OuvrirFichier(modele));
    const std::string avant = Resume(document->m_pRacine);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        FileReponsesTest::Vider();
        EXPECT_FALSE(frame->OuvrirFichier(c.chemin));
        EXPECT_EQ(Resume(document->m_pRacine), avant);
        EXPECT_EQ(document->GetPathName(), modele);
        const auto textes = FileReponsesTest::TextesMontres();
        ASSERT_FALSE(textes.empty());
        // The file is named in what the user is told.
        bool nomme = false;
        for (const std::string& t : textes)
            nomme = nomme || t.find(NomDe(c.chemin)) != std::string::npos;
        EXPECT_TRUE(nomme) << textes.back();
    }
}

TEST_F(ProgrammeTest, ConverterFailureIsShownInItsOwnWindow) {
    const std::string vide = racine + "vide.step";
    ASSERT_TRUE(EcrireFichierAtomique(vide, ""));
    Demarrer();
    const std::string avant = Resume(document->m_pRacine);
    // Where there is a display the converter tells it in its own window: a box titled with its
    // name, closed here as a user would.
    ::unsetenv("VOSTREL_TAVRIN_SANS_FENETRE");
    std::atomic<bool> fini{false}, vue{false};
    std::thread utilisateur([&] {
        while (!fini) {
            const std::string sortie = racine + "xdotool.txt";
            if (ProcessusExecuter({"xdotool", "search", "--onlyvisible", "--name", "^Tavrin$"}, "",
                                  5, sortie)
                    .Reussi()) {
                vue = true;
                std::string ids;
                LireFichier(sortie, ids);
                size_t debut = 0;
                while (debut < ids.size()) {
                    size_t fin = ids.find('\n', debut);
                    if (fin == std::string::npos) fin = ids.size();
                    const std::string id = ids.substr(debut, fin - debut);
                    if (!id.empty())
                        ProcessusExecuter({"xdotool", "key", "--window", id, "Return"}, "", 5,
                                          sortie + ".touche");
                    debut = fin + 1;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
    });
    FileReponsesTest::Vider();
    EXPECT_FALSE(frame->OuvrirFichier(vide));
    fini = true;
    utilisateur.join();
    ::setenv("VOSTREL_TAVRIN_SANS_FENETRE", "1", 1);
    EXPECT_TRUE(vue);
    EXPECT_EQ(Resume(document->m_pRacine), avant);
    // Told in the converter's window, not a second time here.
    for (const std::string& t : FileReponsesTest::TextesMontres())
        EXPECT_EQ(t.find(TexteFormate(63005, vide)), std::string::npos) << t;

    // Without a window the converter's own words come back here.
    FileReponsesTest::Vider();
    EXPECT_FALSE(frame->OuvrirFichier(vide));
    const auto textes = FileReponsesTest::TextesMontres();
    ASSERT_FALSE(textes.empty());
    EXPECT_NE(textes.back().find(TexteFormate(63005, vide)), std::string::npos) << textes.back();
    EXPECT_GT(textes.back().size(), TexteFormate(63005, vide).size() + 10) << textes.back();
    EXPECT_EQ(Resume(document->m_pRacine), avant);
}

TEST_F(ProgrammeTest, TreeDeleteByMenuAndKeyIsUndoneAndClearingTheHistoryKeepsTheTree) {
    const std::string modele = EcrireModele();
    Demarrer();
    ASSERT_TRUE(frame->OuvrirFichier(modele));
    Patienter();
    CArbreModeleWx* arbre = static_cast<CArbreModeleWx*>(frame->ArbreModele());
    const std::string avant = Resume(document->m_pRacine);
    CComposant* region = document->m_pRacine->enfants[0].get();

    // Clearing the history leaves every item of the tree, and selecting in it still works.
    ASSERT_TRUE(frame->ExecuterCommande(Commande::ViderContenu));
    ASSERT_NE(region->itemArbre, nullptr);
    EXPECT_TRUE(CArbreModeleWx::Item(region->itemArbre).IsOk());
    EXPECT_GT(arbre->Controle()->GetCount(), 1u);

    struct Cas {
        const char* nom;
        std::function<void()> supprimer;
    };
    const std::vector<Cas> cas = {
        {"Edit > Delete", [&] { EXPECT_TRUE(frame->ExecuterCommande(Commande::Effacer)); }},
        {"Delete key",
         [&] {
             wxTreeEvent e(wxEVT_TREE_KEY_DOWN, arbre->Controle());
             wxKeyEvent touche(wxEVT_KEY_DOWN);
             touche.m_keyCode = WXK_DELETE;
             e.SetKeyEvent(touche);
             arbre->Controle()->GetEventHandler()->ProcessEvent(e);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CComposant* r = document->m_pRacine->enfants[0].get();
        arbre->SelectionnerElement(r->itemArbre);
        Patienter();
        c.supprimer();
        Patienter();
        EXPECT_EQ(document->m_pRacine->NbEnfants(), 0);
        EXPECT_TRUE(document->IsModified());
        ASSERT_TRUE(frame->ExecuterCommande(Commande::Annuler));
        Patienter();
        EXPECT_EQ(Resume(document->m_pRacine), avant);
    }
    // The root itself cannot be deleted.
    arbre->SelectionnerElement(document->m_pRacine->itemArbre);
    Patienter();
    frame->ExecuterCommande(Commande::Effacer);
    EXPECT_EQ(Resume(document->m_pRacine), avant);
}

TEST_F(ProgrammeTest, MenusUpdateWithoutAssertionsAndBarButtonsWithoutDialogAreDisabled) {
    Demarrer();
    // Every pop-up's items are updated as when the user opens it (the assertion handler turns a
    // check mark on a plain item into a failure).
    wxMenuBar* barre = frame->GetMenuBar();
    for (size_t i = 0; i < barre->GetMenuCount(); ++i) barre->GetMenu(i)->UpdateUI(frame);
    EXPECT_TRUE(barre->IsChecked(IdFenetre(Commande::VoirListe)));
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    // The fields take their edits; the materials button waits for its dialog.
    for (int id : {Champ::Nom, Champ::X, Champ::Longitude, Champ::TranslationManuelle}) {
        wxWindow* w = frame->FindWindow(id);
        ASSERT_NE(w, nullptr) << id;
        EXPECT_TRUE(w->IsEnabled()) << id;
    }
    ASSERT_NE(frame->FindWindow(Champ::BoutonMateriaux), nullptr);
    EXPECT_FALSE(frame->FindWindow(Champ::BoutonMateriaux)->IsEnabled());
}

TEST_F(ProgrammeTest, DraggedSplitterSharesAreKeptInTheSettings) {
    Demarrer();
    CSplitterFrame* s = frame->Separateur();
    int largeur = 0, hauteur = 0;
    frame->TailleZoneVues(largeur, hauteur);
    // The bar below row 0 and right of column 0 dragged to 30 % and 70 % of the area.
    CDispositionSeparateur& d = s->Disposition();
    ToucheSeparateur t;
    t.barreLigne = 0;
    t.barreColonne = 0;
    d.Glisser(t, int(largeur * 0.7), int(hauteur * 0.3));
    s->RecalcLayout();
    Patienter();
    EXPECT_NEAR(frame->RatiosVues().hauteur, 0.3, 0.02);
    EXPECT_NEAR(frame->RatiosVues().largeur, 0.7, 0.02);
    // A later layout keeps them.
    frame->SendSizeEvent();
    Patienter();
    EXPECT_NEAR(frame->RatiosVues().hauteur, 0.3, 0.02);
    Fermer();
    CRatiosVues lus;
    lus.Lire();
    EXPECT_NEAR(lus.hauteur, 0.3, 0.02);
    EXPECT_NEAR(lus.largeur, 0.7, 0.02);
}

TEST_F(ProgrammeTest, LayoutToggleKeepsTheModelsSizeOnScreen) {
    const std::string modele = EcrireModele();
    Demarrer();
    ASSERT_TRUE(frame->OuvrirFichier(modele));
    const double quatre = document->EtatVue().zoom;
    ASSERT_TRUE(frame->ExecuterCommande(Commande::QuatreVues));
    EXPECT_FALSE(frame->QuatreVolets());
    EXPECT_DOUBLE_EQ(document->EtatVue().zoom, quatre / 2);
    ASSERT_TRUE(frame->ExecuterCommande(Commande::QuatreVues));
    EXPECT_TRUE(frame->QuatreVolets());
    EXPECT_DOUBLE_EQ(document->EtatVue().zoom, quatre);
}
