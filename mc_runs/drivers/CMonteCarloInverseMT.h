// The adjoint run on N OpenMP threads. The run makes B batches of P adjoint particles per
// energy group of every planned calculation; batch k (from 0) is always seeded with index
// k + 3, whichever thread runs it, its tallies are kept apart and added into the run in batch
// order, so a run stopped by count writes the same results whatever N. In time mode the
// batches take their indices from one shared counter until the duration is reached; each
// thread first times its first calculation to size its batches to the duration.
//
// What the adjoint run window calls: SetMoteurMaitre (the engine it filled: model, materials
// context, calculations by pointer, results path, texts), SetReglages, SetCanal (status lines,
// progress, remaining time), then Executer on a worker thread; DemanderArret keeps what has
// run, Abandonner keeps the previous results file. After Executer: GetErreur (the message to
// show on the main thread when it answered false), GetHistoires and the master's calculations,
// which hold the merged results.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "mc_runs/engine/CMCAEvenements.h"
#include "mc_runs/engine/CMCEvenements.h"
#include "mc_runs/drivers/VPiloteMC.h"
#include "mc_runs/engine/CMonteCarloInverse.h"
#include "mc_runs/scoring/CTraitementResultats.h"

class CChronometre;
class COrvaneDoc;
class CMonteCarloInverseMT;

struct CReglagesRunMCA {
    int nombreThreads = 1;
    int64_t nombreLots = 20;       // B
    int64_t primairesParLot = 20;  // P, per energy group of every calculation
    bool arretParNombre = true;    // false: the run lasts dureeMinutes
    double dureeMinutes = -1.0;
    // Results file; empty: the master engine's. Intermediate saves go to it + ".tmp" when N > 1.
    std::string fichierResultats;
    double intervalleSauvegarde = 30;  // s of the master's batch time
    // Time mode: the shortest time one calculation of a batch is given (s).
    double budgetMinimal = 10;
    // No message box is meant to be shown (validation runs); the failures are the same.
    bool silencieux = false;
};

// Observer of a thread engine: relays the driver's discard-stop to its engine.
class CMCAEvenementsMT : public CMCAEvenements {
public:
    CMCAEvenementsMT(CMonteCarloInverse* moteur, CMonteCarloInverseMT* pilote)
        : CMCAEvenements(moteur), pilote(pilote) {}
    void Avancement(CCalculPrevu&, int, int64_t) override { Sonder(); }

    CMonteCarloInverseMT* pilote;

protected:
    void Sonder();
};

// The master thread's observer: calculation, volume and group on status line 1, the
// calculation's percentage on status line 2.
class CMCAEvenementsThreadAffichage : public CMCAEvenementsMT {
public:
    CMCAEvenementsThreadAffichage(CMonteCarloInverse* moteur, CMonteCarloInverseMT* pilote,
                                  VCanalEvenementsMC* canal);
    void DebutCalcul(CCalculPrevu& c) override;
    void Avancement(CCalculPrevu& c, int groupe, int64_t i) override;

    VCanalEvenementsMC* canal;
    int dernierPourcentage = 0;
    int dernierGroupe = -1;
    int nombreGroupes = 0;
    int nombreCalculs = 0;
    int indiceCalcul = -1;
    const CCalculPrevu* dernierCalcul = nullptr;
    // Percentage of one calculation at group g (from 1) of G, history i (from 0) of n.
    static int Pourcentage(int g, int G, int64_t i, int64_t n);
};

class CMonteCarloInverseMT : public VPiloteMC {
public:
    explicit CMonteCarloInverseMT(COrvaneDoc* document = nullptr);
    CMonteCarloInverseMT(const CMonteCarloInverseMT&) = delete;
    CMonteCarloInverseMT& operator=(const CMonteCarloInverseMT&) = delete;
    virtual ~CMonteCarloInverseMT();

    // Takes the engine (deleted with the driver); its calculations stay the caller's.
    void SetMoteurMaitre(CMonteCarloInverse* moteur);
    CMonteCarloInverse* GetMoteurMaitre() const { return maitre_.get(); }
    void SetReglages(const CReglagesRunMCA& r) { reglages_ = r; }
    const CReglagesRunMCA& GetReglages() const { return reglages_; }

    // Executer (the base's) leaves the merged results in the master's calculations.
    // Histories per group of one calculation folded into the results: the sum of the batches'
    // P (B x P by count; in time mode each thread's calibrated P per batch).
    int64_t GetHistoires() const { return histoires_; }
    // Histories that a per-thread acceptance test would have refused (scored all the same).
    int64_t GetRefusDiagnostic() const { return refus_; }

    // Seed index of batch k of the run.
    static long IndexGraine(int64_t k) { return static_cast<long>(k + 3); }
    // Time mode: the batch count and one calculation's budget (s) once shared: below the
    // minimum (10 s) the count becomes 8, then halves while the budget stays below it; at
    // least the minimum.
    static void AjusterDureeCalcul(int64_t& lots, double& budget, double minimum = 10);
    // Time mode: primaries per group from the histories one calculation reached in its budget.
    static int64_t PrimairesCalibres(int64_t atteints, int groupes);
    // Time mode: the primaries per group each thread calibrated (0 before), thread by thread.
    const std::vector<int64_t>& GetPrimairesCalibres() const { return calibres_; }
    // The master thread's batch under way has run this fraction (0 to 1) of its histories: the
    // bar moves within the batch (count mode: the finished batches and this one; time mode: the
    // master's time), never back.
    void AvancementLot(double fraction);

private:
    struct Lot {
        int64_t index = 0;
        int64_t primaires = 0;  // per group of every calculation
        int64_t refus = 0, sautes = 0, horsDomaine = 0;
        std::vector<CTraitementResultats> resultats;  // per calculation
        std::vector<int64_t> touches, tentatives;
    };
    template <class M, class P>
    friend void LancerThreads(P& pilote, M* maitre, int N, const char* restantFin);

    // The run's steps of VPiloteMC::Executer: histories, calibrations, diagnostic counts and
    // queue set back; settings, path, spectra, boxes, tables and blank results checked and
    // prepared; the threads; the file written, the trace's counts, the merged results left in
    // the master's calculations.
    void ReinitialiserRun() override;
    bool Preparer() override;
    void ExecuterThreads(int N) override;
    bool EcrireFinal(int N) override;
    void ReplierRestants() override;
    bool AMoteur() const override { return maitre_ != nullptr; }
    int NombreThreads() const override { return reglages_.nombreThreads; }
    // The master's grid, before any thread copies the model: 0, or 1 when it cannot be built.
    int PreparerGrille(CMonteCarloInverse& moteur);
    // A thread's model copy (workers), grid sharing the master's, physics tables.
    int PreparerThread(CMonteCarloInverse& moteur, bool maitre);
    void BoucleThread(CMonteCarloInverse& moteur, int t);
    void FinThread(CMonteCarloInverse& moteur, int t);
    Lot ExecuterLot(CMonteCarloInverse& moteur, int64_t index, int64_t primaires);
    int64_t Calibrer(CMonteCarloInverse& moteur, int t);
    // Calculation k of a thread engine before a batch: blank results, P primaries per group,
    // the direct part on its volume alone, level 601 reset.
    void PreparerCalcul(CMonteCarloInverse& moteur, size_t k, int64_t primaires) const;
    void Deposer(Lot lot);
    void Replier(const Lot& lot);
    void Finaliser(std::vector<CCalculPrevu*>& calculs) const;
    bool Ecrire(const std::string& chemin, double duree, int threads);

    COrvaneDoc* document_;
    std::unique_ptr<CMonteCarloInverse> maitre_;
    CReglagesRunMCA reglages_;
    // Blank results of every calculation's volume, taken at preparation.
    std::vector<CTraitementResultats> vierges_;
    std::vector<CTraitementResultats> cumul_;
    std::vector<int64_t> touches_, tentatives_;
    FileLots<Lot> file_;
    int64_t refus_ = 0, sautes_ = 0, horsDomaine_ = 0;
    int64_t histoires_ = 0;
    std::vector<int64_t> calibres_;
    // The master thread's clock and the last percentage its bar was given (master only).
    const CChronometre* chronoMaitre_ = nullptr;
    int dernierPourcentage_ = 0;
};
