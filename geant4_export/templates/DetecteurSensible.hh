/*
 * Declares the sensitive detector class that the template generates, plus the headers its tallies
 * need; the TrackerSD variant also supplies CVectorG4 for the others.
 */
#include "G4VSensitiveDetector.hh"
#include "TrackerHit.hh"
//@if UsingStd
using namespace std;
//@endif
//@if Histo
#include <vector>
#include "G4Vector3D.hh"
#include "G4LogicalVolume.hh"
//@if TrackerSD

class CVectorG4
{
public:
    CVectorG4() { vec.clear(); }
    std::vector<G4Vector3D> vec;
};
//@else
#include "TrackerSD.hh"
//@if Interactions
#include "LETSpectrum.hh"
//@endif
//@endif
//@endif

class G4Step;
class G4HCofThisEvent;

class @Classe@ : public G4VSensitiveDetector
{
public:
    @Classe@(G4String name);
    ~@Classe@();

    void Initialize(G4HCofThisEvent* HCE);
    G4bool ProcessHits(G4Step* aStep, G4TouchableHistory* ROhist);
    void EndOfEvent(G4HCofThisEvent* HCE);
    void clear() {}
    void PrintAll() {}

private:
    // Collection of the current event, replaced by Initialize and owned by the event, so it must
    // not be deleted here.
    TrackerHitsCollection* pTrackerCollection_;
};
