#include "foundation/COctree.h"

#include <algorithm>
#include <cmath>

#include "platform/Archive.h"

COctree::COctree(const COctree& autre)
    : elements(autre.elements), coinMin(autre.coinMin), coinMax(autre.coinMax) {
    if (autre.enfants) {
        enfants = std::make_unique<Enfants>();
        for (int i = 0; i < 8; ++i)
            if ((*autre.enfants)[i])
                (*enfants)[i] = std::make_unique<COctree>(*(*autre.enfants)[i]);
    }
}

namespace {

// Bounds of the items' boxes and the mean of their centres.
void Bornes(const std::vector<CDPoint>& mins, const std::vector<CDPoint>& maxs, CDPoint& bmin,
            CDPoint& bmax, CDPoint& moyenne) {
    bmin = CDPoint(1e10, 1e10, 1e10);
    bmax = CDPoint(-1e10, -1e10, -1e10);
    CDPoint somme;
    for (size_t i = 0; i < mins.size(); ++i) {
        const CDPoint& a = mins[i];
        const CDPoint& b = maxs[i];
        bmin = CDPoint(std::min(bmin.x, a.x), std::min(bmin.y, a.y), std::min(bmin.z, a.z));
        bmax = CDPoint(std::max(bmax.x, b.x), std::max(bmax.y, b.y), std::max(bmax.z, b.z));
        somme = CDPoint(somme.x + (a.x + b.x) * 0.5, somme.y + (a.y + b.y) * 0.5,
                        somme.z + (a.z + b.z) * 0.5);
    }
    const double n = mins.empty() ? 1.0 : double(mins.size());
    moyenne = CDPoint(somme.x / n, somme.y / n, somme.z / n);
}

int Case(const CDPoint& p, const CDPoint& c) {
    const bool x = p.x >= c.x, y = p.y >= c.y, z = p.z >= c.z;
    static const int table[2][2][2] = {{{0, 4}, {1, 5}}, {{3, 6}, {2, 7}}};  // [x][y][z]
    return table[x][y][z];
}

}  // namespace

bool COctree::Construire(std::vector<int32_t> items, std::vector<CDPoint> mins,
                         std::vector<CDPoint> maxs, int profondeur, int profondeurMax, int seuil) {
    Vider();
    const size_t n = std::min({items.size(), mins.size(), maxs.size()});
    items.resize(n);
    mins.resize(n);
    maxs.resize(n);
    if (n == 0) return true;
    CDPoint bmin, bmax, moyenne;
    Bornes(mins, maxs, bmin, bmax, moyenne);
    coinMin = bmin;
    coinMax = bmax;
    if (profondeur < profondeurMax && n > size_t(std::max(seuil, 0))) {
        std::vector<int32_t> itemsCase[8];
        std::vector<CDPoint> minsCase[8], maxsCase[8];
        for (size_t i = 0; i < n; ++i) {
            const CDPoint c((mins[i].x + maxs[i].x) * 0.5, (mins[i].y + maxs[i].y) * 0.5,
                            (mins[i].z + maxs[i].z) * 0.5);
            const int k = Case(c, moyenne);
            itemsCase[k].push_back(items[i]);
            minsCase[k].push_back(mins[i]);
            maxsCase[k].push_back(maxs[i]);
        }
        enfants = std::make_unique<Enfants>();
        for (int k = 0; k < 8; ++k) {
            if (itemsCase[k].empty()) continue;
            (*enfants)[k] = std::make_unique<COctree>();
            (*enfants)[k]->Construire(std::move(itemsCase[k]), std::move(minsCase[k]),
                                      std::move(maxsCase[k]), profondeur + 1, profondeurMax, seuil);
        }
        return true;
    }
    elements = std::move(items);
    return true;
}

void COctree::Vider() {
    enfants.reset();
    elements.clear();
    elements.shrink_to_fit();
}

int COctree::TailleMemoire() const {
    int taille = int(sizeof(COctree)) + 4 * int(elements.size());
    if (elements.empty() && enfants)
        for (const auto& e : *enfants)
            if (e) taille += e->TailleMemoire();
    return taille;
}

void COctree::Serialize(CArchive& ar) {
    if (ar.IsStoring()) Enregistrer(ar);
    else Charger(ar, 0);
}

void COctree::Enregistrer(CArchive& ar) const {
    ar << coinMin.x << coinMin.y << coinMin.z << coinMax.x << coinMax.y << coinMax.z;
    const bool feuille = !enfants;
    ar << uint8_t(feuille ? 1 : 0);
    if (feuille) {
        ar << int32_t(elements.size());
        for (int32_t e : elements) ar << e;
        return;
    }
    for (const auto& e : *enfants) {
        ar << uint8_t(e ? 1 : 0);
        if (e) e->Enregistrer(ar);
    }
}

void COctree::Charger(CArchive& ar, int niveau) {
    Vider();
    if (niveau > kProfondeurLectureMax) throw ArchiveInvalide("octree nested too deeply");
    ar >> coinMin.x >> coinMin.y >> coinMin.z >> coinMax.x >> coinMax.y >> coinMax.z;
    uint8_t feuille = 0;
    ar >> feuille;
    if (feuille) {
        int32_t n = 0;
        ar >> n;
        if (n < 0) throw ArchiveInvalide("negative octree item count");
        ar.VerifierCompte(uint64_t(n), 4);
        elements.resize(size_t(n));
        for (int32_t& e : elements) ar >> e;
        return;
    }
    enfants = std::make_unique<Enfants>();
    for (auto& e : *enfants) {
        uint8_t present = 0;
        ar >> present;
        if (!present) continue;
        e = std::make_unique<COctree>();
        e->Charger(ar, niveau + 1);
    }
}

bool COctree::SegmentCoupeBoite(const CDPoint& a, const CDPoint& b, const CDPoint& min,
                                const CDPoint& max) {
    double t0 = 0.0, t1 = 1.0;
    const double o[3] = {a.x, a.y, a.z};
    const double d[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
    const double lo[3] = {min.x, min.y, min.z};
    const double hi[3] = {max.x, max.y, max.z};
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.0) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        double ta = (lo[i] - o[i]) / d[i];
        double tb = (hi[i] - o[i]) / d[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

void COctree::CollecterSurSegment(const CDPoint& a, const CDPoint& b, std::vector<int32_t>& sortie,
                                  double tol) const {
    const CDPoint lo(coinMin.x - tol, coinMin.y - tol, coinMin.z - tol);
    const CDPoint hi(coinMax.x + tol, coinMax.y + tol, coinMax.z + tol);
    if (!enfants) {
        if (!elements.empty() && SegmentCoupeBoite(a, b, lo, hi))
            sortie.insert(sortie.end(), elements.begin(), elements.end());
        return;
    }
    if (!SegmentCoupeBoite(a, b, lo, hi)) return;
    for (const auto& e : *enfants)
        if (e) e->CollecterSurSegment(a, b, sortie, tol);
}

bool COctree::ItemsInferieursA(size_t n) const {
    std::vector<const COctree*> pile{this};
    while (!pile.empty()) {
        const COctree* o = pile.back();
        pile.pop_back();
        for (int32_t e : o->elements)
            if (e < 0 || size_t(e) >= n) return false;
        if (o->enfants)
            for (const auto& e : *o->enfants)
                if (e) pile.push_back(e.get());
    }
    return true;
}

void COctree::CollecterDansBoite(const CDPoint& min, const CDPoint& max,
                                 std::vector<int32_t>& sortie, double tol) const {
    if (coinMin.x - tol > max.x || coinMax.x + tol < min.x || coinMin.y - tol > max.y ||
        coinMax.y + tol < min.y || coinMin.z - tol > max.z || coinMax.z + tol < min.z)
        return;
    if (!enfants) {
        sortie.insert(sortie.end(), elements.begin(), elements.end());
        return;
    }
    for (const auto& e : *enfants)
        if (e) e->CollecterDansBoite(min, max, sortie, tol);
}
