/*
 * Merges duplicate materials, removes unused ones and builds the hierarchy text. The cleaning
 * redirects components to the earlier duplicate first, which leaves the later one unused, so that
 * the second pass can remove it. Both jobs work on the model in memory; writing the text to a file
 * is left to the caller.
 */
#include "app/MaintenanceModele.h"

#include <algorithm>
#include <cmath>

#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "platform/Fichiers.h"
#include "platform/Texte.h"

namespace {

std::string SansBlancs(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

void LignesHierarchie(const CComposant& c, int profondeur, std::string& texte) {
    for (int i = 0; i < profondeur; ++i) texte += "   ";
    const std::string nom = c.EstFeuille() ? "=> " + c.nom : c.nom;
    const double densite = c.GetDensite();
    if (densite > 0) texte += Format("%s (%.2f)\n", nom.c_str(), densite);
    else texte += nom + "\n";
    for (const auto& enfant : c.enfants) LignesHierarchie(*enfant, profondeur + 1, texte);
}

}  // namespace

BilanNettoyageMateriaux NettoyerMateriaux(CListeMateriaux& liste, CComposant& racine,
                                          const std::vector<int>& gardes) {
    BilanNettoyageMateriaux bilan;
    auto& m = liste.materiaux;
    for (size_t j = 1; j < m.size(); ++j) {
        bool fusionne = false;
        // Only neighbours in density need to match: with one name and densities 1.00, 1.08 and
        // 1.16, the third joins the second, not the first.
        for (size_t i = 0; i < j; ++i)
            if (SansBlancs(m[i].nom) == SansBlancs(m[j].nom) &&
                std::fabs(m[i].densite - m[j].densite) < 0.1) {
                racine.RemplacerMateriau(m[j].numero, m[i].numero);
                fusionne = true;
            }
        bilan.fusionnes += fusionne ? 1 : 0;
    }
    // The index moves on only when nothing was removed, because a removal brings the next material
    // to position j.
    for (int j = 1; j < liste.GetTaille();) {
        const int numero = liste.materiaux[static_cast<size_t>(j)].numero;
        const bool garde = std::find(gardes.begin(), gardes.end(), numero) != gardes.end();
        if (!garde && !racine.ContientMateriau(numero) && liste.Supprimer(j)) ++bilan.supprimes;
        else ++j;
    }
    return bilan;
}

std::string NomFichierHierarchie(const std::string& titre) {
    return titre.empty() ? std::string("hierarchie.out") : NomFichierSur(titre) + "_hierarchie.out";
}

std::string TexteHierarchie(const CComposant& racine) {
    std::string texte;
    LignesHierarchie(racine, 0, texte);
    return texte;
}
