// The model tree (control 1000 of the frame's tree bar) as the component tree sees it: items
// carry their component, their image is the index of the component's kind (0 structure, 1
// region, 2 element, 3 box ... 12 CAD solid) and groups are shown bold. An item handle given to
// the core is the wxTreeItemId's own identifier.
#pragma once

#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include "model/VArbreModele.h"

class CArbreModeleWx : public VArbreModele {
public:
    explicit CArbreModeleWx(wxTreeCtrl* arbre) : arbre(arbre) {}

    ElementArbre InsererElement(ElementArbre parent, ElementArbre precedent,
                                const std::string& texte, int image, bool gras,
                                CComposant* donnee) override;
    void SetTexteElement(ElementArbre element, const std::string& texte) override;
    void SupprimerElement(ElementArbre element) override;
    void SelectionnerElement(ElementArbre element) override;
    bool EstDeveloppe(ElementArbre element) const override;

    wxTreeCtrl* Controle() const { return arbre; }
    // The component an item carries; null for none or an item without one.
    CComposant* Composant(const wxTreeItemId& item) const;
    static wxTreeItemId Item(ElementArbre element) { return wxTreeItemId(element); }
    static ElementArbre Element(const wxTreeItemId& item) { return item.GetID(); }

    // The 13 images of the kinds, 16 pixels wide (the image list of the tree).
    static wxImageList* CreerImages();

private:
    wxTreeCtrl* arbre;  // the control; not owned
};
