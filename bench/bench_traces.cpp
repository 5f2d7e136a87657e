// Track import: a tracking printout of 1,000,000 lines holding 100,000 tracks (10,000 events of
// ten tracks, eight steps each in the unit-after-value layout) read into the track tree.
// Counters: seconds per million steps, and peak_rss_mb, the process's peak resident memory.

#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "geant4_export/track_import/LecteurTraces.h"
#include "platform/Fichiers.h"

namespace {

constexpr int kEvenements = 10000;
constexpr int kTracesParEvenement = 10;
constexpr int kPas = 8;

std::string Printout() {
    std::string t = "**************************************************\n";
    int64_t lignes = 1;
    for (int e = 0; e < kEvenements; ++e)
        for (int k = 1; k <= kTracesParEvenement; ++k) {
            t += "* G4Track Information:   Particle = " + std::string(k == 1 ? "e-" : "gamma") +
                 ",   Track ID = " + std::to_string(k) +
                 ",   Parent ID = " + std::to_string(k == 1 ? 0 : 1) + "\n";
            ++lignes;
            for (int s = 0; s < kPas; ++s) {
                char l[200];
                std::snprintf(
                    l, sizeof l,
                    "%5d %8.3f mm %8.3f mm %8.3f cm %8.3f MeV 0 eV %6.2f mm %6.2f mm World eIoni\n",
                    s, 0.1 * s, 0.2 * k, 0.01 * e, 10.0 - s, 1.0 * s, 2.0 * s);
                t += l;
                ++lignes;
            }
        }
    // Lines up to the million: comments no reader takes.
    for (; lignes < 1000000; ++lignes) t += "G4WT0 > -- end of event --\n";
    return t;
}

void LectureImprime(benchmark::State& etat) {
    const std::string chemin = "/tmp/vostrel_bench_traces_" + std::to_string(getpid()) + ".txt";
    EcrireFichierAtomique(chemin, Printout());
    int64_t pas = 0;
    for (auto _ : etat) {
        LecteurTraces lecteur;
        const LecteurTraces::Resultat r = lecteur.Lire(chemin);
        if (r.traces != int64_t{kEvenements} * kTracesParEvenement)
            etat.SkipWithError("wrong track count");
        pas += r.traces * kPas;
        benchmark::DoNotOptimize(lecteur.racine.fils.size());
    }
    std::remove(chemin.c_str());
    etat.counters["s_per_million_steps"] = benchmark::Counter(
        static_cast<double>(pas) / 1e6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    etat.counters["peak_rss_mb"] = static_cast<double>(u.ru_maxrss) / 1024.0;
}
BENCHMARK(LectureImprime)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
