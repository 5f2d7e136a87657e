/*
 * Loads the density-effect tables into one global object and finds the row for an element or a
 * compound. The constructor calls Remplir, which fills values, names and compositions under the
 * same row index, so an index from either search fits all of them. Elements are found by atomic
 * number and state, compounds by composition first, with name and density deciding between
 * candidates. Both searches return -1 when nothing fits.
 */
#include "model/CDonneesEffetDensite.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "foundation/Unites.h"

CDonneesEffetDensite donneesEffetDensite;

CDonneesEffetDensite::CDonneesEffetDensite()
    : valeurs{}, energiesExcitation{}, indexZ{}, etatZ{}, nombreMateriaux(0) {
    Remplir();
}

void CDonneesEffetDensite::AjouterMateriau(const double ligne[NB_COLONNES_EFFET_DENSITE],
                                           const std::string& nom) {
    if (nombreMateriaux < 0 || nombreMateriaux >= NB_MATERIAUX) return;
    for (int j = 0; j < NB_COLONNES_EFFET_DENSITE; ++j) valeurs[nombreMateriaux][j] = ligne[j];
    valeurs[nombreMateriaux][0] *= electronVolt;
    nomsMateriaux.push_back(nom);
    ++nombreMateriaux;
}

// A state of 100 matches whatever state the row has; any other must equal it. A Z without a row
// still gives -1, the value Remplir leaves in indexZ.
int CDonneesEffetDensite::GetIndexElement(int Z, int etat) const {
    if (Z < 1 || Z >= NB_Z) return -1;
    if (etat == etatZ[Z] || etat == 100) return indexZ[Z];
    return -1;
}

namespace {

// Each run of other characters becomes one underscore, with none at either end: "Water, liquid
// (H2O)" gives "WATER_LIQUID_H2O".
std::string NomNormalise(const std::string& nom) {
    std::string r;
    for (const char c : nom) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            r += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        else if (!r.empty() && r.back() != '_') r += '_';
    }
    if (!r.empty() && r.back() == '_') r.pop_back();
    return r;
}

}  // namespace

int CDonneesEffetDensite::GetIndexCompose(const std::string& nom, const std::vector<int>& listeZ,
                                          const std::vector<double>& fractions, double densite,
                                          int etat) const {
    const size_t n = listeZ.size();
    if (n < 2 || fractions.size() < n) return -1;
    const bool gaz = etat == 103;
    const std::string normalise = NomNormalise(nom);
    int meilleur = -1;
    bool nomMeilleur = false;
    double ecartMeilleur = 0;
    for (int i = 0; i < static_cast<int>(compositions_.size()); ++i) {
        const Composition& c = compositions_[i];
        if (c.fractions.size() != n || c.etat == 0 || (c.etat == 103) != gaz) continue;
        double ecart = 0;
        for (size_t k = 0; k < n && ecart <= 1e-3; ++k) {
            // The value -1 marks an element missing from the row; it turns into a gap of 1.0,
            // which rejects the row and ends the loop.
            double w = -1;
            for (const auto& [z, f] : c.fractions)
                if (z == listeZ[k]) w = f;
            ecart = w < 0 ? 1.0 : std::max(ecart, std::fabs(w - fractions[k]));
        }
        if (ecart > 1e-3) continue;
        const bool memeNom = !normalise.empty() && normalise == c.nom;
        // The logarithm makes the gap relative: half and double the density are equally far, at
        // 0.693. An unknown density counts as 1e300 and loses to a known one.
        const double ecartDensite =
            densite > 0 && c.densite > 0 ? std::fabs(std::log(densite / c.densite)) : 1e300;
        // A matching name beats any density gap; density decides only between rows equal in that
        // respect, and the earlier row wins a tie.
        if (meilleur < 0 || (memeNom && !nomMeilleur) ||
            (memeNom == nomMeilleur && ecartDensite < ecartMeilleur)) {
            meilleur = i;
            nomMeilleur = memeNom;
            ecartMeilleur = ecartDensite;
        }
    }
    return meilleur;
}

void CDonneesEffetDensite::Remplir() {
    nombreMateriaux = 0;
    nomsMateriaux.clear();
    nomsMateriaux.reserve(NB_MATERIAUX);
    compositions_.assign(NB_MATERIAUX, Composition{});
    for (int i = 0; i < NB_MATERIAUX; ++i) {
        energiesExcitation[i] = excitationEffetDensite[i] * electronVolt / megaElectronVolt;
        std::istringstream paires(compositionsEffetDensite[i].paires);
        int z;
        double w;
        while (paires >> z >> w) compositions_[i].fractions.emplace_back(z, w);
        if (!compositions_[i].fractions.empty())
            compositions_[i].etat = compositionsEffetDensite[i].etat;
        compositions_[i].densite = compositionsEffetDensite[i].densite;
        const std::string nomLigne = nomsEffetDensite[i];
        compositions_[i].nom =
            NomNormalise(nomLigne.compare(0, 4, "MAT_") == 0 ? nomLigne.substr(4) : nomLigne);
    }
    for (int z = 0; z < NB_Z; ++z) {
        indexZ[z] = -1;
        etatZ[z] = 101;
    }
    // The rows must be added before the loop below, which checks each line number against
    // nombreMateriaux; with a count of 0 no element would get a row.
    for (int i = 0; i < NB_MATERIAUX; ++i)
        AjouterMateriau(lignesEffetDensite[i], nomsEffetDensite[i]);
    for (int z = 0; z < NB_Z; ++z) {
        const int ligne = ligneZEffetDensite[z];
        if (ligne < 0 || ligne >= nombreMateriaux) continue;
        indexZ[z] = ligne;
        etatZ[z] = etatZEffetDensite[z];
    }
}
