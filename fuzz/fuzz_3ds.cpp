// 3DS scenes from memory.
#include "exchange/C3dsImport.h"
#include "fuzz/EnvironnementFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const fuzz::Entree entree;
    C3dsScene scene;
    // The scene is parsed straight from a copy of the input, with no scratch file.
    C3dsImport().LireOctets(scene, std::vector<uint8_t>(donnees, donnees + taille), "entree.3ds");
    return 0;
}
