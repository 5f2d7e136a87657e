#include "globals.hh"
#include "G4RunManager.hh"
#include "G4Timer.hh"

class RunManager : public G4RunManager
{
public:
    RunManager();
    virtual ~RunManager();

    // Processor time (user and system) since construction.
    G4double GetTimeUsed();
    void PhysicsListHasNotBeenChanged(G4bool value) { physicsInitialized = value; }

private:
    G4Timer* timer;
    G4double timeused;
};
