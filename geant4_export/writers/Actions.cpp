// The generated main program, user actions, primary generator (General Particle Source), hit
// class and the three sensitive detectors in their form without scoring histograms: the
// detectors store one hit per step, the event action counts and draws the trajectories, the
// main program builds the application, applies its commands and runs the tracking macro (batch)
// or a terminal on a given macro. A failed construction ends the program with status 1.
#include "geant4_export/CGeant4.h"
#include "geant4_export/TexteCpp.h"
#include "platform/Texte.h"
#include "model/CComposant.h"

#include <cmath>

namespace {

// Header of a user class: includes, forward declarations and the class text.
std::string ClasseSimple(const std::string& includes, const std::string& classe) { return includes + "\n" + classe; }

// One of the three sensitive detectors: its class name and hits-collection name. With the
// scoring histograms the header also brings the histogram and volume headers.
void EnteteDetecteur(std::string& s, const std::string& classe, bool usingStd, bool histo) {
    s += "#include \"G4VSensitiveDetector.hh\"\n#include \"TrackerHit.hh\"\n";
    if (usingStd) s += "using namespace std;\n";
    if (histo) {
        s += "#include <vector>\n#include \"G4Vector3D.hh\"\n#include \"G4LogicalVolume.hh\"\n";
        if (classe != "TrackerSD") s += "#include \"TrackerSD.hh\"\n";
        if (classe == "Interactions") s += "#include \"LETSpectrum.hh\"\n";
        if (classe == "TrackerSD")
            s += "\nclass CVectorG4\n{\npublic:\n    CVectorG4() { vec.clear(); }\n    std::vector<G4Vector3D> vec;\n};\n";
    }
    s += "\nclass G4Step;\nclass G4HCofThisEvent;\n\n";
    s += "class " + classe + " : public G4VSensitiveDetector\n{\npublic:\n";
    s += "    " + classe + "(G4String name);\n";
    s += "    ~" + classe + "();\n\n";
    s += "    void Initialize(G4HCofThisEvent* HCE);\n";
    s += "    G4bool ProcessHits(G4Step* aStep, G4TouchableHistory* ROhist);\n";
    s += "    void EndOfEvent(G4HCofThisEvent* HCE);\n";
    s += "    void clear() {}\n";
    s += "    void PrintAll() {}\n\n";
    s += "private:\n    TrackerHitsCollection* pTrackerCollection_;\n};\n";
}

// Globals and accounting of each detector with the scoring histograms.
const char kGlobauxTrackerSD[] = R"(#include "Histogram.hh"

G4double depositedEnergyByParticles_ = 0.;
G4double depositedEnergyByPrimaries_ = 0.;
G4double depositedEnergyBySecondaryGamma_ = 0.;
G4double depositedEnergyBySecondaryElectrons_ = 0.;
G4int previousID_ = 1;

extern G4int nbHitsTotal_;
extern G4int nbNeutrons_;
extern G4int nbSecondaryGamma_;
extern G4int nbSecondaryElectrons_;
extern G4bool primaryAlreadyCounted_;
extern G4bool secondaryGammaAlreadyCounted_;
extern G4bool secondaryElectronAlreadyCounted_;
extern Histogram histo_;
)";

const char kComptageTrackerSD[] = R"(
    // Primary: its deposit in this event.
    if (trackID == 1) {
        if (!primaryAlreadyCounted_) {
            depositedEnergyByPrimaries_ = 0.;
            primaryAlreadyCounted_ = true;
        }
        depositedEnergyByPrimaries_ += edep;
    }
    // Secondary gamma: a new track closes the previous gamma track of the event.
    if (particleName == "gamma" && trackID > 1) {
        if (trackID != previousID_) {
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
)";

const char kGlobauxLET[] = R"(#include "Histogram.hh"

G4double depositedEnergyLET_ = 0.;
G4double range_ = 0.;  // mm

extern G4int nbHitsTotal_;
extern G4int nbLETPrimaries_;
extern G4bool primaryLETAlreadyCounted_;
extern Histogram histo_;
)";

const char kComptageLET[] = R"(
    // Primary only: its deposit and its path in the volume during this event.
    if (trackID == 1) {
        if (!primaryLETAlreadyCounted_) {
            range_ = 0.;
            primaryLETAlreadyCounted_ = true;
            nbLETPrimaries_++;
            depositedEnergyLET_ = 0.;
        }
        depositedEnergyLET_ += edep;
        range_ += stepLength / mm;
    }
)";

const char kGlobauxInteractions[] = R"(#include "Histogram.hh"
#include "G4EventManager.hh"
#include "G4Event.hh"

std::vector<G4double> primaryIncidentEnergy_;
G4double depositedEnergyInterByPrimaries_ = 0.;
G4double secondaryIncidentEnergy_ = 0.;
G4double depositedEnergyInterBySecondaries_ = 0.;
std::vector<G4double> secondaryDepositedEnergyInter_;
std::vector<G4double> secondaryIncidentEnergyInter_;
std::vector<G4String> primaryName_;
std::vector<G4String> secondaryName_;
std::vector<G4String> originVolume_;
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
    return e ? e->GetEventID() : evtID_ + 1;
}

}  // namespace
)";

}  // namespace

namespace {

std::string ComptageInteractions(const std::string& logique) {
    return R"(
    G4StepPoint* pre = aStep->GetPreStepPoint();
    if (trackID == 1) {
        if (!primaryInterAlreadyCounted_) {
            depositedEnergyInterByPrimaries_ = 0.;
            primaryInterAlreadyCounted_ = true;
            primaryName_.push_back(particleName);
            primaryIncidentEnergy_.push_back(pre->GetKineticEnergy());
            CompterDansGroupes(histo_.energyInterMinTab_, histo_.energyInterMaxTab_, histo_.nbEnergyInterGroups_,
                               histo_.nbPrimariesInterByEnergyGroup_, pre->GetKineticEnergy() / MeV);
            primaryMomemtumX_.push_back(pre->GetMomentumDirection().x());
            primaryMomemtumY_.push_back(pre->GetMomentumDirection().y());
            primaryMomemtumZ_.push_back(pre->GetMomentumDirection().z());
            nbInterPrimaries_++;
        }
        depositedEnergyInterByPrimaries_ += edep;
    } else {
        if (trackID != previousID_) {
            // The secondary open in this event is closed.
            if (nbInterSecondaries_ > 0) {
                if (originalVolume_ != )" + ChaineCpp(logique) + R"() {
                    energyInterSecondaries_.push_back(secondaryIncidentEnergy_ / MeV);
                    CompterDansGroupes(histo_.energyInterMinTab_, histo_.energyInterMaxTab_, histo_.nbEnergyInterGroups_,
                                       histo_.nbSecondariesInterByEnergyGroup_, secondaryIncidentEnergy_ / MeV);
                    nbSecondaries_++;
                }
                secondaryIncidentEnergyInter_.push_back(secondaryIncidentEnergy_ / MeV);
                secondaryDepositedEnergyInter_.push_back(depositedEnergyInterBySecondaries_);
                secondaryEventID_.push_back(EvenementCourant());
            }
            depositedEnergyInterBySecondaries_ = 0.;
            previousID_ = trackID;
            nbInterSecondaries_++;
            secondaryInterAlreadyCounted_ = true;
            secondaryName_.push_back(particleName);
            secondaryIncidentEnergy_ = pre->GetKineticEnergy();
            secondaryMomemtumX_.push_back(pre->GetMomentumDirection().x());
            secondaryMomemtumY_.push_back(pre->GetMomentumDirection().y());
            secondaryMomemtumZ_.push_back(pre->GetMomentumDirection().z());
            const G4LogicalVolume* origine = aStep->GetTrack()->GetLogicalVolumeAtVertex();
            originalVolume_ = origine ? origine->GetName() : G4String();
            originVolume_.push_back(originalVolume_);
        }
        depositedEnergyInterBySecondaries_ += edep;
    }
)";
}

void SourceDetecteur(std::string& s, const std::string& classe, const std::string& collection, bool longueur,
                     bool histo, const char* globaux, const std::string& comptage) {
    s += "#include \"" + classe + ".hh\"\n";
    s += "#include \"G4HCofThisEvent.hh\"\n#include \"G4Step.hh\"\n#include \"G4ThreeVector.hh\"\n";
    s += "#include \"G4SDManager.hh\"\n#include \"G4ios.hh\"\n#include \"G4SystemOfUnits.hh\"\n";
    if (classe == "Interactions") s += "using namespace std;\n";
    if (histo) s += globaux;
    s += "\n";
    s += classe + "::" + classe + "(G4String name) : G4VSensitiveDetector(name), pTrackerCollection_(0)\n{\n";
    s += "    collectionName.insert(\"" + collection + "\");\n}\n\n";
    s += classe + "::~" + classe + "()\n{\n}\n\n";
    s += "void " + classe + "::Initialize(G4HCofThisEvent* HCE)\n{\n";
    s += "    pTrackerCollection_ = new TrackerHitsCollection(SensitiveDetectorName, collectionName[0]);\n";
    s += "    static G4int HCID = -1;\n";
    s += "    if (HCID < 0) HCID = G4SDManager::GetSDMpointer()->GetCollectionID(collectionName[0]);\n";
    s += "    HCE->AddHitsCollection(HCID, pTrackerCollection_);\n}\n\n";
    s += "G4bool " + classe + "::ProcessHits(G4Step* aStep, G4TouchableHistory*)\n{\n";
    s += "    G4double edep = aStep->GetTotalEnergyDeposit();\n";
    if (longueur) s += "    G4double stepLength = aStep->GetStepLength();\n";
    s += "    G4int trackID = aStep->GetTrack()->GetTrackID();\n";
    s += "    G4String particleName = aStep->GetTrack()->GetDefinition()->GetParticleName();\n";
    if (!histo) s += "    (void)particleName;\n";
    s += "\n";
    s += "    TrackerHit* newHit = new TrackerHit();\n";
    s += "    newHit->SetTrackID(trackID);\n";
    s += "    newHit->SetEdep(edep);\n";
    if (longueur) s += "    newHit->SetStepLength(stepLength);\n";
    s += "    newHit->SetPos(aStep->GetPostStepPoint()->GetPosition());\n";
    s += "    pTrackerCollection_->insert(newHit);\n";
    if (histo) s += comptage;
    s += "    return true;\n}\n\n";
    if (histo)
        s += "void " + classe + "::EndOfEvent(G4HCofThisEvent*)\n{\n"
             "    if (pTrackerCollection_) nbHitsTotal_ += pTrackerCollection_->entries();\n}\n";
    else
        s += "void " + classe + "::EndOfEvent(G4HCofThisEvent*)\n{\n}\n";
}

}  // namespace

// --- Hits and sensitive detectors ---------------------------------------------------------------

void CGeant4::EcrireTrackerHitHH(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireDebutEntete(s);
        s += R"(#include "G4VHit.hh"
#include "G4THitsCollection.hh"
#include "G4Allocator.hh"
#include "G4ThreeVector.hh"

class TrackerHit : public G4VHit
{
public:
    TrackerHit();
    ~TrackerHit();
    TrackerHit(const TrackerHit& right);
    const TrackerHit& operator=(const TrackerHit& right);
    G4int operator==(const TrackerHit& right) const;

    inline void* operator new(size_t);
    inline void operator delete(void* aHit);

    void Draw();
    void Print();

    void SetStepLength(G4double l) { stepLength = l; }
    void SetTrackID(G4int track) { trackID = track; }
    void SetEdep(G4double de) { edep = de; }
    void SetPos(G4ThreeVector xyz) { pos = xyz; }

    G4double GetStepLength() { return stepLength; }
    G4int GetTrackID() { return trackID; }
    G4double GetEdep() { return edep; }
    G4ThreeVector GetPos() { return pos; }

private:
    G4double stepLength;
    G4int trackID;
    G4double edep;
    G4ThreeVector pos;
};

typedef G4THitsCollection<TrackerHit> TrackerHitsCollection;

extern G4Allocator<TrackerHit> TrackerHitAllocator;

inline void* TrackerHit::operator new(size_t)
{
    void* aHit;
    aHit = (void*)TrackerHitAllocator.MallocSingle();
    return aHit;
}

inline void TrackerHit::operator delete(void* aHit)
{
    TrackerHitAllocator.FreeSingle((TrackerHit*)aHit);
}
)";
        EcrireFinEntete(s);
    });
}

void CGeant4::EcrireTrackerHitCC(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireBandeauCC(s);
        s += R"(#include "TrackerHit.hh"
#include "G4UnitsTable.hh"
#include "G4VVisManager.hh"
#include "G4Circle.hh"
#include "G4Colour.hh"
#include "G4VisAttributes.hh"

G4Allocator<TrackerHit> TrackerHitAllocator;

TrackerHit::TrackerHit() : stepLength(0.), trackID(0), edep(0.)
{
}

TrackerHit::~TrackerHit()
{
}

TrackerHit::TrackerHit(const TrackerHit& right) : G4VHit()
{
    stepLength = right.stepLength;
    trackID = right.trackID;
    edep = right.edep;
    pos = right.pos;
}

const TrackerHit& TrackerHit::operator=(const TrackerHit& right)
{
    stepLength = right.stepLength;
    trackID = right.trackID;
    edep = right.edep;
    pos = right.pos;
    return *this;
}

G4int TrackerHit::operator==(const TrackerHit&) const
{
    return 0;
}

void TrackerHit::Draw()
{
    G4VVisManager* pVVisManager = G4VVisManager::GetConcreteInstance();
    if (pVVisManager) {
        G4Circle circle(pos);
        circle.SetScreenSize(0.04);
        circle.SetFillStyle(G4Circle::filled);
        G4Colour colour(0., 0., 1.);
        G4VisAttributes attribs(colour);
        circle.SetVisAttributes(attribs);
        pVVisManager->Draw(circle);
    }
}

void TrackerHit::Print()
{
    G4cout << " trackID: " << trackID << " energy deposit: " << G4BestUnit(edep, "Energy")
           << " position: " << G4BestUnit(pos, "Length") << G4endl;
}
)";
    });
}

void CGeant4::EcrireTrackerSDHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [&](std::string& s) { EnteteDetecteur(s, "TrackerSD", true, faireHistogramme); });
}
void CGeant4::EcrireTrackerSDCC(std::string chemin) {
    EcrireSourceAvec(chemin, [&](std::string& s) {
        SourceDetecteur(s, "TrackerSD", "DetecteurSi", false, faireHistogramme, kGlobauxTrackerSD, kComptageTrackerSD);
    });
}
void CGeant4::EcrireLETSpectrumHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [&](std::string& s) { EnteteDetecteur(s, "LETSpectrum", false, faireHistogramme); });
}
void CGeant4::EcrireLETSpectrumCC(std::string chemin) {
    EcrireSourceAvec(chemin, [&](std::string& s) {
        SourceDetecteur(s, "LETSpectrum", "DetecteurLETSi", true, faireHistogramme, kGlobauxLET, kComptageLET);
    });
}
void CGeant4::EcrireInteractionsHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [&](std::string& s) { EnteteDetecteur(s, "Interactions", true, faireHistogramme); });
}
void CGeant4::EcrireInteractionsCC(std::string chemin) {
    EcrireSourceAvec(chemin, [&](std::string& s) {
        SourceDetecteur(s, "Interactions", "DetecteurInteractionsSi", true, faireHistogramme, kGlobauxInteractions,
                        ComptageInteractions(nomVolumeSensible + "Logic"));
    });
}

// --- User actions ---------------------------------------------------------------------------------

void CGeant4::EcrireRunActionHH(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireDebutEntete(s);
        s += ClasseSimple("#include \"G4UserRunAction.hh\"\n#include \"globals.hh\"\n\nclass G4Run;\n",
                          R"(class RunAction : public G4UserRunAction
{
public:
    RunAction();
    ~RunAction();

    void BeginOfRunAction(const G4Run* aRun);
    void EndOfRunAction(const G4Run* aRun);
};
)");
        EcrireFinEntete(s);
    });
}

void CGeant4::EcrireRunActionCC(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireBandeauCC(s);
        s += R"(#include "RunAction.hh"
#include "G4Run.hh"
#include "G4UImanager.hh"
#include "G4VVisManager.hh"
#include "G4ios.hh"

RunAction::RunAction()
{
}

RunAction::~RunAction()
{
}

void RunAction::BeginOfRunAction(const G4Run* aRun)
{
)";
        if (!modeSEE)
            s += "    G4cout << \"### Run \" << aRun->GetRunID() << \" start.\" << G4endl;\n";
        else
            s += "    (void)aRun;\n";
        s += R"(    if (G4VVisManager::GetConcreteInstance()) {
        G4UImanager* UI = G4UImanager::GetUIpointer();
        UI->ApplyCommand("/vis/scene/notifyHandlers");
    }
}

void RunAction::EndOfRunAction(const G4Run*)
{
    if (G4VVisManager::GetConcreteInstance()) G4UImanager::GetUIpointer()->ApplyCommand("/vis/viewer/update");
}
)";
    });
}

void CGeant4::EcrireEventActionHH(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireDebutEntete(s);
        s += ClasseSimple("#include \"G4UserEventAction.hh\"\n\nclass G4Event;\n",
                          R"(class EventAction : public G4UserEventAction
{
public:
    EventAction();
    ~EventAction();

    void BeginOfEventAction(const G4Event* evt);
    void EndOfEventAction(const G4Event* evt);
};
)");
        EcrireFinEntete(s);
    });
}

void CGeant4::EcrireEventActionCC(std::string chemin) {
    // Density of the sensitive volume's material (g/cm3) for the LET; aluminium when unknown.
    double densite = 2.700;
    if (volumeSensible != nullptr && std::isfinite(volumeSensible->densite) && volumeSensible->densite > 0)
        densite = volumeSensible->densite;
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireBandeauCC(s);
        s += R"(#include "EventAction.hh"
#include "G4Event.hh"
#include "G4SystemOfUnits.hh"
#include "G4EventManager.hh"
#include "G4TrajectoryContainer.hh"
#include "G4Trajectory.hh"
#include "G4VVisManager.hh"
#include "G4ios.hh"
)";
        if (faireHistogramme) {
            s += R"(#include "Histogram.hh"
#include "G4ThreeVector.hh"
#include <vector>
#include "TrackerSD.hh"

G4double totalDepositedEnergyByParticles_ = 0.;
G4double totalDepositedEnergyByPrimaries_ = 0.;
G4double totalDepositedEnergyBySecondaryGamma_ = 0.;
G4double totalDepositedEnergyBySecondaryElectrons_ = 0.;
std::vector<G4double> energyPrimaries_;
std::vector<G4double> energySecondaryGamma_;
std::vector<G4double> energySecondaryElectrons_;
std::vector<G4double> energyLET_;
std::vector<G4double> primaryDepositedEnergyInter_;
std::vector<G4double> energyInterSecondaries_;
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
)";
        }
        if (modeSEE) {
            s += R"(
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
)";
        }
        s += R"(
EventAction::EventAction()
{
}

EventAction::~EventAction()
{
}

void EventAction::BeginOfEventAction(const G4Event*)
{
)";
        if (modeSEE)
            s += R"(    cumulChargeDeposee_.clear();
    for (size_t i = 0; i < listeNomVS_.size(); i++) cumulChargeDeposee_.push_back(0.);
)";
        if (faireHistogramme)
            s += R"(    nbParticles_++;
    primaryAlreadyCounted_ = false;
    secondaryGammaAlreadyCounted_ = false;
    secondaryElectronAlreadyCounted_ = false;
    primaryLETAlreadyCounted_ = false;
    primaryInterAlreadyCounted_ = false;
    secondaryInterAlreadyCounted_ = false;
    previousID_ = 1;
    nbSecondaryGamma_ = 0;
    nbSecondaryElectrons_ = 0;
    nbInterSecondaries_ = 0;
    energySecondaryGamma_.clear();
    energySecondaryElectrons_.clear();
)";
        s += "}\n\nvoid EventAction::EndOfEventAction(const G4Event* evt)\n{\n";
        if (faireHistogramme) {
            s += R"(    // Primary: its deposit in the event.
    if (primaryAlreadyCounted_) {
        energyPrimaries_.push_back(depositedEnergyByPrimaries_);
        totalDepositedEnergyByPrimaries_ += depositedEnergyByPrimaries_;
        CompterDansGroupes(histo_.energyMinTab_, histo_.energyMaxTab_, histo_.nbEnergyGroups_,
                           histo_.nbPrimariesByEnergyGroup_, depositedEnergyByPrimaries_);
        nbPrimaries_++;
    }
    // The last secondary gamma and electron tracks of the event.
    if (secondaryGammaAlreadyCounted_) {
        energySecondaryGamma_.push_back(depositedEnergyBySecondaryGamma_);
        if (nbSecondaryGamma_ >= 1 && (size_t)nbSecondaryGamma_ <= energySecondaryGamma_.size())
            CompterDansGroupes(histo_.energyMinTab_, histo_.energyMaxTab_, histo_.nbEnergyGroups_,
                               histo_.nbSecondaryGammaByEnergyGroup_, energySecondaryGamma_[nbSecondaryGamma_ - 1]);
        totalNbSecondaryGamma_ += nbSecondaryGamma_;
    }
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
)";
            s += "        const G4double density = " + NombreExact("%.3f", densite) + "; // g/cm3\n";
            s += R"(        const G4double let = (depositedEnergyLET_ / MeV) / (range_ * mm / cm) / density;
        energyLET_.push_back(let);
        CompterDansGroupes(histo_.energyLETMinTab_, histo_.energyLETMaxTab_, histo_.nbEnergyLETGroups_,
                           histo_.nbPrimariesLETByEnergyGroup_, let);
    }
)";
        }
        s += "    G4int event_id = evt->GetEventID();\n";
        if (faireHistogramme) {
            s += R"(    evtID_ = event_id;
    if (primaryInterAlreadyCounted_) {
        primaryDepositedEnergyInter_.push_back(depositedEnergyInterByPrimaries_);
        primaryEventID_.push_back(event_id);
    }
    if (secondaryInterAlreadyCounted_) {
)";
            s += "        if (originalVolume_ != " + ChaineCpp(nomVolumeSensible + "Logic") + ") {\n";
            s += R"(            energyInterSecondaries_.push_back(secondaryIncidentEnergy_ / MeV);
            CompterDansGroupes(histo_.energyInterMinTab_, histo_.energyInterMaxTab_, histo_.nbEnergyInterGroups_,
                               histo_.nbSecondariesInterByEnergyGroup_, secondaryIncidentEnergy_ / MeV);
            nbSecondaries_++;
        }
        secondaryIncidentEnergyInter_.push_back(secondaryIncidentEnergy_ / MeV);
        secondaryDepositedEnergyInter_.push_back(depositedEnergyInterBySecondaries_);
        secondaryEventID_.push_back(event_id);
    }
)";
        }
        if (modeSEE)
            s += R"(
    // Upsets: every volume whose collected charge (eV) exceeds the critical charge.
    for (size_t i = 0; i < cumulChargeDeposee_.size() && i < listeNomReelVS_.size() && i < tauxParVS_.size(); i++)
        if (cumulChargeDeposee_[i] > chargeCritique_) {
            nomParticuleTab_.push_back(nomParticule_);
            nomVS_.push_back(listeNomReelVS_[i]);
            chargeDeposee_.push_back(cumulChargeDeposee_[i]);
            poidsTab_.push_back(poidsCourant_);
            tauxParVS_[i] += poidsCourant_;
        }
)";
        s += R"(
    // Trajectories stored in the event, drawn when a visualisation manager exists.
    G4TrajectoryContainer* trajectoryContainer = evt->GetTrajectoryContainer();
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
)";
    });
}

void CGeant4::EcrireTrackingActionHH(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireDebutEntete(s);
        s += ClasseSimple("#include \"G4UserTrackingAction.hh\"\n#include \"globals.hh\"\n#include \"G4Track.hh\"\n",
                          R"(class TrackingAction : public G4UserTrackingAction
{
public:
    TrackingAction();
    virtual ~TrackingAction();

    virtual void PreUserTrackingAction(const G4Track*);
    virtual void PostUserTrackingAction(const G4Track*);
};
)");
        EcrireFinEntete(s);
    });
}

void CGeant4::EcrireTrackingActionCC(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireBandeauCC(s);
        s += R"(#include "TrackingAction.hh"

TrackingAction::TrackingAction()
{
}

TrackingAction::~TrackingAction()
{
}

void TrackingAction::PreUserTrackingAction(const G4Track*)
{
}

void TrackingAction::PostUserTrackingAction(const G4Track*)
{
}
)";
    });
}

void CGeant4::EcrireSteppingActionHH(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireDebutEntete(s);
        s +=
            ClasseSimple("#include \"G4UserSteppingAction.hh\"\n", R"(class SteppingAction : public G4UserSteppingAction
{
public:
    SteppingAction();
    virtual ~SteppingAction() {}

    virtual void UserSteppingAction(const G4Step*);
};
)");
        EcrireFinEntete(s);
    });
}

void CGeant4::EcrireSteppingActionCC(std::string chemin) {
    const bool charge = modeSEE && !nomsVolumesSEE.empty();
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireBandeauCC(s);
        s += "#include \"SteppingAction.hh\"\n#include \"G4SteppingManager.hh\"\n#include \"G4RunManager.hh\"\n";
        s += "#include \"G4SystemOfUnits.hh\"\n";
        if (modeSEE) s += "#include \"Histogram.hh\"\n#include \"G4ThreeVector.hh\"\n#include <vector>\n";
        if (charge)
            s += "\nextern std::vector<G4String> listeNomVS_;\nextern std::vector<G4double> cumulChargeDeposee_;\n";
        s += R"(
SteppingAction::SteppingAction()
{
}

void SteppingAction::UserSteppingAction(const G4Step* aStep)
{
    // The particle of a track, read at its first step.
    if (aStep->GetTrack()->GetCurrentStepNumber() == 1) {
        G4String particleName = aStep->GetTrack()->GetDefinition()->GetParticleName();
        (void)particleName;
    }
)";
        if (charge)
            s += R"(    // Energy (eV) deposited in a sensitive volume of the list.
    const G4double energie = aStep->GetTotalEnergyDeposit() / eV;
    const G4VPhysicalVolume* volume = aStep->GetPreStepPoint()->GetPhysicalVolume();
    if (volume) {
        const G4String nom = volume->GetName();
        for (size_t i = 0; i < listeNomVS_.size() && i < cumulChargeDeposee_.size(); i++)
            if (listeNomVS_[i] == nom) {
                cumulChargeDeposee_[i] += energie;
                break;
            }
    }
)";
        s += "}\n";
    });
}

void CGeant4::EcrireSteppingVerboseHH(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireDebutEntete(s);
        s += ClasseSimple("#include \"G4SteppingVerbose.hh\"\n", R"(class SteppingVerbose : public G4SteppingVerbose
{
public:
    SteppingVerbose();
    ~SteppingVerbose();

    void StepInfo();
    void TrackingStarted();
};
)");
        EcrireFinEntete(s);
    });
}

void CGeant4::EcrireSteppingVerboseCC(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireBandeauCC(s);
        s += R"(#include "SteppingVerbose.hh"
#include "G4SteppingManager.hh"
#include "G4UnitsTable.hh"

SteppingVerbose::SteppingVerbose()
{
}

SteppingVerbose::~SteppingVerbose()
{
}

void SteppingVerbose::StepInfo()
{
    CopyState();
    G4int prec = G4cout.precision(3);
    if (verboseLevel >= 1) {
        if (verboseLevel >= 4) VerboseTrack();
        if (verboseLevel >= 3) {
            G4cout << G4endl;
            G4cout << std::setw(5) << "#Step#" << " " << std::setw(6) << "X" << "    " << std::setw(6) << "Y" << "    "
                   << std::setw(6) << "Z" << "    " << std::setw(9) << "KineE" << " " << std::setw(9) << "dEStep"
                   << " " << std::setw(10) << "StepLeng" << std::setw(10) << "TrakLeng" << std::setw(10) << "Volume"
                   << "  " << std::setw(10) << "Process" << G4endl;
        }
        G4cout << std::setw(5) << fTrack->GetCurrentStepNumber() << " " << std::setw(6)
               << G4BestUnit(fTrack->GetPosition().x(), "Length") << std::setw(6)
               << G4BestUnit(fTrack->GetPosition().y(), "Length") << std::setw(6)
               << G4BestUnit(fTrack->GetPosition().z(), "Length") << std::setw(6)
               << G4BestUnit(fTrack->GetKineticEnergy(), "Energy") << std::setw(6)
               << G4BestUnit(fStep->GetTotalEnergyDeposit(), "Energy") << std::setw(6)
               << G4BestUnit(fStep->GetStepLength(), "Length") << std::setw(6)
               << G4BestUnit(fTrack->GetTrackLength(), "Length") << "  ";
        if (fTrack->GetNextVolume() != 0)
            G4cout << std::setw(10) << fTrack->GetVolume()->GetName();
        else
            G4cout << std::setw(10) << "OutOfWorld";
        const G4VProcess* process = fStep->GetPostStepPoint()->GetProcessDefinedStep();
        G4String procName = "   UserLimit";
        if (process != 0) procName = process->GetProcessName();
        G4cout << "  " << std::setw(10) << procName;
        G4cout << G4endl;

        if (verboseLevel == 2) {
            G4int tN2ndariesTot = fN2ndariesAtRestDoIt + fN2ndariesAlongStepDoIt + fN2ndariesPostStepDoIt;
            if (tN2ndariesTot > 0) {
                G4cout << "    :----- List of 2ndaries - " << "#SpawnInStep=" << std::setw(3) << tN2ndariesTot
                       << "(Rest=" << std::setw(2) << fN2ndariesAtRestDoIt << ",Along=" << std::setw(2)
                       << fN2ndariesAlongStepDoIt << ",Post=" << std::setw(2) << fN2ndariesPostStepDoIt << "), "
                       << "#SpawnTotal=" << std::setw(3) << (*fSecondary).size() << " ---------------" << G4endl;
                for (size_t lp1 = (*fSecondary).size() - tN2ndariesTot; lp1 < (*fSecondary).size(); lp1++) {
                    G4cout << "    : " << std::setw(6) << G4BestUnit((*fSecondary)[lp1]->GetPosition().x(), "Length")
                           << std::setw(6) << G4BestUnit((*fSecondary)[lp1]->GetPosition().y(), "Length")
                           << std::setw(6) << G4BestUnit((*fSecondary)[lp1]->GetPosition().z(), "Length")
                           << std::setw(6) << G4BestUnit((*fSecondary)[lp1]->GetKineticEnergy(), "Energy")
                           << std::setw(10) << (*fSecondary)[lp1]->GetDefinition()->GetParticleName() << G4endl;
                }
                G4cout << "    :-----------------------------" << "----------------------------------"
                       << "-- EndOf2ndaries Info ---------------" << G4endl;
            }
        }
    }
    G4cout.precision(prec);
}

void SteppingVerbose::TrackingStarted()
{
    CopyState();
    G4int prec = G4cout.precision(3);
    if (verboseLevel > 0) {
        G4cout << std::setw(5) << "Step#" << " " << std::setw(6) << "X" << "    " << std::setw(6) << "Y" << "    "
               << std::setw(6) << "Z" << "    " << std::setw(9) << "KineE" << " " << std::setw(9) << "dEStep" << " "
               << std::setw(10) << "StepLeng" << std::setw(10) << "TrakLeng" << std::setw(10) << "Volume" << "  "
               << std::setw(10) << "Process" << G4endl;
        G4cout << std::setw(5) << fTrack->GetCurrentStepNumber() << " " << std::setw(6)
               << G4BestUnit(fTrack->GetPosition().x(), "Length") << std::setw(6)
               << G4BestUnit(fTrack->GetPosition().y(), "Length") << std::setw(6)
               << G4BestUnit(fTrack->GetPosition().z(), "Length") << std::setw(6)
               << G4BestUnit(fTrack->GetKineticEnergy(), "Energy") << std::setw(6)
               << G4BestUnit(fStep->GetTotalEnergyDeposit(), "Energy") << std::setw(6)
               << G4BestUnit(fStep->GetStepLength(), "Length") << std::setw(6)
               << G4BestUnit(fTrack->GetTrackLength(), "Length") << "  ";
        if (fTrack->GetNextVolume())
            G4cout << std::setw(10) << fTrack->GetVolume()->GetName();
        else
            G4cout << std::setw(10) << "OutOfWorld";
        G4cout << "    initStep" << G4endl;
    }
    G4cout.precision(prec);
}
)";
    });
}

// --- Primary generator --------------------------------------------------------------------------

// The primary generator's header: the General Particle Source, or in the single-event-effect
// mode a particle gun (with the unused source pointer).
void CGeant4::EcrirePrimaryGeneratorActionHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [&](std::string& s) {
        if (modeSEE) s += "#include \"G4ParticleGun.hh\"\n";
        s += R"G4(#include "G4VUserPrimaryGeneratorAction.hh"

class DetectorConstruction;
class G4GeneralParticleSource;
class G4Event;

class PrimaryGeneratorAction : public G4VUserPrimaryGeneratorAction
{
public:
    PrimaryGeneratorAction();
    ~PrimaryGeneratorAction();

    void GeneratePrimaries(G4Event* anEvent);

private:
)G4";
        s += modeSEE ? "    G4ParticleGun* particleGun;\n    G4GeneralParticleSource* particleGunGPS;\n"
                     : "    G4GeneralParticleSource* particleGun;\n";
        s += "};\n";
    });
}
void CGeant4::EcrirePrimaryGeneratorActionGunHH(std::string chemin) { EcrirePrimaryGeneratorActionHH(chemin); }

void CGeant4::EcrirePrimaryGeneratorActionCC(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireBandeauCC(s);
        s += R"(#include "PrimaryGeneratorAction.hh"
#include "DetectorConstruction.hh"
#include "G4Event.hh"
#include "G4GeneralParticleSource.hh"
#include "G4ParticleTable.hh"
#include "G4ParticleDefinition.hh"
#include "globals.hh"
#include "Randomize.hh"

// The source comes entirely from the "/gps/" commands of the tracking macro.
)";
        s += Format("// Source centre: %f %f %f mm\n", centreSource[0], centreSource[1], centreSource[2]);
        s += Format("// Source direction: %f %f %f\n", directionTir[0], directionTir[1], directionTir[2]);
        s += R"(
PrimaryGeneratorAction::PrimaryGeneratorAction()
{
    particleGun = new G4GeneralParticleSource();
}

PrimaryGeneratorAction::~PrimaryGeneratorAction()
{
    delete particleGun;
}

void PrimaryGeneratorAction::GeneratePrimaries(G4Event* anEvent)
{
    particleGun->GeneratePrimaryVertex(anEvent);
}
)";
    });
}

// --- Main program ---------------------------------------------------------------------------------

namespace {

// The reading of one ray file of the ion-transport analysis: direction, normal and position
// of the ray, then one spectrum per ion. Damaged blocks are skipped with a console line.
const char kLectureRayon[] = R"G4(
namespace {

// The three numbers between "(" and ")" of a line; false when they are not there.
bool LireVecteur(const char* ligne, G4ThreeVector& v)
{
    const char* debut = strchr(ligne, '(');
    const char* fin = debut ? strchr(debut, ')') : 0;
    if (!debut || !fin || fin - debut - 1 >= 1024) return false;
    char dedans[1024];
    memcpy(dedans, debut + 1, fin - debut - 1);
    dedans[fin - debut - 1] = 0;
    Texte texte;
    if (texte.NbMot(dedans, ',') != 3) return false;
    G4double x[3];
    for (int k = 0; k < 3; k++) {
        char mot[256];
        if (!texte.ExtraireMot(dedans, ',', 1024, k + 1, mot, 256) || !LireReel(mot, x[k])) return false;
    }
    v = G4ThreeVector(x[0], x[1], x[2]);
    return true;
}

// The integer after "=" of a line.
bool LireEntier(const char* ligne, G4int& n)
{
    const char* egal = strchr(ligne, '=');
    if (!egal) return false;
    char* fin = 0;
    const long v = strtol(egal + 1, &fin, 10);
    if (fin == egal + 1 || v < -1000000 || v > 1000000) return false;
    n = (G4int)v;
    return true;
}

// A point: the first two tab-separated fields, energy (MeV/nucleon) and flux.
bool LirePoint(const char* ligne, G4double& e, G4double& flux)
{
    Texte texte;
    char mot[256];
    if (!texte.ExtraireMot(ligne, '\t', 1024, 1, mot, 256) || !LireReel(mot, e)) return false;
    if (!texte.ExtraireMot(ligne, '\t', 1024, 2, mot, 256) || !LireReel(mot, flux)) return false;
    return true;
}

// One ray file: false when it cannot be opened or its ray is unreadable.
bool LireRayon(const G4String& nom)
{
    spectreEnergieTab_.clear();
    ZTab_.clear();
    ATab_.clear();
    Fichier fichier(nom);
    if (!fichier.OuvrirLecture(1)) {
        G4cout << G4endl;
        return false;
    }
    char ligne[1024];
    G4ThreeVector v[3];
    bool rayon = fichier.LireLigne(ligne, 1024) > 0;
    for (int k = 0; k < 3 && rayon; k++) rayon = fichier.LireLigne(ligne, 1024) > 0 && LireVecteur(ligne, v[k]);
    if (!rayon) {
        G4cout << "Ray file " << nom << ": no direction, normal and position, file skipped" << G4endl;
        fichier.Fermer();
        return false;
    }
    direction_ = v[0];
    directionNormale_ = v[1];
    position_ = v[2];

    G4int Z = 0, A = 0;
    bool dansSpectre = false, bon = true, relire = false;
    DataSet spectre;
    for (;;) {
        const bool lue = relire || fichier.LireLigne(ligne, 1024) > 0;
        relire = false;
        const size_t l = lue ? strlen(ligne) : 0;
        if (dansSpectre) {
            // The block ends at its closing line, at a comment line or at the end of the file.
            const bool fin = !lue || (l > 3 && ligne[3] == '#') || (l > 1 && ligne[1] == '#' && spectre.Dimension() > 0);
            if (!fin) {
                if (l > 1 && ligne[1] == '#') continue;
                G4double e = 0., flux = 0.;
                if (LirePoint(ligne, e, flux))
                    spectre.InsererValeurs(e, flux);
                else
                    bon = false;
                continue;
            }
            dansSpectre = false;
            if (!bon || spectre.Dimension() < 1) {
                G4cout << "Ray file " << nom << ": unreadable spectrum of Z = " << Z << ", A = " << A << ", skipped"
                       << G4endl;
            } else if (Z < 1 || A < Z) {
                G4cout << "Ray file " << nom << ": no such ion (Z = " << Z << ", A = " << A << "), skipped" << G4endl;
            } else {
                spectre.CalculsMinMax();
                spectreEnergieTab_.push_back(spectre);
                ZTab_.push_back(Z);
                ATab_.push_back(A);
            }
            // A comment line that ended the block may open the next one.
            if (lue && !(l > 3 && ligne[3] == '#')) relire = true;
            continue;
        }
        if (!lue) break;
        if (l > 3 && ligne[3] == 'Z') {
            if (!LireEntier(ligne, Z)) Z = 0;
        } else if (l > 3 && ligne[3] == 'A') {
            if (!LireEntier(ligne, A)) A = 0;
            spectre.Vider();
            bon = true;
            dansSpectre = true;
        }
    }
    fichier.Fermer();
    return true;
}

}  // namespace
)G4";

}  // namespace

void CGeant4::EcrireMain(std::string chemin) {
    const bool histo = faireHistogramme;
    EcrireFichier(chemin, false, [&](std::string& s) {
        s += "/" + std::string(64, '*') + "\n";
        s += "* Main.cc\n";
        s += "* Main program file for project: " + CommentaireCpp(nomProjet) + "\n";
        s += "* (Geant4 compatible)\n*\n*\n";
        for (const char* ligne : kAvertissement) s += std::string("* ") + ligne + "\n";
        s += "*\n*\n" + LigneCreation("*") + "\n* Last Modified: \n" + std::string(65, '*') + "/\n\n";
        s += R"(#include "RunManager.hh"
#include "DetectorConstruction.hh"
#include "PhysicsList.hh"
#include "PrimaryGeneratorAction.hh"
#include "RunAction.hh"
#include "EventAction.hh"
#include "TrackingAction.hh"
#include "SteppingAction.hh"
#include "SteppingVerbose.hh"
#include "G4RunManager.hh"
#include "G4UImanager.hh"
#include "G4UIterminal.hh"
)";
        if (modeSEE)
            s += "// #include \"G4UItcsh.hh\"\n#include \"Source.hh\"\n#include \"Texte.hh\"\n#include \"QGSP_BERT.hh\"\n";
        else
            s += "#ifdef G4UI_USE_TCSH\n#include \"G4UItcsh.hh\"\n#endif\n";
        s += "#include \"G4Timer.hh\"\n#include \"G4UnitsTable.hh\"\n#include \"G4SystemOfUnits.hh\"\n#include \"VisManager.hh\"\n";
        // The release the project is written for, checked before anything else fails to compile.
        s += "#include \"G4Version.hh\"\n";
        s += Format("#if G4VERSION_NUMBER < %d\n", kVersionGeant4Minimale);
        s += std::string("#error \"This project is written for Geant4 ") + kVersionGeant4 + " (the " +
             Format("%d", kVersionGeant4Minimale / 100) + ".x series): build it against such a release.\"\n#endif\n";
        if (histo) s += "#include \"Histogram.hh\"\n#include \"LETSpectrum.hh\"\n#include \"Interactions.hh\"\n";
        s += R"(
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cmath>
#include <vector>

// Source settings, shared with the generated classes.
G4String particleType_;
G4double incidentEnergy_;
G4int numberOfBeams_;
)";
        if (histo)
            s += R"(
// Scoring counters, histograms and per-event flags.
G4int numberHit_ = 0;
G4int nbHitsTotal_ = 0;
G4int nbParticles_ = 0;
G4int nbPrimaries_ = 0;
G4int nbNeutrons_ = 0;
G4int nbSecondaryGamma_ = 0;
G4int nbSecondaryElectrons_ = 0;
G4int totalNbSecondaryGamma_ = 0;
G4int totalNbSecondaryElectrons_ = 0;
G4int nbLETPrimaries_ = 0;
G4int nbInterPrimaries_ = 0;
G4int nbInterSecondaries_ = 0;
G4int nbSecondaries_ = 0;
Histogram histo_;
G4bool primaryAlreadyCounted_ = false;
G4bool secondaryGammaAlreadyCounted_ = false;
G4bool secondaryElectronAlreadyCounted_ = false;
G4bool primaryLETAlreadyCounted_ = false;
G4bool primaryInterAlreadyCounted_ = false;
G4bool secondaryInterAlreadyCounted_ = false;

extern G4double depositedEnergyByParticles_;
extern G4double depositedEnergyByPrimaries_;
extern G4double depositedEnergyBySecondaryGamma_;
extern G4double depositedEnergyBySecondaryElectrons_;
extern G4double depositedEnergyInterByPrimaries_;
extern G4double depositedEnergyInterBySecondaries_;
extern G4double depositedEnergyLET_;
extern G4double detectorMass_;
extern G4double totalDepositedEnergyByParticles_;
extern G4double totalDepositedEnergyByPrimaries_;
extern G4double totalDepositedEnergyBySecondaryGamma_;
extern G4double totalDepositedEnergyBySecondaryElectrons_;
extern G4bool writeDose_;
extern G4bool writeLET_;
extern G4bool writeInter_;
)";
        if (modeSEE)
            s += R"(
// Rays of the ion-transport analysis and their spectra.
G4double detectorSurface_ = 0.;  // cm2
Source source_;
std::vector<G4ThreeVector> positionTab_;
std::vector<G4ThreeVector> directionTab_;
G4ThreeVector position_;
G4ThreeVector direction_;
G4ThreeVector directionNormale_;
std::vector<DataSet> spectreEnergieTab_;
std::vector<G4int> ZTab_;
std::vector<G4int> ATab_;
G4double eMin_ = 0.;  // MeV
G4double eMax_ = 0.;  // MeV
G4int indiceSpectre_ = 0;
)";
        s += R"(
G4Timer duration_;
G4Timer totalDuration_;
G4int verboseType_;
RunManager* pRunManager_;
)";
        if (modeSEE)
            s += R"(
// Group shooting and upset rates.
int numeroGroupeCourant_ = 0;
int nbTirsCourant_ = 0;
int nbMaxDetectes_ = 0;
int nbParticulesDetectees_ = 0;
G4double poidsCourant_ = 0.;
G4double poidsGroupe_ = 0.;
G4double nombreElectronsCritique_ = 0.;
G4double chargeCritique_ = 0.;  // eV
std::vector<G4String> listeNomVS_;
std::vector<G4String> listeNomReelVS_;
std::vector<G4String> nomParticuleTab_;
std::vector<G4String> nomVS_;
std::vector<G4double> chargeDeposee_;
std::vector<G4double> poidsTab_;
std::vector<G4double> cumulChargeDeposee_;
std::vector<G4double> tauxParVS_;
G4String nomParticule_;
G4int nbOrvaneParDetecteur_ = 0;
)";
        s += R"(
namespace {

// A command through a buffer of 1024 characters.
void Appliquer(G4UImanager* UI, const char* format, const char* valeur)
{
    char command[1024];
    std::snprintf(command, sizeof command, format, valeur);
    UI->ApplyCommand(command);
}

void Durees(const char* titre, G4Timer& timer)
{
    G4cout << G4endl << titre << timer.GetRealElapsed() << " s" << G4endl;
    G4cout << "    " << timer.GetRealElapsed() / 60. << " mn" << G4endl;
    G4cout << "    " << timer.GetRealElapsed() / 3600. << " h" << G4endl << G4endl;
}
)";
        if (modeSEE)
            s += R"(
// A whole word read as a finite number (blanks around it allowed).
bool LireReel(const char* mot, G4double& x)
{
    char* fin = 0;
    x = strtod(mot, &fin);
    if (fin == mot) return false;
    while (*fin == ' ' || *fin == '\t' || *fin == '\r' || *fin == '\n') fin++;
    return *fin == 0 && std::isfinite(x);
}
)";
        if (histo)
            s += R"(
void RemiseAZeroScoring()
{
    depositedEnergyByParticles_ = 0. * MeV;
    depositedEnergyByPrimaries_ = 0. * MeV;
    depositedEnergyBySecondaryGamma_ = 0. * MeV;
    depositedEnergyBySecondaryElectrons_ = 0. * MeV;
    depositedEnergyInterByPrimaries_ = 0. * MeV;
    depositedEnergyInterBySecondaries_ = 0. * MeV;
    totalDepositedEnergyByParticles_ = 0. * MeV;
    totalDepositedEnergyByPrimaries_ = 0. * MeV;
    totalDepositedEnergyBySecondaryGamma_ = 0. * MeV;
    totalDepositedEnergyBySecondaryElectrons_ = 0. * MeV;
    depositedEnergyLET_ = 0. * MeV;
    histo_.InitialisationHistograms();
}
)";
        s += "\n}  // namespace\n";
        if (modeSEE) s += kLectureRayon;
        s += R"(
int main(int argc, char** argv)
{
    totalDuration_.Start();
    int status = 0;

)";
        if (modeSEE) {
            s += "    // The ray files of the ion-transport analysis, one name a line.\n";
            s += "    std::vector<G4String> listeFichiers;\n    {\n";
            s += "        Fichier liste(" + ChaineCpp(fichierListeSpectres) + ");\n";
            s += R"(        if (!liste.OuvrirLecture(1)) {
            G4cout << G4endl;
            return 1;
        }
        char ligne[1024];
        while (liste.LireLigne(ligne, 1024) > 0) {
            // Only the line end goes; a last line without one keeps its last letter.
            G4String nom = ligne;
            while (!nom.empty() && (nom[nom.size() - 1] == '\n' || nom[nom.size() - 1] == '\r'))
                nom.erase(nom.size() - 1);
            if (!nom.empty()) listeFichiers.push_back(nom);
        }
        liste.Fermer();
    }
    nbParticulesDetectees_ = 0;
)";
            s += "    nombreElectronsCritique_ = " + NombreExact("%.2e", nombreElectronsCritique) + ";\n";
            s += R"(    chargeCritique_ = nombreElectronsCritique_ * 3.6;  // eV per electron-hole pair in silicon
    nomParticuleTab_.clear();
    nomVS_.clear();
    chargeDeposee_.clear();
    poidsTab_.clear();

)";
        }
        s += "    particleType_ = " + ChaineCpp(nomParticule) + ";\n";
        s += "    incidentEnergy_ = " + NombreExact("%.2f", energieIncidente) + " * MeV;\n";
        s += "    verboseType_ = 1;\n";
        if (modeSEE) s += "    verboseType_ = 0;\n";
        if (histo)
            s += R"(
    nbHitsTotal_ = 0;
    nbParticles_ = 0;
    nbPrimaries_ = 0;
    nbNeutrons_ = 0;
    nbSecondaryGamma_ = 0;
    nbSecondaryElectrons_ = 0;
    totalNbSecondaryGamma_ = 0;
    totalNbSecondaryElectrons_ = 0;
    nbLETPrimaries_ = 0;
    nbInterPrimaries_ = 0;
    nbInterSecondaries_ = 0;
    nbSecondaries_ = 0;
)";
        s += R"(
    G4VSteppingVerbose::SetInstance(new SteppingVerbose);

    pRunManager_ = new RunManager;
    if (!pRunManager_) {
        G4cout << "RunManager construction error" << G4endl;
        return 1;
    }

)";
        if (utilisationGDML) {
            s += "    G4String GDMLfile = " + ChaineCpp(NomFichierProjet() + ".gdml") + ";\n";
            s += "    DetectorConstruction* detector = new DetectorConstruction(GDMLfile);\n";
        } else {
            s += "    DetectorConstruction* detector = new DetectorConstruction;\n";
        }
        s += R"(    if (!detector) {
        G4cout << "DetectorConstruction construction error" << G4endl;
        return 1;
    }
    pRunManager_->SetUserInitialization(detector);

)";
        if (modeSEE)
            s += "    RequireDataSets({\"G4ENSDFSTATEDATA\", \"G4LEDATA\", \"G4PARTICLEXSDATA\", \"G4LEVELGAMMADATA\"},\n"
                 "                    \"the physics list QGSP_BERT\");\n"
                 "    G4VModularPhysicsList* physics = new QGSP_BERT;\n    pRunManager_->SetUserInitialization(physics);\n\n";
        else
            s += R"(    PhysicsList* physics = new PhysicsList;
    if (!physics) {
        G4cout << "PhysicsList construction error" << G4endl;
        return 1;
    }
    pRunManager_->SetUserInitialization(physics);

)";
        if (modeSEE)
            s += R"(    // No visualisation while the rates are computed.
    // VisManager* visManager = new VisManager;
    // visManager->Initialize();

)";
        else
            s += R"(    VisManager* visManager = new VisManager;
    if (!visManager) {
        G4cout << "VisManager construction error" << G4endl;
        return 1;
    }
    visManager->Initialize();

)";
        const char* finVis = modeSEE ? "" : "        delete visManager;\n";
        s += R"(    pRunManager_->SetUserAction(new PrimaryGeneratorAction);
    pRunManager_->SetUserAction(new RunAction);
    pRunManager_->SetUserAction(new EventAction);
    pRunManager_->SetUserAction(new TrackingAction);
    pRunManager_->SetUserAction(new SteppingAction);

    G4UImanager* UI = G4UImanager::GetUIpointer();
    if (!UI) {
        G4cout << "G4UImanager::GetUIpointer() error" << G4endl;
)";
        s += finVis;
        s += R"(        delete pRunManager_;
        return 1;
    }

    duration_.Start();
)";
        s += Format("    numberOfBeams_ = %d;\n", nombreTirs);
        s += R"(    UI->ApplyCommand("/run/verbose 0");
    UI->ApplyCommand("/event/verbose 0");
    UI->ApplyCommand("/geom/update");
    UI->ApplyCommand("/phys/cuts/global/gamma 1.E-6 m");
    UI->ApplyCommand("/phys/cuts/global/electron 2.E-6 m");
    UI->ApplyCommand("/phys/cuts/global/positron 10.E-6 m");
    // UI->ApplyCommand("/gun/particle " + particleType_);
    // UI->ApplyCommand("/gun/energy ...");
)";
        s += "    Appliquer(UI, \"/phys/scenario %s\", " + ChaineCpp(scenario) + ");\n";
        s += R"(    {
        char command[1024];
        std::snprintf(command, sizeof command, "/tracking/verbose %d", verboseType_);
        UI->ApplyCommand(command);
    }

    if (argc == 1) {
        pRunManager_->Initialize();
)";
        if (histo) s += "        RemiseAZeroScoring();\n";
        if (!modeSEE) {
            s += "        Appliquer(UI, \"/control/execute %s\", " + ChaineCpp(NomFichierProjet() + "Track.mac") +
                 ");\n";
            s += R"(    } else {
#ifdef G4UI_USE_TCSH
        G4UIsession* session = new G4UIterminal(new G4UItcsh);
#else
        G4UIsession* session = new G4UIterminal();
#endif
        pRunManager_->Initialize();
)";
            if (histo) s += "        RemiseAZeroScoring();\n";
            s += R"(        Appliquer(UI, "/control/execute %s", argv[1]);
        session->SessionStart();
        delete session;
    }
)";
        } else {
            s += "        // Every group of every ion spectrum of every ray, shot numberOfBeams_ times.\n";
            s += "        numberOfBeams_ = 10;\n";
            s += Format("        nbOrvaneParDetecteur_ = %d;\n", nombreFichiersSpectres / 12);
            s += R"G4(        const int n = (int)listeFichiers.size();
        int pasAvancement = n / 100;
        if (pasAvancement < 1) pasAvancement = 1;
        indiceSpectre_ = 0;
        char commande[1024];
        for (int i = 0; i < n; i++) {
            if (i % pasAvancement == 0) {
                const G4double p = (G4double)i / n * 100.;
                G4cout << "Avancement calcul (" << p << "%)" << G4endl;
                // No forecast before the first file is done.
                if (p > 0)
                    for (size_t v = 0; v < listeNomReelVS_.size() && v < tauxParVS_.size(); v++)
                        G4cout << "Prevision du taux pour " << listeNomReelVS_[v] << " : "
                               << tauxParVS_[v] * 86400. * 100. / p << " jour-1" << G4endl;
                G4cout << "Nombre d'evenements detectes : " << nomVS_.size() << G4endl;
            }
            if (!LireRayon(listeFichiers[i])) continue;
            for (size_t k = 0; k < spectreEnergieTab_.size(); k++) {
                DataSet& spectre = spectreEnergieTab_[k];
                if (spectre.GetYmax() <= 0.) continue;
                const G4int Z = ZTab_[k], A = ATab_[k];
                UI->ApplyCommand("/gun/particle ion");
                std::snprintf(commande, sizeof commande, "/gun/ion %d %d %d 0", Z, A, Z);
                UI->ApplyCommand(commande);
                indiceSpectre_ = (G4int)k;
                for (int j = 0; j + 1 < spectre.Dimension(); j++) {
                    numeroGroupeCourant_ = j;
                    // Energies of the shots (MeV); the table is per nucleon.
                    eMin_ = spectre.GetX(j) * A;
                    eMax_ = spectre.GetX(j + 1) * A;
                    if (eMax_ < chargeCritique_ / 10.E+06) continue;
                    const G4double integrale =
                        spectre.IntegraleEntreDeuxBornes(spectre.GetX(j), spectre.GetX(j + 1), INTERPOLATION_LOGARITHMIQUE);
)G4";
            s += "                    poidsGroupe_ = integrale / numberOfBeams_ / " +
                 Format("%d", nombreFichiersSpectres > 0 ? nombreFichiersSpectres : 1) + " * " +
                 NombreExact("%e", facteurSurface) + ";\n";
            s += R"(                    std::snprintf(commande, sizeof commande, "/run/beamOn %d", numberOfBeams_);
                    UI->ApplyCommand(commande);
                }
            }
        }

        // The upsets and the rate of every sensitive volume (per day).
        Fichier resultat("./SEE.csv");
        if (!resultat.OuvrirEcriture(1)) {
            G4cout << G4endl;
            delete pRunManager_;
            return 1;
        }
        FILE* f = resultat.stream_;
        fprintf(f, " Nom particule ; Nom VS ; Charge (eV) ; Poids Particule\n");
        for (size_t i = 0; i < nomVS_.size() && i < nomParticuleTab_.size() && i < chargeDeposee_.size() &&
                           i < poidsTab_.size();
             i++)
            fprintf(f, "%s ; %s ; %e ; %e\n", nomParticuleTab_[i].c_str(), nomVS_[i].c_str(), chargeDeposee_[i],
                    poidsTab_[i]);
        fprintf(f, "\n");
        for (size_t v = 0; v < listeNomReelVS_.size() && v < tauxParVS_.size(); v++) {
            fprintf(f, "Taux pour %s = %e jour-1\n", listeNomReelVS_[v].c_str(), tauxParVS_[v] * 86400.);
            G4cout << "tauxParVS_[" << listeNomReelVS_[v] << "] = " << tauxParVS_[v] * 86400. << " jour-1" << G4endl;
        }
        if (resultat.Fermer()) status = 1;
    }
)";
        }
        if (histo)
            s += R"(
    // The result file of the scoring the detector construction chose.
    if (writeDose_) {
        if (!histo_.WriteHistograms()) status = 1;
    } else if (writeLET_) {
        if (!histo_.WriteSpectreLET()) status = 1;
    } else if (writeInter_) {
        if (!histo_.WriteSpectreInter()) status = 1;
    }
)";
        s += R"(
    duration_.Stop();
    Durees("Run Duration: ", duration_);
    totalDuration_.Stop();
    Durees("Run Total Duration : ", totalDuration_);

)";
        if (!modeSEE) s += "    delete visManager;\n";
        s += "    delete pRunManager_;\n    return status;\n}\n";
    });
}
