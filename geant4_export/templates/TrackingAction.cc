/*
 * Leaves both tracking hooks empty, so tracks pass without added work.
 */
#include "TrackingAction.hh"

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
