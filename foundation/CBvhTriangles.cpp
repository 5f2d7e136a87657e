#include "foundation/CBvhTriangles.h"

#include <algorithm>
#include <cmath>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr int32_t kFeuilleMax = 4;
constexpr int kProfondeurMax = 60;
constexpr double kSansPente = 1e300;  // the inverse given to a zero component of a direction

// A double rounded down, or up, to single precision (one step beyond the nearest float).
float Bas(double v) { return std::nextafter(static_cast<float>(v), -std::numeric_limits<float>::infinity()); }
float Haut(double v) { return std::nextafter(static_cast<float>(v), std::numeric_limits<float>::infinity()); }

}  // namespace

void CBvhTriangles::Vider() {
  std::vector<CNoeudHierarchie>().swap(noeuds_);
  std::vector<int32_t>().swap(feuilles_);
  std::vector<Entree>().swap(entrees_);
  std::vector<Boite>().swap(boites_);
  std::vector<Noeud4>().swap(noeuds4_);
  avecCoins_ = false;
  large_ = 0.0;
}

void CBvhTriangles::Construire(const std::vector<CDPoint>& mins, const std::vector<CDPoint>& maxs,
                               const std::vector<Triangle>& triangles, const std::vector<float>* coins) {
  Vider();
  size_t n = std::min({mins.size(), maxs.size(), triangles.size()});
  if (coins != nullptr) n = std::min(n, coins->size() / 9);
  if (n == 0) return;
  std::vector<int32_t> ordre;
  ordre.reserve(n);
  // Boxes that are not finite never enter: no ray query can use them.
  for (size_t i = 0; i < n; ++i) {
    const CDPoint& a = mins[i];
    const CDPoint& b = maxs[i];
    if (std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z) && std::isfinite(b.x) && std::isfinite(b.y) &&
        std::isfinite(b.z))
      ordre.push_back(static_cast<int32_t>(i));
  }
  if (ordre.empty()) return;
  // The entries in the order of the answers; rang[i]: where triangle i went.
  std::stable_sort(ordre.begin(), ordre.end(), [&](int32_t a, int32_t b) {
    const Triangle& x = triangles[size_t(a)];
    const Triangle& y = triangles[size_t(b)];
    return x.face != y.face ? x.face < y.face : x.triangle < y.triangle;
  });
  std::vector<int32_t> rang(n, -1);
  entrees_.resize(ordre.size());
  boites_.resize(ordre.size());
  avecCoins_ = coins != nullptr;
  for (size_t k = 0; k < ordre.size(); ++k) {
    const size_t i = static_cast<size_t>(ordre[k]);
    rang[i] = static_cast<int32_t>(k);
    Entree& e = entrees_[k];
    boites_[k] = Boite{mins[i], maxs[i]};
    e.face = triangles[i].face;
    e.triangle = triangles[i].triangle;
    for (int c = 0; c < 9; ++c) e.coins[c] = coins ? (*coins)[9 * i + size_t(c)] : 0.0f;
  }
  for (int32_t& k : ordre) k = rang[size_t(k)];
  auto boite = [&](int32_t k) -> const Boite& { return boites_[static_cast<size_t>(k)]; };
  ConstruireHierarchieSah(ordre, boite, kFeuilleMax, kProfondeurMax, noeuds_);
  feuilles_ = std::move(ordre);
  Construire4();
}

void CBvhTriangles::Construire4() {
  double etendue = 0;
  for (const Boite& b : boites_)
    etendue = std::max({etendue, std::fabs(b.min.x), std::fabs(b.min.y), std::fabs(b.min.z), std::fabs(b.max.x),
                        std::fabs(b.max.y), std::fabs(b.max.z)});
  large_ = 1e-5 * (1.0 + etendue);
  noeuds4_.clear();
  // Coordinates beyond single precision (a damaged mesh) keep to the exact tree.
  if (!(etendue < 1e30)) return;
  noeuds4_.reserve(noeuds_.size() / 2 + 1);
  Reduire(0);
}

void CBvhTriangles::Quantifier(int32_t index, const Voie (&voies)[4]) {
  Noeud4& q = noeuds4_[size_t(index)];
  float lo[3][4], hi[3][4];
  for (int k = 0; k < 4; ++k) {
    q.enfant[k] = voies[k].enfant;
    const double a[3] = {voies[k].min.x, voies[k].min.y, voies[k].min.z};
    const double b[3] = {voies[k].max.x, voies[k].max.y, voies[k].max.z};
    for (int i = 0; i < 3; ++i) {
      if (voies[k].enfant == kSansEnfant) continue;
      lo[i][k] = Bas(a[i] - large_), hi[i][k] = Haut(b[i] + large_);
    }
  }
  // The value of n steps exactly as the query computes it (a product, then a sum, in single
  // precision).
  auto valeur = [](float origine, float pas, unsigned n) {
    const float produit = static_cast<float>(n) * pas;
    return produit + origine;
  };
  for (int i = 0; i < 3; ++i) {
    float origine = std::numeric_limits<float>::infinity(), haut = -origine;
    for (int k = 0; k < 4; ++k)
      if (voies[k].enfant != kSansEnfant) origine = std::min(origine, lo[i][k]), haut = std::max(haut, hi[i][k]);
    if (origine > haut) origine = haut = 0.0f;  // no child at all
    float pas = (haut - origine) / 255.0f;
    while (valeur(origine, pas, 255) < haut) pas = std::nextafter(pas, std::numeric_limits<float>::infinity());
    q.origine[i] = origine;
    q.pas[i] = pas;
    for (int k = 0; k < 4; ++k) {
      if (voies[k].enfant == kSansEnfant || pas == 0.0f) {
        q.pas8[i][k] = q.pas8[3 + i][k] = 0;
        continue;
      }
      double n = std::floor((double(lo[i][k]) - origine) / pas);
      unsigned bas = static_cast<unsigned>(std::clamp(n, 0.0, 255.0));
      while (bas > 0 && valeur(origine, pas, bas) > lo[i][k]) --bas;
      n = std::ceil((double(hi[i][k]) - origine) / pas);
      unsigned sommet = static_cast<unsigned>(std::clamp(n, 0.0, 255.0));
      while (sommet < 255 && valeur(origine, pas, sommet) < hi[i][k]) ++sommet;
      q.pas8[i][k] = static_cast<uint8_t>(bas);
      q.pas8[3 + i][k] = static_cast<uint8_t>(sommet);
    }
  }
}

int32_t CBvhTriangles::ReduireEntrees(int32_t premier, int32_t nombre) {
  // Leaf entries premier to premier + nombre (of feuilles_): one child per entry, or per quarter
  // of them when there are more than four (a leaf the split could not divide).
  const int32_t index = static_cast<int32_t>(noeuds4_.size());
  noeuds4_.emplace_back();
  Voie voies[4];
  const int32_t parts = std::min<int32_t>(nombre, 4);
  for (int k = 0; k < parts; ++k) {
    const int32_t debut = premier + nombre * k / parts, fin = premier + nombre * (k + 1) / parts;
    if (fin - debut == 1) {
      const int32_t e = feuilles_[size_t(debut)];
      voies[k] = {boites_[size_t(e)].min, boites_[size_t(e)].max, -1 - e};
      continue;
    }
    CDPoint lo(1e300, 1e300, 1e300), hi(-1e300, -1e300, -1e300);
    for (int32_t j = debut; j < fin; ++j) {
      const Boite& b = boites_[size_t(feuilles_[size_t(j)])];
      hierarchie_sah::Unir(lo, hi, b.min, b.max);
    }
    voies[k] = {lo, hi, ReduireEntrees(debut, fin - debut)};
  }
  Quantifier(index, voies);
  return index;
}

int32_t CBvhTriangles::Reduire(int32_t binaire) {
  const CNoeudHierarchie& b = noeuds_[size_t(binaire)];
  if (b.nombre > 0) return ReduireEntrees(b.premier, b.nombre);  // a tree that is one leaf
  const int32_t index = static_cast<int32_t>(noeuds4_.size());
  noeuds4_.emplace_back();
  // The node's children: its two, then the inner child of largest area replaced by its own two
  // until there are four.
  int32_t fils[4] = {binaire + 1, b.second, 0, 0};
  int n = 2;
  while (n < 4) {
    int choisi = -1;
    double aire = -1;
    for (int k = 0; k < n; ++k) {
      const CNoeudHierarchie& f = noeuds_[size_t(fils[k])];
      const double a = hierarchie_sah::Aire(f.min, f.max);
      if (f.nombre == 0 && a > aire) choisi = k, aire = a;
    }
    if (choisi < 0) break;
    const int32_t i = fils[choisi];
    fils[choisi] = i + 1;
    fils[n++] = noeuds_[size_t(i)].second;
  }
  // Leaves whose entries fit in the room left give them to this node directly.
  int32_t entrees[4];
  int m = 0;
  for (int k = 0; k < n;) {
    const CNoeudHierarchie& f = noeuds_[size_t(fils[k])];
    if (f.nombre > 1 && n - 1 + m + f.nombre <= 4) {
      for (int32_t j = f.premier; j < f.premier + f.nombre; ++j) entrees[m++] = j;
      fils[k] = fils[--n];
    } else {
      ++k;
    }
  }
  Voie voies[4];
  for (int k = 0; k < n + m; ++k) {
    if (k >= n) {
      const int32_t e = feuilles_[size_t(entrees[k - n])];
      voies[k] = {boites_[size_t(e)].min, boites_[size_t(e)].max, -1 - e};
      continue;
    }
    const CNoeudHierarchie& f = noeuds_[size_t(fils[k])];
    if (f.nombre == 1) {
      voies[k] = {f.min, f.max, -1 - feuilles_[size_t(f.premier)]};
      continue;
    }
    // A node, or a leaf of several entries, which becomes a node whose children are its entries
    // so that their boxes are tested four at a time too.
    const CDPoint mn = f.min, mx = f.max;
    voies[k] = {mn, mx, f.nombre == 0 ? Reduire(fils[k]) : ReduireEntrees(f.premier, f.nombre)};
  }
  Quantifier(index, voies);
  return index;
}

void CBvhTriangles::Collecter4(const double org[3], const double dir[3], const double inv[3],
                               std::vector<Triangle>& sortie) const {
  // The single-precision ray starts just before the whole mesh's box widened by twice large_,
  // so that every node's box lies ahead of it and its rounding stays far below the widening,
  // however far the origin lies.
  const CNoeudHierarchie& racine = noeuds_[0];
  const double rmin[3] = {racine.min.x, racine.min.y, racine.min.z};
  const double rmax[3] = {racine.max.x, racine.max.y, racine.max.z};
  double t0 = 0.0;
  for (int a = 0; a < 3; ++a) {
    const double ta = (rmin[a] - 2 * large_ - org[a]) * inv[a];
    const double tb = (rmax[a] + 2 * large_ - org[a]) * inv[a];
    t0 = std::max(t0, std::min(ta, tb));
  }
  float o[3], iv[3];
  for (int a = 0; a < 3; ++a) {
    o[a] = static_cast<float>(org[a] + t0 * dir[a]);
    const float d = static_cast<float>(dir[a]);
    iv[a] = std::fabs(d) > 1e-30f ? 1.0f / d : std::copysign(1e30f, d);
  }
  // Relative rounding of the slab parameters, made up for on the far side (three operations).
  constexpr float kLoin = 1.0f + 4.0f * std::numeric_limits<float>::epsilon();
  // Each level pops one node and pushes at most four; a leaf split into quarters adds at most
  // 16 levels. Every lane is written and the ones met are kept by advancing the ends, without a
  // branch per lane; the entries met gather in lot (their records asked into the cache), moved
  // to sortie, as their index alone, when it fills.
  int32_t pile[3 * (kProfondeurMax + 20) + 8];
  int32_t lot[64];
  int haut = 0, nombre = 0;
  int32_t i = 0;
  const Noeud4* noeuds = noeuds4_.data();
  const char* entrees = reinterpret_cast<const char*>(entrees_.data());
  auto vider = [&] {
    for (int k = 0; k < nombre; ++k) sortie.push_back({lot[k], 0, nullptr});
    nombre = 0;
  };
#ifdef __SSE2__
  const __m128 ox = _mm_set1_ps(o[0]), oy = _mm_set1_ps(o[1]), oz = _mm_set1_ps(o[2]);
  const __m128 ix = _mm_set1_ps(iv[0]), iy = _mm_set1_ps(iv[1]), iz = _mm_set1_ps(iv[2]);
  const __m128 loin = _mm_set1_ps(kLoin);
#endif
  for (;;) {
    const Noeud4& q = noeuds[i];
#ifdef __SSE2__
    // The children's boxes from their steps: bytes to 32-bit integers to floats, four lanes a row.
    const __m128i zero = _mm_setzero_si128();
    const __m128i brut = _mm_load_si128(reinterpret_cast<const __m128i*>(q.pas8[0]));  // rows 0 to 3
    const __m128i brut2 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(q.pas8[4]));  // rows 4 and 5
    const __m128i r01 = _mm_unpacklo_epi8(brut, zero), r23 = _mm_unpackhi_epi8(brut, zero);
    const __m128i r45 = _mm_unpacklo_epi8(brut2, zero);
    auto rangee = [&](__m128i r, bool seconde, int a) {
      const __m128i n = seconde ? _mm_unpackhi_epi16(r, zero) : _mm_unpacklo_epi16(r, zero);
      return _mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(n), _mm_set1_ps(q.pas[a])), _mm_set1_ps(q.origine[a]));
    };
    const __m128 ax = _mm_mul_ps(_mm_sub_ps(rangee(r01, false, 0), ox), ix);
    const __m128 ay = _mm_mul_ps(_mm_sub_ps(rangee(r01, true, 1), oy), iy);
    const __m128 az = _mm_mul_ps(_mm_sub_ps(rangee(r23, false, 2), oz), iz);
    const __m128 bx = _mm_mul_ps(_mm_sub_ps(rangee(r23, true, 0), ox), ix);
    const __m128 by = _mm_mul_ps(_mm_sub_ps(rangee(r45, false, 1), oy), iy);
    const __m128 bz = _mm_mul_ps(_mm_sub_ps(rangee(r45, true, 2), oz), iz);
    const __m128 pres = _mm_max_ps(_mm_max_ps(_mm_min_ps(ax, bx), _mm_min_ps(ay, by)),
                                   _mm_max_ps(_mm_min_ps(az, bz), _mm_setzero_ps()));
    const __m128 lointain = _mm_min_ps(_mm_min_ps(_mm_max_ps(ax, bx), _mm_max_ps(ay, by)), _mm_max_ps(az, bz));
    const unsigned masque = static_cast<unsigned>(_mm_movemask_ps(_mm_cmple_ps(pres, _mm_mul_ps(lointain, loin))));
    const __m128i enfants = _mm_load_si128(reinterpret_cast<const __m128i*>(q.enfant));
    const unsigned negatifs = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(enfants)));
    const unsigned absents = static_cast<unsigned>(
        _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(enfants, _mm_set1_epi32(kSansEnfant)))));
#else
    float boite[6][4];  // the children's boxes, row after row as in pas8
    for (int r = 0; r < 6; ++r)
      for (int k = 0; k < 4; ++k) boite[r][k] = static_cast<float>(q.pas8[r][k]) * q.pas[r % 3] + q.origine[r % 3];
    unsigned masque = 0;
    for (int k = 0; k < 4; ++k) {
      float pres = 0.0f, lointain = std::numeric_limits<float>::infinity();
      for (int a = 0; a < 3; ++a) {
        const float ta = (boite[a][k] - o[a]) * iv[a], tb = (boite[3 + a][k] - o[a]) * iv[a];
        pres = std::max(pres, std::min(ta, tb));
        lointain = std::min(lointain, std::max(ta, tb));
      }
      if (pres <= lointain * kLoin) masque |= 1u << k;
    }
    unsigned negatifs = 0, absents = 0;
    for (int k = 0; k < 4; ++k)
      negatifs |= unsigned(q.enfant[k] < 0) << k, absents |= unsigned(q.enfant[k] == kSansEnfant) << k;
#endif
    const unsigned interieurs = masque & ~negatifs, feuilles = masque & negatifs & ~absents;
    for (int k = 0; k < 4; ++k) {
      lot[nombre] = -1 - q.enfant[k];
      nombre += static_cast<int>((feuilles >> k) & 1u);
      pile[haut] = q.enfant[k];
      haut += static_cast<int>((interieurs >> k) & 1u);
    }
    for (unsigned a = interieurs; a != 0; a &= a - 1)
      __builtin_prefetch(noeuds + q.enfant[__builtin_ctz(a)]);
    for (unsigned a = feuilles; a != 0; a &= a - 1) {
      const char* p = entrees + sizeof(Entree) * size_t(-1 - q.enfant[__builtin_ctz(a)]);
      __builtin_prefetch(p);
      __builtin_prefetch(p + sizeof(Entree) - 1);
    }
    if (nombre > 60) vider();
    if (haut == 0) break;
    i = pile[--haut];
  }
  vider();
}

bool CBvhTriangles::CoupeBoite(const CDPoint& bmin, const CDPoint& bmax, const double org[3], const double inv[3],
                               double marge) {
  const double mn[3] = {bmin.x, bmin.y, bmin.z}, mx[3] = {bmax.x, bmax.y, bmax.z};
  double t0 = 0.0, t1 = std::numeric_limits<double>::infinity();
  for (int a = 0; a < 3; ++a) {
    const double bas = mn[a] - marge - org[a], haut = mx[a] + marge - org[a];
    if (std::fabs(inv[a]) == kSansPente) {
      // The ray runs along the slab's planes: inside it, or on one of them, or never. (The huge
      // inverse would turn a slab of no thickness holding the origin into [0, 0].)
      if (bas > 0.0 || haut < 0.0) return false;
      continue;
    }
    const double ta = bas * inv[a], tb = haut * inv[a];
    t0 = std::max(t0, std::min(ta, tb));
    t1 = std::min(t1, std::max(ta, tb));
  }
  return t0 <= t1;
}

void CBvhTriangles::Collecter(const CDPoint& o, const CDPoint& d, double marge, std::vector<Triangle>& sortie) const {
  Chercher(o, d, marge, true, sortie);
}

void CBvhTriangles::CollecterCandidats(const CDPoint& o, const CDPoint& d, double marge,
                                       std::vector<Triangle>& sortie) const {
  Chercher(o, d, marge, false, sortie);
}

void CBvhTriangles::Chercher(const CDPoint& o, const CDPoint& d, double marge, bool exact,
                             std::vector<Triangle>& sortie) const {
  sortie.clear();
  if (noeuds_.empty()) return;
  // Slab test: a zero component of the direction gets a huge inverse that marks it.
  const double org[3] = {o.x, o.y, o.z}, dir[3] = {d.x, d.y, d.z};
  double inv[3];
  for (int a = 0; a < 3; ++a) inv[a] = dir[a] != 0.0 ? 1.0 / dir[a] : std::copysign(kSansPente, dir[a]);
  if (!CoupeBoite(noeuds_[0].min, noeuds_[0].max, org, inv, marge)) return;
  // The entries met, as their index in face, then triangle order.
  const bool quatre = !noeuds4_.empty() && marge <= large_ / 2;
  if (quatre) {
    Collecter4(org, dir, inv, sortie);
  } else {
    // A margin beyond the single-precision tree's widening: the exact tree, walked in double.
    int32_t pile[2 * kProfondeurMax + 4];
    int haut = 0;
    pile[haut++] = 0;
    while (haut > 0) {
      const int32_t i = pile[--haut];
      const CNoeudHierarchie& n = noeuds_[static_cast<size_t>(i)];
      if (n.nombre > 0) {
        for (int32_t j = n.premier; j < n.premier + n.nombre; ++j) {
          const int32_t e = feuilles_[static_cast<size_t>(j)];
          const Boite& b = boites_[static_cast<size_t>(e)];
          if (CoupeBoite(b.min, b.max, org, inv, marge)) sortie.push_back({e, 0, nullptr});
        }
        continue;
      }
      // Children are tested here, so that only the ones the ray meets are visited.
      const CNoeudHierarchie& premier = noeuds_[static_cast<size_t>(i) + 1];
      const CNoeudHierarchie& second = noeuds_[static_cast<size_t>(n.second)];
      if (CoupeBoite(second.min, second.max, org, inv, marge)) pile[haut++] = n.second;
      if (CoupeBoite(premier.min, premier.max, org, inv, marge)) pile[haut++] = i + 1;
    }
  }
  // A ray meets a few boxes: insertion keeps the order cheaply.
  auto avant = [](const Triangle& a, const Triangle& b) { return a.face < b.face; };
  if (sortie.size() > 32) {
    std::sort(sortie.begin(), sortie.end(), avant);
  } else {
    for (size_t i = 1; i < sortie.size(); ++i) {
      const Triangle x = sortie[i];
      size_t j = i;
      for (; j > 0 && avant(x, sortie[j - 1]); --j) sortie[j] = sortie[j - 1];
      sortie[j] = x;
    }
  }
  // Each index for its triangle (the exact query drops those whose box the ray misses).
  size_t n = 0;
  for (const Triangle& t : sortie) {
    const size_t e = static_cast<size_t>(t.face);
    if (exact && quatre && !CoupeBoite(boites_[e].min, boites_[e].max, org, inv, marge)) continue;
    sortie[n++] = Sortie(entrees_[e]);
  }
  sortie.resize(n);
}
