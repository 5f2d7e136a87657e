// The state of the text progress bar without its window: range, position, step, colours,
// alignment, percentage flag and marquee band, answered as the progress-bar messages answer
// (previous values, the packed range), and the geometry of a paint: the filled and empty regions
// of the interior and where the text goes.
//
// Positions stay within [lower, U'], U' the extended upper bound: with the marquee style
// U' = trunc(((band + 100) upper + 0.5) / 100), else U' = upper. Each control keeps its own
// marquee direction, so two marquees never turn each other round.
#pragma once

#include "controls/FormatTexte.h"
#include "controls/MiseEnPageBoutonVE.h"

#include <cstdint>
#include <string>

constexpr std::uint32_t PBS_SMOOTH = 0x01;
constexpr std::uint32_t PBS_VERTICAL = 0x04;
constexpr std::uint32_t PBS_MARQUEE = 0x08;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

// The bounds a range query fills.
struct PBRANGE {
    int iLow = 0;
    int iHigh = 0;
};

// The system colours that stand for CLR_DEFAULT.
struct CouleursSystemeProgression {
    COLORREF surbrillance = RGBVE(0, 120, 215);  // bar
    COLORREF faceBouton = RGBVE(240, 240, 240);  // background
    COLORREF texteFenetre = RGBVE(0, 0, 0);      // text
    COLORREF fenetre = RGBVE(255, 255, 255);     // text over the bar
};

// The regions of one paint; `avant` and `apres` exist only where their flags say so.
struct RegionsProgression {
    bool avant = false, apres = false;
    RectVE reste1;  // leading rest (marquee) or nothing
    RectVE barre;
    RectVE reste2;  // trailing rest, or the whole rest without marquee
};

class CProgressionTexte {
public:
    // Style bits PBS_VERTICAL and PBS_MARQUEE.
    void SetStyle(std::uint32_t s) { style = s; }
    std::uint32_t GetStyle() const { return style; }
    bool Marquee() const { return (style & PBS_MARQUEE) != 0; }
    bool Vertical() const { return (style & PBS_VERTICAL) != 0; }

    // Bounds as given, no clamping; previous (upper << 16) | (lower & 0xFFFF).
    std::int32_t SetRange(int bas, int haut);
    // Non-zero: the lower bound, else the upper; `plage` receives both when given.
    int GetRange(bool bas, PBRANGE* plage) const;
    int BorneEtendue() const;        // U'
    int SetPos(long long position);  // clamped to [lower, U']; previous position
    int DeltaPos(long long increment);
    int SetStep(int p);  // previous step
    // position + step, wrapped into the range past either bound, then as SetPos.
    int StepIt();
    int GetPos() const { return position; }
    int GetStep() const { return pas; }
    int Bas() const { return bas; }
    int Haut() const { return haut; }

    COLORREF SetBarColor(COLORREF c) { return Echanger(couleurBarre, c); }
    COLORREF SetBkColor(COLORREF c) { return Echanger(couleurFond, c); }
    COLORREF SetTextColor(COLORREF c) { return Echanger(couleurTexte, c); }
    COLORREF SetTextBkColor(COLORREF c) { return Echanger(couleurTexteBarre, c); }
    // Effective colours (the system colour for CLR_DEFAULT).
    COLORREF GetBarColor(const CouleursSystemeProgression& s) const;
    COLORREF GetBkColor(const CouleursSystemeProgression& s) const;
    COLORREF GetTextColor(const CouleursSystemeProgression& s) const;
    COLORREF GetTextBkColor(const CouleursSystemeProgression& s) const;

    int SetShowPercent(int flag) { return Echanger(pourcentage, flag); }
    bool ShowPercent() const { return pourcentage != 0; }
    int SetAlignment(int a) { return Echanger(alignement, a); }
    int GetAlignment() const { return alignement; }
    // Band width in percent of the bar, kept within 0..100.
    void SetMarqueeBand(int pourcent);
    int GetMarqueeBand() const { return bande; }
    // Clears the percentage flag and sets or clears the marquee style; answers `on`.
    int SetMarquee(int on);
    // One marquee tick: the direction turns at U' and at the lower bound, then the position moves
    // one unit (through SetPos).
    void PasMarquee();
    int Direction() const { return direction; }

    // The paint draws something only when the lower bound is below the upper bound.
    bool Dessinable() const { return bas < haut; }
    // Regions of the interior R.
    RegionsProgression Regions(const RectVE& r) const;
    // The text shown: "<n>%" of the ratio with the percentage flag, else the window text.
    std::string TexteAffiche(const std::string& texteFenetre) const;
    // Where the text starts for its extent cx x cy (vertical: the start of upward text).
    struct PointVE {
        int x = 0, y = 0;
    };
    PointVE PositionTexte(const RectVE& r, int cx, int cy) const;
    double Rapport() const;

private:
    template <class T>
    static T Echanger(T& champ, T valeur) {
        const T ancien = champ;
        champ = valeur;
        return ancien;
    }

    std::uint32_t style = 0;
    int pourcentage = 1;
    COLORREF couleurBarre = CLR_DEFAULT, couleurFond = CLR_DEFAULT;
    COLORREF couleurTexte = CLR_DEFAULT, couleurTexteBarre = CLR_DEFAULT;
    int alignement = 1;
    int position = 0, pas = 10, bas = 0, haut = 100;
    int bande = 20;
    int direction = 1;
};
