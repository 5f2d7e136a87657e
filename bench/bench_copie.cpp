// Copy and paste of a large sub-tree: the copy block of a region of 1,000 elements of eight
// primitive kinds and 20 CAD meshes of about 5,000 triangles (the scene of the ray-query
// benchmark) written, then read back and checked as a paste does. The block's size is reported.

#include <cmath>
#include <memory>

#include <benchmark/benchmark.h>

#include "app/CopieComposant.h"
#include "foundation/CFormeCAO.h"
#include "foundation/FormesPrimitives.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"

namespace {

struct ModeleCopie {
    std::unique_ptr<CComposant> racine =
        std::make_unique<CComposant>(CComposant::Structure, 0, "S");
    CComposant* region = nullptr;
    CListeMateriaux materiaux;
    std::vector<uint8_t> bloc;

    static std::unique_ptr<CComposant> Feuille(int kind, double d1, double d2, double d3, double d4,
                                               double t) {
        auto c = std::make_unique<CComposant>(kind, 0, "f");
        c->dim1 = d1, c->dim2 = d2, c->dim3 = d3, c->dim4 = d4, c->epaisseur = t;
        c->densite = 2.7;
        c->materiau = 1;
        return c;
    }
    void Element(std::unique_ptr<CComposant> corps, const CDPoint& p) {
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E");
        e->InsererTransformation(
            0, CTransformation(CTransformation::Translation, p.x, p.y, p.z, 0, 0, 0, 0));
        CComposant* el = region->InsererEnfant(region->NbEnfants(), e);
        el->InsererEnfant(0, corps);
    }

    ModeleCopie() {
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        region = racine->InsererEnfant(0, r);
        CMateriau vide, alu;
        vide.nom = "Vacuum", vide.densite = 0, vide.numero = 0;
        alu.nom = "Aluminium", alu.densite = 2.7, alu.numero = 1, alu.listeZ = {13},
        alu.fractionsMassiques = {1.0};
        materiaux.Ajouter(vide);
        materiaux.Ajouter(alu);
        const int kinds[8] = {257, 257, 1025, 515, 769, 1283, 1538, 258};
        int k = 0;
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j)
                for (int l = 0; l < 10; ++l, ++k) {
                    auto c = Feuille(kinds[k % 8], 20, 15, 10, 290, k % 2);
                    if (CComposant::EstPrisme(c->type)) {
                        c->coinsPrisme = {CDPoint(0, 0, 0), CDPoint(12, 0, 0), CDPoint(3, 0, 10)};
                        c->CalculerTriangleInterieur(1);
                    }
                    Element(std::move(c), CDPoint(30.0 * i, 30.0 * j, 30.0 * l));
                }
        CFormeCAO modele;
        double deflexion = 0.02;
        modele.Mailler(FormeSphere(10, 0, 6.283185307179586, 0, false), deflexion);
        for (int i = 0; i < 20; ++i) {
            auto c = std::make_unique<CComposant>(CComposant::SolideCAO, 0, "cad");
            c->densite = 2.7;
            c->materiau = 1;
            *c->formeCAO->maillage = *modele.maillage;
            c->formeCAO->boiteMinMaillage = modele.boiteMinMaillage;
            c->formeCAO->boiteMaxMaillage = modele.boiteMaxMaillage;
            c->etatMaillage = CComposant::MaillageConstruit;
            const double a = 6.283185307179586 * i / 20;
            Element(std::move(c), CDPoint(60 * std::cos(a), 60 * std::sin(a), -100));
        }
        bloc = EcrireBlocCopie(materiaux, *region, 1042);
    }
};

ModeleCopie& Modele() {
    static ModeleCopie m;
    return m;
}

void BM_CopieMilleElementsVingtMaillages(benchmark::State& etat) {
    ModeleCopie& m = Modele();
    size_t taille = 0;
    for (auto _ : etat) {
        std::vector<uint8_t> bloc = EcrireBlocCopie(m.materiaux, *m.region, 1042);
        taille = bloc.size();
        benchmark::DoNotOptimize(bloc.data());
    }
    etat.counters["block bytes"] = double(taille);
}
BENCHMARK(BM_CopieMilleElementsVingtMaillages)->Unit(benchmark::kMillisecond);

void BM_CollageMilleElementsVingtMaillages(benchmark::State& etat) {
    ModeleCopie& m = Modele();
    CListeMateriaux destination;
    CMateriau vide;
    vide.nom = "Vacuum", vide.densite = 0, vide.numero = 0;
    destination.Ajouter(vide);
    for (auto _ : etat) {
        CCopieLue lu;
        std::string erreur;
        if (!LireBlocCopie(m.bloc, destination, nullptr, lu, erreur))
            etat.SkipWithError(erreur.c_str());
        benchmark::DoNotOptimize(lu.composant.get());
    }
    etat.counters["block bytes"] = double(m.bloc.size());
}
BENCHMARK(BM_CollageMilleElementsVingtMaillages)->Unit(benchmark::kMillisecond);

}  // namespace
