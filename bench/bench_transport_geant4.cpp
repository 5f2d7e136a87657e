// Forward transport side by side with Geant4 on pencil-beam problems: 1 MeV electrons into
// 10 mm of aluminium with cuts of 10 um and 0.7 mm, 1 MeV protons into 10 mm of aluminium at
// 10 um, 100 MeV protons into 100 mm of water at 10 um and at 1 mm, and the same-physics rows
// (below). For each: histories per second on one thread and on every core the process may use
// (the driver's runs against the machine's ceiling, as many one-thread runs side by side, taken
// alternately with them), steps of the primary per history and the processor time of
// one such step, energy left per history with its standard error, the mean depth at which the
// primaries that stop in the slab end and its spread (range and range straggling), and the peak
// memory of the run.
// Where the Geant4 peer was built (an installation found at configuration through Geant4_DIR)
// it runs the same problems, data-free standard models and the same cuts, one after the other
// in the same process tree, and the ratios Geant4 / Vostrel are printed.
//
// Each side runs batches of doubling size, the first a warm-up, until its timed batches last
// VOSTREL_BENCH_SECONDES seconds (2 by default). With VOSTREL_BENCH_HISTOIRES=N the project's side
// runs instead exactly N histories from a fixed seed on one thread, and the label gives the energy
// left per history and the steps to every digit: two builds that transport every history alike
// print the same label, and a profiler sees the same work in both. VOSTREL_BENCH_ALTERNANCES
// sets the driver's runs on every core (3 by default), each between two of the ceiling's;
// VOSTREL_BENCH_PARTS_FIXES=1 adds as many with the batches in fixed shares, alternately.

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <time.h>

#include <benchmark/benchmark.h>

#include "bench/PicMemoire.h"
#include "mc_runs/drivers/CMonteCarloMT.h"
#include "mc_runs/engine/CEnregistreurTrajectoires.h"
#include "mc_base/GenerateursThreads.h"
#include "mc_runs/engine/tests/OutilsMoteur.h"

namespace {

using namespace moteur;

constexpr int EAU = 5;

struct Probleme {
    const char* nom;
    int code;
    double energie;  // MeV
    int materiau;
    double epaisseur;  // mm
    double coupure;    // um, every particle
    const char* materiauGeant4;
    // The proton cut taken so that the protons' delta rays start at the electron cut's energy,
    // as the peer's do (the other cuts stay at `coupure`).
    bool deltasAuSeuilElectron = false;
    // The peer's photon, electron and positron cuts taken so that its thresholds in the slab are
    // the program's (a range cut of each found on the peer's own conversion).
    bool memesSeuils = false;
};

const Probleme kProblemes[] = {
    {"e- 1 MeV, 10 mm Al, cut 10 um", 11, 1.0, ALUMINIUM, 10, 10, "G4_Al"},
    {"e- 1 MeV, 10 mm Al, cut 0.7 mm", 11, 1.0, ALUMINIUM, 10, 700, "G4_Al"},
    {"p 1 MeV, 10 mm Al, cut 10 um", 2212, 1.0, ALUMINIUM, 10, 10, "G4_Al"},
    {"p 100 MeV, 100 mm water, cut 10 um", 2212, 100.0, EAU, 100, 10, "G4_WATER"},
    {"p 100 MeV, 100 mm water, cut 1 mm", 2212, 100.0, EAU, 100, 1000, "G4_WATER"},
    // Same physics on both sides. Electrons in a slab thin enough that the peer's scattering
    // step limit, the larger of the range term and 0.6 of the distance to the nearest surface,
    // is the range term alone: 0.6 x 0.1 mm at most against 0.04 of the 1 MeV electron's range
    // (about 2 mm) at the entry, so that both draw the same first step and keep the same limit
    // after it (the peer draws each limited step around it).
    // Both sides' photon, electron and positron thresholds are the program's.
    {"e- 1 MeV, 0.2 mm Al, cut 10 um", 11, 1.0, ALUMINIUM, 0.2, 10, "G4_Al", false, true},
    {"e- 1 MeV, 0.2 mm Al, cut 0.7 mm", 11, 1.0, ALUMINIUM, 0.2, 700, "G4_Al", false, true},
    // Protons whose delta rays start where the peer's do, at the energy of the electron cut,
    // which is the same energy on both sides.
    {"p 1 MeV, 10 mm Al, cut 10 um, deltas at the e- cut", 2212, 1.0, ALUMINIUM, 10, 10, "G4_Al",
     true, true},
    {"p 100 MeV, 100 mm water, cut 10 um, deltas at the e- cut", 2212, 100.0, EAU, 100, 10,
     "G4_WATER", true, true},
    {"p 100 MeV, 100 mm water, cut 1 mm, deltas at the e- cut", 2212, 100.0, EAU, 100, 1000,
     "G4_WATER", true, true},
    // Electrons in a slab thinner than the range of the slowest delta ray (about 8 um at the
    // 34 keV threshold): every delta ray is within its range of a surface, where the peer's
    // scattering limits its steps by the range term as the program's does everywhere, and the
    // primary crosses in one step on both sides.
    {"e- 1 MeV, 5 um Al, cut 10 um", 11, 1.0, ALUMINIUM, 0.005, 10, "G4_Al", false, true},
};
constexpr int kNombreProblemes = static_cast<int>(sizeof kProblemes / sizeof kProblemes[0]);

// Processor time of the calling thread (s).
double SecondesCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double Secondes() {
    const char* s = std::getenv("VOSTREL_BENCH_SECONDES");
    const double v = s ? std::atof(s) : 0.0;
    return v > 0 ? v : 2.0;
}

// Histories of the fixed-work mode; 0 when it is off.
int64_t HistoiresFixees() {
    const char* s = std::getenv("VOSTREL_BENCH_HISTOIRES");
    const long long v = s ? std::atoll(s) : 0;
    return v > 0 ? static_cast<int64_t>(v) : 0;
}

// The slab of the problem at 0 <= z <= e in a vacuum world, the beam from z = -1 along z.
struct Banc {
    Modele modele;
    std::unique_ptr<CMonteCarlo> mc;
    bool pret = true;  // false when the problem's cuts could not be set
    // The slab's production thresholds (keV) of the photon, electron, positron and the proton's
    // delta rays, from the program's conversion of the cuts.
    double seuilsKeV[4] = {0, 0, 0, 0};
    explicit Banc(const Probleme& p) {
        if (p.materiau == EAU) {
            CMateriau eau = Materiau("eau", 1.0, {{1, 0.111894}, {8, 0.888106}}, 101);
            eau.numero = EAU;
            modele.materiaux.Ajouter(eau);
            modele.materiaux.materiaux.back().CalculerGrandeurs();
        }
        CComposant* dalle = modele.Dalle(0, p.epaisseur, p.materiau, "dalle", 200);
        if (p.materiau == EAU) dalle->GetEnfant(0)->densite = 1.0;
        modele.Finir();
        mc = Moteur(modele, p.code == 11 ? &Particules().electron : &Particules().proton, {dalle});
        mc->transport.modeCoupure = CMonteCarlo::COUPURE_PARCOURS;
        mc->transport.coupureElectron = mc->transport.coupureGamma = mc->transport.coupurePositron =
            mc->transport.coupureProton = p.coupure;
        Faisceau(*mc, CDPoint(0, 0, -1), Vecteur(0, 0, 1), p.energie);
        const int indice = modele.materiaux.RechercherNumero(p.materiau);
        pret = mc->ConvertirCoupures() && indice > 0;
        // The proton threshold is 0.1 MeV per mm of the proton cut: the cut (um) that gives
        // the slab's electron threshold (MeV).
        if (pret && p.deltasAuSeuilElectron) {
            mc->transport.coupureProton = 1e4 * mc->seuilsElectron.GetValeur(indice);
            pret = mc->ConvertirCoupures();
        }
        if (!pret) return;
        const CDVecteur* seuils[4] = {&mc->seuilsGamma, &mc->seuilsElectron, &mc->seuilsPositron,
                                      &mc->seuilsProton};
        for (int k = 0; k < 4; ++k) seuilsKeV[k] = 1e3 * seuils[k]->GetValeur(indice);
    }
};

// A sample's count and sums: its mean, spread and the standard error of the mean.
struct Echantillon {
    double n = 0, somme = 0, sommeCarres = 0;
    void Ajouter(double x) {
        n += 1;
        somme += x;
        sommeCarres += x * x;
    }
    // The sums of n values of that mean and spread (a peer's printed figures read back).
    static Echantillon DepuisMoments(double n, double moyenne, double ecart) {
        return {n, moyenne * n, n > 1 ? n * moyenne * moyenne + ecart * ecart * (n - 1) : 0};
    }
    double Moyenne() const { return somme / std::max(1.0, n); }
    double Ecart() const {
        if (n < 2) return 0;
        const double m = Moyenne();
        return std::sqrt(std::max(0.0, sommeCarres / n - m * m) * n / (n - 1));
    }
    double ErreurType() const { return n < 2 ? 0 : Ecart() / std::sqrt(n); }
};

struct Mesure {
    double histoires = 0, secondes = 0, secondesCpu = 0, pas = 0;
    double pasTraces = 0;  // steps of every track, the secondaries' with the primary's
    double empreinte = 0;  // the primaries' end points summed: moves with any change of a track
    double pasVides = 0;   // void steps of every track
    Echantillon depot;     // energy left in the slab per history (MeV)
    // End depths of the primaries that stop in the slab (mm): the range and its straggling.
    Echantillon fins;
    double Debit() const { return histoires / std::max(1e-9, secondes); }
    // Per second of processor time: less sensitive than Debit to other loads of the machine.
    double DebitCpu() const { return histoires / std::max(1e-9, secondesCpu); }
};

// One thread: the engine's calculation in batches of doubling size.
bool MesurerUnThread(const Probleme& p, double duree, Mesure& r) {
    Banc banc(p);
    CMonteCarlo& mc = *banc.mc;
    mc.garderBilans = true;
    if (!banc.pret || !Preparer(mc)) return false;
    CCalculPrevu& c = mc.calculs[0];
    InitialiserGenerateurThread(5);
    using Horloge = std::chrono::steady_clock;
    const int64_t fixees = HistoiresFixees();
    bool chauffe = fixees == 0;
    for (int64_t n = 4; fixees > 0 ? r.histoires == 0 : r.secondes < duree; n *= 2) {
        c.nombrePrimaires = fixees > 0 ? fixees : n;
        const auto t0 = Horloge::now();
        const double c0 = SecondesCpu();
        mc.SimulerCalculMonoEnergie(c, false, false);
        const double t = std::chrono::duration<double>(Horloge::now() - t0).count();
        const double tc = SecondesCpu() - c0;
        if (chauffe) {
            chauffe = false;
            continue;
        }
        r.secondes += t;
        r.secondesCpu += tc;
        for (const CBilanHistoireMC& b : mc.GetBilans()) {
            r.histoires += 1;
            r.pas += static_cast<double>(b.pas);
            r.depot.Ajouter(b.deposee);
            r.empreinte += b.positionFin.x + b.positionFin.y + b.positionFin.z;
            r.pasVides += static_cast<double>(b.pasVides);
            r.pasTraces += static_cast<double>(b.pasTraces);
            const double z = b.positionFin.z;
            if (b.codeFin == CMonteCarlo::FIN_ENERGIE && z >= 0 && z <= p.epaisseur)
                r.fins.Ajouter(z);
        }
    }
    return r.histoires > 0;
}

// N threads by the driver, 8N batches sized from the one-thread rate; the batch loops' rate.
// pic: the process's peak resident memory during the run (kB); ajout: that peak above what the
// process held before it. The benchmarks' process keeps the memory it frees, so a later problem
// adds only what earlier ones did not leave resident. partsFixes: the master gets a track
// recorder that records nothing, with which the driver gives each thread a fixed share.
bool MesurerThreads(const Probleme& p, int N, double duree, double debitUn, double& debit,
                    long& pic, long& ajout, std::string& erreur, bool partsFixes = false) {
    Banc banc(p);
    banc.mc->garderBilans = false;
    CEnregistreurTrajectoires enregistreur;
    enregistreur.enregistrement = 0;
    if (partsFixes) banc.mc->enregistreur = &enregistreur;
    CMonteCarloMT pilote;
    pilote.SetMoteurMaitre(banc.mc.release());
    CReglagesRunMC r;
    r.nombreThreads = N;
    r.nombreLots = 8 * N;
    r.primairesParLot =
        std::max<int64_t>(1, static_cast<int64_t>(debitUn * N * duree / r.nombreLots));
    const std::string chemin =
        "/tmp/vostrel_bench_geant4_cote_" + std::to_string(::getpid()) + ".dat";
    r.fichierResultats = chemin;
    pilote.SetReglages(r);
    RemettrePicMemoire();
    const long avant = MemoireResidente();
    const bool ok = pilote.Executer();
    pic = PicMemoire();
    ajout = pic - avant;
    std::remove(chemin.c_str());
    if (!ok) {
        erreur = pilote.GetErreur();
        return false;
    }
    debit = static_cast<double>(pilote.GetHistoires()) / std::max(1e-9, pilote.GetDuree());
    return true;
}

// The machine's ceiling for N threads of this work: N one-thread runs side by side, each on an
// engine and model of its own (built here one after the other), started together once each has
// run once; the sum of their rates (0 when one failed).
double MesurerPlafond(const Probleme& p, int N, double duree, double debitUn) {
    std::vector<std::unique_ptr<Banc>> bancs;
    for (int k = 0; k < N; ++k) {
        bancs.push_back(std::make_unique<Banc>(p));
        bancs.back()->mc->garderBilans = false;
        if (!Preparer(*bancs.back()->mc)) return 0;
    }
    const int64_t primaires = std::max<int64_t>(1, static_cast<int64_t>(debitUn * duree));
    std::vector<double> debits(static_cast<size_t>(N), 0.0);
    std::atomic<int> prets{0};
    std::atomic<bool> depart{false};
    std::vector<std::thread> fils;
    for (int k = 0; k < N; ++k)
        fils.emplace_back([&, k] {
            CMonteCarlo& mc = *bancs[static_cast<size_t>(k)]->mc;
            CCalculPrevu& c = mc.calculs[0];
            InitialiserGenerateurThread(100 + k);
            c.nombrePrimaires = std::max<int64_t>(1, primaires / 20);
            mc.SimulerCalculMonoEnergie(c, false, false);
            ++prets;
            while (!depart.load()) std::this_thread::yield();
            c.nombrePrimaires = primaires;
            const auto t0 = std::chrono::steady_clock::now();
            const bool ok = mc.SimulerCalculMonoEnergie(c, false, false);
            const double t =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            debits[static_cast<size_t>(k)] =
                ok ? static_cast<double>(primaires) / std::max(1e-9, t) : 0.0;
        });
    while (prets.load() < N) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    depart = true;
    for (std::thread& f : fils) f.join();
    double somme = 0;
    for (double d : debits) {
        if (!(d > 0)) return 0;
        somme += d;
    }
    return somme;
}

// Median of a few values (the upper middle one of an even count).
double Mediane(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// With VOSTREL_BENCH_PARTS_FIXES=1 every alternation also runs the driver with fixed shares.
bool PartsFixes() {
    const char* s = std::getenv("VOSTREL_BENCH_PARTS_FIXES");
    return s && std::atoi(s) > 0;
}

// Driver runs against the machine's ceiling, alternated (VOSTREL_BENCH_ALTERNANCES, 3 by default).
int Alternances() {
    const char* s = std::getenv("VOSTREL_BENCH_ALTERNANCES");
    const int v = s ? std::atoi(s) : 0;
    return v > 0 ? std::min(v, 50) : 3;
}

// The machine's load average over the last minute (0 when it cannot be read).
double ChargeMachine() {
    std::ifstream f("/proc/loadavg");
    double charge = 0;
    return f >> charge ? charge : 0.0;
}

// The driver on every core against the machine's ceiling.
struct ToutCoeurs {
    double debit = 0;       // median rate of the driver's runs (hist/s)
    double plafond = 0;     // median of the ceilings (hist/s)
    double efficacite = 0;  // median of the runs' rates over their ceilings
    double efficaciteMin = 0, efficaciteMax = 0;
    double efficacitePartsFixes = 0;  // the same median with fixed shares (0: not run)
    double charge = 0;                // load average at the start
    int alternances = 0;
    long pic = 0, ajout = 0;  // of the first driver run (kB)
};

// Ceiling, driver, ceiling, ... , ceiling: each driver run against the mean of the ceilings on
// either side of it, and the median of those ratios. The other work of the machine moves the
// ceiling by up to a fifth between two runs, less across one alternation, and the median leaves
// out the alternation that a burst of it fell in.
bool MesurerToutCoeurs(const Probleme& p, int N, double duree, double debitUn, ToutCoeurs& r,
                       std::string& erreur) {
    r.charge = ChargeMachine();
    r.alternances = Alternances();
    std::vector<double> debits, plafonds, rapports, rapportsFixes;
    double plafondAvant = MesurerPlafond(p, N, duree, debitUn);
    plafonds.push_back(plafondAvant);
    const bool fixes = PartsFixes();
    for (int k = 0; k < (fixes ? 2 : 1) * r.alternances; ++k) {
        const bool partsFixes = fixes && k % 2 == 1;
        double debit = 0;
        long pic = 0, ajout = 0;
        if (!MesurerThreads(p, N, duree, debitUn, debit, pic, ajout, erreur, partsFixes))
            return false;
        if (k == 0) r.pic = pic, r.ajout = ajout;
        const double plafondApres = MesurerPlafond(p, N, duree, debitUn);
        plafonds.push_back(plafondApres);
        if (!partsFixes) debits.push_back(debit);
        if (plafondAvant > 0 && plafondApres > 0)
            (partsFixes ? rapportsFixes : rapports)
                .push_back(debit / (0.5 * (plafondAvant + plafondApres)));
        plafondAvant = plafondApres;
    }
    r.debit = Mediane(debits);
    r.plafond = Mediane(plafonds);
    r.efficacite = Mediane(rapports);
    r.efficacitePartsFixes = Mediane(rapportsFixes);
    if (!rapports.empty()) {
        r.efficaciteMin = *std::min_element(rapports.begin(), rapports.end());
        r.efficaciteMax = *std::max_element(rapports.begin(), rapports.end());
    }
    return true;
}

void CompterToutCoeurs(benchmark::State& state, const ToutCoeurs& r, int N, double debitUn) {
    state.counters["hist/s NT"] = r.debit;
    state.counters["load"] = r.charge;
    state.counters["alternations"] = r.alternances;
    if (!(r.efficacite > 0)) return;
    state.counters["ceiling hist/s NT"] = r.plafond;
    state.counters["efficiency of ceiling"] = r.efficacite;
    state.counters["efficiency of ceiling min"] = r.efficaciteMin;
    state.counters["efficiency of ceiling max"] = r.efficaciteMax;
    if (r.efficacitePartsFixes > 0)
        state.counters["fixed shares efficiency of ceiling"] = r.efficacitePartsFixes;
    // N one-thread runs side by side against N times the lone run: the machine's own limit.
    state.counters["ceiling efficiency"] = r.plafond / (N * debitUn);
}

#ifdef VOSTREL_BENCH_GEANT4
// The Geant4 peer on the problem with N threads; false when it failed or printed no result.
// seuils: the program's thresholds (keV: photon, electron, positron), asked of the peer where the
// problem takes the same thresholds; seuilsG4: the peer's in the slab (keV, same order).
bool MesurerGeant4(const Probleme& p, int N, double duree, const double* seuils, Mesure& r,
                   long& memoire, double* seuilsG4) {
    std::ostringstream cmd;
    cmd.precision(17);
    cmd << '"' << VOSTREL_BENCH_GEANT4 << "\" " << (p.code == 11 ? "e-" : "proton") << ' '
        << p.energie << ' ' << p.materiauGeant4 << ' ' << p.epaisseur << ' ' << p.coupure / 1000.0
        << ' ' << N << ' ' << duree;
    if (p.memesSeuils) cmd << ' ' << seuils[0] << ' ' << seuils[1] << ' ' << seuils[2];
    cmd << " 2>/dev/null";
    FILE* f = ::popen(cmd.str().c_str(), "r");
    if (!f) return false;
    double tousParHistoire = 0;  // steps of every track per history
    char ligne[512];
    bool lu = false;
    while (std::fgets(ligne, sizeof ligne, f)) {
        std::sscanf(ligne, "thresholds_keV gamma %lf e- %lf e+ %lf", &seuilsG4[0], &seuilsG4[1],
                    &seuilsG4[2]);
        std::sscanf(ligne, "all_steps/history %lf", &tousParHistoire);
        double pasParHistoire = 0, moyenne = 0, erreurType = 0, profondeur = 0, ecart = 0;
        long long n = 0, arrets = 0;
        if (std::sscanf(
                ligne,
                "histories %lld seconds %lf cpu %lf steps/history %lf edep/history %lf edep_se %lf "
                "stopped %lld depth %lf depth_rms %lf peak_kB %ld",
                &n, &r.secondes, &r.secondesCpu, &pasParHistoire, &moyenne, &erreurType, &arrets,
                &profondeur, &ecart, &memoire) == 10) {
            r.histoires = static_cast<double>(n);
            r.pas = pasParHistoire * r.histoires;
            // The sums rebuilt, so that the statistics give the peer's figures back.
            r.depot = Echantillon::DepuisMoments(r.histoires, moyenne,
                                                 erreurType * std::sqrt(r.histoires));
            r.fins = Echantillon::DepuisMoments(static_cast<double>(arrets), profondeur, ecart);
            lu = true;
        }
    }
    r.pasTraces = tousParHistoire * r.histoires;
    return ::pclose(f) == 0 && lu;
}
#endif

// Processor microseconds per step on one thread, of the primary or, with tous, of any track.
double MicrosecondesParPas(const Mesure& m, bool tous = false) {
    return 1e6 * m.secondesCpu / std::max(1.0, tous ? m.pasTraces : m.pas);
}

// A run's steps, energy left and end depths per history as counters, their names after prefixe.
void CompterAccumulations(benchmark::State& state, const std::string& prefixe, const Mesure& m) {
    state.counters[prefixe + "steps/hist"] = m.pas / m.histoires;
    state.counters[prefixe + "cpu-us/step 1T"] = MicrosecondesParPas(m);
    state.counters[prefixe + "all steps/hist"] = m.pasTraces / m.histoires;
    state.counters[prefixe + "cpu-us/any step 1T"] = MicrosecondesParPas(m, true);
    state.counters[prefixe + "MeV/hist"] = m.depot.Moyenne();
    state.counters[prefixe + "MeV/hist se"] = m.depot.ErreurType();
    state.counters[prefixe + "stopped"] = m.fins.n / m.histoires;
    state.counters[prefixe + "depth mm"] = m.fins.Moyenne();
    state.counters[prefixe + "depth se"] = m.fins.ErreurType();
    state.counters[prefixe + "depth rms"] = m.fins.Ecart();
}

#ifdef VOSTREL_BENCH_GEANT4
// Both programs' production thresholds in the slab (keV), side by side: the program's photon,
// electron, positron and proton (its delta rays), the peer's photon, electron and positron (its
// protons' delta rays start at its electron threshold).
void CompterSeuils(benchmark::State& state, const double* seuils, const double* seuilsG4) {
    const char* noms[3] = {"gamma", "e-", "e+"};
    for (int k = 0; k < 3; ++k) {
        state.counters[std::string("keV ") + noms[k]] = seuils[k];
        state.counters[std::string("G4 keV ") + noms[k]] = seuilsG4[k];
    }
    state.counters["keV p deltas"] = seuils[3];
}
#endif

void BM_CoteACoteGeant4(benchmark::State& state) {
    const Probleme& p = kProblemes[state.range(0)];
    const double duree = Secondes();
    const int N = std::max(1, omp_get_num_procs());
    for (auto _ : state) {
        Mesure un;
        if (!MesurerUnThread(p, duree, un)) {
            state.SkipWithError("tables");
            return;
        }
        if (HistoiresFixees() > 0) {
            state.counters["hist/s 1T"] = un.Debit();
            state.counters["hist/cpu-s 1T"] = un.DebitCpu();
            state.counters["steps/hist"] = un.pas / un.histoires;
            state.counters["cpu-us/step 1T"] = MicrosecondesParPas(un);
            state.counters["all steps/hist"] = un.pasTraces / un.histoires;
            char texte[200];
            std::snprintf(
                texte, sizeof texte,
                "; fixed work: %.0f histories, %.17g MeV/hist, %.0f steps, end points %.17g, %.0f void steps",
                un.histoires, un.depot.Moyenne(), un.pas, un.empreinte, un.pasVides);
            state.SetLabel(std::string(p.nom) + texte);
            continue;
        }
        ToutCoeurs tous;
        std::string erreur;
        if (!MesurerToutCoeurs(p, N, duree, un.Debit(), tous, erreur)) {
            state.SkipWithError(erreur.c_str());
            return;
        }
        const double debitN = tous.debit;
        const long pic = tous.pic, ajout = tous.ajout;
        state.counters["hist/s 1T"] = un.Debit();
        CompterToutCoeurs(state, tous, N, un.Debit());
        state.counters["hist/cpu-s 1T"] = un.DebitCpu();
        state.counters["threads"] = N;
        CompterAccumulations(state, "", un);
        state.counters["peak kB"] = static_cast<double>(pic);
        state.counters["peak added kB"] = static_cast<double>(ajout);
#ifdef VOSTREL_BENCH_GEANT4
        Mesure g4, g4N;
        long memoireG4 = 0, memoireG4N = 0;
        double seuilsG4[3] = {0, 0, 0}, seuilsG4N[3] = {0, 0, 0};
        const Banc banc(p);
        if (!MesurerGeant4(p, 1, duree, banc.seuilsKeV, g4, memoireG4, seuilsG4) ||
            !MesurerGeant4(p, N, duree, banc.seuilsKeV, g4N, memoireG4N, seuilsG4N)) {
            state.SetLabel(std::string(p.nom) + "; the Geant4 peer failed");
            continue;
        }
        CompterSeuils(state, banc.seuilsKeV, seuilsG4);
        state.counters["G4 hist/s 1T"] = g4.Debit();
        state.counters["G4 hist/s NT"] = g4N.Debit();
        state.counters["G4 hist/cpu-s 1T"] = g4.DebitCpu();
        state.counters["G4/V cpu 1T"] = g4.DebitCpu() / un.DebitCpu();
        // Per step: the time of Vostrel's step over Geant4's (above 1 where Geant4's step is cheaper).
        state.counters["V/G4 cpu per step 1T"] =
            MicrosecondesParPas(un) / std::max(1e-12, MicrosecondesParPas(g4));
        if (g4.pasTraces > 0)
            state.counters["V/G4 cpu per any step 1T"] =
                MicrosecondesParPas(un, true) / std::max(1e-12, MicrosecondesParPas(g4, true));
        CompterAccumulations(state, "G4 ", g4);
        state.counters["G4 peak kB"] = static_cast<double>(memoireG4N);
        state.counters["G4/V 1T"] = g4.Debit() / un.Debit();
        state.counters["G4/V NT"] = g4N.Debit() / std::max(1e-9, debitN);
        state.SetLabel(p.nom);
#else
        state.SetLabel(std::string(p.nom) +
                       "; Geant4 peer skipped (no Geant4 installation found at configuration)");
#endif
    }
}
BENCHMARK(BM_CoteACoteGeant4)
    ->DenseRange(0, kNombreProblemes - 1)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
