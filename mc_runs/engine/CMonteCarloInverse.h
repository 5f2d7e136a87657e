// The adjoint Monte Carlo engine: adjoint particles start on a sensitive volume, are
// transported backwards through the model with the adjoint physics (they gain energy) until
// they leave it, and are weighted by the external flux at their exit energy; a history scores
// the product of its source term and its final weight. One engine holds what one thread needs:
// the model links, the per-material lower energies, the physics list with its adjoint sets,
// the fluence-to-dose tables, the planned calculations and the level tallies.
//
// Level tallies live in the volume's results (one value per level): source term in the step
// slot, history score in the history slot, group running sum in the single-energy slot, group
// total in the group slot, calculation sum in the spectrum slot, calculation total in the
// calculation slot and the run total.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CConstantes.h"
#include "foundation/CDataSet.h"
#include "mc_physics/processes/CProcessusPhysiques.h"
#include "mc_physics/tables/CTableMC.h"
#include "mc_runs/engine/CCalculPrevu.h"
#include "mc_runs/engine/CMCAEvenements.h"
#include "mc_runs/engine/CMonteCarlo.h"
#include "mc_base/CCouple.h"
#include "mc_base/CMobile.h"
#include "foundation/CDVecteur.h"
#include "ray_query/CIntersection.h"
#include "ray_query/CTireRayon.h"

class CBoitesEnglobantes;
class CComposant;
class CContexteMateriaux;
class CFichAsc;
class CGrid;
class CListeMateriaux;
class CMateriau;
class CTraceMonteCarlo;
class COrvaneDoc;

class CMonteCarloInverse {
public:
    enum CodeFin {
        FIN_ENERGIE_MAX = 502,
        FIN_MONDE = 503,
        FIN_PETITS_PAS = 504,
        FIN_INTERACTION = 505,
        FIN_PAS = 506,
        FIN_TUE = 508,
        FIN_TRAJECTOIRE = 510,
        FIN_POIDS = 512,
        FIN_REFUS = 513
    };
    enum Niveau {
        RUN = 600,
        CALCUL = 601,
        GROUPES = 602,
        GROUPE = 603,
        GROUPE_COURANT = 604,
        HISTOIRE = 605,
        PAS = 607,
        DEBUT_HISTOIRE = 625
    };
    static constexpr double kLongueurSeuil = 0.01;  // mm: range of the per-material lower energies

    CMonteCarloInverse();
    CMonteCarloInverse(const CMonteCarloInverse&) = delete;
    CMonteCarloInverse& operator=(const CMonteCarloInverse&) = delete;
    virtual ~CMonteCarloInverse();

    // Defaults: links dropped (nothing deleted), calculations emptied, weight and batch factor
    // 1, 10000 steps, 10 tiny steps of 1e-9 mm, dose tables emptied, a new base observer.
    void Reinitialiser();
    void SetObservateur(CMCAEvenements* observateur);
    // Fills a thread engine from the master: its own model tree, bounding boxes, materials
    // context and list, calculations (volumes and sources bound into the copied tree), tables
    // and texts; the history limits stay the defaults. False when the tree cannot be copied.
    bool CopierModele(const CMonteCarloInverse& maitre);

    // One planned calculation: for every energy group, N adjoint histories (N the primaries
    // per group, 10 when not positive) from start to exit, each scoring source term x final
    // weight. False only when the engine cannot go on (no calculation).
    bool SimulerCalcul(CCalculPrevu& calcul, bool limiteTemps);
    // Source term of a history by one forward history from its start point along the
    // reversed start direction, scored in the calculation's volume (MeV).
    double SimulerPartieDirecte(CCalculPrevu& calcul, const CMobile& m, int& code);
    // Material ahead, boundary point and far point of the particle's straight line.
    void ChercherFrontiere(CMobile& m, CCouple& segment, CDPoint& loin);
    // One backward step: proposal, adjoint interaction or transport, continuous gain; products
    // of an interaction go to produits and set interaction.
    void Pas(CMobile& m, CCouple& segment, double& dernierPas, double& longueurPas,
             double& energieApres, bool& interaction, CPileSecondaires& produits);
    bool AppliquerPhysique(CMobile& m, double& pas, bool& interaction, CPileSecondaires& produits);
    // The product of an interaction goes on from the interaction point, over the rest of the step.
    void ReprendreApresInteraction(CMobile& m, CCouple& segment, CPileSecondaires& produits);
    // The former per-thread acceptance test of a score a: false when it would have refused it.
    // Only counted (refusDiagnostic): refusing large scores biases the dose low.
    bool AccepterHistoire(const CCalculPrevu& calcul, int groupe, double a) const;
    // Response spectrum of a scored history of weight w.
    bool ScorerReponse(CCalculPrevu& calcul, const CMobile& m, double w);
    CMCAEvenements* GetObservateur() const { return observateur_.get(); }

    // The master's preparation: which materials the model holds (only they get adjoint
    // tables), the lower energies, the direct-part engine's materials over this engine's model
    // and world sphere, the direct-part calculation, the two dose tables. False without
    // material list or model root, or when a step fails.
    bool PreparerTablesAdjointes();
    bool CalculerSphereMonde();
    bool PreparerTireRayon();
    // Lower energies per material index for a range of 0.01 mm: electrons at least 1 keV and
    // the mean excitation energy, photons at least 10 keV; the world (index 0) keeps 0.
    bool CalculerSeuilsAdjoints();
    bool ConstruireTableElectrons();
    bool ConstruireTablePhotons();
    // Fluence-to-dose coefficients (rad cm2 per particle per cm2) inside the tables' range;
    // outside it 0, counted in horsDomaineDose.
    double CoefficientElectron(double E);
    double CoefficientPhoton(double E);
    // The physics list's adjoint tables from 1 keV to the highest energy of the calculation's
    // spectrum, for the kinds asked. False without material list or particle; the reason of a
    // refused building in GetErreurTables().
    bool ConstruireTablesPhysiques(CCalculPrevu& calcul, bool electrons, bool photons);
    const std::string& GetErreurTables() const { return physique.GetErreur(); }

    void RemiseAZeroNiveau(int niveau, CCalculPrevu* calcul);
    void CumulerNiveau(int niveau, CCalculPrevu* calcul, double x, double a);
    bool CalculerDoses(int niveau, CCalculPrevu* calcul);

    // The adjoint results file of the calculations (electrons of every volume, then photons in
    // the same order), the doses scaled by s. False, with a message, when it cannot be
    // written; the previous file is then kept whole. Lines end in CR-LF, text in UTF-8.
    bool EcrireResultats(const std::vector<CCalculPrevu*>& liste, const std::string& chemin,
                         double s, double duree, int threads) const;
    void EcrireEnTeteResultats(CFichAsc& f) const;
    void EcrireResultatsCalcul(CFichAsc& f, const CCalculPrevu& calcul, double s) const;
    // Unit text of a flux-unit code (0 to 9), "Unknown" for any other.
    static const char* TexteUniteFlux(int code);

    // Start of an adjoint particle of group g on the calculation's volume: point, outward
    // direction and surface normal (kept in the particle's source direction) from the source
    // (a point detector starts at its centre), energy in the group. False, the particle reset
    // and one attempt counted, when the start's material is not in the list: the history is
    // skipped and scores nothing.
    bool GenererPrimaireAdjoint(CMobile& m, CCalculPrevu& calcul, int groupe);
    // Material number of the volume's element, or of its main child when it has one; -1
    // without a node.
    static int NumeroMateriauVolume(const CVolumeSensible& v);
    // End-of-step tests of an adjoint history, later codes over earlier ones: a material of 50
    // g/cm3 or more, nothing ahead (503), too many tiny steps, too many steps, the energy at
    // min(1.001 x the spectrum's highest energy, 1000 MeV), an interaction (505), a process an
    // adjoint electron or photon cannot have, a weight below 1e-15, a weight above 1e12 times
    // the start weight. True when the step loop ends.
    bool TesterFinHistoire(const CMobile& m, const CCouple& segment, const CDPoint& loin,
                           bool& interaction, int64_t nombrePas, int& code, int& petitsPas);
    // Weights of the history: at its start (625) the width of the start energy's group over
    // the histories per group, times the batch factor; at its end (605) the external flux at the
    // exit energy when the particle left the model (503) as the calculation's kind with an
    // energy inside the spectrum's range, else 0. False for a null calculation.
    bool Ponderer(int niveau, CCalculPrevu* calcul, const CMobile& m, int code);

    void ReinitialiserPhysique();
    void ReinitialiserPhysiqueSecondaire();
    bool ProposerPas(CMobile& m, double pasPrecedent, double& pas);
    static bool EstDeplace(const CMobile& m, const CDPoint& p);
    static bool MettreAJourEnergie(const CMobile& m, double& energie);
    void SuivreMateriau(const CCouple& segment);

    // --- Links and settings ---------------------------------------------------------------
    // The bounding boxes and the grid of the links are this engine's own, deleted with it.
    LiensModele liens;
    void* fenetre;
    CConstantes constantes;
    CMateriau* materiauCourant;
    bool materiauChange;
    int nombrePasMateriau;
    bool tablesPretes;
    CProcessusPhysiques physique;
    CDVecteur seuilsElectron, seuilsPhoton;
    CVolumeSensible* volumeCourant;
    std::vector<CCalculPrevu*> calculs;
    CCalculPrevu* calculCourant;
    double rayonMonde;
    CDPoint centreMonde;
    // The forward engine of the direct part of each history, and its calculation (forward
    // method, one primary).
    CMonteCarlo partieDirecte;
    CCalculPrevu calculDirect;
    ReglagesPas reglagesPas;
    double poids;
    double poidsDepart;
    double facteurLots;
    CTireRayon tireRayon;
    std::string fichierResultats, nomModele, fichierFlux;
    int indiceUniteFlux;
    CTraceMonteCarlo* trace;
    // Track recorder of the master engine (not owned; thread engines keep none).
    CEnregistreurTrajectoires* enregistreur = nullptr;
    CTableMC tableDoseElectrons;
    CDataSet tableDosePhotons;
    bool enregistrerEntrees;
    const std::atomic<unsigned char>* arret;
    std::atomic<bool> abandon;
    // Energies looked up outside a fluence-to-dose table (scored 0); the run trace notes them.
    int64_t horsDomaineDose;
    // Histories the acceptance test would have refused, and histories skipped for want of a
    // start material.
    int64_t refusDiagnostic = 0;
    int64_t departsSautes = 0;
    // Set the direction back to the one before the step after each step (drops the
    // deflection of multiple scattering); off by default: behind a 2 mm aluminium shell the
    // adjoint electron dose comes out twice the forward one with it, and agrees without it.
    bool remettreDirection = false;
    bool proprietaireCopies = false;
    // Stop codes of the histories of the last calculation, per code (502 to 513).
    int64_t codesFin[16] = {};

private:
    void LibererCopies();

    std::unique_ptr<CMCAEvenements> observateur_;
    // The direct part's world sphere: its model is the sensitive volume alone.
    double rayonDirect_ = 0;
    CDPoint centreDirect_;
    // Copies a thread engine owns.
    std::unique_ptr<CComposant> racinePropre_;
    std::unique_ptr<CContexteMateriaux> contextePropre_;
    std::unique_ptr<CListeMateriaux> materiauxPropres_;
    std::vector<std::unique_ptr<CCalculPrevu>> calculsPropres_;
    std::vector<std::unique_ptr<CComposant>> noeudsPropres_;
    CIntersection derniere_;
    bool derniereValide_ = false;
    // Path of the particle in its current material (mm): the multiple scattering neither
    // deflects nor displaces the first step of a track in a material.
    double parcoursMateriau_ = 0;
    // True path length of the last step of matter (mm).
    double longueurVraie_ = 0;
};
