/*
 * Chooses the step of a forward electron as the shortest of the bremsstrahlung, ionisation, range
 * and scattering limits, and carries out the interaction when a discrete process set it.
 * ConstruireTables must succeed before tracking starts. ProposerPas records in discret whether the
 * step may end in an interaction, and Interagir relies on that flag, so the two must be called in
 * turn for the same particle.
 */
#include "mc_physics/processes/CProcessusPhysiquesElectronDirect.h"

#include <limits>

#include "mc_base/CodesProcessus.h"
#include "physics_data/CTableParticules.h"

CProcessusPhysiquesElectronDirect::CProcessusPhysiquesElectronDirect() { Initialiser(); }

void CProcessusPhysiquesElectronDirect::Initialiser() {
    InitialiserCommun();
    discret = true;
}

bool CProcessusPhysiquesElectronDirect::ConstruireTables() {
    if (!tableParticules || !listeMateriaux) return false;
    const CParticule* e = &tableParticules->electron;
    bool ok[2] = {false, false};
#pragma omp parallel sections num_threads(2)
    {
#pragma omp section
        ok[0] = ConstruireIonisationEtDiffusion(e, nullptr);
#pragma omp section
        ok[1] = ConstruireBremsstrahlung(e);
    }
    // A missing bremsstrahlung or scattering data set must not go unnoticed: electrons would
    // neither radiate nor scatter.
    if (!ok[0] || !ok[1]) return false;
    // Needs both the ionisation and the bremsstrahlung results, so it follows the parallel region
    // and the check on both.
    ConstruireTablesPerte(e);
    return true;
}

void CProcessusPhysiquesElectronDirect::ReinitialiserPas() {
    ionisation.ReinitialiserPas();
    bremsstrahlung.ReinitialiserPas();
    diffusion.ReinitialiserLongueursInteraction();
}

void CProcessusPhysiquesElectronDirect::ReinitialiserLongueursInteraction() {
    ionisation.ReinitialiserLongueurInteraction();
    bremsstrahlung.ReinitialiserLongueurInteraction();
    diffusion.ReinitialiserLongueursInteraction();
}

bool CProcessusPhysiquesElectronDirect::ProposerPas(CMobile& mobile, double s, double& pas) {
    discret = true;
    limiteMoteur = pas;
    pas = std::numeric_limits<double>::max();
    const double E = mobile.energieCinetique;
    const int m = mobile.indiceMateriau;
    const bool f = mobile.processusPrecedent != PROCESSUS_AUCUN;
    longueurBremsstrahlung = bremsstrahlung.LongueurInteraction(E, m, s, f);
    // The length is computed even when the process is switched off; the switch only keeps it from
    // winning the step.
    if (pas > longueurBremsstrahlung && longueurBremsstrahlung > 0 && interrupteurBremsstrahlung) {
        pas = longueurBremsstrahlung;
        mobile.processus = PROCESSUS_BREMSSTRAHLUNG;
    }
    longueurIonisation = ionisation.LongueurInteraction(E, m, s, f);
    if (pas > longueurIonisation && longueurIonisation > 0 && interrupteurIonisation) {
        pas = longueurIonisation;
        mobile.processus = PROCESSUS_IONISATION_ELECTRON;
    }
    const double R = LimiteParcours(parcoursIonisation.GetParcours(E, m));
    // With bremsstrahlung at 5 mm, ionisation at 3 mm and a range limit of 1 mm, the step is 1 mm.
    // It carries the ionisation code but is a purely continuous loss, which only discret = false
    // tells apart from a real collision.
    if (pas > R) {
        pas = R;
        mobile.processus = PROCESSUS_IONISATION_ELECTRON;
        discret = false;
    }
    ProposerPasDiffusionMultiple(mobile, pas);
    // The process that ended the step starts afresh, while the other keeps its state; the
    // end-of-ionisation code resets both. A range-limited step resets neither.
    if (discret) {
        if (mobile.processus == PROCESSUS_IONISATION_ELECTRON ||
            mobile.processus == PROCESSUS_FIN_IONISATION_ELECTRON)
            ionisation.ReinitialiserPas();
        if (mobile.processus == PROCESSUS_BREMSSTRAHLUNG ||
            mobile.processus == PROCESSUS_FIN_IONISATION_ELECTRON)
            bremsstrahlung.ReinitialiserPas();
    }
    return true;
}

bool CProcessusPhysiquesElectronDirect::Interagir(CMobile& mobile, double& energie,
                                                  Vecteur& direction, CPileSecondaires& pile) {
    // A range-limited step succeeds with the energy, direction and secondary stack unchanged.
    if (!discret) return true;
    return InteragirSelonProcessus(mobile, energie, direction, pile);
}
