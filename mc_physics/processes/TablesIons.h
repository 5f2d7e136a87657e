// Stopping and CSDA range tables of ions in aluminium and of protons in aluminium and silicon,
// computed from the program's own hadron stopping so that the ion-transport and proton-charging
// analyses and the Monte Carlo transport share one stopping model; and their text files.
//
// Electronic stopping of an ion (Z1, mass A u) at energy e per nucleon: the proton stopping at
// the same velocity (T_p = e M_p / u) times Z1^2 (q_eff / Z1)^2 (ChargeEffective.h). Nuclear
// stopping: the universal formula of J.F. Ziegler, J.P. Biersack, U. Littmark, The Stopping and
// Range of Ions in Solids (Pergamon, 1985): with eps = 32.53 M2 E / (Z1 Z2 (M1 + M2)
// (Z1^0.23 + Z2^0.23)) (E keV), s_n = ln(1 + 1.1383 eps) / (2 (eps + 0.01321 eps^0.21226 +
// 0.19593 eps^0.5)) for eps <= 30, ln(eps) / (2 eps) above, and S_n = 8.462 Z1 Z2 M1 s_n /
// ((M1 + M2)(Z1^0.23 + Z2^0.23)) eV per 1e15 atoms/cm2. CSDA range: 2 E0 / S(E0) below the
// first point (stopping proportional to the velocity), then the integral of dE / S.
#pragma once

#include <string>
#include <vector>

class CHadronIonisation;
class CMateriau;
class CParticule;
class CTableElements;

struct CTableArretIon {
    int Z = 0;
    double masseMolaire = 0;                // g/mol
    std::vector<double> energieParNucleon;  // MeV per nucleon
    std::vector<double> electronique;       // MeV/mm
    std::vector<double> nucleaire;          // MeV/mm
    std::vector<double> parcours;           // CSDA range, mm
};

// Energies per nucleon of the ion table: 1 keV to 1e5 MeV, ten per decade.
std::vector<double> GrilleIons();
// Universal nuclear stopping (MeV/mm) of an ion (Z1, mass m1 u) of kinetic energy E (MeV) in the
// material.
double ArretNucleaire(double Z1, double m1, double E, CMateriau* m);
// The table of element Z1 (mass taken as its molar mass) in the material over the grid. The
// process must have its models set up for the proton (ConstruireTables).
CTableArretIon CalculerTableIon(const CHadronIonisation& ionisation, const CParticule* proton,
                                int Z1, double masseMolaire, CMateriau* m,
                                const std::vector<double>& grille);
// tabeltA.dat: for each species three lines (ion energies in MeV = e x molar mass, total stopping
// MeV/mm, ranges in micrometres), CR-LF.
std::string TexteTabeltA(const std::vector<CTableArretIon>& tables);
// The stopping-and-range text table of protons in the material: header, the eleven-dash rule,
// a units line, "energy unit electronic nuclear range unit" lines, the 59-dash rule.
std::string TexteTableHydrogene(const CTableArretIon& table, const std::string& cible,
                                double densite);
// Writes the three installation files under the folder (Bdd_nuc/SRIM/tabeltA.dat, "Hydrogen in
// Aluminum", "Hydrogen in Silicon"), each atomically; false with a message on stderr on failure.
bool EcrireTablesIons(const std::string& dossierInstallation, CTableElements& elements);
