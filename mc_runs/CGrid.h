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
// so a ray through an edge or a vertex shared by several triangles does not flip the parity.
//
// Sub-grids are filled from their parent cell's triangle lists (world triangles already), so the
// build writes no cache file; it reads the cache files of CAD-solid meshes that live there. The
// model's own records (meshes, octrees) are never changed: tessellations made for the grid are
// the grid's, and freed after each element. One grid per thread; all scratch state is a member,
// so a search allocates nothing once its lists have grown.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CDPoint.h"
#include "mc_runs/VProgressionGrille.h"
#include "foundation/CIPoint.h"
#include "sector_analysis/CIntersection.h"
#include "sector_analysis/CListeIntersections.h"
#include "sector_analysis/CTireRayon.h"

class CComposant;
class CMaillage;
class CMatrice;
class CNoeudGrille;

// One world triangle of an element's surface, shared by every cell that lists it.
class CTriangleGrille {
public:
  int64_t marque = -1;  // query stamp of the last search that tested it
  CDPoint a, b, c;      // corners, world millimetres
  CDPoint normale;      // unit, out of the element
};

// One element in one cell: its triangles touching the cell, or none in exact mode.
class CEntreeCellule {
public:
  CComposant* element = nullptr;  // not owned
  int32_t indice = -1;            // index in the grid's element list
  bool exact = false;
  std::vector<CTriangleGrille*> triangles;  // records owned by the grid
};

class CCelluleGrille {
public:
  std::vector<CEntreeCellule> entrees;       // emptied once the cell is subdivided
  std::unique_ptr<CNoeudGrille> sousGrille;  // null unless subdivided
};

// One uniform grid: cell (ix, iy, iz) at index ix + nx (iy + ny iz), null when empty.
class CNoeudGrille {
public:
  std::vector<std::unique_ptr<CCelluleGrille>> cellules;
  int32_t niveau = 1;   // 1 for the root
  CIPoint nombre;       // nx, ny, nz
  CDPoint coinMin, coinMax;
  CNoeudGrille* parent = nullptr;
  int32_t indiceDansParent = -1;

  CCelluleGrille* Cellule(int ix, int iy, int iz) const {
    return cellules[size_t(ix) + size_t(nombre.x) * (size_t(iy) + size_t(nombre.y) * size_t(iz))].get();
  }
};

// The state of one ray's walk through one node: current cell, distances along the ray at which
// it leaves the current cell's slab on each axis, distance across one cell, step and the index
// at which the walk has left the node.
class CParcoursGrille {
public:
  CIPoint cellule;
  double prochain[3] = {1e30, 1e30, 1e30};
  double increment[3] = {0, 0, 0};
  CIPoint pas;
  CIPoint arret;
  double entree = 0;  // distance at which the walk entered the current cell
  double fin = 0;     // end of the walked interval
};

class CGrid {
public:
  // Memory thresholds of the subdivision, bytes (1 MiB = 1048576).
  static constexpr uint64_t kMiB = 1048576;
  static constexpr double kProche = 1e-6;       // hits nearer than this are at the origin
  static constexpr double kMemeDistance = 1e-9;  // crossings of one element merged within this

  CComposant* racine = nullptr;  // model covered by the grid; not owned
  VProgressionGrille* progression = nullptr;  // reports of the OpenMP master thread; null: none
  const std::atomic<bool>* arret = nullptr;   // the run's stop flag; null: never stopped
  bool trianglesPartout = false;  // every element in triangle mode
  bool formesExactes = false;     // every element in exact mode (cleared when both are set)
  // The subdivision budget: 400 MiB; the thresholds 340, 360 and 380 MiB scale with it. Zero
  // turns subdivision off.
  uint64_t budgetMemoire = 400 * kMiB;

  CIntersection impactOrigine;              // hit below 1e-6 with the largest distance, last search
  CIntersection* dernierResultat = nullptr;  // candidate chosen by the last search

  CGrid();
  CGrid(const CGrid&) = delete;
  CGrid& operator=(const CGrid&) = delete;
  virtual ~CGrid();

  // Builds the whole grid over racine (node null), or the sub-grid of a node whose parent and
  // index are set. False, with GetErreur, when there is no root, the root box is empty or not
  // finite, the model has no element, an element holding material has no single solid, a
  // tessellation fails or the stop flag is raised; a stopped build has already been emptied.
  bool Construire(CNoeudGrille* noeud);
  // Frees the nodes, cells, entries and triangle records and the element list; stamp -1. There
  // is nothing to release in the model: the build loads, creates and frees no mesh, octree or
  // cache file of its components (its tessellations are its own and freed element by element).
  void Vider();
  // Collects the elements into the list when it is empty and a root is set; true when the list
  // holds an element. Elements are taken depth-first in child order: an element with a child, whose
  // first child is not a detector; elements are not descended into.
  bool PreparerListe();

  // The next boundary from the start point towards the far point (callers pass start + 1e30 x
  // the unit direction). True when a hit at 1e-6 or beyond was found: the result is a copy of the
  // chosen candidate (element, point, side -1000 leaving / +1000 entering, outward normal,
  // distance) and dernierResultat points at it; impactOrigine tells which surface the start lies
  // on. False when the ray meets no surface (result unchanged). With a node, only that node is
  // walked; callers outside the grid pass null.
  bool ChercherIntersection(const CDPoint& depart, const CDPoint& loin, CIntersection& resultat,
                            CNoeudGrille* noeud = nullptr);

  // A distance within which no surface lies around the point: the distance from it to the walls
  // of the finest cell holding it when that cell lists nothing, less a margin above the hit
  // tolerances; 0 when the cell lists a surface or the point lies outside the root box. A search
  // from the point meets no surface nearer than this, nor one at its origin.
  double DistanceLibre(const CDPoint& p) const;

  // Möller-Trumbore with tolerances: u, v within [-1e-6, 1.000001], t > -1e-6 (then at least 0).
  // Side -1000 when the triangle's normal points along d. False for a ray in the triangle's
  // plane (det exactly 0).
  static bool IntersecterTriangle(const CTriangleGrille& tri, const CDPoint& o, const CDPoint& d, double& t,
                                  int32_t& cote);
  // Separating-axis overlap of a triangle with the box of centre c and half size h (1e-9 slack).
  static bool TriangleCoupeBoite(const CDPoint& c, const CDPoint& h, const CDPoint& a, const CDPoint& b,
                                 const CDPoint& cc);

  // --- What the build and the tests read ---------------------------------------------------------
  const std::string& GetErreur() const { return erreur_; }
  uint64_t GetMemoire() const { return memoire_; }
  uint64_t GetNombreTriangles() const { return nombreTriangles_; }
  uint32_t GetSeuil() const { return seuil_; }
  int64_t GetMarque() const { return marque_; }
  const CNoeudGrille& GetRacine() const { return racine_; }
  const std::vector<CComposant*>& GetElements() const { return elements_; }
  // Whether element i is in exact mode, and its triangle records (empty in exact mode).
  bool EstExact(size_t i) const { return infos_[i].exact; }
  const std::vector<CTriangleGrille>& GetTriangles(size_t i) const { return infos_[i].triangles; }
  // Deepest level of the hierarchy (1: root only).
  int NiveauMaximal() const;
  // Sets the query stamp (to exercise its wrap-around).
  void SetMarque(int64_t m) { marque_ = m; }
  // Shapes the node's cells from its box and population (level factors, floor of 30 items, at
  // least 1000 cells, at most 750000 / level); the box is left as given.
  static void DimensionnerNoeud(CNoeudGrille& noeud, size_t population);

private:
  struct InfoElement {
    bool place = false;  // holds matter: placed in the cells
    bool exact = false;
    CDPoint min, max;  // world box of its triangles (exact mode: of the element)
    std::vector<CTriangleGrille> triangles;
  };
  struct Impact {
    int32_t element;
    int32_t cote;
    double t;
  };

  void CollecterElements(CComposant* c);
  bool Arrete() const { return arret && arret->load(std::memory_order_relaxed); }
  void Signaler(int a, int b);
  bool ConstruireRacine();
  bool RemplirNoeud(CNoeudGrille& noeud, CCelluleGrille* source);
  bool Subdiviser(CNoeudGrille& noeud, size_t population);
  bool DistribuerElement(CNoeudGrille& noeud, size_t i, std::vector<size_t>& touchees);
  bool MaillageElement(CComposant* s, std::unique_ptr<CMaillage>& propre, const CMaillage*& maillage, CMatrice& m);
  void PlacerTriangle(CNoeudGrille& noeud, int32_t indice, CTriangleGrille* tri, std::vector<size_t>& touchees);
  void PlacerExact(CNoeudGrille& noeud, int32_t indice, std::vector<size_t>& touchees);
  CCelluleGrille& CelluleCreee(CNoeudGrille& noeud, size_t j);
  void CompterEntrees(CNoeudGrille& noeud, const std::vector<size_t>& touchees, int32_t indice);
  bool Plafond(uint64_t seuilMiB) const;

  // Search.
  static bool InitialiserParcours(const CNoeudGrille& n, const CDPoint& o, const CDPoint& d, double tMin,
                                  double tMax, CParcoursGrille& p);
  static void CelluleDeDepart(const CNoeudGrille& n, const CDPoint& p, CIPoint& cellule);
  // Walks the node's cells over [tMin, tMax] of the ray; stops past the nearest hit, or, while
  // compteCible_ is set, walks the whole interval counting that element's crossings.
  void Parcourir(const CNoeudGrille& n, double tMin, double tMax);
  void TesterCellule(const CCelluleGrille& cellule, double tEntree, double tSortie);
  void TesterTriangles(const CEntreeCellule& e);
  void TesterExact(const CEntreeCellule& e);
  int CompterTraversees(int32_t indice);
  void ReinitialiserMarques();

  std::vector<CComposant*> elements_;
  std::vector<InfoElement> infos_;
  CNoeudGrille racine_;
  CTireRayon tireur_;
  CListeIntersections impactsExacts_;
  CIntersection candidats_[2];  // [0] nearest leaving, [1] nearest entering
  int32_t traversees_[2] = {0, 0};
  int32_t indicesCandidats_[2] = {-1, -1};
  bool depuisTriangles_[2] = {false, false};
  int64_t marque_ = 0;
  uint64_t memoire_ = 0;
  uint64_t nombreTriangles_ = 0;
  uint32_t seuil_ = 50;
  std::string erreur_;

  // Scratch of one search.
  CDPoint o_, d_, loin_;
  double longueur_ = 0;
  const CNoeudGrille* noeudRecherche_ = nullptr;
  std::vector<Impact> impacts_;
  std::vector<Impact> tri_;
  int32_t compteCible_ = -1;  // the element whose crossings the counting walk collects
};
