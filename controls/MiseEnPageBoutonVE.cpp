#include "controls/MiseEnPageBoutonVE.h"

#include <algorithm>

std::uint32_t FormatTexteBouton(std::uint32_t style) {
    std::uint32_t f = 0;
    const std::uint32_t h = style & BS_CENTER;
    f |= h == BS_LEFT ? DT_LEFT : h == BS_RIGHT ? DT_RIGHT : DT_CENTER;
    const std::uint32_t v = style & BS_VCENTER;
    f |= v == BS_TOP ? DT_TOP : v == BS_BOTTOM ? DT_BOTTOM : DT_VCENTER;
    if (!(style & BS_MULTILINE)) f |= DT_SINGLELINE;
    return f;
}

std::string SansMnemoniques(const std::string& legende) {
    std::string s;
    s.reserve(legende.size());
    for (std::size_t i = 0; i < legende.size(); ++i) {
        if (legende[i] == '&') {
            if (i + 1 < legende.size() && legende[i + 1] == '&') {
                s += '&';
                ++i;
            }
            continue;
        }
        s += legende[i];
    }
    return s;
}

int IndexMnemonique(const std::string& legende) {
    int n = 0;  // code points written so far
    for (std::size_t i = 0; i < legende.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(legende[i]);
        if (c == '&') {
            if (i + 1 >= legende.size()) return -1;
            if (legende[i + 1] != '&') return n;
            ++i;
            ++n;
            continue;
        }
        if ((c & 0xC0) != 0x80) ++n;
    }
    return -1;
}

TailleVE MesurerTexte(const VMesureTexte& mesure, const std::string& legende,
                      std::uint32_t format) {
    const std::string s = SansMnemoniques(legende);
    if (s.empty()) return {};
    if (s.find('\n') == std::string::npos || (format & DT_SINGLELINE))
        return mesure.Etendue(LegendeDessinee(s, format));
    TailleVE t;
    std::size_t debut = 0;
    while (debut <= s.size()) {
        std::size_t fin = s.find('\n', debut);
        if (fin == std::string::npos) fin = s.size();
        if (fin > debut) t.cx = std::max(t.cx, mesure.Etendue(s.substr(debut, fin - debut)).cx);
        debut = fin + 1;
    }
    t.cy = mesure.HauteurLignes(s);
    return t;
}

std::string LegendeDessinee(const std::string& legende, std::uint32_t format) {
    std::string s = legende;
    if (format & DT_SINGLELINE) std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

void PlacerVerticalement(RectVE& texte, std::uint32_t& format, int h) {
    if (format & DT_VCENTER) texte.top = texte.top + (texte.bottom - texte.top - h) / 2;
    else if (format & DT_BOTTOM) texte.top = texte.bottom - h;
    format &= ~(DT_VCENTER | DT_BOTTOM);
}

PlaceImageVE PlacerImage(const RectVE& texte, std::uint32_t format, int w, int h, int c) {
    PlaceImageVE p;
    p.texte = texte;
    p.format = format;
    if (w < 1) return p;
    if (c != 0) {
        int x = texte.right - ECART_IMAGE_LEGENDE - c - w;
        if (format & DT_CENTER) x = texte.left + (x - texte.left) / 2;
        else if (!(format & DT_RIGHT)) x = texte.left;
        p.x = x;
        p.texte.left = x + ECART_IMAGE_LEGENDE + w;
        p.format &= ~(DT_CENTER | DT_RIGHT);
    } else if (format & DT_CENTER) p.x = texte.left + (texte.right - texte.left - w) / 2;
    else if (format & DT_RIGHT) p.x = texte.right - w;
    else p.x = texte.left;
    if (format & DT_VCENTER) p.y = texte.top + (texte.bottom - texte.top - h) / 2;
    else if (format & DT_BOTTOM) p.y = texte.bottom - h;
    else p.y = texte.top;
    return p;
}
