/*
 * Runs the adjoint electron and photon sets behind the interface that the physics list calls. A
 * build checks the request, prepares the electron set, then links the photon set to it when
 * photons are wanted. During transport the particle code picks the set; continuous gain and
 * multiple-scattering displacement exist for electrons alone. An interaction may create one
 * secondary, which is given the updated weight before it joins the stack.
 */
#include "mc_physics/processes/CProcessusPhysiquesAdjoints.h"

#include <algorithm>

#include "physics_data/CParticule.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {
int Code(const CMobile& mobile) { return mobile.particule ? mobile.particule->GetCodePDG() : 0; }
}  // namespace

CProcessusPhysiquesAdjoints::CProcessusPhysiquesAdjoints()
    : tablesElectrons(false), tablesPhotons(false) {}

void CProcessusPhysiquesAdjoints::PreparerDossiers(const std::string& dossier) {
    // The photon set has a bremsstrahlung process of its own, separate from the electron set's, so
    // both must be pointed at the folder.
    OrienterDossiersDonnees(dossier, photons.compton, photons.photoElectrique,
                            {&electrons.bremsstrahlung, &photons.bremsstrahlung});
}

bool CProcessusPhysiquesAdjoints::ConstruireTables(const Contexte& c, double Emin, double Emax,
                                                   bool avecElectrons, bool avecPhotons) {
    erreur_.clear();
    // Both flags drop before any check, so a refused build does not leave those of an earlier one
    // standing. If only the photon build fails, tablesElectrons stays true.
    tablesElectrons = tablesPhotons = false;
    if (!avecElectrons && !avecPhotons) {
        erreur_ = Texte(83000);
        return false;
    }
    if (!c.listeMateriaux || !c.tableParticules) {
        erreur_ = Texte(83001);
        return false;
    }
    const double basElectrons = std::max(Emin, 1e-3), basPhotons = std::max(Emin, 1e-2);
    // Written as negated comparisons so that a NaN Emax is refused too. With Emin = 0.001 and Emax
    // = 0.005 MeV, electrons alone pass, but asking for photons fails because their range starts
    // at 0.01.
    if (!(Emax > basElectrons) || (avecPhotons && !(Emax > basPhotons))) {
        erreur_ = Format(Texte(83002).c_str(), Emax, avecPhotons ? basPhotons : basElectrons);
        return false;
    }
    PreparerDossiers(c.dossierDonnees ? *c.dossierDonnees : std::string());
    electrons.tableParticules = c.tableParticules;
    electrons.listeElements = c.listeElements;
    electrons.listeMateriaux = c.listeMateriaux;
    electrons.coupuresElectron = c.coupuresElectron;
    electrons.coupuresPhoton = c.coupuresPhoton;
    electrons.trace = c.trace;
    // Adjoint photons turn into adjoint electrons: the electron tables come first in any case.
    if (!electrons.ConstruireTables(basElectrons, Emax)) {
        erreur_ = electrons.GetErreur();
        return false;
    }
    tablesElectrons = true;
    if (!avecPhotons) return true;
    photons.tableParticules = c.tableParticules;
    photons.listeElements = c.listeElements;
    photons.listeMateriaux = c.listeMateriaux;
    photons.coupuresElectron = c.coupuresElectron;
    photons.coupuresPhoton = c.coupuresPhoton;
    photons.trace = c.trace;
    // The photon set keeps a pointer to the electron set of this same object, whose tables were
    // completed just above.
    photons.jeuElectrons = &electrons;
    tablesPhotons = photons.ConstruireTables(basPhotons, Emax);
    if (!tablesPhotons) erreur_ = photons.GetErreur();
    return tablesPhotons;
}

void CProcessusPhysiquesAdjoints::ReinitialiserLongueursInteraction(int code) {
    if (code == 11) electrons.ReinitialiserPas();
    else if (code == 22) photons.ReinitialiserLongueursInteraction();
}

void CProcessusPhysiquesAdjoints::ReinitialiserToutesLongueursInteraction() {
    electrons.ReinitialiserPas();
    photons.ReinitialiserLongueursInteraction();
}

bool CProcessusPhysiquesAdjoints::ProposerPas(CMobile& mobile, double s, double& pas, bool premier,
                                              int& nombre) {
    const int code = Code(mobile);
    // Until a displacement says otherwise, the step runs along the direction.
    mobile.directionCorde = mobile.direction;
    if (code == 11) {
        electrons.premierPasDansVolume = premier;
        electrons.nombrePasVolume = nombre;
        return electrons.ProposerPas(mobile, s, pas);
    }
    if (code == 22) {
        photons.premierPasDansVolume = premier;
        return photons.ProposerPas(mobile, s, pas);
    }
    return true;
}

bool CProcessusPhysiquesAdjoints::GainContinueDEnergie(CMobile& mobile, double s, double& energie,
                                                       double& poids) {
    if (Code(mobile) != 11) return false;
    // The step s is geometric; the gain is computed over the true path, so the conversion has to
    // come first.
    const double t = electrons.diffusion.CalculerLongueurVraie(mobile, s);
    return electrons.GainContinueDEnergie(mobile, t, energie, poids);
}

bool CProcessusPhysiquesAdjoints::DeplacementDiffusionMultiple(VGeometrieDiffusion* geometrie,
                                                               CMobile& mobile, double& pas,
                                                               CDPoint& fin, Vecteur& direction,
                                                               bool& change) {
    if (Code(mobile) != 11) return false;
    return electrons.DeplacementDiffusionMultiple(geometrie, mobile, pas, fin, direction, change);
}

bool CProcessusPhysiquesAdjoints::InteractionAdjointe(CMobile& mobile, double& energie,
                                                      Vecteur& direction, CPileSecondaires& pile,
                                                      double& poids) {
    const int code = Code(mobile);
    bool cree = false;
    CMobile secondaire;
    bool ok = false;
    if (code == 11)
        ok = electrons.InteractionAdjointe(mobile, energie, direction, cree, secondaire, poids);
    else if (code == 22)
        ok = photons.InteractionAdjointe(mobile, energie, direction, cree, secondaire, poids);
    else return false;
    if (ok && cree) {
        // The weight is copied after the interaction, which receives poids by reference: if it
        // goes from 1 to 0.5, the secondary carries 0.5. Nothing is pushed when the interaction
        // fails or creates no particle.
        secondaire.poids = poids;
        pile.push_back(secondaire);
    }
    return ok;
}
