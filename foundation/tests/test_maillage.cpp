// Triangle mesh and its cache file: byte layout, names, replacement, and damaged files.

#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "foundation/CMaillage.h"
#include "foundation/tests/OutilsMaillage.h"
#include "platform/Archive.h"
#include "platform/Fichiers.h"

namespace {

class MaillageCache : public DossierInstanceTest {};

TriangleMaillage Triangle(uint16_t s0, uint16_t n0, uint16_t s1, uint16_t n1, uint16_t s2,
                          uint16_t n2) {
    TriangleMaillage t;
    t.coins[0] = {s0, n0};
    t.coins[1] = {s1, n1};
    t.coins[2] = {s2, n2};
    return t;
}

// Ten vertices and normals, one edge, two face lists of 2 and 3 triangles.
CMaillage Exemple() {
    CMaillage m;
    for (int i = 0; i < 10; ++i) {
        m.sommets.emplace_back(float(i), 0.5f * i, -1.0f * i);
        m.normales.emplace_back(0.0f, 0.0f, i % 2 ? 1.0f : -1.0f);
    }
    m.aretes.push_back({0, 1, 2});
    m.faces.push_back({Triangle(3, 7, 4, 8, 5, 9), Triangle(0, 1, 2, 3, 4, 5)});
    m.faces.push_back(
        {Triangle(1, 1, 2, 2, 3, 3), Triangle(6, 6, 7, 7, 8, 8), Triangle(9, 0, 0, 9, 5, 5)});
    return m;
}

bool Egaux(const CMaillage& a, const CMaillage& b) {
    if (a.sommets.size() != b.sommets.size() || a.normales.size() != b.normales.size() ||
        a.aretes != b.aretes || a.faces.size() != b.faces.size())
        return false;
    for (size_t i = 0; i < a.sommets.size(); ++i)
        if (!(a.sommets[i] == b.sommets[i])) return false;
    for (size_t i = 0; i < a.normales.size(); ++i)
        if (!(a.normales[i] == b.normales[i])) return false;
    for (size_t f = 0; f < a.faces.size(); ++f) {
        if (a.faces[f].size() != b.faces[f].size()) return false;
        for (size_t t = 0; t < a.faces[f].size(); ++t)
            for (int c = 0; c < 3; ++c)
                if (a.faces[f][t].coins[c].sommet != b.faces[f][t].coins[c].sommet ||
                    a.faces[f][t].coins[c].normale != b.faces[f][t].coins[c].normale)
                    return false;
    }
    return true;
}

std::vector<uint8_t> Octets(const std::string& chemin) {
    std::vector<uint8_t> o;
    LireFichier(chemin, o);
    return o;
}

}  // namespace

TEST_F(MaillageCache, AnEmptyMeshIsSixteenZeroBytesAndReadsBackAsZeroTriangles) {
    CMaillage vide;
    ASSERT_TRUE(vide.EcrireFichierTemp("step", 3));
    EXPECT_EQ(Octets(dossierTemporaire + "/step_3.geom.temp"), std::vector<uint8_t>(16, 0));
    CMaillage relu = Exemple();
    EXPECT_EQ(relu.LireFichierTemp(3, "step"), 0);
    EXPECT_TRUE(relu.sommets.empty() && relu.faces.empty());
}

TEST_F(MaillageCache, CornersAreStoredNormalFirstAndReadBackWithTheirMarker) {
    CMaillage m = Exemple();
    ASSERT_TRUE(m.EcrireFichierTemp("occ", 8));
    const std::vector<uint8_t> o = Octets(dossierTemporaire + "/occ_8.geom.temp");
    // After 4 + 120 (vertices) + 4 + 120 (normals) + 4 + 4 + 6 (edge) + 4 + 4 bytes: the first triangle.
    const size_t debut = 4 + 120 + 4 + 120 + 4 + 4 + 6 + 4 + 4;
    ASSERT_GE(o.size(), debut + 12);
    uint16_t coins[6];
    std::memcpy(coins, &o[debut], 12);
    EXPECT_EQ(std::vector<uint16_t>(coins, coins + 6), (std::vector<uint16_t>{7, 3, 8, 4, 9, 5}));

    CMaillage relu;
    relu.faces.push_back({});  // former contents are replaced
    EXPECT_EQ(relu.LireFichierTemp(8, "occ"), 5);
    EXPECT_TRUE(Egaux(relu, m));
    EXPECT_EQ(relu.faces[0][0].marqueur, -1);
}

TEST_F(MaillageCache, NamesFollowPrefixAndAbsoluteIdentifier) {
    CMaillage m = Exemple();
    ASSERT_TRUE(m.EcrireFichierTemp("occ", -5));
    EXPECT_TRUE(FichierExiste(dossierTemporaire + "/occ_5.geom.temp"));
    CMaillage relu;
    EXPECT_EQ(relu.LireFichierTemp(5, "occ"), 5);
    EXPECT_EQ(relu.LireFichierTemp(5, "step"), 0);  // another prefix is another file
    EXPECT_EQ(relu.faces.size(), 2u);               // and a failed open changes nothing
    EXPECT_EQ(NomDe(CMaillage::CheminFichierTemp("form", INT32_MIN)), "form_2147483648.geom.temp");
}

TEST_F(MaillageCache, AMeshBeyondSixteenBitIndicesIsRefusedAndThePreviousFileKept) {
    CMaillage m = Exemple();
    ASSERT_TRUE(m.EcrireFichierTemp("step", 1));
    const std::vector<uint8_t> avant = Octets(dossierTemporaire + "/step_1.geom.temp");
    CMaillage grand;
    grand.sommets.resize(CMaillage::kIndicesMax + 1);
    EXPECT_FALSE(grand.EstValide());
    EXPECT_FALSE(grand.EcrireFichierTemp("step", 1));
    EXPECT_EQ(Octets(dossierTemporaire + "/step_1.geom.temp"), avant);
    CArchive ar;
    EXPECT_THROW(grand.Ecrire(ar), ArchiveInvalide);
    CMaillage mauvais = Exemple();
    mauvais.faces[1][2].coins[1].normale = 10;  // one past the normals
    EXPECT_FALSE(mauvais.EcrireFichierTemp("step", 1));
}

TEST_F(MaillageCache, CopiesAreDeep) {
    CMaillage source = Exemple();
    CMaillage copie;
    copie = source;
    source.Vider();
    EXPECT_TRUE(Egaux(copie, Exemple()));
}

TEST(MaillageArchive, CountsBelowZeroReadNothingAndReadingGoesOn) {
    CArchive ar;
    ar << int32_t(-3);                         // vertices
    ar << int32_t(1) << 0.0f << 0.0f << 1.0f;  // one normal
    ar << int32_t(0) << int32_t(0);            // no edge, no face
    CArchive l(ar.Octets());
    CMaillage m;
    EXPECT_EQ(m.Lire(l), 0);
    EXPECT_TRUE(m.sommets.empty());
    EXPECT_EQ(m.normales.size(), 1u);
}

TEST(MaillageArchive, DamagedRecordsAreRefused) {
    struct Cas {
        const char* nom;
        std::function<void(CArchive&)> ecrire;
    };
    const Cas cas[] = {
        {"vertex count beyond the file", [](CArchive& a) { a << int32_t(1000000); }},
        {"edge index beyond the vertices",
         [](CArchive& a) {
             a << int32_t(1) << 0.f << 0.f << 0.f << int32_t(0) << int32_t(1) << int32_t(1)
               << uint16_t(1);
         }},
        {"triangle normal beyond the normals",
         [](CArchive& a) {
             a << int32_t(1) << 0.f << 0.f << 0.f << int32_t(0) << int32_t(0) << int32_t(1)
               << int32_t(1);
             for (int c = 0; c < 3; ++c) a << uint16_t(0) << uint16_t(0);
         }},
        {"face count beyond the file",
         [](CArchive& a) { a << int32_t(0) << int32_t(0) << int32_t(0) << int32_t(99999); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CArchive ar;
        c.ecrire(ar);
        CArchive l(ar.Octets());
        CMaillage m;
        EXPECT_THROW(m.Lire(l), ArchiveInvalide);
    }
}

TEST_F(MaillageCache, DamagedOrTruncatedCacheFilesReadAsFailures) {
    CMaillage m = Exemple();
    ASSERT_TRUE(m.EcrireFichierTemp("step", 2));
    const std::string chemin = dossierTemporaire + "/step_2.geom.temp";
    std::vector<uint8_t> o = Octets(chemin);
    o.resize(o.size() - 5);
    ASSERT_TRUE(EcrireFichierAtomique(chemin, o));
    CMaillage relu = Exemple();
    EXPECT_EQ(relu.LireFichierTemp(2, "step"), -1);
    EXPECT_TRUE(relu.faces.empty() && relu.sommets.empty());
}
