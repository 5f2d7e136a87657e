#include "mc_runs/ui/CFormatFluxDlg.h"

#include "controls/ui/BoutonsDialogue.h"
#include "mc_runs/ui/TextesMcRuns.h"
#include "platform/Ressources.h"

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

CFormatFluxDlg* courant = nullptr;

wxString W(const std::string& s) { return wxString::FromUTF8(s); }

const char* const kUnitesEnergie[] = {"eV", "keV", "MeV", "GeV"};
const char* const kUnitesFluxSeconde[] = {
    "/m² /s",  "/m² /s /eV",  "/m² /s /keV",  "/m² /s /MeV",  "/m² /s /GeV",
    "/cm² /s", "/cm² /s /eV", "/cm² /s /keV", "/cm² /s /MeV", "/cm² /s /GeV"};
const char* const kUnitesFluxEvenement[] = {
    "/m² /ale",  "/m² /eV /ale",  "/m² /keV /ale",  "/m² /MeV /ale",  "/m² /GeV /ale",
    "/cm² /ale", "/cm² /eV /ale", "/cm² /keV /ale", "/cm² /MeV /ale", "/cm² /GeV /ale"};

}  // namespace

std::string CFormatFluxDlg::TexteUniteFlux(int indice, bool parEvenement) {
    if (indice < 0 || indice > 9) return std::string();
    return parEvenement ? kUnitesFluxEvenement[indice] : kUnitesFluxSeconde[indice];
}

CFormatFluxDlg* CFormatFluxDlg::Courant() { return courant; }

CFormatFluxDlg::CFormatFluxDlg(wxWindow* parent)
    : wxDialog(parent, IDD, W(Texte(TXT_FORMAT_TITRE))) {
    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* formats = new wxStaticBoxSizer(wxVERTICAL, this, W(Texte(TXT_FORMAT_FICHIER)));
    deuxColonnes_ = new wxRadioButton(formats->GetStaticBox(), ID_DEUX_COLONNES,
                                      W(Texte(TXT_FORMAT_DEUX_COLONNES)), wxDefaultPosition,
                                      wxDefaultSize, wxRB_GROUP);
    tableau_ = new wxRadioButton(formats->GetStaticBox(), ID_TABLEAU, W(Texte(TXT_FORMAT_TABLEAU)));
    formats->Add(deuxColonnes_, 0, wxALL, 4);
    formats->Add(tableau_, 0, wxALL, 4);
    principal->Add(formats, 0, wxEXPAND | wxALL, 8);

    auto* unites = new wxFlexGridSizer(2, 6, 6);
    unites->Add(new wxStaticText(this, wxID_ANY, W(Texte(TXT_FORMAT_UNITE_ENERGIE))), 0,
                wxALIGN_CENTER_VERTICAL);
    comboEnergie_ = new wxChoice(this, ID_UNITE_ENERGIE);
    for (const char* u : kUnitesEnergie) comboEnergie_->Append(W(u));
    unites->Add(comboEnergie_, 1, wxEXPAND);
    unites->Add(new wxStaticText(this, wxID_ANY, W(Texte(TXT_FORMAT_UNITE_FLUX))), 0,
                wxALIGN_CENTER_VERTICAL);
    comboFlux_ = new wxChoice(this, ID_UNITE_FLUX, wxDefaultPosition, wxSize(160, -1));
    unites->Add(comboFlux_, 1, wxEXPAND);
    principal->Add(unites, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    principal->Add(DDX_BoutonsOKAnnuler(this, m_ok, m_annuler), 0, wxALIGN_RIGHT | wxALL, 8);
    ChargerImagesBoutons(m_ok, m_annuler);
    SetSizerAndFit(principal);

    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_format = 300; }, ID_DEUX_COLONNES);
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_format = 301; }, ID_TABLEAU);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent& e) { m_uniteEnergie = e.GetSelection(); },
        ID_UNITE_ENERGIE);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent& e) { m_uniteFlux = e.GetSelection(); }, ID_UNITE_FLUX);
}

bool CFormatFluxDlg::OnInitDialog() {
    comboEnergie_->SetSelection(m_uniteEnergie >= 0 && m_uniteEnergie < 4 ? m_uniteEnergie
                                                                          : wxNOT_FOUND);
    comboFlux_->Clear();
    for (int i = 0; i < 10; ++i) comboFlux_->Append(W(TexteUniteFlux(i, m_parEvenement)));
    comboFlux_->SetSelection(m_uniteFlux >= 0 && m_uniteFlux < 10 ? m_uniteFlux : wxNOT_FOUND);
    if (m_format == 300) {
        deuxColonnes_->SetValue(true);
    } else if (m_format == 301) {
        tableau_->SetValue(true);
    }
    return true;
}

int CFormatFluxDlg::ShowModal() {
    OnInitDialog();
    CFormatFluxDlg* precedent = courant;
    courant = this;
    const int r = wxDialog::ShowModal();
    courant = precedent;
    return r;
}
