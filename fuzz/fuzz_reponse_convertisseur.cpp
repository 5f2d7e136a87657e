// The converter's reply (the solids of a STEP or IGES file), as the import reads it.
#include "app/CImportConvertisseur.h"
#include "fuzz/EnvironnementFuzz.h"
#include "model/CComposant.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const fuzz::Entree entree;
    if (taille < 1) return 0;
    CImportConvertisseur::Issue issue = CImportConvertisseur::REUSSI;
    std::string raison;
    CImportConvertisseur::LireReponse(std::vector<uint8_t>(donnees + 1, donnees + taille),
                                      donnees[0] % 2, 0xFF, issue, &raison);
    return 0;
}
