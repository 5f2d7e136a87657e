#pragma once
// Bounding-volume hierarchy over the world boxes of the traced elements of a tree.
//
// The elements are numbered in depth-first order, the order in which a walk of the tree meets
// them. A query answers, in that order, exactly the elements the walk would visit: those whose
// own box the ray meets and whose groups' boxes it meets too (a component without a box is
// always entered). Elements whose box lies inside every box of their groups sit in the
// hierarchy (a ray that meets a box meets every box holding it); the others, and those without
// a box, are tested along their whole chain of groups.
//
// Nodes are split by the surface-area heuristic over box centres (12 buckets per axis); queries
// walk a four-wide copy of that binary tree, each node holding the boxes of up to four children
// (inner nodes or elements) side by side, tested together two lanes at a time with the slab
// arithmetic of CBoitesEnglobantes::RayonCoupeBoite, operation for operation, so an element is
// answered exactly when that test accepts its box.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "foundation/CDPoint.h"
#include "foundation/CMatrice.h"
#include "foundation/HierarchieSah.h"
#include "ray_query/FormePrimitive.h"

class CBoitesEnglobantes;
class CComposant;
class CTireRayon;

class CBvhBoites {
public:
    // What a ray query reads of an element, taken when the hierarchy is built and kept beside it
    // (valid as long as the hierarchy: for the model as it was then): its main child, whether that
    // is its only child, whether it is hollow, whether the element holds a CAD solid, and the
    // child's shape fields and local frames (outer shape and cavity).
    // The element's other children (the voids taken out of the body) have records of their own,
    // their corps the child, when there are at most kAutresMax of them.
    static constexpr int kAutresMax = 8;
    struct Reperes {
        const CComposant* element = nullptr;
        CComposant* corps = nullptr;
        bool seul = false, creux = false, cao = false;
        bool valide[2] = {false, false};
        CMatrice inverse[2];  // [0] outer shape, [1] cavity
        FormePrimitive forme;
        std::vector<Reperes> autres;
        // The record of child c: this one for the main child, one of autres, or null.
        const Reperes* De(const CComposant* c) const {
            if (c == corps) return this;
            for (const Reperes& r : autres)
                if (r.corps == c) return &r;
            return nullptr;
        }
    };

    // Node tests four lanes at once (where the processor has the instructions) or two at a time:
    // the same answers either way. Set from the processor; tests switch it to compare.
    static bool quatreVoies;
    static bool QuatreVoiesDisponibles();

    // Built from the boxes the components hold now; forgets any previous hierarchy.
    void Construire(CComposant* racine);
    void Vider();
    // A box written by the box update: ordered corners, not both at the origin.
    static bool BoiteConnue(const CComposant& c);
    CComposant* GetRacine() const { return racine_; }
    int GetNombreElements() const { return static_cast<int>(elements_.size()); }
    CComposant* GetElement(int i) const { return elements_[static_cast<size_t>(i)]; }
    int GetNombreNoeuds() const { return static_cast<int>(noeuds_.size()); }
    const Reperes& GetReperes(int i) const { return reperes_[static_cast<size_t>(i)]; }
    // The number of element e, or -1 when e is not one of the hierarchy's elements.
    int32_t NumeroElement(const CComposant* e) const {
        const auto i = numeros_.find(e);
        return i == numeros_.end() ? -1 : i->second;
    }

    // Numbers of the elements the current ray of `rayon` enters, ascending; sortie is cleared
    // first and keeps its storage. The answered elements and their bodies are asked into the cache
    // on the way out, so that the caller's intersections do not wait on them one by one.
    void Collecter(const CBoitesEnglobantes& rayon, std::vector<int32_t>& sortie) const;
    // The same, the elements' records asked into the cache instead of the components (for a
    // caller that reads them through GetReperes).
    void CollecterAvecReperes(const CBoitesEnglobantes& rayon, std::vector<int32_t>& sortie) const;

private:
    using Noeud = CNoeudHierarchie;
    // A node as queries read it: its box {min x, y, z, max x, y, z}; a leaf's entries are
    // [premier, premier + nombre) of ordre_ and boitesFeuilles_, an inner node's second child is
    // at second.
    // Four children: per lane the box as rows min x, y, z, max x, y, z; a child is an inner
    // node (its index) or an element (-1 - its number); lanes from nombre on are empty. Bit k of
    // lanes: lane k is in use; of elements: it holds an element.
    struct alignas(64) Noeud4 {
        double b[6][4];
        int32_t enfant[4];
        int32_t nombre;
        uint32_t lanes, elements;
    };
    struct Chaine {
        int32_t element = 0;
        int32_t premiereBoite = 0, nombreBoites = 0;  // into chaines_
    };
    struct Boite {
        CDPoint min, max;
    };

    void Parcourir(CComposant* c, std::vector<Boite>& groupes);
    void Chercher(const CBoitesEnglobantes& rayon, std::vector<int32_t>& sortie) const;
    // The four-wide node over binary node i (whose children it gathers); answers its index.
    int32_t Elargir(int32_t i);
    // Record r of child c of an element: its shape and frames.
    static void Remplir(Reperes& r, CComposant* c, CTireRayon& preparation);

    CComposant* racine_ = nullptr;
    std::vector<CComposant*> elements_;
    std::vector<const CComposant*>
        corps_;                     // each element's main child when built (cache hints only)
    std::vector<Reperes> reperes_;  // by element number
    std::unordered_map<const CComposant*, int32_t> numeros_;  // element numbers, by element
    std::vector<Boite> boites_;                               // element boxes, by element number
    std::vector<int32_t> ordre_;                              // element numbers, grouped by leaf
    std::vector<Noeud> noeuds_;
    std::vector<Noeud4> noeuds4_;    // noeuds_ for queries, the root first
    std::vector<Chaine> horsArbre_;  // elements tested along their chain
    std::vector<Boite> chaines_;
};
