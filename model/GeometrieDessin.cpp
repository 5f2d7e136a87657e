#include "model/GeometrieDessin.h"

#include <algorithm>
#include <cmath>

#include "foundation/CMaillage.h"
#include "model/CComposant.h"

CaviteCone CalculerCaviteCone(double r1, double r2, double h, double t) {
    CaviteCone c;
    c.alpha = std::atan2(h, r1 - r2);
    c.d = t / std::sin(c.alpha);
    // A flat cone (sin α = 0) gives an infinite or undefined d: drawn solid.
    if (t <= 0 || !(std::max(r1, r2) > c.d)) return c;
    c.plein = false;
    c.g = r1 - c.d;
    c.f = r2 - c.d;
    c.k = h;
    if (r1 < r2 && r1 <= c.d) {
        c.g = 0;
        c.k = std::fabs(std::tan(c.alpha) * c.f);
    } else if (r1 >= r2 && r2 <= c.d) {
        c.f = 0;
        c.k = std::fabs(std::tan(c.alpha) * c.g);
    }
    c.z0 = r1 < r2 ? h - c.k : 0.0;
    return c;
}

AnglesPortion CalculerAnglesPortion(double debut, double fin) {
    AnglesPortion p;
    const double tours = std::fabs(fin - debut) / 360.0;
    p.tourComplet = std::fabs(tours - std::round(tours)) < 1e-9;
    p.a = debut;
    p.b = fin;
    if (!std::isfinite(p.a) || !std::isfinite(p.b)) {
        p.tourComplet = true;  // nothing sensible to sweep
        return p;
    }
    if (p.b < p.a) p.b += 360.0 * std::ceil((p.a - p.b) / 360.0);
    while (p.b < p.a) p.b += 360.0;
    p.s = p.b - p.a;
    return p;
}

double AngleDisqueBas(int tranches) { return tranches % 2 != 0 ? 360.0 / (2.0 * tranches) : 0.0; }

std::vector<RotationRepere> OrientationAxe(int32_t kind) {
    switch (kind) {
        case CComposant::CylindreX:
        case CComposant::ConeX: return {{-90, 0, 0, 1}, {-90, 1, 0, 0}};
        case CComposant::CylindreY:
        case CComposant::ConeY: return {{-90, 1, 0, 0}};
        case CComposant::PortionCylindreX:
            return {{-90, 1, 0, 0}, {-90, 0, 0, 1}, {-90, 0, 1, 0}, {-90, 1, 0, 0}};
        case CComposant::PortionCylindreY: return {{-90, 0, 1, 0}, {-90, 1, 0, 0}};
        default: return {};
    }
}

std::vector<AreteNommee> AretesBoite(double lx, double ly, double e, double t, bool cavite) {
    std::vector<AreteNommee> aretes;
    auto douze = [&aretes](double o, double X, double Y, double E) {
        const int32_t base = static_cast<int32_t>(aretes.size());
        const CDPoint p[12][2] = {
            {{o, Y, E}, {o, o, E}}, {{X, Y, E}, {X, o, E}}, {{X, Y, o}, {X, o, o}},
            {{o, Y, o}, {o, o, o}}, {{o, Y, E}, {X, Y, E}}, {{X, Y, E}, {X, Y, o}},
            {{X, Y, o}, {o, Y, o}}, {{o, Y, o}, {o, Y, E}}, {{o, o, E}, {X, o, E}},
            {{X, o, E}, {X, o, o}}, {{X, o, o}, {o, o, o}}, {{o, o, o}, {o, o, E}}};
        for (int i = 0; i < 12; ++i) aretes.push_back({base + i + 1, p[i][0], p[i][1]});
    };
    douze(0, lx, ly, e);
    if (cavite && t > 0) douze(t, lx - t, ly - t, e - t);
    return aretes;
}

std::vector<AreteNommee> AretesPrisme(const std::vector<CDPoint>& coins,
                                      const std::vector<CDPoint>& interieur, double profondeur,
                                      int axe) {
    std::vector<AreteNommee> aretes;
    auto neuf = [&](const std::vector<CDPoint>& t) {
        if (t.size() < 3) return;
        CDPoint haut[3] = {t[0], t[1], t[2]};
        for (CDPoint& p : haut) (axe == 0 ? p.x : axe == 1 ? p.y : p.z) += profondeur;
        const CDPoint &A = t[0], &B = t[1], &C = t[2];
        const CDPoint &A2 = haut[0], &B2 = haut[1], &C2 = haut[2];
        const CDPoint p[9][2] = {{A, B},   {C, B},  {A, C},  {A2, B2}, {C2, B2},
                                 {A2, C2}, {A2, A}, {B, B2}, {C2, C}};
        const int32_t base = static_cast<int32_t>(aretes.size());
        for (int i = 0; i < 9; ++i) aretes.push_back({base + i + 1, p[i][0], p[i][1]});
    };
    neuf(coins);
    if (aretes.size() == 9) neuf(interieur);
    return aretes;
}

std::vector<AreteNommee> AretesComposant(const CComposant& c) {
    if (c.type == CComposant::Boite) return AretesBoite(c.dim1, c.dim2, c.dim3, c.epaisseur, true);
    if (c.type == CComposant::Plan) return AretesBoite(c.dim1, c.dim2, c.epaisseur, 0, false);
    if (CComposant::EstPrisme(c.type))
        return AretesPrisme(c.coinsPrisme,
                            c.epaisseur > 0 ? c.triangleInterieur : std::vector<CDPoint>(), c.dim1,
                            c.type - CComposant::PrismeX);
    return {};
}

std::vector<SegmentNomme> SegmentsMaillage(const CMaillage& maillage, bool courbe) {
    std::vector<SegmentNomme> segments;
    const auto& s = maillage.sommets;
    int32_t nom = 0;
    auto ajouter = [&](uint16_t i, uint16_t j) {
        ++nom;
        if (i < s.size() && j < s.size()) segments.push_back({nom, s[i], s[j]});
    };
    if (courbe) {
        for (const auto& face : maillage.faces)
            for (const auto& t : face) {
                ajouter(t.coins[0].sommet, t.coins[1].sommet);
                ajouter(t.coins[0].sommet, t.coins[2].sommet);
                ajouter(t.coins[1].sommet, t.coins[2].sommet);
            }
    } else {
        for (const auto& ligne : maillage.aretes)
            for (size_t i = 0; i + 1 < ligne.size(); ++i) ajouter(ligne[i], ligne[i + 1]);
    }
    return segments;
}

RotationRepere RotationSegment(const CFPoint& p1, const CFPoint& p2) {
    const double dx = double(p2.x) - p1.x, dy = double(p2.y) - p1.y, dz = double(p2.z) - p1.z;
    const double n = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (n <= 0) return {0, 0, 0, 1};
    const double ux = dx / n, uy = dy / n, uz = dz / n;
    const bool surZ = std::fabs(ux) < 1e-6 && std::fabs(uy) < 1e-6;
    if (surZ && std::fabs(uz - 1) < 1e-6) return {0, 0, 0, 1};
    if (surZ && std::fabs(uz + 1) < 1e-6) return {180, 1, 0, 0};
    // Axis d x (0, 0, 1), angle acos(d.z / |d|): rotating by minus that angle takes +Z onto d.
    double ax = dy, ay = -dx;
    const double na = std::sqrt(ax * ax + ay * ay);
    ax /= na;
    ay /= na;
    const double phi = std::acos(std::clamp(uz, -1.0, 1.0)) * 180.0 / 3.14159265359;
    return {-phi, ax, ay, 0};
}

bool EstKindCourbe(int32_t kind) {
    return CComposant::EstCylindre(kind) || CComposant::EstCone(kind) ||
           kind == CComposant::Sphere || CComposant::EstPortionCylindre(kind);
}

const CComposant* EnfantReference(const CComposant& element) {
    if (const CComposant* e = element.GetEnfant(element.indexEnfantPrincipal)) return e;
    return element.GetEnfant(0);
}

int32_t MateriauAffiche(const CComposant& c) {
    if (c.EstFeuille()) return c.materiau;
    if (c.type == CComposant::Element) {
        const CComposant* r = EnfantReference(c);
        return r ? r->materiau : -1;
    }
    return -1;
}

std::function<bool(CComposant&)>& ConstructeurMaillageElement() {
    // By default the element's own Boolean mesh: the body cut by its voids, meshed.
    static std::function<bool(CComposant&)> constructeur = [](CComposant& e) {
        return e.ConstruireMaillageElement();
    };
    return constructeur;
}
