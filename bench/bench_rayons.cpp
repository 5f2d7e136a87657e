// Ray queries through the component tree: rays per second through one sphere, through about a
// thousand and ten thousand elements of mixed primitive kinds with voids and hollows (through the
// boxes' hierarchy and, side by side, by the flat walk), through twenty CAD meshes of about
// 5,000 triangles, one of about 125,000 and eight of those (a million triangles); heap
// allocations per ray after warm-up, counted by the replaced global operator new below. Where Embree is installed, the CAD meshes are also
// measured side by side against it on the same triangles and rays, whole queries and the triangle
// index alone, mesh by mesh.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#ifdef VOSTREL_EMBREE
#include <embree3/rtcore.h>
#endif

#include "bench/CompteAllocations.h"
#include "foundation/CFormeCAO.h"
#include "foundation/FormesPrimitives.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "ray_query/CBvhBoites.h"
#include "ray_query/CRayTracingStep.h"
#include "ray_query/CTireRayon.h"
#include "mc_runs/navigation/CPoidsCellules.h"
#include "mc_runs/sources/CSource.h"
#include "mc_runs/scoring/CVolumeSensible.h"
#include "mc_base/GenerateursThreads.h"

std::atomic<long long> allocationsBench{0};
namespace {
std::atomic<long long>& allocations = allocationsBench;
}

void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr double kTour = 6.283185307179586;

struct Scene {
    std::unique_ptr<CComposant> racine =
        std::make_unique<CComposant>(CComposant::Structure, 0, "S");
    CComposant* region = nullptr;
    CListeMateriaux materiaux;
    CBoitesEnglobantes boites;
    double rayon = 0;  // rays start on a sphere of this radius around the origin, or inside it

    Scene() {
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        region = racine->InsererEnfant(0, r);
        CMateriau vide, alu;
        vide.nom = "Vacuum", vide.densite = 0, vide.numero = 0;
        alu.nom = "Aluminium", alu.densite = 2.7, alu.numero = 1;
        materiaux.Ajouter(vide);
        materiaux.Ajouter(alu);
    }
    static std::unique_ptr<CComposant> Feuille(int kind, double d1, double d2, double d3, double d4,
                                               double t) {
        auto c = std::make_unique<CComposant>(kind, 0, "f");
        c->dim1 = d1, c->dim2 = d2, c->dim3 = d3, c->dim4 = d4, c->epaisseur = t;
        c->densite = 2.7;
        c->materiau = 1;
        return c;
    }
    CComposant* Element(std::unique_ptr<CComposant> corps, const CDPoint& position,
                        std::unique_ptr<CComposant> vide = nullptr) {
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E");
        e->InsererTransformation(0, CTransformation(CTransformation::Translation, position.x,
                                                    position.y, position.z, 0, 0, 0, 0));
        CComposant* el = region->InsererEnfant(region->NbEnfants(), e);
        el->InsererEnfant(0, corps);
        if (vide) {
            vide->densite = 0;
            vide->materiau = 0;
            el->InsererEnfant(1, vide);
        }
        return el;
    }
    void Finir(bool maillages) {
        racine->MettreAJourMatrices();
        boites.preparerMaillages = maillages;
        boites.octreesMonde = true;
        boites.CalculerBoite(CMatrice(), racine.get());
        boites.ConstruireHierarchie(racine.get());
    }
};

// 4096 random rays: origins in the cube of half-side s.rayon, unit directions.
void Rayons(const Scene& s, std::vector<CDPoint>& origines, std::vector<CDPoint>& directions) {
    std::mt19937 g(1);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int i = 0; i < 4096; ++i) {
        origines.emplace_back(s.rayon * u(g), s.rayon * u(g), s.rayon * u(g));
        CDPoint d(u(g), u(g), u(g));
        const double l = d.Norme();
        directions.emplace_back(d.x / l, d.y / l, d.z / l);
    }
}

// Shoots rays from random points towards random directions through the whole tree.
// plat: every element's box tested in a walk of the tree, without the hierarchy.
void Tirer(benchmark::State& etat, Scene& s, bool classer, bool plat = false) {
    CTireRayon t;
    t.hierarchie = !plat;
    t.racine = s.racine.get();
    t.materiaux = &s.materiaux;
    t.boites = &s.boites;
    std::vector<CDPoint> origines, directions;
    Rayons(s, origines, directions);
    auto un = [&](size_t i) {
        const CDPoint& o = origines[i % origines.size()];
        const CDPoint& d = directions[i % directions.size()];
        const CDPoint f(o.x + 1e30 * d.x, o.y + 1e30 * d.y, o.z + 1e30 * d.z);
        if (classer) {
            benchmark::DoNotOptimize(t.ClasserPoint(o, Vecteur(d.x, d.y, d.z)));
            return;
        }
        t.PreparerRayon(o, f);
        t.resultat.Vider();
        t.CollecterIntersectionsTriees(s.racine.get(), o, f, false);
        benchmark::DoNotOptimize(t.resultat.GetNombre());
    };
    for (size_t i = 0; i < origines.size(); ++i) un(i);  // warm-up: the lists reach their size
    const long long avant = allocations.load();
    size_t n = 0, impacts = 0;
    for (auto _ : etat) {
        un(n++);
        impacts += size_t(t.resultat.GetNombre());
    }
    etat.counters["rays/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
    etat.counters["allocs/ray"] =
        benchmark::Counter(double(allocations.load() - avant) / double(n ? n : 1));
    if (!classer)
        etat.counters["hits/ray"] = benchmark::Counter(double(impacts) / double(n ? n : 1));
}

Scene& UneSphere() {
    static Scene s;
    static bool fait = false;
    if (!fait) {
        s.Element(Scene::Feuille(1025, 10, 0, 0, 0, 0), CDPoint());
        s.rayon = 15;
        s.Finir(false);
        fait = true;
    }
    return s;
}

// n x n x n elements pas mm apart, of eight kinds in turn, with hollows and void children; the
// elements' sizes are those of the 30 mm grid times e. Rays start within rayon of the centre
// (by default the tenth of the grid's side in units of 30 mm, times 100 mm).
void Elements(Scene& s, int n, double pas = 30.0, double e = 1.0, double rayon = 0.0) {
    int k = 0;
    const double m = (n - 1) / 2.0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            for (int l = 0; l < n; ++l, ++k) {
                const CDPoint p(pas * (i - m), pas * (j - m), pas * (l - m));
                switch (k % 8) {
                    case 0: s.Element(Scene::Feuille(257, 20 * e, 15 * e, 10 * e, 0, 0), p); break;
                    case 1:
                        s.Element(Scene::Feuille(257, 20 * e, 20 * e, 20 * e, 0, 2 * e), p);
                        break;
                    case 2: s.Element(Scene::Feuille(1025, 10 * e, 0, 0, 0, 1.5 * e), p); break;
                    case 3:
                        s.Element(Scene::Feuille(515, 8 * e, 20 * e, 0, 0, 0), p, [&] {
                            auto v = Scene::Feuille(1025, 3 * e, 0, 0, 0, 0);
                            v->InsererTransformation(
                                0, CTransformation(CTransformation::Translation, p.x, p.y, p.z, 0,
                                                   0, 0, 0));
                            return v;
                        }());
                        break;
                    case 4:
                        s.Element(Scene::Feuille(769, 10 * e, 4 * e, 20 * e, 0, 1 * e), p);
                        break;
                    case 5:
                        s.Element(Scene::Feuille(1283, 10 * e, 20 * e, 30, 290, 2 * e), p);
                        break;
                    case 6: {
                        auto c = Scene::Feuille(1538, 20 * e, 0, 0, 0, 1 * e);
                        c->coinsPrisme = {CDPoint(0, 0, 0), CDPoint(12 * e, 0, 0),
                                          CDPoint(3 * e, 0, 10 * e)};
                        c->CalculerTriangleInterieur(1 * e);
                        s.Element(std::move(c), p);
                        break;
                    }
                    default: s.Element(Scene::Feuille(258, 20 * e, 20 * e, 0, 0, 3 * e), p); break;
                }
            }
    s.rayon = rayon > 0 ? rayon : 10.0 * n;
    s.Finir(false);
}

Scene& MilleElements() {
    static Scene s;
    static bool fait = false;
    if (!fait) Elements(s, 10), fait = true;
    return s;
}

// 22 x 22 x 22 = 10,648 elements.
Scene& DixMilleElements() {
    static Scene s;
    static bool fait = false;
    if (!fait) Elements(s, 22), fait = true;
    return s;
}

// 10,648 elements over the thousand's extent (the grid 270 mm wide, rays from the same cube),
// their sizes scaled so that a ray crosses about as many as through the thousand: the count per
// unit length grows with the number of elements times their cross-section, so the sizes go as
// the square root of 1,000 / 10,648.
Scene& DixMillePetitsElements() {
    static Scene s;
    static bool fait = false;
    if (!fait) Elements(s, 22, 270.0 / 21.0, std::sqrt(1000.0 / 10648.0), 100.0), fait = true;
    return s;
}

// An element holding a CAD solid with a copy of the model's mesh, at the position.
void AjouterCopie(Scene& s, const CFormeCAO& modele, const CDPoint& position) {
    auto c = std::make_unique<CComposant>(CComposant::SolideCAO, 0, "cad");
    c->densite = 2.7;
    c->materiau = 1;
    *c->formeCAO->maillage = *modele.maillage;
    c->formeCAO->boiteMinMaillage = modele.boiteMinMaillage;
    c->formeCAO->boiteMaxMaillage = modele.boiteMaxMaillage;
    s.Element(std::move(c), position);
}

// 20 CAD solids (spheres meshed to about 5,000 triangles) on a ring.
Scene& VingtMaillages() {
    static Scene s;
    static bool fait = false;
    if (!fait) {
        CFormeCAO modele;
        double deflection = 0.02;
        modele.Mailler(FormeSphere(10, 0, kTour, 0, false), deflection);
        for (int i = 0; i < 20; ++i) {
            const double a = kTour * i / 20;
            AjouterCopie(s, modele, CDPoint(60 * std::cos(a), 60 * std::sin(a), 0));
        }
        s.rayon = 70;
        s.Finir(true);
        fait = true;
    }
    return s;
}

void BM_RayonsUneSphere(benchmark::State& e) { Tirer(e, UneSphere(), false); }
// Cell-weight preparation for one point source and one sensitive volume (the central element)
// among the thousand mixed elements: 100 to 1000 rays through the tree, per preparation.
void BM_PoidsCellulesMilleElements(benchmark::State& etat) {
    struct Document : VDocumentModele {
        uint64_t GetCompteurModifications() const override { return 1; }
    } doc;
    static Scene s;
    static bool fait = false;
    if (!fait) {
        Elements(s, 10);
        for (int i = 0; i < s.region->NbEnfants(); ++i)
            s.region->GetEnfant(i)->indexEnfantPrincipal = 0;
        fait = true;
    }
    s.boites.document = &doc;
    CSource source;
    source.DefinirSourcePonctuelle(CDPoint(0, 0, -2000), Vecteur(0, 0, 1), 1.0);
    CTableDeVolumesSensibles volumes;
    CVolumeSensible v;
    v.type = CVolumeSensible::ELEMENT;
    v.nom = "centre";
    v.noeud = s.region->GetEnfant(555);
    volumes.Ajouter(v);
    InitialiserGenerateurThread(5);
    long long rayons = 0;
    for (auto _ : etat) {
        CPoidsCellules p;
        p.document = &doc;
        p.racine = s.racine.get();
        p.boites = &s.boites;
        p.materiaux = &s.materiaux;
        if (!p.Preparer({&source}, volumes, 1.0)) etat.SkipWithError("preparation failed");
        rayons += CPoidsCellules::NombreRayons(volumes.GetVolume(0).rayonEnglobant);
    }
    etat.counters["rayons"] =
        benchmark::Counter(static_cast<double>(rayons), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PoidsCellulesMilleElements)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_RayonsUneSphere);
void BM_RayonsMilleElements(benchmark::State& e) { Tirer(e, MilleElements(), false); }
BENCHMARK(BM_RayonsMilleElements);
void BM_ClassementMilleElements(benchmark::State& e) { Tirer(e, MilleElements(), true); }
BENCHMARK(BM_ClassementMilleElements);
// The hierarchy's query alone (the elements a ray enters) on the thousand elements, the nodes
// tested two lanes at a time (0) or four at once (1, where the processor has the instructions).
void BM_CandidatsMilleElements(benchmark::State& etat) {
    const bool quatre = etat.range(0) != 0;
    if (quatre && !CBvhBoites::QuatreVoiesDisponibles()) {
        etat.SkipWithError("four lanes not available on this processor");
        return;
    }
    Scene& s = MilleElements();
    const CBvhBoites* h = s.boites.Hierarchie(s.racine.get());
    std::vector<CDPoint> origines, directions;
    Rayons(s, origines, directions);
    const bool avant = CBvhBoites::quatreVoies;
    CBvhBoites::quatreVoies = quatre;
    std::vector<int32_t> candidats;
    size_t n = 0, total = 0;
    for (auto _ : etat) {
        const size_t i = n++ % origines.size();
        const CDPoint& d = directions[i];
        s.boites.SetRayon(origines[i], Vecteur(1e30 * d.x, 1e30 * d.y, 1e30 * d.z));
        h->Collecter(s.boites, candidats);
        total += candidats.size();
    }
    CBvhBoites::quatreVoies = avant;
    etat.counters["rays/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
    etat.counters["elements/ray"] = benchmark::Counter(double(total) / double(n ? n : 1));
}
BENCHMARK(BM_CandidatsMilleElements)->Arg(0)->Arg(1);
// The same queries by the flat walk, and through ten times as many elements.
void BM_RayonsMilleElementsPlat(benchmark::State& e) { Tirer(e, MilleElements(), false, true); }
BENCHMARK(BM_RayonsMilleElementsPlat);
void BM_ClassementMilleElementsPlat(benchmark::State& e) { Tirer(e, MilleElements(), true, true); }
BENCHMARK(BM_ClassementMilleElementsPlat);
void BM_RayonsDixMilleElements(benchmark::State& e) { Tirer(e, DixMilleElements(), false); }
BENCHMARK(BM_RayonsDixMilleElements);
void BM_RayonsDixMilleElementsPlat(benchmark::State& e) {
    Tirer(e, DixMilleElements(), false, true);
}
BENCHMARK(BM_RayonsDixMilleElementsPlat);
void BM_RayonsDixMillePetitsElements(benchmark::State& e) {
    Tirer(e, DixMillePetitsElements(), false);
}
BENCHMARK(BM_RayonsDixMillePetitsElements);
// The figures above side by side on the same rays in one loop, so that the machine's load
// touches them alike: the hierarchy against the flat walk on the thousand elements, and the ten
// thousand against the thousand through the hierarchy, per ray and per hit (a ray through the
// larger model crosses about twice as many elements), and per ray on the ten thousand smaller
// elements that a ray crosses about as often as the thousand. Times are the thread's CPU time.
// One ray from o along the unit direction d through the whole tree: the number of hits.
int TirerRayon(CTireRayon& t, CComposant* racine, const CDPoint& o, const CDPoint& d) {
    const CDPoint f(o.x + 1e30 * d.x, o.y + 1e30 * d.y, o.z + 1e30 * d.z);
    t.PreparerRayon(o, f);
    t.resultat.Vider();
    t.CollecterIntersectionsTriees(racine, o, f, false);
    return t.resultat.GetNombre();
}

double TempsFil() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

void BM_ParcoursCoteACote(benchmark::State& etat) {
    struct Tireur {
        Scene& s;
        CTireRayon t;
        std::vector<CDPoint> origines, directions;
        double temps = 0;
        long long impacts = 0;
        Tireur(Scene& scene, bool plat) : s(scene) {
            t.hierarchie = !plat;
            t.racine = s.racine.get();
            t.materiaux = &s.materiaux;
            t.boites = &s.boites;
            Rayons(s, origines, directions);
        }
        void Tirer() {
            const double t0 = TempsFil();
            for (size_t i = 0; i < origines.size(); ++i)
                impacts += TirerRayon(t, s.racine.get(), origines[i], directions[i]);
            temps += TempsFil() - t0;
        }
    } hierarchie(MilleElements(), false), plat(MilleElements(), true),
        dixMille(DixMilleElements(), false), petits(DixMillePetitsElements(), false);
    hierarchie.Tirer(), plat.Tirer(), dixMille.Tirer(), petits.Tirer();  // warm-up
    hierarchie.temps = plat.temps = dixMille.temps = petits.temps = 0;
    hierarchie.impacts = plat.impacts = dixMille.impacts = petits.impacts = 0;
    for (auto _ : etat) hierarchie.Tirer(), plat.Tirer(), dixMille.Tirer(), petits.Tirer();
    if (hierarchie.impacts != plat.impacts)
        etat.SkipWithError("the hierarchy and the flat walk found different hits");
    const double rayons = double(hierarchie.origines.size()) * double(etat.iterations());
    etat.counters["rays/s_1k"] = rayons / hierarchie.temps;
    etat.counters["rays/s_1k_flat"] = rayons / plat.temps;
    etat.counters["rays/s_10k"] = rayons / dixMille.temps;
    etat.counters["speed_up_vs_flat"] = plat.temps / hierarchie.temps;
    etat.counters["cost_10k/1k_per_ray"] = dixMille.temps / hierarchie.temps;
    etat.counters["hits_10k/1k"] = double(dixMille.impacts) / double(hierarchie.impacts);
    etat.counters["cost_10k/1k_per_hit"] = (dixMille.temps / double(dixMille.impacts)) /
                                           (hierarchie.temps / double(hierarchie.impacts));
    // The ten thousand smaller elements: about the thousand's crossings, so the cost per ray
    // measures the tree's growth.
    etat.counters["rays/s_10k_small"] = rayons / petits.temps;
    etat.counters["cost_10k_small/1k_per_ray"] = petits.temps / hierarchie.temps;
    etat.counters["hits_10k_small/1k"] = double(petits.impacts) / double(hierarchie.impacts);
}
BENCHMARK(BM_ParcoursCoteACote)->Unit(benchmark::kMillisecond);

void BM_RayonsVingtMaillages(benchmark::State& e) {
    Scene& s = VingtMaillages();
    e.counters["triangles/mesh"] =
        double(s.region->GetEnfant(0)->GetEnfant(0)->formeCAO->maillage->NombreTriangles());
    Tirer(e, s, false);
}
BENCHMARK(BM_RayonsVingtMaillages);

// One CAD solid near the largest mesh the 16-bit layout holds (a sphere of about 130,000
// triangles).
Scene& GrandMaillage() {
    static Scene s;
    static bool fait = false;
    if (!fait) {
        auto c = std::make_unique<CComposant>(CComposant::SolideCAO, 0, "cad");
        c->densite = 2.7;
        c->materiau = 1;
        double deflection = 0.0008;
        c->formeCAO->Mailler(FormeSphere(10, 0, kTour, 0, false), deflection);
        s.Element(std::move(c), CDPoint());
        s.rayon = 12;
        s.Finir(true);
        fait = true;
    }
    return s;
}

// About a million triangles: eight CAD solids of about 125,000 triangles each (the sphere above),
// on the corners of a cube. A solid's mesh names its corners by 16-bit vertex indices (at most
// 65,536 vertices, about 130,000 triangles), the layout of the model and cache files, so a
// million-triangle part comes as several solids.
Scene& MillionTriangles() {
    static Scene s;
    static bool fait = false;
    if (!fait) {
        CFormeCAO modele;
        double deflection = 0.0008;
        modele.Mailler(FormeSphere(10, 0, kTour, 0, false), deflection);
        for (int i = 0; i < 8; ++i)
            AjouterCopie(s, modele, CDPoint(i & 1 ? 12 : -12, i & 2 ? 12 : -12, i & 4 ? 12 : -12));
        s.rayon = 30;
        s.Finir(true);
        fait = true;
    }
    return s;
}

#ifdef VOSTREL_EMBREE
// The reference: the same triangles in world coordinates in an Embree scene, every crossing of
// a ray counted through an intersection filter that records and rejects each hit.
struct ContexteTous {
    RTCIntersectContext contexte;
    int impacts = 0;
};

void FiltreTous(const RTCFilterFunctionNArguments* a) {
    reinterpret_cast<ContexteTous*>(a->context)->impacts++;
    a->valid[0] = 0;
}

// A committed triangle geometry of n triangles over the vertices (3 floats each), every hit
// handed to the filter.
RTCGeometry GeometrieEmbree(RTCDevice d, const std::vector<float>& sommets,
                            const std::vector<unsigned>& indices, RTCFilterFunctionN filtre) {
    RTCGeometry g = rtcNewGeometry(d, RTC_GEOMETRY_TYPE_TRIANGLE);
    auto* v = static_cast<float*>(rtcSetNewGeometryBuffer(
        g, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, 3 * sizeof(float), sommets.size() / 3));
    std::copy(sommets.begin(), sommets.end(), v);
    auto* t = static_cast<unsigned*>(rtcSetNewGeometryBuffer(
        g, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 3 * sizeof(unsigned), indices.size() / 3));
    std::copy(indices.begin(), indices.end(), t);
    rtcSetGeometryIntersectFilterFunction(g, filtre);
    rtcCommitGeometry(g);
    return g;
}

// A CAD solid's vertices in world coordinates (single precision, as Embree takes them).
std::vector<float> SommetsMonde(const CComposant& c) {
    std::vector<float> v;
    for (const CFPoint& q : c.formeCAO->maillage->sommets) {
        const CDPoint p = c.matrice.Transformer(CDPoint(q.x, q.y, q.z));
        v.insert(v.end(), {float(p.x), float(p.y), float(p.z)});
    }
    return v;
}

// The half-line from o along the unit direction u, nothing hit yet.
RTCRayHit RayonEmbree(const CDPoint& o, const CDPoint& u) {
    RTCRayHit r{};
    r.ray.org_x = float(o.x), r.ray.org_y = float(o.y), r.ray.org_z = float(o.z);
    r.ray.dir_x = float(u.x), r.ray.dir_y = float(u.y), r.ray.dir_z = float(u.z);
    r.ray.tnear = 0.0f;
    r.ray.tfar = std::numeric_limits<float>::infinity();
    r.ray.mask = 0xFFFFFFFFu;
    r.hit.geomID = RTC_INVALID_GEOMETRY_ID;
    return r;
}

RTCScene SceneEmbree(RTCDevice d, Scene& s) {
    RTCScene scene = rtcNewScene(d);
    for (int i = 0; i < s.region->NbEnfants(); ++i) {
        CComposant* e = s.region->GetEnfant(i);
        const CComposant* c = e->GetEnfant(0);
        if (c == nullptr || !c->EstSolideCAO() || !c->formeCAO->maillage) continue;
        std::vector<unsigned> indices;
        for (const auto& face : c->formeCAO->maillage->faces)
            for (const TriangleMaillage& tr : face)
                for (int j = 0; j < 3; ++j) indices.push_back(tr.coins[j].sommet);
        RTCGeometry g = GeometrieEmbree(d, SommetsMonde(*c), indices, FiltreTous);
        rtcAttachGeometry(scene, g);
        rtcReleaseGeometry(g);
    }
    rtcCommitScene(scene);
    return scene;
}

// The project's ray queries and Embree on the same rays, side by side: rays per second of each
// (the thread's CPU time, so that the machine's load touches both alike) and their ratio.
void ComparerEmbree(benchmark::State& etat, Scene& (*scene)()) {
    Scene& s = scene();
    std::vector<CDPoint> origines, directions;
    Rayons(s, origines, directions);
    RTCDevice d = rtcNewDevice(nullptr);
    RTCScene es = SceneEmbree(d, s);
    CTireRayon t;
    t.racine = s.racine.get();
    t.materiaux = &s.materiaux;
    t.boites = &s.boites;
    double projet = 0, embree = 0;
    long long impactsProjet = 0, impactsEmbree = 0;
    const size_t n = origines.size();
    for (auto _ : etat) {
        const double t0 = TempsFil();
        for (size_t i = 0; i < n; ++i)
            impactsProjet += TirerRayon(t, s.racine.get(), origines[i], directions[i]);
        const double t1 = TempsFil();
        for (size_t i = 0; i < n; ++i) {
            ContexteTous c;
            rtcInitIntersectContext(&c.contexte);
            RTCRayHit r = RayonEmbree(origines[i], directions[i]);
            rtcIntersect1(es, &c.contexte, &r);
            impactsEmbree += c.impacts;
        }
        const double t2 = TempsFil();
        projet += t1 - t0;
        embree += t2 - t1;
    }
    rtcReleaseScene(es);
    rtcReleaseDevice(d);
    const double rayons = double(n) * double(etat.iterations());
    etat.counters["project_rays/s"] = rayons / projet;
    etat.counters["embree_rays/s"] = rayons / embree;
    etat.counters["ratio"] = embree / projet;
    etat.counters["hits/ray_project"] = double(impactsProjet) / rayons;
    etat.counters["hits/ray_embree"] = double(impactsEmbree) / rayons;
    // Triangles whose boxes a ray meets: what the project's intersector tests exactly.
    std::vector<CBvhTriangles::Triangle> candidats;
    double tests = 0;
    for (int i = 0; i < s.region->NbEnfants(); ++i) {
        const CComposant& c = *s.region->GetEnfant(i)->GetEnfant(0);
        const CFormeCAO& f = *c.formeCAO;
        // World to the index's frame: the index's matrix after the solid's inverse placement (none
        // for an index built in world coordinates).
        CMatrice versIndex;
        if (f.InverseIndex(c.matrice) == nullptr) {
            CMatrice inverse;
            if (!inverse.Inverser(c.matrice)) continue;
            versIndex = f.matriceIndex * inverse;
        }
        for (size_t k = 0; k < n; ++k) {
            const CDPoint oi = versIndex.Transformer(origines[k]);
            const CDPoint fi = versIndex.Transformer(CDPoint(origines[k].x + directions[k].x,
                                                             origines[k].y + directions[k].y,
                                                             origines[k].z + directions[k].z));
            f.bvhTriangles.Collecter(oi, fi.Difference(oi), 1e-6, candidats);
            tests += double(candidats.size());
        }
    }
    etat.counters["box_hits/ray"] = tests / double(n);
    etat.counters["triangles"] = 0;
    for (int i = 0; i < s.region->NbEnfants(); ++i)
        etat.counters["triangles"] +=
            double(s.region->GetEnfant(i)->GetEnfant(0)->formeCAO->maillage->NombreTriangles());
}
// The triangle index alone against Embree, mesh by mesh: for every (ray, mesh) pair whose
// element box the ray meets, the triangles the project's index answers (CollecterCandidats, the
// query of the mesh intersector) and those an Embree scene of that mesh alone answers (every hit
// recorded and rejected by a filter), each set then tested by the exact double-precision test of
// the intersector. What Embree in the mesh intersector would win, per pair (the thread's CPU
// time), and the pairs where the two exact answers differ. Needs indexes built in world
// coordinates (those of the scenes here); skipped otherwise.
struct ContexteIndices {
    RTCIntersectContext contexte;
    std::vector<unsigned>* primitives = nullptr;
};

void FiltreIndices(const RTCFilterFunctionNArguments* a) {
    const RTCHit* h = reinterpret_cast<const RTCHit*>(a->hit);
    reinterpret_cast<ContexteIndices*>(a->context)->primitives->push_back(h->primID);
    a->valid[0] = 0;
}

void ComparerIndexEmbree(benchmark::State& etat, Scene& (*scene)()) {
    Scene& s = scene();
    std::vector<CDPoint> origines, directions;
    Rayons(s, origines, directions);
    struct Maillage {
        const CComposant* element = nullptr;
        const CFormeCAO* forme = nullptr;
        std::vector<float>
            coins;  // 9 world floats per triangle, face after face (the index's own are local)
        std::vector<int64_t> premier;  // first triangle of each face in coins / 9
        RTCScene scene = nullptr;
        double marge = 0;
    };
    RTCDevice d = rtcNewDevice(nullptr);
    std::vector<Maillage> maillages;
    for (int i = 0; i < s.region->NbEnfants(); ++i) {
        const CComposant* e = s.region->GetEnfant(i);
        const CComposant* c = e->GetEnfant(0);
        if (c == nullptr || !c->EstSolideCAO() || !c->formeCAO->maillage || !c->formeCAO->octree)
            continue;
        if (c->formeCAO->InverseIndex(c->matrice) == nullptr) {
            etat.SkipWithError("an index not built in world coordinates");
            for (Maillage& m : maillages) rtcReleaseScene(m.scene);
            rtcReleaseDevice(d);
            return;
        }
        Maillage m;
        m.element = e;
        m.forme = c->formeCAO.get();
        // Each triangle's corners side by side, in the index's answer order (face, then triangle):
        // the same world floats as the whole-model scene.
        const std::vector<float> sommets = SommetsMonde(*c);
        std::vector<unsigned> indices;
        for (const auto& face : c->formeCAO->maillage->faces) {
            m.premier.push_back(static_cast<int64_t>(m.coins.size() / 9));
            for (const TriangleMaillage& t : face)
                for (int j = 0; j < 3; ++j) {
                    const size_t k = 3 * size_t(t.coins[j].sommet);
                    m.coins.insert(m.coins.end(), {sommets[k], sommets[k + 1], sommets[k + 2]});
                    indices.push_back(static_cast<unsigned>(indices.size()));
                }
        }
        m.marge = CRayTracingStep::MargeIndex(*m.forme);
        m.scene = rtcNewScene(d);
        RTCGeometry geo = GeometrieEmbree(d, m.coins, indices, FiltreIndices);
        rtcAttachGeometry(m.scene, geo);
        rtcReleaseGeometry(geo);
        rtcCommitScene(m.scene);
        maillages.push_back(std::move(m));
    }
    // The pairs: each mesh whose element box the ray meets.
    std::vector<std::pair<size_t, size_t>> paires;
    for (size_t r = 0; r < origines.size(); ++r) {
        const CDPoint& dr = directions[r];
        s.boites.SetRayon(origines[r], Vecteur(1e30 * dr.x, 1e30 * dr.y, 1e30 * dr.z));
        for (size_t k = 0; k < maillages.size(); ++k)
            if (s.boites.RayonCoupeBoite(maillages[k].element->boiteMin,
                                         maillages[k].element->boiteMax))
                paires.emplace_back(r, k);
    }
    // The exact test of one triangle (9 floats) on the ray: 1 when crossed.
    auto exact = [](const float* q, const CDPoint& o, const CDPoint& u) {
        double t;
        CDPoint x;
        return CRayTracingStep::RayonTriangle(CDPoint(q[0], q[1], q[2]), CDPoint(q[3], q[4], q[5]),
                                              CDPoint(q[6], q[7], q[8]), o, u, t, x)
                   ? 1
                   : 0;
    };
    std::vector<CBvhTriangles::Triangle> candidats;
    std::vector<unsigned> primitives;
    std::vector<int> reponsesProjet(paires.size()), reponsesEmbree(paires.size());
    double projet = 0, embree = 0;
    long long testsProjet = 0, testsEmbree = 0;
    for (auto _ : etat) {
        const double t0 = TempsFil();
        for (size_t p = 0; p < paires.size(); ++p) {
            const Maillage& m = maillages[paires[p].second];
            const CDPoint& o = origines[paires[p].first];
            const CDPoint& u = directions[paires[p].first];
            m.forme->bvhTriangles.CollecterCandidats(o, u, m.marge, candidats);
            int n = 0;
            for (const CBvhTriangles::Triangle& k : candidats) {
                const float* q = &m.coins[size_t(9 * (m.premier[size_t(k.face)] + k.triangle))];
                n += exact(q, o, u);
            }
            testsProjet += static_cast<long long>(candidats.size());
            reponsesProjet[p] = n;
        }
        const double t1 = TempsFil();
        for (size_t p = 0; p < paires.size(); ++p) {
            const Maillage& m = maillages[paires[p].second];
            const CDPoint& o = origines[paires[p].first];
            const CDPoint& u = directions[paires[p].first];
            primitives.clear();
            ContexteIndices c;
            c.primitives = &primitives;
            rtcInitIntersectContext(&c.contexte);
            RTCRayHit r = RayonEmbree(o, u);
            rtcIntersect1(m.scene, &c.contexte, &r);
            int n = 0;
            for (unsigned k : primitives) n += exact(&m.coins[size_t(9) * k], o, u);
            testsEmbree += static_cast<long long>(primitives.size());
            reponsesEmbree[p] = n;
        }
        const double t2 = TempsFil();
        projet += t1 - t0;
        embree += t2 - t1;
    }
    for (Maillage& m : maillages) rtcReleaseScene(m.scene);
    rtcReleaseDevice(d);
    const double nombre = double(paires.size()) * double(etat.iterations());
    long long differentes = 0;
    for (size_t p = 0; p < paires.size(); ++p)
        differentes += reponsesProjet[p] != reponsesEmbree[p];
    etat.counters["pairs/ray"] = double(paires.size()) / double(origines.size());
    etat.counters["ns/pair_project"] = 1e9 * projet / nombre;
    etat.counters["ns/pair_embree"] = 1e9 * embree / nombre;
    etat.counters["ratio"] = embree / projet;
    etat.counters["tests/pair_project"] = double(testsProjet) / nombre;
    etat.counters["tests/pair_embree"] = double(testsEmbree) / nombre;
    etat.counters["pairs_differing"] = double(differentes);
}
BENCHMARK_CAPTURE(ComparerIndexEmbree, vingt_maillages, VingtMaillages)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ComparerIndexEmbree, grand_maillage, GrandMaillage)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ComparerIndexEmbree, million_triangles, MillionTriangles)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(ComparerEmbree, vingt_maillages, VingtMaillages)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ComparerEmbree, grand_maillage, GrandMaillage)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ComparerEmbree, million_triangles, MillionTriangles)
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace
