// The one gateway of the image push button to the desktop's theme: the native renderer draws
// the themed button face in each state, and the theme can be switched off for the classic
// drawing (the setting VOSTREL_BOUTONS_CLASSIQUES=1 in the environment, or Activer(false)).
// Only the user-interface thread uses it.
#pragma once

#include "controls/AnimationBoutonVE.h"

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

class wxWindow;

class CThemeVisuel {
public:
    static CThemeVisuel& Instance();

    // The themed path is taken: a theme is active and not switched off.
    bool IsAppThemed() const { return actif; }
    bool IsThemeActive() const { return actif; }
    void Activer(bool oui) { actif = oui; }

    // The themed button face of a state (ETAT_NORMAL .. ETAT_DEFAUT) on the rectangle.
    void DrawThemeBackground(wxWindow* fenetre, wxDC& dc, int etat, const wxRect& r) const;
    // The part of the face that holds the content.
    wxRect GetThemeBackgroundContentRect(const wxRect& r) const { return r.Deflate(3, 3); }
    // The caption colour of a state.
    wxColour CouleurTexte(int etat) const;

private:
    CThemeVisuel();
    bool actif = true;
};
