/*
 * Turns a boundary shape of the geometry kernel into an indexed mesh with 16-bit vertex and normal
 * numbers, then builds search trees over its triangles. Mailler and MaillerLisse are two ways to
 * fill `maillage`: the first takes normals from the surfaces, the second averages the normals of
 * the triangles. The mesh can then leave memory for a cache file named with the object's own key
 * and come back when an index is needed. ConstruireIndex makes one octree over the faces, one
 * octree per face and one flat triangle index, all numbered like the mesh's face lists, so a mesh
 * change calls for a new index. Kernel exceptions raised while meshing become a false result with
 * its text in `erreur_`.
 */
#include "foundation/CFormeCAO.h"
#include "foundation/CartesFormeCAO.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepGProp.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <IMeshData_Status.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Message_ProgressIndicator.hxx>
#include <Geom_Curve.hxx>
#include <Poly_PolygonOnTriangulation.hxx>
#include <Poly_Triangulation.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>

#include "foundation/CConstantes.h"
#include "foundation/CMatrice.h"
#include "foundation/Application.h"
#include "foundation/VIntersecteurMaillage.h"
#include "platform/Archive.h"
#include "platform/Fichiers.h"
#include "foundation/CGrillePoints.h"

namespace {

// Source of the per-object keys: the constructor increments before reading, so keys start at 1,
// and the atomic keeps two threads from drawing the same one. The key goes into the cache file
// names, where a repeated value would make two records overwrite each other.
std::atomic<uint64_t> compteurCles{0};

const char* kTropDePoints = "the mesh needs more than 65,536 vertices or normals";

// Mesh coordinates are held in single precision, so points that differ only beyond float
// resolution become the same point here.
CFPoint Simple(const gp_Pnt& p) {
    return CFPoint(static_cast<float>(p.X()), static_cast<float>(p.Y()), static_cast<float>(p.Z()));
}

// Expects corners seeded the wrong way round (a huge minimum, a huge negative maximum), so that
// the first point replaces both. A NaN coordinate fails both comparisons and leaves the box as it
// was.
void Elargir(CFPoint& bmin, CFPoint& bmax, const CFPoint& p) {
    bmin = CFPoint(std::min(bmin.x, p.x), std::min(bmin.y, p.y), std::min(bmin.z, p.z));
    bmax = CFPoint(std::max(bmax.x, p.x), std::max(bmax.y, p.y), std::max(bmax.z, p.z));
}

// Points of an edge's polyline: its polygon on a triangulation, else 41 samples of its 3D curve;
// nothing for a degenerated edge or one without either.
std::vector<CFPoint> PointsArete(const TopoDS_Edge& arete) {
    std::vector<CFPoint> points;
    // A degenerated edge, such as the pole of a sphere, collapses to one point and has no line to
    // draw.
    if (BRep_Tool::Degenerated(arete)) return points;
    Handle(Poly_PolygonOnTriangulation) polygone;
    Handle(Poly_Triangulation) tri;
    TopLoc_Location loc;
    BRep_Tool::PolygonOnTriangulation(arete, polygone, tri, loc);
    if (polygone.IsNull() || tri.IsNull()) {
        double premier = 0.0, dernier = 0.0;
        Handle(Geom_Curve) courbe = BRep_Tool::Curve(arete, premier, dernier);
        if (courbe.IsNull()) return points;
        // Both ends are included: with parameters from 0 to 2 the step is 0.05, and k = 40 gives
        // exactly the last parameter.
        for (int k = 0; k <= 40; ++k)
            points.push_back(Simple(courbe->Value(premier + (dernier - premier) * k / 40.0)));
        return points;
    }
    // Triangulation nodes are stored in the face's local frame; without this transformation the
    // edges of a moved part would be drawn at the part's original place.
    const gp_Trsf t = loc.Transformation();
    for (int j = 1; j <= polygone->NbNodes(); ++j) {
        const int noeud = polygone->Node(j);
        // Nodes are numbered from 1. One outside the triangulation is dropped and the polyline
        // goes on with the next.
        if (noeud < 1 || noeud > tri->NbNodes()) continue;
        points.push_back(Simple(tri->Node(noeud).Transformed(t)));
    }
    return points;
}

// Must be asked before an index is narrowed to uint16_t: the cast wraps silently, so 65,536 would
// become 0 and point at the wrong vertex.
bool IndiceValide(int i) { return i >= 0 && size_t(i) < CMaillage::kIndicesMax; }

}  // namespace

CFormeCAO::CFormeCAO()
    : maillage(std::make_unique<CMaillage>()),
      cartes(std::make_unique<Cartes>()),
      cle_(++compteurCles) {}

CFormeCAO::~CFormeCAO() {
    maillage.reset();
    boitesFacesMin.clear();
    boitesFacesMax.clear();
    LibererOctrees();
    cartes->faces.Clear();
    cartes->aretes.Clear();
}

// ---------------------------------------------------------------------------------------------
// Meshing

double CFormeCAO::DeflexionPlancher(const TopoDS_Shape& forme) {
    if (forme.IsNull()) return 0.0;
    Bnd_Box boite;
    // The last argument lets the box use a triangulation already on the shape, so the result can
    // differ slightly before and after meshing.
    BRepBndLib::Add(forme, boite, Standard_True);
    if (boite.IsVoid()) return 0.0;
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    boite.Get(x0, y0, z0, x1, y1, z1);
    // One hundred-thousandth of the box diagonal: a box of 30 x 40 x 0 has a diagonal of 50 and
    // gives 0.0005. A null shape or an empty box has answered 0 above.
    return 1e-5 * std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0) + (z1 - z0) * (z1 - z0));
}

bool CFormeCAO::Trianguler(const TopoDS_Shape& forme, double& deflection) {
    return Trianguler(forme, deflection, Handle(Message_ProgressIndicator)());
}

bool CFormeCAO::Trianguler(const TopoDS_Shape& forme, double& deflection,
                           const Handle(Message_ProgressIndicator) & indicateur) {
    // The mesher keeps an existing triangulation that already meets the deflection asked for, so
    // an old finer mesh would survive a request for a coarser one if it were not removed first. It
    // also makes the box below come from the geometry.
    BRepTools::Clean(forme);
    Bnd_Box boite;
    BRepBndLib::Add(forme, boite, Standard_True);
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    if (!boite.IsVoid()) boite.Get(x0, y0, z0, x1, y1, z1);
    // Exactly -1 asks for an automatic value, a thousandth of the diagonal and at least 1e-7,
    // which the caller gets back through the reference. A box of 30 x 40 x 120 has a diagonal of
    // 130 and gives 0.13.
    if (deflection == -1.0) {
        const double d =
            std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0) + (z1 - z0) * (z1 - z0));
        deflection = std::max(0.001 * d, 1e-7);
    }
    // The shape's box and centre are recorded before the deflection is checked, so they change
    // even when the call then fails. An empty box leaves them at zero.
    boiteMinForme[0] = std::min(x0, x1);
    boiteMinForme[1] = std::min(y0, y1);
    boiteMinForme[2] = std::min(z0, z1);
    boiteMaxForme[0] = std::max(x0, x1);
    boiteMaxForme[1] = std::max(y0, y1);
    boiteMaxForme[2] = std::max(z0, z1);
    for (int i = 0; i < 3; ++i) centreForme[i] = (boiteMinForme[i] + boiteMaxForme[i]) / 2;
    // Written as a negation so that NaN is refused along with zero and the negative values other
    // than -1.
    if (!(deflection > 0.0)) {
        erreur_ = "the deflection must be positive";
        return false;
    }
    if (!indicateur.IsNull()) {
        // Same settings as the plain call further down (absolute deflection, 0.5 radian, one
        // thread); change both together, or the mesh will depend on whether progress is shown.
        IMeshTools_Parameters parametres;
        parametres.Deflection = deflection;
        parametres.Angle = 0.5;
        parametres.Relative = Standard_False;
        parametres.InParallel = Standard_False;
        const Message_ProgressRange portee = Message_ProgressIndicator::Start(indicateur);
        BRepMesh_IncrementalMesh mesher(forme, parametres, portee);
        // Tested before IsDone so that a stop by the user is reported as such and not as a kernel
        // failure.
        if ((mesher.GetStatusFlags() & IMeshData_UserBreak) != 0 || portee.UserBreak()) {
            erreur_ = "meshing stopped";
            return false;
        }
        if (!mesher.IsDone()) {
            erreur_ = "the geometry kernel could not mesh the shape";
            return false;
        }
        return true;
    }
    BRepMesh_IncrementalMesh mesher(forme, deflection, Standard_False, 0.5, Standard_False);
    if (!mesher.IsDone()) {
        erreur_ = "the geometry kernel could not mesh the shape";
        return false;
    }
    return true;
}

bool CFormeCAO::ExtraireArete(int index, CGrillePoints& grilleSommets) {
    const std::vector<CFPoint> points = PointsArete(TopoDS::Edge(cartes->aretes(index)));
    // An edge without points is no error and adds no line, so positions in maillage->aretes need
    // not follow the numbers of the edge map, which start at 1.
    if (points.empty()) return true;
    std::vector<uint16_t> ligne;
    ligne.reserve(points.size());
    for (const CFPoint& p : points) {
        // The same grid serves the faces, so edge lines and triangles refer to one common vertex
        // list.
        const int i = grilleSommets.IndicePoint(p);
        if (!IndiceValide(i)) {
            erreur_ = kTropDePoints;
            return false;
        }
        ligne.push_back(static_cast<uint16_t>(i));
    }
    maillage->aretes.push_back(std::move(ligne));
    return true;
}

bool CFormeCAO::ExtraireFace(int index, CGrillePoints& grilleSommets,
                             CGrillePoints& grilleNormales) {
    const TopoDS_Face face = TopoDS::Face(cartes->faces(index));
    TopLoc_Location loc;
    const Handle(Poly_Triangulation)& tri = BRep_Tool::Triangulation(face, loc);
    // A face the mesher left without a triangulation is skipped and adds no list or box. Face
    // positions in the mesh can therefore lag behind the map: if face 2 of 3 is skipped, map face
    // 3 becomes list 1 (counted from 0).
    if (tri.IsNull()) return true;
    const int n = tri->NbTriangles();
    if (n <= 0) {
        erreur_ = "a face was triangulated without triangles";
        return false;
    }
    BRepGProp_Face proprietes(face);
    const bool uv = tri->HasUVNodes();
    const gp_Trsf t = loc.Transformation();
    // The triangulation follows the surface, not the face's orientation; for these two
    // orientations each triangle must be turned over.
    const bool inverse =
        face.Orientation() == TopAbs_REVERSED || face.Orientation() == TopAbs_INTERNAL;
    nbTriangles += n;
    CFPoint bmin(1e10f, 1e10f, 1e10f), bmax(-1e10f, -1e10f, -1e10f);
    std::vector<TriangleMaillage> liste;
    liste.reserve(size_t(n));
    for (int k = 1; k <= n; ++k) {
        int noeuds[3];
        tri->Triangle(k).Get(noeuds[0], noeuds[1], noeuds[2]);
        // Exchanging the first and third node reverses the winding: 4, 7, 9 becomes 9, 7, 4. The
        // normals below are then computed for the corners in the new order.
        if (inverse) std::swap(noeuds[0], noeuds[2]);
        CFPoint sommets[3];
        // These start as zero vectors and stay so when the triangulation has no surface
        // parameters, which is what triggers the fallback on the triangle's normal.
        gp_Vec normales[3];
        for (int c = 0; c < 3; ++c) {
            // Caught in Mailler, which turns it into an error text and a false result.
            if (noeuds[c] < 1 || noeuds[c] > tri->NbNodes())
                throw Standard_Failure("triangulation node out of range");
            sommets[c] = Simple(tri->Node(noeuds[c]).Transformed(t));
            Elargir(bmin, bmax, sommets[c]);
            if (uv) {
                const gp_Pnt2d p = tri->UVNode(noeuds[c]);
                gp_Pnt surface;
                proprietes.Normal(p.X(), p.Y(), surface, normales[c]);
            }
        }
        // Where the surface gives no normal (a pole, a face without parameters), the normal of the
        // triangle as wound, which points outward.
        const gp_Vec e1(sommets[1].x - sommets[0].x, sommets[1].y - sommets[0].y,
                        sommets[1].z - sommets[0].z);
        const gp_Vec e2(sommets[2].x - sommets[0].x, sommets[2].y - sommets[0].y,
                        sommets[2].z - sommets[0].z);
        // With corners (0,0,0), (1,0,0) and (0,1,0) this gives (0,0,1). Its length is twice the
        // triangle's area, so it is zero for aligned corners.
        const gp_Vec geometrique = e1.Crossed(e2);
        TriangleMaillage triangle;
        for (int c = 0; c < 3; ++c) {
            gp_Vec v = normales[c];
            if (v.Magnitude() <= 1e-12) v = geometrique;
            // When the fallback is zero too, the corner takes a default CFPoint as its normal
            // instead of dividing by zero.
            const double l = v.Magnitude();
            const CFPoint normale =
                l > 0.0 ? CFPoint(float(v.X() / l), float(v.Y() / l), float(v.Z() / l)) : CFPoint();
            // Vertex and normal are numbered separately for each corner, so two faces meeting at a
            // sharp edge share the vertices while each keeps its own normals.
            const int is = grilleSommets.IndicePoint(sommets[c]);
            const int in = grilleNormales.IndicePoint(normale);
            if (!IndiceValide(is) || !IndiceValide(in)) {
                erreur_ = kTropDePoints;
                return false;
            }
            triangle.coins[c].sommet = static_cast<uint16_t>(is);
            triangle.coins[c].normale = static_cast<uint16_t>(in);
        }
        triangle.marqueur = -1;
        liste.push_back(triangle);
    }
    // The face list and its two box corners are pushed together, at the end, so that one number
    // finds all three; a face that fails earlier adds none of them.
    maillage->faces.push_back(std::move(liste));
    boitesFacesMin.push_back(bmin);
    boitesFacesMax.push_back(bmax);
    Elargir(boiteMinMaillage, boiteMaxMaillage, bmin);
    Elargir(boiteMinMaillage, boiteMaxMaillage, bmax);
    return true;
}

bool CFormeCAO::Mailler(const TopoDS_Shape& forme, double& deflection) {
    return Mailler(forme, deflection, Handle(Message_ProgressIndicator)());
}

bool CFormeCAO::Mailler(const TopoDS_Shape& forme, double& deflection,
                        const Handle(Message_ProgressIndicator) & indicateur) {
    erreur_.clear();
    boitesFacesMin.clear();
    boitesFacesMax.clear();
    // The mesh is gone from memory after MettreEnCache, so a record that was cached needs a new
    // one here.
    if (!maillage) maillage = std::make_unique<CMaillage>();
    bool resultat = false;
    try {
        if (forme.IsNull()) {
            erreur_ = "no shape to mesh";
        } else if (Trianguler(forme, deflection, indicateur)) {
            for (TopExp_Explorer ex(forme, TopAbs_FACE); ex.More(); ex.Next()) {
                // A face shared by two solids is extracted once, with the orientation met first;
                // its edges were already collected at that first meeting.
                if (cartes->faces.Contains(ex.Current())) continue;
                cartes->faces.Add(ex.Current());
                for (TopExp_Explorer ea(ex.Current(), TopAbs_EDGE); ea.More(); ea.Next())
                    if (!cartes->aretes.Contains(ea.Current())) cartes->aretes.Add(ea.Current());
            }
            nbTriangles = 0;
            Bnd_Box boite;
            // Measured again now that the shape carries its triangulation: the vertex grid has to
            // cover the mesh, and mesh nodes are what it will receive.
            BRepBndLib::Add(forme, boite, Standard_True);
            double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
            if (!boite.IsVoid()) boite.Get(x0, y0, z0, x1, y1, z1);
            CGrillePoints grilleSommets, grilleNormales;
            grilleSommets.Construire(&maillage->sommets, CFPoint(float(x0), float(y0), float(z0)),
                                     CFPoint(float(x1), float(y1), float(z1)), 5000);
            // Components of a unit normal lie between -1 and 1; the extra 0.01 keeps rounded
            // values such as 1.0000001 inside the grid.
            grilleNormales.Construire(&maillage->normales, CFPoint(-1.01f, -1.01f, -1.01f),
                                      CFPoint(1.01f, 1.01f, 1.01f), 10000);
            resultat = true;
            // `resultat` in the loop condition stops at the first failure, which also prevents the
            // faces from being started after a failed edge.
            for (int i = 1; i <= cartes->aretes.Extent() && resultat; ++i)
                resultat = ExtraireArete(i, grilleSommets);
            boiteMinMaillage = CFPoint(1e10f, 1e10f, 1e10f);
            boiteMaxMaillage = CFPoint(-1e10f, -1e10f, -1e10f);
            for (int i = 1; i <= cartes->faces.Extent() && resultat; ++i)
                resultat = ExtraireFace(i, grilleSommets, grilleNormales);
        }
    } catch (const Standard_Failure& f) {
        erreur_ = std::string("geometry kernel failure while meshing: ") + f.GetMessageString();
        resultat = false;
    }
    // The maps only serve one meshing. Clearing them on success and failure alike drops their
    // references to the shape and lets the next call number from 1 again.
    cartes->aretes.Clear();
    cartes->faces.Clear();
    return resultat;
}

// ---------------------------------------------------------------------------------------------
// Smoothed meshing

namespace {

// First point of the list within 1e-5 of (x, y, z) on every coordinate (bounds formed in single
// precision, compared in double precision), -1 when none.
int PremierProche(const std::vector<CFPoint>& liste, double x, double y, double z) {
    // For a stored 1.0 the accepted range is 0.99999 to 1.00001. Because the bounds are floats,
    // the tolerance fades with size: near 1000 neighbouring floats are about 6e-5 apart, both
    // bounds round back to the value itself and only an equal coordinate matches.
    const float tol = 1e-5f;
    auto proche = [tol](float s, double v) { return double(s - tol) <= v && v <= double(s + tol); };
    // A plain scan from the start: when several points are within tolerance the lowest index wins,
    // and the time grows with the list.
    for (size_t i = 0; i < liste.size(); ++i)
        if (proche(liste[i].x, x) && proche(liste[i].y, y) && proche(liste[i].z, z)) return int(i);
    return -1;
}

}  // namespace

int CFormeCAO::ChercherSommet(const CFPoint& p) const {
    return maillage ? PremierProche(maillage->sommets, p.x, p.y, p.z) : -1;
}

int CFormeCAO::ChercherNormale(const Vecteur& v) const {
    return maillage ? PremierProche(maillage->normales, v.x, v.y, v.z) : -1;
}

bool CFormeCAO::MaillerLisse(const TopoDS_Shape& forme, double deflection) {
    erreur_.clear();
    maillage = std::make_unique<CMaillage>();
    boitesFacesMin.clear();
    boitesFacesMax.clear();
    try {
        // The deflection is passed by value and has no automatic setting here: the -1 that
        // Trianguler accepts is refused.
        if (forme.IsNull() || !(deflection > 0.0)) {
            erreur_ = "no shape or no positive deflection";
            return false;
        }
        BRepTools::Clean(forme);
        BRepMesh_IncrementalMesh mesher(forme, deflection, Standard_False, 0.5, Standard_False);
        if (!mesher.IsDone()) {
            erreur_ = "the geometry kernel could not mesh the shape";
            return false;
        }
        const CConstantes constantes;
        CMaillage& m = *maillage;
        // Per vertex: the angle-weighted normal sum and the unit normals of its triangles in order.
        std::vector<Vecteur> cumul;
        std::vector<std::vector<Vecteur>> normalesSommet;
        std::vector<std::vector<Vecteur>> normalesTriangles;  // per face list
        TopTools_IndexedMapOfShape aretes;
        CFPoint mmin(1e10f, 1e10f, 1e10f), mmax(-1e10f, -1e10f, -1e10f);
        nbTriangles = 0;

        // Looks the point up and appends it when no vertex is near enough, so triangles of
        // neighbouring faces end up on common vertices. That sharing is what lets normals be
        // averaged across a face boundary.
        auto indiceSommet = [&](const CFPoint& p) {
            int i = ChercherSommet(p);
            if (i < 0) {
                i = int(m.sommets.size());
                m.sommets.push_back(p);
            }
            return i;
        };

        for (TopExp_Explorer ex(forme, TopAbs_FACE); ex.More(); ex.Next()) {
            const TopoDS_Face face = TopoDS::Face(ex.Current());
            TopLoc_Location loc;
            const Handle(Poly_Triangulation)& tri = BRep_Tool::Triangulation(face, loc);
            if (!tri.IsNull()) {
                const gp_Trsf t = loc.Transformation();
                const bool inverse =
                    face.Orientation() == TopAbs_REVERSED || face.Orientation() == TopAbs_INTERNAL;
                std::vector<TriangleMaillage> liste;
                std::vector<Vecteur> nTri;
                CFPoint bmin(1e10f, 1e10f, 1e10f), bmax(-1e10f, -1e10f, -1e10f);
                for (int k = 1; k <= tri->NbTriangles(); ++k) {
                    int noeuds[3];
                    tri->Triangle(k).Get(noeuds[0], noeuds[1], noeuds[2]);
                    if (inverse) std::swap(noeuds[0], noeuds[2]);
                    CFPoint p[3];
                    for (int c = 0; c < 3; ++c) {
                        if (noeuds[c] < 1 || noeuds[c] > tri->NbNodes())
                            throw Standard_Failure("triangulation node out of range");
                        p[c] = Simple(loc.IsIdentity() ? tri->Node(noeuds[c])
                                                       : tri->Node(noeuds[c]).Transformed(t));
                        Elargir(bmin, bmax, p[c]);
                    }
                    // Unit vector from b towards a. Each coordinate is widened to double before
                    // the subtraction, so short sides lose no further precision.
                    auto unite = [](const CFPoint& a, const CFPoint& b) {
                        Vecteur v(double(a.x) - b.x, double(a.y) - b.y, double(a.z) - b.z);
                        v.Normaliser();
                        return v;
                    };
                    const Vecteur u12 = unite(p[0], p[1]), u13 = unite(p[0], p[2]),
                                  u21 = unite(p[1], p[0]);
                    const Vecteur u23 = unite(p[1], p[2]), u31 = unite(p[2], p[0]),
                                  u32 = unite(p[2], p[1]);
                    // Both vectors point towards corner 0, and the two reversed signs cancel in
                    // the product: the result is the normal of the triangle as wound, the same as
                    // with vectors leaving corner 0.
                    Vecteur normale = u12.ProduitVectoriel(u13);
                    normale.Normaliser();
                    auto angle = [](const Vecteur& a, const Vecteur& b) {
                        // Rounding can bring the product of two unit vectors slightly above 1,
                        // where acos returns NaN; the clamp turns that into an angle of 0.
                        return std::acos(std::max(-1.0, std::min(1.0, a.ProduitScalaire(b))));
                    };
                    const double angles[3] = {angle(u12, u13), angle(u21, u23), angle(u31, u32)};
                    TriangleMaillage triangle;
                    for (int c = 0; c < 3; ++c) {
                        const int v = indiceSommet(p[c]);
                        if (!IndiceValide(v)) {
                            erreur_ = kTropDePoints;
                            return false;
                        }
                        // The per-vertex arrays grow with the vertex list, so index v means the
                        // same vertex in all of them.
                        if (size_t(v) >= cumul.size()) {
                            cumul.resize(size_t(v) + 1);
                            normalesSommet.resize(size_t(v) + 1);
                        }
                        // Weighting by the corner angle makes the sum independent of how a flat
                        // face was cut: two triangles with 45 degrees each at the vertex count as
                        // much as one with 90. The common divisor does not change the direction,
                        // and the sum is normalised before it is stored.
                        cumul[v] = cumul[v] + normale * (angles[c] / constantes.deuxPi);
                        normalesSommet[v].push_back(normale);
                        triangle.coins[c].sommet = static_cast<uint16_t>(v);
                    }
                    triangle.marqueur = -1;
                    liste.push_back(triangle);
                    nTri.push_back(normale);
                }
                nbTriangles += int(liste.size());
                m.faces.push_back(std::move(liste));
                // Kept in step with m.faces, so that [f][t] finds a triangle's own normal in the
                // second pass.
                normalesTriangles.push_back(std::move(nTri));
                boitesFacesMin.push_back(bmin);
                boitesFacesMax.push_back(bmax);
                Elargir(mmin, mmax, bmin);
                Elargir(mmin, mmax, bmax);
            }
            for (TopExp_Explorer ea(face, TopAbs_EDGE); ea.More(); ea.Next())
                if (!aretes.Contains(ea.Current())) aretes.Add(ea.Current());
        }

        // 72 degrees: a larger turn between two successive normals makes the vertex a sharp one.
        const double seuil = constantes.pi * 2 / 5;
        std::vector<char> vif(cumul.size(), 0);
        for (size_t v = 0; v < normalesSommet.size(); ++v) {
            const auto& l = normalesSommet[v];
            // Only normals that follow each other in the order of arrival are compared. Two
            // normals 90 degrees apart mark the vertex; normals at 0, 40 and 80 degrees do not,
            // since each step is 40.
            for (size_t j = 0; j + 1 < l.size() && !vif[v]; ++j)
                if (std::acos(std::max(-1.0, std::min(1.0, l[j].ProduitScalaire(l[j + 1])))) >
                    seuil)
                    vif[v] = 1;
        }
        for (size_t f = 0; f < m.faces.size(); ++f) {
            for (size_t t = 0; t < m.faces[f].size(); ++t) {
                for (CoinMaillage& coin : m.faces[f][t].coins) {
                    // At a sharp vertex each triangle keeps its own flat normal, elsewhere the
                    // averaged one gives the smooth look. A degenerate triangle has no usable
                    // normal, so it falls back on the average. This needs the complete sums, hence
                    // a second pass after all faces.
                    Vecteur n = vif[coin.sommet] ? normalesTriangles[f][t] : cumul[coin.sommet];
                    if (n.Norme() <= 1e-12) n = cumul[coin.sommet];
                    n.Normaliser();
                    int i = ChercherNormale(n);
                    if (i < 0) {
                        i = int(m.normales.size());
                        m.normales.push_back(CFPoint(float(n.x), float(n.y), float(n.z)));
                    }
                    if (!IndiceValide(i)) {
                        erreur_ = kTropDePoints;
                        return false;
                    }
                    coin.normale = static_cast<uint16_t>(i);
                }
            }
        }

        // Edge points normally find the vertices left by the faces; one that does not is appended
        // to the vertex list. Such a vertex has no entry in the normal arrays, which no triangle
        // asks for since the corners are already set.
        for (int i = 1; i <= aretes.Extent(); ++i) {
            const std::vector<CFPoint> points = PointsArete(TopoDS::Edge(aretes(i)));
            if (points.empty()) continue;
            std::vector<uint16_t> ligne;
            for (const CFPoint& p : points) {
                const int v = indiceSommet(p);
                if (!IndiceValide(v)) {
                    erreur_ = kTropDePoints;
                    return false;
                }
                ligne.push_back(static_cast<uint16_t>(v));
            }
            m.aretes.push_back(std::move(ligne));
        }
        // The mesh box is written only once everything has succeeded; after a failure the members
        // keep their earlier values.
        boiteMinMaillage = mmin;
        boiteMaxMaillage = mmax;
        return true;
    } catch (const Standard_Failure& f) {
        erreur_ = std::string("geometry kernel failure while meshing: ") + f.GetMessageString();
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Display helpers

std::vector<std::vector<CFPoint>> CFormeCAO::LignesAretes(bool contours) const {
    std::vector<std::vector<CFPoint>> lignes;
    if (!maillage) return lignes;
    const auto& s = maillage->sommets;
    // An index outside the vertex list gives a default point instead of reading beyond the list.
    auto point = [&](uint16_t i) { return i < s.size() ? s[i] : CFPoint(); };
    // With `contours` each triangle gives a closed line of four points, the first corner repeated;
    // a side shared by two triangles is thus listed twice. Otherwise the lines are the polylines
    // of the shape's edges.
    if (contours) {
        for (const auto& f : maillage->faces)
            for (const auto& t : f)
                lignes.push_back({point(t.coins[0].sommet), point(t.coins[1].sommet),
                                  point(t.coins[2].sommet), point(t.coins[0].sommet)});
    } else {
        for (const auto& a : maillage->aretes) {
            std::vector<CFPoint> ligne;
            for (uint16_t i : a) ligne.push_back(point(i));
            lignes.push_back(std::move(ligne));
        }
    }
    return lignes;
}

// ---------------------------------------------------------------------------------------------
// Shape from the mesh, copy, memory

TopoDS_Shape CFormeCAO::FormeDepuisMaillage() const {
    if (!maillage) return TopoDS_Shape();
    try {
        BRep_Builder builder;
        TopoDS_Shell coque;
        builder.MakeShell(coque);
        // Two triangle sides within 1e-6 of each other are joined into one edge.
        BRepBuilderAPI_Sewing couture(1e-6, Standard_True, Standard_True, Standard_True,
                                      Standard_False);
        const auto& s = maillage->sommets;
        for (const auto& f : maillage->faces) {
            for (const auto& t : f) {
                gp_Pnt p[3];
                for (int c = 0; c < 3; ++c) {
                    // at() throws for an index outside the vertex list; the handler below then
                    // answers a null shape, as for a kernel failure.
                    const CFPoint& q = s.at(t.coins[c].sommet);
                    p[c] = gp_Pnt(q.x, q.y, q.z);
                }
                // Coinciding or aligned corners make no face.
                if (gp_Vec(p[0], p[1]).Crossed(gp_Vec(p[0], p[2])).Magnitude() <= 1e-12) continue;
                BRepBuilderAPI_MakePolygon polygone(p[0], p[1], p[2], Standard_True);
                if (!polygone.IsDone()) continue;
                BRepBuilderAPI_MakeFace face(polygone.Wire(), Standard_False);
                if (!face.IsDone()) continue;
                builder.Add(coque, face.Face());
            }
        }
        // Up to here the shell is only a container: every triangle was built with edges of its
        // own, and neighbours become connected only through the sewing.
        couture.Add(coque);
        couture.Perform();
        TopoDS_Shape cousu = couture.SewedShape();
        if (cousu.IsNull()) return cousu;
        // The triangles' faces follow their winding, outward: a closed result has a positive volume.
        GProp_GProps props;
        BRepGProp::VolumeProperties(cousu, props);
        if (props.Mass() < 0.0) cousu.Reverse();
        return cousu;
    } catch (const Standard_Failure&) {
        return TopoDS_Shape();
    } catch (const std::out_of_range&) {
        return TopoDS_Shape();
    }
}

void CFormeCAO::Copier(const CFormeCAO& source) {
    // Without this test a self-copy would free its own octrees below before reading them.
    if (&source == this) return;
    // Display lists are not shared: a copy compiles its own on its first drawing, so that
    // re-meshing either record never deletes lists the other still draws.
    for (int i = 0; i < 3; ++i) {
        boiteMinForme[i] = source.boiteMinForme[i];
        boiteMaxForme[i] = source.boiteMaxForme[i];
        centreForme[i] = source.centreForme[i];
    }
    // The key `cle_` is left alone: the copy keeps its own cache file names, and
    // CopierFichierCache is there to duplicate the file itself.
    numero = source.numero;
    boitesFacesMax = source.boitesFacesMax;
    boitesFacesMin = source.boitesFacesMin;
    if (source.maillage) {
        if (!maillage) maillage = std::make_unique<CMaillage>();
        *maillage = *source.maillage;
    }
    // Has to come before the loop, which appends: trees left from an earlier index would shift the
    // numbers of the new ones.
    LibererOctrees();
    if (source.octree) octree = std::make_unique<COctree>(*source.octree);
    // A null entry is copied as null so that position f still belongs to face f.
    for (const auto& o : source.octreesFaces)
        octreesFaces.push_back(o ? std::make_unique<COctree>(*o) : nullptr);
    matriceIndex = source.matriceIndex;  // the frame the octrees were built in
    bvhTriangles = source.bvhTriangles;
    inverseDe_ = source.inverseDe_;
    inverse_ = source.inverse_;
    inverseValide_ = source.inverseValide_;
}

int CFormeCAO::TailleMemoire() const {
    // The face and edge maps counted in the record, as when it held them itself.
    long long taille = sizeof(CFormeCAO) - sizeof(cartes) + sizeof(Cartes) +
                       sizeof(CFPoint) * (boitesFacesMin.size() + boitesFacesMax.size());
    if (maillage) {
        taille += sizeof(CFPoint) * (maillage->sommets.size() + maillage->normales.size() + 3);
        for (const auto& a : maillage->aretes)
            taille += 2 * a.size() + sizeof(std::vector<uint16_t>);
        for (const auto& f : maillage->faces)
            taille += f.size() * sizeof(TriangleMaillage) + sizeof(f);
    }
    if (octree) taille += octree->TailleMemoire();
    for (const auto& o : octreesFaces)
        if (o) taille += o->TailleMemoire();
    // Summed in 64 bits and capped at the largest int: 3,000,000,000 bytes are reported as
    // 2,147,483,647 rather than wrapping to a negative size.
    return int(std::min<long long>(taille, 0x7FFFFFFF));
}

// ---------------------------------------------------------------------------------------------
// Cache files

std::string CFormeCAO::CheminCache(const std::string& prefixe) const {
    // Prefix and key are joined first: "piece" and key 7 give "piece-7". Every cache method goes
    // through here, so writing, reading, copying and deleting agree on the name.
    return CMaillage::CheminFichierTemp(prefixe + "-" + std::to_string(cle_), identifiantCache);
}

bool CFormeCAO::MettreEnCache(const std::string& prefixe) {
    erreur_.clear();
    if (!maillage) {
        erreur_ = "no mesh in memory";
        return false;
    }
    if (!maillage->EcrireFichier(CheminCache(prefixe))) {
        // A failed write has two causes: a mesh that is not valid is reported as too many points,
        // anything else as a file error.
        erreur_ = maillage->EstValide() ? "the mesh cache file cannot be written" : kTropDePoints;
        return false;
    }
    // Freed only after the file was written, so a failed write does not lose the mesh. Afterwards
    // `maillage` is null until RechargerMaillage or a new meshing.
    maillage.reset();
    return true;
}

int CFormeCAO::RechargerMaillage(const std::string& prefixe) {
    auto m = std::make_unique<CMaillage>();
    const int n = m->LireFichier(CheminCache(prefixe));
    // The mesh in memory is replaced whatever the reading answered, so `maillage` is never null
    // afterwards, even if the file could not be read.
    maillage = std::move(m);
    return n;
}

bool CFormeCAO::CopierFichierCache(const CFormeCAO& source, const std::string& prefixe) const {
    std::vector<uint8_t> octets;
    // Works on the bytes of the file, so neither record needs its mesh in memory.
    if (!LireFichier(source.CheminCache(prefixe), octets)) return false;
    return EcrireFichierAtomique(CheminCache(prefixe), octets);
}

void CFormeCAO::SupprimerFichierCache(const std::string& prefixe) const {
    SupprimerFichier(CheminCache(prefixe));
}

// ---------------------------------------------------------------------------------------------
// Triangle index

void CFormeCAO::LibererOctrees() {
    if (octree) octree->Vider();
    octree.reset();
    for (auto& o : octreesFaces)
        if (o) o->Vider();
    // Swapping with an empty vector also gives back the storage, which clear() would keep.
    std::vector<std::unique_ptr<COctree>>().swap(octreesFaces);
    bvhTriangles.Vider();
}

bool CFormeCAO::PreparerMaillageIndex(int etatMaillage, const std::string& prefixe) {
    // State 0 means the mesh is in its cache file and must be read back. A negative answer counts
    // as 0 triangles and the call still succeeds, with an index to be built on whatever mesh was
    // loaded. For other states the mesh must already be in memory.
    if (etatMaillage == 0) {
        nbTriangles = std::max(RechargerMaillage(prefixe), 0);
        return true;
    }
    return maillage != nullptr;
}

void CFormeCAO::ConstruireIndex(const CMatrice* matrice, int profondeurMax, CDPoint* coinMin,
                                CDPoint* coinMax) {
    LibererOctrees();
    octree = std::make_unique<COctree>();
    // Records the frame of the boxes built below, a default CMatrice standing for the mesh's own
    // frame. `maillage` is used without a test from here on, so callers go through
    // PreparerMaillageIndex first.
    matriceIndex = matrice ? *matrice : CMatrice();
    RetenirInverse(matriceIndex);
    boitesFacesMin.clear();
    boitesFacesMax.clear();
    // These corners stay inverted when the mesh has no triangle, which a caller can recognise by a
    // minimum above the maximum.
    if (coinMin) *coinMin = CDPoint(1e30, 1e30, 1e30);
    if (coinMax) *coinMax = CDPoint(-1e30, -1e30, -1e30);
    const auto& s = maillage->sommets;
    std::vector<int32_t> itemsFaces;
    std::vector<CDPoint> minsFaces, maxsFaces;
    std::vector<CDPoint> minsTriangles, maxsTriangles;
    std::vector<CBvhTriangles::Triangle> triangles;
    // Every triangle's corners in the mesh frame beside its entry (NaN for a corner that names no
    // vertex: no ray meets such a triangle).
    std::vector<float> coins;
    for (size_t f = 0; f < maillage->faces.size(); ++f) {
        const auto& liste = maillage->faces[f];
        CFPoint fmin(1e30f, 1e30f, 1e30f), fmax(-1e30f, -1e30f, -1e30f);
        std::vector<int32_t> items;
        std::vector<CDPoint> mins, maxs;
        items.reserve(liste.size());
        mins.reserve(liste.size());
        maxs.reserve(liste.size());
        for (size_t t = 0; t < liste.size(); ++t) {
            CFPoint tmin(1e30f, 1e30f, 1e30f), tmax(-1e30f, -1e30f, -1e30f);
            const bool complet =
                std::all_of(std::begin(liste[t].coins), std::end(liste[t].coins),
                            [&](const CoinMaillage& c) { return c.sommet < s.size(); });
            for (const CoinMaillage& c : liste[t].coins) {
                const CFPoint& q =
                    complet ? s[c.sommet] : CFPoint(std::nanf(""), std::nanf(""), std::nanf(""));
                // Nine floats per triangle, in the same order as `triangles` and the two box
                // lists: entry 2 owns floats 18 to 26. They stay in the mesh frame, whereas the
                // boxes below are in the frame of `matrice`.
                coins.insert(coins.end(), {q.x, q.y, q.z});
            }
            for (const CoinMaillage& c : liste[t].coins) {
                // Each corner is transformed before the box is taken, which fits more closely than
                // transforming a finished box under a rotation.
                CFPoint p = c.sommet < s.size() ? s[c.sommet] : CFPoint();
                if (matrice) {
                    const CDPoint w = matrice->Transformer(p);
                    p = CFPoint(float(w.x), float(w.y), float(w.z));
                }
                Elargir(tmin, tmax, p);
            }
            items.push_back(int32_t(t));
            mins.emplace_back(tmin.x, tmin.y, tmin.z);
            maxs.emplace_back(tmax.x, tmax.y, tmax.z);
            minsTriangles.push_back(mins.back());
            maxsTriangles.push_back(maxs.back());
            // A tree over all triangles needs the pair of face and position, since positions start
            // again at 0 in each face.
            triangles.push_back({int32_t(f), int32_t(t)});
            Elargir(fmin, fmax, tmin);
            Elargir(fmin, fmax, tmax);
        }
        auto o = std::make_unique<COctree>();
        o->Construire(std::move(items), std::move(mins), std::move(maxs), 0, profondeurMax, 2);
        // An empty face gets a tree too, so octreesFaces[f] stays the tree of faces[f].
        octreesFaces.push_back(std::move(o));
        itemsFaces.push_back(int32_t(f));
        minsFaces.emplace_back(fmin.x, fmin.y, fmin.z);
        maxsFaces.emplace_back(fmax.x, fmax.y, fmax.z);
        boitesFacesMin.push_back(fmin);
        boitesFacesMax.push_back(fmax);
        // An empty face keeps its inverted box and has no part in the overall corners. `coinMin`
        // alone is tested, so the two pointers must be given together or both left null.
        if (coinMin && !liste.empty()) {
            *coinMin =
                CDPoint(std::min(coinMin->x, double(fmin.x)), std::min(coinMin->y, double(fmin.y)),
                        std::min(coinMin->z, double(fmin.z)));
            *coinMax =
                CDPoint(std::max(coinMax->x, double(fmax.x)), std::max(coinMax->y, double(fmax.y)),
                        std::max(coinMax->z, double(fmax.z)));
        }
    }
    // The items of this upper tree are face numbers, which lead to the trees in octreesFaces.
    octree->Construire(std::move(itemsFaces), std::move(minsFaces), std::move(maxsFaces), 0,
                       profondeurMax, 2);
    bvhTriangles.Construire(minsTriangles, maxsTriangles, triangles, &coins);
}

void CFormeCAO::RetenirInverse(const CMatrice& m) {
    // The matrix is kept beside its inverse to tell which one the inverse belongs to;
    // `inverseValide_` records whether the inversion succeeded.
    inverseDe_ = m;
    inverseValide_ = inverse_.Inverser(m);
}

void CFormeCAO::SommetsEtTriangles(int etatMaillage, int profondeurMax,
                                   const std::string& prefixe) {
    if (!PreparerMaillageIndex(etatMaillage, prefixe)) return;
    ConstruireIndex(nullptr, profondeurMax, nullptr, nullptr);
}

void CFormeCAO::TrianglesMonde(int etatMaillage, int profondeurMax, const CMatrice& matrice,
                               CDPoint& coinMin, CDPoint& coinMax, const std::string& prefixe) {
    // With no mesh available the call returns before touching the index or the caller's corners.
    if (!PreparerMaillageIndex(etatMaillage, prefixe)) return;
    ConstruireIndex(&matrice, profondeurMax, &coinMin, &coinMax);
}

std::string CFormeCAO::CheminOctrees(int identifiant) const {
    if (dossierTemporaire.empty()) return std::string();
    // Widened before taking the absolute value, because the smallest int has no positive
    // counterpart. Identifiers 5 and -5 lead to the same file: with key 7 it ends in
    // "/abe-7_5.temp".
    const long long absolu = std::llabs(static_cast<long long>(identifiant));
    return dossierTemporaire + "/abe-" + std::to_string(cle_) + "_" + std::to_string(absolu) +
           ".temp";
}

bool CFormeCAO::SerialiserOctrees(bool stocker, int identifiant) {
    const std::string chemin = CheminOctrees(identifiant);
    if (stocker) {
        CArchive ar;
        // Layout of the file: a presence byte, the upper tree if there is one, the number of face
        // trees, then those trees. The reading part below must follow the same order.
        ar << uint8_t(octree ? 1 : 0);
        if (octree) octree->Serialize(ar);
        ar << int32_t(octreesFaces.size());
        for (const auto& o : octreesFaces) {
            if (o) o->Serialize(ar);
            else COctree().Serialize(ar);
        }
        return !chemin.empty() && ar.EnregistrerFichier(chemin);
    }
    CArchive ar(std::vector<uint8_t>{});
    // The file is loaded before the present index is freed, so a missing file leaves that index
    // usable.
    if (chemin.empty() || !ar.ChargerFichier(chemin)) return false;
    // Frees the flat triangle index as well. The file holds octrees only, so after a read
    // `bvhTriangles` stays empty and `matriceIndex` keeps its earlier value.
    LibererOctrees();
    // The stored items index the mesh's face lists and their triangles: without the mesh they
    // cannot be checked, so nothing is taken.
    if (!maillage) {
        erreur_ = "the index cache file needs its mesh in memory";
        return false;
    }
    try {
        uint8_t present = 0;
        ar >> present;
        if (present) {
            octree = std::make_unique<COctree>();
            octree->Serialize(ar);
        }
        int32_t n = 0;
        ar >> n;
        if (n < 0) throw ArchiveInvalide("negative octree count");
        ar.VerifierCompte(uint64_t(n), 53);  // smallest node: two corners, the leaf flag, a count
        for (int32_t i = 0; i < n; ++i) {
            auto o = std::make_unique<COctree>();
            o->Serialize(ar);
            octreesFaces.push_back(std::move(o));
        }
        const auto& faces = maillage->faces;
        // The sizes are compared first: the loop reads octreesFaces[f] for every face of the mesh
        // and relies on them being equal.
        bool coherent = faces.size() == octreesFaces.size() &&
                        (!octree || octree->ItemsInferieursA(faces.size()));
        for (size_t f = 0; coherent && f < faces.size(); ++f)
            coherent = octreesFaces[f]->ItemsInferieursA(faces[f].size());
        if (!coherent) throw ArchiveInvalide("index items outside the mesh");
    } catch (const ArchiveErreur&) {
        // Trees read before the error are dropped too, so a failed read ends with no index rather
        // than part of one.
        LibererOctrees();
        erreur_ = "the index cache file is damaged";
        return false;
    }
    return true;
}

void CFormeCAO::TrianglesSurSegment(const CDPoint& a, const CDPoint& b,
                                    std::vector<std::pair<int, int>>& sortie) const {
    // Search in two levels: the upper tree gives the faces near the segment, then each of their
    // trees gives triangles. The segment has to be in the frame the index was built in. Pairs
    // (face, triangle) are appended, so earlier contents of `sortie` remain.
    if (!octree) return;
    std::vector<int32_t> faces, triangles;
    octree->CollecterSurSegment(a, b, faces);
    for (int32_t f : faces) {
        if (f < 0 || size_t(f) >= octreesFaces.size() || !octreesFaces[f]) continue;
        // Emptied for each face; triangles left from the previous one would be paired with the
        // wrong face number.
        triangles.clear();
        octreesFaces[f]->CollecterSurSegment(a, b, triangles);
        for (int32_t t : triangles) sortie.emplace_back(f, t);
    }
}

int CFormeCAO::CompterTraversees(VIntersecteurMaillage& intersecteur, const CMatrice& placement,
                                 const CDPoint& p, const CDPoint& loin) const {
    int budget = 5;
    // A negative answer from the recursive search sends the same segment through
    // IntersecterMaillage; the number returned is read after whichever search ran last.
    if (intersecteur.IntersecterMaillageRecursif(*this, placement, p, loin, budget) < 0.0)
        intersecteur.IntersecterMaillage(*this, placement, p, loin);
    return intersecteur.GetNombre();
}
