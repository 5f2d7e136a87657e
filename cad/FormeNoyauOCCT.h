#pragma once
// The kernel's shape of a CFormeNoyau: for the sources that build, cut, mesh or write shapes.

#include <TopoDS_Shape.hxx>

#include "cad/CFormeNoyau.h"
