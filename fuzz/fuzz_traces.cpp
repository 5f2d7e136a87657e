// Geant4 tracking printouts (and the program's own step histories), read into the track tree,
// then written out as the text tree and the trajectories the views draw.
#include "fuzz/EnvironnementFuzz.h"
#include "geant4_export/track_import/LecteurTraces.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const fuzz::Entree entree;
    LecteurTraces lecteur;
    if (lecteur.Lire(fuzz::EcrireEntree(donnees, taille, ".txt")).ouvert) {
        LignesArbreTraces(lecteur.racine);
        TrajectoiresArbre(lecteur.racine);
    }
    return 0;
}
