#pragma once
// The kernel's faces and edges of the shape a CAD-solid record is meshing, numbered from 1 as
// ExtraireFace and ExtraireArete take them.

#include <TopTools_IndexedMapOfShape.hxx>

#include "foundation/CFormeCAO.h"

struct CFormeCAO::Cartes {
    TopTools_IndexedMapOfShape faces;
    TopTools_IndexedMapOfShape aretes;
};
