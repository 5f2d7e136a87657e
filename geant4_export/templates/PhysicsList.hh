#include "G4VModularPhysicsList.hh"
#include "globals.hh"

#include <vector>

class PhysicsListMessenger;

class PhysicsList : public G4VModularPhysicsList
{
public:
    PhysicsList();
    virtual ~PhysicsList();

    void SetScenario(G4String s);
    G4String GetScenario() const { return scenario; }
    void ShowScenario();

    virtual void SetCuts();
    void SetGlobalDefault(G4double d);
    void SetGammaDefault(G4double d);
    void SetElectronDefault(G4double d);
    void SetPositronDefault(G4double d);

    void CleanAllPhysics();

private:
    void BuildList();
    void SetGlobalCuts();

    G4String scenario;
    G4double cutForGamma;
    G4double cutForElectron;
    G4double cutForPositron;
    PhysicsListMessenger* physListMessenger;
};

// Ends the program with a message naming the first Geant4 data set of the list that neither
// its environment variable nor the installation's data folder gives; user says what needs it.
void RequireDataSets(const std::vector<G4String>& names, const G4String& user);
