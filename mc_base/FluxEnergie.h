// Energy spectrum of incident particles: a raw table of energy (MeV) against differential flux
// (particles per cm² per MeV, after unit conversion and scaling), its subdivision into energy
// groups and the integrals the sources sample from.
//
// Two text formats are read: 300, two columns (energy, flux) per line, and 301, the list of all
// energies followed by the list of all fluxes, written over rows. An integral spectrum F(>E) is
// turned into a differential one by f(E) = |F(E) d ln F / dE|, the slope of ln F taken on the
// parabola through each point and its two neighbours. Groups are laid out logarithmically
// inside every raw interval, fluxes interpolated log-log; integrals use Simpson's rule on
// uneven steps with log-log end values.
#pragma once

#include "foundation/CDataSet.h"

#include <string>
#include <vector>

class CFichAsc;

class CSpectreEnergie {
public:
    enum {
        FORMAT_DEUX_COLONNES = 300,
        FORMAT_TABLEAU = 301,
        SPECTRE_INTEGRAL = 302,
        SPECTRE_DIFFERENTIEL = 303,
        ESPACEMENT_LOGARITHMIQUE = 201,
    };
    // Energy units: 0 eV, 1 keV, 2 MeV, 3 GeV.
    enum { UNITE_EV = 0, UNITE_KEV = 1, UNITE_MEV = 2, UNITE_GEV = 3 };
    // Flux unit of the defaults: per cm² per MeV.
    enum { UNITE_FLUX_CM2_MEV = 8 };

    CSpectreEnergie();
    CSpectreEnergie(const CSpectreEnergie& autre) = default;
    CSpectreEnergie& operator=(const CSpectreEnergie& autre) = default;
    virtual ~CSpectreEnergie();

    // Particle code 0, empty tables, format 300, type 303, MeV, per cm² per MeV, scale 1, bounds 0.
    void RemiseAZero();

    int GetNombrePoints() const { return brute_.Dimension(); }
    int GetNombreGroupes() const { return groupes_.Dimension(); }

    // Sorts the raw table by ascending energy when it holds two points or more.
    void TrierCroissant();
    void MettreAJourBornesEnergie();
    void MettreAJourBornesFlux();
    // Sorts the raw table, takes its bounds, resamples with `mode` points per raw interval
    // (below 2: the raw points themselves) and computes the integrals.
    void Initialisation(int mode);
    // Group table: a copy of the raw table subdivided with `mode` logarithmic points per interval.
    void Reechantillonner(int mode);
    // Group table between a and b: n points per raw interval, spacing 201 logarithmic (else
    // linear), fluxes from the raw table by CDataSet::Y with the interpolation code.
    void Subdiviser(double a, double b, int n, int espacement, int interpolation);
    // Total, cumulative table and per-group integrals (particles per cm²).
    void CalculerIntegrales();

    // Reads the file with the stored format and units; false for a format other than 300, 301.
    bool LireFichier(const std::string& nomFichier);
    // Format 300. False when the pre-check is declined, the file cannot be opened or is refused
    // (bad energy, bad flux, conflicting duplicate; the raw table is then empty), holds no
    // point, or the finished table holds a negative flux (negative scale factor).
    bool LireFormatDeuxColonnes(const std::string& nomFichier, int uniteEnergie, int uniteFlux);
    // Format 301. False when the pre-check is declined, the file cannot be opened, holds no
    // value, or its values do not split into two lists of one length (a message says so).
    bool LireFormatTableau(const std::string& nomFichier, int uniteEnergie, int uniteFlux);
    // Pre-check of a table file for format 300 or 301: asks the user (Yes/No) when the rows do
    // not look like the format; false when the file cannot be opened or the answer is No.
    static bool VerifierFichier(const std::string& nomFichier, int format);

    // Flux of the raw table at an energy, ln(flux) linear in energy, never negative; sets
    // *horsTable (when given) for an energy at or beyond either end of the table.
    double ValeurFlux(double energie, bool* horsTable) const;
    // Raw fluxes of an integral spectrum replaced by its derivative; false below two points.
    bool Verifier();

    // MeV per file unit (1 for an unknown code), and per cm² per MeV per file unit.
    static double FacteurUniteEnergie(int code);
    static double FacteurUniteFlux(int code);
    // Flux units 0 and 5 give fluxes above each energy.
    static bool UniteFluxIntegrale(int code);

    int GetParticule() const { return particule_; }
    void SetParticule(int code) { particule_ = code; }
    int GetFormatFichier() const { return formatFichier_; }
    void SetFormatFichier(int format) { formatFichier_ = format; }
    int GetTypeSpectre() const { return typeSpectre_; }
    int GetUniteEnergie() const { return uniteEnergie_; }
    void SetUniteEnergie(int code) { uniteEnergie_ = code; }
    int GetUniteFlux() const { return uniteFlux_; }
    void SetUniteFlux(int code) { uniteFlux_ = code; }
    double GetFacteurEchelle() const { return facteurEchelle_; }
    void SetFacteurEchelle(double facteur) { facteurEchelle_ = facteur; }
    double GetEnergieMin() const { return energieMin_; }
    double GetEnergieMax() const { return energieMax_; }
    double GetFluxMin() const { return fluxMin_; }
    double GetFluxMax() const { return fluxMax_; }
    double GetTotal() const { return total_; }

    // The raw table may be filled by a caller, who then calls Initialisation.
    CDataSet& GetTableBrute() { return brute_; }
    const CDataSet& GetTableBrute() const { return brute_; }
    const CDataSet& GetTableGroupes() const { return groupes_; }
    const CDataSet& GetTableCumulee() const { return cumulee_; }
    const CDataSet& GetTableIntegralesGroupes() const { return integralesGroupes_; }

private:
    // Pre-check, then open for reading and empty the raw table; false when the check is
    // declined or the file cannot be opened.
    bool OuvrirFichierVerifie(CFichAsc& fichier, int format);
    // Floor, unit factor, differentiation of an integral spectrum, scale, sort, bounds,
    // groups and integrals; true when no flux is negative.
    bool PostTraitement(double plancherFlux, int uniteFlux);
    // Sorts the raw table and replaces its fluxes by the derivative of the integral spectrum.
    bool DifferentierTableBrute();

    int particule_;
    CDataSet brute_;
    CDataSet groupes_;
    int formatFichier_;
    int typeSpectre_;
    int uniteEnergie_;
    int uniteFlux_;
    double facteurEchelle_;
    double energieMin_, energieMax_;
    double fluxMin_, fluxMax_;
    double total_;
    CDataSet cumulee_;
    CDataSet integralesGroupes_;
};

// Value at x on the segment (x1, y1)-(x2, y2): ln y linear in x when logarithmic, else y linear.
// Exact at either end; y1 for a segment of zero width; 0 when both y are 0; a zero among the
// four values counts as 1e-10.
double InterpolerLinLog(double x1, double x2, double y1, double y2, double x, bool logarithmique);

// The words of a text: maximal runs of characters that are not separators, in order.
std::vector<std::string> DecouperEnMots(const std::string& texte, const std::string& separateurs);
