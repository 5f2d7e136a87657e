#pragma once
// Mesh intersector: every crossing of a ray with the triangle mesh of a CAD solid (kind 1792) or
// of an element's merged mesh, ordered by distance and marked entering or leaving by parity,
// with the length of the ray inside the mesh.
//
// The triangles to test come from the record's hierarchy over its triangle boxes, or without one
// from its two-level index (an octree over the faces, one octree per face over its triangles),
// walked with the ray taken into the frame the index was built in; either way face after face.
// Triangles are tested in the mesh's own frame, with the local direction the image of the unit
// world direction, so the ray parameter is the world distance (mm): crossings behind
// the origin by more than 1e-6 mm are rejected, and those within it count as at the origin.
// The ray-triangle test is the barycentric one on the triangle's plane.
//
// Storage keeps its capacity between calls: a series of rays allocates nothing once the lists
// have grown. One instance serves one thread.

#include <vector>

#include "foundation/CBvhTriangles.h"
#include "foundation/CMatrice.h"
#include "foundation/VIntersecteurMaillage.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "ray_query/CListeIntersections.h"

class CComposant;

class CRayTracingStep : public VIntersecteurMaillage {
public:
    CRayTracingStep() = default;
    CRayTracingStep(const CRayTracingStep&) = default;
    CRayTracingStep& operator=(const CRayTracingStep&) = default;
    ~CRayTracingStep() override = default;

    // Crossings of the ray from origine towards loin (and beyond) with the component's mesh placed
    // by the matrix; answers the length inside (mm), 0 when nothing is met or there is no mesh.
    double IntersecterMaillage(CComposant* composant, const CMatrice& placement,
                               const CDPoint& origine, const CDPoint& loin);
    // The same, turning the ray slightly towards the inside of a triangle and starting again when
    // two crossings coincide (an edge or a corner shared by two faces), as often as the budget
    // allows: -1 when it is exhausted (the lists are then left as they are).
    double IntersecterMaillageRecursif(CComposant* composant, const CMatrice& placement,
                                       const CDPoint& origine, const CDPoint& loin, int& budget);

    // VIntersecteurMaillage, on a CAD record directly.
    double IntersecterMaillageRecursif(const CFormeCAO& forme, const CMatrice& placement,
                                       const CDPoint& debut, const CDPoint& fin,
                                       int& budget) override;
    double IntersecterMaillage(const CFormeCAO& forme, const CMatrice& placement,
                               const CDPoint& debut, const CDPoint& fin) override;
    int GetNombre() const override { return impacts.GetNombre(); }
    CDPoint GetPoint(int index) const override;

    // Ray-triangle test with the direction d (any length): the crossing parameter along d
    // (t >= -1e-6 in units of d, raised to 0 when not positive) and its point. False for a
    // triangle seen edge-on or degenerate, or a crossing outside it.
    // How far the triangle boxes are widened for a ray query of the mesh's index: a millionth of
    // its extent from the origin, plus a millionth of a millimetre.
    static double MargeIndex(const CFormeCAO& forme);
    static bool RayonTriangle(const CDPoint& a, const CDPoint& b, const CDPoint& c,
                              const CDPoint& origine, const CDPoint& d, double& t, CDPoint& impact);

    CListeIntersections impacts;  // the crossings of the last call, ascending

private:
    double Calculer(const CFormeCAO& forme, const CMatrice& placement, const CDPoint& origine,
                    const CDPoint& loin, int* budget);
    void AffecterCotes(const CDPoint& origine);
    double Longueur() const;

    CBoitesEnglobantes boites_;
    CListeIndices triangles_;
    CListeIndices faces_;
    std::vector<CIntersection> impactsFace_;
    std::vector<CBvhTriangles::Triangle>
        candidats_;  // triangles the ray may cross, from the hierarchy
};
