// Ionisation constants of an element computed from its atomic number, for the energy loss of
// protons and ions: the low-energy Bethe-Bloch coefficients (A, B, C joined at T = 2 MeV per
// proton mass), the mean excitation energy and the shell-correction coefficients.
#pragma once

#include "foundation/CConstantes.h"

// Mean excitation energy I in eV of the element Z (1 to 103): the one value of each element,
// used by its record and by its ionisation constants. Z outside is taken as the nearest end.
double PotentielExcitationMoyen(int Z);
constexpr int NB_POTENTIELS_EXCITATION = 103;

class CParametresIonisationElement {
public:
    CParametresIonisationElement();
    CParametresIonisationElement(const CParametresIonisationElement& source);
    // Copies the fourteen values; `constantes` stays this object's own.
    CParametresIonisationElement& operator=(const CParametresIonisationElement& source);
    virtual ~CParametresIonisationElement() = default;

    // Computes every value from Z. Z < 1 shows string 34914 and goes on with the given Z.
    void Calculer(double Z);

    CConstantes constantes;
    double numeroAtomique;
    double z13;            // Z^(1/3)
    double zz13;           // (Z(Z+1))^(1/3)
    double logZ13;         // ln(Z)/3
    double tau0;           // 0.1 Z^(1/3) MeV / proton mass
    double taul;           // 2 MeV / proton mass
    double betheBlochBas;  // Bethe-Bloch value at taul
    double aBas;
    double bBas;
    double cBas;
    double energieExcitationMoyenne;  // MeV
    double correctionCouches[3];
};
