// The working frame of the point tools: three unit axes forming a right-handed orthonormal frame,
// typed or taken from the selected control items, and the two rotations that the document keeps
// for it. R1 turns ex onto axis 1 (about ex x axis 1); R2, about an axis perpendicular to ey,
// turns ey onto R1⁻¹ axis 2, so that R1 R2 maps ex, ey and ez onto axes 1, 2 and 3.
#pragma once

#include <array>

#include "foundation/CDPoint.h"

class CListPointControle;

// The document's record of the working frame: two rotations, an axis and an angle in degrees each.
struct RotationsRepere {
    CDPoint axe1;
    double angle1 = 0;
    CDPoint axe2;
    double angle2 = 0;
};

class CAxesRepere {
public:
    std::array<CDPoint, 3> axes{{CDPoint(1, 0, 0), CDPoint(0, 1, 0), CDPoint(0, 0, 1)}};
    std::array<bool, 3> inverse{{false, false, false}};
    int axeActif = 0;  // 0 none, or 1 to 3: the axis being defined

    // The active axis takes the direction of the first selected segment (which is then
    // deselected) or from the first to the second selected point (the points are deselected),
    // reversed when its inversion is on. False, nothing changed, when the selection offers
    // neither.
    bool PrendreSelection(CListPointControle& liste);
    // The axes other than the active one recomputed from the others (3 = 1 x 2, 2 = 3 x 1,
    // 1 = 2 x 3 in turn), each only from two non-zero axes. The active one stays as given.
    void Completer();
    // Direction button of axis i (1 to 3): the axis reversed and one other axis recomputed.
    void InverserSens(int i);
    // Back to the standard frame (the inversions undone), no active axis.
    void Reinitialiser();
    // The rotations of the frame; false, with both rotations reset, when the axes are not a
    // right-handed orthonormal frame (axis 1 x axis 2 differs from axis 3 by 1e-6 or more).
    bool Calculer(RotationsRepere& r) const;
};

// The model point p expressed through the working frame's rotations: R1 R2 p; p itself when the
// combined rotation is below 1e-5 degrees.
CDPoint TournerParRepere(const RotationsRepere& r, const CDPoint& p);
