/****************************************************************
* VisManager.cc
* Implementation file for class: VisManager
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

#include "VisManager.hh"

// Graphics systems that need no external library.
#include "G4ASCIITree.hh"
#include "G4DAWNFILE.hh"
#include "G4HepRepFile.hh"
#include "G4HepRep.hh"
#include "G4RayTracer.hh"
#include "G4VRML1File.hh"
#include "G4VRML2File.hh"

// Graphics systems that need an external library.
#ifdef G4VIS_USE_DAWN
#include "G4FukuiRenderer.hh"
#endif

#ifdef G4VIS_USE_OPACS
#include "G4Wo.hh"
#include "G4Xo.hh"
#endif

#ifdef G4VIS_USE_OPENGLX
#include "G4OpenGLImmediateX.hh"
#include "G4OpenGLStoredX.hh"
#endif

#ifdef G4VIS_USE_OPENGLWIN32
#include "G4OpenGLImmediateWin32.hh"
#include "G4OpenGLStoredWin32.hh"
#endif

#ifdef G4VIS_USE_OPENGLXM
#include "G4OpenGLImmediateXm.hh"
#include "G4OpenGLStoredXm.hh"
#endif

#ifdef G4VIS_USE_OIX
#include "G4OpenInventorX.hh"
#endif

#ifdef G4VIS_USE_OIWIN32
#include "G4OpenInventorWin32.hh"
#endif

#ifdef G4VIS_USE_VRML
#include "G4VRML1.hh"
#include "G4VRML2.hh"
#endif

VisManager::VisManager()
{
}

void VisManager::RegisterGraphicsSystems()
{
    RegisterGraphicsSystem(new G4ASCIITree);
    RegisterGraphicsSystem(new G4DAWNFILE);
    RegisterGraphicsSystem(new G4HepRepFile);
    RegisterGraphicsSystem(new G4HepRep);
    RegisterGraphicsSystem(new G4RayTracer);
    RegisterGraphicsSystem(new G4VRML1File);
    RegisterGraphicsSystem(new G4VRML2File);

#ifdef G4VIS_USE_DAWN
    RegisterGraphicsSystem(new G4FukuiRenderer);
#endif

#ifdef G4VIS_USE_OPACS
    RegisterGraphicsSystem(new G4Wo);
    RegisterGraphicsSystem(new G4Xo);
#endif

#ifdef G4VIS_USE_OPENGLX
    RegisterGraphicsSystem(new G4OpenGLImmediateX);
    RegisterGraphicsSystem(new G4OpenGLStoredX);
#endif

#ifdef G4VIS_USE_OPENGLWIN32
    RegisterGraphicsSystem(new G4OpenGLImmediateWin32);
    RegisterGraphicsSystem(new G4OpenGLStoredWin32);
#endif

#ifdef G4VIS_USE_OPENGLXM
    RegisterGraphicsSystem(new G4OpenGLImmediateXm);
    RegisterGraphicsSystem(new G4OpenGLStoredXm);
#endif

#ifdef G4VIS_USE_OIX
    RegisterGraphicsSystem(new G4OpenInventorX);
#endif

#ifdef G4VIS_USE_OIWIN32
    RegisterGraphicsSystem(new G4OpenInventorWin32);
#endif

#ifdef G4VIS_USE_VRML
    RegisterGraphicsSystem(new G4VRML1);
    RegisterGraphicsSystem(new G4VRML2);
#endif

    /*
    if (fVerbose > 0) {
        G4cout << "\nYou have successfully chosen to use the following graphics systems." << G4endl;
        PrintAvailableGraphicsSystems();
    }
    */
}

#include "G4TrajectoryModelFactories.hh"

void VisManager::RegisterModelFactories()
{
    RegisterModelFactory(new G4TrajectoryDrawByChargeFactory());
    RegisterModelFactory(new G4TrajectoryDrawByParticleIDFactory());
}
