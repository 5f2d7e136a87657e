// The frame's model-tree bar: a resizable docking bar that holds the model tree (control 1000),
// gives it its font and keeps it filling the bar; and the tree itself, which keeps a drag image
// clean while it scrolls under the mouse wheel during a drag.
#pragma once

#include "controls/ui/CSizingControlBar.h"

#include <wx/font.h>
#include <wx/treectrl.h>

#include <wx/dragimag.h>

class CTreeCtrlDrag : public wxTreeCtrl
{
public:
    CTreeCtrlDrag();
    // The drag image of a component being dragged out of the tree (not owned); null: no drag.
    void SetImageGlissement(wxDragImage* image) { imageGlissement = image; }
    wxDragImage* GetImageGlissement() const { return imageGlissement; }

private:
    void SurMolette(wxMouseEvent& e);
    wxDragImage* imageGlissement = nullptr;
};

class CMyBar : public CSizingControlBar
{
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
