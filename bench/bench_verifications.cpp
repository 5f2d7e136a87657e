// Model checks: overlap detection over a thousand elements whose neighbours overlap (the box
// filter leaves the neighbouring pairs, each then tested exactly), and the normals repair of a
// CAD solid of about 100,000 triangles, treated by neighbours and triangle by triangle.
#include <array>
#include <cmath>
#include <memory>

#include <benchmark/benchmark.h>

#include "foundation/CMatrice.h"
#include "foundation/CTransformation.h"
#include "model/CComposant.h"
#include "model_tools/CCalculNormales.h"
#include "model_tools/CDetectionChevauchement.h"
#include "ray_query/CBoitesEnglobantes.h"

namespace {

// 10 x 10 x 10 elements 19 mm apart, boxes of 20 mm and spheres of radius 10 in turn: each
// overlaps its face neighbours by 1 mm.
std::unique_ptr<CComposant> MilleElementsChevauchants() {
    auto racine = std::make_unique<CComposant>(CComposant::Structure, 0, "S");
    auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R");
    CComposant* region = racine->InsererEnfant(0, r);
    int k = 0;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            for (int l = 0; l < 10; ++l, ++k) {
                auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E");
                e->InsererTransformation(0, CTransformation(CTransformation::Translation, 19.0 * i,
                                                            19.0 * j, 19.0 * l, 0, 0, 0, 0));
                CComposant* el = region->InsererEnfant(region->NbEnfants(), e);
                auto s = std::make_unique<CComposant>(
                    k % 2 ? CComposant::Sphere : CComposant::Boite, 0, "");
                CComposant* f = el->InsererEnfant(0, s);
                if (k % 2) f->DefinirSphere(10, 0, 1);
                else f->DefinirBoite(20, 20, 20, 0, 1);
                f->materiau = 1;
                f->densite = 2.7;
            }
    racine->MettreAJourMatrices();
    CBoitesEnglobantes boites;
    boites.CalculerBoite(CMatrice(), racine.get());
    return racine;
}

void BM_DetectionMilleElements(benchmark::State& etat) {
    auto racine = MilleElementsChevauchants();
    int paires = 0;
    for (auto _ : etat) {
        CDetectionChevauchement moteur;
        moteur.Definir(racine.get(), nullptr);
        moteur.Executer();
        paires = moteur.GetNbChevauchements();
    }
    etat.counters["overlapping pairs"] = paires;
    etat.counters["s per exact test"] = benchmark::Counter(
        paires > 0 ? double(paires) : 1.0,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DetectionMilleElements)->Unit(benchmark::kSecond)->Iterations(1);

// A UV sphere of radius 50 with n x 2n quads (4 n^2 triangles), one face list per band, outward
// vertex normals.
CMaillage MaillageSphere(int n) {
    CMaillage m;
    const double pi = 3.141592653589793;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j < 2 * n; ++j) {
            const double t = pi * i / n, p = pi * j / n;
            const CFPoint u(float(std::sin(t) * std::cos(p)), float(std::sin(t) * std::sin(p)),
                            float(std::cos(t)));
            m.sommets.push_back(u * 50.0f);
            m.normales.push_back(u);
        }
    const auto v = [n](int i, int j) { return static_cast<uint16_t>(i * 2 * n + (j % (2 * n))); };
    for (int i = 0; i < n; ++i) {
        std::vector<TriangleMaillage> bande;
        for (int j = 0; j < 2 * n; ++j) {
            for (const auto& c : {std::array<uint16_t, 3>{v(i, j), v(i + 1, j), v(i + 1, j + 1)},
                                  std::array<uint16_t, 3>{v(i, j), v(i + 1, j + 1), v(i, j + 1)}}) {
                TriangleMaillage t;
                for (int k = 0; k < 3; ++k) t.coins[k] = {c[size_t(k)], c[size_t(k)]};
                bande.push_back(t);
            }
        }
        m.faces.push_back(bande);
    }
    return m;
}

void BM_NormalesCentMilleTriangles(benchmark::State& etat) {
    auto element = std::make_unique<CComposant>(CComposant::Element, 0, "E");
    auto s = std::make_unique<CComposant>(CComposant::SolideCAO, 0, "S");
    CComposant* solide = element->InsererEnfant(0, s);
    solide->formeCAO->maillage =
        std::make_unique<CMaillage>(MaillageSphere(158));  // 99,856 triangles
    element->MettreAJourMatrices();
    for (auto _ : etat) {
        CCalculNormales calcul(nullptr, true, false, false, etat.range(0) == 1, {element.get()},
                               element.get());
        calcul.Executer();
        benchmark::DoNotOptimize(calcul.trianglesInverses);
    }
    etat.SetLabel(etat.range(0) == 1 ? "per triangle" : "by neighbours");
}
BENCHMARK(BM_NormalesCentMilleTriangles)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
