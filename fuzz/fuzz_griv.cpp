// GRIV decks: the input is a small set of deck files separated by lines "@@": the main deck
// (deck.dat), then inc1.geo, inc2.geo and so on, which its "&get" lines may name. The deck is
// expanded, split and read into a document as the GRIV command does.
#include <fstream>
#include <string>
#include <vector>

#include "app/COrvaneDoc.h"
#include "exchange/novice/LectureNoviceGRIV.h"
#include "fuzz/EnvironnementFuzz.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"

namespace {

constexpr size_t kFichiersMax = 5;
const std::string kSeparateur = "\n@@\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  const fuzz::Entree entree;
  const std::string texte(reinterpret_cast<const char*>(donnees), taille);
  std::vector<std::string> fichiers;
  for (size_t debut = 0; fichiers.size() < kFichiersMax;) {
    const size_t fin = fichiers.size() + 1 < kFichiersMax ? texte.find(kSeparateur, debut) : std::string::npos;
    fichiers.push_back(texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
    if (fin == std::string::npos) break;
    debut = fin + kSeparateur.size();
  }
  // The files of this input only: those of the previous one that it lacks are removed.
  const std::string dossier = fuzz::Dossier() + "griv";
  CreerDossiers(dossier);
  for (size_t i = 0; i < kFichiersMax; ++i) {
    const std::string chemin = dossier + (i == 0 ? "/deck.dat" : "/inc" + std::to_string(i) + ".geo");
    if (i < fichiers.size())
      std::ofstream(chemin, std::ios::binary | std::ios::trunc) << fichiers[i];
    else
      SupprimerFichier(chemin);
  }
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
