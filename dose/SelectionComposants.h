#pragma once
// The component choices of the ion-transport and proton-charging analyses.

#include <vector>

class CComposant;

// The elements (with at least one child) at or below the component, in tree order.
std::vector<CComposant*> CollecterElements(CComposant* composant);
// The checked components without those that lie below another checked one, in their order.
std::vector<CComposant*> EpurerSelection(const std::vector<CComposant*>& coches);
