/*
 * Files the hits of one screen by scattering order and face, keeps a convex contour for each face,
 * and derives areas and distances from them. AjouterImpact fills the path maps while rays are
 * cast, RecalculerContours then rebuilds the contours from all paths, and CalculerGeometrie comes
 * last. The nodes are borrowed pointers and must outlive the maps. A contour from EnveloppeConvexe
 * is closed: its first node is repeated at the end.
 */
#include "analyses/radioprotection/CEcranRadioProt.h"

#include <cmath>
#include <map>

#include "model/CComposant.h"

// Compares exactly, so normals that differ only by rounding become separate faces.
bool ComparerFaces::operator()(const Vecteur& a, const Vecteur& b) const {
    if (a.x != b.x) return a.x < b.x;
    if (a.y != b.y) return a.y < b.y;
    return a.z < b.z;
}

namespace {

// 0, 1 or 2: the axis of the largest normal component; -1 for a zero normal. Choosing the
// plane this way keeps a face whose normal carries rounding noise (6e-17, 1, 0) in its own plane.
int AxeDominant(const Vecteur& n) {
    const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    if (ax == 0 && ay == 0 && az == 0) return -1;
    if (ax >= ay && ax >= az) return 0;
    return ay >= az ? 1 : 2;
}

double Distance(const CDPoint& a, const CDPoint& b) { return a.Difference(b).Norme(); }

}  // namespace

// Drops the dominant axis and keeps the other two in cyclic order. Straight lines stay straight,
// but lengths may change. With normal (0, 0, 1) the point (3, 4, 5) becomes (3, 4); a zero normal
// sends every point to (0, 0).
std::array<double, 2> CEcranRadioProt::Projeter(const Vecteur& n, const CDPoint& p) {
    switch (AxeDominant(n)) {
        case 0: return {p.y, p.z};
        case 1: return {p.z, p.x};
        case 2: return {p.x, p.y};
        default: return {0.0, 0.0};
    }
}

void CEcranRadioProt::Elargir(const Vecteur& face, const CDPoint& p) {
    auto it = boitesContours.find(face);
    if (it == boitesContours.end()) {
        boitesContours[face] = {p.x, p.y, p.z, p.x, p.y, p.z};
        return;
    }
    auto& b = it->second;
    const double c[3] = {p.x, p.y, p.z};
    for (int i = 0; i < 3; ++i) {
        if (c[i] < b[i]) b[i] = c[i];
        if (c[i] > b[i + 3]) b[i + 3] = c[i];
    }
}

void CEcranRadioProt::AjouterPointContour(CPointRayon* noeud, ContourRayon& contour) {
    contour.push_back(noeud);
    // The list can be both input and output because EnveloppeConvexe takes its nodes by value.
    if (contour.size() >= 4) EnveloppeConvexe(contour, contour);
}

// Takes the path without the new hit; its node count n gives the order, 1 for a direct hit and 2
// to 4 for one to three scatterings. Returns 0 when the path is stored, 1 when a scattered hit
// falls inside the face's primary contour, 2 when a lower order already holds the screen, and -1
// when the path is too long.
int CEcranRadioProt::AjouterImpact(CPointRayon* noeud, CheminRayon chemin) {
    const size_t n = chemin.size();
    const Vecteur& face = noeud->normale;
    if (n <= 1) {
        chemin.push_back(noeud);
        auto& chemins = cheminsPrimaires[face];
        chemins.push_back(chemin);
        if (chemins.size() == 1) boitesContours.erase(face);
        Elargir(face, noeud->point);
        AjouterPointContour(noeud, contoursPrimaires[face]);
        return 0;
    }
    auto contour = contoursPrimaires.find(face);
    if (contour != contoursPrimaires.end()) {
        auto b = boitesContours.find(face);
        const CDPoint& p = noeud->point;
        if (b != boitesContours.end()) {
            const auto& q = b->second;
            if (p.x >= q[0] && p.y >= q[1] && p.z >= q[2] && p.x <= q[3] && p.y <= q[4] &&
                p.z <= q[5] && PointDansContour(*noeud, contour->second))
                return 1;
        }
    }
    // One primary path on any face is enough to refuse scattered ones for the whole screen.
    if (!cheminsPrimaires.empty()) return 2;
    if (n == 2) {
        chemin.push_back(noeud);
        cheminsSecondaires[face].push_back(chemin);
        AjouterPointContour(noeud, contoursSecondaires[face]);
        return 0;
    }
    if (!cheminsSecondaires.empty()) return 2;
    if (n == 3) {
        chemin.push_back(noeud);
        cheminsTertiaires[face].push_back(chemin);
        AjouterPointContour(noeud, contoursTertiaires[face]);
        return 0;
    }
    if (!cheminsTertiaires.empty()) return 2;
    if (n == 4) {
        chemin.push_back(noeud);
        cheminsQuaternaires[face].push_back(chemin);
        AjouterPointContour(noeud, contoursQuaternaires[face]);
        return 0;
    }
    return -1;
}

// Returns the hull nodes strictly on one side of AB, in order from A to B and without these ends.
// The farthest node F belongs to the hull, and the search goes on outside AF and FB. F is then an
// end and is skipped, so each call has fewer nodes and the recursion stops.
std::vector<CPointRayon*> CEcranRadioProt::EnveloppeCote(std::vector<CPointRayon*> noeuds,
                                                         CPointRayon* A, CPointRayon* B, int cote) {
    const auto a = Projeter(A->normale, A->point), b = Projeter(A->normale, B->point);
    // The line AB is q0 * d + q1 * c = w, and |v - w| grows with the distance from it. For A = (0,
    // 0) and B = (4, 0), c = -4, d = 0 and w = 0: the point (1, -2) has v = 8, which is side 1,
    // and (3, 1) has v = -4, side 0.
    const double c = a[0] - b[0], d = b[1] - a[1];
    const double w = a[1] * c + a[0] * d;
    std::vector<CPointRayon*> restants;
    CPointRayon* F = nullptr;
    double ecartMax = -1;
    for (CPointRayon* p : noeuds) {
        if (p->point == A->point || p->point == B->point) continue;
        const auto q = Projeter(A->normale, p->point);
        const double v = q[0] * d + q[1] * c;
        if (cote == 1 ? !(v > w) : !(v < w)) continue;
        restants.push_back(p);
        if (std::fabs(v - w) > ecartMax) {
            ecartMax = std::fabs(v - w);
            F = p;
        }
    }
    if (restants.empty()) return {};
    if (restants.size() == 1) return restants;
    std::vector<CPointRayon*> r = EnveloppeCote(restants, A, F, cote);
    r.push_back(F);
    const std::vector<CPointRayon*> suite = EnveloppeCote(restants, F, B, cote);
    r.insert(r.end(), suite.begin(), suite.end());
    return r;
}

// Joins the two extreme nodes by the hull on each side and closes the loop. On a face normal to z,
// (0,0), (4,0), (4,4), (0,4) and (2,2) give (0,0), (4,0), (4,4), (0,4), (0,0). With fewer than
// three nodes it returns false and leaves contour untouched.
bool CEcranRadioProt::EnveloppeConvexe(std::vector<CPointRayon*> noeuds, ContourRayon& contour) {
    if (noeuds.size() < 3) return false;
    CPointRayon* mini = noeuds.front();
    CPointRayon* maxi = noeuds.front();
    // The coordinate compared is the one the face's plane keeps first (y on faces normal to x,
    // else x); ties go to the other coordinate of the plane, so that a line of equal values still
    // gives two distinct ends.
    const int axe = AxeDominant(mini->normale);
    auto cle = [&](const CPointRayon* p) {
        const auto q = Projeter(mini->normale, p->point);
        return axe == 0 ? std::array<double, 2>{p->point.y, q[1]}
                        : std::array<double, 2>{p->point.x, axe == 1 ? q[0] : q[1]};
    };
    for (CPointRayon* p : noeuds) {
        if (cle(p) < cle(mini)) mini = p;
        if (cle(maxi) < cle(p)) maxi = p;
    }
    const std::vector<CPointRayon*> haut = EnveloppeCote(noeuds, mini, maxi, 1);
    const std::vector<CPointRayon*> bas = EnveloppeCote(noeuds, mini, maxi, 0);
    ContourRayon r;
    r.push_back(mini);
    r.insert(r.end(), haut.begin(), haut.end());
    r.push_back(maxi);
    // This side is also listed from mini to maxi, so it is walked backwards to return to mini.
    r.insert(r.end(), bas.rbegin(), bas.rend());
    r.push_back(mini);
    contour = std::move(r);
    return true;
}

bool CEcranRadioProt::ContourDepuisChemins(const std::vector<CheminRayon>& chemins,
                                           ContourRayon& contour) {
    if (chemins.size() < 3) return false;
    std::vector<CPointRayon*> derniers;
    derniers.reserve(chemins.size());
    for (const auto& c : chemins) derniers.push_back(c.back());
    return EnveloppeConvexe(derniers, contour);
}

// Faces with fewer than three paths end with an empty contour, which encloses no point and has no
// area.
void CEcranRadioProt::RecalculerContours() {
    for (auto& [face, chemins] : cheminsPrimaires) {
        ContourRayon& c = contoursPrimaires[face];
        if (!ContourDepuisChemins(chemins, c)) c.clear();
        for (CPointRayon* p : c) Elargir(face, p->point);
    }
    const std::pair<CheminsParFace*, ContoursParFace*> ordres[] = {
        {&cheminsSecondaires, &contoursSecondaires},
        {&cheminsTertiaires, &contoursTertiaires},
        {&cheminsQuaternaires, &contoursQuaternaires}};
    for (const auto& [chemins, contours] : ordres)
        for (auto& [face, liste] : *chemins) {
            ContourRayon& c = (*contours)[face];
            if (!ContourDepuisChemins(liste, c)) c.clear();
        }
}

// Counts how often a half-line from the point crosses the closed contour; odd means inside. It
// first aims at the middle of the first edge: in the square (0,0), (4,0), (4,4), (0,4), the
// half-line from (1, 1) crosses only at (2, 0), so the point is inside. After 16 doubtful tries
// the answer is false.
bool CEcranRadioProt::PointDansContour(const CPointRayon& noeud, const ContourRayon& contour) {
    if (contour.size() < 3) return false;
    const Vecteur& n = noeud.normale;
    const auto p = Projeter(n, noeud.point);
    std::vector<std::array<double, 2>> c;
    c.reserve(contour.size());
    for (const CPointRayon* q : contour) c.push_back(Projeter(n, q->point));
    const auto m0 = Projeter(n, CDPoint((contour[0]->point.x + contour[1]->point.x) / 2,
                                        (contour[0]->point.y + contour[1]->point.y) / 2,
                                        (contour[0]->point.z + contour[1]->point.z) / 2));
    double rx = m0[0] - p[0], ry = m0[1] - p[1];
    const double l = std::hypot(rx, ry);
    if (l > 0) rx /= l, ry /= l;
    else rx = 1, ry = 0;
    // The crossings of the half-line from p along r. A half-line that grazes a vertex or runs
    // parallel to an edge is turned by a small fixed angle and the count made again.
    constexpr double kAngle = 0.0137;
    for (int essai = 0; essai < 16; ++essai) {
        bool douteux = false;
        int croisements = 0;
        for (size_t k = 1; k < c.size() && !douteux; ++k) {
            const double ex = c[k][0] - c[k - 1][0], ey = c[k][1] - c[k - 1][1];
            const double qx = p[0] - c[k - 1][0], qy = p[1] - c[k - 1][1];
            const double le = std::hypot(ex, ey);
            if (le == 0) continue;
            // Distance of the edge's start to the half-line.
            const double vx = -qx, vy = -qy;
            const double t0 = vx * rx + vy * ry;
            if (t0 >= 0 && std::fabs(vx * ry - vy * rx) < 1e-9) douteux = true;
            const double det = rx * ey - ry * ex;
            if (std::fabs(det) < 1e-12 * le) {
                douteux = true;
                break;
            }
            // Solves p + t r = edge start + u e; the crossing counts when it lies ahead of p and
            // within the edge.
            const double t = (qy * ex - qx * ey) / det;
            const double u = (qy * rx - qx * ry) / det;
            if (t >= 0 && u >= 0 && u <= 1) ++croisements;
        }
        if (!douteux) return croisements % 2 == 1;
        const double co = std::cos(kAngle), si = std::sin(kAngle);
        const double nx = rx * co - ry * si, ny = rx * si + ry * co;
        rx = nx, ry = ny;
    }
    return false;
}

// Adds the triangles that fan out from the first node, leaving out the repeated last one. Heron's
// formula has a factor 1/4, and 1e-6 turns mm2 into m2, hence 2.5e-7: sides of 3000, 4000 and 5000
// mm give 6 m2.
double CEcranRadioProt::AireContour(const ContourRayon& c) {
    double s = 0;
    if (c.size() < 4) return 0;
    for (size_t k = 2; k + 1 < c.size(); ++k) {
        const double a = Distance(c[k - 1]->point, c[0]->point);
        const double b = Distance(c[k]->point, c[k - 1]->point);
        const double d = Distance(c[k]->point, c[0]->point);
        const double aire =
            std::sqrt((a - b + d) * (a + b + d) * (b - a + d) * (a + b - d)) * 2.5e-7;
        // Rounding can make the product negative for a flat triangle, and its root NaN; such a
        // triangle adds nothing.
        if (!std::isnan(aire)) s += aire;
    }
    return s;
}

// Needs the final contours. diffuseur becomes the component with the largest total area in
// contoursPrimaires, the first in name order on a tie, and keeps its former value when no area is
// above zero.
void CEcranRadioProt::CalculerGeometrie() {
    S1 = S2 = S3 = d0 = d1 = d2 = d3 = 0;
    std::map<std::string, double> parNom;
    for (const auto& [face, c] : contoursPrimaires) {
        if (c.size() < 4) continue;
        const double a = AireContour(c);
        S1 += a;
        parNom[c[0]->composant ? c[0]->composant->nom : std::string()] += a;
    }
    double meilleur = 0;
    for (const auto& [nom, total] : parNom)
        if (total > meilleur) meilleur = total, diffuseur = nom;
    for (const auto& [face, c] : contoursSecondaires) S2 += AireContour(c);
    for (const auto& [face, c] : contoursTertiaires) S3 += AireContour(c);
    if (!cheminsPrimaires.empty()) {
        double m = 1e30;
        for (const auto& [face, liste] : cheminsPrimaires)
            for (const auto& ch : liste) m = std::min(m, Distance(ch[0]->point, ch[1]->point));
        d0 = m * 0.001;
    }
    const CheminsParFace* source = !cheminsSecondaires.empty()    ? &cheminsSecondaires
                                   : !cheminsTertiaires.empty()   ? &cheminsTertiaires
                                   : !cheminsQuaternaires.empty() ? &cheminsQuaternaires
                                                                  : nullptr;
    if (source != nullptr) {
        double somme[3] = {0, 0, 0};
        size_t nombre = 0;
        for (const auto& [face, liste] : *source)
            for (const auto& ch : liste) {
                ++nombre;
                // Step j runs from node j + 1 to node j + 2, so the flight from the source to the
                // first scatterer is left out. Two secondary paths with last steps of 2000 and
                // 3000 mm give d1 = 2.5 m.
                for (size_t j = 0; j < 3 && j + 2 < ch.size(); ++j)
                    somme[j] += Distance(ch[j + 1]->point, ch[j + 2]->point);
            }
        if (nombre > 0) {
            d1 = somme[0] / nombre * 0.001;
            if (source != &cheminsSecondaires) d2 = somme[1] / nombre * 0.001;
            if (source == &cheminsQuaternaires) d3 = somme[2] / nombre * 0.001;
        }
    }
    for (double* v : {&S1, &S2, &S3, &d0, &d1, &d2, &d3})
        if (std::isnan(*v)) *v = 0;
}
