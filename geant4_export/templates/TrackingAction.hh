/*
 * Declares the pair of hooks that Geant4 calls before and after processing each track.
 */
#include "G4UserTrackingAction.hh"
#include "globals.hh"
#include "G4Track.hh"

class TrackingAction : public G4UserTrackingAction
{
public:
    TrackingAction();
    virtual ~TrackingAction();

    virtual void PreUserTrackingAction(const G4Track*);
    virtual void PostUserTrackingAction(const G4Track*);
};
