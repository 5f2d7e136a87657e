/*
 * Grows and empties a position list; swapping with an empty temporary releases the storage.
 */
#include "foundation/CPositionTab.h"

#include <utility>

void CPositionTab::Vider() {
    std::vector<CPosition>().swap(positions_);
    entier1 = 0;
    entier2 = 0;
}

int CPositionTab::Ajouter(CPosition p) {
    positions_.push_back(std::move(p));
    return GetSize();
}
