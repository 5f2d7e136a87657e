// Models of the detector tests built in code: a component appended under a group, a detector
// at a local position.
#pragma once

#include <memory>
#include <string>

#include "model/CComposant.h"

inline CComposant* Ajouter(CComposant* parent, int32_t type, const std::string& nom) {
    auto c = std::make_unique<CComposant>(type, 0, nom);
    return parent->InsererEnfant(parent->NbEnfants(), c);
}

inline CComposant* Detecteur(CComposant* parent, const std::string& nom, double x, double y,
                             double z) {
    CComposant* d = Ajouter(parent, CComposant::Detecteur, nom);
    d->x = x;
    d->y = y;
    d->z = z;
    return d;
}
