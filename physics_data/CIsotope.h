#pragma once

#include <vector>

// An isotope of an element: mass number, isotopic mass, half-life, natural abundance and the
// photon lines emitted in its decay.
class CIsotope {
public:
    CIsotope() { Initialiser(); }
    CIsotope(const CIsotope&) = default;
    CIsotope& operator=(const CIsotope&) = default;
    virtual ~CIsotope() = default;

    // A 0, mass 0, half-life -1 (stable), abundance 0, no line (storage released).
    void Initialiser();

    int nombreMasse;
    double masseIsotopique;               // u
    double demiVie;                       // s; -1 stable, 0 when the data give no value
    double abondance;                     // atom %; 0 when not found in nature
    std::vector<double> energiesRaies;    // keV
    std::vector<double> intensitesRaies;  // %, one per energy
};
