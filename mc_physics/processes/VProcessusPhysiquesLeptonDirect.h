// What the forward electron and positron sets share: the ionisation, bremsstrahlung and
// multiple-scattering processes with the set's six energy-loss tables per material, the
// multiple-scattering and geometry limits of a proposal, the continuous loss of a step with its
// multiple-scattering deflection and lateral displacement, and the integral-method rejection of
// a discrete interaction (accepted with probability sigma(E after the step) / sigma used for the
// proposal).
//
// Table building runs one section per process, the multiple scattering in the ionisation's
// section right after it, since it reads the ionisation's result and range.
#pragma once

#include "mc_base/CodesProcessus.h"
#include "mc_physics/processes/CDiffusionMultiple.h"
#include "mc_physics/processes/CElectronBremsstrahlung.h"
#include "mc_physics/processes/CElectronIonisation.h"
#include "mc_physics/processes/CParcoursGardes.h"

class CDVecteur;
class CListeElements;
class CListeMateriaux;
class CTableParticules;
class VListingPhysique;

class VProcessusPhysiquesLeptonDirect {
public:
    VProcessusPhysiquesLeptonDirect();
    VProcessusPhysiquesLeptonDirect(const VProcessusPhysiquesLeptonDirect&) = delete;
    VProcessusPhysiquesLeptonDirect& operator=(const VProcessusPhysiquesLeptonDirect&) = delete;
    virtual ~VProcessusPhysiquesLeptonDirect() = default;

    // Continuous loss of a step of geometric length g and true length t (mm, both updated when
    // the scattering or the geometry shortens the step): deposit (MeV) out. False, with both
    // lengths 0 after a failed boundary test, for a neutral particle, no material, index <= 0,
    // no dE/dx table, E < 1e-3 MeV or t < 1e-9 mm (true with no loss when the step leads to a
    // discrete interaction); the engine then ends the history.
    bool PerteContinueDEnergie(VGeometrieDiffusion* geometrie, CMobile& mobile, double& g,
                               double& t, double& depot);
    // Range step function (mm) with final range r: the range itself up to r, above it
    // 0.2 R + 0.8 r (2 - r / R); electrons and positrons use r = 1 mm.
    static double LimiteParcours(double R, double r = 1.0);
    // The boundary test of a scattered step whose chord of length `longueur` (mm) leads from the
    // particle to the displaced end point P: false when the step must not be taken (the engine
    // then voids it and the next step goes straight); a step that crosses a boundary of the
    // chord ends there (code 300). The world is the set's world material number.
    bool TesterFinDeplacement(VGeometrieDiffusion* geometrie, CIntersectionDiffusion& intersection,
                              CMobile& mobile, const CDPoint& P, double longueur) const;
    // The six energy-loss tables of every material of the list from the losses of the two
    // processes, the range tables through the ionisation. With `sansMonde` the world (index 0)
    // and materials without density get empty tables.
    static void RemplirTablesPerte(CVecteurDeTableauxPerteEnergie& tables,
                                   VProcessusPhysique& ionisation,
                                   VProcessusPhysique& bremsstrahlung, CListeMateriaux* liste,
                                   const CParticule* p, bool sansMonde);
    // The multiple-scattering limit of the step (code 320 when the switch is on), then the
    // geometric limit (code 300); the scattering's results and the volume step count out.
    static void LimiterParDiffusion(CDiffusionMultiple& diffusion, bool premierPas, int& nombrePas,
                                    bool interrupteur, CMobile& mobile, double& pas,
                                    double& resultat, double& vraie, double& geometrique);

    CVecteurDeTableauxPerteEnergie tablesPerte;
    CTableParticules* tableParticules;
    CListeElements* listeElements;
    CListeMateriaux* listeMateriaux;
    int numeroMateriauMonde;
    CElectronIonisation ionisation;
    CElectronBremsstrahlung bremsstrahlung;
    CDiffusionMultiple diffusion;
    // The ionisation's ranges as the transport reads them (the scattering's too, once built).
    CParcoursGardes parcoursIonisation{ionisation};
    double limiteMoteur;
    double longueurIonisation;
    double longueurBremsstrahlung;
    double resultatDiffusion, longueurVraieDiffusion, longueurGeometriqueDiffusion;
    bool tablesIonisationConstruites;
    const CDVecteur* coupuresElectron;
    const CDVecteur* coupuresPhoton;
    bool premierPasDansVolume;
    int nombrePasVolume;
    bool optionBremsstrahlung;
    bool interrupteurDiffusion;
    bool interrupteurIonisation;
    bool interrupteurBremsstrahlung;
    VListingPhysique* trace;

protected:
    void InitialiserCommun();
    // The ionisation's set-up, then its tables, then the multiple scattering's (one section).
    bool ConstruireIonisationEtDiffusion(const CParticule* p, const CDVecteur* coupuresPositron);
    bool ConstruireBremsstrahlung(const CParticule* p);
    // The six tables of every material from the ionisation and bremsstrahlung losses.
    void ConstruireTablesPerte(const CParticule* p);
    // The multiple-scattering limit, then the geometric limit of the step (codes 320, 300).
    void ProposerPasDiffusionMultiple(CMobile& mobile, double& pas);
    // u x sigma of the proposal > sigma(E after the step): rejected (true, nothing happens).
    static bool InteragirAvecRejet(VProcessusPhysique& processus, CMobile& mobile, double& energie,
                                   Vecteur& direction, CPileSecondaires& pile);
    // The interaction the proposal chose: ionisation and bremsstrahlung through the rejection,
    // the end of range through the ionisation; false for any other code.
    bool InteragirSelonProcessus(CMobile& mobile, double& energie, Vecteur& direction,
                                 CPileSecondaires& pile) {
        switch (mobile.processus) {
            case PROCESSUS_IONISATION_ELECTRON:
                return InteragirAvecRejet(ionisation, mobile, energie, direction, pile);
            case PROCESSUS_BREMSSTRAHLUNG:
                return InteragirAvecRejet(bremsstrahlung, mobile, energie, direction, pile);
            case PROCESSUS_FIN_IONISATION_ELECTRON:
                return ionisation.Interagir(mobile, energie, direction, pile);
            default: return false;
        }
    }
    // Code 312 on the particle when its true step reaches its range (the positron set keeps the
    // code it had and also deposits everything on code 312).
    virtual void FinDeParcours(CMobile& mobile) = 0;
    // How far beyond the chord's length a boundary still ends a step the geometry limited (mm).
    virtual double ToleranceFinDeplacement() const { return 1e-6; }
    virtual bool EstFinDeParcours(const CMobile&) const { return false; }
};
