// A list box in which the user selects a range by pressing the mouse on one item and releasing
// it on another (CSelectionPlage); the list box's own mouse selection never runs, the keyboard
// selection does.
#pragma once

#include "controls/CSelectionPlage.h"

#include <wx/listbox.h>

class CDragAndDropListBox : public wxListBox {
public:
    CDragAndDropListBox();
    // Index of the item under the point in client coordinates, -1 when none.
    int ElementSousPoint(const wxPoint& point) const;
    bool Capture() const { return selection.Capture(); }

private:
    void SurBoutonBas(wxMouseEvent& e);
    void SurBoutonHaut(wxMouseEvent& e);
    void SurPerteCapture(wxMouseCaptureLostEvent& e);
    bool Multiple() const { return HasFlag(wxLB_MULTIPLE) || HasFlag(wxLB_EXTENDED); }

    CSelectionPlage selection;
};
