#include "construction/PlacementComposant.h"

#include <cmath>

#include "model/CComposant.h"

CTransformation RotationTravail::Enregistrement() const {
    return CTransformation(CTransformation::Rotation, axe.x, axe.y, axe.z, 0, 0, 0, angle);
}

RotationTravail LireRotationTravail(bool actif, const RotationsRepere& repere) {
    RotationTravail r;
    if (!actif) return r;
    const auto rotation = [](const CDPoint& axe, double angle) {
        if (axe.Norme() <= 0 || angle == 0) return CMatrice();
        return CMatrice(
            CTransformation(CTransformation::Rotation, axe.x, axe.y, axe.z, 0, 0, 0, angle));
    };
    r.M = rotation(repere.axe1, repere.angle1) * rotation(repere.axe2, repere.angle2);
    r.M.GetAxeAngle(r.angle, r.axe);
    r.tournee = std::fabs(r.angle) > 1e-5;
    if (!r.tournee) {
        r.M = CMatrice();
        r.angle = 0;
        r.axe = CDPoint();
    }
    r.inverse = r.M.Inverse();
    return r;
}
