#include "VisManager.hh"

// Graphics systems that need no external library. The HepRep, VRML1 and Fukui
// renderer drivers of older releases are gone from the toolkit; these are the
// file drivers it still builds.
#include "G4ASCIITree.hh"
#include "G4DAWNFILE.hh"
#include "G4RayTracer.hh"
#include "G4VRML2File.hh"

// Graphics systems that need an external library (the build defines these
// macros for the drivers the toolkit was built with).
#ifdef G4VIS_USE_OPENGLQT
#include "G4OpenGLImmediateQt.hh"
#include "G4OpenGLStoredQt.hh"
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

VisManager::VisManager()
{
}

void VisManager::RegisterGraphicsSystems()
{
    RegisterGraphicsSystem(new G4ASCIITree);
    RegisterGraphicsSystem(new G4DAWNFILE);
    RegisterGraphicsSystem(new G4RayTracer);
    RegisterGraphicsSystem(new G4VRML2File);

#ifdef G4VIS_USE_OPENGLQT
    RegisterGraphicsSystem(new G4OpenGLImmediateQt);
    RegisterGraphicsSystem(new G4OpenGLStoredQt);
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
