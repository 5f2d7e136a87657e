/*
 * Prepares the shared tallies before each event and turns them into run results after it.
 * BeginOfEventAction lowers the flags and clears the per-event counters and lists; the sensitive
 * detectors then fill the globals during tracking. EndOfEventAction stores the primary's sums,
 * closes the last open secondary, computes the LET and, in the SEE variant, records the upsets. It
 * ends by drawing the stored trajectories.
 */
#include "EventAction.hh"
#include "G4Event.hh"
#include "G4SystemOfUnits.hh"
#include "G4EventManager.hh"
#include "G4TrajectoryContainer.hh"
#include "G4Trajectory.hh"
#include "G4VVisManager.hh"
#include "G4ios.hh"
//@if Histo
#include "Histogram.hh"
#include "G4ThreeVector.hh"
#include <vector>
#include "TrackerSD.hh"

G4double totalDepositedEnergyByParticles_ = 0.;
G4double totalDepositedEnergyByPrimaries_ = 0.;
G4double totalDepositedEnergyBySecondaryGamma_ = 0.;
G4double totalDepositedEnergyBySecondaryElectrons_ = 0.;
// Gains an entry for each event whose primary reached the volume, and is not cleared between
// events, unlike the two secondary lists that follow.
std::vector<G4double> energyPrimaries_;
std::vector<G4double> energySecondaryGamma_;
std::vector<G4double> energySecondaryElectrons_;
std::vector<G4double> energyLET_;
std::vector<G4double> primaryDepositedEnergyInter_;
std::vector<G4double> energyInterSecondaries_;
// Number of the last finished event. It changes only in EndOfEventAction, and the detector's
// fallback event number relies on that.
G4int evtID_ = 0;
std::vector<G4int> primaryEventID_;

extern G4int nbParticles_;
extern G4int nbPrimaries_;
extern G4int nbSecondaryGamma_;
extern G4int nbSecondaryElectrons_;
extern G4int totalNbSecondaryGamma_;
extern G4int totalNbSecondaryElectrons_;
extern G4int nbLETPrimaries_;
extern G4int nbSecondaries_;
extern G4int nbInterSecondaries_;
extern G4bool primaryAlreadyCounted_;
extern G4bool secondaryGammaAlreadyCounted_;
extern G4bool secondaryElectronAlreadyCounted_;
extern G4bool primaryLETAlreadyCounted_;
extern G4bool primaryInterAlreadyCounted_;
extern G4bool secondaryInterAlreadyCounted_;
extern Histogram histo_;

extern G4int previousID_;
extern G4double depositedEnergyByPrimaries_;
extern G4double depositedEnergyBySecondaryGamma_;
extern G4double depositedEnergyBySecondaryElectrons_;
extern G4double depositedEnergyLET_;
extern G4double range_;
extern G4double depositedEnergyInterByPrimaries_;
extern G4double depositedEnergyInterBySecondaries_;
extern std::vector<G4double> secondaryDepositedEnergyInter_;
extern std::vector<G4int> secondaryEventID_;
extern G4double secondaryIncidentEnergy_;
extern G4String originalVolume_;
//@endif
//@if SEE

extern std::vector<G4String> listeNomVS_;
extern std::vector<G4String> listeNomReelVS_;
extern std::vector<G4double> cumulChargeDeposee_;
extern std::vector<G4String> nomParticuleTab_;
extern std::vector<G4String> nomVS_;
extern std::vector<G4double> chargeDeposee_;
extern std::vector<G4double> poidsTab_;
extern std::vector<G4double> tauxParVS_;
extern G4String nomParticule_;
extern G4double chargeCritique_;
extern G4double poidsCourant_;
//@endif

EventAction::EventAction()
{
}

EventAction::~EventAction()
{
}

void EventAction::BeginOfEventAction(const G4Event*)
{
//@if SEE
    cumulChargeDeposee_.clear();
    // One zero per sensitive volume, in the order of listeNomVS_, so that index i designates the
    // same volume in the loop at the end of the event.
    for (size_t i = 0; i < listeNomVS_.size(); i++) cumulChargeDeposee_.push_back(0.);
//@endif
//@if Histo
    nbParticles_++;
    // The detectors raise these flags at the first step that concerns them. Without the reset,
    // sums would run on from the previous event and an event that missed the volume would store
    // old values.
    primaryAlreadyCounted_ = false;
    secondaryGammaAlreadyCounted_ = false;
    secondaryElectronAlreadyCounted_ = false;
    primaryLETAlreadyCounted_ = false;
    primaryInterAlreadyCounted_ = false;
    secondaryInterAlreadyCounted_ = false;
    // Track IDs restart in each event. If the last ID were kept, a secondary with the same number
    // in the next event would be taken for one already open.
    previousID_ = 1;
    // Per-event counts; the totals for the run are increased in EndOfEventAction.
    nbSecondaryGamma_ = 0;
    nbSecondaryElectrons_ = 0;
    nbInterSecondaries_ = 0;
    energySecondaryGamma_.clear();
    energySecondaryElectrons_.clear();
//@endif
}

void EventAction::EndOfEventAction(const G4Event* evt)
{
//@if Histo
    // Primary: its deposit in the event.
    if (primaryAlreadyCounted_) {
        // The deposit can only be stored now, because any later primary step could still have
        // added to it.
        energyPrimaries_.push_back(depositedEnergyByPrimaries_);
        totalDepositedEnergyByPrimaries_ += depositedEnergyByPrimaries_;
        CompterDansGroupes(histo_.energyMinTab_, histo_.energyMaxTab_, histo_.nbEnergyGroups_,
                           histo_.nbPrimariesByEnergyGroup_, depositedEnergyByPrimaries_);
        nbPrimaries_++;
    }
    // The last secondary gamma and electron tracks of the event.
    if (secondaryGammaAlreadyCounted_) {
        // The detector stores a gamma when the next one starts, so the last one is still pending
        // here. With two gammas, one entry exists already; this push makes two, and index 2 - 1 =
        // 1 below reads the value just added.
        energySecondaryGamma_.push_back(depositedEnergyBySecondaryGamma_);
        if (nbSecondaryGamma_ >= 1 && (size_t)nbSecondaryGamma_ <= energySecondaryGamma_.size())
            CompterDansGroupes(histo_.energyMinTab_, histo_.energyMaxTab_, histo_.nbEnergyGroups_,
                               histo_.nbSecondaryGammaByEnergyGroup_, energySecondaryGamma_[nbSecondaryGamma_ - 1]);
        // Added once per event, when the count is final.
        totalNbSecondaryGamma_ += nbSecondaryGamma_;
    }
    // Same closing as for the gammas, with the electrons' own sum, count and list.
    if (secondaryElectronAlreadyCounted_) {
        energySecondaryElectrons_.push_back(depositedEnergyBySecondaryElectrons_);
        if (nbSecondaryElectrons_ >= 1 && (size_t)nbSecondaryElectrons_ <= energySecondaryElectrons_.size())
            CompterDansGroupes(histo_.energyMinTab_, histo_.energyMaxTab_, histo_.nbEnergyGroups_,
                               histo_.nbSecondaryElectronsByEnergyGroup_,
                               energySecondaryElectrons_[nbSecondaryElectrons_ - 1]);
        totalNbSecondaryElectrons_ += nbSecondaryElectrons_;
    }
    // LET of the primary: deposit over path over the density of the volume's material. A
    // primary that crossed no length gives no value.
    if (primaryLETAlreadyCounted_ && range_ > 0.) {
        const G4double density = @Densite@; // g/cm3
        // range_ is a number of millimetres, so range_ * mm / cm is the path in centimetres. A
        // deposit of 2 MeV over 0.5 mm gives 2 / 0.05 = 40 MeV/cm, and a density of 2 g/cm3 brings
        // it to 20 MeV.cm2/g.
        const G4double let = (depositedEnergyLET_ / MeV) / (range_ * mm / cm) / density;
        energyLET_.push_back(let);
        CompterDansGroupes(histo_.energyLETMinTab_, histo_.energyLETMaxTab_, histo_.nbEnergyLETGroups_,
                           histo_.nbPrimariesLETByEnergyGroup_, let);
    }
//@endif
    G4int event_id = evt->GetEventID();
//@if Histo
    evtID_ = event_id;
    if (primaryInterAlreadyCounted_) {
        // Name, incident energy and direction were stored at the primary's first step. The deposit
        // and event number complete the same row, one per event.
        primaryDepositedEnergyInter_.push_back(depositedEnergyInterByPrimaries_);
        primaryEventID_.push_back(event_id);
    }
    if (secondaryInterAlreadyCounted_) {
        // Same rule as in the detector when it closes a secondary: one born in @VolumeOrigine@ is
        // not counted or put in the histogram.
        if (originalVolume_ != @VolumeOrigine@) {
            energyInterSecondaries_.push_back(secondaryIncidentEnergy_ / MeV);
            CompterDansGroupes(histo_.energyInterMinTab_, histo_.energyInterMaxTab_, histo_.nbEnergyInterGroups_,
                               histo_.nbSecondariesInterByEnergyGroup_, secondaryIncidentEnergy_ / MeV);
            nbSecondaries_++;
        }
        // Done whatever the origin, because name, direction and birth volume were already stored
        // when this secondary was opened. Skipping it would shift all later rows.
        secondaryIncidentEnergyInter_.push_back(secondaryIncidentEnergy_ / MeV);
        secondaryDepositedEnergyInter_.push_back(depositedEnergyInterBySecondaries_);
        secondaryEventID_.push_back(event_id);
    }
//@endif
//@if SEE

    // Upsets: every volume whose collected charge (eV) exceeds the critical charge.
    for (size_t i = 0; i < cumulChargeDeposee_.size() && i < listeNomReelVS_.size() && i < tauxParVS_.size(); i++)
        if (cumulChargeDeposee_[i] > chargeCritique_) {
            // A charge equal to the critical one gives no upset. These four lists grow together,
            // one row per upset, and one event can add several rows when several volumes are hit.
            nomParticuleTab_.push_back(nomParticule_);
            nomVS_.push_back(listeNomReelVS_[i]);
            chargeDeposee_.push_back(cumulChargeDeposee_[i]);
            poidsTab_.push_back(poidsCourant_);
            // Adds the current weight instead of 1: two upsets with weights 0.2 and 0.5 leave 0.7
            // for the volume.
            tauxParVS_[i] += poidsCourant_;
        }
//@endif

    // Trajectories stored in the event, drawn when a visualisation manager exists.
    G4TrajectoryContainer* trajectoryContainer = evt->GetTrajectoryContainer();
    // Stays 0 when the event holds no trajectory container, so the drawing loop below does not
    // touch the null pointer.
    G4int n_trajectories = 0;
    if (trajectoryContainer) n_trajectories = trajectoryContainer->entries();

    if (G4VVisManager::GetConcreteInstance()) {
        for (G4int i = 0; i < n_trajectories; i++) {
            G4Trajectory* trj = (G4Trajectory*)((*(evt->GetTrajectoryContainer()))[i]);
            trj->DrawTrajectory();
        }
    }
    (void)event_id;
    // if (event_id < 10000 || event_id % 10000 == 0)
    //     G4cout << ">>> Event " << event_id << ": " << n_trajectories << " trajectories" << G4endl;
}
