// The about box and the document's own commands driven through the main frame on a (virtual)
// display: mouse tools, grid switch and display reset with their stored settings.
#include "app/tests/FixtureCadre.h"
#include "controls/tests/BoucleEvenements.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CAboutDlg.h"
#include "app/ui/CMainFrame.h"
#include "view3d/ui/COrvaneView.h"
#include "app/ui/CommandesCadre.h"
#include "foundation/AccesRegistre.h"
#include "foundation/CMatrice.h"
#include "foundation/CTransformation.h"
#include "model/CComposant.h"

namespace {

// Sends menu commands through the main frame and checks what they leave in the document, in the
// stored settings and in the state given by the update handlers. The geometry tests first hang a
// small tree under the document's root, then move or place its components and compare world
// positions, because the stored positions depend on the placements above them. Frame and document
// come from the fixture and keep their state through a test, so the order of commands matters: a
// toggle's result depends on what the command before it left.
class CommandesDocumentTest : public FixtureCadre {
protected:
    // The stored 4-byte value, or -12345 when missing.
    static int32_t Stocke(const std::string& nom) {
        // The preset differs from 0 and from the tool codes 400 to 404, so an absent setting
        // cannot pass for a grid that is off or a tool that is released.
        int32_t v = -12345;
        if (OuvrirCleRegistre()) {
            LireValeurRegistre(nom, &v, sizeof v);
            FermerCleRegistre();
        }
        return v;
    }

    // The check mark that the command's update handler gives.
    bool Coche(int commande) {
        // The event is built and sent here, so the answer is what the handler computes now, not
        // the mark that an earlier idle pass left on the menu item.
        wxUpdateUIEvent e(IdFenetre(commande));
        e.SetEventObject(frame);
        frame->ProcessWindowEvent(e);
        return e.GetChecked();
    }

    // World position of a leaf's placement origin.
    static CDPoint Monde(CComposant* c) {
        CMatrice m;
        c->GetMatriceCumulee(m, -1);
        // The origin goes through the cumulated matrix, so the placements of the parents count as
        // well as the component's own.
        return m.Transformer(0.0, 0.0, 0.0);
    }

    // Structure > region "R" (placement given) > element "E" > box "B" at (5, 0, 0) and a void
    // box "B2", and element "D" > detector "C" at (100, 0, 0).
    CComposant* ConstruireModele(const CTransformation& placementRegion) {
        CComposant* racine = document->m_pRacine;
        auto region = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        // Index 0 makes this the region's first placement; the camera test later adds a rotation
        // behind it at index 1.
        region->InsererTransformation(0, placementRegion);
        auto element = std::make_unique<CComposant>(CComposant::Element, 0, "E");
        for (int i = 0; i < 2; ++i) {
            auto boite = std::make_unique<CComposant>(CComposant::Boite, 0, i == 0 ? "B" : "B2");
            boite->materiau = i == 0 ? 1 : 0;
            boite->densite = i == 0 ? 2.7 : 0.0;
            boite->dim1 = 10;
            boite->dim2 = 20;
            boite->dim3 = 30;
            // Only B is shifted. B2 keeps its default position, which lets the centre test tell a
            // box around B alone from one around both.
            if (i == 0) boite->SetPosition(5, 0, 0);
            element->InsererEnfant(i, boite);
        }
        auto elementDet = std::make_unique<CComposant>(CComposant::Element, 0, "D");
        auto detecteur = std::make_unique<CComposant>(CComposant::Detecteur, 0, "C");
        // The detector sits in an element without any solid, far from B, so a centre found for it
        // has to come from another element.
        detecteur->x = 100;
        elementDet->InsererEnfant(0, detecteur);
        region->InsererEnfant(0, element);
        region->InsererEnfant(1, elementDet);
        // Added behind the children that the root already has, so their indices do not change.
        racine->InsererEnfant(racine->NbEnfants(), region);
        document->m_bModelePret = 1;
        // Looked up in the tree because the local pointers were handed to InsererEnfant. The
        // returned pointer is good until the document's contents are deleted.
        return racine->RechercherParNom("B")[0];
    }
};

}  // namespace

TEST_F(CommandesDocumentTest, AboutBoxShowsNameVersionAndYearFromBothCommands) {
    for (int commande : {Commande::APropos, Commande::AProposBis}) {
        SCOPED_TRACE(commande);
        ASSERT_TRUE(frame->CommandeDisponible(commande));
        std::string titre, sousTitre;
        // Each flag starts at the opposite of the expected value, so a label or a button that is
        // not found fails the checks below.
        bool boutonActif = true, gras = false, italique = false;
        bool vu = false;
        // Queued before the command runs, because ExecuterCommande does not return while the box
        // is modal. The lambda then runs inside the box's own event loop, reads the labels and
        // ends it; queued afterwards, it would never get its turn.
        wxTheApp->CallAfter([&] {
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* d = dynamic_cast<CAboutDlg*>(w); d && d->IsModal()) {
                    auto* t = wxDynamicCast(d->FindWindow(CAboutDlg::ID_TITRE), wxStaticText);
                    auto* s = wxDynamicCast(d->FindWindow(CAboutDlg::ID_SOUS_TITRE), wxStaticText);
                    if (t && s) {
                        titre = t->GetLabel().utf8_string();
                        sousTitre = s->GetLabel().utf8_string();
                        gras = t->GetFont().GetWeight() == wxFONTWEIGHT_BOLD &&
                               t->GetFont().GetStyle() != wxFONTSTYLE_ITALIC;
                        italique = s->GetFont().GetStyle() == wxFONTSTYLE_ITALIC;
                    }
                    if (wxWindow* b = d->FindWindow(CAboutDlg::ID_BOUTON))
                        boutonActif = b->IsEnabled();
                    // Set even when the labels are missing, so that a box that never opened is
                    // reported apart from one with wrong contents.
                    vu = true;
                    d->EndModal(1);
                }
        });
        ASSERT_TRUE(frame->ExecuterCommande(commande));
        ASSERT_TRUE(vu) << "the about box was not shown modally";
        EXPECT_EQ(titre, Texte(4) + " \xC2\xAE");
        EXPECT_EQ(sousTitre, Texte(34358) + " 3.4.4.0 - " + Texte(34905) + " 2015");
        EXPECT_TRUE(gras);
        EXPECT_TRUE(italique);
        EXPECT_FALSE(boutonActif);
    }
}

TEST_F(CommandesDocumentTest, MouseToolsToggleAndAreStored) {
    // The tools work in a fixed pane: their check marks are shown there.
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Vue301));
    ASSERT_EQ(frame->GetVueActive()->m_nTypeVue, 301);
    // The same command switches the tool on and off: the first run goes from 400 to 403, the
    // second back to 400, and the stored value follows both times.
    ASSERT_TRUE(frame->ExecuterCommande(Commande::OutilPointObserve));
    EXPECT_EQ(document->m_nModeSouris, 403);
    EXPECT_EQ(Stocke("Mode souris"), 403);
    EXPECT_TRUE(Coche(Commande::OutilPointObserve));
    ASSERT_TRUE(frame->ExecuterCommande(Commande::OutilPointObserve));
    EXPECT_EQ(document->m_nModeSouris, 400);
    EXPECT_EQ(Stocke("Mode souris"), 400);

    ASSERT_TRUE(frame->ExecuterCommande(Commande::OutilPointObserve));
    // Choosing another tool while one is active replaces it directly, 403 to 404, and the mark
    // moves with it; no release is needed in between.
    ASSERT_TRUE(frame->ExecuterCommande(Commande::OutilDeplacement));
    EXPECT_EQ(document->m_nModeSouris, 404);
    EXPECT_EQ(Stocke("Mode souris"), 404);
    EXPECT_TRUE(Coche(Commande::OutilDeplacement));
    EXPECT_FALSE(Coche(Commande::OutilPointObserve));
    ASSERT_TRUE(frame->ExecuterCommande(Commande::OutilDeplacement));
    EXPECT_EQ(document->m_nModeSouris, 400);

    // In the free pane both are disabled and unchecked.
    ASSERT_TRUE(frame->ExecuterCommande(Commande::OutilDeplacement));
    // The move tool was chosen just before, so the missing mark is due to the free pane and not to
    // a tool that was never switched on.
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Vue304));
    EXPECT_FALSE(Coche(Commande::OutilDeplacement));
    wxUpdateUIEvent e(IdFenetre(Commande::OutilDeplacement));
    e.SetEventObject(frame);
    frame->ProcessWindowEvent(e);
    EXPECT_FALSE(e.GetEnabled());
}

TEST_F(CommandesDocumentTest, GridSwitchIsStoredMarksTheModelAndTheResetClearsTools) {
    // Cleared first, so that the modified flag seen below can only come from the grid command.
    document->SetModifiedFlag(false);
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Grille));
    EXPECT_EQ(document->m_bGrilleActive, 1);
    EXPECT_EQ(Stocke("Grille : activee"), 1);
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(Coche(Commande::Grille));

    ASSERT_TRUE(frame->ExecuterCommande(Commande::OutilDeplacement));
    // Set directly in the document, to give the reset something to clear besides the tool and the
    // grid.
    document->m_radioProtection.bAfficher = 1;
    ASSERT_TRUE(frame->ExecuterCommande(Commande::ReinitialiserAffichage));
    EXPECT_EQ(document->m_radioProtection.bAfficher, 0);
    EXPECT_EQ(document->m_nModeSouris, 400);
    EXPECT_EQ(document->m_bGrilleActive, 0);
    EXPECT_FALSE(Coche(Commande::Grille));
    EXPECT_FALSE(Coche(Commande::OutilDeplacement));

    // The reset left the grid at 0, so these two runs give 1 and then 0. The stored value must
    // follow the switch off as well as the switch on.
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Grille));
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Grille));
    EXPECT_EQ(Stocke("Grille : activee"), 0);
}

// The move is asked in world units, while the box is positioned in the frame of its parents, so
// the distance has to be taken back through their placement. Under the scaling 2, 3, 0.5 the world
// move (10, -4, 2) is a local move of (5, -1.333, 4); under the plain translation both are equal.
TEST_F(CommandesDocumentTest, MoveUnderAScaledParentLandsTheWorldDistanceFurther) {
    struct Cas {
        const char* nom;
        CTransformation placement;
    };
    const Cas cas[] = {
        {"scaling", CTransformation(CTransformation::Homothetie, 2, 3, 0.5, 0, 0, 0, 0)},
        {"rotation", CTransformation(CTransformation::Rotation, 0, 0, 1, 0, 0, 0, 90)},
        {"translation", CTransformation(CTransformation::Translation, 7, -3, 1, 0, 0, 0, 0)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case starts from a new root. Otherwise the region of the case before would remain,
        // and the first B found could be the one under the earlier placement. Component pointers
        // from the previous round must not be used after this.
        document->DeleteContents();
        ASSERT_TRUE(document->OnNewDocument());
        CComposant* b = ConstruireModele(c.placement);
        document->SetComposantSelectionne(b);
        const CDPoint avant = Monde(b);
        // The count is compared with its value before the move, so the test does not depend on
        // what a new document already holds.
        const int entrees = document->m_pAction->NombreEntrees();
        ASSERT_TRUE(document->DeplacerComposantSelectionne(10, -4, 2));
        const CDPoint apres = Monde(b);
        EXPECT_NEAR(apres.x - avant.x, 10, 1e-9);
        EXPECT_NEAR(apres.y - avant.y, -4, 1e-9);
        EXPECT_NEAR(apres.z - avant.z, 2, 1e-9);
        EXPECT_EQ(document->m_pAction->NombreEntrees(), entrees + 1);
        // The undo menu names the move and the component.
        ASSERT_FALSE(document->m_pAction->LibellesHistorique().empty());
        // The newest entry stands at the front of the history.
        EXPECT_EQ(document->m_pAction->LibellesHistorique().front(), "Move " + b->nom);
        // Two solids in the element: its solid is rebuilt.
        EXPECT_EQ(b->parent->etatMaillage, CComposant::MaillageARefaire);
    }
}

TEST_F(CommandesDocumentTest, MoveUnderAFlatScalingIsRefusedWithoutUndoEntry) {
    // The factor 0 on y flattens the region, so its matrix has no inverse and a world move cannot
    // be turned into a local one. The move is refused as a whole, even though the one asked below
    // runs along x, where the factor is 2.
    CComposant* b =
        ConstruireModele(CTransformation(CTransformation::Homothetie, 2, 0, 1, 0, 0, 0, 0));
    document->SetComposantSelectionne(b);
    double x = 0, y = 0, z = 0;
    b->AccederPosition(x, y, z, false);
    const int entrees = document->m_pAction->NombreEntrees();
    EXPECT_FALSE(document->DeplacerComposantSelectionne(10, 0, 0));
    EXPECT_EQ(document->m_pAction->NombreEntrees(), entrees);
    double x2 = 0, y2 = 0, z2 = 0;
    b->AccederPosition(x2, y2, z2, false);
    // Compared exactly: a refused move must not write the position at all, not even a rounded copy
    // of it.
    EXPECT_EQ(x2, x);
    // No selection, or the root: nothing.
    document->SetComposantSelectionne(document->m_pRacine);
    EXPECT_FALSE(document->DeplacerComposantSelectionne(1, 0, 0));
}

TEST_F(CommandesDocumentTest, PositionnerCameraPutsTheComponentOnThePaneTarget) {
    CComposant* b =
        ConstruireModele(CTransformation(CTransformation::Homothetie, 2, 4, 0.5, 0, 0, 0, 0));
    // The two points differ in every coordinate, so taking the wrong one shows at once: the fixed
    // panes use the initial point, the free pane the current one.
    document->m_pointObserveInitial = CDPoint(30, 40, 50);
    document->m_pointObserve = CDPoint(-6, 8, 12);
    struct Cas {
        int vue;
        CDPoint cible;
    };
    // A fixed pane sets one coordinate of the target to zero: x for 301, y for 302, z for 303.
    // From (30, 40, 50), pane 301 thus gives (0, 40, 50). The free pane 304 takes its point whole.
    const Cas cas[] = {{301, CDPoint(0, 40, 50)},
                       {302, CDPoint(30, 0, 50)},
                       {303, CDPoint(30, 40, 0)},
                       {304, CDPoint(-6, 8, 12)}};
    // The same box is placed four times without going back, so each result must be independent of
    // where the box was. For pane 301 the scaling 2, 4, 0.5 makes the local position (0, 10, 100).
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.vue);
        ASSERT_TRUE(document->PositionnerCamera(b, c.vue));
        const CDPoint p = Monde(b);
        EXPECT_NEAR(p.x, c.cible.x, 1e-9);
        EXPECT_NEAR(p.y, c.cible.y, 1e-9);
        EXPECT_NEAR(p.z, c.cible.z, 1e-9);
    }
    // A group placed by a rotation gets a last translation and its origin lands on the target.
    CComposant* r = document->m_pRacine->RechercherParNom("R")[0];
    r->InsererTransformation(1, CTransformation(CTransformation::Rotation, 0, 0, 1, 0, 0, 0, 30));
    ASSERT_TRUE(document->PositionnerCamera(r, 304));
    // The translation has to come last: placed before the rotation or the scaling, it would be
    // turned or stretched by them and the origin would miss the target.
    ASSERT_EQ(r->transformations.back()->type, CTransformation::Translation);
    CMatrice m;
    r->GetMatriceCumulee(m, -1);
    const CDPoint o = m.Transformer(0.0, 0.0, 0.0);
    EXPECT_NEAR(o.x, -6, 1e-9);
    EXPECT_NEAR(o.y, 8, 1e-9);
    EXPECT_NEAR(o.z, 12, 1e-9);
}

TEST_F(CommandesDocumentTest, CentreOfADetectorIsTheBoxOfTheElementOfItsNearestSolid) {
    // A translation by zero leaves the region in place, so the local figures of the boxes can be
    // compared directly with world ones.
    ConstruireModele(CTransformation(CTransformation::Translation, 0, 0, 0, 0, 0, 0, 0));
    CComposant* e = document->m_pRacine->RechercherParNom("E")[0];
    CComposant* c = document->m_pRacine->RechercherParNom("C")[0];
    CDPoint tailleE, centreE, tailleC, centreC;
    ASSERT_TRUE(document->CentreComposant(e, tailleE, centreE));
    ASSERT_TRUE(document->CentreComposant(c, tailleC, centreC));
    // Exact equality, because the detector must get the very box of element E and not one computed
    // around itself at x = 100.
    EXPECT_EQ(centreC, centreE);
    EXPECT_EQ(tailleC, tailleE);
    // The solid B, 10 x 20 x 30 at x = 5 (the void B2 takes no room).
    EXPECT_NEAR(centreE.x, 5, 1e-2);
    // B spans 0 to 10 along x. If B2 counted, from -5 to 5 around the origin, the width would be
    // 15 and the centre 2.5.
    EXPECT_NEAR(tailleE.x, 10, 1e-2);
    EXPECT_NEAR(tailleE.y, 20, 1e-2);
    EXPECT_NEAR(tailleE.z, 30, 1e-2);
    // The leaf stands for its element too.
    CDPoint tailleB, centreB;
    ASSERT_TRUE(
        document->CentreComposant(document->m_pRacine->RechercherParNom("B")[0], tailleB, centreB));
    EXPECT_EQ(centreB, centreE);
}

TEST_F(CommandesDocumentTest, NoviceCommandsWaitDisabledForTheirWritersAndTheEmptyOnesAreTrimmed) {
    // GetEnabled is also false when no handler called Enable, and wxWidgets then leaves the item
    // as it is. Such a command therefore counts as active.
    auto actif = [&](int commande) {
        wxUpdateUIEvent e(IdFenetre(commande));
        e.SetEventObject(frame);
        frame->ProcessWindowEvent(e);
        return e.GetEnabled() || !e.GetSetEnabled();
    };
    // The run and post-processing dialogs, and the export-and-run command that opens the first.
    // The deck export and import commands (32803, 32815, 32824) come with the exchange library.
    for (int commande : {32816, 32830, 32831, 32832}) {
        SCOPED_TRACE(commande);
        // The availability query, the update handler and the execution must agree, so a command
        // that is greyed in the menu cannot be run by another path either.
        EXPECT_FALSE(frame->CommandeDisponible(commande));
        EXPECT_FALSE(actif(commande));
        EXPECT_FALSE(frame->ExecuterCommande(commande));
    }
    // These are taken out of the menu bar, not merely greyed, so the search by identifier finds
    // nothing.
    for (int commande : {32804, 32807})
        EXPECT_EQ(frame->GetMenuBar()->FindItem(IdFenetre(commande)), nullptr) << commande;
    // The counter-check: a working command is both present and active, so the refusals above are
    // not simply what every command answers.
    EXPECT_TRUE(actif(Commande::Options));
    EXPECT_NE(frame->GetMenuBar()->FindItem(IdFenetre(Commande::Options)), nullptr);
}
