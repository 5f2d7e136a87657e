#pragma once
// What the component tree needs of the windows: the model-tree control of the main frame and
// the frame's active document and view. The main frame implements these interfaces and
// registers itself; the core keeps no window handle, only the opaque item handles the control
// gives out (a wxTreeItemId's identifier).

#include <string>

class CComposant;

// Opaque handle of one item of the model-tree control; null: not shown.
using ElementArbre = void*;

// Position marker for "after the last child item" (the other markers are null, "first child",
// or an existing item to follow).
inline char marqueurDernierElementArbre = 0;
inline ElementArbre const ELEMENT_ARBRE_DERNIER = &marqueurDernierElementArbre;

// The model-tree control (control 1000 of the main frame's tree bar).
class VArbreModele {
public:
    virtual ~VArbreModele() = default;
    // Inserts an item under parent (null: the control's root) after precedent (null: as first
    // child; ELEMENT_ARBRE_DERNIER: as last child); its image and selected image are the same
    // index, its data is the component. Answers the new item.
    virtual ElementArbre InsererElement(ElementArbre parent, ElementArbre precedent,
                                        const std::string& texte, int image, bool gras,
                                        CComposant* donnee) = 0;
    virtual void SetTexteElement(ElementArbre element, const std::string& texte) = 0;
    // Deletes the item and the items below it.
    virtual void SupprimerElement(ElementArbre element) = 0;
    // Makes the item the caret (selected) item.
    virtual void SelectionnerElement(ElementArbre element) = 0;
    virtual bool EstDeveloppe(ElementArbre element) const = 0;
};

// The main frame, as far as the component tree reaches it.
class VCadreModele {
public:
    virtual ~VCadreModele() = default;
    // The frame's model-tree control; null when the frame has none.
    virtual VArbreModele* ArbreModele() = 0;
    // Whether the frame has an active document and an active view.
    virtual bool DocumentEtVueActifs() = 0;
    // The active document's current component (null when none).
    virtual CComposant* GetComposantCourant() = 0;
    virtual void SetComposantCourant(CComposant* composant) = 0;
    // Fits the active view on the document's current component.
    virtual void CentrerSurSelection() = 0;
    // Redraws every view of the active document.
    virtual void MettreAJourVues() = 0;
};

// Registers the main frame (not owned; null when it goes). Main thread only.
void DefinirCadreModele(VCadreModele* cadre);
// The registered main frame, null when there is none (tests, headless runs).
VCadreModele* CadreModele();
