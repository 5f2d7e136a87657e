// The generated main program, user actions, primary generator (General Particle Source), hit
// class and the three sensitive detectors in their form without scoring histograms: the
// detectors store one hit per step, the event action counts and draws the trajectories, the
// main program builds the application, applies its commands and runs the tracking macro (batch)
// or a terminal on a given macro. A failed construction ends the program with status 1.
#include "geant4_export/CGeant4.h"
#include "geant4_export/TexteCpp.h"
#include "platform/Texte.h"

namespace {

// Header of a user class: includes, forward declarations and the class text.
std::string ClasseSimple(const std::string& includes, const std::string& classe) { return includes + "\n" + classe; }

// One of the three sensitive detectors: its class name and hits-collection name.
void EnteteDetecteur(std::string& s, const std::string& classe, bool usingStd) {
    s += "#include \"G4VSensitiveDetector.hh\"\n#include \"TrackerHit.hh\"\n";
    if (usingStd) s += "using namespace std;\n";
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

void SourceDetecteur(std::string& s, const std::string& classe, const std::string& collection, bool longueur) {
    s += "#include \"" + classe + ".hh\"\n";
    s += "#include \"G4HCofThisEvent.hh\"\n#include \"G4Step.hh\"\n#include \"G4ThreeVector.hh\"\n";
    s += "#include \"G4SDManager.hh\"\n#include \"G4ios.hh\"\n\n";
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
    s += "    (void)particleName;\n\n";
    s += "    TrackerHit* newHit = new TrackerHit();\n";
    s += "    newHit->SetTrackID(trackID);\n";
    s += "    newHit->SetEdep(edep);\n";
    if (longueur) s += "    newHit->SetStepLength(stepLength);\n";
    s += "    newHit->SetPos(aStep->GetPostStepPoint()->GetPosition());\n";
    s += "    pTrackerCollection_->insert(newHit);\n";
    s += "    return true;\n}\n\n";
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
    EcrireEnteteAvec(chemin, [&](std::string& s) { EnteteDetecteur(s, "TrackerSD", true); });
}
void CGeant4::EcrireTrackerSDCC(std::string chemin) {
    EcrireSourceAvec(chemin, [&](std::string& s) { SourceDetecteur(s, "TrackerSD", "DetecteurSi", false); });
}
void CGeant4::EcrireLETSpectrumHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [&](std::string& s) { EnteteDetecteur(s, "LETSpectrum", false); });
}
void CGeant4::EcrireLETSpectrumCC(std::string chemin) {
    EcrireSourceAvec(chemin, [&](std::string& s) { SourceDetecteur(s, "LETSpectrum", "DetecteurLETSi", true); });
}
void CGeant4::EcrireInteractionsHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [&](std::string& s) { EnteteDetecteur(s, "Interactions", true); });
}
void CGeant4::EcrireInteractionsCC(std::string chemin) {
    EcrireSourceAvec(chemin,
                     [&](std::string& s) { SourceDetecteur(s, "Interactions", "DetecteurInteractionsSi", true); });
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
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireBandeauCC(s);
        s += R"(#include "EventAction.hh"
#include "G4Event.hh"
#include "G4EventManager.hh"
#include "G4TrajectoryContainer.hh"
#include "G4Trajectory.hh"
#include "G4VVisManager.hh"
#include "G4ios.hh"

EventAction::EventAction()
{
}

EventAction::~EventAction()
{
}

void EventAction::BeginOfEventAction(const G4Event*)
{
}

void EventAction::EndOfEventAction(const G4Event* evt)
{
    G4int event_id = evt->GetEventID();
    (void)event_id;

    // Trajectories stored in the event, drawn when a visualisation manager exists.
    G4TrajectoryContainer* trajectoryContainer = evt->GetTrajectoryContainer();
    G4int n_trajectories = 0;
    if (trajectoryContainer) n_trajectories = trajectoryContainer->entries();

    if (G4VVisManager::GetConcreteInstance()) {
        for (G4int i = 0; i < n_trajectories; i++) {
            G4Trajectory* trj = (G4Trajectory*)((*(evt->GetTrajectoryContainer()))[i]);
            trj->DrawTrajectory(500);
        }
    }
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
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireBandeauCC(s);
        s += R"(#include "SteppingAction.hh"
#include "G4SteppingManager.hh"
#include "G4RunManager.hh"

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
}
)";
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

void CGeant4::EcrirePrimaryGeneratorActionHH(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireDebutEntete(s);
        s += R"(#include "G4VUserPrimaryGeneratorAction.hh"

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
    G4GeneralParticleSource* particleGun;
};
)";
        EcrireFinEntete(s);
    });
}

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

void CGeant4::EcrireMain(std::string chemin) {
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
#ifdef G4UI_USE_TCSH
#include "G4UItcsh.hh"
#endif
#include "G4Timer.hh"
#include "G4UnitsTable.hh"
#include "VisManager.hh"

#include <cstdio>

// Source settings, shared with the generated classes.
G4String particleType_;
G4double incidentEnergy_;
G4int numberOfBeams_;

G4Timer duration_;
G4Timer totalDuration_;
G4int verboseType_;
RunManager* pRunManager_;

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

}  // namespace

int main(int argc, char** argv)
{
    totalDuration_.Start();

)";
        s += "    particleType_ = " + ChaineCpp(nomParticule) + ";\n";
        s += "    incidentEnergy_ = " + NombreExact("%.2f", energieIncidente) + " * MeV;\n";
        s += "    verboseType_ = 1;\n\n";
        s += R"(    G4VSteppingVerbose::SetInstance(new SteppingVerbose);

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

    PhysicsList* physics = new PhysicsList;
    if (!physics) {
        G4cout << "PhysicsList construction error" << G4endl;
        return 1;
    }
    pRunManager_->SetUserInitialization(physics);

    VisManager* visManager = new VisManager;
    if (!visManager) {
        G4cout << "VisManager construction error" << G4endl;
        return 1;
    }
    visManager->Initialize();

    pRunManager_->SetUserAction(new PrimaryGeneratorAction);
    pRunManager_->SetUserAction(new RunAction);
    pRunManager_->SetUserAction(new EventAction);
    pRunManager_->SetUserAction(new TrackingAction);
    pRunManager_->SetUserAction(new SteppingAction);

    G4UImanager* UI = G4UImanager::GetUIpointer();
    if (!UI) {
        G4cout << "G4UImanager::GetUIpointer() error" << G4endl;
        delete visManager;
        delete pRunManager_;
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
        s += "        Appliquer(UI, \"/control/execute %s\", " + ChaineCpp(NomFichierProjet() + "Track.mac") + ");\n";
        s += R"(    } else {
#ifdef G4UI_USE_TCSH
        G4UIsession* session = new G4UIterminal(new G4UItcsh);
#else
        G4UIsession* session = new G4UIterminal();
#endif
        pRunManager_->Initialize();
        Appliquer(UI, "/control/execute %s", argv[1]);
        session->SessionStart();
        delete session;
    }

    duration_.Stop();
    Durees("Run Duration: ", duration_);
    totalDuration_.Stop();
    Durees("Run Total Duration : ", totalDuration_);

    delete visManager;
    delete pRunManager_;
    return 0;
}
)";
    });
}
