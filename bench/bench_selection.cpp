// Picking in a 400 x 400 free pane on the 1,000-element model of the sector benchmarks: a click
// pick and a 100 x 100 rectangle pick (ms per pick), and the point under the cursor read from
// the depth buffer (µs per call). Needs a display with OpenGL (Xvfb with Mesa).

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <wx/sizer.h>

#include "bench/FenetreBench.h"
#include "bench/ModeleSecteurs.h"
#include "view3d/CEtatVue.h"
#include "view3d/ui/COrvaneView.h"

namespace {

// Sets up one view on the model and times three picks in it. LeBancSelection builds the window,
// model state and first drawing at its first call, and the benchmarks then share that single
// instance, so the setup stays outside their timed loops. Pret makes the OpenGL context current
// again before each benchmark, which is skipped with an error when there is no view or context.
struct BancSelection {
    CEtatVue etat;
    COrvaneView* vue = nullptr;
    char item = 0;

    BancSelection() {
        CComposant* racine = banc_secteurs::MilleElements().racine.get();
        // The tag is the address of a member, so it stays valid as long as the shared bench.
        racine->itemArbre = &item;
        racine->MettreAJourMatrices();
        etat.modelePresent = true;
        etat.racine = racine;
        etat.zoom = 0.9;
        wxFrame* cadre = CadreBench();
        // Without a frame, vue stays null and Pret returns false.
        if (!cadre) return;
        auto* fenetre = new wxFrame(nullptr, wxID_ANY, "selection");
        vue = new COrvaneView(fenetre, nullptr, kVue3D);
        vue->SetEtatVue(&etat);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        // Proportion 0 keeps the view at its 400 x 400 minimum inside the 420 x 420 window, so
        // pixel (200, 200) is its centre.
        sizer->Add(vue, 0);
        vue->SetMinClientSize(wxSize(400, 400));
        fenetre->SetSizer(sizer);
        fenetre->SetClientSize(wxSize(420, 420));
        fenetre->Show(true);
        // The context may need window events first, so up to 200 yields are tried, ending at the
        // first success.
        for (int i = 0; i < 200 && !vue->ActiverContexte(); ++i) wxTheApp->Yield(true);
        if (vue->ActiverContexte()) vue->Dessiner(false);  // meshes built, identifiers given
    }
    bool Pret() { return vue && vue->ActiverContexte(); }
};

BancSelection& LeBancSelection() {
    static BancSelection banc;
    return banc;
}

void Selection(benchmark::State& etat, int cote) {
    BancSelection& b = LeBancSelection();
    if (!b.Pret()) {
        etat.SkipWithError("no display with OpenGL");
        return;
    }
    std::vector<int> noms;
    // A cote of 100 gives corners (150, 150) and (250, 250); 0 puts both on (200, 200), the click.
    b.vue->m_ptRectDebut = wxPoint(200 - cote / 2, 200 - cote / 2);
    b.vue->m_ptCourant = wxPoint(200 + cote / 2, 200 + cote / 2);
    for (auto _ : etat) {
        int proche = 0;
        b.vue->SelectionnerRectangle(noms, 200, 200, &proche, 1);
        benchmark::DoNotOptimize(noms.data());
    }
    if (cote == 0 && (noms.empty() || noms[0] <= 0)) etat.SkipWithError("the click picked nothing");
}

void BM_SelectionClic(benchmark::State& etat) { Selection(etat, 0); }
void BM_SelectionRectangle(benchmark::State& etat) { Selection(etat, 100); }

void BM_PointSousCurseur(benchmark::State& etat) {
    BancSelection& b = LeBancSelection();
    if (!b.Pret()) {
        etat.SkipWithError("no display with OpenGL");
        return;
    }
    // Drawn once before timing, so that the depth buffer holds the model when the loop reads it.
    b.vue->Dessiner(false);
    CDPoint point, direction;
    bool trouve = false;
    for (auto _ : etat) {
        trouve = b.vue->PointSousCurseur(200, 200, &point, &direction);
        benchmark::DoNotOptimize(point);
    }
    if (!trouve) etat.SkipWithError("no model point under the cursor");
}

}  // namespace

BENCHMARK(BM_SelectionClic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectionRectangle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointSousCurseur)->Unit(benchmark::kMicrosecond);
