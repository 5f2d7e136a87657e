// The pixels of the frame's panes as a user sees them: a pane drawn now and read back from its
// back buffer, and where a world point falls in a fixed pane.
#pragma once

#include "foundation/CDPoint.h"
#include "view3d/CEtatVue.h"
#include "view3d/tests/FixtureRendu.h"
#include "view3d/ui/COrvaneView.h"

namespace volets {

using ::Image;

// The pane drawn now, read back from its back buffer (empty when it cannot draw).
inline Image Lire(COrvaneView* v)
{
    if (!v->Dessiner(false))
        return Image();
    return LireTampon(v);
}

// Where a world point falls in a fixed pane (kinds 301 to 303, not inverted), in the pixels of
// Lire: the pane's centre is the fixed panes' centre, one pixel is `zoom` model units.
inline bool Projeter(const CEtatVue& e, int type, const Image& im, const CDPoint& p, int& x, int& y)
{
    const CDPoint& c = e.centreVuesFixes;
    double u = 0, v = 0;
    switch (type)
    {
    case 301: u = p.y - c.y, v = p.z - c.z; break;
    case 302: u = p.x - c.x, v = p.z - c.z; break;
    case 303: u = p.y - c.y, v = -(p.x - c.x); break;
    default: return false;
    }
    x = static_cast<int>(im.w / 2 + u / e.zoom);
    y = static_cast<int>(im.h / 2 + v / e.zoom);
    return x >= 0 && y >= 0 && x < im.w && y < im.h;
}

}  // namespace volets
