// NOVICE results post-processing: a sigma result of 1,000 detectors, each carrying a part key,
// judged against a design-dose file of 1,000 rows (the file is read once per post-processing).
// Milliseconds per post-processing, files written included.

#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "novice/PostTraitementNovice.h"
#include "platform/Fichiers.h"
#include "platform/Texte.h"

namespace {

void BM_PostTraitementSigmaNovice(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string dossier = "/tmp/vostrel_bench_novice_" + std::to_string(::getpid()) + "/";
    CreerDossiers(dossier);
    std::string deck, design, resultats = " NOVICE\n sigma\n";
    for (int i = 1; i <= n; ++i) {
        deck += Format("\r\nc wsp: D%d;U%d\r\n'DETECT : %03d'\t1.0 2.0 3.0/\r\n", i, i, i);
        design += Format("U%d\tPart\tPackage\tType\tMaker\tReport\t%d/%d\r\n", n + 1 - i,
                         10 + i % 7, 20 + i % 5);
    }
    for (int i = 1; i <= n; ++i) resultats += Format("c detectors : %03d\n", i);
    resultats += "c dose, electron, rad : solid sphere\n";
    for (int i = 1; i <= n; ++i) resultats += Format(" %d", 1000 * i);
    resultats += "\n";
    EcrireFichierAtomique(dossier + "box.det", deck);
    EcrireFichierAtomique(dossier + "DesignDose.txt", design);
    EcrireFichierAtomique(dossier + "box_efkout.new", resultats);
    for (auto _ : state) {
        CPostTraitementNovice t;
        t.typeCalcul = 100;
        t.geometrieSigma = 201;
        t.fichierResultats = dossier + "box_efkout.new";
        t.fichierDetecteurs = dossier + "box.det";
        t.fichierDesignDose = dossier + "DesignDose.txt";
        benchmark::DoNotOptimize(t.Executer());
    }
    SupprimerArborescence(dossier);
}
BENCHMARK(BM_PostTraitementSigmaNovice)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
