// The adjoint electron processes: an adjoint electron gains energy along its step (the reversed
// continuous slowing down), and its discrete interactions (reverse ionisation in projectile mode,
// reverse bremsstrahlung) raise its energy. The weight follows the ratio of the adjoint to the
// forward cross sections at each interaction and the ratio of the stopping powers along each
// step. A second ionisation, without adjoint cumulative tables, gives the forward ionisation
// cross section of the weighting; it never wins a step.
//
// Energies MeV, lengths mm.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mc_physics/processes/CDiffusionMultiple.h"
#include "mc_physics/processes/CElectronBremsstrahlung.h"
#include "mc_physics/processes/CElectronIonisation.h"

class CDataSet;
class CDVecteur;
class CListeElements;
class CListeMateriaux;
class CTableParticules;
class VListingPhysique;

// X at the value y of a cumulative series (X, Y), log-log between the two bracketing points,
// linear next to a zero abscissa; 0 for an empty series, X0 for a single point.
double InverserDistribution(const CDataSet& serie, double y);

// Energy v drawn from the adjoint cumulative tables of one material: on a log10-uniform grid,
// the distributions of the two grid points around E inverted at u times their largest value
// (the last one when `derniere`), then interpolated linearly in E. 0 when the material has no
// distribution per grid point.
double TirerDistributionAdjointe(const std::vector<double>& grille,
                                 const CVecteurDeTables& distributions, double E, double u,
                                 bool derniere = false);

// The material has one cumulative table per grid energy (its adjoint process can happen).
bool TablesAdjointesPresentes(const std::vector<double>& grille,
                              const CVecteurDeTables* distributions);

// The weight after an adjoint interaction, w / ratio; a ratio that is not finite and positive
// gives 0 (the history ends) and is counted.
double CorrigerPoidsAdjoint(double w, double ratio, int64_t& compteurAnnules);

class CProcessusPhysiquesElectronAdjoint {
public:
    CProcessusPhysiquesElectronAdjoint();
    CProcessusPhysiquesElectronAdjoint(const CProcessusPhysiquesElectronAdjoint&) = delete;
    CProcessusPhysiquesElectronAdjoint& operator=(const CProcessusPhysiquesElectronAdjoint&) =
        delete;
    virtual ~CProcessusPhysiquesElectronAdjoint() = default;

    void Initialiser();
    // Tables from Emin (at least 1e-3 MeV) to Emax. False, with the reason in GetErreur(), when
    // the set-up is missing, the energies are refused or a process cannot build its tables.
    bool ConstruireTables(double Emin, double Emax);
    // New track (physics list) and new primary (engine).
    void ReinitialiserPas();
    void ReinitialiserLongueursInteraction();
    // Step proposal: the engine's limit in `pas`, the proposed step out; the process code names
    // what limits it (310, 311, 320 or 300). Always true.
    bool ProposerPas(CMobile& mobile, double pasPrecedent, double& pas);
    // Mean gain before fluctuations over the true length t from E (MeV); 0 without tables.
    double GainMoyen(double E, int indice, double t) const;
    // Continuous gain over the true length t: E and w updated. False, nothing changed, for a
    // neutral particle, t <= 0, no material, the world or a material without dE/dx table.
    bool GainContinueDEnergie(CMobile& mobile, double t, double& energie, double& poids);
    // Multiple-scattering deflection and displacement over the geometric length g: end point P,
    // new direction d, `change` when g was shortened. False when the scattering fails.
    bool DeplacementDiffusionMultiple(VGeometrieDiffusion* geometrie, CMobile& mobile, double& g,
                                      CDPoint& P, Vecteur& d, bool& change);
    // Interaction of the process that won the step (310 or 311) with the weight correction.
    bool InteractionAdjointe(CMobile& mobile, double& energie, Vecteur& direction,
                             bool& secondaireCree, CMobile& secondaire, double& poids);

    // Energy samplers on the processes' adjoint cumulative tables. The ionisation and the
    // bremsstrahlung give 0 in a material without adjoint tables (the world, a material whose
    // adjoint-data flag is off): their adjoint interaction is then not proposed.
    double TirerEnergieBremsstrahlung(double E, int indice) const;
    double TirerEnergieIonisation(double E, int indice) const;
    double TirerEnergieIonisationSecondaire(double E, int indice) const;
    // Adjoint cross sections at the sampled energies over the forward one at the energy the
    // interaction leads to (not finite when that forward cross section is 0).
    double RapportPoids(const CMobile& mobile) const;
    // Second ionisation plus bremsstrahlung first tables at E (1/m).
    double SectionEfficaceDirecte(double E, int indice) const;

    const std::string& GetErreur() const { return erreur; }

    CVecteurDeTableauxPerteEnergie tablesPerte;
    CTableParticules* tableParticules;
    CListeElements* listeElements;
    CListeMateriaux* listeMateriaux;
    CElectronIonisation ionisation;
    CElectronIonisation ionisationSecondaire;
    CElectronBremsstrahlung bremsstrahlung;
    CDiffusionMultiple diffusion;
    double limiteMoteur;
    double longueurDiscrete;
    double longueurBremsstrahlung;
    double resultatDiffusion, longueurVraieDiffusion, longueurGeometriqueDiffusion;
    double pasFinal;
    double rapportPoids;
    bool tablesConstruites;
    const CDVecteur* coupuresElectron;
    const CDVecteur* coupuresPhoton;
    bool premierPasDansVolume;
    int nombrePasVolume;
    double energieIonisationSecondaire, energieIonisation, energieBremsstrahlung;
    VListingPhysique* trace;
    // Interactions whose weight ratio was not finite and positive (their histories ended); the
    // engine adds them to the run trace.
    int64_t poidsAnnules;

private:
    void ProposerPasDiscrets(CMobile& mobile, double s, double& pas);
    void ProposerPasDiffusionMultiple(CMobile& mobile, double& pas);
    void ConstruireTablesPerte();
    std::string erreur;
};
