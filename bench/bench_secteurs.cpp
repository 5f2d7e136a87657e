// Sector analysis: time per detector of a run without dialog (rays, doses and result files) at
// 30 x 60 and 200 x 200 directions, on one sphere and on about a thousand elements of mixed
// kinds with hollows and voids, for the slant path (direct and merged lists) and the minimum
// path (second ray and mean normals). Eight detectors on 1 and on N threads with where the time
// went, and the finishing step (doses, sector blocks) alone. Then a run followed by a dialog
// against the same run without one (the overhead of following the workers and pumping, in per
// cent) and the time from a stop request to the end of the run.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "foundation/CPoolFils.h"
#include "platform/Fichiers.h"
#include "platform/Processus.h"
#include "platform/Ressources.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "sector_analysis/CRayTracing.h"
#include "sector_analysis/OutilsSecteurs.h"
#include "sector_analysis/CRayTracingCheminMinimum.h"
#include "bench/CompteAllocations.h"
#include "bench/ModeleSecteurs.h"

namespace {

using namespace banc_secteurs;

// The machine's processor time so far, in clock ticks, from /proc/stat: busy (user, system,
// interrupts) and stolen (taken by the hypervisor from a virtual processor that had work). Zeros
// where the file cannot be read.
struct TicksMachine {
    long long occupe = 0, vole = 0;
    static TicksMachine Lire() {
        TicksMachine t;
        std::ifstream f("/proc/stat");
        std::string cpu;
        long long v[8] = {0, 0, 0, 0,
                          0, 0, 0, 0};  // user nice system idle iowait irq softirq steal
        if (!(f >> cpu) || cpu != "cpu") return t;
        for (long long& x : v) f >> x;
        if (!f) return {};
        t.occupe = v[0] + v[1] + v[2] + v[5] + v[6];
        t.vole = v[7];
        return t;
    }
};

enum Methode { ObliqueDirecte, ObliqueListes, MinimumSecondRayon, MinimumNormales };

bool Lancer(const ParametresSecteurs& p, Methode methode) {
    if (methode == ObliqueDirecte || methode == ObliqueListes) {
        CRayTracing e;
        e.parametres = p;
        e.parametres.parListes = methode == ObliqueListes;
        return e.LancerCalculSansDialogue(nullptr);
    }
    CRayTracingCheminMinimum e;
    e.parametres = p;
    e.parametres.parListes = true;
    e.parametres.normalesMoyennes = methode == MinimumNormales;
    return e.LancerCalculSansDialogue();
}

// One detector on every core.
void Secteurs(benchmark::State& etat, ModeleSecteurs& (*modele)(), Methode methode, int nTheta,
              int nPhi) {
    ModeleSecteurs& m = modele();
    const ParametresSecteurs p = m.Parametres(nTheta, nPhi, CDPoint(1.5, -2.5, 0.5));
    for (auto _ : etat)
        if (!Lancer(p, methode)) etat.SkipWithError("run failed");
    etat.counters["rays"] = static_cast<double>(nTheta) * nPhi;
}

// Until the pool's threads are all idle (at most two seconds): what a run left to the background
// (the previous results' blocks freed as their last descriptor closes) ends before the next
// timed run, which would otherwise count it.
void Reposer() {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    CPoolFils& pool = CPoolFils::Commun();
    while (pool.GetNombreLibres() < pool.GetNombreFils() &&
           std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The processors' paces, each measured alone: the processor time of the rays of a small run held
// on it (the best of three), which the run's preparation and files do not blur. The fastest, and
// what n threads on them can do together in units of its pace (the mean of their paces relative
// to it, times n or the processor count when smaller). Without a pace (a run failed): n and no
// processor.
struct Cadences {
    int plusRapide = -1;
    double capacite = 0;
};
Cadences MesurerCadences(ModeleSecteurs& m, Methode methode, const std::vector<int>& processeurs,
                         int n) {
    Cadences r;
    r.capacite = n;
    if (processeurs.empty()) return r;
    ParametresSecteurs sonde = m.Parametres(100, 100, CDPoint(1.5, -2.5, 0.5));
    sonde.nombreFils = 1;
    std::vector<double> durees;
    for (int c : processeurs) {
        FilSurProcesseur place(c);
        double meilleure = 1e30;
        for (int k = 0; k < 3; ++k) {
            PhasesParcours phases;
            sonde.phases = &phases;
            if (!Lancer(sonde, methode) || !(phases.cpuRayons > 0)) return r;
            meilleure = std::min(meilleure, phases.cpuRayons);
        }
        durees.push_back(meilleure);
    }
    Reposer();
    const size_t k =
        static_cast<size_t>(std::min_element(durees.begin(), durees.end()) - durees.begin());
    r.plusRapide = processeurs[k];
    double somme = 0;
    for (double d : durees) somme += durees[k] / d;
    r.capacite = std::min<double>(n, static_cast<double>(durees.size())) * somme /
                 static_cast<double>(durees.size());
    return r;
}

// Eight detectors spread through the model, on one thread and on N, side by side: seconds per
// detector of each and the parallel efficiency t1 / (N tN). Then where the time went, per
// detector: CPU seconds of the rays (summed over the threads; N against 1 shows what sharing the
// machine costs a ray), of the finishing step (doses, sector blocks, files) and its wall time in
// turn, the seconds the N threads waited, the wall time of the walk (and the walks' own
// efficiency), of the world boxes' preparation and of putting the files on the disk, and the heap
// allocations per ray; with the load average over the last minute, since the wall times count
// what other programs take, and the share of the processors' time the hypervisor stole during
// the 1- and N-thread runs (a virtual machine's processors that all have work may not all get a
// physical core, which no program can make up for).
//
// A first N-thread run, untimed, starts the pool's threads and takes their memory, as a
// program's later runs find them; each timed run starts once the previous one's background work
// has ended. The timed runs measure no phases: a thread's processor time is a system call of
// about two microseconds on a virtual machine, read a few times a block of rays by the N-thread
// walk and once a detector by the 1-thread one, which would weigh on the N-thread run alone. The
// breakdown comes from one more pair of runs, untimed, that measure them.
// The processors of a virtual machine need not run at one pace (some share a physical core with
// other work, and which ones changes from minute to minute), so the 1-thread run is held on the
// fastest and the efficiency is also given against what the N processors can do
// (processors_capacity, their paces measured one at a time: it does not see two that slow each
// other only when both have work), and against N one-thread runs side by side on models of
// their own (independent_efficiency, what the machine allows this work when every processor
// has some; efficiency_of_independent, the walk's efficiency against that ceiling).
const char* const kDossierMemoire = "/dev/shm/vostrel_bench_secteurs_memoire";

// The eight detectors of the thread runs, spread through the model.
void AjouterDetecteurs(ParametresSecteurs& p) {
    for (int k = 1; k < 8; ++k)
        p.detecteurs.push_back({"d" + std::to_string(k), "d",
                                CDPoint(40.0 * (k % 3) - 40, 35.0 * (k % 4) - 52, 15.0 * k - 60)});
}

// What the machine lets n threads of this work do at once, with no walk shared between them:
// n one-thread runs of the eight detectors side by side, each on a model of its own (made here,
// one after the other) and held on a processor of its own (distinct cores first), started
// together once each has run once. The answer is the mean of their wall times (0 when a run
// failed): against the lone run on the fastest processor it is the ceiling of any parallel
// efficiency on this machine, since it holds what a ray costs when every processor has work,
// whoever shares the rays out.
double SecondesIndependantes(Methode methode, int n, bool enMemoire) {
    std::vector<std::unique_ptr<ModeleSecteurs>> modeles;
    std::vector<ParametresSecteurs> parametres;
    bool echec = false;
    for (int k = 0; k < n; ++k) {
        const std::string nom = "independant" + std::to_string(k);
        modeles.push_back(std::make_unique<ModeleSecteurs>(nom.c_str()));
        RemplirElements(*modeles.back(), 10);
        parametres.push_back(modeles.back()->Parametres(200, 200, CDPoint(1.5, -2.5, 0.5)));
        ParametresSecteurs& q = parametres.back();
        AjouterDetecteurs(q);
        q.nombreFils = 1;
        const std::string memoire = std::string(kDossierMemoire) + "/" + nom;
        if (enMemoire &&
            (!CreerDossiers(memoire) || !PreparerCheminsResultats(memoire, "bench", q)))
            echec = true;
    }
    const std::vector<int> ordre = CoeursDabord(ProcesseursPermis());
    std::vector<double> secondes(static_cast<size_t>(n), 0.0);
    std::atomic<int> prets{0};
    std::atomic<bool> depart{false}, echecRun{false};
    std::vector<std::thread> fils;
    for (int k = 0; k < n && !echec; ++k)
        fils.emplace_back([&, k] {
            FilSurProcesseur place(ordre.empty() ? -1
                                                 : ordre[static_cast<size_t>(k) % ordre.size()]);
            const ParametresSecteurs& q = parametres[static_cast<size_t>(k)];
            if (!Lancer(q, methode)) echecRun = true;
            ++prets;
            while (!depart.load()) std::this_thread::yield();
            const auto t0 = std::chrono::steady_clock::now();
            if (!Lancer(q, methode)) echecRun = true;
            secondes[static_cast<size_t>(k)] =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        });
    while (!echec && prets.load() < n) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    depart = true;
    for (std::thread& f : fils) f.join();
    for (const auto& m : modeles) SupprimerArborescence(m->dossier);
    if (echec || echecRun) return 0.0;
    double somme = 0;
    for (double x : secondes) somme += x;
    return somme / n;
}

void SecteursFils(benchmark::State& etat, Methode methode, int fils, bool enMemoire = false) {
    ModeleSecteurs& m = MilleElements();
    ParametresSecteurs p = m.Parametres(200, 200, CDPoint(1.5, -2.5, 0.5));
    if (enMemoire) {
        if (!CreerDossiers(kDossierMemoire) ||
            !PreparerCheminsResultats(kDossierMemoire, "bench", p)) {
            etat.SkipWithError("no memory-backed folder on this system");
            return;
        }
    }
    AjouterDetecteurs(p);
    const double detecteurs = static_cast<double>(p.detecteurs.size());
    const Cadences cadences = MesurerCadences(m, methode, ProcesseursPermis(), fils);
    double un = 0, plusieurs = 0;
    PhasesParcours phases1, phasesN;
    double charge[1] = {0};
    long long allocations = 0;
    TicksMachine ticks1, ticksN;
    auto ajouter = [](TicksMachine& somme, const TicksMachine& avant, const TicksMachine& apres) {
        somme.occupe += apres.occupe - avant.occupe;
        somme.vole += apres.vole - avant.vole;
    };
    getloadavg(charge, 1);
    // Untimed first: the N threads started and their memory taken, as a program's later runs
    // find them.
    p.nombreFils = fils;
    if (!Lancer(p, methode)) etat.SkipWithError("run failed");
    for (auto _ : etat) {
        Reposer();
        p.nombreFils = 1;
        p.phases = nullptr;
        const TicksMachine m0 = TicksMachine::Lire();
        auto t0 = std::chrono::steady_clock::now();
        {
            FilSurProcesseur plusRapide(cadences.plusRapide);
            if (!Lancer(p, methode)) etat.SkipWithError("run failed");
        }
        auto t1 = std::chrono::steady_clock::now();
        const TicksMachine m1 = TicksMachine::Lire();
        Reposer();
        const TicksMachine m2 = TicksMachine::Lire();
        p.nombreFils = fils;
        const long long avant = allocationsBench.load();
        auto t2 = std::chrono::steady_clock::now();
        if (!Lancer(p, methode)) etat.SkipWithError("run failed");
        auto t3 = std::chrono::steady_clock::now();
        const TicksMachine m3 = TicksMachine::Lire();
        ajouter(ticks1, m0, m1);
        ajouter(ticksN, m2, m3);
        allocations += allocationsBench.load() - avant;
        un += std::chrono::duration<double>(t1 - t0).count();
        plusieurs += std::chrono::duration<double>(t3 - t2).count();
    }
    for (int f : {1, fils}) {
        Reposer();
        p.nombreFils = f;
        p.phases = f == 1 ? &phases1 : &phasesN;
        FilSurProcesseur plusRapide(f == 1 ? cadences.plusRapide : -1);
        if (!Lancer(p, methode)) etat.SkipWithError("run failed");
    }
    p.phases = nullptr;
    Reposer();
    const double independantes = SecondesIndependantes(methode, NombreFilsCalcul(p), enMemoire);
    const double n = static_cast<double>(etat.iterations());
    const double parDetecteur = 1.0 / (n * detecteurs), parDetecteurPhases = 1.0 / detecteurs;
    etat.counters["s_1_thread/detector"] = un * parDetecteur;
    etat.counters["s_N_threads/detector"] = plusieurs * parDetecteur;
    etat.counters["speed_up"] = un / plusieurs;
    etat.counters["efficiency"] = un / (plusieurs * NombreFilsCalcul(p));
    etat.counters["processors_capacity"] = cadences.capacite;
    etat.counters["efficiency_of_capacity"] = un / (plusieurs * cadences.capacite);
    // The machine's ceiling for this work (one-thread runs side by side, nothing shared), and the
    // walk's efficiency against it: what sharing one run out costs beyond what the machine does.
    if (independantes > 0) {
        etat.counters["independent_efficiency"] = (un / n) / independantes;
        etat.counters["efficiency_of_independent"] =
            independantes * n / (plusieurs * NombreFilsCalcul(p));
    }
    etat.counters["load_1min"] = charge[0];
    auto vol = [](const TicksMachine& t) {
        return t.occupe + t.vole > 0
                   ? static_cast<double>(t.vole) / static_cast<double>(t.occupe + t.vole)
                   : 0.0;
    };
    etat.counters["stolen_1"] = vol(ticks1);
    etat.counters["stolen_N"] = vol(ticksN);
    // The efficiency on the processor time the runs were granted: each run's wall time less the
    // share stolen from it.
    etat.counters["efficiency_less_stolen"] =
        (un * (1.0 - vol(ticks1))) / (plusieurs * (1.0 - vol(ticksN)) * NombreFilsCalcul(p));
    etat.counters["cpu_rays_1/detector"] = phases1.cpuRayons * parDetecteurPhases;
    etat.counters["cpu_rays_N/detector"] = phasesN.cpuRayons * parDetecteurPhases;
    etat.counters["cpu_finish_1/detector"] = phases1.cpuFinition * parDetecteurPhases;
    etat.counters["cpu_finish_N/detector"] = phasesN.cpuFinition * parDetecteurPhases;
    etat.counters["wall_finish_N/detector"] = phasesN.murFinition * parDetecteurPhases;
    etat.counters["idle_N_threads/detector"] = phasesN.attente * parDetecteurPhases;
    etat.counters["walk_wall_1/detector"] = phases1.mur * parDetecteurPhases;
    etat.counters["walk_wall_N/detector"] = phasesN.mur * parDetecteurPhases;
    // The walks alone (rays and finishing), without the run's preparation and file commit.
    etat.counters["walk_efficiency"] = phases1.mur / (phasesN.mur * NombreFilsCalcul(p));
    etat.counters["files_commit_wall_N/detector"] = phasesN.validation * parDetecteurPhases;
    etat.counters["boxes_wall_N/detector"] = phasesN.preparation * parDetecteurPhases;
    // Every allocation of the N-thread runs (model preparation, buffers and result texts included).
    etat.counters["allocs/ray_N"] = static_cast<double>(allocations) /
                                    std::max<double>(1.0, n * static_cast<double>(phasesN.rayons));
    if (enMemoire) SupprimerArborescence(kDossierMemoire);  // memory is not left holding them
}

// The finishing step alone: a walk of eight detectors at 200 x 200 whose rays cost nothing and
// whose detectors are finished as a run finishes them (means of the dose curve, both sector
// blocks), on one thread, on N, and on N with each polar row finished as its rays come: wall and
// CPU seconds of the finishing per detector.
void FinitionFils(benchmark::State& etat, int fils) {
    ModeleSecteurs& m = Sphere();
    ParametresSecteurs p = m.Parametres(200, 200, CDPoint(1.5, -2.5, 0.5));
    for (int k = 1; k < 8; ++k)
        p.detecteurs.push_back({"d" + std::to_string(k), "d", CDPoint(k, 0, 0)});
    PhasesParcours phases[3];
    double murs[3] = {0, 0, 0};
    for (auto _ : etat) {
        for (int f = 0; f < 3; ++f) {
            p.phases = &phases[f];
            CFichiersSecteurs fichiers;
            if (!fichiers.Ouvrir(p, false)) etat.SkipWithError("files");
            CParcoursSecteurs parcours(p, nullptr);
            parcours.mesurer = [](const CDPoint&, const CDPoint& F) {
                return 1e-30 * std::fabs(F.x) + 1e-31 * std::fabs(F.z);
            };
            for (int k = 1; k < (f == 0 ? 1 : fils); ++k)
                parcours.mesureursSupplementaires.push_back(parcours.mesurer);
            CFinitionLignes lignes(p, &fichiers, 2.7, f == 2);
            lignes.Brancher(parcours);
            parcours.finDetecteur = [&](int numero, const DetecteurSecteur& d, const CDVecteur& v) {
                double doses[3];
                bool hors = false;
                int nb = 0;
                if (!lignes.Finir(v, doses, hors, nb)) {
                    CalculerDoses(p, v, doses, hors, nb);
                    fichiers.EcrireBlocs(p, numero, d, v, 2.7);
                }
                benchmark::DoNotOptimize(doses);
            };
            const auto t0 = std::chrono::steady_clock::now();
            parcours.Executer();
            murs[f] += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            fichiers.Abandonner();
        }
    }
    const double parDetecteur =
        1.0 / (static_cast<double>(etat.iterations()) * static_cast<double>(p.detecteurs.size()));
    etat.counters["wall_1/detector"] = murs[0] * parDetecteur;
    etat.counters["wall_N/detector"] = murs[1] * parDetecteur;
    etat.counters["wall_rows_N/detector"] = murs[2] * parDetecteur;
    etat.counters["cpu_finish_1/detector"] = phases[0].cpuFinition * parDetecteur;
    etat.counters["cpu_finish_N/detector"] = phases[1].cpuFinition * parDetecteur;
    etat.counters["cpu_finish_rows_N/detector"] = phases[2].cpuFinition * parDetecteur;
    etat.counters["wall_finish_N/detector"] = phases[1].murFinition * parDetecteur;
    etat.counters["wall_finish_rows_N/detector"] = phases[2].murFinition * parDetecteur;
}
BENCHMARK_CAPTURE(FinitionFils, huit, 8)->Unit(benchmark::kMillisecond);

#define SECTEURS(nom, modele, methode)                                                            \
    BENCHMARK_CAPTURE(Secteurs, nom##_2x2, modele, methode, 2, 2)->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(Secteurs, nom##_30x60, modele, methode, 30, 60)                             \
        ->Unit(benchmark::kMillisecond);                                                          \
    BENCHMARK_CAPTURE(Secteurs, nom##_200x200, modele, methode, 200, 200)                         \
        ->Unit(benchmark::kMillisecond)

SECTEURS(sphere_oblique_directe, Sphere, ObliqueDirecte);
SECTEURS(sphere_minimum_second_rayon, Sphere, MinimumSecondRayon);
SECTEURS(mille_oblique_directe, MilleElements, ObliqueDirecte);
SECTEURS(mille_oblique_listes, MilleElements, ObliqueListes);
SECTEURS(mille_minimum_second_rayon, MilleElements, MinimumSecondRayon);
SECTEURS(mille_minimum_normales, MilleElements, MinimumNormales);

BENCHMARK_CAPTURE(SecteursFils, oblique_directe_2, ObliqueDirecte, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(SecteursFils, oblique_directe_4, ObliqueDirecte, 4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(SecteursFils, oblique_directe_8, ObliqueDirecte, 8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(SecteursFils, minimum_second_rayon_8, MinimumSecondRayon, 8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// The same runs writing their files to memory (tmpfs): the disk's share of the 8-thread run
// taken out, what is left is the walk's own scaling and the processors'.
BENCHMARK_CAPTURE(SecteursFils, oblique_directe_8_memoire, ObliqueDirecte, 8, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(SecteursFils, minimum_second_rayon_8_memoire, MinimumSecondRayon, 8, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// 10^6 directions (1000 x 1000) from each of 100 detectors around one hollow sphere, whose rays
// cost little, so that the finishing step (doses, both sector blocks of 14 MB each, the files)
// weighs as much as it can: seconds per detector on one thread and on N, and against the
// machine's ceiling, N one-thread runs side by side (each with its own model and folder and a
// share of the detectors, so that together they write what one run writes), each held on a
// processor of its own. Then one more N-thread run that measures where the time went.
void SecteursMillion(benchmark::State& etat) {
    constexpr int kDetecteurs = 100, kCote = 1000;
    auto parametres = [](ModeleSecteurs& m, int detecteurs) {
        ParametresSecteurs p = m.Parametres(kCote, kCote, CDPoint(1.5, -2.5, 0.5));
        for (int k = 1; k < detecteurs; ++k)
            p.detecteurs.push_back({"d" + std::to_string(k), "d",
                                    CDPoint(0.05 * k - 2.5, 0.03 * k - 1.5, 0.02 * k - 1.0)});
        return p;
    };
    ModeleSecteurs& m = Sphere();
    ParametresSecteurs p = parametres(m, kDetecteurs);
    const int fils = NombreFilsCalcul(p);
    double un = 0, plusieurs = 0, plafond = 0;
    PhasesParcours phases;
    for (auto _ : etat) {
        Reposer();
        p.nombreFils = fils;
        auto t0 = std::chrono::steady_clock::now();
        if (!Lancer(p, ObliqueDirecte)) etat.SkipWithError("run failed");
        plusieurs += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        Reposer();
        p.nombreFils = 1;
        t0 = std::chrono::steady_clock::now();
        if (!Lancer(p, ObliqueDirecte)) etat.SkipWithError("run failed");
        un += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        Reposer();
        // The ceiling: the runs side by side, their seconds per detector averaged.
        std::vector<std::unique_ptr<ModeleSecteurs>> modeles;
        std::vector<ParametresSecteurs> q;
        const int parRun = (kDetecteurs + fils - 1) / fils;
        for (int k = 0; k < fils; ++k) {
            modeles.push_back(
                std::make_unique<ModeleSecteurs>(("million" + std::to_string(k)).c_str()));
            modeles.back()->Element(ModeleSecteurs::Feuille(CComposant::Sphere, 10, 0, 0, 0, 2),
                                    CDPoint());
            q.push_back(parametres(*modeles.back(), parRun));
            q.back().nombreFils = 1;
        }
        const std::vector<int> ordre = CoeursDabord(ProcesseursPermis());
        std::vector<double> secondes(static_cast<size_t>(fils), 0.0);
        std::atomic<bool> depart{false}, echec{false};
        std::vector<std::thread> runs;
        for (int k = 0; k < fils; ++k)
            runs.emplace_back([&, k] {
                FilSurProcesseur place(
                    ordre.empty() ? -1 : ordre[static_cast<size_t>(k) % ordre.size()]);
                while (!depart.load()) std::this_thread::yield();
                const auto debut = std::chrono::steady_clock::now();
                if (!Lancer(q[static_cast<size_t>(k)], ObliqueDirecte)) echec = true;
                secondes[static_cast<size_t>(k)] =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
            });
        depart = true;
        for (std::thread& r : runs) r.join();
        for (const auto& x : modeles) SupprimerArborescence(x->dossier);
        if (echec) etat.SkipWithError("side-by-side run failed");
        double somme = 0;
        for (double x : secondes) somme += x / parRun;
        plafond += somme / fils;
    }
    Reposer();
    p.nombreFils = fils;
    p.phases = &phases;
    if (!Lancer(p, ObliqueDirecte)) etat.SkipWithError("run failed");
    p.phases = nullptr;
    const double n = static_cast<double>(etat.iterations()), parDetecteur = 1.0 / (n * kDetecteurs);
    etat.counters["threads"] = fils;
    etat.counters["s_1_thread/detector"] = un * parDetecteur;
    etat.counters["s_N_threads/detector"] = plusieurs * parDetecteur;
    etat.counters["s_ceiling_1_of_N/detector"] = plafond / n;
    etat.counters["speed_up"] = un / plusieurs;
    // What N threads could do at best here: N one-thread runs' pace, and the walk against it.
    etat.counters["ceiling_speed_up"] = fils * un * parDetecteur / (plafond / n);
    etat.counters["efficiency_of_ceiling"] = (plafond / n) / (fils * plusieurs * parDetecteur);
    etat.counters["wall_finish_N/detector"] = phases.murFinition / kDetecteurs;
    etat.counters["cpu_finish_N/detector"] = phases.cpuFinition / kDetecteurs;
    etat.counters["cpu_rays_N/detector"] = phases.cpuRayons / kDetecteurs;
    etat.counters["idle_N_threads/detector"] = phases.attente / kDetecteurs;
    etat.counters["files_commit_wall_N/detector"] = phases.validation / kDetecteurs;
    etat.counters["file_bytes"] =
        static_cast<double>(TailleFichier(p.cheminSecteur) + TailleFichier(p.cheminSecteurMM));
    SupprimerFichier(p.cheminSecteur);
    SupprimerFichier(p.cheminSecteurMM);
}
BENCHMARK(SecteursMillion)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// A dialog that only follows: its pump counts, and asks for a stop at pump arreterA (0: never).
struct DialogueSuivi : VDialogueSecteurs {
    bool arret = false;
    int pompes = 0, arreterA = 0;
    std::chrono::steady_clock::time_point demande;
    bool ArretDemande() const override { return arret; }
    void EffacerArret() override { arret = false; }
    void SetCalculEnCours(bool) override {}
    void SetTexte(int, const std::string&) override {}
    std::string GetTexte(int) const override { return {}; }
    void Montrer(int, bool) override {}
    void SetProgression(int) override {}
    void PomperMessages(bool) override {
        if (++pompes == arreterA) {
            demande = std::chrono::steady_clock::now();
            arret = true;
        }
    }
};

std::string LancerAvecDialogue(const ParametresSecteurs& p, Methode methode, VDialogueSecteurs& d) {
    if (methode == ObliqueDirecte) {
        CRayTracing e;
        e.parametres = p;
        e.dialogue = &d;
        return e.LancerCalcul(p.racine, true).message;
    }
    CRayTracingCheminMinimum e;
    e.parametres = p;
    e.parametres.parListes = true;
    e.dialogue = &d;
    return e.LancerCalcul().message;
}

// Four detectors at 30 x 60 directions, with and without the following dialog.
void SecteursDialogue(benchmark::State& etat, ModeleSecteurs& (*modele)(), Methode methode) {
    ModeleSecteurs& m = modele();
    ParametresSecteurs p = m.Parametres(30, 60, CDPoint(1.5, -2.5, 0.5));
    for (int k = 1; k < 4; ++k)
        p.detecteurs.push_back({"d" + std::to_string(k), "d", CDPoint(2.0 * k, -1.0, 0.5)});
    double seul = 0, suivi = 0;
    for (auto _ : etat) {
        auto t0 = std::chrono::steady_clock::now();
        if (!Lancer(p, methode)) etat.SkipWithError("run failed");
        auto t1 = std::chrono::steady_clock::now();
        DialogueSuivi d;
        LancerAvecDialogue(p, methode, d);
        auto t2 = std::chrono::steady_clock::now();
        seul += std::chrono::duration<double>(t1 - t0).count();
        suivi += std::chrono::duration<double>(t2 - t1).count();
    }
    etat.counters["overhead_percent"] = 100.0 * (suivi - seul) / seul;
}

// The time from a stop request (at the third pump) to the end of a long run.
void SecteursArret(benchmark::State& etat, Methode methode) {
    ModeleSecteurs& m = MilleElements();
    const ParametresSecteurs p = m.Parametres(400, 400, CDPoint(1.5, -2.5, 0.5));
    double latence = 0;
    for (auto _ : etat) {
        DialogueSuivi d;
        d.arreterA = 3;
        LancerAvecDialogue(p, methode, d);
        latence +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - d.demande)
                .count();
    }
    etat.counters["stop_latency_ms"] = latence / static_cast<double>(etat.iterations());
}

BENCHMARK_CAPTURE(SecteursDialogue, sphere_oblique, Sphere, ObliqueDirecte)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SecteursDialogue, mille_oblique, MilleElements, ObliqueDirecte)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SecteursDialogue, mille_minimum, MilleElements, MinimumSecondRayon)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SecteursArret, mille_oblique, ObliqueDirecte)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(SecteursArret, mille_minimum, MinimumSecondRayon)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
