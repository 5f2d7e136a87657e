// Primaries drawn from the source: point, direction, energy, weight, in that order of draws.
//
// Weights: an isotropic fluence on a sphere crosses its surface with the cosine law, a current of
// 1/4 of the fluence per unit area; both forms of kind 101 give that mean weight with the inward
// cosine density 2 mu: the chord between two uniform points of the sphere (already cosine
// distributed) with the constant weight 1/4, and a direction uniform in the inward hemisphere
// with the weight mu / 2. Emissive and surface sources weigh an isotropic direction by its
// cosine to the surface; discs, points and volumes weigh 1.
#include <algorithm>
#include <cmath>

#include "mc_runs/sources/CSource.h"
#include "mc_runs/sources/CSourceGeometrie.h"
#include "mc_runs/histograms/VHistogramme.h"
#include "model/CComposant.h"
#include "ray_query/CTireRayon.h"

using namespace source_geometrie;

namespace {

// On a point of the sphere this is the inward unit normal, so its dot product with a unit
// direction is the cosine mu used in the weights.
Vecteur VersCentre(const CDPoint& p, const CDPoint& centre) {
    Vecteur n(centre.x - p.x, centre.y - p.y, centre.z - p.z);
    n.Normaliser();
    return n;
}

}  // namespace

// A negative groupe draws over the whole spectrum; zero or more restricts the draw to that group.
double CSource::EnergieSpectre(int groupe) {
    return groupe < 0 ? GetEnergieAleatoire() : GetEnergieAleatoire(groupe);
}

// Both surface kinds share one sampler. The chosen branch must set poidsCourant along with p, d
// and e, because the weight is returned through that member and would otherwise be left over from
// the previous primary.
void CSource::TirerParticule(CDPoint& p, Vecteur& d, double& e, int groupe, bool monoEnergie,
                             CTireRayon* tireur) {
    switch (typeSource) {
        case SPHERE:
            if (monoEnergie) TirerParticuleSphereMono(p, d, e);
            else TirerParticuleSphereSpectre(p, d, e, groupe);
            break;
        case DISQUE:
            if (monoEnergie) TirerParticuleDisqueMono(p, d, e);
            else TirerParticuleDisqueSpectre(p, d, e, groupe);
            break;
        case SPHERE_EMISSIVE:
            if (monoEnergie) TirerParticuleSphereEmissiveMono(p, d, e);
            else TirerParticuleSphereEmissiveSpectre(p, d, e, groupe);
            break;
        case SURFACIQUE:
        case SURFACIQUE_ADJOINTE:
            if (monoEnergie) TirerParticuleSurfaciqueMono(p, d, e);
            else TirerParticuleSurfaciqueSpectre(p, d, e, groupe);
            break;
        case VOLUMIQUE:
            if (monoEnergie) TirerParticuleVolumiqueMono(p, d, e, tireur);
            else TirerParticuleVolumiqueSpectre(p, d, e, groupe, tireur);
            break;
        // Point sources land here: fixed position, direction and energy, with monoEnergie and
        // groupe ignored.
        default:
            p = positionFixe;
            d = directionFixe;
            e = energieFixe;
            poidsCourant = 1.0;
            break;
    }
}

void CSource::TirerParticuleSphereMono(CDPoint& p, Vecteur& d, double& e) {
    p = TirerPointSurSphere(rayonDeLaSphere, centreSphere);
    // GetDirectionInitiale draws the second end of the chord through GetPositionInitiale, which
    // switches on typeSource. The constant weight therefore holds only while typeSource is SPHERE.
    d = GetDirectionInitiale(p);
    e = energieFixe;
    poidsCourant = 0.25;
}

void CSource::TirerParticuleSphereSpectre(CDPoint& p, Vecteur& d, double& e, int groupe) {
    p = TirerPointSurSphere(rayonDeLaSphere, centreSphere);
    const Vecteur n = VersCentre(p, centreSphere);
    d = TirerDirectionCone(n, 90.0);
    e = EnergieSpectre(groupe);
    // Directions uniform in a hemisphere have a mean mu of 1/2, so mu / 2 averages 1/4, the
    // constant of the mono form. For example, mu = 1 weighs 0.5 and mu = 0.5 weighs 0.25.
    poidsCourant = std::fabs(d.ProduitScalaire(n)) / 2.0;
}

void CSource::TirerParticuleDisqueMono(CDPoint& p, Vecteur& d, double& e) {
    p = TirerPointDisque(positionFixe, directionFixe, rayonDisque);
    d = TirerDirectionCone(directionFixe, demiAngleCone);
    e = energieFixe;
    poidsCourant = 1.0;
}

void CSource::TirerParticuleDisqueSpectre(CDPoint& p, Vecteur& d, double& e, int groupe) {
    // Reuses the mono draw for point, direction and weight, then replaces the fixed energy. The
    // energy draw stays last, which keeps the order of draws.
    TirerParticuleDisqueMono(p, d, e);
    e = EnergieSpectre(groupe);
}

void CSource::TirerParticuleSphereEmissiveMono(CDPoint& p, Vecteur& d, double& e) {
    p = TirerPointSurSphere(rayonDeLaSphere, centreSphere);
    // Isotropic over the full sphere, so half of the directions point inward. The absolute value
    // below weighs both halves alike.
    d = GetDirectionIsotrope();
    e = energieFixe;
    poidsCourant = std::fabs(d.ProduitScalaire(VersCentre(p, centreSphere)));
}

void CSource::TirerParticuleSphereEmissiveSpectre(CDPoint& p, Vecteur& d, double& e, int groupe) {
    TirerParticuleSphereEmissiveMono(p, d, e);
    e = EnergieSpectre(groupe);
}

// A point that could not be drawn starts nothing: zero direction, energy and weight.
bool CSource::PointManque(Vecteur& d, double& e) {
    // Callers must test this right after drawing the point and return on true, before a direction
    // or an energy is drawn.
    if (!echecTirage) return false;
    d = Vecteur();
    e = 0.0;
    poidsCourant = 0.0;
    return true;
}

void CSource::TirerParticuleSurfaciqueMono(CDPoint& p, Vecteur& d, double& e) {
    p = TirerPointSurSurface();
    if (PointManque(d, e)) return;
    d = GetDirectionIsotrope();
    e = energieFixe;
    // The absolute value makes the weight independent of which side the normal points to.
    poidsCourant = std::fabs(d.ProduitScalaire(GetNormale(p)));
}

void CSource::TirerParticuleSurfaciqueSpectre(CDPoint& p, Vecteur& d, double& e, int groupe) {
    p = TirerPointSurSurface();
    if (PointManque(d, e)) return;
    d = GetDirectionIsotrope();
    e = EnergieSpectre(groupe);
    poidsCourant = std::fabs(d.ProduitScalaire(GetNormale(p)));
}

void CSource::TirerParticuleVolumiqueMono(CDPoint& p, Vecteur& d, double& e, CTireRayon* tireur) {
    // tireur may be null here: the rejection path then uses a shooter of its own.
    p = TirerPointDansVolume(tireur);
    if (PointManque(d, e)) return;
    d = GetDirectionIsotrope();
    e = energieFixe;
    poidsCourant = 1.0;
}

void CSource::TirerParticuleVolumiqueSpectre(CDPoint& p, Vecteur& d, double& e, int groupe,
                                             CTireRayon* tireur) {
    p = TirerPointDansVolume(tireur);
    if (PointManque(d, e)) return;
    d = GetDirectionIsotrope();
    e = EnergieSpectre(groupe);
    poidsCourant = 1.0;
}

// Draws a fresh source point, or returns the fixed one for a point source. The volume case has no
// ray shooter to pass on, so it takes the direct sampler, which fails for elements with several
// children.
CDPoint CSource::GetPositionInitiale() {
    switch (typeSource) {
        case SPHERE:
        case SPHERE_EMISSIVE: return TirerPointSurSphere(rayonDeLaSphere, centreSphere);
        case DISQUE: return TirerPointDisque(positionFixe, directionFixe, rayonDisque);
        case PONCTUELLE: return positionFixe;
        case SURFACIQUE:
        case SURFACIQUE_ADJOINTE: return TirerPointSurSurface();
        case VOLUMIQUE: return TirerPointDansVolumeSimple();
        default: return CDPoint();
    }
}

// Aims from p at a newly drawn source point, so a call normally advances the random stream, and
// two calls with the same p give different directions.
Vecteur CSource::GetDirectionInitiale(const CDPoint& p) {
    const CDPoint t = GetPositionInitiale();
    Vecteur d(t.x - p.x, t.y - p.y, t.z - p.z);
    d.Normaliser();
    return d;
}

// Direction leaving the source at p. An emissive sphere reverses the aim at a new point of itself;
// other kinds draw in the hemisphere around the surface normal. A zero vector means no direction:
// no component, an empty element, no density or no normal.
Vecteur CSource::GetDirectionSortante(const CDPoint& p) {
    if (typeSource == SPHERE_EMISSIVE) return GetDirectionInitiale(p) * -1.0;
    CComposant* s = composant;
    if (!s) return Vecteur();
    if (s->type == CComposant::Element) {
        if (s->NbEnfants() == 0) return Vecteur();
        // An element with one child is judged by the child's density; with several children the
        // element's own density counts.
        if (s->NbEnfants() == 1) s = s->GetEnfant(0);
    }
    if (!(s->GetDensite() > 0)) return Vecteur();
    const Vecteur n = GetNormale(p);
    if (n.Norme() == 0.0) return Vecteur();
    return TirerDirectionCone(n, 90.0);
}

// Starts an adjoint particle on the component's surface. Rays are shot inward from the sphere
// around its box until one hits; the first hit becomes the start and the reversed ray its
// direction. The result weight goes to poids, and tentatives counts the misses too, so that the
// caller can account for them.
void CSource::TirerParticuleAdjointe(CDPoint& p, Vecteur& d, Vecteur& normale, double& e,
                                     const VHistogramme& h, int groupe, CTireRayon* tireur,
                                     int64_t& touches, int64_t& tentatives, double& poids) {
    // Without a component the point comes straight from the surface sampler, and touches,
    // tentatives and poids keep the values the caller passed in.
    if (!composant) {
        p = TirerPointSurSurface();
        d = GetDirectionSortante(p);
        normale = GetNormale(p);
        if (groupe >= 0) e = GetEnergieAleatoireHistogramme(h, groupe);
        return;
    }
    CComposant* c = composant;
    const CDPoint& a = c->boiteMin;
    const CDPoint& b = c->boiteMax;
    touches = 0;
    tentatives = 0;
    const double demiDiagonale =
        0.5 * std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) +
                        (b.z - a.z) * (b.z - a.z));
    const CDPoint centre((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
    const auto abandon = [&] {
        echecTirage = true;
        p = CDPoint();
        d = normale = Vecteur();
        poids = 0.0;
        poidsCourant = 0.0;
    };
    // The sides are compared one by one because the squares in the diagonal hide an inverted box:
    // sides of 2 and -2 give the same length.
    if (!Positifs(demiDiagonale) || !Fini(centre) || b.x < a.x || b.y < a.y || b.z < a.z)
        return abandon();
    // TirerParticuleSphereSpectre reads these two members, so they must be set before the loop.
    // They stay changed after the call.
    rayonDeLaSphere = demiDiagonale;
    centreSphere = centre;
    const double r = rayonDeLaSphere * 0.1;
    const double aireSphere = 4.0 * kPi * r * r;
    CTireRayon local;
    if (!tireur) tireur = &local;
    Vecteur tire;
    while (true) {
        if (tentatives >= kTentativesAdjointMax) return abandon();
        TirerParticuleSphereSpectre(p, tire, e, groupe);
        tire.Normaliser();
        if (tireur->boites) tireur->boites->SetRayon(p, tire, CMatrice());
        // A diameter is the longest chord of the sphere, so a segment of that length crosses the
        // whole box whatever the direction.
        const CDPoint fin(p.x + 2 * rayonDeLaSphere * tire.x, p.y + 2 * rayonDeLaSphere * tire.y,
                          p.z + 2 * rayonDeLaSphere * tire.z);
        tireur->resultat.Vider();
        tireur->CollecterIntersectionsTriees(c, p, fin, false);
        ++tentatives;
        if (tireur->resultat.GetNombre() > 0) break;
    }
    touches = 1;
    const double surface = surfaceSource > 0 ? surfaceSource : CalculSurfaceSource();
    if (!(surface > 0)) return abandon();
    // poidsCourant still holds mu / 2 of the ray that hit. With aireSphere / surface = 10 and mu =
    // 0.6, poids is 10 * 0.3 = 3.
    poids = aireSphere / surface * poidsCourant;
    const CIntersection& premier = *tireur->resultat.GetIntersection(0);
    p = premier.point;
    // The ray came from outside, so its reverse leaves the surface towards the sphere.
    d = tire * -1.0;
    normale = premier.normale;
    // With a negative groupe, e keeps the whole-spectrum energy drawn with the ray that hit.
    if (groupe >= 0) e = GetEnergieAleatoireHistogramme(h, groupe);
    poidsCourant = 1.0;
}
