// The frame's model-tree bar: a resizable docking bar that holds the model tree (control 1000),
// gives it its font and keeps it filling the bar; and the tree itself, which shows the drag
// image of an item being dragged out of it and keeps that image clean while it scrolls.
#pragma once

#include "controls/ui/CSizingControlBar.h"

#include <memory>

#include <wx/font.h>
#include <wx/treectrl.h>

#include <wx/dragimag.h>

// A drag image that can also end after its window lost the mouse.
class CImageGlissementArbre : public wxDragImage {
public:
    CImageGlissementArbre(const wxTreeCtrl& arbre, wxTreeItemId& item) : wxDragImage(arbre, item) {}
    void Terminer();
};

class CTreeCtrlDrag : public wxTreeCtrl {
public:
    CTreeCtrlDrag();
    ~CTreeCtrlDrag() override;
    // The drag image of the item, shown at the point (client coordinates); the tree takes the
    // mouse until TerminerImage. False when the item gives no image.
    bool CommencerImage(wxTreeItemId item, const wxPoint& point);
    void DeplacerImage(const wxPoint& point);
    void MontrerImage(bool montrer);
    // The image gone and the mouse let go (when the tree still holds it).
    void TerminerImage();
    wxDragImage* GetImageGlissement() const { return imageGlissement.get(); }

private:
    void SurMolette(wxMouseEvent& e);
    std::unique_ptr<CImageGlissementArbre> imageGlissement;
};

class CMyBar : public CSizingControlBar {
public:
    static constexpr int ID_ARBRE = 1000;

    CMyBar() = default;
    bool Create(const wxString& nom, wxWindow* parent, const wxSize& tailleDefaut, bool poignee,
                int id, long style) override;
    CTreeCtrlDrag& Arbre() { return arbre; }
    const wxFont& Police() const { return police; }
    // The bar's close: the tree's image list is taken from it and freed; the bar stays.
    void Fermer();

private:
    void SurTailleBarre(wxSizeEvent& e);
    CTreeCtrlDrag arbre;
    wxFont police;
};
