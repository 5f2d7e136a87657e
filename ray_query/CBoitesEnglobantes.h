#pragma once
// World axis-aligned boxes of the component tree and the ray tests that cull ray queries.
//
// Every component's boiteMin/boiteMax hold its world box, written here: a leaf's widened by a
// margin along its diagonal, an element's the world box of its main child, a group's the union
// of its children's. Local boxes are never written into the components: a CAD solid's local box
// is model data kept with its CAD record and only read here.
//
// The ray test is the slab method (Kay and Kajiya) with the inverse direction and its signs
// computed once per ray, so one box costs six subtractions and six multiplications.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/CDPoint.h"
#include "foundation/CMatrice.h"
#include "foundation/Vecteur.h"
#include "ray_query/CBvhBoites.h"

class CComposant;
class COctree;

// What the box update asks of the document: a counter that grows with every change of the
// model (the unsaved-changes flag is left alone).
class VDocumentModele {
public:
    virtual ~VDocumentModele() = default;
    virtual uint64_t GetCompteurModifications() const = 0;
};

// Item indices collected by an octree walk; clearing keeps the storage.
class CListeIndices {
public:
    CListeIndices() { indices_.reserve(8); }
    int GetNombre() const { return static_cast<int>(indices_.size()); }
    int32_t operator[](int i) const { return indices_[static_cast<size_t>(i)]; }
    void Ajouter(int32_t i) { indices_.push_back(i); }
    void Vider() { indices_.clear(); }
    size_t GetCapacite() const { return indices_.capacity(); }

private:
    std::vector<int32_t> indices_;
};

// A ray as one value: origin, direction, and a transform that the tests do not use.
struct CRayon {
    CDPoint origine;
    Vecteur direction;
    CMatrice transformation;
};

class CBoitesEnglobantes {
public:
    bool recalcule = true;         // the last MettreAJour recomputed the boxes
    int32_t nombreMisesAJour = 0;  // 0: never computed
    const VDocumentModele* document = nullptr;
    std::function<void()> progression;  // stepped once per component visited by CalculerBoite
    CComposant* racine = nullptr;       // kept for the owner
    int32_t profondeurOctree = 10;
    bool preparerMaillages = false;  // prepare the triangle index of CAD solids while boxing
    bool octreesMonde = false;       // build those indexes in world coordinates

    CBoitesEnglobantes() = default;
    CBoitesEnglobantes(const CBoitesEnglobantes&) = default;
    // Copies everything but the query box and the world-octrees flag.
    CBoitesEnglobantes& operator=(const CBoitesEnglobantes& o);
    ~CBoitesEnglobantes() = default;

    // The current ray: origin and direction (any length; the tests treat it as a half-line).
    void SetRayon(const CDPoint& origine, const Vecteur& direction,
                  const CMatrice& transformation = CMatrice());
    void SetRayon(CRayon rayon) { SetRayon(rayon.origine, rayon.direction, rayon.transformation); }
    const CDPoint& GetOrigine() const { return origine_; }
    const CDPoint& GetDirection() const { return direction_; }
    // The slab test's view of the current ray: inverse direction and, per axis, 1 when it is
    // negative (the box's max is then met first).
    const CDPoint& GetInverse() const { return inverse_; }
    int32_t GetSigne(int axe) const { return signes_[axe]; }
    void SetBoite(const CDPoint& min, const CDPoint& max,
                  const CMatrice& transformation = CMatrice());

    // Whether the current ray's half-line meets the box.
    bool RayonCoupeBoite(const CDPoint& min, const CDPoint& max) const {
        return RayonCoupeBoite(&min, &max);
    }
    bool RayonCoupeBoite(const CDPoint* min, const CDPoint* max) const;
    // False when the query box lies beyond the box by more than 1e-6 on some axis.
    bool BoiteChevauche(const CDPoint& min, const CDPoint& max) const;
    // Items of every octree leaf whose box overlaps the query box.
    void CollecterDansBoite(std::vector<int>& sortie, const COctree* noeud) const;
    // Items of every octree leaf whose box (widened by marge) the current ray meets.
    void CollecterSurRayon(CListeIndices& sortie, const COctree* noeud, double marge = 0.0) const;

    // World box of one leaf by kind, through its cumulative matrix; false (outputs untouched) for
    // kinds without a shape. Prepares a CAD solid's triangle index when preparerMaillages is set.
    bool BoitePrimitive(CComposant* composant, CDPoint& min, CDPoint& max,
                        const CMatrice& transformation = CMatrice());
    // Local box of a leaf in its own frame; false for kinds without a shape.
    static bool BoiteLocale(const CComposant& composant, CDPoint& min, CDPoint& max);
    // The corners become the axis-aligned box of the eight corners transformed by m.
    static void TransformerBoite(const CMatrice& m, CDPoint& min, CDPoint& max);
    // World boxes of a subtree; true when the component received a box.
    bool CalculerBoite(const CMatrice& transformation, CComposant* composant);
    // The same for the visible part (hidden components give no box and take no room).
    bool CalculerBoiteVisible(const CMatrice& transformation, CComposant* composant);
    // Recomputes the boxes below racine when the document changed since the last time (or never
    // computed); false without document or racine.
    bool MettreAJour(CComposant* racine, bool preparerMaillages);
    // Forgets the boxes of a subtree (clear) and releases the triangle indexes of CAD solids.
    void Reinitialiser(CComposant* composant, bool effacer);

    // Hierarchy over the boxes the components below racine hold now (MettreAJour builds it after
    // the boxes). Any later box computation or reset drops it, and so does a change of the
    // document. Copies of these boxes share it; a rebuild gives this instance a new one.
    void ConstruireHierarchie(CComposant* racine);
    // The hierarchy when it was built for this root and still holds, else null.
    const CBvhBoites* Hierarchie(const CComposant* racine) const;

private:
    bool Calculer(CComposant* c, bool visible);
    bool BoiteUnion(CComposant* c, bool visible);
    void Preparer(CComposant* c, const CMatrice& placement, const char* prefixe);

    CDPoint origine_;
    CDPoint direction_;
    CDPoint inverse_;
    CDPoint requeteMin_, requeteMax_;
    int32_t signes_[3] = {0, 0, 0};
    uint64_t compteurVu_ = 0;
    // Read-only once built: copies (one per worker thread) share it.
    std::shared_ptr<const CBvhBoites> hierarchie_;
    bool hierarchieValide_ = false;
    uint64_t compteurHierarchie_ = 0;
};
