/*
 * Samples the process's clock and processor times and maintains its register entry. The
 * constructor takes a baseline sample; each later load call that sees time elapse measures against
 * the latest baseline and replaces it. Starting a computation creates and holds a sub-key,
 * finishing writes into that held key, and erasing deletes the entry by name before dropping it.
 * Methods that take verrou_ must not call one another while holding it, because the mutex is not
 * recursive; the private helpers do not lock.
 */
#include "foundation/CSystemInfo.h"

#include "foundation/AccesRegistre.h"
#include "platform/Processus.h"
#include "platform/Texte.h"

#include <sys/resource.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#ifndef VOSTREL_CODE_INTERNE
#define VOSTREL_CODE_INTERNE "Zuvo"
#endif

std::string CodeUsageInterne() {
    const char* env = std::getenv("VOSTREL_CODE_INTERNE");
    if (env != nullptr && env[0] != '\0') return env;
    return VOSTREL_CODE_INTERNE;
}

namespace {

// Seconds and microseconds are brought to one unit: 1 s and 500000 us give 10000000 + 5000000 =
// 15000000.
std::int64_t En100ns(const timeval& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 10000000 +
           static_cast<std::int64_t>(t.tv_usec) * 10;
}

}  // namespace

CSystemInfo::Echantillon CSystemInfo::Mesurer() {
    Echantillon e{};
    // The steady clock does not go back when the system date is changed, so the difference of two
    // samples cannot turn negative.
    e.instant = std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::steady_clock::now().time_since_epoch())
                    .count() /
                100;
    rusage r{};
    if (getrusage(RUSAGE_SELF, &r) == 0) {
        e.noyau = En100ns(r.ru_stime);
        e.utilisateur = En100ns(r.ru_utime);
    }
    return e;
}

CSystemInfo::CSystemInfo()
    : processus_(ProcessusCourant()),
      memoirePhysique_(0),
      memoireUtilisee_(0),
      nbProcesseurs_(static_cast<int>(::NombreProcesseurs())),
      chargeDerniere_(0.0),
      pid_(ProcessusCourant()) {
    // The three previous-sample members have no initialiser, so they must be filled before
    // ChargeProcesseur subtracts them.
    const Echantillon e = Mesurer();
    instantPrecedent_ = e.instant;
    noyauPrecedent_ = e.noyau;
    utilisateurPrecedent_ = e.utilisateur;
    ChargeProcesseur();
    memoirePhysique_ = MemoirePhysiqueTotale();
    memoireUtilisee_ = ProcessusMemoireCourante();
}

CSystemInfo::~CSystemInfo() = default;

void CSystemInfo::SetPid(int pid) {
    std::lock_guard<std::mutex> verrou(verrou_);
    pid_ = pid;
}

double CSystemInfo::ChargeProcesseur() {
    std::lock_guard<std::mutex> verrou(verrou_);
    const Echantillon e = Mesurer();
    const std::int64_t duree = e.instant - instantPrecedent_;
    if (duree > 0 && nbProcesseurs_ > 0) {
        // Kernel and user time add up over the process's threads, so the sum can exceed the
        // elapsed time: on 4 processors, 20000000 units of work in 10000000 elapsed give 2 / 4 *
        // 100 = 50.
        const std::int64_t travail =
            (e.noyau - noyauPrecedent_) + (e.utilisateur - utilisateurPrecedent_);
        chargeDerniere_ =
            static_cast<double>(travail) / static_cast<double>(duree) / nbProcesseurs_ * 100.0;
        // The baseline moves only when a load was computed; otherwise the elapsed time keeps
        // building up for the next call.
        instantPrecedent_ = e.instant;
        noyauPrecedent_ = e.noyau;
        utilisateurPrecedent_ = e.utilisateur;
    }
    return chargeDerniere_;
}

std::uint64_t CSystemInfo::MemoireUtilisee() {
    const std::uint64_t m = ProcessusMemoireCourante();
    std::lock_guard<std::mutex> verrou(verrou_);
    memoireUtilisee_ = m;
    return m;
}

std::string CSystemInfo::NomEntree() const { return Format("Calcul%d", pid_); }

// True when the open application's key holds "Internal" equal to the internal-use code.
bool CSystemInfo::RegistreInterne() {
    std::string code;
    return LireChaineRegistre("Internal", code) && code == CodeUsageInterne();
}

void CSystemInfo::EnregistrerDebutCalcul(const std::string& modele, int nbThreads) {
    std::lock_guard<std::mutex> verrou(verrou_);
    if (!OuvrirCleRegistre()) return;
    if (RegistreInterne()) {
        sousCle_ = CreerSousCleRegistre(NomEntree());
        if (sousCle_) {
            EcrireChaineRegistre("Model", modele, sousCle_.get());
            EcrireChaineRegistre("NbThread", Format("%d", nbThreads), sousCle_.get());
        }
    }
    FermerCleRegistre();
}

void CSystemInfo::EnregistrerFinCalcul(double secondesRestantes) {
    EnregistrerFinCalcul(secondesRestantes, std::time(nullptr));
}

void CSystemInfo::EnregistrerFinCalcul(double secondesRestantes, std::time_t maintenant) {
    const std::uint64_t memoire = ProcessusMemoireCourante();
    std::lock_guard<std::mutex> verrou(verrou_);
    // The sub-key is held only if the start of the computation passed the internal-code test, so
    // that test is not repeated here.
    if (!sousCle_ || !OuvrirCleRegistre()) return;
    memoireUtilisee_ = memoire;
    EcrireChaineRegistre("MemoryUsed", Format("%llu", static_cast<unsigned long long>(memoire)),
                         sousCle_.get());
    // Converting an infinity or a NaN to time_t is undefined, so such an estimate counts as 0 and
    // the date written is that of maintenant.
    const double restant = std::isfinite(secondesRestantes) ? secondesRestantes : 0.0;
    std::time_t fin = maintenant + static_cast<std::time_t>(restant);
    std::tm date{};
    localtime_r(&fin, &date);
    char texte[32];
    std::strftime(texte, sizeof texte, "%m/%d/%Y", &date);
    EcrireChaineRegistre("FinishingDate", texte, sousCle_.get());
    FermerCleRegistre();
}

void CSystemInfo::EffacerCalcul() {
    std::lock_guard<std::mutex> verrou(verrou_);
    SupprimerCleRegistre(NomEntree());
    sousCle_.reset();
}

void CSystemInfo::PurgerHistorique(const std::set<int>& processusActifs) {
    std::lock_guard<std::mutex> verrou(verrou_);
    if (!OuvrirCleRegistre()) return;
    std::vector<std::string> aSupprimer;
    if (RegistreInterne()) {
        for (const std::string& nom : SousClesRegistre()) {
            if (nom.find("Calcul") == std::string::npos) continue;
            const long numero = nom.size() > 6 ? std::strtol(nom.c_str() + 6, nullptr, 10) : 0;
            // "Calcul1234" gives 1234 after its six letters; a name without a positive number
            // there is kept. The INT_MAX test comes before the cast, so an oversized number cannot
            // be narrowed into the identifier of a running process.
            if (numero > 0 &&
                (numero > INT_MAX || processusActifs.count(static_cast<int>(numero)) == 0))
                aSupprimer.push_back(nom);
        }
    }
    FermerCleRegistre();
    for (const std::string& nom : aSupprimer) SupprimerCleRegistre(nom);
}

std::set<int> CSystemInfo::InstancesDuProgramme() { return ProcessusDuMemeProgramme(); }
