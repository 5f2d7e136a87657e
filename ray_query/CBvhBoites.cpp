#include "ray_query/CBvhBoites.h"

#include <algorithm>
#include <cmath>

#include <immintrin.h>

#include "foundation/HierarchieSah.h"
#include "model/CComposant.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "ray_query/CTireRayon.h"

namespace {

constexpr int kProfondeurMax = 40;
constexpr int32_t kFeuilleMax = 4;

bool Contient(const CDPoint& gmin, const CDPoint& gmax, const CDPoint& min, const CDPoint& max) {
    return min.x >= gmin.x && min.y >= gmin.y && min.z >= gmin.z && max.x <= gmax.x &&
           max.y <= gmax.y && max.z <= gmax.z;
}

// Boxes far beyond any model (damaged coordinates) stay out of the split arithmetic.
bool Mesurable(const CDPoint& a, const CDPoint& b) {
    const double l = 1e100;
    return std::fabs(a.x) < l && std::fabs(a.y) < l && std::fabs(a.z) < l && std::fabs(b.x) < l &&
           std::fabs(b.y) < l && std::fabs(b.z) < l;
}

// The current ray as the slab test reads it: per axis the origin, the inverse direction, and
// the rows of a node's boxes holding the plane met first (premier) and last (dernier), chosen by
// the sign of the inverse direction. (Rows chosen per ray, not per octant's copy of the walk: a
// branch on the octant mispredicts whenever consecutive rays head into different octants.)
struct AxesRayon {
    double origine[3], inverse[3];
    int premier[3], dernier[3];
    explicit AxesRayon(const CBoitesEnglobantes& r) {
        const CDPoint& org = r.GetOrigine();
        const CDPoint& iv = r.GetInverse();
        origine[0] = org.x, origine[1] = org.y, origine[2] = org.z;
        inverse[0] = iv.x, inverse[1] = iv.y, inverse[2] = iv.z;
        for (int a = 0; a < 3; ++a) {
            const int s = r.GetSigne(a);
            premier[a] = 3 * s + a;
            dernier[a] = 3 * (1 - s) + a;
        }
    }
};

// The slab test two lanes at a time.
struct RayonSlabs : AxesRayon {
    __m128d o[3], inv[3];
    explicit RayonSlabs(const CBoitesEnglobantes& r) : AxesRayon(r) {
        for (int a = 0; a < 3; ++a)
            o[a] = _mm_set1_pd(origine[a]), inv[a] = _mm_set1_pd(inverse[a]);
    }
    // RayonCoupeBoite's operations in its order on lanes k and k + 1, its early exits folded into
    // the answer (NaN included: max and min keep the same operand as std::max and std::min, and
    // the same comparisons decide). Bit j set: lane k + j is met.
    int Coupe(const double (*b)[4], int k) const {
        __m128d tmin = _mm_mul_pd(_mm_sub_pd(_mm_load_pd(&b[premier[0]][k]), o[0]), inv[0]);
        __m128d tmax = _mm_mul_pd(_mm_sub_pd(_mm_load_pd(&b[dernier[0]][k]), o[0]), inv[0]);
        const __m128d tymin = _mm_mul_pd(_mm_sub_pd(_mm_load_pd(&b[premier[1]][k]), o[1]), inv[1]);
        const __m128d tymax = _mm_mul_pd(_mm_sub_pd(_mm_load_pd(&b[dernier[1]][k]), o[1]), inv[1]);
        __m128d coupe = _mm_and_pd(_mm_cmpngt_pd(tmin, tymax), _mm_cmpngt_pd(tymin, tmax));
        tmin = _mm_max_pd(tymin, tmin);  // std::max(tmin, tymin)
        tmax = _mm_min_pd(tymax, tmax);  // std::min(tmax, tymax)
        const __m128d tzmin = _mm_mul_pd(_mm_sub_pd(_mm_load_pd(&b[premier[2]][k]), o[2]), inv[2]);
        const __m128d tzmax = _mm_mul_pd(_mm_sub_pd(_mm_load_pd(&b[dernier[2]][k]), o[2]), inv[2]);
        coupe =
            _mm_and_pd(coupe, _mm_and_pd(_mm_cmpngt_pd(tmin, tzmax), _mm_cmpngt_pd(tzmin, tmax)));
        tmin = _mm_max_pd(tzmin, tmin);
        tmax = _mm_min_pd(tzmax, tmax);
        coupe = _mm_and_pd(coupe, _mm_and_pd(_mm_cmplt_pd(tmin, _mm_set1_pd(1e30)),
                                             _mm_cmpgt_pd(tmax, _mm_setzero_pd())));
        return _mm_movemask_pd(coupe);
    }
    int Coupe4(const double (*b)[4]) const { return Coupe(b, 0) | (Coupe(b, 2) << 2); }
    // Appends the children of the lanes of elements to lot (as element numbers) and those of
    // interieurs to file; each may receive four writes, of which the lanes set are kept.
    static void Ranger(const int32_t* enfant, unsigned elements, unsigned interieurs, int32_t* lot,
                       int& nombre, int32_t* file, int& fin) {
        for (int k = 0; k < 4; ++k) {
            lot[nombre] = -1 - enfant[k];
            nombre += static_cast<int>((elements >> k) & 1u);
            file[fin] = enfant[k];
            fin += static_cast<int>((interieurs >> k) & 1u);
        }
    }
};

// For each four-bit mask, the lanes set in it in ascending order (the rest repeat lane 0).
struct Compaction {
    alignas(16) int32_t lanes[16][4];
    constexpr Compaction() : lanes() {
        for (int m = 0; m < 16; ++m) {
            int n = 0;
            for (int k = 0; k < 4; ++k)
                if ((m >> k) & 1) lanes[m][n++] = k;
        }
    }
};
constexpr Compaction kCompaction;

// The same four lanes at once where the processor has the 256-bit instructions (no fused
// multiply-add: the same roundings).
struct RayonSlabsAvx : AxesRayon {
    __m256d o[3], inv[3];
    __attribute__((target("avx"))) explicit RayonSlabsAvx(const CBoitesEnglobantes& r)
        : AxesRayon(r) {
        for (int a = 0; a < 3; ++a)
            o[a] = _mm256_set1_pd(origine[a]), inv[a] = _mm256_set1_pd(inverse[a]);
    }
    // (b[ligne] - o) x inv on axis a, four lanes.
    __attribute__((target("avx"))) __m256d T(const double (*b)[4], int ligne, int a) const {
        return _mm256_mul_pd(_mm256_sub_pd(_mm256_load_pd(b[ligne]), o[a]), inv[a]);
    }
    __attribute__((target("avx"))) int Coupe4(const double (*b)[4]) const {
        __m256d tmin = T(b, premier[0], 0), tmax = T(b, dernier[0], 0);
        const __m256d tymin = T(b, premier[1], 1), tymax = T(b, dernier[1], 1);
        __m256d coupe = _mm256_and_pd(_mm256_cmp_pd(tmin, tymax, _CMP_NGT_UQ),
                                      _mm256_cmp_pd(tymin, tmax, _CMP_NGT_UQ));
        tmin = _mm256_max_pd(tymin, tmin);
        tmax = _mm256_min_pd(tymax, tmax);
        const __m256d tzmin = T(b, premier[2], 2), tzmax = T(b, dernier[2], 2);
        coupe = _mm256_and_pd(coupe, _mm256_and_pd(_mm256_cmp_pd(tmin, tzmax, _CMP_NGT_UQ),
                                                   _mm256_cmp_pd(tzmin, tmax, _CMP_NGT_UQ)));
        tmin = _mm256_max_pd(tzmin, tmin);
        tmax = _mm256_min_pd(tzmax, tmax);
        coupe = _mm256_and_pd(coupe,
                              _mm256_and_pd(_mm256_cmp_pd(tmin, _mm256_set1_pd(1e30), _CMP_LT_OQ),
                                            _mm256_cmp_pd(tmax, _mm256_setzero_pd(), _CMP_GT_OQ)));
        return _mm256_movemask_pd(coupe);
    }
    // Ranger of the two-lane form, the lanes gathered by one permutation each.
    __attribute__((target("avx"))) static void Ranger(const int32_t* enfant, unsigned elements,
                                                      unsigned interieurs, int32_t* lot,
                                                      int& nombre, int32_t* file, int& fin) {
        const __m128 e = _mm_castsi128_ps(_mm_load_si128(reinterpret_cast<const __m128i*>(enfant)));
        const __m128 numeros = _mm_xor_ps(e, _mm_castsi128_ps(_mm_set1_epi32(-1)));  // -1 - enfant
        _mm_storeu_ps(reinterpret_cast<float*>(lot + nombre),
                      _mm_permutevar_ps(numeros, _mm_load_si128(reinterpret_cast<const __m128i*>(
                                                     kCompaction.lanes[elements]))));
        _mm_storeu_ps(reinterpret_cast<float*>(file + fin),
                      _mm_permutevar_ps(e, _mm_load_si128(reinterpret_cast<const __m128i*>(
                                               kCompaction.lanes[interieurs]))));
        nombre += __builtin_popcount(elements);
        fin += __builtin_popcount(interieurs);
    }
};

// The walk from the root: elements met into sortie (unordered), with either lane arithmetic.
// Nodes are taken in the order they were met, breadth first: the node tested next was queued
// before the one under test, so its test does not wait on that one's answer and several are
// under way at once. Once the queue holds kFile entries the walk goes on depth first from its
// end, within the room the depth leaves: each node then pushes at most three more than it pops,
// the tree is at most kProfondeurMax deep, and a run of oversized leaves pushes one at a time.
// Every lane is written and the lanes met are kept by advancing the ends, without a branch per
// lane: the elements met gather in lot, moved to sortie when it fills.
template <class Slabs, class Noeud>
inline __attribute__((always_inline)) void Descendre(const Noeud* noeuds, const Slabs& r,
                                                     std::vector<int32_t>& sortie) {
    constexpr int kFile = 256;
    int32_t file[kFile + 4 * kProfondeurMax + 8];
    int32_t lot[64];
    int debut = 0, fin = 1, nombre = 0;
    file[0] = 0;
    while (debut < fin) {
        const int32_t i = fin <= kFile ? file[debut++] : file[--fin];
        const Noeud& n = noeuds[i];
        const unsigned m = static_cast<unsigned>(r.Coupe4(n.b)) & n.lanes;
        const unsigned elements = m & n.elements, interieurs = m & ~n.elements;
        Slabs::Ranger(n.enfant, elements, interieurs, lot, nombre, file, fin);
        if (nombre > 60) sortie.insert(sortie.end(), lot, lot + nombre), nombre = 0;
    }
    sortie.insert(sortie.end(), lot, lot + nombre);
}

template <class Noeud>
void DescendreSse(const Noeud* noeuds, const CBoitesEnglobantes& rayon,
                  std::vector<int32_t>& sortie) {
    Descendre(noeuds, RayonSlabs(rayon), sortie);
}

template <class Noeud>
__attribute__((target("avx"))) void DescendreAvx(const Noeud* noeuds,
                                                 const CBoitesEnglobantes& rayon,
                                                 std::vector<int32_t>& sortie) {
    Descendre(noeuds, RayonSlabsAvx(rayon), sortie);
}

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

void Poser(double (*b)[4], int k, const CDPoint& min, const CDPoint& max) {
    b[0][k] = min.x, b[1][k] = min.y, b[2][k] = min.z, b[3][k] = max.x, b[4][k] = max.y,
    b[5][k] = max.z;
}

}  // namespace

bool CBvhBoites::QuatreVoiesDisponibles() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
}

bool CBvhBoites::quatreVoies = CBvhBoites::QuatreVoiesDisponibles();

bool CBvhBoites::BoiteConnue(const CComposant& c) {
    return c.boiteMin.x <= c.boiteMax.x && c.boiteMin.y <= c.boiteMax.y &&
           c.boiteMin.z <= c.boiteMax.z && !(c.boiteMin == CDPoint() && c.boiteMax == CDPoint());
}

void CBvhBoites::Vider() {
    racine_ = nullptr;
    elements_.clear();
    corps_.clear();
    reperes_.clear();
    numeros_.clear();
    boites_.clear();
    ordre_.clear();
    noeuds_.clear();
    noeuds4_.clear();
    horsArbre_.clear();
    chaines_.clear();
}

void CBvhBoites::Construire(CComposant* racine) {
    Vider();
    racine_ = racine;
    std::vector<Boite> groupes;
    Parcourir(racine, groupes);
    ConstruireHierarchieSah(
        ordre_, [this](int32_t e) -> const Boite& { return boites_[static_cast<size_t>(e)]; },
        kFeuilleMax, kProfondeurMax, noeuds_);
    if (!noeuds_.empty()) {
        noeuds4_.reserve(noeuds_.size());
        Elargir(0);
    }
    CTireRayon preparation;
    reperes_.resize(elements_.size());
    numeros_.reserve(elements_.size());
    for (size_t k = 0; k < elements_.size(); ++k) {
        Reperes& r = reperes_[k];
        const CComposant& e = *elements_[k];
        numeros_.emplace(&e, static_cast<int32_t>(k));
        CComposant* corps = e.GetEnfant(e.indexEnfantPrincipal);
        r.element = &e;
        r.seul = e.NbEnfants() <= 1;
        r.cao = !r.seul && std::any_of(e.enfants.begin(), e.enfants.end(),
                                       [](const auto& x) { return x->EstSolideCAO(); });
        Remplir(r, corps, preparation);
        // The others' records are looked for one by one: not kept for an element of many children.
        if (e.NbEnfants() > kAutresMax + 1) continue;
        for (int i = 0; i < e.NbEnfants(); ++i) {
            CComposant* v = e.GetEnfant(i);
            if (i == e.indexEnfantPrincipal || v == nullptr || v->EstDetecteur()) continue;
            r.autres.emplace_back();
            r.autres.back().element = &e;
            Remplir(r.autres.back(), v, preparation);
        }
    }
}

void CBvhBoites::Remplir(Reperes& r, CComposant* c, CTireRayon& preparation) {
    r.corps = c;
    r.creux = CTireRayon::EstCreux(*c);
    r.forme = FormePrimitive(*c);
    if (CComposant::EstPrisme(r.forme.type)) {
        // Fewer than three corners give no hit before the planes are read.
        const int axe = r.forme.type - CComposant::PrismeX;
        if (r.forme.nombreCoins >= 3)
            r.forme.plans[0] = CRayTracingTriangle::Plans(axe, r.forme.coins);
        if (r.forme.nombreInterieur >= 3)
            r.forme.plans[1] = CRayTracingTriangle::Plans(axe, r.forme.interieur);
        r.forme.plansPrets = true;
    }
    if (CComposant::EstCone(r.forme.type))
        r.forme.paroiCone = ParoiCone(r.forme.dim1, r.forme.dim2, r.forme.dim3, r.forme.epaisseur);
    for (int cavite = 0; cavite < 2; ++cavite)
        r.valide[cavite] = preparation.PreparerRepere(c, cavite == 1, r.inverse[cavite]);
}

// The same descent as the tree walks: a group's box culls its children, an element is a leaf
// of the walk.
void CBvhBoites::Parcourir(CComposant* c, std::vector<Boite>& groupes) {
    if (c == nullptr || c->EstFeuille()) return;
    if (c->type == CComposant::Element) {
        if (c->GetEnfant(c->indexEnfantPrincipal) == nullptr) return;
        const int32_t k = static_cast<int32_t>(elements_.size());
        elements_.push_back(c);
        corps_.push_back(c->GetEnfant(c->indexEnfantPrincipal));
        boites_.push_back({c->boiteMin, c->boiteMax});
        const bool connue = BoiteConnue(*c);
        const bool inclus = connue && Mesurable(c->boiteMin, c->boiteMax) &&
                            std::all_of(groupes.begin(), groupes.end(), [&](const Boite& g) {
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

// The lanes gathered under node i: its children, the child of largest surface area opened up
// in turn while the lanes allow (an inner node gives its two children, a leaf its elements).
int32_t CBvhBoites::Elargir(int32_t i) {
    struct Entree {
        int32_t noeud;    // binary node, or -1
        int32_t element;  // when noeud is -1
    };
    Entree e[4];
    int n = 0;
    auto ouvrir = [&](int32_t j, Entree* sortie) {
        const Noeud& b = noeuds_[static_cast<size_t>(j)];
        int k = 0;
        if (b.nombre > 0) {
            for (int32_t p = b.premier; p < b.premier + b.nombre; ++p)
                sortie[k++] = {-1, ordre_[static_cast<size_t>(p)]};
        } else {
            sortie[k++] = {j + 1, 0};
            sortie[k++] = {b.second, 0};
        }
        return k;
    };
    auto largeur = [&](int32_t j) {
        const Noeud& b = noeuds_[static_cast<size_t>(j)];
        return b.nombre > 0 ? b.nombre : 2;
    };
    const Noeud racine = noeuds_[static_cast<size_t>(i)];  // a copy: noeuds_ may grow below
    std::vector<int32_t> reste;  // a leaf of more than four elements: three lanes, the rest below
    if (racine.nombre > 4) {
        for (int32_t p = racine.premier; p < racine.premier + racine.nombre; ++p)
            reste.push_back(ordre_[static_cast<size_t>(p)]);
        for (; n < 3; ++n) e[n] = {-1, reste[static_cast<size_t>(n)]};
        reste.erase(reste.begin(), reste.begin() + 3);
    } else {
        n = ouvrir(i, e);
        for (;;) {
            int meilleur = -1;
            double aire = -1;
            for (int k = 0; k < n; ++k) {
                if (e[k].noeud < 0 || n - 1 + largeur(e[k].noeud) > 4) continue;
                const Noeud& b = noeuds_[static_cast<size_t>(e[k].noeud)];
                const double a = hierarchie_sah::Aire(b.min, b.max);
                if (a > aire) aire = a, meilleur = k;
            }
            if (meilleur < 0) break;
            Entree ouvertes[4];
            const int m = ouvrir(e[meilleur].noeud, ouvertes);
            e[meilleur] = ouvertes[0];
            for (int k = 1; k < m; ++k) e[n++] = ouvertes[k];
        }
    }
    const int32_t index = static_cast<int32_t>(noeuds4_.size());
    noeuds4_.emplace_back();
    for (int k = 0; k < 4; ++k)
        Poser(noeuds4_.back().b, k, CDPoint(1e300, 1e300, 1e300), CDPoint(-1e300, -1e300, -1e300));
    noeuds4_.back().nombre = n + (reste.empty() ? 0 : 1);
    noeuds4_.back().lanes = (1u << noeuds4_.back().nombre) - 1u;
    noeuds4_.back().elements = 0;
    for (int k = 0; k < n; ++k) {
        int32_t enfant;
        CDPoint min, max;
        if (e[k].noeud < 0) {
            enfant = -1 - e[k].element;
            noeuds4_[static_cast<size_t>(index)].elements |= 1u << k;
            min = boites_[static_cast<size_t>(e[k].element)].min,
            max = boites_[static_cast<size_t>(e[k].element)].max;
        } else {
            enfant = Elargir(e[k].noeud);
            min = noeuds_[static_cast<size_t>(e[k].noeud)].min,
            max = noeuds_[static_cast<size_t>(e[k].noeud)].max;
        }
        Noeud4& q = noeuds4_[static_cast<size_t>(index)];
        q.enfant[k] = enfant;
        Poser(q.b, k, min, max);
    }
    if (!reste.empty()) {
        // The rest as a leaf of its own, bounded by its elements' boxes.
        const int32_t debut = racine.premier + 3;
        Noeud feuille;
        feuille.premier = debut;
        feuille.nombre = racine.nombre - 3;
        feuille.min = CDPoint(1e300, 1e300, 1e300), feuille.max = CDPoint(-1e300, -1e300, -1e300);
        for (int32_t k : reste)
            hierarchie_sah::Unir(feuille.min, feuille.max, boites_[size_t(k)].min,
                                 boites_[size_t(k)].max);
        noeuds_.push_back(feuille);
        const int32_t enfant = Elargir(static_cast<int32_t>(noeuds_.size()) - 1);
        Noeud4& q = noeuds4_[static_cast<size_t>(index)];
        q.enfant[3] = enfant;
        Poser(q.b, 3, feuille.min, feuille.max);
    }
    return index;
}

void CBvhBoites::Collecter(const CBoitesEnglobantes& rayon, std::vector<int32_t>& sortie) const {
    Chercher(rayon, sortie);
    for (int32_t k : sortie) {
        Precharger(elements_[static_cast<size_t>(k)]);
        Precharger(corps_[static_cast<size_t>(k)]);
    }
}

void CBvhBoites::CollecterAvecReperes(const CBoitesEnglobantes& rayon,
                                      std::vector<int32_t>& sortie) const {
    Chercher(rayon, sortie);
    for (int32_t k : sortie) {
        // Up to a prism's corners: the frames, the shape's fields and a prism's planes come first.
        const Reperes& r = reperes_[static_cast<size_t>(k)];
        const char* q = reinterpret_cast<const char*>(&r);
        for (const char* l = q; l < reinterpret_cast<const char*>(&r.forme.coins); l += 64)
            __builtin_prefetch(l);
    }
}

void CBvhBoites::Chercher(const CBoitesEnglobantes& rayon, std::vector<int32_t>& sortie) const {
    sortie.clear();
    if (!noeuds4_.empty()) {
        if (quatreVoies) DescendreAvx(noeuds4_.data(), rayon, sortie);
        else DescendreSse(noeuds4_.data(), rayon, sortie);
    }
    for (const Chaine& ch : horsArbre_) {
        bool entre = true;
        for (int32_t i = ch.premiereBoite; i < ch.premiereBoite + ch.nombreBoites && entre; ++i)
            entre = rayon.RayonCoupeBoite(&chaines_[static_cast<size_t>(i)].min,
                                          &chaines_[static_cast<size_t>(i)].max);
        if (entre) sortie.push_back(ch.element);
    }
    // A ray's few candidates (distinct numbers) sort fastest by insertion.
    if (sortie.size() > 32) {
        std::sort(sortie.begin(), sortie.end());
        return;
    }
    int32_t* v = sortie.data();
    for (size_t i = 1; i < sortie.size(); ++i) {
        const int32_t x = v[i];
        size_t j = i;
        for (; j > 0 && v[j - 1] > x; --j) v[j] = v[j - 1];
        v[j] = x;
    }
}
