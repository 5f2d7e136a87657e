// Photo-electric absorption of photons. Total cross sections per element from the installation's
// Bdd_nuc/PE_Effect/CS/ph-cs-pen-Z.dat and subshell cross sections from PE_Effect/SS/ph-ss-cs-pen-Z.dat
// (Z = 1 to 92; one block per subshell of the built-in subshell table, in its order). Elements above
// 92 use the tables of 92 for both (told once in GetMessages). The interaction chooses the element,
// then the subshell among those whose built-in binding energy U is at most E (by their cross
// sections), emits the photo-electron with T_e = E - U along a Sauter-Gavrila direction and hands
// the vacancy to the relaxation; what the relaxation products do not carry of U is deposited
// locally (Interagir's `depot`).
//
// Initialiser answers false, naming the first missing or refused file in GetErreur: a subshell
// file whose block count differs from the built-in subshell count of its element is refused.
// Not safe for concurrent use (running sums).
#pragma once

#include <string>
#include <vector>

#include "foundation/CConstantes.h"
#include "foundation/CDataSet.h"
#include "foundation/Vecteur.h"
#include "mc_physics/models/CDesexcitation.h"
#include "mc_base/CMobile.h"
#include "physics_data/CCouchesAtomiques.h"
#include "foundation/CDVecteur.h"

class CElement;
class CListeMateriaux;
class CMateriau;
class CParticule;
class CTableParticules;

class CModelePhotonEffetPhotoElectrique {
public:
    enum { Z_MAX = 92 };

    CModelePhotonEffetPhotoElectrique();
    virtual ~CModelePhotonEffetPhotoElectrique() = default;

    // Photon with both pointers set: loads the files (of dossierDonnees when set, ending with a
    // separator), the relaxation, and hands it the particle table and the two flags.
    bool Initialiser(const CParticule* p);
    bool ChargerSectionsPhotoElectriques(const std::string& dossier);
    const std::string& GetErreur() const { return erreur_; }
    // Notes of the last Initialiser for the run's messages (elements above 92).
    const std::vector<std::string>& GetMessages() const { return messages_; }

    double SectionEfficaceParAtome(const CParticule* p, const CElement* e, double E) const;
    double SectionEfficaceParVolume(const CParticule* p, CMateriau* m, double E);
    double SectionEfficace(const CParticule* p, CMateriau* m, double E);
    const CElement* ChoisirElement(const CParticule* p, CMateriau* m, double E);
    // Subshell cross section (m2); 0 when the tables are not loaded, for Z <= 0, for a subshell
    // beyond the element's or below the first energy of its table.
    double SectionEfficaceSousCouche(int Z, int i, double E) const;
    // Index of the ionised subshell among those whose built-in binding energy is at most E; -1
    // when there is none.
    int ChoisirSousCouche(const CParticule* p, const CElement* e, double E);
    // Photo-electron kinetic energy max(E - U, 0); the subshell (-1: none) and Z.
    double EnergieElectron(const CMobile& photon, CMateriau* m, int& sousCouche, int& Z);
    double TirerCosinusSauter(double Te) const;
    Vecteur TirerDirectionElectron(const CMobile& photon, double Te) const;
    // The photon is absorbed (energie 0); electron record (type null when T_e is 0), relaxation
    // products appended to `pile`, local deposit `depot` (MeV, not weighted). True when absorbed.
    bool Interagir(const CMobile& photon, double& energie, CMobile& secondaire,
                   CPileSecondaires& pile, double& depot);

    static int IndiceZ(double Z);

    CConstantes constantes;
    CTableParticules* tableParticules = nullptr;
    CListeMateriaux* listeMateriaux = nullptr;
    CCouchesAtomiques couches;
    CDVecteur sommes;
    std::string dossierDonnees;     // empty: the installation's Bdd_nuc/PE_Effect/
    std::string dossierRelaxation;  // empty: the installation's Bdd_nuc/
    bool sousCouchesChargees = false;
    int nbSousCouches[Z_MAX + 1] = {};
    int premiereTable[Z_MAX + 1] = {};
    std::vector<CDataSet> totales;      // entry Z - 1
    std::vector<CDataSet> sousCouches;  // tables of one element contiguous, in file order
    bool fluorescence = true;
    bool auger = true;
    CDesexcitation desexcitation;

private:
    std::vector<std::vector<int>> indicesRelaxation_;
    std::vector<double> cumul_;
    std::string erreur_;
    std::vector<std::string> messages_;
    double mc2_;
};
