#pragma once
// What the panes' picking and mouse handling compute, without OpenGL: reading the selection
// buffer, the pick rules for a click and a rectangle, the screen axes of each pane kind, the
// zoom window, the trackball, the centring on a selection, and where a picked track point lies.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/CDPoint.h"
#include "view3d/CEtatVue.h"

// One hit record of the selection buffer: the minimum depth (compared unsigned) and the name
// on top of the stack when it was hit (signed).
struct EnregistrementSelection {
    uint32_t profondeurMin = 0;
    uint32_t profondeurMax = 0;
    int32_t nom = 0;
};

// Reads count records from the buffer of taille words; a record carries its name count, two
// depths and its names (the top one is kept; a record without a name reads 0). Reading stops
// at the buffer's end.
std::vector<EnregistrementSelection> LireEnregistrements(const uint32_t* tampon, size_t taille,
                                                         int nombre);

// The name of the record with the smallest minimum depth (a later record wins a tie); -1 when
// there is none.
int32_t NomPlusProche(const std::vector<EnregistrementSelection>& r);

// A click pick: with no negative name, the nearest name; otherwise the best negative name
// (points and segments, that is names above -1 - points - segments, win over faces and the
// lower range when not farther; in the lower range the nearest wins; among points and segments
// a candidate not farther wins when its name is greater). The nearest positive name not
// farther than the first record goes to procheComposant (left alone without a negative name).
int32_t ChoisirNomClic(const std::vector<EnregistrementSelection>& r, int nombrePoints,
                       int nombreSegments, int32_t& procheComposant);
// A rectangle pick: every negative name in buffer order.
std::vector<int32_t> NomsRectangle(const std::vector<EnregistrementSelection>& r);

// A rectangle whose sides are both below 4 pixels is picked as a click.
bool EstClic(int x1, int y1, int x2, int y2);
// The pick region's side for a click at the scale (4 x scale), and the buffer sizes.
constexpr int kTamponClic = 1024;
constexpr int kTamponRectangle = 40960;
// Larger buffers tried in turn when the selection buffer overflows.
constexpr int kTamponMaximal = 1 << 22;

// A window coordinate clamped to the 32-bit integer range (not finite: 0).
double BornerEntier(double v);

// The 4 x 4 depth block read for the point under the cursor (x, y: client pixels, y down),
// clipped to the w x h window: lower-left column and row (from the bottom) and its size; a
// size of 0 when it lies wholly outside.
struct BlocPixels {
    int colonne = 0, rangee = 0, largeur = 0, hauteur = 0;
};
BlocPixels BlocProfondeur(int x, int y, int w, int h);

// Model-unit screen axes of a pane kind: a displacement of (dx, dy) pixels (x right, y down)
// moves by (droite dx + bas dy) zoom. For the free pane they act on the free-pane offset.
struct AxesEcran {
    CDPoint droite, bas;
};
AxesEcran AxesPanneau(int32_t typeVue, bool inverse);
// The pane's centre (the fixed-pane centre, or the free pane's offset) moved by (dx, dy) pixels
// times the zoom times facteur along its axes.
void DeplacerCentre(CEtatVue& etat, int32_t typeVue, bool inverse, double dx, double dy,
                    double facteur);

// The zoom after a zoom window of w x h pixels (signed: dragged either way) in a client area
// of cw x ch: the longer side, in proportion, fills the pane. A window of no size, or a pane of
// none, keeps the zoom. Within the zoom bounds.
double ZoomFenetre(double zoom, int w, int h, int cw, int ch);

// The trackball point of a window position: x right and y up from the rotation centre's window
// position (cx, cy, y from the bottom) in a w x h pane, z its height on the sphere of radius r
// (0 outside it).
struct PointBoule {
    int32_t x = 0, y = 0, z = 0;
};
PointBoule PointSurBoule(int x, int y, int w, int h, double cx, double cy, int r);

// One step of the left drag in the free pane from the last trackball point to p, in a pane of
// smaller side R. The state 1 (just pressed) becomes 3 inside the inner circle of radius R / 3
// and 2 outside; state 2 rolls by 90 t / R degrees about the viewing axis, state 3 turns by
// 270 t / R degrees about the drag's axis, t the travel in pixels.
struct PasRotation {
    int etat = 0;
    double angle = 0;
    CDPoint axe{0, 0, 1};
    PointBoule boule;
};
PasRotation RotationBoule(int etat, const PointBoule& precedent, int dx, int dy, int R);

// The centring of the panes on a selection of world box diagonal D and middle M for a pane of
// the kind and client size: the zoom fits the box's extent in the pane's plane (unchanged when
// the pane has no size); an empty or absurd extent centres on the origin. True when the box
// was used.
bool CentrerSurBoite(CEtatVue& etat, int32_t typeVue, const CDPoint& D, const CDPoint& M,
                     int largeur, int hauteur);

// Locates the picked point or segment k over the tracks in order (a track of m points has m - 1
// segments): the track and the index of the point (the start point of a segment). False when k
// lies beyond the last track.
bool LocaliserTrace(const std::vector<CPositionTab>& traces, int64_t k, bool segment, int& trace,
                    int& point);

// Pane kinds in the order of a pane position: 301 + column + 2 x row.
inline int32_t TypePosition(int ligne, int colonne) { return 301 + colonne + 2 * ligne; }
