/*
 * Starts, waits for and ends child processes, and reads processor, memory and affinity figures
 * from /proc, /sys and system calls. ProcessusExecuter chains the launch, a timed wait and, on
 * timeout, a termination that ends with the child reaped. FilSurProcesseur pins the calling thread
 * and publishes its earlier processor set through a thread-local pointer, so
 * ProcesseursHorsRetenue can still answer it during the hold. ChargeProcessus compares successive
 * readings of processor time and clock, so each measurement covers the time since the previous
 * one.
 */
#include "platform/Processus.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// A steady clock is immune to changes of the system time; only differences between two readings
// mean anything.
double Maintenant() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// RAII for the spawn attributes.
struct ActionsLancement {
    posix_spawn_file_actions_t actions;
    ActionsLancement() { posix_spawn_file_actions_init(&actions); }
    ~ActionsLancement() { posix_spawn_file_actions_destroy(&actions); }
};

}  // namespace

int ProcessusLancer(const std::vector<std::string>& arguments, const std::string& dossier,
                    const std::string& fichierSortie, std::string* erreur) {
    if (arguments.empty() || arguments[0].empty()) {
        if (erreur) *erreur = "no program to start";
        return -1;
    }
    std::vector<char*> argv;
    // The spawn functions want non-const pointers. These borrow the caller's strings, which
    // outlive the call, and the array must end with a null pointer.
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    ActionsLancement a;
    int r = 0;
    // The child performs these actions in the order added, so after the change of folder a
    // relative fichierSortie is resolved inside dossier.
    if (!dossier.empty()) r = posix_spawn_file_actions_addchdir_np(&a.actions, dossier.c_str());
    if (r == 0 && !fichierSortie.empty()) {
        r = posix_spawn_file_actions_addopen(&a.actions, STDOUT_FILENO, fichierSortie.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0666);
        // Duplicating the descriptor, rather than opening the file twice, gives both streams one
        // shared offset, so neither overwrites the other.
        if (r == 0) r = posix_spawn_file_actions_adddup2(&a.actions, STDOUT_FILENO, STDERR_FILENO);
    }
    pid_t pid = -1;
    if (r == 0) {
        // A name with a slash is used as a path; a bare name is searched for in PATH.
        const bool chemin = arguments[0].find('/') != std::string::npos;
        r = chemin ? posix_spawn(&pid, argv[0], &a.actions, nullptr, argv.data(), environ)
                   : posix_spawnp(&pid, argv[0], &a.actions, nullptr, argv.data(), environ);
    }
    if (r != 0) {
        // The spawn functions return the error number instead of setting errno, hence strerror(r).
        if (erreur) *erreur = arguments[0] + ": " + std::strerror(r);
        return -1;
    }
    return static_cast<int>(pid);
}

// A negative delay blocks until the child ends, zero checks once, and a positive one polls until
// the limit. When termine stays false, the child is either still running or cannot be waited for.
ResultatProcessus ProcessusAttendre(int pid, double delaiSecondes) {
    ResultatProcessus res;
    if (pid <= 0) return res;
    const double limite = Maintenant() + delaiSecondes;
    // Polling starts at 0.5 ms and doubles up to 20 ms (0.5, 1, 2, 4, 8, 16, 20), so short
    // programs are noticed quickly and long ones cost little.
    double pause = 0.0005;
    for (;;) {
        int etat = 0;
        const pid_t r = waitpid(pid, &etat, delaiSecondes < 0 ? 0 : WNOHANG);
        if (r == pid) {
            res.termine = true;
            if (WIFSIGNALED(etat)) {
                res.parSignal = true;
                res.code = WTERMSIG(etat);
            } else {
                res.code = WEXITSTATUS(etat);
            }
            return res;
        }
        if (r < 0 && errno != EINTR) return res;  // not our child
        if (r == 0) {
            const double reste = limite - Maintenant();
            if (reste <= 0) return res;
            // Never sleeps past the limit, so the last check falls close to it.
            std::this_thread::sleep_for(std::chrono::duration<double>(std::min(pause, reste)));
            pause = std::min(pause * 2, 0.02);
        }
    }
}

ResultatProcessus ProcessusExecuter(const std::vector<std::string>& arguments,
                                    const std::string& dossier, double delaiSecondes,
                                    const std::string& fichierSortie) {
    const int pid = ProcessusLancer(arguments, dossier, fichierSortie);
    if (pid < 0) return ResultatProcessus();
    ResultatProcessus r = ProcessusAttendre(pid, delaiSecondes);
    // On timeout the child first gets SIGTERM and two seconds to finish, then SIGKILL. The last
    // wait has no limit and reaps the child, which would otherwise stay a zombie. The caller gets
    // a default result even if the child ended during those two seconds.
    if (!r.termine) {
        ProcessusTerminer(pid);
        if (!ProcessusAttendre(pid, 2.0).termine) {
            ProcessusTerminer(pid, true);
            ProcessusAttendre(pid);
        }
        r = ResultatProcessus();
    }
    return r;
}

bool ProcessusTerminer(int pid, bool force) {
    // The pid test matters because kill gives 0 and negative values another meaning: they address
    // groups of processes. Success only means the signal was sent; the child must still be reaped
    // by ProcessusAttendre.
    return pid > 0 && kill(pid, force ? SIGKILL : SIGTERM) == 0;
}

namespace {

// Fields of /proc/<pid>/stat after the command name: [0] = state (field 3), [11] = utime,
// [12] = stime, [21] = rss in pages.
bool LireStat(int pid, std::vector<std::string>& champs) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string ligne;
    if (!std::getline(f, ligne)) return false;
    // The command name may itself contain spaces and parentheses, so the last one is sought: in
    // "42 (a) b) S 1" the fields start at S.
    const size_t p = ligne.rfind(')');
    if (p == std::string::npos) return false;
    std::istringstream in(ligne.substr(p + 1));
    champs.clear();
    for (std::string c; in >> c;) champs.push_back(c);
    // Guarantees that index 21, the highest one used, exists.
    return champs.size() > 21;
}

}  // namespace

bool ProcessusActif(int pid) {
    if (pid <= 0) return false;
    // Signal 0 delivers nothing and only tests existence; EPERM means the process exists but
    // belongs to someone else.
    if (kill(pid, 0) != 0 && errno != EPERM) return false;
    std::vector<std::string> champs;
    // A zombie has ended and merely waits to be reaped, so it counts as inactive. If its state
    // cannot be read, the answer of kill stands.
    return !LireStat(pid, champs) || champs[0] != "Z";
}

int ProcessusCourant() { return static_cast<int>(getpid()); }

std::vector<InfoProcessus> ProcessusListe() {
    std::vector<InfoProcessus> liste;
    DIR* d = opendir("/proc");
    if (!d) return liste;
    const double tic = static_cast<double>(sysconf(_SC_CLK_TCK));
    const auto page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    while (const dirent* e = readdir(d)) {
        char* fin = nullptr;
        const long pid = std::strtol(e->d_name, &fin, 10);
        // Keeps only entries that are entirely a positive number; "self" converts to 0 and is
        // skipped.
        if (pid <= 0 || *fin) continue;
        std::vector<std::string> champs;
        // A process may end between the directory listing and this read; it is then left out.
        if (!LireStat(static_cast<int>(pid), champs)) continue;
        InfoProcessus info;
        info.pid = static_cast<int>(pid);
        std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
        std::getline(comm, info.nom);
        // Clock ticks to seconds, user plus system time: 250 and 50 ticks at 100 per second give 3
        // s.
        info.tempsProcesseur =
            (std::strtod(champs[11].c_str(), nullptr) + std::strtod(champs[12].c_str(), nullptr)) /
            tic;
        info.memoireResidente = std::strtoull(champs[21].c_str(), nullptr, 10) * page;
        liste.push_back(std::move(info));
    }
    closedir(d);
    std::sort(liste.begin(), liste.end(),
              [](const InfoProcessus& a, const InfoProcessus& b) { return a.pid < b.pid; });
    return liste;
}

namespace {

std::string CibleLien(const std::string& lien) {
    char cible[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the returned length. A
    // failure gives an empty string.
    const ssize_t n = readlink(lien.c_str(), cible, sizeof cible - 1);
    return n > 0 ? std::string(cible, static_cast<size_t>(n)) : std::string();
}

}  // namespace

std::set<int> ProcessusDuMemeProgramme() {
    std::set<int> r = {static_cast<int>(getpid())};
    const std::string moi = CibleLien("/proc/self/exe");
    // An empty own path must stop here: links that cannot be read also come back empty and would
    // all compare equal to it. The set then holds just the current process.
    DIR* d = moi.empty() ? nullptr : opendir("/proc");
    if (!d) return r;
    while (const dirent* e = readdir(d)) {
        char* fin = nullptr;
        const long pid = std::strtol(e->d_name, &fin, 10);
        if (fin == e->d_name || *fin || pid <= 0 || pid > INT_MAX) continue;
        if (CibleLien(std::string("/proc/") + e->d_name + "/exe") == moi)
            r.insert(static_cast<int>(pid));
    }
    closedir(d);
    return r;
}

uint64_t ProcessusMemoireCourante() {
    std::ifstream f("/proc/self/statm");
    uint64_t total = 0, residente = 0;
    if (!(f >> total >> residente)) return 0;
    return residente * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

double ProcessusTempsProcesseur() {
    rusage u{};
    if (getrusage(RUSAGE_SELF, &u) != 0) return 0;
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

uint64_t MemoirePhysiqueTotale() {
    const long pages = sysconf(_SC_PHYS_PAGES), taille = sysconf(_SC_PAGESIZE);
    return pages > 0 && taille > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(taille)
                                   : 0;
}

unsigned NombreProcesseurs() {
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    // At least 1, since ChargeProcessus::Mesurer divides by it.
    return n > 0 ? static_cast<unsigned>(n) : 1;
}

namespace {

std::vector<int> Processeurs(const cpu_set_t& ensemble) {
    std::vector<int> liste;
    for (int i = 0; i < CPU_SETSIZE; ++i)
        if (CPU_ISSET(i, &ensemble)) liste.push_back(i);
    return liste;
}

// The calling thread's processors before its outermost hold, while it is held.
thread_local const std::vector<int>* horsRetenue = nullptr;

}  // namespace

bool AffecterProcesseursDuFil(const std::vector<int>& processeurs) {
    // An empty list changes nothing and counts as success; ProcesseursPermis returns one when it
    // fails, so its result can be passed back here. Numbers outside the set's capacity are
    // ignored.
    if (processeurs.empty()) return true;
    cpu_set_t ensemble;
    CPU_ZERO(&ensemble);
    for (int i : processeurs)
        if (i >= 0 && i < CPU_SETSIZE) CPU_SET(i, &ensemble);
    return pthread_setaffinity_np(pthread_self(), sizeof ensemble, &ensemble) == 0;
}

std::vector<int> ProcesseursHorsRetenue() {
    return horsRetenue != nullptr ? *horsRetenue : ProcesseursPermis();
}

std::vector<int> ProcesseursPermis() {
    cpu_set_t ensemble;
    CPU_ZERO(&ensemble);
    // A pid of 0 designates the calling thread, not the whole process.
    if (sched_getaffinity(0, sizeof ensemble, &ensemble) != 0) return {};
    return Processeurs(ensemble);
}

int ProcesseurDuFil() { return sched_getcpu(); }

// Orders processors so that each core is used once before any core is used twice. With processors
// 0 to 3, cores {0,2} and {1,3} and premier 1, the ranks are 0, 0, 1, 1, and each group turned by
// one place gives 1, 0, 3, 2.
std::vector<int> CoeursDabord(const std::vector<int>& processeurs, int premier,
                              const std::function<std::string(int)>& fratrie) {
    auto lire = [](int p) {
        std::ifstream f("/sys/devices/system/cpu/cpu" + std::to_string(p) +
                        "/topology/thread_siblings_list");
        std::string liste;
        std::getline(f, liste);
        return liste;
    };
    auto present = [&](int q) {
        return std::find(processeurs.begin(), processeurs.end(), q) != processeurs.end();
    };
    // A processor's rank in its core: how many of the core's processors on the list come before it.
    std::vector<std::pair<int, int>> rangs;
    for (int p : processeurs) {
        const std::string liste = fratrie ? fratrie(p) : lire(p);
        int rang = 0;
        std::istringstream champs(liste);
        for (std::string champ; std::getline(champs, champ, ',');) {
            int a = 0, b = 0;
            const char* fin = champ.data() + champ.size();
            const auto r = std::from_chars(champ.data(), fin, a);
            // A field that is not a number is skipped, so a missing or empty sibling list leaves
            // the processor at rank 0.
            if (r.ec != std::errc()) continue;
            // The list mixes single numbers and ranges: "0-3" gives a = 0 and b = 3, while "4"
            // gives a = b = 4.
            if (r.ptr == fin || *r.ptr != '-' ||
                std::from_chars(r.ptr + 1, fin, b).ec != std::errc())
                b = a;
            // Stopping at p - 1 counts only the siblings numbered below p: for "0-3" and p = 2,
            // processors 0 and 1 are looked up, and those absent from the list add nothing.
            for (int q = a; q <= std::min(b, p - 1); ++q) rang += present(q) ? 1 : 0;
        }
        rangs.emplace_back(rang, p);
    }
    std::sort(rangs.begin(), rangs.end());
    // Each rank turned by premier's place in its own.
    size_t tour = 0;
    for (size_t debut = 0, fin = 0; debut < rangs.size(); debut = fin) {
        while (fin < rangs.size() && rangs[fin].first == rangs[debut].first) ++fin;
        // If premier is not on the list, tour stays 0 and the groups keep their ascending order.
        for (size_t i = debut; i < fin; ++i)
            if (rangs[i].second == premier) tour = i - debut;
    }
    std::vector<int> ordre;
    for (size_t debut = 0, fin = 0; debut < rangs.size(); debut = fin) {
        while (fin < rangs.size() && rangs[fin].first == rangs[debut].first) ++fin;
        const size_t n = fin - debut;
        // The modulo also covers groups smaller than premier's: a turn of 3 in a group of 2 starts
        // at its second entry.
        for (size_t i = 0; i < n; ++i) ordre.push_back(rangs[debut + (i + tour) % n].second);
    }
    return ordre;
}

// Each early return leaves avant_ empty, which tells the destructor that nothing was pinned. A
// processor outside the thread's current set is refused, so a nested hold cannot widen the outer
// one.
FilSurProcesseur::FilSurProcesseur(int processeur) {
    if (processeur < 0 || processeur >= CPU_SETSIZE) return;
    std::vector<int> avant = ProcesseursPermis();
    if (std::find(avant.begin(), avant.end(), processeur) == avant.end()) return;
    if (!AffecterProcesseursDuFil({processeur})) return;
    avant_ = std::move(avant);
    // Only the outermost hold publishes its saved set; a nested one would publish just the single
    // processor of the hold around it.
    if (horsRetenue == nullptr) {
        horsRetenue = &avant_;
        premier_ = true;
    }
}

FilSurProcesseur::~FilSurProcesseur() {
    if (avant_.empty()) return;
    // Affinity and horsRetenue both belong to the calling thread, so the object must be destroyed
    // on the thread that built it, nested holds first.
    AffecterProcesseursDuFil(avant_);
    if (premier_) horsRetenue = nullptr;
}

ChargeProcessus::ChargeProcessus()
    : tempsProcesseur_(ProcessusTempsProcesseur()), instant_(Maintenant()) {}

// Share of the whole machine, not of one processor: 2 s of processor time over 1 s on 4 processors
// gives 50. The readings are replaced even when no time has passed, in which case the answer is 0.
double ChargeProcessus::Mesurer() {
    const double t = ProcessusTempsProcesseur(), m = Maintenant();
    const double duree = m - instant_, utilise = t - tempsProcesseur_;
    tempsProcesseur_ = t;
    instant_ = m;
    if (duree <= 0) return 0;
    return std::clamp(100.0 * utilise / duree / NombreProcesseurs(), 0.0, 100.0);
}

void GarderMemoireLiberee() {
    // Blocks below 32 MiB normally come from the heap instead of separate mappings, which go back
    // to the system as soon as they are freed.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    // Free memory at the top of the heap is given back only beyond 128 MiB, so repeated large
    // allocations reuse pages already obtained.
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
}
