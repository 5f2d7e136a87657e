#pragma once
// Geometric properties of one component of the model: surface area (mm2), volume (mm3) and
// mass (kg) by kind, the area of one face of a mesh, world matrices, and where a world point
// lies against a component (inside, outside, on its surface).
//
// Measures are those of the solid that the component builds (CComposant::ConstruireForme): a
// hollow primitive whose wall leaves no cavity (a wall reaching half a side, the radius or the
// inscribed circle) is a full solid for the volume, the surface, the shape and the
// classification alike. A component's own placement records count: its volume is multiplied by
// the absolute determinant of their linear part, its surface by the square of the scale factor
// of a similarity (for unequal scale factors the kernel measures the placed shape).
//
// Lives with the component model, whose fields it reads and whose shapes it builds.

#include <cstdint>
#include <memory>

#include "foundation/CDPoint.h"
#include "foundation/CMatrice.h"
#include "model/VArbreModele.h"

class BRepClass3d_SolidClassifier;
class CComposant;
class TopoDS_Shape;

class CInformation {
public:
    // Point classification codes.
    static constexpr int32_t PointDedans = 210;
    static constexpr int32_t PointDehors = 211;
    static constexpr int32_t PointSurface = 212;

    CInformation();
    CInformation(const CInformation&) = delete;
    CInformation& operator=(const CInformation&) = delete;
    virtual ~CInformation();

    // --- Measures (a null component gives 0) ---------------------------------------------------
    double Surface(CComposant* c);
    double Volume(CComposant* c);
    // Volume x 0.001 x density x 0.001: a primitive's or CAD solid's own density, an element's or
    // group's CComposant::GetDensite (a group of mixed densities has mass 0); 0 for a detector or
    // a density not above 0.
    double Masse(CComposant* c);

    // Volumes and surfaces of one kind, in the component's own frame (no placement).
    double VolumeBoite(const CComposant& c) const;
    double VolumePlan(const CComposant& c) const;
    double VolumeCylindre(const CComposant& c) const;
    double VolumeCone(const CComposant& c) const;
    double VolumeSphere(const CComposant& c) const;
    double VolumePortionCylindre(const CComposant& c) const;
    double VolumePrisme(const CComposant& c) const;
    double VolumeSolideCAO(CComposant& c);
    double VolumeElement(CComposant& c);
    double VolumeGroupe(CComposant& c);
    double SurfaceBoite(const CComposant& c) const;
    double SurfacePlan(const CComposant& c) const;
    double SurfaceCylindre(const CComposant& c) const;
    double SurfaceCone(const CComposant& c) const;
    double SurfaceSphere(const CComposant& c) const;
    double SurfacePortionCylindre(const CComposant& c) const;
    double SurfacePrisme(const CComposant& c) const;
    double SurfaceSolideCAO(CComposant& c);
    double SurfaceElement(CComposant& c);
    double SurfaceStructure(CComposant& c);

    // Area of face list `face` of the component's mesh (Heron's formula per triangle); 0 without
    // a mesh or for an index out of range. A mesh that lives in its cache file is read and freed.
    double SurfaceFace(CComposant* c, int face);

    // --- Matrices --------------------------------------------------------------------------------
    // parent x T(x, y, z) for a detector, else parent x M(t1) x ... x M(tn) over its records.
    static CMatrice ComposerMatrice(const CMatrice& parent, const CComposant* c);
    // Searches the subtree for the component whose model-tree item is `item`; on success m holds
    // its world matrix (m must be the identity on entry) and the answer is true; otherwise m is
    // unchanged.
    bool MatriceComposant(CComposant* racine, ElementArbre item, CMatrice& m);
    // The linear part of the component's own records: absolute determinant, and whether it is a
    // similarity (then its scale factor is |det|^(1/3)).
    static double DeterminantPropre(const CComposant& c, bool* similitude);

    // --- Triangles -----------------------------------------------------------------------------
    // Heron's formula (0 for a degenerate triangle).
    static double AireTriangle(const CDPoint& a, const CDPoint& b, const CDPoint& c);
    // Whether p lies in the triangle: |S - T| / S < 0.001 with T the triangle's area and S the sum
    // of the areas of p with each side (also a coplanarity test within that relative tolerance).
    static bool PointDansTriangle(const CDPoint& p, const CDPoint& a, const CDPoint& b,
                                  const CDPoint& c);

    // --- Point classification ------------------------------------------------------------------
    // Where the world point lies against the component (its world matrix `matrice` must be up to
    // date): PointDedans, PointDehors or PointSurface. An element is its main solid without its
    // voids; a region or structure the union of its children; a hollow primitive's cavity is
    // outside; a CAD solid is classified by the kernel's solid classifier on its shape.
    int32_t PositionPoint(CComposant* c, const CDPoint& point);
    // One kind each, the point in world coordinates.
    int32_t PositionPointBoite(const CComposant& c, const CDPoint& point) const;
    int32_t PositionPointPlan(const CComposant& c, const CDPoint& point) const;
    int32_t PositionPointCylindre(const CComposant& c, const CDPoint& point) const;
    int32_t PositionPointCone(const CComposant& c, const CDPoint& point) const;
    int32_t PositionPointSphere(const CComposant& c, const CDPoint& point) const;
    int32_t PositionPointPortionCylindre(const CComposant& c, const CDPoint& point) const;
    int32_t PositionPointPrisme(const CComposant& c, const CDPoint& point) const;
    int32_t PositionPointFormeCAO(CComposant& c, const CDPoint& point);
    int32_t PositionPointElement(CComposant& c, const CDPoint& point);
    int32_t PositionPointGroupe(CComposant& c, const CDPoint& point);

    // Wall thickness that a hollow primitive really has: its epaisseur when a cavity remains
    // inside the outer solid, else 0 (a full solid). Plates, spheres with t <= 0 and other kinds: 0.
    static double ParoiEffective(const CComposant& c);

private:
    // The kernel shape of a CAD solid in its own frame, sewn from its mesh when not valid, and
    // given a solid when it is only a shell.
    TopoDS_Shape FormeCAO(CComposant& c);
    double MesureCAO(CComposant& c, bool volume);

    // Classifier of the last CAD solid classified, kept while its shape is the same.
    std::unique_ptr<BRepClass3d_SolidClassifier> classifieur_;
    const void* formeClassee_ = nullptr;
};
