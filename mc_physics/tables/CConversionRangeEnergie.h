// Production cuts given as ranges become kinetic-energy thresholds per material: the energy
// whose range (charged particles) or absorption length (photons) in the material equals the
// cut. Each converter builds approximate per-atom loss tables once, one per element of the
// element table, sums them into a range table for the material asked and searches it.
// Energies in MeV, lengths in mm; grids from 0.001 MeV to 1e9 MeV.
#pragma once

#include <vector>

#include "foundation/CConstantes.h"
#include "mc_physics/tables/CTableMC.h"

class CMateriau;
class CParticule;
class CTableElements;

class CConversionRangeEnergie {
public:
    static constexpr double EMIN = 0.001;
    static constexpr double EMAX = 1e9;
    // Answer of EnergieDepuisRange for a refused cut or a conversion that cannot be made.
    static constexpr double ECHEC = -1.0;

    CConversionRangeEnergie();
    virtual ~CConversionRangeEnergie() = default;

    // Threshold of the material for a cut in mm. ECHEC for a cut that is not a positive finite
    // number (refused before any table is built) and when no loss table can be built (empty
    // element table, reported once by message 34142); 0 for a material of density <= 0.
    virtual double EnergieDepuisRange(double coupure, CMateriau* materiau);
    // One loss table per element of the element table; false (message 34142 the first time)
    // without elements.
    virtual bool ConstruireTablesPertes();
    // Per-atom loss (MeV mm2) or, for photons, absorption cross section (mm2) of element Z at E.
    virtual double CalculerPerte(double Z, double E);
    virtual void ConstruireTableRange(CMateriau* materiau, double emax, double masse,
                                      CTableMC* table) = 0;

    // Search of the range table for the cut (bisection bounded to 200 steps).
    double ConvertirRangeEnEnergie(const CTableMC& table, double coupure) const;
    // Range integral from ln tau a to ln tau b in nbin steps (nbin < 0: TotBin) in the material.
    double IntegrerRangeLog(CMateriau* materiau, double ua, double ub, int nbin, double masse);
    // Loss (MeV/mm) or absorption (1/mm) of the material at E from the element tables.
    double PerteMateriau(CMateriau* materiau, double E) const;

    int TotBin;
    CTableMC tableRange;
    std::vector<CTableMC> tablesPertes;
    int nombreElements;
    CTableElements* tableElements;
    CParticule* particule;
    CConstantes constantes;
    // Loss tables built (counts the builds: they are made once per converter).
    int constructionsTablesPertes;

protected:
    void ConstruireTableRangeCharge(CMateriau* materiau, double emax, double masse,
                                    CTableMC* table);
    double PerteHadron(double Z, double E) const;
    double K() const { return constantes.deuxPiMec2Re2 * 1e6; }

private:
    bool echecSignale_;
};

class CConversionRangeEnEnergiePourElectron : public CConversionRangeEnergie {
public:
    double CalculerPerte(double Z, double E) override;
    void ConstruireTableRange(CMateriau* m, double emax, double masse, CTableMC* t) override {
        ConstruireTableRangeCharge(m, emax, masse, t);
    }
};

class CConversionRangeEnEnergiePourPositron : public CConversionRangeEnergie {
public:
    double CalculerPerte(double Z, double E) override;
    void ConstruireTableRange(CMateriau* m, double emax, double masse, CTableMC* t) override {
        ConstruireTableRangeCharge(m, emax, masse, t);
    }
};

class CConversionRangeEnEnergiePourProton : public CConversionRangeEnergie {
public:
    double CalculerPerte(double Z, double E) override { return PerteHadron(Z, E); }
    void ConstruireTableRange(CMateriau* m, double emax, double masse, CTableMC* t) override {
        ConstruireTableRangeCharge(m, emax, masse, t);
    }
};

class CConversionRangeEnEnergiePourGamma : public CConversionRangeEnergie {
public:
    CConversionRangeEnEnergiePourGamma() { TotBin = 100; }
    double CalculerPerte(double Z, double E) override { return SectionEfficaceAbsorption(Z, E); }
    void ConstruireTableRange(CMateriau* m, double emax, double masse, CTableMC* t) override {
        ConstruireTableLongueurAbsorption(m, emax, t);
    }
    double SectionEfficaceAbsorption(double Z, double E) const;
    void ConstruireTableLongueurAbsorption(CMateriau* m, double emax, CTableMC* t);
};
