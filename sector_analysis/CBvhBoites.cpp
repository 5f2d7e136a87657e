/*
 * Finds the elements whose boxes the current ray meets, without walking the model again for each
 * ray. Construire descends once from the root, puts well-nested element boxes into a hierarchy and
 * keeps the others with their chain of group boxes; Collecter queries both and sorts the answer.
 * Elements are numbered in walk order, and that number indexes elements_, corps_ and boites_
 * alike. Boxes are copied and components held by raw pointer, so the tables must be rebuilt when
 * the model or its boxes change.
 */
#include "sector_analysis/CBvhBoites.h"

#include <algorithm>
#include <cmath>

#include "foundation/HierarchieSah.h"
#include "model/CComposant.h"
#include "sector_analysis/CBoitesEnglobantes.h"

namespace {

constexpr int kProfondeurMax = 40;  // the query stack holds 64 entries
constexpr int32_t kFeuilleMax = 2;

bool Contient(const CDPoint& gmin, const CDPoint& gmax, const CDPoint& min, const CDPoint& max) {
  // Touching faces count as inside. A NaN coordinate makes the answer false, which keeps such an
  // element out of the hierarchy.
  return min.x >= gmin.x && min.y >= gmin.y && min.z >= gmin.z && max.x <= gmax.x && max.y <= gmax.y &&
         max.z <= gmax.z;
}

// Boxes far beyond any model (damaged coordinates) stay out of the split arithmetic.
bool Mesurable(const CDPoint& a, const CDPoint& b) {
  const double l = 1e100;
  return std::fabs(a.x) < l && std::fabs(a.y) < l && std::fabs(a.z) < l && std::fabs(b.x) < l && std::fabs(b.y) < l &&
         std::fabs(b.z) < l;
}

// The current ray as the slab test reads it: per axis the origin, the inverse direction and the
// offsets into a box {min x, y, z, max x, y, z} of the plane met first and last.
struct RayonSlabs {
  double o[3], inv[3];
  int lo[3], hi[3];
  explicit RayonSlabs(const CBoitesEnglobantes& r) {
    const CDPoint& org = r.GetOrigine();
    const CDPoint& iv = r.GetInverse();
    o[0] = org.x, o[1] = org.y, o[2] = org.z;
    inv[0] = iv.x, inv[1] = iv.y, inv[2] = iv.z;
    for (int a = 0; a < 3; ++a) {
      // With sign 1 on y (a = 1) the ray meets the max plane first: lo = 4, the index of max y,
      // and hi = 1, that of min y.
      lo[a] = 3 * r.GetSigne(a) + a;
      hi[a] = 3 * (1 - r.GetSigne(a)) + a;
    }
  }
  // RayonCoupeBoite's operations in its order, its early exits folded into the answer (NaN
  // included, the same comparisons decide).
  bool Coupe(const double* b) const {
    double tmin = (b[lo[0]] - o[0]) * inv[0];
    double tmax = (b[hi[0]] - o[0]) * inv[0];
    const double tymin = (b[lo[1]] - o[1]) * inv[1];
    const double tymax = (b[hi[1]] - o[1]) * inv[1];
    // From origin 0 with inverse directions 1, x in 2..4 and y in 1..3 leave tmin = 2 and tmax =
    // 3. With y in 5..6 instead, tymin 5 > tmax 4 is a miss.
    bool coupe = !(tmin > tymax) & !(tymin > tmax);
    tmin = std::max(tmin, tymin);
    tmax = std::min(tmax, tymax);
    const double tzmin = (b[lo[2]] - o[2]) * inv[2];
    const double tzmax = (b[hi[2]] - o[2]) * inv[2];
    coupe &= !(tmin > tzmax) & !(tzmin > tmax);
    tmin = std::max(tmin, tzmin);
    tmax = std::min(tmax, tzmax);
    // A box behind the origin fails tmax > 0; a negative tmin, with the origin inside the box, is
    // accepted.
    return coupe & (tmin < 1e30) & (tmax > 0.0);
  }
};

// The fields a ray query reads first, asked into the cache (a hint: never a fault).
void Precharger(const CComposant* c) {
  __builtin_prefetch(&c->type);
  __builtin_prefetch(&c->enfants);
  __builtin_prefetch(&c->boiteMin);
  __builtin_prefetch(&c->matrice.m[0]);
  __builtin_prefetch(&c->matrice.m[8]);
  __builtin_prefetch(&c->dim1);
  __builtin_prefetch(&c->epaisseur);
  __builtin_prefetch(&c->indexEnfantPrincipal);
}

void Copier(const CDPoint& min, const CDPoint& max, double* b) {
  b[0] = min.x, b[1] = min.y, b[2] = min.z, b[3] = max.x, b[4] = max.y, b[5] = max.z;
}

}  // namespace

// An inverted box, a NaN corner or a box with both corners at the default point counts as unknown.
// A flat box elsewhere is known, since equal min and max pass.
bool CBvhBoites::BoiteConnue(const CComposant& c) {
  return c.boiteMin.x <= c.boiteMax.x && c.boiteMin.y <= c.boiteMax.y && c.boiteMin.z <= c.boiteMax.z &&
         !(c.boiteMin == CDPoint() && c.boiteMax == CDPoint());
}

void CBvhBoites::Vider() {
  racine_ = nullptr;
  elements_.clear();
  corps_.clear();
  boites_.clear();
  ordre_.clear();
  noeuds_.clear();
  compacts_.clear();
  boitesFeuilles_.clear();
  horsArbre_.clear();
  chaines_.clear();
}

void CBvhBoites::Construire(CComposant* racine) {
  Vider();
  racine_ = racine;
  std::vector<Boite> groupes;
  Parcourir(racine, groupes);
  ConstruireHierarchieSah(ordre_, [this](int32_t e) -> const Boite& { return boites_[static_cast<size_t>(e)]; },
                          kFeuilleMax, kProfondeurMax, noeuds_);
  // compacts_ keeps the indices of noeuds_. boitesFeuilles_ follows ordre_ as it stands after the
  // build, so a leaf's range addresses element numbers and boxes alike.
  compacts_.resize(noeuds_.size());
  for (size_t i = 0; i < noeuds_.size(); ++i) {
    NoeudCompact& c = compacts_[i];
    Copier(noeuds_[i].min, noeuds_[i].max, c.b);
    c.premier = noeuds_[i].premier;
    c.nombre = noeuds_[i].nombre;
    c.second = noeuds_[i].second;
  }
  boitesFeuilles_.resize(6 * ordre_.size());
  for (size_t i = 0; i < ordre_.size(); ++i) {
    const Boite& b = boites_[static_cast<size_t>(ordre_[i])];
    Copier(b.min, b.max, &boitesFeuilles_[6 * i]);
  }
}

// The same descent as the tree walks: a group's box culls its children, an element is a leaf
// of the walk.
void CBvhBoites::Parcourir(CComposant* c, std::vector<Boite>& groupes) {
  if (c == nullptr || c->EstFeuille()) return;
  if (c->type == CComposant::Element) {
    // An element without its main child has no body to measure and gets no number, so corps_ holds
    // no null.
    if (c->GetEnfant(c->indexEnfantPrincipal) == nullptr) return;
    const int32_t k = static_cast<int32_t>(elements_.size());
    elements_.push_back(c);
    corps_.push_back(c->GetEnfant(c->indexEnfantPrincipal));
    boites_.push_back({c->boiteMin, c->boiteMax});
    const bool connue = BoiteConnue(*c);
    // A ray that meets a box lying inside each known group box above it meets those too, so the
    // hierarchy can leave out the group tests. Otherwise the chain is stored and tested box by
    // box.
    const bool inclus = connue && Mesurable(c->boiteMin, c->boiteMax) && std::all_of(groupes.begin(), groupes.end(), [&](const Boite& g) {
                          return Contient(g.min, g.max, c->boiteMin, c->boiteMax);
                        });
    if (inclus) {
      ordre_.push_back(k);
      return;
    }
    Chaine ch;
    ch.element = k;
    ch.premiereBoite = static_cast<int32_t>(chaines_.size());
    chaines_.insert(chaines_.end(), groupes.begin(), groupes.end());
    // An unknown box culls nothing and is left out. A chain of zero boxes lets its element through
    // for every ray.
    if (connue) chaines_.push_back({c->boiteMin, c->boiteMax});
    ch.nombreBoites = static_cast<int32_t>(chaines_.size()) - ch.premiereBoite;
    horsArbre_.push_back(ch);
    return;
  }
  const bool connue = BoiteConnue(*c);
  if (connue) groupes.push_back({c->boiteMin, c->boiteMax});
  for (auto& e : c->enfants) Parcourir(e.get(), groupes);
  // Popped under the same condition as pushed, so that a sibling sees just its own ancestors.
  if (connue) groupes.pop_back();
}

void CBvhBoites::Collecter(const CBoitesEnglobantes& rayon, std::vector<int32_t>& sortie) const {
  sortie.clear();
  const RayonSlabs r(rayon);
  if (!compacts_.empty() && r.Coupe(compacts_[0].b)) {
    const NoeudCompact* noeuds = compacts_.data();
    const double* feuilles = boitesFeuilles_.data();
    const int32_t* ordre = ordre_.data();
    // An inner node pushes at most one child and goes on with the other, so the depth limit given
    // to the builder bounds this stack.
    int32_t pile[64];
    int haut = 0;
    int32_t i = 0;
    for (;;) {
      const NoeudCompact& n = noeuds[i];
      if (n.nombre > 0) {
        for (int32_t k = n.premier; k < n.premier + n.nombre; ++k)
          if (r.Coupe(feuilles + 6 * static_cast<size_t>(k))) sortie.push_back(ordre[k]);
        if (haut == 0) break;
        i = pile[--haut];
        continue;
      }
      // Both children are tested here: only those the ray meets are visited.
      const bool premier = r.Coupe(noeuds[i + 1].b), second = r.Coupe(noeuds[n.second].b);
      if (premier) {
        if (second) pile[haut++] = n.second;
        i = i + 1;
      } else if (second) {
        i = n.second;
      } else {
        if (haut == 0) break;
        i = pile[--haut];
      }
    }
  }
  for (const Chaine& ch : horsArbre_) {
    bool entre = true;
    for (int32_t i = ch.premiereBoite; i < ch.premiereBoite + ch.nombreBoites && entre; ++i)
      entre = rayon.RayonCoupeBoite(&chaines_[static_cast<size_t>(i)].min, &chaines_[static_cast<size_t>(i)].max);
    if (entre) sortie.push_back(ch.element);
  }
  // The hierarchy yields its elements in leaf order and the chains come after; sorting the numbers
  // restores the order of the walk.
  std::sort(sortie.begin(), sortie.end());
  for (int32_t k : sortie) {
    Precharger(elements_[static_cast<size_t>(k)]);
    Precharger(corps_[static_cast<size_t>(k)]);
  }
}
