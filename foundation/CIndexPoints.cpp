#include "foundation/CIndexPoints.h"

#include <cmath>

CIndexPoints::CIndexPoints(float tolerance) : tolerance_(tolerance), largeur_(4.0f * tolerance) {}

size_t CIndexPoints::HachageCle::operator()(const Cle& c) const {
    uint64_t h = static_cast<uint64_t>(c.i) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint64_t>(c.j) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= static_cast<uint64_t>(c.k) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    return static_cast<size_t>(h);
}

int64_t CIndexPoints::Cellule(float v, float largeur) {
    // Far coordinates (and infinities) share the outermost cells; the exact test still decides.
    constexpr double borne = 4.0e18;
    const double c = std::floor(static_cast<double>(v) / static_cast<double>(largeur));
    if (c > borne) return static_cast<int64_t>(borne);
    if (c < -borne) return -static_cast<int64_t>(borne);
    return static_cast<int64_t>(c);
}

bool CIndexPoints::Proche(const CFPoint& e, const CFPoint& q) const {
    const float t = tolerance_;
    return e.x - t <= q.x && q.x <= e.x + t && e.y - t <= q.y && q.y <= e.y + t && e.z - t <= q.z &&
           q.z <= e.z + t;
}

int CIndexPoints::Chercher(const CFPoint& q) const {
    if (std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z)) return -1;
    const int64_t ci = Cellule(q.x, largeur_), cj = Cellule(q.y, largeur_),
                  ck = Cellule(q.z, largeur_);
    int meilleur = -1;
    for (int64_t di = -1; di <= 1; ++di)
        for (int64_t dj = -1; dj <= 1; ++dj)
            for (int64_t dk = -1; dk <= 1; ++dk) {
                const auto it = cellules_.find(Cle{ci + di, cj + dj, ck + dk});
                if (it == cellules_.end()) continue;
                for (int n : it->second) {
                    if (meilleur >= 0 && n >= meilleur) break;  // lists are in index order
                    if (Proche(points_[n], q)) meilleur = n;
                }
            }
    return meilleur;
}

int CIndexPoints::Ajouter(const CFPoint& q) {
    const int n = Chercher(q);
    if (n >= 0) return n;
    const int nouveau = static_cast<int>(points_.size());
    points_.push_back(q);
    if (!(std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z)))
        cellules_[Cle{Cellule(q.x, largeur_), Cellule(q.y, largeur_), Cellule(q.z, largeur_)}]
            .push_back(nouveau);
    return nouveau;
}

void CIndexPoints::Vider() {
    points_.clear();
    cellules_.clear();
}
