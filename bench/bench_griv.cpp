// GRIV deck split: a deck of 8 levels whose every file includes the next 10 times, which in
// full would hold 10^8 copies of the last file. Milliseconds for the split to stop at the
// bound on the count of includes and refuse the deck. Counter includes: includes expanded.

#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "exchange/novice/LectureNoviceGRIV.h"
#include "platform/Fichiers.h"
#include "platform/Ressources.h"

namespace {

void BM_RefusDeckEnEventailGRIV(benchmark::State& etat) {
    ChargerLangue(DossierInstallation() + "Lang/VostrelLangEN.lang");
    const std::string dossier = "/tmp/vostrel_bench_griv_" + std::to_string(getpid());
    CreerDossiers(dossier);
    constexpr int kNiveaux = 8, kFois = 10;
    const std::string corps = "*design,o=3/\n1 1 2.7 box 0 1 0 1 0 1/\n";
    EcrireFichierAtomique(dossier + "/n" + std::to_string(kNiveaux) + ".geo", corps);
    for (int n = kNiveaux - 1; n >= 0; --n) {
        const std::string inclusion = "&get n" + std::to_string(n + 1) + ".geo\n";
        std::string texte = corps;
        texte.reserve(corps.size() + kFois * inclusion.size());
        for (int i = 0; i < kFois; ++i) texte.append(inclusion);
        EcrireFichierAtomique(dossier + "/n" + std::to_string(n) + ".geo", texte);
    }
    CLectureNoviceGRIV griv;
    griv.nomDeck = "n0.geo";
    griv.dossierDeck = dossier;
    bool refuse = true;
    for (auto _ : etat) refuse = !griv.Decouper() && refuse;
    if (!refuse) etat.SkipWithError("the deck was not refused");
    etat.counters["includes"] = griv.inclusionsLues;
    SupprimerArborescence(dossier);
}
BENCHMARK(BM_RefusDeckEnEventailGRIV)->Unit(benchmark::kMillisecond);

}  // namespace
