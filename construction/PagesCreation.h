// What the creation bar's pages add to the control items from the selection, without windows:
// typed points and moved copies, segments and faces defined from the selection, derived points
// (line-plane and line-line meetings, feet on lines and planes, divisions of a distance) and the
// items taken from a clicked component edge. Each takes the preview flag of the point tools.
#pragma once

#include <string>

#include "construction/RepereTravail.h"
#include "foundation/CDPoint.h"

class CListPointControle;

// Coordinates page: with nothing selected the point v; otherwise copies of the selected points,
// segments and faces moved by v. With the working frame on, v is given in it.
bool CreerCoordonnees(CListPointControle& liste, const CDPoint& v, bool repereActif,
                      const RotationsRepere& repere, bool apercu);

// Definition page: a face through three points, a segment through two, and the combinations of
// points, segments and faces (moved segments and faces, the plane of two segments, a segment
// projected onto a face).
bool CreerDefinition(CListPointControle& liste, bool apercu);

// Division fraction m / n of the space page. Texts are read in the C locale as positive
// numbers; m = 0 gives 1, n = 0 gives 2, and both are capped at kFractionMax so that a slip
// cannot ask for millions of points.
struct FractionEspace {
    static constexpr int kFractionMax = 10000;
    int m = 1, n = 2;
    static FractionEspace Lire(const std::string& numerateur, const std::string& denominateur);
};

// Space page. projection: feet only (no pair is divided).
bool CreerEspace(CListPointControle& liste, const FractionEspace& fraction, bool projection,
                 bool apercu);

// Selection page, a click near the component edge a-b (kind 0 points, 1 the segment, 2 the plane
// across the edge); sousCurseur is the model point under the cursor, null when there is none.
// F gets the point the views should mark. False when nothing applies.
bool PointerVueArete(CListPointControle& liste, int type, const CDPoint& a, const CDPoint& b,
                     const CDPoint* sousCurseur, CDPoint& F);

// The two feet of the common perpendicular of the lines ef and gh (not parallel).
bool PiedsPerpendiculaireCommune(const CDPoint& e, const CDPoint& f, const CDPoint& g,
                                 const CDPoint& h, CDPoint& A, CDPoint& B);
