/*
 * Declares the event hooks that Geant4 calls around each event.
 */
#include "G4UserEventAction.hh"

class G4Event;

class EventAction : public G4UserEventAction
{
public:
    EventAction();
    ~EventAction();

    void BeginOfEventAction(const G4Event* evt);
    void EndOfEventAction(const G4Event* evt);
};
