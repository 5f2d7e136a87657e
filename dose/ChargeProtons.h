#pragma once
// Charging of the elements by the low-energy protons that stop in them. From a point on an
// element's surface, the protons of each direction of the sector grid crossed the shielding
// thickness t of that direction: an exit energy E came from E0 with R_Al(E0) = R_Al(E) + t, and
// the flux per MeV is phi(E0) S(E0) / S(E) (no extrapolation of the incident spectrum: outside
// its energies the flux is 0). Those whose range in silicon is below the element's chord c along
// the direction stop inside: the integral of the transported flux up to E_c = R_Si^-1(c).
//
// The incident spectrum is an omnidirectional fluence rate Phi (per cm2 over 4 pi). The current
// into a surface element from the directions entering it is
//     J = sum over entering directions of (Phi / 4 pi) |u.N| dOmega,   dOmega = 4 pi / (Ntheta Nphi),
// so each direction weighs |u.N| / (Ntheta Nphi), which gives Phi / 4 in an isotropic field
// (a weight over half the grid would give Phi / 2, twice the one-way current).
//
// The stopping tables are text outputs of a stopping-and-range program: after the line of eleven
// dashes and one more line, each line "energy unit elec nuclear range unit" up to a line of 59
// dashes.

#include <functional>
#include <string>
#include <vector>

#include "foundation/CDataSet.h"
#include "foundation/Vecteur.h"
#include "mc_base/FluxEnergie.h"

class CFichAsc;
class CComposant;

struct TablesProtons {
    CDataSet parcoursAl;         // MeV -> range in aluminium, mm
    CDataSet arretAl;            // MeV -> electronic + nuclear stopping power
    CDataSet energieParcoursAl;  // range in aluminium, mm -> MeV
    CDataSet energieParcoursSi;  // range in silicon, mm -> MeV
};

// Reads one table into the series given (null: not kept); false only when the file cannot be read.
bool LireTableArretProtons(const std::string& chemin, CDataSet* parcours, CDataSet* arret,
                           CDataSet* inverse);

// The transported spectrum's energy grid: 0.001 MeV up to 1000 MeV at ten points per decade.
std::vector<double> GrilleFluenceProtons();

// The transported spectrum behind x mm of aluminium on the grid (raw table replaced, then
// initialised); true when some exit energy comes from an entry energy within the incident
// spectrum.
bool TransporterFluence(double x, const TablesProtons& tables, const CSpectreEnergie& incident,
                        CSpectreEnergie& sortie);

// The chord through a solid from hit distances along a ray from a surface point: hits taken in
// pairs (0-1, 2-3, ...); an odd count starts with the stretch from the origin to hit 0.
double CordeDepuisImpacts(const std::vector<double>& distances);

// One row of the result table.
struct ResultatCharge {
    std::string nom;
    double protonsParSeconde = 0;
};
// The result table, currents in amperes; elements skipped for want of a shape are named after it.
std::string TexteResultatsCharge(const std::vector<ResultatCharge>& lignes,
                                 const std::vector<std::string>& ignores, const std::string& date);

// Protons per second per cm2 stopping in the element at a surface point of outward normal N:
// the directions u of the grid (dose/FluxFaces.h DirectionGrille) whose transported spectrum
// reaches the point and whose reversed ray crosses the element (chord(-u) > 1e-6 mm), each
// weighing |u.N| / (Ntheta Nphi) times the transported flux integrated up to E_c.
double CourantSurface(const Vecteur& normale, int nTheta, int nPhi,
                      const std::vector<double>& epaisseurs,
                      const std::function<double(const Vecteur& inverse)>& corde,
                      const TablesProtons& tables, const CSpectreEnergie& incident);
