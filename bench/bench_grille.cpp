// Navigation grid of the Monte Carlo transport: boundary searches per second and heap allocations
// per search after warm-up, against the brute-force search over every surface, on about a
// thousand mixed elements and on one CAD torus of about 100,000 triangles; build time, memory
// estimate, bytes held and resident memory of both builds; build time of one grid alone and of four grids
// built at once on model copies by an OpenMP team. On the transport benchmark's slab (200 x 200 x
// 10 mm, twelve triangles), searches and free-distance tests from points inside it near the
// beam's axis, as the forward engine asks them.

#include <malloc.h>
#include <omp.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include <BRepPrimAPI_MakeTorus.hxx>
#include <benchmark/benchmark.h>

#include "bench/CompteAllocations.h"
#include "mc_runs/navigation/CGrid.h"
#include "mc_runs/tests/ModeleGrille.h"

namespace {

// Resident memory of the process in bytes.
double Resident() {
    long pages = 0, residentes = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &residentes) != 2) residentes = 0;
        std::fclose(f);
    }
    return double(residentes) * 4096.0;
}

// Bytes of heap in use (freed pages that the next build reuses do not hide its growth).
double TasUtilise() { return double(mallinfo2().uordblks) + double(mallinfo2().hblkhd); }

struct Scene {
    grille::Modele modele;
    CGrid grille;
    double secondes = 0, octetsResidents = 0, octetsTas = 0;
    double rayon = 0;  // rays start in the cube of this half size around the origin

    void Construire() {
        grille.racine = modele.racine.get();
        grille.Vider();
        const double avant = Resident(), tas = TasUtilise();
        const auto t0 = std::chrono::steady_clock::now();
        if (!grille.Construire(nullptr)) std::fprintf(stderr, "%s\n", grille.GetErreur().c_str());
        secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        octetsResidents = Resident() - avant;
        octetsTas = TasUtilise() - tas;
    }
};

Scene& MilleElements() {
    static Scene s;
    static bool fait = false;
    if (!fait) {
        grille::ElementsMixtes(s.modele, 10);
        s.rayon = 150;
        s.Construire();
        fait = true;
    }
    return s;
}

Scene& Tore() {
    static Scene s;
    static bool fait = false;
    if (!fait) {
        const TopoDS_Shape tore =
            BRepPrimAPI_MakeTorus(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 30, 8).Shape();
        s.modele.Element(grille::SolideCAO(tore, 0.0035));
        s.modele.Finir();
        s.rayon = 40;
        s.Construire();
        fait = true;
    }
    return s;
}

Scene& Dalle() {
    static Scene s;
    static bool fait = false;
    if (!fait) {
        s.modele.Element(grille::Feuille(257, 200, 200, 10), CDPoint(0, 0, 5));
        s.modele.Finir();
        s.Construire();
        fait = true;
    }
    return s;
}

// Points in the slab within 5 mm of the beam's axis, isotropic directions.
std::vector<grille::Rayon> RayonsDalle() {
    std::mt19937 g(3);
    std::uniform_real_distribution<double> u(-1, 1), v(0, 1);
    std::vector<grille::Rayon> r;
    for (int i = 0; i < 4096; ++i) {
        const CDPoint d(u(g), u(g), u(g));
        if (d.Norme() < 1e-3 || d.Norme() > 1) continue;
        r.push_back({CDPoint(5 * u(g), 5 * u(g), 10 * v(g)), d});
    }
    return r;
}

std::vector<grille::Rayon> Rayons(double rayon) {
    std::mt19937 g(1);
    std::uniform_real_distribution<double> u(-1, 1);
    std::vector<grille::Rayon> r;
    for (int i = 0; i < 4096; ++i) {
        const CDPoint d(u(g), u(g), u(g));
        if (d.Norme() < 1e-3) continue;
        r.push_back({CDPoint(rayon * u(g), rayon * u(g), rayon * u(g)), d});
    }
    return r;
}

void Compteurs(benchmark::State& etat, Scene& s) {
    etat.counters["elements"] = double(s.grille.GetElements().size());
    etat.counters["triangles"] = double(s.grille.GetNombreTriangles());
    etat.counters["levels"] = double(s.grille.NiveauMaximal());
    etat.counters["build_s"] = s.secondes;
    etat.counters["estimate_MiB"] = double(s.grille.GetMemoire()) / 1048576.0;
    etat.counters["held_MiB"] = double(s.grille.GetOctets()) / 1048576.0;
    etat.counters["resident_MiB"] = s.octetsResidents / 1048576.0;
    etat.counters["heap_MiB"] = s.octetsTas / 1048576.0;
}

void Chercher(benchmark::State& etat, Scene& s) {
    const auto rayons = Rayons(s.rayon);
    std::vector<CDPoint> loin;
    for (const auto& r : rayons) loin.push_back(grille::Loin(r.o, r.u));
    CIntersection resultat;
    size_t i = 0;
    for (; i < rayons.size(); ++i)
        s.grille.ChercherIntersection(rayons[i].o, loin[i], resultat);  // warm-up
    const long long avant = allocationsBench.load();
    size_t n = 0, trouves = 0;
    for (auto _ : etat) {
        const size_t k = n++ % rayons.size();
        trouves += s.grille.ChercherIntersection(rayons[k].o, loin[k], resultat) ? 1 : 0;
        benchmark::DoNotOptimize(resultat.distance);
    }
    etat.counters["searches/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
    etat.counters["allocs/search"] =
        benchmark::Counter(double(allocationsBench.load() - avant) / double(n ? n : 1));
    etat.counters["found"] = benchmark::Counter(double(trouves) / double(n ? n : 1));
    Compteurs(etat, s);
}

void ForceBrute(benchmark::State& etat, Scene& s) {
    const auto rayons = Rayons(s.rayon);
    grille::ForceBrute brute(s.grille);
    size_t n = 0, differents = 0;
    CIntersection resultat;
    for (auto _ : etat) {
        const size_t k = n++ % rayons.size();
        const grille::Reponse b = brute.Chercher(rayons[k].o, rayons[k].u);
        benchmark::DoNotOptimize(b.distance);
        etat.PauseTiming();
        const grille::Reponse a = grille::Grille(s.grille, rayons[k].o, rayons[k].u);
        if (a.trouve != b.trouve || a.element != b.element || a.cote != b.cote) ++differents;
        etat.ResumeTiming();
    }
    etat.counters["searches/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
    etat.counters["answers_differing"] = double(differents);
}

void BM_GrilleDalle(benchmark::State& etat) {
    Scene& s = Dalle();
    const auto rayons = RayonsDalle();
    std::vector<CDPoint> loin;
    for (const auto& r : rayons) loin.push_back(grille::Loin(r.o, r.u));
    CIntersection resultat;
    for (size_t i = 0; i < rayons.size(); ++i)
        s.grille.ChercherIntersection(rayons[i].o, loin[i], resultat);
    const long long avant = allocationsBench.load();
    size_t n = 0;
    for (auto _ : etat) {
        const size_t k = n++ % rayons.size();
        s.grille.ChercherIntersection(rayons[k].o, loin[k], resultat);
        benchmark::DoNotOptimize(resultat.distance);
    }
    etat.counters["searches/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
    etat.counters["allocs/search"] =
        benchmark::Counter(double(allocationsBench.load() - avant) / double(n ? n : 1));
}
BENCHMARK(BM_GrilleDalle);

// Free-distance tests of lengths from 1 um to 1 mm, spread evenly in their logarithm.
void BM_LibreDalle(benchmark::State& etat) {
    Scene& s = Dalle();
    const auto rayons = RayonsDalle();
    std::mt19937 g(5);
    std::uniform_real_distribution<double> v(-3, 0);
    std::vector<double> longueurs;
    for (size_t i = 0; i < rayons.size(); ++i) longueurs.push_back(std::pow(10.0, v(g)));
    size_t n = 0, libres = 0;
    for (auto _ : etat) {
        const size_t k = n++ % rayons.size();
        libres += s.grille.Libre(rayons[k].o, longueurs[k]) ? 1 : 0;
    }
    benchmark::DoNotOptimize(libres);
    etat.counters["tests/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
    etat.counters["free"] = benchmark::Counter(double(libres) / double(n ? n : 1));
}
BENCHMARK(BM_LibreDalle);

void BM_GrilleMilleElements(benchmark::State& e) { Chercher(e, MilleElements()); }
BENCHMARK(BM_GrilleMilleElements);
void BM_ForceBruteMilleElements(benchmark::State& e) { ForceBrute(e, MilleElements()); }
BENCHMARK(BM_ForceBruteMilleElements)->Iterations(2000);
void BM_GrilleTore(benchmark::State& e) { Chercher(e, Tore()); }
BENCHMARK(BM_GrilleTore);
void BM_ForceBruteTore(benchmark::State& e) { ForceBrute(e, Tore()); }
BENCHMARK(BM_ForceBruteTore)->Iterations(300);

// Builds of the thousand elements: one grid alone, then four at once on model copies.
void BM_ConstruireThreads(benchmark::State& etat) {
    const int threads = int(etat.range(0));
    grille::Modele m;
    grille::ElementsMixtes(m, 10);
    std::vector<std::unique_ptr<CComposant>> copies;
    for (int i = 0; i < threads; ++i) {
        copies.push_back(std::make_unique<CComposant>(CComposant::Structure, 0, "S"));
        m.racine->Copier(copies.back().get(), false);
        copies.back()->MettreAJourMatrices();
    }
    for (auto _ : etat) {
        std::vector<CGrid> grilles(static_cast<size_t>(threads));
#pragma omp parallel for num_threads(threads) schedule(static, 1)
        for (int t = 0; t < threads; ++t) {
            grilles[size_t(t)].racine = copies[size_t(t)].get();
            grilles[size_t(t)].Vider();
            grilles[size_t(t)].Construire(nullptr);
        }
        benchmark::DoNotOptimize(grilles[0].GetNombreTriangles());
    }
}
BENCHMARK(BM_ConstruireThreads)
    ->Arg(1)
    ->Arg(4)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The build's preparation at 1,000, 3,375 and 10,648 components (cubes of 10, 15 and 22 a side
// of the eight mixed kinds), in triangle mode so that every component is meshed: each of the
// eight shapes repeated, or every component of a shape of its own (its lengths stretched by its
// rank), with the primitives meshed by one thread and by one a processor. Seconds a build and
// milliseconds a component.
void BM_ConstruireComposants(benchmark::State& etat) {
    const int cote = int(etat.range(0));
    const bool distinctes = etat.range(1) != 0;
    const int fils = int(etat.range(2));
    grille::Modele m;
    grille::ElementsMixtes(m, cote);
    if (distinctes) {
        int k = 0;
        for (auto& e : m.region->enfants) {
            CComposant* p = e->GetEnfant(e->indexEnfantPrincipal);
            const double f = 1.0 + 1e-4 * ++k;
            p->dim1 *= f;
            p->dim2 *= f;
        }
        m.Finir();
    }
    double secondes = 0;
    for (auto _ : etat) {
        CGrid g;
        g.trianglesPartout = true;
        g.filsMaillage = fils;
        g.racine = m.racine.get();
        const auto t0 = std::chrono::steady_clock::now();
        if (!g.Construire(nullptr)) etat.SkipWithError(g.GetErreur().c_str());
        secondes += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize(g.GetNombreTriangles());
    }
    const double n = double(etat.iterations()), composants = double(cote) * cote * cote;
    etat.counters["components"] = composants;
    etat.counters["s/build"] = secondes / n;
    etat.counters["ms/component"] = 1e3 * secondes / (n * composants);
}
BENCHMARK(BM_ConstruireComposants)
    ->ArgsProduct({{10, 15, 22}, {0, 1}, {1, 0}})
    ->ArgNames({"side", "distinct", "threads"})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
