/*
 * Builds the texts and file paths used for displacement damage results. Particle and unit codes
 * select the words, with a fallback for unlisted codes, and the path routine makes sure the ray
 * folder exists before it fills in the three names. The functions share no changing state and can
 * be called in any order.
 */
#include "dose/Deplacement.h"

#include "platform/Texte.h"
#include "platform/Fichiers.h"
#include "platform/Ressources.h"

namespace {

std::string TexteParticule(int particule) {
    return Texte(particule == DEPLACEMENT_NEUTRONS  ? 36191
                 : particule == DEPLACEMENT_PROTONS ? 36193
                                                    : 36190);
}

}  // namespace

std::string LibelleUniteDeplacement(int particule, int uniteEnergie, double energie) {
    static const char* const unites[] = {"keV", "MeV", "GeV", "TeV"};
    // Codes 106 to 109 index the table, 107 giving MeV; 105 and anything outside that range read
    // as eV.
    const char* unite =
        uniteEnergie >= 106 && uniteEnergie <= 109 ? unites[uniteEnergie - 106] : "eV";
    const std::string p = TexteParticule(particule);
    if (energie > 0)
        return Format(",  %s ( # %.2f %s %s", Texte(34163).c_str(), energie, unite, p.c_str()) +
               " / cm2 ) ]";
    return ",    Flux ( # " + p + " / cm2 )    ]";
}

std::string EnTeteDeplacement(int particule, const std::string& energieTapee, int uniteEnergie,
                              bool francais) {
    const char* nom = particule == DEPLACEMENT_NEUTRONS  ? "neutrons"
                      : particule == DEPLACEMENT_PROTONS ? "protons"
                                                         : "electrons";
    const char* unite = uniteEnergie == 105   ? " eV"
                        : uniteEnergie == 107 ? " Mev"
                        : uniteEnergie == 108 ? " GeV"
                        : uniteEnergie == 109 ? " TeV"
                                              : " keV";
    // The energy is copied as typed, without parsing: "1.0" keeps its decimal.
    return std::string("# ") + nom + (francais ? " de " : " of ") + energieTapee + unite;
}

bool PreparerCheminsDeplacement(const std::string& dossierModele, const std::string& nomModele,
                                CheminsDeplacement& chemins) {
    const std::string dossier = (dossierModele.empty() ? std::string(".") : dossierModele) + "/ray";
    // On failure chemins is left untouched. An empty model folder stands for the current one.
    if (!DossierExiste(dossier) && !CreerDossiers(dossier)) return false;
    const std::string base = dossier + "/" + NomFichierSur(nomModele) + "_displacement";
    chemins.resultat = base + ".dat";
    chemins.secteur = base + "_sector.dat";
    chemins.secteurMM = base + "_sectorMM.dat";
    return true;
}
