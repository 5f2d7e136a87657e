// The one-material view and the replacement of a material, opened through their frame commands
// on a model of a red box of material 1 and a blue box of material 2: the pixels of the view,
// the colour option, the lists following the document's materials, and the replacement undone.
#include "model_tools/tests/EnvironnementMateriaux.h"

#include <GL/gl.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>

#include "app/CAction.h"
#include "foundation/CTransformation.h"
#include "app/ui/CBarresDialogue.h"
#include "app/ui/CommandesCadre.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model_tools/tests/OutilsModeleMateriaux.h"
#include "model_tools/ui/CChoixMateriauDlg.h"
#include "model_tools/ui/CRemplacerMateriauDlg.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "view3d/ui/COrvaneView.h"

namespace {

struct Comptes {
    int rouges = 0, bleus = 0, verts = 0;
};

class VueMateriaux : public EnvironnementMateriaux {
protected:
    void SetUp() override {
        EnvironnementMateriaux::SetUp();
        CComposant* racine = document->m_pRacine;
        rouge = AjouterBoite(*racine, "Red", 1, 2.7, -30);
        rouge->couleur = 0x0000FF;
        bleu = AjouterBoite(*racine, "Blue", 2, 2.33, 30);
        bleu->couleur = 0xFF0000;
        for (CComposant* b : {rouge, bleu}) {
            b->CalculerCouleurs();
            b->dim1 = b->dim2 = b->dim3 = 40;
            b->InsererTransformation(0, CTransformation(4097, b->x, 0, 0, 0, 0, 0, 0));
            b->x = 0;
        }
        racine->PropagerMateriaux();
        racine->MettreAJourMatrices();
        document->m_bModelePret = 1;
        Ouvrir();
        frame->RecentrerVues();
        AttendreEvenements([] { return false; }, 0.3);
    }
    void TearDown() override {
        if (CChoixMateriauDlg::Courant()) CChoixMateriauDlg::Courant()->OnCancel();
        if (CRemplacerMateriauDlg::Courant()) CRemplacerMateriauDlg::Courant()->OnCancel();
        AttendreEvenements([] { return false; }, 0.1);
        EnvironnementMateriaux::TearDown();
    }

    // The pixels of the free view where one colour dominates.
    Comptes Compter() {
        // The selection's local axes are drawn in red, green and blue: the model alone is counted.
        document->m_bAxesLocauxVus = 0;
        frame->MettreAJourVues(3);
        AttendreEvenements([] { return false; }, 0.2);
        COrvaneView* v = frame->GetVueActive();
        Comptes c;
        if (!v || !v->Dessiner(false)) {
            ADD_FAILURE() << "the view cannot draw";
            return c;
        }
        const wxSize t = v->GetClientSize() * v->GetContentScaleFactor();
        std::vector<unsigned char> rgb(static_cast<size_t>(t.x) * t.y * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, t.x, t.y, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        // The centre of the pane, away from the trihedron and captions drawn in its corners.
        for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
            const int px = static_cast<int>(i / 3) % t.x, py = static_cast<int>(i / 3) / t.x;
            if (px < t.x / 5 || px > t.x * 4 / 5 || py < t.y / 5 || py > t.y * 4 / 5) continue;
            const int r = rgb[i], g = rgb[i + 1], b = rgb[i + 2];
            c.rouges += r > g + 40 && r > b + 40;
            c.bleus += b > r + 40 && b > g + 40;
            c.verts += g > r + 40 && g > b + 40;
        }
        return c;
    }

    CComposant* rouge = nullptr;
    CComposant* bleu = nullptr;
};

}  // namespace

TEST_F(VueMateriaux, ViewerFiltersTheViewsAndRecoloursTheCarriers) {
    const Comptes avant = Compter();
    ASSERT_GT(avant.rouges, 100);
    ASSERT_GT(avant.bleus, 100);

    ASSERT_TRUE(frame->ExecuterCommande(32820));
    CChoixMateriauDlg* d = CChoixMateriauDlg::Courant();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->IsShown());
    EXPECT_EQ(d->Numeros(), (std::vector<int>{0, 1, 2, CChoixMateriauDlg::SANS_FILTRE}));
    EXPECT_EQ(d->Liste()->GetString(3).utf8_string(), Texte(34540));
    EXPECT_EQ(d->Liste()->GetSelection(), 3);
    EXPECT_FALSE(d->CaseCouleur()->IsEnabled());
    EXPECT_EQ(d->BoutonCouleur()->GetCouleur(), CChoixMateriauDlg::GRIS);

    // Material 2 alone: no red pixel is left.
    d->Liste()->SetSelection(2);
    d->OnSelchangeListe();
    EXPECT_TRUE(d->CaseCouleur()->IsEnabled());
    EXPECT_EQ(d->BoutonCouleur()->GetCouleur(), 0xFF0000u);  // its components' colour
    d->OnOK();
    EXPECT_EQ(document->m_bUnSeulMateriau, 1);
    EXPECT_EQ(document->m_nMateriauAffiche, 2);
    Comptes c = Compter();
    EXPECT_EQ(c.rouges, 0);
    EXPECT_GT(c.bleus, 100);

    // The colour option recolours the carriers of the material only.
    CChoixMateriauDlg::ChoixCouleur() = [](wxWindow&, uint32_t& couleur) {
        couleur = 0x00FF00;
        return true;
    };
    d->OnAppliquerCouleur();
    EXPECT_TRUE(d->BoutonCouleur()->IsEnabled());
    d->OnCouleur();
    d->OnOK();
    EXPECT_EQ(bleu->couleur, 0x00FF00);
    EXPECT_EQ(rouge->couleur, 0x0000FF);
    c = Compter();
    EXPECT_EQ(c.bleus, 0);
    EXPECT_GT(c.verts, 100);
    EXPECT_EQ(c.rouges, 0);

    // The same command brings the open viewer forward.
    ASSERT_TRUE(frame->ExecuterCommande(32820));
    EXPECT_EQ(CChoixMateriauDlg::Courant(), d);

    // The last entry removes the filter.
    d->Liste()->SetSelection(3);
    d->OnSelchangeListe();
    EXPECT_FALSE(d->CaseCouleur()->IsEnabled());
    d->OnOK();
    EXPECT_EQ(document->m_bUnSeulMateriau, 0);
    c = Compter();
    EXPECT_GT(c.rouges, 100);
    EXPECT_GT(c.verts, 100);

    // Opened again while a filter is on, the viewer shows it.
    document->m_bUnSeulMateriau = 1;
    document->m_nMateriauAffiche = 1;
    d->OnCancel();
    AttendreEvenements([] { return CChoixMateriauDlg::Courant() == nullptr; }, 2);
    ASSERT_TRUE(frame->ExecuterCommande(32820));
    d = CChoixMateriauDlg::Courant();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Liste()->GetSelection(), 1);
    EXPECT_EQ(d->BoutonCouleur()->GetCouleur(), 0x0000FFu);
    // A material added meanwhile appears in the list.
    CMateriau m;
    m.nom = "Copper";
    m.densite = 8.96;
    ASSERT_TRUE(document->m_pMateriaux->Ajouter(m));
    EXPECT_TRUE(AttendreEvenements([&] { return d->Numeros().size() == 5; }, 5));
    EXPECT_EQ(d->Liste()->GetSelection(), 1);
}

TEST_F(VueMateriaux, ReplacementFollowsTheMaterialsAndIsOneUndoStep) {
    CMateriau cuivre;
    cuivre.nom = "Copper";
    cuivre.densite = 8.96;
    cuivre.numero = 3;
    document->SetModifiedFlag(false);
    ASSERT_TRUE(frame->ExecuterCommande(32877));
    CRemplacerMateriauDlg* d = CRemplacerMateriauDlg::Courant();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Source()->GetItemCount(), 3);

    // Materials added while it is open appear in both lists.
    ASSERT_TRUE(document->m_pMateriaux->Ajouter(cuivre));
    ASSERT_TRUE(AttendreEvenements([&] { return d->Cible()->GetItemCount() == 4; }, 5));
    EXPECT_EQ(d->Source()->GetItemText(3), "Copper");

    // The void material cannot be replaced; both choices are needed.
    FileReponsesTest::Vider();
    CRemplacerMateriauDlg::Selectionner(d->Source(), 0);
    CRemplacerMateriauDlg::Selectionner(d->Cible(), 3);
    d->OnOK();
    CRemplacerMateriauDlg::Selectionner(d->Source(), 1);
    CRemplacerMateriauDlg::Selectionner(d->Cible(), -1);
    d->OnOK();
    EXPECT_EQ(FileReponsesTest::TextesMontres(),
              (std::vector<std::string>{Texte(34556), Texte(34552)}));
    EXPECT_EQ(rouge->materiau, 1);

    // Aluminium by copper, chosen before silicon leaves the list: rows carry numbers.
    CRemplacerMateriauDlg::Selectionner(d->Cible(), 3);
    document->m_pMateriaux->Supprimer(2);
    const int entrees = document->m_pAction->NombreEntrees();
    d->OnOK();
    EXPECT_EQ(CRemplacerMateriauDlg::NumeroSelectionne(d->Source()), 1);
    EXPECT_EQ(CRemplacerMateriauDlg::NumeroSelectionne(d->Cible()), 3);
    EXPECT_EQ(rouge->materiau, 3);
    EXPECT_DOUBLE_EQ(rouge->densite, 8.96);
    EXPECT_EQ(rouge->parent->materiau, 3);
    EXPECT_DOUBLE_EQ(rouge->parent->densite, 8.96);
    EXPECT_EQ(bleu->materiau, 2);
    EXPECT_DOUBLE_EQ(bleu->densite, 2.33);
    EXPECT_TRUE(document->IsModified());
    ASSERT_EQ(document->m_pAction->NombreEntrees(), entrees + 1);

    // Undo gives the model back.
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Annuler));
    EXPECT_EQ(rouge->materiau, 1);
    EXPECT_DOUBLE_EQ(rouge->densite, 2.7);
    EXPECT_EQ(rouge->parent->materiau, 1);
    EXPECT_DOUBLE_EQ(rouge->parent->densite, 2.7);
    EXPECT_EQ(bleu->materiau, 2);
    EXPECT_EQ(document->m_pAction->NombreEntrees(), entrees);

    // Closing clears the frame's dialog; the command opens a new one.
    d->OnCancel();
    ASSERT_TRUE(AttendreEvenements([] { return CRemplacerMateriauDlg::Courant() == nullptr; }, 2));
    ASSERT_TRUE(frame->ExecuterCommande(32877));
    EXPECT_NE(CRemplacerMateriauDlg::Courant(), nullptr);
    ASSERT_TRUE(frame->ExecuterCommande(32820));
    // A new model closes both: they belonged to the model that goes.
    FileReponsesTest::Ajouter(IDNO);
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Nouveau));
    EXPECT_TRUE(AttendreEvenements(
        [] {
            return CRemplacerMateriauDlg::Courant() == nullptr &&
                   CChoixMateriauDlg::Courant() == nullptr;
        },
        5));
}
