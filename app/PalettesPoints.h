// The four point-tool palettes as the frame drives them: which are expanded, the document's
// tool mode that expanding and collapsing a palette set, and the working-mode switch between
// the dialog bars (index 0) and the palettes (index 1). At most one of the three tool palettes
// (creation, construction, transformation) is expanded; the axis palette is independent.
// The palettes' pages, which do the geometry, are behind VPagesPoints.
#pragma once

class COrvaneDoc;

enum PalettePoints {
    PALETTE_AXES = 0,
    PALETTE_CREATION = 1,
    PALETTE_CONSTRUCTION = 2,
    PALETTE_TRANSFORMATION = 3
};

// Tool modes: 1-4 creation (coordinates, definition, space, selection), 5-9 construction (box,
// cylinder, sphere, prism, detector), 10-13 transformation (translation, rotation, symmetry,
// reflection); 0 no point tool.
constexpr int PREMIER_MODE_OUTIL[4] = {0, 1, 5, 10};
constexpr int DERNIER_MODE_OUTIL[4] = {0, 4, 9, 13};

// What the construction tools' palettes do for the frame.
class VPagesPoints {
public:
    virtual ~VPagesPoints() = default;
    // Index of the palette's current page (0 for its first tool).
    virtual int Page(int palette) const = 0;
    // The palette shows its new state (expand button "<" or ">", heavy or light font) and, when
    // expanded, refreshes its page (the axis palette its values, the creation palette its
    // selection state).
    virtual void Montrer(int palette, bool deployee) = 0;
    // Validates the step of the active tool of that mode; true when the page reported success.
    virtual bool Valider(int mode) = 0;
    // The active page back to its initial state.
    virtual void Reinitialiser(int mode) = 0;
    // Reverses the active transformation and previews it again (translation, rotation, reflection).
    virtual void Inverser(int mode) = 0;
    // The axis palette's local frame switched on or off; its axes back to the global ones.
    virtual void BasculerRepere(bool local) = 0;
    virtual void ReinitialiserAxes() = 0;
    // Entering point mode: the palettes bound to the document's model as it is now.
    virtual void LierDocument() {}
    // The model is about to be replaced: nothing of the old tree is kept (the copy target).
    virtual void OublierModele() {}
};

class CPalettesPoints {
public:
    CPalettesPoints(COrvaneDoc& document, VPagesPoints& pages) : doc(document), pages(pages) {}

    bool Deployee(int palette) const { return palette >= 0 && palette < 4 && deployees[palette]; }
    // Expands or collapses a palette. Expanding a tool palette collapses the other two and
    // activates the tool of its current page; collapsing the palette of the active tool ends it
    // (the construction palette's preview is emptied).
    void Basculer(int palette);
    // The working-mode combo: index 0 ends the point tools and empties the preview; index 1
    // leaves exactly one tool palette expanded (the creation palette when none was) and
    // activates its tool.
    void ChoisirMode(int index);
    // The palette of a tool mode, -1 for 0 or a mode out of range.
    static int PaletteDuMode(int mode);

private:
    void ViderApercu();

    COrvaneDoc& doc;
    VPagesPoints& pages;
    bool deployees[4] = {false, false, false, false};
};
