// Linked with a generated project in the single-event-effect mode: a "/run/beamOn" command of
// the stand-in user interface that prints the group being shot.
//   BEAM <count> <group weight> <eMin> <eMax>
#include <cstdio>
#include <cstdlib>

#include "G4SystemOfUnits.hh"
#include "G4UImanager.hh"

extern G4double poidsGroupe_;
extern G4double eMin_;
extern G4double eMax_;

namespace {

class Tirs : public G4UImessenger {
public:
    Tirs() : commande_("/run/beamOn", this) {}
    void SetNewValue(G4UIcommand*, G4String valeur) override {
        std::printf("BEAM %s %.17g %.17g %.17g\n", valeur.c_str(), poidsGroupe_, eMin_, eMax_);
    }

private:
    G4UIcommand commande_;
};

Tirs tirs;

}  // namespace
