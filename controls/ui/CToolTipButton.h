// A push button with its own tooltip: one tool, whose text the last SetInfoBulle gave.
//
//     m_boutonAjouter = new CToolTipButton(this, 1234, Texte(...));
//     m_boutonAjouter->SetInfoBulle(Texte(34385));
#pragma once

#include <wx/button.h>

#include <string>

class CToolTipButton : public wxButton {
public:
    CToolTipButton(wxWindow* parent, int id, const std::string& legende,
                   const wxPoint& position = wxDefaultPosition,
                   const wxSize& taille = wxDefaultSize, long style = 0);

    // Nothing without a text. Otherwise the tooltip (made on first use) shows the text, and is
    // shown or kept silent as `activer` asks.
    void SetInfoBulle(const std::string& texte, bool activer = true);
    // Tools of the tooltip: 0 before the first text, then 1.
    int NombreOutils() const { return outil ? 1 : 0; }
    std::string TexteInfoBulle() const { return texte; }
    bool InfoBulleActive() const { return active; }

private:
    bool outil = false;
    bool active = false;
    std::string texte;
};
