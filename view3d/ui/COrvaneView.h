// One view pane: an OpenGL canvas with a legacy (compatibility) context, of one of four kinds:
// the fixed orthographic panes looking along X, Y and Z (301 to 303) and the free pane (304).
// The panes of one CGroupeVues share their display lists with the top-left pane's context, so a
// mesh compiled in one pane is drawn by all four.
//
// On GTK a context can only be made once the canvas is shown and realised: it is created on the
// first paint (or the first operation that draws), never in the constructor.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <wx/glcanvas.h>
#include <wx/timer.h>

#include "foundation/CDPoint.h"
#include "foundation/CMatrice.h"
#include "model/VArbreModele.h"
#include "view3d/ProjectionVue.h"

class CBitmapFont;
class CPosition;
class VHoteVues;
struct CrochetsPointsControle;
class wxImage;
class CComposant;
class CEtatVue;
class CGroupeVues;
struct ParametresDessin;

class COrvaneView : public wxGLCanvas {
public:
    // A pane of the group (null: a pane on its own, which is its own top-left pane).
    explicit COrvaneView(wxWindow* parent, CGroupeVues* groupe = nullptr, int32_t typeVue = kVue3D);
    ~COrvaneView() override;

    // The document's view state the pane draws (null: the pane shows its background colour).
    void SetEtatVue(CEtatVue* etat) { m_pDoc = etat; }
    CEtatVue* GetEtatVue() const { return m_pDoc; }
    CGroupeVues* GetGroupe() const { return m_pGroupe; }

    // Makes the pane's context current, creating it (shared with the top-left pane's lists) and
    // its fixed state on first use; false while the canvas is not shown.
    bool ActiverContexte();
    // The pane's context, null until created.
    wxGLContext* GetContexte() const { return m_pContexte; }

    // Viewport and projection for a client size (nothing without a model).
    void AjusterVue(int cx, int cy);
    // The orthographic volume of the pane kind for half extents in model units, and its lights.
    void DefinirProjection(double demiLargeur, double demiHauteur);
    void InitialiserLumieres();

    // Draws the scene into the back buffer of the current context: noirEtBlanc draws on white
    // in black; variante 1 for image copy and printing (lists not shared).
    void DessinerScene(bool noirEtBlanc, short variante);
    // The screen render.
    void DessinerScene() { DessinerScene(false, 0); }
    void DessinerFondDegrade(float r, float g, float b);

    // Paints the pane now: scene or frozen picture, then the buffers are swapped (unless
    // echanger is false: the picture stays in the back buffer). False when the pane does not
    // draw (hidden in the single-pane layout, suspended, no context).
    bool Dessiner(bool echanger = true);
    // A document update: 0 redraw later, 1 re-project and redraw later, 3 re-project and draw now.
    void OnUpdate(COrvaneView* emetteur, int indice);

    // Pushes one model-view matrix per level from the node down to the component of the tree
    // item, each with that level's placement (m_nNiveauPile counts them); false when not found.
    bool EmpilerTransformations(CComposant* noeud, ElementArbre item, bool apercu);
    // The document's preview of a primitive being sized, half-transparent, in its parent's frame.
    void DessinerApercu(CComposant* apercu, ParametresDessin* p, short variante);

    // --- Result and construction overlays (model coordinates, the scene's matrices) -----------
    void DessinerResultatsSecteurs();
    void DessinerTrajectoires();
    void DessinerPointsRadioprotection();
    void DessinerContoursRadioprotection();
    void DessinerPlanCoupe(ParametresDessin* p);
    void DessinerSolideChevauchement(ParametresDessin* p, short variante);
    void DessinerAxesLocaux();
    void DessinerRepereTravail();
    void DessinerApercuTransformation();

    // --- Annotations ---------------------------------------------------------------------------
    void DessinerGrille(bool noirEtBlanc);
    void DessinerRegle();
    void DessinerTriedre(short variante);
    void DessinerCadrePanneau(short variante);
    void DessinerRectangle();
    void DessinerCercleRotation();
    void DessinerSurbrillance();
    void DessinerEtiquetteDose();

    // --- Image copy and printing ---------------------------------------------------------------
    // The pane rendered off screen at the size of the copy settings, read back top row first
    // (RGB). False with a message when the pane is empty or the size cannot be rendered, false
    // without one when no context could be made.
    bool RendreImage(bool impression, wxImage& image);
    // Command 32809: the picture on the clipboard as an image.
    void OnCopierImage();
    // Commands 57607/57608 (dialog or not) and 57609: the picture on one page.
    void OnImprimer(bool dialogue);
    void OnApercuImpression();
    void DepilerTransformations();
    // The world position of the component of the tree item, written into the current point.
    void PositionComposant(CComposant* noeud, ElementArbre item, const CMatrice& parent);
    // Window coordinates (x, y, depth) to model coordinates, and back, with the current matrices.
    void DeProjeter(double* x, double* y, double* z) const;
    void Projeter(const CDPoint& p, double* fenetre) const;

    // --- Picking and projection (COrvaneViewSelection.cpp) --------------------------------------
    // A pick runs at the next paint, with the context current: the mouse handlers set
    // m_bSelectionEnAttente (and m_bSelectionPointsSeuls for a single click) and redraw.
    // Name of the nearest hit of the component's edge render in a 4 x 4 region at (x, y); -1
    // when nothing is hit.
    int SelectionnerPoint(int x, int y, CComposant* composant);
    // The pick of the scene centred on (x, y): a click (the rectangle from m_ptRectDebut to
    // m_ptCourant under 4 pixels both ways) gives one name, a rectangle every negative name;
    // nothing hit gives the single name 0. *proche gets the nearest component of a click that
    // found a negative name.
    std::vector<int>& SelectionnerRectangle(std::vector<int>& resultat, int x, int y, int* proche,
                                            int echelle);
    // Runs the pending pick and applies it.
    void TraiterSelection();
    // A double-click or rectangle pick; a single-click pick. False when nothing was taken.
    bool SelectionnerObjets(const std::vector<int>& noms, bool ctrl, bool shift);
    bool PointerSurface(int nom, int proche, bool ctrl, bool shift);
    // The model point under the window position (client pixels, y down) and, when asked, the
    // viewing direction through it (not normalised); false when only the far plane is there.
    bool PointSousCurseur(int x, int y, CDPoint* point, CDPoint* direction);
    // Window coordinates of a model point, each within the 32-bit integer range.
    void Projeter(double x, double y, double z, double* wx, double* wy, double* wz) const;
    // After the free pane's rotation centre moved: its offset follows, so the picture stays.
    void DeplacerVue();
    // The component alone, under the names of its edges (cylinders and the like: 1 for the
    // contour, 0 for the body).
    void DessinerSelectionComposant(CComposant* composant);
    // The component whose identifier is the name, below the node, and its world reference
    // point (a detector's position); null when none.
    CComposant* ChercherComposant(CComposant* noeud, int nom, const CMatrice& parent,
                                  CDPoint& point);
    // The description of one track point.
    std::string TexteTrace(int particule, int generation, const CPosition& point) const;

    // --- Mouse and keyboard (COrvaneViewSouris.cpp) -------------------------------------------
    void MettreAJourCurseur();
    // A fixed-pane drag: the selected component follows the mouse; the pane's centre is grabbed.
    void GlisserSelection(int x, int y);
    void GlisserVue(int x, int y);
    // Tool states a test may read.
    int EtatGauche() const { return m_nEtatBoutonGauche; }
    bool ZoomMilieu() const { return m_bZoomMilieu; }
    // The single-click delay (0.4 x the desktop's double-click time).
    static int DelaiClic();
    static constexpr int kMinuterieClic = 0x10111, kMinuterieCentre = 0x11111;
    bool MinuterieActive(int id) const;

    // --- View commands (COrvaneViewCommandes.cpp) ----------------------------------------------
    void OnRenduTraits();
    void OnInverserVue();
    void OnBoitesEnglobantes();
    void OnSpheresEnglobantes();
    void OnAfficherSelectionSeule();
    void OnIsolerSelection();
    void CentrerSurSelection();
    void OnSurlignerSelection();
    void OnOutilRegle();
    void OnOutilZoomFenetre();
    // Viewport and projection for the client size, then the pane drawn now.
    void RedessinerMaintenant();

    // Background colour when no document is attached, components in 0..1.
    float fondRouge = 0.0f;
    float fondVert = 0.0f;
    float fondBleu = 0.3f;

    int NombreImages() const { return nombreImages; }
    // For the group: the pane goes on alone; the pane keeps the shared context it is given.
    void DetacherGroupe() { m_pGroupe = nullptr; }
    void AdopterContexte(std::unique_ptr<wxGLContext> contexte);
    // The pane's own frozen picture (RGB, bottom row first), its size and capture number.
    const std::vector<unsigned char>& ImageEcran() const { return m_imageEcran; }
    uint32_t NumeroImageEcran() const { return m_nNumeroImage; }

    int32_t m_nTypeVue = kVue3D;
    bool m_bInverse = false;
    bool m_bSpheresEnglobantes = false;
    bool m_bBoitesEnglobantes = false;
    int32_t m_bRenduTraits = 0;
    bool m_bSelectionEnAttente = false;
    bool m_bSelectionPointsSeuls = false;
    int32_t m_nNiveauPile = 0;
    int32_t m_nRayonEnEvidence = -1;
    // Mouse state of the tools (window pixels, y from the top): the ruler from m_ptClic to
    // m_ptCourant, the rectangles from m_ptRectDebut to m_ptCourant.
    wxPoint m_ptClic, m_ptCourant, m_ptRectDebut;
    bool m_bMesure = false, m_bRectangleZoom = false, m_bRectangleSelection = false;
    bool m_bBoutonGaucheCapture = false;  // the left button is captured by a tool
    int32_t m_nEtatBoutonGauche = 0;
    double m_dAngleRotation = 0.0;
    CDPoint m_vAxeRotation{0, 0, 1};
    std::array<double, 24> m_pCoordonneesEcran{};
    bool m_bCercleRotation = false;
    // The pane's fonts: caption, axis letters, component name, dose label, ruler length.
    std::unique_ptr<CBitmapFont> m_pPoliceLegende, m_pPoliceAxes, m_pPoliceNom, m_pPoliceDose,
        m_pPoliceMesure;

private:
    // In the four-pane layout, a press of any button makes this pane the active one.
    void ActiverVolet();
    void OnLButtonDown(wxMouseEvent& e);
    void OnLButtonUp(wxMouseEvent& e);
    void OnLButtonDblClk(wxMouseEvent& e);
    void OnMouseMove(wxMouseEvent& e);
    void OnMouseWheel(wxMouseEvent& e);
    void OnMButtonDown(wxMouseEvent& e);
    void OnMButtonUp(wxMouseEvent& e);
    void OnRButtonDown(wxMouseEvent& e);
    void OnRButtonUp(wxMouseEvent& e);
    void OnRButtonDblClk(wxMouseEvent& e);
    void OnKeyDown(wxKeyEvent& e);
    void OnKeyUp(wxKeyEvent& e);
    void OnTimer(wxTimerEvent& e);
    void LierSouris();
    VHoteVues* Hote() const;
    CrochetsPointsControle* Crochets() const;
    int Outil() const;
    void SetOutil(int outil);
    void MettreAJourToutes(int indice);
    bool ModeleOk() const { return m_pDoc && m_pDoc->modelePresent; }
    // Runs the pending pick against this render and draws the result.
    void ExecuterSelection(const wxSize& t);
    int RenduSelection(std::vector<uint32_t>& tampon, int x, int y, int rw, int rh);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    bool InitialiserEtat();
    void CreerPolices();
    void LibererGL();
    bool Actif() const;
    void DessinerImageFigee();
    void CapturerImage();
    bool Empiler(CComposant* noeud, ElementArbre item);
    // Projection and model-view pushed for drawing in window pixels (y up from the bottom).
    void DebutPixels(double proche = -1, double loin = 1);
    void FinPixels();
    // A cone from the current origin along +Z turned onto the unit direction.
    void DessinerFleche(const CDPoint& base, const CDPoint& direction, double rayon,
                        double longueur);
    void DessinerTroisAxes(double longueur, double alpha, double k);
    // Status-bar pane i of the frame holding the pane (null: none).
    class CMyStatusBar* BarreEtat() const;

    CEtatVue* m_pDoc = nullptr;
    CGroupeVues* m_pGroupe = nullptr;
    std::unique_ptr<wxGLContext>
        m_contextePropre;  // null for the top-left pane (the group owns it)
    wxGLContext* m_pContexte = nullptr;
    bool m_bEtatInitialise = false;
    std::vector<unsigned char> m_imageEcran;
    int m_nLargeurImage = 0, m_nHauteurImage = 0;
    uint32_t m_nNumeroImage = 0;
    int nombreImages = 0;

    bool m_bClicEnAttente = false;
    bool m_bZoomMilieu = false;
    wxPoint m_ptDernier, m_ptPrecedent, m_ptPanLibre;
    int32_t m_vBoule[3] = {0, 0, 0};
    wxTimer m_minuterieClic, m_minuterieCentre;
    CComposant* m_pSelectionComposant = nullptr;  // the component of a pick render of one component
    int m_nOutilLocal = 400;                      // the mouse tool of a pane without a host
};
