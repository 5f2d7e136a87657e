/****************************************************************
* RunManager.cc
* Implementation file for class: RunManager
* (Geant4 compatible class)
*
* Project: Essai
*
*
* This file was generated from a model; it is given as it is, without any warranty.
* Check the geometry, materials, physics and scoring against your own needs
* before relying on the results of the application built from it.
* Edits made here are lost when the project is generated again.
* Build it with a Geant4 installation of your own choice.
*
*
* Creation: YYYY/MM/DD by Vostrel ((C) YYYY)
* Last Modified: 
*****************************************************************/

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
