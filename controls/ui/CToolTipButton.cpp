#include "controls/ui/CToolTipButton.h"

#include <wx/tooltip.h>

CToolTipButton::CToolTipButton(wxWindow* parent, int id, const std::string& legende,
                               const wxPoint& position, const wxSize& taille, long style)
    : wxButton(parent, id, wxString::FromUTF8(legende.c_str(), legende.size()), position, taille,
               style) {}

void CToolTipButton::SetInfoBulle(const std::string& t, bool activer) {
    if (t.empty()) return;
    texte = t;
    outil = true;
    active = activer;
    if (activer) {
        const wxString s = wxString::FromUTF8(t.c_str(), t.size());
        if (wxToolTip* bulle = GetToolTip()) bulle->SetTip(s);
        else SetToolTip(new wxToolTip(s));
    } else UnsetToolTip();
}
