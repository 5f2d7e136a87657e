/*
 * Edits where a run's primaries start, working directly on m_saisie, which the caller fills before
 * ShowModal and reads after OK. ShowModal first calls OnInitDialog, which builds the tree and
 * shows the stored values. After that, text events parse numbers straight into m_saisie.source,
 * while the type, mode and direction handlers decide which controls are enabled. Choosing an
 * element in the tree writes its box centre into the position edits, and their text events store
 * it. SurOK parses the enabled edits again and closes the dialog only when ValiderSource returns
 * 0.
 */
#include "mc_runs/ui/CMCSourceDlg.h"

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/CMainFrame.h"
#include "controls/ui/BoutonsDialogue.h"
#include "controls/ui/ComboTree.h"
#include "mc_runs/ui/OutilsDialoguesMC.h"
#include "model/CComposant.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

using mc_ui::T;
using mc_ui::W;

namespace {

// The dialog now being shown, or null. ShowModal saves and restores the previous value, so nested
// dialogs unwind correctly.
CMCSourceDlg* courant = nullptr;

// Joins item texts into a path. The tree must be given this same string through SetSeparateur,
// because SelectionnerDansArbre builds its paths with it.
constexpr const char* kSeparateur = "*_/_*";
constexpr unsigned kPasUnNombre = 82518;

// Does nothing without a frame, a component, an item for that component or a model tree, so
// callers need no checks of their own.
void SelectionnerDansCadre(CMainFrame* cadre, CComposant* c) {
    if (cadre != nullptr && c != nullptr && c->itemArbre != nullptr &&
        cadre->ArbreModele() != nullptr)
        cadre->ArbreModele()->SelectionnerElement(c->itemArbre);
}

}  // namespace

CMCSourceDlg* CMCSourceDlg::Courant() { return courant; }

// Sets defaults for a dialog whose caller copies nothing in: type 3, no mode, a null direction,
// neither direction flag and a radius of 0.1.
CMCSourceDlg::CMCSourceDlg(wxWindow* parent, CComposant* racine)
    : wxDialog(parent, IDD, T(82580)), m_pRacine(racine) {
    m_saisie.source.types = {{false, false, false, false, false, false, true}};
    m_saisie.source.type = 3;
    m_saisie.source.mode = -1;
    m_saisie.source.direction = Vecteur(0, 0, 0);
    m_saisie.source.directions = {{false, false, false, false}};
    m_saisie.rayon = 0.1;

    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* grille = new wxFlexGridSizer(2, 6, 6);
    grille->AddGrowableCol(1);
    grille->Add(new wxStaticText(this, wxID_ANY, T(82581)), 0, wxALIGN_CENTER_VERTICAL);
    auto* type = new wxChoice(this, ID_TYPE);
    // The position in this list is the value stored in source.type, and AppliquerType switches on
    // it, so the order must not change.
    for (unsigned n : {34098u, 34016u, 34017u, 34099u}) type->Append(T(n));
    grille->Add(type, 0, wxEXPAND);
    grille->Add(new wxStaticText(this, wxID_ANY, T(82582)), 0, wxALIGN_CENTER_VERTICAL);
    grille->Add(new wxChoice(this, ID_MODE, wxDefaultPosition, wxSize(200, -1)), 0, wxEXPAND);
    grille->Add(new wxStaticText(this, ID_LABEL_ARBRE, T(82583)), 0, wxALIGN_CENTER_VERTICAL);
    grille->Add(new wxChoice(this, ID_ARBRE, wxDefaultPosition, wxSize(260, -1)), 0, wxEXPAND);
    // Adds a label and three edits with the ids id0, id0 + 1 and id0 + 2. This relies on ID_X to
    // ID_Z and ID_DX to ID_DZ being consecutive.
    const auto trois = [&](unsigned label, int id0) {
        grille->Add(new wxStaticText(this, wxID_ANY, T(label)), 0, wxALIGN_CENTER_VERTICAL);
        auto* ligne = new wxBoxSizer(wxHORIZONTAL);
        for (int k = 0; k < 3; ++k)
            ligne->Add(new wxTextCtrl(this, id0 + k, wxString(), wxDefaultPosition, wxSize(90, -1)),
                       0, wxRIGHT, 4);
        grille->Add(ligne, 0);
    };
    trois(82584, ID_X);
    grille->Add(new wxStaticText(this, wxID_ANY, T(82585)), 0, wxALIGN_CENTER_VERTICAL);
    grille->Add(new wxTextCtrl(this, ID_RAYON, wxString(), wxDefaultPosition, wxSize(90, -1)), 0);
    // wxRB_GROUP starts a group that the cone button below joins, which makes the two exclusive.
    grille->Add(
        new wxRadioButton(this, ID_FIXE, T(82587), wxDefaultPosition, wxDefaultSize, wxRB_GROUP),
        0);
    grille->Add(new wxRadioButton(this, ID_CONE, T(82588)), 0);
    trois(82586, ID_DX);
    grille->Add(new wxStaticText(this, wxID_ANY, T(82589)), 0, wxALIGN_CENTER_VERTICAL);
    grille->Add(new wxTextCtrl(this, ID_ANGLE, wxString(), wxDefaultPosition, wxSize(90, -1)), 0);
    principal->Add(grille, 0, wxEXPAND | wxALL, 8);
    principal->Add(DDX_BoutonsOKAnnuler(this, m_ok, m_annuler), 0, wxALIGN_RIGHT | wxALL, 8);
    ChargerImagesBoutons(m_ok, m_annuler);
    SetSizerAndFit(principal);

    // A reference to the member itself, so the handlers that capture it stay valid after the
    // constructor returns.
    SourceCalculDirect& s = m_saisie.source;
    Bind(
        wxEVT_TEXT, [this, &s](wxCommandEvent&) { LireChamp(ID_X, s.position.x); }, ID_X);
    Bind(
        wxEVT_TEXT, [this, &s](wxCommandEvent&) { LireChamp(ID_Y, s.position.y); }, ID_Y);
    Bind(
        wxEVT_TEXT, [this, &s](wxCommandEvent&) { LireChamp(ID_Z, s.position.z); }, ID_Z);
    Bind(
        wxEVT_TEXT, [this, &s](wxCommandEvent&) { LireChamp(ID_DX, s.direction.x); }, ID_DX);
    Bind(
        wxEVT_TEXT, [this, &s](wxCommandEvent&) { LireChamp(ID_DY, s.direction.y); }, ID_DY);
    Bind(
        wxEVT_TEXT, [this, &s](wxCommandEvent&) { LireChamp(ID_DZ, s.direction.z); }, ID_DZ);
    Bind(
        wxEVT_TEXT,
        [this, &s](wxCommandEvent&) {
            LireChamp(ID_RAYON, m_saisie.rayon);
            // Keeps the diameter in step with the radius: typing 0.25 stores 0.5. A text that is
            // not a number leaves both at their last valid values.
            s.diametre = 2.0 * m_saisie.rayon;
        },
        ID_RAYON);
    Bind(
        wxEVT_TEXT, [this, &s](wxCommandEvent&) { LireChamp(ID_ANGLE, s.angle); }, ID_ANGLE);
    Bind(
        wxEVT_CHOICE,
        [this, &s](wxCommandEvent& e) {
            s.type = e.GetSelection();
            AppliquerType();
        },
        ID_TYPE);
    Bind(
        wxEVT_CHOICE,
        [this, &s](wxCommandEvent& e) {
            // The mode list holds a single entry whose meaning depends on the type, hence the test
            // on the type as well as the selection.
            if (s.type == 0 && e.GetSelection() == 0) ModeDisque();
            else if (s.type == 1 || s.type == 2) ModeElement();
        },
        ID_MODE);
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnDirectionFixe(); }, ID_FIXE);
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnDirectionCone(); }, ID_CONE);
    Bind(EVT_COMBOTREE, &CMCSourceDlg::SurArbre, this, ID_ARBRE);
    Bind(wxEVT_BUTTON, &CMCSourceDlg::SurOK, this, IDOK);
}

wxTextCtrl* CMCSourceDlg::Edit(int id) const { return dynamic_cast<wxTextCtrl*>(FindWindow(id)); }

// ChangeValue raises no text event, so showing a value rounded by "%g" does not write the rounded
// number back: 1.23456789 appears as 1.23457 and stays whole in m_saisie.
void CMCSourceDlg::Afficher(int id, double valeur, const char* format) {
    Edit(id)->ChangeValue(W(Format(format, valeur)));
}

// Leaves the value alone when the text is not a number. champInvalide_ reflects the latest read
// only, which is why SurOK parses the edits again.
void CMCSourceDlg::LireChamp(int id, double& valeur) {
    double v = 0.0;
    champInvalide_ = !LireDouble(mc_ui::Texte(Edit(id)), v);
    if (!champInvalide_) valeur = v;
}

// Adds the node's item, then its descendants, and counts the candidate volumes found into
// candidats. A child whose count is 0 is removed again, so a group of two elements with one
// candidate keeps one item and returns 1. The top item stays even at 0, since removal is done by
// the parent's loop.
wxTreeItemId CMCSourceDlg::RemplirArbre(CComposant* noeud, const wxTreeItemId& parent,
                                        const std::string& texte, int& candidats) {
    candidats = noeud->type == CComposant::Element && EstVolumeCandidat(noeud) ? 1 : 0;
    const wxTreeItemId e = arbre_->AjouterElement(parent, texte);
    if (noeud->type >= CComposant::Element && noeud->type != CComposant::Element) {
        for (int i = 0; i < noeud->NbEnfants(); ++i) {
            CComposant* c = noeud->GetEnfant(i);
            if (c->type < CComposant::Element) continue;
            int n = 0;
            // A nameless child is shown with a standard text. SelectionnerDansArbre makes the same
            // substitution, and its path would not match otherwise.
            const wxTreeItemId f = RemplirArbre(c, e, c->nom.empty() ? Texte(34960) : c->nom, n);
            if (n == 0) arbre_->SupprimerElement(f);
            candidats += n;
        }
    }
    // The item carries the node's address, which is compared in SelectionnerDansArbre and cast
    // back in OnSelChangeArbre. The nodes must therefore outlive the items.
    arbre_->SetDonneeElement(e, reinterpret_cast<std::intptr_t>(noeud));
    return e;
}

bool CMCSourceDlg::SelectionnerDansArbre(const CComposant* noeud) {
    if (noeud == nullptr || arbre_ == nullptr) return false;
    std::vector<const CComposant*> chaine;
    for (const CComposant* c = noeud; c != nullptr; c = c->parent) chaine.insert(chaine.begin(), c);
    // A node whose topmost ancestor is not the root shown here cannot be in the tree.
    if (chaine.front() != m_pRacine) return false;
    // The path of texts from the top item, then the item among those of that text whose data is
    // the node.
    std::string chemin;
    for (size_t i = 0; i < chaine.size(); ++i) {
        // A root A, a group B and an element C give "A*_/_*B*_/_*C".
        if (i > 0) chemin += kSeparateur;
        chemin += chaine[i]->nom.empty() ? Texte(34960) : chaine[i]->nom;
    }
    // Makes OnSelChangeArbre return at once, so selecting from code does not replace the stored
    // element and position.
    selectionProgrammee_ = true;
    wxTreeItemId e = arbre_->SelectionnerChemin(chemin);
    std::vector<wxTreeItemId> vus;
    // Items may share a text, so the path can lead to the wrong one. The loop moves on to the next
    // item with the same text until the data match, and ends with an invalid item when none does.
    while (e.IsOk() && reinterpret_cast<const CComposant*>(arbre_->GetDonneeElement(e)) != noeud) {
        vus.push_back(e);
        e = arbre_->GetElementSuivant(e);
        while (e.IsOk() && arbre_->GetTexteElement(e) != arbre_->GetTexteElement(vus.back()))
            e = arbre_->GetElementSuivant(e);
    }
    if (e.IsOk()) arbre_->SelectionnerElement(e);
    selectionProgrammee_ = false;
    return e.IsOk();
}

bool CMCSourceDlg::OnInitDialog() {
    if (arbre_ == nullptr) {
        arbre_ = new ComboTree();
        arbre_->ActiverCases(false);
        // On success the tree takes the place of the plain choice. On failure it is deleted and
        // arbre_ stays null, which the rest of the class tests for.
        if (!arbre_->RemplacerControle(ID_ARBRE, this)) {
            delete arbre_;
            arbre_ = nullptr;
        }
    }
    if (arbre_ != nullptr) {
        arbre_->SetSeparateur(kSeparateur);
        arbre_->ToutSupprimer();
        int n = 0;
        if (m_pRacine != nullptr) {
            const wxTreeItemId racine = RemplirArbre(m_pRacine, wxTreeItemId(), m_pRacine->nom, n);
            // Without a stored element that the tree can find, the root is selected under the
            // flag, so that this does not count as a choice by the user.
            if (!SelectionnerDansArbre(m_saisie.source.composant)) {
                arbre_->DeplierElement(racine);
                selectionProgrammee_ = true;
                arbre_->SelectionnerElement(racine);
                selectionProgrammee_ = false;
                arbre_->ActualiserTexte(false);
            }
        }
        arbre_->SetLargeurListe(2 * arbre_->GetLargeurListe());
    }
    const SourceCalculDirect& s = m_saisie.source;
    Afficher(ID_X, s.position.x);
    Afficher(ID_Y, s.position.y);
    Afficher(ID_Z, s.position.z);
    Afficher(ID_RAYON, m_saisie.rayon);
    Afficher(ID_ANGLE, s.angle);
    dynamic_cast<wxChoice*>(FindWindow(ID_TYPE))
        ->SetSelection(s.type >= 0 && s.type <= 3 ? s.type : 3);
    // Unless the cone is chosen, the fixed direction is the default.
    if (!m_saisie.source.directions[1]) m_saisie.source.directions[0] = true;
    AppliquerType();
    return true;
}

int CMCSourceDlg::ShowModal() {
    OnInitDialog();
    CMCSourceDlg* precedent = courant;
    courant = this;
    const int r = wxDialog::ShowModal();
    courant = precedent;
    return r;
}

// Common starting state for the modes: coordinates enabled, radius disabled, tree hidden. Callers
// adjust it afterwards, so it has to run first.
void CMCSourceDlg::ActiverPosition() {
    for (int id : {ID_X, ID_Y, ID_Z}) FindWindow(id)->Enable(true);
    FindWindow(ID_RAYON)->Enable(false);
    if (arbre_) arbre_->Hide();
    FindWindow(ID_LABEL_ARBRE)->Hide();
}

void CMCSourceDlg::DesactiverDirection() {
    for (int id : {ID_FIXE, ID_DX, ID_DY, ID_DZ, ID_CONE, ID_ANGLE}) FindWindow(id)->Enable(false);
}

void CMCSourceDlg::AppliquerType() {
    auto* mode = dynamic_cast<wxChoice*>(FindWindow(ID_MODE));
    SourceCalculDirect& s = m_saisie.source;
    mode->Clear();
    switch (s.type) {
        case 0:
            mode->Append(T(34100));
            mode->SetSelection(0);
            ModeDisque();
            mode->Show();
            FindWindow(ID_FIXE)->Enable(true);
            FindWindow(ID_CONE)->Enable(true);
            // If both flags are set the fixed direction wins: OnDirectionFixe clears
            // directions[1], and the test below then fails.
            if (s.directions[0]) OnDirectionFixe();
            else if (s.directions[1]) OnDirectionCone();
            if (s.directions[1]) {
                for (int id : {ID_DX, ID_DY, ID_DZ, ID_ANGLE}) FindWindow(id)->Enable(true);
            }
            break;
        case 1:
        case 2:
            mode->Append(T(34101));
            mode->SetSelection(0);
            ModeElement();
            mode->Show();
            DesactiverDirection();
            break;
        default:
            mode->Hide();
            ActiverPosition();
            // ActiverPosition has just enabled the coordinates, but this type has no position to
            // enter.
            for (int id : {ID_X, ID_Y, ID_Z}) FindWindow(id)->Enable(false);
            DesactiverDirection();
            break;
    }
    Afficher(ID_RAYON, m_saisie.rayon);
    Layout();
}

// Raises the radius to at least 1e-15, so an entry of 0 never stays zero. source.diametre is not
// updated here; the caller derives it from the radius after OK.
void CMCSourceDlg::ModeDisque() {
    ActiverPosition();
    m_saisie.source.mode = 0;
    if (m_saisie.rayon < 1e-15) m_saisie.rayon = 1e-15;
    Afficher(ID_RAYON, m_saisie.rayon);
    FindWindow(ID_RAYON)->Enable(true);
}

// Used for both element types. The coordinates are locked because they come from the chosen
// element's box.
void CMCSourceDlg::ModeElement() {
    ActiverPosition();
    for (int id : {ID_X, ID_Y, ID_Z}) FindWindow(id)->Enable(false);
    m_saisie.source.mode = 2;
    if (arbre_) arbre_->Show();
    FindWindow(ID_LABEL_ARBRE)->Show();
    SelectionnerDansArbre(m_saisie.source.composant);
    Layout();
}

void CMCSourceDlg::OnDirectionFixe() {
    SourceCalculDirect& s = m_saisie.source;
    s.directions[0] = true;
    dynamic_cast<wxRadioButton*>(FindWindow(ID_FIXE))->SetValue(true);
    Afficher(ID_DX, s.direction.x);
    Afficher(ID_DY, s.direction.y);
    Afficher(ID_DZ, s.direction.z);
    for (int id : {ID_DX, ID_DY, ID_DZ}) FindWindow(id)->Enable(true);
    s.directions[1] = false;
    FindWindow(ID_ANGLE)->Enable(false);
    // For a disc, a fixed direction discards the cone angle, so going back to the cone starts from
    // 0.
    if (s.type == 0) {
        s.angle = 0.0;
        Afficher(ID_ANGLE, 0.0);
    }
}

void CMCSourceDlg::OnDirectionCone() {
    SourceCalculDirect& s = m_saisie.source;
    s.directions[0] = false;
    Afficher(ID_DX, s.direction.x);
    Afficher(ID_DY, s.direction.y);
    Afficher(ID_DZ, s.direction.z);
    for (int id : {ID_DX, ID_DY, ID_DZ}) FindWindow(id)->Enable(s.type == 0);
    s.directions[1] = true;
    dynamic_cast<wxRadioButton*>(FindWindow(ID_CONE))->SetValue(true);
    FindWindow(ID_ANGLE)->Enable(true);
}

void CMCSourceDlg::OnSelChangeArbre() {
    if (selectionProgrammee_ || arbre_ == nullptr) return;
    auto* c =
        reinterpret_cast<CComposant*>(arbre_->GetDonneeElement(arbre_->GetElementSelectionne()));
    // A group with exactly one element among its direct children stands for that element; with
    // none or several, nothing is chosen.
    if (c != nullptr && c->type != CComposant::Element) {
        CComposant* seul = nullptr;
        int elements = 0;
        for (int i = 0; i < c->NbEnfants(); ++i)
            if (c->GetEnfant(i)->type == CComposant::Element) {
                seul = c->GetEnfant(i);
                ++elements;
            }
        if (elements == 1) c = seul;
    }
    SourceCalculDirect& s = m_saisie.source;
    if (c == nullptr || c->type != CComposant::Element) {
        s.composant = nullptr;
        // SetValue, unlike ChangeValue, raises the text event, so the stored position becomes 0 as
        // well.
        for (int id : {ID_X, ID_Y, ID_Z}) Edit(id)->SetValue("0");
        return;
    }
    s.composant = c;
    // Middle of the bounding box: from 2 to 6 on an axis gives 4.
    const CDPoint centre((c->boiteMin.x + c->boiteMax.x) / 2.0,
                         (c->boiteMin.y + c->boiteMax.y) / 2.0,
                         (c->boiteMin.z + c->boiteMax.z) / 2.0);
    // The position is stored through the edits' text events, so it takes the six decimals of the
    // text: 1.23456789 becomes 1.234568.
    Edit(ID_X)->SetValue(W(Format("%f", centre.x)));
    Edit(ID_Y)->SetValue(W(Format("%f", centre.y)));
    Edit(ID_Z)->SetValue(W(Format("%f", centre.z)));
    SelectionnerDansCadre(m_pCadre, c);
}

void CMCSourceDlg::SurArbre(wxCommandEvent& e) {
    if (arbre_ == nullptr) return;
    if (e.GetInt() == ComboTree::CBN_KILLFOCUS) arbre_->FermerListe();
    else if (e.GetInt() == ComboTree::CBN_SELCHANGE) OnSelChangeArbre();
}

void CMCSourceDlg::SurOK(wxCommandEvent&) {
    for (int id : {ID_X, ID_Y, ID_Z, ID_DX, ID_DY, ID_DZ, ID_RAYON, ID_ANGLE}) {
        double v = 0.0;
        // Disabled edits are skipped, so a leftover text in a field the type does not use cannot
        // block OK.
        if (FindWindow(id)->IsEnabled() && !LireDouble(mc_ui::Texte(Edit(id)), v)) {
            BoiteMessage(Texte(kPasUnNombre), MB_OK, MB_ICONEXCLAMATION);
            return;
        }
    }
    const unsigned message = ValiderSource(m_saisie);
    if (message != 0) {
        if (message == 34095) Afficher(ID_RAYON, m_saisie.rayon);
        BoiteMessage(Texte(message), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    EndModal(IDOK);
}
