// What the panes' mouse, keyboard and view commands ask of the window that holds them (the main
// frame implements it; a pane without a host picks and moves its camera only), and the hook
// through which the panes hand construction picks to the control points.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/gdicmn.h>

#include "foundation/CDPoint.h"

class CComposant;
class COrvaneView;

// The control points' side of a pick. The point-tool library fills these once it is built;
// every empty one means "not taken" (false, or nothing drawn), so the pick goes on with the
// components, rays and tracks.
//   compter(P, S)                        the numbers of control points and construction segments
//                                        (their picking names are -1 - i and -1 - P - i)
//   traiterSelectionVue(noms, ctrl, shift)  a double-click or rectangle pick of negative names
//   traiterClicVue(nom)                  a single click on a negative name
//   pointerComposant(k, c, P1, P2)       the end points of feature k of the component c picked
//                                        by its edge render; false when k names none
//   selectionnerSegmentClic(P1, P2, ctrl, shift)  the click lies on that edge
//   pointerVue(P1, P2)                   the same while the point-selection page is current
//   choixSelectionPoint()                that page's current choice (-1: none)
//   ajouterPoint(H), ajouterDepuisClic(point, normal)   a picked surface point
//   positionPoint(i, p)                  the position of control point i
//   tirerRayon(depart, direction, c, point, normale)  the first surface of component c met by
//                                        the ray (a CAD solid's mesh is freed afterwards only
//                                        when it lives in its cache file); false: none, and the
//                                        normal is estimated from the depth around the cursor
//   dessiner(), dessinerSelection()      the control points in the scene, and alone for a
//                                        rectangle pick (names as above)
//   touche(code)                         Enter (13), Escape (27), Backspace (8) or Delete (127)
//                                        in construction mode; true when handled
struct CrochetsPointsControle {
    std::function<void(int& points, int& segments)> compter;
    std::function<bool(const std::vector<int>& noms, bool ctrl, bool shift)> traiterSelectionVue;
    std::function<bool(int nom)> traiterClicVue;
    std::function<bool(int k, CComposant* c, CDPoint& p1, CDPoint& p2)> pointerComposant;
    std::function<bool(const CDPoint& p1, const CDPoint& p2, bool ctrl, bool shift)>
        selectionnerSegmentClic;
    std::function<bool(const CDPoint& p1, const CDPoint& p2)> pointerVue;
    std::function<int()> choixSelectionPoint;
    std::function<void(const CDPoint& point)> ajouterPoint;
    std::function<bool(int i, CDPoint& point)> positionPoint;
    std::function<bool(const CDPoint& depart, const CDPoint& direction, CComposant* c,
                       CDPoint& point, CDPoint& normale)>
        tirerRayon;
    std::function<void(const CDPoint& point, const CDPoint& normale)> ajouterDepuisClic;
    std::function<void()> dessiner;
    std::function<void()> dessinerSelection;
    std::function<bool(int code)> touche;
};

class VHoteVues {
public:
    virtual ~VHoteVues() = default;

    // The document's mouse tool (400 to 412) and the cursor it shows.
    virtual int OutilSouris() const = 0;
    virtual void SetOutilSouris(int outil) = 0;
    // A component picked in a pane becomes the selection and its tree item is selected
    // (command 33002) without re-centring the views.
    virtual void SelectionnerComposantVue(CComposant* composant) = 0;
    // The selection moved by the world vector (with its undo entry), then its position fields
    // refilled (command 32802).
    virtual bool DeplacerSelection(const CDPoint& deplacement) = 0;
    virtual bool PositionnerCamera(CComposant* composant, int typeVue) = 0;
    // Point-construction mode, the point-tool mode (above 0: a tool), the axis bar shown.
    virtual bool ModeConstruction() const = 0;
    virtual int ModeOutilPoints() const = 0;
    virtual bool BarreAxesVisible() const = 0;
    // A fixed pane was used: the grid command becomes available.
    virtual void GrillePossible() = 0;
    virtual void Aide() = 0;
    // The pane's context menu (129) at the screen point.
    virtual void MenuContextuel(const wxPoint& ecran) = 0;
    // A message box (the track report; message 34867 with an exclamation icon).
    virtual void Message(const std::string& texte, bool exclamation) = 0;
    // The frame's highlight flag and its 4369 timer, cleared after the delay.
    virtual void Surligner(int millisecondes) = 0;
    // The text of the material of a track point (empty when unknown).
    virtual std::string NomMateriau(int numero) const = 0;
    virtual int MateriauDefaut() const = 0;
    // The world box the views centre on for the component: its diagonal and its middle.
    virtual bool CentreComposant(CComposant* composant, CDPoint& taille, CDPoint& centre) = 0;
    // The world boxes of the model computed and kept (montrer), or forgotten.
    virtual void BoitesEnglobantes(bool montrer) = 0;
    // The display modes changed: the model is marked modified when the tree has a selection.
    virtual void AffichageModifie() = 0;
    // A key of construction mode that the control points did not take: Enter (13) validates
    // the shown point-tool bars in turn (creation 6404, construction 6432, transformation
    // 6490), Escape (27), Backspace (8) and Delete (127) deselect every control point.
    virtual bool ToucheConstruction(int code) = 0;
};
