// The range selection of a list box whose user presses the button on one item and releases it
// on another, without the window: the item under a point, and the selection that a release
// applies. Multiple-selection lists select the whole range between the anchor and the release
// (adding to what is selected) or toggle the anchor itself; others just select the item.
#pragma once

#include <vector>

class CSelectionPlage {
public:
    // Index of the item at height y: -1 when the top index is -1 or the result is not below the
    // item count; the horizontal position plays no part.
    static int ElementSousPoint(int indexHaut, int y, int hauteurElement, int nombre);

    // Button down over item i (-1: none). False when nothing happens (no capture).
    bool Enfoncer(int index);
    // Button up over item i (-1: none): the selection flags change when capturing and over an
    // item; the capture always ends. Answers true when the selection changed.
    bool Relacher(int index, bool multiple, std::vector<bool>& selection, int& courant);
    bool Capture() const { return capture_; }
    int Ancre() const { return ancre_; }

private:
    int ancre_ = 0;
    bool capture_ = false;
};
