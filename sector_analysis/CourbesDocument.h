// The document's dose-depth curves as the sector analysis takes them. The library that holds the
// curves (dose/) sets both functions when it makes the document's curves its own; unset, the
// curve set never loads and a run is given no curve.
#pragma once

#include <functional>
#include <memory>

#include "sector_analysis/ParametresSecteurs.h"

class COrvaneDoc;

struct CourbesDocument {
    // Loads the document's curve set from its settings; true when it loaded.
    std::function<bool(COrvaneDoc& document)> charger;
    // The document's curve of a slot (0 total, 1 electrons, 2 photons, 3 protons) seen by the
    // engines; null when the slot holds none.
    std::function<std::unique_ptr<VCourbeSecteur>(COrvaneDoc& document, int slot)> vue;
};

// The process-wide functions (set at start-up, before the first dialog opens).
CourbesDocument& CourbesDocumentSecteurs();
// The load through them; false when none is set.
bool ChargerCourbesSecteurs(COrvaneDoc& document);
