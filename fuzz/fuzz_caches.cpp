// The mesh cache file and, over the mesh read back, the triangle-index cache file.
#include "foundation/CFormeCAO.h"
#include "foundation/CMaillage.h"
#include "fuzz/EnvironnementFuzz.h"
#include "platform/Fichiers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const fuzz::Entree entree;
    if (taille < 4) return 0;
    // The first four bytes: where the mesh file ends and the index file begins.
    const size_t coupure =
        std::min<size_t>(taille - 4, size_t(donnees[0]) | size_t(donnees[1]) << 8 |
                                         size_t(donnees[2]) << 16 | size_t(donnees[3]) << 24);
    const uint8_t* maillage = donnees + 4;
    CFormeCAO f;
    EcrireFichierAtomique(f.CheminCache("step"),
                          std::vector<uint8_t>(maillage, maillage + coupure));
    if (f.RechargerMaillage("step") < 0) f.maillage.reset();
    EcrireFichierAtomique(f.CheminOctrees(1),
                          std::vector<uint8_t>(maillage + coupure, donnees + taille));
    if (f.SerialiserOctrees(false, 1)) {
        std::vector<std::pair<int, int>> sortie;
        f.TrianglesSurSegment(CDPoint(-1e3, -1e3, -1e3), CDPoint(1e3, 1e3, 1e3), sortie);
        for (const auto& [face, triangle] : sortie)
            if (f.maillage->faces.at(size_t(face)).size() <= size_t(triangle)) __builtin_trap();
    }
    SupprimerFichier(f.CheminCache("step"));
    SupprimerFichier(f.CheminOctrees(1));
    return 0;
}
