// CAD-solid record: meshing of kernel shapes (closed, outward, volume within the deflection),
// smoothed meshing, the shape rebuilt from a mesh, copies, caches, and the triangle index
// checked against a brute-force scan.

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>

#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gtest/gtest.h>

#include "foundation/CFormeCAO.h"
#include "foundation/CartesFormeCAO.h"
#include "foundation/CMatrice.h"
#include "foundation/FormesPrimitives.h"
#include "foundation/VIntersecteurMaillage.h"
#include "foundation/tests/OutilsMaillage.h"
#include "foundation/CGrillePoints.h"
#include "platform/Archive.h"

namespace {

class FormeCAO : public DossierInstanceTest {};

// With unit density, Mass() of the result is the area when surface is true and the volume
// otherwise. Both come from the kernel's geometry, which makes them a reference independent of the
// mesh code under test.
GProp_GProps Proprietes(const TopoDS_Shape& s, bool surface) {
    GProp_GProps p;
    if (surface) BRepGProp::SurfaceProperties(s, p);
    else BRepGProp::VolumeProperties(s, p);
    return p;
}

Vecteur V(const CFPoint& p) { return Vecteur(p.x, p.y, p.z); }

// Every corner normal is a unit vector on the outer side of its (non-degenerate) triangle.
void VerifierNormales(const CMaillage& m, double produitMin) {
    for (const auto& f : m.faces)
        for (const auto& t : f) {
            // The cross product below takes its direction from the corner order, so this check is
            // only meaningful for triangles wound counter-clockwise as seen from outside.
            const Vecteur a = V(m.sommets[t.coins[0].sommet]), b = V(m.sommets[t.coins[1].sommet]);
            const Vecteur c = V(m.sommets[t.coins[2].sommet]);
            Vecteur n = (b - a).ProduitVectoriel(c - a);
            // The norm is twice the triangle's area. A sliver this small has no dependable
            // direction, and normalising it would divide by almost nothing.
            if (n.Norme() < 1e-9) continue;
            n.Normaliser();
            for (const auto& coin : t.coins) {
                const Vecteur nc = V(m.normales[coin.normale]);
                ASSERT_NEAR(nc.Norme(), 1.0, 1e-5);
                // For unit vectors this is the cosine of the angle between them: a limit of 0.999
                // allows about 2.6 degrees, 0.5 allows 60 and 0.3 about 72.
                ASSERT_GT(nc.ProduitScalaire(n), produitMin);
            }
        }
}

// Holds a function rather than a shape, so the solid is built inside the running test, under its
// trace, and not during static initialisation.
struct CasSolide {
    const char* nom;
    std::function<TopoDS_Shape()> forme;
};

const CasSolide kSolides[] = {
    {"sphere", [] { return FormeSphere(10, 0, 6.2831854820251465, 0, false); }},
    {"spherical shell", [] { return FormeSphere(10, 2, 6.2831854820251465, 0, false); }},
    {"cylinder", [] { return FormeCylindre(514, 10, 40, 0, 0, 0); }},
    {"tube portion", [] { return FormeCylindre(1283, 10, 40, 30, 300, 2); }},
    {"hollow cone", [] { return FormeCone(769, 10, 4, 20, 1, 0, 0, 0, 0); }},
    {"hollow box", [] { return FormeBoite(10, 20, 30, 2); }},
    {"bowl", [] { return FormeSphere(10, 1, 6.2831854820251465, 0, true); }},
};

// A small mesh intersector of the kind the sector analysis provides: every crossing of the
// segment with the triangles the record's index gives (Moller-Trumbore on world vertices).
class IntersecteurEssai : public VIntersecteurMaillage {
public:
    double IntersecterMaillageRecursif(const CFormeCAO& forme, const CMatrice& placement,
                                       const CDPoint& debut, const CDPoint& fin,
                                       int& budget) override {
        // Counted down before any work: a budget of 1 allows one call and leaves 0, and the next
        // call makes it negative and answers -1.
        if (--budget < 0) return -1.0;
        return IntersecterMaillage(forme, placement, debut, fin);
    }
    double IntersecterMaillage(const CFormeCAO& forme, const CMatrice& placement,
                               const CDPoint& debut, const CDPoint& fin) override {
        // GetNombre and GetPoint describe the latest segment only. Without this, crossings of
        // earlier segments would add up.
        points.clear();
        std::vector<std::pair<int, int>> candidats;
        // The index answers in the frame it was built in, so it must have been built with this
        // same placement for world-space ends. Its answers are only candidates; Croise decides.
        forme.TrianglesSurSegment(debut, fin, candidats);
        // The direction keeps the segment's full length, so the parameter l in Croise is a
        // fraction of the segment, 0 at debut and 1 at fin.
        const Vecteur o(debut), d = Vecteur(fin) - o;
        for (const auto& [f, t] : candidats) {
            Vecteur x;
            if (Croise(forme, placement, forme.maillage->faces[f][t], o, d, x))
                points.emplace_back(x.x, x.y, x.z);
        }
        // The crossings are handed over through GetNombre and GetPoint, not through this value.
        return 0.0;
    }
    // Whether the segment o + l d (0 <= l <= 1) crosses the placed triangle, and where.
    static bool Croise(const CFormeCAO& forme, const CMatrice& placement,
                       const TriangleMaillage& tri, const Vecteur& o, const Vecteur& d,
                       Vecteur& x) {
        Vecteur s[3];
        // The mesh stays in its own frame; its corners are moved to the world on each call.
        for (int c = 0; c < 3; ++c)
            s[c] = Vecteur(placement.Transformer(forme.maillage->sommets[tri.coins[c].sommet]));
        const Vecteur e1 = s[1] - s[0], e2 = s[2] - s[0], p = d.ProduitVectoriel(e2);
        const double det = e1.ProduitScalaire(p);
        // A determinant near zero means the segment runs parallel to the triangle's plane or the
        // triangle has no area. Leaving here avoids dividing by it.
        if (std::fabs(det) < 1e-12) return false;
        const Vecteur tv = o - s[0];
        const double u = tv.ProduitScalaire(p) / det;
        const Vecteur q = tv.ProduitVectoriel(e1);
        const double v = d.ProduitScalaire(q) / det, l = e2.ProduitScalaire(q) / det;
        // The limits are inclusive, so a segment through an edge shared by two triangles counts as
        // two crossings. Tests that count crossings must keep away from edges.
        if (u < 0 || v < 0 || u + v > 1 || l < 0 || l > 1) return false;
        x = o + d * l;
        return true;
    }
    int GetNombre() const override { return int(points.size()); }
    // at() throws for an index out of range, and a negative one becomes a huge size_t that throws
    // as well.
    CDPoint GetPoint(int i) const override { return points.at(size_t(i)); }
    std::vector<CDPoint> points;
};

// Each corner takes normal 0, so the mesh using these triangles needs at least one entry in
// normales.
TriangleMaillage Tri(uint16_t a, uint16_t b, uint16_t c) {
    TriangleMaillage t;
    t.coins[0] = {a, 0};
    t.coins[1] = {b, 0};
    t.coins[2] = {c, 0};
    return t;
}

// Two face lists of 2 and 3 triangles over five vertices.
void RemplirPetitMaillage(CMaillage& m) {
    m.sommets = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    m.normales = {{0, 0, 1}};
    m.faces = {{Tri(0, 1, 2), Tri(1, 2, 4)}, {Tri(0, 1, 3), Tri(0, 2, 3), Tri(1, 3, 4)}};
}

// Every item of a tree, sorted.
std::vector<int32_t> Items(const COctree& o) {
    std::vector<int32_t> items;
    // The box is far larger than any test mesh, so the query returns the whole tree.
    o.CollecterDansBoite(CDPoint(-1e30, -1e30, -1e30), CDPoint(1e30, 1e30, 1e30), items);
    // The order in the tree is not part of what is tested; sorting lets the result be compared
    // with a plain list.
    std::sort(items.begin(), items.end());
    return items;
}

}  // namespace

TEST_F(FormeCAO, ABoxMeshesIntoSixFacesOnEightSharedVertices) {
    CFormeCAO r;
    BRepPrimAPI_MakeBox mk(10, 20, 30);
    // Passed by reference: a positive value must come back unchanged, while a negative one asks
    // for an automatic value that is written back here.
    double deflection = 0.05;
    ASSERT_TRUE(r.Mailler(mk.Shape(), deflection)) << r.GetErreur();
    EXPECT_EQ(deflection, 0.05);
    const CMaillage& m = *r.maillage;
    EXPECT_EQ(m.faces.size(), 6u);
    EXPECT_EQ(r.boitesFacesMin.size(), 6u);
    EXPECT_EQ(m.normales.size(), 6u);
    EXPECT_EQ(m.aretes.size(), 12u);
    // Each corner of the box belongs to three faces. Eight vertices instead of 24 shows that faces
    // reuse a vertex already added by another.
    EXPECT_EQ(m.sommets.size(), 8u);
    EXPECT_EQ(r.nbTriangles, 12);
    std::set<int> coins;
    for (const auto& f : m.faces)
        for (const auto& t : f)
            for (const auto& c : t.coins) coins.insert(c.sommet);
    // The edge polylines may name only vertices that triangles use, otherwise outlines and faces
    // would be drawn from separate points.
    for (const auto& a : m.aretes)
        for (uint16_t i : a) EXPECT_TRUE(coins.count(i));
    EXPECT_TRUE(FermeEtOriente(m));
    // 10 * 20 * 30 = 6000. Flat faces are meshed without chord error, so only float rounding is
    // allowed for.
    EXPECT_NEAR(VolumeDivergence(m), 6000, 1e-3);
    VerifierNormales(m, 0.999);
    EXPECT_NEAR(r.boiteMaxMaillage.z, 30, 1e-5);
    // The face and edge maps serve during meshing only and must be empty once it is done.
    EXPECT_TRUE(r.cartes->faces.IsEmpty() && r.cartes->aretes.IsEmpty());

    // Meshing again into a fresh mesh leaves one face box per face list.
    r.maillage = std::make_unique<CMaillage>();
    // The record still holds the six boxes of the first run. Appending to them would give 12 boxes
    // for six face lists.
    ASSERT_TRUE(r.Mailler(mk.Shape(), deflection));
    EXPECT_EQ(r.boitesFacesMin.size(), r.maillage->faces.size());
}

TEST_F(FormeCAO, AutomaticDeflectionIsAThousandthOfTheBoxDiagonal) {
    BRepPrimAPI_MakeBox mk(100, 100, 100);
    Bnd_Box b;
    // The kernel's box is widened by the shape's tolerance, so the expected diagonal is measured
    // here instead of being taken as 100 * sqrt(3), about 173.2.
    BRepBndLib::Add(mk.Shape(), b, Standard_True);
    const double d = std::sqrt(b.SquareExtent());
    CFormeCAO r;
    double deflection = -1;
    ASSERT_TRUE(r.Mailler(mk.Shape(), deflection));
    EXPECT_DOUBLE_EQ(deflection, 0.001 * d);
    EXPECT_NEAR(r.centreForme[0], 50, 1e-5);

    BRepPrimAPI_MakeBox petit(3e-6, 3e-6, 3e-6);
    CFormeCAO p;
    double automatique = -1;
    // The diagonal is about 5.2e-6, whose thousandth, about 5.2e-9, lies under the lower limit of
    // 1e-7. Only the deflection is checked, not whether such a tiny box gets meshed.
    p.Mailler(petit.Shape(), automatique);
    EXPECT_EQ(automatique, 1e-7);
}

TEST_F(FormeCAO, MeshesOfPrimitivesAreClosedOutwardAndHoldTheSolidsVolume) {
    const double deflection = 0.05;
    for (const CasSolide& c : kSolides) {
        SCOPED_TRACE(c.nom);
        const TopoDS_Shape s = c.forme();
        ASSERT_FALSE(s.IsNull());
        const double volume = Proprietes(s, false).Mass(), aire = Proprietes(s, true).Mass();
        CFormeCAO r;
        double d = deflection;
        ASSERT_TRUE(r.Mailler(s, d)) << r.GetErreur();
        // A mesh that is open or has a flipped triangle makes the divergence volume below
        // meaningless, so this comes first.
        EXPECT_TRUE(FermeEtOriente(*r.maillage));
        // Chords lie inside convex patches and outside concave ones by at most the deflection.
        EXPECT_NEAR(VolumeDivergence(*r.maillage), volume, aire * deflection);
        EXPECT_GT(VolumeDivergence(*r.maillage), 0.99 * volume - aire * deflection);
        VerifierNormales(*r.maillage, 0.5);
        EXPECT_TRUE(r.maillage->EstValide());

        CFormeCAO lisse;
        // The smoothed mesher is held to the same closure and volume limits; only its normals get
        // a wider margin, as blending turns them away from their triangle.
        ASSERT_TRUE(lisse.MaillerLisse(s, deflection)) << lisse.GetErreur();
        EXPECT_TRUE(FermeEtOriente(*lisse.maillage));
        EXPECT_NEAR(VolumeDivergence(*lisse.maillage), volume, aire * deflection);
        VerifierNormales(*lisse.maillage, 0.3);
    }
}

TEST_F(FormeCAO, SmoothedNormalsStaySharpAtCreasesAndBlendOnCurvedFaces) {
    CFormeCAO cube;
    ASSERT_TRUE(cube.MaillerLisse(FormeBoite(10, 10, 10, 0), 0.1));
    // One normal per side. Any blending across the 90-degree edges would add slanted normals and
    // raise the count.
    EXPECT_EQ(cube.maillage->normales.size(), 6u);
    VerifierNormales(*cube.maillage, 0.9999);

    // A sphere is smooth everywhere: every corner takes the blended, nearly radial normal.
    CFormeCAO sphere;
    ASSERT_TRUE(sphere.MaillerLisse(FormeSphere(10, 0, 6.2831854820251465, 0, false), 0.05));
    const CMaillage& s = *sphere.maillage;
    for (const auto& f : s.faces)
        for (const auto& t : f)
            for (const auto& c : t.coins) {
                // The sphere is centred on the origin with radius 10, so a vertex divided by 10 is
                // the exact outward normal there. The limit of 0.99 allows about 8 degrees.
                const Vecteur p = V(s.sommets[c.sommet]) / 10.0;
                ASSERT_GT(V(s.normales[c.normale]).ProduitScalaire(p), 0.99);
            }

    // A cylinder's vertices all lie on the rims, where the flat ends meet the side at 90 degrees:
    // every corner keeps its own triangle's normal.
    CFormeCAO cyl;
    ASSERT_TRUE(cyl.MaillerLisse(FormeCylindre(515, 10, 40, 0, 0, 0), 0.05));
    VerifierNormales(*cyl.maillage, 0.9999);
}

TEST_F(FormeCAO, VertexSearchMatchesWithinTenMicrometresOfAMillimetre) {
    CFormeCAO r;
    r.maillage->sommets = {{1, 2, 3}};
    r.maillage->normales = {{0, 0, 1}};
    // The tolerance lies between 9e-6 and 2e-5: an offset of 9e-6 still finds entry 0, while 2e-5
    // answers -1, meaning that a new entry is needed.
    EXPECT_EQ(r.ChercherSommet(CFPoint(1.0f + 9e-6f, 2, 3)), 0);
    EXPECT_EQ(r.ChercherSommet(CFPoint(1.0f + 2e-5f, 2, 3)), -1);
    EXPECT_EQ(r.ChercherNormale(Vecteur(0, 0, 1 - 9e-6)), 0);
    EXPECT_EQ(r.ChercherNormale(Vecteur(0, 2e-5, 1)), -1);
}

TEST_F(FormeCAO, AMeshBeyondSixteenBitIndicesIsReportedNotWrapped) {
    // A vertex list that already fills every 16-bit index: the next new vertex cannot be named.
    const TopoDS_Shape boite = FormeBoite(10, 20, 30, 0);
    // Triangulated directly by the kernel, because the extraction steps are called one by one
    // below and read the triangles stored on the shape.
    BRepMesh_IncrementalMesh(boite, 0.1, Standard_False, 0.5, Standard_False);
    CFormeCAO r;
    // The filler starts at x = 100, well away from the box, so no corner of the box can match an
    // existing vertex and each one needs a new index.
    for (size_t i = 0; i < CMaillage::kIndicesMax; ++i)
        r.maillage->sommets.emplace_back(100.0f + i, 0.0f, 0.0f);
    // The extraction calls name a face or edge by its number in these maps, which counts from 1,
    // so the maps must be filled first.
    for (TopExp_Explorer ex(boite, TopAbs_FACE); ex.More(); ex.Next())
        r.cartes->faces.Add(ex.Current());
    for (TopExp_Explorer ex(boite, TopAbs_EDGE); ex.More(); ex.Next())
        r.cartes->aretes.Add(ex.Current());
    CGrillePoints sommets, normales;
    // The grid's bounds must take in both the box around the origin and the filler row, which runs
    // to about x = 65,635.
    sommets.Construire(&r.maillage->sommets, CFPoint(-20, -20, -20), CFPoint(70000, 20, 20), 5000);
    normales.Construire(&r.maillage->normales, CFPoint(-1.01f, -1.01f, -1.01f),
                        CFPoint(1.01f, 1.01f, 1.01f), 10000);
    EXPECT_FALSE(r.ExtraireArete(1, sommets));
    EXPECT_NE(r.GetErreur().find("65,536"), std::string::npos);
    // A failed extraction must leave no partial polyline behind, since its indices would point at
    // the wrong vertices.
    EXPECT_TRUE(r.maillage->aretes.empty());
    EXPECT_FALSE(r.ExtraireFace(1, sommets, normales));
    EXPECT_TRUE(r.maillage->faces.empty());
}

TEST_F(FormeCAO, EdgeOutlinesCloseEachTriangle) {
    CFormeCAO r;
    r.maillage->sommets = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    r.maillage->normales = {{0, 0, 1}};
    r.maillage->faces = {{Tri(0, 1, 2)}};
    r.maillage->aretes = {{0, 1}, {1, 2, 0}};
    const auto contours = r.LignesAretes(true);
    ASSERT_EQ(contours.size(), 1u);
    // Three corners and the first one again, so that the outline can be drawn as an open polyline.
    ASSERT_EQ(contours[0].size(), 4u);
    EXPECT_TRUE(contours[0][0] == contours[0][3]);
    EXPECT_TRUE(contours[0][1] == CFPoint(1, 0, 0));
    // With false, the stored edge polylines come back as they are: two lines, the second with
    // three points.
    const auto aretes = r.LignesAretes(false);
    ASSERT_EQ(aretes.size(), 2u);
    EXPECT_EQ(aretes[1].size(), 3u);
}

TEST_F(FormeCAO, TheShapeRebuiltFromAMeshHasTheMeshVolume) {
    CFormeCAO r;
    double deflection = 0.05;
    ASSERT_TRUE(r.Mailler(FormeBoite(10, 20, 30, 0), deflection));
    // A triangle with two equal corners, and one on a line, are left out.
    r.maillage->faces.push_back({Tri(0, 0, 1)});
    const TopoDS_Shape s = r.FormeDepuisMaillage();
    ASSERT_FALSE(s.IsNull());
    int faces = 0;
    for (TopExp_Explorer ex(s, TopAbs_FACE); ex.More(); ex.Next()) ++faces;
    // One planar face per usable triangle: the box's 12, and none for the degenerate one added
    // above.
    EXPECT_EQ(faces, 12);
    EXPECT_NEAR(Proprietes(s, false).Mass(), 6000, 1e-3);
    r.maillage.reset();
    EXPECT_TRUE(r.FormeDepuisMaillage().IsNull());
}

TEST_F(FormeCAO, CopiesOwnTheirMeshAndOctrees) {
    auto source = std::make_unique<CFormeCAO>();
    RemplirPetitMaillage(*source->maillage);
    source->numero = 7;
    source->SommetsEtTriangles(1, 4, "step");
    CFormeCAO copie;
    copie.Copier(*source);
    // The source is destroyed before the copy is queried, so a mesh or octree shared by pointer
    // would show up here.
    source.reset();
    EXPECT_EQ(copie.numero, 7);
    ASSERT_TRUE(copie.octree);
    ASSERT_EQ(copie.octreesFaces.size(), 2u);
    std::vector<std::pair<int, int>> candidats;
    // Runs along z at x = y = 0.2 and goes through triangle (0, 1, 2) in the plane z = 0.
    copie.TrianglesSurSegment(CDPoint(0.2, 0.2, -1), CDPoint(0.2, 0.2, 2), candidats);
    EXPECT_FALSE(candidats.empty());
    EXPECT_EQ(copie.maillage->faces.size(), 2u);

    // A world-frame index keeps its frame in the copy; display lists are never shared.
    CFormeCAO monde;
    RemplirPetitMaillage(*monde.maillage);
    CDPoint wmin, wmax;
    const CMatrice placement(CTransformation(4097, 10, 0, 0, 0, 0, 0, 0));
    monde.TrianglesMonde(1, 4, placement, wmin, wmax, "step");
    monde.listeFaces = 41;
    monde.listeAretes = 42;
    CFormeCAO copieMonde;
    copieMonde.Copier(monde);
    EXPECT_TRUE(copieMonde.matriceIndex == monde.matriceIndex);
    // Shows that the placement differs from a default matrix; without it the equality above could
    // hold for two matrices never set.
    EXPECT_FALSE(copieMonde.matriceIndex == CMatrice());
    EXPECT_EQ(copieMonde.listeFaces, 0u);
    EXPECT_EQ(copieMonde.listeAretes, 0u);
    // The numbers 41 and 42 name no real display list, so they are cleared before the record is
    // destroyed.
    monde.listeFaces = monde.listeAretes = 0;

    const CFormeCAO neuve;
    // The record with its face and edge maps in place of their pointer, and the empty mesh's
    // three points.
    EXPECT_EQ(neuve.TailleMemoire(),
              int(sizeof(CFormeCAO) - sizeof(neuve.cartes) +
                  2 * sizeof(TopTools_IndexedMapOfShape) + 3 * sizeof(CFPoint)));
}

// The index keeps the inverse of the matrix it was built with, for that matrix only, and a
// copy keeps it too; a singular matrix has none.
TEST_F(FormeCAO, TheIndexKeepsTheInverseOfItsMatrix) {
    CMatrice placement(CTransformation(4097, 10, -3, 2, 0, 0, 0, 0));
    // With a rotation and a shift combined, neither a transposed matrix nor a negated shift alone
    // would pass for the inverse.
    placement.Composer(CTransformation(CTransformation::Rotation, 1, 2, 3, 0, 0, 0, 33));
    CFormeCAO monde;
    RemplirPetitMaillage(*monde.maillage);
    CDPoint wmin, wmax;
    EXPECT_EQ(monde.InverseIndex(placement), nullptr);  // no index yet
    monde.TrianglesMonde(1, 4, placement, wmin, wmax, "step");
    const CMatrice* inverse = monde.InverseIndex(placement);
    ASSERT_NE(inverse, nullptr);
    const CMatrice produit = placement * *inverse;
    // Compared element by element with the identity, with a small margin for the rounding of the
    // inversion and the product.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(produit.m[i], CMatrice().m[i], 1e-12) << i;
    CMatrice voisine = placement;
    // The match is exact: a change of 1e-9 in a single element already makes the kept inverse
    // unusable.
    voisine.m[3] += 1e-9;
    EXPECT_EQ(monde.InverseIndex(voisine), nullptr);
    EXPECT_EQ(monde.InverseIndex(CMatrice()), nullptr);
    CFormeCAO copie;
    copie.Copier(monde);
    // Checked for null before it is dereferenced on the next line.
    ASSERT_NE(copie.InverseIndex(placement), nullptr);
    EXPECT_TRUE(*copie.InverseIndex(placement) == *inverse);
    // Rebuilt in the mesh's own frame: the identity's inverse, and no longer the placement's.
    monde.SommetsEtTriangles(1, 4, "step");
    EXPECT_EQ(monde.InverseIndex(placement), nullptr);
    ASSERT_NE(monde.InverseIndex(CMatrice()), nullptr);
    EXPECT_TRUE(*monde.InverseIndex(CMatrice()) == CMatrice());
    // Scaling y by 0 flattens space onto a plane, which cannot be undone, so callers must be ready
    // for a null pointer even after the index was built.
    const CMatrice plate = placement.Echelle(1, 0, 1);  // singular
    monde.TrianglesMonde(1, 4, plate, wmin, wmax, "step");
    EXPECT_EQ(monde.InverseIndex(plate), nullptr);
}

TEST_F(FormeCAO, TheIndexHoldsFacesAndTrianglesInBothFrames) {
    CFormeCAO r;
    RemplirPetitMaillage(*r.maillage);
    r.SommetsEtTriangles(1, 4, "step");
    ASSERT_EQ(r.octreesFaces.size(), 2u);
    // A face tree stores triangle numbers within its own list, here 0 and 1, and the top tree
    // stores face list numbers. A query therefore yields (face, triangle) pairs.
    EXPECT_EQ(Items(*r.octreesFaces[0]), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(Items(*r.octreesFaces[1]), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(Items(*r.octree), (std::vector<int32_t>{0, 1}));
    // Copied before the world-frame build overwrites the boxes, to compare both frames below.
    const std::vector<CFPoint> propres = r.boitesFacesMin;

    CDPoint wmin, wmax;
    r.TrianglesMonde(1, 4, CMatrice(CTransformation(4097, 10, 0, 0, 0, 0, 0, 0)), wmin, wmax,
                     "step");
    ASSERT_EQ(r.octreesFaces.size(), 2u);  // the first index was released
    for (size_t f = 0; f < propres.size(); ++f)
        EXPECT_FLOAT_EQ(r.boitesFacesMin[f].x, propres[f].x + 10);
    // The small mesh fills the unit cube, so a shift of 10 along x gives bounds from (10, 0, 0) to
    // (11, 1, 1).
    EXPECT_EQ(wmin, CDPoint(10, 0, 0));
    EXPECT_EQ(wmax, CDPoint(11, 1, 1));

    // Mesh state 1 without a mesh in memory: nothing changes.
    r.maillage.reset();
    CDPoint inchange(5, 5, 5);
    r.TrianglesMonde(1, 4, CMatrice(), inchange, inchange, "step");
    EXPECT_EQ(inchange, CDPoint(5, 5, 5));
    EXPECT_EQ(r.octreesFaces.size(), 2u);
    EXPECT_FLOAT_EQ(r.boitesFacesMin[0].x, propres[0].x + 10);
}

TEST_F(FormeCAO, CachedMeshesAreFreedOnlyOnceWrittenAndAreReloadedForTheIndex) {
    CFormeCAO a, b;
    a.identifiantCache = b.identifiantCache = 4;  // a renumbered component meets another's number
    double deflection = 0.05;
    ASSERT_TRUE(a.Mailler(FormeBoite(10, 20, 30, 0), deflection));
    RemplirPetitMaillage(*b.maillage);
    ASSERT_TRUE(a.MettreEnCache("step"));
    ASSERT_TRUE(b.MettreEnCache("step"));
    EXPECT_FALSE(a.maillage);
    // Both records carry number 4. With a path built from that number alone, the second write
    // would replace the first mesh.
    EXPECT_NE(a.CheminCache("step"), b.CheminCache("step"));

    // State 0 instead of 1: the mesh is not in memory and has to be read back from its cache file
    // before the index is built.
    a.SommetsEtTriangles(0, 6, "step");
    ASSERT_TRUE(a.maillage);
    EXPECT_EQ(a.nbTriangles, 12);
    EXPECT_EQ(a.octreesFaces.size(), 6u);
    // Reloading answers the number of triangles read, here 2 + 3. A result of 12 would mean that
    // the other record's file was opened.
    EXPECT_EQ(b.RechargerMaillage("step"), 5);

    CFormeCAO c;
    // The file is duplicated under the new record's own path, so each record can reload without
    // the other.
    ASSERT_TRUE(c.CopierFichierCache(a, "step"));
    EXPECT_EQ(c.RechargerMaillage("step"), 12);

    const std::string dossier = dossierTemporaire;
    // A folder that does not exist makes the write fail. Freeing the mesh at that point would lose
    // the only copy.
    dossierTemporaire = dossier + "/absent";
    EXPECT_FALSE(c.MettreEnCache("step"));
    EXPECT_TRUE(c.maillage);  // kept in memory when the file could not be written
    // Other code reads the same variable, so the valid folder is put back before the test ends.
    dossierTemporaire = dossier;
}

TEST_F(FormeCAO, IndexCacheFilesStoreAndReloadTheOctrees) {
    CFormeCAO vide;
    ASSERT_TRUE(vide.SerialiserOctrees(true, 9));
    std::vector<uint8_t> octets;
    ASSERT_TRUE(LireFichier(vide.CheminOctrees(9), octets));
    // An empty index is one zero byte for the missing top tree and a four-byte zero for the count
    // of face trees.
    EXPECT_EQ(octets, std::vector<uint8_t>(5, 0));

    CFormeCAO r;
    RemplirPetitMaillage(*r.maillage);
    r.SommetsEtTriangles(1, 4, "step");
    ASSERT_TRUE(r.SerialiserOctrees(true, 9));
    // Released first, so the trees found after the load can only come from the file.
    r.LibererOctrees();
    EXPECT_FALSE(r.SerialiserOctrees(false, 10));  // missing file: nothing changes
    EXPECT_FALSE(r.octree);
    ASSERT_TRUE(r.SerialiserOctrees(false, 9));
    ASSERT_TRUE(r.octree);
    ASSERT_EQ(r.octreesFaces.size(), 2u);
    EXPECT_EQ(Items(*r.octreesFaces[1]), (std::vector<int32_t>{0, 1, 2}));

    // A count of face octrees beyond the file is refused.
    CArchive faux;
    // Announces a million face trees with no bytes behind the count, so the load must fail without
    // leaving any of them.
    faux << uint8_t(0) << int32_t(1000000);
    ASSERT_TRUE(faux.EnregistrerFichier(r.CheminOctrees(11)));
    EXPECT_FALSE(r.SerialiserOctrees(false, 11));
    EXPECT_TRUE(r.octreesFaces.empty());
}

// The stored items index the mesh: a cache that names face lists or triangles the mesh does not
// have (a file of another mesh, or altered bytes) is refused before any query can use it.
TEST_F(FormeCAO, IndexCacheItemsOutsideTheMeshAreRefusedOnLoad) {
    CFormeCAO r;
    RemplirPetitMaillage(*r.maillage);
    r.SommetsEtTriangles(1, 4, "step");
    ASSERT_TRUE(r.SerialiserOctrees(true, 12));

    const struct {
        const char* nom;
        std::function<void(CMaillage&)> changer;  // the mesh the cache is loaded against
    } cas[] = {
        {"one face list fewer", [](CMaillage& m) { m.faces.pop_back(); }},
        {"one triangle fewer in the second list", [](CMaillage& m) { m.faces[1].pop_back(); }},
        {"one face list more", [](CMaillage& m) { m.faces.push_back({Tri(0, 1, 2)}); }},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        // Refilled on each round so that every case starts from the full mesh and the changes do
        // not add up.
        RemplirPetitMaillage(*r.maillage);
        k.changer(*r.maillage);
        EXPECT_FALSE(r.SerialiserOctrees(false, 12));
        // A refused load leaves no index at all. On the first round this also covers the trees
        // still in memory from the build above.
        EXPECT_FALSE(r.octree);
        EXPECT_TRUE(r.octreesFaces.empty());
        EXPECT_EQ(r.GetErreur(), "the index cache file is damaged");
    }
    r.maillage.reset();
    // Without a mesh the stored items cannot be checked against anything, so the load is refused
    // too.
    EXPECT_FALSE(r.SerialiserOctrees(false, 12));
    EXPECT_FALSE(r.octree);

    r.maillage = std::make_unique<CMaillage>();
    RemplirPetitMaillage(*r.maillage);
    // The same file loads once the original mesh is back, which shows that the refusals came from
    // the mismatch and not from the file.
    ASSERT_TRUE(r.SerialiserOctrees(false, 12)) << r.GetErreur();
    std::vector<std::pair<int, int>> sortie;
    // Runs along x at y = z = 0.2 and goes through triangle (0, 2, 3) of the second list, in the
    // plane x = 0.
    r.TrianglesSurSegment(CDPoint(-1, 0.2, 0.2), CDPoint(2, 0.2, 0.2), sortie);
    EXPECT_FALSE(sortie.empty());
    for (const auto& [f, t] : sortie) EXPECT_LT(size_t(t), r.maillage->faces[size_t(f)].size());
}

// A deflection far below the solid's size (as a damaged file may hold) would keep the mesher busy
// for minutes; the floor is a fixed share of the box diagonal.
TEST_F(FormeCAO, DeflectionFloorFollowsTheSolidsSize) {
    EXPECT_EQ(CFormeCAO::DeflexionPlancher(TopoDS_Shape()), 0.0);
    BRepPrimAPI_MakeBox mk(30, 40, 120);  // diagonal 130
    // sqrt(900 + 1600 + 14400) = 130, and the floor is a hundred-thousandth of it, 1.3e-3. The
    // margin takes up the small widening of the kernel's box.
    EXPECT_NEAR(CFormeCAO::DeflexionPlancher(mk.Shape()), 1.3e-3, 1e-6);
}

TEST_F(FormeCAO, SegmentQueriesFindEveryTriangleABruteForceScanCrosses) {
    CFormeCAO r;
    double deflection = 0.05;
    ASSERT_TRUE(r.Mailler(FormeSphere(10, 2, 6.2831854820251465, 0, false), deflection));
    const CMatrice placement(CTransformation(4098, 1, 1, 0, 0, 0, 0, 30));
    CDPoint wmin, wmax;
    // Built in the world frame, with the placement later given to Croise, so the index and the
    // brute-force scan see the same segments.
    r.TrianglesMonde(1, 8, placement, wmin, wmax, "occ");
    const CMaillage& m = *r.maillage;
    // A fixed seed gives the same 100 segments on each run, so a failing segment number can be
    // traced again.
    std::mt19937 gen(5);
    // The range reaches past the radius of 10, so ends fall outside the sphere, in its wall or in
    // its cavity.
    std::uniform_real_distribution<double> pos(-14, 14);
    IntersecteurEssai indexe;
    for (int q = 0; q < 100; ++q) {
        const CDPoint a(pos(gen), pos(gen), pos(gen)), b(pos(gen), pos(gen), pos(gen));
        // Brute force: every triangle of the mesh.
        std::set<std::pair<int, int>> croises;
        Vecteur x;
        for (size_t f = 0; f < m.faces.size(); ++f)
            for (size_t t = 0; t < m.faces[f].size(); ++t)
                if (IntersecteurEssai::Croise(r, placement, m.faces[f][t], Vecteur(a),
                                              Vecteur(b) - Vecteur(a), x))
                    croises.insert({int(f), int(t)});
        std::vector<std::pair<int, int>> candidats;
        r.TrianglesSurSegment(a, b, candidats);
        const std::set<std::pair<int, int>> ensemble(candidats.begin(), candidats.end());
        // Checked one way only: the index may offer triangles that are not crossed, but must not
        // miss one that is.
        for (const auto& c : croises) EXPECT_TRUE(ensemble.count(c)) << "segment " << q;
        indexe.IntersecterMaillage(r, placement, a, b);
        // The intersector does not remove repeats, so this equality also fails if the index lists
        // a crossed triangle twice.
        EXPECT_EQ(size_t(indexe.GetNombre()), croises.size());
    }
}

TEST_F(FormeCAO, CrossingCountsTellInsideFromOutsideThroughTheIntersector) {
    CFormeCAO r;
    double deflection = 0.05;
    ASSERT_TRUE(r.Mailler(FormeBoite(10, 20, 30, 2), deflection));
    const CMatrice placement(CTransformation(4097, 100, 0, 0, 0, 0, 0, 0));
    CDPoint wmin, wmax;
    r.TrianglesMonde(1, 8, placement, wmin, wmax, "occ");
    IntersecteurEssai inter;
    // Far beyond the box along y. The offsets 0.3 and 0.7 keep the segment off the diagonals of
    // the rectangular faces, where a crossing would be counted for both triangles.
    const CDPoint loin(100.3, 1e4, 0.7);
    // The wall lies between y = 8 and y = 10, so from y = 9 only the outer face is crossed. An odd
    // count means inside the material.
    EXPECT_EQ(r.CompterTraversees(inter, placement, CDPoint(100.3, 9, 0.7), loin) % 2,
              1);  // in the wall
    // From the cavity the segment crosses the inner face at y = 8 and the outer one at y = 10. An
    // even count means outside the material.
    EXPECT_EQ(r.CompterTraversees(inter, placement, CDPoint(100.3, 0, 0.7), loin),
              2);  // in the cavity
    // The box was moved to x = 100, so the same segment near x = 0 meets nothing. Ignoring the
    // placement would give 2 here.
    EXPECT_EQ(r.CompterTraversees(inter, placement, CDPoint(0.3, 0, 0.7), CDPoint(0.3, 1e4, 0.7)),
              0);
}
