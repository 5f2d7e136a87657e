// Dose matrix: time per detector of a run (walk of every ray boundary by boundary, doses and the
// three result files) at 30 x 60 and 100 x 200 directions on one sphere, a thousand and ten
// thousand elements of mixed kinds, beside the sector-analysis engine on the same models and
// grids (one thread); and the reading back of one detector's 200 x 200 sector block.

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/ModeleSecteurs.h"
#include "dose/CMatriceDeDose.h"
#include "dose/CSecteurData.h"
#include "platform/Fichiers.h"
#include "platform/Texte.h"
#include "sector_analysis/CRayTracing.h"

namespace {

using namespace banc_secteurs;

// The dialog side of a matrix run: paths in the model's folder, no stop.
struct Dialogue : VDialogueMatrice {
    int nTheta = 0, nPhi = 0;
    std::string dossier;
    int GetNTheta() const override { return nTheta; }
    int GetNPhi() const override { return nPhi; }
    std::string GetCheminMatrice() const override { return dossier + "/m.mdd"; }
    std::string GetCheminSecteur() const override { return dossier + "/m_sector.dat"; }
    std::string GetCheminSecteurMM() const override { return dossier + "/m_sectorMM.dat"; }
    std::string GetCheminDose() const override { return dossier + "/m_dose.dat"; }
    void SetProgression(int) override {}
    void SetTexte(int, const std::string&) override {}
    bool ArretDemande() const override { return false; }
    void EffacerArret() override {}
    void PomperMessages(bool) override {}
};

// The dose matrix of the runs: solid and shell sphere on 0..100 mm, in the model's folder.
void EcrireMatrice(const std::string& dossier) {
    std::string m = "101 2\nThickness Solid Shell\n";
    for (int i = 0; i <= 100; ++i)
        m += Format("%d %.10g %.10g\n", i, 100 * std::exp(-i / 5.0), 400 * std::exp(-i / 2.0));
    EcrireFichierAtomique(dossier + "/m.mdd", m);
}

const CDPoint kDetecteur(1.5, -2.5, 0.5);

void Matrice(benchmark::State& etat, ModeleSecteurs& (*modele)(), int nTheta, int nPhi) {
    ModeleSecteurs& m = modele();
    m.racine->MettreAJourMatrices();
    EcrireMatrice(m.dossier);
    Dialogue d;
    d.nTheta = nTheta, d.nPhi = nPhi, d.dossier = m.dossier;
    for (auto _ : etat) {
        CMatriceDeDose calcul;
        calcul.document = &m.document;
        calcul.dialogue = &d;
        calcul.racine = m.racine.get();
        calcul.materiaux = &m.materiaux;
        calcul.detecteurs.push_back({"d", "d", kDetecteur});
        calcul.selection = {1};
        if (!calcul.LireMatrice() || !calcul.LancerCalcul()) etat.SkipWithError("run failed");
    }
    etat.counters["rays"] = static_cast<double>(nTheta) * nPhi;
}

void Moteur(benchmark::State& etat, ModeleSecteurs& (*modele)(), int nTheta, int nPhi) {
    ModeleSecteurs& m = modele();
    ParametresSecteurs p = m.Parametres(nTheta, nPhi, kDetecteur);
    p.nombreFils = 1;
    for (auto _ : etat) {
        CRayTracing e;
        e.parametres = p;
        if (!e.LancerCalculSansDialogue(nullptr)) etat.SkipWithError("run failed");
    }
    etat.counters["rays"] = static_cast<double>(nTheta) * nPhi;
}

// One 200 x 200 block among three detectors of a millimetre sector file.
void LireBloc(benchmark::State& etat) {
    static const std::string chemin = [] {
        const char* base = std::getenv("TMPDIR");
        const std::string c = std::string(base ? base : "/tmp") + "/vostrel_bench_secteurs_200.dat";
        std::string t = "# Thickness in millimeter\n";
        for (int n = 1; n <= 3; ++n) {
            t += Format("# DETECTOR %05d \"d\" (0 0 0)\n%d %d %d\n", n, 40000, 200, 200);
            for (int i = 0; i < 200; ++i) {
                t += Format(" %d   1.0   1.8\n", i + 1);
                for (int j = 0; j < 200; ++j)
                    t += Format(" %13.6f%s", 1.0 + 0.001 * (i + j), j % 10 == 9 ? "\n" : "");
            }
        }
        EcrireFichierAtomique(c, t);
        return c;
    }();
    for (auto _ : etat) {
        CSecteurData d;
        d.nomFichier = chemin;
        if (!d.Lire(2, false)) etat.SkipWithError("read failed");
        benchmark::DoNotOptimize(d.CalculerEpaisseurMin());
    }
    etat.counters["sectors"] = 40000;
}

}  // namespace

#define MATRICE(nom, modele)                                                                    \
    BENCHMARK_CAPTURE(Matrice, nom##_30x60, modele, 30, 60)->Unit(benchmark::kMillisecond);     \
    BENCHMARK_CAPTURE(Moteur, nom##_30x60, modele, 30, 60)->Unit(benchmark::kMillisecond);      \
    BENCHMARK_CAPTURE(Matrice, nom##_100x200, modele, 100, 200)->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(Moteur, nom##_100x200, modele, 100, 200)->Unit(benchmark::kMillisecond)

MATRICE(sphere, Sphere);
MATRICE(mille, MilleElements);
MATRICE(dixmille, DixMilleElements);
BENCHMARK(LireBloc)->Unit(benchmark::kMillisecond);
