// Energy spectra (formats 300 and 301, chosen by the file's own keywords).
#include "fuzz/EnvironnementFuzz.h"
#include "mc_base/FluxEnergie.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const fuzz::Entree entree;
    CSpectreEnergie s;
    s.LireFichier(fuzz::EcrireEntree(donnees, taille, ".flx"));
    return 0;
}
