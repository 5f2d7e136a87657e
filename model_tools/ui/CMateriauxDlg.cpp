#include "model_tools/ui/CMateriauxDlg.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include "app/COrvaneDoc.h"
#include "controls/ui/LargeurTexte.h"
#include "controls/ui/BoutonsDialogue.h"
#include "model/CListeMateriaux.h"
#include "model_tools/CGestionMateriaux.h"
#include "model_tools/LargeursColonnes.h"
#include "model_tools/TextesMateriaux.h"
#include "model_tools/ui/CChangeMatDlg.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

namespace {
CMateriauxDlg* courant = nullptr;
const char* const LARGEURS = "ListMat col ";

void Message(int numero) {
    BoiteMessage(Texte(static_cast<unsigned>(numero)), MB_OK, MB_ICONEXCLAMATION);
}
}  // namespace

CMateriauxDlg* CMateriauxDlg::Courant() { return courant; }

CMateriauxDlg::CMateriauxDlg(wxWindow* parent, COrvaneDoc* document)
    : wxDialog(parent, ID_MODELE, wxString::FromUTF8(Texte(72001)), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      document_(document) {
    courant = this;
    liste_ = new wxListCtrl(this, ID_LISTE, wxDefaultPosition, wxSize(390, 300),
                            wxLC_REPORT | wxLC_SINGLE_SEL);
    const std::vector<int> largeurs = LireLargeursColonnes(LARGEURS, {25, 158, 80, 80});
    InsererColonne(*liste_, 0, "", wxLIST_FORMAT_CENTRE, largeurs[0]);
    InsererColonne(*liste_, 1, wxString::FromUTF8(Texte(34032)), wxLIST_FORMAT_LEFT, largeurs[1]);
    InsererColonne(*liste_, 2, wxString::FromUTF8(Texte(34550)), wxLIST_FORMAT_CENTRE, largeurs[2]);
    InsererColonne(*liste_, 3, wxString::FromUTF8(Texte(34551)), wxLIST_FORMAT_CENTRE, largeurs[3]);

    auto* boutons = new wxBoxSizer(wxVERTICAL);
    for (auto [id, texte] :
         {std::pair{ID_AJOUTER, 72002u}, {ID_MODIFIER, 72003u}, {ID_SUPPRIMER, 72004u}})
        boutons->Add(new wxButton(this, id, wxString::FromUTF8(Texte(texte))), 0,
                     wxEXPAND | wxBOTTOM, 6);
    auto* milieu = new wxBoxSizer(wxHORIZONTAL);
    milieu->Add(liste_, 1, wxEXPAND | wxRIGHT, 8);
    milieu->Add(boutons, 0);
    auto* haut = new wxBoxSizer(wxVERTICAL);
    haut->Add(milieu, 1, wxEXPAND | wxALL, 8);
    haut->Add(DDX_BoutonsOKAnnuler(this, ok_, annuler_), 0,
              wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(haut);
    ChargerImagesBoutons(ok_, annuler_);
    // The dialog has no cancel of its own: every way out keeps what was done and the widths.
    annuler_.Hide();

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAjouter(); }, ID_AJOUTER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnModifier(); }, ID_MODIFIER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSupprimer(); }, ID_SUPPRIMER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, IDOK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, IDCANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnOK(); });
    liste_->Bind(wxEVT_LIST_COL_CLICK,
                 [this](wxListEvent& e) { OnColumnClickListe(e.GetColumn()); });
    liste_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnModifier(); });
    RemplirListe();
}

CMateriauxDlg::~CMateriauxDlg() {
    if (courant == this) courant = nullptr;
}

CGestionMateriaux CMateriauxDlg::Gestion() const {
    return CGestionMateriaux(*document_->m_pMateriaux, document_->m_pRacine,
                             document_->m_nMateriauMonde);
}

void CMateriauxDlg::RemplirListe() {
    liste_->DeleteAllItems();
    if (!document_ || !document_->m_pMateriaux) return;
    const CListeMateriaux& materiaux = *document_->m_pMateriaux;
    lignes_ = CGestionMateriaux::OrdreLignes(materiaux, tri);
    liste_->ShowSortIndicator(tri.colonne, !tri.croissant);
    for (size_t r = 0; r < lignes_.size(); ++r) {
        const CMateriau& m = materiaux.materiaux[static_cast<size_t>(lignes_[r])];
        const long l = liste_->InsertItem(static_cast<long>(r), "");
        for (int c = 1; c < 4; ++c)
            liste_->SetItem(l, c, wxString::FromUTF8(CGestionMateriaux::TexteCellule(m, c)));
    }
}

void CMateriauxDlg::OnColumnClickListe(int colonne) {
    if (tri.Cliquer(colonne)) RemplirListe();
}

void CMateriauxDlg::SelectionnerLigne(long ligne) {
    for (long l = 0; l < liste_->GetItemCount(); ++l)
        liste_->SetItemState(l, l == ligne ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
}

int CMateriauxDlg::IndexSelectionne() const {
    const long l = liste_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return l >= 0 && l < static_cast<long>(lignes_.size()) ? lignes_[static_cast<size_t>(l)] : -1;
}

void CMateriauxDlg::OnAjouter() { Editer(-1); }

void CMateriauxDlg::OnModifier() {
    const int i = IndexSelectionne();
    if (i < 0) return Message(CGestionMateriaux::AUCUNE_SELECTION);
    if (const int r = Gestion().PeutModifier(i)) return Message(r);
    Editer(i);
}

void CMateriauxDlg::Editer(int index) {
    CChangeMatDlg editeur(this, document_);
    editeur.nouveau = index < 0;
    editeur.tableElements = document_->m_pTableElements.get();
    if (index >= 0)
        editeur.materiau = document_->m_pMateriaux->materiaux[static_cast<size_t>(index)];
    // The editor opens again until the manager takes the material or the user cancels.
    for (;;) {
        if (CChangeMatDlg::Executer(editeur) != IDOK) return;
        const int r = index < 0 ? Gestion().Ajouter(editeur.materiau)
                                : Gestion().Modifier(index, editeur.materiau);
        if (r == CGestionMateriaux::NOM_UTILISE)
            BoiteMessage(TexteAvecValeur(34553, editeur.materiau.nom), MB_OK, MB_ICONEXCLAMATION);
        else if (r != 0) Message(r);
        else break;
    }
    document_->SetModifiedFlag(true);
    RemplirListe();
}

void CMateriauxDlg::OnSupprimer() {
    const int i = IndexSelectionne();
    if (i < 0) return Message(CGestionMateriaux::AUCUNE_SELECTION);
    if (const int r = Gestion().Supprimer(i)) return Message(r);
    document_->SetModifiedFlag(true);
    RemplirListe();
}

void CMateriauxDlg::OnOK() {
    std::vector<int> largeurs;
    for (int c = 0; c < 4; ++c) largeurs.push_back(liste_->GetColumnWidth(c));
    EcrireLargeursColonnes(LARGEURS, largeurs);
    if (IsModal()) EndModal(IDOK);
}
