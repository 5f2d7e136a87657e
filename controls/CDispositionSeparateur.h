// Layout of the static splitter of the view area, without the window: rows and columns with
// ideal and minimum sizes, the bar metrics (bar width, border share, gap, border), the pane and
// bar rectangles for a client size, hit-testing of the bars and the bar drag; and the shares of
// the view area that the frame gives to row 0 and column 0, kept in the settings.
//
// Rows (and likewise columns) are laid out in order: every one but the last takes its ideal size
// (0 when that is below its minimum), the last takes what remains; sizes never exceed what is
// left, and consecutive rows are separated by the gap.
#pragma once

#include <vector>

struct RectSeparateur {
    int x = 0, y = 0, largeur = 0, hauteur = 0;
    bool Contient(int px, int py) const {
        return px >= x && px < x + largeur && py >= y && py < y + hauteur;
    }
};

// Which bars a point is on: index of the bar below row i (between rows i and i+1) and of the
// bar right of column j; -1 when none.
struct ToucheSeparateur {
    int barreLigne = -1;
    int barreColonne = -1;
    bool Aucune() const { return barreLigne < 0 && barreColonne < 0; }
};

// Share of the view area for row 0 (hauteur) and column 0 (largeur), read from "Ratio Hauteur :"
// and "Ratio Largeur :" (8-byte doubles) of the application's key.
struct CRatiosVues {
    double hauteur = 0.49;
    double largeur = 0.49;
    // A share that is not a number, below 0.00001 or not below 1 becomes 0.49.
    static double Corriger(double ratio);
    void Lire();          // missing or malformed values keep 0.49
    bool Ecrire() const;  // false when the application's key does not exist
};

class CDispositionSeparateur {
public:
    CDispositionSeparateur(int lignes = 2, int colonnes = 2);

    int Lignes() const { return static_cast<int>(lignes_.size()); }
    int Colonnes() const { return static_cast<int>(colonnes_.size()); }

    // Bar width and height := barre, border share := partBordure, gap := ecart in both
    // directions; border := 2, or 0 when barre is 0.
    void SetLargeurBarre(int barre, int partBordure, int ecart);
    int Barre() const { return barre_; }
    int PartBordure() const { return partBordure_; }
    int Ecart() const { return ecart_; }
    int Bordure() const { return bordure_; }

    void SetInfoLigne(int ligne, int ideal, int minimum);
    void SetInfoColonne(int colonne, int ideal, int minimum);
    int IdealLigne(int ligne) const { return lignes_.at(ligne).ideal; }
    int IdealColonne(int colonne) const { return colonnes_.at(colonne).ideal; }

    // Current sizes for the client size.
    void Calculer(int largeur, int hauteur);
    int TailleLigne(int ligne) const { return lignes_.at(ligne).courant; }
    int TailleColonne(int colonne) const { return colonnes_.at(colonne).courant; }
    RectSeparateur Cellule(int ligne, int colonne) const;
    // The pane's window: its cell less the border on each side.
    RectSeparateur RectVolet(int ligne, int colonne) const;
    ToucheSeparateur Toucher(int x, int y) const;
    // Drags the touched bars so that they sit under the point (ideal sizes change; lay out again).
    void Glisser(const ToucheSeparateur& touche, int x, int y);

    // The frame's layouts of the view area (w x h). Four panes: bars (4, 0, 4), row 0 gets
    // h x ratio, row 1 the rest, column 0 w x ratio, column 1 the rest (truncated, at least 0).
    void DisposerQuatreVolets(const CRatiosVues& ratios, int largeur, int hauteur);
    // One pane: bars (1, 0, 1); the active row and column get the whole area, the others 0.
    void DisposerUnVolet(int ligneActive, int colonneActive, int largeur, int hauteur);

private:
    struct Info {
        int ideal = 0, minimum = 0, courant = 0;
    };
    void Repartir(std::vector<Info>& infos, int taille) const;
    static int Debut(const std::vector<Info>& infos, int index, int ecart);

    std::vector<Info> lignes_, colonnes_;
    int barre_ = 4, partBordure_ = 0, ecart_ = 4, bordure_ = 2;
};
