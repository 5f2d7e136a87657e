#include "controls/CDispositionSeparateur.h"

#include "foundation/Application.h"
#include "platform/Registre.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
const char* const RATIO_HAUTEUR = "Ratio Hauteur :";
const char* const RATIO_LARGEUR = "Ratio Largeur :";
}  // namespace

double CRatiosVues::Corriger(double ratio) {
    if (std::isnan(ratio) || ratio < 0.00001 || ratio >= 1.0) return 0.49;
    return ratio;
}

void CRatiosVues::Lire() {
    double v = 0.49;
    hauteur = RegistreLireDouble(cleRegistreApplication, RATIO_HAUTEUR, v) ? Corriger(v) : 0.49;
    largeur = RegistreLireDouble(cleRegistreApplication, RATIO_LARGEUR, v) ? Corriger(v) : 0.49;
}

bool CRatiosVues::Ecrire() const {
    if (!RegistreCleExiste(cleRegistreApplication)) return false;
    const bool h = RegistreEcrireDouble(cleRegistreApplication, RATIO_HAUTEUR, hauteur);
    const bool l = RegistreEcrireDouble(cleRegistreApplication, RATIO_LARGEUR, largeur);
    return h && l;
}

CDispositionSeparateur::CDispositionSeparateur(int lignes, int colonnes)
    : lignes_(std::max(1, lignes)), colonnes_(std::max(1, colonnes)) {}

void CDispositionSeparateur::SetLargeurBarre(int barre, int partBordure, int ecart) {
    barre_ = barre;
    partBordure_ = partBordure;
    ecart_ = ecart;
    bordure_ = barre == 0 ? 0 : 2;
}

void CDispositionSeparateur::SetInfoLigne(int ligne, int ideal, int minimum) {
    Info& i = lignes_.at(ligne);
    i.ideal = std::max(0, ideal);
    i.minimum = std::max(0, minimum);
}

void CDispositionSeparateur::SetInfoColonne(int colonne, int ideal, int minimum) {
    Info& i = colonnes_.at(colonne);
    i.ideal = std::max(0, ideal);
    i.minimum = std::max(0, minimum);
}

void CDispositionSeparateur::Repartir(std::vector<Info>& infos, int taille) const {
    int reste = std::max(0, taille);
    for (std::size_t i = 0; i < infos.size(); ++i) {
        Info& info = infos[i];
        const bool dernier = i + 1 == infos.size();
        int voulu = dernier ? std::numeric_limits<int>::max()
                            : (info.ideal < info.minimum ? 0 : info.ideal);
        info.courant = std::min(voulu, reste);
        reste = std::max(0, reste - info.courant - (dernier ? 0 : ecart_));
    }
}

void CDispositionSeparateur::Calculer(int largeur, int hauteur) {
    Repartir(lignes_, hauteur);
    Repartir(colonnes_, largeur);
}

int CDispositionSeparateur::Debut(const std::vector<Info>& infos, int index, int ecart) {
    int p = 0;
    for (int i = 0; i < index; ++i) p += infos[i].courant + ecart;
    return p;
}

RectSeparateur CDispositionSeparateur::Cellule(int ligne, int colonne) const {
    RectSeparateur r;
    r.x = Debut(colonnes_, colonne, ecart_);
    r.y = Debut(lignes_, ligne, ecart_);
    r.largeur = colonnes_.at(colonne).courant;
    r.hauteur = lignes_.at(ligne).courant;
    return r;
}

RectSeparateur CDispositionSeparateur::RectVolet(int ligne, int colonne) const {
    RectSeparateur r = Cellule(ligne, colonne);
    r.x += bordure_;
    r.y += bordure_;
    r.largeur = std::max(0, r.largeur - 2 * bordure_);
    r.hauteur = std::max(0, r.hauteur - 2 * bordure_);
    return r;
}

ToucheSeparateur CDispositionSeparateur::Toucher(int x, int y) const {
    ToucheSeparateur t;
    const auto chercher = [&](const std::vector<Info>& infos, int p) {
        for (std::size_t i = 0; i + 1 < infos.size(); ++i) {
            const int fin = Debut(infos, static_cast<int>(i), ecart_) + infos[i].courant;
            if (p >= fin - partBordure_ && p < fin + ecart_ + partBordure_)
                return static_cast<int>(i);
        }
        return -1;
    };
    t.barreLigne = chercher(lignes_, y);
    t.barreColonne = chercher(colonnes_, x);
    return t;
}

void CDispositionSeparateur::Glisser(const ToucheSeparateur& touche, int x, int y) {
    if (touche.barreLigne >= 0) {
        const int debut = Debut(lignes_, touche.barreLigne, ecart_);
        lignes_[touche.barreLigne].ideal = std::max(0, y - ecart_ / 2 - debut);
    }
    if (touche.barreColonne >= 0) {
        const int debut = Debut(colonnes_, touche.barreColonne, ecart_);
        colonnes_[touche.barreColonne].ideal = std::max(0, x - ecart_ / 2 - debut);
    }
}

void CDispositionSeparateur::DisposerQuatreVolets(const CRatiosVues& ratios, int largeur,
                                                  int hauteur) {
    SetLargeurBarre(4, 0, 4);
    const auto part = [](double v) { return std::max(0, static_cast<int>(v)); };
    SetInfoLigne(0, part(hauteur * ratios.hauteur), 0);
    SetInfoLigne(1, part(hauteur * (1.0 - ratios.hauteur)), 0);
    SetInfoColonne(0, part(largeur * ratios.largeur), 0);
    SetInfoColonne(1, part(largeur * (1.0 - ratios.largeur)), 0);
}

void CDispositionSeparateur::DisposerUnVolet(int ligneActive, int colonneActive, int largeur,
                                             int hauteur) {
    SetLargeurBarre(1, 0, 1);
    for (int l = 0; l < Lignes(); ++l) SetInfoLigne(l, l == ligneActive ? hauteur : 0, 0);
    for (int c = 0; c < Colonnes(); ++c) SetInfoColonne(c, c == colonneActive ? largeur : 0, 0);
}
