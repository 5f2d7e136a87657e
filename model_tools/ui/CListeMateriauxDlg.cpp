#include "model_tools/ui/CListeMateriauxDlg.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>

#include "app/ui/AideHtml.h"
#include "controls/ui/LargeurTexte.h"
#include "controls/ui/BoutonsDialogue.h"
#include "model_tools/CGestionMateriaux.h"
#include "model_tools/LargeursColonnes.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {
CListeMateriauxDlg* courant = nullptr;
const char* const LARGEURS = "TableMat col ";
}  // namespace

CListeMateriauxDlg* CListeMateriauxDlg::Courant() { return courant; }

CListeMateriauxDlg::CListeMateriauxDlg(wxWindow* parent)
    : wxDialog(parent, ID_MODELE, wxString::FromUTF8(Texte(72005)), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    courant = this;
    liste_ = new wxListCtrl(this, ID_LISTE, wxDefaultPosition, wxSize(360, 320),
                            wxLC_REPORT | wxLC_SINGLE_SEL);
    const std::vector<int> largeurs = LireLargeursColonnes(LARGEURS, {176, 75, 75});
    InsererColonne(*liste_, 0, wxString::FromUTF8(Texte(34032)), wxLIST_FORMAT_LEFT, largeurs[0]);
    InsererColonne(*liste_, 1, wxString::FromUTF8(Texte(34550)), wxLIST_FORMAT_CENTRE, largeurs[1]);
    InsererColonne(*liste_, 2, wxString::FromUTF8(Texte(34551)), wxLIST_FORMAT_RIGHT, largeurs[2]);
    auto* haut = new wxBoxSizer(wxVERTICAL);
    haut->Add(liste_, 1, wxEXPAND | wxALL, 8);
    haut->Add(DDX_BoutonsOKAnnuler(this, ok_, annuler_), 0,
              wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(haut);
    ChargerImagesBoutons(ok_, annuler_);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, IDOK);
    liste_->Bind(wxEVT_LIST_COL_CLICK,
                 [this](wxListEvent& e) { OnColumnClickListe(e.GetColumn()); });
    liste_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnOK(); });
    AideDialogue(this, 341);  // F1: its section of the help
}

CListeMateriauxDlg::~CListeMateriauxDlg() {
    if (courant == this) courant = nullptr;
}

void CListeMateriauxDlg::Initialiser() {
    tri = EtatTri{};
    Trier(reference, tri);
    RemplirListe();
}

void CListeMateriauxDlg::Trier(CListeMateriaux& liste, const EtatTri& t) {
    auto& m = liste.materiaux;
    switch (t.colonne) {
        case 0:
            TrierInsertion(
                m, [](const CMateriau& a) { return TexteMajuscules(a.nom); }, t.croissant);
            break;
        case 1:
            TrierInsertion(
                m, [](const CMateriau& a) { return TexteMajuscules(a.commentaire); }, t.croissant);
            break;
        case 2:
            TrierInsertion(
                m, [](const CMateriau& a) { return a.densite; }, t.croissant);
            break;
        default: break;
    }
}

void CListeMateriauxDlg::RemplirListe() {
    liste_->ShowSortIndicator(tri.colonne, !tri.croissant);
    liste_->DeleteAllItems();
    for (size_t i = 0; i < reference.materiaux.size(); ++i) {
        const CMateriau& m = reference.materiaux[i];
        const long l = liste_->InsertItem(static_cast<long>(i), wxString::FromUTF8(m.nom));
        liste_->SetItem(l, 1, wxString::FromUTF8(m.commentaire.empty() ? "-" : m.commentaire));
        liste_->SetItem(l, 2, wxString::FromUTF8(Format("%.6f", m.densite)));
    }
}

void CListeMateriauxDlg::OnColumnClickListe(int colonne) {
    if (!tri.Cliquer(colonne)) return;
    Trier(reference, tri);
    RemplirListe();
}

void CListeMateriauxDlg::OnOK() {
    const long l = liste_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (l < 0 || l >= reference.GetTaille()) {
        BoiteMessage(Texte(CGestionMateriaux::AUCUNE_SELECTION), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    choisi = reference.materiaux[static_cast<size_t>(l)];
    std::vector<int> largeurs;
    for (int c = 0; c < 3; ++c) largeurs.push_back(liste_->GetColumnWidth(c));
    EcrireLargeursColonnes(LARGEURS, largeurs);
    EndModal(IDOK);
}
