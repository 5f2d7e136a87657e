/*
 * Steps a positron by letting three discrete processes compete, then comparing the winner with the
 * remaining range and passing the result to multiple scattering. ConstruireTables has to succeed
 * first, since stepping draws on what it builds. ProposerPas leaves the outcome in
 * mobile.processus and restarts the sampled lengths that the outcome concerns; Interagir later
 * reads the same code to choose the model.
 */
#include "mc_physics/processes/CProcessusPhysiquesPositronDirect.h"

#include <limits>

#include "mc_base/CodesProcessus.h"
#include "physics_data/CTableParticules.h"

CProcessusPhysiquesPositronDirect::CProcessusPhysiquesPositronDirect() {
    // Set once here, because Initialiser does not touch it; it points at this object's own loss
    // tables.
    annihilation.tablesPerte = &tablesPerte;
    Initialiser();
}

void CProcessusPhysiquesPositronDirect::Initialiser() {
    InitialiserCommun();
    coupuresPositron = nullptr;
    longueurAnnihilation = 0;
}

bool CProcessusPhysiquesPositronDirect::ConstruireTables() {
    if (!tableParticules || !listeMateriaux) return false;
    const CParticule* e = &tableParticules->positron;
    bool ok[3] = {false, false, false};
    annihilation.tableParticules = tableParticules;
    annihilation.listeMateriaux = listeMateriaux;
    annihilation.trace = trace;
#pragma omp parallel sections num_threads(3)
    {
#pragma omp section
        ok[0] = ConstruireIonisationEtDiffusion(e, coupuresPositron);
#pragma omp section
        ok[1] = ConstruireBremsstrahlung(e);
#pragma omp section
        ok[2] = annihilation.ConstruireTables(e);
    }
    if (!ok[0] || !ok[1] || !ok[2]) return false;
    // Runs after the parallel sections have joined and only when all three builds succeeded, so it
    // does not start from partial tables.
    ConstruireTablesPerte(e);
    return true;
}

void CProcessusPhysiquesPositronDirect::ReinitialiserLongueursInteraction() {
    ionisation.ReinitialiserPas();
    bremsstrahlung.ReinitialiserPas();
    annihilation.ReinitialiserPas();
    diffusion.ReinitialiserLongueursInteraction();
}

bool CProcessusPhysiquesPositronDirect::ProposerPas(CMobile& mobile, double s, double& pas) {
    limiteMoteur = pas;
    // The engine's limit is set aside in limiteMoteur and the search starts from the largest
    // double, so at first the processes compete only with one another.
    pas = std::numeric_limits<double>::max();
    const double E = mobile.energieCinetique;
    const int m = mobile.indiceMateriau;
    struct Candidat {
        VProcessusPhysique& processus;
        double& longueur;
        bool actif;
    } candidats[3] = {{bremsstrahlung, longueurBremsstrahlung, interrupteurBremsstrahlung},
                      {ionisation, longueurIonisation, interrupteurIonisation},
                      {annihilation, longueurAnnihilation, true}};
    for (Candidat& c : candidats) {
        c.longueur = c.processus.LongueurInteraction(E, m, s, true);
        // A zero or negative length cannot win, and a tie keeps the earlier candidate.
        // Annihilation has no switch and always takes part.
        if (pas > c.longueur && c.longueur > 0 && c.actif) {
            pas = c.longueur;
            mobile.processus = c.processus.codeProcessus;
        }
    }
    const double R = parcoursIonisation.GetParcours(E, m);
    // With lengths of 4, 2.5 and 6 and a range of 2, ionisation first wins at 2.5, then the range
    // replaces it and the step becomes an end of track.
    if (pas > R) {
        pas = R;
        mobile.processus = PROCESSUS_FIN_IONISATION_ELECTRON;
    }
    // Receives both the particle and pas by reference, so it comes before the switch, which acts
    // on the code as it stands afterwards.
    ProposerPasDiffusionMultiple(mobile, pas);
    switch (mobile.processus) {
        case PROCESSUS_IONISATION_ELECTRON:
            ionisation.ReinitialiserPas();
            annihilation.ReinitialiserPas();
            break;
        case PROCESSUS_BREMSSTRAHLUNG: bremsstrahlung.ReinitialiserPas(); break;
        case PROCESSUS_FIN_IONISATION_ELECTRON:
            ionisation.ReinitialiserPas();
            bremsstrahlung.ReinitialiserPas();
            annihilation.ReinitialiserPas();
            break;
        case PROCESSUS_ANNIHILATION: annihilation.ReinitialiserPas(); break;
        default: break;
    }
    // This cap comes last and leaves the process code as chosen. Ranges up to 1.0 are exempt, so a
    // positron near its end can cover all of its remaining range in one step.
    const double Rp = LimiteParcours(R);
    if (R > 1.0 && pas > Rp) pas = Rp;
    return true;
}

bool CProcessusPhysiquesPositronDirect::Interagir(CMobile& mobile, double& energie,
                                                  Vecteur& direction, CPileSecondaires& pile) {
    if (mobile.processus == PROCESSUS_ANNIHILATION)
        return InteragirAvecRejet(annihilation, mobile, energie, direction, pile);
    return InteragirSelonProcessus(mobile, energie, direction, pile);
}
