// STEP and IGES export of a thousand primitives and of one CAD solid of about 120,000 triangles:
// seconds per stage (collect, transfer, write) and the peak memory of the process.

#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "exchange/CExportCAO.h"
#include "foundation/CFormeCAO.h"
#include "foundation/CMaillage.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "platform/Ressources.h"

namespace {

// Peak resident memory of the process in MiB (VmHWM of /proc/self/status).
double MemoireCreteMio() {
    std::ifstream f("/proc/self/status");
    std::string ligne;
    // The text after the six characters of "VmHWM:" starts with blanks, which stod skips, and it
    // stops reading at the unit. The kernel gives the figure in kB, so 2048 becomes 2 MiB.
    while (std::getline(f, ligne))
        if (ligne.rfind("VmHWM:", 0) == 0) return std::stod(ligne.substr(6)) / 1024.0;
    // Zero stands for "not known": the file could not be opened, as on a system without /proc, or
    // it has no such line.
    return 0;
}

// Appends at the end of the group and hands back a plain pointer, which callers use to fill the
// child after c has gone out of scope.
CComposant* Ajouter(CComposant& groupe, int32_t kind, const std::string& nom) {
    auto c = std::make_unique<CComposant>(kind, 0, nom);
    return groupe.InsererEnfant(groupe.NbEnfants(), c);
}

// 1,000 elements in 50 regions: boxes, cylinders and spheres in turn, on a grid.
std::unique_ptr<CComposant> MillePrimitives() {
    auto racine = std::make_unique<CComposant>(CComposant::Structure, 0, "Bench");
    for (int r = 0; r < 50; ++r) {
        CComposant* region = Ajouter(*racine, CComposant::Region, "R");
        for (int i = 0; i < 20; ++i) {
            CComposant* e = Ajouter(*region, CComposant::Element, "E");
            // Number of the element over all the regions, 0 to 999. The remainder by 3 picks the
            // kind here and the sizes below, so the two selections must agree; it gives 334 boxes,
            // 333 cylinders and 333 spheres.
            const int k = r * 20 + i;
            CComposant* p = Ajouter(*e,
                                    k % 3 == 0   ? CComposant::Boite
                                    : k % 3 == 1 ? CComposant::CylindreZ
                                                 : CComposant::Sphere,
                                    "P");
            if (k % 3 == 0) p->DefinirBoite(8, 6, 4, 0, 1);
            if (k % 3 == 1) p->DefinirCylindre(8, 3, 0, CComposant::CylindreZ, 1);
            if (k % 3 == 2) p->DefinirSphere(3, 0, 1);
            // A pitch of 20 keeps neighbours apart, as no size above exceeds 8. Element 3 of
            // region 2 lands at (60, 40, 0).
            e->InsererTransformation(0, CTransformation(CTransformation::Translation, 20.0 * i,
                                                        20.0 * r, 0, 0, 0, 0, 0));
        }
    }
    return racine;
}

// A sphere of radius 100 as a CAD solid: 200 rings of 300 vertices, about 120,000 triangles.
std::unique_ptr<CComposant> SolideCAO() {
    auto racine = std::make_unique<CComposant>(CComposant::Structure, 0, "Bench");
    CComposant* e = Ajouter(*Ajouter(*racine, CComposant::Region, "R"), CComposant::Element, "E");
    CComposant* c = Ajouter(*e, CComposant::SolideCAO, "Sphere");
    // The shape is not made here: the component must already hold one when built with this kind.
    // Only the mesh inside it is new.
    CFormeCAO& f = *c->formeCAO;
    f.maillage = std::make_unique<CMaillage>();
    CMaillage& m = *f.maillage;
    // The poles are single vertices and the loop below lays 199 rings between them, so the mesh
    // has 2 + 199 * 300 = 59,702 vertices. That must stay within the 65,536 values of the 16-bit
    // corner indices if either count is raised.
    const int anneaux = 200, secteurs = 300;
    const double pi = 3.14159265358979323846;
    m.sommets.emplace_back(0.0f, 0.0f, 100.0f);
    for (int a = 1; a < anneaux; ++a)
        for (int s = 0; s < secteurs; ++s) {
            const double t = pi * a / anneaux, p = 2 * pi * s / secteurs;
            m.sommets.emplace_back(static_cast<float>(100 * std::sin(t) * std::cos(p)),
                                   static_cast<float>(100 * std::sin(t) * std::sin(p)),
                                   static_cast<float>(100 * std::cos(t)));
        }
    m.sommets.emplace_back(0.0f, 0.0f, -100.0f);
    // On a sphere centred at the origin the outward normal points along the vertex itself, so the
    // same list serves for both.
    m.normales = m.sommets;
    // Follows the order in which the vertices were added: north pole first, the rings, south pole
    // last. The modulo closes each ring, so indice(2, 300) is 301, the same vertex as indice(2,
    // 0).
    const auto indice = [&](int a, int s) {
        return static_cast<uint16_t>(a == 0         ? 0
                                     : a == anneaux ? m.sommets.size() - 1
                                                    : 1 + (a - 1) * secteurs + s % secteurs);
    };
    m.faces.emplace_back();
    // One index serves for position and normal, which holds as long as the two lists stay
    // parallel.
    const auto triangle = [&](uint16_t i, uint16_t j, uint16_t k) {
        TriangleMaillage t;
        t.coins[0].sommet = t.coins[0].normale = i;
        t.coins[1].sommet = t.coins[1].normale = j;
        t.coins[2].sommet = t.coins[2].normale = k;
        m.faces[0].push_back(t);
    };
    for (int a = 0; a < anneaux; ++a)
        for (int s = 0; s < secteurs; ++s) {
            // Each cell of the grid is cut in two, except at the poles, where one half would have
            // two corners on the same vertex. Each test drops one row of 300, which leaves 2 * 199
            // * 300 = 119,400 triangles.
            if (a > 0) triangle(indice(a, s), indice(a + 1, s), indice(a, s + 1));
            if (a + 1 < anneaux) triangle(indice(a, s + 1), indice(a + 1, s), indice(a + 1, s + 1));
        }
    f.nbTriangles = static_cast<int32_t>(m.faces[0].size());
    return racine;
}

void Exporter(benchmark::State& etat, CComposant& racine, bool iges) {
    ChargerLangue(DossierInstallation() + "Lang/VostrelLangEN.lang");
    const std::string chemin =
        std::string("/tmp/vostrel_bench_export") + (iges ? ".iges" : ".step");
    double collecte = 0, transfert = 0, ecriture = 0;
    for (auto _ : etat) {
        // The model outlives the iteration, so its meshes are invalidated first, lest a pass
        // profit from those of the one before.
        racine.InvaliderMaillages();
        CExportCAO e;
        e.m_racine = &racine;
        const bool ok = iges ? e.ExporterIges(chemin) : e.ExporterStep(chemin);
        // A failed export ends the loop before its durations are added; the counters below are
        // still written, from the passes that succeeded.
        if (!ok) {
            etat.SkipWithError(e.Erreur().c_str());
            break;
        }
        collecte += e.dureeCollecte;
        transfert += e.dureeTransfert;
        ecriture += e.dureeEcriture;
    }
    // At least 1, so that the divisions below hold when no iteration was completed.
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(etat.iterations(), 1));
    etat.counters["collect_s"] = collecte / n;
    etat.counters["transfer_s"] = transfert / n;
    etat.counters["write_s"] = ecriture / n;
    // The high-water mark belongs to the whole process and does not fall between benchmarks: a
    // later one reports at least the peak of those before it. Run one alone to get its own figure.
    etat.counters["peak_MiB"] = MemoireCreteMio();
    SupprimerFichier(chemin);
}

void BM_ExportStepMillePrimitives(benchmark::State& etat) {
    // Static, so the model is built on the first call, outside the timed loop, and stays in memory
    // until the process ends.
    static auto modele = MillePrimitives();
    Exporter(etat, *modele, false);
}
BENCHMARK(BM_ExportStepMillePrimitives)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ExportIgesMillePrimitives(benchmark::State& etat) {
    static auto modele = MillePrimitives();
    Exporter(etat, *modele, true);
}
BENCHMARK(BM_ExportIgesMillePrimitives)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ExportStepSolideCAO(benchmark::State& etat) {
    static auto modele = SolideCAO();
    Exporter(etat, *modele, false);
}
BENCHMARK(BM_ExportStepSolideCAO)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ExportIgesSolideCAO(benchmark::State& etat) {
    static auto modele = SolideCAO();
    Exporter(etat, *modele, true);
}
BENCHMARK(BM_ExportIgesSolideCAO)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
