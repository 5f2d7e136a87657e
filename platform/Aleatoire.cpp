/*
 * Gives CrtRand and CrtSrand one shared generator per thread.
 */
#include "platform/Aleatoire.h"

namespace {
thread_local GenerateurCrt generateur;
}

int CrtRand() { return generateur.Tirer(); }

void CrtSrand(unsigned graine) { generateur.Graine(graine); }
