#include "model/PlacementInverse.h"

#include <cmath>

#include "model/CComposant.h"
#include "model/CInformation.h"

bool InverserEnregistrement(const CTransformation& t, CTransformation& inverse) {
    CTransformation r = t;
    switch (t.type) {
        case CTransformation::Translation:
            for (int i = 0; i < 3; ++i) r.valeurs[i] = -t.valeurs[i];
            break;
        case CTransformation::Rotation: r.valeurs[6] = -t.valeurs[6]; break;
        case CTransformation::Homothetie:
            for (int i = 0; i < 3; ++i) {
                const double f = t.valeurs[i];
                if (f == 0.0 || !std::isfinite(f)) return false;
                r.valeurs[i] = 1.0 / f;
            }
            break;
        default: break;  // reflections and point symmetries undo themselves
    }
    inverse = r;
    return true;
}

bool PlacementInverse(const CComposant* noeud, std::vector<CTransformation>& liste) {
    liste.clear();
    for (const CComposant* c = noeud; c != nullptr; c = c->parent)
        for (auto it = c->transformations.rbegin(); it != c->transformations.rend(); ++it) {
            CTransformation inverse;
            if (!InverserEnregistrement(**it, inverse)) {
                liste.clear();
                return false;
            }
            liste.push_back(inverse);
        }
    return true;
}

int InsererPlacementInverse(CComposant& objet, const CComposant* noeud) {
    std::vector<CTransformation> liste;
    if (!PlacementInverse(noeud, liste)) return -1;
    for (size_t i = 0; i < liste.size(); ++i)
        objet.InsererTransformation(static_cast<int>(i), liste[i]);
    return static_cast<int>(liste.size());
}

CMatrice MatricePlacement(const CComposant* noeud) {
    CMatrice c;
    for (const CComposant* n = noeud; n != nullptr; n = n->parent) {
        CMatrice a;
        for (const auto& t : n->transformations) a.Composer(*t);
        c = a * c;
    }
    return c;
}

CComposant* NoeudReceveur(CComposant* cible, std::unique_ptr<CComposant>& x, VArbreModele* arbre) {
    CComposant* c = cible;
    while (c != nullptr) {
        ElementArbre item = nullptr;
        CComposant* r = c->AjouterComposant(x, nullptr, nullptr, item, arbre, true);
        // The dry run answers the parent when x goes beside c; the insertion then asks that
        // parent in turn, which may pass it on again.
        if (r == nullptr || r != c->parent) return r;
        c = r;
    }
    return nullptr;
}

namespace {

bool CheminParNoeud(CComposant* c, const CComposant* cible, const CMatrice& m, CMatrice& sortie) {
    if (!c || !c->EstGroupe()) return false;
    const CMatrice mc = c->NbTransformations() > 0 ? CInformation::ComposerMatrice(m, c) : m;
    for (const auto& enfant : c->enfants) {
        if (enfant.get() == cible) {
            sortie = mc;
            return true;
        }
        if (CheminParNoeud(enfant.get(), cible, mc, sortie)) return true;
    }
    return false;
}

}  // namespace

bool MatriceJusquAuParent(CComposant* racine, const CComposant* cible, CMatrice& m) {
    if (!racine || !cible) return false;
    CMatrice sortie;
    if (!CheminParNoeud(racine, cible, CMatrice(), sortie)) return false;
    m = sortie;
    return true;
}
