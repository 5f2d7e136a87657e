// What the forward and adjoint multi-threaded drivers share: the run-event channel, the stop
// requests and run state read by other threads, the batch counters, the error and results path
// of the run, and the count-mode sharing of batches among threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "mc_runs/CMCEvenements.h"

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

    // Count-mode share and first batch of thread t of N for B batches.
    static int64_t Part(int64_t B, int N, int t);
    static int64_t PremierLot(int64_t B, int N, int t);
    // The reason a results path cannot be written (language text), empty when it can.
    static std::string VerifierChemin(const std::string& chemin);

protected:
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
    std::string erreur_;
    std::string chemin_;
    int64_t lotsFaits_ = 0;
    double dureeMax_ = 0;
};
