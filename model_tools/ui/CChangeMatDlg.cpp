/*
 * Edits a working copy of a material, materiau, through three text fields and a list of elements
 * with their fractions. Typing updates materiau at once, and a valid formula also rebuilds the
 * list; edits made in the list itself reach materiau when OnOK reads the rows back. The caller
 * sets materiau, tableElements and nouveau after construction and before Executer, because the
 * fields are filled when the dialog initialises. The list ends with a reserve row "...", which the
 * row handlers protect or restore. The periodic table is a modeless companion that must be closed
 * before this dialog goes.
 */
#include "model_tools/ui/CChangeMatDlg.h"
#include "controls/ui/LargeurTexte.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "controls/ui/BoutonsDialogue.h"
#include "controls/ui/CEditList.h"
#include "controls/ui/MenuSurgissant.h"
#include "foundation/CChaine.h"
#include "model/CTableMateriaux.h"
#include "model_tools/TextesMateriaux.h"
#include "model_tools/ui/CListeMateriauxDlg.h"
#include "model_tools/ui/CTableauPeriodiqueDlg.h"
#include "controls/ui/DialogueNonModal.h"
#include "physics_data/CTableElements.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {
// The editor constructed last; its destructor clears this unless another editor has taken the
// place since.
CChangeMatDlg* courant = nullptr;

wxString W(const std::string& s) { return wxString::FromUTF8(s); }
std::string U(const wxString& s) { return s.utf8_string(); }

void Message(const std::string& texte) { BoiteMessage(texte, MB_OK, MB_ICONEXCLAMATION); }
}  // namespace

CChangeMatDlg* CChangeMatDlg::Courant() { return courant; }

int CChangeMatDlg::Executer(CChangeMatDlg& d) { return d.ShowModal(); }

CChangeMatDlg::CChangeMatDlg(wxWindow* parent, COrvaneDoc* doc)
    : wxDialog(parent, ID_MODELE, W(Texte(72006)), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      document(doc) {
    courant = this;
    nom_ = new wxTextCtrl(this, ID_NOM);
    densite_ = new wxTextCtrl(this, ID_DENSITE);
    formule_ = new wxTextCtrl(this, ID_FORMULE);
    composition_ = new CEditList(this, ID_COMPOSITION, wxDefaultPosition, wxSize(320, 220));
    boutonReference_ = new wxButton(this, ID_REFERENCE, W(Texte(72011)));
    boutonTableau_ = new wxButton(this, ID_TABLEAU, W(Texte(34542)));
    boutonTableau_->SetMinSize(boutonTableau_->GetBestSize());  // room for both of its texts
    // This is the text for a closed table; OnTableauPeriodique swaps the two as the table opens
    // and closes.
    boutonTableau_->SetLabel(W(Texte(34543)));

    auto* champs = new wxFlexGridSizer(2, 6, 8);
    champs->AddGrowableCol(1);
    for (auto [texte, champ] : {std::pair{72007u, nom_}, {72008u, densite_}, {72009u, formule_}}) {
        champs->Add(new wxStaticText(this, wxID_ANY, W(Texte(texte))), 0, wxALIGN_CENTER_VERTICAL);
        champs->Add(champ, 1, wxEXPAND);
    }
    auto* actions = new wxBoxSizer(wxHORIZONTAL);
    actions->Add(boutonReference_, 0, wxRIGHT, 6);
    actions->Add(boutonTableau_, 0);
    auto* haut = new wxBoxSizer(wxVERTICAL);
    haut->Add(champs, 0, wxEXPAND | wxALL, 8);
    haut->Add(new wxStaticText(this, wxID_ANY, W(Texte(72010))), 0, wxLEFT | wxRIGHT, 8);
    haut->Add(composition_, 1, wxEXPAND | wxALL, 8);
    haut->Add(actions, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    haut->Add(DDX_BoutonsOKAnnuler(this, ok_, annuler_), 0,
              wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(haut);
    ChargerImagesBoutons(ok_, annuler_);

    // wxEVT_TEXT comes from typing and from SetValue but not from ChangeValue, so code in this
    // class that fills a field uses ChangeValue to keep these handlers quiet.
    nom_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { materiau.nom = U(nom_->GetValue()); });
    densite_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        materiau.densite = CEditionMateriau::LireDensite(U(densite_->GetValue()));
    });
    formule_->Bind(wxEVT_TEXT,
                   [this](wxCommandEvent&) { AppliquerFormule(U(formule_->GetValue())); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnReference(); }, ID_REFERENCE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnTableauPeriodique(); }, ID_TABLEAU);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, IDOK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAnnuler(); }, IDCANCEL);
    Bind(EVT_FIN_EDITION_CELLULE, &CChangeMatDlg::OnFinEditionComposition, this, ID_COMPOSITION);
    Bind(
        wxEVT_LIST_KEY_DOWN, [this](wxListEvent& e) { SurToucheComposition(e.GetKeyCode()); },
        ID_COMPOSITION);
    composition_->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK,
                       [this](wxListEvent& e) { MenuContextuel(e.GetIndex()); });
    // Runs at the start of ShowModal, when the caller has already set the public members.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) {
        Move(200, 300);
        InitialiserChamps();
    });
}

CChangeMatDlg::~CChangeMatDlg() {
    // Covers an editor destroyed without passing through OnOK or OnAnnuler, which both close the
    // table and clear the pointer themselves.
    if (tableau_) tableau_->OnClose();
    if (courant == this) courant = nullptr;
}

CTableauPeriodiqueDlg* CChangeMatDlg::Tableau() const { return tableau_; }

void CChangeMatDlg::InitialiserChamps() {
    // Assigning a whole CMateriau overwrites this pointer too, so it is set again after each such
    // copy.
    materiau.tableElements = tableElements;
    nom_->ChangeValue(W(materiau.nom));
    densite_->ChangeValue(W(CEditionMateriau::TexteDensite(materiau.densite)));
    formule_->ChangeValue(W(materiau.commentaire));
    // Without an element table the list of choices stays empty.
    composition_->choix.clear();
    if (tableElements) composition_->choix = CEditionMateriau::Choix(*tableElements);
    // This method runs again after a reference material is loaded; without this the three columns
    // would be added a second time.
    composition_->DeleteAllColumns();
    InsererColonne(*composition_, 0, "Z", wxLIST_FORMAT_CENTRE, 30);
    InsererColonne(*composition_, 1, W(Texte(32812)), wxLIST_FORMAT_CENTRE, 150);
    InsererColonne(*composition_, 2, W(Texte(34192) + " (%)"), wxLIST_FORMAT_CENTRE, 100);
    // Column 1 is picked from choix and column 2 is typed as free text.
    composition_->typeColonne = [](int c) {
        return c == 0 ? 2 : c == 1 ? CEditList::TYPE_LISTE : CEditList::TYPE_TEXTE;
    };
    CompleterComposition();
}

void CChangeMatDlg::CompleterComposition() {
    // A new material may well be empty, so it is not looked up. When the table can't be loaded or
    // has no match, the message is shown and the list holds just the reserve row.
    if (!nouveau && materiau.listeZ.empty() && document) {
        CTableMateriaux table(document);
        CMateriau trouve;
        if (table.charge && table.RechercherReference(&materiau, &trouve)) {
            materiau = trouve;
            materiau.tableElements = tableElements;
        } else Message(Texte(34531));
    }
    RemplirComposition();
}

void CChangeMatDlg::EcrireLigne(long l, const LigneComposition& ligne) {
    composition_->SetItem(l, 0, W(ligne.z));
    composition_->SetItem(l, 1, W(ligne.element));
    composition_->SetItem(l, 2, W(ligne.fraction));
}

void CChangeMatDlg::AjouterReserve() {
    const long n = composition_->GetItemCount();
    // Makes the call harmless when the reserve is already there, so callers needn't check first.
    if (n > 0 && composition_->GetItemText(n - 1, 1) == "...") return;
    EcrireLigne(composition_->InsertItem(n, ""), {"", "...", ""});
}

void CChangeMatDlg::RemplirComposition() {
    composition_->DeleteAllItems();
    for (const LigneComposition& l : CEditionMateriau::Lignes(materiau, tableElements))
        EcrireLigne(composition_->InsertItem(composition_->GetItemCount(), ""), l);
    AjouterReserve();
}

std::vector<LigneComposition> CChangeMatDlg::Lignes() const {
    std::vector<LigneComposition> lignes;
    // The reserve row is included, so whoever receives these rows has to cope with an element text
    // of "...".
    for (long l = 0; l < composition_->GetItemCount(); ++l)
        lignes.push_back({U(composition_->GetItemText(l, 0)), U(composition_->GetItemText(l, 1)),
                          U(composition_->GetItemText(l, 2))});
    return lignes;
}

void CChangeMatDlg::LireComposition() {
    materiau.tableElements = tableElements;
    CEditionMateriau::LireComposition(Lignes(), materiau);
}

void CChangeMatDlg::AppliquerFormule(const std::string& texte) {
    // A copy is passed because the call may rewrite the formula; comparing it with the typed text
    // afterwards tells whether the field needs updating.
    std::string formule = texte;
    if (!CEditionMateriau::AppliquerFormule(materiau, formule, tableElements))
        return;  // not a formula: the composition stays as it is
    if (formule != texte) formule_->ChangeValue(W(formule));
    RemplirComposition();
}

void CChangeMatDlg::OnFinEditionComposition(CEvenementEdition& e) {
    const long ligne = e.GetLigne();
    // An edit that ended without a text changes nothing.
    if (ligne < 0 || !e.AvecTexte()) return;
    const std::string texte = U(e.GetTexte());
    const long derniere = composition_->GetItemCount() - 1;
    if (e.GetColonne() == 1) {
        // Picking the placeholder again leaves the row as it was.
        if (texte == "...") return;
        const std::string symbole = CEditionMateriau::SymboleDeChoix(texte);
        const CElement* el = tableElements ? tableElements->GetElementParSymbole(symbole) : nullptr;
        // An unknown symbol, or no element table at all, refuses the edit and keeps the row's
        // former text.
        if (!el) {
            e.Veto();
            return;
        }
        // The number and element are written before the fraction is proposed, since Lignes() reads
        // the list's cells. Picking iron on the reserve at row 3 puts "26" in column 0; a proposed
        // 12.5 is written as "12.5000". Row 3 is then no longer "...", so AjouterReserve appends
        // row 4.
        composition_->SetItem(ligne, 0, W(Format("%d", static_cast<int>(el->numeroAtomique))));
        composition_->SetItem(ligne, 1, W(texte));
        const double f = CEditionMateriau::FractionProposee(Lignes(), static_cast<size_t>(ligne));
        composition_->SetItem(ligne, 2, W(Format("%3.4f", f)));
        AjouterReserve();
        return;
    }
    if (e.GetColonne() == 2) {
        // A fraction is stored on an element row only, and only when it is a number.
        double v = 0;
        // The last row is the reserve and takes no fraction: with four rows, derniere is 3 and
        // rows 0 to 2 accept one. The parsed value is not kept, as the text in the cell is what
        // OnOK reads later.
        if (ligne >= derniere || !EstNumerique(TexteSupprimerEspaces(texte)) ||
            !LireDouble(TexteSupprimerEspaces(texte), v))
            e.Veto();
    }
}

void CChangeMatDlg::SurToucheComposition(int touche) {
    // The list itself has already removed the selected row (never the last one).
    if (touche != WXK_DELETE) return;
    const long n = composition_->GetItemCount();
    // An emptied list gets its reserve back. If the selection is on the last row, that row's three
    // cells are reset to the reserve's texts.
    if (n == 0) AjouterReserve();
    else if (composition_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) == n - 1)
        EcrireLigne(n - 1, {"", "...", ""});
}

void CChangeMatDlg::MenuContextuel(long ligne) {
    // The reserve row gets no menu, nor does a click outside the rows.
    if (ligne < 0 || ligne >= composition_->GetItemCount() - 1) return;
    wxMenu menu;
    menu.Append(MENU_SUPPRIMER_LIGNE, W(Texte(34021)));
    menu.Append(MENU_TOUT_SUPPRIMER, W(Texte(36151)));
    AppliquerMenu(ligne, ChoixMenuSurgissant()(*composition_, menu));
}

void CChangeMatDlg::AppliquerMenu(long ligne, int choix) {
    // Checked again because this method is public and can be called without the menu. A choice
    // that is neither of the two commands does nothing.
    if (ligne < 0 || ligne >= composition_->GetItemCount() - 1) return;
    if (choix == MENU_SUPPRIMER_LIGNE) composition_->DeleteItem(ligne);
    else if (choix == MENU_TOUT_SUPPRIMER) {
        // This removes the reserve as well, so it has to be put back.
        composition_->DeleteAllItems();
        AjouterReserve();
    }
}

void CChangeMatDlg::OnReference() {
    if (!document) return;
    CTableMateriaux table(document);
    if (!table.charge) return;
    CListeMateriauxDlg liste(this);
    table.CopierVers(&liste.reference);
    liste.Initialiser();
    if (liste.ShowModal() != IDOK) return;
    // The chosen reference replaces the whole material except its numero, which stays that of the
    // material being edited.
    const int numero = materiau.numero;
    materiau = liste.choisi;
    materiau.numero = numero;
    InitialiserChamps();
}

void CChangeMatDlg::OnTableauPeriodique() {
    // The button is a toggle: a second press closes the table. It isn't deleted here because it
    // deletes itself.
    if (tableau_) {
        boutonTableau_->SetLabel(W(Texte(34543)));
        tableau_->OnClose();
        tableau_ = nullptr;
        return;
    }
    boutonTableau_->SetLabel(W(Texte(34542)));
    tableau_ = new CTableauPeriodiqueDlg(this, CTableauPeriodiqueDlg::ID_MODELE);
    tableau_->tableElements = tableElements;
    if (!CreerDialogueNonModal(*tableau_)) {
        // A table whose window couldn't be created is deleted here, and the button returns to its
        // closed text.
        delete tableau_;
        tableau_ = nullptr;
        boutonTableau_->SetLabel(W(Texte(34543)));
    }
}

void CChangeMatDlg::OnOK() {
    // Name, density and rows are read once more, so the checks work on what the dialog shows now.
    materiau.tableElements = tableElements;
    materiau.nom = U(nom_->GetValue());
    materiau.densite = CEditionMateriau::LireDensite(U(densite_->GetValue()));
    LireComposition();
    double somme = 0;
    // A non-zero result is the number of the message to show, and the dialog stays open. Messages
    // 34535 and 34536 also take the sum, so 98.5 is inserted as "98.5000".
    if (const int r = CEditionMateriau::Verifier(materiau, somme)) {
        if (r == 34535 || r == 34536)
            Message(TexteAvecValeur(static_cast<unsigned>(r), Format("%.4f", somme)));
        else Message(Texte(static_cast<unsigned>(r)));
        return;
    }
    // Comes after the checks and before the lookup, so the material compared with the reference
    // table, and perhaps appended to it, is the finished one.
    CEditionMateriau::Finaliser(materiau);
    if (tableau_) {
        tableau_->OnClose();
        tableau_ = nullptr;
    }
    if (document) {
        CTableMateriaux table(document);
        CMateriau trouve;
        // The question is asked when the table is loaded and holds no match. Answering no still
        // closes the dialog with IDOK; it just leaves the reference file as it was.
        if (table.charge && !table.RechercherReference(&materiau, &trouve) &&
            BoiteMessage(TexteAvecValeur(34538, materiau.nom), MB_YESNO, MB_ICONQUESTION) == IDYES)
            table.AjouterNouveauFormat(table.chemin, &materiau);
    }
    EndModal(IDOK);
}

void CChangeMatDlg::OnAnnuler() {
    // The edits already made in materiau are not reverted, so the caller must use it only after
    // IDOK.
    if (tableau_) {
        tableau_->OnClose();
        tableau_ = nullptr;
    }
    EndModal(IDCANCEL);
}
