#include "controls/AnimationBoutonVE.h"

int CAnimationBoutonVE::Etat(bool actif, bool presse, bool survol, bool defaut) {
    if (!actif) return ETAT_INACTIF;
    if (presse) return ETAT_ENFONCE;
    if (survol) return ETAT_CHAUD;
    return defaut ? ETAT_DEFAUT : ETAT_NORMAL;
}

int CAnimationBoutonVE::PasFondu(int ancien, int nouveau) {
    switch (nouveau) {
        case ETAT_NORMAL: return ancien == ETAT_CHAUD ? 20 : 4;
        case ETAT_CHAUD: return ancien == ETAT_ENFONCE ? 4 : 2;
        case ETAT_ENFONCE: return 2;
        case ETAT_INACTIF: return 4;
        case ETAT_DEFAUT: return ancien == ETAT_CHAUD ? 20 : 2;
        default: return 2;
    }
}

int CAnimationBoutonVE::AlphaPulsation(int pas) {
    int a = static_cast<int>(pas * 12.5);
    if (pas >= 20) a = 500 - a;
    return a;
}

bool CAnimationBoutonVE::ChangerEtat(int nouveau, bool animations) {
    precedent = etat < 0 ? nouveau : etat;
    etat = nouveau;
    if (!animations || precedent == nouveau) return false;
    pasRestants = PasFondu(precedent, nouveau);
    pasAlpha = 250 / pasRestants;
    return true;
}

bool CAnimationBoutonVE::Tic(bool animations) {
    if (!animations) return false;
    if (pasRestants > 0) {
        --pasRestants;
        return true;
    }
    if (etat == ETAT_DEFAUT) {
        pulsation = pulsation >= 40 ? 0 : pulsation + 1;
        return pulsation % 2 == 0;
    }
    return false;
}
