// Vertex merging, edge chaining and the tessellation of meshed kernel solids.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Circ.hxx>

#include "converter/CConvertisseurCao.h"
#include "converter/CSolideConverti.h"
#include "converter/tests/OutilsConvertisseur.h"

namespace {

// The linear scan that the grid lookup must agree with.
int ChercherLineaire(const std::vector<CFPoint>& liste, const CFPoint& q) {
    // The bounds are computed in float, like the points. Near 1000 neighbouring floats are about
    // 6e-5 apart, so adding or subtracting t rounds back to the same value and only an equal
    // coordinate passes. Comparisons with NaN are false, so NaN matches nothing, not even itself.
    const float t = 1e-5f;
    for (size_t i = 0; i < liste.size(); ++i) {
        const CFPoint& e = liste[i];
        if (e.x - t <= q.x && q.x <= e.x + t && e.y - t <= q.y && q.y <= e.y + t &&
            e.z - t <= q.z && q.z <= e.z + t)
            return static_cast<int>(i);
    }
    return -1;
}

// Ajouter gives back the index of an entry within 1e-5 on every axis, or else appends the point.
// Offsets of 0.9e-5 on x and y together still merge, since each axis is compared alone; 1.1e-5 on
// z does not.
TEST(IndexPoints, MergesWithinTheToleranceOnEveryCoordinate) {
    CIndexPoints index;
    EXPECT_EQ(index.Ajouter(CFPoint(1, 2, 3)), 0);
    EXPECT_EQ(index.Ajouter(CFPoint(1 + 0.9e-5f, 2 - 0.9e-5f, 3)), 0);
    EXPECT_EQ(index.Ajouter(CFPoint(1, 2, 3 + 1.1e-5f)), 1);
    // Near 1000 the float spacing exceeds the tolerance: only equal floats merge.
    EXPECT_EQ(index.Ajouter(CFPoint(1000, 0, 0)), 2);
    EXPECT_EQ(index.Ajouter(CFPoint(std::nextafter(1000.0f, 2000.0f), 0, 0)), 3);
    EXPECT_EQ(index.Ajouter(CFPoint(1000, 0, 0)), 2);
    EXPECT_EQ(index.Taille(), 4u);
}

// The query at 0.8e-5 is nearer to the second point, 0.7e-5 away, than to the first, yet it gets
// index 0: age decides, not distance. The one at 1.2e-5 is out of reach of the first and gets 1.
TEST(IndexPoints, FirstEntryInListOrderWins) {
    CIndexPoints index;
    index.Ajouter(CFPoint(0, 0, 0));
    index.Ajouter(CFPoint(1.5e-5f, 0, 0));
    // Within tolerance of both: the older one.
    EXPECT_EQ(index.Chercher(CFPoint(0.8e-5f, 0, 0)), 0);
    EXPECT_EQ(index.Chercher(CFPoint(1.2e-5f, 0, 0)), 1);
}

TEST(IndexPoints, AgreesWithALinearScanOnClusteredPoints) {
    // Points on a 1e-5 lattice with jitter, so that many fall near cell borders.
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> cellule(-20, 20);
    std::uniform_real_distribution<float> bruit(-6e-6f, 6e-6f);
    CIndexPoints index;
    std::vector<CFPoint> reference;
    for (int i = 0; i < 5000; ++i) {
        // The language does not fix the order in which the arguments draw from gen. It does not
        // matter here, as the index and the scan are given the same p.
        const CFPoint p(cellule(gen) * 1e-5f + bruit(gen), cellule(gen) * 1e-5f + bruit(gen),
                        3.0f + cellule(gen) * 1e-5f + bruit(gen));
        int attendu = ChercherLineaire(reference, p);
        if (attendu < 0) {
            attendu = static_cast<int>(reference.size());
            reference.push_back(p);
        }
        ASSERT_EQ(index.Ajouter(p), attendu) << i;
    }
    EXPECT_EQ(index.Taille(), reference.size());
}

TEST(IndexPoints, NotANumberNeverMerges) {
    CIndexPoints index;
    const float nan = std::nanf("");
    EXPECT_EQ(index.Ajouter(CFPoint(nan, 0, 0)), 0);
    EXPECT_EQ(index.Ajouter(CFPoint(nan, 0, 0)), 1);
    EXPECT_EQ(index.Ajouter(CFPoint(INFINITY, 0, 0)), 2);
    // Infinity less 1e-5 is still infinity, so the bounds hold and equal infinities merge. The
    // large finite value below fails the lower bound and gets its own entry.
    EXPECT_EQ(index.Ajouter(CFPoint(INFINITY, 0, 0)), 2);
    EXPECT_EQ(index.Ajouter(CFPoint(3e38f, 0, 0)), 3);
}

struct CasChaines {
    const char* nom;
    std::vector<std::vector<uint16_t>> polylignes;
    std::vector<std::vector<uint16_t>> chaines;
};

// Polylines are joined where they share an end index, which is then written once, and are turned
// round when needed: {5, 4, 3} meets the tail of {1, 2, 3} with its last end, so it is added as 4,
// 5. After a join the search starts again: from {1, 2}, {3, 4} does not fit until {2, 3} has been
// added. A loop keeps its first index at both ends.
TEST(ChainerAretes, JoinsPolylinesEndToEnd) {
    const CasChaines cas[] = {
        {"tail meets a last end", {{1, 2, 3}, {5, 4, 3}}, {{1, 2, 3, 4, 5}}},
        {"joins rescan from the start", {{1, 2}, {3, 4}, {2, 3}}, {{1, 2, 3, 4}}},
        {"disjoint", {{7, 8}, {9, 10}}, {{7, 8}, {9, 10}}},
        {"head meets a last end", {{3, 4}, {1, 2, 3}}, {{1, 2, 3, 4}}},
        {"head meets a first end", {{3, 4}, {3, 2, 1}}, {{1, 2, 3, 4}}},
        {"closed loop", {{1, 2}, {2, 3}, {3, 1}}, {{1, 2, 3, 1}}},
        {"none", {}, {}},
    };
    for (const CasChaines& c : cas) {
        SCOPED_TRACE(c.nom);
        CSolideConverti s;
        s.polylignes = c.polylignes;
        s.ChainerAretes();
        EXPECT_EQ(s.chaines, c.chaines);
    }
}

// A shape meshed with the model's settings, as one record holding all of its faces and edges.
CSolideConverti Enregistrement(const TopoDS_Shape& forme, double deflexion = 0.1) {
    // The triangles are stored in the faces of forme itself, so they outlive maillage and are
    // there when the record is built.
    BRepMesh_IncrementalMesh maillage(forme, deflexion, true, 0.5, false);
    // A fatal assertion returns without a value, so it cannot be used in a function that returns a
    // record.
    EXPECT_TRUE(maillage.IsDone());
    CSolideConverti s;
    for (TopExp_Explorer f(forme, TopAbs_FACE); f.More(); f.Next()) s.faces.Add(f.Current());
    // An edge between two faces is met once from each, so a box gives 24 visits. The set keeps one
    // entry for an edge, and the count of twelve in the box test relies on it.
    for (TopExp_Explorer a(forme, TopAbs_EDGE); a.More(); a.Next()) s.aretes.Add(a.Current());
    s.CalculerBoite();
    return s;
}

CFPoint Pt(const CSolideConverti& s, int i) { return s.sommets.Points()[i]; }

// The closedness check of the reply, on this solid's record as the reply carries it.
double VerifierFermeture(const CSolideConverti& s) {
    CConvertisseurCao conv;
    CArchive ar;
    conv.EcrireSolide(ar, s);
    CArchive lecture(ar.Octets());
    const outils::Solide lu = outils::LireSolide(lecture);
    // Nothing left over means that EcrireSolide and LireSolide agree on the length of a record.
    EXPECT_EQ(lecture.Restant(), 0u);
    EXPECT_EQ(lu.NbSommets(), s.sommets.Taille());
    return outils::VerifierFermeture(lu);
}

TEST(ConstruireMaillage, BoxGivesEightVerticesSixNormalsAndAClosedOutwardSurface) {
    CSolideConverti s = Enregistrement(BRepPrimAPI_MakeBox(gp_Pnt(10, 20, 30), 10, 20, 40).Shape());
    EXPECT_NEAR(s.centre[0], 15, 1e-6);
    EXPECT_NEAR(s.centre[1], 30, 1e-6);
    EXPECT_NEAR(s.centre[2], 50, 1e-6);
    ASSERT_TRUE(s.ConstruireMaillage(15, 30, 50));
    // Each of the six faces brings its own four corners, 24 in all, and merging leaves the 8 of
    // the box. Normals are merged in a list of their own, one for each direction.
    EXPECT_EQ(s.sommets.Taille(), 8u);
    EXPECT_EQ(s.normales.Taille(), 6u);
    EXPECT_EQ(s.listesFaces.size(), 6u);
    EXPECT_TRUE(s.faces.IsEmpty());
    EXPECT_TRUE(s.aretes.IsEmpty());
    // Vertices relative to the centre.
    for (const CFPoint& p : s.sommets.Points()) {
        EXPECT_FLOAT_EQ(std::fabs(p.x), 5);
        EXPECT_FLOAT_EQ(std::fabs(p.y), 10);
        EXPECT_FLOAT_EQ(std::fabs(p.z), 20);
    }
    EXPECT_NEAR(VerifierFermeture(s), 10 * 20 * 40, 1e-3);
    // Twelve edges of two points each, joined into chains that use every vertex.
    size_t longueur = 0;
    for (const auto& c : s.chaines) longueur += c.size();
    // A chain of n edges has n + 1 points, so the total is twelve plus the number of chains. Three
    // edges meet at each of the eight corners, so no single chain can cover them all: it takes at
    // least four, which makes 16 points.
    EXPECT_EQ(longueur, 12u + s.chaines.size());
    // Each corner's normal is the outward normal of its face.
    for (const auto& liste : s.listesFaces)
        for (const CTriangleConverti& t : liste)
            for (int c = 0; c < 3; ++c) {
                const CFPoint n = s.normales.Points()[t.normale[c]];
                const CFPoint p = Pt(s, t.sommet[c]);
                // The vertex is relative to the centre, so it points outward itself: on the face
                // at x = 5, the normal (1, 0, 0) with the corner (5, 10, 20) gives 5.
                EXPECT_GT(n.x * p.x + n.y * p.y + n.z * p.z, 0);
            }
}

TEST(ConstruireMaillage, CurvedSolidsCloseAndApproachTheirVolume) {
    const struct {
        const char* nom;
        TopoDS_Shape forme;
        double volume;
    } cas[] = {
        {"cylinder", BRepPrimAPI_MakeCylinder(10, 30).Shape(), M_PI * 100 * 30},
        {"sphere", BRepPrimAPI_MakeSphere(gp_Pnt(5, -5, 100), 20).Shape(), 4.0 / 3 * M_PI * 8000},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        CSolideConverti s = Enregistrement(c.forme, 0.01);
        ASSERT_TRUE(
            s.ConstruireMaillage(float(s.centre[0]), float(s.centre[1]), float(s.centre[2])));
        EXPECT_NEAR(VerifierFermeture(s), c.volume, 0.02 * c.volume);
        // Unit normals, or zero where the surface has none (the poles of the sphere).
        for (const CFPoint& n : s.normales.Points())
            EXPECT_TRUE(std::fabs(n.Norme() - 1.0) < 1e-5 || n.Norme() == 0.0f);
    }
}

TEST(ConstruireMaillage, ReversedFaceGivesOppositeNormalsAndWinding) {
    const TopoDS_Shape boite = BRepPrimAPI_MakeBox(2, 2, 2).Shape();
    BRepMesh_IncrementalMesh(boite, 0.1, true, 0.5, false);
    TopExp_Explorer f(boite, TopAbs_FACE);
    const TopoDS_Shape face = f.Current();
    // The face as the box holds it faces outward; turned over, its normals and winding follow.
    CFPoint normaleBoite;
    // The face as it stands goes first, because the second pass compares its normal with the one
    // kept from the first.
    for (const bool retournee : {false, true}) {
        CSolideConverti s;
        s.faces.Add(retournee ? face.Reversed() : face);
        ASSERT_TRUE(s.ConstruireMaillage(1, 1, 1));
        ASSERT_EQ(s.normales.Taille(), 1u);
        const CFPoint n = s.normales.Points()[0];
        ASSERT_EQ(s.listesFaces.size(), 1u);
        ASSERT_FALSE(s.listesFaces[0].empty());
        for (const CTriangleConverti& t : s.listesFaces[0]) {
            const CFPoint a = Pt(s, t.sommet[0]);
            const CFPoint c = (Pt(s, t.sommet[1]) - a).ProduitVectoriel(Pt(s, t.sommet[2]) - a);
            EXPECT_GT(c.x * n.x + c.y * n.y + c.z * n.z, 0) << "winding follows the normal";
        }
        // Vertices are relative to the box centre: outward means along them.
        const CFPoint p = Pt(s, 0);
        // The face lies 1 away from the centre of a box of side 2, so d is about 1 for the outward
        // normal and -1 for the turned one, whichever vertex comes first.
        const float d = n.x * p.x + n.y * p.y + n.z * p.z;
        if (!retournee) {
            normaleBoite = n;
            EXPECT_GT(d, 0);
        } else {
            EXPECT_LT(d, 0);
            EXPECT_FLOAT_EQ(n.x + normaleBoite.x, 0);
            EXPECT_FLOAT_EQ(n.y + normaleBoite.y, 0);
            EXPECT_FLOAT_EQ(n.z + normaleBoite.z, 0);
        }
    }
}

// The box is never meshed, so its face has no triangles: the face is passed over and the call
// still succeeds.
TEST(ConstruireMaillage, FaceWithoutTriangulationGivesNoList) {
    CSolideConverti s;
    TopExp_Explorer f(BRepPrimAPI_MakeBox(1, 1, 1).Shape(), TopAbs_FACE);
    s.faces.Add(f.Current());
    ASSERT_TRUE(s.ConstruireMaillage(0, 0, 0));
    EXPECT_TRUE(s.listesFaces.empty());
}

TEST(ConstruireMaillage, CurveOnlyEdgeGivesFortyOneSamplesAndAClosedCircleReusesItsStart) {
    const TopoDS_Edge cercle = BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(), 10)).Edge();
    CSolideConverti s;
    // The edge belongs to no face and has not been meshed, so its points are taken from the curve.
    // The 41 samples make 40 steps; the last falls on the first within the tolerance and takes its
    // index, which leaves 40 vertices.
    s.aretes.Add(cercle);
    ASSERT_TRUE(s.ConstruireMaillage(0, 0, 0));
    ASSERT_EQ(s.chaines.size(), 1u);
    EXPECT_EQ(s.chaines[0].size(), 41u);
    EXPECT_EQ(s.sommets.Taille(), 40u);
    EXPECT_EQ(s.chaines[0].front(), s.chaines[0].back());
}

TEST(ConstruireMaillage, MeshBeyondSixteenBitIndicesIsRefusedNotWrapped) {
    const struct {
        int n;
        bool tient;
    } cas[] = {{256, true}, {257, false}};  // 65 536 vertices fit, 66 049 do not
    for (const auto& c : cas) {
        CSolideConverti s;
        s.faces.Add(outils::FaceQuadrillee(c.n));
        EXPECT_EQ(s.ConstruireMaillage(0, 0, 0), c.tient) << c.n;
        if (c.tient) {
            EXPECT_EQ(s.sommets.Taille(), 65536u);
            ASSERT_EQ(s.listesFaces.size(), 1u);
            // A grid of 256 by 256 vertices has 255 by 255 cells of two triangles, 130050 in all.
            EXPECT_EQ(s.listesFaces[0].size(), 2u * 255 * 255);
            uint16_t plusGrand = 0;
            for (const CTriangleConverti& t : s.listesFaces[0])
                for (uint16_t v : t.sommet) plusGrand = std::max(plusGrand, v);
            EXPECT_EQ(plusGrand, 65535);
        } else {
            // A refusal leaves no vertices or lists behind, so a partial mesh cannot be taken for
            // a finished one.
            EXPECT_EQ(s.sommets.Taille(), 0u);
            EXPECT_TRUE(s.listesFaces.empty());
        }
    }
}

}  // namespace
