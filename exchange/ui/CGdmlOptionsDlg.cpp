#include "exchange/ui/CGdmlOptionsDlg.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/AideHtml.h"
#include "controls/ui/BoutonsDialogue.h"
#include "exchange/gdml/OptionsGdml.h"
#include "platform/Ressources.h"

namespace {
wxString W(const std::string& s) { return wxString::FromUTF8(s.c_str()); }
std::string U(const wxString& s) { return std::string(s.utf8_str()); }
}  // namespace

CGdmlOptionsDlg::CGdmlOptionsDlg(wxWindow* parent)
    : wxDialog(parent, 452, W(Texte(68500)), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      m_emplacementSchema(CGdmlExport::kSchemaDefaut) {
    auto* colonne = new wxBoxSizer(wxVERTICAL);
    auto* grille = new wxFlexGridSizer(2, 6, 8);
    grille->AddGrowableCol(1);
    champSetup_ = new wxTextCtrl(this, ID_SETUP, wxString(), wxDefaultPosition, wxSize(320, -1));
    champSchema_ = new wxTextCtrl(this, ID_SCHEMA, wxString(), wxDefaultPosition, wxSize(320, -1));
    grille->Add(new wxStaticText(this, wxID_ANY, W(Texte(68501))), 0, wxALIGN_CENTER_VERTICAL);
    grille->Add(champSetup_, 1, wxEXPAND);
    grille->Add(new wxStaticText(this, wxID_ANY, W(Texte(68502))), 0, wxALIGN_CENTER_VERTICAL);
    grille->Add(champSchema_, 1, wxEXPAND);
    colonne->Add(grille, 0, wxEXPAND | wxALL, 10);
    const int ids[4] = {ID_MATERIAUX, ID_TESSELLATION, ID_VISIBLE, ID_NOMMAGE};
    for (int i = 0; i < 4; ++i) {
        cases_[i] = new wxCheckBox(this, ids[i], W(Texte(68503 + static_cast<unsigned>(i))));
        colonne->Add(cases_[i], 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    }
    colonne->Add(DDX_BoutonsOKAnnuler(this, m_ok, m_annuler), 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(colonne);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnCocherTessellation(); }, ID_TESSELLATION);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Valider(); }, 1);
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
        OnInitDialog();
        e.Skip(false);
    });
    AideDialogue(this, 352);  // F1: its section of the help
}

bool CGdmlOptionsDlg::OnInitDialog() {
    ChargerImagesBoutons(m_ok, m_annuler);
    COptionsGdml o;
    o.nomSetup = m_nomSetup;
    o.emplacementSchema = m_emplacementSchema;
    o.materiaux = m_optionMateriaux;
    o.tessellation = m_optionTessellation;
    o.visible = m_optionVisible;
    o.nommage = m_optionNommage;
    if (o.Lire()) {
        m_nomSetup = o.nomSetup;
        m_emplacementSchema = o.emplacementSchema;
        m_optionMateriaux = o.materiaux;
        m_optionTessellation = o.tessellation;
        m_optionVisible = o.visible;
        m_optionNommage = o.nommage;
    }
    champSetup_->ChangeValue(W(m_nomSetup));
    champSchema_->ChangeValue(W(m_emplacementSchema));
    if (m_optionTessellation) m_optionMateriaux = true;
    cases_[0]->Enable(!m_optionTessellation);
    const bool valeurs[4] = {m_optionMateriaux, m_optionTessellation, m_optionVisible,
                             m_optionNommage};
    for (int i = 0; i < 4; ++i) cases_[i]->SetValue(valeurs[i]);
    return true;
}

void CGdmlOptionsDlg::OnCocherTessellation() {
    const bool t = cases_[1]->GetValue();
    cases_[0]->SetValue(t);
    cases_[0]->Enable(!t);
}

void CGdmlOptionsDlg::Valider() {
    m_valide = true;
    m_nomSetup = U(champSetup_->GetValue());
    m_optionMateriaux = cases_[0]->GetValue();
    m_optionTessellation = cases_[1]->GetValue();
    m_optionVisible = cases_[2]->GetValue();
    m_optionNommage = cases_[3]->GetValue();
    m_emplacementSchema = U(champSchema_->GetValue());
    COptionsGdml o;
    o.nomSetup = m_nomSetup;
    o.emplacementSchema = m_emplacementSchema;
    o.materiaux = m_optionMateriaux;
    o.tessellation = m_optionTessellation;
    o.visible = m_optionVisible;
    o.nommage = m_optionNommage;
    o.Ecrire();
    EndModal(1);
}
