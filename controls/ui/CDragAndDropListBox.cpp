#include "controls/ui/CDragAndDropListBox.h"

#include <vector>

CDragAndDropListBox::CDragAndDropListBox() {
    Bind(wxEVT_LEFT_DOWN, &CDragAndDropListBox::SurBoutonBas, this);
    Bind(wxEVT_LEFT_UP, &CDragAndDropListBox::SurBoutonHaut, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CDragAndDropListBox::SurPerteCapture, this);
}

int CDragAndDropListBox::ElementSousPoint(const wxPoint& point) const {
    const int i = HitTest(point);
    return i == wxNOT_FOUND ? -1 : i;
}

void CDragAndDropListBox::SurBoutonBas(wxMouseEvent& e) {
    // Not skipped: the list box's own button handling never runs.
    if (!selection.Enfoncer(ElementSousPoint(e.GetPosition()))) return;
    if (!HasCapture()) CaptureMouse();
}

void CDragAndDropListBox::SurBoutonHaut(wxMouseEvent& e) {
    if (!selection.Capture()) return;
    const int n = static_cast<int>(GetCount());
    std::vector<bool> etats(n);
    for (int i = 0; i < n; ++i) etats[i] = IsSelected(i);
    int courant = Multiple() ? -1 : GetSelection();
    const std::vector<bool> avant = etats;
    if (selection.Relacher(ElementSousPoint(e.GetPosition()), Multiple(), etats, courant)) {
        if (Multiple()) {
            for (int i = 0; i < n; ++i)
                if (etats[i] != avant[i]) SetSelection(i, etats[i]);
        } else SetSelection(courant);
    }
    if (HasCapture()) ReleaseMouse();
}

void CDragAndDropListBox::SurPerteCapture(wxMouseCaptureLostEvent&) {
    std::vector<bool> rien;
    int courant = -1;
    selection.Relacher(-1, false, rien, courant);
}
