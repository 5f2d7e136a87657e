#include "controls/CSelectionPlage.h"

#include <algorithm>

int CSelectionPlage::ElementSousPoint(int indexHaut, int y, int hauteurElement, int nombre) {
    if (indexHaut == -1 || hauteurElement <= 0 || y < 0) return -1;
    const int i = indexHaut + y / hauteurElement;
    return i < nombre ? i : -1;
}

bool CSelectionPlage::Enfoncer(int index) {
    if (index < 0) return false;
    capture_ = true;
    ancre_ = index;
    return true;
}

bool CSelectionPlage::Relacher(int index, bool multiple, std::vector<bool>& selection,
                               int& courant) {
    if (!capture_) return false;
    capture_ = false;
    const int n = static_cast<int>(selection.size());
    if (index < 0 || index >= n) return false;
    if (!multiple) {
        std::fill(selection.begin(), selection.end(), false);
        selection[index] = true;
        courant = index;
        return true;
    }
    if (index == ancre_) selection[index] = !selection[index];
    else {
        const int debut = std::clamp(std::min(ancre_, index), 0, n - 1);
        const int fin = std::max(ancre_, index);
        for (int i = debut; i <= fin; ++i) selection[i] = true;
    }
    courant = index;
    return true;
}
