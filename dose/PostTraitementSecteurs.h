// Post-processing of one detector's sector block: the thickness extremes, the colour of a
// thickness between two bounds, the sector doses through the curve set, the thickness bound
// under which the most exposed sectors carry a share of the dose, and the display lists (rays
// from the detector, facets of a sphere around it) of the sectors within the bounds.
// Thicknesses are mm of aluminium, doses rad.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "dose/CCourbeDose.h"
#include "dose/CSecteurData.h"
#include "foundation/CDPoint.h"
#include "foundation/CQuadrilatere.h"

// 78 colours, packed RGB (red in the lowest byte): blue at 0 through green and yellow to red
// at 77.
constexpr int kNbCouleursSecteurs = 78;
const std::array<uint32_t, kNbCouleursSecteurs>& TableCouleursSecteurs();
// Entry of the colour table for a thickness t within [lo, hi]: bins of width (hi - lo) / 77, the
// thinnest red (77), the thickest blue (0); equal bounds (or t outside) give entry 0.
int IndiceCouleurEpaisseur(double t, double lo, double hi);

// Thickest and thinnest sectors of a block (first met on ties), angles in degrees (999 while no
// sector qualifies), and the bounds a new block starts with.
struct ExtremesSecteurs {
    double maximum = 0, thetaMax = 999, phiMax = 999;
    double minimum = 1e30, thetaMin = 999, phiMin = 999;
    double minimumArrondi = 1e30;       // floor(min x 100) / 100
    double borneInf = 0, borneSup = 1;  // floored minimum, ceil(min x 100) / 100 + 1
};
ExtremesSecteurs CalculerExtremesSecteurs(const CSecteurData& data);

// The curves a sector dose is taken from (not owned) and which of them are used.
struct CourbesSecteurs {
    const CCourbeDose* totale = nullptr;
    const CCourbeDose* electrons = nullptr;
    const CCourbeDose* protons = nullptr;
    const CCourbeDose* photons = nullptr;
    int format = CCourbeDose::FORMAT_COMMUN;
    bool utiliser[3] = {true, false, false};  // file 1, protons, photons
    // Whether one of the four curves has a point.
    bool ChargeesAuMoinsUne() const;
};
// Dose behind t: (flag 1) the electron curve for format 304, else the total; (flag 2) the
// proton curve and (flag 3) the photon curve for format 304 only.
double DoseSecteur(const CourbesSecteurs& c, double t);
// Mean of the sector doses over the Ntheta x Nphi grid; 0 for an empty grid.
double DoseTotaleSecteurs(const CSecteurData& data, const CourbesSecteurs& c);
// Share of the total dose carried by a dose sum over the grid, in percent; -1 when the total is
// not positive (no percentage).
double PourcentageDose(double somme, int nbSecteurs, double doseTotale);

// The percentage search: sectors taken by decreasing total-curve dose (the last in sector order
// among equal doses; doses below 1e-10 never), until their share first exceeds x %.
struct SeuilPourcentage {
    double seuilDose = 0;  // dose of the last sector taken; -1 when no search applies
    double doseMax = -1;   // dose of the first sector taken
    bool borneTrouvee = false;
    double borneSup = 0;      // thickness of the last sector taken
    int dernierSecteur = -1;  // its number
};
SeuilPourcentage ChercherSeuilPourcentage(const CSecteurData& data, const CCourbeDose& totale,
                                          double doseTotale, double x);

// The display of the in-range sectors.
struct SelectionSecteurs {
    CDPoint origine;
    std::vector<CDPoint> finsRayons;
    std::vector<int> numerosRayons;
    std::vector<uint32_t> couleursRayons;
    std::vector<CQuadrilatere> facettes;
    std::vector<CQuadrilatere> carte;  // cells of the mapping box
    bool carteCachee = true;
    int nbDansBornes = 0;
    double sommeDose = 0;  // over the in-range sectors, when curves are given
    void Vider();
};
struct OptionsSelectionSecteurs {
    double borneInf = 0, borneSup = 1;
    bool rayons = true, sphere = false;
    CDPoint detecteur;
    double longueurRayons = 1;                 // mm
    double rayonSphere = 1;                    // mm
    const CourbesSecteurs* courbes = nullptr;  // null: no dose sum
};
void CalculerAffichageSecteurs(const CSecteurData& data, const OptionsSelectionSecteurs& o,
                               SelectionSecteurs& a);
// Facet of the sphere of radius r around c for the sector at (theta, phi) with steps dc (cosine)
// and dp (azimuth); normal radial, opacity 0.5.
CQuadrilatere FacetteSphere(const CDPoint& c, double r, double theta, double phi, double dc,
                            double dp, uint32_t couleur);
