/*
 * Translates mouse input into picks and camera changes. LireEnregistrements decodes the OpenGL
 * selection buffer, and its records feed NomPlusProche, ChoisirNomClic or NomsRectangle, where
 * negative names are handled apart from positive ones. The pan, window zoom and ball functions
 * turn pixels into model units or rotation steps. Only DeplacerCentre and CentrerSurBoite write to
 * the view state; the others return their result or fill output arguments.
 */
#include "view3d/InteractionVue.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "view3d/ProjectionVue.h"

std::vector<EnregistrementSelection> LireEnregistrements(const uint32_t* tampon, size_t taille,
                                                         int nombre) {
    std::vector<EnregistrementSelection> r;
    size_t i = 0;
    // A record is a name count, two depths, then the names. OpenGL reports an overflowed buffer
    // with a negative count, which leaves the list empty.
    for (int n = 0; n < nombre && i + 3 <= taille; ++n) {
        const uint32_t noms = tampon[i];
        // A record cut off by the end of the buffer is dropped, and the complete ones before it
        // are kept.
        if (i + 3 + noms > taille) break;
        EnregistrementSelection e;
        e.profondeurMin = tampon[i + 1];
        e.profondeurMax = tampon[i + 2];
        // The last name is the top of the name stack, the innermost one. With two names it sits at
        // i + 4.
        e.nom = noms > 0 ? static_cast<int32_t>(tampon[i + 2 + noms]) : 0;
        r.push_back(e);
        i += 3 + noms;
    }
    return r;
}

int32_t NomPlusProche(const std::vector<EnregistrementSelection>& r) {
    if (r.empty()) return -1;
    uint32_t meilleure = std::numeric_limits<uint32_t>::max();
    int32_t nom = -1;
    for (const EnregistrementSelection& e : r)
        if (e.profondeurMin <= meilleure) meilleure = e.profondeurMin, nom = e.nom;
    return nom;
}

int32_t ChoisirNomClic(const std::vector<EnregistrementSelection>& r, int nombrePoints,
                       int nombreSegments, int32_t& procheComposant) {
    if (r.empty()) return 0;
    auto premierNegatif = std::find_if(r.begin(), r.end(),
                                       [](const EnregistrementSelection& e) { return e.nom < 0; });
    if (premierNegatif == r.end()) return NomPlusProche(r);
    // With 8 points and 12 segments, names -1 to -20 are points and segments, and basse is -21.
    const int32_t basse = -1 - nombrePoints - nombreSegments;  // faces and everything below
    uint32_t meilleure = premierNegatif->profondeurMin;
    int32_t choisi = 0;
    uint32_t procheProfondeur = r.front().profondeurMin;
    for (const EnregistrementSelection& e : r) {
        if (e.nom < 0 && e.profondeurMin <= meilleure) {
            // Among records at least as near as the current choice, a name closer to zero wins, so
            // a point beats a face at equal depth. Only faces replace each other by depth alone: a
            // nearer face does not displace a chosen point.
            if (choisi == 0 || e.nom > choisi || (e.nom <= basse && choisi <= basse)) {
                choisi = e.nom;
                meilleure = e.profondeurMin;
            }
        }
        // procheComposant is written only on this path, so the caller must initialise it.
        if (e.nom > 0 && e.profondeurMin <= procheProfondeur) {
            procheProfondeur = e.profondeurMin;
            procheComposant = e.nom;
        }
    }
    return choisi;
}

std::vector<int32_t> NomsRectangle(const std::vector<EnregistrementSelection>& r) {
    std::vector<int32_t> noms;
    for (const EnregistrementSelection& e : r)
        if (e.nom < 0) noms.push_back(e.nom);
    return noms;
}

bool EstClic(int x1, int y1, int x2, int y2) {
    return std::abs(x2 - x1) < 4 && std::abs(y2 - y1) < 4;
}

double BornerEntier(double v) {
    // NaN would pass through clamp unchanged, and converting it to an integer is undefined.
    if (!std::isfinite(v)) return std::isnan(v) ? 0.0 : (v > 0 ? 2147483647.0 : -2147483648.0);
    return std::clamp(v, -2147483648.0, 2147483647.0);
}

BlocPixels BlocProfondeur(int x, int y, int w, int h) {
    BlocPixels b;
    // Rows count from the bottom as in OpenGL, y from the top. In a 100 x 100 pane, (10, 20) gives
    // column 12, row 78. The 64-bit sums cannot overflow, and clipping keeps the block inside the
    // pane.
    const int64_t c0 = int64_t{x} + 2, r0 = int64_t{h} - y - 2;
    const int64_t c1 = std::min<int64_t>(c0 + 4, w), r1 = std::min<int64_t>(r0 + 4, h);
    const int64_t cc = std::max<int64_t>(c0, 0), rr = std::max<int64_t>(r0, 0);
    if (c1 <= cc || r1 <= rr) return b;
    b.colonne = static_cast<int>(cc);
    b.rangee = static_cast<int>(rr);
    b.largeur = static_cast<int>(c1 - cc);
    b.hauteur = static_cast<int>(r1 - rr);
    return b;
}

AxesEcran AxesPanneau(int32_t typeVue, bool inverse) {
    // Reversing a pane mirrors only its horizontal axis.
    const double s = inverse ? -1.0 : 1.0;
    switch (typeVue) {
        case kVueX: return {{0, s, 0}, {0, 0, -1}};
        case kVueY: return {{s, 0, 0}, {0, 0, -1}};
        case kVueZ: return {{0, s, 0}, {1, 0, 0}};
        default: return {{0, 1, 0}, {1, 0, 0}};
    }
}

void DeplacerCentre(CEtatVue& etat, int32_t typeVue, bool inverse, double dx, double dy,
                    double facteur) {
    const AxesEcran a = AxesPanneau(typeVue, inverse);
    const double k = etat.zoom * facteur;
    // The fixed panes share one centre, so panning one moves them together. In the X pane at zoom
    // 0.5 and factor 1, (10, 4) adds 5 to y and -2 to z.
    CDPoint& c = typeVue == kVue3D ? etat.decalageVueLibre : etat.centreVuesFixes;
    c.x += (a.droite.x * dx + a.bas.x * dy) * k;
    c.y += (a.droite.y * dx + a.bas.y * dy) * k;
    c.z += (a.droite.z * dx + a.bas.z * dy) * k;
}

double ZoomFenetre(double zoom, int w, int h, int cw, int ch) {
    const double aw = std::abs(double(w)), ah = std::abs(double(h));
    double z = zoom;
    // The longer side of the rectangle decides: 100 x 50 in a pane 800 wide at zoom 2 gives 0.25.
    // An empty rectangle keeps the zoom.
    if (ah > aw) {
        if (ch > 0) z = ah * zoom / ch;
    } else if (aw > 0 && cw > 0) {
        z = aw * zoom / cw;
    }
    if (!(z > 0)) z = zoom;
    return std::clamp(z, CEtatVue::kZoomMin, CEtatVue::kZoomMax);
}

PointBoule PointSurBoule(int x, int y, int w, int h, double cx, double cy, int r) {
    PointBoule b;
    b.x = x - w / 2 - static_cast<int32_t>(std::trunc(cx - w / 2));
    // cy counts from the bottom of the window while y counts from the top; the result points
    // upwards.
    b.y = -((y - h / 2) + static_cast<int32_t>(std::trunc(cy - h / 2)));
    const double d = double(r) * r - double(b.x) * b.x - double(b.y) * b.y;
    b.z = d > 0 ? static_cast<int32_t>(std::trunc(std::sqrt(d))) : 0;
    return b;
}

// dx and dy are the new position relative to the ball's centre, not a step. From (0, 0, 90) to
// (10, 0) with R = 90, the state becomes 3, the angle 30 and the axis (1, 900, 1).
PasRotation RotationBoule(int etat, const PointBoule& b, int dx, int dy, int R) {
    PasRotation p;
    const double d = double(R) * R - double(dx) * dx - double(dy) * dy;
    const int64_t dz = d > 0 ? static_cast<int64_t>(std::trunc(std::sqrt(d))) : 0;
    const double t = std::hypot(double(dx - b.x), double(dy - b.y));
    const int64_t bx = b.x, by = b.y, bz = b.z;
    double ax = double(by * dz - bz * dy), ay = double(bz * dx - bx * dz),
           az = double(bx * dy - by * dx);
    p.etat = etat;
    // State 1 is settled by the first move: within a third of the radius it becomes 3, a free
    // turn, otherwise 2, a spin about the viewing axis. Passing the returned state back keeps that
    // choice during the drag.
    if (p.etat == 1) p.etat = int64_t{dx} * dx + int64_t{dy} * dy <= int64_t{R} * R / 9 ? 3 : 2;
    const double r = R > 0 ? R : 1;
    if (p.etat == 2) {
        p.angle = 90 * t / r;
        ax = ay = 1e-10;
    } else {
        p.angle = 3 * 90 * t / r;
    }
    // Zero components become 1, so the axis can never be the null vector.
    if (ax == 0) ax = 1;
    if (ay == 0) ay = 1;
    if (az == 0) az = 1;
    p.axe = CDPoint(ax, ay, az);
    p.boule = {dx, dy, static_cast<int32_t>(dz)};
    return p;
}

bool CentrerSurBoite(CEtatVue& etat, int32_t typeVue, const CDPoint& D, const CDPoint& M,
                     int largeur, int hauteur) {
    double e = 0;
    switch (typeVue) {
        case kVueX: e = std::hypot(D.z, D.y); break;
        case kVueY: e = std::hypot(D.x, D.z); break;
        case kVueZ: e = std::hypot(D.x, D.y); break;
        default: e = D.Norme(); break;
    }
    const bool libre = typeVue == kVue3D;
    // Also refuses NaN and the huge extent of an unset box.
    if (e > 0 && e <= 1e30) {
        etat.pointCourant = M;
        const int m = std::min(largeur, hauteur);
        // An extent of 1100 in a 1000 x 500 pane asks for zoom 2.
        if (m > 0) etat.SetZoom(e / (1.1 * m));
        etat.centreRotationPrecedent = etat.centreRotation;
        if (libre) etat.centreRotation = M;
        etat.centreVuesFixes = M;
        // Must follow the update of centreRotation: the offset is then zero from the free pane,
        // while from a fixed pane it makes up for the unchanged rotation centre.
        etat.decalageVueLibre = M.Difference(etat.centreRotation);
        return true;
    }
    etat.pointCourant = CDPoint();
    etat.centreRotationPrecedent = etat.centreRotation;
    if (libre) etat.centreRotation = CDPoint();
    etat.decalageVueLibre = CDPoint();
    etat.centreVuesFixes = CDPoint();
    return false;
}

bool LocaliserTrace(const std::vector<CPositionTab>& traces, int64_t k, bool segment, int& trace,
                    int& point) {
    if (k < 0) return false;
    for (size_t t = 0; t < traces.size(); ++t) {
        const int64_t m = traces[t].GetSize();
        // A track of m points has m - 1 segments, and an empty one must not count as -1. With
        // tracks of 3 and 4 points, segment 2 is the first segment of the second track.
        const int64_t n = segment ? std::max<int64_t>(m - 1, 0) : m;
        if (k < n) {
            trace = static_cast<int>(t);
            point = static_cast<int>(k);
            return true;
        }
        k -= n;
    }
    return false;
}
