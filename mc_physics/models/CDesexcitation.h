// Atomic relaxation after an inner-shell vacancy: fluorescence photons and Auger electrons
// from the installation's relaxation files (Bdd_nuc/Fluor/binding.dat, Fluor/fl-tr-pr-Z.dat,
// Auger/au-tr-pr-Z.dat). The loader refuses damaged data as a whole (message naming the file
// and line in GetErreur, nothing kept); among the refusals are transitions that name their own
// vacancy or close a cycle of vacancies. A cascade follows one vacancy and ends after at most
// as many steps as the element has subshells. A folder's files are parsed once for the process
// while they are unchanged (CacheLectures.h).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/CConstantes.h"
#include "mc_base/CMobile.h"
#include "mc_base/CodesProcessus.h"

class CCouchesAtomiques;
class CTableParticules;

struct CTransitionRadiative {
    int origine;
    double probabilite;
    double energie;  // MeV
};

struct CTransitionAuger {
    int transition;
    int auger;
    double probabilite;
    double energie;  // MeV
};

struct CEnregistrementElement {
    int Z = 0;
    std::map<int, double> sousCouches;  // subshell number -> binding energy (MeV)
    std::map<int, std::vector<CTransitionRadiative>> radiatif;
};

struct CEnregistrementAuger {
    int Z = 0;
    std::map<int, std::vector<CTransitionAuger>> auger;
};

// The relaxation data of one folder as read.
struct DonneesRelaxation {
    std::map<int, CEnregistrementElement> elements;
    std::map<int, CEnregistrementAuger> augers;
};

class CDesexcitation {
public:
    enum { CODE_FLUORESCENCE = PROCESSUS_FLUORESCENCE, CODE_AUGER = PROCESSUS_AUGER };

    CDesexcitation();
    virtual ~CDesexcitation() = default;

    void Vider();
    // Data root = the installation folder + "Bdd_nuc/"; loads once, tries again after a failure.
    bool Charger();
    // The same with a given data root (ending with a separator).
    bool Charger(const std::string& racine);
    bool LireDonnees();
    // Runs the cascade from the subshell of the index (0 -> K ... 8 and above -> M5). False for
    // Z outside 6..99, a negative index, or a radiative transition to subshell 0.
    bool Desexciter(CMobile& mobile, int Z, int indice, CPileSecondaires& pile);
    // Relaxation index (as Desexciter takes it: 0 K ... 8 M5) of each subshell of the built-in
    // subshell table of Z: the K..M5 subshell of the loaded data whose binding energy is nearest on
    // a log scale (within a factor 2), the nearest of several that fall on one subshell of the
    // table; -1 for a subshell the relaxation does not treat. Empty before loading or outside 6..99.
    std::vector<int> IndicesRelaxation(int Z, const CCouchesAtomiques& couches) const;
    // Ready for a photon model: particle table and the two flags set, the data of `racine` loaded,
    // `indices[Z]` = IndicesRelaxation(Z) for Z = 0 to 100. False (GetErreur) when loading fails.
    bool PreparerModele(CTableParticules* table, bool fluorescenceActive, bool augerActive,
                        const std::string& racine, const CCouchesAtomiques& couches,
                        std::vector<std::vector<int>>& indices);
    // Relaxation of a vacancy of the built-in subshell `sousCouche` of Z (relaxation indices from
    // IndicesRelaxation, -1 or out of range: no relaxation) for a particle at `mobile`'s place:
    // appends the products to `pile` and answers the local deposit (MeV, not weighted): the soft
    // products plus what the products do not carry of `disponible`, the energy left to the atom.
    double RelaxerVacance(const CMobile& mobile, int Z, int sousCouche,
                          const std::vector<int>& indices, double disponible,
                          CPileSecondaires& pile);
    // Origin subshell of a drawn radiative transition, -1 for none (the vacancy relaxes by Auger).
    int ChoisirTransitionRadiative(int Z, int vacance) const;
    bool EmettreFluorescence(CMobile& mobile, int Z, int vacance, int origine,
                             CPileSecondaires& pile);
    bool EmettreAuger(CMobile& mobile, int Z, int vacance, int& nouvelleVacance,
                      CPileSecondaires& pile);

    // Why the last loading failed (file and line), empty after a success.
    const std::string& GetErreur() const { return erreur; }

    CConstantes constantes;
    // Fluorescence and Auger emission; a drawn transition of a kind switched off ends the cascade
    // (what it would have carried stays with the caller).
    bool fluorescence = true;
    bool auger = true;
    bool charge;
    std::map<int, CEnregistrementElement> elements;
    std::map<int, CEnregistrementAuger> augers;
    std::string racine;
    CTableParticules* tableParticules;
    std::vector<int> sousCouches;

private:
    void Emettre(CMobile& mobile, const CParticule* type, int code, double energie,
                 CPileSecondaires& pile);
    // Reads the folder's files, naming each one read in `fichiers`.
    bool LireFichiers(DonneesRelaxation& d, std::vector<std::string>& fichiers);
    bool LireLiaisons(std::map<int, CEnregistrementElement>& lus,
                      std::map<int, CEnregistrementAuger>& augersLus);
    bool LireFluorescence(int Z, CEnregistrementElement& e);
    bool LireAuger(int Z, const CEnregistrementElement& e, CEnregistrementAuger& a);
    bool VerifierChaines(const CEnregistrementElement& e, const CEnregistrementAuger* a);
    bool Refuser(const std::string& fichier, int ligne, const std::string& raison);

    std::string erreur;
};
