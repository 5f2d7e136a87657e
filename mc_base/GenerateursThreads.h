// Per-thread random engines of the Monte Carlo transport.
//
// A process-wide array holds one engine of HepJamesRandom's sequence (CMoteurJames: the same
// numbers for the same seed, drawn without branches) per thread a run's team may have; its
// size is fixed when it is created (the OpenMP maximum at that time) and kept with it, so a
// driver that runs fewer threads changes neither what is freed nor the largest thread count
// offered. A team thread reaches entry omp_get_thread_num() through a thread-local pointer
// that CGenerateurEquipe sets when the thread enters the team's region; any other thread
// (the user-interface thread, a run's worker outside its team) draws from an engine of its
// own, so its draws never move a run's sequences.
#pragma once

#include <CLHEP/Random/RandomEngine.h>

#include "mc_base/CMoteurJames.h"

// Frees any existing array, then creates one engine per thread of the OpenMP maximum; 1.
int CreerGenerateursThreads();
// Deletes the engines of the array (as many as it was created with) and the calling thread's
// own engine. Safe to call more than once.
void LibererGenerateursThreads();
// Entries of the array: the largest thread count a run may use (0 before creation).
int GetNombreGenerateursThreads();
// The engine of the calling thread (see above). Never null.
CMoteurJames* GetGenerateurThread();
// Re-seeds the calling thread's engine with a seed index (the batch's seeding).
void InitialiserGenerateurThread(long indexGraine);
// Uniform deviate in the open interval (0, 1): an exact 0 or 1 of the engine is drawn again.
double TirageUniforme();
// The same deviate from a given engine (the calling thread's, read once by a caller that draws
// many): the same sequence as TirageUniforme without the look-up of the engine per draw; from a
// thread's engine (CMoteurJames) its draw is called directly.
template <class Moteur>
inline double TirageUniforme(Moteur* g) {
    double u;
    do {
        u = g->flat();
    } while (!(u > 0.0 && u < 1.0));
    return u;
}
// A thread's engine never draws 0 or 1 (CMoteurJames::flat draws again): its draw as it is.
inline double TirageUniforme(CMoteurJames* g) { return g->flat(); }

// Binds the calling team thread to its array entry for the lifetime of the object; put one at
// the top of each parallel region of a driver. A thread number beyond the array (a team larger
// than the array) keeps the thread's own engine.
class CGenerateurEquipe {
public:
    CGenerateurEquipe();
    ~CGenerateurEquipe();
    CGenerateurEquipe(const CGenerateurEquipe&) = delete;
    CGenerateurEquipe& operator=(const CGenerateurEquipe&) = delete;

private:
    CMoteurJames* precedent_;
};
