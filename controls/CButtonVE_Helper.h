// The image operations of the image push button over plain pixel arrays: the transparent-colour
// mask, the embossed (disabled) picture, the transparent copy, the soft drop shadow and the
// constant-alpha blend of the fades. A window paints into a bitmap, hands its pixels here and
// copies them back; every operation writes only inside its clip rectangle and the target.
//
// Drop shadow: the picture's silhouette (grey 128 on white, offset 4 pixels into a frame of
// w + 8 by h + 8) is blurred with the 5 x 5 kernel
//     1 2 3 2 1 / 2 4 6 4 2 / 3 6 8 6 3 / 2 4 6 4 2 / 1 2 3 2 1   (sum 80)
// and each background colour byte is scaled by m / 255, m the blurred blue byte: under a full
// silhouette the background falls to 128/255 of itself, beyond the blur's reach it is untouched.
#pragma once

#include "controls/MiseEnPageBoutonVE.h"

#include <cstdint>
#include <vector>

// Pixels in rows from the top, each COLORREF 0x00BBGGRR.
struct ImagePixels {
    int largeur = 0, hauteur = 0;
    std::vector<COLORREF> px;

    ImagePixels() = default;
    ImagePixels(int l, int h, COLORREF fond = 0)
        : largeur(l), hauteur(h), px(std::size_t(l > 0 && h > 0 ? l * h : 0), fond) {}
    bool Dedans(int x, int y) const { return x >= 0 && y >= 0 && x < largeur && y < hauteur; }
    COLORREF Lire(int x, int y) const { return px[std::size_t(y) * largeur + x]; }
    void Ecrire(int x, int y, COLORREF c) { px[std::size_t(y) * largeur + x] = c; }
    RectVE Tout() const { return {0, 0, largeur, hauteur}; }
};

// Mask of a picture: true (white) where the pixel has the transparent colour.
using MasqueVE = std::vector<bool>;

class CButtonVE_Helper {
public:
    // -1 until asked, then 1 when fades and pulse may run. Every supported desktop can run them.
    int animationsPossibles = -1;

    static MasqueVE Masque(const ImagePixels& image, COLORREF transparent);
    // The colour lands at (x, y) where the mask is black; the target stays where it is white.
    static void PeindreMasque(ImagePixels& cible, const RectVE& clip, int x, int y,
                              const ImagePixels& image, COLORREF transparent, COLORREF couleur);
    // Embossed: the mask in the highlight colour at (x + 1, y + 1), then in the shadow colour at (x, y).
    static void DessinerGrise(ImagePixels& cible, const RectVE& clip, int x, int y,
                              const ImagePixels& image, COLORREF transparent, COLORREF clair,
                              COLORREF ombre);
    // Only the picture's own pixels (those not of the transparent colour) change the target.
    static void DessinerTransparent(ImagePixels& cible, const RectVE& clip, int x, int y,
                                    const ImagePixels& image, COLORREF transparent);
    // The blurred shadow of the picture drawn with its frame's corner at (x, y), the picture
    // itself being meant for (x + 1, y + 1). False (nothing drawn) for an empty picture.
    static bool DessinerOmbre(ImagePixels& cible, const RectVE& clip, int x, int y,
                              const ImagePixels& image, COLORREF transparent);
    // Constant-alpha blend (0..255, clamped) of the source rectangle stretched onto the
    // destination rectangle: d = (s a + d (255 - a)) / 255 per byte.
    static void FusionAlpha(ImagePixels& dest, const RectVE& rd, const ImagePixels& source,
                            const RectVE& rs, int alpha);
    // The transparent colour: the one set (not 0xFFFFFFFF) or the picture's top-left pixel.
    static COLORREF CouleurTransparente(const ImagePixels& image, COLORREF definie);
};
