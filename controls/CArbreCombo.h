// The items of a tree combo box without the window: a tree of texts with item data and
// tri-state check boxes (0 none, 1 unchecked, 2 checked, 3 partly checked), its depth-first
// order, the checked items in order, the look-up of a path of texts, and the placement of the
// drop-down list on the screen. Items are indices into one array (-1 is none); a deleted item
// keeps its index, so indices held by the window stay valid.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CArbreCombo {
public:
    static constexpr int AUCUN = -1;
    enum Etat { ETAT_AUCUN = 0, ETAT_DECOCHE = 1, ETAT_COCHE = 2, ETAT_PARTIEL = 3 };
    enum Operation { OP_COCHER = 0, OP_DECOCHER = 1, OP_BASCULER = 2, OP_RECALCULER = 3 };

    // Check boxes must be chosen before items are added: new items take state 1 when on.
    void ActiverCases(bool actives) { cases_ = actives; }
    bool CasesActives() const { return cases_; }

    // Inserts the text last under the parent (AUCUN: at the top level); AUCUN for an empty
    // text or a parent that is not an item.
    int Ajouter(int parent, const std::string& texte);
    // Removes the item and everything below it (their indices appended to supprimes when
    // given); false when it is not an item.
    bool Supprimer(int element, std::vector<int>* supprimes = nullptr);
    void ToutSupprimer();

    bool Valide(int e) const;
    const std::string& GetTexte(int e) const { return n(e).texte; }
    std::intptr_t GetDonnee(int e) const { return Valide(e) ? n(e).donnee : 0; }
    bool SetDonnee(int e, std::intptr_t valeur);
    int GetParent(int e) const { return Valide(e) ? n(e).parent : AUCUN; }
    int GetPremierEnfant(int e) const { return Valide(e) ? n(e).premierEnfant : AUCUN; }
    int GetFrereSuivant(int e) const { return Valide(e) ? n(e).suivant : AUCUN; }
    int GetPremierRacine() const { return premierRacine_; }
    // Items ever created (the bound of indices, deleted ones included).
    int Capacite() const { return static_cast<int>(noeuds_.size()); }

    // Depth first: the first child, else the next sibling, else the next sibling of the nearest
    // ancestor that has one; AUCUN at the end.
    int GetElementSuivant(int e) const;

    // The item's check state; 0 when check boxes are off or it is not an item.
    int GetEtat(int e) const { return cases_ && Valide(e) ? n(e).etat : 0; }
    // Applies an operation (check, uncheck, toggle, recompute) with the tri-state rules: a
    // checked or unchecked item passes its state to every descendant and the ancestors are
    // recomputed (all children checked: checked; some checked or partly: partly; else
    // unchecked). 0 when check boxes are off or there is no item, else 1. Items whose state
    // changed are appended to modifies when given.
    int SetEtatCoche(int e, int operation, std::vector<int>* modifies = nullptr);

    // The checked items in depth-first order: a partly checked item is entered, an unchecked
    // one skipped with everything below it. AUCUN at the end or with check boxes off.
    int GetPremierCoche() const;
    int GetCocheSuivant(int e) const;

    // The item named by a path of texts joined by the separator, looked up from the start item
    // and its following siblings (AUCUN: the first top-level item) with case-sensitive
    // comparisons; AUCUN unless the whole path names an item (an empty part, a path that starts
    // or ends with the separator, or a missing text find nothing).
    int ChercherChemin(const std::string& chemin, const std::string& separateur,
                       int debut = AUCUN) const;

private:
    struct Noeud {
        std::string texte;
        std::intptr_t donnee = 0;
        int etat = 0;
        int parent = AUCUN, premierEnfant = AUCUN, dernierEnfant = AUCUN;
        int precedent = AUCUN, suivant = AUCUN;
        bool vivant = true;
    };
    const Noeud& n(int e) const { return noeuds_[static_cast<size_t>(e)]; }
    Noeud& n(int e) { return noeuds_[static_cast<size_t>(e)]; }
    void DonnerEtat(int e, int etat, std::vector<int>* modifies);
    void DonnerAuxDescendants(int e, int etat, std::vector<int>* modifies);
    void RecalculerAncetres(int e, std::vector<int>* modifies);
    int ApresSousArbre(int e) const;
    int CocheDepuis(int e) const;  // first checked item from e on

    std::vector<Noeud> noeuds_;
    int premierRacine_ = AUCUN, dernierRacine_ = AUCUN;
    bool cases_ = false;
};

// A rectangle of screen pixels, right and bottom excluded.
struct RectEcran {
    int gauche = 0, haut = 0, droite = 0, bas = 0;
    int Largeur() const { return droite - gauche; }
    int Hauteur() const { return bas - haut; }
};

// Where the drop-down list of a combo at `combo` (screen coordinates) opens: below it, or above
// it when it would pass the screen's bottom; on its left edge, or on its right edge when it
// would pass the screen's right edge, unless that would pass the top or left edge instead.
// The result is largeur by hauteur.
RectEcran CalculerRectListe(const RectEcran& combo, int largeur, int hauteur, int largeurEcran,
                            int hauteurEcran);
