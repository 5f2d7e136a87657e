// One transport step of a track: its start and end points, its length, the energy it cost,
// the energy left, the medium and the process that limited it. A value; the material is
// referred to, not owned. Lengths in mm, energies in MeV.
#pragma once

#include <string>

#include "foundation/CDPoint.h"

class CMateriau;

class CCouple {
public:
    // Both points at the origin, then the reset values.
    CCouple();
    CCouple(const CCouple&) = default;
    CCouple& operator=(const CCouple&) = default;
    virtual ~CCouple() = default;

    // Length -1, path length, energies 0, no material, end flag 0, process -1; the points stay.
    void Initialiser();
    // |P2 - P1|, stored as the length and answered.
    double CalculerLongueur();
    // "P1(x, y, z) - material - P2(x, y, z) : d = ... mm : dE = ... MeV", the length computed
    // as CalculerLongueur does. A step without a material prints "-" in its place.
    std::string Decrire();

    CDPoint p1;
    CDPoint p2;
    double longueur;
    double longueurParcours;  // true path length (multiple scattering may make it longer)
    double energiePerdue;
    double energieApres;
    CMateriau* materiau;
    unsigned char fin;  // weight cut to zero at a boundary: the history ends
    int processus;
};
