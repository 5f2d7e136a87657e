// The flat, numbered list of the point detectors of a model (or of its simple objects, the
// elements that hold matter), with the user's selection of them. The list refers to model
// nodes without owning them and is rebuilt from the tree on every refresh: Nettoyer, then
// AjouterDetecteursComposant (or AjouterObjetsSimples) on the root; the selection survives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/CDPoint.h"
#include "model/VArbreModele.h"
#include "sector_analysis/ParametresSecteurs.h"

class CComposant;

class CDetecteur {
public:
    CDetecteur() = default;
    CDetecteur(const CDetecteur&) = default;
    CDetecteur& operator=(const CDetecteur&) = default;
    virtual ~CDetecteur() = default;

    // The node's material number; 0 without a node (-1 for a detector node).
    int GetNumeroMateriau() const;
    // The node's current name, else the stored one.
    std::string GetNom() const;
    const CDPoint& GetPosition() const { return position; }
    // The world position of the node below the root: the placements of the groups on the way
    // applied to its local position. Found by the node itself, so that models without a tree
    // (copies, headless runs) give each detector its own position. The stored position without
    // root or node; (0, 0, 0) when the node is not a detector below the root.
    CDPoint CalculerPositionAbsolue() const;

    CComposant* racine = nullptr;  // not owned
    CComposant* noeud = nullptr;   // not owned; null for an entry added by value
    std::string nom;
    CDPoint position;  // mm, world
};

class CDetecteurs {
public:
    CDetecteurs() { Vider(); }
    CDetecteurs(const CDetecteurs& autre) { *this = autre; }
    CDetecteurs& operator=(const CDetecteurs& autre);
    virtual ~CDetecteurs() = default;

    // Selection, entries and the choice-made flag emptied.
    void Vider();
    // Drops from the selection the numbers of entries without node (renumbering the later
    // ones), keeps numbers outside 1..count as they are, then empties the entries.
    void Nettoyer();
    // Every detector below the node, depth first in child order.
    void AjouterDetecteursComposant(CComposant* c);
    // Every element below the node that has a child of positive density other than a detector.
    void AjouterObjetsSimples(CComposant* c);
    bool Ajouter(const CDetecteur& d);
    int GetNombre() const { return static_cast<int>(entrees_.size()); }
    // Entry i clamped to [0, count - 1]; the list must not be empty.
    const CDetecteur& GetDetecteur(int i) const { return entrees_[Borner(i)]; }
    std::string GetNom(int i) const { return GetDetecteur(i).GetNom(); }
    CComposant* GetNoeud(int i) const { return GetDetecteur(i).noeud; }
    // The node's model-tree item; null without node or tree.
    ElementArbre GetItemArbre(int i) const;
    // The plain records the sector-analysis and dose engines take.
    std::vector<DetecteurSecteur> Enregistrements() const;

    CComposant* racine = nullptr;  // not owned
    bool choixFait = false;
    std::vector<int32_t> selection;  // 1-based numbers, in the order they were chosen
    int GetNombreSelection() const { return static_cast<int>(selection.size()); }

private:
    size_t Borner(int i) const;
    void AjouterEntree(CComposant* c);
    std::vector<CDetecteur> entrees_;
};

// "<label> %3d : <name>" of the detector choice dialog, lines numbered from 1.
std::vector<std::string> LignesChoixDetecteurs(const std::string& label,
                                               const std::vector<std::string>& noms);
// The 0-based lines of the 1-based selection numbers inside 1..count, once each, ascending.
std::vector<int> LignesSelectionnees(const std::vector<int32_t>& selection, int nombre);
// The detectors of a model in tree order, with their world positions (mm) and names.
std::vector<DetecteurSecteur> DetecteursDuModele(const CComposant* racine);
