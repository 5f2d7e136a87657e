// NOVICE geometry decks: a model of 2,500 to 10,000 elements (boxes and hollow cylinders in 100
// regions) written, then read back. Milliseconds per write or read; the read should grow
// linearly with the deck. Counter peak_rss_mb: the process's peak resident memory afterwards.

#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "exchange/novice/GeometrieNovice.h"
#include "exchange/novice/LectureGeometrieNovice.h"
#include "foundation/CTransformation.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "platform/Fichiers.h"

namespace {

// Times the writing and reading of geometry decks. Modele builds a tree of root, regions, elements
// and bodies, and the export turns it into a text file. The write benchmark repeats that export,
// while the read benchmark does it once before its loop and then parses the file again and again.
// Both use the path given by Chemin and delete the file at the end.
constexpr int kRegions = 100;

CListeMateriaux Materiaux() {
    CListeMateriaux liste;
    for (int i = 0; i < 2; ++i) {
        CMateriau m;
        m.nom = i == 0 ? "Void" : "Aluminium";
        m.densite = i == 0 ? 0 : 2.7;
        // Equal to the position in the list, so material 1 of the bodies below is Aluminium.
        m.numero = i;
        liste.materiaux.push_back(m);
    }
    return liste;
}

std::unique_ptr<CComposant> Modele(int elements) {
    auto racine = std::make_unique<CComposant>(CComposant::Structure, 0, "Bench");
    for (int r = 0; r < kRegions; ++r) {
        auto region = std::make_unique<CComposant>(CComposant::Region, 0, "R" + std::to_string(r));
        region->InsererTransformation(
            0, CTransformation(CTransformation::Translation, 100.0 * r, 0, 0, 0, 0, 0, 0));
        // Integer division: 2500 gives 25 elements per region, and a total that is not a multiple
        // of 100 is rounded down.
        for (int e = 0; e < elements / kRegions; ++e) {
            auto element =
                std::make_unique<CComposant>(CComposant::Element, 0, "E" + std::to_string(e));
            auto corps = std::make_unique<CComposant>(
                e % 2 ? CComposant::CylindreZ : CComposant::Boite, 0, "");
            corps->dim1 = 4;
            corps->dim2 = 6;
            corps->dim3 = 8;
            // Odd elements are cylinders with a 0.5 wall, even ones boxes with no thickness set.
            corps->epaisseur = e % 2 ? 0.5 : 0;
            corps->materiau = 1;
            corps->densite = 2.7;
            corps->InsererTransformation(
                0, CTransformation(CTransformation::Translation, 0, 10.0 * e, 0, 0, 0, 0, 0));
            element->InsererEnfant(0, corps);
            // Index of the body inserted just above, the element's only child.
            element->indexEnfantPrincipal = 0;
            region->InsererEnfant(region->NbEnfants(), element);
        }
        racine->InsererEnfant(racine->NbEnfants(), region);
    }
    return racine;
}

// The process number keeps two simultaneous runs from writing the same deck.
std::string Chemin() { return "/tmp/vostrel_bench_novice_" + std::to_string(getpid()) + ".geo"; }

void MemoireCrete(benchmark::State& etat) {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Linux gives ru_maxrss in kilobytes, so 204800 shows as 200. It is a peak for the whole
    // process and never falls, so benchmarks run earlier also count in it.
    etat.counters["peak_rss_mb"] = static_cast<double>(u.ru_maxrss) / 1024.0;
}

void BM_EcritureGeometrieNovice(benchmark::State& etat) {
    const CListeMateriaux liste = Materiaux();
    std::unique_ptr<CComposant> racine = Modele(static_cast<int>(etat.range(0)));
    const std::string chemin = Chemin();
    for (auto _ : etat) {
        RapportGeometrieNovice rapport;
        benchmark::DoNotOptimize(ExporterGeometrieNovice(chemin, "", 0, racine.get(), liste,
                                                         OptionsGeometrieNovice(), rapport));
    }
    MemoireCrete(etat);
    SupprimerFichier(chemin);
}
BENCHMARK(BM_EcritureGeometrieNovice)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

void BM_LectureGeometrieNovice(benchmark::State& etat) {
    const CListeMateriaux liste = Materiaux();
    const std::string chemin = Chemin();
    {
        // The inner block frees this model before the timed readings, so it is not held alongside
        // the trees they build.
        std::unique_ptr<CComposant> racine = Modele(static_cast<int>(etat.range(0)));
        RapportGeometrieNovice rapport;
        ExporterGeometrieNovice(chemin, "", 0, racine.get(), liste, OptionsGeometrieNovice(),
                                rapport);
    }
    for (auto _ : etat) {
        // New root and new material list for each reading, so nothing piles up from one iteration
        // to the next.
        CComposant racine(CComposant::Structure, 0, "Lu");
        CListeMateriaux materiaux = liste;
        LectureGeometrieNovice lecture;
        benchmark::DoNotOptimize(
            LireFichierGeometrieNovice(chemin, racine, materiaux, nullptr, lecture));
    }
    // Has to be read before the file is deleted below.
    etat.counters["deck_kb"] = static_cast<double>(TailleFichier(chemin)) / 1024.0;
    MemoireCrete(etat);
    SupprimerFichier(chemin);
}
BENCHMARK(BM_LectureGeometrieNovice)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
