#pragma once
// Models built in code for the navigation grid's tests and benchmark, and the brute-force
// boundary search that the grid must answer like: every triangle of every triangle-mode element
// (the grid's own records, the same triangle test) and the ray shooter's hit list for exact-mode
// elements; nearest leaving and nearest entering hit at 1e-6 or beyond; parity of the leaving
// element's crossings over the whole ray.

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundation/CMatrice.h"
#include "foundation/CTransformation.h"
#include "foundation/FormesPrimitives.h"
#include "mc_runs/navigation/CGrid.h"
#include "model/CComposant.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "ray_query/CListeIntersections.h"
#include "ray_query/CTireRayon.h"
#include "ray_query/tests/OutilsRayons.h"

namespace grille {

using essai::Corde;
using essai::Feuille;
using essai::Loin;
using essai::Unite;

inline std::unique_ptr<CComposant> Vide(std::unique_ptr<CComposant> c) {
    c->densite = 0;
    c->materiau = 0;
    return c;
}

inline std::unique_ptr<CComposant> Place(std::unique_ptr<CComposant> c, double x, double y,
                                         double z) {
    c->InsererTransformation(c->NbTransformations(),
                             CTransformation(CTransformation::Translation, x, y, z, 0, 0, 0, 0));
    return c;
}

// A CAD solid meshed from a kernel shape at the given deflection.
inline std::unique_ptr<CComposant> SolideCAO(const TopoDS_Shape& forme, double deflection) {
    auto c = std::make_unique<CComposant>(CComposant::SolideCAO, 0, "cad");
    c->densite = 2.7;
    c->materiau = 1;
    c->formeCAO->Mailler(forme, deflection);
    c->etatMaillage = CComposant::MaillageConstruit;
    return c;
}

struct Modele {
    std::unique_ptr<CComposant> racine =
        std::make_unique<CComposant>(CComposant::Structure, 0, "S");
    CComposant* region = nullptr;

    Modele() {
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        region = racine->InsererEnfant(0, r);
    }
    // An element at the position holding the body and the given voids (or other children).
    CComposant* Element(std::unique_ptr<CComposant> corps, const CDPoint& p = CDPoint(),
                        std::vector<std::unique_ptr<CComposant>> autres = {},
                        const std::string& nom = "E") {
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, nom);
        e->InsererTransformation(
            0, CTransformation(CTransformation::Translation, p.x, p.y, p.z, 0, 0, 0, 0));
        CComposant* el = region->InsererEnfant(region->NbEnfants(), e);
        if (corps) el->InsererEnfant(0, corps);
        for (auto& a : autres) el->InsererEnfant(el->NbEnfants(), a);
        return el;
    }
    void Finir() {
        racine->MettreAJourMatrices();
        CBoitesEnglobantes b;
        b.CalculerBoite(CMatrice(), racine.get());
    }
};

// 10 x 10 x 10 elements 30 mm apart (n = 10), of eight kinds in turn, with hollows and void
// children: boxes, hollow boxes, hollow spheres, cylinders with a void sphere, hollow cones,
// hollow cylinder portions, hollow prisms and plates.
inline void ElementsMixtes(Modele& m, int n = 10) {
    int k = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            for (int l = 0; l < n; ++l, ++k) {
                const double c = (n - 1) / 2.0;
                const CDPoint p(30.0 * (i - c), 30.0 * (j - c), 30.0 * (l - c));
                std::vector<std::unique_ptr<CComposant>> vides;
                switch (k % 8) {
                    case 0: m.Element(Feuille(257, 20, 15, 10), p); break;
                    case 1: m.Element(Feuille(257, 20, 20, 20, 0, 2), p); break;
                    case 2: m.Element(Feuille(1025, 10, 0, 0, 0, 1.5), p); break;
                    case 3:
                        vides.push_back(Vide(Place(Feuille(1025, 3), 0, 0, 4)));
                        m.Element(Feuille(515, 8, 20), p, std::move(vides));
                        break;
                    case 4: m.Element(Feuille(769, 10, 4, 20, 0, 1), p); break;
                    case 5: m.Element(Feuille(1283, 10, 20, 30, 290, 2), p); break;
                    case 6: {
                        auto c6 = Feuille(1538, 20, 0, 0, 0, 1);
                        c6->coinsPrisme = {CDPoint(0, 0, 0), CDPoint(12, 0, 0), CDPoint(3, 0, 10)};
                        c6->CalculerTriangleInterieur(1);
                        m.Element(std::move(c6), p);
                        break;
                    }
                    default: m.Element(Feuille(258, 20, 20, 0, 0, 3), p); break;
                }
            }
    m.Finir();
}

// What a boundary search answers, for comparisons.
// One triangle hit of an element along a ray, for the count of the element's crossings.
struct ImpactTriangle {
    double t;
    int32_t cote;
    bool bord;  // outside the triangle, within the test's tolerance beyond an edge
};

// Crossings of one element from its triangles' hits along the ray: one per side at each distance
// (within 1e-9 mm), none for a hit alone there and outside its triangle.
inline int Traversees(std::vector<ImpactTriangle> impacts) {
    std::sort(impacts.begin(), impacts.end(),
              [](const ImpactTriangle& a, const ImpactTriangle& b) { return a.t < b.t; });
    int n = 0;
    for (size_t a = 0; a < impacts.size();) {
        bool cotes[2] = {false, false};
        size_t b = a;
        for (; b < impacts.size() && impacts[b].t - impacts[a].t <= CGrid::kMemeDistance; ++b)
            cotes[impacts[b].cote == CIntersection::Sortie ? 0 : 1] = true;
        if (b > a + 1 || !impacts[a].bord) n += int(cotes[0]) + int(cotes[1]);
        a = b;
    }
    return n;
}

struct Reponse {
    bool trouve = false;
    const CComposant* element = nullptr;
    int cote = 0;
    double distance = 0;
    const CComposant* origine = nullptr;
    int coteOrigine = 0;
};

inline Reponse Grille(CGrid& g, const CDPoint& o, const CDPoint& u) {
    const double l = u.Norme();
    const CDPoint loin(o.x + 1e30 * u.x / l, o.y + 1e30 * u.y / l, o.z + 1e30 * u.z / l);
    CIntersection r;
    Reponse a;
    a.trouve = g.ChercherIntersection(o, loin, r);
    if (a.trouve) a.element = r.composant, a.cote = r.cote, a.distance = r.distance;
    a.origine = g.impactOrigine.composant;
    a.coteOrigine = g.impactOrigine.cote;
    return a;
}

// The brute-force search over the grid's elements and triangle records.
class ForceBrute {
public:
    explicit ForceBrute(const CGrid& g) : g_(g) {
        tireur_.Reinitialiser();
        tireur_.regleProcheOrigine = false;
    }

    Reponse Chercher(const CDPoint& o, const CDPoint& u) {
        const double l0 = u.Norme();
        const CDPoint d(u.x / l0, u.y / l0, u.z / l0);
        const CDPoint loin(o.x + 1e30 * d.x, o.y + 1e30 * d.y, o.z + 1e30 * d.z);
        const CDPoint v(loin.x - o.x, loin.y - o.y, loin.z - o.z);
        const double longueur = v.Norme();
        const CDPoint dd(v.x / longueur, v.y / longueur, v.z / longueur);
        double meilleur[2] = {1e30, 1e30};
        int indice[2] = {-1, -1}, compte[2] = {0, 0};
        double origine = -1;
        Reponse r;
        const auto& elements = g_.GetElements();
        for (size_t i = 0; i < elements.size(); ++i) {
            CComposant* e = elements[i];
            if (g_.EstExact(i)) {
                const int m = tireur_.IntersectionsElement(e, o, loin, liste_);
                int k = 0;
                for (; k < m && liste_.GetIntersection(k)->distance < CGrid::kProche; ++k) {
                    const CIntersection& h = *liste_.GetIntersection(k);
                    if (h.distance != 0.0 && h.distance > origine)
                        origine = h.distance, r.origine = e, r.coteOrigine = h.cote;
                }
                bool vu[2] = {false, false};
                for (int j = k; j < m; ++j) {
                    const CIntersection& h = *liste_.GetIntersection(j);
                    const int s = h.cote == CIntersection::Sortie ? 0 : 1;
                    if (vu[s]) continue;
                    vu[s] = true;
                    if (h.distance < meilleur[s])
                        meilleur[s] = h.distance, indice[s] = int(i), compte[s] = m - k;
                }
                continue;
            }
            std::vector<ImpactTriangle> impacts;
            for (const CTriangleGrille& t : g_.GetTriangles(i)) {
                double x = 0;
                int32_t cote = 0;
                bool bord = false;
                if (!CGrid::IntersecterTriangle(t, o, dd, x, cote, bord) || x > longueur) continue;
                if (x < CGrid::kProche) {
                    if (x > origine) origine = x, r.origine = e, r.coteOrigine = cote;
                    continue;
                }
                impacts.push_back({x, cote, bord});
                const int s = cote == CIntersection::Sortie ? 0 : 1;
                if (x < meilleur[s]) meilleur[s] = x, indice[s] = int(i), compte[s] = -1;
            }
            const int n = Traversees(std::move(impacts));
            for (int s = 0; s < 2; ++s)
                if (indice[s] == int(i) && compte[s] == -1) compte[s] = n;
        }
        if (indice[0] < 0 && indice[1] < 0) return r;
        int choix = indice[0] >= 0 ? 0 : 1;
        if (indice[0] >= 0 && indice[1] >= 0) choix = compte[0] % 2 == 1 ? 0 : 1;
        r.trouve = true;
        r.element = elements[size_t(indice[choix])];
        r.cote = choix == 0 ? CIntersection::Sortie : CIntersection::Entree;
        r.distance = meilleur[choix];
        return r;
    }

private:
    const CGrid& g_;
    CTireRayon tireur_;
    CListeIntersections liste_;
};

// Rays of a model: random points in and around its box, points on element faces, edges and
// corners of their boxes, along the six axis directions and random ones.
struct Rayon {
    CDPoint o, u;
};

inline std::vector<Rayon> Rayons(const CGrid& g, int nombre, unsigned graine = 7) {
    std::mt19937 gen(graine);
    std::uniform_real_distribution<double> u(-1, 1), v(0, 1);
    const CNoeudGrille& n = g.GetRacine();
    const CDPoint c((n.coinMin.x + n.coinMax.x) / 2, (n.coinMin.y + n.coinMax.y) / 2,
                    (n.coinMin.z + n.coinMax.z) / 2);
    const CDPoint h((n.coinMax.x - n.coinMin.x) / 2, (n.coinMax.y - n.coinMin.y) / 2,
                    (n.coinMax.z - n.coinMin.z) / 2);
    const CDPoint axes[6] = {CDPoint(1, 0, 0),  CDPoint(-1, 0, 0), CDPoint(0, 1, 0),
                             CDPoint(0, -1, 0), CDPoint(0, 0, 1),  CDPoint(0, 0, -1)};
    std::vector<Rayon> r;
    const auto& elements = g.GetElements();
    for (int i = 0; i < nombre; ++i) {
        CDPoint o;
        const int genre = i % 4;
        if (genre == 0 || elements.empty()) {
            // Anywhere, a fifth of them outside the root box.
            const double f = i % 5 == 0 ? 1.6 : 1.0;
            o = CDPoint(c.x + f * h.x * u(gen), c.y + f * h.y * u(gen), c.z + f * h.z * u(gen));
        } else {
            const size_t k = size_t(gen() % elements.size());
            const auto& tris = g.GetTriangles(k);
            const CComposant* e = elements[k];
            if (genre == 1 || tris.empty()) {
                // Inside the element's box.
                const CDPoint a = e->boiteMin, b = e->boiteMax;
                o = CDPoint(a.x + (b.x - a.x) * v(gen), a.y + (b.y - a.y) * v(gen),
                            a.z + (b.z - a.z) * v(gen));
            } else {
                const CTriangleGrille& t = tris[size_t(gen() % tris.size())];
                double wa = v(gen), wb = v(gen);
                if (genre == 3) {
                    // A vertex, or the middle of an edge.
                    const int q = int(gen() % 4);
                    wa = q == 0 ? 1 : (q == 1 ? 0 : 0.5);
                    wb = q == 0 ? 0 : (q == 1 ? 1 : (q == 2 ? 0.5 : 0));
                } else if (wa + wb > 1) {
                    wa = 1 - wa, wb = 1 - wb;  // on the face
                }
                const double wc = 1 - wa - wb;
                o = CDPoint(wa * t.a.x + wb * t.b.x + wc * t.c.x,
                            wa * t.a.y + wb * t.b.y + wc * t.c.y,
                            wa * t.a.z + wb * t.b.z + wc * t.c.z);
            }
        }
        const CDPoint dir = i % 3 == 0 ? axes[(i / 3) % 6] : CDPoint(u(gen), u(gen), u(gen));
        if (dir.Norme() < 1e-3) continue;
        r.push_back({o, dir});
    }
    return r;
}

}  // namespace grille
