// Monte Carlo results read back: NOVICE's sigma (forward) and adjoint dose files with the
// detector deck and the design-dose file they are judged against, the adjoint dose-curve file,
// and the energy list that bins a forward run's spectra. The first byte picks the reader and
// its settings; the rest is cut at the "\n@@\n" lines into the detector deck, the results file
// and the design-dose file (an energy list takes the whole rest).
#include <cmath>
#include <string>
#include <vector>

#include "fuzz/EnvironnementFuzz.h"
#include "mc_runs/scoring/CTraitementResultats.h"
#include "mc_runs/drivers/CalculDirect.h"
#include "novice/PostTraitementNovice.h"

namespace {

std::vector<std::string> Morceaux(const uint8_t* donnees, size_t taille) {
    const std::string texte(reinterpret_cast<const char*>(donnees), taille);
    const std::string separateur = "\n@@\n";
    std::vector<std::string> morceaux;
    size_t debut = 0;
    while (morceaux.size() < 2) {
        const size_t fin = texte.find(separateur, debut);
        if (fin == std::string::npos) break;
        morceaux.push_back(texte.substr(debut, fin - debut));
        debut = fin + separateur.size();
    }
    morceaux.push_back(texte.substr(debut));
    morceaux.resize(3);
    return morceaux;
}

void ListeEnergies(const uint8_t* donnees, size_t taille) {
    std::vector<double> energies;
    if (!LireListeEnergies(fuzz::EcrireEntree(donnees, taille, ".txt"), energies)) return;
    const std::vector<double> bornes = BornesEnergies(energies);
    // The edges a sensitive volume is binned on: finite, inside the tables' range, ascending.
    for (size_t i = 0; i < bornes.size(); ++i)
        if (!std::isfinite(bornes[i]) || bornes[i] < 0.001 || bornes[i] > 1000.0 ||
            (i > 0 && !(bornes[i] > bornes[i - 1])))
            __builtin_trap();
    CTraitementResultats volume;
    if (volume.DefinirCanauxUtilisateur(bornes) != (bornes.size() >= 2)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const fuzz::Entree entree;
    if (taille < 1) return 0;
    // The low three bits pick the reader, the others its settings.
    const uint8_t choix = donnees[0];
    const int lecteur = (choix & 7) % 6;
    if (lecteur == 5) {
        ListeEnergies(donnees + 1, taille - 1);
        return 0;
    }
    const std::vector<std::string> m = Morceaux(donnees + 1, taille - 1);
    CPostTraitementNovice p;
    p.fichierDetecteurs =
        fuzz::EcrireEntree(reinterpret_cast<const uint8_t*>(m[0].data()), m[0].size(), ".det");
    p.fichierResultats =
        fuzz::EcrireEntree(reinterpret_cast<const uint8_t*>(m[1].data()), m[1].size(), ".new");
    p.fichierDesignDose =
        fuzz::EcrireEntree(reinterpret_cast<const uint8_t*>(m[2].data()), m[2].size(), ".dd");
    static const int types[5] = {100, 100, 110, 112, 111};
    p.typeCalcul = types[lecteur];
    p.geometrieSigma = lecteur == 1 ? 200 : 201;
    // Dose curves: which particles the file holds.
    p.protons = (choix & 0x08) != 0;
    p.electrons = (choix & 0x10) != 0;
    p.partieElectron = 200 + (choix >> 5) % 3;
    p.Executer();
    return 0;
}
