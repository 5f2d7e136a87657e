// NOVICE decks: the first byte picks the geometry, the materials or the detector file.
#include "app/COrvaneDoc.h"
#include "exchange/novice/DocumentNovice.h"
#include "exchange/novice/LectureGeometrieNovice.h"
#include "fuzz/EnvironnementFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const fuzz::Entree entree;
    // Without a first byte there is no choice to read, and taille - 1 would wrap around to a huge
    // size.
    if (taille < 1) return 0;
    const std::string chemin = fuzz::EcrireEntree(donnees + 1, taille - 1, ".dat");
    COrvaneDoc& document = fuzz::DocumentAnnexe();
    // A first byte of 5 gives 5 % 3 = 2, the detector file.
    switch (donnees[0] % 3) {
        case 0: {
            LectureGeometrieNovice lecture;
            // This reader takes the root and the materials by reference, so both pointers must be
            // set in the document.
            LireFichierGeometrieNovice(chemin, *document.m_pRacine, *document.m_pMateriaux, nullptr,
                                       lecture);
            break;
        }
        case 1: {
            LectureMateriauxNovice lecture;
            LireMateriauxNovice(document, chemin, lecture);
            break;
        }
        default: LireDetecteursNovice(document, chemin); break;
    }
    return 0;
}
