#pragma once
// Processes: start a program with an argument vector (never through a shell) and wait for it;
// running processes and this process's memory and processor use, read from /proc.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

// Starts arguments[0] (searched in PATH when it holds no '/') with the arguments, in the folder
// `dossier` when not empty. When `fichierSortie` is not empty, standard output and error go to
// that file (created or truncated). Returns the pid, or -1 (with *erreur set) when it could not start.
int ProcessusLancer(const std::vector<std::string>& arguments, const std::string& dossier = "",
                    const std::string& fichierSortie = "", std::string* erreur = nullptr);

struct ResultatProcessus {
    bool termine = false;    // false: time-out passed (still running) or no such child
    bool parSignal = false;  // ended by a signal
    int code = -1;           // exit status, or the signal number
    bool Reussi() const { return termine && !parSignal && code == 0; }
};
// Waits for a child started by ProcessusLancer; delai < 0 waits without limit (seconds otherwise).
ResultatProcessus ProcessusAttendre(int pid, double delaiSecondes = -1);
// Starts and waits; on time-out the child is terminated (SIGTERM, then SIGKILL) and reaped,
// and the result has termine == false.
ResultatProcessus ProcessusExecuter(const std::vector<std::string>& arguments,
                                    const std::string& dossier = "", double delaiSecondes = -1,
                                    const std::string& fichierSortie = "");
// Sends SIGTERM (or SIGKILL when force); true when the signal was sent.
bool ProcessusTerminer(int pid, bool force = false);
// True while the process exists and is not a zombie.
bool ProcessusActif(int pid);
int ProcessusCourant();  // getpid()

struct InfoProcessus {
    int pid = 0;
    std::string nom;                // the command name (/proc/<pid>/comm)
    uint64_t memoireResidente = 0;  // bytes
    double tempsProcesseur = 0;     // user + system seconds
};
// Every process readable in /proc, sorted by pid.
std::vector<InfoProcessus> ProcessusListe();
// The processes that run the same program file as this one (this one included); another user's
// processes, whose program file cannot be read, are not among them.
std::set<int> ProcessusDuMemeProgramme();
// This process: resident memory in bytes (0 when unknown), processor seconds (user + system).
uint64_t ProcessusMemoireCourante();
double ProcessusTempsProcesseur();
// Physical memory of the machine in bytes (0 when unknown); processor count (at least 1).
uint64_t MemoirePhysiqueTotale();
unsigned NombreProcesseurs();

// The processors the calling thread may run on (its affinity: the process's, unless the thread
// or the one that started it changed it), in increasing order; empty when the system does not
// say.
std::vector<int> ProcesseursPermis();
// The processor running the calling thread, or -1.
int ProcesseurDuFil();
// The processors in the order that gives each physical core its first thread before any core its
// second (a core running two threads at once shares its units between them), so that the first
// n of them, n up to the cores, are n distinct cores. Within each rank, in increasing order
// turned to start where processor premier stands in its own rank (so that two computations
// started on different processors start on different cores). fratrie(p) answers the list of
// processor p's core, as the system writes it ("0,8", "2-3"); by default read from the system,
// and a processor without one is a core alone.
std::vector<int> CoeursDabord(const std::vector<int>& processeurs, int premier = -1,
                              const std::function<std::string(int)>& fratrie = nullptr);

// Holds the calling thread on one processor while it lives, then gives it back the processors it
// had. A team of compute threads that each have a processor of their own runs as one thread per
// core: left to the scheduler, two of them may share a core for tens of milliseconds while
// another core idles (a woken thread is put beside its waker). processeur < 0, or a processor
// the thread may not use, holds nothing. A thread started by a held thread inherits the hold:
// it lets itself go with ProcesseursHorsRetenue, read by its starter.
class FilSurProcesseur {
public:
    explicit FilSurProcesseur(int processeur);
    ~FilSurProcesseur();
    FilSurProcesseur(const FilSurProcesseur&) = delete;
    FilSurProcesseur& operator=(const FilSurProcesseur&) = delete;
    bool Retenu() const { return !avant_.empty(); }

private:
    std::vector<int> avant_;  // the thread's processors before, when held
    bool premier_ = false;    // the thread's outermost hold
};

// The processors the calling thread had before its outermost hold (its own when not held).
std::vector<int> ProcesseursHorsRetenue();
// Lets the calling thread run on these processors (nothing when empty); false on failure.
bool AffecterProcesseursDuFil(const std::vector<int>& processeurs);

// Memory this process frees stays with it for the next computation instead of going back to the
// system: every page the system hands out again traps on its first touch, and on a virtual
// machine each trap goes through the hypervisor (tens of microseconds a page), which costs a
// computation on several threads milliseconds per run. Blocks of 32 MiB and more are still
// mapped apart and given back when freed; at most 128 MiB free at the top of a heap is kept.
// Called once at start-up, before the threads.
void GarderMemoireLiberee();

// Share of the machine's processors this process used between two calls of Mesurer, in percent
// (0..100; 100 = every processor busy); the first call measures since construction.
class ChargeProcessus {
public:
    ChargeProcessus();
    double Mesurer();

private:
    double tempsProcesseur_;
    double instant_;
};
