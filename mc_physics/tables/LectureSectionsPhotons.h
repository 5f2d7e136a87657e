// Reader of the photon cross-section files of the nuclear-data folder (Com_Effect, PE_Effect):
// data lines of at least two blank-separated numbers, energy (MeV) and cross section per atom
// (barn). A line that is not two numbers is skipped; a non-finite or negative value, or an
// energy that does not increase, refuses the file with its name and line. What a file gave is
// kept for the process while the file is unchanged (CacheLectures.h).
#pragma once

#include <string>
#include <vector>

#include "foundation/CDataSet.h"

enum class FormatSectionsPhotons {
    // (E, sigma) pairs up to a negative energy.
    Points,
    // A first line holding the first energy E1, which becomes (E1 - 1e-6, 0), then the pairs up to
    // a negative energy.
    PremiereEnergie,
    // Blocks closed by a line of energy 0 or less; the first line (E, sigma) of a block gives
    // (E - 1e-6, 0) and, when sigma > 1e-15, (E, sigma). A last block left open is kept; a
    // separator with no open block adds nothing.
    Blocs
};

// One CDataSet per table of the file (one for the first two formats). False and a message
// "<text 34005> <path>[:line]: reason" when the file cannot be read or is refused.
bool LireSectionsPhotons(const std::string& chemin, FormatSectionsPhotons format,
                         std::vector<CDataSet>& tables, std::string& erreur);
