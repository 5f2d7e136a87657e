#pragma once
// Geometric-optics ray test: one light ray from the origin of the model frame, in a random
// direction close to +Z (x and y at most 3.28 % of z), followed from boundary to boundary with
// the ray shooter's nearest-boundary query. At a boundary where the ray enters a solid the path
// ends with probability 0.05 or is reflected specularly,
//     d' = d - 2 (d . n) n,
// and followed on; elsewhere it goes straight on. A ray with nothing ahead escapes to the far
// point, 10 model radii (plus the distance of its start from the origin) away. The path is
// returned as the particle state at its start and at every boundary met.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/CDPoint.h"
#include "foundation/Vecteur.h"
#include "model/CMateriau.h"
#include "ray_query/CBoitesEnglobantes.h"

class CComposant;
class CListeMateriaux;
class CTireRayon;

// The particle at one point of the path.
struct EtatOptique {
    CDPoint position;
    Vecteur direction;                // unit
    CComposant* composant = nullptr;  // the body whose boundary this is; not owned
    CMateriau* materiau = nullptr;    // the medium beyond the step; not owned
    int32_t indiceMateriau = -1;      // its index in the material list
    int32_t cote = -1;                // side of the boundary (+1000 entering, -1000 leaving)
};

// One straight piece of the path, in the medium it crosses.
struct SegmentOptique {
    CDPoint debut, fin;
    double longueur = -1;
    CMateriau* materiau = nullptr;  // not owned
    double CalculerLongueur() { return longueur = fin.Difference(debut).Norme(); }
};

class COptiqueGeometrique {
public:
    // Steps of a whole path, reflected branches included.
    static constexpr int kPasMax = 1000;

    const VDocumentModele* document = nullptr;
    CComposant* racine = nullptr;          // not owned
    CListeMateriaux* materiaux = nullptr;  // not owned
    CMateriau milieu;                      // the medium of the last step
    CBoitesEnglobantes boites;
    std::vector<SegmentOptique> segments;  // every segment of the last path
    std::vector<EtatOptique> chemin;       // the last path
    std::string erreur;                    // why the last run traced nothing ("" when it did)
    // Uniform draws in [0, 1) (the calling thread's generator) and the C runtime's rand().
    std::function<double()> uniforme;
    std::function<int()> entierAleatoire;

    COptiqueGeometrique();
    virtual ~COptiqueGeometrique() = default;

    // One test: boxes updated, a direction drawn, the path traced into chemin; false (erreur set,
    // chemin empty) when the boxes cannot be prepared or the model's box is empty.
    bool Executer();
    // The path from the start along the direction, every reflection followed.
    std::vector<EtatOptique> Propager(const CDPoint& depart, const Vecteur& direction);
    // The specular reflection of d on a surface of normal n (both need not be unit); false for a
    // zero normal or direction.
    static bool Refleter(const Vecteur& d, const Vecteur& n, Vecteur& reflechi);
    // " Rayon 0 : <n> interfaces" of the last path.
    std::string TexteInterfaces() const;

private:
    // One step from the particle to the next boundary (or to the far point); true when it
    // escaped. The surface normal there goes into normale.
    bool Avancer(Vecteur& normale, EtatOptique& particule, SegmentOptique& segment,
                 const CDPoint& loin, CTireRayon& tireur);
};
