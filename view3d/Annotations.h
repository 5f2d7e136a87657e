#pragma once
// The arithmetic of the pane annotations, overlays and image copy, without OpenGL: grid
// spacing and emphasis, ruler components and text placement, pane captions, the background
// brightness factor, track colours, the clipping plane's position, the turn of an arrowhead,
// the copy size from the settings and the fit of a picture on a printed page.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/CDPoint.h"

// --- Grid ----------------------------------------------------------------------------------------
// q = zoom / (0.22 g) printed with "%e"; the spacing is g times ten to the power of q's exponent
// plus one. Not valid (no grid) when the factor or the zoom is not positive and finite.
struct EspacementGrille {
    bool valide = false;
    std::string texteQ;
    double espacement = 0;
};
EspacementGrille CalculerEspacementGrille(double zoom, double facteur);
// Every 50th line when either count exceeds 100, every 20th when either exceeds 40, else 10th.
int PeriodeAccentuation(double nh, double nv);
// Lines from the centre outwards: the centre and each step down while within the lower bound
// (counters 0, 1, ...), then centre + e, + 2e ... until the last one reaches the upper bound
// (counters 1, 2, ...).
struct LigneGrille {
    double valeur;
    int compteur;
};
std::vector<LigneGrille> LignesGrille(double centre, double pas, double bas, double haut);

// --- Ruler ----------------------------------------------------------------------------------------
// From the click to the current point (window pixels, y from the top) in a fixed pane: the
// length in model units and the two components with the pane's axis names.
struct MesureRegle {
    double longueurPixels = 0;
    double longueur = 0;
    std::string nom1, nom2;
    double v1 = 0, v2 = 0;
};
MesureRegle MesurerRegle(int32_t typeVue, bool inverse, int x0, int y0, int x1, int y1,
                         double zoom);
// Where the length text goes for an end point (x, y) counted from the bottom-left corner.
void PositionTexteRegle(int x, int y, int largeur, int hauteur, int& tx, int& ty);

// The language text used as a format when its conversions are those of the arguments
// (platform/Texte.h FormatAccepte), else the built-in format.
std::string FormatOuDefaut(unsigned numero, const std::string& genres, const char* defaut);

// --- Captions and language ------------------------------------------------------------------------
// String number of a pane's caption: 34860 free pane, 34861 to 34863 fixed, 34864 to 34866 reversed.
unsigned TexteLegende(int32_t typeVue, bool inverse);
// Texts drawn in the panes only for English and French.
inline bool LangueMontreTextes(int langue) { return langue < 3577988; }

// --- Overlays -------------------------------------------------------------------------------------
// The brightness factor of overlay colours for a packed background colour: 1 / ((R + G + B) m),
// m the dominant component (B when none dominates), kept within (0, 1]; a background where the
// product is 0 (black, or R = G above B = 0) gives 1.
double FacteurFond(int32_t couleurFond);
// Colour of a track by particle code and generation (below 2: a primary, or no generation).
std::array<double, 3> CouleurTrace(int32_t particule, int32_t generation);
// The axis (0 X, 1 Y, 2 Z) the clipping plane is perpendicular to and its coordinate there:
// -d over the first non-zero coefficient. False for a plane without a non-zero coefficient.
bool PositionPlanCoupe(const double plan[4], int& axe, double& coordonnee);
// The rotation (degrees about an axis) that takes +Z onto the unit direction; for -Z a half
// turn about X.
void RotationVersDirection(const CDPoint& direction, double& angle, CDPoint& axe);

// --- Image copy and printing ----------------------------------------------------------------------
struct ReglagesCopie {
    int32_t largeur = 800, hauteur = 800, sens = 0;
    bool noirEtBlanc = false;
};
// The copy settings of the application's key: a missing, misshapen or out-of-range (2 to
// 32767) size takes its default; black and white when the value is 1, or, when it is
// missing, for printing and when the key cannot be opened.
ReglagesCopie LireReglagesCopie(bool impression);
// The bitmap size for a pane of w x h: with sens 0 the width stays and the height follows the
// pane's shape, otherwise the reverse. False for an empty pane.
bool TailleCopie(int w, int h, const ReglagesCopie& r, int& largeur, int& hauteur);
// The picture (W x H) fitted on a page of HR x VR pixels and HS x VS millimetres, keeping its
// shape in millimetres, centred; all products in 64 bits.
struct PlacementPage {
    int64_t x = 0, y = 0, largeur = 0, hauteur = 0;
};
PlacementPage AjusterPage(int64_t W, int64_t H, int64_t HR, int64_t VR, int64_t HS, int64_t VS);
