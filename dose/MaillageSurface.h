#pragma once
// The surface triangles of an element's solid in world coordinates, normals outward.

#include <vector>

#include "dose/FluxFaces.h"

class CComposant;

// The element's placed solid meshed with a deflection of 1 % of its size (at least 1e-3 mm);
// none when the element has no solid or the mesh fails.
std::vector<TriangleFace> TrianglesElement(CComposant* element);
