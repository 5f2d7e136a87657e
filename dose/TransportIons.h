#pragma once
// Transport of the ions from hydrogen (Z = 1) to uranium (Z = 92) through an aluminium-equivalent
// shielding thickness, in the continuous-slowing-down approximation with an attenuation for
// nuclear interactions.
//
// An ion leaving the shield at e (MeV per nucleon) entered it at E0 with R(E0) = R(e) + x, R the
// range in aluminium; ions are conserved along the path, so the exit flux is
//     phi_out(e) = phi_in(E0) S(E0) / S(e) exp(-kappa x rho_Al),
// S the stopping power (dE0/de = S(E0) / S(e)), and
//     kappa = N_A 5e-26 (A^(1/3) + A_Al^(1/3) - 0.4)^2 / A_Al   cm2/g
// (0 for protons), A the molar masses. Exit energies run from 0.001 MeV per nucleon at ten per
// decade up to the top of the species' table; an entry energy outside the incident spectrum
// gives no point (no extrapolation).
//
// The range table file holds, for Z = 1 to 92, three lines: ion energies in MeV, stopping powers,
// ranges in micrometres of aluminium. The ion flux file holds either one two-column spectrum under
// a line naming "Energy" (hydrogen), or blocks each opened by a line starting "#/" whose next
// line's ninth word is the block's atomic number; energies in MeV per nucleon, fluxes in
// ions cm-2 (MeV/nucleon)-1 s-1.

#include <array>
#include <string>
#include <vector>

#include "foundation/CDPoint.h"
#include "foundation/CDataSet.h"
#include "foundation/Vecteur.h"
#include "mc_base/FluxEnergie.h"

class CTableElements;

constexpr int kNombreIons = 92;

struct TablesIons {
    std::array<CDataSet, kNombreIons> parcours;         // MeV/nucleon -> range, micrometres
    std::array<CDataSet, kNombreIons> pouvoirArret;     // MeV/nucleon -> stopping power x 1000
    std::array<CDataSet, kNombreIons> energieParcours;  // range, micrometres -> MeV/nucleon
};

struct SpectresIons {
    std::array<CSpectreEnergie, kNombreIons> spectres;  // index Z - 1
};

// Reads the range table file. False, the tables emptied, with the reason in erreur when the file
// cannot be read or a species' lines are unequal in count, hold a word that is no number, have
// energies not strictly ascending or a range not positive (the species is named). A file that
// ends early leaves the remaining species empty.
bool LireTablesIons(const std::string& chemin, const CTableElements& elements, TablesIons& tables,
                    std::string& erreur);

// Reads an ion flux file into the 92 spectra (emptied first; sorted, bounds taken). A block whose
// atomic number is above 92 is skipped and a warning naming the file and the number is appended.
// False only when the file cannot be read.
bool LireFluxIons(const std::string& chemin, SpectresIons& flux,
                  std::vector<std::string>& avertissements);

// Nuclear attenuation coefficient of species index i (Z = i + 1) in aluminium, cm2/g.
double CoefficientAttenuation(int i, const CTableElements& elements);

// The spectra behind x millimetres of aluminium equivalent, appended to sortie's raw tables (the
// caller gives empty spectra), each then initialised.
void TransporterFlux(double epaisseur, const TablesIons& tables, const SpectresIons& incident,
                     const CTableElements& elements, SpectresIons& sortie);

// The text of one direction's flux file: the direction the ions travel, the face normal, the
// position, then every species with at least one point.
std::string TexteFichierFlux(const Vecteur& direction, const Vecteur& normale,
                             const CDPoint& position, const SpectresIons& sortie,
                             const CTableElements& elements);
