/*
 * Builds detector list texts and derives a detector's name from the ancestors of the component
 * found nearest to it.
 */
#include "mc_runs/ui/NomsDetecteurs.h"

#include "foundation/CChaine.h"
#include "foundation/CMatrice.h"
#include "model/CComposant.h"
#include "model/NomsComposants.h"
#include "platform/Texte.h"

std::string LigneListeDetecteur(int indice, const std::string& nom) {
    return Format("%3d: %s", indice + 1, nom.c_str());
}

std::string TexteNombreDetecteurs(int nombre, const std::string& label) {
    return Format("%d %s(s)", nombre, label.c_str());
}

CComposant* ComposantPlusProche(CComposant* racine, const CDPoint& position) {
    if (racine == nullptr) return nullptr;
    double distance = 1000000.0;
    ElementArbre item = nullptr;
    bool trouve = false;
    CComposant* c = racine->RechercherPlusProche(position.x, position.y, position.z, CMatrice(),
                                                 distance, item, nullptr, trouve);
    return trouve ? c : nullptr;
}

// The cleaning calls work on the detector itself, while the ancestor suffixes go only into the
// returned copy.
std::string NomSelonVoisinage(CComposant& detecteur, const CComposant* proche) {
    detecteur.NommerParDefaut();
    ReordonnerChampsNom(detecteur);
    RetirerMarquesDitSol(detecteur);
    detecteur.SupprimerMotsEnDouble(1);
    std::string nom = detecteur.nom;
    if (proche == nullptr) return nom;
    const CComposant* a = proche->parent;  // first ancestor
    for (int rang = 2; rang <= 4; ++rang) {
        // Steps up before use, so the immediate parent (rank 1) is not added.
        a = a ? a->parent : nullptr;
        if (a == nullptr) break;
        // The limit counts the two names without the separator: 90 + 9 passes and can give 102
        // characters. A name that is too long is skipped and the next ancestor is still tried.
        if (nom.size() + a->nom.size() < 100) {
            nom += " # " + a->nom;
            for (const char* s : {" ", "\t", "\n"}) SupprimerBlanc(nom, s);
        }
    }
    return nom;
}
