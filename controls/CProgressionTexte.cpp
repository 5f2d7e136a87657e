#include "controls/CProgressionTexte.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {
COLORREF Effective(COLORREF c, COLORREF systeme) { return c == CLR_DEFAULT ? systeme : c; }

int EnEntier(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }
}  // namespace

std::int32_t CProgressionTexte::SetRange(int b, int h) {
    const std::uint32_t ancien = (std::uint32_t(haut) << 16) | (std::uint32_t(bas) & 0xFFFF);
    bas = b;
    haut = h;
    return static_cast<std::int32_t>(ancien);
}

int CProgressionTexte::GetRange(bool basse, PBRANGE* plage) const {
    if (plage) {
        plage->iLow = bas;
        plage->iHigh = haut;
    }
    return basse ? bas : haut;
}

int CProgressionTexte::BorneEtendue() const {
    if (!Marquee()) return haut;
    const double u = std::trunc(((bande + 100.0) * haut + 0.5) / 100.0);
    return EnEntier(static_cast<long long>(std::clamp(u, double(INT_MIN), double(INT_MAX))));
}

int CProgressionTexte::SetPos(long long p) {
    const int ancien = position;
    const long long u = BorneEtendue();
    if (p > u) p = u;
    if (p < bas) p = bas;
    position = EnEntier(p);
    return ancien;
}

int CProgressionTexte::DeltaPos(long long increment) { return SetPos(position + increment); }

int CProgressionTexte::SetStep(int p) { return Echanger(pas, p); }

int CProgressionTexte::StepIt() {
    long long p = static_cast<long long>(position) + pas;
    if (p < bas) p = haut - std::llabs(bas - p);
    else if (p > haut) p = bas + std::llabs(p - haut);
    return SetPos(p);
}

COLORREF CProgressionTexte::GetBarColor(const CouleursSystemeProgression& s) const {
    return Effective(couleurBarre, s.surbrillance);
}
COLORREF CProgressionTexte::GetBkColor(const CouleursSystemeProgression& s) const {
    return Effective(couleurFond, s.faceBouton);
}
COLORREF CProgressionTexte::GetTextColor(const CouleursSystemeProgression& s) const {
    return Effective(couleurTexte, s.texteFenetre);
}
COLORREF CProgressionTexte::GetTextBkColor(const CouleursSystemeProgression& s) const {
    return Effective(couleurTexteBarre, s.fenetre);
}

void CProgressionTexte::SetMarqueeBand(int pourcent) { bande = std::clamp(pourcent, 0, 100); }

int CProgressionTexte::SetMarquee(int on) {
    pourcentage = 0;
    if (on) style |= PBS_MARQUEE;
    else style &= ~PBS_MARQUEE;
    return on;
}

void CProgressionTexte::PasMarquee() {
    const int p = position;
    if (direction == 1 && p >= BorneEtendue()) direction = -1;
    else if (direction == -1 && p <= bas) direction = 1;
    SetPos(static_cast<long long>(p) + direction);
}

double CProgressionTexte::Rapport() const {
    return (static_cast<double>(position) - bas) / (static_cast<double>(haut) - bas);
}

RegionsProgression CProgressionTexte::Regions(const RectVE& r) const {
    RegionsProgression g;
    g.reste1 = g.barre = g.reste2 = r;
    const double rapport = Rapport();
    const long long W = r.Largeur(), H = r.Hauteur();
    if (!Vertical()) {
        const int x = EnEntier(r.left + static_cast<long long>(W * rapport));
        if (!Marquee()) {
            g.barre.right = x;
            g.reste2.left = x;
            g.apres = true;
            return g;
        }
        const int b = EnEntier((W * bande + 50) / 100);
        g.barre.left = x - b;
        g.barre.right = x;
        if (x - b > r.left) {
            g.avant = true;
            g.reste1.right = x - b;
        } else g.barre.left = r.left;
        if (x < r.right) {
            g.apres = true;
            g.reste2.left = x;
        } else g.barre.right = r.right;
        return g;
    }
    const int y = EnEntier(r.bottom - static_cast<long long>(H * rapport));
    if (!Marquee()) {
        g.barre.top = y;
        g.reste2.bottom = y;
        g.apres = true;
        return g;
    }
    const int b = EnEntier((H * bande + 50) / 100);
    g.barre.top = y;
    g.barre.bottom = y + b;
    if (y + b < r.bottom) {
        g.avant = true;
        g.reste1.top = y + b;
    } else g.barre.bottom = r.bottom;
    if (y > r.top) {
        g.apres = true;
        g.reste2.bottom = y;
    } else g.barre.top = r.top;
    return g;
}

std::string CProgressionTexte::TexteAffiche(const std::string& texteFenetre) const {
    if (!pourcentage) return texteFenetre;
    char tampon[32];
    const double v = std::trunc(Rapport() * 100 + 0.5);
    std::snprintf(tampon, sizeof tampon, "%d%%",
                  EnEntier(static_cast<long long>(std::clamp(v, -1e12, 1e12))));
    return tampon;
}

CProgressionTexte::PointVE CProgressionTexte::PositionTexte(const RectVE& r, int cx, int cy) const {
    PointVE p;
    const int W = r.Largeur(), H = r.Hauteur();
    if (!Vertical()) {
        p.x = alignement == 0   ? r.left + 2
              : alignement == 2 ? r.right - cx - 3
                                : r.left + (W - cx) / 2;
        p.y = r.top + (H - cy) / 2;
    } else {
        p.y = alignement == 0   ? r.bottom - 3
              : alignement == 2 ? r.top + cx + 2
                                : r.top + cx + (H - cx) / 2;
        p.x = r.left + (W - cy) / 2;
    }
    return p;
}
