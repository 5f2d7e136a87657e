//@if SEE
#include "G4ParticleGun.hh"
//@endif
#include "G4VUserPrimaryGeneratorAction.hh"

class DetectorConstruction;
class G4GeneralParticleSource;
class G4Event;

// Supplies the primaries of each event; the member particleGun is a G4ParticleGun in the SEE
// branch and a G4GeneralParticleSource in the other.
class PrimaryGeneratorAction : public G4VUserPrimaryGeneratorAction
{
public:
    PrimaryGeneratorAction();
    ~PrimaryGeneratorAction();

    void GeneratePrimaries(G4Event* anEvent);

private:
//@if SEE
    G4ParticleGun* particleGun;
    G4GeneralParticleSource* particleGunGPS;
//@else
    G4GeneralParticleSource* particleGun;
//@endif
};
