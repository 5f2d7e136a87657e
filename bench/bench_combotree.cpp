// A tree combo box holding every component of a large model: 10,000 items with check boxes
// (a root, 99 assemblies of 100 solids), each step timed apart: filling, checking the root,
// listing the checked items. The item rules alone (CArbreCombo) and the window (ComboTree,
// when a display is present) are measured.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include "bench/FenetreBench.h"
#include "controls/CArbreCombo.h"
#include "controls/ui/ComboTree.h"

namespace {

constexpr int ASSEMBLAGES = 99, SOLIDES = 100;  // 1 + 99 + 9,900 = 10,000 items

void RemplirModele(CArbreCombo& t) {
    t.ActiverCases(true);
    const int racine = t.Ajouter(CArbreCombo::AUCUN, "Model");
    for (int a = 0; a < ASSEMBLAGES; ++a) {
        const int assemblage = t.Ajouter(racine, "Assembly " + std::to_string(a));
        for (int s = 0; s < SOLIDES; ++s) t.Ajouter(assemblage, "Solid " + std::to_string(s));
    }
}

void BM_ArbreComboRemplir(benchmark::State& etat) {
    for (auto _ : etat) {
        CArbreCombo t;
        RemplirModele(t);
        benchmark::DoNotOptimize(t.Capacite());
    }
}

void BM_ArbreComboCocherRacine(benchmark::State& etat) {
    CArbreCombo t;
    RemplirModele(t);
    int op = CArbreCombo::OP_COCHER;
    for (auto _ : etat) {
        t.SetEtatCoche(t.GetPremierRacine(), op);
        op = op == CArbreCombo::OP_COCHER ? CArbreCombo::OP_DECOCHER : CArbreCombo::OP_COCHER;
    }
}

void BM_ArbreComboListerCoches(benchmark::State& etat) {
    CArbreCombo t;
    RemplirModele(t);
    t.SetEtatCoche(t.GetPremierRacine(), CArbreCombo::OP_COCHER);
    for (auto _ : etat) {
        int n = 0;
        for (int e = t.GetPremierCoche(); e != CArbreCombo::AUCUN; e = t.GetCocheSuivant(e)) ++n;
        if (n != 1 + ASSEMBLAGES * (SOLIDES + 1))
            etat.SkipWithError("wrong count of checked items");
    }
}

std::unique_ptr<ComboTree, void (*)(ComboTree*)> NouveauCombo(wxFrame* cadre) {
    auto* c = new ComboTree();
    c->ActiverCases(true);
    c->Creer(wxRect(0, 0, 200, 24), 400, 300, cadre, wxID_ANY);
    return {c, [](ComboTree* x) { x->Destroy(); }};
}

void RemplirCombo(ComboTree& c) {
    const wxTreeItemId racine = c.AjouterElement(wxTreeItemId(), "Model");
    for (int a = 0; a < ASSEMBLAGES; ++a) {
        const wxTreeItemId assemblage = c.AjouterElement(racine, "Assembly " + std::to_string(a));
        for (int s = 0; s < SOLIDES; ++s)
            c.AjouterElement(assemblage, "Solid " + std::to_string(s));
    }
}

void BM_ComboTreeRemplir(benchmark::State& etat) {
    wxFrame* cadre = CadreBench();
    if (!cadre) {
        etat.SkipWithError("no display");
        return;
    }
    for (auto _ : etat) {
        etat.PauseTiming();
        auto c = NouveauCombo(cadre);
        etat.ResumeTiming();
        RemplirCombo(*c);
        etat.PauseTiming();
        c.reset();
        etat.ResumeTiming();
    }
}

void BM_ComboTreeCocherRacine(benchmark::State& etat) {
    wxFrame* cadre = CadreBench();
    if (!cadre) {
        etat.SkipWithError("no display");
        return;
    }
    auto c = NouveauCombo(cadre);
    RemplirCombo(*c);
    const wxTreeItemId racine = c->SelectionnerChemin("Model");
    bool coche = true;
    for (auto _ : etat) {
        c->SetCoche(racine, coche);
        coche = !coche;
    }
}

void BM_ComboTreeListerCoches(benchmark::State& etat) {
    wxFrame* cadre = CadreBench();
    if (!cadre) {
        etat.SkipWithError("no display");
        return;
    }
    auto c = NouveauCombo(cadre);
    RemplirCombo(*c);
    c->SetCoche(c->SelectionnerChemin("Model"), true);
    for (auto _ : etat) {
        int n = 0;
        for (wxTreeItemId e = c->GetPremierCoche(); e.IsOk(); e = c->GetCocheSuivant(e)) ++n;
        if (n != 1 + ASSEMBLAGES * (SOLIDES + 1))
            etat.SkipWithError("wrong count of checked items");
    }
}

}  // namespace

BENCHMARK(BM_ArbreComboRemplir)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArbreComboCocherRacine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArbreComboListerCoches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComboTreeRemplir)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComboTreeCocherRacine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComboTreeListerCoches)->Unit(benchmark::kMillisecond);
