// The construction workspace of the point tools: control points, segments (a line through two
// control points) and faces (a plane through three), the user's selection of them, and a second
// set of the same items for the live previews of the point-tool pages. Points are never removed
// (a deleted point only stops being shown), so the indices held by segments, faces and the point
// selection stay valid; the segment and face selections are kept in descending order so that the
// selected items are deleted from the first entry on without shifting one still to be deleted.
//
// The document owns one list; nothing of it is saved, copied or undone. The geometry and the
// selection rules are here; the drawing, the picking and the status-bar texts that need the
// frame are in app/ui/CListPointControleVue.cpp, the characteristic points and edges of the
// components in CListPointControleComposants.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/CDPoint.h"
#include "foundation/Vecteur.h"

class CComposant;

struct CPointControle {
    CDPoint position;     // model millimetres, world frame
    bool apercu = false;  // a preview item: drawn yellow, never picked
    bool montre = false;  // drawn with its marker and pickable
};

struct CSegmentControle {
    int32_t debut = 0, fin = 0;  // point indices
    bool pourSelection = false;  // made by a click on a component edge; goes when deselected
};

struct CFaceControle {
    int32_t a = 0, b = 0, c = 0;  // point indices
};

// The point-tool bars, as the list refreshes them after a selection change. Each bar registers
// itself with the document's list when it is bound to the document; a bar not registered is
// simply not refreshed.
class VBarrePoints {
public:
    virtual ~VBarrePoints() = default;
    virtual bool Deployee() const = 0;  // the bar is expanded
    virtual void ActualiserPage() = 0;
};
class VBarreCreationPoints : public VBarrePoints {
public:
    // Enter: the current page acts for good.
    virtual void Valider() = 0;
    virtual void AfficherEtatSelection() = 0;
    // Kind of the selection page: 0 points, 1 lines, 2 planes, -1 none.
    virtual int TypeSelection() const = 0;
    // The space page's check box 6419 (component edges taken as segments).
    virtual bool AretesCommeSegments() const = 0;
};
class VBarreAxesPoints {
public:
    virtual ~VBarreAxesPoints() = default;
    virtual bool Deployee() const = 0;
    virtual bool AxeEnDefinition() const = 0;  // one axis waits for the selection
    virtual void LireValeurs(bool depuisSelection) = 0;
};

struct BarresPoints {
    VBarreAxesPoints* axes = nullptr;
    VBarreCreationPoints* creation = nullptr;
    VBarrePoints* construction = nullptr;
    VBarrePoints* transformation = nullptr;
};

class CListPointControle {
public:
    // Points closer than this on every coordinate are one point.
    static constexpr double kTolerance = 1e-6;
    // Stored segments and faces grow by this share of their size on each side, about their
    // midpoint or centroid, so that their ends stay apart from the points they were made from.
    static constexpr double kAllongement = 0.00985421;

    CListPointControle() = default;
    virtual ~CListPointControle();

    // Every list, selection, preview and counter emptied, memory released, etendue 0.
    void Vider();

    // --- Adding (false: refused, nothing added) ----------------------------------------------------
    // A point; with apercu a preview point. Merges with an existing point (which is then shown);
    // refuses a coordinate that is not finite.
    bool AjouterPoint(const CDPoint& p, bool apercu = false);
    // A segment a-b stored 1.970842 % longer about its midpoint; refuses a = b.
    bool AjouterSegment(const CDPoint& a, const CDPoint& b, bool apercu = false);
    // A face through a, b, c grown about its centroid; refuses equal or aligned corners.
    bool AjouterFace(const CDPoint& a, const CDPoint& b, const CDPoint& c, bool apercu = false);
    // First point equal to p within 1e-6 on every coordinate, -1 when none.
    int32_t ChercherPoint(const CDPoint& p) const;

    // --- Selection by click -----------------------------------------------------------------------
    // No key replaces the selection, Shift toggles, Control alone adds; mode is the document's
    // point-tool mode (limits per construction page). False / -1 on refusal.
    bool SelectionnerPoint(int i, int mode, bool ctrl, bool shift);
    // The index the clicked segment has after the selection change (segments made for the
    // selection may have been deleted below it), -1 on refusal.
    int32_t SelectionnerSegment(int j, int mode, bool ctrl, bool shift);
    bool SelectionnerFace(int k, int mode, bool ctrl, bool shift);

    // 0: points, segments and faces; 1 points; 2 segments; 3 faces. Refreshes the creation bar's
    // selection text in every case.
    void Deselectionner(int quoi);
    // Empties the segment selection, deleting the segments made for the selection.
    void DeselectionnerSegments();
    void ViderSelectionPoints();
    bool RetirerPointSelection(int pos);
    bool RetirerSegmentSelection(int pos);
    bool RetirerFaceSelection(int pos);

    // --- Deletion of selected items ---------------------------------------------------------------
    // Point i leaves the selection (first occurrence) and is no longer shown.
    bool DeselectionnerPoint(int i);
    // The segment of entry pos is deleted (retirer: through RetirerSegmentSelection).
    bool DeselectionnerSegment(int pos, bool retirer);
    bool DeselectionnerFace(int pos);
    // Every selected face, segment and point deleted (position 0 repeatedly).
    void SupprimerSelection();

    // Empties the three preview lists and releases their memory.
    void NettoyerSelections();

    int32_t PositionSelectionPoint(int i) const;
    int32_t PositionSelectionSegment(int j) const;
    // The last entry of the point selection that names a point, else the origin.
    CDPoint DernierPointSelectionne() const;

    // --- Texts -------------------------------------------------------------------------------------
    // "P1P2 = %.3f mm" for two selected points, "OP1 = %.3f mm" for one, else empty.
    std::string TexteDistance() const;
    // The text of status pane 0 for the selection (labels from the language file); empty when
    // nothing is selected.
    std::string TexteInfosSelection() const;
    // Both texts to the frame's status bar (panes 0 and 3); defined with the windows.
    void AfficherInfosSelection();

    // Refreshes the registered bars after a selection change (mode: the point-tool mode;
    // repereActif: the document's working frame is on).
    void ActualiserBarres(int mode, bool repereActif);
    BarresPoints barres;  // not owned

    // --- Geometry (model millimetres) ------------------------------------------------------------
    // Foot of p on line ab; false when a and b coincide.
    static bool ProjeterSurDroite(const CDPoint& p, const CDPoint& a, const CDPoint& b,
                                  CDPoint& resultat);
    // Foot of p on the plane abc (its corners must not be aligned).
    static CDPoint ProjeterSurPlan(const CDPoint& p, const CDPoint& a, const CDPoint& b,
                                   const CDPoint& c);
    // Meeting point of line ab with the plane through p0 normal to n; false (resultat untouched)
    // for a = b, a line parallel to the plane or a null resultat.
    static bool IntersectionDroitePlan(CDPoint* resultat, const CDPoint& a, const CDPoint& b,
                                       const CDPoint& p0, const Vecteur& n);
    // The point of line ab on the coplanar line cd; false for parallel lines or a degenerate line.
    static bool IntersectionDroites(const CDPoint& a, const CDPoint& b, const CDPoint& c,
                                    const CDPoint& d, CDPoint& resultat);
    // Two further points of the plane through p normal to n.
    static void PointsDuPlan(const CDPoint& p, const Vecteur& n, CDPoint& q1, CDPoint& q2);

    // --- Characteristic points and edges of components (world frame) ----------------------------
    bool AjouterPointsBoite(CComposant* boite, bool apercu);
    bool AjouterPointsPlan(CComposant* plan, bool apercu);
    bool AjouterPointsCylindre(CComposant* cylindre, bool apercu);
    bool AjouterPointsPortionCylindre(CComposant* portion, bool apercu);
    bool AjouterPointsCone(CComposant* cone, bool apercu);
    bool AjouterPointsSphere(CComposant* sphere, bool apercu);
    bool AjouterPointsPrisme(CComposant* prisme, bool apercu);
    bool AjouterPointDetecteur(CComposant* detecteur, bool apercu);
    // Mesh vertices of a CAD solid or element by the selection-page kind: 0 or 2 points, 1 the
    // segments of the edge polylines, other kinds nothing.
    bool AjouterPointsMaillage(CComposant* composant, int type, bool apercu);
    // The points of any kind of component (the mesh by kind type); false for a group or region.
    bool AjouterPointsComposant(CComposant* composant, int type, bool apercu);
    // The two world ends of the edge the view drew under the name arete; false for a curved
    // primitive (whose characteristic points are added instead) and for unknown numbers.
    bool PointerComposant(int arete, CDPoint& p1, CDPoint& p2, CComposant* composant);
    static bool AreteBoite(CComposant* boite, int arete, CDPoint& p1, CDPoint& p2);
    static bool AretePrisme(CComposant* prisme, int arete, CDPoint& p1, CDPoint& p2);
    static bool AreteMaillage(CComposant* composant, int arete, CDPoint& p1, CDPoint& p2);

    // --- Clicks and picks, without the windows (the view-facing operations below gather what they
    // need of the frame and the view and call these) ----------------------------------------------
    // Picking names: point i is -1 - i, segment j -1 - nP - j, face k -1 - nP - nS - k.
    struct ElementNomme {
        int quoi = 0;  // 0 nothing, 1 point, 2 segment, 3 face
        int index = -1;
    };
    ElementNomme DecoderNom(int nom) const;
    // The point a picked item stands for: a point itself, a segment's midpoint, a face's centroid.
    bool PointReference(const ElementNomme& e, CDPoint& p) const;
    // Selects one named item as a click does; pique gets the point the item offers. False when
    // the selection is refused or the name names nothing.
    bool SelectionnerNom(int nom, int mode, bool ctrl, bool shift, CDPoint& pique);
    // Selects the items of a rubber-band pick: the given keys until one item is selected, then
    // Control. Every name is matched to its item first, so that segments deleted by the first
    // selection do not shift the later names. pique becomes the mean of the reference points of
    // the names that stand for an item (unchanged when none does; trouve then false).
    bool SelectionnerListeNoms(const std::vector<int>& noms, int mode, bool ctrl, bool shift,
                               CDPoint& pique, bool& trouve);
    // A click near a component edge a-b, in window positions (x, y) of a, b and the click.
    // aretesCommeSegments: the space page's check box 6419. False when an item is refused.
    bool SelectionnerAreteFenetre(const CDPoint& a, const CDPoint& b, const CDPoint& ecranA,
                                  const CDPoint& ecranB, const CDPoint& clic, int mode,
                                  bool aretesCommeSegments, bool ctrl, bool shift);
    // A click on a control item (negative name) with the selection-page kind typeSelection (mode
    // 4), the view's rotation centre and the model point under the cursor (asked for only for
    // segments and faces). L gets the point the views should turn about. False when L stays the
    // centre within 1e-6.
    bool ClicNom(int nom, int mode, int typeSelection, const CDPoint& centre,
                 const std::function<bool(CDPoint&)>& pointSousCurseur, CDPoint& L);
    // What a click on a component surface adds in mode 4, by selection-page kind: 0 the point, 1
    // the normal line, 2 the tangent plane.
    void AjouterDepuisClicType(const CDPoint& p, const Vecteur& n, int typeSelection);

    // --- The views (defined with the windows, app/ui/CListPointControleVue.cpp) -------------------
    // Draws every item into the current pane (echelle: mm per pixel); in the picking pass
    // (modeSelection) previews are left out and names loaded.
    void Dessiner(double echelle, bool modeSelection);
    // The red marks of the selected points, in window pixels of the pane's client rectangle.
    void DessinerSelection(int gauche, int haut, int droite, int bas);
    bool TraiterSelectionVue(const std::vector<int>& noms, bool ctrl, bool shift);
    bool SelectionnerNoms(const std::vector<int>& noms, bool ctrl, bool shift);
    bool TraiterClicVue(int nom);
    bool SelectionnerSegmentClic(const CDPoint& a, const CDPoint& b, bool ctrl, bool shift);
    void AjouterDepuisClic(const CDPoint& p, const Vecteur& n);
    // Window coordinates of p with the current matrices and viewport, clamped to int32.
    static void ProjeterEcran(const CDPoint& p, int& x, int& y, int& z);

    // --- Data ----------------------------------------------------------------------------------------
    int32_t nbPoints = 0;
    int32_t nbSegments = 0;
    int32_t nbFaces = 0;
    std::vector<CPointControle> points;
    std::vector<CSegmentControle> segments;
    std::vector<CFaceControle> faces;
    std::vector<CPointControle> pointsApercu;
    std::vector<CSegmentControle> segmentsApercu;  // indices into pointsApercu
    std::vector<CFaceControle> facesApercu;        // indices into pointsApercu
    std::vector<int32_t> selectionPoints;          // in selection order
    std::vector<int32_t> selectionSegments;        // descending
    std::vector<int32_t> selectionFaces;           // descending
    int32_t nbPointsSelectionnes = 0;
    int32_t nbSegmentsSelectionnes = 0;
    int32_t nbFacesSelectionnees = 0;
    double etendue = 0.0;  // largest absolute coordinate of a point added by AjouterPoint

private:
    // Segments erased while a rubber-band pick is being selected, in order.
    std::vector<int> journalEffaces_;
    bool journalActif_ = false;

    int32_t TrouverOuAjouterCache(const CDPoint& p);
    void ViderSelection();
    void EffacerSegment(int j);
    void DessinerPoint(const CPointControle& p, int nom, double echelle, bool modeSelection);
    void DessinerSegment(double echelle, int j, bool apercu, bool selectionne,
                         bool selectionEnAttente);
    void DessinerFace(double echelle, int k, bool apercu, bool selectionne);
    void AjouterSelectionPoint(int i, int mode);
    void AjouterSelectionSegment(int j, int mode);
    bool AjouterSelectionFace(int k, int mode);
    void MettreAJourCompteurs();
    void AfficherEtatSelectionCreation();
};
