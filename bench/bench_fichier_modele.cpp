// Save and open of a model file side by side: a region of n elements, each holding a box of one
// listed material, written by the document's save and read back by its open (the whole read,
// checked in a scratch document, materials reconciled and propagated), at three sizes.

#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/COrvaneDoc.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "platform/Fichiers.h"
#include "platform/Ressources.h"

namespace {

struct ModeleFichier {
    std::string dossier;
    std::string chemin;
    explicit ModeleFichier(int n) {
        char modele[] = "/tmp/vostrel-bench-modele-XXXXXX";
        dossier = mkdtemp(modele) ? std::string(modele) : std::string("/tmp");
        chemin = dossier + "/modele.ray";
        // The settings the save writes go to the scratch folder, the messages in English.
        ::setenv("VOSTREL_CONFIG_DIR", dossier.c_str(), 1);
        ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang");
        COrvaneDoc doc;
        doc.OnNewDocument();
        CMateriau m;
        m.nom = "Aluminium", m.densite = 2.7, m.numero = doc.m_pMateriaux->NouveauNumero(),
        m.listeZ = {13};
        m.fractionsMassiques = {1.0};
        m.tableElements = doc.m_pMateriaux->tableElements;
        for (const CMateriau& liste : doc.m_pMateriaux->materiaux)
            if (liste.densite > 0) m = liste;
        doc.m_pMateriaux->Ajouter(m);
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        CComposant* region = doc.m_pRacine->InsererEnfant(0, r);
        for (int i = 0; i < n; ++i) {
            auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E" + std::to_string(i));
            CComposant* el = region->InsererEnfant(region->NbEnfants(), e);
            auto b = std::make_unique<CComposant>(CComposant::Boite, 0, "B");
            b->dim1 = b->dim2 = b->dim3 = 10;
            b->x = 20.0 * i;
            b->materiau = m.numero;
            b->densite = m.densite;
            el->InsererEnfant(0, b);
            el->indexEnfantPrincipal = 0;
        }
        doc.m_pRacine->PropagerMateriaux();
        doc.OnSaveDocument(chemin);
    }
    ~ModeleFichier() { SupprimerArborescence(dossier); }
};

void BM_EnregistrementModele(benchmark::State& etat) {
    const int n = static_cast<int>(etat.range(0));
    ModeleFichier f(n);
    COrvaneDoc doc;
    if (!doc.OnOpenDocument(f.chemin)) etat.SkipWithError("model not read");
    for (auto _ : etat)
        if (!doc.OnSaveDocument(f.chemin)) etat.SkipWithError("model not saved");
    etat.counters["components"] = double(2 * n);
    etat.counters["bytes"] = double(TailleFichier(f.chemin));
}

void BM_OuvertureModele(benchmark::State& etat) {
    const int n = static_cast<int>(etat.range(0));
    ModeleFichier f(n);
    for (auto _ : etat) {
        COrvaneDoc doc;
        if (!doc.OnOpenDocument(f.chemin)) etat.SkipWithError("model not read");
        benchmark::DoNotOptimize(doc.m_pRacine);
    }
    etat.counters["components"] = double(2 * n);
}

BENCHMARK(BM_EnregistrementModele)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_OuvertureModele)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
