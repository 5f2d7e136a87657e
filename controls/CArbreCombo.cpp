#include "controls/CArbreCombo.h"

bool CArbreCombo::Valide(int e) const { return e >= 0 && e < Capacite() && n(e).vivant; }

int CArbreCombo::Ajouter(int parent, const std::string& texte) {
    if (texte.empty() || (parent != AUCUN && !Valide(parent))) return AUCUN;
    const int e = Capacite();
    Noeud x;
    x.texte = texte;
    x.etat = cases_ ? ETAT_DECOCHE : ETAT_AUCUN;
    x.parent = parent;
    x.precedent = parent == AUCUN ? dernierRacine_ : n(parent).dernierEnfant;
    noeuds_.push_back(std::move(x));
    int& p = parent == AUCUN ? premierRacine_ : n(parent).premierEnfant;
    int& d = parent == AUCUN ? dernierRacine_ : n(parent).dernierEnfant;
    if (d != AUCUN) n(d).suivant = e;
    else p = e;
    d = e;
    return e;
}

bool CArbreCombo::Supprimer(int e, std::vector<int>* supprimes) {
    if (!Valide(e)) return false;
    Noeud& x = n(e);
    int& premier = x.parent == AUCUN ? premierRacine_ : n(x.parent).premierEnfant;
    int& dernier = x.parent == AUCUN ? dernierRacine_ : n(x.parent).dernierEnfant;
    if (x.precedent != AUCUN) n(x.precedent).suivant = x.suivant;
    else premier = x.suivant;
    if (x.suivant != AUCUN) n(x.suivant).precedent = x.precedent;
    else dernier = x.precedent;
    // Marks the sub-tree deleted, iteratively (trees may be deep).
    std::vector<int> pile{e};
    while (!pile.empty()) {
        const int i = pile.back();
        pile.pop_back();
        n(i).vivant = false;
        if (supprimes) supprimes->push_back(i);
        for (int c = n(i).premierEnfant; c != AUCUN; c = n(c).suivant) pile.push_back(c);
    }
    return true;
}

void CArbreCombo::ToutSupprimer() {
    noeuds_.clear();
    premierRacine_ = dernierRacine_ = AUCUN;
}

bool CArbreCombo::SetDonnee(int e, std::intptr_t valeur) {
    if (!Valide(e)) return false;
    n(e).donnee = valeur;
    return true;
}

int CArbreCombo::ApresSousArbre(int e) const {
    for (; e != AUCUN; e = n(e).parent)
        if (n(e).suivant != AUCUN) return n(e).suivant;
    return AUCUN;
}

int CArbreCombo::GetElementSuivant(int e) const {
    if (!Valide(e)) return AUCUN;
    if (n(e).premierEnfant != AUCUN) return n(e).premierEnfant;
    return ApresSousArbre(e);
}

void CArbreCombo::DonnerEtat(int e, int etat, std::vector<int>* modifies) {
    if (n(e).etat == etat) return;
    n(e).etat = etat;
    if (modifies) modifies->push_back(e);
}

void CArbreCombo::DonnerAuxDescendants(int e, int etat, std::vector<int>* modifies) {
    std::vector<int> pile;
    for (int c = n(e).premierEnfant; c != AUCUN; c = n(c).suivant) pile.push_back(c);
    while (!pile.empty()) {
        const int i = pile.back();
        pile.pop_back();
        DonnerEtat(i, etat, modifies);
        for (int c = n(i).premierEnfant; c != AUCUN; c = n(c).suivant) pile.push_back(c);
    }
}

void CArbreCombo::RecalculerAncetres(int e, std::vector<int>* modifies) {
    for (int a = n(e).parent; a != AUCUN; a = n(a).parent) {
        bool tous = true, certains = false;
        for (int c = n(a).premierEnfant; c != AUCUN; c = n(c).suivant) {
            const int s = n(c).etat;
            tous = tous && s == ETAT_COCHE;
            certains = certains || s == ETAT_COCHE || s == ETAT_PARTIEL;
        }
        DonnerEtat(a, tous ? ETAT_COCHE : certains ? ETAT_PARTIEL : ETAT_DECOCHE, modifies);
    }
}

int CArbreCombo::SetEtatCoche(int e, int operation, std::vector<int>* modifies) {
    if (!cases_ || !Valide(e)) return 0;
    int s = n(e).etat;
    switch (operation) {
        case OP_BASCULER:
            if (s == ETAT_DECOCHE) s = ETAT_COCHE;
            else if (s == ETAT_COCHE || s == ETAT_PARTIEL) s = ETAT_DECOCHE;
            break;
        case OP_COCHER: s = ETAT_COCHE; break;
        case OP_DECOCHER: s = ETAT_DECOCHE; break;
        default:  // recompute: the state stays, what follows from it is applied again
            break;
    }
    DonnerEtat(e, s, modifies);
    if (s == ETAT_DECOCHE || s == ETAT_COCHE) DonnerAuxDescendants(e, s, modifies);
    if (s != ETAT_AUCUN) RecalculerAncetres(e, modifies);
    return 1;
}

int CArbreCombo::GetPremierCoche() const { return cases_ ? CocheDepuis(premierRacine_) : AUCUN; }

int CArbreCombo::GetCocheSuivant(int e) const {
    return cases_ ? CocheDepuis(GetElementSuivant(e)) : AUCUN;
}

int CArbreCombo::CocheDepuis(int e) const {
    while (e != AUCUN) {
        const int s = n(e).etat;
        if (s == ETAT_COCHE) return e;
        e = s == ETAT_PARTIEL ? GetElementSuivant(e) : ApresSousArbre(e);
    }
    return AUCUN;
}

int CArbreCombo::ChercherChemin(const std::string& chemin, const std::string& separateur,
                                int debut) const {
    int e = debut == AUCUN ? premierRacine_ : debut;
    if (!Valide(e)) return AUCUN;
    size_t pos = 0;
    while (true) {
        const size_t fin = separateur.empty() ? std::string::npos : chemin.find(separateur, pos);
        const std::string tete = chemin.substr(pos, fin == std::string::npos ? fin : fin - pos);
        if (tete.empty()) return AUCUN;
        while (e != AUCUN && n(e).texte != tete) e = n(e).suivant;
        if (e == AUCUN) return AUCUN;
        if (fin == std::string::npos) return e;
        pos = fin + separateur.size();
        if (pos >= chemin.size()) return AUCUN;  // nothing after the separator
        e = n(e).premierEnfant;
    }
}

RectEcran CalculerRectListe(const RectEcran& combo, int largeur, int hauteur, int largeurEcran,
                            int hauteurEcran) {
    RectEcran r;
    // Opening upwards or leftwards must not push the list off the other edge instead.
    const bool enHaut = hauteurEcran < combo.bas + hauteur && combo.haut - hauteur >= 0;
    const bool aDroite = largeurEcran < combo.gauche + largeur && combo.droite - largeur >= 0;
    r.haut = enHaut ? combo.haut - hauteur : combo.bas;
    r.gauche = aDroite ? combo.droite - largeur : combo.gauche;
    r.droite = r.gauche + largeur;
    r.bas = r.haut + hauteur;
    return r;
}
