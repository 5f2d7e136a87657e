// Cost per transport step of the track records: a particle state and a step pair appended to
// the propagation tables, and every 50 steps the end of the track (nothing kept with recording
// off, one position list handed to the document's track list with recording on).

#include <benchmark/benchmark.h>

#include "foundation/CListeTrajectoires.h"
#include "mc_runs/engine/CEnregistreurTrajectoires.h"

namespace {

struct Document : VDocumentTrajectoires {
    CListeTrajectoires liste;
    CListeTrajectoires* ListeTrajectoires() override { return &liste; }
    void MontrerTrajectoires(int) override {}
};

void Enregistrer(benchmark::State& etat, bool actif) {
    Document doc;
    CEnregistreurTrajectoires e;
    e.enregistrement = actif ? 1 : 0;
    e.budget = CEnregistreurTrajectoires::kBudgetMax;
    e.Attacher(&doc);
    CMobile m;
    m.energieCinetique = 1.0;
    CCouple c;
    int pas = 0;
    for (auto _ : etat) {
        c.p1 = m.position = CDPoint(0, 0, pas);
        e.AjouterPas(m, c);
        if (++pas == 50) {
            benchmark::DoNotOptimize(e.AjouterTrajectoireCourante());
            e.ReinitialiserTables();
            pas = 0;
            if (doc.liste.GetNombre() > 20000) doc.liste.Vider();
        }
    }
    etat.SetItemsProcessed(etat.iterations());
}

void BM_EnregistrementArrete(benchmark::State& e) { Enregistrer(e, false); }
void BM_EnregistrementActif(benchmark::State& e) { Enregistrer(e, true); }
BENCHMARK(BM_EnregistrementArrete);
BENCHMARK(BM_EnregistrementActif);

}  // namespace
