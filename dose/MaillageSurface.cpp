/*
 * Turns a component's placed shape into a flat list of world-space triangles with centre, area and
 * unit outward normal. The shape is built, measured by its bounding box, meshed, then read back
 * face by face. A null element, a null shape or an empty box gives an empty list, and so does an
 * Open CASCADE exception.
 */
#include "dose/MaillageSurface.h"

#include <algorithm>
#include <cmath>

#include <BRepBndLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Poly_Triangulation.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

#include "model/CComposant.h"

std::vector<TriangleFace> TrianglesElement(CComposant* element) {
    std::vector<TriangleFace> t;
    if (element == nullptr) return t;
    try {
        const TopoDS_Shape forme = element->ConstruireFormePlacee();
        if (forme.IsNull()) return t;
        Bnd_Box boite;
        BRepBndLib::Add(forme, boite);
        if (boite.IsVoid()) return t;
        double x0, y0, z0, x1, y1, z1;
        boite.Get(x0, y0, z0, x1, y1, z1);
        const double taille = std::max({x1 - x0, y1 - y0, z1 - z0});
        // The mesher stores the triangulation in the faces of forme, where the loop below finds
        // it. The deflection follows the largest box side: 200 mm gives 2 mm.
        BRepMesh_IncrementalMesh maillage(forme, std::max(1e-3, 0.01 * taille));
        for (TopExp_Explorer e(forme, TopAbs_FACE); e.More(); e.Next()) {
            const TopoDS_Face face = TopoDS::Face(e.Current());
            TopLoc_Location lieu;
            const Handle(Poly_Triangulation)& tri = BRep_Tool::Triangulation(face, lieu);
            if (tri.IsNull()) continue;
            const gp_Trsf trsf = lieu.Transformation();
            const bool inverse = face.Orientation() == TopAbs_REVERSED;
            for (int k = 1; k <= tri->NbTriangles(); ++k) {
                int n[3];
                tri->Triangle(k).Get(n[0], n[1], n[2]);
                // A reversed face keeps the node order of its underlying surface, so swapping two
                // nodes turns the normal outward.
                if (inverse) std::swap(n[1], n[2]);
                TriangleFace f;
                for (int c = 0; c < 3; ++c) {
                    const gp_Pnt p = tri->Node(n[c]).Transformed(trsf);
                    f.sommets[c] = CDPoint(p.X(), p.Y(), p.Z());
                }
                const CDPoint& a = f.sommets[0];
                const CDPoint& b = f.sommets[1];
                const CDPoint& c = f.sommets[2];
                f.centre =
                    CDPoint((a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3);
                f.normale = Vecteur(b.x - a.x, b.y - a.y, b.z - a.z)
                                .ProduitVectoriel(Vecteur(c.x - a.x, c.y - a.y, c.z - a.z));
                f.aire = 0.5 * f.normale.Norme();
                // Drops degenerate triangles and NaN areas before Normaliser would meet a
                // zero-length normal.
                if (!(f.aire > 0)) continue;
                f.normale.Normaliser();
                t.push_back(f);
            }
        }
    } catch (const Standard_Failure&) {
        // Discards triangles already collected, so a caller does not receive a partial surface.
        t.clear();
    }
    return t;
}
