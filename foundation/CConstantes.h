#pragma once
// Mathematical, physical and geodesic constants (SI unless the name says otherwise).
// Built on the stack by whoever needs them; every instance holds bit-identical fields.

class CConstantes {
public:
    CConstantes();
    CConstantes(const CConstantes&) = default;
    CConstantes& operator=(const CConstantes&) = default;
    virtual ~CConstantes() = default;

    double pi;
    double degreEnRadian;
    double radianEnDegre;
    double deuxPi;
    double piSurDeux;
    double piCarre;
    double chargeElementaire;       // C
    double vitesseLumiere;          // m/s
    double vitesseLumiereCarre;     // m2/s2
    double nombreAvogadro;          // 1/mol
    double permeabiliteVide;        // mu0 = 4 pi 1e-7
    double permittiviteVide;        // eps0 = 1/(mu0 c2)
    double constantePlanck;         // J s
    double constantePlanckReduite;  // h/(2 pi)
    double hbarC;                   // J m
    double constantePlanckErg;      // erg s
    double constanteBoltzmann;      // J/K
    double constanteGravitation;    // m3/(kg s2)
    double masseTerre;              // kg
    double muTerre;                 // km3/s2
    double muLune;                  // km3/s2
    double muSoleil;                // km3/s2
    double j2Terre;
    double rayonTerreMoyen;       // km
    double rayonTerreEquatorial;  // km
    double rayonTerrePolaire;     // km
    double rayonTerreEquatorialCarre;
    double rayonTerrePolaireCarre;
    double masseProtonMeV;
    double masseNeutronMeV;
    double masseElectronMeV;
    double uniteMasseAtomiqueMeV;
    double masseProtonKg;
    double masseNeutronKg;
    double masseElectronKg;
    double uniteMasseAtomiqueKg;
    double chargeElectron;              // in units of e
    double chargeProton;                // in units of e
    double e2Sur4PiEpsilon0;            // J m
    double constanteStructureFine;      // alpha = e2/(4 pi eps0 hbar c)
    double rayonClassiqueElectron;      // re, m
    double longueurOndeComptonReduite;  // hbar/(me c), m
    double rayonBohr;                   // m
    double alphaRe2;                    // alpha re2, m2
    double deuxPiMec2Re2;               // 2 pi me c2 re2, MeV m2
    double zeroCelsius;                 // K
    double pressionNormale;             // Pa
    double seuilDensiteGaz;             // g/cm3: at or below, a material of unknown state is a gas
};
