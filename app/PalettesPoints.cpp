/*
 * Keeps the expansion flags, the document's tool mode and the preview state in step. Basculer
 * flips one flag, adjusts the mode, then has the pages show the result. ChoisirMode brings the
 * flags into order through Basculer, then sets the mode again from the palette left expanded.
 */
#include "app/PalettesPoints.h"

#include "app/CListPointControle.h"
#include "app/COrvaneDoc.h"
#include "model/CComposant.h"

int CPalettesPoints::PaletteDuMode(int mode) {
    for (int p = PALETTE_CREATION; p <= PALETTE_TRANSFORMATION; ++p)
        if (mode >= PREMIER_MODE_OUTIL[p] && mode <= DERNIER_MODE_OUTIL[p]) return p;
    return -1;
}

void CPalettesPoints::ViderApercu() {
    if (doc.m_pApercu) doc.m_pApercu->Vider();
    doc.m_bApercu = 0;
    doc.EtatVue().apercuVu = false;
}

void CPalettesPoints::Basculer(int palette) {
    if (palette < 0 || palette > 3) return;
    deployees[palette] = !deployees[palette];
    const bool deployee = deployees[palette];
    if (palette == PALETTE_CREATION && doc.m_pPointsControle)
        doc.m_pPointsControle->NettoyerSelections();
    // The flag is already flipped here, so the nested calls only collapse and go no deeper. The
    // mode must be set after them, because collapsing the palette that owns the current mode
    // resets it to 0.
    if (deployee && palette != PALETTE_AXES) {
        for (int autre = PALETTE_CREATION; autre <= PALETTE_TRANSFORMATION; ++autre)
            if (autre != palette && deployees[autre]) Basculer(autre);
        // The page index is an offset in the palette's range: page 2 of the construction palette
        // gives 5 + 2 = 7.
        doc.m_nModeOutil = PREMIER_MODE_OUTIL[palette] + pages.Page(palette);
    } else if (!deployee) {
        // A mode owned by another palette is left alone.
        if (palette != PALETTE_AXES && PaletteDuMode(doc.m_nModeOutil) == palette)
            doc.m_nModeOutil = 0;
        if (palette == PALETTE_CONSTRUCTION) ViderApercu();
        if (palette == PALETTE_TRANSFORMATION) {
            doc.m_bApercu = 0;
            doc.EtatVue().apercuTransformation = false;
        }
    }
    pages.Montrer(palette, deployee);
}

void CPalettesPoints::ChoisirMode(int index) {
    doc.m_bApercu = 0;
    if (index == 0) {
        doc.m_nModeOutil = 0;
        ViderApercu();
        return;
    }
    if (deployees[PALETTE_CREATION]) {
        for (int p : {PALETTE_CONSTRUCTION, PALETTE_TRANSFORMATION})
            if (deployees[p]) Basculer(p);
    } else if (deployees[PALETTE_CONSTRUCTION]) {
        if (deployees[PALETTE_TRANSFORMATION]) Basculer(PALETTE_TRANSFORMATION);
    } else if (!deployees[PALETTE_TRANSFORMATION]) Basculer(PALETTE_CREATION);
    if (deployees[PALETTE_AXES]) pages.Montrer(PALETTE_AXES, true);
    for (int p = PALETTE_CREATION; p <= PALETTE_TRANSFORMATION; ++p)
        if (deployees[p]) {
            doc.m_nModeOutil = PREMIER_MODE_OUTIL[p] + pages.Page(p);
            pages.Montrer(p, true);
        }
}
