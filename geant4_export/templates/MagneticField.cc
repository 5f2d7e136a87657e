/*
 * Uniform field that registers itself with Geant4's global field manager when built, and can be
 * changed or switched off later.
 */
#include "MagneticField.hh"
#include "G4FieldManager.hh"

MagneticField::MagneticField()
    : G4UniformMagField(G4ThreeVector())
{
    // The field must be registered before the chord finder is built on it for tracking.
    GetGlobalFieldManager()->SetDetectorField(this);
    GetGlobalFieldManager()->CreateChordFinder(this);
}

MagneticField::MagneticField(G4ThreeVector fieldVector)
    : G4UniformMagField(fieldVector)
{
    GetGlobalFieldManager()->SetDetectorField(this);
    GetGlobalFieldManager()->CreateChordFinder(this);
}

void MagneticField::SetFieldValue(G4double fieldValue)
{
    // A single number means a field along x; the base class call leaves the field manager's
    // registration untouched.
    G4UniformMagField::SetFieldValue(G4ThreeVector(fieldValue,0,0));
}

void MagneticField::SetFieldValue(G4ThreeVector fieldVector)
{
    G4FieldManager* fieldMgr = GetGlobalFieldManager();
    if (fieldVector != G4ThreeVector(0.,0.,0.))
    {
        G4UniformMagField::SetFieldValue(fieldVector);
        fieldMgr->SetDetectorField(this);
    }
    else
    {
        // A null detector field makes Geant4 track without any field; a later non-zero vector
        // registers this object again.
        G4MagneticField* magField = NULL;
        fieldMgr->SetDetectorField(magField);
    }
}

MagneticField::~MagneticField()
{
//    GetGlobalFieldManager()->SetDetectorField(0);
}

#include "G4TransportationManager.hh"

G4FieldManager* MagneticField::GetGlobalFieldManager()
{
    return G4TransportationManager::GetTransportationManager()->GetFieldManager();
}
