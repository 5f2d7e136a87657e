// Meshing of curved primitives and the triangle index of a CAD-solid record.

#include <random>

#include <benchmark/benchmark.h>

#include "foundation/CFormeCAO.h"
#include "foundation/FormesPrimitives.h"

namespace {

// Times the meshing of curved shapes, then the building and querying of a triangle index. Mailler
// meshes into a new CFormeCAO with a fresh copy of the deflection at each iteration, and returns
// on failure because SkipWithError does not leave the function. The index benchmarks share the one
// mesh held by Sphere50k, and SommetsEtTriangles must run on it before segments are looked up.
void Mailler(benchmark::State& etat, const TopoDS_Shape& forme, double deflection) {
    size_t sommets = 0, triangles = 0;
    for (auto _ : etat) {
        CFormeCAO r;
        double d = deflection;
        if (!r.Mailler(forme, d)) {
            etat.SkipWithError(r.GetErreur().c_str());
            return;
        }
        sommets += r.maillage->sommets.size();
        triangles += size_t(r.nbTriangles);
    }
    etat.counters["vertices/s"] = benchmark::Counter(double(sommets), benchmark::Counter::kIsRate);
    etat.counters["triangles"] = benchmark::Counter(double(triangles) / double(etat.iterations()));
}

void BM_MaillerSphere(benchmark::State& etat) {
    Mailler(etat, FormeSphere(100, 0, 6.2831854820251465, 0, false), 0.02);
}
BENCHMARK(BM_MaillerSphere)->Unit(benchmark::kMillisecond);

void BM_MaillerCylindre(benchmark::State& etat) {
    Mailler(etat, FormeCylindre(515, 100, 300, 0, 0, 0), 0.005);
}
BENCHMARK(BM_MaillerCylindre)->Unit(benchmark::kMillisecond);

// A sphere meshed to about 50,000 triangles.
CFormeCAO& Sphere50k() {
    static CFormeCAO r;
    static bool fait = false;
    // Meshes on the first call only; later callers get the same object, including whatever index
    // was last built on it.
    if (!fait) {
        double d = 0.02;
        r.Mailler(FormeSphere(100, 0, 6.2831854820251465, 0, false), d);
        fait = true;
    }
    return r;
}

void BM_OctreeConstruire(benchmark::State& etat) {
    CFormeCAO& r = Sphere50k();
    for (auto _ : etat) {
        r.SommetsEtTriangles(1, 8, "step");
        benchmark::DoNotOptimize(r.octree.get());
    }
    etat.counters["triangles"] = double(r.nbTriangles);
}
BENCHMARK(BM_OctreeConstruire)->Unit(benchmark::kMillisecond);

void BM_OctreeSegments(benchmark::State& etat) {
    CFormeCAO& r = Sphere50k();
    // Repeated here because this benchmark can be run alone, and Sphere50k only makes the mesh.
    r.SommetsEtTriangles(1, 8, "step");
    // The fixed seed gives the same 1024 segments in every run.
    std::mt19937 gen(1);
    std::uniform_real_distribution<double> pos(-150, 150);
    std::vector<std::pair<CDPoint, CDPoint>> segments;
    for (int i = 0; i < 1024; ++i)
        segments.emplace_back(CDPoint(pos(gen), pos(gen), pos(gen)),
                              CDPoint(pos(gen), pos(gen), pos(gen)));
    std::vector<std::pair<int, int>> candidats;
    size_t i = 0, trouves = 0;
    for (auto _ : etat) {
        // clear keeps the capacity, so later queries seldom pay for an allocation.
        candidats.clear();
        // The mask wraps the index, 1024 going back to 0. It works because the number of segments
        // is a power of two, so both must change together.
        const auto& s = segments[i++ & 1023];
        r.TrianglesSurSegment(s.first, s.second, candidats);
        trouves += candidats.size();
    }
    etat.SetItemsProcessed(int64_t(etat.iterations()));
    etat.counters["candidates"] = benchmark::Counter(double(trouves) / double(etat.iterations()));
    etat.counters["triangles"] = double(r.nbTriangles);
}
BENCHMARK(BM_OctreeSegments);

}  // namespace
