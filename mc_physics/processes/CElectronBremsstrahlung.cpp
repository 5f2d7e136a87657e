#include "mc_physics/processes/CElectronBremsstrahlung.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "mc_base/CodesProcessus.h"
#include "mc_physics/tables/RechercheGrille.h"
#include "mc_base/GenerateursThreads.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "physics_data/CParticule.h"
#include "physics_data/CTableParticules.h"
#include "foundation/CDVecteur.h"

namespace {
constexpr double kGrand = std::numeric_limits<double>::max();
constexpr double kEnergiePhotonMin = 0.001;

double DerniereValeur(const CTableMC& t) {
    return t.GetDimension() > 0 ? t.GetValeur(t.GetDimension() - 1) : 0.0;
}

// The values of a table, for a look-up against the adjoint energy grid.
std::vector<double> Valeurs(const CTableMC& t) {
    std::vector<double> v(t.GetDimension());
    for (int i = 0; i < t.GetDimension(); ++i) v[i] = t.GetValeur(i);
    return v;
}
}  // namespace

CElectronBremsstrahlung::CElectronBremsstrahlung() { Initialiser(); }

void CElectronBremsstrahlung::Initialiser() {
    VProcessusPhysique::Initialiser();
    nom = L"Electron_Bremsstrahlung";
    nomCourt = "Electron_Bremsstrahlung";
    codeProcessus = PROCESSUS_BREMSSTRAHLUNG;
    energieMin = 1e-4;
    energieMax = 1e5;
    nombreBins = 120;
    plancherCoupure = 0.001;
    coupuresPhoton = nullptr;
    adjoint = false;
    optionBremsstrahlung = false;
    tablesDiffusion = false;
    tablesProduction = false;
    tablesPhotonProduit.clear();
    tablesElectronDiffuse.clear();
}

bool CElectronBremsstrahlung::EstApplicable(const CParticule* p) const {
    return p && (p->GetCodePDG() == 11 || p->GetCodePDG() == -11);
}

int CElectronBremsstrahlung::IndiceMateriau(CMateriau* m) const {
    return listeMateriaux ? listeMateriaux->IndiceDe(m) : -1;
}

double CElectronBremsstrahlung::Coupure(int indice) const {
    if (!coupuresPhoton || coupuresPhoton->Dimension() == 0) return 0.0;
    return coupuresPhoton->GetValeur(indice);
}

CTableMC CElectronBremsstrahlung::TableSectionEfficace(const CParticule* p, CMateriau* m) {
    CTableMC t;
    if (!EstApplicable(p) || !m) return t;
    t.InitialiserGrilleLog(nombreBins, energieMin, energieMax);
    const int indice = IndiceMateriau(m);
    t.SetMateriau(m, indice);
    const double c = Coupure(indice);
    for (int i = 0; i < t.GetDimension(); ++i)
        t.SetValeur(i, modele.SectionEfficaceElectron(p, m, t.GetEnergie(i), c, energieMax));
    t.CalculerSpline();
    return t;
}

CTableMC CElectronBremsstrahlung::TableSectionEfficaceBrute(const CParticule* p, CMateriau* m) {
    CTableMC t;
    if (!EstApplicable(p) || !m) return t;
    double debut = std::max(energieMin, 0.0);
    if (!(debut < energieMax)) debut = 0.5 * energieMax;
    t.InitialiserGrilleLog(nombreBins, debut, energieMax);
    const int indice = IndiceMateriau(m);
    t.SetMateriau(m, indice);
    const double c = std::max(Coupure(indice), plancherCoupure);
    for (int i = 0; i < t.GetDimension(); ++i)
        t.SetValeur(i, std::max(0.0, modele.SectionEfficaceParVolume(p, m, t.GetEnergie(i), c,
                                                                     energieMax)) /
                           1000.0);
    t.CalculerSpline();
    return t;
}

CTableMC CElectronBremsstrahlung::TablePerteEnergie(const CParticule* p, CMateriau* m,
                                                    bool nonRestreint) {
    CTableMC t;
    if (!EstApplicable(p) || !m) return t;
    t.InitialiserGrilleLog(nombreBins, energieMin, energieMax);
    const int indice = IndiceMateriau(m);
    t.SetMateriau(m, indice);
    const double c = nonRestreint ? kGrand : std::max(Coupure(indice), plancherCoupure);
    for (int i = 0; i < t.GetDimension(); ++i)
        t.SetValeur(i, std::max(0.0, modele.CalculerDEDX(p, m, t.GetEnergie(i), c)));
    return t;
}

bool CElectronBremsstrahlung::ConstruireTables(const CParticule* p) {
    if (!EstApplicable(p) || !tableParticules || !listeMateriaux) return false;
    modele.tableParticules = tableParticules;
    modele.tablesDiffusion = tablesDiffusion;
    modele.tablesProduction = tablesProduction;
    modele.listeMateriaux = listeMateriaux;
    modele.energieMin = energieMin;
    modele.energieMax = energieMax;
    optionBremsstrahlung = false;
    if (!modele.Initialiser(p)) return false;
    donneesMateriaux.Vider();
    tablesPhotonProduit.clear();
    tablesElectronDiffuse.clear();
    const double U = tablesDiffusion ? 2.0 * energieMax : energieMax;
    const int n = NombreMateriaux();
    for (int i = 0; i < n; ++i) {
        donneesMateriaux.Ajouter(ConstruireDonneesMateriau(p, i));
        CMateriau* m = listeMateriaux->GetMateriau(i);
        if (m && m->tablesTransport && p->GetCodePDG() != -11 && adjoint && i != 0) {
            modele.PreparerTablesAdjointes(p, m, energieMin, U,
                                           std::max(Coupure(i), plancherCoupure));
            tablesPhotonProduit.push_back(modele.tablesPhotonProduit);
            tablesElectronDiffuse.push_back(modele.tablesElectronDiffuse);
        } else {
            tablesPhotonProduit.emplace_back();
            tablesElectronDiffuse.emplace_back();
        }
    }
    ConstruireTableMaximum();
    return DonneesCompletes();
}

bool CElectronBremsstrahlung::Interagir(CMobile& mobile, double& energie, Vecteur& direction,
                                        CPileSecondaires& pile) {
    energie = mobile.energieCinetique;
    direction = mobile.direction;
    const double c = std::max(Coupure(mobile.indiceMateriau), plancherCoupure);
    CMobile photon;
    const bool r = modele.TirerSecondaires(mobile, c, energieMax, energie, direction, photon);
    if (r) pile.push_back(photon);
    else if (photon.energieCinetique > 0 && photon.energieCinetique < kEnergiePhotonMin)
        mobile.energieDeposee += photon.energieCinetique * mobile.poids;
    return r;
}

bool CElectronBremsstrahlung::MettreAJourPrimaire(CMobile& mobile, double& energie,
                                                  Vecteur& direction, bool& secondaireCree,
                                                  CMobile& secondaire, double) {
    const double Tp = mobile.energieAdjointeBremsstrahlung;
    const double m =
        tableParticules ? tableParticules->electron.GetMasse() : constantes.masseElectronMeV;
    const double Ep = Tp + m;
    const double pp = std::sqrt(std::max(0.0, Ep * Ep - m * m));
    const double E =
        (mobile.particule ? mobile.particule->GetMasse() : 0.0) + mobile.energieCinetique;
    const double u = TirageUniforme();
    const double w = u < 0.25 ? -std::log(TirageUniforme() * TirageUniforme()) / 0.625
                              : -std::log(TirageUniforme() * TirageUniforme()) / 1.875;
    const double theta = constantes.masseElectronMeV * w / Ep;
    const double phi = constantes.deuxPi * TirageUniforme();
    Vecteur P =
        Vecteur(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)) *
        pp;
    const bool electron = mobile.particule && mobile.particule->GetCodePDG() == 11;
    if (electron) {
        const Vecteur G(0, 0, Ep - E);
        const double t1 = (P - G).Angle(G);
        P = Vecteur(std::sin(t1) * std::cos(phi), std::sin(t1) * std::sin(phi), std::cos(t1)) * pp;
    }
    P.RotationUz(mobile.direction);
    energie = Tp;
    P.Normaliser();
    direction = P;
    if (electron) {
        secondaireCree = false;
        return true;
    }
    secondaire = CMobile();
    secondaire.particule = tableParticules ? &tableParticules->electron : nullptr;
    secondaire.codeOrigine = PROCESSUS_BREMSSTRAHLUNG;
    secondaire.processus = PROCESSUS_AUCUN;
    secondaire.position = mobile.position;
    secondaire.origine = mobile.position;
    secondaire.composant = mobile.composant;
    secondaire.materiau = mobile.materiau;
    secondaire.indiceMateriau = mobile.indiceMateriau;
    secondaire.dansVolumeSensible = mobile.dansVolumeSensible;
    secondaire.adjoint = mobile.adjoint;
    secondaire.generation = 1;
    secondaire.energieCinetique = Tp;
    secondaire.energieInitiale = mobile.energieInitiale;
    secondaire.direction = P;
    energie = mobile.energieCinetique;
    secondaireCree = true;
    return true;
}

double CElectronBremsstrahlung::SectionEfficacePartielle(int indice, double E, bool avecBorne,
                                                         double d, double e) {
    if (E < energieMin || E > energieMax || d > E) return 0.0;
    double f = E;
    if (avecBorne) f = E + d;
    else if (E <= d) return 0.0;
    if (f >= e) return 0.0;
    const std::vector<double>& grille = modele.energiesAdjointes;
    const int n = static_cast<int>(grille.size());
    if (indice < 0 || n < 2) return -1.0;
    const auto& vecteurs = avecBorne ? tablesElectronDiffuse : tablesPhotonProduit;
    if (indice >= static_cast<int>(vecteurs.size())) return -1.0;
    const CVecteurDeTables& tables = vecteurs[indice];
    // Only tables built on this grid are read: one per grid energy.
    if (tables.GetTaille() != n) return -1.0;
    const int i = ChercherIntervalleGrille(grille, E, GRILLE_LOG10_UNIFORME);
    const CTableMC& ti = tables.GetTable(i);
    const CTableMC& tj = tables.GetTable(i + 1);
    double A = DerniereValeur(ti), W = DerniereValeur(tj);
    if (avecBorne) {
        // Their values are read against the grid's energies: each must hold one per grid energy.
        const auto vi = Valeurs(ti), vj = Valeurs(tj);
        if (static_cast<int>(vi.size()) < n || static_cast<int>(vj.size()) < n) return -1.0;
        A += ValeurSurGrille(grille, vi, d, INTERPOLATION_LOGLOG, GRILLE_LOG10_UNIFORME);
        W += ValeurSurGrille(grille, vj, d, INTERPOLATION_LOGLOG, GRILLE_LOG10_UNIFORME);
    }
    const double Ei = grille[i], Ej = grille[i + 1];
    if (Ei != Ej) A = A + (W - A) * (E - Ei) / (Ej - Ei);
    return std::max(A, 0.0) / 1000.0;
}

double CElectronBremsstrahlung::SectionEfficaceTotale(int indice, double E, bool avecBorne) {
    if (avecBorne) return SectionEfficace(E, indice);
    return SectionEfficacePartielle(indice, E, false, Coupure(indice), kGrand);
}
