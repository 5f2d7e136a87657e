/*
 * Fills the fields from literals and from fields assigned earlier, so the order of the lines
 * matters: a field read before its own assignment would be indeterminate. The electromagnetic
 * chain runs from pi and the speed of light through permeability and permittivity to the
 * fine-structure constant, from which the electron lengths follow.
 */
#include "foundation/CConstantes.h"

#include "foundation/Unites.h"

CConstantes::CConstantes() {
    pi = 3.141592653589793;
    degreEnRadian = pi / 180.0;
    radianEnDegre = 180.0 / pi;
    deuxPi = 2.0 * pi;
    piSurDeux = pi / 2.0;
    piCarre = pi * pi;
    chargeElementaire = 1.602176487e-19;
    vitesseLumiere = 299792458.0;
    vitesseLumiereCarre = vitesseLumiere * vitesseLumiere;
    nombreAvogadro = 6.02214179e23;
    permeabiliteVide = 4.0 * pi * 1e-7;
    permittiviteVide = 1.0 / (permeabiliteVide * vitesseLumiereCarre);
    constantePlanck = 6.62606896e-34;
    constantePlanckReduite = constantePlanck / deuxPi;
    hbarC = constantePlanckReduite * vitesseLumiere;
    constantePlanckErg = 6.62606896e-27;
    constanteBoltzmann = 1.3806504e-23;
    constanteGravitation = 6.67428e-11;
    masseTerre = 5.9736e24;
    muTerre = 398600.0;
    muLune = 4902.0;
    muSoleil = 1.327e11;
    j2Terre = 0.0010826359;
    rayonTerreMoyen = 6371.0;
    rayonTerreEquatorial = 6378.1366;
    rayonTerrePolaire = 6356.7523;
    rayonTerreEquatorialCarre = rayonTerreEquatorial * rayonTerreEquatorial;
    rayonTerrePolaireCarre = rayonTerrePolaire * rayonTerrePolaire;
    masseProtonMeV = 938.272013;
    masseNeutronMeV = 939.565346;
    masseElectronMeV = 0.51099891;
    uniteMasseAtomiqueMeV = 931.494028;
    masseProtonKg = 1.672621637e-27;
    masseNeutronKg = 1.674927211e-27;
    masseElectronKg = 9.10938215e-31;
    uniteMasseAtomiqueKg = 1.660538782e-27;
    chargeElectron = -1.0;
    chargeProton = 1.0;
    e2Sur4PiEpsilon0 = chargeElementaire * chargeElementaire / (4.0 * pi * permittiviteVide);
    // Both quantities are in J m, so the ratio has no unit; it comes to about 1/137.
    constanteStructureFine = e2Sur4PiEpsilon0 / hbarC;

    // Electron rest energy in joules.
    const double e = masseElectronMeV * megaElectronVolt;
    // The joules of hbar c (J m) and of the rest energy cancel, leaving metres.
    longueurOndeComptonReduite = hbarC / e;
    rayonClassiqueElectron = e2Sur4PiEpsilon0 / e;
    // About 3.86e-13 m divided by 1/137 gives about 5.29e-11 m.
    rayonBohr = longueurOndeComptonReduite / constanteStructureFine;
    alphaRe2 = (rayonClassiqueElectron * constanteStructureFine) * rayonClassiqueElectron;
    deuxPiMec2Re2 = (rayonClassiqueElectron * 3.2107008432967836) *
                    rayonClassiqueElectron;  // 2 pi x 0.51099891

    zeroCelsius = 273.15;
    pressionNormale = atmosphere;
    seuilDensiteGaz = 0.01;
}
