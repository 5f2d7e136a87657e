#include "app/ui/CBarresDialogue.h"

#include <wx/colordlg.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "controls/ui/CButtonVE.h"
#include "platform/Ressources.h"

namespace {

wxString T(unsigned numero) { return wxString::FromUTF8(Texte(numero)); }

}  // namespace

bool ChoisirCouleurDialogue(wxWindow* parent, std::uint32_t& couleur) {
    wxColourData donnees;
    donnees.SetChooseFull(true);
    if (couleur != 0xFFFFFFFF)
        donnees.SetColour(wxColour(couleur & 0xFF, (couleur >> 8) & 0xFF, (couleur >> 16) & 0xFF));
    wxColourDialog dialogue(parent, &donnees);
    if (dialogue.ShowModal() != wxID_OK) return false;
    const wxColour choisie = dialogue.GetColourData().GetColour();
    couleur = std::uint32_t(choisie.Red()) | (std::uint32_t(choisie.Green()) << 8) |
              (std::uint32_t(choisie.Blue()) << 16);
    return true;
}

CBoutonCouleur::CBoutonCouleur(wxWindow* parent, int id)
    : wxWindow(parent, id, wxDefaultPosition, wxSize(40, 22), wxBORDER_RAISED) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CBoutonCouleur::SurPeinture, this);
    Bind(wxEVT_LEFT_UP, &CBoutonCouleur::SurClic, this);
}

void CBoutonCouleur::SurPeinture(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxColour c = couleur == 0xFFFFFFFF ? wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)
                                             : wxColour(couleur & 0xFF, (couleur >> 8) & 0xFF,
                                                        (couleur >> 16) & 0xFF);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(c));
    dc.DrawRectangle(GetClientRect());
    ++peintures;
}

void CBoutonCouleur::SurClic(wxMouseEvent&) {
    wxCommandEvent e(wxEVT_BUTTON, GetId());
    e.SetEventObject(this);
    ProcessWindowEvent(e);
}

CBarreDialogue::CBarreDialogue(wxWindow* parent, int m, int idBarre)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
              wxString::Format("Bar %d", idBarre)),
      modele(m) {
    switch (modele) {
        case 204: CreerNom(); break;
        case 206: CreerMateriau(); break;
        case 208: CreerPlacement(); break;
        case 382: CreerAffichage(); break;
        default: SetSizer(new wxBoxSizer(wxVERTICAL)); break;  // a palette, filled by its tools
    }
    Fit();
}

void CBarreDialogue::CreerNom() {
    auto* s = new wxFlexGridSizer(2, wxSize(4, 2));
    s->AddGrowableCol(1);
    s->Add(new wxStaticText(this, wxID_ANY, T(62200)), 0, wxALIGN_CENTER_VERTICAL);
    s->Add(new wxTextCtrl(this, Champ::Nom), 1, wxEXPAND);
    s->Add(new wxStaticText(this, wxID_ANY, T(62201)), 0, wxALIGN_CENTER_VERTICAL);
    s->Add(new wxTextCtrl(this, Champ::Notes), 1, wxEXPAND);
    auto* bord = new wxBoxSizer(wxVERTICAL);
    bord->Add(s, 1, wxEXPAND | wxALL, 3);
    SetSizer(bord);
}

void CBarreDialogue::CreerMateriau() {
    auto* s = new wxFlexGridSizer(3, wxSize(4, 2));
    s->AddGrowableCol(1);
    s->Add(new wxStaticText(this, wxID_ANY, T(62202)), 0, wxALIGN_CENTER_VERTICAL);
    s->Add(new wxChoice(this, Champ::Materiau), 1, wxEXPAND);
    // The image button that opens the document's materials (picture 112).
    auto* materiaux = new CButtonVE_Image(this, Champ::BoutonMateriaux, "");
    materiaux->ChargerBitmap(112);
    materiaux->SetToolTip(T(62217));
    s->Add(materiaux, 0, wxALIGN_CENTER_VERTICAL);
    s->Add(new wxStaticText(this, wxID_ANY, T(62203)), 0, wxALIGN_CENTER_VERTICAL);
    s->Add(new wxTextCtrl(this, Champ::Densite), 1, wxEXPAND);
    s->AddSpacer(0);
    auto* bord = new wxBoxSizer(wxVERTICAL);
    bord->Add(s, 1, wxEXPAND | wxALL, 3);
    SetSizer(bord);
}

void CBarreDialogue::CreerPlacement() {
    auto* s = new wxFlexGridSizer(6, wxSize(3, 2));
    s->AddGrowableCol(1);
    s->AddGrowableCol(4);
    struct Ligne {
        unsigned texte;
        int position;
        unsigned texteAngle;
        int angle;
        int spin;
    };
    const Ligne lignes[3] = {{62204, Champ::X, 62207, Champ::Longitude, Champ::SpinLongitude},
                             {62205, Champ::Y, 62208, Champ::LatitudeX, Champ::SpinLatitudeX},
                             {62206, Champ::Z, 62209, Champ::LatitudeY, Champ::SpinLatitudeY}};
    for (const Ligne& l : lignes) {
        s->Add(new wxStaticText(this, wxID_ANY, T(l.texte)), 0, wxALIGN_CENTER_VERTICAL);
        s->Add(new wxTextCtrl(this, l.position, wxString(), wxDefaultPosition, wxSize(70, -1)), 1,
               wxEXPAND);
        s->AddSpacer(6);
        s->Add(new wxStaticText(this, wxID_ANY, T(l.texteAngle)), 0, wxALIGN_CENTER_VERTICAL);
        s->Add(new wxTextCtrl(this, l.angle, wxString(), wxDefaultPosition, wxSize(60, -1)), 1,
               wxEXPAND);
        auto* spin = new wxSpinButton(this, l.spin, wxDefaultPosition, wxDefaultSize,
                                      wxSP_VERTICAL | wxSP_WRAP);
        spin->SetRange(-179, 180);
        s->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
    }
    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    // The two placement modes: pressed shows the one that is on.
    boutons->Add(new wxToggleButton(this, Champ::TranslationManuelle, T(62210)), 1, wxRIGHT, 3);
    boutons->Add(new wxToggleButton(this, Champ::RotationManuelle, T(62211)), 1);
    auto* bord = new wxBoxSizer(wxVERTICAL);
    bord->Add(s, 1, wxEXPAND | wxALL, 3);
    bord->Add(boutons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 3);
    SetSizer(bord);
}

void CBarreDialogue::CreerAffichage() {
    auto* s = new wxBoxSizer(wxHORIZONTAL);
    s->Add(new CBoutonCouleur(this, Champ::Couleur), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    for (const auto& [id, texte] : {std::pair{Champ::ModeCache, 62212u},
                                    {Champ::ModeContours, 62213u},
                                    {Champ::ModePlein, 62214u}})
        s->Add(
            new wxToggleButton(this, id, T(texte), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT),
            0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    s->Add(new wxCheckBox(this, Champ::Transparent, T(62215)), 0, wxALIGN_CENTER_VERTICAL | wxLEFT,
           4);
    auto* bord = new wxBoxSizer(wxVERTICAL);
    bord->Add(s, 0, wxEXPAND | wxALL, 3);
    SetSizer(bord);
}
