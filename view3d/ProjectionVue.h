#pragma once
// What a pane's projection and its scene depend on, computed without OpenGL: the orthographic
// volume and the fixed turns of each pane kind, the light that shines along a fixed pane's
// viewing axis, the free pane's default orientation, the order of the scene's drawing steps and
// the main window's title.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "view3d/CEtatVue.h"

// Pane kinds: fixed orthographic panes looking along X, Y, Z, and the free pane.
constexpr int32_t kVueX = 301, kVueY = 302, kVueZ = 303, kVue3D = 304;

struct RotationVue {
    double angle;  // degrees
    double ax, ay, az;
};

// The orthographic volume of one pane: glOrtho(gauche, droite, bas, haut, proche, loin) followed
// by the turns, in order, each on the right of the projection matrix.
struct ProjectionVue {
    double gauche = 0, droite = 0, bas = 0, haut = 0, proche = 0, loin = 0;
    std::vector<RotationVue> rotations;
    bool vueFixe = false;
    float lumiere1[4] = {0, 0, 0, 0};  // a fixed pane's light (light 0 off); the free pane: light 0
};

// The volume for the half extents a, b (model units) of the pane kind, seen from the other side
// when inverse. The depth half-range is R + |C|, R the depth radius raised to the control
// points' extent (written back into the state) and C the rotation centre.
ProjectionVue CalculerProjection(int32_t kind, bool inverse, double a, double b, CEtatVue& etat);

// The fixed turns of the pane kind alone (also used to turn the background dome like the pane).
std::vector<RotationVue> RotationsVue(int32_t kind, bool inverse);

// The free pane's default orientation, column-major: +Z up the screen, seen from high above.
std::array<double, 16> OrientationParDefaut();

// The main window's title: for a model without path, text 34831 and the version; otherwise
// " " + the file name + " - " + text 4.
std::string TitreFenetre(const CEtatVue& etat);

// The packed colour (red in the low byte) as three components in [0, 1].
std::array<double, 3> CouleurDepuisOctets(int32_t couleur);

// Steps of one render of a pane, in the order the scene draws them.
enum class EtapeScene {
    Fond,         // clear; the dome when the gradient is on
    Orientation,  // the free pane's orientation and rotation centre
    MarqueurRacine,
    PointsControleSeuls,  // the point-pick render: control points only
    PlanCoupe,
    Arbre,  // the normal render of the tree
    RayonsSecteurs,
    BoiteSecteurs,
    Traces,
    ArbreTraits,  // the hidden-line render, passes 1 and 2
    PointsControle,
    CoordonneesCentre,
    Surbrillance,
    Apercu,
    SolideChevauchement,
    SpheresGroupes,
    BoitesGroupes,
    ContourPlanCoupe,
    Radioprotection,
    EtiquetteDose,
    Grille,
    Lissage,
    AxesLocaux,
    RepereTravail,
    ApercuTransformation,
    Triedre,
    Rectangles,
    Regle,
    CercleRotation,
    CadrePanneau,
    FinLissage,
    RayonUnique,
    SelectionPoints,
    Titre,
};

// What decides which steps a render takes.
struct ConditionsScene {
    int32_t typeVue = kVue3D;
    bool renduTraits = false;
    bool selectionEnAttente = false;
    bool selectionPointsSeuls = false;
    bool racineDansArbre = true;  // the root has a model-tree item and the pane a frame
    bool modeConstruction = false;
    bool quatreVolets = false;
    bool secteursVus = false;
    bool boiteSecteursVue = false;
    bool tracesVues = false;
    bool composantSelectionne = false;
    bool dialogueSecteursOuvert = false;
    bool variante = false;  // image copy and printing
    bool apercuVu = false;
    bool chevauchementVu = false;
    bool spheresVues = false;
    bool boitesVues = false;
    bool radioprotectionVue = false;
    bool etiquetteDose = false;
    bool grilleActive = false;
    bool repereTravailVu = false;
    bool apercuTransformation = false;
    bool rectangle = false;
    bool regle = false;
    bool cercleRotation = false;
};
std::vector<EtapeScene> EtapesScene(const ConditionsScene& c, const CEtatVue& etat);
