// The forward processes of protons, generic ions and alphas: ionisation (with its delta rays)
// and multiple scattering. The energy-loss tables are those of the run's hadron. The proposal
// returns a geometric length, as the electron sets do: the transport moves it in a straight
// line and the continuous loss is given its true length (the scattering's conversion). The
// true step is also limited by a range step function (final range 0.1 mm), so that the loss of a track
// is spread over steps and fluctuates step by step.
#pragma once

#include "mc_physics/processes/CHadronDiffusionMultiple.h"
#include "mc_physics/processes/CHadronIonisation.h"
#include "mc_physics/processes/CParcoursGardes.h"

class CDVecteur;
class CListeElements;
class CListeMateriaux;
class CTableParticules;
class VListingPhysique;

class CProcessusPhysiquesHadronDirect {
public:
    // Final range of the range step function (mm).
    static constexpr double kParcoursFinal = 0.1;

    CProcessusPhysiquesHadronDirect();
    CProcessusPhysiquesHadronDirect(const CProcessusPhysiquesHadronDirect&) = delete;
    CProcessusPhysiquesHadronDirect& operator=(const CProcessusPhysiquesHadronDirect&) = delete;
    virtual ~CProcessusPhysiquesHadronDirect() = default;

    void Initialiser();
    // Only for PDG codes 2212, 1000000000 and 1000020040 with the particle set; false when the
    // ionisation or the scattering tables fail.
    bool ConstruireTables();
    void ReinitialiserLongueursInteraction();
    // pas: engine limit in, geometric step out (codes 340, 320 or unchanged).
    bool ProposerPas(CMobile& mobile, double pasPrecedent, double& pas);
    // Continuous loss over the true length t: deposit out (MeV). False for a neutral particle,
    // no material, index <= 0, no dE/dx table, t < 1e-9 mm or E < 1e-3 MeV.
    bool PerteContinueDEnergie(CMobile& mobile, double t, double& depot);
    // Codes 340 and 341 with the integral-method rejection; false for any other code.
    bool Interagir(CMobile& mobile, double& energie, Vecteur& direction, CPileSecondaires& pile);

    static bool CodeAccepte(int code) {
        return code == 2212 || code == 1000000000 || code == 1000020040;
    }

    CVecteurDeTableauxPerteEnergie tablesPerte;
    int codeParticule;
    CParticule* particule;
    CTableParticules* tableParticules;
    void* pointeurInutilise;
    CListeElements* listeElements;
    CListeMateriaux* listeMateriaux;
    CHadronIonisation ionisation;
    CHadronDiffusionMultiple diffusion;
    // The ionisation's ranges as the step reads them (proposal, scattering limit, loss).
    CParcoursGardes parcoursIonisation{ionisation};
    double limiteMoteur, longueurIonisation, longueurDiffusion, longueurVraieDiffusion, pasFinal;
    bool tablesIonisationConstruites;
    const CDVecteur* coupuresElectron;
    const CDVecteur* coupuresProton;
    bool premierPasDansVolume;
    int nombrePasVolume;
    VListingPhysique* trace;
    // False when the range step function limited the step: no interaction at its end.
    bool discret;
};
