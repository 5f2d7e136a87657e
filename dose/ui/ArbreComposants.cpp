/*
 * Fills a check-box tree from the component hierarchy and reads components back out of it. Each
 * item's data is a raw pointer, so the tree owns no component and its items must not outlive them.
 */
#include "dose/ui/ArbreComposants.h"

#include <cstdint>

#include "controls/ui/ComboTree.h"
#include "model/CComposant.h"

wxTreeItemId RemplirArbreComposants(ComboTree& arbre, CComposant* c, const wxTreeItemId& parent) {
    if (c == nullptr) return parent;
    wxTreeItemId element = parent;
    // An unnamed component leaves element equal to parent, so its children attach one level up.
    if (!c->nom.empty()) {
        element = arbre.AjouterElement(parent, c->nom);
        arbre.SetDonneeElement(element, reinterpret_cast<std::intptr_t>(c));
    }
    if (c->EstGroupe())
        for (int i = 0; i < c->NbEnfants(); ++i)
            RemplirArbreComposants(arbre, c->GetEnfant(i), element);
    return element;
}

std::vector<CComposant*> ComposantsCoches(const ComboTree& arbre) {
    std::vector<CComposant*> s;
    // Items whose data is zero are skipped, so the result holds no null pointer.
    for (wxTreeItemId e = arbre.GetPremierCoche(); e.IsOk(); e = arbre.GetCocheSuivant(e))
        if (auto* c = reinterpret_cast<CComposant*>(arbre.GetDonneeElement(e))) s.push_back(c);
    return s;
}

wxTreeItemId ElementDuComposant(const ComboTree& arbre, const wxTreeItemId& debut,
                                const CComposant* composant) {
    for (wxTreeItemId e = debut; e.IsOk(); e = arbre.GetElementSuivant(e))
        if (reinterpret_cast<const CComposant*>(arbre.GetDonneeElement(e)) == composant) return e;
    return {};
}
