// G4String as the standard string, for the generated utilities compiled for real.
#ifndef STAND_G4STRING_HH
#define STAND_G4STRING_HH
#include <string>
typedef std::string G4String;
#endif
