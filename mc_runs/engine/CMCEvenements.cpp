/*
 * Delivers progress events to their receivers: one channel stores them under a lock, another
 * prints them, and the display structure folds them into what a window shows. The meaning of a
 * progress event lies in which of its two numbers is -1, and both the printing channel and
 * Appliquer decode it that way. Appliquer takes no lock, so one thread at a time must apply events
 * to a given display.
 */
#include "mc_runs/engine/CMCEvenements.h"

#include <cstdio>

void CCanalEnregistreurMC::Poster(EvenementMC e) {
    std::lock_guard<std::mutex> garde(verrou_);
    evenements_.push_back(std::move(e));
}

std::vector<EvenementMC> CCanalEnregistreurMC::Evenements() const {
    // Returns a copy made under the lock, so the caller can walk through it while other threads go
    // on posting.
    std::lock_guard<std::mutex> garde(verrou_);
    return evenements_;
}

void CCanalEnregistreurMC::Vider() {
    std::lock_guard<std::mutex> garde(verrou_);
    evenements_.clear();
}

void CCanalErreurStandardMC::Poster(EvenementMC e) {
    switch (e.type) {
        case EvenementMC::LIGNE1:
        case EvenementMC::LIGNE2:
        case EvenementMC::TEMPS_RESTANT:
            if (!e.texte.empty()) std::fprintf(stderr, "%s\n", e.texte.c_str());
            break;
        case EvenementMC::PROGRESSION:
            // Only a position (a, -1) is printed. A range such as (0, 100) fails on b, and a
            // single step (-1, -1) fails on a.
            if (e.a >= 0 && e.b == -1)
                std::fprintf(stderr, "%lld %%\n", static_cast<long long>(e.a));
            break;
        default: break;
    }
}

void CAffichageAvancementMC::Appliquer(const EvenementMC& e) {
    switch (e.type) {
        case EvenementMC::LIGNE1:
            if (!e.texte.empty()) ligne1 = e.texte;
            break;
        case EvenementMC::LIGNE2:
            if (!e.texte.empty()) ligne2 = e.texte;
            break;
        case EvenementMC::TEMPS_RESTANT:
            if (!e.texte.empty()) tempsRestant = e.texte;
            break;
        case EvenementMC::PROGRESSION:
            // The range test comes first because it needs both numbers; the next two can then
            // assume that one of them is -1, and what remains is (-1, -1), a single step.
            if (e.a != -1 && e.b != -1) {
                minimum = e.a;
                maximum = e.b;
            } else if (e.a != -1) {
                position = e.a;
            } else if (e.b != -1) {
                pas = e.b;
            } else {
                position += pas;
            }
            // Keeps the bar in its range after a step or a change of range: position 95 with step
            // 10 gives 105 and is brought back to 100.
            if (position > maximum) position = maximum;
            if (position < minimum) position = minimum;
            break;
        case EvenementMC::FIN_RUN: fini = e.a == 1; break;
        default: break;
    }
}
