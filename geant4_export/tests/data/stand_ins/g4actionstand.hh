// Stand-ins for the Geant4 names that the generated main program, user actions, primary
// generator, hits and sensitive detectors use, written for the tests only. The user-interface
// manager prints every command it applies ("UI <command>") and hands it to the messenger of a
// command of that path, so the generated physics list and detector messenger run; with the
// environment variable G4STAND_SANS_UI set it does not exist (GetUIpointer answers null).
#ifndef G4ACTIONSTAND_HH
#define G4ACTIONSTAND_HH

#include <cstdlib>
#include <iomanip>

#include "g4physstand.hh"

// Components come out in internal millimetres, with no choice of a better unit: (1, 2.5, 0) with
// category "Length" gives "(1,2.5,0) mm (Length)". The stream keeps its default precision of six
// significant digits.
inline std::string G4BestUnit(const G4ThreeVector& v, const char* categorie) {
    std::ostringstream s;
    s << "(" << v.x() << "," << v.y() << "," << v.z() << ") mm (" << categorie << ")";
    return s.str();
}

// --- Hits -----------------------------------------------------------------------------------------

class G4VHit {
public:
    G4VHit() {}
    virtual ~G4VHit() {}
};
// Hands out raw storage for one T at a time. No constructor or destructor runs here, which suits a
// class's own operator new and operator delete, where the language runs them itself.
template <class T>
class G4Allocator {
public:
    void* MallocSingle() { return ::operator new(sizeof(T)); }
    void FreeSingle(T* p) { ::operator delete(p); }
};
class G4VHitsCollection {
public:
    // Virtual because G4HCofThisEvent deletes collections through this base; the derived
    // destructor is what frees the hits.
    virtual ~G4VHitsCollection() {}
};
template <class T>
class G4THitsCollection : public G4VHitsCollection {
public:
    G4THitsCollection(const G4String& detecteur, const G4String& nom) : detector(detecteur), name(nom) {}
    // The collection owns its hits: one given to insert must come from new and must not be deleted
    // elsewhere.
    ~G4THitsCollection() {
        for (T* h : hits) delete h;
    }
    // Returns the new number of hits, not the index: the first insert returns 1 and its hit sits
    // at index 0.
    G4int insert(T* h) {
        hits.push_back(h);
        return static_cast<G4int>(hits.size());
    }
    G4int entries() const { return static_cast<G4int>(hits.size()); }
    G4String detector, name;
    std::vector<T*> hits;
};
class G4HCofThisEvent {
public:
    // Deleting the event's container deletes its collections, and each of those deletes its hits,
    // so one delete releases the whole chain.
    ~G4HCofThisEvent() {
        for (G4VHitsCollection* c : collections) delete c;
    }
    // The collection number is ignored: collections stay in the order of the calls, and the
    // container takes ownership of the pointer.
    void AddHitsCollection(G4int, G4VHitsCollection* c) { collections.push_back(c); }
    std::vector<G4VHitsCollection*> collections;
};
class G4TouchableHistory {};

// --- Visualisation of hits and trajectories -------------------------------------------------------

class G4Circle {
public:
    enum FillStyle { noFill, hashed, filled };
    G4Circle(const G4ThreeVector& p) : position(p) {}
    void SetScreenSize(G4double s) { size = s; }
    void SetFillStyle(FillStyle f) { style = f; }
    // Keeps the colour alone, copied, so the attributes may go away after the call.
    void SetVisAttributes(const G4VisAttributes& a) { colour = a.colour; }
    G4ThreeVector position;
    G4double size = 0;
    FillStyle style = noFill;
    G4Colour colour;
};
class G4VVisManager {
public:
    // Null stands for a run without visualisation: code that tests this pointer before drawing
    // skips its drawing.
    static G4VVisManager* GetConcreteInstance() { return nullptr; }
    void Draw(const G4Circle&) {}
};

// --- Tracks, steps, events, runs ------------------------------------------------------------------

class G4StepPoint {
public:
    const G4ThreeVector& GetPosition() const { return position; }
    const G4VProcess* GetProcessDefinedStep() const { return process; }
    G4double GetKineticEnergy() const { return kineticEnergy; }
    const G4ThreeVector& GetMomentumDirection() const { return momentumDirection; }
    G4VPhysicalVolume* GetPhysicalVolume() const { return volume; }
    // A test fills these fields directly. The process and the volume stay null until it does, so a
    // caller must set them before running code that dereferences them.
    G4ThreeVector position, momentumDirection;
    G4double kineticEnergy = 0;
    const G4VProcess* process = nullptr;
    G4VPhysicalVolume* volume = nullptr;
};
class G4Track {
public:
    G4int GetTrackID() const { return trackID; }
    G4ParticleDefinition* GetDefinition() const { return definition; }
    G4int GetCurrentStepNumber() const { return stepNumber; }
    const G4ThreeVector& GetPosition() const { return position; }
    G4double GetKineticEnergy() const { return kineticEnergy; }
    G4double GetTrackLength() const { return trackLength; }
    G4VPhysicalVolume* GetVolume() const { return volume; }
    G4VPhysicalVolume* GetNextVolume() const { return nextVolume; }
    const G4LogicalVolume* GetLogicalVolumeAtVertex() const { return vertexVolume; }
    // Public so that a test can describe a track without tracking anything. The defaults are track
    // 1 at step 1, with null particle and volumes; in the toolkit a null next volume means that
    // the track leaves the world.
    const G4LogicalVolume* vertexVolume = nullptr;
    G4int trackID = 1, stepNumber = 1;
    G4ParticleDefinition* definition = nullptr;
    G4ThreeVector position;
    G4double kineticEnergy = 0, trackLength = 0;
    G4VPhysicalVolume* volume = nullptr;
    G4VPhysicalVolume* nextVolume = nullptr;
};
class G4Step {
public:
    G4double GetTotalEnergyDeposit() const { return edep; }
    G4double GetStepLength() const { return length; }
    G4Track* GetTrack() const { return track; }
    G4StepPoint* GetPreStepPoint() const { return pre; }
    G4StepPoint* GetPostStepPoint() const { return post; }
    // The step only points at its track and its two step points. The test that builds them keeps
    // them alive while the step is in use.
    G4double edep = 0, length = 0;
    G4Track* track = nullptr;
    G4StepPoint* pre = nullptr;
    G4StepPoint* post = nullptr;
};
class G4VTrajectory {
public:
    virtual ~G4VTrajectory() {}
};
class G4Trajectory : public G4VTrajectory {
public:
    // Today's toolkit draws with the trajectory model's settings: no argument.
    void DrawTrajectory() const {}
};
class G4TrajectoryContainer {
public:
    G4int entries() const { return static_cast<G4int>(v.size()); }
    // The index is not checked: it must lie from 0 to entries() - 1.
    G4VTrajectory* operator[](G4int i) const { return v[static_cast<size_t>(i)]; }
    std::vector<G4VTrajectory*> v;
};
class G4Event {
public:
    G4int GetEventID() const { return id; }
    G4TrajectoryContainer* GetTrajectoryContainer() const { return trajectories; }
    G4int id = 0;
    // Null until a test supplies a container, so an event without stored trajectories is the
    // default case.
    G4TrajectoryContainer* trajectories = nullptr;
};
// The event in progress is the one a test sets.
class G4EventManager {
public:
    static G4EventManager* GetEventManager() {
        static G4EventManager m;
        return &m;
    }
    // Not const in the toolkit.
    const G4Event* GetConstCurrentEvent() { return current; }
    // Null stands for no event in progress. The pointer is not owned, so a test resets it before
    // its event goes out of scope.
    const G4Event* current = nullptr;
};
class G4Run {
public:
    G4int GetRunID() const { return id; }
    G4int id = 0;
};

// --- User actions -----------------------------------------------------------------------------------

class G4UserRunAction {
public:
    // The user action bases give empty bodies to their hooks, so a derived action overrides just
    // the ones it needs, and a test calls them through the base.
    virtual ~G4UserRunAction() {}
    virtual void BeginOfRunAction(const G4Run*) {}
    virtual void EndOfRunAction(const G4Run*) {}
};
class G4UserEventAction {
public:
    virtual ~G4UserEventAction() {}
    virtual void BeginOfEventAction(const G4Event*) {}
    virtual void EndOfEventAction(const G4Event*) {}
};
class G4UserTrackingAction {
public:
    virtual ~G4UserTrackingAction() {}
    virtual void PreUserTrackingAction(const G4Track*) {}
    virtual void PostUserTrackingAction(const G4Track*) {}
};
class G4UserSteppingAction {
public:
    virtual ~G4UserSteppingAction() {}
    virtual void UserSteppingAction(const G4Step*) {}
};
class G4SteppingManager {};
class G4VSteppingVerbose {
public:
    virtual ~G4VSteppingVerbose() {}
    static void SetInstance(G4VSteppingVerbose* v) { Instance() = v; }
    // Returns a reference to the one shared pointer, which is how SetInstance can assign through
    // it. It is null before the first SetInstance.
    static G4VSteppingVerbose*& Instance() {
        static G4VSteppingVerbose* p = nullptr;
        return p;
    }
};
class G4SteppingVerbose : public G4VSteppingVerbose {
public:
    virtual void StepInfo() {}
    virtual void TrackingStarted() {}
    void CopyState() {}
    void VerboseTrack() {}

protected:
    // Protected because derived verbose classes read these names directly. The secondary vector is
    // null while the three counts are 0, so a loop bounded by their sum does not touch it.
    G4int verboseLevel = 0;
    G4Track* fTrack = nullptr;
    G4Step* fStep = nullptr;
    G4int fN2ndariesAtRestDoIt = 0, fN2ndariesAlongStepDoIt = 0, fN2ndariesPostStepDoIt = 0;
    std::vector<G4Track*>* fSecondary = nullptr;
};
class G4VUserPrimaryGeneratorAction {
public:
    virtual ~G4VUserPrimaryGeneratorAction() {}
    virtual void GeneratePrimaries(G4Event*) = 0;
};
class G4GeneralParticleSource {
public:
    void GeneratePrimaryVertex(G4Event*) {}
};
// A gun that prints every primary it fires: "GUN <particle> <energy> <position> <direction>".
class G4ParticleGun {
public:
    G4ParticleGun(G4int n = 1) { (void)n; }
    void SetParticleDefinition(G4ParticleDefinition* d) { definition = d; }
    G4ParticleDefinition* GetParticleDefinition() const { return definition; }
    void SetParticleEnergy(G4double e) { energy = e; }
    void SetParticlePosition(const G4ThreeVector& p) { position = p; }
    void SetParticleMomentumDirection(const G4ThreeVector& d) { direction = d; }
    // Seventeen significant digits let a test read back the exact doubles. Energy is in MeV and
    // position in mm, the internal units; the direction is printed as given, without normalising.
    // A gun with no particle prints "-" as its name.
    void GeneratePrimaryVertex(G4Event*) {
        std::printf("GUN %s %.17g %.17g %.17g %.17g %.17g %.17g %.17g\n",
                    definition ? definition->GetParticleName().c_str() : "-", energy, position.x(), position.y(),
                    position.z(), direction.x(), direction.y(), direction.z());
    }
    G4ParticleDefinition* definition = nullptr;
    G4double energy = 0;
    G4ThreeVector position, direction;
};
// A fixed sequence of draws (a linear congruence), so that runs repeat.
inline G4double G4UniformRand() {
    // The static state is shared by all callers in the program, so a draw depends on how many were
    // made before it.
    static unsigned long long x = 12345;
    // Unsigned arithmetic wraps modulo 2 to the power 64, which is the modulus of the congruence.
    x = x * 6364136223846793005ULL + 1442695040888963407ULL;
    // The shift keeps the top 53 bits, as many as a double holds exactly, and the divisor is 2 to
    // the power 53. The result lies in [0, 1): 0 is possible, 1 is not.
    return static_cast<G4double>(x >> 11) / 9007199254740992.0;
}

// --- User interface ---------------------------------------------------------------------------------

class G4UImanager {
public:
    static G4UImanager* GetUIpointer() {
        static G4UImanager m;
        // The variable is read at each call, so a test can switch the interface off and on while
        // running. Its presence counts, even with an empty value.
        return std::getenv("G4STAND_SANS_UI") != nullptr ? nullptr : &m;
    }
    G4int ApplyCommand(const char* ligne) {
        std::printf("UI %s\n", ligne);
        // Flushed at once so that the line keeps its place before whatever the messenger prints by
        // other means, and survives a crash in it.
        std::fflush(stdout);
        const std::string l = ligne;
        // The first blank splits path from parameters: "/a/b 3 tesla" gives the path "/a/b" and
        // the value "3 tesla". Without a blank the whole line is the path and the value is empty.
        const size_t blanc = l.find(' ');
        const std::string chemin = l.substr(0, blanc);
        for (G4UIcommand* c : G4UIcommand::All())
            if (c->path == chemin && c->messenger != nullptr) {
                // The first command of that path with a messenger takes the line. Returning
                // straight afterwards also matters because a messenger may create or delete
                // commands, which would invalidate the loop over the list.
                c->messenger->SetNewValue(c, blanc == std::string::npos ? "" : l.substr(blanc + 1));
                return 0;
            }
        // A path that no command answers also returns 0: its trace is the printed line, not the
        // status.
        return 0;
    }
    G4int ApplyCommand(const G4String& l) { return ApplyCommand(l.c_str()); }
};
class G4UIsession {
public:
    virtual ~G4UIsession() {}
    // Returns at once instead of reading input, so a program that starts an interactive session
    // runs to its end in a test.
    virtual G4UIsession* SessionStart() { return nullptr; }
};
class G4UIterminal : public G4UIsession {};

#endif
