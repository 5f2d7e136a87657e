// The built-in element table, filled once for the tests of a program.
#pragma once

#include "physics_data/CTableElements.h"

inline const CTableElements& ElementsEssai() {
    static CTableElements* t = [] {
        auto* e = new CTableElements;
        e->Remplir();
        return e;
    }();
    return *t;
}
