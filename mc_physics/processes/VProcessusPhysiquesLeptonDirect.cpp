#include "mc_physics/processes/VProcessusPhysiquesLeptonDirect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/CDVecteur.h"
#include "mc_base/CodesProcessus.h"
#include "mc_base/GenerateursThreads.h"
#include "mc_base/VListingPhysique.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"

namespace {
constexpr double kGrand = std::numeric_limits<double>::max();
}

VProcessusPhysiquesLeptonDirect::VProcessusPhysiquesLeptonDirect() {
    ionisation.tablesPerte = &tablesPerte;
    bremsstrahlung.tablesPerte = &tablesPerte;
    InitialiserCommun();
}

void VProcessusPhysiquesLeptonDirect::InitialiserCommun() {
    tableParticules = nullptr;
    listeElements = nullptr;
    listeMateriaux = nullptr;
    numeroMateriauMonde = 0;
    limiteMoteur = longueurIonisation = longueurBremsstrahlung = 0;
    resultatDiffusion = longueurVraieDiffusion = longueurGeometriqueDiffusion = 0;
    tablesIonisationConstruites = false;
    coupuresElectron = coupuresPhoton = nullptr;
    premierPasDansVolume = true;
    nombrePasVolume = 0;
    optionBremsstrahlung = false;
    interrupteurDiffusion = interrupteurIonisation = interrupteurBremsstrahlung = true;
    trace = nullptr;
    parcoursIonisation.Oublier();
}

bool VProcessusPhysiquesLeptonDirect::ConstruireIonisationEtDiffusion(
    const CParticule* p, const CDVecteur* coupuresPositron) {
    ionisation.tableParticules = tableParticules;
    ionisation.listeMateriaux = listeMateriaux;
    ionisation.coupuresElectron = coupuresElectron;
    ionisation.coupuresPositron = coupuresPositron;
    ionisation.trace = trace;
    parcoursIonisation.Oublier();
    tablesIonisationConstruites = ionisation.ConstruireTables(p);
    diffusion.tableParticules = tableParticules;
    diffusion.listeMateriaux = listeMateriaux;
    diffusion.coupuresElectron = coupuresElectron;
    diffusion.coupuresPositron = coupuresPositron;
    diffusion.tablesIonisationConstruites = tablesIonisationConstruites;
    diffusion.ionisation = &ionisation;
    diffusion.trace = trace;
    const bool msc = diffusion.ConstruireTables(p);
    return tablesIonisationConstruites && msc;
}

bool VProcessusPhysiquesLeptonDirect::ConstruireBremsstrahlung(const CParticule* p) {
    bremsstrahlung.tableParticules = tableParticules;
    bremsstrahlung.listeElements = listeElements;
    bremsstrahlung.listeMateriaux = listeMateriaux;
    bremsstrahlung.coupuresPhoton = coupuresPhoton;
    bremsstrahlung.optionBremsstrahlung = optionBremsstrahlung;
    bremsstrahlung.trace = trace;
    return bremsstrahlung.ConstruireTables(p);
}

void VProcessusPhysiquesLeptonDirect::ConstruireTablesPerte(const CParticule* p) {
    RemplirTablesPerte(tablesPerte, ionisation, bremsstrahlung, listeMateriaux, p, false);
    // The ranges read the tables just filled; the scattering reads them through the same keeper.
    parcoursIonisation.Oublier();
    diffusion.modele.sourceParcours = &parcoursIonisation;
}

void VProcessusPhysiquesLeptonDirect::RemplirTablesPerte(CVecteurDeTableauxPerteEnergie& tables,
                                                         VProcessusPhysique& ionisation,
                                                         VProcessusPhysique& bremsstrahlung,
                                                         CListeMateriaux* liste,
                                                         const CParticule* p, bool sansMonde) {
    tables.Vider();
    const int n = liste ? liste->GetTaille() : 0;
    for (int i = 0; i < n; ++i) {
        CMateriau* m = liste->GetMateriau(i);
        CTableauxPerteEnergie t;
        if (sansMonde && (i == 0 || !m || !(m->densite > 0))) {
            tables.Ajouter(t);
            continue;
        }
        t.SetMateriau(m, i);
        CTableMC* sorties[2][3] = {{&t.perte, &t.parcours, &t.energieParcours},
                                   {&t.perteTotale, &t.parcoursTotal, &t.energieParcoursTotal}};
        for (int totale = 0; totale < 2; ++totale) {
            const CTableMC A = ionisation.TablePerteEnergie(p, m, totale == 1);
            const CTableMC B = bremsstrahlung.TablePerteEnergie(p, m, totale == 1);
            const int k = A.GetDimension();
            if (k < 2) continue;
            CTableMC& somme = *sorties[totale][0];
            somme.InitialiserGrilleLog(k - 1, A.GetEnergie(0), A.GetEnergie(k - 1));
            somme.SetMateriau(m, i);
            for (int j = 0; j < k; ++j)
                somme.SetValeur(j, A.GetValeur(j) + (j < B.GetDimension() ? B.GetValeur(j) : 0.0));
            somme.CalculerSpline();
            *sorties[totale][1] = ionisation.ConstruireTableParcours(&somme, m);
            *sorties[totale][2] = ionisation.ConstruireTableParcoursInverse(sorties[totale][1], m);
        }
        tables.Ajouter(t);
    }
}

double VProcessusPhysiquesLeptonDirect::LimiteParcours(double R, double r) {
    return R > r ? 0.2 * R + 0.8 * r * (2.0 - r / R) : R;
}

void VProcessusPhysiquesLeptonDirect::ProposerPasDiffusionMultiple(CMobile& mobile, double& pas) {
    LimiterParDiffusion(diffusion, premierPasDansVolume, nombrePasVolume, interrupteurDiffusion,
                        mobile, pas, resultatDiffusion, longueurVraieDiffusion,
                        longueurGeometriqueDiffusion);
}

void VProcessusPhysiquesLeptonDirect::LimiterParDiffusion(CDiffusionMultiple& diffusion,
                                                          bool premierPas, int& nombrePas,
                                                          bool interrupteur, CMobile& mobile,
                                                          double& pas, double& resultat,
                                                          double& vraie, double& geometrique) {
    diffusion.premierPasDansVolume = premierPas;
    diffusion.nombrePasVolume = nombrePas;
    diffusion.T = pas;
    const double G = diffusion.ProposerPas(mobile);
    const double T = diffusion.T;
    resultat = G;
    vraie = T;
    geometrique = G;
    if (G > 0 && interrupteur) {
        if (pas > T) mobile.processus = PROCESSUS_DIFFUSION_MULTIPLE;
        if (pas > G) pas = G;
    }
    nombrePas = diffusion.nombrePasVolume;
    // A step short of the distance that is known free needs no boundary; any other, the search.
    if (mobile.frontiereDifferee && !(pas < mobile.distanceFrontiere))
        mobile.frontiereDifferee->Resoudre(mobile);
    if (pas > mobile.distanceFrontiere) {
        pas = mobile.distanceFrontiere;
        mobile.processus = PROCESSUS_TRANSPORT;
    }
}

bool VProcessusPhysiquesLeptonDirect::InteragirAvecRejet(VProcessusPhysique& processus,
                                                         CMobile& mobile, double& energie,
                                                         Vecteur& direction,
                                                         CPileSecondaires& pile) {
    const double s =
        processus.SectionEfficacePourRejet(mobile.energieCinetique, mobile.indiceMateriau);
    if (!(s > 0)) return true;
    if (TirageUniforme() * processus.sectionEfficaceCourante > s) return true;
    return processus.Interagir(mobile, energie, direction, pile);
}

bool VProcessusPhysiquesLeptonDirect::TesterFinDeplacement(VGeometrieDiffusion* geometrie,
                                                           CIntersectionDiffusion& intersection,
                                                           CMobile& mobile, const CDPoint&,
                                                           double longueur) const {
    ReglesFinDeplacement regles;
    regles.numeroMateriauMonde = numeroMateriauMonde;
    regles.tolerance = ToleranceFinDeplacement();
    return CModeleDiffusionMultiple::TesterFinDeplacement(geometrie, intersection, mobile, longueur,
                                                          regles);
}

bool VProcessusPhysiquesLeptonDirect::PerteContinueDEnergie(VGeometrieDiffusion* geometrie,
                                                            CMobile& mobile, double& g, double& t,
                                                            double& depot) {
    depot = 0.0;
    const double E = mobile.energieCinetique;
    const int m = mobile.indiceMateriau;
    mobile.directionCorde = mobile.direction;
    // The listing's calls are not inlined (variadic): tested here, on every step.
    if (trace) {
        EcrireListing(trace, "\nPerteContinueDEnergie\n");
        EcrireListing(trace, "l = %e mm\n", t);
    }
    if (!CDiffusionMultiple::EstApplicable(mobile.particule) || !mobile.materiau || m <= 0 ||
        m >= tablesPerte.GetTaille() ||
        tablesPerte.tableaux[static_cast<size_t>(m)].perte.GetDimension() < 2 || E < 1e-3)
        return false;
    // A discrete interaction whose last mean free paths were all but used by the previous step
    // (a step cut by the scattering just short of it) comes after a vanishing step: nothing is
    // lost on the way, and the history goes on.
    const int code = mobile.processus;
    if (t < 1e-9 && (code == PROCESSUS_IONISATION_ELECTRON || code == PROCESSUS_BREMSSTRAHLUNG ||
                     code == PROCESSUS_ANNIHILATION))
        return true;
    if (t < 1e-9) return false;
    const double R = parcoursIonisation.GetParcours(E, m);
    if (t >= R || EstFinDeParcours(mobile)) {
        FinDeParcours(mobile);
        depot = E;
        return true;
    }
    bool hors = false;
    const double D = tablesPerte.tableaux[static_cast<size_t>(m)].perte.Valeur(E, hors);
    auto perteMoyenne = [&](double longueur) {
        double L = longueur * D;
        if (L > 0.01 * E || hors) {
            const double parCourbe = parcoursIonisation.EnergieEntreParcours(R - longueur, R, m);
            if (parCourbe > 0) L = parCourbe;
        }
        return L;
    };
    const double t0 = t, L0 = perteMoyenne(t);
    const CParticule* type = mobile.particule;
    const double tcut =
        std::min(ionisation.Coupure(type, m), ionisation.modele.EnergieMaxTransferee(type, E));
    // The deposit of the step's true length t, with its fluctuations.
    auto deposer = [&] {
        const double perte = t == t0 ? L0 : perteMoyenne(t);
        depot = std::min(
            ionisation.fluctuations.CalculFluctuations(type, mobile.materiau, E, tcut, t, perte),
            E);
        if (depot < 1e-6) depot = perte;
        if (trace) EcrireListing(trace, "nouvelleEnergieDeposee = %e MeV\n\n", depot);
        return true;
    };
    if (mobile.materiau->densite > 1e-15 && mobile.processusPrecedent != PROCESSUS_AUCUN &&
        R > t + 1e-15) {
        CModeleDiffusionMultiple& modele = diffusion.modele;
        const Vecteur d0 = mobile.direction;
        CDPoint P(mobile.position.x + g * d0.x, mobile.position.y + g * d0.y,
                  mobile.position.z + g * d0.z);
        const double cosTheta = modele.TirerCosinusTheta(mobile, t, E - L0);
        const double sinTheta = std::sqrt(std::max(0.0, (1 - cosTheta) * (1 + cosTheta)));
        const double phi = 2 * M_PI * TirageUniforme();
        Vecteur d(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
        d.RotationUz(d0);
        d.Normaliser();
        mobile.direction = d;
        const double r = modele.TirerDeplacement(g, t);
        bool deplace = false;
        double longueurCorde = 0;  // of the chord to the moved end, when moved
        if (r > 0) {
            const double psi = CModeleDiffusionMultiple::TirerAzimutDeplacement(phi);
            Vecteur dep(r * std::cos(psi), r * std::sin(psi), 0.0);
            dep.RotationUz(d0);
            // The end is moved within the volume only: a move cut at a surface would draw the
            // track into whatever lies beside its path, and not away from it.
            const double garde =
                CModeleDiffusionMultiple::LimiterDeplacement(geometrie, mobile, P, dep);
            if (garde > 0) {
                dep = dep * (garde / r);
                P = CDPoint(P.x + dep.x, P.y + dep.y, P.z + dep.z);
                Vecteur corde(P.x - mobile.position.x, P.y - mobile.position.y,
                              P.z - mobile.position.z);
                // The length kept for the step's geometric length.
                longueurCorde = corde.Normaliser();
                mobile.directionCorde = corde;
                deplace = true;
            }
        }
        if (deplace && mobile.processus != PROCESSUS_TRANSPORT && g < mobile.distanceFrontiere) {
            // A step that ends short of the boundary ahead keeps its moved end: the straight path
            // to the step's end is clear, and the move stays on this side of every surface. The
            // chord to the moved end is not searched: a chord cut where it meets a surface would
            // enter whatever lies beside the path, and never leave, which crowds the tracks into
            // small volumes.
            const double gEtape = g;
            g = longueurCorde;
            t = diffusion.CalculerLongueurVraie(mobile, gEtape);
            return deposer();
        }
        // The boundary test runs along the chord to the displaced end point.
        double corde =
            deplace ? longueurCorde
                    : Vecteur(P.x - mobile.position.x, P.y - mobile.position.y,
                              P.z - mobile.position.z)
                          .Norme();
        mobile.directionRecherche = mobile.directionCorde;
        CIntersectionDiffusion intersection;
        bool accepte = TesterFinDeplacement(geometrie, intersection, mobile, P, corde);
        if (!accepte && r > 0) {
            // Near a boundary the displacement is dropped: the straight path, which the
            // navigation found clear up to the step's end, keeps the step and its deflection.
            mobile.processus = code;
            P = CDPoint(mobile.position.x + g * d0.x, mobile.position.y + g * d0.y,
                        mobile.position.z + g * d0.z);
            corde = g;
            mobile.directionCorde = mobile.directionRecherche = d0;
            accepte = TesterFinDeplacement(geometrie, intersection, mobile, P, corde);
        }
        if (!accepte) {
            // The step is void: the particle keeps the direction along which the boundary
            // ahead was searched, so that its next, straight, step still meets it.
            mobile.direction = mobile.directionCorde = mobile.directionRecherche = d0;
            t = g = 0.0;
            return false;
        }
        // The true length is that of the step's geometric length g, or of the part of it done
        // when the chord meets a boundary first; the displacement adds no path (its chord is
        // longer than g, and read as a geometric length it would give a longer true length).
        const double gEtape = g;
        double fraction = 1.0;
        g = corde;
        if (intersection.composant) {
            mobile.composant = intersection.composant;
            if (mobile.processus == PROCESSUS_TRANSPORT || intersection.distance <= g) {
                if (corde > 0) fraction = std::min(1.0, intersection.distance / corde);
                g = intersection.distance;
                mobile.surFrontiere = 1;
            }
        }
        t = diffusion.CalculerLongueurVraie(mobile, fraction * gEtape);
    } else if (mobile.processus == PROCESSUS_TRANSPORT || g >= mobile.distanceFrontiere) {
        g = mobile.distanceFrontiere;
        t = diffusion.CalculerLongueurVraie(mobile, g);
        mobile.surFrontiere = 1;
    }
    return deposer();
}
