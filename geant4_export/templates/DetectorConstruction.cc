/*
 * Builds the geometry, attaches the sensitive detectors and applies the changes asked for by the
 * messenger. Geant4 calls Construct, which defines the materials and then runs
 * GeometricalConstruction; UpdateGeometry runs only the second part again. The world comes either
 * from a GDML file or from generated code, depending on the template options. The write flags and
 * the detector mass are globals.
 */
#include "DetectorConstruction.hh"
#include "G4SystemOfUnits.hh"
#include <vector>
#include "G4ThreeVector.hh"
//@if Histo
#include "Histogram.hh"
//@endif

//@if Histo
G4double detectorMass_;
G4bool writeDose_ = false;
G4bool writeLET_ = false;
G4bool writeInter_ = false;

//@endif
//@if SEE
extern std::vector<G4String> listeNomVS_;
// Same index as listeNomVS_ and tauxParVS_: EventAction reads the name and adds to the rate of
// volume i together.
extern std::vector<G4String> listeNomReelVS_;
extern std::vector<G4double> tauxParVS_;

//@endif
DetectorConstruction::DetectorConstruction()
    : solidWorld_(0), logicWorld_(0), physiWorld_(0), magneticField_(0)
{
    // The messenger receives this object while it is still being built, so its constructor may
    // only store the pointer.
    detectorMessenger_ = new DetectorMessenger(this);
    pDetectorLogicalVolume_ = NULL;
    pTrackerSD_ = NULL;
    pLETSpectrum_ = NULL;
    pInteractions_ = NULL;
    magneticField_ = new MagneticField();
}

//@if GDML
DetectorConstruction::DetectorConstruction(G4String& GDMLfile)
    : solidWorld_(0), logicWorld_(0), physiWorld_(0), magneticField_(0)
{
    detectorMessenger_ = new DetectorMessenger(this);
    GDMLfile_ = GDMLfile;
    pDetectorLogicalVolume_ = NULL;
    pTrackerSD_ = NULL;
    pLETSpectrum_ = NULL;
    pInteractions_ = NULL;
    magneticField_ = new MagneticField();
}

//@endif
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
//@if GDML
    if (!physiWorld_) {
        // The file is read once: later calls find physiWorld_ set and skip this. The false
        // argument turns off schema validation.
        parser_.Read(GDMLfile_, false);
        physiWorld_ = parser_.GetWorldVolume(@SetupGDML@);
    }
    if (!physiWorld_)
        G4Exception("DetectorConstruction::GeometricalConstruction", "GDML001", FatalException,
                    "World volume not set properly check your setup selection criteria or GDML input!");
    physiWorld_->GetLogicalVolume()->SetVisAttributes(G4VisAttributes::GetInvisible());

    // With false, a missing name gives a null pointer without a warning. The Histo variant then
    // stops with a fatal exception, while the other one just attaches no detector.
    pDetectorLogicalVolume_ = G4LogicalVolumeStore::GetInstance()->GetVolume(@VolumeSensible@, false);
//@if Histo
    if (!pDetectorLogicalVolume_)
        G4Exception("DetectorConstruction::GeometricalConstruction", "GDML002", FatalException,
                    "Sensitive volume \"@TexteVolumeSensible@\" not found in the GDML geometry!");
    // Stored as a plain number of kilograms, because the dose is joules divided by this value:
    // 1.6E-13 J in 0.001 kg gives 1.6E-10 Gy.
    detectorMass_ = (pDetectorLogicalVolume_->GetMass() / kg);
//@endif

    G4SDManager* SDman = G4SDManager::GetSDMpointer();
    G4String SDname;
    // GeometricalConstruction can run again through UpdateGeometry, and the detector must be
    // created and registered just once.
    if (!pTrackerSD_)
    {
        SDname = "Detectors";
        pTrackerSD_ = new TrackerSD( SDname );
        SDman->AddNewDetector( pTrackerSD_ );
    }
//@ifnot Histo
    if (pDetectorLogicalVolume_)
        pDetectorLogicalVolume_->SetSensitiveDetector( pTrackerSD_ );
//@endif
//@else
@Geometrie@
//@endif
//@if SEE

    // Remplissage liste des VS
    RemplirListeNomVS();
//@endif

    return physiWorld_;
}

// In the Histo variant all three write flags are lowered first, so an earlier choice does not
// carry over into the generated selection code.
void DetectorConstruction::SetDetection(G4String det)
{
    G4SDManager* SDman = G4SDManager::GetSDMpointer();
    if (!SDman) return;
    G4String SDname;
//@if Histo
    writeDose_ = false;
    writeLET_ = false;
    writeInter_ = false;
//@endif
@Detections@
}

void DetectorConstruction::SetMagneticField(G4double fieldValue)
{
    magneticField_->SetFieldValue(fieldValue);
}

void DetectorConstruction::UpdateGeometry()
{
    G4RunManager::GetRunManager()->DefineWorldVolume(GeometricalConstruction());
}
//@if SEE

void DetectorConstruction::RemplirListeNomVS()
{
	// All three lists are emptied together, since they are rebuilt at each geometry construction
	// and would otherwise hold every volume twice.
	listeNomVS_.clear();
	listeNomReelVS_.clear();
	tauxParVS_.clear();
@VolumesSEE@}
//@endif
