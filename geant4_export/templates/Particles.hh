/*
 * Declares the physics module that builds the particle families and adds no processes.
 */
#include "globals.hh"
#include "G4VPhysicsConstructor.hh"

class Particles : public G4VPhysicsConstructor
{
public:
    Particles(const G4String& name = "particles");
    virtual ~Particles();

    virtual void ConstructParticle();
    virtual void ConstructProcess();
};
