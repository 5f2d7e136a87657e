// The pane's picture and its overlays: the image copy rendered off screen at 800 x 800 and at
// 4000 x 4000 pixels (time per copy, peak resident memory), and a pane drawing 100,000 named
// Monte Carlo track segments (ms per frame). Needs a display with OpenGL (Xvfb with Mesa).

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <wx/image.h>
#include <wx/sizer.h>

#include "bench/FenetreBench.h"
#include "foundation/Application.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "platform/Registre.h"
#include "view3d/CEtatVue.h"
#include "view3d/ui/COrvaneView.h"

namespace {

double PicMemoireMio() {
    std::ifstream f("/proc/self/status");
    std::string ligne;
    while (std::getline(f, ligne))
        if (ligne.rfind("VmHWM:", 0) == 0) return std::stod(ligne.substr(6)) / 1024.0;
    return 0;
}

// One 400 x 400 free pane on a model of 100 boxes, with its own settings store.
struct Banc {
    CComposant racine{CComposant::Structure, 0, "Bench"};
    CEtatVue etat;
    COrvaneView* vue = nullptr;
    char item = 0;

    Banc() {
        const std::string dossier = "/tmp/vostrel_bench_vue_" + std::to_string(getpid());
        CreerDossiers(dossier);
        setenv("VOSTREL_CONFIG_DIR", dossier.c_str(), 1);
        cleRegistreApplication = "Vostrel\\Bench";
        RegistreCreerCle(cleRegistreApplication);
        dossierTemporaire = dossier;
        racine.itemArbre = &item;
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        CComposant* region = racine.InsererEnfant(0, r);
        for (int i = 0; i < 100; ++i) {
            auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E");
            CComposant* el = region->InsererEnfant(region->NbEnfants(), e);
            auto b = std::make_unique<CComposant>(CComposant::Boite, 0, "B");
            CComposant* boite = el->InsererEnfant(0, b);
            boite->DefinirBoite(8, 8, 8, 0, 1);
            el->InsererTransformation(
                0, CTransformation(CTransformation::Translation, 20.0 * (i % 10) - 90,
                                   20.0 * (i / 10) - 90, 0, 0, 0, 0, 0));
        }
        racine.MettreAJourMatrices();
        etat.modelePresent = true;
        etat.racine = &racine;
        etat.zoom = 0.6;
        wxFrame* cadre = CadreBench();
        if (!cadre) return;
        vue = new COrvaneView(cadre, nullptr, kVue3D);
        vue->SetEtatVue(&etat);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(vue, 0);
        vue->SetMinClientSize(wxSize(400, 400));
        cadre->SetSizer(sizer);
        cadre->SetClientSize(wxSize(420, 420));
        cadre->Show(true);
        for (int i = 0; i < 200 && !vue->ActiverContexte(); ++i) wxTheApp->Yield(true);
    }
};

Banc& LeBanc() {
    static Banc banc;
    return banc;
}

void BM_CopieImage(benchmark::State& etat) {
    Banc& b = LeBanc();
    if (!b.vue || !b.vue->ActiverContexte()) {
        etat.SkipWithError("no display with OpenGL");
        return;
    }
    const int32_t cote = static_cast<int32_t>(etat.range(0));
    RegistreEcrireInt32(cleRegistreApplication, "Copie : largeur", cote);
    RegistreEcrireInt32(cleRegistreApplication, "Copie : sens", 0);
    for (auto _ : etat) {
        wxImage image;
        if (!b.vue->RendreImage(false, image) || image.GetWidth() != cote) {
            etat.SkipWithError("the picture was not made");
            return;
        }
        benchmark::DoNotOptimize(image.GetData());
    }
    etat.counters["peak RSS MiB"] = PicMemoireMio();
}

// 1,000 tracks of 101 points: 100,000 segments, each with its selection name, points not shown.
void BM_DessinTraces(benchmark::State& etat) {
    Banc& b = LeBanc();
    if (!b.vue || !b.vue->ActiverContexte()) {
        etat.SkipWithError("no display with OpenGL");
        return;
    }
    b.etat.traces.vues = true;
    b.etat.traces.traces.clear();
    for (int t = 0; t < 1000; ++t) {
        CPositionTab trace;
        trace.entier1 = t % 2 ? 11 : 22;
        trace.entier2 = 1 + t % 3;
        for (int k = 0; k <= 100; ++k) {
            CPosition p;
            p.x = (t % 40) * 5.0 - 100 + k * 0.3, p.y = (t / 40) * 8.0 - 100, p.z = k * 1.5 - 75;
            trace.Ajouter(p);
        }
        b.etat.traces.traces.push_back(trace);
    }
    const wxSize taille = b.vue->GetClientSize();
    const auto debut = std::chrono::steady_clock::now();
    for (auto _ : etat) {
        b.vue->AjusterVue(taille.x, taille.y);
        b.vue->DessinerScene(false, 0);
        glFinish();
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
    b.etat.traces.vues = false;
    etat.counters["ms per frame"] =
        ms / static_cast<double>(std::max<benchmark::IterationCount>(1, etat.iterations()));
}

}  // namespace

BENCHMARK(BM_CopieImage)->Arg(800)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DessinTraces)->Unit(benchmark::kMillisecond);
