// What the generated geometry cannot hold is refused before any file is written: values that
// are not finite, an unknown world material, a CAD solid without a usable mesh, an element
// above the element table. Degenerate solids are only collected: Geant4 reports them itself.
#include <cmath>
#include <functional>

#include "foundation/CMaillage.h"
#include "geant4_export/CGeant4.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "physics_data/CTableElements.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

bool Fini(const CDPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool ValeursFinies(const CComposant& c) {
    for (const double v : {c.x, c.y, c.z, c.dim1, c.dim2, c.dim3, c.dim4, c.epaisseur})
        if (!std::isfinite(v)) return false;
    if (c.materiau > 0 && std::isnan(c.densite)) return false;
    if (std::isinf(c.densite)) return false;
    for (const auto& t : c.transformations)
        for (const double v : t->valeurs)
            if (!std::isfinite(v)) return false;
    for (const CDPoint& p : c.coinsPrisme)
        if (!Fini(p)) return false;
    for (const CDPoint& p : c.triangleInterieur)
        if (!Fini(p)) return false;
    return true;
}

// Whether the primitive is degenerate (a zero or negative length, a wall thicker than the solid,
// an inner radius above the outer one, a flat prism).
bool Degenere(const CComposant& c) {
    const double t = c.epaisseur;
    switch (c.type) {
        case CComposant::Boite:
            return c.dim1 <= 0 || c.dim2 <= 0 || c.dim3 <= 0 ||
                   (t > 0 && (2 * t >= c.dim1 || 2 * t >= c.dim2 || 2 * t >= c.dim3));
        case CComposant::Plan: return c.dim1 <= 0 || c.dim2 <= 0 || t <= 0;
        case CComposant::Sphere: return c.dim1 <= 0 || (t > 0 && t >= c.dim1);
        default: break;
    }
    if (CComposant::EstCylindre(c.type) || CComposant::EstPortionCylindre(c.type))
        return c.dim1 <= 0 || c.dim2 <= 0 || (t > 0 && t >= c.dim1);
    if (CComposant::EstCone(c.type))
        return (c.dim1 <= 0 && c.dim2 <= 0) || c.dim3 <= 0 || c.dim1 < 0 || c.dim2 < 0;
    if (CComposant::EstPrisme(c.type)) {
        if (c.coinsPrisme.size() != 3 || c.dim1 == 0) return true;
        const CDPoint &a = c.coinsPrisme[0], &b = c.coinsPrisme[1], &d = c.coinsPrisme[2];
        const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = d.x - a.x, vy = d.y - a.y,
                     vz = d.z - a.z;
        const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        return std::sqrt(nx * nx + ny * ny + nz * nz) <= 1e-12;
    }
    return false;
}

}  // namespace

bool ReglageHistogrammeValide(const CG4SensitiveDetector& r) {
    auto fini = [](double x) { return std::isfinite(x); };
    if (r.lineaire) {
        if (!fini(r.eminLin) || !fini(r.emaxLin) || !(r.emaxLin >= r.eminLin)) return false;
        if (r.parPas) return fini(r.pasLin) && r.pasLin > 0;
        return r.nbGroupesLin >= 1 && r.nbGroupesLin <= 100000;
    }
    if (!fini(r.eminLog) || !fini(r.emaxLog) || !(r.eminLog > 0) || !(r.emaxLog >= r.eminLog))
        return false;
    if (r.parPas) return fini(r.pasLog) && r.pasLog > 0;
    return r.nbGroupesLog >= 1 && r.nbGroupesLog <= 100000;
}

bool CGeant4::VerifierModele(std::string& message) {
    // Histogram settings the generated group loops can use: positive steps and bin counts (at
    // most 100000), finite bounds, a positive lower bound on a logarithmic scale.
    if (faireHistogramme) {
        const std::pair<const CG4SensitiveDetector*, const char*> reglages[] = {
            {dose, "Dose"}, {spectreLET, "LET"}, {interactions, "Interactions"}};
        for (const auto& [r, nom] : reglages)
            if (r != nullptr && !ReglageHistogrammeValide(*r)) {
                message = Format(Texte(93000).c_str(), nom);
                return false;
            }
    }
    // Every material's elements must be in the element table.
    if (listeMateriaux != nullptr)
        for (const CMateriau& m : listeMateriaux->materiaux) {
            if (std::isinf(m.densite)) {
                message = Format(Texte(74002).c_str(), m.nom.c_str());
                return false;
            }
            for (const int z : m.listeZ)
                if (z != 0 &&
                    (tableElements == nullptr || tableElements->GetElement(z) == nullptr)) {
                    message = Format(Texte(74006).c_str(), z, m.nom.c_str());
                    return false;
                }
        }
    if (utilisationGDML || racine == nullptr) return true;

    // World material: 0 or a void material is the vacuum; any other number must be listed.
    if (materiauMonde != 0) {
        const int im =
            listeMateriaux != nullptr ? listeMateriaux->RechercherNumero(materiauMonde) : -1;
        bool trouve = im >= 0 && !(listeMateriaux->materiaux[static_cast<size_t>(im)].densite > 0);
        for (size_t i = 0; i < numerosMateriaux.size() && !trouve; ++i)
            trouve = numerosMateriaux[i] == materiauMonde && im >= 0;
        if (!trouve) {
            message = Format(Texte(74003).c_str(), materiauMonde);
            return false;
        }
    }

    // The elements and everything below them, in model order.
    std::function<bool(CComposant*)> verifier = [&](CComposant* c) {
        if (!ValeursFinies(*c)) {
            message = Format(Texte(74002).c_str(), c->nom.c_str());
            return false;
        }
        if (c->EstFeuille() && c->parent != nullptr && c->parent->type == CComposant::Element) {
            if (c->EstSolideCAO() && c->densite > 0) {
                CMaillage lu;
                const CMaillage* m = MaillageCAO(c, lu);
                if (m == nullptr) {
                    // A cache file that exists but does not read is damaged; none at all is missing.
                    const bool endommage = lu.LireFichierTemp(c->identifiant.Valeur(), "step") < 0;
                    message = Format(Texte(endommage ? 74005 : 74004).c_str(), c->nom.c_str());
                    return false;
                }
                for (const CFPoint& p : m->sommets)
                    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
                        message = Format(Texte(74002).c_str(), c->nom.c_str());
                        return false;
                    }
            } else if (Degenere(*c)) {
                degeneres_.push_back(c->nom);
            }
        }
        for (const auto& e : c->enfants)
            if (!verifier(e.get())) return false;
        return true;
    };
    if (!verifier(racine)) return false;
    return true;
}
