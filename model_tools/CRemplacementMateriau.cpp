#include "model_tools/CRemplacementMateriau.h"

#include <set>

#include "model/CComposant.h"
#include "model/CMateriau.h"

namespace {

bool Porte(const CComposant& c, int source) {
    return !c.EstGroupe() && !c.EstDetecteur() && c.materiau == source;
}

// Marks the carriers, their element siblings and their ancestors; true when the subtree holds one.
bool Marquer(CComposant* c, int source, std::set<const CComposant*>& marques) {
    if (!c->EstGroupe()) return Porte(*c, source);
    bool trouve = false;
    for (auto& e : c->enfants)
        if (Marquer(e.get(), source, marques)) {
            trouve = true;
            if (c->type == CComposant::Element)
                for (auto& f : c->enfants) marques.insert(f.get());
            else marques.insert(e.get());
        }
    if (trouve) marques.insert(c);
    return trouve;
}

void Collecter(CComposant* c, const std::set<const CComposant*>& marques,
               std::vector<CComposant*>& liste) {
    if (marques.count(c)) liste.push_back(c);
    for (auto& e : c->enfants) Collecter(e.get(), marques, liste);
}

int RemplacerDans(CComposant* c, int source, const CMateriau& cible) {
    int n = 0;
    for (auto& e : c->enfants) n += RemplacerDans(e.get(), source, cible);
    if (Porte(*c, source)) {
        c->SetMateriau(cible.numero);
        c->SetDensite(cible.densite);
        ++n;
    }
    return n;
}

}  // namespace

std::vector<CComposant*> CRemplacementMateriau::ComposantsConcernes(CComposant* racine,
                                                                    int source) {
    std::vector<CComposant*> liste;
    if (!racine) return liste;
    std::set<const CComposant*> marques;
    if (Marquer(racine, source, marques) && !racine->EstGroupe()) marques.insert(racine);
    Collecter(racine, marques, liste);
    return liste;
}

int CRemplacementMateriau::Remplacer(CComposant* racine, int source, const CMateriau& cible) {
    if (!racine) return 0;
    const int n = RemplacerDans(racine, source, cible);
    if (n > 0) racine->PropagerMateriaux();
    return n;
}
