// The mesh and charging-materials dialog through the frame's command: volumes, materials and
// values chosen in the editing lists, the surface preview, the run parameters' filters, the
// files written, the one window brought back, and the model check before it opens. Then the
// GRAS analysis list and settings dialogs on a project of that model, the mesh module included.
#include <memory>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "app/tests/CadreEssai.h"
#include "app/tests/EnvironnementTest.h"
#include "app/ui/CMainFrame.h"
#include "controls/tests/ActionsControles.h"
#include "controls/tests/BoucleEvenements.h"
#include "controls/ui/CEditList.h"
#include "controls/ui/MenuSurgissant.h"
#include "gras_gmsh/gmsh/ReglesMaillage.h"
#include "gras_gmsh/gmsh/ui/CGestionGMSHDlg.h"
#include "gras_gmsh/gras/CProjetGRAS.h"
#include "controls/ui/CCheckComboBox.h"
#include "gras_gmsh/gras/AnalysesGRAS.h"
#include "gras_gmsh/gras/ui/CEtapesGRASDialogues.h"
#include "gras_gmsh/gras/ui/CGRASAnalysisDlg.h"
#include "gras_gmsh/gras/ui/CGRASInitialisationDlg.h"
#include "gras_gmsh/gras/ui/CGRASAnalysisSettingDlg.h"
#include "gras_gmsh/gras/ui/CommandesGRAS.h"
#include "platform/DialogueFichier.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

namespace {

// Adds a last child and returns a pointer that the tree keeps valid. A negative material, as in
// the default, leaves the component as constructed. Material 1 gives density 2.7, and material 0
// gives density 0, which makes a void.
CComposant* Ajouter(CComposant& groupe, int32_t kind, const std::string& nom,
                    int32_t materiau = -2) {
    auto c = std::make_unique<CComposant>(kind, 0, nom);
    CComposant* r = groupe.InsererEnfant(groupe.NbEnfants(), c);
    if (materiau >= 0) {
        r->materiau = materiau;
        r->densite = materiau > 0 ? 2.7 : 0;
    }
    return r;
}

// Builds the same small model for each test and opens a frame on it. The static helpers edit the
// dialog's lists through its own click handlers and cell editors, so typed text goes through the
// same checks as a user's.
class DialogueGMSH : public EnvironnementShell {
protected:
    // Runs once for each suite, and the suite derived from this fixture runs it again. The
    // commands must be registered here, before a test sends one by its number to the frame.
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemarrerWxPourTests());
        EnregistrerCommandesGRAS();
    }
    static void TearDownTestSuite() { ArreterWxPourTests(); }
    void SetUp() override {
        EnvironnementShell::SetUp();
        std::string exemple;
        ASSERT_TRUE(
            LireFichier(std::string(VOSTREL_SOURCE_DIR) + "/data/NascapMaterials.xml", exemple));
        // The material file is put in place before the document and the dialog exist. The tests
        // later look up "Kapton" and "Gold" by name.
        ASSERT_TRUE(EcrireFichierAtomique(installation + "NascapMaterials.xml", exemple));
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        // Two aluminium boxes (the first with a box void) and a cylinder.
        CComposant& r = *Ajouter(*document->m_pRacine, CComposant::Region, "R");
        // The order in which the elements are added matters: the tests choose volumes by their
        // position in the drop-down, 0 for Box A, 1 for Box B and 2 for the cylinder.
        CComposant* a = Ajouter(r, CComposant::Element, "Box A");
        Ajouter(*a, CComposant::Boite, "A solid", 1)->DefinirBoite(10, 20, 30, 0, 1);
        // Material 0 makes this box a void inside the solid one, which is why Box A shows 6 + 6 =
        // 12 surfaces.
        Ajouter(*a, CComposant::Boite, "A void", 0)->DefinirBoite(2, 2, 2, 0, 1);
        CComposant* b = Ajouter(r, CComposant::Element, "Box B");
        Ajouter(*b, CComposant::Boite, "B solid", 1)->DefinirBoite(10, 10, 10, 0, 1);
        b->InsererTransformation(
            0, CTransformation(CTransformation::Translation, 10, 0, 0, 0, 0, 0, 0));
        CComposant* c = Ajouter(r, CComposant::Element, "Cylinder");
        Ajouter(*c, CComposant::CylindreZ, "C solid", 1)
            ->DefinirCylindre(20, 4, 0, CComposant::CylindreZ, 1);
        c->InsererTransformation(
            0, CTransformation(CTransformation::Translation, -20, 0, 0, 0, 0, 0, 0));
        // The frame is opened last, on the complete model. Emptying the recorded messages
        // afterwards lets a test count only those it causes itself.
        frame = OuvrirCadreEssai(document.get());
        FileReponsesTest::Vider();
    }
    // The windows go before the document because they work on it. wxWidgets deletes a top-level
    // window some time after Destroy, so the events must run before the document is released.
    void TearDown() override {
        if (CGestionGMSHDlg::Courant()) CGestionGMSHDlg::Courant()->Destroy();
        if (frame) frame->Destroy();
        // The condition stays false, so this handles events for the whole 0.2 and gives the
        // pending deletions time to happen.
        AttendreEvenements([] { return false; }, 0.2);
        document.reset();
        // The menu hook outlives the test, so it is cleared here; otherwise the next test would
        // get this one's answer.
        ChoixMenuSurgissant() = nullptr;
        EnvironnementShell::TearDown();
    }

    // A click on a volume cell, then the choice of the drop-down's entry.
    static void ChoisirVolume(CGestionGMSHDlg& d, long ligne, int colonne, int entree) {
        d.OnClicVolume(ligne, colonne);
        auto* editeur = dynamic_cast<CComboItem*>(d.ListeVolumes()->GetEditeur());
        // A fatal assertion leaves only this helper, not the calling test. The row and column are
        // printed because one test calls the helper many times.
        ASSERT_NE(editeur, nullptr) << ligne << " " << colonne;
        editeur->SetSelection(entree);
        editeur->Terminer();
    }
    // ChangeValue sets the text without sending a text event. It is Terminer that hands the value
    // to the dialog, which accepts or refuses it.
    static void SaisirVolume(CGestionGMSHDlg& d, long ligne, int colonne,
                             const std::string& texte) {
        d.OnClicVolume(ligne, colonne);
        auto* editeur = dynamic_cast<CEditItem*>(d.ListeVolumes()->GetEditeur());
        ASSERT_NE(editeur, nullptr);
        editeur->ChangeValue(wxString::FromUTF8(texte));
        editeur->Terminer();
    }
    // The surface list shows the parts of one volume row, the one in ligneVolume, so that row must
    // be current before this call. Column 1 holds the material.
    static void ChoisirSurface(CGestionGMSHDlg& d, long ligne, int entree) {
        d.OnClicSurface(ligne, 1);
        auto* editeur = dynamic_cast<CComboItem*>(d.ListeSurfaces()->GetEditeur());
        ASSERT_NE(editeur, nullptr);
        editeur->SetSelection(entree);
        editeur->Terminer();
    }
    // Column 2 holds the value. The assertion fails if no editor opens, which is the case for a
    // surface shown as "X".
    static void SaisirSurface(CGestionGMSHDlg& d, long ligne, const std::string& texte) {
        d.OnClicSurface(ligne, 2);
        auto* editeur = dynamic_cast<CEditItem*>(d.ListeSurfaces()->GetEditeur());
        ASSERT_NE(editeur, nullptr);
        editeur->ChangeValue(wxString::FromUTF8(texte));
        editeur->Terminer();
    }
    // Returns the position of a material in the list, which is also its entry in the drop-down.
    // This is not the number a volume record stores, which is the material's indice. An unknown
    // name is reported as a failure and gives entry 0.
    static int Entree(const CGestionGMSHDlg& d, const std::string& nom) {
        for (size_t i = 0; i < d.materiaux.size(); ++i)
            if (d.materiaux[i].nom == nom) return static_cast<int>(i);
        ADD_FAILURE() << nom;
        return 0;
    }
    static std::string Cellule(wxListCtrl* l, long ligne, int colonne) {
        return l->GetItemText(ligne, colonne).utf8_string();
    }

    std::unique_ptr<COrvaneDoc> document;
    // The frame is a wxWidgets window, so it is ended with Destroy in TearDown and not deleted
    // through an owning pointer.
    CMainFrame* frame = nullptr;
};

}  // namespace

TEST_F(DialogueGMSH, CommandChoosesVolumesMaterialsAndValuesAndWritesTheFiles) {
    CGestionGMSHDlg* d = OuvrirDialogueEssai<CGestionGMSHDlg>(*frame, 33020);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
    ASSERT_EQ(d->elements.size(), 3u);
    ASSERT_GE(d->materiaux.size(), 3u);
    EXPECT_EQ(d->SchemaTemps()->GetSelection(), 1);
    // The volume list ends with a placeholder row showing "...". Choosing an element there turns
    // it into a real row and adds a new placeholder below.
    EXPECT_EQ(d->ListeVolumes()->GetItemCount(), 1);
    EXPECT_EQ(Cellule(d->ListeVolumes(), 0, 1), "...");

    // Row 1: Box A, Kapton, 250; the placeholder row follows.
    ChoisirVolume(*d, 0, 1, 0);
    ASSERT_NE(d->Volume(0), nullptr);
    EXPECT_EQ(d->Volume(0)->parties.size(), 12u);  // the void's faces are cut in
    EXPECT_EQ(Cellule(d->ListeVolumes(), 0, 3), "300.0");
    EXPECT_EQ(d->ListeVolumes()->GetItemCount(), 2);
    EXPECT_EQ(Cellule(d->ListeVolumes(), 1, 0), "2");
    ChoisirVolume(*d, 0, 2, Entree(*d, "Kapton"));
    // The record keeps the material's own number, not its position in the drop-down.
    EXPECT_EQ(d->Volume(0)->materiau,
              d->materiaux[static_cast<size_t>(Entree(*d, "Kapton"))].indice);
    SaisirVolume(*d, 0, 3, "250");
    EXPECT_EQ(d->Volume(0)->valeur, 250.0);
    SaisirVolume(*d, 0, 3, "12a");  // refused: the cell and the record keep 250
    EXPECT_EQ(d->Volume(0)->valeur, 250.0);
    EXPECT_EQ(Cellule(d->ListeVolumes(), 0, 3), "250");

    // Row 2: the cylinder; then another element in row 1 resets its surfaces, material and value.
    ChoisirVolume(*d, 1, 1, 2);
    // A cylinder has three surfaces: its side and its two ends.
    EXPECT_EQ(d->Volume(1)->parties.size(), 3u);
    ChoisirVolume(*d, 0, 1, 1);
    EXPECT_EQ(d->Volume(0)->parties.size(), 6u);
    EXPECT_EQ(d->Volume(0)->materiau, -1);
    EXPECT_EQ(d->Volume(0)->valeur, 300.0);
    EXPECT_EQ(Cellule(d->ListeVolumes(), 0, 2), "...");
    // Two chosen volumes and the placeholder. Choosing again in a row already filled adds no row.
    EXPECT_EQ(d->ListeVolumes()->GetItemCount(), 3);

    // Surfaces of row 1: a material with a value gives "0.0", one without gives "X".
    d->ligneVolume = 0;
    d->AfficherParties();
    ASSERT_EQ(d->ListeSurfaces()->GetItemCount(), 6);
    ChoisirSurface(*d, 0, Entree(*d, "Kapton"));
    EXPECT_EQ(Cellule(d->ListeSurfaces(), 0, 2), "0.0");
    struct Cas {
        const char* texte;
        const char* montre;
        double stocke;
    };
    // The order of the cases counts. "abc" is refused and must leave the 2.0 of the case before
    // it. "-3" comes last because it is stored but shown as "X", and a cell with "X" no longer
    // opens an editor for another value.
    for (const Cas& c : {Cas{"0.5", "5.000e-01", 0.5}, Cas{"2", "2.000", 2.0},
                         Cas{"abc", "2.000", 2.0}, Cas{"-3", "X", -3.0}}) {
        SaisirSurface(*d, 0, c.texte);
        EXPECT_EQ(Cellule(d->ListeSurfaces(), 0, 2), c.montre) << c.texte;
        EXPECT_EQ(d->Volume(0)->parties[0].valeur, c.stocke) << c.texte;
    }
    d->OnClicSurface(0, 2);  // "X": no editor opens
    EXPECT_EQ(d->ListeSurfaces()->GetEditeur(), nullptr);
    // A material without a value stores -1.0. Like the -3 above, a negative value is displayed as
    // "X".
    ChoisirSurface(*d, 1, Entree(*d, "Gold"));
    EXPECT_EQ(Cellule(d->ListeSurfaces(), 1, 2), "X");
    EXPECT_EQ(d->Volume(0)->parties[1].valeur, -1.0);

    // The surface clicked is drawn over the view; its element is drawn in contours.
    d->OnClicSurface(2, 0);
    EXPECT_EQ(document->m_bApercu, 1);
    ASSERT_NE(document->m_pApercu->formeCAO, nullptr);
    // The preview shape holds a single face, the one clicked, and not the whole element.
    EXPECT_EQ(document->m_pApercu->formeCAO->maillage->faces.size(), 1u);
    EXPECT_EQ(document->EtatVue().apercu, document->m_pApercu.get());
    EXPECT_EQ(d->Volume(0)->element->GetModeAffichage(), CComposant::AffichageContours);

    // The run parameters keep their filters; a folder is chosen and OK writes the files.
    Saisir(d, CGestionGMSHDlg::ID_PARAMETRE1, "1.5x");
    EXPECT_EQ(TexteDe(d, CGestionGMSHDlg::ID_PARAMETRE1), "0.000");
    // The sign is reversed on writing: 5 typed here appears as -5.000000 on the third line of the
    // run parameters.
    Saisir(d, CGestionGMSHDlg::ID_PARAMETRE3, "5");
    const std::string sortie = racine + "maillages";
    Saisir(d, CGestionGMSHDlg::ID_DOSSIER, sortie);
    FileReponsesTest::Vider();
    Cliquer(d, wxID_OK);
    // Two volumes give one file each, numbered from 1, besides the fused geometry. The placeholder
    // row gives no file, and the exact list also rules out leftovers.
    EXPECT_EQ(
        ListerDossier(sortie),
        (std::vector<std::string>{"geometryFused.msh", "geometrySV_1.msh", "geometrySV_2.msh"}));
    ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
    EXPECT_EQ(FileReponsesTest::TextesMontres().back(),
              Texte(34871) + "\n" + sortie);  // says where
    std::string fusion;
    ASSERT_TRUE(LireFichier(sortie + "/geometryFused.msh", fusion));
    // The parameters are matched with their tabs and CRLF ends, so a change of line ending or of
    // number format in the writer fails here.
    EXPECT_NE(fusion.find("$RunParameters\r\n\t0.000000\r\n\t0.000000\r\n\t-5.000000\r\n"),
              std::string::npos);
    EXPECT_EQ(CGestionGMSHDlg::Courant(), d);  // modeless: stays open

    // The command again brings the same window back.
    ASSERT_TRUE(frame->ExecuterCommande(33020));
    // Comparing the pointers shows that the existing window came back with its contents, and not a
    // new one that looks alike.
    EXPECT_EQ(CGestionGMSHDlg::Courant(), d);
    EXPECT_EQ(frame->DialogueNonModal(33020), d);

    // Deleting the previewed row hides the preview; the numbers follow.
    ChoixMenuSurgissant() = [](wxWindow&, wxMenu&) { return 1; };
    d->OnMenuVolume(0, 1);
    AttendreEvenements([] { return false; }, 0.1);
    EXPECT_EQ(document->m_bApercu, 0);
    // The list goes from three rows to two. The cylinder moves up from the second row and must be
    // renumbered from 2 to 1.
    EXPECT_EQ(d->ListeVolumes()->GetItemCount(), 2);
    EXPECT_EQ(Cellule(d->ListeVolumes(), 0, 0), "1");
    EXPECT_EQ(Cellule(d->ListeVolumes(), 0, 1), "Cylinder");

    // Cancel closes the window and clears the frame's pointer.
    Cliquer(d, wxID_CANCEL);
    EXPECT_EQ(CGestionGMSHDlg::Courant(), nullptr);
    // The dialog's own pointer is already null at this point, but the frame may drop its pointer
    // only once events have run, so the test waits for that.
    AttendreEvenements([&] { return frame->DialogueNonModal(33020) == nullptr; }, 5);
    EXPECT_EQ(frame->DialogueNonModal(33020), nullptr);
}

TEST_F(DialogueGMSH, OKWithoutFolderOrWithABadNumberWritesNothing) {
    CGestionGMSHDlg* d = OuvrirDialogueEssai<CGestionGMSHDlg>(*frame, 33020);
    ASSERT_NE(d, nullptr);
    // One volume is chosen so that the refusals below come from the folder and then from the
    // number, not from an empty list.
    ChoisirVolume(*d, 0, 1, 2);
    // The folder of the model file at start; emptied, OK reports the failure.
    EXPECT_EQ(TexteDe(d, CGestionGMSHDlg::ID_DOSSIER) + "/", DossierDe(document->GetPathName()));
    Saisir(d, CGestionGMSHDlg::ID_DOSSIER, "");
    FileReponsesTest::Vider();
    Cliquer(d, wxID_OK);
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_EQ(FileReponsesTest::TextesMontres()[0].rfind(Texte(34872), 0), 0u);
    // A lone "-" passes the filter but is no number: refused at OK, naming the field.
    Saisir(d, CGestionGMSHDlg::ID_DOSSIER, racine + "out");
    // The filter has to let "-" through because it is how a negative number begins. Only the check
    // at OK can tell that nothing follows it.
    Saisir(d, CGestionGMSHDlg::ID_PARAMETRE4, "-");
    FileReponsesTest::Vider();
    Cliquer(d, wxID_OK);
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_NE(FileReponsesTest::TextesMontres()[0].find(Texte(88518)), std::string::npos);
    // The folder must not exist afterwards, so the numbers are checked before anything is created
    // on disk.
    EXPECT_FALSE(DossierExiste(racine + "out"));
}

TEST_F(DialogueGMSH, ModelWithALeafWithoutMaterialIsRefused) {
    // The path leads to region R, then to its third element, the cylinder. Ajouter ignores a
    // negative material, so -1 is set explicitly on the component it returns.
    Ajouter(*document->m_pRacine->GetEnfant(0)->GetEnfant(2), CComposant::Boite, "no material", -1)
        ->materiau = -1;
    FileReponsesTest::Vider();
    // The command reports that it was handled even when the model is refused. The refusal shows in
    // the absent dialog and in the message.
    ASSERT_TRUE(frame->ExecuterCommande(33020));
    EXPECT_EQ(CGestionGMSHDlg::Courant(), nullptr);
    const auto textes = FileReponsesTest::TextesMontres();
    // The text is looked for among all messages, so others may come before or after it.
    EXPECT_NE(std::find(textes.begin(), textes.end(), Texte(34798)), textes.end());
}

TEST_F(DialogueGMSH, ModalUseGivesTheInterfacesOfTheChosenVolumes) {
    CProjetGRAS projet;
    projet.m_pDoc = document.get();
    // Collects the components of the model into m_Composants. The interfaces made by the dialog
    // refer to them by their index in this list.
    projet.CollecterVolumes(document->m_pRacine);
    CAnalyseGRAS module;
    // Two volumes are there beforehand to show that OK empties them and leaves interfaces alone.
    module.m_Volumes.resize(2);
    CGestionGMSHDlg d(frame);
    d.document = document.get();
    // With a target module the dialog delivers its result there, and it needs the project's
    // component list to turn each chosen element into an index.
    d.moduleCible = &module;
    d.composantsProjet = &projet.m_Composants;
    int resultat = -1;
    // ShowModal blocks until the dialog closes, so the actions are queued first and run inside its
    // event loop. They still wait for IsModal, since OK has to end a dialog that is really modal.
    wxTheApp->CallAfter([&] {
        ASSERT_TRUE(AttendreEvenements([&] { return d.IsModal(); }, 10));
        // Row r exists only once row r - 1 has been filled, because each choice adds the next
        // placeholder.
        for (long r = 0; r < 3; ++r) ChoisirVolume(d, r, 1, static_cast<int>(r));
        Saisir(&d, CGestionGMSHDlg::ID_DOSSIER, racine + "modal");
        Cliquer(&d, wxID_OK);
    });
    resultat = d.ShowModal();
    EXPECT_EQ(resultat, wxID_OK);
    EXPECT_TRUE(module.m_Volumes.empty());
    // Each pair of volumes gives one interface: 3 volumes make 3 × 2 / 2 = 3, ordered as first
    // with second, first with third, second with third.
    ASSERT_EQ(module.m_Interfaces.size(), 3u);
    const std::pair<const char*, const char*> paires[] = {
        {"Box A", "Box B"}, {"Box A", "Cylinder"}, {"Box B", "Cylinder"}};
    for (size_t i = 0; i < 3; ++i) {
        const CInterfaceAnalyseGRAS& f = module.m_Interfaces[i];
        EXPECT_EQ(f.m_Premier.m_Nom, paires[i].first);
        EXPECT_EQ(f.m_Second.m_Nom, paires[i].second);
        for (const CVolumeAnalyseGRAS* v : {&f.m_Premier, &f.m_Second}) {
            EXPECT_EQ(v->m_Parametre, "-1");
            EXPECT_FALSE(v->m_NomSaisi);
            // The index is checked before the conversion, as -1 turned into a size_t would read
            // far outside the list.
            ASSERT_GE(v->m_Index, 0);
            EXPECT_EQ(projet.m_Composants[static_cast<size_t>(v->m_Index)]->nom, v->m_Nom);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The analysis step

namespace {

// Runs pilote on the modal dialog D once it shows (queued before the call that opens it).
template <class D>
void QuandModal(std::function<void(D&)> pilote) {
    // The driver is captured by copy because this function returns before the event loop calls it.
    // A nested dialog needs its own call just before the action that opens it.
    wxTheApp->CallAfter([pilote] {
        // If the dialog does not show in time, the failure is recorded and the driver is skipped,
        // since there would be no window to give it.
        if (!AttendreEvenements([] { return D::Courant() && D::Courant()->IsModal(); }, 10)) {
            ADD_FAILURE() << "the dialog did not show";
            return;
        }
        pilote(*D::Courant());
    });
}

wxChoice* Liste(wxWindow* d, int id) { return dynamic_cast<wxChoice*>(d->FindWindow(id)); }
// SetSelection changes the control without sending an event. The choice event is therefore built
// and processed by hand, so that the dialog reacts as it does to a user's choice.
void Choisir(wxWindow* d, int id, int i) {
    wxChoice* c = Liste(d, id);
    ASSERT_NE(c, nullptr) << id;
    c->SetSelection(i);
    wxCommandEvent e(wxEVT_CHOICE, id);
    e.SetEventObject(c);
    e.SetInt(i);
    c->ProcessWindowEvent(e);
}
void SelectionnerLigne(wxListCtrl* l, long ligne) {
    l->SetItemState(ligne, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// Adds a project on the same model to the fixture. The dialogs receive a pointer to it, so it is a
// member and outlives those a test creates.
class AnalysesGRAS : public DialogueGMSH {
protected:
    void SetUp() override {
        DialogueGMSH::SetUp();
        projet.m_pDoc = document.get();
        projet.m_Repertoire = racine + "projet";
        projet.m_NomProjet = "Essai";
        projet.m_ExporterGDML = false;
        projet.m_ListeNomsVolumes = true;
        // The volume choices are filled from these three names. Entry 0 there is "---", so entry 1
        // stands for "vA", which is index 0.
        projet.m_NomsVolumes = {"vA", "vB", "vC"};
        projet.CollecterVolumes(document->m_pRacine);
    }
    // The module the settings dialog stores: unit 1 and, for a dose, the listed volumes 1 and 2.
    static void Regler(CGRASAnalysisSettingDlg& s) {
        Choisir(&s, 3944, 1);
        // Entries 1 and 2 are stored as indexes 0 and 1, one less because of the "---" entry.
        for (int v : {1, 2}) {
            Choisir(&s, 3939, v);
            s.AjouterVolume();
        }
        Cliquer(&s, wxID_OK);
    }
    // The names come in list order, so one comparison checks both the content and the place of
    // each module.
    std::vector<std::string> Noms(const CGRASAnalysisDlg& d) const {
        std::vector<std::string> n;
        for (const CAnalyseGRAS& a : d.m_Analyses) n.push_back(a.m_Nom);
        return n;
    }
    CProjetGRAS projet;
};

}  // namespace

TEST_F(AnalysesGRAS, ListAddsModifiesInsertsDeletesAndStoresOnNext) {
    // A value other than the one a new dialog might select shows that the project's choice is read
    // at the start and written back at the end.
    projet.m_TypeFichierAIDA = 0;
    CGRASAnalysisDlg d(&projet, frame);
    int resultat = -1;
    // The whole scenario runs inside the ShowModal below. The settings and mesh dialogs it opens
    // are modal in their turn, nested in this one.
    wxTheApp->CallAfter([&] {
        ASSERT_TRUE(AttendreEvenements([&] { return d.IsModal(); }, 10));
        EXPECT_EQ(Liste(&d, 3907)->GetSelection(), 0);  // a stored "hbook" is shown
        EXPECT_EQ(TexteDe(&d, 3912), projet.m_Repertoire + "/Essai");
        // A dose module with two volumes.
        Saisir(&d, 3914, "dose1");
        Choisir(&d, 3905, 0);
        // The driver must be queued before the button handler runs, because the handler returns
        // only when the settings dialog has closed. The checks can then follow directly.
        QuandModal<CGRASAnalysisSettingDlg>(Regler);
        d.OnBoutonAppliquer(true);
        ASSERT_EQ(d.m_pListe->GetItemCount(), 1);
        EXPECT_EQ(d.m_pListe->GetItemText(0, 2), "2");
        EXPECT_EQ(d.m_pListe->GetItemText(0, 4), "Gy");
        ASSERT_EQ(d.m_Analyses[0].m_Volumes.size(), 2u);
        EXPECT_EQ(d.m_Analyses[0].m_Volumes[0].m_Index, 0);
        EXPECT_EQ(d.m_Analyses[0].m_Volumes[1].m_Index, 1);
        // Modify keeps one row.
        SelectionnerLigne(d.m_pListe, 0);
        // The first expectation shows that the dialog receives the stored module with its two
        // volumes, and not an empty one.
        QuandModal<CGRASAnalysisSettingDlg>([](CGRASAnalysisSettingDlg& s) {
            EXPECT_EQ(s.m_Analyse.m_Volumes.size(), 2u);
            Choisir(&s, 3944, 2);
            Cliquer(&s, wxID_OK);
        });
        d.OnModifier();
        EXPECT_EQ(Noms(d), (std::vector<std::string>{"dose1"}));
        EXPECT_EQ(d.m_Analyses[0].m_Unite, 2);
        // Add with the row selected inserts before it.
        SelectionnerLigne(d.m_pListe, 0);
        Saisir(&d, 3914, "flu");
        Choisir(&d, 3905, 1);
        QuandModal<CGRASAnalysisSettingDlg>(
            [](CGRASAnalysisSettingDlg& s) { Cliquer(&s, wxID_OK); });
        d.OnBoutonAppliquer(true);
        EXPECT_EQ(Noms(d), (std::vector<std::string>{"flu", "dose1"}));
        // Refused names, and a command without the focus on the button, add nothing.
        FileReponsesTest::Vider();
        // The three names are a duplicate, one with a blank and one with a slash. Each must give
        // one message and open no dialog, so no driver is queued for them.
        for (const char* nom : {"flu", "a b", "x/y"}) {
            Saisir(&d, 3914, nom);
            d.OnBoutonAppliquer(true);
        }
        EXPECT_EQ(FileReponsesTest::TextesMontres().size(), 3u);
        Saisir(&d, 3914, "other");
        // The argument tells whether the button has the focus. With false, even a valid name adds
        // nothing.
        d.OnBoutonAppliquer(false);
        EXPECT_EQ(d.m_Analyses.size(), 2u);
        // Delete.
        SelectionnerLigne(d.m_pListe, 1);
        Cliquer(&d, 3904);
        EXPECT_EQ(Noms(d), (std::vector<std::string>{"flu"}));
        // A mesh module: three rows give three interfaces and no volume.
        d.m_pListe->SetItemState(0, 0, wxLIST_STATE_SELECTED);
        Saisir(&d, 3914, "charge");
        Choisir(&d, 3905, 4);
        // The hook receives the mesh dialog and queues its driver, which fills three rows and
        // presses OK once that dialog is modal.
        d.m_AvantMaillage = [this](CGestionGMSHDlg&) {
            QuandModal<CGestionGMSHDlg>([this](CGestionGMSHDlg& m) {
                for (long r = 0; r < 3; ++r) ChoisirVolume(m, r, 1, static_cast<int>(r));
                Saisir(&m, CGestionGMSHDlg::ID_DOSSIER, racine + "maillage");
                Cliquer(&m, wxID_OK);
            });
        };
        d.OnBoutonAppliquer(true);
        ASSERT_EQ(d.m_Analyses.size(), 2u);
        EXPECT_EQ(d.m_Analyses[1].m_Nom, "charge");
        EXPECT_EQ(d.m_Analyses[1].m_Type, 4);
        EXPECT_TRUE(d.m_Analyses[1].m_Volumes.empty());
        EXPECT_EQ(d.m_Analyses[1].m_Interfaces.size(), 3u);
        EXPECT_EQ(d.m_pListe->GetItemText(1, 4), "e");
        // The third volume file exists, so each of the three rows was written.
        EXPECT_TRUE(FichierExiste(racine + "maillage/geometrySV_3.msh"));
        // Histogram file: a trailing ".csv" is removed, nothing else.
        for (auto [choisi, garde] : std::vector<std::pair<std::string, std::string>>{
                 {"/r/out.csv", "/r/out"}, {"/r/a.csvdata", "/r/a.csvdata"}}) {
            FileReponsesFichierTest::Ajouter(choisi);
            Cliquer(&d, 3913);
            EXPECT_EQ(TexteDe(&d, 3912), garde);
        }
        Saisir(&d, 3918, "500");
        Cliquer(&d, 3909);
        // This button ends the dialog with result 1 and stores its fields and modules in the
        // project.
        Cliquer(&d, 3901);
    });
    resultat = d.ShowModal();
    EXPECT_EQ(resultat, 1);
    ASSERT_EQ(projet.m_Analyses.size(), 2u);
    EXPECT_EQ(projet.m_Analyses[0].m_Nom, "flu");
    EXPECT_EQ(projet.m_Analyses[1].m_Interfaces.size(), 3u);
    EXPECT_EQ(projet.m_TypeFichierAIDA, 0);
    // The last file chosen is the one stored, with its name whole.
    EXPECT_EQ(projet.m_FichierHistogrammes, "/r/a.csvdata");
    EXPECT_EQ(projet.m_NombreEvenements, "500");
    EXPECT_EQ(projet.m_DessinEvenements, 0);
    EXPECT_EQ(projet.m_DessinTraces, -1);
}

TEST_F(AnalysesGRAS, AdjointProjectDisablesTheMacroFieldsAndKeepsThem) {
    projet.m_TypeSimulation = 2;
    projet.m_MacroEvenement = "keep.g4mac";
    projet.m_NombreSelection = "7";
    CGRASAnalysisDlg d(&projet, frame);
    wxTheApp->CallAfter([&] {
        ASSERT_TRUE(AttendreEvenements([&] { return d.IsModal(); }, 10));
        for (int id : {3915, 3919, 3917, 3920, 3916})
            EXPECT_FALSE(d.FindWindow(id)->IsEnabled()) << id;
        // The helper writes into the field although it is disabled. The project must still hold
        // "keep.g4mac" afterwards, so what a disabled field contains is not stored.
        Saisir(&d, 3919, "other.g4mac");
        Cliquer(&d, 3900);
    });
    EXPECT_EQ(d.ShowModal(), 0);
    EXPECT_EQ(projet.m_MacroEvenement, "keep.g4mac");
    EXPECT_EQ(projet.m_NombreSelection, "7");
}

TEST_F(AnalysesGRAS, SettingsCasesOfTheKinds) {
    // Each case works in three stages: preparer fills the module before the dialog opens, pilote
    // acts while it is modal, and verifier examines the module once it has closed.
    struct Cas {
        int type;
        std::function<void(CGRASAnalysisSettingDlg&)> preparer, pilote;
        std::function<void(const CAnalyseGRAS&)> verifier;
        int resultat;
    };
    const Cas cas[] = {
        // A fluence module shows its particles checked.
        {1,
         [](CGRASAnalysisSettingDlg& s) {
             // Particles 1 and 3 must appear in the drop-down's text as "(1, 3)" and come back
             // unchanged after OK.
             s.m_Analyse.m_Particules = {1, 3};
         },
         [](CGRASAnalysisSettingDlg& s) {
             EXPECT_TRUE(s.m_ListeParticules->IsEnabled());
             std::vector<int> ids;
             EXPECT_EQ(s.m_ListeParticules->GetTexte(ids), "(1, 3)");
             Cliquer(&s, wxID_OK);
         },
         [](const CAnalyseGRAS& a) {
             EXPECT_EQ(a.m_Particules, (std::vector<int>{1, 3}));
         },
         wxID_OK},
        // A dose module stores no particle; "---" switches the first interface volume to typing;
        // an interface added with a row selected goes before it.
        {0,
         [](CGRASAnalysisSettingDlg& s) {
             // A particle is given beforehand to show that OK removes it for this kind of module,
             // where the list is disabled.
             s.m_Analyse.m_Particules = {2};
             s.m_Analyse.m_Interfaces.push_back({{0, "", "-1", false}, {1, "", "-1", false}});
         },
         [](CGRASAnalysisSettingDlg& s) {
             EXPECT_FALSE(s.m_ListeParticules->IsEnabled());
             Choisir(&s, 3933, 0);
             EXPECT_TRUE(s.m_SaisieVolume1);
             EXPECT_EQ(s.FindWindow(3938)->GetLabel(), Texte(34048));
             Saisir(&s, 3948, "typed");
             // Entry 3 is stored as index 2, because entry 0 is "---".
             Choisir(&s, 3935, 3);
             // The existing interface is selected, so the new one takes position 0 and the old
             // one, whose second index is 1, moves to position 1.
             SelectionnerLigne(dynamic_cast<wxListCtrl*>(s.FindWindow(3932)), 0);
             s.AjouterInterface();
             Cliquer(&s, wxID_OK);
         },
         [](const CAnalyseGRAS& a) {
             EXPECT_TRUE(a.m_Particules.empty());
             ASSERT_EQ(a.m_Interfaces.size(), 2u);
             EXPECT_EQ(a.m_Interfaces[0].m_Premier.m_Nom, "typed");
             EXPECT_TRUE(a.m_Interfaces[0].m_Premier.m_NomSaisi);
             EXPECT_EQ(a.m_Interfaces[0].m_Second.m_Index, 2);
             EXPECT_EQ(a.m_Interfaces[1].m_Second.m_Index, 1);
         },
         wxID_OK},
        // A LET module hides its volumes and keeps them; a histogram left off stores the three
        // texts as they are.
        {3,
         [](CGRASAnalysisSettingDlg& s) {
             // The volume is not listed for this kind of module, yet it must still be in the
             // module after OK. Leaving the list empty must not erase the data.
             s.m_Analyse.m_Volumes.push_back({0, "", "-1", false});
         },
         [](CGRASAnalysisSettingDlg& s) {
             EXPECT_EQ(dynamic_cast<wxListCtrl*>(s.FindWindow(3942))->GetItemCount(), 0);
             EXPECT_FALSE(s.FindWindow(3942)->IsEnabled());
             EXPECT_FALSE(s.FindWindow(3966)->IsEnabled());
             Cliquer(&s, wxID_OK);
         },
         [](const CAnalyseGRAS& a) {
             EXPECT_EQ(a.m_Volumes.size(), 1u);
             EXPECT_FALSE(a.m_HistoParNom);
             EXPECT_EQ(a.m_HistoBins, "");
             EXPECT_EQ(a.m_HistoMin, "");
         },
         wxID_OK},
        // A NIEL module without a curve set, and a typed volume name with a blank, are refused.
        {2, [](CGRASAnalysisSettingDlg&) {},
         [](CGRASAnalysisSettingDlg& s) {
             // The first OK gives one message and leaves the dialog open. Choosing curve set 1
             // then makes the second OK succeed, so a refusal does not block a later correction.
             FileReponsesTest::Vider();
             Cliquer(&s, wxID_OK);
             EXPECT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
             EXPECT_TRUE(s.IsModal());
             Choisir(&s, 3957, 1);
             Cliquer(&s, wxID_OK);
         },
         [](const CAnalyseGRAS& a) { EXPECT_EQ(a.m_JeuCourbes, 1); }, wxID_OK},
    };
    for (const Cas& c : cas) {
        CGRASAnalysisSettingDlg s(CGRASAnalysisSettingDlg::IDD, &projet, frame);
        // The reset comes before the name, the type and the case's own values, since it would
        // otherwise undo them. Each case gets a new dialog and takes nothing from the one before.
        ReinitialiserAnalyse(s.m_Analyse);
        s.m_Analyse.m_Nom = "m";
        s.m_Analyse.m_Type = c.type;
        c.preparer(s);
        QuandModal<CGRASAnalysisSettingDlg>(c.pilote);
        EXPECT_EQ(s.ShowModal(), c.resultat) << c.type;
        c.verifier(s.m_Analyse);
    }
}

TEST_F(AnalysesGRAS, WizardCommandRunsItsStepsAndShowsTheAnalysisStep) {
    // The command starts the wizard on the document; Cancel at its first step ends it.
    bool vu = false;
    QuandModal<CGRASInitialisationDlg>([&](CGRASInitialisationDlg& d) {
        vu = true;
        d.EndModal(2);
    });
    // The command returns only when the wizard has ended, so the flag set by the driver can be
    // checked right after it.
    ASSERT_TRUE(frame->ExecuterCommande(32964));
    EXPECT_TRUE(vu);
    EXPECT_EQ(CGRASInitialisationDlg::Courant(), nullptr);
    // The analysis step is its dialog, kept from one showing to the next.
    CEtapesGRASDialogues etapes(document.get(), frame);
    QuandModal<CGRASAnalysisDlg>([](CGRASAnalysisDlg& d) {
        Saisir(&d, 3918, "42");
        Cliquer(&d, 3901);
    });
    // Montrer passes on the dialog's result: 1 here for button 3901, and 0 below for button 3900.
    EXPECT_EQ(etapes.Montrer(CEtapesGRAS::Analyse, projet, false), 1);
    ASSERT_NE(etapes.DialogueAnalyse(), nullptr);
    EXPECT_EQ(projet.m_NombreEvenements, "42");
    CGRASAnalysisDlg* premier = etapes.DialogueAnalyse();
    QuandModal<CGRASAnalysisDlg>([](CGRASAnalysisDlg& d) {
        EXPECT_EQ(TexteDe(&d, 3918), "42");
        Cliquer(&d, 3900);
    });
    EXPECT_EQ(etapes.Montrer(CEtapesGRAS::Analyse, projet, false), 0);
    // The same pointer, together with the "42" still shown, proves that the step reuses its dialog
    // and does not build one at each showing.
    EXPECT_EQ(etapes.DialogueAnalyse(), premier);
}
