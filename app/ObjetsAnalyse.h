// The analysis objects the document owns but that belong to the subsystems above the shell
// (dose-depth curves, detector lists, flux definitions, spectra, imported tracks). The shell
// sees them through these interfaces; each subsystem derives its class from one of them and
// registers a creation function in FabriqueObjetsAnalyse() at start-up. Without a registered
// function the document gives detector lists, flux definitions and spectra of its own (a
// selection, a CMCFluxDefinition, a CSpectresEnergies), so that the model file keeps them; the
// other slots stay empty.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CComposant;
class CMCFluxDefinition;
class CSpectresEnergies;

// A dose-depth curve (thickness and dose vectors with their units).
class VCourbeDose {
public:
    virtual ~VCourbeDose() = default;
    // Both vectors emptied; thickness unit 102 (g/cm2 of aluminium), dose unit 100 (rad).
    virtual void Reinitialiser() = 0;
};

// A list of detectors with a selection.
class VDetecteurs {
public:
    virtual ~VDetecteurs() = default;
    // Empties the list and the selection.
    virtual void Vider() = 0;
    // The model root the list walks for its detectors.
    virtual void SetRacine(CComposant* racine) = 0;
    // The chosen detector numbers, in order (kept in the model file); null when the list
    // keeps no selection.
    virtual std::vector<int32_t>* Selection() { return nullptr; }
};

// One Monte Carlo flux definition.
class VFluxDefinition {
public:
    virtual ~VFluxDefinition() = default;
    virtual void Initialiser() = 0;
    // The first field of the record.
    virtual void SetCodeParticule(int code) = 0;
    // The definition itself, stored in the model file; null when there is none.
    virtual CMCFluxDefinition* Definition() { return nullptr; }
};

// The set of input spectra of the Monte Carlo runs.
class VSpectresEnergies {
public:
    virtual ~VSpectresEnergies() = default;
    virtual void Initialiser() = 0;
    // The spectra themselves, stored in the model file; null when there are none.
    virtual CSpectresEnergies* Spectres() { return nullptr; }
};

// One track read from Geant4 output.
class VTraceGeant4 {
public:
    virtual ~VTraceGeant4() = default;
};

struct FabriqueAnalyse {
    std::function<std::unique_ptr<VCourbeDose>()> courbeDose;
    std::function<std::unique_ptr<VDetecteurs>()> detecteurs;
    std::function<std::unique_ptr<VFluxDefinition>()> fluxDefinition;
    std::function<std::unique_ptr<VSpectresEnergies>()> spectres;
};

// The process-wide creation functions (filled at start-up, before the document is built).
FabriqueAnalyse& FabriqueObjetsAnalyse();
