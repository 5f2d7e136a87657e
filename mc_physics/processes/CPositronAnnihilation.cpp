/*
 * Gives in-flight annihilation its table range, restricts it to positrons, and hands the two
 * photons drawn by the model to the secondary stack or to the deposit.
 */
#include "mc_physics/processes/CPositronAnnihilation.h"

#include "mc_base/CodesProcessus.h"
#include "physics_data/CParticule.h"

CPositronAnnihilation::CPositronAnnihilation() { Initialiser(); }

void CPositronAnnihilation::Initialiser() {
    VProcessusPhysique::Initialiser();
    nom = L"Positron_Annihilation";
    nomCourt = "Positron_Annihilation";
    codeProcessus = PROCESSUS_ANNIHILATION;
    energieMin = 1e-4;
    energieMax = 1e5;
    nombreBins = 120;
}

bool CPositronAnnihilation::EstApplicable(const CParticule* p) const {
    return p && p->GetCodePDG() == -11;
}

bool CPositronAnnihilation::Interagir(CMobile& mobile, double& energie, Vecteur&,
                                      CPileSecondaires& pile) {
    energie = mobile.energieCinetique;
    CMobile photon1, photon2;
    if (!modele.Interagir(mobile, energie, photon1, photon2)) return false;
    // Marked only once the model has succeeded; a false return leaves the mark as it was and
    // creates no photon.
    mobile.annihile = 1;
    EmpilerOuDeposer(mobile, photon1, pile);
    EmpilerOuDeposer(mobile, photon2, pile);
    return true;
}
