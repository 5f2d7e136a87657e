#pragma once
// Ray queries through the component tree: the ordered crossings of a ray with one element, with
// every element of a subtree, the nearest crossing, the merge of two elements' crossings, and
// the classification of a point (the first boundary met along a direction and the medium the
// point lies in).
//
// Every list answered is ordered by distance, starts with an entering crossing (+1000, at the
// origin when the origin lies inside) and alternates entries and exits; each hit carries its
// component. An element's list is its body's crossings minus those of the body's cavity and of
// its void children. Subtrees whose world boxes (CBoitesEnglobantes) the ray misses are skipped.
//
// Walks through the boxes' hierarchy read each element's main child, shape fields and local
// frames from the record the hierarchy keeps of it (CBvhBoites::Reperes), not from the
// components; the ray's unit direction is computed once per ray.
//
// All scratch lists and records are members: a series of rays allocates nothing once they have
// grown. One instance serves one thread; copies share the model, the materials and the boxes.

#include <cstdint>
#include <vector>

#include "foundation/CMatrice.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "ray_query/CListeIntersections.h"
#include "ray_query/CRayTracingBoite.h"
#include "ray_query/CRayTracingCake.h"
#include "ray_query/CRayTracingCone.h"
#include "ray_query/CRayTracingCylindre.h"
#include "ray_query/CRayTracingSphere.h"
#include "ray_query/CRayTracingStep.h"
#include "ray_query/CRayTracingTriangle.h"

class CComposant;
class CListeMateriaux;
class CMateriau;

// The frame source of the intersector, among these, that takes primitives of this kind (null for
// a kind without one).
SourceRepere* RepereDe(int type, CRayTracingBoite& boite, CRayTracingCylindre& cylindre,
                       CRayTracingCone& cone, CRayTracingSphere& sphere,
                       CRayTracingTriangle& triangle, CRayTracingCake& cake);

class CTireRayon {
public:
    CListeMateriaux* materiaux = nullptr;  // the document's materials; not owned
    CComposant* racine = nullptr;          // the model root; not owned
    CMatrice placement;                    // applied on top of every component's world matrix
    CIntersection A, B, C, D;  // classification: the best boundaries of the current element
    int32_t listesMailleesAbandonnees =
        0;  // mesh lists emptied because they could not be made consistent
    CBoitesEnglobantes* boites =
        nullptr;  // holds the current ray (SetRayon) and the world boxes; not owned
    bool candidat = false;
    CListeIntersections resultat;    // filled by CollecterIntersections
    bool regleProcheOrigine = true;  // a lone primitive hit within 1e-6 of the origin is dropped
    bool hierarchie = true;          // tree walks use the boxes' hierarchy when it holds
    // The body in whose material the point of the last ClasserPoint lies (null: the surrounding
    // medium); its density, which the user may set apart from the material's, weighs the stretch.
    const CComposant* corpsMilieu = nullptr;

    CTireRayon();
    CTireRayon(const CTireRayon&) = default;
    CTireRayon& operator=(const CTireRayon&) = default;
    virtual ~CTireRayon() = default;

    // Pointers cleared, result emptied, classification records reset, near-origin rule on.
    void Reinitialiser();
    // Sets the boxes' ray from the origin towards the far point (convenience for owners).
    void PreparerRayon(const CDPoint& origine, const CDPoint& loin);

    // --- One component -------------------------------------------------------------------------
    // The crossings of one leaf (primitive or CAD solid) or of an element's merged mesh.
    void IntersecterPrimitive(CComposant* c, const CDPoint& origine, const CDPoint& loin,
                              CListeIntersections& sortie);
    void IntersecterPrimitiveAvecMatrice(CComposant* c, const CMatrice& m, const CDPoint& origine,
                                         const CDPoint& loin, CListeIntersections& sortie);
    // The local frame (outer shape or cavity) that the primitive's intersector computes from its
    // world matrix, without intersecting; false for kinds without one or a singular frame.
    bool PreparerRepere(CComposant* c, bool cavite, CMatrice& inverse);
    // The crossings of a hollow primitive's cavity, in the same list form (empty for kinds
    // without a cavity).
    void IntersecterCavite(CComposant* c, const CDPoint& origine, const CDPoint& loin,
                           CListeIntersections& sortie);
    // Removes from the body's list the part that the void's list occupies.
    void SoustraireVide(CListeIntersections& vide, CListeIntersections& corps);

    // --- Elements and trees --------------------------------------------------------------------
    // The crossings of one element (body minus cavity and voids); answers their count.
    int IntersectionsElement(CComposant* e, const CDPoint& origine, const CDPoint& loin,
                             CListeIntersections& sortie);
    // The same for element number k of the hierarchy h (the boxes' hierarchy for this tree), read
    // from the record the hierarchy keeps of it.
    int IntersectionsElementNumero(const CBvhBoites& h, int32_t k, const CDPoint& origine,
                                   const CDPoint& loin, CListeIntersections& sortie);
    // The same for the transport, void children taken without box tests.
    int IntersectionsAvecMatrice(CComposant* e, const CMatrice& m, const CDPoint& origine,
                                 const CDPoint& loin, CListeIntersections& sortie);
    // The same as IntersectionsElement, cavity surface numbers shifted after the body's (nearest-hit
    // search).
    int IntersectionsElementPremiere(CComposant* e, const CDPoint& origine, const CDPoint& loin,
                                     CListeIntersections& sortie);
    // Appends to resultat the crossings of every element below the component whose box the ray
    // meets (those within 1e-9 of the origin only with garderProches).
    void CollecterIntersections(CComposant* c, const CDPoint& origine, const CDPoint& loin,
                                bool garderProches);
    // The same, then sorted by distance.
    void CollecterIntersectionsTriees(CComposant* c, const CDPoint& origine, const CDPoint& loin,
                                      bool garderProches);
    // Lowers plusProche to the nearest crossing (at 1e-9 or beyond) in the subtree.
    void PremiereIntersection(CComposant* c, const CDPoint& origine, const CDPoint& loin,
                              CIntersection& plusProche);
    void RetenirPlusProche(CListeIntersections* liste, CIntersection& plusProche);
    // Merges the crossings of two elements into one list.
    void FusionnerListes(CListeIntersections& a, CListeIntersections& b, CListeIntersections& r);

    // --- Classification ------------------------------------------------------------------------
    // The first boundary met from the point along the direction (unit), with the medium in which
    // the point lies as its material (null: vacuum) and the body whose boundary it is as its
    // component; distance 1e30 and point origin + 1e30 direction when none.
    CIntersection ClasserPoint(CDPoint origine, Vecteur direction);
    void ParcourirClassification(CComposant* c, const CMatrice& m, const CDPoint& origine,
                                 const CDPoint& loin, CIntersection& resultat);
    // One element's answer: count 0 (none), 1 or 2 boundaries; h1 the first (with the medium on
    // the point's side), h2 the next.
    void ClasserDansElement(CComposant* element, const CMatrice& m, CDPoint origine, CDPoint loin,
                            int& nombre, CIntersection& h1, CIntersection& h2,
                            CIntersection& reponse);
    bool RetenirFrontiere(int nombre, CIntersection& candidat, CIntersection& resultat);
    // Two-record intersection of one primitive placed by m x its world matrix; a group is refused
    // with a message.
    void IntersecterSimple(CComposant* c, const CMatrice& m, CDPoint origine, CDPoint loin,
                           int& nombre, CIntersection& h1, CIntersection& h2);

    // The material of a material number (null when none), and the vacuum: the list's first
    // material when it is a vacuum (density below 1e-15), else null.
    CMateriau* MateriauNumero(int numero) const;
    CMateriau* MateriauVide() const;
    static bool EstVide(const CMateriau* m);
    // A primitive with a cavity: a wall on a kind that has one.
    static bool EstCreux(const CComposant& c);

private:
    // The crossings of the outer shape or of the cavity, placed by (avant x) the world matrix.
    void IntersecterForme(CComposant* c, bool cavite, const CMatrice* avant, const CDPoint& origine,
                          const CDPoint& loin, CListeIntersections& sortie);
    // Room for a shape's hits: an entry at the origin and the intersector's records.
    using ZoneImpacts = CIntersection[CRayTracingCake::kImpactsMax + 1];
    // A primitive's shape's hits (r: its element's record, or null), written in zone and answered
    // from debut, each carrying c: their count, 0 when the shape gives none. When the origin lies
    // inside, an entry there (distance 0) opens them with garderProches.
    int ImpactsForme(CComposant* c, const CBvhBoites::Reperes* r, bool cavite,
                     const CMatrice* avant, const CDPoint& origine, const CDPoint& loin,
                     ZoneImpacts& zone, bool garderProches, CIntersection*& debut);
    // The same appended to sortie, the hits nearer than 1e-9 kept only with garderProches; false
    // when the shape gives none.
    bool AjouterImpactsForme(CComposant* c, const CBvhBoites::Reperes* r, bool cavite,
                             const CMatrice* avant, const CDPoint& origine, const CDPoint& loin,
                             CListeIntersections& sortie, bool garderProches);
    int Element(CComposant* e, const CMatrice* avant, const CDPoint& origine, const CDPoint& loin,
                CListeIntersections& sortie, bool testerBoites, bool decalerCavites);
    // Two-hit or list intersection by kind; answers the count, hits in h (room for kImpactsMax).
    int Dispatcher(const FormePrimitive& forme, bool cavite, const CMatrice& m,
                   const CDPoint& origine, const CDPoint& loin, CIntersection* h);
    // The intersectors' frame source for the next calls.
    void ArmerReperes(const SourceRepere& source);
    bool BoiteTraversee(const CComposant& c) const;
    // The boxes' hierarchy for a walk from c, or null (flat walk).
    const CBvhBoites* HierarchiePour(const CComposant* c) const;
    void AjouterElement(CComposant* c, const CDPoint& origine, const CDPoint& loin,
                        bool garderProches);
    // f(element) for every element of the hierarchy whose box the ray enters, in order, each read
    // through the record the hierarchy keeps of it.
    template <class F>
    void PourChaqueCandidat(const CBvhBoites& h, F&& f) {
        h.CollecterAvecReperes(*boites, candidats_);
        for (int32_t k : candidats_) {
            reperes_ = &h.GetReperes(k);
            f(h.GetElement(k));
        }
        reperes_ = nullptr;
    }

    CRayTracingBoite boite_;
    CRayTracingCylindre cylindre_;
    CRayTracingCake cake_;
    CRayTracingCone cone_;
    CRayTracingSphere sphere_;
    CRayTracingTriangle triangle_;
    CRayTracingStep step_;
    ZoneImpacts tampon_;  // a shape's hits
    ZoneImpacts cavite_;  // a hollow primitive's cavity's, beside its body's
    CListeIntersections travail_[3];
    CListeIntersections element_;                   // one element's crossings during tree walks
    std::vector<int32_t> candidats_;                // elements the ray enters, from the hierarchy
    const CBvhBoites::Reperes* reperes_ = nullptr;  // the record of the element being intersected
    CDPoint directionOrigine_, directionLoin_;      // the ray whose unit direction direction_ is
    DirectionUnitaire direction_ = {CDPoint(), true};
};
