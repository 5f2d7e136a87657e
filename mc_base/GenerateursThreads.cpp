#include "mc_base/GenerateursThreads.h"

#include <CLHEP/Random/JamesRandom.h>
#include <omp.h>

#include <memory>
#include <mutex>

namespace {

std::mutex verrou;  // creation and release of engines (the engine constructor counts instances)
CLHEP::HepJamesRandom** generateurs = nullptr;
int nombreGenerateurs = 0;

thread_local CLHEP::HepRandomEngine* generateurEquipe = nullptr;
thread_local std::unique_ptr<CLHEP::HepJamesRandom> generateurPropre;
// The thread's own engine as a plain pointer: reading it needs no thread-local wrapper call.
thread_local CLHEP::HepRandomEngine* generateurPropreDirect = nullptr;

CLHEP::HepRandomEngine* CreerGenerateurPropre() {
    if (!generateurPropre) {
        std::lock_guard<std::mutex> garde(verrou);
        generateurPropre = std::make_unique<CLHEP::HepJamesRandom>();
    }
    generateurPropreDirect = generateurPropre.get();
    return generateurPropreDirect;
}

inline CLHEP::HepRandomEngine* GenerateurPropre() {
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
    generateurs = new CLHEP::HepJamesRandom*[n];
    for (int i = 0; i < n; ++i) generateurs[i] = new CLHEP::HepJamesRandom();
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
inline CLHEP::HepRandomEngine* GenerateurCourant() { return generateurEquipe ? generateurEquipe : GenerateurPropre(); }
}  // namespace

CLHEP::HepRandomEngine* GetGenerateurThread() { return GenerateurCourant(); }

void InitialiserGenerateurThread(long indexGraine) {
    GetGenerateurThread()->setSeed(indexGraine, 3);
}

double TirageUniforme() { return TirageUniforme(GenerateurCourant()); }

CGenerateurEquipe::CGenerateurEquipe() : precedent_(generateurEquipe) {
    const int i = omp_get_thread_num();
    std::lock_guard<std::mutex> garde(verrou);
    generateurEquipe = (generateurs && i >= 0 && i < nombreGenerateurs) ? generateurs[i] : nullptr;
}

CGenerateurEquipe::~CGenerateurEquipe() { generateurEquipe = precedent_; }
