#include "app/ui/CAboutDlg.h"

#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "controls/ui/CButtonVE.h"
#include "foundation/CConfig.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

namespace {

constexpr unsigned TXT_TITRE_FENETRE = 70000;
constexpr unsigned TXT_BOUTON_INFOS = 70001;

wxString W(const std::string& s) { return wxString::FromUTF8(s); }

}  // namespace

std::string CAboutDlg::TexteTitre() { return Texte(4) + " \xC2\xAE"; }

std::string CAboutDlg::TexteSousTitre() {
    const CConfig config;
    return Texte(34358) + " " + config.version + " - " + config.annee;
}

CAboutDlg::CAboutDlg(wxWindow* parent)
    : wxDialog(parent, 170, W(Texte(TXT_TITRE_FENETRE) + " " + Texte(4)), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE) {
    auto* principal = new wxBoxSizer(wxVERTICAL);

    auto* panneau = new wxPanel(this, ID_PANNEAU, wxDefaultPosition, wxSize(360, -1));
    panneau->SetBackgroundStyle(wxBG_STYLE_PAINT);
    panneau->Bind(wxEVT_PAINT, &CAboutDlg::SurPeintureBlanche, this);
    auto* dansPanneau = new wxBoxSizer(wxVERTICAL);

    wxFont police = GetFont();
    police.SetWeight(wxFONTWEIGHT_BOLD);
    police.SetStyle(wxFONTSTYLE_NORMAL);
    police.SetPixelSize(wxSize(0, 22));
    auto* titre = new wxStaticText(panneau, ID_TITRE, W(TexteTitre()));
    titre->SetFont(police);
    titre->SetBackgroundColour(*wxWHITE);
    dansPanneau->Add(titre, 0, wxALL, 12);

    wxFont italique = police;
    italique.SetStyle(wxFONTSTYLE_ITALIC);
    italique.SetPixelSize(wxSize(0, 16));
    auto* sousTitre = new wxStaticText(panneau, ID_SOUS_TITRE, W(TexteSousTitre()));
    sousTitre->SetFont(italique);
    sousTitre->SetBackgroundColour(*wxWHITE);
    dansPanneau->Add(sousTitre, 0, wxLEFT | wxRIGHT | wxBOTTOM, 12);

    auto* texte = new wxStaticText(panneau, ID_TEXTE, W(m_strTexte));
    texte->SetBackgroundColour(*wxWHITE);
    dansPanneau->Add(texte, 0, wxLEFT | wxRIGHT | wxBOTTOM, 12);
    panneau->SetSizer(dansPanneau);
    principal->Add(panneau, 1, wxEXPAND | wxALL, 10);

    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    auto* infos = new CButtonVE_Image(this, ID_BOUTON, Texte(TXT_BOUTON_INFOS));
    infos->Enable(false);
    boutons->Add(infos, 0, wxRIGHT, 6);
    boutons->AddStretchSpacer(1);
    auto* ok = new CButtonVE_Image(this, IDOK, Texte(65000), BS_DEFPUSHBUTTON);
    ok->ChargerBitmap(107);
    ok->SetDefaut(true);
    boutons->Add(ok, 0);
    principal->Add(boutons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetAffirmativeId(IDOK);
    SetEscapeId(IDOK);
    SetSizerAndFit(principal);
    CentreOnParent();
}

void CAboutDlg::SurPeintureBlanche(wxPaintEvent& e) {
    auto* panneau = static_cast<wxWindow*>(e.GetEventObject());
    wxPaintDC dc(panneau);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(wxPen(*wxWHITE, 2, wxPENSTYLE_SOLID));
    const wxSize taille = panneau->GetClientSize();
    dc.DrawRectangle(0, 0, taille.x, taille.y);
}

void CAboutDlg::Afficher(wxWindow* parent) {
    CAboutDlg dialogue(parent);
    dialogue.ShowModal();
}
