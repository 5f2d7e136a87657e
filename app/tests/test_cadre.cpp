// The main frame on a (virtual) display with a real document: its layout at start, the model
// tree mirroring the component tree, renaming and deleting through the tree with their undo
// entries, the busy gate, full-screen mode, the settings kept across a restart of the frame,
// the restart in the same language and the help file.
#include "app/tests/FixtureCadre.h"
#include "controls/tests/BoucleEvenements.h"

#include <chrono>
#include <cmath>
#include <functional>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/init.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "app/COrvaneDoc.h"
#include "app/ParametresAnalyse.h"
#include "app/ui/AideHtml.h"
#include "app/ui/CArbreModeleWx.h"
#include "app/ui/CBarresDialogue.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesCadre.h"
#include "app/ui/PlacementFenetre.h"
#include "controls/ui/CMyBar.h"
#include "controls/ui/CMyStatusBar.h"
#include "foundation/CConfig.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "platform/Fichiers.h"
#include "view3d/ui/COrvaneView.h"

namespace {

// Each test builds what it needs, then opens the frame (OuvrirCadre).
class CadreTest : public FixtureCadre {
protected:
    // Passing false leaves the frame closed, so a test can first fill the document or the stored
    // settings and then call OuvrirCadre, which is when the frame reads them.
    CadreTest() : FixtureCadre(false) {}

    // The launcher sits behind a static accessor and outlives the frame, so a replacement
    // installed by one test would still be in place for the next. Several replacements capture
    // local vectors by reference and must not be called once their test is over.
    void TearDown() override {
        FixtureCadre::TearDown();
        CMainFrame::LanceurProgrammes() = lanceurOriginal;
    }

    // Gives up after the time limit and returns whether the condition was met, so callers assert
    // on the result. Use it for whatever happens in the event loop (painting, the rebuild of the
    // tree, the destruction of a window) instead of a fixed pause.
    template <class Pred>
    static bool Attendre(Pred pred, double secondes = 10.0) {
        return AttendreEvenements(pred, secondes);
    }
    // The condition is never true, so the wait can end only by its time limit. It suits steps with
    // no state to test for, such as a layout settling after a resize.
    static void Patienter(double secondes = 0.3) {
        Attendre([] { return false; }, secondes);
    }

    // Structure > region "R" > element "E" > box "Caisson" (material 1, density 5), and
    // element "D" > detector "Capteur".
    void ConstruireModele() {
        // Assembled from the leaves up: each group is still held by its local pointer when it
        // receives its children, and no local is used again once it has been inserted itself. The
        // components go straight into the document, so call this before OuvrirCadre if the tree is
        // to show them.
        CComposant* racine = document->m_pRacine;
        auto region = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        auto element = std::make_unique<CComposant>(CComposant::Element, 0, "E");
        auto boite = std::make_unique<CComposant>(CComposant::Boite, 0, "Caisson");
        boite->materiau = 1;
        // Deliberately not the density of material 1, which lets the selection test tell the
        // component's own value from the material's.
        boite->densite = 5.0;
        boite->boiteMin = CDPoint(0, 0, 0);
        boite->boiteMax = CDPoint(10, 20, 30);
        auto elementDet = std::make_unique<CComposant>(CComposant::Element, 0, "D");
        auto detecteur = std::make_unique<CComposant>(CComposant::Detecteur, 0, "Capteur");
        element->InsererEnfant(0, boite);
        elementDet->InsererEnfant(0, detecteur);
        region->InsererEnfant(0, element);
        region->InsererEnfant(1, elementDet);
        // Appends after whatever the root already holds; the delete test relies on the region
        // being the root's one child.
        racine->InsererEnfant(racine->NbEnfants(), region);
        // Set by hand because the model was not loaded or created by a command. The restart test
        // reads this flag to tell a kept model (1) from a cleared one (0).
        document->m_bModelePret = 1;
    }

    // Takes the first match, so a name must be unique in the model to be a reliable key. Tests
    // search again after an undo or an open instead of keeping the old pointer, as the component
    // may have been replaced.
    CComposant* Trouver(const std::string& nom) {
        const auto l = document->m_pRacine->RechercherParNom(nom);
        return l.empty() ? nullptr : l[0];
    }

    // Needs an open frame; do not call it after the frame has been closed.
    wxTreeCtrl& Arbre() { return frame->BarreArbre()->Arbre(); }

    // Goes through the component's stored handle and not through the texts of the tree. The id is
    // invalid when no component has the name, so IsOk() being false also serves to check that a
    // component is gone.
    wxTreeItemId Item(const std::string& nom) {
        CComposant* c = Trouver(nom);
        return c ? CArbreModeleWx::Item(c->itemArbre) : wxTreeItemId();
    }

    // Selecting in the control raises its selection event, and this is how the frame fills its
    // bars. A failed ASSERT here leaves just this helper, not the calling test.
    void Selectionner(const std::string& nom) {
        const wxTreeItemId item = Item(nom);
        ASSERT_TRUE(item.IsOk()) << nom;
        Arbre().SelectItem(item);
    }

    // The label edit of the tree ending with the text.
    void Renommer(const std::string& texte) {
        // The event is built by hand, with no editor opened, and refers to the selected item, so
        // select the component to rename first. ProcessEvent runs the handlers before it returns,
        // so the result can be checked at once.
        wxTreeEvent e(wxEVT_TREE_END_LABEL_EDIT, &Arbre(), Arbre().GetSelection());
        e.SetLabel(wxString::FromUTF8(texte));
        Arbre().GetEventHandler()->ProcessEvent(e);
    }

    // The "?" for a missing control keeps it apart from an empty field, which some tests expect as
    // "". The function shares its name with the scope of Champ::Nom without conflict: a name
    // before :: is looked up among scopes and types, not functions.
    std::string Champ(CBarreDialogue* barre, int id) {
        auto* t = wxDynamicCast(barre->FindWindow(id), wxTextCtrl);
        return t ? t->GetValue().utf8_string() : "?";
    }

    // Journal entries after the start marker and the date.
    std::vector<std::string> Journal() {
        std::vector<std::string> codes;
        // Read again on each call, so entries just written are seen. This courant is the entry
        // being collected; it hides the fixture member of the same name, which other tests use as
        // a folder.
        std::string texte = Contenu("log.txt"), courant;
        for (char c : texte)
            if (c == '\r') {
                // An entry counts once its CR is reached; text after the last CR is left out.
                codes.push_back(courant);
                courant.clear();
            } else if (c != '\n')  // entries end with CR-LF
                courant += c;
        // With "start", "date", "81" and "44" in the file the result is {"81", "44"}. With fewer
        // than two entries there is no complete header to drop, and the list is returned as it is.
        if (codes.size() >= 2) codes.erase(codes.begin(), codes.begin() + 2);
        return codes;
    }

    // Compares whole entries, so looking for "4" does not match "44". The position and the number
    // of occurrences are not checked.
    bool Journalise(const std::string& code) {
        const auto j = Journal();
        return std::find(j.begin(), j.end(), code) != j.end();
    }

    // Asks the docking manager, which decides whether a bar is displayed, so the answer is right
    // as soon as a command has run, before any repaint.
    bool PanneauVisible(wxWindow* w) { return frame->Gestionnaire().GetPane(w).IsShown(); }

    // Initialised when the fixture is constructed, before the test body can replace the launcher.
    CMainFrame::Lanceur lanceurOriginal = CMainFrame::LanceurProgrammes();
};

}  // namespace

TEST_F(CadreTest, StartsInSinglePaneModeOnTheFreeViewWithItsBars) {
    OuvrirCadre();
    EXPECT_FALSE(frame->QuatreVolets());
    ASSERT_NE(frame->GetVueActive(), nullptr);
    // The active pane is the one at (1, 1), the place of the free view; the projections take the
    // other three.
    EXPECT_EQ(frame->GetVueActive(), frame->GetVue(1, 1));
    EXPECT_EQ(frame->TypeVue(1, 1), 304);
    EXPECT_EQ(frame->TypeVue(0, 0), 301);
    EXPECT_EQ(frame->TypeVue(0, 1), 302);
    EXPECT_EQ(frame->TypeVue(1, 0), 303);
    // The free view fills the view area (less the gap of 1 and its border of 2 on each side);
    // the three projections have no room.
    int largeur = 0, hauteur = 0;
    // The area depends on the display and on the docked bars, so the expected sizes are computed
    // from it instead of being written as constants.
    frame->TailleZoneVues(largeur, hauteur);
    // Stops here if the area has collapsed, since the comparisons below would then say nothing
    // about the layout.
    ASSERT_GT(largeur, 100);
    // The 5 is the gap of 1 plus two borders of 2: an area 805 wide leaves 800 for the view, give
    // or take one pixel.
    EXPECT_NEAR(frame->GetVue(1, 1)->GetSize().x, largeur - 5, 1);
    EXPECT_NEAR(frame->GetVue(1, 1)->GetSize().y, hauteur - 5, 1);
    EXPECT_LE(frame->GetVue(0, 0)->GetSize().x, 1);
    // Images are drawn from paint events, so the counter can rise only while the event loop runs.
    ASSERT_TRUE(Attendre([&] { return frame->GetVueActive()->NombreImages() > 0; }));

    ASSERT_NE(frame->BarreEtat(), nullptr);
    EXPECT_EQ(frame->BarreEtat()->GetFieldsCount(), 8);
    EXPECT_EQ(frame->GetStatusBar(), frame->BarreEtat());
    // The bars are of different classes; the casts give the braced list the single element type it
    // needs to be deduced.
    for (wxWindow* b : {(wxWindow*)frame->BarreArbre(), (wxWindow*)frame->BarreNom(),
                        (wxWindow*)frame->BarreMateriau(), (wxWindow*)frame->BarrePlacement(),
                        (wxWindow*)frame->BarreAffichage(), (wxWindow*)frame->BarreOutils(0),
                        (wxWindow*)frame->BarreOutils(1), (wxWindow*)frame->BarreOutils(2)})
        EXPECT_TRUE(PanneauVisible(b)) << b->GetName();
    // The four point bars start hidden; the full-screen test checks that they are not brought back
    // with the others.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(PanneauVisible(frame->BarrePoints(i)));
    ASSERT_NE(frame->ComboMode(), nullptr);
    EXPECT_EQ(frame->ComboMode()->GetCount(), 2u);
    EXPECT_EQ(frame->ComboMode()->GetSelection(), 0);

    // Menu trimming: the validation tests and the journal conversion keep their handlers only.
    wxMenuBar* menus = frame->GetMenuBar();
    ASSERT_EQ(menus->GetMenuCount(), 8u);
    for (int c : {Commande::AutoTests, Commande::ConvertirJournal, 32919, 32909, 32955, 33019,
                  32870, 32804})
        EXPECT_EQ(menus->FindItem(IdFenetre(c)), nullptr) << c;
    // Built analyses whose only way in is the menu keep their items.
    for (int c : {33026, 32978, 32979, 32934})
        EXPECT_NE(menus->FindItem(IdFenetre(c)), nullptr) << c;
    EXPECT_NE(menus->FindItem(IdFenetre(Commande::Aide)), nullptr);
    // wxWidgets counts separators as items, so adding or removing one changes this number and the
    // next.
    EXPECT_EQ(menus->GetMenu(7)->GetMenuItemCount(), 2u);
    EXPECT_EQ(menus->GetMenu(5)->GetMenuItemCount(), 13u);
    EXPECT_EQ(document->m_nMethodeRayTracing, 200);

    // Commands of later work are present and disabled; the frame's own are enabled.
    wxUpdateUIEvent plus(IdFenetre(32706));
    frame->ProcessWindowEvent(plus);
    EXPECT_FALSE(plus.GetEnabled());
    wxUpdateUIEvent liste(IdFenetre(Commande::VoirListe));
    frame->ProcessWindowEvent(liste);
    EXPECT_TRUE(liste.GetEnabled());
    EXPECT_TRUE(liste.GetChecked());
}

// The frame's title names the model's file and the program: a new model's default file name,
// then the name it is saved under; a model left without any path (an import) shows the new-model
// text and the version alone.
TEST_F(CadreTest, TitleNamesTheModelsFileAndTheProgram) {
    OuvrirCadre();
    // The default name is text 34831 followed directly by the version; ".ray" and the program's
    // name, text 4, are added by the checks that expect them.
    const std::string nouveau = Texte(34831) + CConfig().version;
    std::string titre;
    // Asks for a repaint of the active view, then polls the title for up to 5 seconds. The last
    // title read stays in titre, so a failed check prints what the frame really showed.
    const auto montre = [&](const std::string& attendu) {
        frame->GetVueActive()->Refresh();
        return Attendre(
            [&] {
                titre = frame->GetTitle().utf8_string();
                return titre == attendu;
            },
            5.0);
    };
    EXPECT_TRUE(montre(nouveau + ".ray - " + Texte(4))) << titre;
    // Saved under a full path, yet the title is expected to give the file name alone, without its
    // folder.
    ASSERT_TRUE(document->EnregistrerModele(courant + "sat.ray"));
    EXPECT_TRUE(montre("sat.ray - " + Texte(4))) << titre;
    document->SetPathName("");
    document->SynchroniserEtatVue();
    EXPECT_TRUE(montre(nouveau)) << titre;
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Nouveau));
    EXPECT_TRUE(montre(nouveau + ".ray - " + Texte(4))) << titre;
}

// The model is built before the frame here, so the first half checks the tree filled at opening
// and the second half the rebuild that follows a document change.
TEST_F(CadreTest, TreeMirrorsTheModelAndIsRebuiltAfterAnOpen) {
    ConstruireModele();
    OuvrirCadre();
    const wxTreeItemId racine = CArbreModeleWx::Item(document->m_pRacine->itemArbre);
    ASSERT_TRUE(racine.IsOk());
    EXPECT_EQ(Arbre().GetSelection(), racine);
    EXPECT_TRUE(Arbre().IsExpanded(racine));
    // The item of the model's root is not the control's own root but a child of it; code that
    // walks up from a component meets one more level than the model has.
    EXPECT_EQ(Arbre().GetItemParent(racine), Arbre().GetRootItem());
    // A null parent means directly under the item of the model's root. The image index follows the
    // component's type: both elements have 2.
    struct Cas {
        const char* nom;
        const char* parent;
        int image;
    };
    const Cas cas[] = {
        {"R", nullptr, 1}, {"E", "R", 2}, {"Caisson", "E", 3}, {"D", "R", 2}, {"Capteur", "D", 10}};
    for (const Cas& c : cas) {
        const wxTreeItemId item = Item(c.nom);
        ASSERT_TRUE(item.IsOk()) << c.nom;
        EXPECT_EQ(Arbre().GetItemText(item).utf8_string(), c.nom);
        EXPECT_EQ(Arbre().GetItemImage(item), c.image) << c.nom;
        EXPECT_EQ(Arbre().GetItemParent(item), c.parent ? Item(c.parent) : racine) << c.nom;
    }
    // The count is recursive and leaves out the starting item: R, E, Caisson, D and Capteur make
    // 5.
    EXPECT_EQ(Arbre().GetChildrenCount(racine, true), 5u);
    // The rebuild selects the root without re-centring; the view range follows the model.
    EXPECT_FALSE(frame->Recentrer());

    // Save, start over with an empty model, open: the tree shows the file's model.
    const std::string chemin = courant + "modele.ray";
    ASSERT_TRUE(document->OnSaveDocument(chemin));
    ASSERT_TRUE(document->OnNewDocument());
    Patienter();
    EXPECT_FALSE(Item("Caisson").IsOk());
    ASSERT_TRUE(document->OnOpenDocument(chemin));
    // The component exists as soon as the file is read, but its item handle becomes valid when the
    // tree is rebuilt, and that is what this waits for.
    ASSERT_TRUE(Attendre([&] { return Item("Caisson").IsOk(); }))
        << "the tree was not rebuilt after the open";
    EXPECT_EQ(Arbre().GetItemParent(Item("Caisson")), Item("E"));
    // The root's item is fetched again from the document, because the ids taken before the rebuild
    // may no longer exist.
    EXPECT_EQ(Arbre().GetChildrenCount(CArbreModeleWx::Item(document->m_pRacine->itemArbre), true),
              5u);
}

// The example model of the installation, opened as a user opens it: every node of the tree is
// named, and its box and every group around it (the detector beside it has no material) show
// their aluminium in the material combo.
TEST_F(CadreTest, TheInstalledExampleShowsItsNamesAndItsMaterial) {
    OuvrirCadre();
    ASSERT_TRUE(document->OnOpenDocument(VOSTREL_MODELE_EXEMPLE));
    ASSERT_TRUE(Attendre([&] { return Item("Aluminium box").IsOk(); }))
        << "the tree was not rebuilt after the open";
    std::vector<std::string> textes;
    // A std::function because the lambda calls itself. It lists a node before its children, so
    // textes gives the order of a fully expanded tree, including branches that are collapsed.
    std::function<void(const wxTreeItemId&)> lire = [&](const wxTreeItemId& item) {
        textes.push_back(Arbre().GetItemText(item).utf8_string());
        // Each call has its own cookie; it holds the position among the children of one item, so
        // sharing it between levels would upset the outer loop.
        wxTreeItemIdValue cookie;
        for (wxTreeItemId e = Arbre().GetFirstChild(item, cookie); e.IsOk();
             e = Arbre().GetNextChild(item, cookie))
            lire(e);
    };
    lire(CArbreModeleWx::Item(document->m_pRacine->itemArbre));
    EXPECT_EQ(textes, (std::vector<std::string>{"Structure", "Region", "Shield", "Aluminium box",
                                                "Detector 1"}));

    auto* combo = wxDynamicCast(frame->BarreMateriau()->FindWindow(Champ::Materiau), wxChoice);
    ASSERT_NE(combo, nullptr);
    // Goes from the box up to the root, so each step takes in one more level of group whose
    // material has to be found from the solids below it.
    for (const char* nom : {"Aluminium box", "Shield", "Region", "Structure"}) {
        SCOPED_TRACE(nom);
        Selectionner(nom);
        EXPECT_TRUE(combo->IsEnabled());
        // rfind with position 0 can match only at the start, so a result of 0 means the entry
        // begins with "Aluminium"; what follows in the entry is left free.
        EXPECT_EQ(combo->GetStringSelection().utf8_string().rfind("Aluminium", 0), 0u)
            << "\"" << combo->GetStringSelection().utf8_string() << "\"";
        EXPECT_EQ(Champ(frame->BarreMateriau(), Champ::Densite), "2.700000");
        EXPECT_EQ(Champ(frame->BarreNom(), Champ::Nom), nom);
    }
    // Four selections have filled the bars by now, and filling a field must not count as an edit.
    EXPECT_FALSE(document->IsModified());
}

// The example model names its dose curve from its own folder: copied with the installation
// elsewhere (the build tree out of reach), the curve it names is the copy's.
TEST_F(CadreTest, TheInstalledExampleFindsItsCurveInACopyOfTheInstallation) {
    const std::string source = std::string(VOSTREL_BIN_DIR) + "/";
    // Here racine is the fixture's folder, not the local of that name which other tests give to
    // the model's root. The copy keeps the installation's relative layout, without which a
    // relative curve name could not lead to the file.
    const std::string copie = racine + "ailleurs/";
    std::string octets;
    ASSERT_TRUE(LireFichier(VOSTREL_MODELE_EXEMPLE, octets));
    ASSERT_TRUE(CreerDossiers(copie + "Models"));
    ASSERT_TRUE(EcrireFichierAtomique(copie + "Models/ExampleShieldedDetector.ray", octets));
    // Reuses octets: from here on it holds the curve's bytes and no longer the model's, and the
    // last check compares against them.
    ASSERT_TRUE(LireFichier(source + COURBE_DOSE_EXEMPLE, octets)) << source + COURBE_DOSE_EXEMPLE;
    ASSERT_TRUE(CreerDossiers(DossierDe(copie + COURBE_DOSE_EXEMPLE)));
    ASSERT_TRUE(EcrireFichierAtomique(copie + COURBE_DOSE_EXEMPLE, octets));

    ASSERT_TRUE(document->OnOpenDocument(copie + "Models/ExampleShieldedDetector.ray"));
    const ParametresRayTracing& p = document->m_parametresRayTracing;
    EXPECT_TRUE(p.courbeElectron);
    // Must stop the test when it fails, because the next check reads the first character.
    ASSERT_FALSE(p.fichierElectron.empty());
    // No leading slash means a relative name. With the check that the source folder does not
    // appear in it, this shows the name does not point back to the build tree.
    EXPECT_NE(p.fichierElectron[0], '/') << p.fichierElectron;
    EXPECT_EQ(p.fichierElectron.find(source), std::string::npos) << p.fichierElectron;
    // The curve dialog reads a relative name from the model's folder.
    const std::string lu = copie + "Models/" + p.fichierElectron;
    EXPECT_TRUE(FichierExiste(lu)) << lu;
    std::string courbe;
    ASSERT_TRUE(LireFichier(lu, courbe));
    EXPECT_EQ(courbe, octets);
}

// Uses the box, the detector and a group in turn, since the material bar behaves differently for
// each of them.
TEST_F(CadreTest, SelectionFillsTheBarsWithoutChangingTheModel) {
    ConstruireModele();
    OuvrirCadre();
    Selectionner("Caisson");
    CComposant* boite = Trouver("Caisson");
    EXPECT_EQ(document->m_pComposantSelectionne, boite);
    EXPECT_EQ(Champ(frame->BarreNom(), Champ::Nom), "Caisson");
    EXPECT_EQ(Champ(frame->BarreMateriau(), Champ::Densite), "5.000000");
    auto* combo = wxDynamicCast(frame->BarreMateriau()->FindWindow(Champ::Materiau), wxChoice);
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->IsEnabled());
    // The index in the combo must equal the index in the material list, so both have to keep the
    // same order.
    EXPECT_EQ(combo->GetSelection(), document->m_pMateriaux->RechercherNumero(1));
    // Its material's density differs: the model keeps its own and is not modified.
    EXPECT_EQ(boite->densite, 5.0);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->m_bSurbrillance, 1);
    EXPECT_TRUE(frame->MinuterieSurbrillance().IsRunning());

    Selectionner("Capteur");
    // A detector has no material: the combo must be emptied as well as disabled, or it would go on
    // showing the box's material.
    EXPECT_FALSE(combo->IsEnabled());
    EXPECT_EQ(combo->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(Champ(frame->BarreMateriau(), Champ::Densite), "");
    EXPECT_FALSE(frame->BarreMateriau()->FindWindow(Champ::Densite)->IsEnabled());
    // A group of one solid shows that solid's density.
    Selectionner("E");
    EXPECT_EQ(Champ(frame->BarreMateriau(), Champ::Densite), "5.000000");
    // The highlight ends with the timer.
    ASSERT_TRUE(Attendre([&] { return document->m_bSurbrillance == 0; }, 6.0));
}

TEST_F(CadreTest, RenameThroughTheTreeChangesTheModelAndCanBeUndone) {
    ConstruireModele();
    OuvrirCadre();
    Selectionner("Caisson");
    CComposant* boite = Trouver("Caisson");
    // Taken after the selection, so the later differences count the renames alone.
    const int entrees = document->m_pAction->NombreEntrees();

    Renommer("Caisson");  // the same text: nothing
    EXPECT_EQ(document->m_pAction->NombreEntrees(), entrees);
    EXPECT_FALSE(document->IsModified());

    Renommer("Blindage");
    // The pointer found before the rename is still used: a rename changes the component in place.
    EXPECT_EQ(boite->nom, "Blindage");
    EXPECT_EQ(Arbre().GetItemText(CArbreModeleWx::Item(boite->itemArbre)), "Blindage");
    EXPECT_EQ(Champ(frame->BarreNom(), Champ::Nom), "Blindage");
    EXPECT_EQ(document->m_pAction->NombreEntrees(), entrees + 1);
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(Journalise("81"));
    // The undo item names the rename.
    const wxString annuler =
        frame->GetMenuBar()->GetMenu(1)->FindItemByPosition(0)->GetItemLabelText();
    EXPECT_NE(annuler.Find("Blindage"), wxNOT_FOUND) << annuler;

    ASSERT_TRUE(frame->ExecuterCommande(Commande::Annuler));
    // Searched again by name, because the undo may put another object in the place of the renamed
    // one.
    CComposant* restaure = Trouver("Caisson");
    ASSERT_NE(restaure, nullptr);
    EXPECT_EQ(Arbre().GetItemText(CArbreModeleWx::Item(restaure->itemArbre)), "Caisson");
    // The undo uses up its entry, so the count is back at its starting value and not one higher.
    EXPECT_EQ(document->m_pAction->NombreEntrees(), entrees);
}

TEST_F(CadreTest, DeleteThroughTheTreeRemovesTheSubtreeButNeverTheRoot) {
    ConstruireModele();
    OuvrirCadre();
    const wxTreeItemId racine = CArbreModeleWx::Item(document->m_pRacine->itemArbre);
    Arbre().SelectItem(racine);
    // With the root selected the deletion must do nothing at all; the two checks below look at the
    // tree and at the model separately, because they could get out of step.
    frame->OnSupprimer(true);
    EXPECT_EQ(Arbre().GetChildrenCount(racine, true), 5u);
    EXPECT_EQ(document->m_pRacine->NbEnfants(), 1);

    Selectionner("D");
    const int entrees = document->m_pAction->NombreEntrees();
    frame->OnSupprimer(true);
    EXPECT_EQ(Trouver("D"), nullptr);
    EXPECT_EQ(Trouver("Capteur"), nullptr);
    EXPECT_FALSE(Item("Capteur").IsOk());
    // Of the 5 items, D and its detector are gone, which leaves R, E and Caisson.
    EXPECT_EQ(Arbre().GetChildrenCount(racine, true), 3u);
    // The item shown above it is now selected: the collapsed element before it.
    EXPECT_EQ(Arbre().GetSelection(), Item("E"));
    EXPECT_EQ(document->m_pComposantSelectionne, Trouver("E"));
    EXPECT_TRUE(document->IsModified());
    // The whole subtree, two components here, makes a single entry, so one undo brings both back.
    EXPECT_EQ(document->m_pAction->NombreEntrees(), entrees + 1);
    EXPECT_TRUE(Journalise("44"));

    // Undo puts the element back at its place with its detector and items.
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Annuler));
    ASSERT_NE(Trouver("Capteur"), nullptr);
    // Index 1 is the place after E, which has index 0. Merely appending would give the same number
    // here, as D was the last child.
    EXPECT_EQ(Trouver("D")->GetIndexDansParent(), 1);
    EXPECT_TRUE(Item("Capteur").IsOk());
    EXPECT_EQ(Arbre().GetItemParent(Item("D")), Item("R"));
}

TEST_F(CadreTest, BusyFlagRefusesCommandsWithoutJournal) {
    OuvrirCadre();
    ASSERT_TRUE(PanneauVisible(frame->BarreNom()));
    frame->SetOccupe(true);
    // A refused command returns false, so the caller can tell it was not carried out.
    EXPECT_FALSE(frame->ExecuterCommande(Commande::VoirDescription));
    // A tool-bar button and a dialog-bar notification are refused the same way.
    wxCommandEvent bouton(wxEVT_MENU, IdFenetre(Commande::VoirBarreVues));
    // Sent through the tool bar's own handler, so it takes the route of a click up to the frame
    // instead of calling ExecuterCommande directly.
    frame->BarreOutils(0)->GetEventHandler()->ProcessEvent(bouton);
    EXPECT_TRUE(PanneauVisible(frame->BarreNom()));
    EXPECT_TRUE(PanneauVisible(frame->BarreOutils(2)));
    // Checked while the frame is still busy: the same command does write "2" further down, once it
    // is accepted.
    EXPECT_FALSE(Journalise("2"));
    EXPECT_FALSE(Journalise("64"));

    frame->SetOccupe(false);
    // The command toggles the bar: this first accepted run hides it and the second shows it again.
    EXPECT_TRUE(frame->ExecuterCommande(Commande::VoirDescription));
    EXPECT_FALSE(PanneauVisible(frame->BarreNom()));
    EXPECT_TRUE(Journalise("2"));
    EXPECT_TRUE(frame->ExecuterCommande(Commande::VoirDescription));
    EXPECT_TRUE(PanneauVisible(frame->BarreNom()));
}

TEST_F(CadreTest, FullScreenHidesTheBarsAndBringsBackThoseOfTheMode) {
    OuvrirCadre();
    // Measured before the switch, so the area freed by the hidden bars can be compared with it.
    int largeur = 0, hauteur = 0;
    frame->TailleZoneVues(largeur, hauteur);
    ASSERT_TRUE(frame->ExecuterCommande(Commande::PleinEcran));
    Patienter();
    EXPECT_TRUE(frame->PleinEcran());
    EXPECT_FALSE(frame->BarreEtat()->IsShown());
    for (wxWindow* b : {(wxWindow*)frame->BarreArbre(), (wxWindow*)frame->BarreNom(),
                        (wxWindow*)frame->BarreOutils(0)})
        EXPECT_FALSE(PanneauVisible(b));
    int l2 = 0, h2 = 0;
    frame->TailleZoneVues(l2, h2);
    EXPECT_GT(l2, largeur);
    EXPECT_GT(h2, hauteur);
    // The view keeps its gap and borders in full-screen mode, hence the same 5 pixels as in the
    // normal layout.
    EXPECT_NEAR(frame->GetVueActive()->GetSize().x, l2 - 5, 1);

    // The same command leaves the mode. Bars that were hidden before must stay hidden: showing all
    // of them would also bring up the point bars.
    ASSERT_TRUE(frame->ExecuterCommande(Commande::PleinEcran));
    EXPECT_FALSE(frame->PleinEcran());
    EXPECT_TRUE(frame->BarreEtat()->IsShown());
    EXPECT_TRUE(PanneauVisible(frame->BarreArbre()));
    EXPECT_TRUE(PanneauVisible(frame->BarreNom()));
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(PanneauVisible(frame->BarrePoints(i)));
    EXPECT_TRUE(Journalise("66"));
}

TEST_F(CadreTest, PlacementLayoutAndFullScreenPersistAcrossARestart) {
    OuvrirCadre();
    // The frame must not be maximised, or the size set next would not be its normal rectangle.
    frame->Maximize(false);
    frame->SetSize(120, 90, 900, 700);
    Patienter();
    // Two different values, both away from the fallback of 0.49, so swapped shares or shares that
    // were not stored would show up after the restart.
    frame->RatiosVues().hauteur = 0.3;
    frame->RatiosVues().largeur = 0.6;
    frame->BarreArbre()->tailleVert = {260, 400};
    frame->BarreArbre()->AppliquerTaille();
    Patienter();
    ASSERT_TRUE(frame->ExecuterCommande(Commande::PleinEcran));
    // Read last, after the switch to full screen, because this is the state in which the frame is
    // closed and from which it is stored.
    const wxRect rect = frame->GetRect();
    // The width is read back instead of assuming the 260 asked for, as applying the size may
    // adjust it.
    const int largeurArbre = frame->BarreArbre()->tailleVert.cx;
    frame->Close(true);
    // wxWidgets destroys a closed frame later, from the event loop, and the pointer then turns
    // null. The stored values are read after that point.
    ASSERT_TRUE(Attendre([&] { return !frame; }));
    EXPECT_TRUE(Journalise("54"));
    EXPECT_TRUE(Journalise("69"));

    const std::string& cle = cleRegistreApplication;
    int32_t v = 0;
    EXPECT_TRUE(RegistreLireInt32(cle, "Division : largeur", v));
    EXPECT_EQ(v, 800);
    EXPECT_TRUE(RegistreLireInt32(cle, "Division : hauteur", v));
    EXPECT_EQ(v, 600);
    std::vector<uint8_t> octets;
    ASSERT_TRUE(RegistreLireOctets(cle, "Fenetre", octets));
    // This length matters: a placement of any other size is refused when it is read back.
    EXPECT_EQ(octets.size(), 44u);
    ASSERT_TRUE(RegistreLireOctets(cle, "Pleine Ecran :", octets));
    EXPECT_EQ(octets, std::vector<uint8_t>{1});
    int32_t largeurStockee = 0;
    EXPECT_TRUE(RegistreLireInt32(cle + "\\" + SOUS_CLE_PROFIL + "\\BarState-SCBar-59404",
                                  "sizeVertCX", largeurStockee));
    EXPECT_EQ(largeurStockee, largeurArbre);
    double ratio = 0;
    EXPECT_TRUE(RegistreLireDouble(cle, "Ratio Hauteur :", ratio));
    // Compared exactly: the value must come back bit for bit, with no rounding through text.
    EXPECT_EQ(ratio, 0.3);

    // The next frame comes back where the last one was, in full-screen mode, with its shares and
    // tree-bar size; the bars are docked as built.
    frame = new CMainFrame(document.get());
    ASSERT_TRUE(frame->EstCree());
    EXPECT_EQ(frame->GetPosition(), rect.GetPosition());
    EXPECT_EQ(frame->GetSize(), rect.GetSize());
    EXPECT_TRUE(frame->PleinEcran());
    EXPECT_FALSE(PanneauVisible(frame->BarreArbre()));
    EXPECT_EQ(frame->RatiosVues().hauteur, 0.3);
    EXPECT_EQ(frame->RatiosVues().largeur, 0.6);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(PanneauVisible(frame->BarrePoints(i)));
    frame->Show(true);
    Patienter();
    // Four panes share the view area as stored.
    frame->SetQuatreVolets(true);
    Patienter();
    int largeur = 0, hauteur = 0;
    frame->TailleZoneVues(largeur, hauteur);
    // The border of 2 on each side is added back to get the pane's full share. In an area 600 high
    // the share of 0.3 is 180, of which the view itself has 176; 3 pixels of tolerance cover the
    // rounding and the gap.
    EXPECT_NEAR(frame->GetVue(0, 0)->GetSize().y + 2 * 2, int(hauteur * 0.3), 3);
    EXPECT_NEAR(frame->GetVue(0, 0)->GetSize().x + 2 * 2, int(largeur * 0.6), 3);
}

// Covers the settings read at start: a bad stored value must give a usable default instead of a
// pane or a frame without any size.
TEST_F(CadreTest, StoredSettingsOutsideTheirRangeAreNotTaken) {
    const std::string& cle = cleRegistreApplication;
    struct Cas {
        double stocke, lu;
    };
    // Both bounds are excluded: 0 and 1 would leave one side of the split empty. NaN needs its own
    // case because its comparisons are all false, so a check that merely rejects values below 0 or
    // above 1 would let it through.
    const Cas cas[] = {{1.0, 0.49},          {0.0, 0.49},      {-0.2, 0.49}, {1.5, 0.49},
                       {std::nan(""), 0.49}, {INFINITY, 0.49}, {0.25, 0.25}};
    for (const Cas& c : cas) {
        ASSERT_TRUE(RegistreEcrireDouble(cle, "Ratio Hauteur :", c.stocke));
        // A new object each time, so a value taken in one round cannot pass for the result of the
        // next.
        CRatiosVues r;
        r.Lire();
        EXPECT_EQ(r.hauteur, c.lu) << c.stocke;
    }
    // A placement that is not 44 bytes, or holds an empty rectangle, is no placement.
    PlacementFenetre p;
    const uint8_t court[10] = {};
    ASSERT_TRUE(RegistreEcrireOctets(cle, "Fenetre", court, sizeof court));
    EXPECT_FALSE(p.Lire(cle));
    PlacementFenetre vide;
    // Left equals right, so the width is 0 although the record has the right length; it can be
    // written but is refused on reading.
    vide.gauche = 50;
    vide.droite = 50;
    vide.bas = 300;
    ASSERT_TRUE(vide.Ecrire(cle));
    EXPECT_FALSE(p.Lire(cle));
    // False says there is no usable placement, so p is not to be used and the rectangle comes from
    // the 1920 x 1080 screen: 10 from the corner, 1900 wide (1920 - 20) and 1040 high (1080 - 40).
    RectangleCreation r = RectangleInitial(false, p, SW_SHOWMAXIMIZED, 1920, 1080);
    EXPECT_EQ(r.x, 10);
    EXPECT_EQ(r.y, 10);
    EXPECT_EQ(r.largeur, 1900);
    EXPECT_EQ(r.hauteur, 1040);
    // Read back: the normal rectangle, and the maximised start wins over the stored command.
    PlacementFenetre bon;
    // Stored as edges but used as sizes: 805 - 5 gives the width of 800 and 606 - 6 the height of
    // 600.
    bon.gauche = 5, bon.haut = 6, bon.droite = 805, bon.bas = 606;
    ASSERT_TRUE(bon.Ecrire(cle));
    ASSERT_TRUE(p.Lire(cle));
    r = RectangleInitial(true, p, SW_SHOWMAXIMIZED, 1920, 1080);
    EXPECT_EQ(r.x, 5);
    EXPECT_EQ(r.largeur, 800);
    EXPECT_EQ(r.hauteur, 600);
    EXPECT_EQ(r.commandeAffichage, SW_SHOWMAXIMIZED);
    EXPECT_EQ(p.commandeAffichage, uint32_t(SW_SHOWMAXIMIZED));
}

// Runs OnReset three times, with a failed start, a cancelled question and a successful start. The
// order matters: the first two must leave the model and the frame intact for the next.
TEST_F(CadreTest, RestartStartsTheNewInstanceBeforeClearingAnything) {
    ConstruireModele();
    OuvrirCadre();
    std::vector<std::vector<std::string>> lances;
    // Records the command line instead of starting a program; the result of -1 tells the frame
    // that the start failed.
    CMainFrame::LanceurProgrammes() = [&](const std::vector<std::string>& a) {
        lances.push_back(a);
        return -1;
    };
    // The new instance cannot start: message 34804, the model stays, the frame stays open.
    FileReponsesTest::Ajouter(IDNO);  // do not save
    frame->OnReset();
    ASSERT_EQ(lances.size(), 1u);
    // The command line is the program alone, with no argument: the language reaches the new
    // instance through the stored settings.
    ASSERT_EQ(lances[0].size(), 1u);
    EXPECT_NE(lances[0][0].find("test_app"), std::string::npos);
    ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
    EXPECT_EQ(FileReponsesTest::TextesMontres().back(), Texte(34804));
    EXPECT_NE(Trouver("Caisson"), nullptr);
    EXPECT_EQ(document->m_bModelePret, 1);
    EXPECT_TRUE(frame);

    // Cancelled at the save question: nothing starts.
    FileReponsesTest::Ajouter(IDCANCEL);
    // The launcher would still have recorded a call, so an unchanged count shows that the question
    // comes before the start.
    frame->OnReset();
    EXPECT_EQ(lances.size(), 1u);

    // Started: the language is stored, the model cleared and the frame closed.
    LangueInterface = LANGUE_FRANCAIS;
    CMainFrame::LanceurProgrammes() = [&](const std::vector<std::string>& a) {
        lances.push_back(a);
        // Any value other than the failure result would do; no process with this number is used.
        return 4242;
    };
    FileReponsesTest::Ajouter(IDNO);
    frame->OnReset();
    EXPECT_EQ(lances.size(), 2u);
    int32_t langue = 0;
    EXPECT_TRUE(RegistreLireInt32(cleRegistreApplication, "LanguageUI", langue));
    EXPECT_EQ(langue, LANGUE_FRANCAIS);
    // Compare with the failed start above, where the flag stayed at 1: the model is given up once
    // the other instance is known to run.
    EXPECT_EQ(document->m_bModelePret, 0);
    EXPECT_TRUE(Attendre([&] { return !frame; }));
    EXPECT_TRUE(Journalise("97"));
    // The language is a global that TearDown does not touch, so it is put back for the tests that
    // follow.
    LangueInterface = LANGUE_ANGLAIS;
}

// Follows the help command down its fallbacks: no page, the program's own window, the browser, and
// finally a message.
TEST_F(CadreTest, HelpShowsTheInstalledPageInsideTheProgramThenInTheBrowser) {
    OuvrirCadre();
    std::vector<std::vector<std::string>> lances;
    CMainFrame::LanceurProgrammes() = [&](const std::vector<std::string>& a) {
        lances.push_back(a);
        return 1;
    };
    // Not installed: a message, nothing started.
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Aide));
    EXPECT_TRUE(lances.empty());
    ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
    EXPECT_NE(FileReponsesTest::TextesMontres().back().find("VostrelHelp.html"), std::string::npos);

    // Installed: its topics in the program's own help window, no browser.
    ASSERT_TRUE(Ecrire(
        installation + "VostrelHelp.html",
        "<html><body><h1>Vostrel</h1><h2 id=\"202\">Clipping plane</h2><p>The plane.</p></body></html>"));
    // Drops the message of the first attempt, so that the check for an empty list concerns this
    // attempt alone.
    FileReponsesTest::Vider();
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Aide));
    EXPECT_TRUE(lances.empty());
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
    ASSERT_NE(frame->AideHtml().Fenetre(), nullptr);
    EXPECT_TRUE(AttendreEvenements([&] { return frame->AideHtml().Fenetre()->IsShown(); }, 5));
    std::string contenu;
    // A page without its book: the book made from its headings in the user's cache folder.
    ASSERT_TRUE(LireFichier(cache + "Help/VostrelHelp.hhc", contenu));
    // The book must be written to the cache, because the installation folder may be read-only for
    // the user.
    EXPECT_FALSE(DossierExiste(installation + "Temp"));
    EXPECT_NE(contenu.find("VostrelHelp.html#202"), std::string::npos) << contenu;
    EXPECT_NE(contenu.find("Clipping plane"), std::string::npos) << contenu;

    // The viewer failing: the browser, then, failing too, a message naming both.
    const auto afficheur = CMainFrame::AfficheurAideProgramme();
    CMainFrame::AfficheurAideProgramme() = [](CMainFrame&, const std::string&, int,
                                              std::string& erreur) {
        erreur = "/nowhere/VostrelHelp.hhp";
        return false;
    };
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Aide));
    // The earlier help window added nothing to the list, so this one call is the browser's.
    ASSERT_EQ(lances.size(), 1u);
    EXPECT_EQ(lances[0], (std::vector<std::string>{"xdg-open", installation + "VostrelHelp.html"}));
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
    // Now the browser fails too. The viewer is still the failing one, so both steps are used up
    // and the message must name the page and the viewer's error.
    CMainFrame::LanceurProgrammes() = [](const std::vector<std::string>&) { return -1; };
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Aide));
    CMainFrame::AfficheurAideProgramme() = afficheur;
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_NE(FileReponsesTest::TextesMontres()[0].find(installation + "VostrelHelp.html"),
              std::string::npos);
    EXPECT_NE(FileReponsesTest::TextesMontres()[0].find("/nowhere/VostrelHelp.hhp"),
              std::string::npos);
    EXPECT_TRUE(Journalise("91"));
}

TEST_F(CadreTest, ContextMenusFollowTheLayoutAndTheWorkingMode) {
    ConstruireModele();
    OuvrirCadre();
    Selectionner("E");
    // A popup menu belongs to no menu bar, so the caller owns it and the unique_ptr deletes it.
    std::unique_ptr<wxMenu> volet(frame->PreparerMenuContextuel(MENU_VOLET_VUE));
    ASSERT_NE(volet, nullptr);
    // Single pane on the free view.
    EXPECT_EQ(volet->FindItem(IdFenetre(Commande::VueSeule)), nullptr);
    // One command carries two texts: 34821 in single-pane mode, and 34820 once the four panes are
    // shown.
    EXPECT_EQ(volet->GetLabel(IdFenetre(Commande::BasculerVolets)).utf8_string(), Texte(34821));
    EXPECT_EQ(volet->GetLabel(IdFenetre(Commande::Vue301)).utf8_string(), Texte(34823));
    // Each is disabled for this state: the free view is already displayed, for instance, and E is
    // a group, so it is no solid to put a detector in.
    for (int c : {Commande::Vue304, Commande::OutilDeplacement, Commande::OutilVue,
                  Commande::OutilPointObserve, Commande::DetecteurAuCentre})
        EXPECT_FALSE(volet->IsEnabled(IdFenetre(c))) << c;
    EXPECT_TRUE(volet->IsEnabled(IdFenetre(Commande::Vue301)));

    // A solid leaf allows the detector at its centre; four panes drop the projection items.
    Selectionner("Caisson");
    frame->SetQuatreVolets(true);
    // The menu describes the state at the moment it is prepared, so it has to be prepared again
    // after the selection or the layout has changed.
    volet.reset(frame->PreparerMenuContextuel(MENU_VOLET_VUE));
    EXPECT_TRUE(volet->IsEnabled(IdFenetre(Commande::DetecteurAuCentre)));
    EXPECT_EQ(volet->FindItem(IdFenetre(Commande::Vue301)), nullptr);
    EXPECT_NE(volet->FindItem(IdFenetre(Commande::VueSeule)), nullptr);
    EXPECT_EQ(volet->GetLabel(IdFenetre(Commande::BasculerVolets)).utf8_string(), Texte(34820));

    std::unique_ptr<wxMenu> arbre(frame->PreparerMenuContextuel(MENU_ARBRE));
    ASSERT_NE(arbre, nullptr);
    EXPECT_EQ(arbre->FindItem(Commande::ModePlein), nullptr);
    EXPECT_EQ(arbre->FindItemByPosition(0)->GetId(), IdFenetre(Commande::Couper));
    // The item appears with working mode 1; the menu prepared just before, in the starting mode,
    // must not contain it.
    frame->SetModeTravail(1);
    arbre.reset(frame->PreparerMenuContextuel(MENU_ARBRE));
    EXPECT_NE(arbre->FindItem(Commande::ModePlein), nullptr);
    // An unknown menu number gives null, so callers must test the result before showing it.
    EXPECT_EQ(frame->PreparerMenuContextuel(0), nullptr);
}

TEST_F(CadreTest, ScreenshotOfTheFrameWithAModel) {
    ConstruireModele();
    OuvrirCadre();
    frame->SetSize(0, 0, 1280, 800);
    Selectionner("Caisson");
    // The copy is taken from the screen itself, so the frame must have finished painting; a longer
    // pause than usual leaves time for the 3D view as well.
    Patienter(1.0);
    const wxRect r = frame->GetScreenRect();
    wxBitmap image(r.width, r.height, 24);
    {
        // The inner block ends the life of the memory DC before the bitmap is saved: while it is
        // selected into a DC, a bitmap should not be used elsewhere.
        wxMemoryDC memoire(image);
        wxScreenDC ecran;
        ASSERT_TRUE(memoire.Blit(0, 0, r.width, r.height, &ecran, r.x, r.y));
    }
    const std::string dossier = std::string(VOSTREL_BIN_DIR) + "/../tests/artefacts/";
    ASSERT_TRUE(CreerDossiers(dossier));
    ASSERT_TRUE(
        image.SaveFile(wxString::FromUTF8(dossier + "cadre_modele.png"), wxBITMAP_TYPE_PNG));
    // The tree bar's text is drawn: the capture is not uniform.
    const wxImage pixels = image.ConvertToImage();
    // Samples one pixel in 7 each way and packs its colour into one number: red 0x12, green 0x34
    // and blue 0x56 give 0x123456. A blank or failed capture would yield a single colour.
    std::set<unsigned> couleurs;
    for (int y = 0; y < pixels.GetHeight(); y += 7)
        for (int x = 0; x < pixels.GetWidth(); x += 7)
            couleurs.insert(pixels.GetRed(x, y) << 16 | pixels.GetGreen(x, y) << 8 |
                            pixels.GetBlue(x, y));
    EXPECT_GT(couleurs.size(), 5u);
}

TEST_F(CadreTest, MenuHelpResetsTheStatusBarUnlessPaneZeroShowsProgress) {
    OuvrirCadre();
    CMyStatusBar* barre = frame->BarreEtat();
    // Puts the bar in a state left over from earlier work, with a text in pane 3 and a bold pane 0
    // (weight 700), so that the reset has something to undo.
    barre->SetTexteVolet(3, "12 %", "");
    barre->GetVolet(0).GetPolice().lfWeight = 700;
    frame->DoGiveHelp("aide", true);
    EXPECT_EQ(barre->GetVolet(3).Texte(true), "");
    // 400 is the normal font weight.
    EXPECT_EQ(barre->GetVolet(0).GetPolice().lfWeight, 400);
    EXPECT_EQ(barre->GetVolet(3).GetStyle(), 0x100001u);

    barre->SetTexteVolet(3, "12 %", "");
    // The call is identical to the first one; the progress begun in pane 0 is the one difference,
    // and it must protect the text of pane 3.
    CMyStatusBar::DebutProgression(0, 10);
    frame->DoGiveHelp("aide", true);
    EXPECT_EQ(barre->GetVolet(3).Texte(true), "12 %");
    // The progress is started and ended through static calls, so it is not tied to this frame and
    // has to be ended here, before the next test.
    CMyStatusBar::FinProgression();
}
