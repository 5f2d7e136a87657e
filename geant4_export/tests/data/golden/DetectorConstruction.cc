/****************************************************************
* DetectorConstruction.cc
* Implementation file for class: DetectorConstruction
* (Geant4 compatible class)
*
* Project: Essai
*
*
* This file was generated from a model; it is given as it is, without any warranty.
* Check the geometry, materials, physics and scoring against your own needs
* before relying on the results of the application built from it.
* Edits made here are lost when the project is generated again.
* Build it with a Geant4 installation of your own choice.
*
*
* Creation: 2026/03/14 by Vostrel ((C) 2026)
* Last Modified: 
*****************************************************************/

#include "DetectorConstruction.hh"
#include "G4SystemOfUnits.hh"
#include <vector>
#include "G4ThreeVector.hh"

DetectorConstruction::DetectorConstruction()
    : solidWorld_(0), logicWorld_(0), physiWorld_(0), magneticField_(0)
{
    detectorMessenger_ = new DetectorMessenger(this);
    pDetectorLogicalVolume_ = NULL;
    pTrackerSD_ = NULL;
    pLETSpectrum_ = NULL;
    pInteractions_ = NULL;
    magneticField_ = new MagneticField();
}

DetectorConstruction::~DetectorConstruction()
{
    if (detectorMessenger_) delete detectorMessenger_;
    if (magneticField_) delete magneticField_;
}

G4VPhysicalVolume* DetectorConstruction::Construct()
{
    mat_.DefineMaterials();
    return GeometricalConstruction();
}

G4VPhysicalVolume* DetectorConstruction::GeometricalConstruction()
{
    // ------------------------------------------------------------
    // Constants
    // ------------------------------------------------------------
    G4double pi      = 2.*asin(1.);
    G4double twopi   = 2.*pi;
    G4double deg2rad = pi/180.;

    // ------------------------------------------------------------
    // World
    // ------------------------------------------------------------
    G4double radius = 2.30e+01*mm;
    solidWorld_ = new G4Sphere("World", 0., radius, 0., twopi, 0., pi);
    logicWorld_ = new G4LogicalVolume(solidWorld_,    // its solid
                                      mat_.vacuum,    // its material
                                      "World",      // its name
                                      0, 0, 0);
    physiWorld_ = new G4PVPlacement(0,                    // no rotation
                                    G4ThreeVector(0,0,0), // no translation
                                    logicWorld_,          // its logical volume
                                    "World",              // its name
                                    0,                    // its mother volume
                                    false,                // no boolean operations
                                    0,                    // copy number
                                    false);               // no field specific to volume

    // Visualization attributes
    logicWorld_->SetVisAttributes(G4VisAttributes::GetInvisible());

    // ------------------------------------------------------------
    // ------------------------------------------------------------
    // Box 1
    // ------------------------------------------------------------

    G4double box1DimX = 5*mm;
    G4double box1DimY = 10*mm;
    G4double box1DimZ = 15*mm;
    G4Box* box1 = NULL;
    box1 = new G4Box("box1",
                     box1DimX,
                     box1DimY,
                     box1DimZ);
    // Box 1 - Hole(s) in object

    // Hole 1 (Box) of box1
    G4double box1Box1VDimX = 1*mm;
    G4double box1Box1VDimY = 2*mm;
    G4double box1Box1VDimZ = 3*mm;
    G4Box* box1Box1V = NULL;
    box1Box1V = new G4Box("box1Box1V",
                          box1Box1VDimX,
                          box1Box1VDimY,
                          box1Box1VDimZ);
    // Substraction of the hole 1 of box1
    G4VSolid* box1Subtraction1 = NULL;
    G4double box1Box1PosX = 1*mm;
    G4double box1Box1PosY = 2*mm;
    G4double box1Box1PosZ = 3*mm;
    G4ThreeVector box1Box1Translation(box1Box1PosX,
                                      box1Box1PosY,
                                      box1Box1PosZ);
    G4RotationMatrix* box1Box1Rotation = new G4RotationMatrix();
    G4ThreeVector box1Box1RotCol1(1, 0, 0);
    G4ThreeVector box1Box1RotCol2(0, 1, 0);
    G4ThreeVector box1Box1RotCol3(0, 0, 1);
    box1Box1Rotation->set(box1Box1RotCol1, box1Box1RotCol2, box1Box1RotCol3);
    box1Subtraction1 = new G4SubtractionSolid("box1Subtraction1",
                                              box1,
                                              box1Box1V,
                                              box1Box1Rotation,
                                              box1Box1Translation);

    // Logical Volume
    G4LogicalVolume* box1Logic = NULL;
    box1Logic = new G4LogicalVolume(box1Subtraction1,
                                    mat_.aluminium,
                                    "box1Logic",
                                    0, 0, 0);

    // Physical Volume
    G4double box1PosX = 0*mm;
    G4double box1PosY = 0*mm;
    G4double box1PosZ = 0*mm;
    G4ThreeVector box1Translation(box1PosX, box1PosY, box1PosZ);
    G4VPhysicalVolume* box1Physic = NULL;
    box1Physic = new G4PVPlacement(0, box1Translation,
                                   box1Logic, "box1Physic",
                                   logicWorld_, false, 0);

    // Visualization attributes
    G4VisAttributes* box1VisAtt= new G4VisAttributes(G4Colour(1.00, 0.50, 0.00));
    box1VisAtt->SetVisibility(true);
//    box1VisAtt->SetForceSolid(true);
//    box1VisAtt->SetForceWireframe(true);
    box1Logic->SetVisAttributes(box1VisAtt);


    return physiWorld_;
}

void DetectorConstruction::SetDetection(G4String det)
{
    G4SDManager* SDman = G4SDManager::GetSDMpointer();
    if (!SDman) return;
    G4String SDname;
    if (det == "dose" || det == "Dose" || det == "DOSE")
    {
        if (!pTrackerSD_)
        {
            SDname = "Detector";
            pTrackerSD_ = new TrackerSD( SDname );
            SDman->AddNewDetector( pTrackerSD_ );
        }
        if (pDetectorLogicalVolume_)
            pDetectorLogicalVolume_->SetSensitiveDetector( pTrackerSD_ );
    }
    if (det == "let" || det == "Let" || det == "LET")
    {
        if (!pLETSpectrum_)
        {
            SDname = "LETDetector";
            pLETSpectrum_ = new LETSpectrum( SDname );
            SDman->AddNewDetector( pLETSpectrum_ );
        }
        if (pDetectorLogicalVolume_)
            pDetectorLogicalVolume_->SetSensitiveDetector( pLETSpectrum_ );
    }
    if (det == "interactions" || det == "Interactions" || det == "INTERACTIONS")
    {
        if (!pInteractions_)
        {
            SDname = "InteractionsDetector";
            pInteractions_ = new Interactions( SDname );
            SDman->AddNewDetector( pInteractions_ );
        }
        if (pDetectorLogicalVolume_)
            pDetectorLogicalVolume_->SetSensitiveDetector( pInteractions_ );
    }
}

void DetectorConstruction::SetMagneticField(G4double fieldValue)
{
    magneticField_->SetFieldValue(fieldValue);
}

void DetectorConstruction::UpdateGeometry()
{
    G4RunManager::GetRunManager()->DefineWorldVolume(GeometricalConstruction());
}
