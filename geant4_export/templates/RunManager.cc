/*
 * Adds up processor time: each query stops the timer, adds that lap to timeused and restarts it.
 */
#include "RunManager.hh"

RunManager::RunManager()
{
    timeused = 0.;
    timer = new G4Timer;
    timer->Start();
}

RunManager::~RunManager()
{
    delete timer;
    G4cout << "Run Manager deleting... " << G4endl;
}

G4double RunManager::GetTimeUsed()
{
    timer->Stop();
    timeused += timer->GetUserElapsed() + timer->GetSystemElapsed();
    timer->Start();
    return timeused;
}
