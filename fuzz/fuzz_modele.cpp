// The model file through the whole open path: scratch read, checks, material blocks, records.
#include "app/COrvaneDoc.h"
#include "fuzz/EnvironnementFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const fuzz::Entree entree;
    // An old file is converted into a new instance of the program: never started here.
    COrvaneDoc::LanceurInstance() = [](const std::vector<std::string>&) { return false; };
    COrvaneDoc& d = fuzz::Document();
    d.OnNewDocument();
    d.OnOpenDocument(fuzz::EcrireEntree(donnees, taille, ".ray"));
    return 0;
}
