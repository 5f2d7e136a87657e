#include "controls/ui/CThemeVisuel.h"

#include <cstdlib>
#include <cstring>

#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/window.h>

CThemeVisuel& CThemeVisuel::Instance() {
    static CThemeVisuel theme;
    return theme;
}

CThemeVisuel::CThemeVisuel() {
    const char* v = std::getenv("VOSTREL_BOUTONS_CLASSIQUES");
    actif = !(v && std::strcmp(v, "1") == 0);
}

void CThemeVisuel::DrawThemeBackground(wxWindow* fenetre, wxDC& dc, int etat,
                                       const wxRect& r) const {
    int drapeaux = 0;
    switch (etat) {
        case ETAT_CHAUD: drapeaux = wxCONTROL_CURRENT; break;
        case ETAT_ENFONCE: drapeaux = wxCONTROL_PRESSED; break;
        case ETAT_INACTIF: drapeaux = wxCONTROL_DISABLED; break;
        case ETAT_DEFAUT: drapeaux = wxCONTROL_ISDEFAULT; break;
        default: break;
    }
    wxRendererNative::Get().DrawPushButton(fenetre, dc, r, drapeaux);
}

wxColour CThemeVisuel::CouleurTexte(int etat) const {
    return wxSystemSettings::GetColour(etat == ETAT_INACTIF ? wxSYS_COLOUR_GRAYTEXT
                                                            : wxSYS_COLOUR_BTNTEXT);
}
