#pragma once
// The document's view state that the panes read and write: the model they draw, the camera of
// the fixed and the free panes, the display settings and the frozen picture shown while a long
// operation holds the model. The document owns one; every pane of the document points at it.
//
// Colours are packed byte triples, red in the low byte. Lengths in millimetres.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CDPoint.h"
#include "foundation/CPositionTab.h"
#include "foundation/CQuadrilatere.h"

class CComposant;
class CListPointControle;

// The rays and faces of a sector post-processing: one line per ray from the detector to its end
// point in the ray's colour (red, green, blue, a fourth byte unread), named by the complement
// of its number; the faces blended with their own alpha; the mapping box's outline.
struct AffichageSecteurs {
    bool vu = false;
    CDPoint detecteur;
    std::vector<CDPoint> extremites;
    std::vector<int32_t> numeros;
    std::vector<std::array<uint8_t, 4>> couleurs;
    std::vector<CQuadrilatere> faces;
    // The mapping box's outline (white, stippled) while its map is shown.
    bool boiteVue = false;
    CDPoint centreBoite;
    double tailleBoite[3] = {0, 0, 0};
};

// The recorded Monte Carlo tracks: per track the particle code (entier1, PDG), the generation
// (entier2, 1 for a primary) and the successive points.
struct AffichageTraces {
    bool vues = false;
    bool pointsVus = false;
    std::vector<CPositionTab> traces;
};

// The radiation-protection study's point sets (five lists) and contours (four lists of
// polylines).
struct AffichageRadioprotection {
    bool vu = false;
    std::array<std::vector<CDPoint>, 5> points;
    std::array<std::vector<std::vector<CDPoint>>, 4> contours;
    void Vider() {
        for (auto& l : points) l.clear();
        for (auto& l : contours) l.clear();
    }
};

// The points of the transformation palette's pages that the preview shows, and whether the
// palette exists and is expanded.
struct PointsTransformation {
    bool paletteDeployee = false;
    CDPoint p1, p2;                           // translation: from P1 to P2
    CDPoint pointAxe, directionAxe{0, 0, 1};  // rotation: axis point and direction
    double angle = 0;                         // rotation angle, degrees
    CDPoint centre;                           // point symmetry
    CDPoint n1, n2, pointPlan;                // reflection: normal from N1 to N2, plane point
};

class CEtatVue {
public:
    static constexpr double kZoomMin = 1e-7;
    static constexpr double kZoomMax = 2e20;

    bool modelePresent = false;
    CComposant* racine = nullptr;                // not owned
    CComposant* composantSelectionne = nullptr;  // not owned
    bool dessinSuspendu = false;                 // an old-format model is being handed over

    double zoom = 1.0;                // model units per pixel, within [kZoomMin, kZoomMax]
    double rayonProfondeur = 1000.0;  // depth radius of the view volume
    CDPoint centreRotation;           // of the free pane
    CDPoint centreRotationPrecedent;
    CDPoint centreVuesFixes;
    CDPoint decalageVueLibre;  // the free pane's window: horizontally on y, vertically on -x
    std::array<double, 16> orientation{1, 0, 0, 0, 0, 1, 0, 0,
                                       0, 0, 1, 0, 0, 0, 0, 1};  // column-major
    bool reinitialiserOrientation = true;
    CDPoint pointCourant;            // the picked point: the next rotation centre
    bool demandeRecentrage = false;  // a pick asks the free pane to turn about pointCourant

    // Control points: their display extent (largest absolute coordinate) raises the depth radius.
    bool pointsControlePresents = false;
    double etenduePointsControle = 0.0;

    int32_t couleurFond = 0;
    bool fondDegrade = true;
    bool axesPrincipauxVus = true, axesSecondairesVus = false;
    int32_t couleurAxesPrincipaux = 0xFFFFFF, couleurAxesSecondaires = 0x7F7F7F;
    bool axesLocauxVus = true;
    bool surbrillance = false;
    bool unSeulMateriau = false;
    int32_t materiauAffiche = -1;

    bool planCoupeActif = false, planCoupeVu = false;
    double planCoupe[4] = {0, 0, 1, 0};
    bool rayonUniqueVu = false;
    CDPoint rayonDebut, rayonFin;
    // The preview of a primitive being sized (the document's, not owned): drawn half-transparent
    // in the frame of its parent link while apercuVu is set.
    CComposant* apercu = nullptr;
    bool apercuVu = false;

    // --- Result displays ------------------------------------------------------------------------
    AffichageSecteurs secteurs;
    bool dialogueSecteursOuvert = false;  // the sector post-processing dialog is open
    AffichageTraces traces;
    AffichageRadioprotection radioprotection;
    // The dose label of the dose-list dialog: the component chosen in its list and its text.
    bool etiquetteDoseVue = false;
    CComposant* composantEtiquette = nullptr;  // not owned
    std::string texteEtiquette;

    // The solid common to two overlapping components, drawn half-transparent in orange over the
    // model while chevauchementVu is set. The state shares it with whoever set it.
    void DefinirSolideChevauchement(std::shared_ptr<CComposant> solide);
    void EffacerSolideChevauchement();
    const std::shared_ptr<CComposant>& SolideChevauchement() const { return solideChevauchement_; }
    bool chevauchementVu = false;

    // --- Annotations ----------------------------------------------------------------------------
    bool grilleActive = false;
    int32_t couleurGrille = 0x505050;
    float facteurGrille = 1.0f;
    bool axesLocauxEvanescents = false;
    int32_t etatZoomFenetre = 0;  // 0 off, 1 armed, 2 dragging
    int32_t etatRegle = 0;        // 0 off, 1 armed, 2 dragging

    // --- Construction aids ----------------------------------------------------------------------
    int32_t typePalette = 0;  // 10 to 13: the transformation palette's pages
    bool apercuTransformation = false;
    PointsTransformation pointsTransformation;
    bool repereTravailVu = false;
    std::array<CDPoint, 2> axesRepere;  // the working frame's two rotations: axis, angle (deg)
    std::array<double, 2> anglesRepere{0, 0};
    CListPointControle* pointsControle = nullptr;  // the document's, not owned
    // Fills the world boxes of the model for a component whose box is still empty (the
    // document's centring of a component); may be empty.
    std::function<void(CComposant*)> remplirBoite;

    std::string cheminModele;  // the document's path; empty for a model without one (an import)
    std::string version = "3.4.4.0";

    // --- Frozen picture -------------------------------------------------------------------------
    // A long operation that is about to hold the model asks for a capture and redraws every pane:
    // each pane then draws the scene and keeps its own picture. FigerImages makes the panes show
    // their pictures from then on: a pane without a picture of this capture (or of another size)
    // shows its background only, never a missing or stale picture and never the model in use.
    // LibererImages returns to live drawing.
    void DemanderCapture() {
        ++numeroCapture;
        demandeCapture = true;
    }
    void FigerImages() {
        demandeCapture = false;
        imageFigee = true;
    }
    void LibererImages() {
        demandeCapture = false;
        imageFigee = false;
    }
    bool demandeCapture = false;
    bool imageFigee = false;
    uint32_t numeroCapture = 0;

    // The zoom kept within its bounds.
    void SetZoom(double z);

private:
    std::shared_ptr<CComposant> solideChevauchement_;
};
