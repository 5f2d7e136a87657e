// Release of the display lists of a model whose views' GL contexts go away.

#include "model/CComposant.h"

namespace {

// The lists are deleted in the current GL context and forgotten, so that the next view makes
// its own instead of drawing names that no longer exist.
void LibererListes(CComposant& c) {
    if (c.formeCAO) {
        CFormeCAO& r = *c.formeCAO;
        r.LibererListes();
        r.listeAretes = r.listeFaces = r.listeAretesHorsEcran = r.listeFacesHorsEcran = 0;
    }
    // CAD solids inside elements hold lists of their own.
    for (auto& e : c.enfants) LibererListes(*e);
}

}  // namespace

void CComposant::InvaliderAffichage() {
    CIdentifiantComposant::ReinitialiserCompteur();
    LibererListes(*this);
}
