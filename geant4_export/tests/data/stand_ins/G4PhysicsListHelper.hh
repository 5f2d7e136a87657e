#include "g4physstand.hh"
