// The first window of a kind below a window (itself included), depth first; null when none.
#pragma once

#include <wx/window.h>

template <class T>
T* TrouverDescendant(wxWindow* w) {
    if (!w) return nullptr;
    if (auto* t = dynamic_cast<T*>(w)) return t;
    for (wxWindow* e : w->GetChildren())
        if (T* t = TrouverDescendant<T>(e)) return t;
    return nullptr;
}
