#include "model/CDonneesEffetDensite.h"

#include "foundation/Unites.h"

CDonneesEffetDensite donneesEffetDensite;

CDonneesEffetDensite::CDonneesEffetDensite() : valeurs{}, indexZ{}, etatZ{}, nombreMateriaux(0) {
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

int CDonneesEffetDensite::GetIndexElement(int Z, int etat) const {
    if (Z < 1 || Z >= NB_Z) return -1;
    if (etat == etatZ[Z] || etat == 100) return indexZ[Z];
    return -1;
}

void CDonneesEffetDensite::Remplir() {
    nombreMateriaux = 0;
    nomsMateriaux.clear();
    nomsMateriaux.reserve(NB_MATERIAUX);
    for (int z = 0; z < NB_Z; ++z) {
        indexZ[z] = -1;
        etatZ[z] = 101;
    }
    for (int i = 0; i < NB_MATERIAUX; ++i) AjouterMateriau(lignesEffetDensite[i], nomsEffetDensite[i]);
    for (int z = 0; z < NB_Z; ++z) {
        const int ligne = ligneZEffetDensite[z];
        if (ligne < 0 || ligne >= nombreMateriaux) continue;
        indexZ[z] = ligne;
        etatZ[z] = etatZEffetDensite[z];
    }
}
