// Stand-in: a three-vector of doubles.
#ifndef G4STAND_VECTOR3D_HH
#define G4STAND_VECTOR3D_HH
#include "g4stand.hh"
class G4Vector3D : public G4ThreeVector {
public:
    G4Vector3D(double x = 0, double y = 0, double z = 0) : G4ThreeVector(x, y, z) {}
};
#endif
