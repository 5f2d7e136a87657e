// Measures of the program's own process (processor share since the previous sample, working
// set, the machine's physical memory) and the register of running computations: one sub-key
// "Calcul<pid>" of the application's key per running Monte Carlo computation, holding the
// model, the number of threads, the memory used and the expected finishing date.
//
// The register is kept only where the application's key holds the text value "Internal" equal
// to the internal-use code (CodeUsageInterne); elsewhere its operations write nothing. Every
// operation locks the object, so the worker that reports and the user-interface thread may
// share it.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <set>
#include <string>

class CCleRegistre;

// The internal-use code: the environment variable VOSTREL_CODE_INTERNE when set, else the
// build setting VOSTREL_CODE_INTERNE (CMake cache variable, four letters).
std::string CodeUsageInterne();

class CSystemInfo {
public:
    CSystemInfo();
    virtual ~CSystemInfo();
    CSystemInfo(const CSystemInfo&) = delete;
    CSystemInfo& operator=(const CSystemInfo&) = delete;

    // Share of all processors used by the process since the previous sample, in per cent;
    // takes a new sample. With no time elapsed the previous load is answered.
    double ChargeProcesseur();
    // Working set in bytes, 0 when it cannot be read.
    std::uint64_t MemoireUtilisee();
    std::uint64_t MemoirePhysique() const { return memoirePhysique_; }
    int NombreProcesseurs() const { return nbProcesseurs_; }

    // Opens this process's register entry and writes "Model" and "NbThread".
    void EnregistrerDebutCalcul(const std::string& modele, int nbThreads);
    // Writes "MemoryUsed" and "FinishingDate" (now + the remaining seconds, "%m/%d/%Y") into
    // the entry, when there is one.
    void EnregistrerFinCalcul(double secondesRestantes);
    // The same with the date of now given (tests).
    void EnregistrerFinCalcul(double secondesRestantes, std::time_t maintenant);
    // Removes this process's entry, held or not.
    void EffacerCalcul();
    // Removes the entries of processes not in the set of running instances.
    void PurgerHistorique(const std::set<int>& processusActifs);
    // The identifiers of the running processes of this program file (this one included).
    static std::set<int> InstancesDuProgramme();

    int Pid() const { return pid_; }
    void SetPid(int pid);  // register entries of another identifier (tests)

private:
    struct Echantillon {
        std::int64_t instant, noyau, utilisateur;  // units of 100 ns
    };
    static Echantillon Mesurer();
    static bool RegistreInterne();
    std::string NomEntree() const;

    mutable std::mutex verrou_;
    std::int64_t instantPrecedent_;
    std::int64_t noyauPrecedent_;
    std::int64_t utilisateurPrecedent_;
    int processus_;  // the process: this one
    std::uint64_t memoirePhysique_;
    std::uint64_t memoireUtilisee_;
    int nbProcesseurs_;
    double chargeDerniere_;
    std::unique_ptr<CCleRegistre> sousCle_;
    int pid_;
};
