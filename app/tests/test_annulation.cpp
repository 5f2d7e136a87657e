// The undo store: each recorded kind undone, coalescing, withdrawal, deletion and re-insertion,
// stale paths, the memory budget and the menu texts.
#include "app/tests/EnvironnementTest.h"

#include "app/COrvaneDoc.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"

#include <functional>

namespace {

// Exercises the undo store of a new document through its cycle: EnregistrerEtat saves a
// component's state before an edit, the test edits the component directly, and AnnulerDerniere or
// Annuler puts the saved state back. SetUp inserts a box, a sphere and a detector, each under a
// region and an element of its own, so that removing one region shifts the following ones. The raw
// pointers belong to the document's tree and go stale once their region is removed. Tests
// therefore find restored components again through the root.
class AnnulationTest : public EnvironnementShell {
protected:
    void SetUp() override {
        EnvironnementShell::SetUp();
        document = std::make_unique<COrvaneDoc>();
        document->OnNewDocument();
        action = document->m_pAction.get();
        // Far more than these small edits cost, so entries are dropped for lack of room only where
        // a test lowers the budget itself.
        action->DefinirBudget(1u << 30);
        // The order matters: the stale path test relies on the detector's region following the
        // sphere's and moving into its place.
        boite = Inserer(CComposant::Boite, "Box");
        sphere = Inserer(CComposant::Sphere, "Ball");
        detecteur = Inserer(CComposant::Detecteur, "Probe");
        // Known starting values that the tests compare with after an undo. The density 2.7 also
        // identifies the box's material when its number has changed.
        boite->dim1 = 10;
        boite->materiau = 1;
        boite->densite = 2.7;
        detecteur->x = 5;
    }
    void TearDown() override {
        document.reset();
        EnvironnementShell::TearDown();
    }

    // A pure element of that density and number.
    CMateriau Pur(const std::string& nom, double densite, int numero, int z) const {
        // The element table is borrowed from the document. `listeZ` and `fractionsMassiques` run
        // in parallel, here with one element at fraction 1.
        CMateriau m;
        m.tableElements = document->m_pTableElements.get();
        m.nom = nom;
        m.densite = densite;
        m.numero = numero;
        m.listeZ = {z};
        m.fractionsMassiques = {1.0};
        return m;
    }

    // AjouterComposant empties `x` when it takes the component. If `x` still holds it, the
    // insertion was refused and the component dies with `x`, so null is returned instead of a
    // pointer about to dangle.
    CComposant* Inserer(int32_t type, const std::string& nom) {
        auto x = std::make_unique<CComposant>(type, 0, nom);
        CComposant* brute = x.get();
        ElementArbre item = nullptr;
        document->m_pRacine->AjouterComposant(x, nullptr, nullptr, item, nullptr, false);
        return x ? nullptr : brute;
    }

public:
    // Public because the lambdas of the case table reach these members through an AnnulationTest&.
    // From a test class derived from it, protected access would be refused through a reference to
    // the base.
    std::unique_ptr<COrvaneDoc> document;
    CAction* action = nullptr;
    CComposant* boite = nullptr;
    CComposant* sphere = nullptr;
    CComposant* detecteur = nullptr;
};

}  // namespace

// Every recorded kind: record, edit, undo, the edited field is back.
TEST_F(AnnulationTest, EachRecordedKindIsUndone) {
    // One recorded kind: `cible` picks the component, `modifier` makes the edit and `restaure`
    // tells whether the old value is there. `restaure` must be false after the edit and true after
    // the undo.
    struct Cas {
        int type;
        std::function<CComposant*(AnnulationTest&)> cible;
        std::function<void(CComposant*)> modifier;
        std::function<bool(const CComposant*)> restaure;
        int rejeu;
    };
    // Name, material and colour expect the plain replay; kinds that alter shape or place expect
    // the geometry one. A new kind needs a row here with the replay it calls for.
    const std::vector<Cas> cas = {
        {CAction::NOM, [](AnnulationTest& t) { return t.boite; },
         [](CComposant* c) { c->nom = "Renamed"; },
         [](const CComposant* c) { return c->nom == "Box"; }, CEtatAnnulable::RESTAURER},
        {CAction::DIMENSIONS, [](AnnulationTest& t) { return t.boite; },
         [](CComposant* c) { c->dim1 = 99; }, [](const CComposant* c) { return c->dim1 == 10; },
         CEtatAnnulable::RESTAURER_GEOMETRIE},
        {CAction::MATERIAU, [](AnnulationTest& t) { return t.boite; },
         [](CComposant* c) { c->materiau = 2; },
         [](const CComposant* c) { return c->materiau == 1; }, CEtatAnnulable::RESTAURER},
        {CAction::COULEUR, [](AnnulationTest& t) { return t.sphere; },
         [](CComposant* c) { c->couleur = 0x0000FF; },
         [](const CComposant* c) { return c->couleur != 0x0000FF; }, CEtatAnnulable::RESTAURER},
        {CAction::TRANSFORMATIONS, [](AnnulationTest& t) { return t.sphere; },
         [](CComposant* c) {
             c->InsererTransformation(0, CTransformation(4097, 1, 2, 3, 0, 0, 0, 0));
         },
         [](const CComposant* c) { return c->NbTransformations() == 0; },
         CEtatAnnulable::RESTAURER_GEOMETRIE},
        {CAction::POSITION_X, [](AnnulationTest& t) { return t.detecteur; },
         [](CComposant* c) { c->x = 50; }, [](const CComposant* c) { return c->x == 5; },
         CEtatAnnulable::RESTAURER_GEOMETRIE},
        {CAction::DEPLACEMENT, [](AnnulationTest& t) { return t.detecteur; },
         [](CComposant* c) { c->z = -3; }, [](const CComposant* c) { return c->z == 0; },
         CEtatAnnulable::RESTAURER_GEOMETRIE},
        {CAction::LONGITUDE, [](AnnulationTest& t) { return t.sphere; },
         [](CComposant* c) {
             // Two fields are changed because this one kind must restore both: the divisions to 8
             // and the offset to 0.
             c->nbDivisions1 = 3;
             c->decalage = CDPoint(1, 1, 1);
         },
         [](const CComposant* c) { return c->nbDivisions1 == 8 && c->decalage.x == 0; },
         CEtatAnnulable::RESTAURER_GEOMETRIE},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.type);
        CComposant* cible = c.cible(*this);
        // Recording comes before the edit, since the entry keeps the state found at the time of
        // the call.
        ASSERT_TRUE(action->EnregistrerEtat(cible, c.type, "edit"));
        ASSERT_EQ(action->NombreEntrees(), 1);
        EXPECT_EQ(action->Entree(0)->typeRejeu, c.rejeu);
        c.modifier(cible);
        // Proves that the edit really changed the field; otherwise the check after the undo would
        // pass without any undo.
        EXPECT_FALSE(c.restaure(cible));
        // The return value is the number of entries left. Zero here, together with a zero load
        // below, lets each case start from an empty store.
        EXPECT_EQ(action->AnnulerDerniere(), 0);
        EXPECT_TRUE(c.restaure(cible));
        EXPECT_EQ(action->Charge(), 0u);
    }
    EXPECT_FALSE(action->EnregistrerEtat(boite, 504, "unknown kind"));
}

TEST_F(AnnulationTest, ConsecutiveEditsOfOneFieldMakeOneEntry) {
    // The first call saves "Box"; the next two succeed without adding an entry, so the saved name
    // stays "Box" and not "A" or "B".
    for (const char* nom : {"A", "B", "C"}) {
        EXPECT_TRUE(action->EnregistrerEtat(boite, CAction::NOM, "name"));
        boite->nom = nom;
    }
    EXPECT_EQ(action->NombreEntrees(), 1);
    // Another component or another kind ends the merging: one name entry plus these three makes
    // four.
    action->EnregistrerEtat(sphere, CAction::POSITION_X, "x");
    action->EnregistrerEtat(boite, CAction::POSITION_X, "x");
    action->EnregistrerEtat(boite, CAction::POSITION_Y, "y");
    EXPECT_EQ(action->NombreEntrees(), 4);
    // Takes off the y and both x entries, leaving the merged name entry for the next undo, which
    // goes straight from "C" to "Box".
    action->Annuler(3);
    action->AnnulerDerniere();
    EXPECT_EQ(boite->nom, "Box");
    // After an undo the same field of the same component makes a new entry.
    action->EnregistrerEtat(boite, CAction::NOM, "name");
    // The store is empty after this undo. If the next call still merged with the undone entry, the
    // count below would be 0 instead of 1.
    action->AnnulerDerniere();
    action->EnregistrerEtat(boite, CAction::NOM, "name");
    EXPECT_EQ(action->NombreEntrees(), 1);
}

TEST_F(AnnulationTest, CancelledDialogWithdrawsItsEntry) {
    ASSERT_TRUE(action->EnregistrerEtat(boite, CAction::DIMENSIONS, "dims"));
    // The last argument withdraws the newest entry when it has the same component and kind, as
    // when a dialog is cancelled.
    ASSERT_TRUE(action->EnregistrerEtat(boite, CAction::DIMENSIONS, "dims", true));
    EXPECT_EQ(action->NombreEntrees(), 0);
    ASSERT_TRUE(action->EnregistrerEtat(boite, CAction::DIMENSIONS, "dims"));
    // The newest entry is the box's, so there is nothing to withdraw for the sphere: the call
    // records normally and the count becomes two.
    ASSERT_TRUE(
        action->EnregistrerEtat(sphere, CAction::DIMENSIONS, "dims", true));  // another component
    EXPECT_EQ(action->NombreEntrees(), 2);
}

TEST_F(AnnulationTest, InsertionIsUndoneAndDeletionComesBackWithItsMaterial) {
    CComposant* nouveau = Inserer(CComposant::ConeX, "Cone");
    // The insertion records what it added: the cone with the region and element made for it.
    ASSERT_TRUE(action->EnregistrerEtat(nouveau->parent->parent, CAction::INSERTION, "insert"));
    const int avant = COrvaneDoc::CompterObjets(document->m_pRacine);
    // The selection points at a component that the undo is about to remove, so the undo must move
    // it to the root or it would dangle.
    document->m_pComposantSelectionne = nouveau;
    EXPECT_EQ(action->AnnulerDerniere(), 0);
    EXPECT_EQ(COrvaneDoc::CompterObjets(document->m_pRacine),
              avant - 3);  // with its region and element
    EXPECT_EQ(document->m_pComposantSelectionne, document->m_pRacine);

    // A region deleted, then its material removed from the list: undo brings both back.
    ASSERT_TRUE(document->m_pMateriaux->Ajouter(Pur("Lead", 11.35, 5, 82)));
    boite->materiau = 5;
    boite->densite = 11.35;
    CComposant* region = boite->parent->parent;
    // Kept as a number because `region` and `boite` must not be used once the region is removed;
    // the restored branch is looked up at this position.
    const int index = region->GetIndexDansParent();
    ASSERT_TRUE(action->EnregistrerEtat(region, CAction::SUPPRESSION, "delete"));
    EXPECT_EQ(region->parent, document->m_pRacine);  // the caller removes it, from its parent
    document->m_pRacine->SupprimerEnfant(region, nullptr);
    // The number 5 now stands for nothing in the list, so undoing the deletion has to bring the
    // material back along with the region.
    document->m_pMateriaux->Supprimer(document->m_pMateriaux->RechercherNumero(5));
    EXPECT_EQ(action->AnnulerDerniere(), 0);
    CComposant* revenue = document->m_pRacine->GetEnfant(index);
    ASSERT_NE(revenue, nullptr);
    ASSERT_EQ(revenue->NbEnfants(), 1);
    CComposant* b = revenue->enfants[0]->enfants[0].get();
    EXPECT_EQ(b->nom, "Box");
    EXPECT_EQ(b->dim1, 10);
    // The material is looked up through the number the box now carries, as a restored material may
    // have to take a different one.
    const int i = document->m_pMateriaux->RechercherNumero(b->materiau);
    ASSERT_GE(i, 0);
    EXPECT_EQ(document->m_pMateriaux->materiaux[static_cast<size_t>(i)].nom, "Lead");
    EXPECT_EQ(b->materiau, 5);  // its number was free again
}

TEST_F(AnnulationTest, RestoredMaterialNumberIsNeverAnotherMaterials) {
    ASSERT_TRUE(action->EnregistrerEtat(boite, CAction::MATERIAU, "material"));
    // Material 1 replaced by another material holding number 1.
    document->m_pMateriaux->Supprimer(document->m_pMateriaux->RechercherNumero(1));
    ASSERT_TRUE(document->m_pMateriaux->Ajouter(Pur("Copper", 8.96, 1, 29)));
    // Undoing this edit cannot simply write 1 back, since that number now means copper, with
    // density 8.96. The box must get another number whose material has the saved density of 2.7.
    boite->materiau = 2;
    action->AnnulerDerniere();
    ASSERT_NE(boite->materiau, 1);
    const int i = document->m_pMateriaux->RechercherNumero(boite->materiau);
    ASSERT_GE(i, 0);
    EXPECT_DOUBLE_EQ(document->m_pMateriaux->materiaux[static_cast<size_t>(i)].densite, 2.7);
}

TEST_F(AnnulationTest, StalePathIsRefusedInsteadOfEditingAnotherComponent) {
    ASSERT_TRUE(action->EnregistrerEtat(sphere, CAction::NOM, "name"));
    sphere->nom = "Edited";
    // An unrecorded change moves another component into the sphere's place.
    CComposant* region = sphere->parent->parent;
    // `sphere` must not be used after this. The detector's region moves up into the freed place,
    // and "Other" goes in after it.
    document->m_pRacine->SupprimerEnfant(region, nullptr);
    CComposant* autre = Inserer(CComposant::Sphere, "Other");
    ASSERT_NE(autre, nullptr);
    // Zero entries are left although nothing was restored: a refused entry is used up, and the
    // status text reports the refusal.
    EXPECT_EQ(action->AnnulerDerniere(), 0);
    EXPECT_EQ(autre->nom, "Other");
    EXPECT_EQ(detecteur->nom, "Probe");  // now at the sphere's old path
    EXPECT_EQ(FileReponsesTest::DernierStatut(), Texte(64706));

    CComposant* cone = Inserer(CComposant::ConeX, "Cone");
    CComposant* regionCone = cone->parent->parent;
    ASSERT_TRUE(action->EnregistrerEtat(regionCone, CAction::INSERTION, "insert"));
    // The newcomer inserted below takes the place the cone's region had. An undo that trusted the
    // position alone would delete it.
    document->m_pRacine->SupprimerEnfant(regionCone, nullptr);
    // Counted before the newcomer arrives, so its region, element and sphere account for the three
    // extra objects expected after the undo.
    const int avant = COrvaneDoc::CompterObjets(document->m_pRacine);
    Inserer(CComposant::Sphere, "Newcomer");
    EXPECT_EQ(action->AnnulerDerniere(), 0);
    EXPECT_EQ(COrvaneDoc::CompterObjets(document->m_pRacine), avant + 3);  // the newcomer stays
}

TEST_F(AnnulationTest, StoreStaysWithinItsBudgetDroppingTheOldest) {
    // Measures what one entry costs, so that the budgets below follow the real size of a saved
    // state instead of a fixed figure.
    ASSERT_TRUE(action->EnregistrerEtat(boite, CAction::POSITION_X, "first"));
    const uint64_t unEtat = action->Charge();
    action->ViderHistorique();
    EXPECT_GT(action->Budget(), 0u);
    // Room for three and a half entries: a fourth does not fit, and the spare half absorbs small
    // differences such as the length of the labels.
    action->DefinirBudget(unEtat * 3 + unEtat / 2);
    // Five different kinds, because repeated edits of one kind on the box would merge into a
    // single entry. Of edits 0 to 4, the last three stay and "edit 2" is the oldest.
    int types[] = {CAction::POSITION_X, CAction::POSITION_Y, CAction::POSITION_Z,
                   CAction::LATITUDE_X, CAction::LATITUDE_Y};
    for (size_t i = 0; i < 5; ++i) {
        ASSERT_TRUE(action->EnregistrerEtat(boite, types[i], "edit " + std::to_string(i)));
        EXPECT_LT(action->Charge(), action->Budget());
    }
    ASSERT_EQ(action->NombreEntrees(), 3);
    EXPECT_EQ(action->Entree(0)->libelle, "edit 2");
    // An entry larger than the whole budget is not recorded and nothing is kept over it.
    action->DefinirBudget(unEtat / 2);
    EXPECT_FALSE(action->EnregistrerEtat(boite, CAction::NOM, "too big"));
    EXPECT_LT(action->Charge(), action->Budget());
    EXPECT_EQ(action->NombreEntrees(), 0);
    // A secondary document records nothing.
    COrvaneDoc secondaire(true);
    secondaire.OnNewDocument();
    EXPECT_EQ(secondaire.m_pAction->Budget(), 0u);
    EXPECT_FALSE(secondaire.m_pAction->EnregistrerEtat(secondaire.m_pRacine, CAction::NOM, "x"));
}

TEST_F(AnnulationTest, MenuShowsTheNewestLabelsAndUndoesSeveral) {
    EXPECT_EQ(action->TexteCommandeAnnuler(), Texte(34827));
    // Each pass records, undoes and records again, a net gain of one entry, so twelve passes leave
    // "edit 0" to "edit 11".
    for (int i = 0; i < 12; ++i) {
        action->EnregistrerEtat(i % 2 ? boite : sphere, CAction::NOM, "edit " + std::to_string(i));
        (i % 2 ? boite : sphere)->nom = "n" + std::to_string(i);
        action->AnnulerDerniere();  // an undo in between makes every edit a new entry...
        action->EnregistrerEtat(i % 2 ? boite : sphere, CAction::NOM, "edit " + std::to_string(i));
    }
    ASSERT_EQ(action->NombreEntrees(), 12);
    // The menu text quotes the newest label; what follows the tab is the shortcut shown by the
    // menu.
    EXPECT_EQ(action->TexteCommandeAnnuler(), Texte(34828) + "edit 11\" \tCtrl+Z");
    const std::vector<std::string> h = action->LibellesHistorique();
    // The list is cut to ten labels, newest first. From twelve entries it runs from "edit 11" to
    // "edit 2", and the dots on the last one tell that older entries exist.
    ASSERT_EQ(h.size(), 10u);
    EXPECT_EQ(h[0], "edit 11");
    EXPECT_EQ(h[9], "edit 2...");
    // Undoes edits 11, 10 and 9 in one call and returns the nine entries left, which makes "edit
    // 8" the newest.
    EXPECT_EQ(action->Annuler(3), 9);
    EXPECT_EQ(action->LibellesHistorique()[0], "edit 8");
    // `action` is read again after this call, so the document has to empty its store and not
    // replace the object.
    document->OnNewDocument();
    EXPECT_EQ(action->NombreEntrees(), 0);
}
