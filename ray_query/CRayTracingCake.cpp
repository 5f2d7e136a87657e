#include "ray_query/CRayTracingCake.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "model/CComposant.h"
#include "ray_query/OutilsRayon.h"

using namespace rayon;

namespace {

constexpr double kDegre = 3.14159265358979323846 / 180.0;
// Each quadric surface is met twice at most, each plane once: 2 + 2 + 2 + 2.
constexpr int kCandidats = 8;

// Room for n records of T left unset: each is built in place before it is read.
template <class T, int n>
union Place {
    Place() {}
    T v[n];
};

CMatrice ChangementAxes(int axe) {
    if (axe == 0) return Affine(0, 0, 1, 1, 0, 0, 0, 1, 0);  // local (x, y, z) -> (z, x, y)
    if (axe == 1) return Affine(0, 1, 0, 0, 0, 1, 1, 0, 0);  // -> (y, z, x)
    return CMatrice();
}

// Local angle in [0, 360).
double Angle(double x, double y) {
    double a = std::atan2(y, x) / kDegre;
    while (a < 0) a += 360.0;
    return a;
}

}  // namespace

bool CRayTracingSurface::SetRepere(const CMatrice& m) {
    versMonde_ = m;
    valide_ = versLocal_.Inverser(m);
    return valide_;
}

void CRayTracingSurface::Intersecter(const CDPoint& origine, const CDPoint& loin, int& nombre,
                                     CIntersection& h) {
    nombre = 0;
    if (!valide_) return;
    const RayonLocal r = Localiser(versLocal_, origine, loin);
    if (!r.valide || r.d.z == 0.0) return;
    double t = -r.o.z / r.d.z;
    if (t < -kTolRacine) return;
    if (t < 0) t = 0;
    const double x = r.o.x + t * r.d.x, y = r.o.y + t * r.d.y;
    if (!(std::fabs(x) < 1.000001 && std::fabs(y) < 1.000001)) return;
    ImpactLocal i;
    i.t = t;
    i.n = CDPoint(0, 0, 1);
    i.cote = r.d.z > 0 ? CIntersection::Sortie : CIntersection::Entree;
    const int32_t surface = h.surface;
    VersMonde(versLocal_, r, origine, i, h);
    h.surface = surface;
    nombre = 1;
}

double CRayTracingCake::Balayage(double debut, double fin) { return BalayageCake(debut, fin); }

#define CAKE_ENTREE(nom)                                                                \
    void CRayTracingCake::nom(const CComposant& c, const CMatrice& placement,           \
                              const CDPoint& origine, const CDPoint& loin, int& nombre, \
                              CIntersection* liste, int capacite) {                     \
        Intersecter(c, placement, origine, loin, nombre, liste, capacite);              \
    }
CAKE_ENTREE(IntersecterX)
CAKE_ENTREE(IntersecterY)
CAKE_ENTREE(IntersecterZ)
#undef CAKE_ENTREE

void CRayTracingCake::Intersecter(const FormePrimitive& c, const CMatrice& placement,
                                  const CDPoint& origine, const CDPoint& loin, int& nombre,
                                  CIntersection* liste, int capacite) {
    nombre = 0;
    const double R = c.dim1, H = c.dim2, a0 = c.dim3, a1 = c.dim4, t = c.epaisseur;
    const double ri = t > 0 ? R - t : 0.0;
    if (!(R > 0 && H > 0) || ri < 0) return;
    const double rho = ri / R;
    const double s = c.balayage;
    const bool radiales = a1 - a0 < 360.0 && s < 360.0;
    const int axe = std::clamp(c.type - CComposant::PortionCylindreX, 0, 2);
    const CMatrice* inv = repere.Prendre(
        placement, [&] { return ChangementAxes(axe) * RotationZ(a0) * Echelle(R, R, H / 2); },
        versLocal_);
    if (!inv) return;
    const RayonLocal r = Localiser(*inv, origine, loin, repere.direction);
    if (!r.valide) return;

    Place<ImpactLocal, kCandidats> candidats;
    ImpactLocal* const cand = candidats.v;
    int nc = 0;
    auto point = [&](double tt) {
        return CDPoint(r.o.x + tt * r.d.x, r.o.y + tt * r.d.y, r.o.z + tt * r.d.z);
    };
    // The end edge's direction, for the sector test and the end face.
    const double cs = c.cosBalayage, ss = c.sinBalayage;
    auto dansSecteur = [&](const CDPoint& q) {
        if (s >= 360.0) return true;
        // The signs of y = |q| sin(theta) and of the cross product with the end edge,
        // |q| sin(theta - s), decide a point more than 1e-9 rad from the edges (far beyond the
        // tolerance and atan2's error); a point nearer them, at the axis or not finite takes the angle.
        const double m = 1e-9 * (std::fabs(q.x) + std::fabs(q.y));
        const double c = cs * q.y - ss * q.x;
        // The signs combined without branches (they depend on the ray): one test, mostly decided.
        const bool haut = q.y > m, bas = q.y < -m, avantFin = c<-m, apresFin = c> m;
        const bool dedans = s <= 180.0 ? haut & avantFin : haut | avantFin;
        const bool dehors = s <= 180.0 ? bas | apresFin : bas & apresFin;
        if (dedans | dehors) return dedans;
        const double a = Angle(q.x, q.y);
        return a <= s + 1e-9 || a >= 360.0 - 1e-9;
    };
    auto ajouter = [&](double tt, const CDPoint& normale, int32_t surface) {
        if (tt < -kTolRacine || nc >= kCandidats) return;
        const double prod = Scalaire(normale, r.d);
        if (prod == 0.0) return;  // grazing
        ImpactLocal& i = *new (&cand[nc++]) ImpactLocal;
        i.t = tt > 0 ? tt : 0.0;
        i.n = normale;
        i.surface = surface;
        i.cote = prod < 0 ? CIntersection::Entree : CIntersection::Sortie;
    };
    // Flat ends.
    if (r.d.z != 0.0)
        for (double fz : {1.0, -1.0}) {
            const double tt = (fz - r.o.z) / r.d.z;
            const CDPoint q = point(tt);
            const double rq = std::sqrt(q.x * q.x + q.y * q.y);
            if (rq > rho - 1e-6 && rq < 1.000001 && dansSecteur(q))
                ajouter(tt, CDPoint(0, 0, fz), 31);
        }
    // Curved surfaces: outer (radius 1) and, for a wall, inner (radius rho, facing the axis).
    const double A = r.d.x * r.d.x + r.d.y * r.d.y;
    for (int k = 0; k < (rho > 0 ? 2 : 1); ++k) {
        const double rr = k == 0 ? 1.0 : rho;
        if (A <= 0.0) break;
        const double B = 2 * (r.o.x * r.d.x + r.o.y * r.d.y),
                     C = r.o.x * r.o.x + r.o.y * r.o.y - rr * rr;
        const double D = B * B - 4 * A * C;
        if (!(D > 0)) continue;
        const double sq = std::sqrt(D);
        for (double tt : {(-B - sq) / (2 * A), (-B + sq) / (2 * A)}) {
            const CDPoint q = point(tt);
            if (std::fabs(q.z) < 1.000001 && dansSecteur(q)) {
                const double sg = k == 0 ? 1.0 : -1.0;
                ajouter(tt, CDPoint(sg * q.x, sg * q.y, 0), k == 0 ? 30 : 32);
            }
        }
    }
    // Radial faces: the half-planes at angles 0 and s, from radius rho to 1.
    if (radiales)
        for (int k = 0; k < 2; ++k) {
            const CDPoint e = k == 0 ? CDPoint(1, 0, 0) : CDPoint(cs, ss, 0);     // along the face
            const CDPoint nf = k == 0 ? CDPoint(0, -1, 0) : CDPoint(-ss, cs, 0);  // outward
            const double den = Scalaire(nf, r.d);
            if (den == 0.0) continue;
            const double tt = -Scalaire(nf, r.o) / den;
            const CDPoint q = point(tt);
            const double le = Scalaire(q, e);
            if (le > rho - 1e-6 && le < 1.000001 && std::fabs(q.z) < 1.000001) ajouter(tt, nf, -1);
        }

    // World records; a point already met (an edge between two surfaces) is kept once.
    const int cap = std::clamp(capacite, 0, kImpactsMax);
    // Eight candidates at most: an insertion sort, stable along the ray.
    for (int i = 1; i < nc; ++i)
        for (int j = i; j > 0 && cand[j].t < cand[j - 1].t; --j) std::swap(cand[j], cand[j - 1]);
    // The kept candidates chosen on their world points first, then written two at a time.
    int garde[kCandidats];
    Place<CDPoint, kCandidats> retenus;
    CDPoint* const points = retenus.v;
    for (int i = 0; i < nc && nombre < cap; ++i) {
        const double tt = cand[i].t;
        const CDPoint p(origine.x + tt * r.u.x, origine.y + tt * r.u.y, origine.z + tt * r.u.z);
        bool double_ = false;
        for (int j = 0; j < nombre; ++j)
            if (points[j] == p && cand[garde[j]].cote == cand[i].cote) double_ = true;
        if (double_) continue;
        new (&points[nombre]) CDPoint(p);
        garde[nombre++] = i;
    }
    for (int j = 0; j < nombre; ++j) liste[j].composant = nullptr, liste[j].materiau = nullptr;
    for (int j = 0; j + 1 < nombre; j += 2)
        VersMondeDeux(*inv, r, origine, cand[garde[j]], cand[garde[j + 1]], liste[j], liste[j + 1]);
    if (nombre % 2 == 1) VersMonde(*inv, r, origine, cand[garde[nombre - 1]], liste[nombre - 1]);
    // Coincident hits in the alternating order of entries and exits.
    for (int i = 0; i + 1 < nombre; ++i)
        for (int j = i + 1; j < nombre; ++j) {
            const int attendu =
                ((nombre % 2 == 0) == (i % 2 == 0)) ? CIntersection::Entree : CIntersection::Sortie;
            if (std::fabs(liste[i].distance - liste[j].distance) < 1e-6) {
                if (liste[i].cote != attendu) std::swap(liste[i], liste[j]);
            } else if (liste[j].distance < liste[i].distance) {
                std::swap(liste[i], liste[j]);
            }
        }
}

void CRayTracingCake::CondenserImpacts(const CIntersection* l, int& nombre, const CDPoint& origine,
                                       CIntersection& h1, CIntersection& h2) {
    // Pieces of material by side: an entry opens one, the next exit closes it; a first exit
    // closes the piece holding the origin. Vacuum between pieces is never counted.
    const int n = nombre;
    nombre = 0;
    if (n <= 0) return;
    auto Distance = [&](const CDPoint& p, const CDPoint& q) { return p.Difference(q).Norme(); };
    bool dedans = l[0].cote == CIntersection::Sortie;
    const bool origineDedans = dedans;
    double debut = 0, longueur = 0;
    int premiere = -1, derniere = -1;
    for (int i = 0; i < n; ++i) {
        const double d = Distance(l[i].point, origine);
        if (l[i].cote == CIntersection::Entree && !dedans) {
            dedans = true;
            debut = d;
            if (premiere < 0) premiere = i;
        } else if (l[i].cote == CIntersection::Sortie && dedans) {
            dedans = false;
            longueur += d - debut;
            derniere = i;
        }
    }
    if (derniere < 0 || !(longueur > 0)) return;
    // The records keep the length crossed: the last exit is moved along the ray.
    const CIntersection& fin = l[derniere];
    const double dFin = Distance(fin.point, origine);
    const CDPoint u =
        dFin > 0 ? CDPoint((fin.point.x - origine.x) / dFin, (fin.point.y - origine.y) / dFin,
                           (fin.point.z - origine.z) / dFin)
                 : CDPoint(0, 0, 0);
    const double d0 = origineDedans ? 0.0 : Distance(l[premiere].point, origine);
    CIntersection sortie = fin;
    sortie.distance = d0 + longueur;
    sortie.point = CDPoint(origine.x + sortie.distance * u.x, origine.y + sortie.distance * u.y,
                           origine.z + sortie.distance * u.z);
    if (origineDedans) {
        h1 = sortie;
        nombre = 1;
    } else {
        h1 = l[premiere];
        h2 = sortie;
        nombre = 2;
    }
}

void CRayTracingCake::Intersecter(const CComposant& c, const CMatrice& placement,
                                  const CDPoint& origine, const CDPoint& loin, int& nombre,
                                  CIntersection* liste, int capacite) {
    Intersecter(FormePrimitive(c), placement, origine, loin, nombre, liste, capacite);
}
