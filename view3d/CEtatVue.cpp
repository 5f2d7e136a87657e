/*
 * Keeps the shared overlap solid and its display flag in step; setting a null solid hides it.
 */
#include "view3d/CEtatVue.h"

#include "model/CComposant.h"

void CEtatVue::DefinirSolideChevauchement(std::shared_ptr<CComposant> solide) {
    solideChevauchement_ = std::move(solide);
    chevauchementVu = solideChevauchement_ != nullptr;
}

void CEtatVue::EffacerSolideChevauchement() {
    solideChevauchement_.reset();
    chevauchementVu = false;
}
