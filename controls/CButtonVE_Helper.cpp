#include "controls/CButtonVE_Helper.h"

#include <algorithm>

namespace {
RectVE Intersection(const RectVE& a, const RectVE& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

bool Ecrivable(const ImagePixels& cible, const RectVE& clip, int x, int y) {
    return cible.Dedans(x, y) && x >= clip.left && x < clip.right && y >= clip.top &&
           y < clip.bottom;
}

COLORREF Echelle(COLORREF c, int m) {
    return RGBVE(RougeDe(c) * m / 255, VertDe(c) * m / 255, BleuDe(c) * m / 255);
}
}  // namespace

MasqueVE CButtonVE_Helper::Masque(const ImagePixels& image, COLORREF transparent) {
    MasqueVE m(image.px.size());
    for (std::size_t i = 0; i < image.px.size(); ++i)
        m[i] = (image.px[i] & 0xFFFFFF) == (transparent & 0xFFFFFF);
    return m;
}

void CButtonVE_Helper::PeindreMasque(ImagePixels& cible, const RectVE& clip, int x, int y,
                                     const ImagePixels& image, COLORREF transparent,
                                     COLORREF couleur) {
    const MasqueVE m = Masque(image, transparent);
    for (int j = 0; j < image.hauteur; ++j)
        for (int i = 0; i < image.largeur; ++i)
            if (!m[std::size_t(j) * image.largeur + i] && Ecrivable(cible, clip, x + i, y + j))
                cible.Ecrire(x + i, y + j, couleur);
}

void CButtonVE_Helper::DessinerGrise(ImagePixels& cible, const RectVE& clip, int x, int y,
                                     const ImagePixels& image, COLORREF transparent, COLORREF clair,
                                     COLORREF ombre) {
    PeindreMasque(cible, clip, x + 1, y + 1, image, transparent, clair);
    PeindreMasque(cible, clip, x, y, image, transparent, ombre);
}

void CButtonVE_Helper::DessinerTransparent(ImagePixels& cible, const RectVE& clip, int x, int y,
                                           const ImagePixels& image, COLORREF transparent) {
    const MasqueVE m = Masque(image, transparent);
    for (int j = 0; j < image.hauteur; ++j)
        for (int i = 0; i < image.largeur; ++i)
            if (!m[std::size_t(j) * image.largeur + i] && Ecrivable(cible, clip, x + i, y + j))
                cible.Ecrire(x + i, y + j, image.Lire(i, j));
}

bool CButtonVE_Helper::DessinerOmbre(ImagePixels& cible, const RectVE& clip, int x, int y,
                                     const ImagePixels& image, COLORREF transparent) {
    const int w = image.largeur, h = image.hauteur;
    if (w < 1 || h < 1) return false;
    // Silhouette: white, the picture's mask in grey 128 at (4, 4).
    ImagePixels silhouette(w + 8, h + 8, 0xFFFFFF);
    PeindreMasque(silhouette, silhouette.Tout(), 4, 4, image, transparent, RGBVE(128, 128, 128));
    static const int noyau[5][5] = {
        {1, 2, 3, 2, 1}, {2, 4, 6, 4, 2}, {3, 6, 8, 6, 3}, {2, 4, 6, 4, 2}, {1, 2, 3, 2, 1}};
    // The frame starts at (x - 2, y - 2); its pixel (X, Y) for 2 <= X < w + 6 lands at
    // (x - 2 + X, y - 2 + Y).
    for (int Y = 2; Y < h + 6; ++Y)
        for (int X = 2; X < w + 6; ++X) {
            const int cx = x - 2 + X, cy = y - 2 + Y;
            if (!Ecrivable(cible, clip, cx, cy)) continue;
            int somme = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    somme += noyau[dy + 2][dx + 2] * BleuDe(silhouette.Lire(X + dx, Y + dy));
            cible.Ecrire(cx, cy, Echelle(cible.Lire(cx, cy), somme / 80));
        }
    return true;
}

void CButtonVE_Helper::FusionAlpha(ImagePixels& dest, const RectVE& rd, const ImagePixels& source,
                                   const RectVE& rs, int alpha) {
    const int a = std::clamp(alpha, 0, 255);
    const int wd = rd.Largeur(), hd = rd.Hauteur(), ws = rs.Largeur(), hs = rs.Hauteur();
    if (wd <= 0 || hd <= 0 || ws <= 0 || hs <= 0) return;
    const RectVE zone = Intersection(rd, dest.Tout());
    for (int y = zone.top; y < zone.bottom; ++y)
        for (int x = zone.left; x < zone.right; ++x) {
            const int sx = rs.left + (x - rd.left) * ws / wd;
            const int sy = rs.top + (y - rd.top) * hs / hd;
            if (!source.Dedans(sx, sy)) continue;
            const COLORREF s = source.Lire(sx, sy), d = dest.Lire(x, y);
            const auto m = [a](unsigned cs, unsigned cd) {
                return (cs * a + cd * (255 - a)) / 255;
            };
            dest.Ecrire(
                x, y,
                RGBVE(m(RougeDe(s), RougeDe(d)), m(VertDe(s), VertDe(d)), m(BleuDe(s), BleuDe(d))));
        }
}

COLORREF CButtonVE_Helper::CouleurTransparente(const ImagePixels& image, COLORREF definie) {
    if (definie != 0xFFFFFFFF) return definie;
    return image.px.empty() ? 0 : image.px[0] & 0xFFFFFF;
}
