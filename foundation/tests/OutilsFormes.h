#pragma once
// Shape helpers of the tests: a compound of the given shapes, in order.

#include <initializer_list>
#include <vector>

#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shape.hxx>

template <class Formes>
TopoDS_Compound ComposerFormes(const Formes& formes) {
    TopoDS_Compound c;
    BRep_Builder b;
    b.MakeCompound(c);
    for (const TopoDS_Shape& f : formes) b.Add(c, f);
    return c;
}

inline TopoDS_Compound Compose(std::initializer_list<TopoDS_Shape> formes) {
    return ComposerFormes(formes);
}
inline TopoDS_Compound Compose(const std::vector<TopoDS_Shape>& formes) {
    return ComposerFormes(formes);
}
