// Readers of lists, line by line, at 1,000 / 10,000 / 100,000 lines: a two-column spectrum of
// distinct energies (each checked against the energies already read) and a NOVICE materials
// file of distinct described materials (each checked against the materials already listed).
// Both should grow linearly with the lines.

#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "exchange/novice/FichiersNovice.h"
#include "mc_base/FluxEnergie.h"
#include "model/CListeMateriaux.h"
#include "model/CTableMateriaux.h"
#include "platform/Fichiers.h"

namespace {

// Times two text readers on generated files. Each benchmark creates a Dossier, writes its file
// there before the loop, and reads it into an empty object inside the loop. The Dossier has to
// live until the loop ends, because its destructor deletes the folder with the file.
struct Dossier {
    std::string chemin;
    Dossier() {
        char modele[] = "/tmp/vostrel-bench-listes-XXXXXX";
        chemin = mkdtemp(modele) ? std::string(modele) + "/" : std::string("/tmp/");
    }
    ~Dossier() { SupprimerArborescence(chemin); }
};

void BM_LectureSpectreDeuxColonnes(benchmark::State& etat) {
    const int n = static_cast<int>(etat.range(0));
    Dossier d;
    std::string texte;
    for (int i = 0; i < n; ++i)
        texte += std::to_string(0.01 * (i + 1)) + " " + std::to_string(1e6 / (i + 1)) + "\n";
    const std::string chemin = d.chemin + "spectre.txt";
    EcrireFichierAtomique(chemin, texte);
    for (auto _ : etat) {
        CSpectreEnergie s;
        if (!s.LireFormatDeuxColonnes(chemin, 2, 8)) etat.SkipWithError("spectrum not read");
        benchmark::DoNotOptimize(s.GetNombrePoints());
    }
    etat.counters["lines"] = n;
}

void BM_LectureMateriauxNovice(benchmark::State& etat) {
    const int n = static_cast<int>(etat.range(0));
    Dossier d;
    std::string texte = "*materials /\r\n";
    // Only the name and the last number vary. The first line reads "Alliage0 2.7 13 26.98 1 / 3".
    for (int i = 0; i < n; ++i)
        texte +=
            "Alliage" + std::to_string(i) + " 2.7 13 26.98 1 / " + std::to_string(i + 3) + "\r\n";
    const std::string chemin = d.chemin + "materiaux.mat";
    EcrireFichierAtomique(chemin, texte);
    // Default list handed to the reader, with numero equal to the position: Void at 0, Aluminium
    // at 1.
    CListeMateriaux defauts;
    for (int i = 0; i < 2; ++i) {
        CMateriau m;
        m.nom = i == 0 ? "Void" : "Aluminium";
        m.densite = i == 0 ? 0 : 2.7;
        m.numero = i;
        defauts.materiaux.push_back(m);
    }
    const CTableMateriaux reference;
    for (auto _ : etat) {
        // Starts empty, so the materials met while reading come from this file alone.
        CListeMateriaux liste;
        LectureMateriauxNovice r;
        if (!LireMateriauxNovice(chemin, liste, defauts, reference, nullptr, r))
            etat.SkipWithError("materials not read");
        benchmark::DoNotOptimize(liste.GetTaille());
    }
    etat.counters["lines"] = n;
}

// One reading per size. With linear growth, the time at 100,000 lines is about 100 times that at
// 1,000.
BENCHMARK(BM_LectureSpectreDeuxColonnes)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_LectureMateriauxNovice)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
