#include "mc_physics/processes/CProcessusPhysiquesHadronDirect.h"

#include <algorithm>
#include <limits>

#include "foundation/Formatage.h"
#include "mc_base/CodesProcessus.h"
#include "mc_physics/processes/VProcessusPhysiquesLeptonDirect.h"
#include "mc_base/VListingPhysique.h"
#include "mc_base/GenerateursThreads.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "physics_data/CParticule.h"
#include "foundation/CDVecteur.h"

namespace {

// A length with its unit, as the run trace writes lengths.
std::string LongueurListing(double mm) {
    std::string s;
    FormaterLongueur(mm, s, FORMAT_FIXE, 12, 5);
    return Latin1VersUtf8(s);
}

}  // namespace

CProcessusPhysiquesHadronDirect::CProcessusPhysiquesHadronDirect() {
    ionisation.tablesPerte = &tablesPerte;
    Initialiser();
}

void CProcessusPhysiquesHadronDirect::Initialiser() {
    codeParticule = 0;
    particule = nullptr;
    tableParticules = nullptr;
    pointeurInutilise = nullptr;
    listeElements = nullptr;
    listeMateriaux = nullptr;
    limiteMoteur = longueurIonisation = longueurDiffusion = longueurVraieDiffusion = pasFinal = 0;
    tablesIonisationConstruites = false;
    coupuresElectron = coupuresProton = nullptr;
    premierPasDansVolume = true;
    nombrePasVolume = 0;
    trace = nullptr;
    discret = true;
}

bool CProcessusPhysiquesHadronDirect::ConstruireTables() {
    if (!CodeAccepte(codeParticule) || !particule || !listeMateriaux) return false;
    ionisation.tableParticules = tableParticules;
    ionisation.listeMateriaux = listeMateriaux;
    ionisation.coupures = coupuresProton;
    ionisation.trace = trace;
    parcoursIonisation.Oublier();
    tablesIonisationConstruites = ionisation.ConstruireTables(particule);
    bool resultat = tablesIonisationConstruites;
    if (resultat) {
        diffusion.tableParticules = tableParticules;
        diffusion.listeMateriaux = listeMateriaux;
        diffusion.coupuresElectron = coupuresElectron;
        diffusion.coupuresProton = coupuresProton;
        diffusion.tablesIonisationConstruites = tablesIonisationConstruites;
        diffusion.ionisation = &ionisation;
        diffusion.trace = trace;
        resultat = diffusion.ConstruireTables(particule);
        // The scattering's step limit reads the ranges through the same keeper.
        if (resultat) diffusion.modele.SetTablesParcours(&parcoursIonisation);
    }
    // The loss tables of the run's own hadron (an alpha loses energy as an alpha).
    tablesPerte.Vider();
    for (int i = 0; i < listeMateriaux->GetTaille(); ++i) {
        CMateriau* m = listeMateriaux->GetMateriau(i);
        CTableauxPerteEnergie t;
        t.SetMateriau(m, i);
        t.perte = ionisation.TablePerteEnergie(particule, m, false);
        t.parcours = ionisation.ConstruireTableParcours(&t.perte, m);
        t.energieParcours = ionisation.ConstruireTableParcoursInverse(&t.parcours, m);
        tablesPerte.Ajouter(t);
    }
    // The ranges read the tables just filled.
    parcoursIonisation.Oublier();
    return resultat;
}

void CProcessusPhysiquesHadronDirect::ReinitialiserLongueursInteraction() {
    ionisation.ReinitialiserLongueurInteraction();
}

bool CProcessusPhysiquesHadronDirect::ProposerPas(CMobile& mobile, double s, double& pas) {
    longueurIonisation =
        ionisation.LongueurInteraction(mobile.energieCinetique, mobile.indiceMateriau, s, true);
    // A range step function with a final range of 0.1 mm: without it a proton crosses its whole
    // range in one step, with no straggling and its whole energy left at the end point.
    const double Rp = VProcessusPhysiquesLeptonDirect::LimiteParcours(
        parcoursIonisation.GetParcours(mobile.energieCinetique, mobile.indiceMateriau),
        kParcoursFinal);
    // The step starts from the boundary's distance: where only a free distance is known and the
    // step may reach it, the boundary is searched for first.
    if (mobile.frontiereDifferee && !(std::min(longueurIonisation, Rp) < pas)) {
        mobile.frontiereDifferee->Resoudre(mobile);
        pas = mobile.distanceFrontiere;
    }
    limiteMoteur = pas;
    discret = true;
    if (pas > longueurIonisation) {
        pas = longueurIonisation;
        mobile.processus = PROCESSUS_IONISATION_HADRON;
    }
    if (pas > Rp) {
        pas = Rp;
        mobile.processus = PROCESSUS_IONISATION_HADRON;
        discret = false;
    }
    // The scattering limits the true length and converts it: the step returned is geometric.
    diffusion.premierPasDansVolume = premierPasDansVolume;
    diffusion.nombrePasVolume = nombrePasVolume;
    diffusion.T = pas;
    const double G = diffusion.ProposerPas(mobile);
    const double T = diffusion.T;
    longueurDiffusion = G;
    longueurVraieDiffusion = T;
    if (G > 0) {
        if (pas > T) mobile.processus = PROCESSUS_DIFFUSION_MULTIPLE;
        pas = G;
    }
    nombrePasVolume = diffusion.nombrePasVolume;
    // A step the ionisation ends uses up the lengths drawn for it: the next proposal draws a new
    // number and does not count this step against it. Drawn here, the new number lost this step's
    // lengths at the next proposal, and about every second interaction was followed by a void step.
    if (discret && (mobile.processus == PROCESSUS_IONISATION_HADRON ||
                    mobile.processus == PROCESSUS_FIN_IONISATION_HADRON))
        ionisation.longueursInteractionRestantes = -1;
    pasFinal = pas;
    if (trace && trace->ListingDetaille()) {
        EcrireListing(trace, "\nLongueur du pas direct (e-) : \n");
        EcrireListing(trace, "l = %s - ", LongueurListing(pasFinal).c_str());
        EcrireListing(trace, "geom = %s - ", LongueurListing(limiteMoteur).c_str());
        EcrireListing(trace, "ioni = %s - ", LongueurListing(longueurIonisation).c_str());
        EcrireListing(trace, "msc = %s ", LongueurListing(longueurDiffusion).c_str());
        EcrireListing(trace, "(geom = %s et ", LongueurListing(longueurDiffusion).c_str());
        EcrireListing(trace, "lim = %s)", LongueurListing(longueurVraieDiffusion).c_str());
        EcrireListing(trace, "\n");
    }
    return true;
}

bool CProcessusPhysiquesHadronDirect::PerteContinueDEnergie(CMobile& mobile, double t,
                                                            double& depot) {
    depot = 0.0;
    const int m = mobile.indiceMateriau;
    const double E = mobile.energieCinetique;
    // The listing's calls are not inlined (variadic): tested here, on every step.
    if (trace) {
        EcrireListing(trace, "\nPerteContinueDEnergie\n");
        EcrireListing(trace, "l = %e mm\n", t);
    }
    if (!CHadronDiffusionMultiple::EstApplicable(mobile.particule) || !mobile.materiau || m <= 0 ||
        m >= tablesPerte.GetTaille() ||
        tablesPerte.tableaux[static_cast<size_t>(m)].perte.GetDimension() < 2)
        return false;
    const double R = parcoursIonisation.GetParcours(E, m);
    // A mean loss t dE/dx above 1 % of E is taken from the range curve: dE/dx is not looked up
    // when its lower bound already puts the loss there, which is tried for steps of more than
    // 0.5 % of the range (dE/dx is near E / R).
    const CTableMC& perte = tablesPerte.tableaux[static_cast<size_t>(m)].perte;
    const bool parParcours = !trace && t > 0.005 * R && t * perte.Minorant(E) > 0.01 * E;
    double L = 0;
    if (!parParcours) {
        bool hors = false;
        const double D = perte.Valeur(E, hors);
        L = t * D;
        if (trace) {
            EcrireListing(trace, "dEdx = %e MeV/mm\n", D);
            EcrireListing(trace, "deltaEMoyen = %e MeV\n", L);
        }
    }
    if (t >= R || mobile.processus == PROCESSUS_FIN_IONISATION_HADRON) {
        depot = E;
        return true;
    }
    if (parParcours || L > 0.01 * E) L = parcoursIonisation.EnergieEntreParcours(R - t, R, m);
    if (t < 1e-9 || E < 1e-3) return false;
    const double tcut = ionisation.TransfertMaxCoupe(mobile.particule, m, E);
    depot = ionisation.FluctuerPerte(mobile.particule, mobile.materiau, E, tcut, t, L);
    depot = std::min(depot, E);
    // The drawn loss stands, however small (the slow-ion model's Poisson count is 0 now and then):
    // only a failed draw takes the mean. Raising the losses below 1 keV to the mean made a 100 MeV
    // proton's 1 um steps lose a third more than dE/dx on average, and raising the zero draws
    // made the 0.3 MeV steps of 1 % of the energy lose 3 % more.
    if (!(depot >= 0)) depot = L;
    if (trace) EcrireListing(trace, "nouvelleEnergieDeposee = %e MeV\n\n", depot);
    return true;
}

bool CProcessusPhysiquesHadronDirect::Interagir(CMobile& mobile, double& energie,
                                                Vecteur& direction, CPileSecondaires& pile) {
    if (mobile.processus != PROCESSUS_IONISATION_HADRON &&
        mobile.processus != PROCESSUS_FIN_IONISATION_HADRON)
        return false;
    if (!discret) return true;  // a step limited by the range ends without interaction
    // The draw against the cross section at the step's end; a draw at or below its lower bound
    // accepts without the look-up (the next proposal then looks it up if the energy stays).
    const double E = mobile.energieCinetique;
    const int m = mobile.indiceMateriau;
    const double tir = TirageUniforme() * ionisation.sectionEfficaceCourante;
    if (!(tir <= ionisation.MinorantSectionEfficace(E, m)) &&
        tir > ionisation.SectionEfficacePourRejet(E, m))
        return true;
    return ionisation.Interagir(mobile, energie, direction, pile);
}
