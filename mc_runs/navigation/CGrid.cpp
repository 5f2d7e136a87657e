// Navigation grid: element collection, tessellation of the elements in triangle mode, the
// hierarchy of uniform grids and its memory estimate.

#include "mc_runs/navigation/CGrid.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>
#include <unordered_map>

#include "foundation/CFormeCAO.h"
#include "foundation/CMaillage.h"
#include "foundation/CMatrice.h"
#include "foundation/CPoolFils.h"
#include "model/CComposant.h"
#include "model/MessagesComposant.h"
#include "platform/Processus.h"
#include "platform/Ressources.h"
#include "ray_query/CBoitesEnglobantes.h"

namespace {

// The floor set on a node's size along each axis. A flat model, say a sheet with zero thickness in
// z, would otherwise have an extent of 0 there, and the cell scales divide by that extent.
constexpr double kExtentMin = 1e-6;

bool Fini(const CDPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

CDPoint Moins(const CDPoint& a, const CDPoint& b) {
    return CDPoint(a.x - b.x, a.y - b.y, a.z - b.z);
}
CDPoint Croix(const CDPoint& a, const CDPoint& b) {
    return CDPoint(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
double Scalaire(const CDPoint& a, const CDPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Composante(const CDPoint& p, int k) { return k == 0 ? p.x : (k == 1 ? p.y : p.z); }

// Integer part of v clamped into [0, n - 1]; NaN gives 0.
int Indice(double v, int n) {
    // The test is negated because v > 0.0 is also false for NaN. Both range tests come before the
    // cast, since converting a double that does not fit an int is undefined. With n = 10, -2.0
    // gives 0, 3.7 gives 3 and 12.0 gives 9.
    if (!(v > 0.0)) return 0;
    if (v >= double(n - 1)) return n - 1;
    return int(v);
}

// The cells of the node that the box [mn, mx] meets, by axis from lo to hi; false when the box lies
// beyond the node by more than the tolerance on some axis.
bool CellulesDeBoite(const CNoeudGrille& noeud, const CDPoint& mn, const CDPoint& mx,
                     double tolerance, int lo[3], int hi[3]) {
    const int n[3] = {noeud.nombre.x, noeud.nombre.y, noeud.nombre.z};
    const CDPoint& m0 = noeud.coinMin;
    const double d[3] = {noeud.coinMax.x - m0.x, noeud.coinMax.y - m0.y, noeud.coinMax.z - m0.z};
    for (int k = 0; k < 3; ++k) {
        const double o = Composante(m0, k), vmin = Composante(mn, k), vmax = Composante(mx, k);
        // Merely touching the node counts as meeting it. A box within the tolerance but outside
        // the node passes, and Indice then clamps it to the end cells.
        if (vmax < o - tolerance || vmin > o + d[k] + tolerance) return false;
        // The position is scaled to a cell number. On an axis from 0 to 10 cut into 5 cells, a box
        // from 3.9 to 6.0 gives 1.95 and 3.0, hence cells 1 to 3, both ends included.
        lo[k] = Indice((vmin - o) * n[k] / d[k], n[k]);
        hi[k] = Indice((vmax - o) * n[k] / d[k], n[k]);
    }
    return true;
}

// Extent of a node on one axis, never below 1e-6 nor NaN.
double Etendue(double a, double b) {
    const double e = b - a;
    return e >= kExtentMin ? e : kExtentMin;
}

// These are the kinds that ModeExact keeps as exact shapes when neither of the two mode flags is
// set.
bool EstCourbe(int32_t k) {
    return CComposant::EstCylindre(k) || CComposant::EstCone(k) || k == CComposant::Sphere ||
           CComposant::EstPortionCylindre(k);
}

bool AEnfantCAO(const CComposant& e) {
    return std::any_of(e.enfants.begin(), e.enfants.end(),
                       [](const auto& c) { return c->EstSolideCAO(); });
}

// An element's solids: children other than detectors whose density is positive.
int NombreSolides(const CComposant& e) {
    int n = 0;
    for (const auto& c : e.enfants)
        if (!c->EstDetecteur() && c->densite > 0.0) ++n;
    return n;
}

}  // namespace

// The meshes of plain primitives (an element without voids whose main child is not a CAD solid),
// made by several threads a window of elements ahead of their distribution, which stays in
// element order on the build's thread. Primitives of the same kind, dimensions, wall and prism
// triangles have the same shape before their placement, hence the same mesh: it is made once,
// and freed after the last of them is distributed.
struct CGrid::MaillagesPrepares {
    // Bounds how many shapes are built and meshed before their elements are distributed.
    // RemplirNoeud calls PreparerMaillages at elements 0, 256, 512 and so on, so the mesh of
    // element i is ready when its turn comes.
    static constexpr size_t kFenetre = 256;  // elements meshed ahead at a time
    std::vector<int> forme;  // per element: its shape among the distinct ones, or -1
    struct Forme {
        CComposant* principal = nullptr;  // the first element's main child, meshed for all
        // Raised once per element while RemplirNoeud sorts the shapes, and lowered by
        // DistribuerElement; the mesh is dropped when it reaches 0.
        size_t restants = 0;              // elements of this shape not yet distributed
        // Set as soon as the shape is picked for a batch, whatever becomes of it, so that a mesh
        // that failed or has already been freed is not made again in a later window.
        bool faite = false;
        std::unique_ptr<CMaillage> maillage;
        std::string erreur;       // the failure's reason, when the mesh could not be made
        // DistribuerElement copies it to the main child of every element sharing the shape,
        // because only the first one's child goes through the construction.
        double deflexion = -1.0;  // what the shape's construction left in the main child
    };
    std::vector<Forme> formes;
};

namespace {

// The bytes of what a primitive's shape (before its placement) is built from.
std::string CleForme(const CComposant& c) {
    std::string cle;
    auto ajouter = [&cle](const void* p, size_t n) { cle.append(static_cast<const char*>(p), n); };
    const int32_t type = c.type;
    ajouter(&type, sizeof type);
    // Values are compared bit for bit. Two dimensions that differ in the last bit, or 0.0 against
    // -0.0, give two shapes, which costs one more mesh but does not change the result.
    for (double v : {c.dim1, c.dim2, c.dim3, c.dim4, c.epaisseur}) ajouter(&v, sizeof v);
    for (const std::vector<CDPoint>* liste : {&c.coinsPrisme, &c.triangleInterieur}) {
        // The count goes in front of each list so that the boundary between the two lists is part
        // of the key. Without it, 3 prism corners followed by 1 inner point would read the same as
        // 2 followed by 2.
        const uint64_t n = liste->size();
        ajouter(&n, sizeof n);
        for (const CDPoint& q : *liste)
            for (double v : {q.x, q.y, q.z}) ajouter(&v, sizeof v);
    }
    return cle;
}

// Whether the element has children other than its main one and detectors (voids to cut).
bool AVides(const CComposant& s) {
    // Detectors do not count as voids, so a primitive that holds only detectors besides its main
    // child still uses the shared meshes.
    for (int i = 0; i < s.NbEnfants(); ++i)
        if (i != s.indexEnfantPrincipal && !s.GetEnfant(i)->EstDetecteur()) return true;
    return false;
}

}  // namespace

void CGrid::PreparerMaillages(size_t debut, size_t fin) {
    // Works in three passes: pick the shapes of the window not yet taken, build them one by one,
    // then mesh them on several threads. After a stop some shapes have neither mesh nor reason;
    // DistribuerElement then fails on them, and Construire puts the stop message in place of that
    // error.
    MaillagesPrepares& p = *prepares_;
    std::vector<size_t> afaire;
    for (size_t i = debut; i < fin && i < p.forme.size(); ++i) {
        const int f = p.forme[i];
        if (f >= 0 && !p.formes[size_t(f)].faite) {
            // Marked while the window is scanned, so three identical spheres in one window put a
            // single entry in afaire.
            p.formes[size_t(f)].faite = true;
            afaire.push_back(size_t(f));
        }
    }
    if (afaire.empty()) return;
    // The shapes built here, one after the other: their construction is one critical section of
    // the model, where waiting threads would only spin. Each is a shape of its own, which no other
    // thread or model copy meshes, so the meshing needs none.
    std::vector<CFormeNoyau> aMailler(afaire.size());
    for (size_t k = 0; k < afaire.size() && !Arrete(); ++k) {
        MaillagesPrepares::Forme& f = p.formes[afaire[k]];
        aMailler[k] = f.principal->ConstruireForme(false);
        f.deflexion = f.principal->deflexion;
        if (aMailler[k].IsNull()) f.erreur = Texte(66506);
    }
    // Each thread takes the next index from this counter, so a long mesh does not hold up the
    // others. An index goes to one thread only, which is why the writes to its Forme and to
    // aMailler[k] need no lock.
    std::atomic<size_t> suivant{0};
    auto travailler = [&]() {
        for (size_t k = suivant++; k < afaire.size(); k = suivant++) {
            MaillagesPrepares::Forme& f = p.formes[afaire[k]];
            // On a stop the threads run through the remaining indices without meshing and so
            // finish quickly.
            if (Arrete() || aMailler[k].IsNull()) continue;
            CFormeCAO rec;
            double deflection = -1.0;
            if (rec.Mailler(aMailler[k], deflection)) f.maillage = std::move(rec.maillage);
            else f.erreur = rec.GetErreur();
            // The built shape is released as soon as its mesh exists, rather than holding the
            // whole window's shapes until the end.
            aMailler[k] = CFormeNoyau();
        }
    };
    // A positive filsMaillage takes precedence over the number of permitted processors. The result
    // is then limited to the number of shapes: 8 processors and 3 shapes give 3 threads, two
    // launched tasks plus the calling thread.
    size_t fils = filsMaillage > 0 ? size_t(filsMaillage) : ProcesseursPermis().size();
    fils = std::max<size_t>(1, std::min(fils, afaire.size()));
    {
        // The tasks use suivant, aMailler and afaire by reference, so the group has its own block,
        // which ends before those locals go away.
        CGroupeTaches groupe;
        for (size_t t = 1; t < fils; ++t) groupe.Lancer(travailler);
        travailler();
    }
}

// structure_ points to an empty Structure from the start and again after Vider, because the
// methods dereference it without testing it.
CGrid::CGrid() : structure_(std::make_shared<Structure>()) {
    impactOrigine.distance = -1.0;
    candidats_[0].distance = candidats_[1].distance = 1e30;
    tireur_.Reinitialiser();
    tireur_.regleProcheOrigine = false;
}

CGrid::~CGrid() { Vider(); }

// ---------------------------------------------------------------------------------------------
// Elements

void CGrid::CollecterElements(CComposant* c) {
    // The walk is depth first and stops at each element, so nothing nested inside an element is
    // collected. An element without children, or whose first child is a detector, is passed over.
    // The order reached here gives the element indices used in infos, in the cells and in the
    // marks.
    if (c == nullptr) return;
    if (c->type == CComposant::Element) {
        if (c->NbEnfants() > 0 && !c->GetEnfant(0)->EstDetecteur()) {
            elements_.push_back(c);
        }
        return;
    }
    for (auto& e : c->enfants) CollecterElements(e.get());
}

bool CGrid::PreparerListe() {
    // A list already filled is kept as it is. Whoever needs a fresh walk, like ConstruireRacine,
    // has to empty elements_ first.
    if (elements_.empty() && racine) CollecterElements(racine);
    return !elements_.empty();
}

bool CGrid::Partager(const CGrid& source) {
    // This grid is emptied before the source is examined, so a refusal leaves it empty and not in
    // its former state.
    Vider();
    erreur_.clear();
    const size_t n = source.structure_->infos.size();
    if (source.structure_->racine.cellules.empty() || n == 0 || racine == nullptr) return false;
    // World boxes of this copy's components, which the exact shapes' tests read.
    CBoitesEnglobantes boites;
    boites.CalculerBoite(CMatrice(), racine);
    // The shared cells name elements by position, so this model copy has to list its elements in
    // the same order as the source's model. The test here covers only their number.
    if (!PreparerListe() || elements_.size() != n) {
        Vider();
        return false;
    }
    // From here on the cells and triangles belong to several grids and must not be modified;
    // Construire refuses to subdivide a node while EstPartagee() holds. The element list, the
    // marks and tireur_ remain this grid's own.
    structure_ = source.structure_;
    trianglesPartout = source.trianglesPartout;
    formesExactes = source.formesExactes;
    budgetMemoire = source.budgetMemoire;
    memoire_ = source.memoire_;
    nombreTriangles_ = source.nombreTriangles_;
    seuil_ = source.seuil_;
    tireur_.Reinitialiser();
    tireur_.racine = racine;
    tireur_.regleProcheOrigine = false;
    PreparerMarques();
    return true;
}

void CGrid::PreparerMarques() {
    marquesElements_.assign(structure_->infos.size(), -1);
    debutsMarques_.assign(structure_->infos.size(), 0);
    size_t total = 0;
    for (size_t i = 0; i < structure_->infos.size(); ++i) {
        // The marks of all triangles lie in one array, and each element has its offset into it.
        // Elements with 3, 0 and 5 triangles start at 0, 3 and 3, for a total of 8.
        debutsMarques_[i] = total;
        total += structure_->infos[i].triangles.size();
    }
    marques_.assign(total, -1);
    acces_.assign(structure_->infos.size(), AccesElement());
    for (size_t i = 0; i < acces_.size(); ++i) {
        const InfoElement& info = structure_->infos[i];
        // These are raw pointers into the element's triangles and into marques_. They are taken
        // once both arrays have their final size, and must be taken again after anything that
        // reallocates either one.
        acces_[i] = {info.triangles.data(), marques_.data() + debutsMarques_[i], elements_[i],
                     info.exact};
    }
}

void CGrid::Vider() {
    // A shared structure is left to the grids that still read it.
    structure_ = std::make_shared<Structure>();
    structure_->racine.nombre = CIPoint();
    // Swapping with a temporary gives the memory back, whereas clear() would keep the capacity.
    std::vector<CComposant*>().swap(elements_);
    std::vector<int64_t>().swap(marques_);
    std::vector<size_t>().swap(debutsMarques_);
    std::vector<int64_t>().swap(marquesElements_);
    std::vector<AccesElement>().swap(acces_);
    impacts_.clear();
    tri_.clear();
    marque_ = -1;
    dernierResultat = nullptr;
    for (int s = 0; s < 2; ++s) {
        candidats_[s] = CIntersection();
        candidats_[s].distance = 1e30;
        indicesCandidats_[s] = -1;
    }
}

int CGrid::NiveauMaximal() const {
    int niveau = 0;
    // An explicit stack takes the place of recursion. A node without cells is ignored, so an empty
    // grid gives 0 and a root without sub-grids gives 1.
    std::vector<const CNoeudGrille*> pile{&structure_->racine};
    while (!pile.empty()) {
        const CNoeudGrille* n = pile.back();
        pile.pop_back();
        if (n->cellules.empty()) continue;
        niveau = std::max(niveau, int(n->niveau));
        for (const auto& g : n->sousGrilles) pile.push_back(g.get());
    }
    return niveau;
}

uint64_t CNoeudGrille::Octets() const {
    // Capacities are counted instead of sizes, since the reserved room is occupied too. The
    // parent's array adds only the pointers; each sub-grid adds its own object in the loop below.
    uint64_t o =
        sizeof(CNoeudGrille) + cellules.capacity() * sizeof(uint32_t) +
        pleines.capacity() * sizeof(CCelluleGrille) + entrees.capacity() * sizeof(CEntreeCellule) +
        triangles.capacity() * sizeof(uint32_t) + sousGrilles.capacity() * sizeof(sousGrilles[0]);
    for (const auto& g : sousGrilles) o += g->Octets();
    return o;
}

uint64_t CGrid::GetOctets() const {
    // Structure holds the root node by value and racine.Octets() counts that node again, hence the
    // subtraction. A shared structure is counted in full by each grid that reads it, so adding up
    // the figures of several grids counts it more than once.
    uint64_t o = sizeof(CGrid) + sizeof(Structure) - sizeof(CNoeudGrille) +
                 structure_->racine.Octets() + elements_.capacity() * sizeof(CComposant*) +
                 structure_->infos.capacity() * sizeof(InfoElement) +
                 (marques_.capacity() + marquesElements_.capacity()) * sizeof(int64_t) +
                 debutsMarques_.capacity() * sizeof(size_t) +
                 acces_.capacity() * sizeof(AccesElement);
    for (const InfoElement& i : structure_->infos)
        o += i.triangles.capacity() * sizeof(CTriangleGrille);
    return o;
}

void CGrid::Signaler(int a, int b) {
    // Outside a parallel region the OpenMP thread number is 0, so serial calls report; inside one,
    // only the first thread does.
    if (progression == nullptr || omp_get_thread_num() != 0) return;
    // The value -1 stands for an absent argument: (-1, 1) sets the step, (5, -1) moves to position
    // 5 and (0, 200) sets the range.
    if (a == -1 && b != -1) progression->Pas(b);
    else if (b == -1) progression->Position(a);
    else progression->Plage(a, b);
}

bool CGrid::Plafond(uint64_t seuilMiB) const {
    // seuilMiB of the 400 MiB scale, applied to the budget.
    return double(memoire_) < double(budgetMemoire) * double(seuilMiB) / 400.0;
}

// ---------------------------------------------------------------------------------------------
// Building

bool CGrid::Construire(CNoeudGrille* noeud) {
    // Null builds the whole grid. Otherwise the node is a new sub-grid whose parent and
    // indiceDansParent are already set, and its box is worked out from the parent's cell.
    if (noeud == nullptr) {
        const bool ok = ConstruireRacine();
        // Comes last because the search for isolated elements goes down through the finished
        // sub-grids.
        if (ok) MarquerIsoles();
        // A stopped build drops its partial grid, and its message replaces any reason a step had
        // recorded. For other failures the step's own message stays in erreur_.
        if (!ok && Arrete()) {
            Vider();
            erreur_ = Texte(66504);
        }
        return ok;
    }
    CNoeudGrille* p = noeud->parent;
    if (EstPartagee() || p == nullptr || noeud->indiceDansParent < 0 ||
        size_t(noeud->indiceDansParent) >= p->cellules.size())
        return false;
    const CCelluleGrille* source = p->Cellule(size_t(noeud->indiceDansParent));
    // An empty cell has no record and a subdivided one has given up its entries, so neither has
    // anything to distribute.
    if (source == nullptr || source->sousGrille >= 0) return false;
    const int64_t j = noeud->indiceDansParent;
    const int64_t nx = p->nombre.x, ny = p->nombre.y;
    // Inverts j = ix + nx * (iy + ny * iz). With nx = 4, ny = 3 and j = 17: iz = 17 / 12 = 1, iy =
    // (17 - 12) / 4 = 1 and ix = 17 - (1 + 3) * 4 = 1.
    const int64_t iz = j / (nx * ny);
    const int64_t iy = (j - nx * ny * iz) / nx;
    const int64_t ix = j - (iy + ny * iz) * nx;
    const double cx = (p->coinMax.x - p->coinMin.x) / double(p->nombre.x);
    const double cy = (p->coinMax.y - p->coinMin.y) / double(p->nombre.y);
    const double cz = (p->coinMax.z - p->coinMin.z) / double(p->nombre.z);
    noeud->niveau = p->niveau + 1;
    noeud->coinMin = CDPoint(p->coinMin.x + double(ix) * cx, p->coinMin.y + double(iy) * cy,
                             p->coinMin.z + double(iz) * cz);
    noeud->coinMax = CDPoint(noeud->coinMin.x + cx, noeud->coinMin.y + cy, noeud->coinMin.z + cz);
    // RemplirNoeud reads the parent's entries and triangle references through source, so the
    // parent's arrays have to stay in place until it returns. That is why the parent is pruned
    // only after all its subdivisions.
    return RemplirNoeud(*noeud, p, source);
}

bool CGrid::ConstruireRacine() {
    erreur_.clear();
    if (racine == nullptr) {
        erreur_ = Texte(66505);
        return false;
    }
    // When both flags are set, triangles win and the exact mode is switched off for good, not just
    // for this build.
    if (trianglesPartout && formesExactes) formesExactes = false;
    // World boxes and main children, recomputed from the placements.
    CBoitesEnglobantes boites;
    boites.CalculerBoite(CMatrice(), racine);
    const CDPoint bmin = racine->boiteMin, bmax = racine->boiteMax;
    // Finiteness is checked first, because every comparison with NaN is false and would let a NaN
    // box through the min and max tests.
    if (!Fini(bmin) || !Fini(bmax) || bmin.x > bmax.x || bmin.y > bmax.y || bmin.z > bmax.z) {
        erreur_ = Texte(66501);
        return false;
    }
    // Emptying the list forces PreparerListe to walk the model again. The new Structure leaves the
    // old one to any grid still sharing it, and acces_ goes too because it points into the old
    // triangles.
    elements_.clear();
    structure_ = std::make_shared<Structure>();
    marques_.clear();
    debutsMarques_.clear();
    acces_.clear();
    if (!PreparerListe()) {
        erreur_ = Texte(66500);
        return false;
    }
    const size_t n = elements_.size();
    structure_->infos.assign(n, InfoElement());

    // An element that holds matter must have one solid to carry it, or particles would cross it as
    // vacuum; an element without any matter stays out.
    std::string sansSolide;
    for (size_t i = 0; i < n; ++i) {
        CComposant* s = elements_[i];
        const int solides = NombreSolides(*s);
        const CComposant* principal = s->GetEnfant(s->indexEnfantPrincipal);
        // An element without matter keeps place at false but stays in elements_ and infos, so the
        // indices of the elements after it do not shift.
        if (solides == 0) continue;
        // Exactly one solid is accepted, and it must be the main child. The paths of all refused
        // elements are gathered, one per line, before the build fails, so that one message names
        // them all.
        if (solides > 1 || principal == nullptr || principal->densite <= 0.0) {
            if (!sansSolide.empty()) sansSolide += "\n";
            sansSolide += s->GetChemin(false);
            continue;
        }
        structure_->infos[i].place = true;
    }
    if (!sansSolide.empty()) {
        erreur_ = RemplirTexte(Texte(66502), {sansSolide});
        return false;
    }

    structure_->racine = CNoeudGrille();
    structure_->racine.niveau = 1;
    structure_->racine.coinMin = bmin;
    structure_->racine.coinMax = bmax;
    // The distance by which MarquerIsoles widens an element's box. It grows with the model: a
    // diagonal of 1000 gives 0.01 plus kProche. It is taken from the model's box before
    // RemplirNoeud enlarges the root.
    structure_->margeLibre = 1e-5 * Moins(bmax, bmin).Norme() + kProche;
    // The range is twice the number of elements: distributing them uses the first half, and
    // Subdiviser continues in the second. It is limited to the largest int, since Plage receives
    // ints.
    Signaler(0, int(std::min<size_t>(2 * n, size_t(std::numeric_limits<int>::max()))));
    Signaler(-1, 1);
    Signaler(0, -1);
    nombreTriangles_ = 0;
    marque_ = -1;
    // Starts the running estimate that Plafond compares with the budget. It is adjusted by fixed
    // amounts during the build and is a different figure from GetOctets, which measures the
    // arrays' capacities.
    memoire_ = 12 * uint64_t(n) + 8;
    dernierResultat = nullptr;
    tireur_.Reinitialiser();
    tireur_.racine = racine;
    tireur_.regleProcheOrigine = false;
    return RemplirNoeud(structure_->racine, nullptr, nullptr);
}

void CGrid::MarquerIsoles() {
    const std::vector<InfoElement>& infos = structure_->infos;
    std::vector<uint8_t>& isoles = structure_->isoles;
    // Zero means not shown to be isolated. Elements without matter keep it, as do those the search
    // does not reach before its budget runs out.
    isoles.assign(infos.size(), 0);
    const CNoeudGrille& r = structure_->racine;
    // Limits the total work for all elements together, counted in cells visited and triangles
    // tested. For 1000 triangles and 1000 root cells it is 64 * 2000 + 1000000 = 1128000.
    int64_t budget = 64 * int64_t(nombreTriangles_ + r.cellules.size()) + 1000000;
    const double m = structure_->margeLibre;
    for (size_t i = 0; i < infos.size() && budget > 0; ++i) {
        const InfoElement& info = infos[i];
        if (!info.place) continue;
        const CDPoint mn(info.min.x - m, info.min.y - m, info.min.z - m);
        const CDPoint mx(info.max.x + m, info.max.y + m, info.max.z + m);
        isoles[i] = BoiteSansAutre(r, int32_t(i), mn, mx, budget) && budget > 0;
    }
}

bool CGrid::BoiteSansAutre(const CNoeudGrille& noeud, int32_t i, const CDPoint& mn,
                           const CDPoint& mx, int64_t& budget) const {
    int lo[3], hi[3];
    // A box that does not meet this node finds nobody in it. This happens in sub-grids and for an
    // element whose box stayed inverted because it kept no triangle.
    if (!CellulesDeBoite(noeud, mn, mx, 0.0, lo, hi)) return true;
    const CDPoint centre((mn.x + mx.x) / 2, (mn.y + mx.y) / 2, (mn.z + mx.z) / 2);
    const CDPoint demi((mx.x - mn.x) / 2, (mx.y - mn.y) / 2, (mx.z - mn.z) / 2);
    // Whether an entry of another element than i reaches into the box: an exact shape by its
    // box, a triangle by the separating-axis test.
    const auto atteint = [&](const CEntreeCellule& e) {
        const InfoElement& autre = structure_->infos[size_t(e.indice)];
        if (autre.exact)
            return autre.min.x <= mx.x && autre.max.x >= mn.x && autre.min.y <= mx.y &&
                   autre.max.y >= mn.y && autre.min.z <= mx.z && autre.max.z >= mn.z;
        for (uint32_t t = 0; t < e.nombre; ++t) {
            // Two steps of indirection: the entry gives a range in the node's reference array, and
            // each reference is an index into the element's own triangles.
            const CTriangleGrille& tri = autre.triangles[noeud.triangles[e.premier + t]];
            // Running out of budget counts as a hit, so an unfinished search leads to not isolated
            // rather than to a wrong claim of isolation.
            if (--budget <= 0 || TriangleCoupeBoite(centre, demi, tri.a, tri.b, tri.c)) return true;
        }
        return false;
    };
    const size_t nx = size_t(noeud.nombre.x), nxy = nx * size_t(noeud.nombre.y);
    for (int iz = lo[2]; iz <= hi[2]; ++iz)
        for (int iy = lo[1]; iy <= hi[1]; ++iy)
            for (int ix = lo[0]; ix <= hi[0]; ++ix) {
                if (--budget <= 0) return false;
                const CCelluleGrille* c =
                    noeud.Cellule(size_t(ix) + nx * size_t(iy) + nxy * size_t(iz));
                if (!c) continue;
                // A subdivided cell keeps no entries of its own after Elaguer, so the answer has
                // to come from its sub-grid, with the same box and the same remaining budget.
                if (const CNoeudGrille* sous = noeud.SousGrille(*c)) {
                    if (!BoiteSansAutre(*sous, i, mn, mx, budget)) return false;
                    continue;
                }
                const CEntreeCellule* e = noeud.entrees.data() + c->premiere;
                for (const CEntreeCellule* fin = e + c->nombre; e != fin; ++e)
                    if (e->indice != i && atteint(*e)) return false;
            }
    return true;
}

bool CGrid::ModeExact(const CComposant& s) const {
    const bool cao = AEnfantCAO(s);
    const bool courbe = std::any_of(s.enfants.begin(), s.enfants.end(),
                                    [](const auto& c) { return EstCourbe(c->type); });
    // A CAD solid is a mesh in either mode.
    return !cao && (formesExactes || (!trianglesPartout && courbe));
}

void CGrid::DimensionnerNoeud(CNoeudGrille& noeud, size_t population) {
    static const double kFacteurs[] = {1.0, 4.0, 2.0, 1.5, 1.75, 3.0, 4.0};
    const int niveau = noeud.niveau;
    const double f = niveau >= 1 && niveau <= 6 ? kFacteurs[niveau] : 1.0;
    const double d[3] = {Etendue(noeud.coinMin.x, noeud.coinMax.x),
                         Etendue(noeud.coinMin.y, noeud.coinMax.y),
                         Etendue(noeud.coinMin.z, noeud.coinMax.z)};
    // The side of the cube that would be each item's share of the volume; at least 30 items are
    // assumed, so that sparse nodes do not get huge cells. A root cube of side 10 with 1000
    // elements gives s = 1, then 4 * 10 / 1 + 1 = 41 cells per axis.
    const double s = std::cbrt(d[0] * d[1] * d[2] / double(std::max<size_t>(population, 30)));
    // The maximum number of cells falls with depth: 750000 for the root, 375000 at level 2, 250000
    // at level 3.
    const int64_t plafond = std::max<int64_t>(1, int64_t(750000 / std::max(niveau, 1)));
    int64_t nk[3];
    for (int k = 0; k < 3; ++k) {
        const double v = f * d[k] / s;
        // The limit is applied before the cast, so that the value fits an int64_t. It also keeps
        // the product of the three counts within 64 bits: 750001 cubed is about 4.2e17. A value
        // that is not finite gives one cell.
        nk[k] = std::isfinite(v) ? int64_t(std::min(v, double(plafond))) + 1 : 1;
    }
    // Each pass multiplies the product by 8 and keeps the proportions: 5 x 5 x 5 = 125 becomes 10
    // x 10 x 10 = 1000, which ends the loop.
    while (nk[0] * nk[1] * nk[2] < 1000)
        for (auto& v : nk) v *= 2;
    if (nk[0] * nk[1] * nk[2] > plafond) {
        // Scales the three counts down to the cap while keeping their ratios. At the root, 200 x
        // 100 x 100 is over 750000; ry = rz = 0.5 gives k = cbrt(3000000), about 144.2, hence 144
        // x 72 x 72 = 746496 cells.
        const double ry = double(nk[1]) / double(nk[0]), rz = double(nk[2]) / double(nk[0]);
        const double k = std::cbrt(double(plafond) / (ry * rz));
        nk[0] = std::max<int64_t>(1, int64_t(k));
        nk[1] = std::max<int64_t>(1, int64_t(k * ry));
        nk[2] = std::max<int64_t>(1, int64_t(k * rz));
        // Counts raised to 1 may leave the product above the cap: shrink the largest.
        while (nk[0] * nk[1] * nk[2] > plafond) {
            const int g = nk[0] >= nk[1] && nk[0] >= nk[2] ? 0 : (nk[1] >= nk[2] ? 1 : 2);
            // The largest count takes what the cap leaves once the other two are fixed, but not
            // less than 1. The test below ends the loop when that count is already 1 and cannot
            // shrink further.
            nk[g] = std::max<int64_t>(1, plafond / (nk[(g + 1) % 3] * nk[(g + 2) % 3]));
            if (nk[0] * nk[1] * nk[2] > plafond && nk[g] == 1) break;
        }
    }
    noeud.nombre = CIPoint(int32_t(nk[0]), int32_t(nk[1]), int32_t(nk[2]));
    noeud.taille = CDPoint((noeud.coinMax.x - noeud.coinMin.x) / noeud.nombre.x,
                           (noeud.coinMax.y - noeud.coinMin.y) / noeud.nombre.y,
                           (noeud.coinMax.z - noeud.coinMin.z) / noeud.nombre.z);
    // The divisions rely on the minimum extent that RemplirNoeud gives the box before calling
    // here. These scales, the cell sizes and the per-axis copies below are all derived from the
    // box and the counts, and have to be recomputed if either changes.
    noeud.echelle = CDPoint(noeud.nombre.x / (noeud.coinMax.x - noeud.coinMin.x),
                            noeud.nombre.y / (noeud.coinMax.y - noeud.coinMin.y),
                            noeud.nombre.z / (noeud.coinMax.z - noeud.coinMin.z));
    const int n[3] = {noeud.nombre.x, noeud.nombre.y, noeud.nombre.z};
    const double mn[3] = {noeud.coinMin.x, noeud.coinMin.y, noeud.coinMin.z},
                 mx[3] = {noeud.coinMax.x, noeud.coinMax.y, noeud.coinMax.z};
    for (int k = 0; k < 3; ++k) {
        noeud.cellulesAxe[k] = double(n[k]);
        noeud.derniere[k] = double(n[k] - 1);
        noeud.etendue[k] = mx[k] - mn[k];
    }
}

CGrid::CelluleProvisoire& CGrid::CelluleCreee(Remplissage& r, size_t j) {
    auto& c = r[j];
    // A provisional cell exists only once something falls into it, so the empty cells of a large
    // node cost one null pointer each during the fill.
    if (!c) {
        c = std::make_unique<CelluleProvisoire>();
        memoire_ += 20;
    }
    return *c;
}

void CGrid::CompterEntrees(const Remplissage& r, const std::vector<size_t>& touchees) {
    for (size_t j : touchees) {
        // Reads the last entry of each cell, so it has to run after one element is completely
        // placed and before the next begins. By then the triangle list has its final capacity: a
        // capacity of 4 adds 4 * 4 + 20 = 36 bytes.
        const EntreeProvisoire& e = r[j]->entrees.back();
        memoire_ += structure_->infos[size_t(e.indice)].exact
                        ? 8
                        : uint64_t(e.triangles.capacity()) * 4 + 20;
    }
}

// Places triangle ref of element indice in every cell of the node its box meets and whose box it
// overlaps.
void CGrid::PlacerTriangle(const CNoeudGrille& noeud, Remplissage& r, int32_t indice, uint32_t ref,
                           std::vector<size_t>& touchees) {
    const CTriangleGrille* tri = &structure_->infos[size_t(indice)].triangles[ref];
    const int n[3] = {noeud.nombre.x, noeud.nombre.y, noeud.nombre.z};
    const CDPoint& m0 = noeud.coinMin;
    const double d[3] = {noeud.coinMax.x - m0.x, noeud.coinMax.y - m0.y, noeud.coinMax.z - m0.z};
    const double c[3] = {d[0] / n[0], d[1] / n[1], d[2] / n[2]};
    const CDPoint &a = tri->a, &b = tri->b, &cc = tri->c;
    const CDPoint mn(std::min({a.x, b.x, cc.x}), std::min({a.y, b.y, cc.y}),
                     std::min({a.z, b.z, cc.z}));
    const CDPoint mx(std::max({a.x, b.x, cc.x}), std::max({a.y, b.y, cc.y}),
                     std::max({a.z, b.z, cc.z}));
    int lo[3], hi[3];
    // The small tolerance keeps a triangle lying on the node's face from being lost to rounding;
    // its cell numbers are then clamped to the end cells.
    if (!CellulesDeBoite(noeud, mn, mx, 1e-9, lo, hi)) return;  // outside the node
    const CDPoint h(c[0] / 2, c[1] / 2, c[2] / 2);
    for (int iz = lo[2]; iz <= hi[2]; ++iz)
        for (int iy = lo[1]; iy <= hi[1]; ++iy)
            for (int ix = lo[0]; ix <= hi[0]; ++ix) {
                const CDPoint centre(m0.x + (ix + 0.5) * c[0], m0.y + (iy + 0.5) * c[1],
                                     m0.z + (iz + 0.5) * c[2]);
                // The box gives a block of candidate cells, and the separating-axis test removes
                // those that a slanted triangle passes by.
                if (!TriangleCoupeBoite(centre, h, tri->a, tri->b, tri->c)) continue;
                const size_t j =
                    size_t(ix) + size_t(n[0]) * (size_t(iy) + size_t(n[1]) * size_t(iz));
                CelluleProvisoire& cellule = CelluleCreee(r, j);
                // Looking at the last entry is enough because an element's triangles are placed in
                // one unbroken run. It keeps one entry per element and cell, and puts each cell in
                // touchees once, on which the memory count depends.
                if (cellule.entrees.empty() || cellule.entrees.back().indice != indice) {
                    cellule.entrees.push_back({indice, {}});
                    touchees.push_back(j);
                }
                cellule.entrees.back().triangles.push_back(ref);
            }
}

// Lists an exact-mode element in every cell of the node that its world box overlaps, the cells
// widened by 5 % of their diagonal on each side.
void CGrid::PlacerExact(const CNoeudGrille& noeud, Remplissage& r, int32_t indice,
                        std::vector<size_t>& touchees) {
    const InfoElement& info = structure_->infos[size_t(indice)];
    const int n[3] = {noeud.nombre.x, noeud.nombre.y, noeud.nombre.z};
    const CDPoint& m0 = noeud.coinMin;
    const double d[3] = {noeud.coinMax.x - m0.x, noeud.coinMax.y - m0.y, noeud.coinMax.z - m0.z};
    // Widening the element's box by 5 % of a cell's size on each axis comes to the same as
    // widening every cell. With cells 2 units wide, the margin is 0.1.
    const double marge[3] = {0.05 * d[0] / n[0], 0.05 * d[1] / n[1], 0.05 * d[2] / n[2]};
    const CDPoint mn(info.min.x - marge[0], info.min.y - marge[1], info.min.z - marge[2]);
    const CDPoint mx(info.max.x + marge[0], info.max.y + marge[1], info.max.z + marge[2]);
    int lo[3], hi[3];
    if (!CellulesDeBoite(noeud, mn, mx, 0.0, lo, hi)) return;
    for (int iz = lo[2]; iz <= hi[2]; ++iz)
        for (int iy = lo[1]; iy <= hi[1]; ++iy)
            for (int ix = lo[0]; ix <= hi[0]; ++ix) {
                const size_t j =
                    size_t(ix) + size_t(n[0]) * (size_t(iy) + size_t(n[1]) * size_t(iz));
                // The triangle list stays empty for an exact shape. Only the box decides, so cells
                // in its corners are listed even where the shape itself does not reach them.
                CelluleCreee(r, j).entrees.push_back({indice, {}});
                touchees.push_back(j);
            }
}

// The filled cells into the node's flat arrays, cell by cell in index order; the provisional
// cells are freed as they are copied.
void CGrid::Compacter(CNoeudGrille& noeud, Remplissage& r) {
    // A first pass counts everything so that the three arrays are reserved once at their exact
    // size and do not grow while being filled.
    size_t pleines = 0, entrees = 0, refs = 0;
    for (const auto& c : r) {
        if (!c) continue;
        ++pleines;
        entrees += c->entrees.size();
        for (const EntreeProvisoire& e : c->entrees) refs += e.triangles.size();
    }
    noeud.pleines.reserve(pleines);
    noeud.entrees.reserve(entrees);
    noeud.triangles.reserve(refs);
    for (size_t j = 0; j < r.size(); ++j) {
        if (!r[j]) continue;
        CCelluleGrille cellule;
        cellule.premiere = uint32_t(noeud.entrees.size());
        cellule.nombre = uint32_t(r[j]->entrees.size());
        // The provisional capacity, not the number of entries, because Subdiviser uses it to take
        // the cell's share off the memory estimate.
        cellule.capacite = uint32_t(r[j]->entrees.capacity());
        for (const EntreeProvisoire& e : r[j]->entrees) {
            noeud.entrees.push_back(
                {e.indice, uint32_t(noeud.triangles.size()), uint32_t(e.triangles.size())});
            noeud.triangles.insert(noeud.triangles.end(), e.triangles.begin(), e.triangles.end());
        }
        noeud.pleines.push_back(cellule);
        // Holds the record's position plus one, since 0 marks an empty cell: the first filled cell
        // gets 1 and its record is pleines[0].
        noeud.cellules[j] = uint32_t(noeud.pleines.size());
        // Freed at once, so that the provisional and the flat form of the node do not both exist
        // in full.
        r[j].reset();
    }
    Remplissage().swap(r);
}

// Drops the entries and references of the subdivided cells, which their sub-grids have taken
// over, and gives their room back.
void CGrid::Elaguer(CNoeudGrille& noeud) {
    if (noeud.sousGrilles.empty()) return;
    uint32_t e = 0, t = 0;
    // Subdiviser has set nombre to 0 in the subdivided cells, so they keep a record but no
    // entries. Three cells with 2, 3 and 1 entries, the second subdivided, start at 0, 2 and 2
    // afterwards, and 3 entries remain of 6. The walk relies on the records being in the order in
    // which Compacter laid out their entries.
    for (CCelluleGrille& c : noeud.pleines) {
        const uint32_t premiere = c.premiere;
        c.premiere = e;
        for (uint32_t k = 0; k < c.nombre; ++k) {
            CEntreeCellule entree = noeud.entrees[premiere + k];
            // Moved towards the front only: the destination never lies past the source.
            if (entree.premier != t)
                std::copy_n(noeud.triangles.begin() + entree.premier, entree.nombre,
                            noeud.triangles.begin() + t);
            entree.premier = t;
            t += entree.nombre;
            noeud.entrees[e++] = entree;
        }
    }
    noeud.entrees.resize(e);
    noeud.entrees.shrink_to_fit();
    noeud.triangles.resize(t);
    noeud.triangles.shrink_to_fit();
}

bool CGrid::RemplirNoeud(CNoeudGrille& noeud, const CNoeudGrille* parent,
                         const CCelluleGrille* source) {
    const bool estRacine = source == nullptr;
    // Enlarged along the diagonal.
    const CDPoint diag = Moins(noeud.coinMax, noeud.coinMin);
    const double l = diag.Norme();
    if (l > 0 && std::isfinite(l)) {
        // Dividing by the diagonal's length makes the shift's length 0.1 for the root and 1e-6 for
        // a sub-grid, whatever the size of the box. A diagonal (300, 400, 0) gives m = 0.0002 and
        // a shift of (0.06, 0.08, 0) at each corner. Elements on the model's border thus lie
        // inside the root.
        const double m = (estRacine ? 0.1 : 1e-6) / l;
        noeud.coinMin = CDPoint(noeud.coinMin.x - m * diag.x, noeud.coinMin.y - m * diag.y,
                                noeud.coinMin.z - m * diag.z);
        noeud.coinMax = CDPoint(noeud.coinMax.x + m * diag.x, noeud.coinMax.y + m * diag.y,
                                noeud.coinMax.z + m * diag.z);
    }
    // A degenerate box keeps an extent of at least 1e-6 on each axis.
    if (noeud.coinMax.x - noeud.coinMin.x < kExtentMin)
        noeud.coinMax.x = noeud.coinMin.x + kExtentMin;
    if (noeud.coinMax.y - noeud.coinMin.y < kExtentMin)
        noeud.coinMax.y = noeud.coinMin.y + kExtentMin;
    if (noeud.coinMax.z - noeud.coinMin.z < kExtentMin)
        noeud.coinMax.z = noeud.coinMin.z + kExtentMin;

    // The root distributes all elements, a sub-grid only the entries of the cell it replaces. The
    // number also sets the cell size in DimensionnerNoeud.
    const size_t population = estRacine ? elements_.size() : source->nombre;
    DimensionnerNoeud(noeud, population);
    const size_t cellules =
        size_t(noeud.nombre.x) * size_t(noeud.nombre.y) * size_t(noeud.nombre.z);
    noeud.cellules.assign(cellules, 0u);
    noeud.pleines.clear();
    noeud.entrees.clear();
    noeud.triangles.clear();
    noeud.sousGrilles.clear();
    memoire_ += 4 * uint64_t(cellules) + 88;

    Remplissage r(cellules);
    std::vector<size_t> touchees;
    // The plain primitives' shapes, told apart, for their meshes made ahead; gone with the fill.
    struct FinPreparation {
        // A reference to the member, so the prepared meshes go on every way out, early returns
        // included. A sub-grid's fill clears it as well, which does not disturb the root: its
        // distribution is over before Subdiviser starts.
        std::unique_ptr<MaillagesPrepares>& p;
        ~FinPreparation() { p.reset(); }
    } finPreparation{prepares_};
    if (estRacine) {
        prepares_ = std::make_unique<MaillagesPrepares>();
        prepares_->forme.assign(population, -1);
        std::unordered_map<std::string, int> formes;
        for (size_t i = 0; i < population; ++i) {
            CComposant* s = elements_[i];
            // These elements keep -1 and are not meshed ahead: an exact shape needs no mesh, and
            // one with voids has a merged solid of its own.
            if (!structure_->infos[i].place || ModeExact(*s) || AVides(*s)) continue;
            CComposant* principal = s->GetEnfant(s->indexEnfantPrincipal);
            if (principal == nullptr || principal->EstSolideCAO()) continue;
            // The next free index is offered with the key; if the key is already known, the
            // existing index is returned. Shapes A, B, A receive 0, 1, 0, with 2 and 1 elements
            // remaining to distribute.
            const auto [it, nouvelle] =
                formes.emplace(CleForme(*principal), int(prepares_->formes.size()));
            if (nouvelle) {
                prepares_->formes.emplace_back();
                prepares_->formes.back().principal = principal;
            }
            ++prepares_->formes[size_t(it->second)].restants;
            prepares_->forme[i] = it->second;
        }
    }
    for (size_t i = 0; i < population; ++i) {
        if (Arrete()) return false;
        touchees.clear();
        if (estRacine) {
            Signaler(int(i + 1), -1);
            if (i % MaillagesPrepares::kFenetre == 0)
                PreparerMaillages(i, i + MaillagesPrepares::kFenetre);
            if (!DistribuerElement(noeud, r, i, touchees)) return false;
            continue;
        }
        // A sub-grid starts from the lists of its parent's cell and not from the model. Triangle
        // references are indices into the element's list, so they mean the same at every level.
        const CEntreeCellule& e = parent->entrees[source->premiere + i];
        if (structure_->infos[size_t(e.indice)].exact) {
            PlacerExact(noeud, r, e.indice, touchees);
        } else {
            for (uint32_t k = 0; k < e.nombre; ++k)
                PlacerTriangle(noeud, r, e.indice, parent->triangles[e.premier + k], touchees);
            // The parent's list is handed over: freed when the parent's pass ends.
            const uint64_t libere = uint64_t(e.nombre) * 4 + 12;
            // The estimate is unsigned, so the subtraction is limited to what it holds to keep it
            // from wrapping round to a huge value.
            memoire_ -= std::min(memoire_, libere);
        }
        CompterEntrees(r, touchees);
    }
    Compacter(noeud, r);
    if (estRacine) {
        // The number of items above which a cell is subdivided, fixed once from the triangles of
        // the whole model and reused by all sub-grids. 1000000 triangles give about 190 - 50 =
        // 140; 10000 give a negative value, so the minimum of 50 applies.
        const double t = std::pow(double(nombreTriangles_), 0.38) - 50.0;
        seuil_ = t > 50.0 ? uint32_t(std::min(t, 4e9)) : 50u;
    }
    // The order matters. Subdivision needs the entries that Elaguer removes, and a sub-grid covers
    // the box of one cell, so cells may share a record only after subdivision is over. The
    // clean-up also runs when subdivision fails.
    const bool ok = Subdiviser(noeud, population);
    Elaguer(noeud);
    Fusionner(noeud);
    return ok;
}

// Cells listing the same entries with the same triangle references as their neighbour before them
// on an axis take that neighbour's record, subdivided cells excepted; the records left behind stay
// in the arrays (what the grid holds and its estimate do not change).
void CGrid::Fusionner(CNoeudGrille& noeud) {
    const auto semblables = [&](uint32_t a, uint32_t b) {
        const CCelluleGrille& ca = noeud.pleines[a - 1];
        const CCelluleGrille& cb = noeud.pleines[b - 1];
        if (ca.sousGrille >= 0 || cb.sousGrille >= 0 || ca.nombre != cb.nombre) return false;
        // Comparing position by position is enough: every cell of a node was filled in the same
        // order of elements and triangles, so equal contents are listed alike.
        for (uint32_t k = 0; k < ca.nombre; ++k) {
            const CEntreeCellule& ea = noeud.entrees[ca.premiere + k];
            const CEntreeCellule& eb = noeud.entrees[cb.premiere + k];
            if (ea.indice != eb.indice || ea.nombre != eb.nombre ||
                !std::equal(noeud.triangles.begin() + ea.premier,
                            noeud.triangles.begin() + ea.premier + ea.nombre,
                            noeud.triangles.begin() + eb.premier))
                return false;
        }
        return true;
    };
    const size_t nx = size_t(noeud.nombre.x), nxy = nx * size_t(noeud.nombre.y);
    // Cells are visited in ascending order, so the neighbours before a cell are already settled. A
    // row of similar cells 5, 6, 7 therefore ends up entirely on cell 5's record.
    for (size_t j = 0; j < noeud.cellules.size(); ++j) {
        const uint32_t k = noeud.cellules[j];
        // Empty cells have no record, and a record with no entries belongs to a subdivided cell.
        if (k == 0 || noeud.pleines[k - 1].nombre == 0) continue;
        const size_t ix = j % nx, iy = (j / nx) % size_t(noeud.nombre.y), iz = j / nxy;
        // On the node's lower border there is no neighbour, and j itself stands in for it, which
        // the loop skips. This keeps the subtraction from reaching the end of the previous row.
        const size_t voisins[3] = {ix > 0 ? j - 1 : j, iy > 0 ? j - nx : j, iz > 0 ? j - nxy : j};
        for (const size_t v : voisins) {
            const uint32_t kv = noeud.cellules[v];
            if (v != j && kv != 0 && semblables(k, kv)) {
                noeud.cellules[j] = kv;
                break;
            }
        }
    }
}

bool CGrid::Subdiviser(CNoeudGrille& noeud, size_t population) {
    const int niveau = noeud.niveau;
    // The closer the estimate is to the budget, the shallower the hierarchy. Below 90 % of it
    // nodes down to level 5 may be split, below 95 % down to level 4, and below the full budget
    // down to level 3. Not splitting is a normal outcome, hence true.
    if (!((Plafond(360) && niveau < 6) || (Plafond(380) && niveau < 5) ||
          (Plafond(400) && niveau < 4)))
        return true;
    const bool estRacine = noeud.parent == nullptr;
    const size_t cellules = noeud.cellules.size();
    // Spreads as many progress steps as there are elements over the cells: 100 elements and 1000
    // cells move the position about every 10 cells, continuing from where the distribution
    // stopped.
    const double pasProgression = double(population) / double(cellules);
    int position = int(population);
    const double seuil = double(seuil_);
    for (size_t j = 0; j < cellules; ++j) {
        if (Arrete()) return false;
        if (estRacine &&
            std::floor(double(j) * pasProgression) != std::floor(double(j + 1) * pasProgression))
            Signaler(++position, -1);
        if (noeud.cellules[j] == 0) continue;
        CCelluleGrille& c = noeud.pleines[noeud.cellules[j] - 1];
        if (c.sousGrille >= 0) continue;
        uint64_t p = 0;
        for (uint32_t k = 0; k < c.nombre; ++k) {
            const CEntreeCellule& e = noeud.entrees[c.premiere + k];
            p += structure_->infos[size_t(e.indice)].exact ? 1 : e.nombre;
        }
        const double pp = double(p);
        // The required number of items rises as memory fills: seuil up to 85 % of the budget, then
        // 1.1, 1.3 and 1.5 times it up to 90, 95 and 100 %. With a seuil of 140 and 92 % in use, a
        // cell needs more than 182 items.
        const bool diviser = (Plafond(340) && pp > seuil) || (Plafond(360) && pp > 1.1 * seuil) ||
                             (Plafond(380) && pp > 1.3 * seuil) ||
                             (Plafond(400) && pp > 1.5 * seuil);
        if (!diviser) {
            // Once the budget is used up, the remaining cells stay as they are and the grid is
            // complete, only coarser there.
            if (!Plafond(400)) return true;
            continue;
        }
        auto sous = std::make_unique<CNoeudGrille>();
        // Construire takes the sub-grid's box from these two fields, so they are set first. The
        // parent is kept as a plain address, so a node must not move in memory once it has
        // sub-grids.
        sous->parent = &noeud;
        sous->indiceDansParent = int32_t(j);
        if (!Construire(sous.get())) return false;
        const uint64_t libere = uint64_t(c.capacite) * 8 + 12;
        memoire_ -= std::min(memoire_, libere);
        // Done only after Construire has read the entries; the 0 tells Elaguer to drop them. The
        // index is taken before the push, when the size is the position the sub-grid will get.
        c.nombre = 0;
        c.sousGrille = int32_t(noeud.sousGrilles.size());
        noeud.sousGrilles.push_back(std::move(sous));
    }
    return true;
}

// The element's mesh and the matrix that places it in the world: the merged solid of a body cut
// by voids, a CAD solid's mesh (in memory or read from its cache file), or a primitive meshed
// here. Meshes made or read here are the grid's (propre); the model's records are not changed.
bool CGrid::MaillageElement(CComposant* s, std::unique_ptr<CMaillage>& propre,
                            const CMaillage*& maillage, CMatrice& m) {
    CComposant* principal = s->GetEnfant(s->indexEnfantPrincipal);
    const bool vides = AVides(*s);
    // Returns false so that a failing branch can record its reason and leave in one statement.
    auto echec = [&](const std::string& raison) {
        erreur_ = RemplirTexte(Texte(66503), {s->GetChemin(false), raison});
        return false;
    };
    auto mailler = [&](const TopoDS_Shape& forme) {
        CFormeCAO rec;
        double deflection = -1.0;
        bool ok = false;
        // Tessellation of shapes that model copies may share; never held while entering the model's
        // own shape section (vostrel_formes).
#pragma omp critical(vostrel_grille)
        ok = rec.Mailler(forme, deflection);
        if (!ok) return echec(rec.GetErreur());
        propre = std::move(rec.maillage);
        maillage = propre.get();
        return true;
    };
    auto lireCache = [&](const CFormeCAO& f, const char* prefixe) {
        propre = std::make_unique<CMaillage>();
        // A file that gives nothing is not an error here: the caller goes on to the next source,
        // and maillage is left untouched.
        if (propre->LireFichier(f.CheminCache(prefixe)) <= 0) return false;
        maillage = propre.get();
        return true;
    };
    auto enMemoire = [](const CFormeCAO* f) {
        return f && f->maillage && !f->maillage->faces.empty();
    };

    if (vides) {
        // The merged solid belongs to the element as a whole, so the element's matrix places it.
        // The sources are tried from cheapest to dearest: the mesh in memory, the cache file, then
        // a new construction.
        s->GetMatriceCumulee(m, -1);
        CFormeCAO* f = s->formeCAO.get();
        if (s->etatMaillage == CComposant::MaillageConstruit && enMemoire(f)) {
            // The mesh remains the model's and propre stays empty, so the pointer is valid only as
            // long as the model keeps that mesh.
            maillage = f->maillage.get();
            return true;
        }
        if (f && s->etatMaillage == CComposant::MaillageEnCache && lireCache(*f, "occ"))
            return true;
        if (!principal->EstSolideCAO()) {
            // Enters the model's shape section itself: not under the grid's.
            s->formeValide = false;
            s->ConstruireFormeElement(true);
            if (!s->formeValide || s->forme.IsNull()) return echec(Texte(66506));
            return mailler(s->forme);
        }
        // A CAD solid with voids and no merged mesh is taken on its own, as the element analysis
        // takes it.
    }
    // From here the mesh is the main child's own, so the child's matrix places it, also for the
    // CAD solid with voids that came through the branch above.
    principal->GetMatriceCumulee(m, -1);
    if (principal->EstSolideCAO()) {
        CFormeCAO* f = principal->formeCAO.get();
        if (enMemoire(f)) {
            maillage = f->maillage.get();
            return true;
        }
        if (f && lireCache(*f, "step")) return true;
        return echec(RemplirTexte(Texte(66507), {f ? f->CheminCache("step") : std::string()}));
    }
    const CFormeNoyau forme = principal->ConstruireForme(false);
    if (forme.IsNull()) return echec(Texte(66506));
    return mailler(forme);
}

bool CGrid::DistribuerElement(CNoeudGrille& noeud, Remplissage& r, size_t i,
                              std::vector<size_t>& touchees) {
    InfoElement& info = structure_->infos[i];
    // Leaving out an element without matter is a success; a false return would end the whole
    // build.
    if (!info.place) return true;
    CComposant* s = elements_[i];
    info.exact = ModeExact(*s);
    if (info.exact) {
        info.min = s->boiteMin;
        info.max = s->boiteMax;
        if (!Fini(info.min) || !Fini(info.max) || info.min.x > info.max.x ||
            info.min.y > info.max.y || info.min.z > info.max.z) {
            info.min = noeud.coinMin;  // no usable box: listed everywhere
            info.max = noeud.coinMax;
        }
        PlacerExact(noeud, r, int32_t(i), touchees);
        CompterEntrees(r, touchees);
        return true;
    }

    std::unique_ptr<CMaillage> propre;
    const CMaillage* maillage = nullptr;
    CMatrice m;
    const int preparee = prepares_ && i < prepares_->forme.size() ? prepares_->forme[i] : -1;
    MaillagesPrepares::Forme* forme =
        preparee >= 0 ? &prepares_->formes[size_t(preparee)] : nullptr;
    if (forme != nullptr) {
        CComposant* principal = s->GetEnfant(s->indexEnfantPrincipal);
        principal->deflexion = forme->deflexion;
        // A missing mesh ends the build with the element's path and the reason kept from the
        // meshing. The threads themselves do not write erreur_.
        if (!forme->maillage) {
            erreur_ = RemplirTexte(Texte(66503), {s->GetChemin(false), forme->erreur});
            return false;
        }
        // The shared mesh is in the shape's own frame, and this matrix is what distinguishes one
        // element of the shape from another.
        principal->GetMatriceCumulee(m, -1);
        maillage = forme->maillage.get();
    } else if (!MaillageElement(s, propre, maillage, m)) {
        return false;
    }

    // World triangles. The geometric normal is turned to agree with the mesh's corner normals,
    // carried to the world by the inverse transpose; without corner normals, with the sign of the
    // matrix's determinant (mesh corners run counter-clockwise seen from outside).
    CMatrice inverse;
    const bool inversible = inverse.Inverser(m);
    // Determinant of the 3 x 3 part. A negative value means that the placement mirrors the mesh,
    // which reverses the corners' turning direction and so the geometric normal.
    const double det = m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
                       m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
                       m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
    size_t total = 0;
    for (const auto& f : maillage->faces) total += f.size();
    info.triangles.clear();
    info.triangles.reserve(total);
    // An inverted box, so that the first triangle kept sets every bound. If none is kept it stays
    // inverted and meets no cell.
    info.min = CDPoint(1e30, 1e30, 1e30);
    info.max = CDPoint(-1e30, -1e30, -1e30);
    const auto& sommets = maillage->sommets;
    const auto& normales = maillage->normales;
    for (const auto& face : maillage->faces)
        for (const TriangleMaillage& t : face) {
            CDPoint w[3];
            bool valide = true;
            CDPoint nLocale;
            for (int k = 0; k < 3 && valide; ++k) {
                const CoinMaillage& c = t.coins[k];
                // A corner naming a vertex that does not exist drops the triangle. An index past
                // the normals only means that this corner contributes no normal.
                if (c.sommet >= sommets.size()) {
                    valide = false;
                    break;
                }
                w[k] = m.Transformer(sommets[c.sommet]);
                valide = Fini(w[k]);
                if (c.normale < normales.size()) {
                    const CFPoint& v = normales[c.normale];
                    // The corner normals are summed without normalising, because only the sign of
                    // the result against the geometric normal is used.
                    nLocale = CDPoint(nLocale.x + v.x, nLocale.y + v.y, nLocale.z + v.z);
                }
            }
            if (!valide) continue;
            const CDPoint e1 = Moins(w[1], w[0]), e2 = Moins(w[2], w[0]);
            // Perpendicular to the triangle, with a length of twice its area.
            const CDPoint g = Croix(e1, e2);
            const double aire = g.Norme();
            // Zero-area triangles (collinear corners, to rounding) are never hit: no record.
            if (!(aire > 1e-15 * e1.Norme() * e2.Norme()) || !std::isfinite(aire)) continue;
            // The ratio is the squared sine of the angle at the first corner, so triangles with a
            // sine of 1e-6 or less are flagged but kept. An angle of 1e-7 gives 1e-14, under
            // 1e-12, yet it passes the 1e-15 test above, which is on the sine itself.
            if (!(Scalaire(g, g) > 1e-12 * Scalaire(e1, e1) * Scalaire(e2, e2)))
                info.trianglesMinces = true;
            CDPoint n(g.x / aire, g.y / aire, g.z / aire);
            bool retourner = det < 0;
            if (inversible && Scalaire(nLocale, nLocale) > 0) {
                // (M^-1)^T n: column j of the inverse dotted with n.
                const CDPoint nw(inverse(0, 0) * nLocale.x + inverse(1, 0) * nLocale.y +
                                     inverse(2, 0) * nLocale.z,
                                 inverse(0, 1) * nLocale.x + inverse(1, 1) * nLocale.y +
                                     inverse(2, 1) * nLocale.z,
                                 inverse(0, 2) * nLocale.x + inverse(1, 2) * nLocale.y +
                                     inverse(2, 2) * nLocale.z);
                const double sc = Scalaire(nw, n);
                // A zero product cannot decide, so the determinant's sign stands.
                if (sc != 0.0) retourner = sc < 0;
            }
            if (retourner) n = CDPoint(-n.x, -n.y, -n.z);
            CTriangleGrille rec;
            rec.a = w[0];
            rec.b = w[1];
            rec.c = w[2];
            rec.normale = n;
            rec.axe = AxeDuPlan(rec);
            info.triangles.push_back(rec);
            // Only the triangles kept widen the box; those skipped above leave no trace in it.
            for (const CDPoint& p : w) {
                info.min = CDPoint(std::min(info.min.x, p.x), std::min(info.min.y, p.y),
                                   std::min(info.min.z, p.z));
                info.max = CDPoint(std::max(info.max.x, p.x), std::max(info.max.y, p.y),
                                   std::max(info.max.z, p.z));
            }
        }
    // The world triangles are copies, so the shared mesh can go once the last element of its shape
    // has been converted. It must not go earlier, since maillage points to it throughout the loop
    // above.
    if (forme != nullptr && --forme->restants == 0) forme->maillage.reset();
    nombreTriangles_ += info.triangles.size();
    memoire_ += 112 * uint64_t(info.triangles.size());
    // Starts once the list is complete, because PlacerTriangle looks each triangle up by its
    // index. These indices are the references that cells store at every level, so the list must
    // not be reordered afterwards.
    for (size_t k = 0; k < info.triangles.size(); ++k)
        PlacerTriangle(noeud, r, int32_t(i), uint32_t(k), touchees);
    CompterEntrees(r, touchees);
    return true;
}
