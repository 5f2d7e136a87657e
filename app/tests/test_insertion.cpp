// Insertion commands, the detector at the centre of a component, and the dimension and
// transformation commands of the real frame, with the dialogs' values injected through the
// component-dialog hooks.
#include "app/tests/OutilsEdition.h"

#include <cmath>

#include <wx/choice.h>

#include "foundation/FormesPrimitives.h"
#include "model/CMateriau.h"
#include "platform/Ressources.h"
#include "ray_query/CBoitesEnglobantes.h"

namespace {

// Asks the frame as wxWidgets does when it refreshes a menu or a button. The event starts as
// enabled, so a false result means that a handler disabled the command, and a command that no
// handler answers counts as enabled.
bool Active(CMainFrame& frame, int commande) {
    wxUpdateUIEvent e(IdFenetre(commande));
    e.Enable(true);
    frame.ProcessWindowEvent(e);
    return e.GetEnabled();
}

// A detector's coordinates are relative to its parent, so they go through the parent's accumulated
// matrix. The detector must already have a parent.
CDPoint Monde(const CComposant& detecteur) {
    CMatrice m;
    detecteur.parent->GetMatriceCumulee(m, -1);
    return m.Transformer(detecteur.x, detecteur.y, detecteur.z);
}

}  // namespace

// A command is available only once a dialog hook has been registered for it. The test goes through
// three states: no hook, hooks in place, and selections that need a different hook.
TEST_F(EditionTest, PrimitiveCommandsAreDisabledUntilTheirDialogExists) {
    ConstruireModele();
    Ouvrir();
    Selectionner("Caisson");
    for (int c : {32706, 32707, 32708, 32709, 32710, 32858, 32860, Commande::Dimensions})
        EXPECT_FALSE(Active(*frame, c)) << c;
    EXPECT_FALSE(Active(*frame, Commande::Transformations));
    // The recursion reaches the child windows, so the button's state is brought up to date before
    // it is read.
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(frame->FindWindow(Champ::BoutonMateriaux)->IsEnabled());
    // Run anyway, they change nothing.
    const int entrees = Entrees();
    // The handlers are called directly, past the disabled state of the menu, so they have to check
    // for the missing hook themselves.
    frame->OnInsererPrimitive(32706);
    frame->OnDimensions();
    frame->OnTransformations();
    EXPECT_EQ(Entrees(), entrees);
    EXPECT_EQ(Trouver("E1")->NbEnfants(), 2);

    // The hooks may return false: what enables a command is the presence of the hook, not its
    // answer.
    DialoguesDuComposant().dimensions = [](wxWindow&, COrvaneDoc&, CComposant*,
                                           CValeursDimensions&) { return false; };
    DialoguesDuComposant().transformations = [](wxWindow&, COrvaneDoc&, CComposant&) {
        return false;
    };
    for (int c : {32706, 32707, 32708, 32709, 32710, 32858, 32860, Commande::Dimensions,
                  Commande::Transformations})
        EXPECT_TRUE(Active(*frame, c)) << c;
    // Elements need the tessellation dialog; detectors have no transformation list.
    Selectionner("E1");
    // The dimensions hook is registered, yet the command stays disabled on an element, because an
    // element is served by the tessellation hook set just below.
    EXPECT_FALSE(Active(*frame, Commande::Dimensions));
    DialoguesDuComposant().tesselation = [](wxWindow&, COrvaneDoc&, CComposant&,
                                            const std::array<double, 3>&) { return false; };
    EXPECT_TRUE(Active(*frame, Commande::Dimensions));
    Selectionner("E2");  // one child: nothing to tessellate apart
    EXPECT_FALSE(Active(*frame, Commande::Dimensions));
}

// The hook plays the user: it checks what the dialog receives, fills in the values and accepts.
// The checks then cover the built prism, the single undo entry and, with a refusing hook, the
// absence of any change.
TEST_F(EditionTest, PrismTakesTheDialogsCornersWithItsOffsetAtTheCentroid) {
    ConstruireModele();
    Ouvrir();
    Selectionner("Tube");
    CComposant* groupeVu = nullptr;
    bool apercuPendant = false;
    DialoguesDuComposant().dimensions = [&](wxWindow&, COrvaneDoc& doc, CComposant* groupe,
                                            CValeursDimensions& v) {
        groupeVu = groupe;
        apercuPendant = doc.m_bApercu != 0;
        // The dialog is opened with the X variant whatever the user will choose; the axis it
        // returns picks the final type. Here axis 2 gives `PrismeZ`.
        EXPECT_EQ(v.type, CComposant::PrismeX);
        EXPECT_FALSE(v.edition);
        v.axe = 2;
        v.dimensions[0] = 10;
        // A thickness is entered together with the solid flag: the flag wins, and the prism ends
        // with a thickness of 0.
        v.epaisseur = 0.5;
        v.plein = true;
        v.coins = {{{0, 0, 0}, {3, 0, 0}, {0, 3, 0}}};
        return true;
    };
    const int entrees = Entrees();
    document->SetModifiedFlag(false);
    frame->OnInsererPrimitive(32860);
    // The hook receives the element that holds the selected tube, not the tube itself. The preview
    // flag is set only while the dialog runs and must be cleared on return.
    EXPECT_EQ(groupeVu, Trouver("E2"));
    EXPECT_TRUE(apercuPendant);
    EXPECT_EQ(document->m_bApercu, 0);
    CComposant* prisme = frame->ComposantSelectionne();
    ASSERT_NE(prisme, nullptr);
    EXPECT_EQ(prisme->type, CComposant::PrismeZ);
    EXPECT_EQ(prisme->nom, CComposant::NomParDefaut(CComposant::PrismeZ));
    // The corners (0,0), (3,0) and (0,3) have their centroid at (1,1), and half of the length 10
    // is 5 along the axis. The corners themselves are kept as entered, so the second one still has
    // x = 3.
    EXPECT_DOUBLE_EQ(prisme->decalage.x, 1);
    EXPECT_DOUBLE_EQ(prisme->decalage.y, 1);
    EXPECT_DOUBLE_EQ(prisme->decalage.z, 5);
    EXPECT_EQ(prisme->epaisseur, 0);
    EXPECT_EQ(prisme->dim1, 10);
    ASSERT_EQ(prisme->coinsPrisme.size(), 3u);
    EXPECT_EQ(prisme->coinsPrisme[1].x, 3);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(Entrees(), entrees + 1);
    // Type 501 marks an insertion; the tests below expect 502 for changed dimensions and 507 for
    // the list of transformations.
    EXPECT_EQ(document->m_pAction->DernierType(), 501);
    const auto libelles = document->m_pAction->LibellesHistorique();
    ASSERT_FALSE(libelles.empty());
    EXPECT_EQ(libelles.front(), Texte(34787) + prisme->nom);

    // Cancel: nothing built, nothing recorded.
    DialoguesDuComposant().dimensions = [](wxWindow&, COrvaneDoc&, CComposant*,
                                           CValeursDimensions&) { return false; };
    // The entry count is compared after the cancel too: an entry opened before the dialog must not
    // remain in the history.
    const int apres = Entrees();
    const int enfants = Trouver("R")->NbEnfants();
    frame->OnInsererPrimitive(32706);
    EXPECT_EQ(Entrees(), apres);
    EXPECT_EQ(Trouver("R")->NbEnfants(), enfants);
}

// A primitive lives in an element, itself in a region. With the root selected neither exists, so
// the command creates all three levels, and they must form a single step for the undo.
TEST_F(EditionTest, BoxOnTheRootGetsItsRegionAndElementAndOneUndoRemovesThem) {
    ConstruireModele();
    Ouvrir();
    Selectionner(document->m_pRacine);
    DialoguesDuComposant().dimensions = [](wxWindow&, COrvaneDoc&, CComposant*,
                                           CValeursDimensions& v) {
        // The hollow box keeps its thickness of 1, unlike the solid prism of the previous test.
        // The third value is the one found again in `dim3`.
        v.dimensions = {5, 6, 7, 0};
        v.epaisseur = 1;
        v.plein = false;
        return true;
    };
    // The model is compared in its saved form, byte for byte, so a leftover that a count of
    // components would miss still makes the test fail.
    const std::vector<uint8_t> avant = Enregistrement(*document->m_pRacine);
    frame->OnInsererPrimitive(32706);
    CComposant* boite = frame->ComposantSelectionne();
    ASSERT_NE(boite, nullptr);
    EXPECT_EQ(boite->type, CComposant::Boite);
    EXPECT_EQ(boite->dim3, 7);
    EXPECT_EQ(boite->epaisseur, 1);
    ASSERT_NE(boite->parent, nullptr);
    EXPECT_EQ(boite->parent->type, CComposant::Element);
    EXPECT_EQ(boite->parent->parent->type, CComposant::Region);
    EXPECT_EQ(boite->parent->parent->parent, document->m_pRacine);
    // The tree must follow the insertion: the selected item is that of the new box, not of the
    // root it was inserted from.
    EXPECT_EQ(Arbre().GetSelection(), CArbreModeleWx::Item(boite->itemArbre));
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Annuler));
    EXPECT_EQ(Enregistrement(*document->m_pRacine), avant);
}

// Each row gives the selected component, the command, the type it must create and the type of an
// ancestor the new component must have.
TEST_F(EditionTest, DetectorAndGroupCommandsInsertWhereTheModelPlacesThem) {
    ConstruireModele();
    Ouvrir();
    struct Cas {
        const char* cible;
        int commande;
        int32_t type;
        int32_t typeParent;
    };
    const Cas cas[] = {
        {"Caisson", 32806, CComposant::Detecteur,
         CComposant::Region},  // beside the solid's element
        {"E2", 32812, CComposant::Element, CComposant::Region},
        {"R", 32811, CComposant::Region, CComposant::Structure},
        {"R", 32810, CComposant::Structure, CComposant::Structure},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.commande);
        Selectionner(c.cible);
        const std::vector<uint8_t> avant = Enregistrement(*document->m_pRacine);
        const int entrees = Entrees();
        ASSERT_TRUE(frame->ExecuterCommande(c.commande));
        CComposant* nouveau = frame->ComposantSelectionne();
        ASSERT_NE(nouveau, nullptr);
        EXPECT_EQ(nouveau->type, c.type);
        // Climbs from the new component to the first ancestor of the expected type, and ends at
        // null when there is none. Levels in between are accepted: a detector stands in an element
        // of its own, below the region.
        CComposant* p = nouveau->parent;
        while (p != nullptr && p->type != c.typeParent) p = p->parent;
        EXPECT_NE(p, nullptr);
        EXPECT_EQ(Entrees(), entrees + 1);
        // Besides checking the undo, this returns the model to its first state, so the next row
        // does not depend on the component just added.
        ASSERT_TRUE(frame->ExecuterCommande(Commande::Annuler));
        EXPECT_EQ(Enregistrement(*document->m_pRacine), avant);
    }
}

// The expected point is computed from the bounding boxes, a path separate from the insertion
// command, and compared with the detector's position brought into world coordinates.
TEST_F(EditionTest, DetectorAtTheCentreLandsOnTheWorldCentreOfATurnedBox) {
    ConstruireModele();
    // The element moved, the box turned 90 degrees about Z and moved along its own x.
    CComposant* e1 = Trouver("E1");
    e1->InsererTransformation(0,
                              CTransformation(CTransformation::Translation, 0, 0, 50, 0, 0, 0, 0));
    CComposant* boite = Trouver("Caisson");
    boite->InsererTransformation(0,
                                 CTransformation(CTransformation::Rotation, 0, 0, 1, 0, 0, 0, 90));
    boite->InsererTransformation(
        1, CTransformation(CTransformation::Translation, 100, 0, 0, 0, 0, 0, 0));
    Ouvrir();
    Selectionner("Caisson");

    // The order matters: the root is given and the matrices are brought up to date before the
    // boxes are computed, because the moves above were made directly on the components.
    // `CalculerBoite` fills the limits read just after.
    CBoitesEnglobantes boites;
    boites.racine = document->m_pRacine;
    document->m_pRacine->MettreAJourMatrices();
    ASSERT_TRUE(boites.CalculerBoite(CMatrice(), document->m_pRacine));
    const CDPoint centre((boite->boiteMin.x + boite->boiteMax.x) / 2,
                         (boite->boiteMin.y + boite->boiteMax.y) / 2,
                         (boite->boiteMin.z + boite->boiteMax.z) / 2);
    // Turned: 20 along x, 10 along y.
    ASSERT_NEAR(boite->boiteMax.x - boite->boiteMin.x, 20, 1e-6);

    // The length of 20 along x checked just above proves that the quarter turn was taken into
    // account: unturned, the box has 10 there. Without that check, a centre computed from the
    // wrong box could go unnoticed.
    ASSERT_TRUE(frame->ExecuterCommande(Commande::DetecteurAuCentre));
    CComposant* d = frame->ComposantSelectionne();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->EstDetecteur());
    const CDPoint p = Monde(*d);
    EXPECT_NEAR(p.x, centre.x, 1e-6);
    EXPECT_NEAR(p.y, centre.y, 1e-6);
    EXPECT_NEAR(p.z, centre.z, 1e-6);
    // The name is made of the first three characters of the detector text, an underscore and the
    // name of the component measured: `Detector` and `Caisson` give `Det_Caisson`.
    EXPECT_EQ(d->nom, Texte(34006).substr(0, 3) + "_Caisson");
    EXPECT_EQ(d->materiau, 1);
    EXPECT_EQ(d->commentaire, Texte(34013) + ": " + document->m_pMateriaux->GetMateriau(1)->nom);
    // Its element stands beside the box's, placed like it.
    ASSERT_NE(d->parent, nullptr);
    EXPECT_EQ(d->parent->nom, Texte(32806));
    EXPECT_EQ(d->parent->parent, e1->parent);
    ASSERT_EQ(d->parent->NbTransformations(), 1);
    // The transformation of the new element equals that of the box's element, while the box's own
    // turn and shift are not copied: they show only in the detector's coordinates.
    EXPECT_EQ(*d->parent->transformations[0], *e1->transformations[0]);
}

TEST_F(EditionTest, DetectorAtTheCentreOfAGroupKeepsANameOfThreeCharacters) {
    ConstruireModele();
    // A name whose first characters take two bytes each.
    const std::string chemin = installation + "Lang/VostrelLangEN.lang";
    // Gives number 34006 a new text and takes the English line out, so that one entry remains for
    // that number. The line must exist exactly as written: with no match, `find` gives `npos` and
    // `replace` throws. The file is loaded again afterwards for the new text to be used.
    std::string texte = Contenu(chemin) + "34006\t\xC3\xA9\xC3\xA8\xC3\xAAtecteur\n";
    texte.replace(texte.find("34006\tDetector\n"), std::string("34006\tDetector\n").size(), "");
    ASSERT_TRUE(Ecrire(chemin, texte));
    ASSERT_TRUE(ChargerLangue(chemin));
    Trouver("R")->nom = "_R";
    Ouvrir();
    Selectionner("_R");
    ASSERT_TRUE(frame->ExecuterCommande(Commande::DetecteurAuCentre));
    CComposant* d = frame->ComposantSelectionne();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->EstDetecteur());
    // Three characters are kept, here six bytes; a cut at three bytes would split the second
    // letter. The group's name already starts with an underscore, so none is added: `_R` gives one
    // underscore and not two.
    EXPECT_EQ(d->nom, "\xC3\xA9\xC3\xA8\xC3\xAA_R");
    // A region's material number names no material: no notes.
    EXPECT_EQ(d->commentaire, "");
}

// One hook serves both runs, the first accepted and the second refused. It captures `ok` and
// `appels` by reference, so the test changes its answer between the two.
TEST_F(EditionTest, DimensionsReopenThePrimitiveWithAPreviewOfItsOwn) {
    ConstruireModele();
    Ouvrir();
    Selectionner("Tube");
    CComposant* tube = Trouver("Tube");
    tube->InsererTransformation(0,
                                CTransformation(CTransformation::Translation, 1, 2, 3, 0, 0, 0, 0));
    bool ok = true;
    bool apercuCopie = false;
    int appels = 0;
    DialoguesDuComposant().dimensions = [&](wxWindow&, COrvaneDoc& doc, CComposant* groupe,
                                            CValeursDimensions& v) {
        EXPECT_EQ(groupe, tube->parent);
        EXPECT_TRUE(v.edition);
        EXPECT_EQ(v.type, CComposant::CylindreX);
        EXPECT_EQ(v.axe, 2);
        // The first call sees the original radius 3, the second the 4 stored by the first. The
        // increment happens on this line, so on the next one `appels` is 1 in the first call only:
        // the tube is solid then, and hollow in the second.
        EXPECT_EQ(v.dimensions[0], appels++ == 0 ? 3 : 4);
        EXPECT_EQ(v.plein, appels == 1);
        CComposant& a = *doc.m_pApercu;
        // The preview must hold its own copy of the move: an equal value at another address. With
        // a shared object, emptying the preview after the dialog would also reach the tube.
        apercuCopie = doc.m_bApercu && a.NbTransformations() == 1 &&
                      a.transformations[0] != tube->transformations[0] &&
                      *a.transformations[0] == *tube->transformations[0];
        v.dimensions[0] = 4;
        v.epaisseur = 2;
        v.plein = false;
        return ok;
    };
    document->SetModifiedFlag(false);
    const int entrees = Entrees();
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Dimensions));
    EXPECT_TRUE(apercuCopie);
    EXPECT_EQ(document->m_pApercu->NbTransformations(), 0);
    EXPECT_EQ(document->m_bApercu, 0);
    EXPECT_EQ(tube->NbTransformations(), 1);
    EXPECT_EQ(tube->dim1, 4);
    EXPECT_EQ(tube->epaisseur, 2);
    // New dimensions make the mesh of the whole element out of date, so it is marked for
    // rebuilding on the parent and not on the tube.
    EXPECT_EQ(tube->parent->etatMaillage, CComposant::MaillageARefaire);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(Entrees(), entrees + 1);
    EXPECT_EQ(document->m_pAction->DernierType(), 502);

    // Cancel: the entry is taken back, the values stay.
    ok = false;
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Dimensions));
    EXPECT_EQ(tube->dim1, 4);
    EXPECT_EQ(Entrees(), entrees + 1);

    // A CAD solid or a detector: no dialog, no entry.
    auto detecteur = std::make_unique<CComposant>(CComposant::Detecteur, 0, "Capteur");
    CComposant* d = Trouver("E2")->InsererEnfant(1, detecteur);
    // The tree was filled when the window opened, so a component added to the model afterwards
    // needs an item of its own before it can be selected.
    d->InsererDansArbre(frame->ArbreModele(), Trouver("E2")->itemArbre, nullptr);
    Selectionner(d);
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Dimensions));
    EXPECT_EQ(Entrees(), entrees + 1);
}

// A CAD solid goes to the tessellation dialog with the sizes of its world box, and only while it
// holds the kernel shape the re-meshing needs; without it the command is disabled and records
// nothing.
TEST_F(EditionTest, DimensionsOfACadSolidOpenItsTessellation) {
    ConstruireModele();
    Ouvrir();
    auto cao = std::make_unique<CComposant>(CComposant::SolideCAO, 0, "Piece");
    CComposant* c = Trouver("E2")->InsererEnfant(1, cao);
    c->InsererDansArbre(frame->ArbreModele(), Trouver("E2")->itemArbre, nullptr);
    // The limits are set by hand: from (-1, -2, -3) to (1, 2, 3) the sizes are 2, 4 and 6, the
    // values the hook must receive.
    c->boiteMin = CDPoint(-1, -2, -3);
    c->boiteMax = CDPoint(1, 2, 3);
    std::array<double, 3> vues{};
    int appels = 0;
    DialoguesDuComposant().tesselation = [&](wxWindow&, COrvaneDoc&, CComposant& e,
                                             const std::array<double, 3>& t) {
        EXPECT_EQ(&e, c);
        vues = t;
        ++appels;
        return false;
    };
    Selectionner(c);
    const int entrees = Entrees();
    EXPECT_FALSE(Active(*frame, Commande::Dimensions));
    // The command is still recognised and returns true although it is disabled; what counts is
    // that the hook is not called and that no entry is left.
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Dimensions));
    EXPECT_EQ(appels, 0);
    EXPECT_EQ(Entrees(), entrees);

    // Both the shape and its validity flag are set before the command is expected to become
    // available.
    c->forme = FormeBoite(2, 4, 6, 0);
    c->formeValide = true;
    EXPECT_TRUE(Active(*frame, Commande::Dimensions));
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Dimensions));
    EXPECT_EQ(appels, 1);
    // The extra parentheses are needed: without them the preprocessor would take the commas inside
    // the braces as separators between the macro's arguments.
    EXPECT_EQ(vues, (std::array<double, 3>{2, 4, 6}));
    // Cancelled: the entry is taken back.
    EXPECT_EQ(Entrees(), entrees);
}

// The hook edits the real component and not a copy, so a cancel has to restore the old list. Run
// first with a refusal and then with an acceptance, the same hook shows both outcomes.
TEST_F(EditionTest, TransformationListCancelledRestoresThePlacement) {
    ConstruireModele();
    Ouvrir();
    Selectionner("Caisson");
    CComposant* boite = Trouver("Caisson");
    boite->InsererTransformation(
        0, CTransformation(CTransformation::Translation, 5, 0, 0, 0, 0, 0, 0));
    bool ok = false;
    DialoguesDuComposant().transformations = [&](wxWindow&, COrvaneDoc&, CComposant& c) {
        // This flag is true while the dialog runs and must be false again on return, after the
        // cancel as well.
        EXPECT_TRUE(frame->Remplissage());
        c.SupprimerTransformation(0);
        c.InsererTransformation(0,
                                CTransformation(CTransformation::Translation, 0, 9, 0, 0, 0, 0, 0));
        return ok;
    };
    const int entrees = Entrees();
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Transformations));
    ASSERT_EQ(boite->NbTransformations(), 1);
    EXPECT_EQ(boite->transformations[0]->valeurs[0], 5);
    EXPECT_EQ(Entrees(), entrees);
    // The panel is checked along with the model: after a cancel its field must show the restored
    // 5, not the value left by the dialog.
    EXPECT_EQ(TexteChamp(Champ::X), "5.000000");
    EXPECT_FALSE(frame->Remplissage());

    ok = true;
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Transformations));
    EXPECT_EQ(boite->transformations[0]->valeurs[1], 9);
    EXPECT_EQ(TexteChamp(Champ::Y), "9.000000");
    EXPECT_EQ(Entrees(), entrees + 1);
    EXPECT_EQ(document->m_pAction->DernierType(), 507);

    // Without a selection nothing is recorded.
    document->SetComposantSelectionne(nullptr);
    // Called directly, because without a selection the handler itself must stop before it opens an
    // entry.
    frame->OnTransformations();
    EXPECT_EQ(Entrees(), entrees + 1);
}

TEST_F(EditionTest, MaterialsButtonRunsTheDocumentDialogAndRefillsTheList) {
    ConstruireModele();
    Ouvrir();
    // The hook changes the document's list only. Refilling the choice on the panel is left to the
    // frame, once the dialog has returned.
    DialoguesDuComposant().materiaux = [](wxWindow&, COrvaneDoc& doc) {
        CMateriau m;
        m.nom = "Cuivre";
        m.densite = 8.96;
        m.numero = 7;
        m.listeZ = {29};
        m.fractionsMassiques = {1.0};
        doc.m_pMateriaux->Ajouter(m);
    };
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(frame->FindWindow(Champ::BoutonMateriaux)->IsEnabled());
    // The click is sent to the button's own handler, so the link between the button and the frame
    // is tested too. The button was first brought up to date because it is enabled only when a
    // hook exists.
    wxCommandEvent clic(wxEVT_BUTTON, Champ::BoutonMateriaux);
    frame->FindWindow(Champ::BoutonMateriaux)->GetEventHandler()->ProcessEvent(clic);
    auto* combo = wxDynamicCast(frame->FindWindow(Champ::Materiau), wxChoice);
    ASSERT_EQ(combo->GetCount(), 4u);
    EXPECT_EQ(combo->GetString(3), "Cuivre");
    // The client data carries the material's number, not its place in the list: copper is the
    // fourth entry, index 3, with number 7. The pointer goes through `intptr_t`, an integer wide
    // enough to hold it.
    EXPECT_EQ(reinterpret_cast<intptr_t>(combo->GetClientData(3)), 7);
}
