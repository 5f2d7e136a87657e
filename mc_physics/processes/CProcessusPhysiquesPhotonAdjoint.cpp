/*
 * Builds the tables of four photon and electron processes, proposes steps for an adjoint photon
 * and carries out the adjoint interaction that ends a step. ConstruireTables sets up the
 * processes, then sums their cross sections into two tables per material, whose ratio later scales
 * the bremsstrahlung length and weight. ProposerPas first draws the energy the particle would have
 * before each adjoint process, then chooses the step from those energies and leaves a weight ratio
 * in the object. InteractionAdjointe reads that stored ratio, so it belongs after the proposal for
 * the same particle and before the next one.
 */
#include "mc_physics/processes/CProcessusPhysiquesPhotonAdjoint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "mc_base/CodesProcessus.h"
#include "mc_physics/processes/CProcessusPhysiquesElectronAdjoint.h"
#include "mc_base/GenerateursThreads.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "physics_data/CTableParticules.h"
#include "platform/Ressources.h"

namespace {
constexpr double kGrand = std::numeric_limits<double>::max();

// A missing material or an empty table counts as a zero cross section, and so does a negative or
// NaN value, so the sums in RapportPoids never go down because of a bad entry.
double PremiereTable(const VProcessusPhysique& p, int m, double E) {
    if (m < 0 || m >= p.donneesMateriaux.GetTaille()) return 0.0;
    const CTableMC& t = p.donneesMateriaux.GetPremiereTable(m);
    if (t.GetDimension() < 1) return 0.0;
    bool hors = false;
    const double v = t.Valeur(E, hors);
    return v > 0 ? v : 0.0;
}

// Forward macroscopic cross section (1/mm) as the transport reads it.
double SectionPourPas(const VProcessusPhysique& p, double E, int m) {
    return E >= p.seuilProduit ? p.SectionEfficaceDepuisProduit(E, m) : p.SectionEfficace(E, m);
}

// Unlike PremiereTable, this needs two points and keeps the sign; RapportSections deals with
// values that are not positive.
double ValeurTable(const CVecteurDeTables& v, int m, double E) {
    if (m < 0 || m >= v.GetTaille()) return 0.0;
    const CTableMC& t = v.GetTable(m);
    if (t.GetDimension() < 2) return 0.0;
    bool hors = false;
    return t.Valeur(E, hors);
}
}  // namespace

CProcessusPhysiquesPhotonAdjoint::CProcessusPhysiquesPhotonAdjoint() { Initialiser(); }

void CProcessusPhysiquesPhotonAdjoint::Initialiser() {
    tableParticules = nullptr;
    listeElements = nullptr;
    listeMateriaux = nullptr;
    jeuElectrons = nullptr;
    energieMin = 1e-2;
    energieMax = 1e3;
    rapportPoids = 1;
    limiteMoteur = 0;
    longueurBremsstrahlung = longueurCompton = 1e30;
    pasFinal = 0;
    energieBremsstrahlung = energieCompton = 0;
    coupuresElectron = coupuresPhoton = nullptr;
    premierPasDansVolume = true;
    volForce = false;
    trace = nullptr;
    poidsAnnules = 0;
    erreur.clear();
}

// An early refusal leaves both cross-section tables empty and the processes untouched.
bool CProcessusPhysiquesPhotonAdjoint::ConstruireTables(double Emin, double Emax) {
    erreur.clear();
    sectionsAdjointes.Vider();
    sectionsDirectes.Vider();
    if (!tableParticules || !listeMateriaux) {
        erreur = Texte(83001);
        return false;
    }
    // The negated comparisons also refuse NaN energies.
    if (!(Emin >= 1e-2) || !(Emax > Emin)) {
        erreur = Texte(83008);
        return false;
    }
    energieMin = Emin;
    energieMax = Emax;
    const CParticule* photon = &tableParticules->photon;
    VProcessusPhysique* processus[4] = {&bremsstrahlung, &compton, &photoElectrique,
                                        &materialisation};
    for (VProcessusPhysique* p : processus) {
        p->tableParticules = tableParticules;
        p->listeMateriaux = listeMateriaux;
        p->trace = trace;
    }
    bremsstrahlung.listeElements = listeElements;
    bremsstrahlung.coupuresPhoton = coupuresPhoton;
    bremsstrahlung.adjoint = true;
    bremsstrahlung.tablesProduction = true;
    bremsstrahlung.energieMin = Emin;
    bremsstrahlung.energieMax = Emax;
    compton.adjoint = true;
    compton.energieMin = Emin;
    compton.energieMax = Emax;
    photoElectrique.adjoint = false;
    materialisation.adjoint = true;
    // Each section writes its own slot of ok, in the order of processus. The sections end with an
    // implicit barrier, so the four builds are finished before their cross sections are read
    // below.
    bool ok[4] = {false, false, false, false};
#pragma omp parallel sections num_threads(4)
    {
#pragma omp section
        ok[0] = bremsstrahlung.ConstruireTables(&tableParticules->electron);
#pragma omp section
        ok[1] = compton.ConstruireTables(photon);
#pragma omp section
        ok[2] = photoElectrique.ConstruireTables(photon);
#pragma omp section
        ok[3] = materialisation.ConstruireTables(photon);
    }
    ConstruireTablesSectionsEfficaces(Emin, Emax);
    std::string raisons[4];
    for (const std::string& r : bremsstrahlung.GetErreurs())
        raisons[0] += (raisons[0].empty() ? "" : "; ") + r;
    // Pair production has no reason to fetch: its failure is reported by name alone.
    raisons[1] = compton.GetErreur();
    raisons[2] = photoElectrique.GetErreur();
    for (int i = 0; i < 4; ++i) {
        if (ok[i]) continue;
        erreur += erreur.empty() ? Texte(83006) + " " : std::string("\n");
        erreur += processus[i]->nomCourt;
        if (!raisons[i].empty()) erreur += ": " + raisons[i];
    }
    // A failed process adds at least its introductory text, so an empty message means that all
    // four succeeded.
    return erreur.empty();
}

void CProcessusPhysiquesPhotonAdjoint::ConstruireTablesSectionsEfficaces(double Emin, double Emax) {
    sectionsAdjointes.Vider();
    sectionsDirectes.Vider();
    // The bounds are inclusive: an Emax of 100 MeV gives 50 points and 1000 MeV gives 60.
    const int n = Emax <= 10 ? 40 : Emax <= 100 ? 50 : 60;
    const int N = listeMateriaux ? listeMateriaux->GetTaille() : 0;
    for (int i = 0; i < N; ++i) {
        CMateriau* m = listeMateriaux->GetMateriau(i);
        const int d = m ? listeMateriaux->IndiceDe(m) : -1;
        CTableMC A, B;
        // Material 0 and materials without computed quantities still get a pair of empty tables,
        // appended below, so that a table's position stays equal to the material's index.
        // RapportSections then finds 0 and answers 1.
        if (i > 0 && d >= 0 && m->grandeursCalculees) {
            A.InitialiserGrilleLog(n - 1, Emin, Emax);
            B.InitialiserGrilleLog(n - 1, Emin, Emax);
            A.SetMateriau(m, i);
            B.SetMateriau(m, i);
            const double coupure = bremsstrahlung.Coupure(i);
            for (int k = 0; k < n; ++k) {
                const double E = A.GetEnergie(k);
                A.SetValeur(k,
                            SectionPourPas(compton, E, i) + SectionPourPas(photoElectrique, E, i));
                // Taken just under the grid energy, so that at the last point it stays strictly
                // below the Emax passed as upper bound, even with rounding in the grid.
                const double Ep = 0.9999999 * E;
                // A process without adjoint data answers -1: it adds nothing.
                const double c =
                    std::max(compton.SectionEfficacePartielle(d, Ep, true, Emin, Emax), 0.0);
                const double p = std::max(
                    photoElectrique.SectionEfficacePartielle(d, Ep, true, Emin, Emax), 0.0);
                const double b = std::max(
                    bremsstrahlung.SectionEfficacePartielle(d, Ep, false, coupure, Emax), 0.0);
                B.SetValeur(k, c + p + b);
            }
            A.CalculerSpline();
            B.CalculerSpline();
        }
        sectionsDirectes.Ajouter(A);
        sectionsAdjointes.Ajouter(B);
    }
}

void CProcessusPhysiquesPhotonAdjoint::ReinitialiserLongueursInteraction() {
    bremsstrahlung.ReinitialiserPas();
    compton.ReinitialiserLongueurInteraction();
    photoElectrique.ReinitialiserLongueurInteraction();
    materialisation.ReinitialiserLongueurInteraction();
}

// The random number is drawn before the material is checked, so a material without tables uses one
// as well.
double CProcessusPhysiquesPhotonAdjoint::TirerEnergieBremsstrahlung(double E, int m) const {
    const double u = TirageUniforme();
    const auto& v = bremsstrahlung.tablesPhotonProduit;
    if (m < 0 || m >= static_cast<int>(v.size()) ||
        !TablesAdjointesPresentes(bremsstrahlung.modele.energiesAdjointes, &v[m]))
        return 0.0;
    // The electron cannot have had less energy than the photon it emitted, so a lower interpolated
    // value is raised to E.
    return std::max(
        TirerDistributionAdjointe(bremsstrahlung.modele.energiesAdjointes, v[m], E, u, true), E);
}

// Inverts the backscattering relation 1/E' = 1/E + 2/mc^2. For E = 0.2 MeV, 5 - 3.914 = 1.086 and
// the highest energy is 0.921 MeV; for E = 0.3 MeV the difference is negative and there is no
// bound.
double CProcessusPhysiquesPhotonAdjoint::EnergieComptonMax(double E) const {
    const double inverse = 1.0 / E - 2.0 / compton.constantes.masseElectronMeV;
    return inverse > 0 ? 1.0 / inverse : kGrand;
}

double CProcessusPhysiquesPhotonAdjoint::TirerEnergieCompton(double E, int m) const {
    const double u = TirageUniforme();
    const auto& v = compton.tablesAdjointes;
    if (!(E > 0) || m < 0 || m >= static_cast<int>(v.size()) ||
        !TablesAdjointesPresentes(compton.modele.energiesAdjointes, &v[m]))
        return 0.0;
    // The tables hold the energy given to the electron: the photon came from E plus that
    // transfer, which the kinematics bounds (the interpolation between grid energies may not).
    const double transfert =
        TirerDistributionAdjointe(compton.modele.energiesAdjointes, v[m], E, u);
    return std::min(E + std::max(transfert, 0.0), EnergieComptonMax(E));
}

double CProcessusPhysiquesPhotonAdjoint::RapportSections(int m, double E) const {
    const double A = ValeurTable(sectionsDirectes, m, E), B = ValeurTable(sectionsAdjointes, m, E);
    return A > 0 && B > 0 ? A / B : 1.0;
}

bool CProcessusPhysiquesPhotonAdjoint::ProposerPas(CMobile& mobile, double s, double& pas) {
    const double E = mobile.energieCinetique;
    const int m = mobile.indiceMateriau;
    // Both energies are drawn before the step is chosen: a zero takes its process out of the
    // competition, and RapportPoids reads them afterwards.
    energieBremsstrahlung = TirerEnergieBremsstrahlung(E, m);
    energieCompton = TirerEnergieCompton(E, m);
    limiteMoteur = pas;
    if (volForce && mobile.premierPas) {
        const double L = LongueurLibreDirecte(mobile);
        // Set after the call, which may have written the code of a forward process: the forced
        // step ends without interaction.
        mobile.processus = PROCESSUS_TRANSPORT;
        pas = TirageUniforme() * L;
    } else {
        mobile.facteurPoidsInteraction = 1;
        // Starting from the largest double makes the engine's limit win, and the transport code be
        // written, when no process proposes a length. Starting from the engine's limit would leave
        // the old code in place.
        pas = kGrand;
        ProposerPasDiscrets(mobile, s, pas);
        if (pas > limiteMoteur) {
            pas = limiteMoteur;
            mobile.processus = PROCESSUS_TRANSPORT;
        }
        // The ratio depends on the code, so it is computed once the engine's limit has been
        // compared.
        rapportPoids = RapportPoids(mobile);
    }
    pasFinal = pas;
    // The process that ended the step draws its next length here; the one that lost is left alone.
    switch (mobile.processus) {
        case PROCESSUS_BREMSSTRAHLUNG: bremsstrahlung.TirerLongueursInteraction(); break;
        case PROCESSUS_COMPTON: compton.TirerLongueursInteraction(); break;
        case PROCESSUS_PHOTOELECTRIQUE: photoElectrique.TirerLongueursInteraction(); break;
        default: break;
    }
    return true;
}

void CProcessusPhysiquesPhotonAdjoint::ProposerPasDiscrets(CMobile& mobile, double s, double& pas) {
    const double E = mobile.energieCinetique;
    const int m = mobile.indiceMateriau;
    const bool f = mobile.processusPrecedent != PROCESSUS_AUCUN;
    longueurBremsstrahlung = 1e30;
    if (energieBremsstrahlung > 0) {
        // A ratio of 2 halves the length: 100 mm becomes 50 mm. RapportPoids multiplies the weight
        // by the same ratio, so the two places must change together.
        const double L = bremsstrahlung.LongueurInteraction(E, m, s, f) / RapportSections(m, E);
        longueurBremsstrahlung = L;
        if (pas > L && L > 0) {
            pas = L;
            mobile.processus = PROCESSUS_BREMSSTRAHLUNG;
            mobile.energieAdjointeBremsstrahlung = energieBremsstrahlung;
        }
    }
    longueurCompton = 1e30;
    if (energieCompton > 0) {
        // The cross section is read at the energy before the scattering, not at E, since the
        // forward event took place there.
        const double L = compton.LongueurInteraction(energieCompton, m, s, f);
        longueurCompton = L;
        if (pas > L && L > 0) {
            pas = L;
            mobile.processus = PROCESSUS_COMPTON;
            mobile.energieAdjointeCompton = energieCompton;
        }
    }
}

double CProcessusPhysiquesPhotonAdjoint::LongueurLibreDirecte(CMobile& mobile) {
    const double E = mobile.energieCinetique;
    const int m = mobile.indiceMateriau;
    // With the boundary at 10 mm and lengths of 12, 4 and 7 mm in the order below, Compton wins
    // with 4 mm; a draw of 0.25 in ProposerPas then gives a 1 mm step. When the boundary is
    // nearest, the code is unchanged and no process is reset.
    double L = mobile.distanceFrontiere;
    VProcessusPhysique* dernier = nullptr;
    struct Candidat {
        VProcessusPhysique* p;
        int code;
    };
    for (const Candidat& c : {Candidat{&materialisation, PROCESSUS_MATERIALISATION},
                              Candidat{&compton, PROCESSUS_COMPTON},
                              Candidat{&photoElectrique, PROCESSUS_PHOTOELECTRIQUE}}) {
        const double l = c.p->LongueurInteraction(E, m, 0, true);
        if (l < L) {
            L = l;
            mobile.processus = c.code;
            dernier = c.p;
        }
    }
    if (dernier) dernier->ReinitialiserLongueurInteraction();
    return L;
}

double CProcessusPhysiquesPhotonAdjoint::RapportPoids(const CMobile& mobile) const {
    const double E = mobile.energieCinetique;
    const int m = mobile.indiceMateriau;
    switch (mobile.processus) {
        case PROCESSUS_BREMSSTRAHLUNG: {
            const double g = RapportSections(m, E);
            double h = energieBremsstrahlung / E;
            if (E >= 0.1) return g / h;
            // Below 0.1 MeV the energy ratio h is damped to 100 E^2 h, or 10 E h when energieMax
            // is at most 10 MeV. Both factors are 1 at 0.1 MeV, so the weight joins the branch
            // above without a jump. For E = 0.05 and an electron of 0.5 MeV, h = 10 becomes 2.5 or
            // 5; the floor of 1 keeps the weight from exceeding g.
            const double k = energieMax > 10 ? 1 - 100 * E * E : 1 - 10 * E;
            h -= h * k;
            return g / std::max(h, 1.0);
        }
        case PROCESSUS_COMPTON: {
            const double Eb = energieCompton;
            // The numerator takes bremsstrahlung at the electron's drawn energy and Compton at the
            // photon's; the denominator takes the three photon processes at the photon's drawn
            // energy.
            const double A = PremiereTable(bremsstrahlung, m, energieBremsstrahlung) +
                             PremiereTable(compton, m, Eb);
            const double D = PremiereTable(compton, m, Eb) + PremiereTable(photoElectrique, m, Eb) +
                             PremiereTable(materialisation, m, Eb);
            if (D > 0) return A / D;
            // Without a denominator the ratio is deliberately not finite, which the weight
            // correction counts in poidsAnnules.
            return A > 0 ? std::numeric_limits<double>::infinity()
                         : std::numeric_limits<double>::quiet_NaN();
        }
        default: return 1.0;
    }
}

bool CProcessusPhysiquesPhotonAdjoint::InteractionAdjointe(CMobile& mobile, double& energie,
                                                           Vecteur& direction, bool& secondaireCree,
                                                           CMobile& secondaire, double& poids) {
    poids = CorrigerPoidsAdjoint(poids, rapportPoids, poidsAnnules);
    // Also true for a NaN weight. The caller's weight has already been replaced, but energy and
    // direction are untouched.
    if (!(poids > 0)) return false;
    switch (mobile.processus) {
        case PROCESSUS_BREMSSTRAHLUNG:
            return bremsstrahlung.MettreAJourPrimaire(mobile, energie, direction, secondaireCree,
                                                      secondaire, poids);
        case PROCESSUS_COMPTON:
            return compton.MettreAJourPrimaire(mobile, energie, direction, secondaireCree,
                                               secondaire, poids);
        default: return false;
    }
}
