// Stopping a worker thread that overruns its time.
//
// The stop is cooperative: InterrompreThread raises a flag that the worker tests at its own
// cancellation points (CEtatThread::TesterArret, which throws CThreadAbort) and that a
// geometry-kernel computation sees through its progress indicator's user break
// (CIndicateurArret). A thread is never suspended, killed or made to throw at an arbitrary
// instruction, so no lock is left held.
//
// The worker owns what it touches: its body is moved into the thread together with the state
// it shares with its caller, so a caller that stops waiting can go away while the worker
// finishes. Inputs and results must be captured by value or through shared pointers, never by
// reference to the caller's stack.
#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Thrown by a worker to leave a computation it has been asked to stop.
class CThreadAbort : public std::exception {
public:
    CThreadAbort() = default;
    CThreadAbort(const CThreadAbort&) = default;
    const char* what() const noexcept override;
};

// State shared by a worker and the thread that started it.
class CEtatThread : public std::enable_shared_from_this<CEtatThread> {
public:
    // True once a stop has been asked for; safe from any thread.
    bool ArretDemande() const { return arret_.load(std::memory_order_acquire); }
    // Throws CThreadAbort when a stop has been asked for.
    void TesterArret() const;

private:
    friend class CThreadInterruptible;
    friend bool InterrompreThread(class CThreadInterruptible& thread);

    std::atomic<bool> arret_{false};
    std::mutex verrou_;
    std::condition_variable fin_;
    bool termine_ = false;
    int codeSortie_ = -1;
};

// A worker thread whose body may be asked to stop. Exit code 0 when the body returned,
// 1 when it threw (CThreadAbort or any other failure).
class CThreadInterruptible {
public:
    using Corps = std::function<void(const CEtatThread&)>;

    explicit CThreadInterruptible(Corps corps);
    // Joins a worker that has ended; a worker still running is left to finish on its own.
    ~CThreadInterruptible();
    CThreadInterruptible(const CThreadInterruptible&) = delete;
    CThreadInterruptible& operator=(const CThreadInterruptible&) = delete;

    // Waits up to the given time for the worker to end; true when it has ended.
    bool Attendre(int millisecondes);
    bool Termine() const;
    // 0 success, 1 aborted or failed, -1 still running.
    int CodeSortie() const;
    std::shared_ptr<const CEtatThread> Etat() const { return etat_; }

private:
    friend bool InterrompreThread(CThreadInterruptible& thread);

    std::shared_ptr<CEtatThread> etat_;
    std::thread thread_;
};

// Asks the worker to leave its current computation; true when the request reached a running
// worker, false when it had already ended. Never waits. Called by the thread that started it.
bool InterrompreThread(CThreadInterruptible& thread);
