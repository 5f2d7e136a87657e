/*
 * Carries photon Compton scattering both ways. ConstruireTables prepares the model, then stores
 * each material's data beside its adjoint tables, which SectionEfficacePartielle later
 * interpolates. Interagir runs the forward collision and passes its products to the stack or to
 * the local deposit, while MettreAJourPrimaire raises an adjoint photon to its earlier energy and
 * turns it by the matching angle.
 */
#include "mc_physics/processes/CPhotonDiffusionCompton.h"

#include <algorithm>
#include <cmath>

#include "mc_base/CodesProcessus.h"
#include "mc_physics/tables/RechercheGrille.h"
#include "mc_base/GenerateursThreads.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"

CPhotonDiffusionCompton::CPhotonDiffusionCompton() { Initialiser(); }

void CPhotonDiffusionCompton::Initialiser() {
    VProcessusPhysique::Initialiser();
    nom = L"Photon_DiffusionCompton";
    nomCourt = "Photon_DiffusionCompton";
    codeProcessus = PROCESSUS_COMPTON;
    energieMin = 1e-4;
    energieMax = 1e5;
    nombreBins = 120;
    seuilProduit = 1.0;
    fluorescence = true;
    auger = true;
    tablesAdjointes.clear();
}

void CPhotonDiffusionCompton::ReglerModele() {
    modele.fluorescence = fluorescence;
    modele.auger = auger;
}

bool CPhotonDiffusionCompton::ConstruireTables(const CParticule* p) {
    if (!PreparerModele(p)) return false;
    donneesMateriaux.Vider();
    tablesAdjointes.clear();
    const double L = energieMin, U = 2.0 * energieMax;
    const int n = NombreMateriaux();
    for (int i = 0; i < n; ++i) {
        donneesMateriaux.Ajouter(ConstruireDonneesMateriau(p, i));
        CMateriau* m = listeMateriaux->GetMateriau(i);
        // Material 0 and materials without the transport flag get an empty entry, so that
        // positions in tablesAdjointes stay equal to material indices.
        if (m && m->tablesTransport && adjoint && i != 0) {
            modele.ConstruireTablesAdjointes(p, m, L, U);
            // The model's own tables are copied at once, because the next material's build goes
            // through the same model member.
            tablesAdjointes.push_back(modele.tablesAdjointes);
        } else {
            tablesAdjointes.emplace_back();
        }
    }
    ConstruireTableMaximum();
    return DonneesCompletes();
}

bool CPhotonDiffusionCompton::Interagir(CMobile& mobile, double& energie, Vecteur& direction,
                                        CPileSecondaires& pile) {
    energie = mobile.energieCinetique;
    direction = mobile.direction;
    CMobile electron;
    // Relaxation products wait in a local stack, so a refused interaction adds nothing to the
    // caller's.
    CPileSecondaires relaxation;
    double depot = 0.0;
    const bool r = modele.Interagir(mobile, energie, direction, electron, relaxation, depot);
    if (!r) return false;
    mobile.energieDeposee += depot * mobile.poids;
    EmpilerOuDeposer(mobile, electron, pile);
    for (const CMobile& s : relaxation) EmpilerOuDeposer(mobile, s, pile);
    return true;
}

bool CPhotonDiffusionCompton::MettreAJourPrimaire(CMobile& mobile, double& energie,
                                                  Vecteur& direction, bool& secondaireCree,
                                                  CMobile&, double) {
    secondaireCree = false;
    // The adjoint photon of energy E goes back to the energy Ea of the photon that scattered
    // down to E; the angle between the two directions is the one of that scattering.
    const double E = mobile.energieCinetique;
    // A drawn energy below the current one is replaced by it, which leaves the photon undeflected
    // with a cosine of 1.
    const double Ea = std::max(mobile.energieAdjointeCompton, E);
    mobile.energieCinetique = Ea;
    double cosTheta = 1.0;
    // Compton relation between the two energies. Going from E = 0.2555 to Ea = 0.511 MeV gives 1 -
    // (2 - 1) = 0, a right angle.
    if (E > 0 && Ea > E) cosTheta = 1.0 - constantes.masseElectronMeV * (1.0 / E - 1.0 / Ea);
    // Energy pairs that no single scattering can join fall outside the cosine's range. For E = 0.1
    // and Ea = 1 MeV the formula gives about -3.6, which becomes -1 and keeps the square root
    // real.
    cosTheta = std::max(-1.0, std::min(1.0, cosTheta));
    const double sinTheta = std::sqrt((1.0 - cosTheta) * (1.0 + cosTheta));
    const double phi = constantes.deuxPi * TirageUniforme();
    Vecteur d(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    // The vector was built around the z axis, so it is rotated onto the photon's direction, then
    // normalised to remove rounding drift.
    d.RotationUz(mobile.direction);
    d.Normaliser();
    energie = Ea;
    direction = d;
    return true;
}

double CPhotonDiffusionCompton::SectionEfficacePartielle(int m, double E, bool avecBorne, double d,
                                                         double e) {
    if (E < energieMin || E > energieMax || d > E) return 0.0;
    if (avecBorne) {
        // Inverse of the highest energy from which a photon can scatter down to E, reached in
        // backscattering. At E = 0.1 MeV it is about 6.09, hence a bound near 0.164 MeV. From half
        // the electron mass upwards it is not positive and kinematics set no bound.
        const double inv = 1.0 / E - 2.0 / constantes.masseElectronMeV;
        if (inv > 0) e = std::min(e, 1.0 / inv);
        if (E >= e) return 0.0;
    }
    const std::vector<double>& grille = modele.energiesAdjointes;
    const int n = static_cast<int>(grille.size());
    if (!avecBorne || n < 2) return 0.0;
    const int i = ChercherIntervalleGrille(grille, E, GRILLE_LOG10_UNIFORME);
    if (m < 0 || m >= static_cast<int>(tablesAdjointes.size())) return 0.0;
    const CVecteurDeTables& tables = tablesAdjointes[m];
    // One table per grid energy; each is read on its own energy-transfer abscissas (the tables
    // do not share the grid's points).
    if (tables.GetTaille() != n || i < 0 || i + 1 >= n) return 0.0;
    auto valeur = [&](const CTableMC& t) {
        const int k = t.GetDimension();
        // The negative value marks an empty table, and the test after both readings turns it into
        // a zero cross section.
        if (k < 1) return -1.0;
        bool hors = false;
        return t.GetValeur(k - 1) + t.Valeur(d, hors);
    };
    double A = valeur(tables.GetTable(i));
    const double W = valeur(tables.GetTable(i + 1));
    if (A < 0 || W < 0) return 0.0;
    const double Ei = grille[i], Ej = grille[i + 1];
    // Linear interpolation in energy between the two neighbouring tables; equal grid energies
    // would divide by zero, so the first table's value is then kept.
    if (Ei != Ej) A = A + (W - A) * (E - Ei) / (Ej - Ei);
    return std::max(A, 0.0) / 1000.0;
}
