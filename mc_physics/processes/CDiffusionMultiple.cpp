#include "mc_physics/processes/CDiffusionMultiple.h"

#include "mc_physics/processes/CElectronIonisation.h"
#include "mc_base/CMobile.h"

bool CDiffusionMultiple::PreparerModele() {
    modele.listeMateriaux = listeMateriaux;
    modele.tablesIonisationConstruites = tablesIonisationConstruites;
    modele.sourceParcours = ionisation;
    modele.trace = trace;
    return modele.Initialiser();
}

void CDiffusionMultiple::TerminerTables(const CParticule* p) {
    modele.ConstruireTablesSection(p, energieMin, energieMax);
}

double CDiffusionMultiple::SectionParVolume(const CParticule* p, CMateriau* m, double E) {
    return modele.SectionEfficaceVolumique(p, m, E);
}

double CDiffusionMultiple::SectionParMateriau(const CParticule* p, CMateriau* m, double E) {
    return modele.SectionEfficaceMateriau(p, m, E);
}

void CDiffusionMultiple::ReinitialiserLongueursInteraction() { modele.Initialiser(); }

double CDiffusionMultiple::ProposerPas(const CMobile& mobile) {
    if (!EstApplicable(mobile.particule)) return G;
    modele.premierPasDansVolume = premierPasDansVolume;
    modele.nombrePasVolume = nombrePasVolume;
    longueurProposee = T;
    T = modele.LimiterPas(mobile, T);
    G = modele.CalculerLongueurGeometrique(mobile, T);
    nombrePasVolume = modele.nombrePasVolume;
    return G;
}

double CDiffusionMultiple::CalculerLongueurVraie(const CMobile& mobile, double g) {
    return RetenirLongueurVraie(modele.CalculerLongueurVraie(mobile, T, G, g), g);
}

bool CDiffusionMultiple::Diffuser(VGeometrieDiffusion* geometrie, CMobile& mobile, CDPoint& P,
                                  Vecteur& d, double& g) {
    CalculerLongueurVraie(mobile, g);
    return modele.Diffuser(geometrie, mobile, T, g, P, d);
}
