#include "g4stand.hh"

using namespace G4StandUnits;
