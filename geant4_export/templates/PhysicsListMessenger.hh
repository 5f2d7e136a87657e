/*
 * Declares the messenger that forwards /phys/ commands to a PhysicsList; the forward declarations
 * are enough because only pointers are stored.
 */
#include "globals.hh"
#include "G4UImessenger.hh"

class PhysicsList;
class G4UIcommand;
class G4UIdirectory;
class G4UIcmdWithAString;
class G4UIcmdWithoutParameter;
class G4UIcmdWithADoubleAndUnit;

class PhysicsListMessenger : public G4UImessenger
{
public:
    PhysicsListMessenger(PhysicsList* pPhys);
    virtual ~PhysicsListMessenger();

    void SetNewValue(G4UIcommand* command, G4String newValue);

private:
    // Not owned: it points back to the list that created this messenger, and SetNewValue uses it
    // without a null test.
    PhysicsList* pPhysicsList;

    G4UIdirectory* physDir;
    G4UIcmdWithAString* scenarioCmd;
    G4UIcmdWithoutParameter* listscenCmd;
    G4UIdirectory* CutsDir;
    G4UIdirectory* CutsGlobalDir;
    G4UIcmdWithADoubleAndUnit* gDefaultCmd;
    G4UIcmdWithADoubleAndUnit* gGammaCmd;
    G4UIcmdWithADoubleAndUnit* gElectronCmd;
    G4UIcmdWithADoubleAndUnit* gPositronCmd;
};
