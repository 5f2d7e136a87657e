#include "gras_gmsh/gras/ui/CGRASExecutionOptDlg.h"

#include <wx/dirdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "controls/ui/BoutonsDialogue.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {
CGRASExecutionOptDlg* courant = nullptr;
wxString T(unsigned n) { return wxString::FromUTF8(Texte(n)); }
}  // namespace

CGRASExecutionOptDlg* CGRASExecutionOptDlg::Courant() { return courant; }

CGRASExecutionOptDlg::CGRASExecutionOptDlg(wxWindow* parent) : wxDialog(parent, IDD, T(81520)) {
    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* ligne = new wxBoxSizer(wxHORIZONTAL);
    ligne->Add(new wxStaticText(this, wxID_ANY, T(81521)), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    dossier_ = new wxTextCtrl(this, 3767, wxEmptyString, wxDefaultPosition, wxSize(360, -1));
    ligne->Add(dossier_, 1, wxEXPAND | wxALL, 4);
    choisir_.Create(this, 3768, "...");
    ligne->Add(&choisir_, 0, wxALL, 4);
    principal->Add(ligne, 0, wxEXPAND | wxALL, 6);
    principal->Add(DDX_BoutonsOKAnnuler(this, ok_, annuler_), 0, wxALIGN_RIGHT | wxALL, 6);
    SetSizerAndFit(principal);
    dossier_->Bind(wxEVT_TEXT,
                   [this](wxCommandEvent&) { m_DossierGRAS = dossier_->GetValue().utf8_string(); });
    choisir_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChoisirDossier(); });
    ok_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
    annuler_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(2); });
}

CGRASExecutionOptDlg::~CGRASExecutionOptDlg() {
    if (courant == this) courant = nullptr;
}

int CGRASExecutionOptDlg::ShowModal() {
    ChargerImagesBoutons(ok_, annuler_);
    choisir_.ChargerBitmap(106);
    if (!m_DossierGRAS.empty()) dossier_->ChangeValue(wxString::FromUTF8(m_DossierGRAS));
    CGRASExecutionOptDlg* avant = courant;
    courant = this;
    const int r = wxDialog::ShowModal();
    courant = avant;
    return r;
}

void CGRASExecutionOptDlg::OnChoisirDossier() {
    wxDirDialog d(this, T(34059), wxString::FromUTF8(m_DossierGRAS),
                  wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (d.ShowModal() != wxID_OK) return;
    m_DossierGRAS = d.GetPath().utf8_string();
    dossier_->ChangeValue(wxString::FromUTF8(m_DossierGRAS));
}

void CGRASExecutionOptDlg::OnOK() {
    // A folder that is not there is refused; an empty text clears the setting.
    if (!m_DossierGRAS.empty() && !DossierExiste(m_DossierGRAS)) {
        BoiteMessage(Format(Texte(81508).c_str(), m_DossierGRAS.c_str()), MB_OK,
                     MB_ICONEXCLAMATION);
        return;
    }
    EndModal(1);
}
