/*
 * Moves an adjoint electron through matter: it samples the higher energies the particle may jump
 * to, turns them into interaction lengths, keeps the shortest step, adds the continuous energy
 * gain and corrects the statistical weight. ConstruireTables has to succeed first, since the
 * samplers, ranges and stopping powers are read from its tables. ProposerPas leaves the sampled
 * energies, the process code and rapportPoids behind, and InteractionAdjointe uses that code and
 * ratio, so both calls must concern the same particle and the same step.
 * DeplacementDiffusionMultiple leaves the true step length in the scattering model, where it can
 * be read for the gain.
 */
#include "mc_physics/processes/CProcessusPhysiquesElectronAdjoint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/CDataSet.h"
#include "mc_base/CodesProcessus.h"
#include "mc_physics/processes/VProcessusPhysiquesLeptonDirect.h"
#include "mc_base/GenerateursThreads.h"
#include "mc_base/VListingPhysique.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "physics_data/CTableParticules.h"
#include "foundation/CDVecteur.h"
#include "platform/Ressources.h"

namespace {
constexpr double kGrand = std::numeric_limits<double>::max();
constexpr double kEpsilon = 2.220446049250313e-16;

// Value of a spline cross-section table at E, negative values and empty tables 0.
double PremiereTable(const VProcessusPhysique& p, int m, double E) {
    if (m < 0 || m >= p.donneesMateriaux.GetTaille()) return 0.0;
    const CTableMC& t = p.donneesMateriaux.GetPremiereTable(m);
    if (t.GetDimension() < 1) return 0.0;
    bool hors = false;
    const double v = t.Valeur(E, hors);
    // The comparison is false for NaN too, so an undefined table value also counts as no cross
    // section.
    return v > 0 ? v : 0.0;
}

// The adjoint cumulative tables of a material index, or null.
const CVecteurDeTables* Distributions(const std::vector<CVecteurDeTables>& v, int m) {
    // The pointer goes into the process's own vector and holds only until those tables are
    // rebuilt.
    return m >= 0 && m < static_cast<int>(v.size()) ? &v[m] : nullptr;
}
}  // namespace

bool TablesAdjointesPresentes(const std::vector<double>& grille,
                              const CVecteurDeTables* distributions) {
    // Two grid points are the least that TirerDistributionAdjointe can interpolate between, and it
    // indexes the tables by grid position, hence the equal sizes.
    return distributions && grille.size() >= 2 &&
           distributions->GetTaille() == static_cast<int>(grille.size());
}

namespace {}  // namespace

// Finds the interval of Y that holds y, then interpolates X inside it. Y must not decrease along
// the series, because the search is a bisection. A y below the first point extrapolates the first
// interval, so the result can fall under the first X.
double InverserDistribution(const CDataSet& serie, double y) {
    const int n = serie.Dimension();
    if (n == 0) return 0.0;
    if (n == 1) return serie.GetX(0);
    int i;
    if (y < serie.GetY(0)) {
        i = 0;
    } else if (y >= serie.GetY(n - 1)) {
        // Past the top: the last interval that still rises (flat tails are skipped).
        i = 0;
        for (int j = n - 2; j >= 1; --j)
            if (std::fabs(serie.GetY(j) - serie.GetY(j - 1)) > kEpsilon) {
                // With Y = 0, 0.4, 1, 1 and y = 1 this stops at i = 2. Both ends of that interval
                // are equal, so the result is X2, where the curve first reaches its top.
                i = j;
                break;
            }
    } else {
        // Y(bas) <= y < Y(haut) holds at the start, thanks to the two tests above, and after each
        // halving. The loop ends with neighbours, so i + 1 is a valid index.
        int bas = 0, haut = n - 1;
        while (haut - bas > 1) {
            const int milieu = (bas + haut) / 2;
            if (serie.GetY(milieu) <= y) bas = milieu;
            else haut = milieu;
        }
        i = bas;
    }
    const double X0 = serie.GetX(i), X1 = serie.GetX(i + 1);
    const double Y0 = serie.GetY(i), Y1 = serie.GetY(i + 1);
    // A flat interval has no slope to invert; its lower abscissa is returned instead of dividing
    // by zero.
    if (Y0 == Y1) return X0;
    // Logarithms need positive values, so an interval that touches zero is interpolated linearly.
    if (X0 == 0 || X1 == 0 || !(Y0 > 0) || !(Y1 > 0) || !(y > 0))
        return X0 + (X1 - X0) * (y - Y0) / (Y1 - Y0);
    const double l0 = std::log(Y0), l1 = std::log(Y1);
    // Two different but very close ordinates can round to the same logarithm, which would again
    // divide by zero.
    if (l0 == l1) return X0;
    // For X from 0.1 to 1, Y from 0.01 to 1 and y = 0.1, y lies halfway in log Y, so X is halfway
    // in log X: about 0.316.
    return std::exp(std::log(X0) + (std::log(X1) - std::log(X0)) / (l1 - l0) * (std::log(y) - l0));
}

double TirerDistributionAdjointe(const std::vector<double>& grille,
                                 const CVecteurDeTables& distributions, double E, double u,
                                 bool derniere) {
    const int n = static_cast<int>(grille.size());
    if (n < 2 || distributions.GetTaille() != n || !(E > 0)) return 0.0;
    // The index is computed, not searched, so the grid must be evenly spaced in log10. With 5
    // points from 0.001 to 10 the spacing is one decade; E = 0.5 gives floor(2.699) = 2, the
    // interval from 0.1 to 1.
    const double l0 = std::log10(grille[0]), pas = (std::log10(grille[n - 1]) - l0) / (n - 1);
    int k = pas > 0 ? static_cast<int>(std::floor((std::log10(E) - l0) / pas)) : 0;
    // Energies outside the grid use the first or last interval, and the linear formula at the end
    // then extrapolates from it.
    k = std::max(0, std::min(k, n - 2));
    double v[2];
    for (int j = 0; j < 2; ++j) {
        const CDataSet& d = distributions.GetTable(k + j).donnees;
        double haut = 0.0;
        if (d.Dimension() > 0) {
            haut = d.GetY(d.Dimension() - 1);
            if (!derniere)
                for (int i = 0; i < d.Dimension(); ++i) haut = std::max(haut, d.GetY(i));
        }
        // Scaling u by the table's own top means the distributions need not be normalised to 1.
        // Both tables are inverted at the same u, so the two values interpolated below belong to
        // the same quantile.
        v[j] = InverserDistribution(d, u * haut);
    }
    const double g0 = grille[k], g1 = grille[k + 1];
    return g1 != g0 ? v[0] + (v[1] - v[0]) * (E - g0) / (g1 - g0) : v[0];
}

// The ratio is adjoint over forward, so dividing by it restores the forward normalisation: a
// weight of 1 with a ratio of 2 becomes 0.5. The finiteness test catches the infinity and NaN that
// RapportPoids returns when there is no forward cross section.
double CorrigerPoidsAdjoint(double w, double ratio, int64_t& compteurAnnules) {
    if (std::isfinite(ratio) && ratio > 0) return w / ratio;
    ++compteurAnnules;
    return 0.0;
}

// The three processes read the stopping powers from this object's tablesPerte through these
// pointers. They hold an address inside the object, which a member-by-member copy would leave
// aimed at the source.
CProcessusPhysiquesElectronAdjoint::CProcessusPhysiquesElectronAdjoint() {
    ionisation.tablesPerte = &tablesPerte;
    ionisationSecondaire.tablesPerte = &tablesPerte;
    bremsstrahlung.tablesPerte = &tablesPerte;
    Initialiser();
}

// Resets the inputs, the step state and the error text. The particle and material pointers become
// null, so they must be set again before ConstruireTables, which refuses to run without them.
void CProcessusPhysiquesElectronAdjoint::Initialiser() {
    tableParticules = nullptr;
    listeElements = nullptr;
    listeMateriaux = nullptr;
    limiteMoteur = 0;
    // 1e30 stands for a length so long that the interaction does not happen.
    longueurDiscrete = 1e30;
    longueurBremsstrahlung = 1e30;
    resultatDiffusion = longueurVraieDiffusion = longueurGeometriqueDiffusion = 0;
    pasFinal = 0;
    rapportPoids = 1;
    tablesConstruites = false;
    coupuresElectron = coupuresPhoton = nullptr;
    premierPasDansVolume = true;
    nombrePasVolume = 0;
    energieIonisationSecondaire = energieIonisation = energieBremsstrahlung = 1e9;
    trace = nullptr;
    poidsAnnules = 0;
    erreur.clear();
}

bool CProcessusPhysiquesElectronAdjoint::ConstruireTables(double Emin, double Emax) {
    erreur.clear();
    tablesConstruites = false;
    if (!tableParticules || !listeMateriaux) {
        erreur = Texte(83001);
        return false;
    }
    // Written as negations so that a NaN energy is refused as well.
    if (!(Emin >= 1e-3) || !(Emax > Emin)) {
        erreur = Texte(83007);
        return false;
    }
    const CParticule* e = &tableParticules->electron;
    // The sections write to separate entries and flags, and the error text is put together only
    // after both have ended, so neither needs a lock.
    bool ok[2] = {false, false};
    bool diffusionOk = false;
#pragma omp parallel sections num_threads(2)
    {
#pragma omp section
        {
            // Both ionisations, then the multiple scattering, which reads the second's result:
            // one section keeps that order whatever the team does.
            for (CElectronIonisation* p : {&ionisation, &ionisationSecondaire}) {
                p->tableParticules = tableParticules;
                p->listeMateriaux = listeMateriaux;
                p->coupuresElectron = coupuresElectron;
                p->trace = trace;
                p->adjoint = true;
                p->energieMin = Emin;
                p->energieMax = Emax;
                // The one setting that differs between the two ionisations. TirerEnergieIonisation
                // samples from the projectile tables of the first, while the second supplies the
                // forward cross section and the loss tables.
                p->tablesProjectileAdjointes = p == &ionisation;
            }
            ionisation.ConstruireTables(e);
            tablesConstruites = ionisationSecondaire.ConstruireTables(e);
            diffusion.tableParticules = tableParticules;
            diffusion.listeMateriaux = listeMateriaux;
            diffusion.coupuresElectron = coupuresElectron;
            diffusion.tablesIonisationConstruites = tablesConstruites;
            diffusion.ionisation = &ionisation;
            diffusion.trace = trace;
            diffusionOk = diffusion.ConstruireTables(e);
            ok[0] = tablesConstruites && diffusionOk;
        }
#pragma omp section
        {
            bremsstrahlung.tableParticules = tableParticules;
            bremsstrahlung.listeElements = listeElements;
            bremsstrahlung.listeMateriaux = listeMateriaux;
            bremsstrahlung.coupuresPhoton = coupuresPhoton;
            bremsstrahlung.trace = trace;
            bremsstrahlung.adjoint = true;
            bremsstrahlung.tablesDiffusion = true;
            bremsstrahlung.energieMin = Emin;
            bremsstrahlung.energieMax = Emax;
            ok[1] = bremsstrahlung.ConstruireTables(e);
        }
    }
    // Combines results of both sections, so it has to wait until the parallel region has ended.
    ConstruireTablesPerte();
    if (!tablesConstruites) erreur = Texte(83003);
    else if (!diffusionOk) erreur = Texte(83004);
    // An ionisation or scattering failure keeps priority in the message; the bremsstrahlung
    // reasons are reported only when there is no earlier error.
    if (!ok[1]) {
        std::string raison = Texte(83005);
        for (const std::string& r : bremsstrahlung.GetErreurs()) raison += "; " + r;
        if (erreur.empty()) erreur = raison;
    }
    return ok[0] && ok[1];
}

// The sums go into the table that the constructor linked to the processes, so they see the new
// values without another call.
void CProcessusPhysiquesElectronAdjoint::ConstruireTablesPerte() {
    VProcessusPhysiquesLeptonDirect::RemplirTablesPerte(
        tablesPerte, ionisationSecondaire, bremsstrahlung, listeMateriaux,
        tableParticules ? &tableParticules->electron : nullptr, true);
}

void CProcessusPhysiquesElectronAdjoint::ReinitialiserPas() {
    ionisation.ReinitialiserPas();
    ionisationSecondaire.ReinitialiserPas();
    bremsstrahlung.ReinitialiserPas();
    diffusion.ReinitialiserLongueursInteraction();
}

void CProcessusPhysiquesElectronAdjoint::ReinitialiserLongueursInteraction() {
    ionisation.ReinitialiserLongueurInteraction();
    ionisationSecondaire.ReinitialiserLongueurInteraction();
    bremsstrahlung.ReinitialiserPas();
    diffusion.ReinitialiserLongueursInteraction();
}

// The table holds the energy increment, hence the added E, and the maximum stops an extrapolated
// negative increment from lowering the energy. The random number is drawn before the tables are
// checked, so a call uses one number whatever the material.
double CProcessusPhysiquesElectronAdjoint::TirerEnergieBremsstrahlung(double E, int m) const {
    const double u = TirageUniforme();
    const CVecteurDeTables* d = Distributions(bremsstrahlung.tablesElectronDiffuse, m);
    if (!TablesAdjointesPresentes(bremsstrahlung.modele.energiesAdjointes, d)) return 0.0;
    return std::max(
        E + TirerDistributionAdjointe(bremsstrahlung.modele.energiesAdjointes, *d, E, u), E);
}

// Works like the bremsstrahlung sampler, on the projectile tables of the first ionisation. A
// result of 0 tells ProposerPasDiscrets to leave the process out of the step.
double CProcessusPhysiquesElectronAdjoint::TirerEnergieIonisation(double E, int m) const {
    const double u = TirageUniforme();
    const CVecteurDeTables* d = Distributions(ionisation.vecteursProjectile, m);
    if (!TablesAdjointesPresentes(ionisation.modele.energiesAdjointes, d)) return 0.0;
    return std::max(E + TirerDistributionAdjointe(ionisation.modele.energiesAdjointes, *d, E, u),
                    E);
}

// This table gives the final energy itself, not an increment, so E is not added but serves as a
// floor. Without tables the result is therefore E rather than 0.
double CProcessusPhysiquesElectronAdjoint::TirerEnergieIonisationSecondaire(double E, int m) const {
    const double u = TirageUniforme();
    const CVecteurDeTables* d = Distributions(ionisationSecondaire.vecteursSecondaire, m);
    const double v =
        d ? TirerDistributionAdjointe(ionisationSecondaire.modele.energiesAdjointes, *d, E, u)
          : 0.0;
    return std::max(v, E);
}

// The order matters: the energies are sampled first because the interaction lengths are taken at
// them, and the weight ratio comes last because it depends on which process won.
bool CProcessusPhysiquesElectronAdjoint::ProposerPas(CMobile& mobile, double s, double& pas) {
    const double E = mobile.energieCinetique;
    const int m = mobile.indiceMateriau;
    energieIonisationSecondaire = TirerEnergieIonisationSecondaire(E, m);
    energieIonisation = TirerEnergieIonisation(E, m);
    energieBremsstrahlung = TirerEnergieBremsstrahlung(E, m);
    // The engine's limit is only recorded here; the step starts from the largest double so that
    // the first valid length replaces it.
    limiteMoteur = pas;
    pas = kGrand;
    ProposerPasDiscrets(mobile, s, pas);
    // The gain over a step stays within a tenth of the energy.
    const double dR = std::max(ionisation.Parcours(1.1 * E, m) - ionisation.Parcours(E, m), 0.001);
    if (pas > dR) {
        pas = dR;
        // Changing the code cancels the discrete interaction chosen above, since the step now ends
        // before reaching it.
        mobile.processus = PROCESSUS_DIFFUSION_MULTIPLE;
    }
    ProposerPasDiffusionMultiple(mobile, pas);
    rapportPoids = RapportPoids(mobile);
    pasFinal = pas;
    // Tested after scattering has acted on the step. The winner gets new interaction lengths for
    // its next flight, and the two ionisations are redrawn together to stay in step.
    if (mobile.processus == PROCESSUS_IONISATION_ELECTRON) {
        mobile.facteurPoidsInteraction = 1;
        ionisation.TirerLongueursInteraction();
        ionisationSecondaire.TirerLongueursInteraction();
    } else if (mobile.processus == PROCESSUS_BREMSSTRAHLUNG) {
        mobile.facteurPoidsInteraction = 1;
        bremsstrahlung.TirerLongueursInteraction();
    }
    return true;
}

void CProcessusPhysiquesElectronAdjoint::ProposerPasDiscrets(CMobile& mobile, double s,
                                                             double& pas) {
    const int m = mobile.indiceMateriau;
    // False as long as no process has ended a step before, which tells the length calculations
    // that there is no earlier step to account for.
    const bool f = mobile.processusPrecedent != PROCESSUS_AUCUN;
    longueurDiscrete = 1e30;
    // The call is made for its effect on the second ionisation's own state; the returned length is
    // not compared with the step.
    if (energieIonisationSecondaire > 0)
        ionisationSecondaire.LongueurInteraction(energieIonisationSecondaire, m, s, f);
    if (energieIonisation > 0) {
        const double L = ionisation.LongueurInteraction(energieIonisation, m, s, f);
        // Lengths of zero or less are no candidates. With 3 mm here and 2 mm for bremsstrahlung,
        // the step goes from the maximum to 3 and then to 2, and bremsstrahlung takes the process
        // code; equal lengths leave ionisation the winner.
        if (pas > L && L > 0) {
            longueurDiscrete = L;
            pas = L;
            mobile.processus = PROCESSUS_IONISATION_ELECTRON;
            mobile.energieAdjointeIonisation = energieIonisation;
        }
    }
    if (energieBremsstrahlung > 0) {
        const double L = bremsstrahlung.LongueurInteraction(energieBremsstrahlung, m, s, f);
        longueurBremsstrahlung = L;
        if (pas > L && L > 0) {
            pas = L;
            mobile.processus = PROCESSUS_BREMSSTRAHLUNG;
            mobile.energieAdjointeBremsstrahlung = energieBremsstrahlung;
        }
    }
}

void CProcessusPhysiquesElectronAdjoint::ProposerPasDiffusionMultiple(CMobile& mobile,
                                                                      double& pas) {
    VProcessusPhysiquesLeptonDirect::LimiterParDiffusion(
        diffusion, premierPasDansVolume, nombrePasVolume, true, mobile, pas, resultatDiffusion,
        longueurVraieDiffusion, longueurGeometriqueDiffusion);
}

double CProcessusPhysiquesElectronAdjoint::SectionEfficaceDirecte(double E, int m) const {
    return PremiereTable(ionisationSecondaire, m, E) + PremiereTable(bremsstrahlung, m, E);
}

// Both adjoint cross sections are summed whichever process won, each at its own sampled energy.
// With 0.2 + 0.6 against a forward sum of 0.4 the ratio is 2, and CorrigerPoidsAdjoint then halves
// the weight.
double CProcessusPhysiquesElectronAdjoint::RapportPoids(const CMobile& mobile) const {
    const int m = mobile.indiceMateriau;
    const double A = PremiereTable(bremsstrahlung, m, energieBremsstrahlung) +
                     PremiereTable(ionisation, m, energieIonisation);
    const int code = mobile.processus;
    // The forward sum is taken at the energy after the jump, where the forward particle would
    // start; a step without a discrete winner uses the current energy.
    const double Ea = code == PROCESSUS_IONISATION_ELECTRON ? energieIonisation
                      : code == PROCESSUS_BREMSSTRAHLUNG    ? energieBremsstrahlung
                                                            : mobile.energieCinetique;
    const double D = SectionEfficaceDirecte(Ea, m);
    if (D > 0) return A / D;
    // No forward cross section where the interaction leads: no finite ratio.
    return A > 0 ? std::numeric_limits<double>::infinity()
                 : std::numeric_limits<double>::quiet_NaN();
}

double CProcessusPhysiquesElectronAdjoint::GainMoyen(double E, int m, double t) const {
    if (m <= 0 || m >= tablesPerte.GetTaille()) return 0.0;
    const CTableMC& perte = tablesPerte.GetTableaux(m).perte;
    if (perte.GetDimension() < 2) return 0.0;
    const double R = ionisation.Parcours(E, m);
    bool hors = false;
    const double D = perte.Valeur(E, hors);
    // Over at most 5 % of the range the stopping power is treated as constant: with R = 2 mm the
    // limit is 0.1 mm, and 0.05 mm at 0.2 MeV/mm gives 0.01 MeV. An energy outside the table also
    // takes this branch.
    if (t <= 0.05 * R || hors) return D * t;
    // Between the ranges R and R + t, as the forward loss is taken.
    return ionisation.EnergieEntreParcours(R, R + t, m);
}

bool CProcessusPhysiquesElectronAdjoint::GainContinueDEnergie(CMobile& mobile, double t, double& E,
                                                              double& w) {
    if (!CDiffusionMultiple::EstApplicable(mobile.particule) || !(t > 0)) return false;
    EcrireListing(trace, "\nGainContinueDEnergie\n");
    EcrireListing(trace, "l = %e mm\n", t);
    const int m = mobile.indiceMateriau;
    if (!mobile.materiau || m <= 0 || m >= tablesPerte.GetTaille() ||
        tablesPerte.GetTableaux(m).perte.GetDimension() < 2)
        return false;
    const CTableMC& perte = tablesPerte.GetTableaux(m).perte;
    bool hors = false;
    // Read before E changes, because the weight factor at the end needs the stopping power at the
    // start of the step.
    const double D = perte.Valeur(E, hors);
    if (!(D > 0)) return false;
    const double G = GainMoyen(E, m, t);
    const CParticule* type = mobile.particule;
    // The largest transfer is evaluated at E + G, the upper end of the step, where the forward
    // electron would begin its loss.
    const double tcut =
        std::min(ionisation.Coupure(type, m), ionisation.modele.EnergieMaxTransferee(type, E + G));
    const double energieAvant = mobile.energieCinetique;
    // The particle carries the energy after the mean gain only during the fluctuation call. Its
    // own value is put back afterwards, and the new energy leaves through the E argument.
    mobile.energieCinetique = E + G;
    double gain = ionisation.fluctuations.CalculFluctuations(type, mobile.materiau, E, tcut, t, G);
    mobile.energieCinetique = energieAvant;
    // A fluctuation that is not positive and finite falls back on the mean gain, so the adjoint
    // energy does not drop along a step.
    if (!(gain > 0) || !std::isfinite(gain)) gain = G;
    E += gain;
    const double D2 = perte.Valeur(E, hors);
    // Stopping powers of 0.20 before and 0.18 after multiply the weight by 0.9. A zero at the new
    // energy leaves the weight as it is.
    if (D2 > 0) w *= D2 / D;
    return true;
}

bool CProcessusPhysiquesElectronAdjoint::DeplacementDiffusionMultiple(
    VGeometrieDiffusion* geometrie, CMobile& mobile, double& g, CDPoint& P, Vecteur& d,
    bool& change) {
    change = false;
    // Diffuser may change g, and both the shortening test and the true length need the proposed
    // value.
    const double g0 = g;
    if (!diffusion.Diffuser(geometrie, mobile, P, d, g)) return false;
    // The step runs along the chord the model chose (displaced when it displaced the step) and
    // ends on the boundary the chord met, never beyond it in another medium.
    const Vecteur& corde = mobile.directionCorde;
    // Must be measured before P is overwritten just below, since it uses the end point chosen by
    // the model.
    const double longueurCorde =
        Vecteur(P.x - mobile.position.x, P.y - mobile.position.y, P.z - mobile.position.z).Norme();
    P = CDPoint(mobile.position.x + corde.x * g, mobile.position.y + corde.y * g,
                mobile.position.z + corde.z * g);
    if (std::fabs(g - g0) > 1e-9) change = true;
    // The true length is that of the step's geometric length g0, or of the part of it done when
    // the chord meets a boundary first: the displacement adds no path. The chord's length g is
    // kept with it, so that the gain over g reads this true length back, converted once.
    const double fraction = longueurCorde > 0 && g < longueurCorde ? g / longueurCorde : 1.0;
    const double t =
        fraction < 1.0 ? diffusion.CalculerLongueurVraie(mobile, fraction * g0) : diffusion.T;
    diffusion.T = t;
    diffusion.G = g;
    mobile.direction = d;
    return true;
}

bool CProcessusPhysiquesElectronAdjoint::InteractionAdjointe(CMobile& mobile, double& energie,
                                                             Vecteur& direction,
                                                             bool& secondaireCree,
                                                             CMobile& secondaire, double& poids) {
    if (!mobile.materiau) return false;
    // Uses the ratio stored by the last ProposerPas. The weight is divided before the process code
    // is examined, so this call belongs to a step won by ionisation or bremsstrahlung.
    poids = CorrigerPoidsAdjoint(poids, rapportPoids, poidsAnnules);
    // A cancelled weight stops here, before any secondary is made; the caller sees false and a
    // weight of 0.
    if (!(poids > 0)) return false;
    switch (mobile.processus) {
        case PROCESSUS_IONISATION_ELECTRON:
            return ionisation.MettreAJourPrimaire(mobile, energie, direction, secondaireCree,
                                                  secondaire, poids);
        case PROCESSUS_BREMSSTRAHLUNG:
            return bremsstrahlung.MettreAJourPrimaire(mobile, energie, direction, secondaireCree,
                                                      secondaire, poids);
        default: return false;
    }
}
