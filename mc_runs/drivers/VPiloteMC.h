// What the forward and adjoint multi-threaded drivers share: the run-event channel, the stop
// requests and run state read by other threads, the batch counters, the error and results path
// of the run, the count-mode sharing of batches among threads, and the skeleton of a run
// (Executer): preparation, the threads (EquipeThreadsMC.h), the batches folded in their order,
// the progress and remaining time, the final results file. A driver gives the steps that are
// its own through the hooks below.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "mc_runs/engine/CMCEvenements.h"

class VPiloteMC {
public:
    virtual ~VPiloteMC() = default;

    // Not owned; null: progress goes nowhere.
    void SetCanal(VCanalEvenementsMC* canal) { canal_ = canal; }
    // Keep-stop: the batches already run are kept (36048 posted at once while running).
    void DemanderArret();
    // Discard-stop: the previous results file is left as it was.
    void Abandonner() { arretAbandon_ = true; }
    bool EstEnCours() const { return enCours_.load(); }
    bool ArretDemande() const { return arretConserver_.load(); }
    bool AbandonDemande() const { return arretAbandon_.load(); }
    const std::string& GetErreur() const { return erreur_; }
    int64_t GetLotsFaits() const { return lotsFaits_; }
    // Longest batch-loop time of the threads (s), table building left out.
    double GetDuree() const { return dureeMax_; }

    // The whole run. True when the results file was written (or the run was discarded on
    // request); false with GetErreur set when the run was refused or failed: then no file is
    // written and the previous one is left as it was.
    bool Executer();

    // Count-mode share and first batch of thread t of N for B batches.
    static int64_t Part(int64_t B, int N, int t);
    static int64_t PremierLot(int64_t B, int N, int t);
    // Relative error (percent) from the sums of the history doses and their squares over n
    // histories: 100 when S1 <= 0, limited to [0, 100].
    static double ErreurRelative(double s1, double s2, double n);
    // The reason a results path cannot be written (language text), empty when it can.
    static std::string VerifierChemin(const std::string& chemin);

protected:
    template <class Moteur, class Pilote>
    friend void LancerThreads(Pilote& pilote, Moteur* maitre, int N, const char* restantFin);

    // Batches of one run waiting for their turn: each goes into the run in the order of its
    // index, whichever thread ran it. Used under verrouCumul_.
    template <class Lot>
    class FileLots {
    public:
        template <class Replier>
        void Deposer(Lot lot, Replier&& replier) {
            const int64_t index = lot.index;
            enAttente_.emplace(index, std::move(lot));
            for (auto it = enAttente_.find(prochain_); it != enAttente_.end();
                 it = enAttente_.find(prochain_)) {
                replier(it->second);
                enAttente_.erase(it);
                ++prochain_;
            }
        }
        // Batches left behind a gap by a keep-stop still count, in their order.
        template <class Replier>
        void Vider(Replier&& replier) {
            for (auto& [index, lot] : enAttente_) replier(lot);
            enAttente_.clear();
        }
        void Effacer() {
            enAttente_.clear();
            prochain_ = 0;
        }

    private:
        std::map<int64_t, Lot> enAttente_;
        int64_t prochain_ = 0;
    };

    // Hooks of the run, in the order Executer calls them.
    // The driver's own state set back before a run.
    virtual void ReinitialiserRun() = 0;
    virtual bool AMoteur() const = 0;
    // Settings, path and model checked, the master prepared; false with erreur_ set (or not,
    // for a run with nothing to do).
    virtual bool Preparer() = 0;
    // The threads' run (LancerThreads of EquipeThreadsMC.h).
    virtual void ExecuterThreads(int N) = 0;
    // Folds the batches left waiting (under verrouCumul_).
    virtual void ReplierRestants() = 0;
    // Writes the final results file from at least one folded batch and leaves the merged
    // results where the driver gives them; false when the file could not be written.
    virtual bool EcrireFinal(int N) = 0;
    // After the run, whatever its end.
    virtual void TerminerRun() {}
    virtual int NombreThreads() const = 0;

    // Count mode: the index of the next batch of thread t of N, which has run `faits` of them,
    // or -1 when none is left. Without libre each thread runs its fixed share (Part,
    // PremierLot). With it, thread t first runs batches t, t + N, ... over half the whole
    // rounds of N batches, then the batches left go in their order to whichever thread comes
    // free, so that no processor waits at the end of a run for a slower one's share; from three
    // whole rounds on, every thread still has a batch of its own after its first (the master's
    // progress after its first batch is never the end). The run's results are the same
    // either way: a batch's seed and its place in the fold are its index.
    int64_t LotSuivant(bool libre, int64_t B, int N, int t, int64_t faits) {
        if (!libre) return faits < Part(B, N, t) ? PremierLot(B, N, t) + faits : -1;
        const int64_t tours = (B / N + 1) / 2;
        if (faits < tours) return t + faits * N;
        const int64_t index = tours * N + prochainLot_.fetch_add(1);
        return index < B ? index : -1;
    }
    // A thread's preparation result: the first failure (1 model or grid, 2 tables) is kept.
    void NoterEchec(int resultat) {
        int attendu = 0;
        if (resultat != 0) echec_.compare_exchange_strong(attendu, resultat);
    }
    // The master's progress after a batch: the bar at e (0 to 1) and the remaining time from
    // the master's time (s). Gives the remaining time.
    double PosterAvancement(double e, double temps);
    // The end of the threads' work, from the master: remaining time (restant), bar full, 36046.
    void PosterFinThreads(const char* restant);
    void Poster(EvenementMC e) const {
        if (canal_) canal_->Poster(std::move(e));
    }

    VCanalEvenementsMC* canal_ = nullptr;
    std::atomic<bool> enCours_{false};
    std::atomic<bool> arretConserver_{false};
    std::atomic<bool> arretAbandon_{false};
    std::atomic<int64_t> prochainLot_{0};
    std::atomic<int64_t> lotsTermines_{0};
    std::atomic<int> echec_{0};
    std::mutex verrouCumul_;
    std::string erreur_;
    std::string chemin_;
    int64_t lotsFaits_ = 0;
    double dureeMax_ = 0;
};
