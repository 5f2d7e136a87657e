#include "g4actionstand.hh"
