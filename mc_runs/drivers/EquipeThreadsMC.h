// The threads of a multi-threaded run, for the drivers' sources: the master thread runs the
// driver's engine, every other thread a copy of its own. The master's grid is built first (the
// copies share it), then each thread is prepared, then each runs its batches; a failure of any
// preparation stops every thread before its batches.
#pragma once

#include <omp.h>

#include <memory>

#include "mc_base/GenerateursThreads.h"
#include "mc_runs/navigation/CGrid.h"
#include "mc_runs/drivers/VPiloteMC.h"

// The grid of an engine's model: sharing the cells and triangles of source (the master's, read
// by every thread), built anew when source is null or its elements do not line up with the
// model's. Null when it cannot be built.
template <class Moteur>
std::unique_ptr<CGrid> GrilleDuModele(const Moteur& moteur, const CGrid* source) {
    auto g = std::make_unique<CGrid>();
    g->racine = moteur.liens.racine;
    g->trianglesPartout = moteur.liens.grilleTriangles;
    g->formesExactes = moteur.liens.grilleExacte;
    if (!moteur.liens.racine || !((source && g->Partager(*source)) || g->Construire(nullptr)))
        return nullptr;
    return g;
}

// A worker's copy of the master's model, one thread at a time.
template <class Moteur>
bool CopierModeleMaitre(Moteur& moteur, const Moteur& maitre) {
    bool copie = false;
#pragma omp critical(vostrel_mc_copie)
    copie = moteur.CopierModele(maitre);
    return copie;
}

// Pilote gives PreparerGrille(Moteur&) (master), PreparerThread(Moteur&, bool maitre),
// BoucleThread(Moteur&, int t) and FinThread(Moteur&, int t) (every thread, after its batches;
// the master's end events are posted before).
template <class Moteur, class Pilote>
void LancerThreads(Pilote& pilote, Moteur* maitre, int N, const char* restantFin) {
#pragma omp parallel num_threads(N)
    {
        CGenerateurEquipe equipe;
        const int t = omp_get_thread_num();
        std::unique_ptr<Moteur> propre;
        Moteur* moteur = maitre;
        if (t != 0) {
            propre = std::make_unique<Moteur>();
            moteur = propre.get();
        }
        if (t == 0) pilote.NoterEchec(pilote.PreparerGrille(*moteur));
            // The threads' grids share the master's.
#pragma omp barrier
        if (pilote.echec_ == 0) pilote.NoterEchec(pilote.PreparerThread(*moteur, t == 0));
#pragma omp barrier
        if (pilote.echec_ == 0) pilote.BoucleThread(*moteur, t);
        if (t == 0) pilote.PosterFinThreads(restantFin);
        pilote.FinThread(*moteur, t);
    }
}
