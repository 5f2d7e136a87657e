// The sector map on the six faces of a virtual box around a detector: each sector's ray leaves
// the box through one cell of an N x N grid per face, and the cell takes the mean thickness of
// its sectors. A cell that no sector reaches takes the mean of the smallest coarser cell (sides
// halved level by level) that has data. Cells are coloured from red (lower bound) to blue (upper
// bound); cells outside the bounds are not drawn.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "dose/CSecteurData.h"
#include "foundation/CDPoint.h"
#include "foundation/CQuadrilatere.h"

class CComposant;

class CSecteurMappingBox {
public:
    // Face codes, in the order the faces are tried and drawn.
    enum {
        FACE_PX = 100,
        FACE_MX = 101,
        FACE_PY = 102,
        FACE_MY = 103,
        FACE_PZ = 104,
        FACE_MZ = 105
    };
    static constexpr int kNbCouleurs = 78;

    CSecteurMappingBox() { Reinitialiser(); }
    virtual ~CSecteurMappingBox() = default;

    void Reinitialiser();
    // Builds the six face value vectors; false when no detector is set.
    bool Calculer();
    // The cell through which the ray from o towards the point d leaves the box, with its face
    // code; -1 (face 0) when it leaves through none.
    int ChercherCellule(const CDPoint& o, const CDPoint& d, int& face) const;
    // The colour of a value within the bounds (packed RGB, red lowest); false outside them.
    bool ChoisirCouleur(double v, uint32_t& couleur) const;
    // Mean thickness per level-0 cell of a face (-1 without data), N x N values, row x N + column.
    const std::vector<double>& Valeurs(int face) const { return valeurs_[Indice(face)]; }
    // The cells to draw, face by face (+X, -X, +Y, -Y, +Z, -Z), opacity 0.5: all six faces, or
    // for a box flat in one axis only its face on the side of the centre's sign.
    std::vector<CQuadrilatere> Cellules() const;
    static const std::array<uint32_t, kNbCouleurs>& Palette();
    // Index of a level-j cell in level j + 1.
    int CelluleNiveauSuivant(int index, int niveau) const;

    // Inputs.
    CComposant* racine = nullptr;
    const void* detecteur = nullptr;  // only its presence is tested
    CDPoint origine;
    CSecteurData data;
    double taille[3] = {100, 100, 100};
    CDPoint centre;
    int resolution = 0;
    double borneInf = 0, borneSup = 0;
    double seuilDose = 0, doseMax = 0;

private:
    static int Indice(int face) { return face - FACE_PX; }
    void CalculerFaces();
    bool CelluleSurFace(int face, const CDPoint& o, const CDPoint& d, int& index) const;
    CDPoint Coin(int face, int ligne, int colonne) const;

    std::array<std::vector<double>, 6> valeurs_;
    std::array<std::array<CDPoint, 4>, 6> coins_{};
    int niveaux_ = 0;
};
