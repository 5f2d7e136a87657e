/*
 * Declares the hook that Geant4 calls at each tracking step.
 */
#include "G4UserSteppingAction.hh"

class SteppingAction : public G4UserSteppingAction
{
public:
    SteppingAction();
    virtual ~SteppingAction() {}

    virtual void UserSteppingAction(const G4Step*);
};
