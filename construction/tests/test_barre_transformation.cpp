// The transformation palette in the real frame: expanded with 6493, its tabs, typed values and
// captures from the store's selection, the copy flag (6515) and the target capture, Enter and
// the next-step command 6490, checked on the component's records, the copy's place in the
// tree, the undo store and the control-point store.
#include <memory>
#include <string>

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/spinbutt.h>
#include <wx/tglbtn.h>

#include "app/CAction.h"
#include "app/CListPointControle.h"
#include "app/PalettesPoints.h"
#include "app/ui/CBarresDialogue.h"
#include "app/ui/CommandesCadre.h"
#include "construction/tests/CadreConstruction.h"
#include "construction/ui/CPtTransformationDlg.h"
#include "controls/ui/CColorCEdit.h"
#include "controls/ui/CMyStatusBar.h"
#include "foundation/CMatrice.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "view3d/ui/COrvaneView.h"

namespace {

using T = CTransformation;

template <class C>
C* Trouver(wxWindow* w) {
    if (!w) return nullptr;
    if (auto* t = dynamic_cast<C*>(w)) return t;
    for (wxWindow* e : w->GetChildren())
        if (C* t = Trouver<C>(e)) return t;
    return nullptr;
}

CMatrice Monde(const CComposant& c) {
    CMatrice m;
    c.GetMatriceCumulee(m, -1);
    return m;
}

void ExpectPoint(const CDPoint& p, const CDPoint& q, double tol = 1e-9) {
    EXPECT_NEAR(p.x, q.x, tol);
    EXPECT_NEAR(p.y, q.y, tol);
    EXPECT_NEAR(p.z, q.z, tol);
}

class BarreTransformation : public CadreConstruction {
protected:
    void SetUp() override {
        CadreConstruction::SetUp();
        frame->ComboMode()->SetSelection(1);
        ASSERT_TRUE(frame->ExecuterCommande(Commande::ModeConstruction));
        AttendreEvenements([] { return false; }, 0.2);
        barre = Trouver<CPtTransformationDlg>(frame->BarrePoints(PALETTE_TRANSFORMATION));
        ASSERT_NE(barre, nullptr);
        liste = document->m_pPointsControle.get();
        ASSERT_TRUE(frame->ExecuterCommande(6493));
        ASSERT_TRUE(barre->Deployee());
        boite->SelectionnerDansArbre();
        AttendreEvenements([] { return false; }, 0.1);
        ASSERT_EQ(document->m_pComposantSelectionne, boite);
    }
    static void Cliquer(wxWindow* w) {
        wxMouseEvent e(wxEVT_LEFT_DOWN);
        e.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(e);
    }
    static void Taper(CColorCEdit* e, const std::string& t) {
        e->Edition()->SetValue(wxString::FromUTF8(t));
    }
    static void Touche(wxWindow* w, int code) {
        wxKeyEvent e(wxEVT_CHAR_HOOK);
        e.m_keyCode = code;
        e.SetEventObject(w);
        w->ProcessWindowEvent(e);
    }
    void ChoisirPoint(const CDPoint& p) {
        liste->AjouterPoint(p);
        ASSERT_TRUE(
            liste->SelectionnerPoint(liste->ChercherPoint(p), document->m_nModeOutil, true, false));
        liste->ActualiserBarres(document->m_nModeOutil, false);
    }
    std::string Volet0() { return frame->BarreEtat()->GetVolet(0).Texte(true); }
    int Entrees() const { return document->m_pAction->NombreEntrees(); }

    CPtTransformationDlg* barre = nullptr;
    CListPointControle* liste = nullptr;
};

}  // namespace

TEST_F(BarreTransformation, ExpandingTabsAndCollapsingSetTheToolMode) {
    EXPECT_EQ(document->m_nModeOutil, 10);
    EXPECT_EQ(barre->boutonDeploiement->GetLabel(), "<");
    EXPECT_TRUE(barre->onglets->IsShown());
    EXPECT_EQ(barre->nomCible->GetValeur(), document->m_pRacine->nom);
    const int modes[] = {11, 12, 13, 10};
    for (int m : modes) {
        barre->onglets->SetSelection(size_t(m - 10));
        AttendreEvenements([] { return false; }, 0.05);
        EXPECT_EQ(document->m_nModeOutil, m);
        EXPECT_EQ(barre->boutonInverser->IsEnabled(), m != 12) << m;
    }
    // The translation page waits for points: its edits are blue.
    EXPECT_EQ(barre->translation->saisies[0]->GetCouleurFond(), CPageTransformation::kBleu);
    ASSERT_TRUE(frame->ExecuterCommande(6493));
    EXPECT_FALSE(barre->Deployee());
    EXPECT_EQ(document->m_nModeOutil, 0);
    EXPECT_FALSE(document->m_bApercu);
    EXPECT_FALSE(document->EtatVue().apercuTransformation);
}

TEST_F(BarreTransformation, TypedTranslationMovesTheComponentAlongModelXWithOneUndoEntry) {
    region->InsererTransformation(0, T(T::Rotation, 0, 0, 1, 0, 0, 0, 90));
    element->InsererTransformation(0, T(T::Rotation, 1, 0, 0, 2, 0, 0, 30));
    boite->InsererTransformation(0, T(T::Translation, 3, 4, 5, 0, 0, 0, 0));
    const CMatrice avant = Monde(*boite);
    std::vector<CTransformation> records;
    for (const auto& t : boite->transformations) records.push_back(*t);
    CPtTransfTransDlg* page = barre->translation;
    // Typing into dx (6495, the reverse button's number too) only sets dx.
    Taper(page->saisies[0], "10");
    EXPECT_EQ(page->p.vecteur.x, 10);
    EXPECT_EQ(page->p.fin.x, 10);
    EXPECT_TRUE(document->m_bApercu);
    EXPECT_TRUE(document->EtatVue().apercuTransformation);
    EXPECT_EQ(document->EtatVue().typePalette, 10);
    // Letters read as 0.
    Taper(page->saisies[1], "abc");
    EXPECT_EQ(page->p.vecteur.y, 0);
    const int entrees = Entrees();
    ASSERT_TRUE(frame->ExecuterCommande(6490));
    EXPECT_EQ(Entrees(), entrees + 1);
    EXPECT_EQ(document->m_pAction->Entree(Entrees() - 1)->libelle, Texte(34797) + boite->nom);
    const CMatrice apres = Monde(*boite);
    for (const CDPoint& p : {CDPoint(0, 0, 0), CDPoint(1, 2, 3)}) {
        const CDPoint a = avant.Transformer(p);
        ExpectPoint(apres.Transformer(p), CDPoint(a.x + 10, a.y, a.z));
    }
    EXPECT_EQ(page->p.etat, 0);
    // The undo gives back the records exactly.
    frame->AnnulerDerniereAction(1);
    ASSERT_EQ(boite->NbTransformations(), int(records.size()));
    for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(*boite->transformations[i], records[i]);
}

TEST_F(BarreTransformation, CopyUnderTheArmedTargetStandsWhereTheOriginalIsThenMoves) {
    boite->InsererTransformation(0, T(T::Rotation, 0, 1, 0, 0, 0, 0, 45));
    const CMatrice original = Monde(*boite);
    ASSERT_TRUE(frame->ExecuterCommande(6515));
    EXPECT_TRUE(document->m_bCopie);
    // A click on the target's name while copies are on arms the capture.
    Cliquer(barre->nomCible->Edition());
    EXPECT_TRUE(barre->cibleArmee);
    EXPECT_EQ(barre->nomCible->GetCouleurFond(), CPageTransformation::kBleu);
    document->m_pRacine->SelectionnerDansArbre();
    AttendreEvenements([] { return false; }, 0.1);
    EXPECT_FALSE(barre->cibleArmee);
    EXPECT_EQ(barre->cible, document->m_pRacine);
    boite->SelectionnerDansArbre();
    AttendreEvenements([] { return false; }, 0.1);
    EXPECT_EQ(barre->cible, document->m_pRacine);  // disarmed: the selection stays a selection
    Taper(barre->translation->saisies[2], "7");
    const int entrees = Entrees();
    const int enfants = document->m_pRacine->NbEnfants();
    Touche(barre->translation->saisies[2]->Edition(), WXK_RETURN);
    ASSERT_EQ(document->m_pRacine->NbEnfants(), enfants + 1);
    CComposant* region2 = document->m_pRacine->GetEnfant(enfants);
    ASSERT_EQ(region2->NbEnfants(), 1);
    ASSERT_EQ(region2->GetEnfant(0)->NbEnfants(), 1);
    CComposant* copie = region2->GetEnfant(0)->GetEnfant(0);
    EXPECT_EQ(Entrees(), entrees + 1);
    EXPECT_EQ(document->m_pAction->Entree(Entrees() - 1)->typeRejeu, CEtatAnnulable::RETIRER);
    EXPECT_EQ(document->m_pComposantSelectionne, region2);  // the copy's node is selected
    const CDPoint p(1, 2, 3), a = original.Transformer(p);
    ExpectPoint(Monde(*copie).Transformer(p), CDPoint(a.x, a.y, a.z + 7));
    ExpectPoint(Monde(*boite).Transformer(p), a);  // the original did not move
    // Undoing the insertion takes the copy away again.
    frame->AnnulerDerniereAction(1);
    EXPECT_EQ(document->m_pRacine->NbEnfants(), enfants);
    ExpectPoint(Monde(*boite).Transformer(p), a);
    // The target deleted: the bar falls back to the model root.
    Taper(barre->translation->saisies[2], "8");
    ASSERT_TRUE(frame->ExecuterCommande(6490));
    region2 = document->m_pRacine->GetEnfant(enfants);
    ASSERT_NE(region2, nullptr);
    barre->cible = region2;
    document->m_pRacine->SupprimerEnfant(region2, frame->ArbreModele());
    EXPECT_EQ(barre->Cible(), document->m_pRacine);
    EXPECT_EQ(barre->nomCible->GetValeur(), document->m_pRacine->nom);
}

TEST_F(BarreTransformation, CapturedPointsMoveOrCopyTheSelectedItems) {
    ChoisirPoint(CDPoint(0, 0, 0));
    ChoisirPoint(CDPoint(3, 4, 0));
    CPtTransfTransDlg* page = barre->translation;
    EXPECT_EQ(page->p.etat, 0);
    EXPECT_EQ(page->saisies[0]->GetValeur(), "3.000000");
    EXPECT_EQ(page->saisies[0]->GetCouleurFond(), 0xFFFFFFu);
    EXPECT_EQ(liste->nbPointsSelectionnes, 0);
    ExpectPoint(document->m_pointPique, CDPoint(0, 0, 0));
    // Points of a face selected: Enter moves them.
    ASSERT_TRUE(liste->AjouterFace(CDPoint(10, 0, 0), CDPoint(10, 10, 0), CDPoint(10, 0, 10)));
    ASSERT_TRUE(liste->SelectionnerFace(0, 10, false, false));
    const CMatrice avant = Monde(*boite);
    ASSERT_TRUE(frame->ExecuterCommande(6490));
    EXPECT_EQ(liste->nbFaces, 1);
    const CFaceControle& f = liste->faces[0];
    EXPECT_GT(liste->points[size_t(f.a)].position.x, 12.9);
    EXPECT_EQ(Monde(*boite), avant);  // the store moved, not the component
    // Escape clears the selection but keeps the parameters.
    ASSERT_TRUE(liste->SelectionnerFace(0, 10, false, false));
    Touche(page->saisies[0]->Edition(), WXK_ESCAPE);
    EXPECT_EQ(liste->nbFacesSelectionnees, 0);
    EXPECT_EQ(page->p.vecteur.x, 3);
}

TEST_F(BarreTransformation, RotationPageSequenceSpinAndZeroAngle) {
    barre->onglets->SetSelection(1);
    AttendreEvenements([] { return false; }, 0.05);
    ASSERT_EQ(document->m_nModeOutil, 11);
    CPtTransfRotatDlg* page = barre->rotation;
    EXPECT_EQ(page->saisies[3]->GetCouleurFond(), CPageTransformation::kBleu);  // the axis awaited
    ChoisirPoint(CDPoint(0, 0, 0));
    ChoisirPoint(CDPoint(0, 0, 10));
    EXPECT_EQ(page->p.etat, 2);
    EXPECT_EQ(page->saisies[0]->GetCouleurFond(), CPageTransformation::kBleu);  // then the centre
    ChoisirPoint(CDPoint(5, 5, 0));
    EXPECT_EQ(page->p.etat, 3);
    // Angle 0: Enter does nothing and says nothing.
    {
        SilenceMessages silence;
        const CMatrice avant = Monde(*boite);
        ASSERT_TRUE(frame->ExecuterCommande(6490));
        EXPECT_EQ(Monde(*boite), avant);
        EXPECT_EQ(silence.NombreRetenus(), 0u);
    }
    // Five points give no angle: refused with a status text, still waiting.
    for (const CDPoint& p :
         {CDPoint(1, 0, 0), CDPoint(0, 0, 0), CDPoint(0, 1, 0), CDPoint(0, 0, 1)}) {
        liste->AjouterPoint(p);
        ASSERT_TRUE(liste->SelectionnerPoint(liste->ChercherPoint(p), 11, true, false));
    }
    ChoisirPoint(CDPoint(2, 2, 2));
    EXPECT_EQ(page->p.etat, 3);
    EXPECT_EQ(Volet0(), Texte(88001));
    ChoisirPoint(CDPoint(1, 0, 0));
    ChoisirPoint(CDPoint(0, 0, 0));
    EXPECT_EQ(page->p.etat, 3);  // two points: waits for the third
    ChoisirPoint(CDPoint(0, 1, 0));
    EXPECT_EQ(page->p.etat, 0);
    EXPECT_EQ(page->saisies[6]->GetValeur(), "90.00");
    wxSpinEvent haut(wxEVT_SPIN_UP, 6505);
    haut.SetEventObject(page->spin);
    page->spin->GetEventHandler()->ProcessEvent(haut);
    EXPECT_EQ(page->saisies[6]->GetValeur(), "91.00");
    ASSERT_TRUE(frame->ExecuterCommande(6495));
    EXPECT_EQ(page->p.angle, -91);
    // A world point on the axis stays where it is; another turns about it.
    const CMatrice avant = Monde(*boite);
    const CDPoint local(1, 2, 3);
    ASSERT_TRUE(frame->ExecuterCommande(6490));
    const CDPoint a = avant.Transformer(local), b = Monde(*boite).Transformer(local);
    const CMatrice r(T(T::Rotation, 0, 0, 1, 5, 5, 0, -91));
    ExpectPoint(b, r.Transformer(a), 1e-6);
    ASSERT_TRUE(frame->ExecuterCommande(6491));
    EXPECT_EQ(page->p.etat, 1);
    EXPECT_EQ(page->p.angle, 0);
}

TEST_F(BarreTransformation, ReflectionOfTheSelectedPointAndRefusedNullNormal) {
    barre->onglets->SetSelection(3);
    AttendreEvenements([] { return false; }, 0.05);
    CPtTransfReflexDlg* page = barre->reflexion;
    {
        SilenceMessages silence;
        ASSERT_TRUE(frame->ExecuterCommande(6490));  // the normal is (0, 0, 0)
        EXPECT_EQ(silence.NombreRetenus(), 1u);
    }
    ASSERT_TRUE(liste->AjouterSegment(CDPoint(0, 0, 0), CDPoint(0, 0, 2)));
    ASSERT_GE(liste->SelectionnerSegment(0, 13, false, false), 0);
    liste->ActualiserBarres(13, false);
    EXPECT_EQ(page->p.etat, 2);
    EXPECT_EQ(page->saisies[2]->GetValeur(), "1.000000");
    ChoisirPoint(CDPoint(0, 0, 5));
    EXPECT_EQ(page->p.etat, 0);
    liste->AjouterPoint(CDPoint(1, 1, 1));
    ASSERT_TRUE(liste->SelectionnerPoint(liste->ChercherPoint(CDPoint(1, 1, 1)), 13, false, false));
    ASSERT_TRUE(frame->ExecuterCommande(6490));
    EXPECT_GE(liste->ChercherPoint(CDPoint(1, 1, 9)), 0);
}

TEST_F(BarreTransformation, ComponentPlacedBySingularMatrixIsRefusedWithAMessage) {
    element->InsererTransformation(0, T(T::Homothetie, 1, 0, 1, 0, 0, 0, 0));
    Taper(barre->translation->saisies[0], "10");
    const int entrees = Entrees();
    for (bool copie : {false, true}) {
        document->m_bCopie = copie;
        SilenceMessages silence;
        ASSERT_TRUE(frame->ExecuterCommande(6490));
        EXPECT_EQ(silence.NombreRetenus(), 1u) << copie;
        EXPECT_EQ(boite->NbTransformations(), 0) << copie;
        EXPECT_EQ(Entrees(), entrees) << copie;
        EXPECT_EQ(document->m_pRacine->NbEnfants(), 1) << copie;
    }
}

// A box mirrored onto itself (through its centre, or in its middle plane) is drawn as before:
// its faces keep outward normals, so the lit pixels do not change.
TEST_F(BarreTransformation, MirroredBoxIsLitAsBefore) {
    COrvaneView* vue = frame->GetVueActive();
    ASSERT_NE(vue, nullptr);
    frame->RecentrerVues();
    const auto image = [&] {
        std::vector<unsigned char> p;
        EXPECT_TRUE(vue->ActiverContexte());
        EXPECT_TRUE(vue->Dessiner(false));
        GLint vp[4] = {};
        glGetIntegerv(GL_VIEWPORT, vp);
        glReadBuffer(GL_BACK);
        for (int i = -4; i <= 4; ++i)
            for (int j = -4; j <= 4; ++j) {
                unsigned char c[3] = {0, 0, 0};
                glReadPixels(vp[0] + vp[2] / 2 + 6 * i, vp[1] + vp[3] / 2 + 6 * j, 1, 1, GL_RGB,
                             GL_UNSIGNED_BYTE, c);
                p.insert(p.end(), c, c + 3);
            }
        return p;
    };
    // The box's world centre, from its placed solid.
    document->m_pRacine->MettreAJourMatrices();
    Bnd_Box etendue;
    BRepBndLib::Add(element->ConstruireFormePlacee(), etendue);
    ASSERT_FALSE(etendue.IsVoid());
    double x0, y0, z0, x1, y1, z1;
    etendue.Get(x0, y0, z0, x1, y1, z1);
    const CDPoint milieu((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2);
    const std::vector<unsigned char> avant = image();
    ASSERT_TRUE(TransformerComposant(
        *boite, T(T::SymetriePoint, 0, 0, 0, milieu.x, milieu.y, milieu.z, 0)));
    ASSERT_TRUE(
        TransformerComposant(*boite, T(T::Reflexion, 0, 1, 0, milieu.x, milieu.y, milieu.z, 0)));
    document->m_pRacine->MettreAJourMatrices();
    frame->InvaliderAffichage();
    const std::vector<unsigned char> apres = image();
    ASSERT_EQ(avant.size(), apres.size());
    const auto differences = [&](const std::vector<unsigned char>& autre) {
        int n = 0;
        for (size_t i = 0; i < avant.size(); ++i)
            if (std::abs(int(avant[i]) - int(autre[i])) > 8) ++n;
        return n;
    };
    EXPECT_EQ(differences(apres), 0);
    // The pixels read are the box's: moved far away, they change.
    ASSERT_TRUE(TransformerComposant(*boite, T(T::Translation, 0, 0, 1e5, 0, 0, 0, 0)));
    document->m_pRacine->MettreAJourMatrices();
    frame->InvaliderAffichage();
    EXPECT_GT(differences(image()), 20);
}

// The copy target belongs to the model as it is: a press anywhere else in the bar disarms its
// capture, entering point mode binds the bar to the model's root again, and a model replaced
// leaves no pointer to the old tree.
TEST_F(BarreTransformation, TheTargetFollowsTheModelAndAnyPressInTheBarDisarmsItsCapture) {
    ASSERT_TRUE(frame->ExecuterCommande(6515));
    for (wxWindow* ailleurs :
         {static_cast<wxWindow*>(barre->translation->saisies[0]->Edition()),
          static_cast<wxWindow*>(barre->onglets), static_cast<wxWindow*>(barre->boutonInverser)}) {
        Cliquer(barre->nomCible->Edition());
        ASSERT_TRUE(barre->cibleArmee);
        Cliquer(ailleurs);
        EXPECT_FALSE(barre->cibleArmee) << ailleurs->GetClassInfo()->GetClassName();
        EXPECT_EQ(barre->nomCible->GetCouleurFond(), 0xDCDCDCul);
    }

    // The target chosen, then point mode left and entered again: the root is the target.
    Cliquer(barre->nomCible->Edition());
    region->SelectionnerDansArbre();
    AttendreEvenements([] { return false; }, 0.1);
    ASSERT_EQ(barre->cible, region);
    for (int mode : {0, 1}) {
        frame->ComboMode()->SetSelection(mode);
        ASSERT_TRUE(frame->ExecuterCommande(Commande::ModeConstruction));
    }
    EXPECT_EQ(barre->cible, document->m_pRacine);
    EXPECT_EQ(barre->nomCible->GetValeur(), document->m_pRacine->nom);

    // A new model: nothing of the old tree is kept; the new root is the target.
    if (!barre->Deployee()) ASSERT_TRUE(frame->ExecuterCommande(6493));
    boite->SelectionnerDansArbre();
    AttendreEvenements([] { return false; }, 0.1);
    Cliquer(barre->nomCible->Edition());
    region->SelectionnerDansArbre();
    AttendreEvenements([] { return false; }, 0.1);
    ASSERT_EQ(barre->cible, region);
    ASSERT_TRUE(document->OnNewDocument());
    region = element = boite = nullptr;
    EXPECT_EQ(barre->cible, nullptr);
    EXPECT_FALSE(barre->cibleArmee);
    EXPECT_EQ(barre->Cible(), document->m_pRacine);
    EXPECT_EQ(barre->nomCible->GetValeur(), document->m_pRacine->nom);
}
