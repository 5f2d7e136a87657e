// The records that undo the placement of a node and of its ancestors, so that a component built
// from model-space data (picked points, a shield box) can be placed under any group: its list
// starts with them, and what follows acts in model space.
#pragma once

#include <memory>
#include <vector>

#include "foundation/CMatrice.h"
#include "foundation/CTransformation.h"

class CComposant;
class VArbreModele;

// The record that undoes t: a translation negated, a rotation (about its axis through its point)
// by the negated angle, a scaling by the reciprocal factor on each axis; reflections and point
// symmetries are their own inverses, and so is a record of an unknown kind. False, inverse left
// as it was, for a scaling with a zero (or non-finite) factor: nothing undoes it.
bool InverserEnregistrement(const CTransformation& t, CTransformation& inverse);

// The records that undo the placement of noeud and of every ancestor up to the root: the nearest
// node first, each node's records inverted and in reverse order, so that the cumulative matrix of
// noeud times the matrices of the list is the identity. A null node gives an empty list. False,
// list emptied, when a record cannot be inverted.
bool PlacementInverse(const CComposant* noeud, std::vector<CTransformation>& liste);

// Inserts PlacementInverse(noeud) at the head of objet's list. Answers the number of records
// inserted, or -1 (objet unchanged) when a record cannot be inverted.
int InsererPlacementInverse(CComposant& objet, const CComposant* noeud);

// The cumulative placement of noeud from its records alone: A(root) x ... x A(noeud), where each
// A composes the node's records in list order. The identity for a null node.
CMatrice MatricePlacement(const CComposant* noeud);

// The existing node that would hold x if it were inserted on cible (AjouterComposant's dry run,
// followed up the tree as far as the insertion itself would pass it on). Null when the hierarchy
// refuses x or cible is null.
CComposant* NoeudReceveur(CComposant* cible, std::unique_ptr<CComposant>& x, VArbreModele* arbre);

// The product of the placements of the groups from racine down to the parent of cible, found
// by the node itself (models without a tree have no items); false, m unchanged, when cible is
// not below racine.
bool MatriceJusquAuParent(CComposant* racine, const CComposant* cible, CMatrice& m);
