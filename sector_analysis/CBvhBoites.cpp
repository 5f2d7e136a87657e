#include "sector_analysis/CBvhBoites.h"

#include <algorithm>
#include <cmath>

#include "model/CComposant.h"
#include "sector_analysis/CBoitesEnglobantes.h"

namespace {

constexpr int kSeaux = 12;
constexpr int kProfondeurMax = 40;  // the query stack holds 64 entries
constexpr int32_t kFeuilleMax = 2;

double Aire(const CDPoint& a, const CDPoint& b) {
  const double x = b.x - a.x, y = b.y - a.y, z = b.z - a.z;
  return 2.0 * (x * y + y * z + z * x);
}

void Unir(CDPoint& min, CDPoint& max, const CDPoint& a, const CDPoint& b) {
  min = CDPoint(std::min(min.x, a.x), std::min(min.y, a.y), std::min(min.z, a.z));
  max = CDPoint(std::max(max.x, b.x), std::max(max.y, b.y), std::max(max.z, b.z));
}

bool Contient(const CDPoint& gmin, const CDPoint& gmax, const CDPoint& min, const CDPoint& max) {
  return min.x >= gmin.x && min.y >= gmin.y && min.z >= gmin.z && max.x <= gmax.x && max.y <= gmax.y &&
         max.z <= gmax.z;
}

// Boxes far beyond any model (damaged coordinates) stay out of the split arithmetic.
bool Mesurable(const CDPoint& a, const CDPoint& b) {
  const double l = 1e100;
  return std::fabs(a.x) < l && std::fabs(a.y) < l && std::fabs(a.z) < l && std::fabs(b.x) < l && std::fabs(b.y) < l &&
         std::fabs(b.z) < l;
}

double Axe(const CDPoint& p, int a) { return a == 0 ? p.x : a == 1 ? p.y : p.z; }

}  // namespace

bool CBvhBoites::BoiteConnue(const CComposant& c) {
  return c.boiteMin.x <= c.boiteMax.x && c.boiteMin.y <= c.boiteMax.y && c.boiteMin.z <= c.boiteMax.z &&
         !(c.boiteMin == CDPoint() && c.boiteMax == CDPoint());
}

void CBvhBoites::Vider() {
  racine_ = nullptr;
  elements_.clear();
  boites_.clear();
  ordre_.clear();
  noeuds_.clear();
  horsArbre_.clear();
  chaines_.clear();
}

void CBvhBoites::Construire(CComposant* racine) {
  Vider();
  racine_ = racine;
  std::vector<Boite> groupes;
  Parcourir(racine, groupes);
  if (!ordre_.empty()) {
    noeuds_.reserve(2 * ordre_.size());
    Diviser(0, static_cast<int32_t>(ordre_.size()), 0);
  }
}

// The same descent as the tree walks: a group's box culls its children, an element is a leaf
// of the walk.
void CBvhBoites::Parcourir(CComposant* c, std::vector<Boite>& groupes) {
  if (c == nullptr || c->EstFeuille()) return;
  if (c->type == CComposant::Element) {
    if (c->GetEnfant(c->indexEnfantPrincipal) == nullptr) return;
    const int32_t k = static_cast<int32_t>(elements_.size());
    elements_.push_back(c);
    boites_.push_back({c->boiteMin, c->boiteMax});
    const bool connue = BoiteConnue(*c);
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
    if (connue) chaines_.push_back({c->boiteMin, c->boiteMax});
    ch.nombreBoites = static_cast<int32_t>(chaines_.size()) - ch.premiereBoite;
    horsArbre_.push_back(ch);
    return;
  }
  const bool connue = BoiteConnue(*c);
  if (connue) groupes.push_back({c->boiteMin, c->boiteMax});
  for (auto& e : c->enfants) Parcourir(e.get(), groupes);
  if (connue) groupes.pop_back();
}

int32_t CBvhBoites::Diviser(int32_t debut, int32_t fin, int profondeur) {
  const int32_t index = static_cast<int32_t>(noeuds_.size());
  noeuds_.emplace_back();
  CDPoint lo(1e300, 1e300, 1e300), hi(-1e300, -1e300, -1e300);
  CDPoint clo = lo, chi = hi;
  for (int32_t i = debut; i < fin; ++i) {
    const Boite& b = boites_[static_cast<size_t>(ordre_[static_cast<size_t>(i)])];
    Unir(lo, hi, b.min, b.max);
    const CDPoint m((b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2, (b.min.z + b.max.z) / 2);
    Unir(clo, chi, m, m);
  }
  noeuds_[static_cast<size_t>(index)].min = lo;
  noeuds_[static_cast<size_t>(index)].max = hi;
  const int32_t n = fin - debut;
  auto feuille = [&] {
    noeuds_[static_cast<size_t>(index)].premier = debut;
    noeuds_[static_cast<size_t>(index)].nombre = n;
    return index;
  };
  if (n <= kFeuilleMax || profondeur >= kProfondeurMax) return feuille();

  // Surface-area heuristic over centre buckets on each axis; the cheapest plane wins.
  double meilleurCout = static_cast<double>(n) * Aire(lo, hi);
  int meilleurAxe = -1, meilleurSeau = 0;
  for (int a = 0; a < 3; ++a) {
    const double c0 = Axe(clo, a), c1 = Axe(chi, a);
    if (!(c1 > c0)) continue;
    CDPoint smin[kSeaux], smax[kSeaux];
    int32_t compte[kSeaux] = {};
    for (int s = 0; s < kSeaux; ++s) smin[s] = CDPoint(1e300, 1e300, 1e300), smax[s] = CDPoint(-1e300, -1e300, -1e300);
    for (int32_t i = debut; i < fin; ++i) {
      const Boite& b = boites_[static_cast<size_t>(ordre_[static_cast<size_t>(i)])];
      const double m = (Axe(b.min, a) + Axe(b.max, a)) / 2;
      const int s = std::min(kSeaux - 1, static_cast<int>(kSeaux * (m - c0) / (c1 - c0)));
      ++compte[s];
      Unir(smin[s], smax[s], b.min, b.max);
    }
    // Areas of the bucket prefixes from the right, then a sweep from the left.
    double aireDroite[kSeaux];
    int32_t nDroite[kSeaux];
    CDPoint dmin(1e300, 1e300, 1e300), dmax(-1e300, -1e300, -1e300);
    int32_t nd = 0;
    for (int s = kSeaux - 1; s > 0; --s) {
      if (compte[s] > 0) Unir(dmin, dmax, smin[s], smax[s]);
      nd += compte[s];
      nDroite[s] = nd;
      aireDroite[s] = nd > 0 ? Aire(dmin, dmax) : 0.0;
    }
    CDPoint gmin(1e300, 1e300, 1e300), gmax(-1e300, -1e300, -1e300);
    int32_t ng = 0;
    for (int s = 0; s < kSeaux - 1; ++s) {
      if (compte[s] > 0) Unir(gmin, gmax, smin[s], smax[s]);
      ng += compte[s];
      if (ng == 0 || nDroite[s + 1] == 0) continue;
      const double cout = 0.125 * Aire(lo, hi) + ng * Aire(gmin, gmax) + nDroite[s + 1] * aireDroite[s + 1];
      if (cout < meilleurCout) {
        meilleurCout = cout;
        meilleurAxe = a;
        meilleurSeau = s;
      }
    }
  }
  if (meilleurAxe < 0) return feuille();
  const double c0 = Axe(clo, meilleurAxe), c1 = Axe(chi, meilleurAxe);
  auto* milieu = std::partition(ordre_.data() + debut, ordre_.data() + fin, [&](int32_t e) {
    const Boite& b = boites_[static_cast<size_t>(e)];
    const double m = (Axe(b.min, meilleurAxe) + Axe(b.max, meilleurAxe)) / 2;
    return std::min(kSeaux - 1, static_cast<int>(kSeaux * (m - c0) / (c1 - c0))) <= meilleurSeau;
  });
  const int32_t coupe = static_cast<int32_t>(milieu - ordre_.data());
  if (coupe == debut || coupe == fin) return feuille();
  Diviser(debut, coupe, profondeur + 1);
  const int32_t second = Diviser(coupe, fin, profondeur + 1);
  noeuds_[static_cast<size_t>(index)].second = second;
  return index;
}

void CBvhBoites::Collecter(const CBoitesEnglobantes& rayon, std::vector<int32_t>& sortie) const {
  sortie.clear();
  if (!noeuds_.empty()) {
    int32_t pile[64];
    int haut = 0;
    pile[haut++] = 0;
    while (haut > 0) {
      const Noeud& n = noeuds_[static_cast<size_t>(pile[--haut])];
      if (!rayon.RayonCoupeBoite(&n.min, &n.max)) continue;
      if (n.nombre > 0) {
        for (int32_t i = n.premier; i < n.premier + n.nombre; ++i) {
          const int32_t e = ordre_[static_cast<size_t>(i)];
          const Boite& b = boites_[static_cast<size_t>(e)];
          if (rayon.RayonCoupeBoite(&b.min, &b.max)) sortie.push_back(e);
        }
        continue;
      }
      pile[haut++] = n.second;
      pile[haut++] = static_cast<int32_t>(&n - noeuds_.data()) + 1;
    }
  }
  for (const Chaine& ch : horsArbre_) {
    bool entre = true;
    for (int32_t i = ch.premiereBoite; i < ch.premiereBoite + ch.nombreBoites && entre; ++i)
      entre = rayon.RayonCoupeBoite(&chaines_[static_cast<size_t>(i)].min, &chaines_[static_cast<size_t>(i)].max);
    if (entre) sortie.push_back(ch.element);
  }
  std::sort(sortie.begin(), sortie.end());
}
