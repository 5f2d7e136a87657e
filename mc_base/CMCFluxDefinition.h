// How the external flux of one particle species is given to the Monte Carlo runs: one of the
// flux dialog's predefined fluxes (a single energy or an energy band with a flux value), or a
// spectrum file with its format and units. Energies are held in MeV; the unit codes only say
// how the dialog shows them.
#pragma once

#include <string>

class CArchive;

class CMCFluxDefinition {
public:
    // Particle codes.
    enum { ELECTRONS = 0, PHOTONS = 1, PROTONS = 2 };

    explicit CMCFluxDefinition(int particuleInitiale = ELECTRONS);
    CMCFluxDefinition(const CMCFluxDefinition& autre) = default;
    CMCFluxDefinition& operator=(const CMCFluxDefinition& autre) = default;
    virtual ~CMCFluxDefinition();

    // Every field to its default, the particle code to 0 and the file name emptied.
    void Initialiser();

    // Stores the record, or loads it for a format version of 544 and above (below: nothing
    // read, nothing changed). The three reals are 4-byte floats in the file. After loading,
    // a record with both the predefined and the file flag keeps the file flag when it names
    // a file, else the predefined flag. A short record throws the archive's exception and
    // leaves the definition unchanged.
    void Stocker(CArchive& ar, int version);

    int particule = ELECTRONS;    // 0 electrons, 1 photons, 2 protons (3: the document's fourth)
    bool predefini = true;        // one of the predefined fluxes
    bool depuisFichier = false;   // read from nomFichier
    int indexPredefini = 0;       // 0 single energy, 1 energy band
    double energieMin = 0.001;    // MeV: the single energy or the band's lower bound
    double energieMax = 1000.0;   // MeV: the band's upper bound
    double facteurEchelle = 1.0;  // flux value multiplying the flux
    int uniteEnergieMin = 2;      // 0 eV, 1 keV, 2 MeV, 3 GeV, 4 TeV, 5 PeV, 6 J
    int uniteEnergieMax = 2;
    int uniteFlux = 1;  // 0 "/cm2 /s /MeV", 1 "/cm2 /s"
    std::string nomFichier;
    int formatFichier = 300;      // 300 two columns, 301 table
    int uniteEnergieFichier = 2;  // MeV
    int uniteFluxFichier = 8;     // per cm² per s per MeV
    bool confirme = false;        // validated by the user in the flux dialog
};
