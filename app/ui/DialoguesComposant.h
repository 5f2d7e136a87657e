// Dialogs on one component whose classes live in the window libraries above the frame's
// (construction, model tools). Those libraries install them here from their registration
// function; the frame's commands open them through these hooks, and a command whose dialog is
// not installed stays disabled.
#pragma once

#include <array>
#include <functional>

class wxWindow;
class COrvaneDoc;
class CComposant;

// What a primitive dimension dialog shows and, on OK, returns.
struct CValeursDimensions {
    int type = 0;          // base kind: 257 box, 258 plane, 513 cylinder, 769 cone, 1025 sphere,
                           // 1281 cylinder portion, 1537 prism
    int axe = 2;           // 0 X, 1 Y, 2 Z (cylinder, cone, portion, prism)
    bool edition = false;  // reopening an existing primitive rather than inserting one
    std::array<double, 4> dimensions{};  // in the order of the primitive's own dimensions
    double epaisseur = 0.0;              // wall thickness
    bool plein = false;                  // solid option
    int divisionsHauteur = 0;
    int divisionsCirconference = 0;
    std::array<std::array<double, 3>, 3> coins{};  // prism corners (x, y, z)
};

struct DialoguesComposant {
    // Modal dimension dialog over `parent`; reshapes the document's preview component while it
    // runs. `groupeCible` is the group the primitive goes into (or its parent when reopened).
    // True on OK, with `valeurs` filled.
    std::function<bool(wxWindow& parent, COrvaneDoc& doc, CComposant* groupeCible,
                       CValeursDimensions& valeurs)>
        dimensions;
    // Modal tessellation dialog of an element, given the absolute sizes of its world box.
    std::function<bool(wxWindow& parent, COrvaneDoc& doc, CComposant& element,
                       const std::array<double, 3>& tailles)>
        tesselation;
    // Modal transformation-list dialog of a component; true on OK.
    std::function<bool(wxWindow& parent, COrvaneDoc& doc, CComposant& composant)> transformations;
    // Modal document-materials dialog.
    std::function<void(wxWindow& parent, COrvaneDoc& doc)> materiaux;
};

// The installed dialogs (empty hooks until a library installs them).
DialoguesComposant& DialoguesDuComposant();
