// The mesh and charging-materials dialog through the frame's command: volumes, materials and
// values chosen in the editing lists, the surface preview, the run parameters' filters, the
// files written, the one window brought back, and the model check before it opens.
#include <memory>

#include <gtest/gtest.h>
#include <wx/choice.h>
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
#include "gras_gmsh/gras/ui/CommandesGRAS.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

namespace {

CComposant* Ajouter(CComposant& groupe, int32_t kind, const std::string& nom, int32_t materiau = -2) {
    auto c = std::make_unique<CComposant>(kind, 0, nom);
    CComposant* r = groupe.InsererEnfant(groupe.NbEnfants(), c);
    if (materiau >= 0) {
        r->materiau = materiau;
        r->densite = materiau > 0 ? 2.7 : 0;
    }
    return r;
}

class DialogueGMSH : public EnvironnementShell {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemarrerWxPourTests());
        EnregistrerCommandesGRAS();
    }
    static void TearDownTestSuite() { ArreterWxPourTests(); }
    void SetUp() override {
        EnvironnementShell::SetUp();
        std::string exemple;
        ASSERT_TRUE(LireFichier(std::string(VOSTREL_SOURCE_DIR) + "/data/NascapMaterials.xml", exemple));
        ASSERT_TRUE(EcrireFichierAtomique(installation + "NascapMaterials.xml", exemple));
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        // Two aluminium boxes (the first with a box void) and a cylinder.
        CComposant& r = *Ajouter(*document->m_pRacine, CComposant::Region, "R");
        CComposant* a = Ajouter(r, CComposant::Element, "Box A");
        Ajouter(*a, CComposant::Boite, "A solid", 1)->DefinirBoite(10, 20, 30, 0, 1);
        Ajouter(*a, CComposant::Boite, "A void", 0)->DefinirBoite(2, 2, 2, 0, 1);
        CComposant* b = Ajouter(r, CComposant::Element, "Box B");
        Ajouter(*b, CComposant::Boite, "B solid", 1)->DefinirBoite(10, 10, 10, 0, 1);
        b->InsererTransformation(0, CTransformation(CTransformation::Translation, 10, 0, 0, 0, 0, 0, 0));
        CComposant* c = Ajouter(r, CComposant::Element, "Cylinder");
        Ajouter(*c, CComposant::CylindreZ, "C solid", 1)->DefinirCylindre(20, 4, 0, CComposant::CylindreZ, 1);
        c->InsererTransformation(0, CTransformation(CTransformation::Translation, -20, 0, 0, 0, 0, 0, 0));
        frame = OuvrirCadreEssai(document.get());
        FileReponsesTest::Vider();
    }
    void TearDown() override {
        if (CGestionGMSHDlg::Courant()) CGestionGMSHDlg::Courant()->Destroy();
        if (frame) frame->Destroy();
        AttendreEvenements([] { return false; }, 0.2);
        document.reset();
        ChoixMenuSurgissant() = nullptr;
        EnvironnementShell::TearDown();
    }

    // A click on a volume cell, then the choice of the drop-down's entry.
    static void ChoisirVolume(CGestionGMSHDlg& d, long ligne, int colonne, int entree) {
        d.OnClicVolume(ligne, colonne);
        auto* editeur = dynamic_cast<CComboItem*>(d.ListeVolumes()->GetEditeur());
        ASSERT_NE(editeur, nullptr) << ligne << " " << colonne;
        editeur->SetSelection(entree);
        editeur->Terminer();
    }
    static void SaisirVolume(CGestionGMSHDlg& d, long ligne, int colonne, const std::string& texte) {
        d.OnClicVolume(ligne, colonne);
        auto* editeur = dynamic_cast<CEditItem*>(d.ListeVolumes()->GetEditeur());
        ASSERT_NE(editeur, nullptr);
        editeur->ChangeValue(wxString::FromUTF8(texte));
        editeur->Terminer();
    }
    static void ChoisirSurface(CGestionGMSHDlg& d, long ligne, int entree) {
        d.OnClicSurface(ligne, 1);
        auto* editeur = dynamic_cast<CComboItem*>(d.ListeSurfaces()->GetEditeur());
        ASSERT_NE(editeur, nullptr);
        editeur->SetSelection(entree);
        editeur->Terminer();
    }
    static void SaisirSurface(CGestionGMSHDlg& d, long ligne, const std::string& texte) {
        d.OnClicSurface(ligne, 2);
        auto* editeur = dynamic_cast<CEditItem*>(d.ListeSurfaces()->GetEditeur());
        ASSERT_NE(editeur, nullptr);
        editeur->ChangeValue(wxString::FromUTF8(texte));
        editeur->Terminer();
    }
    static int Entree(const CGestionGMSHDlg& d, const std::string& nom) {
        for (size_t i = 0; i < d.materiaux.size(); ++i)
            if (d.materiaux[i].nom == nom) return static_cast<int>(i);
        ADD_FAILURE() << nom;
        return 0;
    }
    static std::string Cellule(wxListCtrl* l, long ligne, int colonne) { return l->GetItemText(ligne, colonne).utf8_string(); }

    std::unique_ptr<COrvaneDoc> document;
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
    EXPECT_EQ(d->Volume(0)->materiau, d->materiaux[static_cast<size_t>(Entree(*d, "Kapton"))].indice);
    SaisirVolume(*d, 0, 3, "250");
    EXPECT_EQ(d->Volume(0)->valeur, 250.0);
    SaisirVolume(*d, 0, 3, "12a");  // refused: the cell and the record keep 250
    EXPECT_EQ(d->Volume(0)->valeur, 250.0);
    EXPECT_EQ(Cellule(d->ListeVolumes(), 0, 3), "250");

    // Row 2: the cylinder; then another element in row 1 resets its surfaces, material and value.
    ChoisirVolume(*d, 1, 1, 2);
    EXPECT_EQ(d->Volume(1)->parties.size(), 3u);
    ChoisirVolume(*d, 0, 1, 1);
    EXPECT_EQ(d->Volume(0)->parties.size(), 6u);
    EXPECT_EQ(d->Volume(0)->materiau, -1);
    EXPECT_EQ(d->Volume(0)->valeur, 300.0);
    EXPECT_EQ(Cellule(d->ListeVolumes(), 0, 2), "...");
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
    for (const Cas& c : {Cas{"0.5", "5.000e-01", 0.5}, Cas{"2", "2.000", 2.0}, Cas{"abc", "2.000", 2.0}, Cas{"-3", "X", -3.0}}) {
        SaisirSurface(*d, 0, c.texte);
        EXPECT_EQ(Cellule(d->ListeSurfaces(), 0, 2), c.montre) << c.texte;
        EXPECT_EQ(d->Volume(0)->parties[0].valeur, c.stocke) << c.texte;
    }
    d->OnClicSurface(0, 2);  // "X": no editor opens
    EXPECT_EQ(d->ListeSurfaces()->GetEditeur(), nullptr);
    ChoisirSurface(*d, 1, Entree(*d, "Gold"));
    EXPECT_EQ(Cellule(d->ListeSurfaces(), 1, 2), "X");
    EXPECT_EQ(d->Volume(0)->parties[1].valeur, -1.0);

    // The surface clicked is drawn over the view; its element is drawn in contours.
    d->OnClicSurface(2, 0);
    EXPECT_EQ(document->m_bApercu, 1);
    ASSERT_NE(document->m_pApercu->formeCAO, nullptr);
    EXPECT_EQ(document->m_pApercu->formeCAO->maillage->faces.size(), 1u);
    EXPECT_EQ(document->EtatVue().apercu, document->m_pApercu.get());
    EXPECT_EQ(d->Volume(0)->element->GetModeAffichage(), CComposant::AffichageContours);

    // The run parameters keep their filters; a folder is chosen and OK writes the files.
    Saisir(d, CGestionGMSHDlg::ID_PARAMETRE1, "1.5x");
    EXPECT_EQ(TexteDe(d, CGestionGMSHDlg::ID_PARAMETRE1), "0.000");
    Saisir(d, CGestionGMSHDlg::ID_PARAMETRE3, "5");
    const std::string sortie = racine + "maillages";
    Saisir(d, CGestionGMSHDlg::ID_DOSSIER, sortie);
    FileReponsesTest::Vider();
    Cliquer(d, wxID_OK);
    EXPECT_EQ(ListerDossier(sortie), (std::vector<std::string>{"geometryFused.msh", "geometrySV_1.msh", "geometrySV_2.msh"}));
    ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
    EXPECT_EQ(FileReponsesTest::TextesMontres().back(), Texte(34871));
    std::string fusion;
    ASSERT_TRUE(LireFichier(sortie + "/geometryFused.msh", fusion));
    EXPECT_NE(fusion.find("$RunParameters\r\n\t0.000000\r\n\t0.000000\r\n\t-5.000000\r\n"), std::string::npos);
    EXPECT_EQ(CGestionGMSHDlg::Courant(), d);  // modeless: stays open

    // The command again brings the same window back.
    ASSERT_TRUE(frame->ExecuterCommande(33020));
    EXPECT_EQ(CGestionGMSHDlg::Courant(), d);
    EXPECT_EQ(frame->DialogueNonModal(33020), d);

    // Deleting the previewed row hides the preview; the numbers follow.
    ChoixMenuSurgissant() = [](wxWindow&, wxMenu&) { return 1; };
    d->OnMenuVolume(0, 1);
    AttendreEvenements([] { return false; }, 0.1);
    EXPECT_EQ(document->m_bApercu, 0);
    EXPECT_EQ(d->ListeVolumes()->GetItemCount(), 2);
    EXPECT_EQ(Cellule(d->ListeVolumes(), 0, 0), "1");
    EXPECT_EQ(Cellule(d->ListeVolumes(), 0, 1), "Cylinder");

    // Cancel closes the window and clears the frame's pointer.
    Cliquer(d, wxID_CANCEL);
    EXPECT_EQ(CGestionGMSHDlg::Courant(), nullptr);
    AttendreEvenements([&] { return frame->DialogueNonModal(33020) == nullptr; }, 5);
    EXPECT_EQ(frame->DialogueNonModal(33020), nullptr);
}

TEST_F(DialogueGMSH, OKWithoutFolderOrWithABadNumberWritesNothing) {
    CGestionGMSHDlg* d = OuvrirDialogueEssai<CGestionGMSHDlg>(*frame, 33020);
    ASSERT_NE(d, nullptr);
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
    Saisir(d, CGestionGMSHDlg::ID_PARAMETRE4, "-");
    FileReponsesTest::Vider();
    Cliquer(d, wxID_OK);
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_NE(FileReponsesTest::TextesMontres()[0].find(Texte(88518)), std::string::npos);
    EXPECT_FALSE(DossierExiste(racine + "out"));
}

TEST_F(DialogueGMSH, ModelWithALeafWithoutMaterialIsRefused) {
    Ajouter(*document->m_pRacine->GetEnfant(0)->GetEnfant(2), CComposant::Boite, "no material", -1)->materiau = -1;
    FileReponsesTest::Vider();
    ASSERT_TRUE(frame->ExecuterCommande(33020));
    EXPECT_EQ(CGestionGMSHDlg::Courant(), nullptr);
    const auto textes = FileReponsesTest::TextesMontres();
    EXPECT_NE(std::find(textes.begin(), textes.end(), Texte(34798)), textes.end());
}

TEST_F(DialogueGMSH, ModalUseGivesTheInterfacesOfTheChosenVolumes) {
    CProjetGRAS projet;
    projet.m_pDoc = document.get();
    projet.CollecterVolumes(document->m_pRacine);
    CAnalyseGRAS module;
    module.m_Volumes.resize(2);
    CGestionGMSHDlg d(frame);
    d.document = document.get();
    d.moduleCible = &module;
    d.composantsProjet = &projet.m_Composants;
    int resultat = -1;
    wxTheApp->CallAfter([&] {
        ASSERT_TRUE(AttendreEvenements([&] { return d.IsModal(); }, 10));
        for (long r = 0; r < 3; ++r) ChoisirVolume(d, r, 1, static_cast<int>(r));
        Saisir(&d, CGestionGMSHDlg::ID_DOSSIER, racine + "modal");
        Cliquer(&d, wxID_OK);
    });
    resultat = d.ShowModal();
    EXPECT_EQ(resultat, wxID_OK);
    EXPECT_TRUE(module.m_Volumes.empty());
    ASSERT_EQ(module.m_Interfaces.size(), 3u);
    const std::pair<const char*, const char*> paires[] = {{"Box A", "Box B"}, {"Box A", "Cylinder"}, {"Box B", "Cylinder"}};
    for (size_t i = 0; i < 3; ++i) {
        const CInterfaceAnalyseGRAS& f = module.m_Interfaces[i];
        EXPECT_EQ(f.m_Premier.m_Nom, paires[i].first);
        EXPECT_EQ(f.m_Second.m_Nom, paires[i].second);
        for (const CVolumeAnalyseGRAS* v : {&f.m_Premier, &f.m_Second}) {
            EXPECT_EQ(v->m_Parametre, "-1");
            EXPECT_FALSE(v->m_NomSaisi);
            ASSERT_GE(v->m_Index, 0);
            EXPECT_EQ(projet.m_Composants[static_cast<size_t>(v->m_Index)]->nom, v->m_Nom);
        }
    }
}
