// Particle source: surface points per second on a CAD torus of about 100,000 triangles, with the
// face and triangle areas kept per source and mesh, and with them summed again at every draw
// (the face areas by CInformation::SurfaceFace and a linear walk over the triangles); volume
// points per second by rejection inside a CAD spherical shell that fills a quarter of its box.

#include <BRepPrimAPI_MakeTorus.hxx>
#include <benchmark/benchmark.h>

#include "foundation/CFormeCAO.h"
#include "foundation/CMaillage.h"
#include "foundation/FormesPrimitives.h"
#include "mc_runs/sources/CSource.h"
#include "mc_base/GenerateursThreads.h"
#include "mc_runs/tests/ModeleGrille.h"
#include "model/CInformation.h"
#include "ray_query/CTireRayon.h"

namespace {

struct Tore {
    std::unique_ptr<CComposant> c;
    CSource source;
    Tore() {
        const TopoDS_Shape tore =
            BRepPrimAPI_MakeTorus(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 30, 8).Shape();
        c = grille::SolideCAO(tore, 0.0035);
        double flux = 1;
        source.DefinirSourceSurfacique(c.get(), 1.0, flux);
    }
};

Tore& LeTore() {
    static Tore t;
    return t;
}

void BM_SourceSurfaceMaillage(benchmark::State& etat) {
    Tore& t = LeTore();
    InitialiserGenerateurThread(1);
    for (auto _ : etat) benchmark::DoNotOptimize(t.source.TirerPointSurSurface());
    etat.counters["triangles"] = double(t.c->formeCAO->maillage->NombreTriangles());
    etat.counters["points_per_s"] =
        benchmark::Counter(double(etat.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SourceSurfaceMaillage);

// The areas summed again for every point: what a draw cost before they were kept.
void BM_SourceSurfaceMaillageSansCache(benchmark::State& etat) {
    Tore& t = LeTore();
    CInformation info;
    const CMaillage& m = *t.c->formeCAO->maillage;
    InitialiserGenerateurThread(1);
    for (auto _ : etat) {
        double total = 0;
        std::vector<double> aires(m.faces.size());
        for (size_t f = 0; f < m.faces.size(); ++f)
            total += aires[f] = info.SurfaceFace(t.c.get(), int(f));
        const double y = TirageUniforme() * total;
        size_t f = 0;
        for (double cumul = aires[0]; cumul < y && f + 1 < aires.size(); cumul += aires[++f]) {}
        const double z = TirageUniforme() * aires[f];
        double cumul = 0;
        size_t k = 0;
        for (; k < m.faces[f].size(); ++k) {
            const TriangleMaillage& tr = m.faces[f][k];
            const CFPoint& a = m.sommets[tr.coins[0].sommet];
            const CFPoint& b = m.sommets[tr.coins[1].sommet];
            const CFPoint& c = m.sommets[tr.coins[2].sommet];
            cumul += CInformation::AireTriangle(CDPoint(a.x, a.y, a.z), CDPoint(b.x, b.y, b.z),
                                                CDPoint(c.x, c.y, c.z));
            if (cumul >= z) break;
        }
        benchmark::DoNotOptimize(k);
        benchmark::DoNotOptimize(t.source.TirerPointSurSurface());
    }
    etat.counters["points_per_s"] =
        benchmark::Counter(double(etat.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SourceSurfaceMaillageSansCache)->Iterations(200);

void BM_SourceVolumeCAO(benchmark::State& etat) {
    static grille::Modele modele;
    static CComposant* element = nullptr;
    if (!element) {
        element = modele.Element(
            grille::SolideCAO(FormeSphere(5, 1, 2 * 3.14159265358979, 0, false), 0.01));
        element->indexEnfantPrincipal = 0;
        modele.Finir();
    }
    CSource s;
    double flux = 1;
    s.DefinirSourceVolumique(element, 1.0, flux);
    CTireRayon tireur;
    InitialiserGenerateurThread(2);
    for (auto _ : etat) benchmark::DoNotOptimize(s.TirerPointDansVolume(&tireur));
    etat.counters["points_per_s"] =
        benchmark::Counter(double(etat.iterations()), benchmark::Counter::kIsRate);
    etat.counters["failed"] = s.echecTirage ? 1 : 0;
}
BENCHMARK(BM_SourceVolumeCAO);

}  // namespace
