// The master engine of a forward run from the run dialog's settings: the model's bounding boxes,
// one planned calculation of the chosen particle with its spectrum (a band, a file, or the
// exposure of a single energy), its sensitive volumes and its source, the cuts and the texts of
// the results file; and the driver's settings. The window and a headless caller build the
// same run from the same settings.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mc_runs/drivers/CMonteCarloMT.h"
#include "mc_runs/drivers/CalculDirect.h"

class CBoitesEnglobantes;
class CComposant;
class CListeMateriaux;
class CMCFluxDefinition;
class COrvaneDoc;
class CSpectresEnergies;
class CTableElements;
class CTableParticules;

// What the run takes from the document (nothing owned).
struct ContexteCalculDirect {
    COrvaneDoc* document = nullptr;
    CComposant* racine = nullptr;
    CTableParticules* particules = nullptr;
    CTableElements* elements = nullptr;
    CListeMateriaux* materiaux = nullptr;
    int materiauMonde = 0;
    std::array<const CMCFluxDefinition*, 3> flux{
        {nullptr, nullptr, nullptr}};  // electrons, photons, protons
    CSpectresEnergies* spectres = nullptr;
    std::string dossierDonnees;  // Bdd_nuc/ of the installation
    std::string cheminModele;    // the model path without its extension
};

// The engine of the run, its calculation prepared (with the energy list's bin edges on every
// volume when the list is used); null with the reason (language text) when the settings
// cannot give a run. boites must outlive the engine; marques (the marked
// elements) too when given.
std::unique_ptr<CMonteCarlo> PreparerMoteurDirect(const ContexteCalculDirect& ctx,
                                                  const ReglagesCalculDirect& r,
                                                  const std::vector<CComposant*>& sensibles,
                                                  const std::vector<CComposant*>* marques,
                                                  CBoitesEnglobantes& boites, std::string& erreur);

// Histories and batches of a run: the counts in count mode, 1e9 in 10 batches in time mode.
void ComptesRun(const ReglagesCalculDirect& r, int64_t& T, int64_t& B);
// The driver's settings: N threads, B batches of T / B primaries, the stop rule, the results path.
CReglagesRunMC ReglagesPilote(const ReglagesCalculDirect& r);

// The doses of a run's sensitive volumes as the run window shows them at its end, one line per
// volume: "name : dose rad (error %)", the doses scaled by s (CMonteCarloMT::GetFacteurEchelle).
std::string TexteDosesVolumes(const std::vector<CCalculPrevu>& calculs, double s);
