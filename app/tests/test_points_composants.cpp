// Characteristic points and edges of components against the kernel: every point added, and
// every edge's ends and midpoint, lie on the boundary of the placed solid.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <BRepClass3d_SolidClassifier.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

#include "app/CListPointControle.h"
#include "foundation/Application.h"
#include "foundation/CFormeCAO.h"
#include "foundation/CMaillage.h"
#include "foundation/CTransformation.h"
#include "foundation/FormesPrimitives.h"
#include "model/CComposant.h"
#include "model/GeometrieDessin.h"
#include "platform/tests/OutilsTest.h"

namespace {

using T = CTransformation;

// One shape to test: definir turns a plain component into it, so the same loop can check every
// shape without knowing which one it has.
struct CasForme {
    const char* nom;
    std::function<void(CComposant&)> definir;
    // A box has 8 corners. A solid cylinder has its 2 end centres and 4 points on each rim, 2 + 8
    // = 10, and a hollow one adds the inner rims for 18. A sphere has its centre and 6 poles, 7,
    // and a hollow one 6 inner poles more, 13.
    int pointsAttendus;  // distinct points (merged ones counted once)
};

// The edge test picks shapes by their index in this table, so a new shape belongs at the end; one
// inserted earlier would make those indices point at other shapes.
const CasForme kFormes[] = {
    {"box", [](CComposant& c) { c.DefinirBoite(10, 20, 30, 0, 1); }, 8},
    {"hollow box", [](CComposant& c) { c.DefinirBoite(10, 20, 30, 1, 1); }, 16},
    {"plate", [](CComposant& c) { c.DefinirPlan(40, 30, 2, 1); }, 8},
    {"cylinder X", [](CComposant& c) { c.DefinirCylindre(10, 5, 0, CComposant::CylindreX, 1); },
     10},
    {"hollow cylinder Y",
     [](CComposant& c) { c.DefinirCylindre(12, 6, 1, CComposant::CylindreY, 1); }, 18},
    {"cylinder Z", [](CComposant& c) { c.DefinirCylindre(8, 3, 0, CComposant::CylindreZ, 1); }, 10},
    {"cone X", [](CComposant& c) { c.DefinirCone(20, 6, 3, 0, CComposant::ConeX, 1); }, 10},
    {"hollow cone Z", [](CComposant& c) { c.DefinirCone(20, 6, 4, 1, CComposant::ConeZ, 1); }, 18},
    {"portion Y",
     [](CComposant& c) {
         c.DefinirPortionCylindre(10, 5, 0, 360, 0, CComposant::PortionCylindreY, 1);
     },
     10},
    {"sphere", [](CComposant& c) { c.DefinirSphere(10, 0, 1); }, 7},
    {"hollow sphere", [](CComposant& c) { c.DefinirSphere(10, 2, 1); }, 13},
    {"prism Z",
     [](CComposant& c) {
         c.DefinirTriangle(15, {0, 0, 0}, {10, 0, 0}, {0, 8, 0}, 0, CComposant::PrismeZ, 1);
     },
     6},
    {"hollow prism X",
     [](CComposant& c) {
         c.DefinirTriangle(15, {0, 0, 0}, {0, 10, 0}, {0, 0, 8}, 1, CComposant::PrismeX, 1);
     },
     12},
};

// A structure > region > element > primitive chain, each level placed.
class Modele {
public:
    // Every level has its own rotation or translation, about different axes. A point left in local
    // coordinates, or carried through the levels in the wrong order, would therefore miss the
    // solid.
    Modele() : racine(CComposant::Structure, 0, "r") {
        std::unique_ptr<CComposant> region =
            std::make_unique<CComposant>(CComposant::Region, 0, "g");
        region->InsererTransformation(0, T(T::Translation, 100, -50, 25, 0, 0, 0, 0));
        region->InsererTransformation(1, T(T::Rotation, 0, 0, 1, 0, 0, 0, 30));
        CComposant* g = racine.InsererEnfant(0, region);
        std::unique_ptr<CComposant> element =
            std::make_unique<CComposant>(CComposant::Element, 0, "e");
        element->InsererTransformation(0, T(T::Rotation, 1, 1, 0, 5, 0, 0, 40));
        e = g->InsererEnfant(0, element);
    }
    // Returns a raw pointer to the leaf, which the tree holds; it is valid as long as the Modele
    // lives.
    CComposant* Feuille(const CasForme& f) {
        std::unique_ptr<CComposant> c = std::make_unique<CComposant>(CComposant::Boite, 0, "c");
        f.definir(*c);
        c->InsererTransformation(0, T(T::Translation, 3, 4, -5, 0, 0, 0, 0));
        c->InsererTransformation(1, T(T::Rotation, 0, 1, 0, 0, 0, 0, 70));
        CComposant* feuille = e->InsererEnfant(0, c);
        // Done after the leaf is inserted, so that the matrices of the whole chain include it.
        racine.MettreAJourMatrices();
        return feuille;
    }
    CComposant racine;
    CComposant* e = nullptr;
};

// The shape built with true already carries the component's own placement, so only the matrix of
// its parent is applied; using the component's matrix here would place it twice. The component
// needs a parent, since the pointer is followed without a test.
TopoDS_Shape FormeMonde(CComposant& c) {
    CMatrice parent;
    c.parent->GetMatriceCumulee(parent, -1);
    return AppliquerMatrice(c.ConstruireForme(true), parent);
}

// True when the point is on the surface within 1e-6. Each call overwrites the classifier's state,
// so the state has to be read before the next point is tried.
bool SurLeBord(BRepClass3d_SolidClassifier& classe, const CDPoint& p) {
    classe.Perform(gp_Pnt(p.x, p.y, p.z), 1e-6);
    return classe.State() == TopAbs_ON;
}

}  // namespace

TEST(PointsComposants, EveryCharacteristicPointLiesOnThePlacedSolid) {
    for (const CasForme& f : kFormes) {
        SCOPED_TRACE(f.nom);
        Modele m;
        CComposant* c = m.Feuille(f);
        const TopoDS_Shape forme = FormeMonde(*c);
        // A classifier on a null shape could tell nothing about the points, so the test stops here
        // if the shape was not built.
        ASSERT_FALSE(forme.IsNull());
        BRepClass3d_SolidClassifier classe(forme);
        CListPointControle l;
        ASSERT_TRUE(l.AjouterPointsComposant(c, 0, false));
        EXPECT_EQ(l.nbPoints, f.pointsAttendus);
        // The centre of a sphere is inside it (in the cavity of a shell); a hollow cylinder or cone is an open tube, whose
        // end centres lie in the bore.
        const bool tube =
            c->epaisseur > 0 && (CComposant::EstCylindre(c->type) || CComposant::EstCone(c->type) ||
                                 CComposant::EstPortionCylindre(c->type));
        // The index matters: the centre of a sphere comes first, and the two end centres of a
        // cylinder or cone come before its rim points. These are the points that may lie off the
        // surface.
        for (size_t i = 0; i < l.points.size(); ++i) {
            const CDPoint& p = l.points[i].position;
            EXPECT_TRUE(l.points[i].montre);
            classe.Perform(gp_Pnt(p.x, p.y, p.z), 1e-6);
            if (c->type == CComposant::Sphere && i == 0)
                EXPECT_EQ(classe.State(), c->epaisseur > 0 ? TopAbs_OUT : TopAbs_IN);
            else if (tube && i < 2) EXPECT_EQ(classe.State(), TopAbs_OUT);
            else EXPECT_EQ(classe.State(), TopAbs_ON) << "point " << i;
        }
        // As previews they are all added again, never merged.
        ASSERT_TRUE(l.AjouterPointsComposant(c, 0, true));
        // Shapes with coinciding points may give more previews than distinct points, hence the
        // lower bound. Previews go to their own list, so nbPoints does not change.
        EXPECT_GE(static_cast<int>(l.pointsApercu.size()), f.pointsAttendus);
        EXPECT_EQ(l.nbPoints, f.pointsAttendus);
    }
}

TEST(PointsComposants, EdgesOfBoxesAndPrismsEndAndMeetTheSolid) {
    struct Cas {
        int forme;  // index in kFormes
        int aretes;
    };
    // A box has 12 edges and a prism 3 + 3 + 3 = 9; a hollow shape has as many again on its inner
    // wall, 24 and 18. The first number is the index in kFormes.
    const Cas cas[] = {{0, 12}, {1, 24}, {2, 12}, {11, 9}, {12, 18}};
    for (const Cas& k : cas) {
        const CasForme& f = kFormes[k.forme];
        SCOPED_TRACE(f.nom);
        Modele m;
        CComposant* c = m.Feuille(f);
        BRepClass3d_SolidClassifier classe(FormeMonde(*c));
        CListPointControle l;
        for (int a = 1; a <= k.aretes; ++a) {
            CDPoint p1, p2;
            ASSERT_TRUE(l.PointerComposant(a, p1, p2, c)) << a;
            // Ends on the surface are not enough: a diagonal through the inside of a box also
            // joins two corners, but its midpoint would lie in the material.
            const CDPoint milieu((p1.x + p2.x) / 2, (p1.y + p2.y) / 2, (p1.z + p2.z) / 2);
            // Two equal ends would pass the surface checks without being an edge, so a minimum
            // length is required.
            EXPECT_GT(p1.Difference(p2).Norme(), 0.5) << a;
            for (const CDPoint& p : {p1, p2, milieu})
                EXPECT_TRUE(SurLeBord(classe, p)) << "edge " << a;
        }
        CDPoint p1, p2;
        // Edge numbers run from 1 to the number of edges, so both neighbours of that range are
        // refused. None of these calls adds a point to the list.
        EXPECT_FALSE(l.PointerComposant(k.aretes + 1, p1, p2, c));
        EXPECT_FALSE(l.PointerComposant(0, p1, p2, c));
        EXPECT_EQ(l.nbPoints, 0);
    }
}

TEST(PointsComposants, DocumentedBoxAndConeCases) {
    // These components have no parent and no placement, so the expected coordinates are simply
    // local ones.
    CComposant boite(CComposant::Boite, 0, "b");
    boite.DefinirBoite(10, 20, 30, 1, 1);
    CListPointControle l;
    ASSERT_TRUE(l.AjouterPointsBoite(&boite, false));
    EXPECT_EQ(l.points[0].position, CDPoint(5, 10, 15));
    EXPECT_EQ(l.points[1].position, CDPoint(-5, -10, -15));
    // The 8 outer corners come first, so index 8 is the first inner one. Half of 10, 20, 30 less
    // the wall of 1 gives 4, 9, 14.
    EXPECT_EQ(l.points[8].position, CDPoint(4, 9, 14));
    CDPoint p1, p2;
    ASSERT_TRUE(CListPointControle::AreteBoite(&boite, 1, p1, p2));
    EXPECT_EQ(p1, CDPoint(-5, 10, 15));
    EXPECT_EQ(p2, CDPoint(-5, -10, 15));
    // The last edge number falls on the inner wall, after the 12 outer edges.
    ASSERT_TRUE(CListPointControle::AreteBoite(&boite, 24, p1, p2));
    EXPECT_EQ(p1, CDPoint(-4, -9, -14));
    EXPECT_EQ(p2, CDPoint(-4, -9, 14));

    CComposant cylindre(CComposant::Boite, 0, "c");
    // The component was created as a box; defining it as a cylinder changes its type, on which the
    // choice of points depends.
    cylindre.DefinirCylindre(10, 5, 0, CComposant::CylindreX, 1);
    CListPointControle lc;
    ASSERT_TRUE(lc.AjouterPointsCylindre(&cylindre, false));
    EXPECT_EQ(lc.points[0].position, CDPoint(5, 0, 0));
    EXPECT_EQ(lc.points[1].position, CDPoint(-5, 0, 0));

    // A cone closing on an apex adds the apex once.
    CComposant cone(CComposant::Boite, 0, "k");
    cone.DefinirCone(10, 4, 0, 0, CComposant::ConeZ, 1);
    CListPointControle lk;
    ASSERT_TRUE(lk.AjouterPointsCone(&cone, false));
    // The base gives its centre and 4 rim points, and the closed end a single point: 5 + 1 = 6
    // instead of the usual 10.
    EXPECT_EQ(lk.nbPoints, 6);
    int apex = 0;
    for (const CPointControle& p : lk.points) apex += p.position == CDPoint(0, 0, 5);
    EXPECT_EQ(apex, 1);

    // A sphere whose wall is its radius: the inner poles merge with the centre.
    CComposant sphere(CComposant::Boite, 0, "s");
    sphere.DefinirSphere(10, 10, 1);
    CListPointControle ls;
    ASSERT_TRUE(ls.AjouterPointsSphere(&sphere, false));
    // The inner radius is 10 - 10 = 0, so all 6 inner poles fall on the centre. That leaves 1 + 6
    // = 7 points instead of 13.
    EXPECT_EQ(ls.nbPoints, 7);

    // A click on a curved primitive's edge offers its points and no edge.
    CListPointControle lp;
    // The result tells only whether an edge was found, so false does not mean that nothing
    // happened: the 10 points of the cylinder are now in the list.
    EXPECT_FALSE(lp.PointerComposant(3, p1, p2, &cylindre));
    EXPECT_EQ(lp.nbPoints, 10);
    EXPECT_FALSE(lp.AjouterPointsComposant(nullptr, 0, false));
    CComposant region(CComposant::Region, 0, "g");
    EXPECT_FALSE(lp.AjouterPointsComposant(&region, 0, false));
}

TEST(PointsComposants, DetectorGivesItsWorldPosition) {
    Modele m;
    std::unique_ptr<CComposant> d = std::make_unique<CComposant>(CComposant::Detecteur, 0, "d");
    d->x = 1;
    d->y = 2;
    d->z = 3;
    CComposant* det = m.e->InsererEnfant(0, d);
    CMatrice parent;
    m.e->GetMatriceCumulee(parent, -1);
    CListPointControle l;
    EXPECT_TRUE(l.AjouterPointDetecteur(det, false));
    ASSERT_EQ(l.nbPoints, 1);
    // A detector's x, y, z are coordinates in the frame of its parent, so the parent's matrix
    // alone brings them to world coordinates.
    EXPECT_EQ(l.points[0].position, parent.Transformer(CDPoint(1, 2, 3)));
}

namespace {

// A two-triangle mesh with one edge polyline, as a CAD solid's record holds it.
std::unique_ptr<CMaillage> MaillageEssai() {
    auto m = std::make_unique<CMaillage>();
    m->sommets = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    m->normales = {{0, 0, 1}};
    TriangleMaillage t1, t2;
    const uint16_t c1[3] = {0, 1, 2}, c2[3] = {0, 2, 3};
    for (int i = 0; i < 3; ++i) {
        t1.coins[i].sommet = c1[i];
        t2.coins[i].sommet = c2[i];
    }
    // The second list repeats a triangle on purpose, which makes three triangles spread over two
    // lists of different length.
    m->faces = {{t1, t2}, {t2}};
    m->aretes = {{0, 1, 2}, {2, 3, 0}};
    return m;
}

}  // namespace

TEST(PointsComposants, MeshEdgesAreNumberedAsTheViewDrawsThem) {
    for (bool courbe : {false, true}) {
        SCOPED_TRACE(courbe ? "element of a sphere" : "CAD solid");
        Modele m;
        std::unique_ptr<CComposant> c = std::make_unique<CComposant>(
            courbe ? CComposant::Element : CComposant::SolideCAO, 0, "m");
        if (!c->formeCAO) c->formeCAO = std::make_unique<CFormeCAO>();
        c->formeCAO->maillage = MaillageEssai();
        // The state has to agree with where the mesh is: here it is in memory, so no cache file is
        // needed.
        c->etatMaillage = CComposant::MaillageConstruit;
        c->InsererTransformation(0, T(T::Translation, 0, 0, 7, 0, 0, 0, 0));
        CComposant* mc = m.e->InsererEnfant(0, c);
        if (courbe) {
            std::unique_ptr<CComposant> s =
                std::make_unique<CComposant>(CComposant::Sphere, 0, "s");
            s->DefinirSphere(3, 0, 1);
            mc->InsererEnfant(0, s);
            // The sphere becomes the main child of the element, and this is what makes the element
            // count as curved, so that its edges come from the triangles.
            mc->indexEnfantPrincipal = 0;
        }
        m.racine.MettreAJourMatrices();
        const CMaillage* avant = mc->formeCAO->maillage.get();
        // The expected numbers and ends come from the function that names the segments for
        // drawing, so a click on a drawn segment has to lead back to that same segment.
        const std::vector<SegmentNomme> vus = SegmentsMaillage(*avant, courbe);
        // A curved element gives the sides of 3 triangles, 3 x 3 = 9. A CAD solid gives its
        // polylines, each with 3 vertices and so 2 segments, 2 x 2 = 4.
        ASSERT_EQ(vus.size(), courbe ? 9u : 4u);  // every triangle, the last of each list too
        CMatrice monde;
        mc->GetMatriceCumulee(monde, -1);
        CListPointControle l;
        for (const SegmentNomme& s : vus) {
            CDPoint p1, p2;
            ASSERT_TRUE(l.PointerComposant(s.nom, p1, p2, mc)) << s.nom;
            // The vertices are in the component's own frame, so its cumulative matrix, own
            // placement included, gives the world position.
            EXPECT_EQ(p1, monde.Transformer(s.a));
            EXPECT_EQ(p2, monde.Transformer(s.b));
        }
        CDPoint p1, p2;
        EXPECT_FALSE(l.PointerComposant(static_cast<int>(vus.size()) + 1, p1, p2, mc));
        // The mesh in memory was used as it is, never replaced.
        EXPECT_EQ(mc->formeCAO->maillage.get(), avant);

        // Vertices by kind: points of the polylines, or their segments.
        CListPointControle points, lignes, rien;
        ASSERT_TRUE(points.AjouterPointsMaillage(mc, 0, false));
        // The polylines list 6 vertices, 0 1 2 and 2 3 0, but shared ones merge into 4 points.
        EXPECT_EQ(points.nbPoints, 4);
        ASSERT_TRUE(lignes.AjouterPointsMaillage(mc, 1, false));
        EXPECT_EQ(lignes.nbSegments, 4);
        // An unknown kind is accepted and adds nothing; only the count tells it from a kind that
        // worked.
        ASSERT_TRUE(rien.AjouterPointsMaillage(mc, 5, false));
        EXPECT_EQ(rien.nbPoints, 0);
        EXPECT_EQ(mc->formeCAO->maillage.get(), avant);
    }
}

TEST(PointsComposants, MeshInItsCacheFileIsReadAndReleased) {
    const std::string ancien = dossierTemporaire;
    // This folder is a global that other tests use too, so the old value is kept and put back at
    // the end.
    dossierTemporaire = DossierTestFrais("points_maillage");
    ASSERT_FALSE(dossierTemporaire.empty());
    Modele m;
    std::unique_ptr<CComposant> c = std::make_unique<CComposant>(CComposant::SolideCAO, 0, "m");
    if (!c->formeCAO) c->formeCAO = std::make_unique<CFormeCAO>();
    c->formeCAO->maillage = MaillageEssai();
    ASSERT_TRUE(c->formeCAO->MettreEnCache("step"));
    // Writing the cache also releases the mesh from memory, so the calls below have to read it
    // from the file.
    ASSERT_EQ(c->formeCAO->maillage, nullptr);
    // Set by hand to match: the state tells the component to look for its mesh in the cache.
    c->etatMaillage = CComposant::MaillageEnCache;
    CComposant* mc = m.e->InsererEnfant(0, c);
    m.racine.MettreAJourMatrices();
    CListPointControle l;
    CDPoint p1, p2;
    ASSERT_TRUE(l.PointerComposant(4, p1, p2, mc));
    CMatrice monde;
    mc->GetMatriceCumulee(monde, -1);
    // Edge 4 is the last segment of the second polyline 2 3 0, so it runs from vertex 3 at (0, 10,
    // 0) to vertex 0.
    EXPECT_EQ(p1, monde.Transformer(CDPoint(0, 10, 0)));
    EXPECT_EQ(p2, monde.Transformer(CDPoint(0, 0, 0)));
    ASSERT_TRUE(l.AjouterPointsMaillage(mc, 0, false));
    EXPECT_EQ(l.nbPoints, 4);
    // The mesh is read for the time of a call and released again, so picking on a cached solid
    // leaves no mesh in memory.
    EXPECT_EQ(mc->formeCAO->maillage, nullptr);
    // The file is deleted while dossierTemporaire still names the folder it was written to; the
    // old folder is restored after that.
    mc->formeCAO->SupprimerFichierCache("step");
    dossierTemporaire = ancien;
}
