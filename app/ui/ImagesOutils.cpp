#include "app/ui/ImagesOutils.h"

#include <cmath>
#include <memory>
#include <vector>

#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/settings.h>

namespace {

struct Point {
    double x, y;
};
using Contour = std::vector<Point>;

// Points of an elliptic arc, screen axes (y down), angles in degrees, ends included.
Contour Arc(double cx, double cy, double rx, double ry, double a0, double a1, int n = 16) {
    Contour p;
    for (int i = 0; i <= n; ++i) {
        const double a = (a0 + (a1 - a0) * i / n) * M_PI / 180.0;
        p.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return p;
}

Contour operator+(Contour a, const Contour& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Contour Decale(Contour c, double dx, double dy) {
    for (Point& p : c) p.x += dx, p.y += dy;
    return c;
}

// Three shades of one colour: lit face, side face, shaded face.
struct Teinte {
    wxColour clair, moyen, fonce;
};
const Teinte kAcier{{150, 190, 236}, {79, 134, 198}, {47, 92, 143}};
const Teinte kVert{{148, 214, 140}, {76, 160, 70}, {44, 110, 40}};
const Teinte kOr{{246, 210, 120}, {226, 170, 60}, {170, 118, 30}};
const wxColour kRouge(224, 75, 58), kOrange(232, 122, 20), kVertAxe(60, 170, 60),
    kBleuAxe(60, 110, 230);

class Dessin {
public:
    Dessin(wxGraphicsContext& gc, bool sombre)
        : gc_(gc),
          trait_(sombre ? wxColour(236, 236, 236) : wxColour(30, 30, 30)),
          volet_(sombre ? wxColour(62, 82, 110) : wxColour(214, 228, 246)) {}

    // A closed filled polygon with the theme's outline.
    void Polygone(const Contour& c, const wxColour& fond, bool contour = true) {
        if (c.empty()) return;
        wxGraphicsPath p = gc_.CreatePath();
        p.MoveToPoint(c[0].x, c[0].y);
        for (size_t i = 1; i < c.size(); ++i) p.AddLineToPoint(c[i].x, c[i].y);
        p.CloseSubpath();
        gc_.SetBrush(wxBrush(fond));
        gc_.SetPen(contour ? gc_.CreatePen(wxGraphicsPenInfo(trait_).Width(1.0))
                           : wxNullGraphicsPen);
        gc_.DrawPath(p);
    }
    // An open line of the outline's colour, or of the one given.
    void Ligne(const Contour& c, double largeur = 1.0, const wxColour* couleur = nullptr) {
        if (c.size() < 2) return;
        wxGraphicsPath p = gc_.CreatePath();
        p.MoveToPoint(c[0].x, c[0].y);
        for (size_t i = 1; i < c.size(); ++i) p.AddLineToPoint(c[i].x, c[i].y);
        gc_.SetPen(gc_.CreatePen(
            wxGraphicsPenInfo(couleur ? *couleur : trait_).Width(largeur).Cap(wxCAP_BUTT)));
        gc_.SetBrush(*wxTRANSPARENT_BRUSH);
        gc_.StrokePath(p);
    }
    void Disque(double cx, double cy, double r, const wxGraphicsBrush& fond) {
        gc_.SetBrush(fond);
        gc_.SetPen(gc_.CreatePen(wxGraphicsPenInfo(trait_).Width(1.0)));
        gc_.DrawEllipse(cx - r, cy - r, 2 * r, 2 * r);
    }
    void Disque(double cx, double cy, double r, const wxColour& fond) {
        Disque(cx, cy, r, gc_.CreateBrush(wxBrush(fond)));
    }
    // An arrow from a to b with its head at b.
    void Fleche(Point a, Point b, const wxColour& couleur, double largeur = 1.5) {
        const double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
        if (l <= 0) return;
        const double ux = dx / l, uy = dy / l, t = 3.2, w = 2.2;
        Ligne({a, {b.x - ux * t, b.y - uy * t}}, largeur, &couleur);
        wxGraphicsPath p = gc_.CreatePath();
        p.MoveToPoint(b.x, b.y);
        p.AddLineToPoint(b.x - ux * t - uy * w, b.y - uy * t + ux * w);
        p.AddLineToPoint(b.x - ux * t + uy * w, b.y - uy * t - ux * w);
        p.CloseSubpath();
        gc_.SetBrush(wxBrush(couleur));
        gc_.SetPen(wxNullGraphicsPen);
        gc_.FillPath(p);
    }

    wxGraphicsContext& gc_;
    wxColour trait_;
    wxColour volet_;  // the ground of a view pane
};

// A cube in oblique view: front square (x, y, side a), depth (d, -d).
void Cube(Dessin& g, double x, double y, double a, double d, const Teinte& t) {
    g.Polygone({{x, y}, {x + a, y}, {x + a, y + a}, {x, y + a}}, t.moyen);
    g.Polygone({{x, y}, {x + d, y - d}, {x + a + d, y - d}, {x + a, y}}, t.clair);
    g.Polygone({{x + a, y}, {x + a + d, y - d}, {x + a + d, y + a - d}, {x + a, y + a}}, t.fonce);
}

// A frame of a view pane.
void Volet(Dessin& g) {
    g.Polygone({{1.5, 1.5}, {14.5, 1.5}, {14.5, 14.5}, {1.5, 14.5}}, g.volet_);
}

void DessinerCommande(Dessin& g, int commande) {
    switch (commande) {
        case 32706:  // box
            Cube(g, 1.5, 6.5, 8, 5, kAcier);
            break;
        case 32710:  // plane: a wide thin plate
            g.Polygone({{0.5, 9.5}, {10.5, 9.5}, {10.5, 12.5}, {0.5, 12.5}}, kAcier.moyen);
            g.Polygone({{0.5, 9.5}, {5, 5}, {15, 5}, {10.5, 9.5}}, kAcier.clair);
            g.Polygone({{10.5, 9.5}, {15, 5}, {15, 8}, {10.5, 12.5}}, kAcier.fonce);
            break;
        case 32708:  // cylinder
            g.Polygone(Contour{{4, 3.5}} + Arc(8, 13, 4, 2, 180, 0) + Contour{{12, 3.5}},
                       kAcier.moyen);
            g.Polygone(Arc(8, 3.5, 4, 2, 0, 360, 24), kAcier.clair);
            break;
        case 32707:  // cone
            g.Polygone(Contour{{8, 1}} + Arc(8, 13, 6, 2, 180, 0), kAcier.moyen);
            g.Ligne({{8, 1}, {11, 14.6}}, 1.0, &kAcier.fonce);
            break;
        case 32709:  // sphere
        {
            const wxGraphicsBrush b =
                g.gc_.CreateRadialGradientBrush(6, 5.5, 8, 8, 7.5, kAcier.clair, kAcier.fonce);
            g.Disque(8, 8, 6.5, b);
            break;
        }
        case 32858:  // cylinder portion: a cylinder with a quarter taken out at the front
        {
            const double cx = 8, cy = 5, rx = 6.5, ry = 3, h = 7;
            const Contour haut = Contour{{cx, cy}} + Arc(cx, cy, rx, ry, 135, 405, 24);
            const Point p45 = Arc(cx, cy, rx, ry, 45, 45, 1)[0],
                        p135 = Arc(cx, cy, rx, ry, 135, 135, 1)[0];
            g.Polygone(
                Arc(cx, cy, rx, ry, 135, 180, 6) + Decale(Arc(cx, cy, rx, ry, 180, 135, 6), 0, h),
                kAcier.fonce);
            g.Polygone(Arc(cx, cy, rx, ry, 0, 45, 6) + Decale(Arc(cx, cy, rx, ry, 45, 0, 6), 0, h),
                       kAcier.fonce);
            g.Polygone({{cx, cy}, p135, {p135.x, p135.y + h}, {cx, cy + h}}, kAcier.moyen);
            g.Polygone({{cx, cy}, p45, {p45.x, p45.y + h}, {cx, cy + h}}, kAcier.moyen);
            g.Polygone(haut, kAcier.clair);
            break;
        }
        case 32860:  // triangular prism
            g.Polygone({{6, 6}, {10, 14}, {14, 10}, {10, 2}}, kAcier.fonce);
            g.Polygone({{1.5, 14}, {10, 14}, {6, 6}}, kAcier.moyen);
            break;
        case 32806:  // detector: a sensitive point with the radiation coming to it
            for (int k = 0; k < 8; ++k) {
                const double a = k * M_PI / 4, c = std::cos(a), s = std::sin(a);
                g.Fleche({8 + 7.6 * c, 8 + 7.6 * s}, {8 + 4.9 * c, 8 + 4.9 * s}, kOrange, 1.4);
            }
            g.Disque(8, 8, 3.7, kRouge);
            break;
        case 32810:  // structure: the tree of the model
            g.Ligne({{4, 6}, {4, 13}, {8, 13}}, 1.2);
            g.Ligne({{4, 9}, {8, 9}}, 1.2);
            g.Polygone({{1.5, 1.5}, {7.5, 1.5}, {7.5, 6}, {1.5, 6}}, kOr.moyen);
            g.Polygone({{8, 7}, {13.5, 7}, {13.5, 11}, {8, 11}}, kOr.clair);
            g.Polygone({{8, 11.5}, {13.5, 11.5}, {13.5, 15}, {8, 15}}, kOr.clair);
            break;
        case 32811:  // region: a group of solids in a dashed frame
        {
            const Contour cadre = {{1, 1}, {15, 1}, {15, 15}, {1, 15}, {1, 1}};
            for (size_t i = 0; i + 1 < cadre.size(); ++i)
                for (double u = 0; u < 1; u += 0.25) {
                    const Point a = cadre[i], b = cadre[i + 1];
                    g.Ligne({{a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u},
                             {a.x + (b.x - a.x) * (u + 0.14), a.y + (b.y - a.y) * (u + 0.14)}},
                            1.2);
                }
            Cube(g, 3, 8, 5, 2.5, kAcier);
            g.Disque(11, 10, 2.5, kVert.moyen);
            break;
        }
        case 32812:  // element: one solid of one material, with a void inside
            Cube(g, 1.5, 6, 8.5, 4.5, kVert);
            g.Disque(5.75, 10.25, 2.2, wxColour(255, 255, 255));
            break;
        case 33012:  // four views
            for (int l = 0; l < 2; ++l)
                for (int c = 0; c < 2; ++c)
                    g.Polygone({{1.5 + 7 * c, 1.5 + 7 * l},
                                {7.5 + 7 * c, 1.5 + 7 * l},
                                {7.5 + 7 * c, 7.5 + 7 * l},
                                {1.5 + 7 * c, 7.5 + 7 * l}},
                               l == 1 && c == 1 ? kAcier.clair : g.volet_);
            break;
        case 32836:  // first projection: x to the right, y up
        case 32839:  // second projection: x, z
        case 32837:  // third projection: y, z
        {
            Volet(g);
            const wxColour& h = commande == 32837 ? kVertAxe : kRouge;
            const wxColour& v = commande == 32836 ? kVertAxe : kBleuAxe;
            g.Fleche({3.5, 12.5}, {13.5, 12.5}, h, 1.8);
            g.Fleche({3.5, 12.5}, {3.5, 2.5}, v, 1.8);
            break;
        }
        case 32838:  // 3D view: three axes in perspective
            Volet(g);
            g.Fleche({8, 9}, {8, 2}, kBleuAxe, 1.8);
            g.Fleche({8, 9}, {2.5, 13.5}, kRouge, 1.8);
            g.Fleche({8, 9}, {13.5, 13.5}, kVertAxe, 1.8);
            break;
        case 32800:  // observed point: an eye
        {
            // Two lids, arcs of circles through the eye's corners (0.5, 8) and (15.5, 8).
            const double r = std::hypot(7.5, 6.0), a = std::atan2(6.0, 7.5) * 180 / M_PI;
            const Contour oeil =
                Arc(8, 14, r, r, 180 + a, 360 - a, 12) + Arc(8, 2, r, r, a, 180 - a, 12);
            g.Polygone(oeil, wxColour(255, 255, 255));
            g.Disque(8, 8, 3, kBleuAxe);
            g.Disque(8, 8, 1.2, wxColour(20, 20, 20));
            break;
        }
        case 32801:  // move the component: four arrows out of the centre
            for (const Point b : {Point{8, 0.5}, Point{8, 15.5}, Point{0.5, 8}, Point{15.5, 8}})
                g.Fleche({8, 8}, b, kAcier.moyen, 2.0);
            g.Disque(8, 8, 2, kAcier.clair);
            break;
        case 32805:  // grid
            g.Polygone({{1.5, 1.5}, {14.5, 1.5}, {14.5, 14.5}, {1.5, 14.5}}, g.volet_);
            for (double u : {4.75, 8.0, 11.25}) {
                g.Ligne({{u, 1.5}, {u, 14.5}}, 0.8);
                g.Ligne({{1.5, u}, {14.5, u}}, 0.8);
            }
            break;
        case 32715:  // reset the display: the whole model brought back to the view
            g.Ligne(Arc(8, 8, 6.5, 6.5, -60, 220, 24), 1.6, &kBleuAxe);
            g.Fleche(Arc(8, 8, 6.5, 6.5, -75, -75, 1)[0], Arc(8, 8, 6.5, 6.5, -15, -15, 1)[0],
                     kBleuAxe, 1.6);
            Cube(g, 5, 8.5, 4.5, 2.5, kAcier);
            break;
        default: break;
    }
}

const int kCommandes[] = {32706, 32710, 32708, 32707, 32709, 32858, 32860, 32806, 32810, 32811,
                          32812, 33012, 32836, 32839, 32837, 32838, 32800, 32801, 32805, 32715};

}  // namespace

bool ImageOutilDessinee(int commande) {
    for (int c : kCommandes)
        if (c == commande) return true;
    return false;
}

wxBitmap DessinerImageOutil(int commande, int taille, bool sombre) {
    if (!ImageOutilDessinee(commande) || taille <= 0) return wxBitmap();
    wxImage image(taille, taille);
    image.InitAlpha();
    std::fill(image.GetAlpha(), image.GetAlpha() + taille * taille, 0);
    {
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
        if (!gc) return wxBitmap();
        gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
        gc->Scale(taille / 16.0, taille / 16.0);
        Dessin g(*gc, sombre);
        DessinerCommande(g, commande);
    }  // the context writes into the image when it goes
    return wxBitmap(image, 32);
}

wxBitmapBundle PaquetImageOutil(int commande) {
    const bool sombre = wxSystemSettings::GetAppearance().IsDark();
    wxVector<wxBitmap> images;
    for (int taille : {16, 24}) {
        const wxBitmap b = DessinerImageOutil(commande, taille, sombre);
        if (b.IsOk()) images.push_back(b);
    }
    return wxBitmapBundle::FromBitmaps(images);
}
