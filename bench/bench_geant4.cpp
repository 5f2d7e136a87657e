// Geant4 project generator: time and bytes of DetectorConstruction.cc for 1,000 primitive
// elements each with a void, and for one CAD solid of 60,000 triangles.

#include <cmath>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "foundation/CFormeCAO.h"
#include "foundation/CMaillage.h"
#include "geant4_export/CGeant4.h"
#include "geant4_export/TexteCpp.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "physics_data/CTableElements.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

namespace {

// Returns the component as it stands in the tree, so calls can be nested: SolideCAO passes the
// region made by one call as the parent for the next.
CComposant* Ajouter(CComposant& groupe, int32_t kind, const std::string& nom) {
    auto c = std::make_unique<CComposant>(kind, 0, nom);
    CComposant* x = groupe.InsererEnfant(groupe.NbEnfants(), c);
    x->type = kind;
    return x;
}

// Material 1 is the number given to the aluminium in Ecrire, with the same density; a change to
// one must be made in the other. Voids go through Ajouter alone and receive no material here.
CComposant* Plein(CComposant& e, int32_t kind) {
    CComposant* c = Ajouter(e, kind, "Solid");
    c->materiau = 1, c->densite = 2.7;
    return c;
}

// 1,000 elements: boxes, X cylinders and spheres in turn, each turned, moved and with a box void.
std::unique_ptr<CComposant> MilleElements() {
    auto racine = std::make_unique<CComposant>(CComposant::Structure, 0, "Bench");
    for (int r = 0; r < 50; ++r) {
        CComposant* region = Ajouter(*racine, CComposant::Region, "R");
        for (int i = 0; i < 20; ++i) {
            CComposant* e = Ajouter(*region, CComposant::Element, "E");
            const int k = r * 20 + i;
            // The remainder of the overall number k picks the kind, which gives 334 boxes, 333
            // cylinders and 333 spheres.
            const int32_t kind = k % 3 == 0   ? CComposant::Boite
                                 : k % 3 == 1 ? CComposant::CylindreX
                                              : CComposant::Sphere;
            CComposant* p = Plein(*e, kind);
            p->dim1 = 8.3, p->dim2 = 6.1, p->dim3 = 4.7;
            // The last argument grows by 17 from one element to the next, without being brought
            // back to one turn: 0 for the first, 34 for the third, 16,983 for the last. The solid
            // alone is turned, not its void.
            p->InsererTransformation(
                0, CTransformation(CTransformation::Rotation, 0, 0, 1, 0, 0, 0, 17.0 * k));
            CComposant* v = Ajouter(*e, CComposant::Boite, "Void");
            v->dim1 = v->dim2 = v->dim3 = 1;
            // The move is put on the element, so it applies to solid and void together. The uneven
            // pitches give coordinates with decimals: the last element is at (381.9, 994.7).
            e->InsererTransformation(0, CTransformation(CTransformation::Translation, 20.1 * i,
                                                        20.3 * r, 0, 0, 0, 0, 0));
        }
    }
    return racine;
}

// A sphere of radius 100 as a CAD solid: 100 rings of 301 vertices, 60,000 triangles.
std::unique_ptr<CComposant> SolideCAO() {
    auto racine = std::make_unique<CComposant>(CComposant::Structure, 0, "Bench");
    CComposant* e = Ajouter(*Ajouter(*racine, CComposant::Region, "R"), CComposant::Element, "E");
    CComposant* c = Plein(*e, CComposant::SolideCAO);
    c->formeCAO = std::make_unique<CFormeCAO>();
    auto m = std::make_unique<CMaillage>();
    // The poles are rings like the others, with 300 vertices each, so no index needs a special
    // case. That makes 101 * 300 = 30,300 vertices, within reach of the 16-bit indices.
    const int anneaux = 101, n = 300;
    for (int a = 0; a < anneaux; ++a)
        for (int j = 0; j < n; ++j) {
            const double t = M_PI * a / (anneaux - 1), p = 2 * M_PI * j / n;
            m->sommets.emplace_back(static_cast<float>(100 * std::sin(t) * std::cos(p)),
                                    static_cast<float>(100 * std::sin(t) * std::sin(p)),
                                    static_cast<float>(100 * std::cos(t)));
        }
    m->normales.emplace_back(0.f, 0.f, 1.f);
    m->faces.emplace_back();
    for (int a = 0; a + 1 < anneaux; ++a)
        for (int j = 0; j < n; ++j) {
            // The modulo joins the last sector to the first: s(2, 300) is 600, the same as s(2,
            // 0).
            const auto s = [&](int x, int y) { return static_cast<uint16_t>(x * n + (y % n)); };
            TriangleMaillage t1, t2;
            t1.coins[0].sommet = s(a, j), t1.coins[1].sommet = s(a + 1, j),
            t1.coins[2].sommet = s(a + 1, j + 1);
            // Both triangles start at (a, j) and share the diagonal to (a + 1, j + 1). Listed in
            // this order, their corners turn the same way and face outwards. Two per cell over 100
            // bands of 300 makes 60,000.
            t2.coins[0].sommet = s(a, j), t2.coins[1].sommet = s(a + 1, j + 1),
            t2.coins[2].sommet = s(a, j + 1);
            m->faces[0].push_back(t1);
            m->faces[0].push_back(t2);
        }
    c->formeCAO->maillage = std::move(m);
    return racine;
}

// Receives the function and not the model, so the geometry is built here, ahead of the timed loop,
// and again each time the library calls the benchmark.
void Ecrire(benchmark::State& state, std::unique_ptr<CComposant> (*modele)()) {
    ChargerLangue(DossierInstallation() + "Lang/VostrelLangEN.lang");
    static CTableElements table;
    // The table is shared by both benchmarks and filled by whichever runs first.
    if (table.nombreElements == 0) table.Remplir();
    CListeMateriaux liste;
    liste.tableElements = &table;
    CMateriau al;
    al.nom = "Aluminium", al.numero = 1, al.densite = 2.7, al.listeZ = {13},
    al.fractionsMassiques = {1};
    liste.Ajouter(al);
    const std::unique_ptr<CComposant> racine = modele();
    racine->dim1 = 2000;
    const std::string dossier = "/tmp/vostrel_bench_geant4";
    CreerDossiers(dossier + "/src");
    const std::string chemin = dossier + "/src/DetectorConstruction.cc";
    for (auto _ : state) {
        CGeant4 g;
        g.racine = racine.get();
        g.listeMateriaux = &liste;
        g.tableElements = &table;
        // The two lists go by position: number 0 with "vacuum", number 1 with "aluminium". A
        // material added to one needs its entry at the same place in the other.
        g.numerosMateriaux = {0, 1};
        g.nomsMateriaux = {"vacuum", "aluminium"};
        g.EcrireDetectorConstructionCC(chemin);
    }
    // Each pass writes to the same path, so this is the size of one file, that of the last pass.
    // It must be read before the folder is deleted.
    state.counters["bytes"] = static_cast<double>(TailleFichier(chemin));
    SupprimerArborescence(dossier);
}

void BM_Geant4MilleElements(benchmark::State& state) { Ecrire(state, MilleElements); }
void BM_Geant4SolideCAO60k(benchmark::State& state) { Ecrire(state, SolideCAO); }

}  // namespace

BENCHMARK(BM_Geant4MilleElements)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Geant4SolideCAO60k)->Unit(benchmark::kMillisecond);
