#pragma once
// An independent reading of a GDML file for the tests: the geometry library's own reader builds
// its volume tree, and its locator names the material of the volume that holds a point. Only this
// file's source includes that library's headers.

#include <string>

namespace localisateur_gdml {

// Reads the file in millimetres (the library keeps one geometry per process: a new read replaces
// the previous one). False with the reason when the library refuses the file.
bool Charger(const std::string& chemin, std::string& erreur);

struct Lieu {
    bool dansMonde = false;  // the point lies inside the world volume
    bool mondeSeul = false;  // ... and in no daughter of it
    std::string materiau;    // the material of the deepest volume holding the point
    std::string volume;      // that volume's name
};
Lieu Localiser(double x, double y, double z);

}  // namespace localisateur_gdml
