// An edit field whose text and background colours the dialog sets, framed by a one-pixel grey
// border (0x999999) whatever its focus or enabled state. The field is a borderless wxTextCtrl
// inside the frame, with the same window id, so its wxEVT_TEXT events reach the dialog under it.
// Until SetCouleurFond is called the field keeps the usual background, with black text.
#pragma once

#include "controls/FormatTexte.h"

#include <wx/brush.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <string>

class CColorCEdit : public wxPanel {
public:
    CColorCEdit(wxWindow* parent, int id, const std::string& texte = "",
                const wxPoint& position = wxDefaultPosition, const wxSize& taille = wxDefaultSize,
                long styleTexte = 0);

    // Stores the colour, replaces the control's one brush by a solid brush of it and repaints now.
    void SetCouleurFond(COLORREF c);
    void SetCouleurTexte(COLORREF c);
    COLORREF GetCouleurFond() const { return fond; }
    COLORREF GetCouleurTexte() const { return texte; }
    // The background brush; not ok until SetCouleurFond.
    const wxBrush& Pinceau() const { return pinceau; }

    wxTextCtrl* Edition() const { return edition; }
    std::string GetValeur() const { return std::string(edition->GetValue().utf8_str()); }
    void SetValeur(const std::string& s) {
        edition->ChangeValue(wxString::FromUTF8(s.c_str(), s.size()));
    }

    static constexpr COLORREF GRIS_BORDURE = 0x999999;

private:
    void Appliquer();
    void SurPeinture(wxPaintEvent& e);

    wxTextCtrl* edition = nullptr;
    COLORREF texte = 0x000000;
    COLORREF fond = 0xFFFFFF;
    wxBrush pinceau;
};
