// The forward run on N OpenMP threads. The histories are run in B batches of P primaries of
// every planned calculation; batch k (from 0) is always seeded with index k + 4, whichever
// thread runs it, and its tallies are kept apart and added into the run in batch order, so a
// run stopped by count gives the same results whatever N. In time mode the batches take their
// indices from one shared counter until the duration is reached.
//
// What the run window calls: SetMoteurMaitre (the engine it prepared: model, materials,
// calculations, cuts, texts), SetReglages, SetCanal (progress, status, remaining time), then
// Executer on a worker thread; DemanderArret keeps what has run, Abandonner keeps the previous
// results file. After Executer: GetErreur (the message to show on the main thread when it
// answered false) and GetHistoires.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "mc_runs/engine/CMCEvenements.h"
#include "mc_runs/drivers/VPiloteMC.h"
#include "mc_runs/engine/CMonteCarlo.h"

class CChronometre;

class COrvaneDoc;
class CSystemInfo;
class CMonteCarloMT;

struct CReglagesRunMC {
    int nombreThreads = 1;
    int64_t nombreLots = 20;       // B
    int64_t primairesParLot = 20;  // P, of every calculation
    bool arretParNombre = true;    // false: the run lasts dureeMinutes
    double dureeMinutes = -1.0;
    // Results file; empty: the engine's first text. Intermediate saves go to it + ".tmp" when
    // N > 1; checkpoints (long runs) to the file itself.
    std::string fichierResultats;
    double intervalleSauvegarde = -1;  // s; not positive: 30, 150 or 1200 s by the remaining time
    double intervalleReprise = 21600;  // s of run time between checkpoints
    // Count mode: above 0, the run ends once the first volume's dose has this relative error
    // (per cent) or less with at least histoiresMin histories (of each group), or when
    // dureeMaxSecondes (above 0) have gone, whichever comes first; the batches are the most.
    double erreurCible = 0;
    int64_t histoiresMin = 0;
    double dureeMaxSecondes = 0;
};

// Forward observer of a thread engine: relays the driver's discard-stop to its engine.
class CMCEvenementsMT : public CMCEvenements {
public:
    CMCEvenementsMT(CMonteCarlo* moteur, CMonteCarloMT* pilote)
        : CMCEvenements(moteur), pilote(pilote) {}
    void AvancementMonoEnergie(CCalculPrevu&, int64_t) override { Sonder(); }
    void AvancementSpectre(CCalculPrevu&, int, int64_t) override { Sonder(); }
    void AvancementSecondaires(CCalculPrevu&, int, const CMobile&) override { Sonder(); }

    CMonteCarloMT* pilote;

protected:
    void Sonder();
};

// The master thread's observer: the calculation and its percentage on the status lines.
class CMCEvenementsThreadAffichage : public CMCEvenementsMT {
public:
    CMCEvenementsThreadAffichage(CMonteCarlo* moteur, CMonteCarloMT* pilote,
                                 VCanalEvenementsMC* canal)
        : CMCEvenementsMT(moteur, pilote), canal(canal) {}
    void DebutCalculMonoEnergie(CCalculPrevu& c) override;
    void AvancementMonoEnergie(CCalculPrevu& c, int64_t i) override;
    void DebutCalculSpectre(CCalculPrevu& c) override;
    void AvancementSpectre(CCalculPrevu& c, int groupe, int64_t i) override;

    VCanalEvenementsMC* canal;
    int dernierPourcentage = 0;
    int dernierGroupe = -1;
    int nombreGroupes = 0;

private:
    void Pourcentage(int p);
};

class CMonteCarloMT : public VPiloteMC {
public:
    explicit CMonteCarloMT(COrvaneDoc* document = nullptr);
    CMonteCarloMT(const CMonteCarloMT&) = delete;
    CMonteCarloMT& operator=(const CMonteCarloMT&) = delete;
    virtual ~CMonteCarloMT();

    // Takes the engine (deleted with the driver). The engine it holds given again: its model or
    // its calculations changed, and the next run takes their blank scores anew.
    void SetMoteurMaitre(CMonteCarlo* moteur);
    CMonteCarlo* GetMoteurMaitre() const { return maitre_.get(); }
    void SetReglages(const CReglagesRunMC& r) { reglages_ = r; }
    const CReglagesRunMC& GetReglages() const { return reglages_; }
    // Register of running computations (not owned; null: the run is not registered).
    void SetRegistre(CSystemInfo* registre) { registre_ = registre; }

    // Histories of every calculation run and folded into the results (per calculation).
    int64_t GetHistoires() const { return histoiresFaites_.empty() ? 0 : histoiresFaites_[0]; }
    // The engine holding the merged results (the master's calculations) after Executer.
    const std::vector<CCalculPrevu>& GetResultats() const { return cumul_; }
    double GetFacteurEchelle() const { return facteur_; }

    // Seed index of batch k of the run.
    static long IndexGraine(int64_t k) { return static_cast<long>(k + 4); }

private:
    struct Lot {
        int64_t index = 0;
        // False: the batch is left out (a spectrum cut before its last group, a calibration
        // batch of a spectrum); only its place in the order is taken.
        bool garde = true;
        std::vector<std::vector<CTraitementResultats>> resultats;  // per calculation, per volume
        std::vector<int64_t> histoires;  // per calculation: histories run (of each group)
    };
    // Time limits of one batch: none in count mode; in time mode every calculation ends at the
    // run's end, and a calibration batch also after its budget.
    struct LimitesLot {
        bool limiteTemps = false;
        const CChronometre* chronoRun = nullptr;
        double finRun = 0;   // s of chronoRun
        double budget = -1;  // s per calculation; not positive: none
    };
    template <class M, class P>
    friend void LancerThreads(P& pilote, M* maitre, int N, const char* restantFin);

    // The run's steps of VPiloteMC::Executer.
    bool AMoteur() const override { return maitre_ != nullptr; }
    int NombreThreads() const override { return reglages_.nombreThreads; }
    // Folded histories, batch sums, target and queue.
    void ReinitialiserRun() override;
    // Settings, path, materials, world sphere, importance and blank scores.
    bool Preparer() override;
    // The run registered, then the threads.
    void ExecuterThreads(int N) override;
    void ReplierRestants() override;
    // The file, then the merged results and their scale factor kept.
    bool EcrireFinal(int N) override;
    // The blank scores back in the master's calculations, the register cleared.
    void TerminerRun() override;
    // Importance weights of the master's elements, when its option is on.
    bool PreparerImportance();
    void RestaurerVierges();
    // The master's observer and grid, before any thread copies the model: 0, or 1 when the grid
    // cannot be built.
    int PreparerGrille(CMonteCarlo& moteur);
    // A thread's model copy (workers), grid sharing the master's, physics tables: 0, 1 or 2.
    int PreparerThread(CMonteCarlo& moteur, bool maitre);
    void BoucleThread(CMonteCarlo& moteur, int t);
    void FinThread(CMonteCarlo& moteur, int t);
    Lot ExecuterLot(CMonteCarlo& moteur, int64_t index, const std::vector<int64_t>& primaires,
                    const LimitesLot& limites);
    // Scale factor of the results written from the folded batches (under verrouCumul_).
    double Facteur() const;
    // Relative error (per cent) of volume i of calculation k from the folded batches (under
    // verrouCumul_), r being its merged results.
    double ErreurVolume(const CTraitementResultats& r, size_t k, int i) const;
    // Whether the target error of the settings is reached; fraction: how far the run is
    // towards it (histories and error together, 0 to 1).
    bool CibleAtteinte(double& fraction);
    void Deposer(Lot lot);
    void Replier(const Lot& lot);
    void Finaliser(std::vector<CCalculPrevu>& calculs) const;
    bool Ecrire(const std::string& chemin, double duree, int threads);

    COrvaneDoc* document_;
    std::unique_ptr<CMonteCarlo> maitre_;
    CReglagesRunMC reglages_;
    CSystemInfo* registre_ = nullptr;
    // Blank results of every calculation's volumes (bins laid out, tallies zero).
    std::vector<std::vector<CTraitementResultats>> vierges_;
    std::vector<CCalculPrevu> cumul_;
    FileLots<Lot> file_;
    double facteur_ = 0;
    // Per calculation: histories folded (of each group for a spectrum); per volume, the sum of
    // the batches' doses and of their squares (the spread between batches).
    std::vector<int64_t> histoiresFaites_;
    std::vector<std::vector<std::pair<double, double>>> sommesLots_;
    std::atomic<bool> cibleAtteinte_{false};
};
