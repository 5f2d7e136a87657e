#include "controls/ImagesBoutons.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {
using Point = std::pair<double, double>;

// Drawing on pixel centres (x + 0.5, y + 0.5), flat colours only (no blending: every pixel is
// either a picture colour or the background).
struct Toile {
    ImagePixels& im;

    template <class F>
    void Remplir(F dedans, COLORREF c) {
        for (int y = 0; y < im.hauteur; ++y)
            for (int x = 0; x < im.largeur; ++x)
                if (dedans(x + 0.5, y + 0.5)) im.Ecrire(x, y, c);
    }
    void Disque(double cx, double cy, double r, COLORREF c) {
        Remplir(
            [&](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; },
            c);
    }
    void Anneau(double cx, double cy, double r1, double r2, COLORREF c) {
        Remplir(
            [&](double x, double y) {
                const double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                return d >= r1 * r1 && d <= r2 * r2;
            },
            c);
    }
    void Rect(double x0, double y0, double x1, double y1, COLORREF c) {
        Remplir([&](double x, double y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }, c);
    }
    void Cadre(double x0, double y0, double x1, double y1, COLORREF c) {
        Ligne({x0, y0}, {x1, y0}, 0.5, c);
        Ligne({x1, y0}, {x1, y1}, 0.5, c);
        Ligne({x1, y1}, {x0, y1}, 0.5, c);
        Ligne({x0, y1}, {x0, y0}, 0.5, c);
    }
    // Pixels within demiEpaisseur of the segment.
    void Ligne(Point a, Point b, double demiEpaisseur, COLORREF c) {
        Remplir(
            [&](double x, double y) {
                const double dx = b.first - a.first, dy = b.second - a.second;
                const double l2 = dx * dx + dy * dy;
                double t = l2 > 0 ? ((x - a.first) * dx + (y - a.second) * dy) / l2 : 0;
                t = std::clamp(t, 0.0, 1.0);
                const double px = a.first + t * dx - x, py = a.second + t * dy - y;
                return px * px + py * py <= demiEpaisseur * demiEpaisseur;
            },
            c);
    }
    void Polygone(const std::vector<Point>& p, COLORREF c) {
        Remplir(
            [&](double x, double y) {
                bool dedans = false;
                for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
                    if ((p[i].second > y) != (p[j].second > y) &&
                        x < (p[j].first - p[i].first) * (y - p[i].second) /
                                    (p[j].second - p[i].second) +
                                p[i].first)
                        dedans = !dedans;
                return dedans;
            },
            c);
    }
    // A sheet from x0 to x1, the full height, its top-right corner folded, outlined.
    void Feuille(double x0, double x1, COLORREF fond, COLORREF trait) {
        const std::vector<Point> p{{x0, 0.5}, {x1 - 3, 0.5}, {x1, 3.5}, {x1, 15.5}, {x0, 15.5}};
        Polygone(p, fond);
        for (std::size_t i = 0; i < p.size(); ++i) Ligne(p[i], p[(i + 1) % p.size()], 0.5, trait);
    }
    // An arrow from a to b with its head at b.
    void Fleche(Point a, Point b, COLORREF c) {
        const double dx = b.first - a.first, dy = b.second - a.second;
        const double l = std::sqrt(dx * dx + dy * dy);
        const double ux = dx / l, uy = dy / l;
        const Point base{b.first - 3.5 * ux, b.second - 3.5 * uy};
        Ligne(a, base, 1.0, c);
        Polygone({b,
                  {base.first - 3 * uy, base.second + 3 * ux},
                  {base.first + 3 * uy, base.second - 3 * ux}},
                 c);
    }
    void Roue(double cx, double cy, double r, int dents, COLORREF c) {
        Disque(cx, cy, r, c);
        for (int k = 0; k < dents; ++k) {
            const double a = k * 2 * M_PI / dents;
            Ligne({cx, cy}, {cx + (r + 1.6) * std::cos(a), cy + (r + 1.6) * std::sin(a)}, 0.9, c);
        }
        Disque(cx, cy, r * 0.4, FOND_IMAGES_BOUTONS);
    }
};

const COLORREF Vert = RGBVE(0, 150, 0), VertClair = RGBVE(40, 200, 40),
               Blanc = RGBVE(255, 255, 255);
const COLORREF Rouge = RGBVE(210, 0, 0), Jaune = RGBVE(250, 210, 40), Brun = RGBVE(150, 100, 0);
const COLORREF Gris = RGBVE(120, 120, 120), GrisClair = RGBVE(200, 200, 200),
               Noir = RGBVE(20, 20, 20);
const COLORREF Bleu = RGBVE(40, 70, 170);

void Dessiner(int numero, Toile& t) {
    switch (numero) {
        case 106:  // open: folder and arrow
            t.Rect(0.5, 3, 6, 5.5, Jaune);
            t.Rect(0.5, 5, 12.5, 14.5, Jaune);
            t.Cadre(0.5, 5, 12.5, 14.5, Brun);
            t.Fleche({8, 11}, {14.5, 2}, Vert);
            break;
        case 107:  // OK
            t.Disque(8, 8, 7.6, Vert);
            t.Ligne({4, 8.5}, {7, 11.5}, 1.1, Blanc);
            t.Ligne({7, 11.5}, {12, 4.5}, 1.1, Blanc);
            break;
        case 108:  // Cancel
            t.Disque(8, 8, 7.6, Rouge);
            t.Ligne({5, 5}, {11, 11}, 1.1, Blanc);
            t.Ligne({11, 5}, {5, 11}, 1.1, Blanc);
            break;
        case 109:  // save: disk and arrow
            t.Rect(1, 1, 13, 15, Gris);
            t.Rect(3.5, 1, 10.5, 5.5, GrisClair);
            t.Rect(3, 9, 11, 15, Blanc);
            t.Fleche({14, 1}, {14, 11}, VertClair);
            break;
        case 110:  // two gear wheels
            t.Roue(6, 6, 3.5, 8, Gris);
            t.Roue(11.5, 11.5, 2.6, 6, Bleu);
            break;
        case 111:  // binoculars
            t.Disque(4.5, 11, 3.5, Noir);
            t.Disque(11.5, 11, 3.5, Noir);
            t.Rect(2.5, 3, 6.5, 10, Noir);
            t.Rect(9.5, 3, 13.5, 10, Noir);
            t.Rect(6.5, 5, 9.5, 8, Gris);
            t.Disque(4.5, 11, 1.5, Bleu);
            t.Disque(11.5, 11, 1.5, Bleu);
            break;
        case 112:  // cube of red points
        {
            const Point c[8] = {{2, 6}, {10, 6}, {10, 14}, {2, 14},
                                {6, 2}, {14, 2}, {14, 10}, {6, 10}};
            const int aretes[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                       {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
            for (const auto& a : aretes) t.Ligne(c[a[0]], c[a[1]], 0.45, GrisClair);
            for (const Point& p : c) t.Disque(p.first, p.second, 1.6, Rouge);
            break;
        }
        case 113:  // tools: spanner and screwdriver with red marks
            t.Ligne({3, 13}, {11, 5}, 1.2, Gris);
            t.Disque(12, 4, 3, Gris);
            t.Disque(13.5, 2.5, 1.4, FOND_IMAGES_BOUTONS);
            t.Ligne({3, 3}, {9, 9}, 0.7, Noir);
            t.Ligne({9, 9}, {13.5, 13.5}, 1.5, Rouge);
            t.Disque(3, 13, 1.3, Rouge);
            break;
        case 114:  // stop sign with a hand
        {
            std::vector<Point> o;
            for (int k = 0; k < 8; ++k) {
                const double a = (k + 0.5) * M_PI / 4;
                o.push_back({8 + 7.8 * std::cos(a), 8 + 7.8 * std::sin(a)});
            }
            t.Polygone(o, Rouge);
            t.Rect(5, 7, 11, 12.5, Blanc);
            for (double x : {5.5, 7.5, 9.5}) t.Rect(x, 3.5, x + 1, 7, Blanc);
            t.Ligne({11, 10}, {12.5, 7}, 0.7, Blanc);
            break;
        }
        case 115:  // sheet with an arrow (export)
            t.Feuille(1.5, 11.5, Blanc, Gris);
            t.Fleche({5, 9}, {15.5, 9}, Vert);
            break;
        case 116:  // notepad with a pencil
            t.Rect(1, 2, 11, 15, Blanc);
            t.Cadre(1, 2, 11, 15, Gris);
            for (double y : {5.5, 8.5, 11.5}) t.Ligne({2.5, y}, {9.5, y}, 0.45, Bleu);
            t.Rect(1, 1, 11, 2.5, Bleu);
            t.Ligne({14.5, 1.5}, {7.5, 10.5}, 1.3, Jaune);
            t.Ligne({7.5, 10.5}, {6, 13}, 0.7, Noir);
            break;
        case 117:  // cross-hair
            t.Anneau(8, 8, 5, 6.5, Rouge);
            t.Ligne({8, 0}, {8, 5}, 0.6, Rouge);
            t.Ligne({8, 11}, {8, 16}, 0.6, Rouge);
            t.Ligne({0, 8}, {5, 8}, 0.6, Rouge);
            t.Ligne({11, 8}, {16, 8}, 0.6, Rouge);
            t.Disque(8, 8, 2.5, Jaune);
            break;
        default: break;
    }
}
// Picture k of strip 100, on white.
void DessinerBase(int k, Toile& t) {
    switch (k) {
        case 0:  // closed folder
            t.Rect(1, 2.5, 6.5, 5, Brun);
            t.Rect(1, 4.5, 14.5, 13.5, Jaune);
            t.Cadre(1, 4.5, 14.5, 13.5, Brun);
            break;
        case 1:  // open folder: the back and the lid tilted towards the viewer
            t.Rect(1, 2.5, 6.5, 5, Brun);
            t.Rect(1, 4.5, 13, 13.5, Brun);
            t.Polygone({{4, 7.5}, {15.5, 7.5}, {13, 13.5}, {1, 13.5}}, Jaune);
            t.Ligne({4, 7.5}, {15.5, 7.5}, 0.5, Brun);
            t.Ligne({15.5, 7.5}, {13, 13.5}, 0.5, Brun);
            break;
        case 2:  // entry: a sheet holding a cube
        {
            t.Feuille(2.5, 13.5, GrisClair, Gris);
            const Point c[8] = {{4, 8},   {10, 8}, {10, 14}, {4, 14},
                                {6.5, 5}, {12, 5}, {12, 11}, {6.5, 11}};
            const int aretes[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                       {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
            for (const auto& a : aretes) t.Ligne(c[a[0]], c[a[1]], 0.55, Bleu);
            break;
        }
        default: break;
    }
}
}  // namespace

bool BandeImages(int numero, ImagePixels& bande) {
    if (numero != BANDE_BASE_COMPOSANTS) {
        bande = ImagePixels();
        return false;
    }
    constexpr int nombre = 3;
    bande = ImagePixels(16 * nombre, 16, FOND_BANDE_BASE);
    for (int k = 0; k < nombre; ++k) {
        ImagePixels image(16, 16, FOND_BANDE_BASE);
        Toile t{image};
        DessinerBase(k, t);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) bande.Ecrire(16 * k + x, y, image.Lire(x, y));
    }
    return true;
}

bool ImageBouton(int numero, ImagePixels& image) {
    if (numero < IMAGE_BOUTON_PREMIERE || numero > IMAGE_BOUTON_DERNIERE) {
        image = ImagePixels();
        return false;
    }
    image = ImagePixels(16, 16, FOND_IMAGES_BOUTONS);
    Toile t{image};
    Dessiner(numero, t);
    // The top-left pixel carries the background whatever a shape reached.
    image.Ecrire(0, 0, FOND_IMAGES_BOUTONS);
    return true;
}
