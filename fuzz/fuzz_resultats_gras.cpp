// The dose results a GRAS run writes, as the wizard reads them back.
#include "fuzz/EnvironnementFuzz.h"
#include "gras_gmsh/gras/CAssistantGRAS.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const fuzz::Entree entree;
    CAssistantGRAS assistant;
    assistant.LireResultatsDose(fuzz::EcrireEntree(donnees, taille, ".csv"));
    return 0;
}
