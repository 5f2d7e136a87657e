#pragma once
// What the seven primitive dimension dialogs edit, without their windows: the values of one
// family, the settings they are remembered in, the checks of OK (field ranges, wall limits,
// prism corners) and the reshaping of a component from the values.
//
// Lengths in millimetres, angles in degrees. A solid primitive carries a wall thickness of 0 or
// below; the settings keep that sign, so the next dialog opens solid.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "foundation/CDPoint.h"

class CComposant;

enum class FamillePrimitive { Boite, Plan, Cylindre, Cone, Cake, Sphere, Prisme };

// Base kind of a family (257, 258, 513, 769, 1281, 1025, 1537); the kind of a primitive with an
// axis is base + axis.
int TypeDeBase(FamillePrimitive famille);
// The family of a primitive kind; false for a kind that is no primitive.
bool FamilleDuType(int type, FamillePrimitive& famille);
// Whether the family has an extrusion axis (cylinder, cone, portion, prism).
bool FamilleAvecAxe(FamillePrimitive famille);
// Whether the family has a solid option (all but the plate).
bool FamilleAvecPlein(FamillePrimitive famille);
// Whether the family has mesh division counts (cylinder, cone, portion, sphere).
bool FamilleAvecDivisions(FamillePrimitive famille);

struct CDimensionsPrimitive {
    FamillePrimitive famille = FamillePrimitive::Boite;
    // Box and plate lengths; the cone's first radius, second radius and height; the sphere's
    // radius in lx.
    double lx = 10, ly = 10, lz = 10;
    double rayon = 10, hauteur = 10;  // cylinder and portion
    double angle1 = 0, angle2 = 360;  // portion
    std::array<CDPoint, 3> coins{};   // prism corners; the coordinate along the axis is 0
    double profondeur = 10;           // prism extrusion length
    double epaisseur = 1;             // wall (plate thickness); 0 or below: solid
    bool plein = false;
    int axe = 0;  // 0 X, 1 Y, 2 Z
    int divisionsHauteur = 5, divisionsCirconference = 30;

    // The family's defaults (the values of an empty settings store).
    static CDimensionsPrimitive Defauts(FamillePrimitive famille);
    int Type() const;
};

// --- Settings --------------------------------------------------------------------------------
// The remembered values of the family. A value that is missing, of another width, not a number
// or outside its field's range keeps its default; an axis outside 0..2 becomes 2. The prism's
// coordinates along its axis are not read (they are 0). plein is left false: the sign of the
// stored wall says whether the primitive is solid.
CDimensionsPrimitive LireDimensions(FamillePrimitive famille);
// Stores the values (the wall in the returned convention: 0 or below for a solid). Nothing is
// written when the application's key does not exist.
void EcrireDimensions(const CDimensionsPrimitive& valeurs);

// --- Fields and checks -------------------------------------------------------------------------
enum class GenreChamp { Longueur, Angle, Coordonnee, Epaisseur, Entier };

struct ChampDimension {
    int controle;  // the dialog's edit control
    GenreChamp genre;
    double minimum, maximum;  // Epaisseur: computed (BornesParoi)
    bool apercu;              // its changes reshape the preview
};

// The value edits of the family in the order OK checks them (the wall last but the divisions).
std::vector<ChampDimension> ChampsDimensions(FamillePrimitive famille);
// Where the value of a control lives.
double* ValeurReelle(CDimensionsPrimitive& v, int controle);
int* ValeurEntiere(CDimensionsPrimitive& v, int controle);

// Control ids of a family: OK, Cancel, first axis radio (0 without), solid box (0 without),
// wall edit (the plate's thickness edit for the plate).
struct ControlesFamille {
    int ok, annuler, axeX, plein, epaisseur;
};
ControlesFamille Controles(FamillePrimitive famille);
// The prism's three coordinate edits along an axis (X 2255, 2258, 2261 ...).
std::array<int, 3> ControlesCoordonneesAxe(int axe);

// The range of a hollow primitive's wall from the lengths already checked. For the prism the
// bounds apply to the wall + 1e-6 (decalage = 1e-6), else decalage is 0.
struct BornesParoi {
    double minimum, maximum, decalage;
};
BornesParoi BornesEpaisseur(const CDimensionsPrimitive& v);
// Radius of the circle inscribed in the triangle (2 x area / perimeter, area by cross product);
// 0 for coincident or aligned corners.
double RayonInscrit(const std::array<CDPoint, 3>& coins);

struct ResultatValidation {
    bool ok = true;
    int controle = 0;     // the faulty field (focus goes there)
    std::string message;  // what the user is told
};
// OK's checks: each field of ChampsDimensions read from its text (C locale, blanks allowed) and
// checked against its range; the wall only when plein is false. Also refuses a portion whose two
// angles are equal (no span) and prism corners whose inscribed circle is below 1e-6 (text
// 34900). On success v holds the values, the wall still positive (see Accepter).
ResultatValidation ValiderDimensions(const std::map<int, std::string>& textes,
                                     CDimensionsPrimitive& v);
// After a successful check: a solid primitive's wall becomes -wall (the prism's -0.25).
void Accepter(CDimensionsPrimitive& v);

// The range message of a field: "Please enter a number between a and b." (or an integer).
std::string MessagePlage(double minimum, double maximum, bool entier);

// --- Preview and components ----------------------------------------------------------------
// Reading of the live preview: a length is the number at the start of the text, its absolute
// value, 0 and no number giving 1e-5; an angle or coordinate is signed, no number giving 0.
double LongueurApercu(const std::string& texte);
double ValeurSigneeApercu(const std::string& texte);
// Shapes the component as the values' primitive, each value passed to its own parameter, of the
// given kind (base + axis) and opacity. The division counts are left to the caller.
void DefinirPrimitive(CComposant& c, const CDimensionsPrimitive& v, int type, double opacite);
// The values of an existing primitive (edition): every dimension, the wall, plein (wall of 0
// or below), the axis from its kind and its division counts.
CDimensionsPrimitive DimensionsDuComposant(const CComposant& c);
