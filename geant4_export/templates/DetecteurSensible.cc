/*
 * Turns each Geant4 step in a sensitive volume into a TrackerHit and, in the Histo variants, into
 * running sums for dose, LET or interactions. The //@if blocks and @...@ markers choose which
 * variant a class receives. Initialize makes the event's collection, ProcessHits fills it step by
 * step, and EndOfEvent adds its size to a run counter. The sums are globals shared with
 * EventAction, whose BeginOfEventAction clears the flags that make ProcessHits restart them. A
 * secondary is closed when the next one appears, so the last of an event is left for
 * EndOfEventAction.
 */
#include "@Classe@.hh"
#include "G4HCofThisEvent.hh"
#include "G4Step.hh"
#include "G4ThreeVector.hh"
#include "G4SDManager.hh"
#include "G4ios.hh"
#include "G4SystemOfUnits.hh"
//@if Interactions
using namespace std;
//@endif
//@if Histo
//@if TrackerSD
#include "Histogram.hh"

G4double depositedEnergyByParticles_ = 0.;
G4double depositedEnergyByPrimaries_ = 0.;
G4double depositedEnergyBySecondaryGamma_ = 0.;
G4double depositedEnergyBySecondaryElectrons_ = 0.;
// ID of the last track opened by the tallies. The value 1 is the primary's ID, so the first
// secondary of an event differs from it and opens a new entry. EventAction puts it back to 1
// before each event.
G4int previousID_ = 1;

extern G4int nbHitsTotal_;
extern G4int nbNeutrons_;
extern G4int nbSecondaryGamma_;
extern G4int nbSecondaryElectrons_;
extern G4bool primaryAlreadyCounted_;
extern G4bool secondaryGammaAlreadyCounted_;
extern G4bool secondaryElectronAlreadyCounted_;
extern Histogram histo_;
//@endif
//@if LETSpectrum
#include "Histogram.hh"

G4double depositedEnergyLET_ = 0.;
G4double range_ = 0.;  // mm

extern G4int nbHitsTotal_;
extern G4int nbLETPrimaries_;
extern G4bool primaryLETAlreadyCounted_;
extern Histogram histo_;
//@endif
//@if Interactions
#include "Histogram.hh"
#include "G4EventManager.hh"
#include "G4Event.hh"

// Gets one entry per event whose primary reaches the volume. Index i must mean the same primary
// here, in primaryName_ and in the three primary direction lists. BeginOfEventAction does not
// clear them.
std::vector<G4double> primaryIncidentEnergy_;
G4double depositedEnergyInterByPrimaries_ = 0.;
G4double secondaryIncidentEnergy_ = 0.;
G4double depositedEnergyInterBySecondaries_ = 0.;
std::vector<G4double> secondaryDepositedEnergyInter_;
std::vector<G4double> secondaryIncidentEnergyInter_;
std::vector<G4String> primaryName_;
std::vector<G4String> secondaryName_;
std::vector<G4String> originVolume_;
// Birth volume of the secondary still open. It is kept apart from originVolume_ because the test
// on it runs only when that secondary is closed.
G4String originalVolume_;
std::vector<G4double> primaryMomemtumX_;
std::vector<G4double> primaryMomemtumY_;
std::vector<G4double> primaryMomemtumZ_;
std::vector<G4double> secondaryMomemtumX_;
std::vector<G4double> secondaryMomemtumY_;
std::vector<G4double> secondaryMomemtumZ_;
std::vector<G4int> secondaryEventID_;

extern G4int nbHitsTotal_;
extern G4bool primaryInterAlreadyCounted_;
extern G4bool secondaryInterAlreadyCounted_;
extern G4int nbInterPrimaries_;
extern G4int nbInterSecondaries_;
extern G4int nbSecondaries_;
extern G4int previousID_;
extern G4int evtID_;
extern Histogram histo_;

namespace {

// The number of the event in progress, as the event action records it at its end.
G4int EvenementCourant()
{
    G4EventManager* m = G4EventManager::GetEventManager();
    const G4Event* e = m ? m->GetConstCurrentEvent() : 0;
    // evtID_ is written at the end of an event, so during event 5 it still holds 4 and the
    // fallback gives 4 + 1 = 5. This relies on consecutive event numbers.
    return e ? e->GetEventID() : evtID_ + 1;
}

}  // namespace
//@endif
//@endif

@Classe@::@Classe@(G4String name) : G4VSensitiveDetector(name), pTrackerCollection_(0)
{
    // The name must be registered here, since Initialize reads collectionName[0].
    collectionName.insert("@Collection@");
}

// Nothing is deleted here: the collections handed to G4HCofThisEvent are released with the event.
@Classe@::~@Classe@()
{
}

// Called by Geant4 at the start of each event, before any step is processed. A new collection is
// needed each time because the previous one went away with its event.
void @Classe@::Initialize(G4HCofThisEvent* HCE)
{
    pTrackerCollection_ = new TrackerHitsCollection(SensitiveDetectorName, collectionName[0]);
    // The ID lookup by name is done once and kept in a static, with -1 meaning not yet looked up.
    static G4int HCID = -1;
    if (HCID < 0) HCID = G4SDManager::GetSDMpointer()->GetCollectionID(collectionName[0]);
    HCE->AddHitsCollection(HCID, pTrackerCollection_);
}

G4bool @Classe@::ProcessHits(G4Step* aStep, G4TouchableHistory*)
{
    // There is no test on the deposit: a step that leaves zero energy still makes a hit, so the
    // number of entries is a number of steps.
    G4double edep = aStep->GetTotalEnergyDeposit();
//@if Longueur
    G4double stepLength = aStep->GetStepLength();
//@endif
    G4int trackID = aStep->GetTrack()->GetTrackID();
    G4String particleName = aStep->GetTrack()->GetDefinition()->GetParticleName();
//@ifnot Histo
    (void)particleName;
//@endif

    TrackerHit* newHit = new TrackerHit();
    newHit->SetTrackID(trackID);
    newHit->SetEdep(edep);
//@if Longueur
    newHit->SetStepLength(stepLength);
//@endif
    newHit->SetPos(aStep->GetPostStepPoint()->GetPosition());
    // The collection takes ownership of the hit and deletes it when it is itself deleted.
    pTrackerCollection_->insert(newHit);
//@if Histo
//@if TrackerSD

    // Primary: its deposit in this event.
    if (trackID == 1) {
        // The first primary step of the event restarts the sum. The flag also tells
        // EndOfEventAction that the primary reached the volume, even if it deposited nothing.
        if (!primaryAlreadyCounted_) {
            depositedEnergyByPrimaries_ = 0.;
            primaryAlreadyCounted_ = true;
        }
        depositedEnergyByPrimaries_ += edep;
    }
    // Secondary gamma: a new track closes the previous gamma track of the event.
    if (particleName == "gamma" && trackID > 1) {
        if (trackID != previousID_) {
            // The first gamma of the event has no predecessor to store. With track 5 leaving 0.2
            // MeV and then track 8 leaving 0.3 MeV, 0.2 is stored at the first step of track 8,
            // and 0.3 waits for EndOfEventAction.
            if (nbSecondaryGamma_ > 0) {
                energySecondaryGamma_.push_back(depositedEnergyBySecondaryGamma_);
                CompterDansGroupes(histo_.energyMinTab_, histo_.energyMaxTab_, histo_.nbEnergyGroups_,
                                   histo_.nbSecondaryGammaByEnergyGroup_, depositedEnergyBySecondaryGamma_);
            }
            depositedEnergyBySecondaryGamma_ = 0.;
            previousID_ = trackID;
            nbSecondaryGamma_++;
            secondaryGammaAlreadyCounted_ = true;
        }
        // The run total grows at each step, so it does not depend on the track being closed.
        totalDepositedEnergyBySecondaryGamma_ += edep;
        depositedEnergyBySecondaryGamma_ += edep;
    }
    // Secondary electron: the same.
    if (particleName == "e-" && trackID > 1) {
        if (trackID != previousID_) {
            if (nbSecondaryElectrons_ > 0) {
                energySecondaryElectrons_.push_back(depositedEnergyBySecondaryElectrons_);
                CompterDansGroupes(histo_.energyMinTab_, histo_.energyMaxTab_, histo_.nbEnergyGroups_,
                                   histo_.nbSecondaryElectronsByEnergyGroup_, depositedEnergyBySecondaryElectrons_);
            }
            depositedEnergyBySecondaryElectrons_ = 0.;
            previousID_ = trackID;
            nbSecondaryElectrons_++;
            secondaryElectronAlreadyCounted_ = true;
        }
        totalDepositedEnergyBySecondaryElectrons_ += edep;
        depositedEnergyBySecondaryElectrons_ += edep;
    }
    // Neutron, the primary included: one per track.
    if (particleName == "neutron" && trackID != previousID_) {
        nbNeutrons_++;
        previousID_ = trackID;
    }
//@endif
//@if LETSpectrum

    // Primary only: its deposit and its path in the volume during this event.
    if (trackID == 1) {
        // On the primary's first step in the event, path and deposit restart together; their ratio
        // would be meaningless if one kept a value from an earlier event.
        if (!primaryLETAlreadyCounted_) {
            range_ = 0.;
            primaryLETAlreadyCounted_ = true;
            nbLETPrimaries_++;
            depositedEnergyLET_ = 0.;
        }
        depositedEnergyLET_ += edep;
        // Dividing by mm stores a plain number of millimetres. EndOfEventAction multiplies by mm
        // again before converting to centimetres.
        range_ += stepLength / mm;
    }
//@endif
//@if Interactions

    G4StepPoint* pre = aStep->GetPreStepPoint();
    if (trackID == 1) {
        if (!primaryInterAlreadyCounted_) {
            depositedEnergyInterByPrimaries_ = 0.;
            primaryInterAlreadyCounted_ = true;
            primaryName_.push_back(particleName);
            // On the first step in the volume, the pre-step point gives the energy before any loss
            // there, which is the incident energy.
            primaryIncidentEnergy_.push_back(pre->GetKineticEnergy());
            CompterDansGroupes(histo_.energyInterMinTab_, histo_.energyInterMaxTab_, histo_.nbEnergyInterGroups_,
                               histo_.nbPrimariesInterByEnergyGroup_, pre->GetKineticEnergy() / MeV);
            // These are components of a unit direction vector, not of the momentum itself.
            primaryMomemtumX_.push_back(pre->GetMomentumDirection().x());
            primaryMomemtumY_.push_back(pre->GetMomentumDirection().y());
            primaryMomemtumZ_.push_back(pre->GetMomentumDirection().z());
            nbInterPrimaries_++;
        }
        depositedEnergyInterByPrimaries_ += edep;
    } else {
        // Geant4 normally follows one track to its end before starting another, so a change of ID
        // marks a new secondary.
        if (trackID != previousID_) {
            // The secondary open in this event is closed.
            if (nbInterSecondaries_ > 0) {
                // Secondaries born in @VolumeOrigine@ are left out of the histogram and of
                // nbSecondaries_, but still get their row in the detail lists below.
                if (originalVolume_ != @VolumeOrigine@) {
                    energyInterSecondaries_.push_back(secondaryIncidentEnergy_ / MeV);
                    CompterDansGroupes(histo_.energyInterMinTab_, histo_.energyInterMaxTab_, histo_.nbEnergyInterGroups_,
                                       histo_.nbSecondariesInterByEnergyGroup_, secondaryIncidentEnergy_ / MeV);
                    nbSecondaries_++;
                }
                // These three lists are filled at closing, while name, direction and origin are
                // filled at opening. Until the open secondary is closed they are one entry
                // shorter; after EndOfEventAction index i means the same particle in all of them.
                secondaryIncidentEnergyInter_.push_back(secondaryIncidentEnergy_ / MeV);
                secondaryDepositedEnergyInter_.push_back(depositedEnergyInterBySecondaries_);
                secondaryEventID_.push_back(EvenementCourant());
            }
            depositedEnergyInterBySecondaries_ = 0.;
            previousID_ = trackID;
            nbInterSecondaries_++;
            secondaryInterAlreadyCounted_ = true;
            secondaryName_.push_back(particleName);
            // Held in a scalar until closing, when it goes to the histogram and the lists.
            secondaryIncidentEnergy_ = pre->GetKineticEnergy();
            secondaryMomemtumX_.push_back(pre->GetMomentumDirection().x());
            secondaryMomemtumY_.push_back(pre->GetMomentumDirection().y());
            secondaryMomemtumZ_.push_back(pre->GetMomentumDirection().z());
            // This is the volume where the track was created, not the one it is crossing. A null
            // pointer gives an empty name.
            const G4LogicalVolume* origine = aStep->GetTrack()->GetLogicalVolumeAtVertex();
            originalVolume_ = origine ? origine->GetName() : G4String();
            originVolume_.push_back(originalVolume_);
        }
        depositedEnergyInterBySecondaries_ += edep;
    }
//@endif
//@endif
    return true;
}

void @Classe@::EndOfEvent(G4HCofThisEvent*)
{
//@if Histo
    if (pTrackerCollection_) nbHitsTotal_ += pTrackerCollection_->entries();
//@endif
}
