#pragma once
// Test helpers shared by the mesh tests: a private instance folder, and the geometric checks of
// a mesh (closed, consistently wound, volume by the divergence theorem).

#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "foundation/Application.h"
#include "foundation/CMaillage.h"
#include "platform/Fichiers.h"

// Each test gets its own instance folder as the program's temporary folder.
class DossierInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("VOSTREL_TEST_TMP");
        std::string modele = std::string(base ? base : "/tmp") + "/maillage-XXXXXX";
        CreerDossiers(DossierDe(modele));
        ASSERT_NE(mkdtemp(modele.data()), nullptr);
        ancien_ = dossierTemporaire;
        dossierTemporaire = modele;
    }
    void TearDown() override {
        SupprimerArborescence(dossierTemporaire);
        dossierTemporaire = ancien_;
    }
    std::string ancien_;
};

// Whether every edge of the non-degenerate triangles is met once in each direction: the surface
// is closed and its triangles are wound consistently.
inline bool FermeEtOriente(const CMaillage& m) {
    std::map<std::pair<int, int>, int> aretes;
    for (const auto& f : m.faces)
        for (const auto& t : f) {
            const int s[3] = {t.coins[0].sommet, t.coins[1].sommet, t.coins[2].sommet};
            if (s[0] == s[1] || s[1] == s[2] || s[0] == s[2]) continue;
            for (int c = 0; c < 3; ++c) ++aretes[{s[c], s[(c + 1) % 3]}];
        }
    for (const auto& [a, n] : aretes) {
        const auto inverse = aretes.find({a.second, a.first});
        if (n != 1 || inverse == aretes.end() || inverse->second != 1) return false;
    }
    return !aretes.empty();
}

// Signed volume enclosed by the triangles: sum of v0 . (v1 x v2) / 6.
inline double VolumeDivergence(const CMaillage& m) {
    double v = 0.0;
    for (const auto& f : m.faces)
        for (const auto& t : f) {
            const CFPoint& a = m.sommets[t.coins[0].sommet];
            const CFPoint& b = m.sommets[t.coins[1].sommet];
            const CFPoint& c = m.sommets[t.coins[2].sommet];
            v += (double(a.x) * (double(b.y) * c.z - double(b.z) * c.y) +
                  double(a.y) * (double(b.z) * c.x - double(b.x) * c.z) +
                  double(a.z) * (double(b.x) * c.y - double(b.y) * c.x)) /
                 6.0;
        }
    return v;
}
