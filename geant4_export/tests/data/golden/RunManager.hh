/****************************************************************
* RunManager.hh
* Header file for class: RunManager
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

#ifndef __RUNMANAGER_H__
#define __RUNMANAGER_H__ 1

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

#endif
