#pragma once
// An ordered list of positions (one track) with two integers set for the whole list.

#include <cstdint>
#include <vector>

#include "foundation/CPosition.h"

class CPositionTab {
public:
    int32_t entier1 = 0;  // set by the user (for instance the particle code)
    int32_t entier2 = 0;  // set by the user (for instance the generation)

    CPositionTab() = default;
    CPositionTab(const CPositionTab&) = default;
    CPositionTab& operator=(const CPositionTab&) = default;
    CPositionTab(CPositionTab&&) = default;
    CPositionTab& operator=(CPositionTab&&) = default;
    virtual ~CPositionTab() = default;

    // Destroys every position, gives back the storage and sets both integers to 0.
    void Vider();
    int GetSize() const { return static_cast<int>(positions_.size()); }
    // Appends a copy; answers the new number of positions.
    int Ajouter(CPosition p);

    const CPosition& operator[](int i) const { return positions_[static_cast<size_t>(i)]; }
    CPosition& operator[](int i) { return positions_[static_cast<size_t>(i)]; }
    const std::vector<CPosition>& Positions() const { return positions_; }

private:
    std::vector<CPosition> positions_;
};
