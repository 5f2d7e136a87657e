// Small pieces shared by the Monte Carlo run dialogs: language texts as wx strings, numbers read
// from edits, and the element tree of the model (groups and elements, with check boxes).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/string.h>
#include <wx/treebase.h>

class CComposant;
class ComboTree;
class wxTextCtrl;
class wxWindow;

namespace mc_ui {

inline wxString W(const std::string& s) { return wxString::FromUTF8(s); }
// The language text of a number as a wx string.
wxString T(unsigned numero);
std::string Texte(const wxTextCtrl* edit);

// Fills the tree with the model's groups from the root: a component below the element kind is
// content of its group (a detector is not) and gets no item, a group without content in its
// subtree is removed, an empty name shows text 34960. Every visited group gets volume index -1;
// a group for which coche answers true is checked. Answers the root's item.
wxTreeItemId RemplirArbreGroupes(ComboTree& arbre, CComposant* racine,
                                 const std::function<bool(const CComposant*)>& coche);
// The checked items' components in tree order, elements only.
std::vector<CComposant*> ElementsCoches(const ComboTree& arbre);
// Every element item of the tree with its check state (2 checked).
void ParcourirElements(const ComboTree& arbre, const std::function<void(CComposant*, int coche)>& action);

}  // namespace mc_ui
