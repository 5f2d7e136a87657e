/*
 * Walks the component tree in both directions: down to gather elements, up to drop components
 * already covered by a checked ancestor.
 */
#include "dose/SelectionComposants.h"

#include "model/CComposant.h"

namespace {

void Collecter(CComposant* c, std::vector<CComposant*>& sortie) {
    if (c == nullptr) return;
    // The walk stops at an element, so its children are not searched; an element without children
    // is left out.
    if (c->type == CComposant::Element) {
        if (c->NbEnfants() > 0) sortie.push_back(c);
        return;
    }
    for (int i = 0; i < c->NbEnfants(); ++i) Collecter(c->GetEnfant(i), sortie);
}

}  // namespace

std::vector<CComposant*> CollecterElements(CComposant* composant) {
    std::vector<CComposant*> s;
    Collecter(composant, s);
    return s;
}

std::vector<CComposant*> EpurerSelection(const std::vector<CComposant*>& coches) {
    std::vector<CComposant*> gardes;
    for (CComposant* c : coches) {
        bool dessous = false;
        // Climbs the parents until one is found among the checked. Null entries are dropped, but a
        // component listed twice stays twice.
        for (const CComposant* p = c != nullptr ? c->parent : nullptr; p != nullptr && !dessous;
             p = p->parent)
            for (CComposant* autre : coches) dessous = dessous || autre == p;
        if (c != nullptr && !dessous) gardes.push_back(c);
    }
    return gardes;
}
