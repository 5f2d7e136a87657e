#pragma once
// The model's components in a check-box drop tree (ComboTree), shared by the analyses that
// choose components.

#include <string>
#include <vector>

#include <wx/treebase.h>

class CComposant;
class ComboTree;

// An item named after the component under parent (none for an unnamed component, whose children
// go under parent), its data the component; groups list their children below it. The item used.
wxTreeItemId RemplirArbreComposants(ComboTree& arbre, CComposant* composant,
                                    const wxTreeItemId& parent);
// The components of the checked items, in tree order.
std::vector<CComposant*> ComposantsCoches(const ComboTree& arbre);
// The item from debut on (depth first) whose data is the component (invalid when none).
wxTreeItemId ElementDuComposant(const ComboTree& arbre, const wxTreeItemId& debut,
                                const CComposant* composant);
