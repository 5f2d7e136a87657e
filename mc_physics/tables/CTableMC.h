// Tabulated quantity of one material on a grid of kinetic energies (MeV): stopping powers,
// ranges, inverse ranges, macroscopic cross sections, per-element losses.
//
// Grid kinds: 0 uniform in ln E, 1 uniform in log10 E (the log-grid builders), 2 arbitrary
// increasing energies. On the log kinds the lookup computes the interval from one logarithm
// and never searches; kind 2 searches by bisection. Between two points the value is log-log
// (linear next to a zero), or the not-a-knot cubic spline once CalculerSpline succeeded.
// Lookups do not modify the table, so a complete table may be read by several threads.
//
// Log-log interpolation y0 (E / x0)^p with p = ln(y1 / y0) / ln(x1 / x0): the table's own
// operations keep p of every interval, with the two values it was computed from, so that a
// lookup costs one logarithm and one exponential; an interval whose values were changed
// otherwise (through donnees) is computed in full. Either way the value is the same double.
// The thread keeps its last ln(E / x0): the next log-log table of the same grid read at the same
// energy (a step's cross section and dE/dx) does not take it again.
//
// On a log10 grid as built, the interval (q = (log10 E - log10 x0) / step + 1) is found without
// the logarithm: an index from the exponent and mantissa of E, put right by comparison with the
// grid's points (its energies are those it was built with: only its values change). Away from a
// point the rounding of q cannot move it across an integer, so the interval is the same; within
// a relative 1e-9 of a point the logarithm decides; the first point itself is interval 0. The
// thread keeps the last interval so found, with the size, first logarithm and step the grid was
// made with (which make its points): the next table of that grid read at that energy (a step's
// range, dE/dx and cross sections at E) takes it without the search.
#pragma once

#include <algorithm>
#include <atomic>
#include <vector>

#include "foundation/CDataSet.h"

class CMateriau;

class CTableMC {
public:
    enum { GRILLE_LN = 0, GRILLE_LOG10 = 1, GRILLE_QUELCONQUE = 2 };

    CTableMC();
    CTableMC(const CTableMC& autre);
    CTableMC& operator=(const CTableMC& autre);
    virtual ~CTableMC() = default;

    void RemiseAZero();
    // n + 1 energies uniform in log10 from emin to emax (n <= 0 taken as 1), values 0, kind 1.
    void InitialiserGrilleLog(int n, double emin, double emax);
    // The same with emin raised to 1e-9 and emax lowered to 1e30.
    void InitialiserGrilleLogBornee(int n, double emin, double emax);
    // Appends a point; the grid becomes arbitrary (kind 2).
    void AjouterPoint(double energie, double valeur);
    // 0 done, 1 for i < 0, 2 for i >= the number of points (nothing changed).
    int SetValeur(int i, double valeur);
    void RemiseAZeroValeurs();

    int GetDimension() const {
        return static_cast<int>(std::min(donnees.GetTabX().size(), donnees.GetTabY().size()));
    }
    double GetEnergie(int i) const { return donnees.GetX(i); }
    double GetValeur(int i) const { return donnees.GetY(i); }

    // Value at the energy; horsBornes tells whether it lies outside the grid (the end interval
    // then extrapolates). An energy <= 0 or not finite is below the grid. An empty table
    // answers 0 (flag untouched), a table of one point that point's value (flag set).
    double Valeur(double energie, bool& horsBornes) const;
    // Value at the energy brought within the grid's ends (0 for fewer than two points).
    double ValeurDansLaGrille(double energie) const;
    // A value at or below ValeurDansLaGrille(energie), without its exponential: the smaller
    // value of the log grid's interval less a margin far above the rounding of the
    // interpolation (which stays between the interval's values). -infinity where the
    // comparisons do not give the interval (the lookup then takes the logarithm), for a spline
    // and for other grids.
    double MinorantDansLaGrille(double energie) const;
    // The same for Valeur(energie, ...): -infinity also outside the grid, where Valeur
    // extrapolates.
    double Minorant(double energie) const;
    // Value at the energy through interval [i, i + 1].
    double Interpoler(int i, double energie) const;
    // Not-a-knot cubic spline through the points: reproduces any cubic. False (no spline) for
    // fewer than 5 points or energies that do not strictly increase.
    bool CalculerSpline();
    // Zeroed second derivatives, one per point; false (array emptied) for non-increasing energies.
    bool PreparerSpline();

    // Binds the table to a material (computing its derived quantities) and its list index.
    void SetMateriau(CMateriau* m, int indice);

    CMateriau* materiau;
    int indiceMateriau;
    CDataSet donnees;
    std::vector<double> derivees2;
    bool spline;
    int typeGrille;

private:
    // Log-log exponent of one interval and the values it was computed from.
    // reguliere: energies and values all positive and distinct energies (the log-log form
    // applies to any positive energy).
    struct Pente {
        double y0, y1, p;
        bool reguliere;
    };
    // Exponent of interval i, kept when the energies and values are all positive.
    Pente CalculerPente(size_t i) const;
    // Interpoler through interval k of a table of n = GetDimension() points.
    double InterpolerIntervalle(size_t k, double e, size_t n) const;
    // The same for a table without its spline: log-log, linear next to a zero.
    double InterpolerSansSpline(size_t k, double e) const;
    // The interval by comparisons, or the thread's last one on a grid of the same n, first
    // logarithm and step (the same points); false near a point.
    bool IntervalleGarde(double e, int n, int& intervalle, bool& horsBornes) const;
    // Minorant, or MinorantDansLaGrille for an energy brought within the grid.
    double MinorantSur(double energie, bool dansLaGrille) const;
    // Valeur for n = GetDimension() >= 2.
    double ValeurSur(int n, double energie, bool& horsBornes) const;
    // ValeurSur where the log grid's comparisons do not give the interval: an energy not
    // positive or not finite, within a relative 1e-9 of a point, a grid changed or not decimal.
    __attribute__((noinline)) double ValeurSansComparaisons(int n, double energie,
                                                            bool& horsBornes) const;
    // Interval i of the kept exponents after a change of its points (none for a missing one).
    void MettreAJourPente(int i);
    void CalculerPentes();

    // Logarithm of the first energy and step of a log grid as built, for a grid of nLog_
    // points (recomputed by the lookup when the points changed since).
    double logMin_ = 0.0, pasLog_ = 0.0;
    // The first logarithm and step the grid was made with.
    double l0Grille_ = 0.0, pasGrille_ = 0.0;
    int nLog_ = -1;
    // The interval of the last lower bound, tried first (the energies of a track's steps mostly
    // stay in one): verified before use, so that threads may overwrite each other's. Beside nLog_
    // in what would be padding.
    mutable std::atomic<int> intervalleMinorant_{0};
    // For a grid whose energies increase with a positive step (0 otherwise): the index of E as
    // log2(E) indexParLog2_ - indexPremier_.
    double indexParLog2_ = 0.0, indexPremier_ = 0.0;
    // One per interval while the table's points changed only through its own operations.
    std::vector<Pente> pentes_;
};

// Three tables of one process for one material.
class CDonneesPhysiques {
public:
    CDonneesPhysiques() = default;
    CDonneesPhysiques(const CDonneesPhysiques& autre);
    CDonneesPhysiques& operator=(const CDonneesPhysiques& autre);
    virtual ~CDonneesPhysiques() = default;

    void SetMateriau(CMateriau* m, int indice);

    int indiceMateriau = -1;
    CMateriau* materiau = nullptr;
    CTableMC table1;
    CTableMC table2;
    CTableMC table3;
};

// The six energy-loss tables of one material: restricted dE/dx, its range and inverse range;
// total dE/dx, its range and inverse range.
class CTableauxPerteEnergie {
public:
    CTableauxPerteEnergie() = default;
    CTableauxPerteEnergie(const CTableauxPerteEnergie& autre);
    CTableauxPerteEnergie& operator=(const CTableauxPerteEnergie& autre);
    virtual ~CTableauxPerteEnergie() = default;

    void SetMateriau(CMateriau* m, int indice);

    int indiceMateriau = -1;
    CMateriau* materiau = nullptr;
    CTableMC perte;
    CTableMC parcours;
    CTableMC energieParcours;
    CTableMC perteTotale;
    CTableMC parcoursTotal;
    CTableMC energieParcoursTotal;
};

// Owning vectors, one record per material (or element) by position. Accessors clamp the
// position to [0, size - 1]; they must not be called on an empty vector.
class CVecteurDeDonneesPhysiques {
public:
    CVecteurDeDonneesPhysiques() = default;
    CVecteurDeDonneesPhysiques(const CVecteurDeDonneesPhysiques&) = default;
    CVecteurDeDonneesPhysiques& operator=(const CVecteurDeDonneesPhysiques&) = default;
    virtual ~CVecteurDeDonneesPhysiques() = default;

    int GetTaille() const { return static_cast<int>(donnees.size()); }
    CDonneesPhysiques& GetDonnees(int i);
    const CDonneesPhysiques& GetDonnees(int i) const;
    CTableMC& GetPremiereTable(int i) { return GetDonnees(i).table1; }
    CTableMC& GetDeuxiemeTable(int i) { return GetDonnees(i).table2; }
    CTableMC& GetTroisiemeTable(int i) { return GetDonnees(i).table3; }
    const CTableMC& GetPremiereTable(int i) const { return GetDonnees(i).table1; }
    const CTableMC& GetDeuxiemeTable(int i) const { return GetDonnees(i).table2; }
    const CTableMC& GetTroisiemeTable(int i) const { return GetDonnees(i).table3; }
    void Ajouter(const CDonneesPhysiques& d) { donnees.push_back(d); }
    void Vider() { donnees.clear(); }
    // Replaces the contents by a copy of *autre; nothing for a null pointer.
    void Copier(const CVecteurDeDonneesPhysiques* autre);

    std::vector<CDonneesPhysiques> donnees;
};

class CVecteurDeTableauxPerteEnergie {
public:
    CVecteurDeTableauxPerteEnergie() = default;
    CVecteurDeTableauxPerteEnergie(const CVecteurDeTableauxPerteEnergie&) = default;
    CVecteurDeTableauxPerteEnergie& operator=(const CVecteurDeTableauxPerteEnergie&) = default;
    virtual ~CVecteurDeTableauxPerteEnergie() = default;

    int GetTaille() const { return static_cast<int>(tableaux.size()); }
    CTableauxPerteEnergie& GetTableaux(int i);
    const CTableauxPerteEnergie& GetTableaux(int i) const;
    CTableMC& GetTablePerte(int i) { return GetTableaux(i).perte; }
    CTableMC& GetTableRange(int i) { return GetTableaux(i).parcours; }
    CTableMC& GetTableEnergieRange(int i) { return GetTableaux(i).energieParcours; }
    CTableMC& GetTableEnergieRangeTotal(int i) { return GetTableaux(i).energieParcoursTotal; }
    void Ajouter(const CTableauxPerteEnergie& t) { tableaux.push_back(t); }
    void Vider() { tableaux.clear(); }

    std::vector<CTableauxPerteEnergie> tableaux;
};

class CVecteurDeTables {
public:
    CVecteurDeTables() = default;
    CVecteurDeTables(const CVecteurDeTables&) = default;
    CVecteurDeTables& operator=(const CVecteurDeTables&) = default;
    virtual ~CVecteurDeTables() = default;

    int GetTaille() const { return static_cast<int>(tables.size()); }
    CTableMC& GetTable(int i);
    const CTableMC& GetTable(int i) const;
    void Ajouter(const CTableMC& t) { tables.push_back(t); }
    void Vider() { tables.clear(); }

    std::vector<CTableMC> tables;
};
