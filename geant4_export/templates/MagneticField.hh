// Controls the magnetic field of the detector.
// The field is uniform.

#include "G4UniformMagField.hh"

class G4FieldManager;

class MagneticField : public G4UniformMagField
{
public:
    MagneticField(G4ThreeVector fieldVector);
    MagneticField();
    ~MagneticField();

    void SetFieldValue(G4double fieldValue);
    void SetFieldValue(G4ThreeVector fieldVector);

protected:
    G4FieldManager* GetGlobalFieldManager();
};
