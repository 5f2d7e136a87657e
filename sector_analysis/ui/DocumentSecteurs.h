#pragma once
// What the sector-analysis dialogs take from the document: its detectors (the detector nodes of
// the model tree, in tree order) and the run's parameters built from its settings and its
// dose-depth curves (sector_analysis/CourbesDocument.h). The settings themselves live in the document
// (ParametresRayTracing): options[0] the stored two-way choice, options[1] the second-ray rule
// of the minimum path, options[2] merged hit lists, options[3] visible part only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ray_query/CBoitesEnglobantes.h"
#include "sector_analysis/ParametresSecteurs.h"

class COrvaneDoc;
class CComposant;

// Indices of the option flags in ParametresRayTracing::options.
enum OptionSecteurs : int {
    OptionChoix = 0,
    OptionSecondRayon = 1,
    OptionParListes = 2,
    OptionPartieVisible = 3
};

// The detector nodes below the root, in tree order, with their world positions.
std::vector<DetecteurSecteur> DetecteursModele(CComposant* racine);

// The folder of the document's model file (no trailing separator) and the model's name (the
// file's stem, text 34830 when empty).
std::string DossierModele(const COrvaneDoc& doc);
std::string NomModele(const COrvaneDoc& doc);

// A run's parameters from the document, with the curves seen through the views (owned by vues).
struct ParametresDocument : VDocumentModele {
    ParametresSecteurs parametres;
    std::vector<std::unique_ptr<VCourbeSecteur>> vues;
    // Raised by every fill: each run computes the world boxes afresh.
    uint64_t compteur = 0;
    uint64_t GetCompteurModifications() const override { return compteur; }
};
// Fills everything but the grid and the result paths, which the dialog gives.
void RemplirParametres(COrvaneDoc& doc, ParametresDocument& sortie);
