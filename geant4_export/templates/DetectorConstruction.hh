/*
 * Declares the geometry class, which owns the messenger and the magnetic field and keeps pointers
 * to the world, the sensitive volume and the detectors. Its public methods are the entry points
 * for Geant4 and for the messenger's commands.
 */
#include "globals.hh"
#include "DetectorMessenger.hh"
#include "MaterialDefinition.hh"
#include "MagneticField.hh"
#include "TrackerSD.hh"
#include "LETSpectrum.hh"
#include "Interactions.hh"
#include "G4VUserDetectorConstruction.hh"
#include "G4Material.hh"
#include "G4Box.hh"
#include "G4Cons.hh"
#include "G4Sphere.hh"
#include "G4Tubs.hh"
#include "G4ThreeVector.hh"
#include "G4RotationMatrix.hh"
#include "G4LogicalVolume.hh"
#include "G4PVPlacement.hh"
#include "G4PVParameterised.hh"
#include "G4TessellatedSolid.hh"
#include "G4TriangularFacet.hh"
#include "G4QuadrangularFacet.hh"
#include "G4SubtractionSolid.hh"
#include "G4UnionSolid.hh"
#include "G4UserLimits.hh"
#include "G4VisAttributes.hh"
#include "G4Colour.hh"
#include "G4ios.hh"
#include "G4RunManager.hh"
#include "G4GeometryManager.hh"
#include "G4SDManager.hh"
#include "G4PhysicalVolumeStore.hh"
#include "G4LogicalVolumeStore.hh"
#include "G4SolidStore.hh"
#include "G4RegionStore.hh"
//@if GDML
#include "G4GDMLParser.hh"
//@endif

class DetectorMessenger;

class DetectorConstruction : public G4VUserDetectorConstruction
{
public:
    DetectorConstruction();
//@if GDML
    DetectorConstruction(G4String& GDMLfile);
//@endif
    ~DetectorConstruction();

    G4VPhysicalVolume* Construct();
    // Kept apart from Construct so that a geometry update does not define the materials a second
    // time.
    G4VPhysicalVolume* GeometricalConstruction();
    void SetDetection(G4String det);
    void SetMagneticField(G4double fieldValue);
    void UpdateGeometry();
//@if SEE
    void RemplirListeNomVS();
//@endif

    DetectorMessenger* detectorMessenger_;
    // DefineMaterials must run on it before any volume is built; Construct keeps that order.
    MaterialDefinition mat_;
//@if GDML
    G4GDMLParser parser_;
    G4String GDMLfile_;
//@endif
    G4Sphere* solidWorld_;
    G4LogicalVolume* logicWorld_;
    G4VPhysicalVolume* physiWorld_;
    // Found by name in the GDML variant; the volume belongs to the Geant4 store, so the destructor
    // leaves it alone.
    G4LogicalVolume* pDetectorLogicalVolume_;
    // Null until created. GeometricalConstruction tests this pointer to avoid a second
    // registration.
    TrackerSD* pTrackerSD_;
    LETSpectrum* pLETSpectrum_;
    Interactions* pInteractions_;
    MagneticField* magneticField_;
};
