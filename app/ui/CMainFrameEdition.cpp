// Editing the selected component from the dialog bars: name, notes, material and density,
// placement fields and their spin buttons, colour; the display, material and dimension
// commands; the transformation list. Every edit journals its code and records its undo entry
// before it changes the model.
#include "app/ui/CMainFrame.h"

#include <array>
#include <cmath>
#include <cstdint>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/treectrl.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CArbreModeleWx.h"
#include "app/ui/CBarresDialogue.h"
#include "app/ui/CommandesCadre.h"
#include "app/ui/DialoguesComposant.h"
#include "app/ui/ValeursDimensions.h"
#include "foundation/Application.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "platform/Registre.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "ray_query/CBoitesEnglobantes.h"

namespace {

// The field's number; strtod in the C locale, so text that is not a number reads as 0.
double ValeurChamp(const wxTextCtrl* champ) {
    return champ ? TexteEnDouble(champ->GetValue().utf8_string().c_str(), nullptr) : 0.0;
}

struct ChampPlacement {
    // The rows are filled by position and the first three members are all int, so swapping two of
    // them would still compile and would mix up control, journal code and undo kind. The row for X
    // reads: journal code 13, undo kind 604, label text 34778, placement PlacementTX.
    int champ, code, annulation;
    unsigned libelle;
    int32_t placement;
};

// 1020, 1021, 1022, 1017, 2916, 1015: journal code, undo kind and label, placement code.
const ChampPlacement* Placement(int champ) {
    static const ChampPlacement table[] = {
        {Champ::X, 13, 604, 34778, CComposant::PlacementTX},
        {Champ::Y, 14, 605, 34779, CComposant::PlacementTY},
        {Champ::Z, 15, 606, 34780, CComposant::PlacementTZ},
        {Champ::LatitudeX, 16, 601, 34782, CComposant::PlacementRX},
        {Champ::LatitudeY, 17, 602, 34783, CComposant::PlacementRY},
        {Champ::Longitude, 18, 603, 34784, CComposant::PlacementRZ},
    };
    for (const ChampPlacement& p : table)
        if (p.champ == champ) return &p;
    // Null tells OnChangePlacement that the control is not a placement field, and it then does
    // nothing.
    return nullptr;
}

struct SpinAngle {
    // Here spin is the control clicked and champ the text field that shows its angle. The spins
    // have journal codes and undo kinds of their own, distinct from typing in the same field: 19
    // and 607 against 16 and 601 for LatitudeX.
    int spin, champ, code, annulation;
    unsigned libelle;
    int32_t placement;
};

const SpinAngle* Spin(int spin) {
    static const SpinAngle table[] = {
        {Champ::SpinLatitudeX, Champ::LatitudeX, 19, 607, 34794, CComposant::PlacementRX},
        {Champ::SpinLatitudeY, Champ::LatitudeY, 20, 608, 34795, CComposant::PlacementRY},
        {Champ::SpinLongitude, Champ::Longitude, 21, 609, 34796, CComposant::PlacementRZ},
    };
    for (const SpinAngle& s : table)
        if (s.spin == spin) return &s;
    return nullptr;
}

// One spin step d from angle a: the angle rounded half away from zero, moved to the next
// multiple of the step, wrapped by whole turns into -179..180.
int PasAngle(double a, int d) {
    const long r = std::lround(a);
    // Integer division does the stepping. With d = 1 and a = 44.6, r is 45 and n is 46; with d =
    // -1 the same angle gives 44.
    long n = d * ((r + d + d / 2) / d);
    // The count of turns comes from the distance past the limit: 180 stepped up gives 181, one
    // turn is taken off and the result is -179. Stepping down from -179 gives -180, which becomes
    // 180, so that half turn has a single form.
    if (n > 180) n -= 360 * (long(std::floor((n - 181) / 360.0)) + 1);
    else if (n <= -180) n += 360 * (long(std::floor((-180 - n) / 360.0)) + 1);
    return int(n);
}

}  // namespace

wxTextCtrl* CMainFrame::ChampBarre(int id) const {
    // The three bars are searched in turn. A bar that does not exist is passed over, and a control
    // that is not a text field gives null from the cast. The result can therefore be null, and
    // callers test it.
    for (CBarreDialogue* b : {barreNom, barreMateriau, barrePlacement})
        if (b != nullptr)
            if (auto* t = wxDynamicCast(b->FindWindow(id), wxTextCtrl)) return t;
    return nullptr;
}

void CMainFrame::CommandesEdition() {
    // The bar controls report as commands of their own numbers; a registered number is also
    // what enables the control (CMainFrame::SurMiseAJour).
    AjouterCommande(Champ::Nom, [this] { OnChangeEditNom(); });
    AjouterCommande(Champ::Notes, [this] { OnChangeEditNotes(); });
    AjouterCommande(Champ::Densite, [this] { OnChangeEditDensite(); });
    AjouterCommande(Champ::Materiau, [this] { OnSelChangeComboMat(); });
    for (int id :
         {Champ::X, Champ::Y, Champ::Z, Champ::Longitude, Champ::LatitudeX, Champ::LatitudeY})
        AjouterCommande(id, [this, id] { OnChangePlacement(id); });
    // The functions are empty on purpose: the registration only enables the spins. Their work is
    // done by the wxEVT_SPIN_UP and wxEVT_SPIN_DOWN handlers bound at the end of this method.
    for (int id : {Champ::SpinLongitude, Champ::SpinLatitudeX, Champ::SpinLatitudeY})
        AjouterCommande(id, [] {});
    AjouterCommande(Champ::Couleur, [this] { OnCouleur(); });
    AjouterCommande(Commande::ModePlein, [this] { OnModeAffichage(CComposant::AffichagePlein); });
    AjouterCommande(Commande::ModeContours,
                    [this] { OnModeAffichage(CComposant::AffichageContours); });
    AjouterCommande(Commande::ModeCache, [this] { OnModeAffichage(CComposant::AffichageCache); });
    AjouterCommande(Champ::Transparent, [this] { OnRadioTransparent(); });
    AjouterCommande(Champ::TranslationManuelle, [this] {
        // Without a document nothing can be journalled, but the choice of mode still changes.
        if (document != nullptr) Journaliser(111);
        ChoisirModePlacement(Champ::TranslationManuelle);
    });
    AjouterCommande(Champ::RotationManuelle, [this] {
        if (document != nullptr) Journaliser(112);
        ChoisirModePlacement(Champ::RotationManuelle);
    });
    AjouterCommande(32802, [this] { OnPositionSelection(); });

    AjouterCommande(Champ::BoutonMateriaux, [this] { OnChangeMateriaux(); });
    misesAJour[Champ::BoutonMateriaux] = [this](wxUpdateUIEvent& e) {
        // The dialogs are functions held in a shared table; an empty one converts to false and
        // leaves the button greyed.
        e.Enable(document != nullptr && bool(DialoguesDuComposant().materiaux));
    };
    AjouterCommande(Commande::Dimensions, [this] { OnDimensions(); });
    misesAJour[Commande::Dimensions] = [this](wxUpdateUIEvent& e) {
        CComposant* c = document ? document->m_pComposantSelectionne : nullptr;
        // The document's selection comes first, the frame's own selected component second.
        if (c == nullptr) c = ComposantSelectionne();
        if (c == nullptr) return;  // the state stays as it was
        const DialoguesComposant& d = DialoguesDuComposant();
        if (c->EstSolideCAO())
            // A CAD solid with its kernel shape is re-meshed by the tessellation dialog.
            e.Enable(c->formeValide && bool(d.tesselation));
        else if (c->EstFeuille()) e.Enable(!c->EstDetecteur() && bool(d.dimensions));
        else
            e.Enable(c->type == CComposant::Element && c->indexEnfantPrincipal >= 0 &&
                     c->NbEnfants() >= 2 && bool(d.tesselation));
    };
    AjouterCommande(Commande::Transformations, [this] { OnTransformations(); });
    misesAJour[Commande::Transformations] = [this](wxUpdateUIEvent& e) {
        CComposant* c = document ? document->m_pComposantSelectionne : nullptr;
        e.Enable(c != nullptr && !c->EstDetecteur() &&
                 bool(DialoguesDuComposant().transformations));
    };

    // Notifications of the bar controls.
    const auto texte = [this](wxCommandEvent& e) {
        // The identifier is looked up as it is, without the conversion SurMenu makes, because
        // these controls carry their Champ or Commande number as window identifier, as the Bind
        // calls below show.
        const auto c = commandes.find(e.GetId());
        if (c != commandes.end()) c->second();
    };
    for (int id : {Champ::Nom, Champ::Notes, Champ::Densite, Champ::X, Champ::Y, Champ::Z,
                   Champ::Longitude, Champ::LatitudeX, Champ::LatitudeY})
        Bind(wxEVT_TEXT, texte, id);
    Bind(wxEVT_CHOICE, texte, Champ::Materiau);
    for (int id : {Champ::Couleur, Champ::BoutonMateriaux}) Bind(wxEVT_BUTTON, texte, id);
    for (int id : {Commande::ModePlein, Commande::ModeContours, Commande::ModeCache,
                   Champ::TranslationManuelle, Champ::RotationManuelle})
        Bind(wxEVT_TOGGLEBUTTON, texte, id);
    Bind(wxEVT_CHECKBOX, texte, Champ::Transparent);
    for (int id : {Champ::SpinLongitude, Champ::SpinLatitudeX, Champ::SpinLatitudeY}) {
        Bind(
            wxEVT_SPIN_UP, [this](wxSpinEvent& e) { OnDeltaposSpin(e.GetId(), 1); }, id);
        Bind(
            wxEVT_SPIN_DOWN, [this](wxSpinEvent& e) { OnDeltaposSpin(e.GetId(), -1); }, id);
    }
}

void CMainFrame::LierChampsBarres() {
    // The focused field, for copy and paste of text.
    for (int id : {Champ::Nom, Champ::Notes, Champ::Densite, Champ::Longitude, Champ::LatitudeX,
                   Champ::X, Champ::Y, Champ::Z, Champ::LatitudeY})
        if (wxTextCtrl* t = ChampBarre(id)) {
            t->Bind(wxEVT_SET_FOCUS, [this, id](wxFocusEvent& e) {
                champFocalise = id;
                // Skip lets the text control handle the focus change too; without it the caret
                // might not appear.
                e.Skip();
            });
            t->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
                // -1 means that no bar field has the focus.
                champFocalise = -1;
                e.Skip();
            });
        }
}

// --- Field handlers ---------------------------------------------------------------------------

void CMainFrame::OnChangeEditNom() {
    // remplissage is raised while the frame itself fills the fields, so that its own writes are
    // not taken for the user's edits.
    if (remplissage || !arbreModele || document == nullptr) return;
    Journaliser(10);
    const wxTreeItemId item = arbreModele->Controle()->GetSelection();
    // The component comes from the tree's selection, not from the document's selected component as
    // in the density, material and placement handlers.
    CComposant* c = item.IsOk() ? arbreModele->Composant(item) : nullptr;
    wxTextCtrl* champ = ChampBarre(Champ::Nom);
    if (c == nullptr || champ == nullptr) return;
    const std::string texte = champ->GetValue().utf8_string();
    // The same text leaves no undo entry and does not mark the document modified.
    if (texte == c->nom) return;
    // Recorded before the assignment, so both the saved state and the label still hold the old
    // name.
    EnregistrerAnnulation(c, 505, Texte(34032) + ": " + c->nom);
    c->nom = texte;
    arbreModele->SetTexteElement(c->itemArbre, texte);
    document->SetModifiedFlag(true);
}

void CMainFrame::OnChangeEditNotes() {
    if (remplissage || !arbreModele || document == nullptr) return;
    const wxTreeItemId item = arbreModele->Controle()->GetSelection();
    CComposant* c = item.IsOk() ? arbreModele->Composant(item) : nullptr;
    wxTextCtrl* champ = ChampBarre(Champ::Notes);
    if (c == nullptr || c->type < 0 || champ == nullptr) return;
    const std::string texte = champ->GetValue().utf8_string();
    if (texte == c->commentaire) return;
    // Journalled only once the text is known to differ, unlike the name, whose code is written at
    // each notification.
    Journaliser(11);
    EnregistrerAnnulation(c, 505, Texte(36158) + ": " + c->nom);
    c->commentaire = texte;
    document->SetModifiedFlag(true);
}

void CMainFrame::OnChangeEditDensite() {
    if (remplissage || document == nullptr) return;
    Journaliser(12);
    CComposant* c = document->m_pComposantSelectionne;
    if (c == nullptr) return;
    // A density that is not a finite, non-negative number waits until the text holds one.
    const double d = ValeurChamp(ChampBarre(Champ::Densite));
    // A text such as "-1" or "1e999" leaves the density as it was, while "0" is accepted.
    if (!std::isfinite(d) || d < 0) return;
    c->SetDensite(d);
    document->SetModifiedFlag(true);
}

void CMainFrame::OnSelChangeComboMat() {
    if (remplissage || document == nullptr) return;
    Journaliser(9);
    CComposant* c = document->m_pComposantSelectionne;
    if (c == nullptr) return;
    auto* combo = barreMateriau
                      ? wxDynamicCast(barreMateriau->FindWindow(Champ::Materiau), wxChoice)
                      : nullptr;
    const int i = combo ? combo->GetSelection() : wxNOT_FOUND;
    if (i != wxNOT_FOUND) {
        // The entry's client data holds the material number, put there by OnRafraichirListeMats.
        // The position in the list is not that number and must not be stored in its place.
        const auto n =
            static_cast<int32_t>(reinterpret_cast<intptr_t>(combo->GetClientData(unsigned(i))));
        // Choosing the same material again adds no undo entry, except on the root component, which
        // gets one each time.
        if (n != c->materiau || c == document->m_pRacine)
            EnregistrerAnnulation(c, 503, Texte(34013) + ":" + c->nom);
        c->SetMateriau(n);
        // The density of the material that the entry names, whatever its place in the list.
        CListeMateriaux* liste = document->m_pMateriaux.get();
        // -1 stands for both no list and a number not found; the density is then left alone.
        const int index = liste ? liste->RechercherNumero(n) : -1;
        if (CMateriau* m = index >= 0 ? liste->GetMateriau(index) : nullptr) {
            c->SetDensite(m->densite);
            // SetValue sends a text event, so OnChangeEditDensite runs from here, journals its own
            // code and stores the density as read back from the field.
            if (wxTextCtrl* densite = ChampBarre(Champ::Densite))
                densite->SetValue(wxString::FromUTF8(Format("%f", m->densite)));
        }
        MettreAJourVues(3);
    }
    document->SetModifiedFlag(true);
}

void CMainFrame::OnChangePlacement(int id) {
    const ChampPlacement* p = Placement(id);
    if (p == nullptr || remplissage || document == nullptr) return;
    CComposant* c = document->m_pComposantSelectionne;
    if (c == nullptr) return;
    Journaliser(p->code);
    // A number that is not finite (inf, nan, 1e999) is not applied; other text reads as 0.
    const double v = ValeurChamp(ChampBarre(id));
    // Tested after the journal entry but before the undo entry, so a refused number leaves no undo
    // step that changes nothing.
    if (!std::isfinite(v)) return;
    EnregistrerAnnulation(c, p->annulation, Texte(p->libelle) + c->nom);
    c->SetTransformationSimple(v, p->placement);
    document->SetModifiedFlag(true);
    recentrer = true;
    MettreAJourVues(3);
}

void CMainFrame::OnDeltaposSpin(int id, int d) {
    const SpinAngle* s = Spin(id);
    // The spin goes back to the middle of its range, so that its own wrap never turns a step up
    // into a step down; once its handler has returned, since the control records the position
    // it reported after the handler and would take the next click for no step, or the reverse.
    if (barrePlacement)
        CallAfter([this, id] {
            // The bar and the spin are looked up again when the deferred call runs, since either
            // may be gone by then. The request is queued before the tests below, so the spin is
            // centred even when no component is selected.
            if (auto* spin = barrePlacement
                                 ? wxDynamicCast(barrePlacement->FindWindow(id), wxSpinButton)
                                 : nullptr)
                spin->SetValue(0);
        });
    if (s == nullptr || d == 0 || document == nullptr) return;
    CComposant* c = document->m_pComposantSelectionne;
    if (c == nullptr) return;
    Journaliser(s->code);
    EnregistrerAnnulation(c, s->annulation, Texte(s->libelle) + c->nom);
    if (c->EstDetecteur()) return;
    double angles[3] = {0, 0, 0};  // about Z, X, Y
    // The translations are not wanted, so their pointers are null. A placement that cannot be
    // given as simple values returns false, and the angle is left as it is.
    if (!c->GetPlacementSimple(nullptr, nullptr, nullptr, &angles[0], &angles[1], &angles[2]))
        return;
    const double a = s->placement == CComposant::PlacementRZ   ? angles[0]
                     : s->placement == CComposant::PlacementRX ? angles[1]
                                                               : angles[2];
    const int nouveau = PasAngle(a, d);
    c->SetTransformationSimple(nouveau, s->placement);
    // ChangeValue sends no text event and remplissage blocks the handlers as well, so
    // OnChangePlacement does not record a second undo entry for the same step.
    remplissage = true;
    if (wxTextCtrl* champ = ChampBarre(s->champ))
        champ->ChangeValue(wxString::Format("%d", nouveau));
    remplissage = false;
    document->SetModifiedFlag(true);
    recentrer = true;
    MettreAJourVues(3);
}

void CMainFrame::OnCouleur() {
    if (document == nullptr) return;
    Journaliser(22);
    CComposant* c = document->m_pComposantSelectionne;
    if (c == nullptr) return;
    std::uint32_t couleur = boutonCouleur ? boutonCouleur->GetCouleur() : couleurCourante;
    bool ok = false;
    // When choixCouleur is set it replaces the dialog. Either one writes the choice into couleur
    // and returns false on cancel, which leaves the model, the button and the registry untouched.
    if (choixCouleur) ok = choixCouleur(couleur);
    else ok = ChoisirCouleurDialogue(this, couleur);
    if (!ok) return;
    // Keeps the lower 24 bits, 0xFF102030 becoming 0x102030 for instance, so the conversions to
    // int32_t below cannot give a negative number.
    couleur &= 0xFFFFFF;
    EnregistrerAnnulation(c, 511, Texte(34785) + c->nom);
    couleurCourante = couleur;
    if (boutonCouleur) boutonCouleur->SetCouleur(couleur);
    c->SetCouleur(int32_t(couleur));
    const int32_t valeur = int32_t(couleur);
    RegistreEcrireOctets(cleRegistreApplication, "couleur", &valeur, sizeof valeur);
    document->SetModifiedFlag(true);
    MettreAJourVues(3);
}

// --- Fields written by the frame ----------------------------------------------------------------

void CMainFrame::AfficherPositionSelection(CComposant* c) {
    if (c == nullptr || barrePlacement == nullptr) return;
    double v[6] = {0, 0, 0, 0, 0, 0};  // x, y, z, about Z, X, Y
    const bool simple = c->GetPlacementSimple(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
    // Same order as v: the angle about Z comes first, so Longitude precedes the two latitudes.
    // Changing one list without the other would show an angle in the wrong field.
    const int ids[6] = {Champ::X,         Champ::Y,         Champ::Z,
                        Champ::Longitude, Champ::LatitudeX, Champ::LatitudeY};
    for (int i = 0; i < 6; ++i) {
        wxTextCtrl* champ = ChampBarre(ids[i]);
        if (champ == nullptr) continue;
        // A placement that is not simple greys all six fields and shows 0.00 in them. A detector
        // keeps its position editable but not its angles.
        champ->Enable(simple && (i < 3 || !c->EstDetecteur()));
        // Written without a text event, so the value shown, cut to six decimals, is not sent back
        // to the model by OnChangePlacement.
        champ->ChangeValue(wxString::FromUTF8(simple ? Format("%f", v[i]) : std::string("0.00")));
    }
}

void CMainFrame::ArrondirAngles() {
    CComposant* c = document ? document->m_pComposantSelectionne : nullptr;
    if (c == nullptr) return;
    double rz = 0, rx = 0, ry = 0;
    c->GetPlacementSimple(nullptr, nullptr, nullptr, &rz, &rx, &ry);
    // Each write runs its field handler, which stores the rounded angle.
    const std::pair<int, double> angles[3] = {
        {Champ::Longitude, rz}, {Champ::LatitudeX, rx}, {Champ::LatitudeY, ry}};
    for (const auto& [id, a] : angles)
        if (wxTextCtrl* champ = ChampBarre(id))
            champ->SetValue(wxString::FromUTF8(Format("%.0f", a)));
}

void CMainFrame::OnPositionSelection() {
    CComposant* c = document ? document->m_pComposantSelectionne : nullptr;
    if (c == nullptr) return;
    double x = 0, y = 0, z = 0;
    if (!c->GetPlacementSimple(&x, &y, &z, nullptr, nullptr, nullptr)) return;
    // Refreshes the three coordinates only; the angles and the enabled state of the fields stay as
    // they are.
    remplissage = true;
    const std::pair<int, double> positions[3] = {{Champ::X, x}, {Champ::Y, y}, {Champ::Z, z}};
    for (const auto& [id, v] : positions)
        if (wxTextCtrl* champ = ChampBarre(id))
            champ->ChangeValue(wxString::FromUTF8(Format("%f", v)));
    remplissage = false;
}

void CMainFrame::AfficherModeSelection(CComposant* c) {
    if (c == nullptr || barreAffichage == nullptr) return;
    // A mixed mode shows all three buttons pressed. Setting a toggle button or a check box from
    // code sends no event, so OnModeAffichage is not entered again from here.
    const int32_t mode = c->GetModeAffichage();
    const std::pair<int, int32_t> boutons[3] = {
        {Champ::ModeCache, CComposant::AffichageCache},
        {Champ::ModeContours, CComposant::AffichageContours},
        {Champ::ModePlein, CComposant::AffichagePlein}};
    for (const auto& [id, m] : boutons)
        if (auto* b = wxDynamicCast(barreAffichage->FindWindow(id), wxToggleButton))
            b->SetValue(mode == CComposant::AffichageMixte || mode == m);
    if (auto* t = wxDynamicCast(barreAffichage->FindWindow(Champ::Transparent), wxCheckBox))
        t->SetValue(c->opacite != 1.0);
}

// --- Display, material and dimension commands ------------------------------------------------

void CMainFrame::OnModeAffichage(int mode) {
    if (remplissage || document == nullptr) return;
    const int code = mode == CComposant::AffichagePlein      ? 23
                     : mode == CComposant::AffichageContours ? 24
                                                             : 25;
    Journaliser(code);
    CComposant* c = document->m_pComposantSelectionne;
    if (c == nullptr) return;
    // Kept before the change: it tells whether the click changes anything and, further down,
    // whether the component was hidden until now.
    const int32_t ancien = c->GetModeAffichage();
    if (ancien == mode) {
        // The button clicked flips its own state: it shows the mode again.
        AfficherModeSelection(c);
        return;
    }
    c->SetModeAffichage(mode);
    CComposant* p = c->parent;
    if (p != nullptr && p->type == CComposant::Element) {
        p->ActualiserModeAffichage();
        // The element's solid and its voids all take the mode of one of them.
        if (c->EstFeuille() && !c->EstDetecteur() && p->indexEnfantPrincipal >= 0)
            p->SetModeAffichage(mode);
    }
    const int32_t valeur = mode;
    RegistreEcrireOctets(cleRegistreApplication, "affichage", &valeur, sizeof valeur);
    // Only a component that leaves the hidden mode is highlighted. The new mode is already set at
    // this point, and the boxes are reset and the matrices updated before the visible box is
    // computed from them.
    if (ancien == CComposant::AffichageCache && mode != CComposant::AffichageCache &&
        document->m_pRacine != nullptr) {
        CComposant* racine = document->m_pRacine;
        CBoitesEnglobantes boites;
        boites.racine = racine;
        boites.Reinitialiser(racine, true);
        racine->MettreAJourMatrices();
        boites.CalculerBoiteVisible(CMatrice(), racine);
        document->m_bSurbrillance = 1;
        // One shot of 2500 ms, after which SurMinuterie clears the flag. Starting a timer that is
        // already running restarts it, so a second component shown in that time prolongs the
        // highlight.
        minuterieSurbrillance.Start(2500, wxTIMER_ONE_SHOT);
    }
    AfficherModeSelection(c);
    document->SetModifiedFlag(true);
    recentrer = true;
    MettreAJourVues(3);
}

void CMainFrame::OnRadioTransparent() {
    if (remplissage || document == nullptr) return;
    Journaliser(26);
    CComposant* c = document->m_pComposantSelectionne;
    if (c == nullptr) return;
    c->SetTransparent(c->opacite != 1.0);
    AfficherModeSelection(c);
    MettreAJourVues(3);
}

void CMainFrame::OnRafraichirListeMats() {
    if (document == nullptr) return;
    Journaliser(51);
    auto* combo = barreMateriau
                      ? wxDynamicCast(barreMateriau->FindWindow(Champ::Materiau), wxChoice)
                      : nullptr;
    if (!document->m_bModelePret || combo == nullptr) return;
    // Clearing also drops the current selection, so RemplirChampsSelection at the end has to fill
    // the fields again from the selected component.
    combo->Clear();
    if (CListeMateriaux* liste = document->m_pMateriaux.get())
        for (const CMateriau& m : liste->materiaux) {
            const std::string texte = m.commentaire.empty() ? m.nom : m.nom + " " + m.commentaire;
            // The number itself travels in the pointer, widened to intptr_t first. It points to
            // nothing, and the list neither owns nor frees it.
            combo->Append(wxString::FromUTF8(texte), reinterpret_cast<void*>(intptr_t(m.numero)));
        }
    RemplirChampsSelection();
}

void CMainFrame::RafraichirListeMateriaux() { OnRafraichirListeMats(); }

void CMainFrame::OnChangeMateriaux() {
    if (document == nullptr) return;
    Journaliser(49);
    if (!DialoguesDuComposant().materiaux) return;
    DialoguesDuComposant().materiaux(*this, *document);
    // The dialog's result is not looked at: the list is rebuilt each time, so materials added,
    // renamed or removed there show up at once.
    OnRafraichirListeMats();
}

void CMainFrame::OnDimensions() {
    if (document == nullptr) return;
    Journaliser(27);
    CComposant* n = document->m_pComposantSelectionne;
    if (n == nullptr || n->type > CComposant::Element) return;
    const DialoguesComposant& dialogues = DialoguesDuComposant();
    const int32_t t = n->type;
    // Elements and CAD solids get the tessellation dialog (a CAD solid only with its kernel
    // shape, which the re-meshing needs); detectors have no dialog: nothing is recorded for them.
    const bool element = t == CComposant::Element;
    const bool tesselation = element || n->EstSolideCAO();
    if (n->EstDetecteur() || (n->EstSolideCAO() && !n->formeValide) ||
        (tesselation ? !dialogues.tesselation : !dialogues.dimensions))
        return;
    const std::string libelle = Texte(34786) + n->nom;
    // Recorded before the dialog opens, while the component still has its old dimensions. The same
    // label and kind 502 are used again by the cancel branch at the end.
    EnregistrerAnnulation(n, 502, libelle);

    // The preview is drawn where N is, with its own copy of N's placement.
    CComposant* apercu = document->m_pApercu.get();
    if (apercu != nullptr) {
        // Emptied first, so nothing of an earlier preview is drawn with this placement. The
        // preview belongs to the document and is only borrowed here.
        apercu->Vider();
        n->CopierTransformations(apercu);
        document->m_bApercu = 1;
    }
    bool ok = false;
    if (tesselation) {
        // Only an element can arrive here without its shape, a CAD solid in that state having been
        // turned away above, so it is built before the dialog needs it.
        if (element && !n->formeValide) n->ConstruireFormeElement(true);
        const std::array<double, 3> tailles = {std::fabs(n->boiteMax.x - n->boiteMin.x),
                                               std::fabs(n->boiteMax.y - n->boiteMin.y),
                                               std::fabs(n->boiteMax.z - n->boiteMin.z)};
        ok = dialogues.tesselation(*this, *document, *n, tailles);
    } else {
        CValeursDimensions v;
        // The dialog knows one type per family, the one along X, and gets the axis apart. Any
        // other type is passed unchanged.
        v.type = CComposant::EstCylindre(t)          ? CComposant::CylindreX
                 : CComposant::EstCone(t)            ? CComposant::ConeX
                 : CComposant::EstPortionCylindre(t) ? CComposant::PortionCylindreX
                 : CComposant::EstPrisme(t)          ? CComposant::PrismeX
                                                     : t;
        // Counts on the X, Y and Z types of a family following one another: CylindreX gives 0 and
        // the next type gives 1. A type passed unchanged gives 0.
        v.axe = t - v.type;
        v.edition = true;
        v.dimensions = {n->dim1, n->dim2, n->dim3, n->dim4};
        v.epaisseur = n->epaisseur;
        v.plein = n->epaisseur <= 0;
        v.divisionsHauteur = n->nbDivisions1;
        v.divisionsCirconference = n->nbDivisions2;
        // At most three corners are copied, and fewer when the prism holds fewer, so neither array
        // is read or written past its end.
        for (size_t i = 0; i < 3 && i < n->coinsPrisme.size(); ++i)
            v.coins[i] = {n->coinsPrisme[i].x, n->coinsPrisme[i].y, n->coinsPrisme[i].z};
        // Has to follow the assignment of the four dimensions, which would otherwise put dim2
        // back.
        if (CComposant::EstPrisme(t)) v.dimensions[1] = 0;
        ok = dialogues.dimensions(*this, *document, n->parent, v);
        if (ok) AppliquerValeursDimensions(*n, v);
    }
    // Done on both outcomes and before the redraw, so the preview disappears after a cancel as
    // well.
    if (apercu != nullptr) {
        apercu->Vider();
        document->m_bApercu = 0;
    }
    MettreAJourVues(3);
    if (ok) {
        // The parent's mesh was made with the old dimensions, so it is marked to be built again.
        if (n->parent != nullptr) n->parent->etatMaillage = CComposant::MaillageARefaire;
        document->SetModifiedFlag(true);
        recentrer = true;
        MettreAJourVues(3);
    } else document->m_pAction->EnregistrerEtat(n, 502, libelle, true);
}

void CMainFrame::OnTransformations() {
    if (document == nullptr) return;
    Journaliser(28);
    CComposant* c = document->m_pComposantSelectionne;
    // Detectors have no transformation list.
    if (c == nullptr || c->EstDetecteur() || !DialoguesDuComposant().transformations) return;
    const std::string libelle = Texte(34797) + c->nom;
    EnregistrerAnnulation(c, 507, libelle);
    // Exact copies of the records, every value and unknown kinds included: Cancel gives back
    // the list as it was, whatever the dialog held on to.
    std::vector<CTransformation> sauvegarde;
    // The records are held through pointers, so each is copied by value; keeping the pointers
    // would follow whatever the dialog changes in place.
    for (const auto& t : c->transformations) sauvegarde.push_back(*t);
    // Raised during the dialog and until the position fields are refreshed, so that no bar field
    // handler takes these changes for typing.
    remplissage = true;
    const bool ok = DialoguesDuComposant().transformations(*this, *document, *c);
    if (!ok) {
        document->m_pAction->EnregistrerEtat(c, 507, libelle, true);
        while (c->NbTransformations() > 0) c->SupprimerTransformation(c->NbTransformations() - 1);
        // The list has been emptied from its end; inserting at 0, 1, 2 and so on gives the records
        // back their original order.
        for (size_t i = 0; i < sauvegarde.size(); ++i)
            c->InsererTransformation(int(i), sauvegarde[i]);
    }
    AfficherPositionSelection(c);
    remplissage = false;
    document->SetModifiedFlag(true);
    recentrer = true;
    MettreAJourVues(3);
}

void CMainFrame::ChoisirModePlacement(int bouton) {
    // A click on the active button turns the mode off, 0 meaning neither of them; a click on the
    // other one switches to it.
    modePlacement = modePlacement == bouton ? 0 : bouton;
    // Both buttons are written each time, because the one clicked has already flipped itself and
    // the other must come up when the mode changes.
    for (int id : {Champ::TranslationManuelle, Champ::RotationManuelle})
        if (auto* b = dynamic_cast<wxToggleButton*>(FindWindow(id)))
            b->SetValue(modePlacement == id);
}
