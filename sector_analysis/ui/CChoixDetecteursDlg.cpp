/*
 * Builds a dialog with one checkable row per detector name, then turns the ticked rows into
 * 1-based detector numbers. The constructor ticks the rows matching the incoming selection and
 * keeps a copy of it; Selection() reads the boxes, or returns that copy after a cancel.
 */
#include "sector_analysis/ui/CChoixDetecteursDlg.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/sizer.h>

#include "controls/ui/BoutonsDialogue.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "sector_analysis/CDetecteurs.h"

namespace {
constexpr unsigned kLibelleDetecteur = 34006;
constexpr unsigned TXT_CHOIX_DETECTEURS_TITRE = 75300;
constexpr unsigned TXT_CHOIX_DETECTEURS_TOUS = 75301;
constexpr unsigned TXT_CHOIX_DETECTEURS_AUCUN = 75302;
}  // namespace

CChoixDetecteursMatriceDlg::CChoixDetecteursMatriceDlg(wxWindow* parent,
                                                       const std::vector<std::string>& noms,
                                                       const std::vector<int32_t>& selection)
    : wxDialog(parent, IDD, wxString::FromUTF8(Texte(TXT_CHOIX_DETECTEURS_TITRE)),
               wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      entree_(selection) {
    auto* s = new wxBoxSizer(wxVERTICAL);
    wxArrayString lignes;
    for (const std::string& l : LignesChoixDetecteurs(Texte(kLibelleDetecteur), noms))
        lignes.Add(wxString::FromUTF8(l));
    liste_ = new wxCheckListBox(this, 3620, wxDefaultPosition, wxSize(320, 220), lignes);
    // The helper gets the row count along with the selection; its results index the list directly,
    // so each must be a valid 0-based row.
    for (int i : LignesSelectionnees(selection, static_cast<int>(noms.size())))
        liste_->Check(static_cast<unsigned>(i), true);
    // Proportion 1 gives the list all the extra height when the dialog is enlarged.
    s->Add(liste_, 1, wxEXPAND | wxALL, 8);
    auto* tous = new wxBoxSizer(wxHORIZONTAL);
    auto* t = new wxButton(this, 3621, wxString::FromUTF8(Texte(TXT_CHOIX_DETECTEURS_TOUS)));
    auto* a = new wxButton(this, 3622, wxString::FromUTF8(Texte(TXT_CHOIX_DETECTEURS_AUCUN)));
    t->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        for (unsigned i = 0; i < liste_->GetCount(); ++i) liste_->Check(i, true);
    });
    a->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        for (unsigned i = 0; i < liste_->GetCount(); ++i) liste_->Check(i, false);
    });
    tous->Add(t, 0, wxRIGHT, 6);
    tous->Add(a);
    s->Add(tous, 0, wxLEFT | wxRIGHT, 8);
    s->Add(DDX_BoutonsOKAnnuler(this, ok_, annuler_), 0, wxALIGN_RIGHT | wxALL, 8);
    // Runs before the final fit so that the layout measures the buttons with their images.
    ChargerImagesBoutons(ok_, annuler_);
    SetSizerAndFit(s);
}

std::vector<int32_t> CChoixDetecteursMatriceDlg::Selection() const {
    // Ticks changed before a cancel are dropped here. An empty result without a cancel means no
    // row is ticked.
    if (GetReturnCode() == IDCANCEL) return entree_;
    std::vector<int32_t> s;
    for (unsigned i = 0; i < liste_->GetCount(); ++i)
        if (liste_->IsChecked(i)) s.push_back(static_cast<int32_t>(i) + 1);
    return s;
}
