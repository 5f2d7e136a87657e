#pragma once
// Threads kept between parallel jobs. Starting a thread costs far more than handing a task to
// one that waits: a fresh stack and allocation arena, whose pages each trap on first touch (on
// a virtual machine, through the hypervisor), and the stack's unmapping when it ends, which
// interrupts every processor running the program. A task goes to an idle thread of the pool, or
// to a new one when none is idle, so a task may itself wait for tasks it hands out. A thread
// idle for a minute ends.
//
// Tasks handle their own errors: an exception leaving a task is dropped, the thread goes on.
// Thread-local values persist from one task to the next on the same thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

class CPoolFils {
public:
    // The program's pool (never destroyed, so that threads still waiting at exit find it whole).
    static CPoolFils& Commun();

    // Runs tache on a thread of the pool; when no thread can be started, runs it on the caller
    // before answering false.
    bool Lancer(std::function<void()> tache);
    // Threads alive, busy or idle.
    int GetNombreFils() const;
    int GetNombreLibres() const;

private:
    CPoolFils() = default;
    // An idle thread's wait for tasks, until its idle time runs out.
    void Servir(std::unique_lock<std::mutex>& garde);

    mutable std::mutex verrou_;
    std::condition_variable signal_;
    std::deque<std::function<void()>> file_;  // tasks each promised to one idle thread
    int fils_ = 0, libres_ = 0;
};

// Tasks handed to the pool and waited for together; the destructor waits for those still
// running. A task that no thread can take runs on the caller, at once.
class CGroupeTaches {
public:
    CGroupeTaches() = default;
    CGroupeTaches(const CGroupeTaches&) = delete;
    CGroupeTaches& operator=(const CGroupeTaches&) = delete;
    ~CGroupeTaches() { Attendre(); }

    void Lancer(std::function<void()> tache);
    // Until every task handed out so far has ended.
    void Attendre();

private:
    std::mutex verrou_;
    std::condition_variable fin_;
    int enCours_ = 0;
};
