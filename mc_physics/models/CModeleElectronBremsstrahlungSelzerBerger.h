// Seltzer-Berger bremsstrahlung of electrons and positrons from the tabulated scaled cross
// sections (beta^2 / Z^2) k dsigma/dk of each element (Bdd_nuc/Brem_SB/brZ): restricted
// radiative stopping power, cross section above a photon cut, and the forward final state.
//
// Element tables are indexed by Z truncated and clamped to 1..100 at loading and at every
// look-up (elements above 100 read the table of Z = 100). A missing or malformed table fails
// Initialiser, the refused files listed once in GetErreurs (no message box: the caller reports
// them through its run's failure message). Photon-energy sampling is a bounded rejection: a
// sample that exhausts its trials gives no photon and is counted.
//
// Energies MeV, lengths mm, densities of the material (atoms and electrons per m3).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CConstantes.h"
#include "foundation/CDataSet2D.h"
#include "foundation/Vecteur.h"
#include "mc_physics/tables/CTableMC.h"
#include "mc_base/CMobile.h"

class CElement;
class CListeMateriaux;
class CMateriau;
class CParticule;
class CTableParticules;

class CModeleElectronBremsstrahlungSelzerBerger {
public:
    enum { Z_MAX = 100, ESSAIS_MAX = 10000 };

    CModeleElectronBremsstrahlungSelzerBerger();
    virtual ~CModeleElectronBremsstrahlungSelzerBerger() = default;

    // Table slot of an element's Z: truncated, clamped to 1..100.
    static int IndiceZ(double Z);

    // Sets the particle and loads the tables still missing for the materials of the list from
    // the installation's Bdd_nuc/Brem_SB; false when any table could not be loaded.
    bool Initialiser(const CParticule* p);
    bool Initialiser(const CParticule* p, const std::string& dossier);
    // "<text 34005> <path>: <reason>" per refused file of the last Initialiser.
    const std::vector<std::string>& GetErreurs() const { return erreurs_; }
    bool TableChargee(int Z) const { return tables_[IndiceZ(Z)] != nullptr; }

    void DefinirElementCourant(const CElement* e);
    double CalculerDEDX(const CParticule* p, CMateriau* m, double T, double coupure);
    double SectionEfficaceParVolume(const CParticule* p, CMateriau* m, double T, double coupure,
                                    double emax);
    double SectionEfficaceElectron(const CParticule* p, CMateriau* m, double T, double coupure,
                                   double emax);
    double DeriveeSectionEfficace(const CParticule* p, CMateriau* m, double T, double k, double,
                                  double emax, bool fenetre);
    int ChoisirElement(CMateriau* m, double coupure, double emax);
    // Sampled photon energy; 0 when no photon can be emitted or the trials ran out.
    double TirerEnergiePhoton(double T, CMateriau* m, double coupure, double emax);
    Vecteur TirerDirectionPhoton(const CMobile& mobile);
    Vecteur TirerDirectionDipolaire(double T, const Vecteur& direction);
    bool TirerSecondaires(const CMobile& mobile, double coupure, double emax, double& energie,
                          Vecteur& direction, CMobile& secondaire);

    // Adjoint cumulative tables of one material over the log10 grid from L to U; the scattered
    // electron's tables start at the photon cut (at L when the cut is lower).
    void PreparerTablesAdjointes(const CParticule* p, CMateriau* m, double L, double U,
                                 double coupure = 0.0);
    // Cumulative cross section (1/m) against photon energy for a scattered electron of energy a.
    void TableCumuleeDiffusion(CTableMC& table, const CParticule* p, CMateriau* m, double a,
                               double b, double c);
    // Cumulative cross section (1/m) against primary energy for a produced photon of energy a.
    void TableCumuleeProduction(CTableMC& table, const CParticule* p, CMateriau* m, double a,
                                double, double b);

    // Scaled table value of element Z at (x, ln T).
    double ValeurTable(int Z, double x, double y) const;

    // Samples that ran out of trials, and trials drawn, since construction.
    long echantillonsEchoues = 0;
    long essais = 0;
    long echantillons = 0;
    // Table values above the majorant met during sampling.
    long violationsMajorant = 0;

    // Folder of the brZ files; empty: the installation's Bdd_nuc/Brem_SB.
    std::string dossierTables;
    CTableParticules* tableParticules = nullptr;
    CListeMateriaux* listeMateriaux = nullptr;
    double energieMin = 1e-4;
    double energieMax = 1e5;
    bool tablesDiffusion = false;
    bool tablesProduction = false;
    std::vector<double> sommesElements;
    CTableMC grilleAdjointe;
    CVecteurDeTables tablesPhotonProduit;
    CVecteurDeTables tablesElectronDiffuse;
    std::vector<double> energiesAdjointes;
    CConstantes constantes;

private:
    double S(double k) const;
    void PreparerMateriau(CMateriau* m, double T);
    double SectionAtomiqueReduite(double coupure) const;
    double PerteRadiativeAtomique(double coupure) const;
    bool LireTable(int Z, const std::string& chemin);

    // Immutable once loaded: copies of the model share them read-only.
    std::array<std::shared_ptr<const CDataSet2D>, Z_MAX + 1> tables_;
    std::array<double, Z_MAX + 1> majorants_{};
    std::vector<std::string> erreurs_;
    const CParticule* particule_ = nullptr;
    double masse_ = 0.0;
    double T_ = 0.0, E_ = 0.0;
    int Z_ = 0;
    double facteurDensite_ = 0.0, D_ = 0.0;
    double B_ = 0.0, migdal_ = 0.0, mc2_ = 0.0;
};
