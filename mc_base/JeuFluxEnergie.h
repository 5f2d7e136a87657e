// The input spectra of an analysis in eight fixed slots. Slots 0 to 4 feed the fluence sums
// (electrons 1, protons 1, per-event protons, electrons 2, protons 2), slots 5 to 7 are the
// electron, photon and proton spectra of the forward Monte Carlo run and are kept in the model
// file. A flux slot's spectrum is scaled by the mission duration in seconds (years x 365.25
// days), slot 2 by a plain per-event factor, so that fluxes become fluences.
#pragma once

#include "mc_base/FluxEnergie.h"

#include <array>
#include <string>

class CArchive;

class CSpectresEnergies {
public:
    enum {
        ELECTRONS_1 = 0,
        PROTONS_1 = 1,
        PROTONS_EVENEMENT = 2,
        ELECTRONS_2 = 3,
        PROTONS_2 = 4,
        ELECTRONS_MC = 5,
        PHOTONS_MC = 6,
        PROTONS_MC = 7,
        NOMBRE_EMPLACEMENTS = 8
    };

    // File format and units of a slot's file (codes of CSpectreEnergie).
    struct CodesFichier {
        int format = 0;
        int uniteEnergie = 0;
        int uniteFlux = 0;
    };

    CSpectresEnergies();
    virtual ~CSpectresEnergies();

    // Flags false, names empty, codes 0, mission 1 year, event factor 1; spectra untouched.
    void Initialiser();
    // A slot of format 0 or below gets format 300, MeV, per cm² per MeV.
    void CompleterFormats();

    // Slot readers: false (loaded flag false) when the slot is not enabled or its file cannot
    // be read; the spectrum takes the slot's codes, particle and scale factor first.
    bool LireElectrons1();
    bool LireProtons1();
    bool LireElectrons2();
    bool LireProtons2();
    bool LireElectronsMC();
    bool LirePhotonsMC();
    bool LireProtonsMC();
    // Reads every slot, shows one message per enabled slot that was not read; true when one
    // of slots 0 to 4 was read.
    bool LireTout();

    // Stores, or loads for a format version of 544 and above, the file names, codes and
    // enable flags of slots 5 to 7 and the mission duration (4-byte float). A short or
    // damaged record throws the archive's exception and leaves the set unchanged.
    void Stocker(CArchive& ar, int version);

    // PDG code given to the spectrum of a slot.
    static int ParticuleEmplacement(int emplacement);
    // Scale factor of a slot: the mission in seconds, or the event factor for slot 2.
    double FacteurEmplacement(int emplacement) const;

    std::array<bool, NOMBRE_EMPLACEMENTS> actif{};
    std::array<bool, NOMBRE_EMPLACEMENTS> charge{};
    std::array<std::string, NOMBRE_EMPLACEMENTS> nomFichier;
    std::array<CodesFichier, NOMBRE_EMPLACEMENTS> codes;
    std::array<CSpectreEnergie, NOMBRE_EMPLACEMENTS> spectre;
    double dureeMission = 1.0;      // years
    double facteurEvenement = 1.0;  // slot 2

private:
    bool LireEmplacement(int emplacement);
};
