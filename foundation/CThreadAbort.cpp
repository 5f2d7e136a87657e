/*
 * Runs a body on its own thread and publishes its end through a state that caller and worker
 * share. The exit code and the end flag change together under the state's mutex, while the stop
 * flag is atomic so that the worker can poll it without locking.
 */
#include "foundation/CThreadAbort.h"

#include <algorithm>
#include <chrono>

const char* CThreadAbort::what() const noexcept { return "worker thread aborted"; }

void CEtatThread::TesterArret() const {
    if (ArretDemande()) throw CThreadAbort();
}

CThreadInterruptible::CThreadInterruptible(Corps corps) : etat_(std::make_shared<CEtatThread>()) {
    // The lambda holds its own reference to the state, which therefore outlives the
    // CThreadInterruptible when the destructor detaches.
    thread_ = std::thread([etat = etat_, corps = std::move(corps)]() {
        int code = 1;
        try {
            corps(*etat);
            code = 0;
        } catch (...) {
            code = 1;
        }
        std::lock_guard<std::mutex> verrou(etat->verrou_);
        etat->codeSortie_ = code;
        etat->termine_ = true;
        etat->fin_.notify_all();
    });
}

CThreadInterruptible::~CThreadInterruptible() {
    if (!thread_.joinable()) return;
    if (Termine()) thread_.join();
    else thread_.detach();
}

bool CThreadInterruptible::Attendre(int millisecondes) {
    std::unique_lock<std::mutex> verrou(etat_->verrou_);
    return etat_->fin_.wait_for(verrou, std::chrono::milliseconds(std::max(millisecondes, 0)),
                                [this] { return etat_->termine_; });
}

bool CThreadInterruptible::Termine() const {
    std::lock_guard<std::mutex> verrou(etat_->verrou_);
    return etat_->termine_;
}

int CThreadInterruptible::CodeSortie() const {
    std::lock_guard<std::mutex> verrou(etat_->verrou_);
    return etat_->termine_ ? etat_->codeSortie_ : -1;
}

bool InterrompreThread(CThreadInterruptible& thread) {
    CEtatThread& etat = *thread.etat_;
    std::lock_guard<std::mutex> verrou(etat.verrou_);
    // Tested under the mutex the worker takes to mark its end, so a true answer means the end was
    // not yet recorded.
    if (etat.termine_) return false;
    etat.arret_.store(true, std::memory_order_release);
    return true;
}
