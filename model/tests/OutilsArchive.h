/*
 * Tests build a tree with Nouveau and Ajouter, write it to bytes with Stocker, read it back with
 * Charger and hand both trees to ExpectMemeArbre. Stocker and Charger both go through
 * CComposant::Serialize and differ only in the archive they make: an empty one to write, one
 * filled with bytes to read. Both use VersionArchive unless Charger is given another version. Mesh
 * helpers are separate: Maillage builds one from index lists and ExpectMemeMaillage compares two.
 * ExpectMemeArbre does not look at meshes, so a test compares those itself.
 */
#pragma once
// Helpers of the component-record tests: components built in a few lines, meshes, a store and
// load round trip, and a field-by-field comparison of two trees.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/CFormeCAO.h"
#include "foundation/CMaillage.h"
#include "model/CComposant.h"
#include "platform/Archive.h"

namespace archive_test {

inline std::unique_ptr<CComposant> Nouveau(int32_t kind, const std::string& nom = "") {
    // The name is cleared after construction when none was asked for, so it is empty whatever the
    // constructor put there.
    auto c = std::make_unique<CComposant>(kind, 0, nom);
    if (nom.empty()) c->nom.clear();
    return c;
}

// Links the child by hand instead of through InsererEnfant, so the parent's etatMaillage is left
// alone. The returned pointer stays valid when enfants grows, because the vector moves the
// unique_ptrs and not the components.
inline CComposant* Ajouter(CComposant& parent, std::unique_ptr<CComposant> enfant) {
    enfant->parent = &parent;
    parent.enfants.push_back(std::move(enfant));
    return parent.enfants.back().get();
}

// A mesh of one face list per entry of triangles, each triangle three (vertex, normal) pairs.
inline CMaillage Maillage(const std::vector<CFPoint>& sommets,
                          const std::vector<std::vector<std::vector<int>>>& faces,
                          int nbNormales = 1) {
    CMaillage m;
    m.sommets = sommets;
    for (int i = 0; i < nbNormales; ++i) m.normales.push_back(CFPoint(0, 0, 1));
    for (const auto& f : faces) {
        std::vector<TriangleMaillage> liste;
        for (const auto& t : f) {
            TriangleMaillage tri;
            for (int k = 0; k < 3; ++k) {
                // Vertex and normal indices alternate: {1, 0, 2, 1, 3, 0} gives the corners (1,
                // 0), (2, 1) and (3, 0). Each triangle needs six values, and an index must fit in
                // 16 bits or the cast wraps it.
                tri.coins[k].sommet = uint16_t(t[size_t(2 * k)]);
                tri.coins[k].normale = uint16_t(t[size_t(2 * k + 1)]);
            }
            liste.push_back(tri);
        }
        m.faces.push_back(std::move(liste));
    }
    return m;
}

// A tetrahedron-ish mesh: four vertices, two faces, one edge polyline.
inline CMaillage MaillageExemple() {
    // The first face has one triangle and the second has two, so the lists differ in length. Two
    // normals are asked for because the corners use normal indices 0 and 1.
    CMaillage m =
        Maillage({CFPoint(0, 0, 0), CFPoint(10, 0, 0), CFPoint(0, 20, 0), CFPoint(0, 0, 30)},
                 {{{0, 0, 1, 0, 2, 0}}, {{0, 1, 1, 1, 3, 1}, {1, 0, 2, 1, 3, 0}}}, 2);
    m.aretes.push_back({0, 1, 2});
    return m;
}

inline std::vector<uint8_t> Stocker(CComposant& c) {
    CArchive ar;
    c.Serialize(ar, CComposant::VersionArchive);
    return ar.Octets();
}

inline std::unique_ptr<CComposant> Charger(const std::vector<uint8_t>& octets,
                                           int32_t version = CComposant::VersionArchive) {
    CArchive ar(octets);
    // The kind 0 and the empty name are only a start; Serialize fills the component from the
    // record.
    auto c = std::make_unique<CComposant>(0, 0, std::string());
    c->Serialize(ar, version);
    // A non-fatal check, so the component is still returned and the caller's comparison also
    // reports its differences.
    EXPECT_EQ(ar.Restant(), 0u) << "record not read to its end";
    return c;
}

inline void ExpectMemeMaillage(const CMaillage& a, const CMaillage& b) {
    // The fatal size checks come before the loops that index both sides. They leave only this
    // function; the calling test goes on.
    ASSERT_EQ(a.sommets.size(), b.sommets.size());
    for (size_t i = 0; i < a.sommets.size(); ++i) EXPECT_EQ(a.sommets[i], b.sommets[i]);
    ASSERT_EQ(a.normales.size(), b.normales.size());
    EXPECT_EQ(a.aretes, b.aretes);
    ASSERT_EQ(a.faces.size(), b.faces.size());
    for (size_t f = 0; f < a.faces.size(); ++f) {
        ASSERT_EQ(a.faces[f].size(), b.faces[f].size());
        for (size_t t = 0; t < a.faces[f].size(); ++t)
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(a.faces[f][t].coins[k].sommet, b.faces[f][t].coins[k].sommet);
                EXPECT_EQ(a.faces[f][t].coins[k].normale, b.faces[f][t].coins[k].normale);
            }
    }
}

// Every field the record stores, recursively.
inline void ExpectMemeArbre(const CComposant& a, const CComposant& b,
                            const std::string& chemin = "racine") {
    // Failures in nested calls show the path of child indices, such as racine/0/2 for the third
    // child of the first child.
    SCOPED_TRACE(chemin);
    EXPECT_EQ(a.nom, b.nom);
    EXPECT_EQ(a.commentaire, b.commentaire);
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.selectionMCDirect, b.selectionMCDirect);
    EXPECT_EQ(a.selectionMCInverse, b.selectionMCInverse);
    ASSERT_EQ(a.transformations.size(), b.transformations.size());
    for (size_t i = 0; i < a.transformations.size(); ++i)
        EXPECT_EQ(*a.transformations[i], *b.transformations[i]);
    ASSERT_EQ(a.enfants.size(), b.enfants.size());
    for (size_t i = 0; i < a.enfants.size(); ++i) {
        EXPECT_EQ(b.enfants[i]->parent, &b);
        ExpectMemeArbre(*a.enfants[i], *b.enfants[i], chemin + "/" + std::to_string(i));
    }
    // Children are compared before this return, so the subtree of a group is still covered. Groups
    // stop here, detectors stop after the display mode, and the other kinds go on to material and
    // dimensions.
    if (a.EstGroupe()) return;
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
    EXPECT_EQ(a.couleur, b.couleur);
    EXPECT_EQ(a.rouge, b.rouge);
    EXPECT_EQ(a.modeAffichage, b.modeAffichage);
    if (a.EstDetecteur()) return;
    EXPECT_EQ(a.materiau, b.materiau);
    EXPECT_EQ(a.densite, b.densite);
    EXPECT_EQ(a.epaisseur, b.epaisseur);
    EXPECT_EQ(a.volume, b.volume);
    EXPECT_EQ(a.dim1, b.dim1);
    EXPECT_EQ(a.dim2, b.dim2);
    EXPECT_EQ(a.dim3, b.dim3);
    EXPECT_EQ(a.dim4, b.dim4);
    EXPECT_EQ(a.nbDivisions1, b.nbDivisions1);
    EXPECT_EQ(a.nbDivisions2, b.nbDivisions2);
    ASSERT_EQ(a.coinsPrisme.size(), b.coinsPrisme.size());
    for (size_t i = 0; i < a.coinsPrisme.size(); ++i) EXPECT_EQ(a.coinsPrisme[i], b.coinsPrisme[i]);
    EXPECT_EQ(a.decalage.x, b.decalage.x);
    EXPECT_EQ(a.decalage.y, b.decalage.y);
    EXPECT_EQ(a.decalage.z, b.decalage.z);
}

}  // namespace archive_test
