#pragma once
// Test helpers of the ray queries: primitives and small models built in code, rays, chord
// lengths of hit lists (the same chords on the kernel's solids: OutilsRayonsNoyau.h).

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "foundation/CMatrice.h"
#include "foundation/FormesPrimitives.h"
#include "model/CComposant.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "ray_query/CListeIntersections.h"

namespace essai {

inline std::unique_ptr<CComposant> Feuille(int kind, double d1, double d2 = 0, double d3 = 0,
                                           double d4 = 0, double t = 0) {
    auto c = std::make_unique<CComposant>(kind, 0, "f");
    c->dim1 = d1;
    c->dim2 = d2;
    c->dim3 = d3;
    c->dim4 = d4;
    c->epaisseur = t;
    c->densite = 2.7;
    c->materiau = 1;
    return c;
}

inline std::unique_ptr<CComposant> Prisme(int kind, double l, const CDPoint& a, const CDPoint& b,
                                          const CDPoint& c, double t) {
    auto p = Feuille(kind, l, 0, 0, 0, t);
    p->coinsPrisme = {a, b, c};
    p->CalculerTriangleInterieur(t);
    return p;
}

// The far point of the ray from o along u (normalised here).
inline CDPoint Loin(const CDPoint& o, CDPoint u) {
    const double l = u.Norme();
    return CDPoint(o.x + 1e30 * u.x / l, o.y + 1e30 * u.y / l, o.z + 1e30 * u.z / l);
}

inline CDPoint Unite(const CDPoint& u) {
    const double l = u.Norme();
    return CDPoint(u.x / l, u.y / l, u.z / l);
}

// Length inside a solid from an alternating hit list (starting with an entry).
inline double Corde(const CListeIntersections& l) {
    double s = 0;
    for (int i = 0; i + 1 < l.GetNombre(); i += 2)
        s += l.GetIntersection(i + 1)->distance - l.GetIntersection(i)->distance;
    return s;
}

// A random rigid placement: rotation about a random axis, then a translation.
inline CTransformation RotationAleatoire(std::mt19937& g) {
    std::uniform_real_distribution<double> u(-1, 1), a(0, 360);
    return CTransformation(CTransformation::Rotation, u(g), u(g), u(g) + 1.5, 0, 0, 0, a(g));
}
inline CTransformation TranslationAleatoire(std::mt19937& g, double s) {
    std::uniform_real_distribution<double> u(-s, s);
    return CTransformation(CTransformation::Translation, u(g), u(g), u(g), 0, 0, 0, 0);
}

// structure > region > elements, with world matrices and boxes computed.
struct Modele {
    std::unique_ptr<CComposant> racine =
        std::make_unique<CComposant>(CComposant::Structure, 0, "S");
    CComposant* region = nullptr;

    Modele() {
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        region = racine->InsererEnfant(0, r);
    }
    // An element holding the body and the voids (density 0), placed by the transformations.
    CComposant* Element(std::unique_ptr<CComposant> corps,
                        std::vector<std::unique_ptr<CComposant>> vides = {},
                        const std::vector<CTransformation>& placement = {}) {
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E");
        for (const auto& t : placement) e->InsererTransformation(e->NbTransformations(), t);
        CComposant* el = region->InsererEnfant(region->NbEnfants(), e);
        el->InsererEnfant(0, corps);
        for (auto& v : vides) {
            v->densite = 0;
            v->materiau = 0;
            el->InsererEnfant(el->NbEnfants(), v);
        }
        el->indexEnfantPrincipal = 0;
        return el;
    }
    void Finir() {
        racine->MettreAJourMatrices();
        CBoitesEnglobantes b;
        b.CalculerBoite(CMatrice(), racine.get());
    }
};

}  // namespace essai
