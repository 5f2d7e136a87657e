// Meshes of a binary 3DS file (the chunk format of 3D Studio mesh files) read into a scene, and
// the scene turned into CAD solids: a structure "3ds" holding, per object with triangles, a
// region, an element and a CAD solid. Materials, texture names and mapping coordinates are read
// but not carried into the model.
//
// Every chunk is a 16-bit identifier, a 32-bit length counting its 6-byte header, then its data.
// The file is read whole and every length, count, index and name is checked against the chunk
// that holds it before use: a damaged file is refused with the offset of the fault and the
// scene left empty. Nesting is bounded (kProfondeurMax), so a deep file never exhausts the stack.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CFPoint.h"

class CComposant;

// One chunk header while it is being read.
struct C3dsBloc {
    uint16_t identifiant = 0;
    uint32_t longueur = 0;  // the whole chunk, header included
    uint32_t lus = 0;       // bytes consumed so far (6 once the header is read)
};

struct C3dsMateriau {
    std::string nom;                    // at most 254 bytes
    std::string texture;                // file name of texture map 1, at most 254 bytes
    std::array<uint8_t, 26> couleur{};  // data of the diffuse colour's first sub-chunk
};

struct C3dsObjet {
    int nbSommets = 0;
    int nbFaces = 0;
    int nbCoordonnees = 0;
    int materiau = 0;     // index in the scene's materials, -1 when the named one was not found
    uint8_t texture = 0;  // 1 when that material names a texture file
    std::string nom;      // 8-bit, at most 254 bytes
    std::vector<CFPoint> sommets;   // model axes: the file's (x, y, z) becomes (x, z, -y)
    std::vector<CFPoint> normales;  // one per vertex, computed after reading
    std::vector<std::array<float, 2>> coordonnees;
    std::vector<std::array<int, 3>> faces;
};

struct C3dsScene {
    int nbObjets = 0;
    int nbMateriaux = 0;
    std::vector<C3dsMateriau> materiaux;
    std::vector<C3dsObjet> objets;
    void Vider() { *this = C3dsScene(); }
};

class C3dsImport {
public:
    // Chunks nested within one another, beyond which the file is refused as damaged (a real
    // scene nests about six).
    static constexpr int kProfondeurMax = 64;

    // Stepped once per main or editor chunk loop; receives the stage texts. Either may be empty.
    std::function<void()> m_progression;
    std::function<void(const std::string&)> m_texteEtat;
    // When set and raised, the read stops before the next chunk (Lire answers false, Arrete true).
    const std::atomic<bool>* m_arret = nullptr;

    // Reads the file into the scene (emptied first). False when the file cannot be read, is not
    // a 3DS file, is damaged or the read was stopped; the scene is then empty and Erreur()
    // says why (message 34726 with the file name, and the offset of a damaged chunk).
    bool Lire(C3dsScene& scene, const std::string& chemin);
    // The same on bytes already in memory; nomFichier only names the file in the message.
    bool LireOctets(C3dsScene& scene, const std::vector<uint8_t>& octets,
                    const std::string& nomFichier);

    const std::string& Erreur() const { return erreur_; }
    bool Arrete() const { return arrete_; }
    // Offset of the fault of a damaged file; -1 when none.
    long long OffsetErreur() const { return offsetErreur_; }

    // Vertex normals of every object: per vertex the mean of the raw normals (b - a) x (c - a)
    // of the faces that use it, made unit when its length is at least 1e-6; (0, 0, 0) for a
    // vertex that no face uses.
    static void CalculerNormales(C3dsScene& scene);

    // The structure "3ds" built from the scene, apart from any model: per object with triangles,
    // in file order, a region named text 32811 + " 3DS n" holding an element named text 32812
    // + " 3DS n" (n = 1, 2, ...) with the object's CAD solid. Objects without triangles (cameras,
    // lights, empty meshes) are skipped and counted in ignores. Null when no object is left.
    static std::unique_ptr<CComposant> ConstruireStructure(const C3dsScene& scene, int& ignores);

private:
    struct Lecture;
    bool Refuser(C3dsScene& scene, const std::string& raison, long long offset);

    std::string erreur_;
    bool arrete_ = false;
    long long offsetErreur_ = -1;
};
