/*
 * Computes bounding spheres from the bottom of the component tree upwards and stores them in the
 * components themselves. CalculerSphere runs three passes whose order matters: elements take the
 * sphere of their main solid, regions then combine their children's stored spheres, and structures
 * combine regions and nested structures. The stored fields are the only link between the passes.
 * ParcourirArbre is a separate reset that CalculerSphere does not call.
 */
#include "view3d/CSpheresEnglobantes.h"

#include <algorithm>
#include <cmath>

#include "model/CComposant.h"

namespace {

constexpr double kRayonRemise = 1e30;

double Hypot3(double a, double b, double c) { return std::sqrt(a * a + b * b + c * c); }

bool EstRegionOuStructure(const CComposant& c) {
    return c.type == CComposant::Region || c.type == CComposant::Structure;
}

}  // namespace

CDPoint CSpheresEnglobantes::Centre(const CComposant& c) {
    return CDPoint((c.sphereMin.x + c.sphereMax.x) / 2, (c.sphereMin.y + c.sphereMax.y) / 2,
                   (c.sphereMin.z + c.sphereMax.z) / 2);
}

double CSpheresEnglobantes::Rayon(const CComposant& c) {
    // The corners differ only along z, by twice the radius: centre z 5 and radius 2 are stored as
    // 3 and 7, and read back as 5 and 2.
    return c.sphereMax.Difference(c.sphereMin).Norme() / 2;
}

void CSpheresEnglobantes::Stocker(CComposant& c, const CDPoint& centre, double rayon) {
    c.sphereMin = CDPoint(centre.x, centre.y, centre.z - rayon);
    c.sphereMax = CDPoint(centre.x, centre.y, centre.z + rayon);
}

void CSpheresEnglobantes::ParcourirArbre(CComposant* noeud) {
    if (!noeud) return;
    Stocker(*noeud, CDPoint(), kRayonRemise);
    for (const auto& e : noeud->enfants) ParcourirArbre(e.get());
}

bool CSpheresEnglobantes::CalculerSphere(CComposant* r) {
    if (!r || r->EstDetecteur()) return false;
    SpheresElements(r);
    SpheresRegions(r);
    SpheresStructures(r);
    return true;
}

int CSpheresEnglobantes::EnfantPrincipal(const CComposant& element) {
    int principal = -1;
    bool seulementDetecteurs = true;
    for (int i = 0; i < element.NbEnfants(); ++i) {
        const CComposant& e = *element.GetEnfant(i);
        seulementDetecteurs = seulementDetecteurs && e.EstDetecteur();
        if (e.densite > 0) {
            // Density decides here, not type. Densities 0, 7.8, 0 return 1; a second positive one
            // returns -3 at once.
            if (principal >= 0) return -3;
            principal = i;
        }
    }
    if (principal < 0 && seulementDetecteurs) return -2;
    return principal;
}

void CSpheresEnglobantes::SpheresElements(CComposant* noeud) {
    if (!noeud) return;
    if (noeud->type == CComposant::Element) {
        // An element without a single main solid keeps radius 0, which SphereGroupe leaves out for
        // children after the first.
        Stocker(*noeud, CDPoint(), 0);
        const int principal = EnfantPrincipal(*noeud);
        if (principal >= 0) {
            double r = 0;
            CDPoint c;
            SphereComposant(noeud->GetEnfant(principal), r, c);
            Stocker(*noeud, c, r);
        }
    } else if (EstRegionOuStructure(*noeud)) {
        for (const auto& e : noeud->enfants) SpheresElements(e.get());
    }
}

void CSpheresEnglobantes::SphereComposant(CComposant* composant, double& rayon, CDPoint& centre) {
    CComposant& c = *composant;
    Stocker(c, CDPoint(), kRayonRemise);
    CMatrice m;
    if (c.EstDetecteur()) {
        // A detector is placed by its parent's matrix followed by its own translation; its own
        // rotation is not applied.
        if (c.parent) c.parent->GetMatriceCumulee(m, -1);
        m.Composer(CTransformation(CTransformation::Translation, c.x, c.y, c.z, 0, 0, 0, 0));
    } else {
        c.GetMatriceCumulee(m, -1);
    }
    // The centre goes through the matrix, while the radius below comes from the local dimensions
    // alone.
    centre = m.Transformer(c.decalage);
    double r = 0;
    if (c.type == CComposant::Boite || c.type == CComposant::SolideCAO) {
        r = Hypot3(c.dim1, c.dim2, c.dim3) / 2;
    } else if (c.type == CComposant::Plan) {
        r = Hypot3(c.dim1, c.dim2, c.epaisseur) / 2;
    } else if (CComposant::EstCylindre(c.type) || CComposant::EstPortionCylindre(c.type)) {
        // Half height and radius form a right triangle to the rim: dim1 = 3 and dim2 = 8 give 5.
        r = std::hypot(c.dim2 / 2, c.dim1);
    } else if (CComposant::EstCone(c.type)) {
        // The two ends may have different radii, so the farther rim counts.
        r = std::max(std::hypot(c.dim1, c.dim3 / 2), std::hypot(c.dim2, c.dim3 / 2));
    } else if (c.type == CComposant::Sphere) {
        r = c.dim1;
    } else if (CComposant::EstPrisme(c.type)) {
        for (const CDPoint& p : c.coinsPrisme) r = std::max(r, p.Difference(c.decalage).Norme());
    }
    rayon = r * facteurAgrandissement;
    Stocker(c, centre, rayon);
}

void CSpheresEnglobantes::SpheresRegions(CComposant* noeud) {
    if (!noeud) return;
    if (noeud->type == CComposant::Region && noeud->NbEnfants() > 0) {
        double r = 0;
        CDPoint c;
        SphereGroupe(noeud, r, c);
        Stocker(*noeud, c, r);
    } else if (noeud->type == CComposant::Structure) {
        for (const auto& e : noeud->enfants) SpheresRegions(e.get());
    }
}

void CSpheresEnglobantes::SpheresStructures(CComposant* noeud) {
    if (!noeud || noeud->type != CComposant::Structure || noeud->NbEnfants() == 0) return;
    // Nested structures come first, because SphereGroupe reads their stored spheres.
    for (const auto& e : noeud->enfants)
        if (e->type == CComposant::Structure) SpheresStructures(e.get());
    double r = 0;
    CDPoint c;
    SphereGroupe(noeud, r, c);
    Stocker(*noeud, c, r);
}

void CSpheresEnglobantes::SphereGroupe(CComposant* groupe, double& rayon, CDPoint& centre) {
    // Set before the guard, so a refused group still hands back a defined radius.
    rayon = kRayonRemise;
    if (!groupe || !EstRegionOuStructure(*groupe) || groupe->NbEnfants() == 0) return;
    auto compte = [](const CComposant& e) { return e.EstGroupe() && Rayon(e) >= 1e-6; };
    const CComposant& premier = *groupe->GetEnfant(0);
    CDPoint c = Centre(premier);
    for (int i = 1; i < groupe->NbEnfants(); ++i) {
        const CComposant& e = *groupe->GetEnfant(i);
        if (!compte(e)) continue;
        const CDPoint m = Centre(e);
        // A running midpoint, not a mean: centres at 0, 4 and 8 give 2, then 5. The result depends
        // on child order, but the radius below is measured from whatever centre comes out.
        c = CDPoint((c.x + m.x) / 2, (c.y + m.y) / 2, (c.z + m.z) / 2);
    }
    double r = Centre(premier).Difference(c).Norme() + 1.01 * Rayon(premier);
    for (int i = 1; i < groupe->NbEnfants(); ++i) {
        const CComposant& e = *groupe->GetEnfant(i);
        // Distance plus radius reaches the far side of the child's sphere. With radius 1 at x = 0
        // and radius 2 at x = 10, the centre is 5 and the radius max(6.01, 7.002) = 7.002.
        if (compte(e))
            r = std::max(r, Centre(e).Difference(c).Norme() + facteurAgrandissement * Rayon(e));
    }
    centre = c;
    rayon = r;
}
