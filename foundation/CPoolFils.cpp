#include "foundation/CPoolFils.h"

#include <chrono>
#include <exception>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/Processus.h"

namespace {

constexpr std::chrono::seconds kInactiviteMax{60};

void Executer(std::function<void()>& tache) {
    try {
        tache();
    } catch (...) {}
    tache = nullptr;  // what the task holds goes now, not at the next task
}

}  // namespace

CPoolFils& CPoolFils::Commun() {
    static CPoolFils* const pool = new CPoolFils;
    return *pool;
}

bool CPoolFils::Lancer(std::function<void()> tache) {
    std::unique_lock<std::mutex> garde(verrou_);
    if (libres_ > static_cast<int>(file_.size())) {
        file_.push_back(std::move(tache));
        garde.unlock();
        signal_.notify_one();
        return true;
    }
    ++fils_;
    garde.unlock();
    // Held here too, so that it survives a thread that cannot be started.
    std::shared_ptr<std::function<void()>> t;
    try {
        t = std::make_shared<std::function<void()>>(std::move(tache));
        // A thread inherits its starter's processors: a starter held on one for a computation
        // would leave the pool a thread held there for good.
        std::thread([this, t, processeurs = ProcesseursHorsRetenue()] {
            AffecterProcesseursDuFil(processeurs);
            Executer(*t);
            std::unique_lock<std::mutex> g(verrou_);
            Servir(g);
        }).detach();
    } catch (const std::exception&) {  // no thread (system_error) or no memory for its start
        garde.lock();
        --fils_;
        garde.unlock();
        Executer(t ? *t : tache);
        return false;
    }
    return true;
}

void CPoolFils::Servir(std::unique_lock<std::mutex>& garde) {
    for (;;) {
        ++libres_;
        const bool tache =
            signal_.wait_for(garde, kInactiviteMax, [this] { return !file_.empty(); });
        --libres_;
        if (!tache) {
            --fils_;
            return;
        }
        std::function<void()> t = std::move(file_.front());
        file_.pop_front();
        garde.unlock();
        Executer(t);
        garde.lock();
    }
}

int CPoolFils::GetNombreFils() const {
    std::lock_guard<std::mutex> garde(verrou_);
    return fils_;
}

int CPoolFils::GetNombreLibres() const {
    std::lock_guard<std::mutex> garde(verrou_);
    return libres_;
}

void CGroupeTaches::Lancer(std::function<void()> tache) {
    {
        std::lock_guard<std::mutex> garde(verrou_);
        ++enCours_;
    }
    CPoolFils::Commun().Lancer([this, t = std::move(tache)] {
        try {
            t();
        } catch (...) {}
        std::lock_guard<std::mutex> garde(verrou_);
        if (--enCours_ == 0) fin_.notify_all();
    });
}

void CGroupeTaches::Attendre() {
    std::unique_lock<std::mutex> garde(verrou_);
    fin_.wait(garde, [this] { return enCours_ == 0; });
}
