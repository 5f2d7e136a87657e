// Box meshes of CAD solids for the normals repair, and the oracles that judge a repaired mesh:
// its signed volume (the sum of the tetrahedra from the origin, positive for a closed surface
// wound outward) and the agreement of every stored normal with its triangle's winding.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CFormeCAO.h"
#include "foundation/CMaillage.h"
#include "foundation/CMatrice.h"
#include "model/CComposant.h"

// The six faces of the box [0, a] x [0, b] x [0, c] as corner quads wound outward (corner i has
// x = bit 0, y = bit 1, z = bit 2) with their outward normals.
struct FaceBoite {
    std::array<int, 4> coins;
    CFPoint normale;
};
inline const std::array<FaceBoite, 6>& FacesBoite() {
    static const std::array<FaceBoite, 6> faces{{{{0, 2, 3, 1}, CFPoint(0, 0, -1)},
                                                 {{4, 5, 7, 6}, CFPoint(0, 0, 1)},
                                                 {{0, 1, 5, 4}, CFPoint(0, -1, 0)},
                                                 {{2, 6, 7, 3}, CFPoint(0, 1, 0)},
                                                 {{0, 4, 6, 2}, CFPoint(-1, 0, 0)},
                                                 {{1, 3, 7, 5}, CFPoint(1, 0, 0)}}};
    return faces;
}

// One face list per box face, two triangles each sharing the face's normal. Inward: every
// triangle wound inward and every normal pointing in.
inline CMaillage MaillageBoite(double a, double b, double c, bool inverse) {
    CMaillage m;
    for (int i = 0; i < 8; ++i)
        m.sommets.emplace_back(float(i & 1 ? a : 0), float(i & 2 ? b : 0), float(i & 4 ? c : 0));
    for (const FaceBoite& f : FacesBoite()) {
        const uint16_t k = static_cast<uint16_t>(m.normales.size());
        m.normales.push_back(inverse ? f.normale * -1.0f : f.normale);
        std::vector<TriangleMaillage> liste;
        for (const std::array<int, 3>& t :
             {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
            TriangleMaillage tri;
            for (int j = 0; j < 3; ++j) {
                const int coin = inverse ? t[size_t(2 - j)] : t[size_t(j)];
                tri.coins[j].sommet = static_cast<uint16_t>(f.coins[size_t(coin)]);
                tri.coins[j].normale = k;
            }
            liste.push_back(tri);
        }
        m.faces.push_back(liste);
    }
    return m;
}

// Sum over the triangles of det(v0, v1, v2) / 6 with the vertices placed by the matrix (mm3).
inline double VolumeSigne(const CMaillage& m, const CMatrice& placement) {
    double v = 0;
    for (const auto& face : m.faces)
        for (const TriangleMaillage& t : face) {
            const CDPoint p0 = placement.Transformer(m.sommets[t.coins[0].sommet]);
            const CDPoint p1 = placement.Transformer(m.sommets[t.coins[1].sommet]);
            const CDPoint p2 = placement.Transformer(m.sommets[t.coins[2].sommet]);
            v += (p0.x * (p1.y * p2.z - p1.z * p2.y) - p0.y * (p1.x * p2.z - p1.z * p2.x) +
                  p0.z * (p1.x * p2.y - p1.y * p2.x)) /
                 6.0;
        }
    return v;
}

// The number of corners whose stored normal, placed as a direction, does not agree with the
// placed triangle's winding normal.
inline int NormalesEnDesaccord(const CMaillage& m, const CMatrice& placement) {
    int n = 0;
    const CDPoint o = placement.Transformer(CDPoint(0, 0, 0));
    for (const auto& face : m.faces)
        for (const TriangleMaillage& t : face) {
            const CDPoint p0 = placement.Transformer(m.sommets[t.coins[0].sommet]);
            const CDPoint p1 = placement.Transformer(m.sommets[t.coins[1].sommet]);
            const CDPoint p2 = placement.Transformer(m.sommets[t.coins[2].sommet]);
            const CDPoint u = p1.Difference(p0), w = p2.Difference(p0);
            const CDPoint g(u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x);
            for (const CoinMaillage& c : t.coins) {
                const CDPoint k = placement.Transformer(m.normales[c.normale]).Difference(o);
                if (g.x * k.x + g.y * k.y + g.z * k.z <= 0) ++n;
            }
        }
    return n;
}

// A CAD solid holding the mesh, in a new element appended to the group.
inline CComposant* AjouterSolideMaille(CComposant* groupe, const std::string& nom,
                                       const CMaillage& m) {
    auto e = std::make_unique<CComposant>(CComposant::Element, 0, nom);
    CComposant* element = groupe->InsererEnfant(groupe->NbEnfants(), e);
    auto s = std::make_unique<CComposant>(CComposant::SolideCAO, 0, nom + " solid");
    CComposant* solide = element->InsererEnfant(0, s);
    solide->formeCAO->maillage = std::make_unique<CMaillage>(m);
    solide->formeCAO->nbTriangles = m.NombreTriangles();
    solide->etatMaillage = CComposant::MaillageConstruit;
    solide->materiau = 1;
    solide->densite = 2.7;
    return solide;
}
