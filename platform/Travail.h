#pragma once
// A worker thread stopped by a flag it tests, never by suspending or killing it.

#include <atomic>
#include <functional>
#include <thread>

class FilTravail {
public:
    FilTravail() = default;
    ~FilTravail() { Arreter(); }
    FilTravail(const FilTravail&) = delete;
    FilTravail& operator=(const FilTravail&) = delete;

    // Starts tache(arret) on a new thread; the task returns soon after arret becomes true.
    // A previous task is stopped and joined first.
    void Lancer(std::function<void(const std::atomic<bool>& arret)> tache) {
        Arreter();
        arret_ = false;
        enCours_ = true;
        fil_ = std::thread([this, t = std::move(tache)] {
            t(arret_);
            enCours_ = false;
        });
    }
    void DemanderArret() { arret_ = true; }
    bool ArretDemande() const { return arret_; }
    bool EnCours() const { return enCours_; }
    // Waits for the end of the task (no stop request).
    void Joindre() {
        if (fil_.joinable()) fil_.join();
    }
    // Requests the stop and waits.
    void Arreter() {
        DemanderArret();
        Joindre();
    }

private:
    std::atomic<bool> arret_{false};
    std::atomic<bool> enCours_{false};
    std::thread fil_;
};
