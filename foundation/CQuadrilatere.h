#pragma once
// A coloured quadrilateral facet of the sector maps.

#include <cstdint>

#include "foundation/CDPoint.h"
#include "foundation/Vecteur.h"

class CQuadrilatere {
public:
    CDPoint A, B, C, D;  // corners in drawing order
    Vecteur normale;
    uint32_t couleur = 0;  // packed RGB: red in the lowest byte, then green, then blue
    float opacite = 1.0f;  // 0 to 1

    CQuadrilatere() = default;
    CQuadrilatere(const CQuadrilatere&) = default;
    CQuadrilatere& operator=(const CQuadrilatere&) = default;
    virtual ~CQuadrilatere() = default;

    // Draws the quad on the current OpenGL context with blending on; the blending
    // function is the caller's. Defined in the window library.
    void Dessiner() const;
};
