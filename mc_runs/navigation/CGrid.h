#pragma once
// Navigation grid of the Monte Carlo transport: a hierarchy of uniform grids over the model's
// elements, and the next-boundary search along a particle's direction.
//
// The root grid covers the model's world box. A cell lists the elements whose surface touches it
// (CEntreeCellule) and, for elements in triangle mode, the element's world triangles that touch
// it (separating-axis triangle/box test of Akenine-Möller). A cell that lists too many triangles
// is replaced by a finer uniform grid of its own (down to level 6) within a 400 MiB estimate.
// Elements with curved primitives may stay in exact mode: they are listed alone in every cell
// their world box overlaps (cells widened by 5 %) and a ray is intersected with the exact shapes
// through CTireRayon. A CAD solid is a mesh in either mode, so its element is always triangles.
//
// The search walks the cells along the ray with a 3D digital differential analyser
// (Amanatides-Woo), tests every triangle and every exact element at most once per search (query
// stamps), keeps the nearest leaving and the nearest entering hit at 1e-6 mm or beyond, and
// decides between them by the parity of the leaving element's crossings along the whole ray.
// Crossings of one element at the same distance (within 1e-9 mm) and on the same side count once,
// so a ray through an edge or a vertex shared by several triangles does not flip the parity; a hit
// alone at its distance and outside its triangle (within the test's tolerance beyond an edge: a
// ray along a face passing the edge of the next) does not count.
//
// A node keeps its cells, entries and triangle references in flat arrays (4 bytes an empty cell,
// 16 a used one, 12 an entry, 4 a reference), so that what the grid holds stays within the
// memory estimate that steers the subdivision.
//
// Sub-grids are filled from their parent cell's triangle lists (world triangles already), so the
// build writes no cache file; it reads the cache files of CAD-solid meshes that live there. The
// model's own records (meshes, octrees) are never changed: tessellations made for the grid are
// the grid's, and freed after each element. The nodes and triangle records, once built, are only
// read by the search, so the threads of a run share them: each thread's grid, over its own copy
// of the model, takes them from the built grid and keeps its own element list, query stamps and
// scratch state, so that a search allocates nothing once its lists have grown.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CDPoint.h"
#include "mc_runs/navigation/VProgressionGrille.h"
#include "foundation/CIPoint.h"
#include "ray_query/CIntersection.h"
#include "ray_query/CListeIntersections.h"
#include "ray_query/CTireRayon.h"

class CComposant;
class CMaillage;
class CMatrice;
class CNoeudGrille;

// One world triangle of an element's surface, shared by every cell that lists it.
class CTriangleGrille {
public:
    CDPoint a, b, c;  // corners, world millimetres
    CDPoint normale;  // unit, out of the element
    // The axis (0, 1, 2) normal to the triangle's plane when its corners share that coordinate
    // exactly and its edges allow the search's quick miss (CGrid::AxeDuPlan); -1 otherwise.
    int32_t axe = -1;
};

// One element in one cell: a run of the node's triangle references (indices into the element's
// triangle records) touching the cell; none for an element in exact mode.
class CEntreeCellule {
public:
    int32_t indice = -1;   // index in the grid's element list
    uint32_t premier = 0;  // first reference in the node's list
    uint32_t nombre = 0;   // references; 0 in exact mode
};

// A cell that lists something: a run of the node's entries, or a sub-grid.
class CCelluleGrille {
public:
    uint32_t premiere = 0;    // first entry in the node's list
    uint32_t nombre = 0;      // entries; 0 once subdivided
    uint32_t capacite = 0;    // entries the cell's list held while it was filled (memory estimate)
    int32_t sousGrille = -1;  // index in the node's sub-grids; -1 unless subdivided
};

// One uniform grid: cell (ix, iy, iz) at index ix + nx (iy + ny iz). The cells, their entries and
// the entries' triangle references lie in four flat arrays, cell by cell in index order, so that
// a cell costs 4 bytes when empty and a reference 4 bytes. A cell that lists what the cell before
// it on an axis lists, and is not subdivided, takes that cell's record: a walk that has tested a
// cell passes over the next when it holds the same record.
class CNoeudGrille {
public:
    std::vector<uint32_t> cellules;       // 0: empty; k: pleines[k - 1]
    std::vector<CCelluleGrille> pleines;  // the cells that list something
    std::vector<CEntreeCellule> entrees;  // entries of every cell
    std::vector<uint32_t> triangles;      // triangle references of every entry
    std::vector<std::unique_ptr<CNoeudGrille>> sousGrilles;
    int32_t niveau = 1;  // 1 for the root
    CIPoint nombre;      // nx, ny, nz
    CDPoint coinMin, coinMax;
    CDPoint taille;   // a cell's size on each axis, (coinMax - coinMin) / nombre, set with nombre
    CDPoint echelle;  // cells per millimetre on each axis, nombre / (coinMax - coinMin), likewise
    // By axis, likewise: the cell count and the last cell's index as doubles, coinMax - coinMin.
    double cellulesAxe[3] = {0, 0, 0}, derniere[3] = {0, 0, 0}, etendue[3] = {0, 0, 0};
    CNoeudGrille* parent = nullptr;
    int32_t indiceDansParent = -1;

    // The cell, or null when it is empty.
    const CCelluleGrille* Cellule(size_t j) const {
        const uint32_t k = cellules[j];
        return k == 0 ? nullptr : &pleines[k - 1];
    }
    const CCelluleGrille* Cellule(int ix, int iy, int iz) const {
        return Cellule(size_t(ix) +
                       size_t(nombre.x) * (size_t(iy) + size_t(nombre.y) * size_t(iz)));
    }
    const CNoeudGrille* SousGrille(const CCelluleGrille& c) const {
        return c.sousGrille < 0 ? nullptr : sousGrilles[size_t(c.sousGrille)].get();
    }
    // Bytes held by this node and its sub-grids (the node objects and their arrays' capacities).
    uint64_t Octets() const;
};

// The state of one ray's walk through one node, axis by axis: current cell, distance along the ray
// at which it leaves the current cell's slab, distance across one cell, step and the steps left
// before the walk leaves the node (int32 max for a step of 0); the distance at which the walk
// entered the current cell and the end of the walked interval. Set by the walk's set-up.
class CParcoursGrille {
public:
    struct Axe {
        int32_t cellule;
        int32_t pas;
        int32_t restant;
        double prochain;
        double increment;
    };
    Axe x, y, z;
    double entree;
    double fin;
};

class CGrid {
public:
    // Memory thresholds of the subdivision, bytes (1 MiB = 1048576).
    static constexpr uint64_t kMiB = 1048576;
    static constexpr double kProche = 1e-6;        // hits nearer than this are at the origin
    static constexpr double kMemeDistance = 1e-9;  // crossings of one element merged within this

    CComposant* racine = nullptr;               // model covered by the grid; not owned
    VProgressionGrille* progression = nullptr;  // reports of the OpenMP master thread; null: none
    const std::atomic<bool>* arret = nullptr;   // the run's stop flag; null: never stopped
    bool trianglesPartout = false;              // every element in triangle mode
    bool formesExactes = false;  // every element in exact mode (cleared when both are set)
    // The subdivision budget: 400 MiB; the thresholds 340, 360 and 380 MiB scale with it. Zero
    // turns subdivision off.
    uint64_t budgetMemoire = 400 * kMiB;
    // Threads that mesh the elements' primitives ahead of their distribution (0: one a processor
    // the program may use). The grid is the same whatever their number.
    int filsMaillage = 0;

    CIntersection impactOrigine;  // hit below 1e-6 with the largest distance, last search
    CIntersection* dernierResultat = nullptr;  // candidate chosen by the last search
    int32_t indiceResultat = -1;  // its element's index in the element list; -1 without a hit

    CGrid();
    CGrid(const CGrid&) = delete;
    CGrid& operator=(const CGrid&) = delete;
    virtual ~CGrid();

    // Builds the whole grid over racine (node null), or the sub-grid of a node whose parent and
    // index are set. False, with GetErreur, when there is no root, the root box is empty or not
    // finite, the model has no element, an element holding material has no single solid, a
    // tessellation fails or the stop flag is raised; a stopped build has already been emptied. No
    // sub-grid is built into nodes shared with another grid (false).
    bool Construire(CNoeudGrille* noeud);
    // Frees the nodes, cells, entries and triangle records and the element list; stamp -1. There
    // is nothing to release in the model: the build loads, creates and frees no mesh, octree or
    // cache file of its components (its tessellations are its own and freed element by element).
    void Vider();
    // Collects the elements into the list when it is empty and a root is set; true when the list
    // holds an element. Elements are taken depth-first in child order: an element with a child, whose
    // first child is not a detector; elements are not descended into.
    bool PreparerListe();
    // Takes the nodes and triangle records of a grid built over another copy of this grid's model
    // (the same elements in the same order; racine set to this copy): they are shared, read-only,
    // and outlive the source. The element list, the stamps and the search state are this grid's
    // own, so a search returns this copy's elements. False, leaving this grid empty, when the
    // source holds no built grid or its element list differs in length from this model's.
    bool Partager(const CGrid& source);

    // The next boundary from the start point towards the far point (callers pass start + 1e30 x
    // the unit direction). True when a hit at 1e-6 or beyond was found: the result is a copy of the
    // chosen candidate (element, point, side -1000 leaving / +1000 entering, outward normal,
    // distance) and dernierResultat points at it; impactOrigine tells which surface the start lies
    // on. False when the ray meets no surface (result unchanged). With a node, only that node is
    // walked; callers outside the grid pass null.
    bool ChercherIntersection(const CDPoint& depart, const CDPoint& loin, CIntersection& resultat,
                              CNoeudGrille* noeud = nullptr);

    // A distance within which no surface lies around the point: within the finest node holding it,
    // the distance to the walls of the block of cells around its own, and to every cell of the
    // block that lists something, no nearer than that cell's box nor than the planes of the few
    // triangles it lists; less a margin above the hit tolerances. 0 when the point's own cell lists
    // an exact shape or many triangles, or the point lies outside the root box. A search from the point meets no surface nearer than
    // this, nor one at its origin.
    double DistanceLibre(const CDPoint& p) const;
    // Whether no surface lies within longueur of the point, as longueur < DistanceLibre(p), but
    // looking only into the cells beside the point's own whose walls lie within longueur.
    bool Libre(const CDPoint& p, double longueur) const;
    // A distance within which no surface lies around the point, as DistanceLibre's, but looking only
    // where Libre(p, longueur) looks, at about its cost: above longueur exactly where that is true.
    double DistanceLibreAutour(const CDPoint& p, double longueur) const;
    // The bound both compare with, for a point strictly inside the root box, without the margin:
    // DistanceLibre(p) is BorneLibre(p, inf) less the margin, and Libre(p, l) is
    // BorneLibre(p, l + margin) > l + margin, told without finishing the bound.
    double BorneLibre(const CDPoint& p, double L) const;
    // That margin, above the hit tolerances; 0 without a built grid.
    double MargeLibre() const { return structure_ ? structure_->margeLibre : 0.0; }
    // Whether element i holds matter and no surface of another element lies within its world box
    // widened by that margin: a search from inside the element then meets its own surface,
    // leaving, before any other. False for an index out of the list.
    bool EstIsole(int32_t i) const {
        return structure_ && i >= 0 && size_t(i) < structure_->isoles.size() &&
               structure_->isoles[size_t(i)];
    }

    // Möller-Trumbore with tolerances: u, v within [-1e-6, 1.000001], t > -1e-6 (then at least 0).
    // Side -1000 when the triangle's normal points along d. False for a ray in the triangle's
    // plane (det exactly 0).
    static bool IntersecterTriangle(const CTriangleGrille& tri, const CDPoint& o, const CDPoint& d,
                                    double& t, int32_t& cote);
    // The same, and whether the hit lies outside the closed triangle (u, v or u + v beyond [0, 1]):
    // such a hit alone at its distance is no crossing in the count of an element's crossings.
    static bool IntersecterTriangle(const CTriangleGrille& tri, const CDPoint& o, const CDPoint& d,
                                    double& t, int32_t& cote, bool& bord);
    // IntersecterTriangle's answer and every value it writes, bit for bit, for a triangle whose axe
    // is AxeDuPlan's (not -1), a ray from within 1e99 of 0 on each axis and a direction within
    // [-1, 1] on each, in fewer operations: the terms with the edges' zero components are left out.
    static bool IntersecterTriangleNormal(const CTriangleGrille& tri, const CDPoint& o,
                                          const CDPoint& d, double& t, int32_t& cote, bool& bord);
    // The axis normal to the triangle's plane on which a ray starting more than 2e-6 mm behind the
    // plane and moving away from it is told a miss of IntersecterTriangle without the test: its
    // corners share that coordinate exactly (below 1e99), and its edges' other components are 0 or
    // within [1e-100, 1e100] with a cross-product term no smaller than 1e-6 of the sum of its two
    // products (the hit distance is then made to better than 1e-9 of itself). -1 for any other.
    static int32_t AxeDuPlan(const CTriangleGrille& tri);
    // Separating-axis overlap of a triangle with the box of centre c and half size h (1e-9 slack).
    static bool TriangleCoupeBoite(const CDPoint& c, const CDPoint& h, const CDPoint& a,
                                   const CDPoint& b, const CDPoint& cc);

    // --- What the build and the tests read ---------------------------------------------------------
    const std::string& GetErreur() const { return erreur_; }
    uint64_t GetMemoire() const { return memoire_; }
    uint64_t GetNombreTriangles() const { return nombreTriangles_; }
    uint32_t GetSeuil() const { return seuil_; }
    int64_t GetMarque() const { return marque_; }
    const CNoeudGrille& GetRacine() const { return structure_->racine; }
    const std::vector<CComposant*>& GetElements() const { return elements_; }
    // Whether element i is in exact mode, and its triangle records (empty in exact mode).
    bool EstExact(size_t i) const { return structure_->infos[i].exact; }
    const std::vector<CTriangleGrille>& GetTriangles(size_t i) const {
        return structure_->infos[i].triangles;
    }
    // Whether the nodes and triangle records are shared with another grid.
    bool EstPartagee() const { return structure_.use_count() > 1; }
    // Bytes the grid's structures hold: nodes, cells, entries, triangle references and records,
    // the element list, the query stamps (capacities of their arrays); shared nodes and records
    // count in full.
    uint64_t GetOctets() const;
    // Deepest level of the hierarchy (1: root only).
    int NiveauMaximal() const;
    // Sets the query stamp (to exercise its wrap-around).
    void SetMarque(int64_t m) { marque_ = m; }
    // Shapes the node's cells from its box and population (level factors, floor of 30 items, at
    // least 1000 cells, at most 750000 / level) and sets their size and scale; the box is left as
    // given.
    static void DimensionnerNoeud(CNoeudGrille& noeud, size_t population);

private:
    struct InfoElement {
        bool place = false;  // holds matter: placed in the cells
        bool exact = false;
        CDPoint min, max;  // world box of its triangles (exact mode: of the element)
        std::vector<CTriangleGrille> triangles;
        // A triangle whose corners are nearly in line (corner angle sine below 1e-6): its stored
        // normal may not be its plane's, so its plane bounds no free distance.
        bool trianglesMinces = false;
    };
    // What the build writes and the search only reads.
    struct Structure {
        std::vector<InfoElement> infos;
        CNoeudGrille racine;
        // What DistanceLibre takes off: triangles are hit up to 1e-6 of their size beyond their
        // edges, and the root box holds the largest.
        double margeLibre = 0;
        std::vector<uint8_t> isoles;  // EstIsole, by element
    };
    struct Impact {
        int32_t element;
        int16_t cote;
        bool bord;  // outside its triangle, within the tolerance beyond an edge
        double t;
    };
    // What the search reads of element i in one place: its triangle records, its stamps in
    // marques_, the component, its mode.
    struct AccesElement {
        const CTriangleGrille* triangles = nullptr;
        int64_t* marques = nullptr;
        CComposant* element = nullptr;
        bool exact = false;
    };

    // A node's cells while it is filled: per cell its entries in placing order, each with its
    // triangle references. Compacted into the node's flat arrays once every item is placed.
    struct EntreeProvisoire {
        int32_t indice;
        std::vector<uint32_t> triangles;
    };
    struct CelluleProvisoire {
        std::vector<EntreeProvisoire> entrees;
    };
    using Remplissage = std::vector<std::unique_ptr<CelluleProvisoire>>;

    void CollecterElements(CComposant* c);
    bool Arrete() const { return arret && arret->load(std::memory_order_relaxed); }
    void Signaler(int a, int b);
    bool ConstruireRacine();
    bool RemplirNoeud(CNoeudGrille& noeud, const CNoeudGrille* parent,
                      const CCelluleGrille* source);
    bool Subdiviser(CNoeudGrille& noeud, size_t population);
    // Whether the element is placed by its exact shape (else by its triangles).
    bool ModeExact(const CComposant& s) const;
    bool DistribuerElement(CNoeudGrille& noeud, Remplissage& r, size_t i,
                           std::vector<size_t>& touchees);
    bool MaillageElement(CComposant* s, std::unique_ptr<CMaillage>& propre,
                         const CMaillage*& maillage, CMatrice& m);
    // The meshes of the root's primitives, made ahead of their distribution (defined with the build).
    struct MaillagesPrepares;
    void PreparerMaillages(size_t debut, size_t fin);
    std::unique_ptr<MaillagesPrepares> prepares_;  // while the root is filled
    void PlacerTriangle(const CNoeudGrille& noeud, Remplissage& r, int32_t indice, uint32_t ref,
                        std::vector<size_t>& touchees);
    void PlacerExact(const CNoeudGrille& noeud, Remplissage& r, int32_t indice,
                     std::vector<size_t>& touchees);
    CelluleProvisoire& CelluleCreee(Remplissage& r, size_t j);
    void CompterEntrees(const Remplissage& r, const std::vector<size_t>& touchees);
    static void Compacter(CNoeudGrille& noeud, Remplissage& r);
    static void Elaguer(CNoeudGrille& noeud);
    // Sets EstIsole for every element, within a budget of cells and triangles looked at that grows
    // with the grid (past it, the elements left are not isolated).
    void MarquerIsoles();
    // Whether no surface of an element but i lies within the box, in the node's cells that meet it.
    bool BoiteSansAutre(const CNoeudGrille& noeud, int32_t i, const CDPoint& mn, const CDPoint& mx,
                        int64_t& budget) const;
    static void Fusionner(CNoeudGrille& noeud);
    bool Plafond(uint64_t seuilMiB) const;

    // Search.
    static bool InitialiserParcours(const CNoeudGrille& n, const CDPoint& o, const CDPoint& d,
                                    double tMin, double tMax, CParcoursGrille& p);
    static void CelluleDeDepart(const CNoeudGrille& n, const CDPoint& p, CIPoint& cellule);
    // Walks the node's cells over [tMin, tMax] of the ray; stops past the nearest hit, or, while
    // compteCible_ is set, walks the whole interval counting that element's crossings.
    void Parcourir(const CNoeudGrille& n, double tMin, double tMax);
    // Parcourir's walk, of a node holding sub-grids (kSousGrilles) or of one without them.
    template <bool kSousGrilles>
    void ParcourirNoeud(const CNoeudGrille& n, double tMin, double tMax);
    // Tests the triangles of a cell that is not subdivided not yet tested by this search; exact
    // elements are intersected once per search (not while counting crossings).
    void TesterCellule(const CNoeudGrille& n, const CCelluleGrille& cellule);
    // Records a triangle's hit at t along the ray: the surface at the origin below kProche, else an
    // impact for the crossing count and, unless counting, the nearest candidate of its side.
    void Retenir(int32_t indice, CComposant* element, const CTriangleGrille& tri, double t,
                 int32_t cote, bool bord);
    void TesterExact(const CEntreeCellule& e);
    // The free-distance bound gives up on a cell listing more triangles than this.
    static constexpr uint32_t kTrianglesPlans = 16;
    double DistancePlansCellule(const CNoeudGrille& n, const CCelluleGrille& c,
                                const CDPoint& p) const;
    bool PlansAuDela(const CNoeudGrille& n, const CCelluleGrille& c, const CDPoint& p,
                     double L) const;
    const CCelluleGrille* CelluleFine(const CDPoint& p, const CNoeudGrille*& n, CIPoint& k) const;
    bool LibreAuDela(const CDPoint& p, double L) const;
    bool DansRacine(const CDPoint& p) const;
    // Cells on each side of the point's own that DistanceLibre looks into.
    static constexpr int kRayonLibre = 1;
    int CompterTraversees(int32_t indice);
    void ReinitialiserMarques();
    void PreparerMarques();

    std::vector<CComposant*> elements_;
    std::shared_ptr<Structure> structure_;
    // Query stamp of the last search that tested each triangle (element i's from debutsMarques_[i])
    // and each element in exact mode.
    std::vector<int64_t> marques_;
    std::vector<size_t> debutsMarques_;
    std::vector<int64_t> marquesElements_;
    std::vector<AccesElement> acces_;  // per element, set with the stamps
    CTireRayon tireur_;
    CListeIntersections impactsExacts_;
    CIntersection candidats_[2];  // [0] nearest leaving, [1] nearest entering
    int32_t traversees_[2] = {0, 0};
    int32_t indicesCandidats_[2] = {-1, -1};
    bool depuisTriangles_[2] = {false, false};
    bool bordCandidat_[2] = {false,
                             false};  // candidate hit outside its triangle (within the tolerance)
    int64_t marque_ = 0;
    uint64_t memoire_ = 0;
    uint64_t nombreTriangles_ = 0;
    uint32_t seuil_ = 50;
    std::string erreur_;

    // Scratch of one search.
    CDPoint o_, d_, loin_;
    double o3_[3] = {0, 0, 0};  // o_ by axis
    // d_ by axis where the quick miss of a plane normal to the axis holds (AxeDuPlan: |d_k| above
    // 1e-100, every |o_k| below 1e99), else 0.
    double dSur_[3] = {0, 0, 0};
    bool origineBornee_ =
        false;  // every |o_k| below 1e99: the triangles normal to an axis take IntersecterTriangleNormal
    double longueur_ = 0;
    const CNoeudGrille* noeudRecherche_ = nullptr;
    std::vector<Impact> impacts_;
    std::vector<Impact> tri_;
    int32_t compteCible_ = -1;  // the element whose crossings the counting walk collects
    // Where the walk stops for the hits found: kProche past the nearer candidate; infinite while
    // counting crossings.
    double borne_ = 1e30 + kProche;
    // Sets that stop: kProche past the nearer candidate, or past the followed side's while a walk
    // goes on for it.
    void Borner() {
        borne_ = (suivi_ < 0 ? std::min(candidats_[0].distance, candidats_[1].distance)
                             : candidats_[suivi_].distance) +
                 kProche;
    }
    // Whether candidate s is the only hit of its element within kMemeDistance of its distance.
    bool SeulASaDistance(int s) const;
    int32_t suivi_ = -1;  // the side whose nearest hit a walk goes on for; -1 for none
};
