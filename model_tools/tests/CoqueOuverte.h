// A shell made of the first faces of a solid only: an open surface, which the kernel's validity
// check rejects as a solid and the normals check lists as open.
#pragma once

#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Shell.hxx>

inline TopoDS_Shell CoqueOuverte(const TopoDS_Shape& solide, int faces) {
    BRep_Builder b;
    TopoDS_Shell coque;
    b.MakeShell(coque);
    int n = 0;
    for (TopExp_Explorer ex(solide, TopAbs_FACE); ex.More() && n < faces; ex.Next(), ++n)
        b.Add(coque, ex.Current());
    return coque;
}
