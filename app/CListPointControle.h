// The control points of the construction tools: the points the user creates or picks in the
// views, in nine lists, and three reference points. The document owns one list and empties it
// whenever a model is created or opened; the point-tool palettes fill it.
#pragma once

#include "foundation/CDPoint.h"

#include <array>
#include <vector>

class CListPointControle {
public:
    static constexpr int NOMBRE_LISTES = 9;

    CListPointControle() = default;
    virtual ~CListPointControle() = default;

    // Every list, selection and counter emptied; the reference points at the origin.
    void Vider();
    // Deselects list n (1 to 9), or every list for 0.
    void Deselectionner(int liste);
    // Drops selection marks that point past the end of their list.
    void NettoyerSelections();

    std::array<std::vector<CDPoint>, NOMBRE_LISTES> listes;
    std::array<std::vector<int>, NOMBRE_LISTES> selections;  // indices into the list of the same rank
    std::array<CDPoint, 3> pointsReference;
    int compteur = 0;  // points created since the last emptying
};
