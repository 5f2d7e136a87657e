#include "mc_base/GenerateursThreads.h"

#include <omp.h>

#include <cstddef>
#include <memory>
#include <mutex>

#include "mc_base/CMoteurJames.h"

namespace {

std::mutex verrou;  // creation and release of engines (the engine constructor counts instances)

// One team engine per cache line pair: engines made one after the other lie side by side on the
// heap, and a thread writing its engine's state would evict the neighbouring thread's
// (false sharing, about half the speed of a draw at eight threads).
constexpr std::size_t kLigneCache = 128;
struct alignas(kLigneCache) GenerateurIsole {
    CMoteurJames moteur;
};

GenerateurIsole** generateurs = nullptr;
int nombreGenerateurs = 0;

thread_local CMoteurJames* generateurEquipe = nullptr;
thread_local std::unique_ptr<GenerateurIsole> generateurPropre;
// The thread's own engine as a plain pointer: reading it needs no thread-local wrapper call.
thread_local CMoteurJames* generateurPropreDirect = nullptr;

CMoteurJames* CreerGenerateurPropre() {
    if (!generateurPropre) {
        std::lock_guard<std::mutex> garde(verrou);
        generateurPropre = std::make_unique<GenerateurIsole>();
    }
    generateurPropreDirect = &generateurPropre->moteur;
    return generateurPropreDirect;
}

inline CMoteurJames* GenerateurPropre() {
    return generateurPropreDirect ? generateurPropreDirect : CreerGenerateurPropre();
}

void LibererTableau() {
    if (!generateurs) return;
    for (int i = 0; i < nombreGenerateurs; ++i) delete generateurs[i];
    delete[] generateurs;
    generateurs = nullptr;
    nombreGenerateurs = 0;
}

const int generateursCrees = CreerGenerateursThreads();

}  // namespace

int CreerGenerateursThreads() {
    std::lock_guard<std::mutex> garde(verrou);
    LibererTableau();
    const int n = omp_get_max_threads() > 0 ? omp_get_max_threads() : 1;
    generateurs = new GenerateurIsole*[n];
    for (int i = 0; i < n; ++i) generateurs[i] = new GenerateurIsole();
    nombreGenerateurs = n;
    return 1;
}

void LibererGenerateursThreads() {
    std::lock_guard<std::mutex> garde(verrou);
    LibererTableau();
    generateurEquipe = nullptr;
    generateurPropre.reset();
    generateurPropreDirect = nullptr;
}

int GetNombreGenerateursThreads() {
    std::lock_guard<std::mutex> garde(verrou);
    return nombreGenerateurs;
}

namespace {
inline CMoteurJames* GenerateurCourant() {
    return generateurEquipe ? generateurEquipe : GenerateurPropre();
}
}  // namespace

CMoteurJames* GetGenerateurThread() { return GenerateurCourant(); }

void InitialiserGenerateurThread(long indexGraine) {
    GetGenerateurThread()->setSeed(indexGraine, 3);
}

double TirageUniforme() { return TirageUniforme(GenerateurCourant()); }

CGenerateurEquipe::CGenerateurEquipe() : precedent_(generateurEquipe) {
    const int i = omp_get_thread_num();
    std::lock_guard<std::mutex> garde(verrou);
    generateurEquipe =
        (generateurs && i >= 0 && i < nombreGenerateurs) ? &generateurs[i]->moteur : nullptr;
}

CGenerateurEquipe::~CGenerateurEquipe() { generateurEquipe = precedent_; }
