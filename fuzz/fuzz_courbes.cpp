// Dose-depth curves: the first byte picks the format (300 to 303) and the curve kind.
#include "dose/CCourbeDose.h"
#include "fuzz/EnvironnementFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const fuzz::Entree entree;
    if (taille < 1) return 0;
    const int format = donnees[0] % 4;
    // The bits above the format pick the kind, 201 to 203: a first byte of 14 gives format 2 and
    // kind 201 + 3 % 3 = 201.
    const int type = 201 + (donnees[0] / 4) % 3;
    const std::string chemin = fuzz::EcrireEntree(donnees + 1, taille - 1, ".dat");
    CCourbeDose c;
    // Only the two table readers take the kind.
    switch (format) {
        case 0: c.LireDeuxColonnes(chemin); break;
        case 1: c.LireFormatKarvi(chemin); break;
        case 2: c.LireTableau(chemin, type); break;
        default: c.LireTableauSepare(chemin, type); break;
    }
    return 0;
}
