/*
 * Replaces Geant4's step printout and its line at track start.
 */
#include "G4SteppingVerbose.hh"

class SteppingVerbose : public G4SteppingVerbose
{
public:
    SteppingVerbose();
    ~SteppingVerbose();

    void StepInfo();
    void TrackingStarted();
};
