// The frame's dialog bars (name 204, material 206, placement 208, display 382) with the
// controls the selection fills, the colour button of the display bar, and the four point-tool
// bars (axis 398, creation 387, construction 392, transformation 399), which hold the palettes
// of the construction tools. Every control keeps its resource number as its window id, so that
// the frame finds it with FindWindow and its notifications reach the frame as commands.
#pragma once

#include <cstdint>

#include <wx/panel.h>

// Control numbers of the dialog bars.
namespace Champ {
constexpr int Nom = 1001, Notes = 1002, Densite = 1004, Materiau = 1005, Couleur = 1007;
constexpr int BoutonMateriaux = 1068;
constexpr int ModeCache = 1010, ModeContours = 1011, ModePlein = 1012, Transparent = 1013;
constexpr int X = 1020, Y = 1021, Z = 1022;
constexpr int Longitude = 1015, LatitudeX = 1017, LatitudeY = 2916;
constexpr int SpinLongitude = 1077, SpinLatitudeX = 1080, SpinLatitudeY = 2917;
constexpr int TranslationManuelle = 1165, RotationManuelle = 1166;
}  // namespace Champ

// The owner-drawn colour button: the whole button is painted in its colour (packed RGB, red in
// the low byte; 0xFFFFFFFF: none chosen yet, drawn as the face colour). A click is a button
// command of id 1007.
class CBoutonCouleur : public wxWindow {
public:
    CBoutonCouleur(wxWindow* parent, int id);
    void SetCouleur(std::uint32_t c) {
        couleur = c;
        Refresh();
    }
    std::uint32_t GetCouleur() const { return couleur; }
    // Times the button was painted (tests see that an invalidation repaints it).
    int Peintures() const { return peintures; }

private:
    void SurPeinture(wxPaintEvent& e);
    void SurClic(wxMouseEvent& e);
    std::uint32_t couleur = 0xFFFFFFFF;
    int peintures = 0;
};

// The system colour dialog started on the colour (packed RGB; 0xFFFFFFFF: none), any colour
// allowed; true with the chosen colour on OK.
bool ChoisirCouleurDialogue(wxWindow* parent, std::uint32_t& couleur);

// A dialog bar: a panel of the frame's docking manager, named "Bar <bar id>" (window ids stop
// at 32767, below the bar ids).
class CBarreDialogue : public wxPanel {
public:
    // template: 204, 206, 208 or 382 (the controls above), or a point-tool bar's template
    // (398, 387, 392, 399), whose palette the construction tools fill.
    CBarreDialogue(wxWindow* parent, int modele, int idBarre);
    int Modele() const { return modele; }

private:
    void CreerNom();
    void CreerMateriau();
    void CreerPlacement();
    void CreerAffichage();
    int modele;
};
