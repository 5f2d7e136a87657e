// The generated DataSet class of the single-event-effect rate mode: an x/y table with bounds,
// search, four interpolation laws, trapezium, Simpson (uneven steps), power-law and step
// integrals, sorting, truncation and the derivative of a local parabola in ln y. Every method
// with too few points answers 0, -1 or false without reading outside the vectors.
#include "geant4_export/CGeant4.h"
#include "geant4_export/ModelesGeant4.h"

void CGeant4::EcrireDataSetHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [](std::string& s) { s += TexteModele("DataSet.hh"); });
}

void CGeant4::EcrireDataSetCC(std::string chemin) {
    EcrireSourceAvec(chemin, [](std::string& s) { s += TexteModele("DataSet.cc"); });
}
