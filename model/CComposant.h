#pragma once
// The node of the model tree. One class stands for every node: the solid primitives (box,
// plate, cylinder, cone, sphere, cylinder portion, triangular prism), CAD solids held as a
// kernel shape with a triangle mesh, point detectors, and the three group levels element <
// region < structure. The kind code says which fields mean something. A structure holds
// regions (and structures), a region holds elements, an element holds one solid primitive with
// the void primitives cut from it, or one CAD solid, or a set of detectors.
//
// Placement: a component's world matrix is the identity composed (this := this x M(record))
// with its ancestors' transformation lists, root first, then with its own list, each in order;
// a point of the component is transformed by its own last record first. A detector is placed
// by its position x, y, z alone and has no records.
//
// Lengths are millimetres, angles degrees, densities g/cm3.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cad/CFormeNoyau.h"
#include "foundation/CDPoint.h"
#include "foundation/CFormeCAO.h"
#include "foundation/CMatrice.h"
#include "foundation/CTransformation.h"
#include "model/VArbreModele.h"

class CArchive;
class CComposant;
class CListeMateriaux;
struct ParametresDessin;
class TopoDS_Shape;

// The identifier of a component within the running program: the key of its picking name in the
// views. 0 = none. Every value held is counted in a program-wide register, so that a new
// identifier is never one that a live component holds, even after the counter has been set
// back to 1. Copies that keep identifiers (undo store) hold the same value as their source.
class CIdentifiantComposant {
public:
    CIdentifiantComposant() = default;
    CIdentifiantComposant(const CIdentifiantComposant&) = delete;
    ~CIdentifiantComposant();
    CIdentifiantComposant& operator=(const CIdentifiantComposant& o) { return *this = o.valeur_; }
    CIdentifiantComposant& operator=(int32_t valeur);
    operator int32_t() const { return valeur_; }
    int32_t Valeur() const { return valeur_; }

    // Takes the counter's value, skipping every value a live component holds (and 0 and the
    // negatives after a wrap), then advances the counter. Thread-safe.
    void Nouveau();
    // Sets the program-wide counter back to 1.
    static void ReinitialiserCompteur();
    // How many live holders the value has (tests, checks).
    static int NombreDetenteurs(int32_t valeur);

private:
    int32_t valeur_ = 0;
};

// An import reader's state while it builds groups: the component it fills and the absolute
// transformation list of what it is reading.
struct CContexteImportGroupe {
    CComposant* courant = nullptr;
    std::vector<CTransformation> transformations;
};

// The mesh step for three lengths: max((|a| + |b| + |c|) / 10, s / 2), s the smallest
// non-zero length; 10 when all three are 0.
double CalculerPasMaillage(double a, double b, double c);
// Volume (mm3) of a kernel shape from its volume properties over the whole shape.
double CalculerVolume(const TopoDS_Shape& forme);
// CComposant::AnalyserElement on every element of the subtree (not searched below an element).
void AnalyserElements(CComposant* c);

class CComposant {
public:
    // Kind codes. Below Groupe: leaves; above: groups, ordered element < region < structure.
    static constexpr int32_t Boite = 257;
    static constexpr int32_t Plan = 258;
    static constexpr int32_t CylindreX = 513, CylindreY = 514, CylindreZ = 515;
    static constexpr int32_t ConeX = 769, ConeY = 770, ConeZ = 771;
    static constexpr int32_t Sphere = 1025;
    static constexpr int32_t PortionCylindreX = 1281, PortionCylindreY = 1282,
                             PortionCylindreZ = 1283;
    static constexpr int32_t PrismeX = 1537, PrismeY = 1538, PrismeZ = 1539;
    static constexpr int32_t SolideCAO = 1792;
    static constexpr int32_t Detecteur = 0x100001;
    static constexpr int32_t Groupe = 0x10000000;
    static constexpr int32_t Element = 0x10000001;
    static constexpr int32_t Region = 0x10000002;
    static constexpr int32_t Structure = 0x10000003;

    // Display modes; Mixte is a group's summary when its children differ or it is empty.
    static constexpr int32_t AffichagePlein = 201;
    static constexpr int32_t AffichageContours = 202;
    static constexpr int32_t AffichageCache = 203;
    static constexpr int32_t AffichageMixte = 204;

    // Mesh states.
    static constexpr int32_t MaillageEnCache = 0;    // in its cache file, not in memory
    static constexpr int32_t MaillageARefaire = 1;   // to rebuild
    static constexpr int32_t MaillageConstruit = 2;  // built, in memory
    static constexpr int32_t MaillageEchoue = 3;     // building failed

    // Simple placement codes.
    static constexpr int32_t PlacementTX = 257, PlacementTY = 258, PlacementTZ = 259;
    static constexpr int32_t PlacementRZ = 260, PlacementRX = 261, PlacementRY = 262;

    // --- Fields, in the order of the record -------------------------------------------------
    CComposant* parent = nullptr;      // the group holding this one; null for the root
    ElementArbre itemArbre = nullptr;  // item in the model-tree control; null when not shown
    std::string nom;
    std::string commentaire;  // a detector's may hold a part "MATERIAU : ..."
    int32_t type = 0;
    CIdentifiantComposant identifiant;
    double x = 0, y = 0, z = 0;  // detector: position in the parent's frame
    double dim1 = 0, dim2 = 0, dim3 = 0, dim4 = 0;
    std::vector<CDPoint> coinsPrisme;        // prism triangle, across the extrusion axis
    std::vector<CDPoint> triangleInterieur;  // inner triangle of a hollow prism
    double epaisseur = 0;                    // wall thickness (plate thickness of a plane)
    CDPoint decalage;                        // reference point from the local origin
    int32_t materiau = -1;                   // material number: -1 none, 0 void
    double densite = 0;
    int32_t couleur = 0xFFFFFF;  // red in the low byte, then green, then blue
    int32_t couleurPrecedente = 0xFFFFFF;
    double rouge = 1, vert = 1, bleu = 1;
    double rougeClair = 1, vertClair = 1, bleuClair = 1;
    int32_t modeAffichage = AffichagePlein;
    int32_t nbDivisions1 = 8, nbDivisions2 = 16;
    // Placement records, applied in list order. Edit through the operations below.
    std::vector<std::unique_ptr<CTransformation>> transformations;
    // Children in order; each child's parent is this component. Edit through InsererEnfant and
    // SupprimerEnfant.
    std::vector<std::unique_ptr<CComposant>> enfants;
    CMatrice matrice;                     // cumulative world matrix (MettreAJourMatrices)
    std::unique_ptr<CFormeCAO> formeCAO;  // CAD solid's mesh, or an element's merged mesh
    int32_t indexEnfantPrincipal = -1;    // element: the child carrying its solid; -1 none
    CFormeNoyau forme;
    bool formeValide = false;
    double deflexion = -1.0;  // meshing deflection; -1 automatic
    int32_t etatMaillage = MaillageARefaire;
    double centreConversion[3] = {0, 0, 0};
    CDPoint boiteMin, boiteMax;    // world axis-aligned box
    CDPoint sphereMin, sphereMax;  // bounding sphere shown by the views: centre -/+ (0, 0, r)
    double opacite = 1.0;          // 1.0 opaque, 0.35 transparent
    double volume = 0;             // mm3
    std::vector<double> poidsImportance;
    std::vector<double> echantillonsImportance;
    bool selectionMCDirect = false;
    bool selectionMCInverse = false;
    int32_t indexVolumeSensible = -1;
    int64_t marqueRayon = -1;
    bool lireDefauts = false;

    // --- Construction, copy, clearing ---------------------------------------------------------
    // A component of the kind; lireDefauts == 1 takes the colour and display mode from the
    // settings ("couleur", "affichage"). An empty name gives the kind's default name. A CAD solid
    // gets an empty CAD-solid record.
    CComposant(int32_t kind, int lireDefauts, const std::string& nom);
    // A CAD solid meshed from the shape (the shape itself is not kept), with a new identifier.
    explicit CComposant(const TopoDS_Shape& shape);
    CComposant(const CComposant&) = delete;
    virtual ~CComposant();
    // A copy of the other component and its subtree, with new identifiers.
    CComposant& operator=(const CComposant& autre);

    // Copies this component and its subtree into the target (cleared first); false when the
    // target is null or this component itself.
    bool Copier(CComposant* cible, bool garderIdentifiants);
    // The leaf part of the copy; false for a group.
    bool CopierFeuille(CComposant* cible, bool garderIdentifiants);
    // Gives the target copies of this group's children; false for a leaf.
    bool CopierEnfants(CComposant* cible, bool garderIdentifiants);
    // Resets the component: no children, no records, kind 0, zero dimensions and colours.
    // The name, notes, shape, deflection, volume, matrix and importance lists stay.
    void Vider();
    // Estimated memory of the subtree in bytes.
    unsigned GetTailleMemoire() const;

    // The kind's default name: the language text numbered like its insert command, followed by
    // the axis letter for kinds with an axis.
    static std::string NomParDefaut(int32_t kind);
    // Gives this component a new identifier (a component drawn for the first time).
    void NouvelIdentifiant() { identifiant.Nouveau(); }

    // --- Primitives (the component must already have a parent, whose colour it takes) ---------
    void DefinirBoite(double lx, double ly, double lz, double epaisseur, double opacite);
    void DefinirPlan(double lx, double ly, double epaisseur, double opacite);
    void DefinirCylindre(double hauteur, double rayon, double epaisseur, int32_t kind,
                         double opacite);
    void DefinirCone(double hauteur, double rayon1, double rayon2, double epaisseur, int32_t kind,
                     double opacite);
    void DefinirPortionCylindre(double hauteur, double rayon, double angleDebut, double angleFin,
                                double epaisseur, int32_t kind, double opacite);
    void DefinirSphere(double rayon, double epaisseur, double opacite);
    void DefinirTriangle(double longueur, const CDPoint& p0, const CDPoint& p1, const CDPoint& p2,
                         double epaisseur, int32_t kind, double opacite);

    // --- Kinds ----------------------------------------------------------------------------------
    static bool EstGroupe(int32_t kind) { return kind > Groupe; }
    static bool EstCylindre(int32_t kind) { return kind >= CylindreX && kind <= CylindreZ; }
    static bool EstCone(int32_t kind) { return kind >= ConeX && kind <= ConeZ; }
    static bool EstPortionCylindre(int32_t kind) {
        return kind >= PortionCylindreX && kind <= PortionCylindreZ;
    }
    static bool EstPrisme(int32_t kind) { return kind >= PrismeX && kind <= PrismeZ; }
    bool EstGroupe() const { return EstGroupe(type); }
    bool EstFeuille() const { return !EstGroupe(type); }
    bool EstDetecteur() const { return type == Detecteur; }
    bool EstSolideCAO() const { return type == SolideCAO; }
    int NbEnfants() const { return static_cast<int>(enfants.size()); }
    int NbTransformations() const { return static_cast<int>(transformations.size()); }
    CComposant* GetEnfant(int i) const {
        return i >= 0 && i < NbEnfants() ? enfants[static_cast<size_t>(i)].get() : nullptr;
    }

    // --- Tree structure -----------------------------------------------------------------------
    // Puts the new component x at the right level, called on the component where the user wants
    // it: into this group, or beside this component in its parent; creates the missing region
    // and element. x is taken (moved out) when it is inserted. Answers the first group created,
    // else x; null, with nothing changed and x left with the caller, when the hierarchy refuses
    // it. With simuler, nothing changes but x's display mode, and the answer is the group that
    // would receive x (or its new wrapping group) at the first level. itemSortie receives x's
    // item in the tree control (which may be null).
    CComposant* AjouterComposant(std::unique_ptr<CComposant>& x, CComposant* frereSuivi,
                                 CComposant* premierGroupeCree, ElementArbre& itemSortie,
                                 VArbreModele* arbre, bool simuler);
    // Inserts the child at index 0 .. NbEnfants() (taken, its parent set, this group's mesh
    // marked for rebuilding); another index leaves the child with the caller. Answers the child
    // inserted or null.
    CComposant* InsererEnfant(int index, std::unique_ptr<CComposant>& enfant);
    // Deletes a child and its subtree, with their items and mesh cache files; this group's mesh
    // is marked for rebuilding. The control may be null (no items to delete). 0 when the child is
    // null or not a child of this group, else 1.
    int SupprimerEnfant(CComposant* enfant, VArbreModele* arbre);
    // Removes, depth first, every group without children; false when this group became empty
    // (it is then removed from its parent, unless it is the root). A leaf answers true.
    bool SupprimerGroupesVides(VArbreModele* arbre);
    // 0-based index among the parent's children; 0 without parent or when not found.
    int GetIndexDansParent() const;

    // --- Model-tree control ---------------------------------------------------------------------
    // Inserts the item of this component (and of its subtree, for a group) under the parent item
    // after the item to follow (see VArbreModele::InsererElement); answers the item.
    ElementArbre InsererDansArbre(VArbreModele* arbre, ElementArbre parentItem,
                                  ElementArbre precedent);
    // Selects this component's item in the main frame's control; false without a frame, control
    // or item.
    bool SelectionnerDansArbre();
    // NormaliserNom, then the name becomes the item's text.
    void ActualiserNomArbre(VArbreModele* arbre);
    // Image index of a kind in the control's image list.
    static int IndexImage(int32_t kind);

    // --- Searches and counts --------------------------------------------------------------------
    // The leaf nearest to (px, py, pz) under the matrix of this component's parent; a leaf
    // strictly nearer than distance becomes the answer (distance, itemSortie and trouve are
    // then set); otherwise the best so far is answered.
    CComposant* RechercherPlusProche(double px, double py, double pz, const CMatrice& matriceParent,
                                     double& distance, ElementArbre& itemSortie,
                                     CComposant* meilleur, bool& trouve);
    // Elements of the subtree named exactly so (not searched below).
    std::vector<CComposant*> RechercherElementsParNom(const std::string& texte);
    // Components of the subtree named exactly so (a match is not searched below).
    std::vector<CComposant*> RechercherParNom(const std::string& texte);
    // Adds the number of detectors of the subtree.
    void ListerDetecteurs(int& compteur) const;
    // Adds the subtree's components by level, this one included.
    void Compter(int& structures, int& regions, int& elements, int& feuilles) const;
    int CompterElements() const;
    // "R1 -> E1 -> Box 2": the names of the ancestors below the root and this one's, with its
    // 1-based position unless sansIndex; "" for the root.
    std::string GetChemin(bool sansIndex) const;
    // Whether the world boxes overlap (touching boxes do not).
    bool BoitesSeRecouvrent(const CComposant& autre) const;
    // Centres the active view on this component; false without frame, document or view.
    bool ZoomerSur();

    // --- Names ----------------------------------------------------------------------------------
    // A name empty or made of blanks, tabs and newlines becomes the default name.
    void NommerParDefaut();
    // Default names, the void label for voids, and removal of the "_IDF_" suffix words of
    // group names, over the subtree.
    void NormaliserNom();
    // Removes repeated words: mode 0 the earlier, mode 1 the later of two equal words.
    void SupprimerMotsEnDouble(int mode);
    // A detector's notes lose everything before "MATERIAU : ".
    void RetirerTexteMateriau();
    static void SupprimerBlancsExtremes(std::string& texte);

    // --- Hollow primitives ----------------------------------------------------------------------
    // Inner triangle at distance t inside every side of coinsPrisme. A wall of the inscribed
    // circle's radius or more leaves no cavity: the prism is full and the inner triangle empty
    // (the rule every consumer follows: volume, classification, shapes, drawing, rays).
    void CalculerTriangleInterieur(double t);
    // Radius of the circle inscribed in coinsPrisme (2 x area / perimeter); 0 without a triangle.
    double RayonInscritPrisme() const;
    // Writes the dimensions of this hollow primitive's cavity into the target.
    void CalculerCavite(CComposant& cible) const;
    // This hollow primitive becomes its own cavity, a void; dimensions never become negative.
    void ConvertirEnCavite();

    // --- Placement ------------------------------------------------------------------------------
    // Inserts a copy of the record at the index (0 = head); -1 and nothing when the index is
    // outside 0 .. NbTransformations(); else the index.
    int InsererTransformation(int index, const CTransformation& t);
    void SupprimerTransformation(int index);
    // The target gets a copy of matrice and, unless this is a detector (false), copies of the
    // records with only the parameters their kind uses.
    bool CopierTransformations(CComposant* cible) const;
    // The parent's full cumulative matrix composed with this component's first n records
    // (n = -1: all).
    void GetMatriceCumulee(CMatrice& sortie, int n) const;
    // Recomputes the world matrix of every leaf of the subtree and of its parent.
    void MettreAJourMatrices();
    // Sets one coordinate of the simple placement (codes PlacementTX .. PlacementRY).
    void SetTransformationSimple(double valeur, int32_t code);
    // Reads the simple placement (any output may be null); false when the list is not in
    // simple form (outputs then partly filled).
    bool GetPlacementSimple(double* tx, double* ty, double* tz, double* rz, double* rx,
                            double* ry) const;
    void SetPosition(double px, double py, double pz);
    void AccederPosition(double& px, double& py, double& pz, bool ecrire);
    // Replaces the list by at most a translation and a rotation; a list holding a reflection,
    // point symmetry or scaling is left unchanged, with the subtree.
    void SimplifierTransformations(bool recursif);
    // Every primitive's position becomes a first translation.
    void ConvertirPositionEnTranslation();
    // Every element of the subtree must rebuild its mesh.
    void InvaliderMaillages();
    // Creates a group of the level (Region, Element, or 0) for an import reader; answers it
    // (null when none is made).
    CComposant* CreerGroupeImporte(CContexteImportGroupe& contexte, int32_t niveau,
                                   const std::string& nomGroupe);
    // Rewrites an absolute list into one relative to this component's world placement.
    void TransformationsRelatives(std::vector<CTransformation>& liste) const;

    // --- Colours and display mode -------------------------------------------------------------
    void SetModeAffichage(int32_t mode);
    // A leaf's mode; a group's common mode, AffichageMixte when they differ or it is empty.
    int32_t GetModeAffichage() const;
    // A leaf keeps its old colour in couleurPrecedente; a group passes the colour on.
    void SetCouleur(int32_t c);
    // A leaf's colour; a group's main child's, else the children's common one, -2 when they differ.
    int32_t GetCouleur() const;
    // Derives the six colour components from couleur.
    void CalculerCouleurs();

    // A palette of packed colours by material number, the opacity of the subtree.
    void SetCouleurMateriau(int32_t numero, int32_t c);
    // Colours the children of every element of the subtree from the palette by material number:
    // a void child white, a child without palette entry (no material) keeps its colour.
    void AppliquerCouleursMateriaux(const std::vector<int32_t>& palette);
    // A group takes its children's common display mode (AffichageMixte when they differ).
    void ActualiserModeAffichage();
    // Opacity 1.0 with the opaque flag, else 0.35, over the subtree.
    void SetTransparent(bool opaque);

    // --- Materials and densities (material numbers of CListeMateriaux) --------------------------
    // A leaf's material; a group's summary: -1 none (detector, empty group, a child without
    // material), -2 the children differ. An element answers through its main child.
    int32_t GetMateriau() const;
    // A leaf's density; a group's: -1 none, -2 the children differ (children without density are
    // ignored). An element with two children or more answers through its main child (the first
    // child while it has none).
    double GetDensite() const;
    // The colour of the first primitive or CAD solid of the subtree of that material.
    bool GetCouleurMateriau(int32_t numero, int32_t& c) const;
    // Whether a leaf of the subtree that is not a detector has that material.
    bool ContientMateriau(int32_t numero) const;
    // Material of the subtree; a leaf that turns solid or void becomes its element's main child
    // and its siblings voids (their densities kept), and the element's mesh must be rebuilt.
    void SetMateriau(int32_t m);
    // Density of the subtree; an element's goes to its main child, a main child's to its element.
    void SetDensite(double d);
    // After a load: every leaf of material above 0 gets a material of the list that has its
    // number and density (within 0.01). A leaf whose material's density differs gets a variant of
    // the same composition at its own density (reused when the list has one, else added, named
    // after the material with "_" and the counter, which grows by one); a leaf whose number the
    // list lacks takes the first material of its density, or keeps its number when there is
    // none. Every change is reported in one message; true when nothing had to change.
    bool ReconcilierMateriaux(CListeMateriaux& liste, int& compteur);
    // Gives groups the material and density of their children; answers the component whose
    // values the group took (a leaf answers itself).
    CComposant* PropagerMateriaux();
    // Whether every element of the subtree has exactly one solid child (the single solid child
    // with a density becomes the main child); false with a message naming the first element that
    // has not, and its ancestors.
    bool VerifierElements();
    // Every material number m other than -1 of the subtree becomes table[m]; numbers the table
    // does not cover are left as they are.
    void RenumeroterMateriaux(const std::vector<int32_t>& table);
    void RemplacerMateriau(int32_t ancien, int32_t nouveau);

    // --- Elements -------------------------------------------------------------------------------
    // Decides an element's main child (the one solid primitive that its voids are cut from);
    // -1 when there is none or when this is not an element. An element without exactly one solid
    // is marked failed (its children keep their materials) and the status bar says so.
    int AnalyserElement();

    // --- Shapes ---------------------------------------------------------------------------------
    // Kernel work on shapes (primitive builds, placements) runs in the OpenMP critical section
    // named vostrel_formes, which the Monte Carlo grid building takes around its own kernel calls.
    // Critical sections do not nest: never call these operations while holding it.
    //
    // The component's solid: a primitive from its kind and dimensions, a CAD solid sewn from its
    // mesh (kept in forme), an element's Boolean solid; null for other kinds. With place, moved by
    // the component's own records (scalings included, so that it matches its world matrix) and by
    // its position x, y, z.
    CFormeNoyau ConstruireForme(bool placer);
    // The element's main solid with every void child cut away, into forme (formeValide). Without
    // silencieux the progress shows in pane 0 of the status bar. A cut that cannot be made leaves
    // a note in the comments of the element and of the child (a new build replaces the old notes);
    // when no solid is left the element is marked failed and reported, its children unchanged.
    void ConstruireFormeElement(bool silencieux);
    // Rebuilds the element's solid and meshes it into its CAD-solid record; false (element marked
    // failed, children unchanged, reported) when the solid or its mesh fails.
    bool ConstruireMaillageElement();
    // The element's solid in its own frame, its outside outward.
    CFormeNoyau FormeElementOrientee();
    // The same moved by the element's world matrix.
    CFormeNoyau ConstruireFormePlacee();
    // Appends (element, placed solid) for every element of the subtree that has a solid.
    void CollecterFormesElements(std::vector<std::pair<CComposant*, TopoDS_Shape>>& liste);
    // Sets the identifier counter back to 1 and releases the display lists of the subtree's
    // CAD-solid records (a view's GL context is going away). Defined in the windows library.
    void InvaliderAffichage();

    // --- Records of the model file, clipboard and component database ------------------------
    // Format version of every record written.
    static constexpr int32_t VersionArchive = 0x1030640;
    // Stores (storing archive, version VersionArchive) or loads (version of the data, above
    // 0x1030500) this component and its subtree, into a freshly made component. With progression
    // the status-bar progress advances one step per record. A short or damaged archive, or a shape
    // block that cannot be read, throws ArchiveErreur; a mesh whose cache file cannot be read
    // fails a store the same way. After a failed load the partial tree is the caller's to discard.
    void Serialize(CArchive& ar, int32_t version, bool progression = false);
    // The leaf part of the record (position, appearance, dimensions, CAD-solid data, offset).
    void SerializeFeuille(CArchive& ar, int32_t version);
    // Readers of the older layouts; each reads nothing for a version outside its range.
    void LireV1(CArchive& ar, int32_t version);  // below 0x1000101
    void LireV2(CArchive& ar, int32_t version);  // 0x1000101 .. 0x101FFFF
    void LireV3(CArchive& ar, int32_t version);  // 0x1020000 .. 0x1020300
    void LireV4(CArchive& ar, int32_t version);  // above 0x1020300, up to 0x1030500
    // Loads a tree of any version with its layout's reader, then turns the primitives' positions
    // into first translations where that layout placed them by position.
    void LireArbre(CArchive& ar, int32_t version, bool progression = false);
    // One solid record of the converter's reply into this CAD solid: its mesh, volume, centre,
    // extent and box, material 1 at 2.7 g/cm3, the colour, and the name "Step %d" (format 1) or
    // "Iges %d". A short or damaged record throws ArchiveErreur.
    void LireFichierConverti(CArchive& ar, int32_t couleur, int format);

    // --- Drawing into the current OpenGL context (defined in the windows library) --------------
    // listeMode 1: a context that does not share the panes' display lists; surligner 1: an
    // ancestor already highlights the subtree; passe 1 fills, 2 outlines (hidden-line render).
    void DessinerArbre(ParametresDessin* p, int surligner, short listeMode);
    void DessinerArbreTraits(ParametresDessin* p, int surligner, int passe, short listeMode);
    void DessinerComposant(ParametresDessin* p, int surligner, short listeMode);
    void DessinerElementParEnfants(ParametresDessin* p, int surligner, short listeMode);
    void AppliquerTransformationsGL() const;
    void AppliquerCouleurGL(ParametresDessin* p, int surligner) const;
    static void DessinerMarqueur(double r, double g, double b, double demiLongueur,
                                 bool sansCouleur, bool passeSelection);
    void DessinerBoite(ParametresDessin* p);
    void DessinerPlan(ParametresDessin* p);
    void DessinerCylindre(ParametresDessin* p);
    void DessinerCone(ParametresDessin* p);
    void DessinerSphere(ParametresDessin* p);
    void DessinerPortionCylindre(ParametresDessin* p);
    void DessinerTriangle(ParametresDessin* p);
    void DessinerDetecteur(ParametresDessin* p);
    void DessinerBoiteTraits(ParametresDessin* p, int passe);
    void DessinerPlanTraits(ParametresDessin* p, int passe);
    void DessinerCylindreTraits(ParametresDessin* p, int passe);
    void DessinerConeTraits(ParametresDessin* p, int passe);
    void DessinerPortionCylindreTraits(ParametresDessin* p, int passe);
    void DessinerTriangleTraits(ParametresDessin* p, int passe);
    void DessinerBoitesGroupes(ParametresDessin* p);
    // CAD solids and element meshes, from display lists backed by the mesh's cache file.
    void DessinerFormeCAO(ParametresDessin* p, short listeMode);
    void DessinerFormeCAOTraits(ParametresDessin* p, short listeMode);
    void DessinerElementMaillage(ParametresDessin* p, int surligner, short listeMode);
    void DessinerElementMaillageTraits(ParametresDessin* p, int surligner, int passe,
                                       short listeMode);
    void DessinerListesElement(ParametresDessin* p, short listeMode, int indexPrincipal);
    void DessinerListesElementTraits(ParametresDessin* p, short listeMode);
    // Edges under names of their own, for the point tools' pick (GeometrieDessin.h lists them).
    void DessinerAretesBoite();
    void DessinerAretesTriangle();
    void DessinerAretesMaillage(double echelle);
    // Bounding spheres held in sphereMin / sphereMax.
    void DessinerSpheresGroupes();
    void DessinerSphereEnglobante();

private:
    void LireDefautsRegistre();
    void ComposerTransformations(CMatrice& m) const;
    bool EstFormeSimple() const;
    void MarquerParent();
    void CompterFeuilles(int& nCAO, int& nDet, int& nPrim) const;
    void MettreAJourMatrices(const CMatrice& cumuleeParent);
    void ReconcilierMateriaux(CListeMateriaux& liste, int& compteur,
                              std::vector<std::string>& rapport);
    void NoterEchec(const std::string& note);
};
