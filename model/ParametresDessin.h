#pragma once
// What one render of the model tree is asked to do: filled by the scene for one drawing, passed
// by pointer to the drawing operations of CComposant, owned by the caller.

#include <cstdint>

class CComposant;

struct ParametresDessin {
    CComposant* composantRacine = nullptr;
    CComposant* composantCourant = nullptr;  // the selected component
    int32_t marquerRacine = 0;               // hidden-line render: marker at the root in couleur1
    int32_t marquerCourant = 0;              // marker at the current component in couleur2
    double couleur1[3] = {1, 1, 1};          // red, green, blue in [0, 1]
    double couleur2[3] = {0.5, 0.5, 0.5};
    int32_t surlignerCourant = 0;     // the current subtree in its lightened colours
    double demiLongueurMarqueur = 0;  // mm
    double echelle = 1;               // mm per pixel (detector cross size)
    uint8_t sansCouleur = 0;          // set no colour: the caller's current one is used
    uint8_t filtreMateriau = 0;       // only components of materiauFiltre are drawn
    int32_t materiauFiltre = -1;
    uint8_t passeSelection = 0;  // no marker (pick renders)
};
