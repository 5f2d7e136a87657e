// Ionisation of electrons (Moller) and positrons (Bhabha): restricted stopping power with the
// Berger-Seltzer formula and the Sternheimer density correction, delta-ray cross sections
// above a cut, sampling of the knock-on electron, and the cumulative adjoint cross sections.
// Energies in MeV, cross sections per electron in m2, per volume in 1/m, stopping powers in
// MeV/mm. The owning process sets the particle table and material list before use.
#pragma once

#include <vector>

#include "foundation/CConstantes.h"
#include "foundation/Vecteur.h"
#include "mc_physics/tables/CTableMC.h"

class CListeMateriaux;
class CMateriau;
class CMobile;
class CParticule;
class CTableParticules;

class CModeleElectronIonisation {
public:
    CModeleElectronIonisation();
    virtual ~CModeleElectronIonisation() = default;

    bool Initialiser(const CParticule* p);
    double PerteEnergieRestreinte(const CParticule* p, CMateriau* m, double T,
                                  double coupure) const;
    double SectionEfficaceParElectron(const CParticule* p, double T, double coupure,
                                      double tmax) const;
    double SectionEfficaceParVolume(const CParticule* p, CMateriau* m, double T, double coupure,
                                    double tmax) const;
    double SectionEfficace(const CParticule* p, CMateriau* m, double T, double coupure,
                           double tmax) const;
    double EnergieMaxTransferee(const CParticule* p, double T) const;
    double TirerEnergieDelta(const CMobile& mobile, CMateriau* m, double coupure,
                             double tmax) const;
    Vecteur TirerDirectionDelta(const CMobile& mobile, double delta) const;
    // New primary energy and direction in the outputs, knock-on electron in the secondary.
    bool Interagir(const CMobile& mobile, double coupure, double tmax, double& energie,
                   Vecteur& direction, CMobile& secondaire) const;
    double SectionEfficaceDifferentielle(const CParticule* p, CMateriau* m, double E, double T,
                                         double emax) const;
    // Adjoint cumulative tables on a log grid of energies from emin to emax. Transfers below
    // the material's cut (coupure, MeV) are the continuous loss's: the scattered-projectile
    // tables start at the larger of emin and the cut.
    void ConstruireTablesAdjointes(const CParticule* p, CMateriau* m, double emin, double emax,
                                   double coupure = 0.0);
    void ConstruireTableProjectileDiffuse(CTableMC& table, const CParticule* p, CMateriau* m,
                                          double ea, double emin, double emax) const;
    void ConstruireTableSecondaireProduit(CTableMC& table, const CParticule* p, CMateriau* m,
                                          double ea, double emin, double emax) const;

    CConstantes constantes;
    CTableParticules* tableParticules;
    CListeMateriaux* listeMateriaux;
    double deuxLn10;
    bool tablesProjectileDiffuse;
    bool tablesSecondaireProduit;
    CTableMC totalSecondaireProduit;
    CTableMC totalProjectileDiffuse;
    CVecteurDeTables tablesSecondaire;
    CVecteurDeTables tablesProjectile;
    std::vector<double> energiesAdjointes;

private:
    static bool EstElectronOuPositron(const CParticule* p);
    void Lier(CTableMC& table, CMateriau* m) const;
};
