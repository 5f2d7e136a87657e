#pragma once
// What the 3D view draws of a radiation-protection study while the flag is set: five point
// lists (impact points, scattering points, nodes of orders 2, 3 and 4) and four polygon lists
// (contours of orders 1 to 4). The study fills them; the document only keeps them.

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/CDPoint.h"

struct CAffichageRadioProtection {
    uint8_t bAfficher = 0;
    std::array<std::vector<CDPoint>, 5> points;
    std::array<std::vector<std::vector<CDPoint>>, 4> polygones;

    void ViderListes() {
        for (auto& l : points) l.clear();
        for (auto& l : polygones) l.clear();
    }
};
