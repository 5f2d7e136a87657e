// The history of one track while it is transported: the particle state at its start and after
// every step, and the step pairs between them (pair k joins state k and state k + 1). At the
// end of a history the run trace writes their "# TABLES SUMMARY" report.
#pragma once

#include <vector>

#include "mc_base/CCouple.h"
#include "mc_base/CMobile.h"

class CFichAsc;

class CTablesPropagation {
public:
    CTablesPropagation() = default;
    CTablesPropagation(const CTablesPropagation&) = default;
    CTablesPropagation& operator=(const CTablesPropagation&) = default;
    virtual ~CTablesPropagation() = default;

    // Every state and step pair destroyed, storage released; the summary number stays.
    void Vider();
    // Number of states.
    int Dimension() const { return static_cast<int>(etats.size()); }
    void AjouterEtat(const CMobile& m) { etats.push_back(m); }
    void AjouterPas(const CMobile& m, const CCouple& c) {
        etats.push_back(m);
        couples.push_back(c);
    }
    // One row per state: position, energy, energy deposited (kind 100) or gained (kind 101)
    // with its running sum, step length with its running sum, material, process, location.
    void EcrireResume(CFichAsc& f, int typeCalcul);

    // The row's process name: "Trans", "eIoni", ... "None" for an unknown code.
    static const char* NomProcessus(int code);

    std::vector<CCouple> couples;
    std::vector<CMobile> etats;
    int numeroResume = 1;
};
