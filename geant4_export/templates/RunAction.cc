/*
 * Keeps the visualisation in step with the run: scene handlers are notified at its start and the
 * viewer is refreshed at its end.
 */
#include "RunAction.hh"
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
//@ifnot SEE
    G4cout << "### Run " << aRun->GetRunID() << " start." << G4endl;
//@else
    (void)aRun;
//@endif
    if (G4VVisManager::GetConcreteInstance()) {
        // GetConcreteInstance is null without a visualisation manager, so batch runs skip these
        // commands.
        G4UImanager* UI = G4UImanager::GetUIpointer();
        UI->ApplyCommand("/vis/scene/notifyHandlers");
    }
}

void RunAction::EndOfRunAction(const G4Run*)
{
    if (G4VVisManager::GetConcreteInstance()) G4UImanager::GetUIpointer()->ApplyCommand("/vis/viewer/update");
}
