// The toolkit's globals for the generated utilities compiled for real: plain C++ types and the
// standard output.
#ifndef STAND_GLOBALS_HH
#define STAND_GLOBALS_HH
#include <iostream>
#include "G4String.hh"
typedef double G4double;
typedef int G4int;
typedef bool G4bool;
#define G4cout std::cout
#define G4endl std::endl
#endif
