// Editing the selected component from the dialog bars of the real frame: each edit's effect on
// the component, its journal code, its undo entry and the modified flag, then undone; spin
// buttons, the material combo box, the colour button and the display commands.
#include "app/tests/OutilsEdition.h"

#include <cmath>
#include <dlfcn.h>
#include <functional>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinbutt.h>
#include <wx/tglbtn.h>

#include "foundation/Application.h"
#include "model/CMateriau.h"
#include "platform/Registre.h"
#include "platform/Texte.h"

namespace {

using Lecture = std::function<std::string(CComposant&)>;

// Writes a number as %g does, without trailing zeros, so that names and numbers share one text
// column in the tables: -1.0 gives "-1" and 2.7 gives "2.7".
std::string Nombre(double v) { return Format("%g", v); }

// Reads one value of the simple placement. The index i runs from 0 to 5: x, y, z, then the angles
// of longitude (RZ), latitude X (RX) and latitude Y (RY). The array starts at zero, so a value
// that the call does not fill in reads as 0.
double Placement(CComposant& c, int i) {
    double v[6] = {0, 0, 0, 0, 0, 0};
    c.GetPlacementSimple(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
    return v[i];
}

// A snapshot by value of what the field edits can change. It holds no pointer to the component, so
// it stays usable when an undo leaves another object in its place.
struct EtatComposant {
    std::string nom, notes;
    double densite;
    int32_t materiau, couleur;
    std::vector<CTransformation> placement;
    // Densities are compared exactly: an undo must bring back the same number, not a near one.
    bool operator==(const EtatComposant& o) const {
        return nom == o.nom && notes == o.notes && densite == o.densite && materiau == o.materiau &&
               couleur == o.couleur && placement == o.placement;
    }
};

EtatComposant Etat(const CComposant& c) {
    // A group's appearance and material are its children's.
    EtatComposant e{c.nom, c.commentaire, c.GetDensite(), c.GetMateriau(), c.GetCouleur(), {}};
    // The transformations are copied, not their pointers. Otherwise an edit made in place would
    // change the snapshot too, and the comparison would prove nothing.
    for (const auto& t : c.transformations) e.placement.push_back(*t);
    return e;
}

}  // namespace

// Each row types into one field, checks the effects, then puts the component back, so the next row
// starts from the model as built. A row that left a change behind would upset those after it.
TEST_F(EditionTest, FieldEditsChangeTheSelectionJournalRecordAndUndo) {
    ConstruireModele();
    Ouvrir();
    // The undo kind and the modified flag are separate columns because they do not go together: a
    // valid density marks the model modified yet records no entry.
    struct Cas {
        const char* composant;
        int champ;
        std::vector<const char*> frappes;  // each typed at the end of the emptied field
        Lecture lire;
        std::string attendu;
        std::vector<std::string> codes;  // journalled, in order
        int annulation;                  // kind of the entry recorded, 0 none
        bool modifie;
    };
    const Lecture nom = [](CComposant& c) { return c.nom; };
    const Lecture notes = [](CComposant& c) { return c.commentaire; };
    // Reads the component's own field, whereas Etat goes through GetDensite.
    const Lecture densite = [](CComposant& c) { return Nombre(c.densite); };
    const auto position = [](int i) {
        return Lecture([i](CComposant& c) { return Nombre(Placement(c, i)); });
    };
    // A code is journalled for each keystroke, even when its value is refused: "-3" leaves the
    // density at 2.7 but still logs "12". Typing "7", ".", "5" applies "7", "7." and "7.5", hence
    // three codes. For a position, text that is no number, such as "abc", counts as 0 and is
    // recorded, while "nan" and "inf" are refused and leave neither an entry nor the flag.
    const Cas cas[] = {
        {"Caisson", Champ::Nom, {"Bouclier"}, nom, "Bouclier", {"10"}, 505, true},
        // The same name: nothing recorded, the model not modified.
        {"Caisson", Champ::Nom, {"Caisson"}, nom, "Caisson", {"10"}, 0, false},
        {"Tube", Champ::Notes, {"n", "o"}, notes, "no", {"11", "11"}, 505, true},
        {"Caisson", Champ::Densite, {"7", ".", "5"}, densite, "7.5", {"12", "12", "12"}, 0, true},
        // Numbers that cannot be a density are not applied.
        {"Caisson", Champ::Densite, {"-3"}, densite, "2.7", {"12"}, 0, false},
        {"Caisson", Champ::Densite, {"1e999"}, densite, "2.7", {"12"}, 0, false},
        // Each keystroke applies its partial text: "-" is 0, then -1.
        {"Caisson", Champ::X, {"-", "1"}, position(0), "-1", {"13", "13"}, 604, true},
        {"Tube", Champ::Y, {"4", "2"}, position(1), "42", {"14", "14"}, 605, true},
        {"Tube", Champ::Z, {"abc"}, position(2), "0", {"15"}, 606, true},
        {"Caisson", Champ::Z, {"nan"}, position(2), "0", {"15"}, 0, false},
        {"Caisson", Champ::Z, {"inf"}, position(2), "0", {"15"}, 0, false},
        {"Caisson", Champ::Longitude, {"3", "0"}, position(3), "30", {"18", "18"}, 603, true},
        {"Caisson", Champ::LatitudeX, {"4", "5"}, position(4), "45", {"16", "16"}, 601, true},
        {"E2", Champ::LatitudeY, {"9", "0"}, position(5), "90", {"17", "17"}, 602, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.composant) + " " + std::to_string(c.champ) + " " + c.attendu);
        Selectionner(c.composant);
        CComposant* composant = Trouver(c.composant);
        // Taken before the first keystroke, this serves both as the state that undo must restore
        // and as the old name to search for afterwards.
        const EtatComposant avant = Etat(*composant);
        // The flag is cleared after the selection is made, so that what is read later comes from
        // the keystrokes alone.
        document->SetModifiedFlag(false);
        const int entrees = Entrees();
        const size_t journal = Journal().size();
        wxTextCtrl* t = Champ(c.champ);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->IsEnabled());
        // ChangeValue sends no text event, whereas AppendText does. Emptying the field with
        // SetValue would run the handler once more and add a code that the table does not expect.
        t->ChangeValue("");
        for (const char* f : c.frappes) t->AppendText(f);
        EXPECT_EQ(c.lire(*composant), c.attendu);
        const auto j = Journal();
        // Compares just the lines added since the count was taken, in order, so a missing, extra
        // or misplaced code fails.
        EXPECT_EQ(std::vector<std::string>(j.begin() + long(journal), j.end()), c.codes);
        EXPECT_EQ(document->IsModified(), c.modifie);
        // Keystrokes of one field on one component make one entry.
        EXPECT_EQ(Entrees(), entrees + (c.annulation ? 1 : 0));
        if (c.annulation) {
            // The kind has to be read before the undo, which takes the entry away.
            EXPECT_EQ(document->m_pAction->DernierType(), c.annulation);
            ASSERT_GE(frame->AnnulerDerniereAction(1), 0);
            // The component is looked up again because the pointer may not survive the undo. The
            // old name is the right key even for the rename, which has just been undone.
            composant = Trouver(avant.nom);
            ASSERT_NE(composant, nullptr);
        } else if (c.modifie)
            composant->densite = avant.densite;  // a density edit has no undo entry
        // For rows that were refused there is nothing to undo, so this also checks that the
        // refused text changed no other property.
        const EtatComposant apres = Etat(*composant);
        EXPECT_TRUE(apres == avant)
            << apres.nom << "|" << apres.notes << "|" << apres.densite << "|" << apres.materiau
            << "|" << apres.couleur << "|" << apres.placement.size() << " vs " << avant.nom << "|"
            << avant.notes << "|" << avant.densite << "|" << avant.materiau << "|" << avant.couleur
            << "|" << avant.placement.size();
    }
    // The rename also renamed the tree item, and undo gave the old text back.
    EXPECT_EQ(Arbre().GetItemText(CArbreModeleWx::Item(Trouver("Caisson")->itemArbre)), "Caisson");
}

TEST_F(EditionTest, FocusOfTheBarFieldsIsTracked) {
    ConstruireModele();
    Ouvrir();
    for (int id : {Champ::Nom, Champ::Notes, Champ::Densite, Champ::X, Champ::Y, Champ::Z,
                   Champ::Longitude, Champ::LatitudeX, Champ::LatitudeY}) {
        // The focus events are built by hand and sent to the field's handler, so the test does not
        // depend on the display giving the window the real focus.
        wxFocusEvent entree(wxEVT_SET_FOCUS, id);
        entree.SetEventObject(Champ(id));
        Champ(id)->GetEventHandler()->ProcessEvent(entree);
        EXPECT_EQ(frame->ChampFocalise(), id);
        wxFocusEvent sortie(wxEVT_KILL_FOCUS, id);
        sortie.SetEventObject(Champ(id));
        Champ(id)->GetEventHandler()->ProcessEvent(sortie);
        // -1 means that no field has the focus. Checking it after each field keeps one field's id
        // from passing for the next one's.
        EXPECT_EQ(frame->ChampFocalise(), -1);
    }
}

namespace {

// Sends one spin event straight to the button's handler, without moving the control's own
// position. It also works on a component whose angle fields are disabled, which later tests use.
void Spin(CMainFrame& frame, int id, bool haut) {
    auto* spin = wxDynamicCast(frame.FindWindow(id), wxSpinButton);
    ASSERT_NE(spin, nullptr);
    wxSpinEvent e(haut ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, id);
    e.SetEventObject(spin);
    spin->GetEventHandler()->ProcessEvent(e);
}

}  // namespace

TEST_F(EditionTest, SpinButtonsStepAndWrapTheAngles) {
    ConstruireModele();
    Ouvrir();
    Selectionner("Caisson");
    CComposant* boite = Trouver("Caisson");
    struct Cas {
        int spin;
        int32_t code;  // placement of the angle
        int indice;    // in GetPlacementSimple's order
        double depart;
        bool haut;
        int attendu;
    };
    // The angle is first rounded to a whole degree, halves away from zero, and then stepped: 10.4
    // becomes 10 then 11, 10.5 becomes 11 then 12, and -10.5 becomes -11 then -10. The result
    // stays above -180 and up to 180 included: 180 plus 1 gives -179, and -179 minus 1 gives 180,
    // not -180.
    const Cas cas[] = {
        {Champ::SpinLongitude, CComposant::PlacementRZ, 3, 180, true, -179},
        {Champ::SpinLongitude, CComposant::PlacementRZ, 3, -179, false, 180},
        {Champ::SpinLatitudeX, CComposant::PlacementRX, 4, 10.4, true, 11},
        {Champ::SpinLatitudeX, CComposant::PlacementRX, 4, 10.5, true, 12},
        {Champ::SpinLatitudeY, CComposant::PlacementRY, 5, -10.5, true, -10},
        {Champ::SpinLatitudeY, CComposant::PlacementRY, 5, 0, false, -1},
    };
    // Text fields in the order of the placement indices 3 to 5, hence the "indice - 3" below.
    const int paire[3] = {Champ::Longitude, Champ::LatitudeX, Champ::LatitudeY};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.spin) + " from " + Nombre(c.depart));
        // The starting angle is set on the component directly, before the entries are counted, so
        // the one new entry is that of the spin.
        boite->SetTransformationSimple(c.depart, c.code);
        const int entrees = Entrees();
        Spin(*frame, c.spin, c.haut);
        EXPECT_EQ(Placement(*boite, c.indice), c.attendu);
        EXPECT_EQ(TexteChamp(paire[c.indice - 3]), std::to_string(c.attendu));
        EXPECT_EQ(Entrees(), entrees + 1);
        // Spins have undo kinds of their own, 607 to 609, distinct from the 601 to 603 of angles
        // typed in the fields.
        EXPECT_EQ(document->m_pAction->DernierType(), c.spin == Champ::SpinLatitudeX   ? 607
                                                      : c.spin == Champ::SpinLatitudeY ? 608
                                                                                       : 609);
        ASSERT_GE(frame->AnnulerDerniereAction(1), 0);
        boite = Trouver("Caisson");
        // Undo must return to the unrounded start, 10.4 and not 10. The tolerance leaves room for
        // floating-point error in the stored placement.
        EXPECT_NEAR(Placement(*boite, c.indice), c.depart, 1e-9);
    }
    // Rounding the angles goes through the fields' handlers, which store the whole degrees.
    boite->SetTransformationSimple(30.4, CComposant::PlacementRZ);
    // -12.6 tells rounding from truncation: the nearest degree is -13, while cutting the decimals
    // would give -12.
    boite->SetTransformationSimple(-12.6, CComposant::PlacementRX);
    frame->ArrondirAngles();
    EXPECT_EQ(Placement(*boite, 3), 30);
    EXPECT_EQ(Placement(*boite, 4), -13);
    EXPECT_EQ(TexteChamp(Champ::Longitude), "30");

    // A step of 0 does nothing at all.
    const size_t journal = Journal().size();
    const int entrees = Entrees();
    frame->OnDeltaposSpin(Champ::SpinLongitude, 0);
    EXPECT_EQ(Journal().size(), journal);
    EXPECT_EQ(Entrees(), entrees);
}

// The angle spins as GTK drives them on a click (the toolkit's own step of the control, its
// position compared with the one it recorded): every click is one step and one journal line,
// in the direction clicked, and the model is marked modified.
TEST_F(EditionTest, ClicksOnTheRealAngleSpinStepOnceEach) {
    using Pas = void (*)(void*, int, double);  // gtk_spin_button_spin(button, GTK_SPIN_STEP_*, 0)
    // The function is looked up by name in the libraries already loaded, so no GTK header is
    // needed. The result is null if GTK is not among them.
    const auto pas = reinterpret_cast<Pas>(dlsym(RTLD_DEFAULT, "gtk_spin_button_spin"));
    ASSERT_NE(pas, nullptr);
    ConstruireModele();
    Ouvrir();
    Selectionner("Caisson");
    CComposant* boite = Trouver("Caisson");
    boite->SetTransformationSimple(10, CComposant::PlacementRX);
    auto* spin = wxDynamicCast(frame->FindWindow(Champ::SpinLatitudeX), wxSpinButton);
    ASSERT_NE(spin, nullptr);
    // The expected angles build on one another from 10. The list turns round twice, at 13 and at
    // 11, because a direction worked out from a stale recorded position would go wrong just there.
    const struct {
        bool haut;
        int attendu;
    } clics[] = {{true, 11}, {true, 12}, {true, 13}, {false, 12}, {false, 11}, {true, 12}};
    for (const auto& c : clics) {
        SCOPED_TRACE(c.attendu);
        const size_t journal = Journal().size();
        // Cleared for each click, so that every one of them has to set the flag itself.
        document->SetModifiedFlag(false);
        // 0 is GTK's step forward and 1 its step backward. An increment of 0 means the step
        // configured in the control.
        pas(spin->GetHandle(), c.haut ? 0 : 1, 0.0);
        Patienter(0.05);
        EXPECT_EQ(Placement(*boite, 4), c.attendu);
        EXPECT_EQ(TexteChamp(Champ::LatitudeX), std::to_string(c.attendu));
        // Exactly one more line: a click handled twice would show here even if the angle came out
        // right.
        EXPECT_EQ(Journal().size(), journal + 1);
        EXPECT_TRUE(document->IsModified());
    }
}

TEST_F(EditionTest, DetectorsAndPlacementsNotSimpleKeepTheirPlacement) {
    ConstruireModele();
    auto detecteur = std::make_unique<CComposant>(CComposant::Detecteur, 0, "Capteur");
    // The detector's position is in its x member and its list of transformations stays empty,
    // unlike the components whose placement is read with GetPlacementSimple.
    detecteur->x = 4;
    // The test goes on with the pointer returned by the insertion, not with the local one handed
    // over.
    CComposant* d = Trouver("E2")->InsererEnfant(1, detecteur);
    ASSERT_NE(d, nullptr);
    // A reflection is not a simple placement.
    Trouver("Tube")->InsererTransformation(
        0, CTransformation(CTransformation::Reflexion, 1, 0, 0, 0, 0, 0, 0));
    Ouvrir();

    Selectionner("Capteur");
    // A detector can be moved but not turned, so the position stays editable while the angle is
    // greyed out.
    EXPECT_TRUE(Champ(Champ::X)->IsEnabled());
    EXPECT_FALSE(Champ(Champ::Longitude)->IsEnabled());
    const size_t journal = Journal().size();
    const int entrees = Entrees();
    Spin(*frame, Champ::SpinLongitude, true);
    // Logged and recorded, nothing changed.
    EXPECT_EQ(Journal().size(), journal + 1);
    EXPECT_EQ(Entrees(), entrees + 1);
    // The spin passed through the journal and the undo list, but it must neither move the detector
    // nor give it a transformation.
    EXPECT_EQ(d->x, 4);
    EXPECT_TRUE(d->transformations.empty());

    Selectionner("Tube");
    for (int id :
         {Champ::X, Champ::Y, Champ::Z, Champ::Longitude, Champ::LatitudeX, Champ::LatitudeY}) {
        // With a reflection in the list there are no six simple values to show, so the fields are
        // disabled and read zero rather than a wrong placement.
        EXPECT_FALSE(Champ(id)->IsEnabled()) << id;
        EXPECT_EQ(TexteChamp(id), "0.00") << id;
    }
    CComposant* tube = Trouver("Tube");
    // Comparing the serialised bytes catches a change in anything that the record stores, not just
    // in the angle that was spun.
    const std::vector<uint8_t> avant = Enregistrement(*tube);
    Spin(*frame, Champ::SpinLatitudeX, true);
    EXPECT_EQ(Enregistrement(*tube), avant);
}

TEST_F(EditionTest, MaterialComboSetsTheMaterialAndTheDensityOfTheEntrysNumber) {
    ConstruireModele();
    Ouvrir();
    auto* combo = wxDynamicCast(frame->FindWindow(Champ::Materiau), wxChoice);
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 3u);
    const CMateriau* aluminium = document->m_pMateriaux->GetMateriau(1);
    // An entry shows the material's name, followed by a space and its comment when there is one.
    EXPECT_EQ(combo->GetString(1).utf8_string(),
              aluminium->commentaire.empty() ? aluminium->nom
                                             : aluminium->nom + " " + aluminium->commentaire);
    Selectionner("Caisson");
    CComposant* boite = Trouver("Caisson");
    // Plays the user's choice. SetSelection sends no event by itself, so the event is built by
    // hand, with the index that the handler may read from it.
    const auto choisir = [&](int i) {
        combo->SetSelection(i);
        wxCommandEvent e(wxEVT_CHOICE, Champ::Materiau);
        e.SetEventObject(combo);
        e.SetInt(i);
        combo->GetEventHandler()->ProcessEvent(e);
    };

    int entrees = Entrees();
    size_t journal = Journal().size();
    choisir(2);  // silicon
    EXPECT_EQ(boite->materiau, 2);
    // Choosing a material also overwrites the density, and the field must show the new value.
    EXPECT_DOUBLE_EQ(boite->densite, 2.33);
    EXPECT_EQ(TexteChamp(Champ::Densite), "2.330000");
    EXPECT_EQ(Entrees(), entrees + 1);
    EXPECT_EQ(document->m_pAction->DernierType(), 503);
    // Two codes for one choice: "9" for the material, then "12", the same code as a density typed
    // by hand.
    auto j = Journal();
    EXPECT_EQ(std::vector<std::string>(j.begin() + long(journal), j.end()),
              (std::vector<std::string>{"9", "12"}));

    // The same entry again on a component that is not the root: no entry, values set again.
    boite->densite = 9;
    // The density was changed behind the interface's back, so its return to 2.33 shows that the
    // choice was applied again although nothing was recorded.
    entrees = Entrees();
    choisir(2);
    EXPECT_EQ(Entrees(), entrees);
    EXPECT_DOUBLE_EQ(boite->densite, 2.33);

    // The list changed order since the combo was filled: the entry's number decides.
    auto& liste = document->m_pMateriaux->materiaux;
    // The combo is not refilled after this swap, so its index 1 and the list's index 1 now stand
    // for different materials.
    std::swap(liste[1], liste[2]);
    choisir(1);  // the entry of aluminium, now at index 2 of the list
    // Using the combo's index on the list would have given material 2 and 2.33 here.
    EXPECT_EQ(boite->materiau, 1);
    EXPECT_DOUBLE_EQ(boite->densite, 2.7);

    // On the root, the same entry still records.
    Selectionner(document->m_pRacine);
    entrees = Entrees();
    // The combo may show no selection for the root, in which case GetSelection is negative. Entry
    // 1 is then used.
    const int index = combo->GetSelection() < 0 ? 1 : combo->GetSelection();
    choisir(index);
    choisir(index);
    // Both choices record, the second being an exact repeat, whereas the same repeat on Caisson
    // added nothing.
    EXPECT_EQ(Entrees(), entrees + 2);
}

TEST_F(EditionTest, ColourButtonAppliesTheChosenColourAndCancelChangesNothing) {
    ConstruireModele();
    Ouvrir();
    Selectionner("Tube");
    CComposant* tube = Trouver("Tube");
    const int32_t avant = tube->couleur;
    document->SetModifiedFlag(false);
    const int entrees = Entrees();
    // This function stands in for the colour dialog, so the test never blocks on a window.
    // Returning false is a cancel.
    frame->choixCouleur = [](std::uint32_t&) { return false; };
    wxCommandEvent clic(wxEVT_BUTTON, Champ::Couleur);
    frame->FindWindow(Champ::Couleur)->GetEventHandler()->ProcessEvent(clic);
    EXPECT_EQ(tube->couleur, avant);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(Entrees(), entrees);
    int32_t registre = 0;
    // A cancel must not store a colour either. The value has to be absent from the registry before
    // the test for this check to hold.
    EXPECT_FALSE(RegistreLireOctets(cleRegistreApplication, "couleur", &registre, sizeof registre));

    // The colour comes back through the reference, and returning true confirms it.
    frame->choixCouleur = [](std::uint32_t& c) {
        c = 0x3366CC;
        return true;
    };
    frame->FindWindow(Champ::Couleur)->GetEventHandler()->ProcessEvent(clic);
    EXPECT_EQ(tube->couleur, 0x3366CC);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->m_pAction->DernierType(), 511);
    ASSERT_TRUE(RegistreLireOctets(cleRegistreApplication, "couleur", &registre, sizeof registre));
    // The accepted colour is stored in the registry as well as applied to the component.
    EXPECT_EQ(registre, 0x3366CC);
    EXPECT_EQ(wxDynamicCast(frame->FindWindow(Champ::Couleur), CBoutonCouleur)->GetCouleur(),
              0x3366CCu);
    ASSERT_GE(frame->AnnulerDerniereAction(1), 0);
    // Undo gives the component its old colour back. The tube is looked up again, as after the
    // other undos.
    EXPECT_EQ(Trouver("Tube")->couleur, avant);
}

TEST_F(EditionTest, DisplayModesChangeTheSelectionAndItsElement) {
    ConstruireModele();
    Ouvrir();
    Selectionner("Caisson");
    CComposant* boite = Trouver("Caisson");
    CComposant* e1 = Trouver("E1");
    // The propagation checked below goes through the element's main child, so the model must have
    // one.
    ASSERT_GE(e1->indexEnfantPrincipal, 0);

    // The mode already set changes nothing.
    document->SetModifiedFlag(false);
    ASSERT_TRUE(frame->ExecuterCommande(Commande::ModePlein));
    EXPECT_FALSE(document->IsModified());
    int32_t registre = 0;
    // Nothing is stored for a mode that is already set. This also makes the successful read after
    // the change of mode meaningful.
    EXPECT_FALSE(
        RegistreLireOctets(cleRegistreApplication, "affichage", &registre, sizeof registre));

    // Contours on the element's solid: the element and its void as well.
    ASSERT_TRUE(frame->ExecuterCommande(Commande::ModeContours));
    EXPECT_EQ(boite->modeAffichage, CComposant::AffichageContours);
    EXPECT_EQ(Trouver("Creux")->modeAffichage, CComposant::AffichageContours);
    EXPECT_EQ(e1->GetModeAffichage(), CComposant::AffichageContours);
    EXPECT_TRUE(document->IsModified());
    ASSERT_TRUE(
        RegistreLireOctets(cleRegistreApplication, "affichage", &registre, sizeof registre));
    EXPECT_EQ(registre, CComposant::AffichageContours);
    // The mode buttons exclude one another: the new one is down and the former one is up.
    EXPECT_TRUE(
        wxDynamicCast(frame->FindWindow(Commande::ModeContours), wxToggleButton)->GetValue());
    EXPECT_FALSE(wxDynamicCast(frame->FindWindow(Commande::ModePlein), wxToggleButton)->GetValue());

    // Hidden, then shown again: the visible bounds are recomputed and the highlight starts.
    Selectionner("Tube");
    CComposant* tube = Trouver("Tube");
    ASSERT_TRUE(frame->ExecuterCommande(Commande::ModeCache));
    EXPECT_EQ(tube->modeAffichage, CComposant::AffichageCache);
    // The timer and the flag are reset by hand, so that finding them on afterwards can only come
    // from the command that shows the tube again.
    frame->MinuterieSurbrillance().Stop();
    document->m_bSurbrillance = 0;
    // Both corners are put on one far point, giving an extent of 0 in z. The 40 expected below can
    // therefore be reached only if the bounds are computed anew.
    tube->boiteMin = tube->boiteMax = CDPoint(1e9, 1e9, 1e9);
    ASSERT_TRUE(frame->ExecuterCommande(Commande::ModePlein));
    EXPECT_EQ(tube->modeAffichage, CComposant::AffichagePlein);
    EXPECT_EQ(document->m_bSurbrillance, 1);
    EXPECT_TRUE(frame->MinuterieSurbrillance().IsRunning());
    EXPECT_NEAR(tube->boiteMax.z - tube->boiteMin.z, 40, 1e-6);

    // Transparency toggles without marking the model modified.
    document->SetModifiedFlag(false);
    // The same command switches both ways: the first call lowers the opacity to 0.35 and the
    // second brings it back to 1.
    ASSERT_TRUE(frame->ExecuterCommande(Champ::Transparent));
    EXPECT_DOUBLE_EQ(tube->opacite, 0.35);
    ASSERT_TRUE(frame->ExecuterCommande(Champ::Transparent));
    EXPECT_DOUBLE_EQ(tube->opacite, 1.0);
    EXPECT_FALSE(wxDynamicCast(frame->FindWindow(Champ::Transparent), wxCheckBox)->GetValue());
    EXPECT_FALSE(document->IsModified());
}

TEST_F(EditionTest, UpdateHandlersChangeNothing) {
    ConstruireModele();
    Ouvrir();
    Selectionner("Caisson");
    document->SetModifiedFlag(false);
    // Update handlers run over and over while the program is idle. One that touched the model
    // would mark it modified without any action by the user.
    for (int c : {Commande::Effacer, Commande::Couper, Commande::Coller, Commande::Dimensions,
                  Commande::Transformations, 32706}) {
        wxUpdateUIEvent e(IdFenetre(c));
        frame->ProcessWindowEvent(e);
    }
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(document->IsModified());
    // A fresh event is sent so that the handler's answer can be read from it.
    wxUpdateUIEvent effacer(IdFenetre(Commande::Effacer));
    frame->ProcessWindowEvent(effacer);
    EXPECT_TRUE(effacer.GetEnabled());
    Selectionner(document->m_pRacine);
    wxUpdateUIEvent racine(IdFenetre(Commande::Effacer));
    frame->ProcessWindowEvent(racine);
    // The root cannot be erased, so its command is greyed out, while Caisson's was enabled just
    // above.
    EXPECT_FALSE(racine.GetEnabled());
}
