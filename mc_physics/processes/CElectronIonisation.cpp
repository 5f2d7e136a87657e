#include "mc_physics/processes/CElectronIonisation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/CDVecteur.h"
#include "mc_base/CodesProcessus.h"
#include "mc_base/GenerateursThreads.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "physics_data/CParticule.h"

namespace {
constexpr double kGrand = std::numeric_limits<double>::max();
}

CElectronIonisation::CElectronIonisation() { Initialiser(); }

void CElectronIonisation::Initialiser() {
    VProcessusPhysique::Initialiser();
    nom = L"Electron_Ionisation";
    nomCourt = "Electron_Ionisation";
    codeProcessus = PROCESSUS_IONISATION_ELECTRON;
    coupuresElectron = nullptr;
    coupuresPositron = nullptr;
    tablesProjectileAdjointes = false;
    vecteursSecondaire.clear();
    tablesSecondaire.Vider();
    vecteursProjectile.clear();
    tablesProjectile.Vider();
}

bool CElectronIonisation::EstApplicable(const CParticule* p) const {
    return p && (p->GetCodePDG() == 11 || p->GetCodePDG() == -11);
}

int CElectronIonisation::IndiceMateriau(CMateriau* m) const {
    return listeMateriaux ? listeMateriaux->IndiceDe(m) : -1;
}

double CElectronIonisation::Coupure(const CParticule* p, int indice) const {
    const CDVecteur* v = (p && p->GetCodePDG() == -11) ? coupuresPositron : coupuresElectron;
    if (!v || v->Dimension() == 0) return kGrand;
    return v->GetValeur(indice);
}

CTableMC CElectronIonisation::TablePerteEnergie(const CParticule* p, CMateriau* m,
                                                bool nonRestreint) {
    CTableMC t;
    if (!EstApplicable(p) || !m) return t;
    t.InitialiserGrilleLog(nombreBins, energieMin, energieMax);
    const int indice = IndiceMateriau(m);
    t.SetMateriau(m, indice);
    const double coupure = nonRestreint ? kGrand : Coupure(p, indice);
    for (int i = 0; i < t.GetDimension(); ++i) {
        const double s = modele.PerteEnergieRestreinte(p, m, t.GetEnergie(i), coupure);
        t.SetValeur(i, s > 0 ? s : 0.0);
    }
    return t;
}

CTableMC CElectronIonisation::TableSectionEfficaceBrute(const CParticule* p, CMateriau* m) {
    CTableMC t;
    if (!EstApplicable(p) || !m) return t;
    const int indice = IndiceMateriau(m);
    const double coupure = Coupure(p, indice);
    const double e0 = std::max(energieMin, 2.0 * coupure);
    if (!(e0 < energieMax)) {
        // No delta ray above the cut below the upper bound: a grid of zeros.
        t.InitialiserGrilleLog(1, energieMin, energieMax);
        t.SetMateriau(m, indice);
        return t;
    }
    t.InitialiserGrilleLog(nombreBins, e0, energieMax);
    t.SetMateriau(m, indice);
    const bool premierNul = !(energieMin > 2.0 * coupure);
    for (int i = premierNul ? 1 : 0; i < t.GetDimension(); ++i) {
        const double s =
            modele.SectionEfficaceParVolume(p, m, t.GetEnergie(i), coupure, energieMax);
        t.SetValeur(i, s > 0 ? s / 1000.0 : 0.0);
    }
    return t;
}

CTableMC CElectronIonisation::TableSectionEfficace(const CParticule* p, CMateriau* m) {
    CTableMC t;
    if (!EstApplicable(p) || !m) return t;
    const int indice = IndiceMateriau(m);
    const double coupure = Coupure(p, indice);
    const double e0 = std::max(energieMin, 2.0 * coupure);
    if (!(e0 < energieMax)) {
        t.InitialiserGrilleLog(1, energieMin, energieMax);
        t.SetMateriau(m, indice);
        return t;
    }
    t.InitialiserGrilleLog(nombreBins, e0, energieMax);
    t.SetMateriau(m, indice);
    const bool premierNul = !(energieMin > 2.0 * coupure);
    for (int i = premierNul ? 1 : 0; i < t.GetDimension(); ++i)
        t.SetValeur(i, modele.SectionEfficace(p, m, t.GetEnergie(i), coupure, energieMax));
    t.CalculerSpline();
    return t;
}

bool CElectronIonisation::ConstruireTables(const CParticule* p) {
    if (!EstApplicable(p) || !tableParticules || !listeMateriaux) return false;
    modele.tableParticules = tableParticules;
    modele.listeMateriaux = listeMateriaux;
    modele.tablesProjectileDiffuse = tablesProjectileAdjointes;
    if (!modele.Initialiser(p)) return false;
    donneesMateriaux.Vider();
    vecteursSecondaire.clear();
    tablesSecondaire.Vider();
    vecteursProjectile.clear();
    tablesProjectile.Vider();
    const double haut = tablesProjectileAdjointes ? 3.0 * energieMax : energieMax;
    const int n = NombreMateriaux();
    bool complet = true;
    for (int i = 0; i < n; ++i) {
        CDonneesPhysiques d = ConstruireDonneesMateriau(p, i);
        CMateriau* m = listeMateriaux->GetMateriau(i);
        // Every material of matter needs its cross sections; only the world may go without.
        if (m && m->densite > 0 && d.table2.GetDimension() < 2) complet = false;
        donneesMateriaux.Ajouter(d);
        if (adjoint && p->GetCodePDG() != -11 && i != 0 && m && m->tablesTransport) {
            const double c = Coupure(p, i);
            modele.ConstruireTablesAdjointes(p, m, energieMin, haut, c < kGrand ? c : 0.0);
            tablesSecondaire.Ajouter(modele.totalSecondaireProduit);
            tablesProjectile.Ajouter(modele.totalProjectileDiffuse);
            vecteursSecondaire.push_back(modele.tablesSecondaire);
            vecteursProjectile.push_back(modele.tablesProjectile);
        } else {
            tablesSecondaire.Ajouter(CTableMC());
            tablesProjectile.Ajouter(CTableMC());
            vecteursSecondaire.emplace_back();
            vecteursProjectile.emplace_back();
        }
    }
    ConstruireTableMaximum();
    return complet && DonneesCompletes();
}

bool CElectronIonisation::Interagir(CMobile& mobile, double& energie, Vecteur& direction,
                                    CPileSecondaires& pile) {
    energie = mobile.energieCinetique;
    direction = mobile.direction;
    const double coupure = Coupure(mobile.particule, mobile.indiceMateriau);
    CMobile secondaire;
    const bool ok = modele.Interagir(mobile, coupure, energieMax, energie, direction, secondaire);
    if (!ok) return false;
    if (secondaire.energieCinetique >= 1e-3) pile.push_back(secondaire);
    else mobile.energieDeposee += secondaire.energieCinetique * secondaire.poids;
    if (energie < 1e-9) {
        mobile.energieDeposee += energie * mobile.poids;
        energie = 0.0;
    }
    return true;
}

bool CElectronIonisation::MettreAJourPrimaire(CMobile& mobile, double& energie, Vecteur& direction,
                                              bool&, CMobile&, double) {
    const double T = mobile.energieCinetique;
    const double m = mobile.particule ? mobile.particule->GetMasse() : constantes.masseElectronMeV;
    const double tn = mobile.energieAdjointeIonisation;
    const double p = std::sqrt(T * T + 2.0 * m * T);
    const double P2 = (m + tn) * (m + tn) - m * m;
    const double q2 = (m + tn - T) * (m + tn - T) - m * m;
    const double pl = p > 0 ? (p * p + P2 - q2) / (2.0 * p) : 0.0;
    // A longitudinal part beyond the momentum is not a direction: it becomes the forward one.
    const double pt = std::sqrt(std::max(0.0, P2 - pl * pl));
    const double phi = constantes.deuxPi * TirageUniforme();
    Vecteur d(pt * std::cos(phi), pt * std::sin(phi), pl);
    d.RotationUz(mobile.direction);
    d.Normaliser();
    direction = d;
    energie = tn;
    return true;
}
