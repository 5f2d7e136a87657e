// A node of the track tree of an imported tracking printout: one track with its particle, its
// length and energies, its points for display, and the tracks it produced. A shower or a
// damaged file may chain tracks tens of thousands deep: copy, destruction and every walk of
// the tree use a stack of their own, never the call stack.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "foundation/CPositionTab.h"

class CSousProduit {
public:
    CSousProduit() = default;
    CSousProduit(const CSousProduit& n);
    CSousProduit(CSousProduit&&) = default;
    CSousProduit& operator=(const CSousProduit& n);
    CSousProduit& operator=(CSousProduit&&) = default;
    virtual ~CSousProduit();

    // Track number, unique over the file (track + event counter x 100000); 0 for the root.
    int64_t identifiant = -1;
    std::string nom;
    double longueur = 0;         // mm, from the last stored step
    std::string unite;           // "mm" once a step is stored
    double energieInitiale = 0;  // MeV, first stored step
    double energieFinale = 0;    // MeV, last stored step
    // Children in the order met; a deque keeps the nodes in place as children are added.
    std::deque<CSousProduit> fils;
    // For display: entier1 the particle code, entier2 0, one point per stored step.
    CPositionTab trajectoire;

    // Appends a copy of the node to the children; answers the copy.
    CSousProduit& Ajouter(const CSousProduit& n);
    // This node when its number is the one asked, else the first match depth first.
    CSousProduit* Rechercher(int64_t numero);
    // Under the node of the parent number (searched depth first), a new child unless one of
    // that number exists already; null when no node has the parent number or the child
    // exists.
    CSousProduit* Inserer(const std::string& nomParticule, int64_t numero, int64_t parent,
                          int32_t code);
    // Number of tracks below this node.
    int64_t NombreDescendants() const;

private:
    // The node's own fields, without its children.
    void CopierChamps(const CSousProduit& n);
};
