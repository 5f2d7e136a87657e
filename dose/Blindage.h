// Local shielding of a detector from its sector block: the design dose kept in a component's
// notes, the chords of a shield box seen from the detector, the dose behind the sectors plus the
// shield, and the automatic mode that raises the thinnest sectors level by level and turns the
// added thickness into plates on the faces of the virtual box. Thicknesses are mm of aluminium,
// doses rad, design doses krad; boxes are axis-aligned in model space.
#pragma once

#include <string>
#include <vector>

#include "dose/CSecteurData.h"
#include "dose/PostTraitementSecteurs.h"
#include "foundation/CDPoint.h"

// The design dose of notes holding "#designDose=" value "krad": the text between "=" and "krad"
// read as a number (blanks around it allowed); a marker whose text is not a finite number is
// passed over for the next one; 0 when there is none.
double LireDoseDesign(const std::string& notes);
// The notes with design dose v ("%9.2f" without blanks): the number of the marker that
// LireDoseDesign reads replaced, else "#designDose=<v>krad" appended on a line of its own
// ("\r\n" before it when the notes are not empty).
std::string EcrireDoseDesign(const std::string& notes, double v);

// An axis-aligned box of model space.
struct BoiteBlindage {
    CDPoint centre;
    CDPoint taille;  // Lx, Ly, Lz, mm
};

// The growth axis of the manual box: X when Lx is the smallest of the three, Y when Ly is,
// otherwise Z (two equal smallest sizes choose Z). A size below 1e-6 along it becomes 0.05.
CDPoint DirectionCroissance(CDPoint& taille);

// The sectors of S's grid (S's counts and steps kept, its list rebuilt in bin order): the chord
// of the box along each direction from P, x densite / 2.7. A direction that only grazes the box
// (entering and leaving at one point) gets 0; from inside, the chord runs to the exit point.
void CalculerEpaisseursBlindage(CSecteurData& S, const CDPoint& P, const BoiteBlindage& boite,
                                double densite);

// The mean dose behind the base thicknesses plus the shield's (sector by sector over S's grid)
// into dose. Answers the count of unshielded sectors no thicker than the thinnest shielded
// direction minus the count of shielded ones within 0.01 mm of it.
int CalculerDoseBlindee(const CSecteurData& S, const CSecteurData& B, const CourbesSecteurs& c,
                        double& dose);

// The automatic mode over one block: each step raises every sector at the current level (the
// smallest total thickness) to the next level, so that the thinnest directions thicken together.
class COptimisationBlindage {
public:
    COptimisationBlindage(const CSecteurData& base, const CourbesSecteurs& courbes);

    // One level; answers the new mean dose. False when no level is left above the current one
    // (every sector at the same thickness): nothing changes then.
    bool Etape(double& dose);
    double Dose() const;
    // The thickness added to each sector so far (mm of aluminium).
    const std::vector<double>& Ajouts() const { return ajouts_; }

private:
    double Totale(size_t k) const { return base_[k] + ajouts_[k]; }

    CourbesSecteurs courbes_;
    std::vector<double> base_, ajouts_;
    double somme_ = 0;
    double niveau_ = 1e30;
};

// The plates that carry the added thicknesses: for each sector of the grid with an addition a,
// the exit point H of its direction from P through the virtual box V and V's outward normal n
// there; a plate of 2 x 2 mm whose size along n's axis is T = (n . d) a / facteurDensite
// (facteurDensite = density / 2.7), centred on H + n T / 2. Sectors whose direction misses V
// get no plate.
std::vector<BoiteBlindage> PlaquesBlindage(const CSecteurData& grille,
                                           const std::vector<double>& ajouts, const CDPoint& P,
                                           const BoiteBlindage& V, double facteurDensite);

// The unit direction of sector bin (i, k) of a grid: cos θ = 1 - (i + 0.5) pasCosinus,
// φ = (k + 0.5) pasAzimut.
CDPoint DirectionSecteur(const CSecteurData& grille, int i, int k);

// Entry and exit distances of the ray P + t d (d unit) through the box, t >= 0 only; false when
// it misses. normaleSortie: the outward normal of the exit face.
bool TraverserBoite(const BoiteBlindage& b, const CDPoint& P, const CDPoint& d, double& entree,
                    double& sortie, CDPoint* normaleSortie = nullptr);
