#pragma once
// Where a shape intersector takes the local frame of the call (the inverse of placement x N):
// computed from the placement (the default), taken ready from a frame prepared earlier for the
// same component and placement, or computed and kept without intersecting (the preparation of
// those frames). A ready frame is the very matrix the computation gives, so the hits are the
// same bit for bit.

#include "foundation/CDPoint.h"
#include "foundation/CMatrice.h"

// The ray's unit direction (far point minus origin, normalised) as the intersectors compute it,
// computed once for a series of calls on the same ray; nulle when it has no length.
struct DirectionUnitaire {
    CDPoint u;
    bool nulle = true;
};

struct SourceRepere {
    const CMatrice* pret = nullptr;                // the frame to use as it is
    const DirectionUnitaire* direction = nullptr;  // the ray's unit direction, or null: computed
    CMatrice* garde = nullptr;  // receives the computed frame; the call then stops, without hits
    bool garde_ = false;        // set when garde received a frame

    // The frame: the ready one as it is (not copied), or inv = inverse of (n() applied after
    // placement), answered as &inv. Null: no intersection on this call (a singular frame, or a
    // frame only kept).
    template <class FonctionN>
    const CMatrice* Prendre(const CMatrice& placement, const FonctionN& n, CMatrice& inv) {
        if (pret) return pret;
        const bool ok = inv.Inverser(placement * n());
        return Garder(ok, inv) ? &inv : nullptr;
    }
    // The same for a shape placed by the placement alone.
    const CMatrice* PrendreInverse(const CMatrice& placement, CMatrice& inv) {
        if (pret) return pret;
        const bool ok = inv.Inverser(placement);
        return Garder(ok, inv) ? &inv : nullptr;
    }

private:
    bool Garder(bool ok, const CMatrice& inv) {
        if (garde == nullptr) return ok;
        if (ok) {
            *garde = inv;
            garde_ = true;
        }
        return false;
    }
};
