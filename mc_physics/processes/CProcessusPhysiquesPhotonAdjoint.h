// The adjoint photon processes: an adjoint photon gains energy at each adjoint Compton
// scattering and turns into an adjoint electron through reverse bremsstrahlung; the
// photo-electric effect and pair production only weigh it (forward cross sections). With forced
// flight the first step of a photon is a uniform fraction of the shortest of its geometric
// limit and its forward interaction lengths.
//
// Per material, table A is the forward Compton plus photo-electric cross section and table B
// the total adjoint cross section, both on 40, 50 or 60 points from Emin to Emax (Emax up to 10,
// up to 100, above 100 MeV).
#pragma once

#include <cstdint>
#include <string>

#include "mc_physics/processes/CElectronBremsstrahlung.h"
#include "mc_physics/processes/CPhotonDiffusionCompton.h"
#include "mc_physics/processes/CPhotonEffetPhotoElectrique.h"
#include "mc_physics/processes/CPhotonMaterialisation.h"

class CDVecteur;
class CListeElements;
class CListeMateriaux;
class CProcessusPhysiquesElectronAdjoint;
class CTableParticules;
class VListingPhysique;

class CProcessusPhysiquesPhotonAdjoint {
public:
    CProcessusPhysiquesPhotonAdjoint();
    CProcessusPhysiquesPhotonAdjoint(const CProcessusPhysiquesPhotonAdjoint&) = delete;
    CProcessusPhysiquesPhotonAdjoint& operator=(const CProcessusPhysiquesPhotonAdjoint&) = delete;
    virtual ~CProcessusPhysiquesPhotonAdjoint() = default;

    void Initialiser();
    // Tables from Emin (at least 1e-2 MeV) to Emax. False, with the reason in GetErreur(), when
    // the set-up is missing, the energies are refused or a process fails; the two cross-section
    // tables are built in any case.
    bool ConstruireTables(double Emin, double Emax);
    void ConstruireTablesSectionsEfficaces(double Emin, double Emax);
    void ReinitialiserLongueursInteraction();
    // Step proposal: the engine's limit in `pas`, the step out; code 311, 330 or 300. Always true.
    bool ProposerPas(CMobile& mobile, double pasPrecedent, double& pas);
    // Interaction of the process that won the step (311 or 330) with the weight correction.
    bool InteractionAdjointe(CMobile& mobile, double& energie, Vecteur& direction,
                             bool& secondaireCree, CMobile& secondaire, double& poids);

    // Both samplers give 0 in a material without adjoint tables: no adjoint interaction there.
    // Energy of the electron a photon of energy E came from (reverse bremsstrahlung).
    double TirerEnergieBremsstrahlung(double E, int indice) const;
    // Energy of the photon that scattered down to E: E plus a transfer drawn from the adjoint
    // Compton tables, within [E, E / (1 - 2 E / mc^2)] below mc^2 / 2.
    double TirerEnergieCompton(double E, int indice) const;
    // Shortest of the geometric limit and the forward interaction lengths (codes 300, 332, 330,
    // 331); the process that gave it is reset.
    double LongueurLibreDirecte(CMobile& mobile);
    double RapportPoids(const CMobile& mobile) const;
    // A(E) / B(E) of the material, 1 when either is not positive.
    double RapportSections(int indice, double E) const;
    // Highest energy of a photon that scatters down to E (the largest double from mc^2 / 2 up).
    double EnergieComptonMax(double E) const;

    const std::string& GetErreur() const { return erreur; }

    CTableParticules* tableParticules;
    CListeElements* listeElements;
    CListeMateriaux* listeMateriaux;
    CPhotonDiffusionCompton compton;
    CPhotonEffetPhotoElectrique photoElectrique;
    CPhotonMaterialisation materialisation;
    CElectronBremsstrahlung bremsstrahlung;
    CProcessusPhysiquesElectronAdjoint* jeuElectrons;
    CVecteurDeTables sectionsAdjointes;
    CVecteurDeTables sectionsDirectes;
    double energieMin, energieMax;
    double rapportPoids;
    double limiteMoteur;
    double longueurBremsstrahlung, longueurCompton;
    double pasFinal;
    double energieBremsstrahlung, energieCompton;
    const CDVecteur* coupuresElectron;
    const CDVecteur* coupuresPhoton;
    bool premierPasDansVolume;
    bool volForce;
    VListingPhysique* trace;
    // Interactions whose weight ratio was not finite and positive (their histories ended).
    int64_t poidsAnnules;

private:
    void ProposerPasDiscrets(CMobile& mobile, double s, double& pas);
    std::string erreur;
};
