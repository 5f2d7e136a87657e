#pragma once
// Chord lengths and inside tests measured on the kernel's solids, against which the ray queries
// are checked.

#include <algorithm>
#include <vector>

#include <BRepClass3d_SolidClassifier.hxx>
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Lin.hxx>

#include "foundation/CDPoint.h"

namespace essai {

// Length inside a kernel solid of the segment from o along the unit u over [0, longueur]: the
// crossings of its faces cut the segment into pieces, each classified by its middle.
inline double CordeNoyau(const TopoDS_Shape& forme, const CDPoint& o, const CDPoint& u,
                         double longueur = 1e4) {
    IntCurvesFace_ShapeIntersector inter;
    inter.Load(forme, 1e-9);
    const gp_Lin ligne(gp_Pnt(o.x, o.y, o.z), gp_Dir(u.x, u.y, u.z));
    inter.Perform(ligne, 0.0, longueur);
    std::vector<double> w{0.0, longueur};
    for (int i = 1; i <= inter.NbPnt(); ++i) w.push_back(inter.WParameter(i));
    std::sort(w.begin(), w.end());
    BRepClass3d_SolidClassifier classe(forme);
    double s = 0;
    for (size_t i = 0; i + 1 < w.size(); ++i) {
        if (w[i + 1] - w[i] < 1e-9) continue;
        const double m = (w[i] + w[i + 1]) / 2;
        classe.Perform(gp_Pnt(o.x + m * u.x, o.y + m * u.y, o.z + m * u.z), 1e-7);
        if (classe.State() == TopAbs_IN) s += w[i + 1] - w[i];
    }
    return s;
}

inline bool DansNoyau(const TopoDS_Shape& forme, const CDPoint& p) {
    BRepClass3d_SolidClassifier classe(forme, gp_Pnt(p.x, p.y, p.z), 1e-7);
    return classe.State() == TopAbs_IN;
}

}  // namespace essai
