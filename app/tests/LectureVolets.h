// The pixels of the frame's panes as a user sees them: a pane drawn now and read back from its
// back buffer, and where a world point falls in a fixed pane.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "foundation/CDPoint.h"
#include "model/CComposant.h"
#include "view3d/CEtatVue.h"
#include "view3d/tests/FixtureRendu.h"
#include "view3d/ui/COrvaneView.h"

namespace volets {

using ::Image;

// The pane drawn now, read back from its back buffer (empty when it cannot draw).
inline Image Lire(COrvaneView* v) {
    if (!v->Dessiner(false)) return Image();
    return LireTampon(v);
}

// Where a world point falls in a fixed pane (kinds 301 to 303, not inverted), in the pixels of
// Lire: the pane's centre is the fixed panes' centre, one pixel is `zoom` model units.
inline bool Projeter(const CEtatVue& e, int type, const Image& im, const CDPoint& p, int& x,
                     int& y) {
    const CDPoint& c = e.centreVuesFixes;
    double u = 0, v = 0;
    switch (type) {
        case 301: u = p.y - c.y, v = p.z - c.z; break;
        case 302: u = p.x - c.x, v = p.z - c.z; break;
        case 303: u = p.y - c.y, v = -(p.x - c.x); break;
        default: return false;
    }
    x = static_cast<int>(im.w / 2 + u / e.zoom);
    y = static_cast<int>(im.h / 2 + v / e.zoom);
    return x >= 0 && y >= 0 && x < im.w && y < im.h;
}

// The model shown whole, as a user looks at it after an import: in each fixed pane of the frame
// the eight corners of the root's box fall inside the pane, the box spans at least a fifth of
// the pane, and where the centre of the largest solid falls the pixel is not the background's
// (read in the pane's top-right corner, plain background).
inline void VerifierModeleEntierVu(CMainFrame& frame, COrvaneDoc& document,
                                   const std::string& etape) {
    SCOPED_TRACE(etape);
    const CComposant& r = *document.m_pRacine;
    ASSERT_LT(r.boiteMin.x, r.boiteMax.x) << "the model has no box";
    const CComposant* plusGrand = nullptr;
    double volume = -1;
    std::function<void(const CComposant&)> chercher = [&](const CComposant& c) {
        if (c.EstFeuille() && !c.EstDetecteur() && c.boiteMin.x <= c.boiteMax.x) {
            const CDPoint d = c.boiteMax.Difference(c.boiteMin);
            if (d.x * d.y * d.z > volume) volume = d.x * d.y * d.z, plusGrand = &c;
        }
        for (const auto& e : c.enfants) chercher(*e);
    };
    chercher(r);
    ASSERT_NE(plusGrand, nullptr);
    const CDPoint centre((plusGrand->boiteMin.x + plusGrand->boiteMax.x) / 2,
                         (plusGrand->boiteMin.y + plusGrand->boiteMax.y) / 2,
                         (plusGrand->boiteMin.z + plusGrand->boiteMax.z) / 2);
    const CEtatVue& e = document.EtatVue();
    for (int l = 0; l < 2; ++l)
        for (int c = 0; c < 2; ++c) {
            COrvaneView* v = frame.GetVue(l, c);
            ASSERT_NE(v, nullptr);
            if (v->m_nTypeVue == 304) continue;
            const Image im = Lire(v);
            ASSERT_GT(im.w, 50) << v->m_nTypeVue;
            int x0 = im.w, y0 = im.h, x1 = -1, y1 = -1;
            for (int k = 0; k < 8; ++k) {
                const CDPoint coin(k & 1 ? r.boiteMax.x : r.boiteMin.x,
                                   k & 2 ? r.boiteMax.y : r.boiteMin.y,
                                   k & 4 ? r.boiteMax.z : r.boiteMin.z);
                int x = 0, y = 0;
                EXPECT_TRUE(Projeter(e, v->m_nTypeVue, im, coin, x, y))
                    << "pane " << v->m_nTypeVue << ": corner " << k << " of the model outside, at "
                    << x << "," << y;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                y1 = std::max(y1, y);
            }
            EXPECT_GT(std::max(x1 - x0, y1 - y0), std::min(im.w, im.h) / 5)
                << "pane " << v->m_nTypeVue << ": the model is a speck";
            int x = 0, y = 0;
            ASSERT_TRUE(Projeter(e, v->m_nTypeVue, im, centre, x, y)) << v->m_nTypeVue;
            const unsigned char *p = im.Pixel(x, y), *fond = im.Pixel(im.w - 10, im.h - 10);
            int ecart = 0;
            for (int k = 0; k < 3; ++k) ecart = std::max(ecart, std::abs(int(p[k]) - int(fond[k])));
            EXPECT_GT(ecart, 40) << "pane " << v->m_nTypeVue << " at " << x << "," << y << ": "
                                 << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
        }
}

// A user's view before an import: zoomed in and moved far from the origin.
inline void VueDeplacee(COrvaneDoc& document) {
    CEtatVue& e = document.EtatVue();
    e.zoom = 0.05;
    e.centreVuesFixes = CDPoint(9000, -7000, 5000);
    e.centreRotation = e.centreVuesFixes;
}

}  // namespace volets
