// GRIV decks: the input is a small set of deck files separated by lines "@@": the main deck
// (deck.dat), then inc1.geo, inc2.geo and so on, which its "&get" lines may name. The deck is
// expanded, split and read into a document as the GRIV command does.
#include <string>
#include <vector>

#include "app/COrvaneDoc.h"
#include "exchange/novice/LectureNoviceGRIV.h"
#include "fuzz/EnvironnementFuzz.h"
#include "model/CComposant.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const fuzz::Entree entree;
    static const std::vector<std::string> noms = {"deck.dat", "inc1.geo", "inc2.geo", "inc3.geo",
                                                  "inc4.geo"};
    const std::string dossier = fuzz::EcrireFichiers(donnees, taille, "griv", noms);
    CLectureNoviceGRIV griv;
    griv.document = &fuzz::DocumentAnnexe();
    griv.nomDeck = "deck.dat";
    griv.dossierDeck = dossier;
    // Bounds lowered to keep each input quick; the refusals are reached all the same.
    griv.inclusionsMax = 64;
    griv.octetsMax = 1 << 20;
    griv.Lire();
    return 0;
}
