/*
 * Lets the hadron scattering model serve as a transport process. ProposerPas shortens the proposed
 * true length T and stores its geometric counterpart G. CalculerLongueurVraie then converts the
 * geometric length actually travelled by reading that same T and G, so it has to follow
 * ProposerPas within a step.
 */
#include "mc_physics/processes/CHadronDiffusionMultiple.h"

#include "mc_physics/processes/CHadronIonisation.h"
#include "mc_base/CMobile.h"

bool CHadronDiffusionMultiple::PreparerModele() {
    modele.listeMateriaux = listeMateriaux;
    // The range source stays null until the ionisation tables are built, so their flag must be set
    // before this runs.
    modele.SetTablesParcours(tablesIonisationConstruites ? ionisation : nullptr);
    modele.Reinitialiser();
    return true;
}

double CHadronDiffusionMultiple::SectionParVolume(const CParticule* p, CMateriau* m, double E) {
    return modele.SectionEfficaceParVolume(p, m, E);
}

double CHadronDiffusionMultiple::SectionParMateriau(const CParticule* p, CMateriau* m, double E) {
    return modele.SectionEfficace(p, m, E);
}

void CHadronDiffusionMultiple::ReinitialiserLongueursInteraction() { modele.Reinitialiser(); }

double CHadronDiffusionMultiple::ProposerPas(const CMobile& mobile) {
    if (!EstApplicable(mobile.particule)) return G;
    longueurProposee = T;
    // Without range tables the model would limit every step to a zero range: no limitation.
    if (!modele.EstApplicable(mobile.particule)) return G = T;
    modele.premierPasDansMateriau = premierPasDansVolume;
    modele.nombrePasDansMateriau = nombrePasVolume;
    T = modele.LimiterPas(mobile, T);
    G = modele.CalculerLongueurGeometrique(mobile, T);
    // The model may change the step count, so it is read back for the next proposal to continue
    // from it.
    nombrePasVolume = modele.nombrePasDansMateriau;
    return G;
}

double CHadronDiffusionMultiple::CalculerLongueurVraie(const CMobile& mobile, double g) {
    if (!EstApplicable(mobile.particule)) return g;
    return RetenirLongueurVraie(modele.CalculerLongueurVraie(mobile, T, G, g), g);
}
