// Small models of the material tests: a structure with elements holding one box each.
#pragma once

#include <memory>
#include <string>

#include "model/CComposant.h"

// Appends to the group an element holding one box of the material and density; answers the box.
inline CComposant* AjouterBoite(CComposant& groupe, const std::string& nom, int materiau,
                                double densite, double x = 0) {
    auto element = std::make_unique<CComposant>(CComposant::Element, 0, nom);
    CComposant* e = groupe.InsererEnfant(groupe.NbEnfants(), element);
    auto boite = std::make_unique<CComposant>(CComposant::Boite, 0, nom + " solid");
    CComposant* b = e->InsererEnfant(0, boite);
    b->DefinirBoite(10, 10, 10, 0, 1);
    b->x = x;
    b->materiau = materiau;
    b->densite = densite;
    return b;
}
