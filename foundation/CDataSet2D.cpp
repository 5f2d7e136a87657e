#include "foundation/CDataSet2D.h"

#include <algorithm>
#include <climits>
#include <locale>

CDataSet2D::CDataSet2D() : nx_(0), ny_(0) {}

CDataSet2D::~CDataSet2D() { LibererLignes(); }

void CDataSet2D::Allouer() {
    x_.assign(nx_, 0.0);
    y_.assign(ny_, 0.0);
    lignes_.clear();
    lignes_.reserve(ny_);
    for (std::uint32_t j = 0; j < ny_; ++j)
        lignes_.push_back(std::make_unique<std::vector<double>>(nx_, 0.0));
}

void CDataSet2D::LibererLignes() { lignes_.clear(); }

namespace {

// Characters left in a seekable stream, or -1 when it cannot tell.
long long CaracteresRestants(std::istream& flux) {
    const std::istream::pos_type ici = flux.tellg();
    if (ici == std::istream::pos_type(-1)) return -1;
    flux.seekg(0, std::ios::end);
    const std::istream::pos_type fin = flux.tellg();
    flux.seekg(ici);
    if (fin == std::istream::pos_type(-1) || !flux) return -1;
    return static_cast<long long>(fin - ici);
}

}  // namespace

bool CDataSet2D::Lire(std::istream& flux) {
    LibererLignes();
    flux.imbue(std::locale::classic());
    long long ignore = 0, nx = 0, ny = 0;
    flux >> ignore >> nx >> ny;
    if (!flux || nx < 0 || ny < 0 || nx > UINT32_MAX || ny > UINT32_MAX) return false;
    // Every value takes at least one character and one separator: refuse sizes the rest of the
    // stream cannot hold before anything is allocated.
    if (nx > 0 && ny > (LLONG_MAX / 2) / nx) return false;
    const long long restants = CaracteresRestants(flux);
    const long long valeurs = nx + ny + nx * ny;
    if (restants >= 0 && valeurs > (restants + 1) / 2) return false;
    if (restants < 0 && valeurs > 100000000LL) return false;
    nx_ = static_cast<std::uint32_t>(nx);
    ny_ = static_cast<std::uint32_t>(ny);
    Allouer();
    for (double& v : x_)
        if (!(flux >> v)) return false;
    for (double& v : y_)
        if (!(flux >> v)) return false;
    for (auto& ligne : lignes_)
        for (double& v : *ligne)
            if (!(flux >> v)) return false;
    return true;
}

bool CDataSet2D::Lire(std::ifstream& flux) {
    if (!Lire(static_cast<std::istream&>(flux))) return false;
    flux.close();
    return true;
}

namespace {

// Cell of v in an ascending grid and v clamped to it; the weight of the upper node is
// (v - g[i]) / (g[i+1] - g[i]).
int Cellule(const std::vector<double>& g, double& v) {
    const int n = static_cast<int>(g.size());
    if (v <= g[0]) {
        v = g[0];
        return 0;
    }
    if (v >= g[n - 1]) {
        v = g[n - 1];
        return n - 2;
    }
    // The last grid value not above v among 0 .. n-2.
    const int i =
        static_cast<int>(std::upper_bound(g.begin(), g.begin() + (n - 1), v) - g.begin()) - 1;
    return std::max(i, 0);
}

}  // namespace

double CDataSet2D::Interpoler(double x, double y) const {
    if (nx_ == 0 || ny_ == 0 || lignes_.size() != ny_) return 0.0;
    // Weights of the lower and upper node along each axis; one node carries all the weight on
    // an axis of a single value.
    int i = 0, j = 0;
    double ax = 0.0, ay = 0.0;  // weight of the upper node
    if (nx_ >= 2) {
        i = Cellule(x_, x);
        ax = (x - x_[i]) / (x_[i + 1] - x_[i]);
    }
    if (ny_ >= 2) {
        j = Cellule(y_, y);
        ay = (y - y_[j]) / (y_[j + 1] - y_[j]);
    }
    const int i1 = nx_ >= 2 ? i + 1 : i;
    const int j1 = ny_ >= 2 ? j + 1 : j;
    const std::vector<double>& bas = *lignes_[j];
    const std::vector<double>& haut = *lignes_[j1];
    const double zHaut = haut[i1] * ax + (1.0 - ax) * haut[i];
    const double zBas = bas[i1] * ax + (1.0 - ax) * bas[i];
    return zHaut * ay + zBas * (1.0 - ay);
}
