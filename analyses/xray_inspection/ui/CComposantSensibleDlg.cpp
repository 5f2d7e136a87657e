/*
 * Edits the list of components, each with a name, two texts and a design dose, that a radiation
 * analysis scores, and hands it to the parent dialog. Work happens on a private copy, composants_,
 * with the pending entry held in string members that mirror the text controls. Picking a node or
 * pressing the modify button fills those members, and the add button turns them into a list row.
 * Entries hold raw pointers into the document tree, so adding, selecting and applying first drop
 * the rows whose node has gone. Applying writes doses to the model and the list to the parent's
 * scenario; cancelling does neither.
 */
#include "analyses/xray_inspection/ui/CComposantSensibleDlg.h"
#include "controls/ui/LargeurTexte.h"
#include "analyses/xray_inspection/ui/OutilsDialoguesRayonX.h"

#include <algorithm>
#include <cmath>

#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "analyses/xray_inspection/ui/CInspectionRayonXDlg.h"
#include "app/CAction.h"
#include "app/COrvaneDoc.h"
#include "dose/Blindage.h"
#include "app/ui/CMainFrame.h"
#include "controls/ImagesBoutons.h"
#include "model/CComposant.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

constexpr unsigned kNom = 34032, kTexteA = 34033, kTexteB = 34235, kModifier = 34082,
                   kAjouter = 34083, kInserer = 34084, kSansSilicium = 34236,
                   kRefusModifier = 34237, kRefusAjouter = 34238, kAppliques = 34239,
                   kRetires = 89000, kDose = 89010, kLibelleUndo = 89030;

wxString W(const std::string& s) { return wxString::FromUTF8(s); }

// The dashes are the placeholder set by ReinitialiserChamps, so a name the user has not touched
// counts as missing, just like an empty one.
bool NomVide(const std::string& n) { return n.empty() || n == "----"; }

}  // namespace

// The window is created as a child of parent_'s own parent, not of parent_, because OnInitDialog
// hides parent_ while this dialog is in use. The text handlers copy each keystroke into the
// matching member, so the other methods read the members and not the controls.
CComposantSensibleDlg::CComposantSensibleDlg(COrvaneDoc* document, CInspectionRayonXDlg* parent)
    : wxDialog(parent != nullptr ? parent->GetParent() : nullptr, IDD, W(::Texte(89005)),
               wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      document_(document),
      parent_(parent) {
    ReinitialiserChamps();
    auto libelle = [](wxWindow* p, unsigned n) {
        return new wxStaticText(p, wxID_ANY, W(::Texte(n)));
    };
    auto edit = [](wxWindow* p, int id, int l = 110) {
        return new wxTextCtrl(p, id, wxString(), wxDefaultPosition, wxSize(l, -1));
    };
    auto bouton = [](wxWindow* p, int id, unsigned n, int image = 0) {
        auto* b = new CButtonVE_Image(p, id, ::Texte(n));
        if (image != 0) b->ChargerBitmap(image);
        return b;
    };
    auto* principal = new wxBoxSizer(wxVERTICAL);
    principal->Add(new wxListCtrl(this, ID_LISTE, wxDefaultPosition, wxSize(380, 170),
                                  wxLC_REPORT | wxLC_SINGLE_SEL),
                   1, wxEXPAND | wxALL, 8);
    auto* g = new wxFlexGridSizer(4, 4, 6);
    g->Add(libelle(this, 89022), 0, wxALIGN_CENTER_VERTICAL);
    g->Add(edit(this, ID_NOM, 150));
    g->Add(libelle(this, 89025), 0, wxALIGN_CENTER_VERTICAL);
    g->Add(edit(this, ID_DOSE, 80));
    g->Add(libelle(this, kTexteA), 0, wxALIGN_CENTER_VERTICAL);
    g->Add(edit(this, ID_TEXTE_A));
    g->Add(libelle(this, kTexteB), 0, wxALIGN_CENTER_VERTICAL);
    g->Add(edit(this, ID_TEXTE_B));
    principal->Add(g, 0, wxLEFT | wxRIGHT, 8);
    auto* b = new wxBoxSizer(wxHORIZONTAL);
    b->Add(bouton(this, ID_PRENDRE, 89026, IMAGE_CIBLE), 0, wxRIGHT, 4);
    b->Add(bouton(this, ID_AJOUTER, kAjouter), 0, wxRIGHT, 4);
    b->Add(bouton(this, ID_MODIFIER, kModifier, IMAGE_EDITER), 0, wxRIGHT, 4);
    b->Add(bouton(this, ID_SUPPRIMER, 89020), 0);
    principal->Add(b, 0, wxALL, 8);
    auto* fin = new wxBoxSizer(wxHORIZONTAL);
    fin->Add(bouton(this, ID_APPLIQUER, 89027, IMAGE_OK), 0, wxRIGHT, 6);
    fin->Add(bouton(this, wxID_CANCEL, 89028, IMAGE_ANNULER), 0);
    principal->Add(fin, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(principal);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrendreSelection(); }, ID_PRENDRE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAjouterComposant(); }, ID_AJOUTER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnModifierComposant(); }, ID_MODIFIER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSupprimerComposant(); }, ID_SUPPRIMER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAppliquer(); }, ID_APPLIQUER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Fermer(); }, wxID_CANCEL);
    Bind(
        wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) { SurSelection(e, true); }, ID_LISTE);
    Bind(
        wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent& e) { SurSelection(e, false); }, ID_LISTE);
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { nom_ = TexteControle(ID_NOM); }, ID_NOM);
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { texteA_ = TexteControle(ID_TEXTE_A); }, ID_TEXTE_A);
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { texteB_ = TexteControle(ID_TEXTE_B); }, ID_TEXTE_B);
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { dose_ = TexteControle(ID_DOSE); }, ID_DOSE);
    Bind(wxEVT_CHAR_HOOK, &CComposantSensibleDlg::SurTouche, this);
    Bind(wxEVT_CLOSE_WINDOW, &CComposantSensibleDlg::SurFermeture, this);
}

// Covers destruction that did not go through Fermer: the parent is told only while it still names
// this object as its component dialog.
CComposantSensibleDlg::~CComposantSensibleDlg() {
    if (parent_ != nullptr && parent_->DialogueComposants() == this) parent_->ComposantsFerme();
}

void CComposantSensibleDlg::OnInitDialog() {
    if (parent_ != nullptr) parent_->Hide();
    // The model is searched only when no list was supplied, so rows given earlier through
    // Remplacer are kept. An empty list passed there still leads to the search.
    if (composants_.empty() && document_ != nullptr)
        ChercherComposantsAvecDose(document_->m_pRacine, composants_);
    RemplirListe();
    MettreAJourChamps();
    FindWindow(ID_MODIFIER)->Enable(false);
    FindWindow(ID_SUPPRIMER)->Enable(false);
    if (GetParent() != nullptr) CentreOnParent();
    Show();
}

void CComposantSensibleDlg::Remplacer(const std::vector<CComposantSensible>& liste) {
    composants_ = liste;
    // Before the dialog is shown the copy is enough, since OnInitDialog fills the control itself.
    if (IsShown()) RemplirListe();
}

wxListCtrl* CComposantSensibleDlg::Liste() const {
    return dynamic_cast<wxListCtrl*>(FindWindow(ID_LISTE));
}

std::string CComposantSensibleDlg::TexteControle(int id) const {
    return TexteDeControle(*this, id);
}

void CComposantSensibleDlg::SaisirTexte(int id, const std::string& texte) {
    // SetValue raises wxEVT_TEXT, so the handler bound in the constructor also updates the member,
    // as if the text had been typed.
    if (auto* t = dynamic_cast<wxTextCtrl*>(FindWindow(id))) t->SetValue(W(texte));
}

// Rebuilds the control from composants_, keeping row i equal to composants_[i]; the other methods
// use a row number directly as a vector index. Call it after each change to the vector. The first
// column shows i + 1, so index 0 reads "1".
void CComposantSensibleDlg::RemplirListe() {
    wxListCtrl* l = Liste();
    // ClearAll removes the columns as well as the rows, hence their insertion below. It also loses
    // the selection, so a selected index read earlier no longer matches the control.
    l->ClearAll();
    InsererColonne(*l, 0, " ", wxLIST_FORMAT_CENTRE, 20);
    InsererColonne(*l, 1, W(::Texte(kNom)), wxLIST_FORMAT_LEFT, 150);
    InsererColonne(*l, 2, W(::Texte(kTexteA)), wxLIST_FORMAT_CENTRE, 60);
    InsererColonne(*l, 3, W(::Texte(kTexteB)), wxLIST_FORMAT_CENTRE, 60);
    InsererColonne(*l, 4, W(::Texte(kDose) + " (krad)"), wxLIST_FORMAT_CENTRE, 75);
    LargeurListeSelonColonnes(*l);
    for (size_t i = 0; i < composants_.size(); ++i) {
        const CComposantSensible& c = composants_[i];
        const long r =
            l->InsertItem(static_cast<long>(i), W(Format("%d", static_cast<int>(i + 1))));
        l->SetItem(r, 1, W(c.nom));
        l->SetItem(r, 2, W(c.texteA));
        l->SetItem(r, 3, W(c.texteB));
        l->SetItem(r, 4, W(Format("%6.2f", c.doseConception)));
    }
}

void CComposantSensibleDlg::MettreAJourChamps() {
    const std::pair<int, const std::string*> champs[] = {
        {ID_NOM, &nom_}, {ID_TEXTE_A, &texteA_}, {ID_TEXTE_B, &texteB_}, {ID_DOSE, &dose_}};
    // ChangeValue, unlike SetValue, raises no text event, so copying the members to the controls
    // does not run the handlers that write those same members.
    for (const auto& [id, t] : champs)
        if (auto* w = dynamic_cast<wxTextCtrl*>(FindWindow(id))) w->ChangeValue(W(*t));
    // One button serves three purposes. Editing takes precedence over a mere selection, matching
    // the branches of OnAjouterComposant: replace the row, insert before it, or append.
    FindWindow(ID_AJOUTER)
        ->SetLabel(W(::Texte(edition_     ? kModifier
                             : selection_ ? kInserer
                                          : kAjouter)));
    if (!edition_ && !selection_) {
        FindWindow(ID_MODIFIER)->Enable(false);
        FindWindow(ID_SUPPRIMER)->Enable(false);
    }
}

// Resets only the members; MettreAJourChamps must follow for the controls to show it. The
// constructor calls it before any control exists.
void CComposantSensibleDlg::ReinitialiserChamps() {
    nom_ = texteA_ = texteB_ = "----";
    dose_ = "0.00";
    choisi_ = nullptr;
    indexEdite_ = -1;
    edition_ = selection_ = false;
}

int CComposantSensibleDlg::IndexSelectionne() const { return LigneSelectionnee(*Liste()); }

// Removes the rows whose node is no longer in the document tree and returns false if there were
// any. In that case it also leaves edit mode, rebuilds the list and names the removed rows in one
// message, so callers must not reuse an index or row reference taken before the call.
bool CComposantSensibleDlg::VerifierComposants() {
    const CComposant* racine = document_ != nullptr ? document_->m_pRacine : nullptr;
    std::string retires;
    // The index advances only past a kept row, because erasing moves the next one into its place:
    // with three rows, erasing index 1 puts the former index 2 there, and it must be tested too.
    for (size_t i = 0; i < composants_.size();) {
        if (ComposantDansModele(composants_[i].noeud, racine)) {
            ++i;
            continue;
        }
        retires += "\n  " + composants_[i].nom;
        composants_.erase(composants_.begin() + static_cast<long>(i));
    }
    // The picked node may have been deleted since it was chosen. Clearing it does not by itself
    // make the result false, and OnAjouterComposant then refuses the entry.
    if (choisi_ != nullptr && !ComposantDansModele(choisi_, racine)) choisi_ = nullptr;
    if (retires.empty()) return true;
    edition_ = selection_ = false;
    indexEdite_ = -1;
    RemplirListe();
    MettreAJourChamps();
    BoiteMessage(::Texte(kRetires) + retires, MB_OK, MB_ICONEXCLAMATION);
    return false;
}

void CComposantSensibleDlg::OnPrendreSelection() {
    if (document_ == nullptr || document_->m_pComposantSelectionne == nullptr) return;
    CComposant* c = document_->m_pComposantSelectionne;
    // The solid of an element stands for its element, which the analysis scores.
    if (c->type < CComposant::Element && c->type != CComposant::Detecteur && c->parent != nullptr &&
        c->parent->type == CComposant::Element)
        c = c->parent;
    nom_ = c->nom;
    choisi_ = c;
    // A positive design dose found in the node's comment replaces the field; otherwise the dose
    // already entered stays.
    const double d = LireDoseDesign(c->commentaire);
    if (d > 0) dose_ = TexteSupprimerEspaces(Format("%9.2f", d));
    MettreAJourChamps();
}

void CComposantSensibleDlg::OnAjouterComposant() {
    VerifierComposants();
    if (choisi_ == nullptr || nom_ == "----") {
        BoiteMessage(::Texte(kSansSilicium), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    CComposantSensible k;
    k.nom = nom_;
    k.texteA = texteA_;
    k.texteB = texteB_;
    // An infinite or NaN result becomes 0, which the tests for a positive dose below then refuse.
    double dose = TexteEnDouble(dose_.c_str(), nullptr);
    if (!std::isfinite(dose)) dose = 0;
    k.doseConception = dose;
    k.noeud = choisi_;
    k.volume.document = document_;
    k.PlacerVolumeSensible(choisi_);
    // The entry is tested for placement before composants_ is touched, so a refusal leaves both
    // the list and the typed fields as they were.
    if (!k.Place()) {
        BoiteMessage(::Texte(kSansSilicium), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    // Read after VerifierComposants, which may have rebuilt the list and cleared the selection;
    // the index is then -1 and the entry is appended.
    const int i = IndexSelectionne();
    const int n = static_cast<int>(composants_.size());
    // Replacement needs the row that was opened for editing to be still the selected one.
    if (edition_ && i == indexEdite_) {
        if (NomVide(nom_) || !(dose > 0) || i < 0 || i >= n) {
            BoiteMessage(::Texte(kRefusModifier), MB_OK, MB_ICONEXCLAMATION);
            return;
        }
        composants_[static_cast<size_t>(i)] = k;
    } else {
        if (NomVide(nom_) || !(dose > 0)) {
            BoiteMessage(::Texte(kRefusAjouter), MB_OK, MB_ICONEXCLAMATION);
            return;
        }
        // Inserts before the selected row: with A, B, C and B selected, i is 1 and the result is
        // A, new, B, C.
        if (i >= 0 && i < n) composants_.insert(composants_.begin() + i, k);
        else composants_.push_back(k);
    }
    RemplirListe();
    ReinitialiserChamps();
    MettreAJourChamps();
}

// Copies the selected row into the fields and enters edit mode. The list itself changes only when
// OnAjouterComposant is run with that row still selected.
void CComposantSensibleDlg::OnModifierComposant() {
    const int i = IndexSelectionne();
    if (i < 0 || i >= static_cast<int>(composants_.size())) return;
    const CComposantSensible& c = composants_[static_cast<size_t>(i)];
    nom_ = c.nom;
    texteA_ = c.texteA;
    texteB_ = c.texteB;
    choisi_ = c.noeud;
    dose_ = TexteSupprimerEspaces(Format("%6.2f", c.doseConception));
    edition_ = true;
    indexEdite_ = i;
    MettreAJourChamps();
}

void CComposantSensibleDlg::OnSupprimerComposant() {
    const int i = IndexSelectionne();
    if (i >= 0 && i < static_cast<int>(composants_.size()))
        composants_.erase(composants_.begin() + i);
    RemplirListe();
    ReinitialiserChamps();
    MettreAJourChamps();
}

void CComposantSensibleDlg::SurSelection(wxListEvent& e, bool selectionne) {
    const long i = e.GetIndex();
    if (selectionne && i >= 0 && i < static_cast<long>(composants_.size())) {
        // The node is read before the check because VerifierComposants can erase rows and shift
        // the indices. It is used only if nothing was removed.
        CComposant* noeud = composants_[static_cast<size_t>(i)].noeud;
        if (!VerifierComposants()) return;
        // Selecting a row ends any edit in progress, so the add button goes back to inserting.
        edition_ = false;
        selection_ = true;
        FindWindow(ID_MODIFIER)->Enable(true);
        FindWindow(ID_SUPPRIMER)->Enable(true);
        if (document_ != nullptr) {
            document_->SetComposantSelectionne(noeud);
            if (parent_ != nullptr && parent_->Cadre() != nullptr)
                parent_->Cadre()->MettreAJourVues(3);
        }
    } else {
        edition_ = selection_ = false;
        FindWindow(ID_MODIFIER)->Enable(false);
        FindWindow(ID_SUPPRIMER)->Enable(false);
    }
    MettreAJourChamps();
}

void CComposantSensibleDlg::OnAppliquer() {
    VerifierComposants();
    // One undo entry for every comment the tags change, in tree order.
    std::vector<CComposant*> noeuds;
    // Several rows may share a node; each node is kept once so that it is recorded once for undo.
    for (const CComposantSensible& c : composants_)
        if (c.noeud != nullptr && std::find(noeuds.begin(), noeuds.end(), c.noeud) == noeuds.end())
            noeuds.push_back(c.noeud);
    if (document_ != nullptr && !noeuds.empty()) {
        auto rang = [&](const CComposant* c) {
            int compteur = 0;
            return COrvaneDoc::IndexDansArbre(document_->m_pRacine, c, compteur);
        };
        // Sorts by position in the tree, which is recomputed from the root at each comparison with
        // a fresh counter.
        std::sort(noeuds.begin(), noeuds.end(),
                  [&](const CComposant* a, const CComposant* b) { return rang(a) < rang(b); });
        // The states must be recorded before the doses are written below, or undo would restore
        // the new comments instead of the old ones.
        if (document_->m_pAction)
            document_->m_pAction->EnregistrerEtats(noeuds, CAction::NOM, ::Texte(kLibelleUndo));
    }
    for (const CComposantSensible& c : composants_) c.EcrireDoseConception();
    if (document_ != nullptr && !noeuds.empty()) {
        document_->SetModifiedFlag(true);
        CMainFrame* cadre = parent_ != nullptr ? parent_->Cadre() : nullptr;
        if (cadre != nullptr && document_->m_pAction)
            cadre->MettreAJourMenuAnnuler(document_->m_pAction->NombreEntrees());
    }
    // Done even for an empty list, which clears the scenario's components; only the confirmation
    // message is skipped.
    if (parent_ != nullptr) parent_->Scenario().composants = composants_;
    if (!composants_.empty())
        BoiteMessage(::Texte(kAppliques) + Format(" %d", static_cast<int>(composants_.size())),
                     MB_OK, MB_ICONINFORMATION);
    Fermer();
}

// Shared exit for apply, cancel and the window's close event. The flag makes a second call do
// nothing, as Destroy on a top-level window may delay the deletion and let further events arrive.
void CComposantSensibleDlg::Fermer() {
    if (ferme_) return;
    ferme_ = true;
    if (parent_ != nullptr) {
        parent_->Show();
        parent_->ComposantsFerme();
    }
    Destroy();
}

void CComposantSensibleDlg::SurTouche(wxKeyEvent& e) {
    ToucheDialogueRayonX(*this, e, [this] { OnAjouterComposant(); });
}

void CComposantSensibleDlg::SurFermeture(wxCloseEvent&) { Fermer(); }
