// The construction bar's pages without their windows: boxes, cylinders (cones, portions),
// prisms and spheres spanned by picked control points, and detectors placed on them. Each page
// keeps its values and active input group, takes the selected points into that group, and
// previews (the document's preview component) or builds its object for good under the current
// component, aligned with the working frame and where the points were picked.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "construction/PlacementComposant.h"
#include "foundation/CDPoint.h"
#include "model/VArbreModele.h"

class COrvaneDoc;
class CComposant;
class CListPointControle;

// What the pages need of the main frame.
class VCadreConstruction {
public:
    virtual ~VCadreConstruction() = default;
    // Pane 0 of the status bar (left-aligned style 0x100000), repainted.
    virtual void TexteEtat(const std::string& texte) = 0;
    // A message box with an OK button.
    virtual void Message(const std::string& texte) = 0;
    // The model tree (may be null).
    virtual VArbreModele* Arbre() = 0;
    // Selects the item in the model tree (which makes its component current).
    virtual void SelectionnerItem(ElementArbre item) = 0;
    // Expands the item of a component in the model tree.
    virtual void DevelopperItem(CComposant* composant) = 0;
    // Aligns the working frame with the model direction axe through the axis bar and switches
    // it on; false when there is no axis bar.
    virtual bool ProposerRepere(const CDPoint& axe) = 0;
};

// The document, its control points and the frame; a page does nothing without all three.
struct ContexteConstruction {
    COrvaneDoc* document = nullptr;
    CListPointControle* liste = nullptr;
    VCadreConstruction* cadre = nullptr;
    bool Valide() const { return document && liste && cadre; }
    RotationTravail Rotation() const;
};

// Common steps of the shape pages.
class CPageConstruction {
public:
    virtual ~CPageConstruction() = default;
    virtual bool LirePoints(const ContexteConstruction& c) = 0;
    virtual bool Construire(const ContexteConstruction& c, bool apercu) = 0;
    virtual void Reinitialiser(const ContexteConstruction& c) = 0;
    // A typed value for control id (a value that is not a finite number is ignored); false when
    // the id is not the page's.
    bool Saisir(const ContexteConstruction& c, int id, double valeur);
    // The active group that a click into control id chooses (0 elsewhere).
    virtual int GroupeDuControle(int id) const = 0;
    // Whether a click into the group reads points at once.
    virtual bool LitAuClic() const { return true; }
    int groupe = 1;

protected:
    // The value that control id edits; null when it is not the page's.
    virtual double* Champ(int id) = 0;
    // What a typed value changes besides its field, before and after it is stored.
    virtual void AvantSaisie(const ContexteConstruction&, int, double) {}
    virtual void ApresSaisie(int) {}

    // The object of a build or preview: the preview component or a new component, with the
    // records undoing the placement of the node that will hold it, then the working-frame
    // rotation. n: where the records of the object's own placement go.
    struct Objet {
        CComposant* objet = nullptr;
        std::unique_ptr<CComposant> nouveau;  // when building
        CComposant* noeud = nullptr;
        int n = 0;
    };
    // A refusal: the text in a message box when building, in the status bar when previewing;
    // the preview flag cleared. Always false.
    static bool Refuser(const ContexteConstruction& c, const std::string& texte, bool apercu);
    static void TexteRepos(const ContexteConstruction& c);
    // Steps 4 to 7 of every shape page; false (refused and reported) when no node would hold the
    // object or a record above cannot be undone.
    static bool Preparer(const ContexteConstruction& c, int kind, bool apercu, Objet& o);
    // The preview component shown in the frame of its node.
    static void MontrerApercu(const ContexteConstruction& c, Objet& o);
    // Inserts the new component for good under the current component, selects it and records
    // the undo entry; false when the hierarchy refuses it (reported, nothing changed).
    static bool Inserer(const ContexteConstruction& c, std::unique_ptr<CComposant> objet);
    // Inserer, then the page back to its starting values and the idle text.
    bool Finir(const ContexteConstruction& c, std::unique_ptr<CComposant> objet);
    static void ViderApercu(const ContexteConstruction& c);
    // The refusal of a wall thickness outside 1e-6 .. haut.
    static bool RefuserEpaisseur(const ContexteConstruction& c, double haut);
    // The two first selected points (false when fewer are selected), and the third when asked.
    static bool PointsSelectionnes(const ContexteConstruction& c, CDPoint& P, CDPoint& Q,
                                   CDPoint* S = nullptr);
};

// Box (kind 257): two points span it, two more give the wall.
class CPageBoite : public CPageConstruction {
public:
    CDPoint centre;
    double lx = 0, ly = 0, lz = 0;
    double epaisseur = 0;
    CDPoint coin1, coin2;

    bool LirePoints(const ContexteConstruction& c) override;
    bool Construire(const ContexteConstruction& c, bool apercu) override;
    void Reinitialiser(const ContexteConstruction& c) override;
    int GroupeDuControle(int id) const override;

private:
    double* Champ(int id) override;
    void ApresSaisie(int id) override;
};

// Cylinder along an axis of the working frame (513 + k), its portion (1281 + k) or a cone
// (769 + k): two points the axis, two a radius, two a second radius, two the wall.
class CPageCylindre : public CPageConstruction {
public:
    CDPoint centre;
    CDPoint axe{0, 0, 1};
    double hauteur = 0, epaisseur = 0, rayon1 = 0, rayon2 = 0;
    double angle1 = 0, angle2 = 360;
    CDPoint point1, point2;
    bool anglesActifs = true;  // the angle edits are enabled (equal radii)

    CPageCylindre() { InitialiserValeurs(); }
    void InitialiserValeurs();
    bool LirePoints(const ContexteConstruction& c) override;
    bool Construire(const ContexteConstruction& c, bool apercu) override;
    void Reinitialiser(const ContexteConstruction& c) override;
    int GroupeDuControle(int id) const override;
    bool LitAuClic() const override { return false; }
    // The spin control of an angle (6465, 6466) moved by delta degrees.
    void DeplacerAngle(int id, int delta);

private:
    double* Champ(int id) override;
    void AvantSaisie(const ContexteConstruction& c, int id, double valeur) override;
};

// Sphere (1025): the first point the centre, the distance to the second the radius; two more
// points the wall.
class CPageSphere : public CPageConstruction {
public:
    CDPoint centre;
    double rayon = 0, epaisseur = 0;
    CDPoint point1, point2;

    bool LirePoints(const ContexteConstruction& c) override;
    bool Construire(const ContexteConstruction& c, bool apercu) override;
    void Reinitialiser(const ContexteConstruction& c) override;
    int GroupeDuControle(int id) const override;

private:
    double* Champ(int id) override;
};

// Triangular prism along an axis of the working frame (1537 + k): two points the extrusion,
// three the triangle, two the wall.
class CPagePrisme : public CPageConstruction {
public:
    CDPoint direction{0, 0, 1};
    std::array<CDPoint, 3> coins{};  // working-frame coordinates
    double longueur = 0, epaisseur = 0;
    CDPoint extrusion1, extrusion2;
    std::array<CDPoint, 3> triangle{};  // as picked

    bool LirePoints(const ContexteConstruction& c) override;
    bool Construire(const ContexteConstruction& c, bool apercu) override;
    void Reinitialiser(const ContexteConstruction& c) override;
    int GroupeDuControle(int id) const override;

private:
    double* Champ(int id) override;
};

// Detectors (0x100001), one per selected point; count: the number shown.
class CPageDetecteurs {
public:
    int compte = 0;
    bool LirePoints(const ContexteConstruction& c);
    bool Construire(const ContexteConstruction& c, bool apercu);
};

// The axis index k of a unit direction (0, 1, 2), -1 when it is oblique.
int AxeDeDirection(const CDPoint& d);
