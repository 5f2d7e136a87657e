/*
 * Runs one multi-threaded job from preparation to results file and reports its progress as events
 * on the channel. Executer clears the state of the previous run, lets the concrete driver prepare,
 * and gives control to the threads through its hooks. Once they return, it reads the failure code
 * and the discard flag, then folds the batches still waiting and writes the file. The static
 * helpers need no run: they share batches by count, turn sums into a relative error and test the
 * results path.
 */
#include "mc_runs/drivers/VPiloteMC.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "foundation/Formatage.h"
#include "platform/Ressources.h"

void VPiloteMC::DemanderArret() {
    // exchange gives back the old flag, so repeated requests during a run post the message once.
    if (!arretConserver_.exchange(true) && enCours_)
        Poster({EvenementMC::LIGNE1, Texte(36048), 0, 0});
}

int64_t VPiloteMC::Part(int64_t B, int N, int t) {
    if (N <= 0 || B <= 0) return 0;
    // The first B % N threads take one batch more: 10 batches on 4 threads give 3, 3, 2, 2.
    return B / N + (t < B % N ? 1 : 0);
}

int64_t VPiloteMC::PremierLot(int64_t B, int N, int t) {
    int64_t f = 0;
    // Summing the shares before t keeps the ranges contiguous: 10 batches on 4 threads start at 0,
    // 3, 6, 8.
    for (int i = 0; i < t; ++i) f += Part(B, N, i);
    return f;
}

double VPiloteMC::ErreurRelative(double s1, double s2, double n) {
    // The negated comparisons also catch NaN sums, which a plain s1 <= 0 would let through.
    if (!(s1 > 0) || !(n > 0)) return 100.0;
    // With s1 = 10, s2 = 2 and n = 100 this is 100 * sqrt(0.02 - 0.01) = 10 %.
    const double e = 100.0 * std::sqrt(std::fabs(s2 / (s1 * s1) - 1.0 / n));
    return std::min(100.0, std::max(0.0, e));
}

std::string VPiloteMC::VerifierChemin(const std::string& chemin) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path p(chemin);
    if (chemin.empty()) return Texte(82006);
    if (fs::is_directory(p, ec)) return Texte(82005);
    const fs::path dossier = p.has_parent_path() ? p.parent_path() : fs::path(".");
    if (!fs::is_directory(dossier, ec)) return Texte(82004);
    // A probe beside the file, removed at once: the previous results stay untouched.
    const std::string sonde = chemin + ".probe";
    std::FILE* f = std::fopen(sonde.c_str(), "w");
    if (!f) return Texte(82006);
    std::fclose(f);
    std::remove(sonde.c_str());
    return std::string();
}

double VPiloteMC::PosterAvancement(double e, double temps) {
    Poster({EvenementMC::PROGRESSION, "", static_cast<int64_t>(e * 100), -1});
    // Linear extrapolation: 30 s spent at e = 0.25 give 120 s in total, so 90 s remain. At e = 0
    // there is nothing to divide by.
    const double reste = e > 0 ? temps / e - temps : 0;
    std::string texte;
    if (reste <= 0.1) texte = "< 1s";
    else FormaterDuree(reste, texte, FORMAT_HMS, 0, 0);
    Poster({EvenementMC::TEMPS_RESTANT, Texte(36045) + " " + texte, 0, 0});
    return reste;
}

void VPiloteMC::PosterFinThreads(const char* restant) {
    Poster({EvenementMC::TEMPS_RESTANT, restant, 0, 0});
    Poster({EvenementMC::PROGRESSION, "", 100, -1});
    Poster({EvenementMC::LIGNE1, Texte(36046), 0, 0});
}

bool VPiloteMC::Executer() {
    erreur_.clear();
    arretConserver_ = arretAbandon_ = false;
    prochainLot_ = 0;
    lotsTermines_ = 0;
    echec_ = 0;
    lotsFaits_ = 0;
    dureeMax_ = 0;
    ReinitialiserRun();
    if (!AMoteur()) return false;
    enCours_ = true;
    Poster({EvenementMC::LIGNE1, Texte(34166), 0, 0});
    Poster({EvenementMC::LIGNE2, "", 0, 0});
    if (!Preparer()) {
        enCours_ = false;
        return false;
    }
    const int N = NombreThreads();
    ExecuterThreads(N);
    bool ok = true;
    if (echec_ > 0) {
        // Reported once, after the threads, on the caller's thread; the previous results stay.
        erreur_ = Texte(echec_ == 1 ? 34167 : 36044);
        ok = false;
    } else if (!arretAbandon_) {
        Poster({EvenementMC::LIGNE1, Texte(36196), 0, 0});
        {
            // The waiting batches are used under this lock, as FileLots requires. A discarded run
            // skips this branch and still returns true.
            std::lock_guard<std::mutex> garde(verrouCumul_);
            ReplierRestants();
        }
        if (lotsFaits_ <= 0) {
            erreur_ = Texte(82007);
            ok = false;
        } else {
            ok = EcrireFinal(N);
            if (!ok) erreur_ = Texte(82006);
        }
    }
    std::error_code ec;
    // Done on success, failure and discard alike; ec absorbs the case of no such file.
    if (N > 1) std::filesystem::remove(chemin_ + ".tmp", ec);
    TerminerRun();
    enCours_ = false;
    return ok;
}
