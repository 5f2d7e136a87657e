#include "foundation/CBvhTriangles.h"

#include <algorithm>
#include <cmath>
#include <limits>

#ifdef __SSE2__
#include <immintrin.h>
#endif

namespace {

constexpr int32_t kFeuilleMax = 4;
constexpr int kProfondeurMax = 60;
constexpr double kSansPente = 1e300;  // the inverse given to a zero component of a direction

// A double rounded down, or up, to single precision (one step beyond the nearest float).
float Bas(double v) {
    return std::nextafter(static_cast<float>(v), -std::numeric_limits<float>::infinity());
}
float Haut(double v) {
    return std::nextafter(static_cast<float>(v), std::numeric_limits<float>::infinity());
}

}  // namespace

void CBvhTriangles::Vider() {
    std::vector<CNoeudHierarchie>().swap(noeuds_);
    std::vector<int32_t>().swap(feuilles_);
    std::vector<Entree>().swap(entrees_);
    std::vector<Boite>().swap(boites_);
    std::vector<Noeud4>().swap(noeuds4_);
    std::vector<Noeud8>().swap(noeuds8_);
    avecCoins_ = false;
    large_ = 0.0;
}

void CBvhTriangles::Construire(const std::vector<CDPoint>& mins, const std::vector<CDPoint>& maxs,
                               const std::vector<Triangle>& triangles,
                               const std::vector<float>* coins) {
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
        if (std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z) && std::isfinite(b.x) &&
            std::isfinite(b.y) && std::isfinite(b.z))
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
    ConstruireSimple();
}

void CBvhTriangles::ConstruireSimple() {
    double etendue = 0;
    for (const Boite& b : boites_)
        etendue = std::max({etendue, std::fabs(b.min.x), std::fabs(b.min.y), std::fabs(b.min.z),
                            std::fabs(b.max.x), std::fabs(b.max.y), std::fabs(b.max.z)});
    large_ = 1e-5 * (1.0 + etendue);
    noeuds4_.clear();
    noeuds8_.clear();
    // Coordinates beyond single precision (a damaged mesh) keep to the exact tree.
    if (!(etendue < 1e30)) return;
    if (largeurVoulue_ != 4 && HuitVoies()) {
        noeuds8_.reserve(noeuds_.size() / 4 + 1);
        Reduire<8>(0, noeuds8_);
    } else {
        noeuds4_.reserve(noeuds_.size() / 2 + 1);
        Reduire<4>(0, noeuds4_);
    }
}

template <int N>
void CBvhTriangles::Quantifier(NoeudQ<N>& q, const Voie (&voies)[N]) const {
    float lo[3][N], hi[3][N];
    for (int k = 0; k < N; ++k) {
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
        for (int k = 0; k < N; ++k)
            if (voies[k].enfant != kSansEnfant)
                origine = std::min(origine, lo[i][k]), haut = std::max(haut, hi[i][k]);
        if (origine > haut) origine = haut = 0.0f;  // no child at all
        float pas = (haut - origine) / 255.0f;
        while (valeur(origine, pas, 255) < haut)
            pas = std::nextafter(pas, std::numeric_limits<float>::infinity());
        q.origine[i] = origine;
        q.pas[i] = pas;
        for (int k = 0; k < N; ++k) {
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

template <int N>
int32_t CBvhTriangles::ReduireEntrees(int32_t premier, int32_t nombre,
                                      std::vector<NoeudQ<N>>& noeuds) const {
    // Leaf entries premier to premier + nombre (of feuilles_): one child per entry, or per N-th
    // of them when there are more than N (a leaf the split could not divide).
    const int32_t index = static_cast<int32_t>(noeuds.size());
    noeuds.emplace_back();
    Voie voies[N];
    const int32_t parts = std::min<int32_t>(nombre, N);
    for (int k = 0; k < parts; ++k) {
        const int32_t debut = premier + nombre * k / parts,
                      fin = premier + nombre * (k + 1) / parts;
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
        voies[k] = {lo, hi, ReduireEntrees<N>(debut, fin - debut, noeuds)};
    }
    Quantifier<N>(noeuds[size_t(index)], voies);
    return index;
}

template <int N>
int32_t CBvhTriangles::Reduire(int32_t binaire, std::vector<NoeudQ<N>>& noeuds) const {
    const CNoeudHierarchie& b = noeuds_[size_t(binaire)];
    if (b.nombre > 0)
        return ReduireEntrees<N>(b.premier, b.nombre, noeuds);  // a tree that is one leaf
    const int32_t index = static_cast<int32_t>(noeuds.size());
    noeuds.emplace_back();
    // The node's children: its two, then the inner child of largest area replaced by its own two
    // until there are N.
    int32_t fils[N] = {binaire + 1, b.second};
    int n = 2;
    while (n < N) {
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
    int32_t entrees[N];
    int m = 0;
    for (int k = 0; k < n;) {
        const CNoeudHierarchie& f = noeuds_[size_t(fils[k])];
        if (f.nombre > 1 && n - 1 + m + f.nombre <= N) {
            for (int32_t j = f.premier; j < f.premier + f.nombre; ++j) entrees[m++] = j;
            fils[k] = fils[--n];
        } else {
            ++k;
        }
    }
    Voie voies[N];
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
        // so that their boxes are tested N at a time too.
        const CDPoint mn = f.min, mx = f.max;
        voies[k] = {mn, mx,
                    f.nombre == 0 ? Reduire<N>(fils[k], noeuds)
                                  : ReduireEntrees<N>(f.premier, f.nombre, noeuds)};
    }
    Quantifier<N>(noeuds[size_t(index)], voies);
    return index;
}

CBvhTriangles::RayonSimple CBvhTriangles::Simplifier(const double org[3], const double dir[3],
                                                     const double inv[3]) const {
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
    RayonSimple r;
    for (int a = 0; a < 3; ++a) {
        r.o[a] = static_cast<float>(org[a] + t0 * dir[a]);
        const float d = static_cast<float>(dir[a]);
        r.iv[a] = std::fabs(d) > 1e-30f ? 1.0f / d : std::copysign(1e30f, d);
    }
    return r;
}

template <int N, class Coupe>
inline void CBvhTriangles::Parcourir(const NoeudQ<N>* noeuds, const Coupe& coupe,
                                     std::vector<Triangle>& sortie) const {
    // Nodes are taken in the order they were met, breadth first: the node tested next was queued
    // before the one under test, so its test does not wait on that one's answer and several are
    // under way at once. Once the queue holds kFile entries the walk goes on depth first from its
    // end: each level then pops one node and pushes at most N, and a leaf split into N-ths adds at
    // most 16 levels. Every lane is written and the ones met are kept by advancing the ends,
    // without a branch per lane; the entries met gather in lot (their records asked into the
    // cache), moved to sortie, as their index alone, when it fills.
    constexpr int kFile = 256;
    int32_t file[kFile + (N - 1) * (kProfondeurMax + 20) + 8];
    int32_t lot[64];
    int debut = 0, fin = 1, nombre = 0;
    file[0] = 0;
    const char* entrees = reinterpret_cast<const char*>(entrees_.data());
    auto vider = [&] {
        for (int k = 0; k < nombre; ++k) sortie.push_back({lot[k], 0, nullptr});
        nombre = 0;
    };
    while (debut < fin) {
        const int32_t i = fin <= kFile ? file[debut++] : file[--fin];
        const NoeudQ<N>& q = noeuds[i];
        const Voies v = coupe(q);
        for (int k = 0; k < N; ++k) {
            lot[nombre] = -1 - q.enfant[k];
            nombre += static_cast<int>((v.feuilles >> k) & 1u);
            file[fin] = q.enfant[k];
            fin += static_cast<int>((v.interieurs >> k) & 1u);
        }
        for (unsigned a = v.interieurs; a != 0; a &= a - 1) {
            const char* p = reinterpret_cast<const char*>(noeuds + q.enfant[__builtin_ctz(a)]);
            for (size_t l = 0; l < sizeof(NoeudQ<N>); l += 64) __builtin_prefetch(p + l);
        }
        for (unsigned a = v.feuilles; a != 0; a &= a - 1) {
            const char* p = entrees + sizeof(Entree) * size_t(-1 - q.enfant[__builtin_ctz(a)]);
            __builtin_prefetch(p);
            __builtin_prefetch(p + sizeof(Entree) - 1);
        }
        if (nombre > 64 - N) vider();
    }
    vider();
}

namespace {

// Relative rounding of the slab parameters, made up for on the far side (three operations).
constexpr float kLoin = 1.0f + 4.0f * std::numeric_limits<float>::epsilon();

}  // namespace

#ifdef __SSE2__
// The slab test of a node's four children at once: their boxes from their steps (bytes to
// 32-bit integers to floats, four lanes a row), then the entry and exit parameters.
struct CBvhTriangles::Coupe4 {
    __m128 ox, oy, oz, ix, iy, iz, loin;
    explicit Coupe4(const RayonSimple& r)
        : ox(_mm_set1_ps(r.o[0])),
          oy(_mm_set1_ps(r.o[1])),
          oz(_mm_set1_ps(r.o[2])),
          ix(_mm_set1_ps(r.iv[0])),
          iy(_mm_set1_ps(r.iv[1])),
          iz(_mm_set1_ps(r.iv[2])),
          loin(_mm_set1_ps(kLoin)) {}
    Voies operator()(const Noeud4& q) const {
        const __m128i zero = _mm_setzero_si128();
        const __m128i brut =
            _mm_load_si128(reinterpret_cast<const __m128i*>(q.pas8[0]));  // rows 0 to 3
        const __m128i brut2 =
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(q.pas8[4]));  // rows 4 and 5
        const __m128i r01 = _mm_unpacklo_epi8(brut, zero), r23 = _mm_unpackhi_epi8(brut, zero);
        const __m128i r45 = _mm_unpacklo_epi8(brut2, zero);
        auto rangee = [&](__m128i r, bool seconde, int a) {
            const __m128i n = seconde ? _mm_unpackhi_epi16(r, zero) : _mm_unpacklo_epi16(r, zero);
            return _mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(n), _mm_set1_ps(q.pas[a])),
                              _mm_set1_ps(q.origine[a]));
        };
        const __m128 ax = _mm_mul_ps(_mm_sub_ps(rangee(r01, false, 0), ox), ix);
        const __m128 ay = _mm_mul_ps(_mm_sub_ps(rangee(r01, true, 1), oy), iy);
        const __m128 az = _mm_mul_ps(_mm_sub_ps(rangee(r23, false, 2), oz), iz);
        const __m128 bx = _mm_mul_ps(_mm_sub_ps(rangee(r23, true, 0), ox), ix);
        const __m128 by = _mm_mul_ps(_mm_sub_ps(rangee(r45, false, 1), oy), iy);
        const __m128 bz = _mm_mul_ps(_mm_sub_ps(rangee(r45, true, 2), oz), iz);
        const __m128 pres = _mm_max_ps(_mm_max_ps(_mm_min_ps(ax, bx), _mm_min_ps(ay, by)),
                                       _mm_max_ps(_mm_min_ps(az, bz), _mm_setzero_ps()));
        const __m128 lointain =
            _mm_min_ps(_mm_min_ps(_mm_max_ps(ax, bx), _mm_max_ps(ay, by)), _mm_max_ps(az, bz));
        const unsigned masque =
            static_cast<unsigned>(_mm_movemask_ps(_mm_cmple_ps(pres, _mm_mul_ps(lointain, loin))));
        const __m128i enfants = _mm_load_si128(reinterpret_cast<const __m128i*>(q.enfant));
        const unsigned negatifs = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(enfants)));
        const unsigned absents = static_cast<unsigned>(_mm_movemask_ps(
            _mm_castsi128_ps(_mm_cmpeq_epi32(enfants, _mm_set1_epi32(kSansEnfant)))));
        return {masque & ~negatifs, masque & negatifs & ~absents};
    }
};

// The same on a node's eight children, eight lanes a row in 256-bit registers. The rows holding
// the plane met first and last on each axis are chosen by the sign of the ray's inverse
// direction there (the parameters of a slab's two planes keep their order through the
// rounding), so neither needs a minimum or a maximum.
struct CBvhTriangles::Coupe8 {
    __m256 o[3], iv[3], loin;
    int premier[3], dernier[3];  // per axis, the row met first and the row met last
    __attribute__((target("avx2"))) explicit Coupe8(const RayonSimple& r) {
        for (int a = 0; a < 3; ++a) {
            o[a] = _mm256_set1_ps(r.o[a]), iv[a] = _mm256_set1_ps(r.iv[a]);
            premier[a] = std::signbit(r.iv[a]) ? 3 + a : a;
            dernier[a] = std::signbit(r.iv[a]) ? a : 3 + a;
        }
        loin = _mm256_set1_ps(kLoin);
    }
    // Row r's planes, on axis a, as ray parameters.
    __attribute__((target("avx2"))) __m256 Rangee(const Noeud8& q, int r, int a) const {
        const __m256i n =
            _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q.pas8[r])));
        const __m256 v =
            _mm256_add_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(n), _mm256_set1_ps(q.pas[a])),
                          _mm256_set1_ps(q.origine[a]));
        return _mm256_mul_ps(_mm256_sub_ps(v, o[a]), iv[a]);
    }
    __attribute__((target("avx2"))) Voies operator()(const Noeud8& q) const {
        const __m256 px = Rangee(q, premier[0], 0), py = Rangee(q, premier[1], 1),
                     pz = Rangee(q, premier[2], 2);
        const __m256 dx = Rangee(q, dernier[0], 0), dy = Rangee(q, dernier[1], 1),
                     dz = Rangee(q, dernier[2], 2);
        const __m256 pres =
            _mm256_max_ps(_mm256_max_ps(px, py), _mm256_max_ps(pz, _mm256_setzero_ps()));
        const __m256 lointain = _mm256_min_ps(_mm256_min_ps(dx, dy), dz);
        const unsigned masque = static_cast<unsigned>(
            _mm256_movemask_ps(_mm256_cmp_ps(pres, _mm256_mul_ps(lointain, loin), _CMP_LE_OS)));
        const __m256i enfants = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q.enfant));
        const unsigned negatifs =
            static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(enfants)));
        const unsigned absents = static_cast<unsigned>(_mm256_movemask_ps(
            _mm256_castsi256_ps(_mm256_cmpeq_epi32(enfants, _mm256_set1_epi32(kSansEnfant)))));
        return {masque & ~negatifs, masque & negatifs & ~absents};
    }
};

bool CBvhTriangles::HuitVoies() { return __builtin_cpu_supports("avx2") != 0; }

// flatten: the walk and its node test are one function, compiled for the test's instructions.
__attribute__((flatten)) void CBvhTriangles::Collecter4(const RayonSimple& r,
                                                        std::vector<Triangle>& sortie) const {
    Parcourir<4>(noeuds4_.data(), Coupe4(r), sortie);
}

__attribute__((target("avx2"), flatten)) void CBvhTriangles::Collecter8(
    const RayonSimple& r, std::vector<Triangle>& sortie) const {
    Parcourir<8>(noeuds8_.data(), Coupe8(r), sortie);
}
#else
// The slab test of a node's four children, one lane after the other.
struct CBvhTriangles::Coupe4 {
    RayonSimple r;
    explicit Coupe4(const RayonSimple& rayon) : r(rayon) {}
    Voies operator()(const Noeud4& q) const {
        Voies v{0, 0};
        for (int k = 0; k < 4; ++k) {
            float pres = 0.0f, lointain = std::numeric_limits<float>::infinity();
            for (int a = 0; a < 3; ++a) {
                const float bas = static_cast<float>(q.pas8[a][k]) * q.pas[a] + q.origine[a];
                const float haut = static_cast<float>(q.pas8[3 + a][k]) * q.pas[a] + q.origine[a];
                const float ta = (bas - r.o[a]) * r.iv[a], tb = (haut - r.o[a]) * r.iv[a];
                pres = std::max(pres, std::min(ta, tb));
                lointain = std::min(lointain, std::max(ta, tb));
            }
            if (!(pres <= lointain * kLoin) || q.enfant[k] == kSansEnfant) continue;
            (q.enfant[k] < 0 ? v.feuilles : v.interieurs) |= 1u << k;
        }
        return v;
    }
};

bool CBvhTriangles::HuitVoies() { return false; }

void CBvhTriangles::Collecter4(const RayonSimple& r, std::vector<Triangle>& sortie) const {
    Parcourir<4>(noeuds4_.data(), Coupe4(r), sortie);
}

void CBvhTriangles::Collecter8(const RayonSimple&, std::vector<Triangle>&) const {}
#endif

bool CBvhTriangles::CoupeBoite(const CDPoint& bmin, const CDPoint& bmax, const double org[3],
                               const double inv[3], double marge) {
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

void CBvhTriangles::Collecter(const CDPoint& o, const CDPoint& d, double marge,
                              std::vector<Triangle>& sortie) const {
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
    for (int a = 0; a < 3; ++a)
        inv[a] = dir[a] != 0.0 ? 1.0 / dir[a] : std::copysign(kSansPente, dir[a]);
    if (!CoupeBoite(noeuds_[0].min, noeuds_[0].max, org, inv, marge)) return;
    // The entries met, as their index in face, then triangle order.
    const bool simple = (!noeuds4_.empty() || !noeuds8_.empty()) && marge <= large_ / 2;
    if (simple) {
        const RayonSimple r = Simplifier(org, dir, inv);
        if (!noeuds8_.empty()) Collecter8(r, sortie);
        else Collecter4(r, sortie);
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
                    if (CoupeBoite(b.min, b.max, org, inv, marge))
                        sortie.push_back({e, 0, nullptr});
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
        if (exact && simple && !CoupeBoite(boites_[e].min, boites_[e].max, org, inv, marge))
            continue;
        sortie[n++] = Sortie(entrees_[e]);
    }
    sortie.resize(n);
}
