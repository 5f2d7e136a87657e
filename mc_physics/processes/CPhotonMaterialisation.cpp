/*
 * Sets the tabulated energy range of pair production, then turns an interacting photon into an
 * electron and either a positron or the products of its annihilation at rest.
 */
#include "mc_physics/processes/CPhotonMaterialisation.h"

#include "mc_base/CodesProcessus.h"
#include "physics_data/CTableParticules.h"

CPhotonMaterialisation::CPhotonMaterialisation() { Initialiser(); }

void CPhotonMaterialisation::Initialiser() {
    VProcessusPhysique::Initialiser();
    nom = L"Photon_Materialisation";
    nomCourt = "Photon_Materialisation";
    codeProcessus = PROCESSUS_MATERIALISATION;
    energieMin = 2.0 * constantes.masseElectronMeV;
    energieMax = 1e5;
    nombreBins = 120;
}

bool CPhotonMaterialisation::Interagir(CMobile& mobile, double& energie, Vecteur&,
                                       CPileSecondaires& pile) {
    energie = mobile.energieCinetique;
    CMobile electron, positron;
    if (!modele.Interagir(mobile, energie, electron, positron)) return false;
    EmpilerOuDeposer(mobile, electron, pile);
    if (positron.energieCinetique >= ENERGIE_SECONDAIRE_MIN) {
        pile.push_back(positron);
    } else {
        // The positron's own weight scales the deposit: 0.0006 MeV at weight 2 adds 0.0012 MeV.
        // tableParticules is dereferenced just below, so it must be set before any interaction.
        mobile.energieDeposee += positron.energieCinetique * positron.poids;
        AnnihilerAuRepos(positron, &tableParticules->photon, PROCESSUS_ANNIHILATION, pile);
    }
    return true;
}
