#pragma once
// Triangle mesh of a solid that is not a primitive (a CAD solid, or an element cut by voids):
// shared single-precision vertices and normals, the polylines of the shape's edges and one
// triangle list per face of the source shape. Corners are 16-bit indices, so a mesh holds at
// most 65,536 vertices and 65,536 normals.
//
// Cache file (little-endian, no header): int32 nV, nV x (3 floats); int32 nN, nN x (3 floats);
// int32 nE, per polyline int32 m and m uint16 vertex indices; int32 nF, per face int32 t and
// t triangles of three corners, each uint16 normal index then uint16 vertex index.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/CFPoint.h"

class CArchive;

struct CoinMaillage {
    uint16_t sommet = 0;
    uint16_t normale = 0;
};

struct TriangleMaillage {
    CoinMaillage coins[3];
    int64_t marqueur = -1;  // set to -1 by every producer, read by nobody
};

class CMaillage {
public:
    static constexpr size_t kIndicesMax = 65536;

    std::vector<std::vector<TriangleMaillage>> faces;
    std::vector<std::vector<uint16_t>> aretes;
    std::vector<CFPoint> sommets;
    std::vector<CFPoint> normales;

    CMaillage() = default;
    CMaillage(const CMaillage&) = default;
    CMaillage& operator=(const CMaillage&) = default;
    ~CMaillage() { Vider(); }

    // Empties the four lists and gives back their storage.
    void Vider();

    int NombreTriangles() const;
    // True when every list fits 16-bit indices and every stored index is below its list's length.
    bool EstValide() const;

    // Path of a cache file: "<temporary folder>/<prefix>_<|identifier|>.geom.temp".
    static std::string CheminFichierTemp(const std::string& prefixe, int identifiant);

    // Writes the cache file atomically (temporary + rename). False, with the previous file left
    // as it was, when the mesh does not fit the 16-bit layout or the file cannot be written.
    bool EcrireFichierTemp(const std::string& prefixe, int identifiant) const;
    // Replaces the contents by the cache file's; the number of triangles read, 0 when the file
    // cannot be opened (mesh unchanged), -1 when it is damaged (mesh emptied).
    int LireFichierTemp(int identifiant, const std::string& prefixe);

    bool EcrireFichier(const std::string& chemin) const;
    int LireFichier(const std::string& chemin);

    // The layout above, into or out of an archive (shared with the model file's mesh record and
    // the converter's reply). Reading checks counts against what remains and indices against the
    // lists; a damaged record throws ArchiveInvalide (ArchiveFinFichier when it ends early).
    // Writing throws ArchiveInvalide for a mesh that does not fit 16-bit indices.
    void Ecrire(CArchive& ar) const;
    int Lire(CArchive& ar);
};
