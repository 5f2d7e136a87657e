#include "controls/ui/PixelsWx.h"

ImagePixels PixelsDe(const wxImage& source, COLORREF fond) {
    if (!source.IsOk()) return {};
    wxImage image = source;
    if (image.HasMask()) image.InitAlpha();
    ImagePixels p(image.GetWidth(), image.GetHeight());
    const unsigned char* rvb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    for (std::size_t i = 0; i < p.px.size(); ++i) {
        unsigned r = rvb[3 * i], g = rvb[3 * i + 1], b = rvb[3 * i + 2];
        if (alpha) {
            const unsigned a = alpha[i];
            r = (r * a + RougeDe(fond) * (255 - a)) / 255;
            g = (g * a + VertDe(fond) * (255 - a)) / 255;
            b = (b * a + BleuDe(fond) * (255 - a)) / 255;
        }
        p.px[i] = RGBVE(r, g, b);
    }
    return p;
}

wxImage ImageDe(const ImagePixels& p) {
    if (p.largeur <= 0 || p.hauteur <= 0) return {};
    wxImage image(p.largeur, p.hauteur, false);
    unsigned char* rvb = image.GetData();
    for (std::size_t i = 0; i < p.px.size(); ++i) {
        rvb[3 * i] = RougeDe(p.px[i]);
        rvb[3 * i + 1] = VertDe(p.px[i]);
        rvb[3 * i + 2] = BleuDe(p.px[i]);
    }
    return image;
}
