// Triangulation of a simple plane polygon by ear clipping: a corner whose two neighbours
// make a counter-clockwise triangle that holds no other corner of the polygon is cut off, until
// three corners are left. O(n^2) ear tests of O(n) each in the worst case; a polygon that is
// not simple runs out of ears and ends early with the triangles found so far.
//
// Points are the (x, y) of CDPoint; z is carried along and not used.
#pragma once

#include <vector>

#include "foundation/CDPoint.h"

// Shoelace area, positive for a counter-clockwise contour:
// A = 1/2 sum (x_q y_p - x_p y_q), q the point before p.
double AireSignee(const std::vector<CDPoint>& contour);

// Whether the corners at places u, v, w of the index list V (n places) form an ear: a
// counter-clockwise turn above 1e-10 with no other corner of V inside or on the triangle.
bool EstOreille(const std::vector<CDPoint>& contour, int u, int v, int w, int n,
                const std::vector<int>& V);

// Appends the triangles of the contour, three indices each, every one counter-clockwise in
// (x, y). False when the contour has fewer than 3 points or no ear could be found (then the
// triangles found so far are kept).
bool TriangulerIndices(const std::vector<CDPoint>& contour, std::vector<int>& indices);

// The same with the triangles' corners appended as points, three per triangle.
bool TriangulerPolygone(const std::vector<CDPoint>& contour, std::vector<CDPoint>& triangles);
