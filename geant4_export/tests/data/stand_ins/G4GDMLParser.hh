#include "g4stand.hh"
