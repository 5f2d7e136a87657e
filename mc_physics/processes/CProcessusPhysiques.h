// The physics list of one Monte Carlo engine: the forward electron, positron, photon and hadron
// process sets, the hook of the adjoint sets, and the straight transport of a step. Every call
// is dispatched by the run's method (100 forward, anything else adjoint) and by the PDG code of
// the particle; a code a set does not handle passes without effect (true for the proposal, the
// continuous loss and the transport, false for the interactions, the gain and the displacement).
//
// Each engine holds its own list, so with OpenMP every thread has its own sets and tables.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "mc_physics/processes/CProcessusPhysiquesElectronDirect.h"
#include "mc_physics/processes/CProcessusPhysiquesHadronDirect.h"
#include "mc_physics/processes/CProcessusPhysiquesPhotonDirect.h"
#include "mc_physics/processes/CProcessusPhysiquesPositronDirect.h"
#include "mc_physics/processes/CTablesFreinage.h"

class CDVecteur;
class CListeElements;
class CListeMateriaux;
class CParticule;
class CTableParticules;
class VListingPhysique;
class VGeometrieDiffusion;

// Points the models of the given processes at the nuclear-data folder (with its trailing '/');
// an empty folder leaves them on the installation's.
void OrienterDossiersDonnees(const std::string& dossier, CPhotonDiffusionCompton& compton,
                             CPhotonEffetPhotoElectrique& photoElectrique,
                             std::initializer_list<CElectronBremsstrahlung*> bremsstrahlung);

// Geometric displacement along a step: end = position + length x the unit chord direction.
class CTransport {
public:
    virtual ~CTransport() = default;
    void CalculerPointFinal(const CMobile& mobile, double pas, CDPoint& fin) const;

    int compteur1 = 0;
    int compteur2 = 0;
};

// What the adjoint electron and photon sets offer the list. The list owns one implementation,
// the adjoint sets of CProcessusPhysiquesAdjoints unless the engine hooks in another; without
// one every adjoint call fails or does nothing.
class VProcessusPhysiquesAdjoints {
public:
    virtual ~VProcessusPhysiquesAdjoints() = default;

    struct Contexte {
        CTableParticules* tableParticules;
        CListeElements* listeElements;
        CListeMateriaux* listeMateriaux;
        const CDVecteur* coupuresElectron;
        const CDVecteur* coupuresPhoton;
        VListingPhysique* trace;
        const std::string* dossierDonnees;
    };
    // The electron tables from max(Emin, 1e-3 MeV) to Emax (always, even for photons alone),
    // then, when photons are asked, the photon tables from max(Emin, 1e-2 MeV).
    virtual bool ConstruireTables(const Contexte& contexte, double Emin, double Emax,
                                  bool electrons, bool photons) = 0;
    // New track of the kind (11 electrons, 22 photons; others nothing), or of both kinds.
    virtual void ReinitialiserLongueursInteraction(int codePDG) = 0;
    virtual void ReinitialiserToutesLongueursInteraction() = 0;
    virtual bool ProposerPas(CMobile& mobile, double s, double& pas, bool premierPasDansVolume,
                             int& nombrePasVolume) = 0;
    virtual bool GainContinueDEnergie(CMobile& mobile, double s, double& energie,
                                      double& poids) = 0;
    virtual bool DeplacementDiffusionMultiple(VGeometrieDiffusion* geometrie, CMobile& mobile,
                                              double& pas, CDPoint& fin, Vecteur& direction,
                                              bool& change) = 0;
    virtual bool InteractionAdjointe(CMobile& mobile, double& energie, Vecteur& direction,
                                     CPileSecondaires& pile, double& poids) = 0;
    // Why the last table building failed (empty when it did not).
    virtual const std::string& GetErreur() const;
    // Interactions whose weight ratio was not finite and positive: their histories ended with
    // weight 0. The engine adds them to the run trace.
    virtual int64_t GetPoidsAnnules() const { return 0; }
    // True path length (mm) of the last multiple-scattering displacement of an adjoint
    // electron, whose geometric length the displacement handed back; 0 when none.
    virtual double GetLongueurVraie() const { return 0.0; }
};

class CProcessusPhysiques {
public:
    static constexpr int kMethodeDirecte = 100;
    // Highest electron energy of the bremsstrahlung replacement's tables (MeV).
    static constexpr double kEnergieMaxFreinage = 1000.0;

    CProcessusPhysiques();
    CProcessusPhysiques(const CProcessusPhysiques&) = delete;
    CProcessusPhysiques& operator=(const CProcessusPhysiques&) = delete;
    virtual ~CProcessusPhysiques() = default;

    // No particle, tables or lists; cuts null; first step true, count 0; no bremsstrahlung
    // option; every switch on; no trace.
    void Initialiser();

    // Forward: the electron, photon and positron sets (in parallel), then the hadron set when
    // the run's particle is a proton, neutron, generic ion or alpha. Adjoint: the adjoint tables
    // from 1e-3 to 1000 MeV for both kinds. False without a material list or when a set fails;
    // GetErreur then names it.
    bool ConstruireTables();
    bool ConstruireTablesAdjointes(double Emin, double Emax, bool electrons, bool photons);
    const std::string& GetErreur() const { return erreur_; }

    // Copies the eight process switches and the bremsstrahlung option into the forward sets
    // (the engine calls it at each new primary).
    void AppliquerInterrupteurs();

    void ReinitialiserLongueursInteraction(int codePDG);
    void ReinitialiserToutesLongueursInteraction();
    // pas: the engine's limit in, the proposed step out; the particle's process code names
    // what limits it. Always true.
    bool ProposerPas(CMobile& mobile, double pasPrecedent, double& pas);
    // Forward loss along the geometric step (shortened when the scattering reaches a boundary);
    // longueurVraie then holds the true path length of the step. The set's result; true with
    // nothing deposited for a particle without continuous loss.
    bool PerteContinueDEnergie(VGeometrieDiffusion* geometrie, CMobile& mobile, double& pas,
                               double& depot);
    bool GainContinueDEnergie(CMobile& mobile, double s, double& energie, double& poids);
    bool DeplacementDiffusionMultiple(VGeometrieDiffusion* geometrie, CMobile& mobile, double& pas,
                                      CDPoint& fin, Vecteur& direction, bool& change);
    bool Interagir(CMobile& mobile, double& energie, Vecteur& direction, CPileSecondaires& pile);
    bool InteractionAdjointe(CMobile& mobile, double& energie, Vecteur& direction,
                             CPileSecondaires& pile, double& poids);
    bool Transporter(const CMobile& mobile, double pas, CDPoint& fin) const;

    // The forward hadron set's particle codes during transport.
    static bool EstHadron(int code) {
        return code == 2212 || code == 1000000000 || code == 1000020040;
    }

    int methode;
    CParticule* particule;
    CTableParticules* tableParticules;
    CListeElements* listeElements;
    CListeMateriaux* listeMateriaux;
    int numeroMateriauMonde;
    std::unique_ptr<VProcessusPhysiquesAdjoints> adjoints;
    CProcessusPhysiquesElectronDirect electrons;
    CProcessusPhysiquesPhotonDirect photons;
    CProcessusPhysiquesPositronDirect positrons;
    CProcessusPhysiquesHadronDirect hadrons;
    CTransport transport;
    const CDVecteur* coupuresElectron;
    const CDVecteur* coupuresPhoton;
    const CDVecteur* coupuresPositron;
    const CDVecteur* coupuresProton;
    bool premierPasDansVolume;
    int nombrePasVolume;
    bool optionBremsstrahlung;
    bool interrupteurDiffusion;
    bool interrupteurIonisation;
    bool interrupteurBremsstrahlung;
    bool interrupteurCompton;
    bool interrupteurPhotoElectrique;
    bool interrupteurMaterialisation;
    bool fluorescence;
    bool auger;
    VListingPhysique* trace;
    // Nuclear-data folder with its trailing '/'; empty: the installation's Bdd_nuc/.
    std::string dossierDonnees;
    // True path length of the last continuous loss (mm).
    double longueurVraie;
    // Thick-target bremsstrahlung tables of the electrons that the replacement ends at once;
    // built with the forward tables when the bremsstrahlung option is on, empty otherwise.
    CTablesFreinage freinage;

private:
    static int Code(const CMobile& mobile);
    void PreparerDossiers();
    bool ConstruireTablesDirectes();

    std::string erreur_;
};
