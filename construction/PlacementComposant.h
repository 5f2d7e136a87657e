// Placement of a component built from model-space data (picked points) under its future parent:
// its list starts with the records that undo the placement of every node above it, so that what
// follows (a translation to a centre, the working-frame rotation) acts in model space.
#pragma once

#include <memory>
#include <vector>

#include "construction/RepereTravail.h"
#include "foundation/CDPoint.h"
#include "foundation/CMatrice.h"
#include "foundation/CTransformation.h"
#include "model/PlacementInverse.h"

class CComposant;

// The working frame read as one rotation M = R1 x R2 with its axis and angle (degrees). With the
// frame off, or a null rotation, M is the identity and the angle 0. tournee: |angle| > 1e-5.
struct RotationTravail {
    CMatrice M;
    CMatrice inverse;
    CDPoint axe;
    double angle = 0;
    bool tournee = false;
    // M^-1 p when the frame is turned, p itself otherwise.
    CDPoint VersRepere(const CDPoint& p) const { return tournee ? inverse.Transformer(p) : p; }
    // The record turning by the frame (a rotation about axe through the origin).
    CTransformation Enregistrement() const;
};
RotationTravail LireRotationTravail(bool actif, const RotationsRepere& repere);
