/*
 * Runs the three discrete photon processes as one set. ConstruireTables hands the shared pointers
 * and relaxation switches to the process objects and builds their tables, which stepping depends
 * on. ProposerPas then samples the lengths and leaves the winner's code in mobile.processus;
 * Interagir reads that code to pick the model, so it must survive between the two calls.
 * Initialiser resets the set's own fields and leaves the process objects alone.
 */
#include "mc_physics/processes/CProcessusPhysiquesPhotonDirect.h"

#include "mc_base/CodesProcessus.h"
#include "physics_data/CTableParticules.h"

CProcessusPhysiquesPhotonDirect::CProcessusPhysiquesPhotonDirect() { Initialiser(); }

void CProcessusPhysiquesPhotonDirect::Initialiser() {
    tableParticules = nullptr;
    listeMateriaux = nullptr;
    limiteMoteur = longueurCompton = longueurPhotoElectrique = longueurMaterialisation =
        pasCourant = 0.0;
    interrupteurCompton = interrupteurPhotoElectrique = interrupteurMaterialisation = true;
    fluorescence = auger = true;
    trace = nullptr;
    erreur_.clear();
}

bool CProcessusPhysiquesPhotonDirect::ConstruireTables() {
    erreur_.clear();
    if (!tableParticules || !listeMateriaux) return false;
    const CParticule* photon = &tableParticules->photon;
    VProcessusPhysique* processus[3] = {&compton, &photoElectrique, &materialisation};
    for (VProcessusPhysique* p : processus) {
        p->tableParticules = tableParticules;
        p->listeMateriaux = listeMateriaux;
        p->trace = trace;
    }
    // The switches are copied here, so a later change to the set's own fields reaches the models
    // only through another build.
    compton.fluorescence = photoElectrique.fluorescence = fluorescence;
    compton.auger = photoElectrique.auger = auger;
    // Each section writes its own element, so no lock is needed; the results are read after the
    // barrier that closes the parallel region.
    bool ok[3] = {false, false, false};
#pragma omp parallel sections num_threads(3)
    {
#pragma omp section
        ok[0] = compton.ConstruireTables(photon);
#pragma omp section
        ok[1] = photoElectrique.ConstruireTables(photon);
#pragma omp section
        ok[2] = materialisation.ConstruireTables(photon);
    }
    // Same order as processus, because the loop pairs them by index; the empty third entry means a
    // failed materialisation is reported by its name alone.
    const std::string raisons[3] = {compton.GetErreur(), photoElectrique.GetErreur(),
                                    std::string()};
    for (int i = 0; i < 3; ++i) {
        if (ok[i]) continue;
        if (!erreur_.empty()) erreur_ += "\n";
        erreur_ += processus[i]->nomCourt;
        if (!raisons[i].empty()) erreur_ += ": " + raisons[i];
    }
    return erreur_.empty();
}

void CProcessusPhysiquesPhotonDirect::ReinitialiserLongueursInteraction() {
    compton.ReinitialiserLongueurInteraction();
    photoElectrique.ReinitialiserLongueurInteraction();
    materialisation.ReinitialiserLongueurInteraction();
}

bool CProcessusPhysiquesPhotonDirect::ProposerPas(CMobile& mobile, double pasPrecedent,
                                                  double& pas) {
    limiteMoteur = pas;
    pasCourant = pas;
    const double E = mobile.energieCinetique;
    const int m = mobile.indiceMateriau;
    struct Candidat {
        VProcessusPhysique& processus;
        double& longueur;
        bool actif;
    } candidats[3] = {{materialisation, longueurMaterialisation, interrupteurMaterialisation},
                      {compton, longueurCompton, interrupteurCompton},
                      {photoElectrique, longueurPhotoElectrique, interrupteurPhotoElectrique}};
    for (Candidat& c : candidats) {
        c.longueur = c.processus.LongueurInteraction(E, m, pasPrecedent, true);
        // The comparison is strict, so a tie keeps the engine's limit or the earlier candidate.
        // With a limit of 5 and lengths of 8, 3 and 4 in array order, Compton wins at 3 and the 4
        // does not replace it. A process switched off still has its length sampled and stored, but
        // cannot win.
        if (pasCourant > c.longueur && c.actif) {
            mobile.processus = c.processus.codeProcessus;
            pasCourant = c.longueur;
        }
    }
    pas = pasCourant;
    // If nothing beat the engine's limit, mobile.processus still holds its value from entry, and
    // that value is what is compared here.
    for (Candidat& c : candidats)
        if (mobile.processus == c.processus.codeProcessus)
            c.processus.ReinitialiserLongueurInteraction();
    return true;
}

bool CProcessusPhysiquesPhotonDirect::Interagir(CMobile& mobile, double& energie,
                                                Vecteur& direction, CPileSecondaires& pile) {
    switch (mobile.processus) {
        case PROCESSUS_COMPTON: compton.Interagir(mobile, energie, direction, pile); return true;
        case PROCESSUS_PHOTOELECTRIQUE:
            photoElectrique.Interagir(mobile, energie, direction, pile);
            return true;
        case PROCESSUS_MATERIALISATION:
            materialisation.Interagir(mobile, energie, direction, pile);
            return true;
        default: return false;
    }
}
