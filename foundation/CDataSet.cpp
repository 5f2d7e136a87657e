/*
 * Keeps a table of (x, y) pairs in two parallel vectors and interpolates, integrates,
 * differentiates, truncates and sorts it. Insertions update the cached extremes and the order flag
 * as they go, while replacing a value may only mark the extremes stale, for the next getter to
 * recompute. The order flag decides whether a search bisects or scans. Both integration routes
 * over the table and the one between two bounds share the same Simpson routine on plain arrays.
 */
#include "foundation/CDataSet.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

namespace {

constexpr double kEpsilonMachine = 2.220446049250313e-16;
constexpr double kToleranceAbscisse = 1e-10;

// Area of the pair of steps (x0, x1, x2) by Simpson's rule for uneven steps, steps in
// absolute value; trapezia when a step is zero or the parabola gives a negative area.
double SimpsonDeuxPas(double x0, double x1, double x2, double y0, double y1, double y2) {
    const double hG = std::fabs(x1 - x0);
    const double hD = std::fabs(x2 - x1);
    const double trapezes = 0.5 * (y0 + y1) * hG + 0.5 * (y1 + y2) * hD;
    // The formula below divides by both steps, so a repeated abscissa has to leave here.
    if (hG == 0.0 || hD == 0.0) return trapezes;
    const double h = hG + hD;
    // With hG = hD = 1 this reduces to (y0 + 4 y1 + y2) / 3, the usual Simpson rule.
    const double s = h / (6.0 * hG) *
                     ((2.0 * hG - hD) * y0 + y1 * h * h / hD + (hG / hD) * y2 * (2.0 * hD - hG));
    return s < 0.0 ? trapezes : s;
}

}  // namespace

// Takes the intervals two by two. Five points make two Simpson pairs; four points make one pair
// and stop at j = 2 = n - 2, so the last interval is added as a trapezium. Steps count in absolute
// value, so a descending table gives the same sign as an ascending one.
double IntegraleSimpsonTableaux(const double* x, const double* y, int n) {
    if (n <= 1) return 0.0;
    if (n == 2) return (y[0] + y[1]) * 0.5 * std::fabs(x[1] - x[0]);
    double somme = 0.0;
    int j = 0;
    for (; j < n - 2; j += 2)
        somme += SimpsonDeuxPas(x[j], x[j + 1], x[j + 2], y[j], y[j + 1], y[j + 2]);
    if (j == n - 2) somme += 0.5 * (y[j] + y[j + 1]) * std::fabs(x[j + 1] - x[j]);
    return somme;
}

// Quicksort on x between two inclusive indices, each swap moving y along so that pairs stay
// together. It recurses on the left part and loops on the right one. Pairs with equal abscissas
// may change their relative order.
void TrierPaires(int premier, int dernier, std::vector<double>& x, std::vector<double>& y) {
    while (premier < dernier) {
        const double pivot = x[(premier + dernier) / 2];
        int i = premier;
        int j = dernier;
        while (i <= j) {
            while (x[i] < pivot) ++i;
            while (x[j] > pivot) --j;
            if (i <= j) {
                std::swap(x[i], x[j]);
                std::swap(y[i], y[j]);
                ++i;
                --j;
            }
        }
        if (premier < j) TrierPaires(premier, j, x, y);
        premier = i;
    }
}

CDataSet::CDataSet() { Vider(); }

CDataSet::CDataSet(const CDataSet& autre) { Copier(autre); }

CDataSet& CDataSet::operator=(const CDataSet& autre) {
    // Copier clears this object first, so copying a table onto itself would empty it.
    if (this != &autre) Copier(autre);
    return *this;
}

CDataSet::~CDataSet() = default;

// Goes through the insertions so that the extremes and the order flag are derived again from the
// copied values. Only complete pairs are taken over.
void CDataSet::Copier(const CDataSet& autre) {
    Vider();
    const int n = autre.Dimension();
    Reserver(n);
    for (int i = 0; i < n; ++i) {
        InsererX(autre.X_[i]);
        InsererY(autre.Y_[i]);
    }
}

void CDataSet::Vider() {
    X_.clear();
    Y_.clear();
    // The bounds start inverted so that the first inserted value replaces both; an empty table
    // therefore reports DBL_MAX as its minimum and -DBL_MAX as its maximum.
    Xmin_ = Ymin_ = DBL_MAX;
    Xmax_ = Ymax_ = -DBL_MAX;
    ordre_ = ORDRE_QUELCONQUE;
    xBornesValides_ = yBornesValides_ = true;
}

void CDataSet::Reserver(int n) {
    if (n <= 0) return;
    X_.reserve(n);
    Y_.reserve(n);
}

void CDataSet::InsererValeurs(double x, double y) {
    InsererX(x);
    InsererY(y);
}

void CDataSet::InsererX(double x) {
    // The direction is set by the second abscissa, or by the first one that differs after a run of
    // equal ones. Inserting 1, 1, 2 gives ORDRE_EGAL, then ORDRE_CROISSANT; a following 1.5 gives
    // ORDRE_QUELCONQUE, which further insertions leave in place.
    if (X_.size() == 1 || (!X_.empty() && ordre_ == ORDRE_EGAL)) {
        const double dernier = X_.back();
        ordre_ = dernier > x ? ORDRE_DECROISSANT : (x > dernier ? ORDRE_CROISSANT : ORDRE_EGAL);
    } else if (!X_.empty()) {
        const double dernier = X_.back();
        if ((ordre_ == ORDRE_CROISSANT && dernier > x) ||
            (ordre_ == ORDRE_DECROISSANT && x > dernier))
            ordre_ = ORDRE_QUELCONQUE;
    }
    X_.push_back(x);
    Xmax_ = std::max(Xmax_, x);
    Xmin_ = std::min(Xmin_, x);
}

void CDataSet::InsererY(double y) {
    Y_.push_back(y);
    Ymax_ = std::max(Ymax_, y);
    Ymin_ = std::min(Ymin_, y);
}

namespace {

// Replacement of one value with the cached extremes kept exact or marked stale.
void Remplacer(std::vector<double>& v, int i, double nouvelle, double& mini, double& maxi,
               bool& valides) {
    const double ancienne = v[i];
    v[i] = nouvelle;
    // Stale bounds cannot be updated from one value; they wait for a full rescan.
    if (!valides) return;
    // Moving an extreme inward leaves the new one unknown. In {1, 2, 5}, replacing 5 by 7 sets
    // maxi to 7, but replacing 5 by 3 clears the flag.
    if (ancienne == mini) {
        if (nouvelle <= mini) mini = nouvelle;
        else valides = false;
    } else if (ancienne == maxi) {
        if (nouvelle >= maxi) maxi = nouvelle;
        else valides = false;
    } else if (nouvelle < mini) {
        mini = nouvelle;
    } else if (nouvelle > maxi) {
        maxi = nouvelle;
    }
}

void MinMax(const std::vector<double>& v, double& mini, double& maxi) {
    mini = DBL_MAX;
    maxi = -DBL_MAX;
    for (double a : v) {
        mini = std::min(mini, a);
        maxi = std::max(maxi, a);
    }
}

}  // namespace

void CDataSet::SetX(int i, double x) { Remplacer(X_, i, x, Xmin_, Xmax_, xBornesValides_); }

void CDataSet::SetY(int i, double y) { Remplacer(Y_, i, y, Ymin_, Ymax_, yBornesValides_); }

// Takes the shorter vector, so an x inserted without its y yet is not counted and loops up to this
// size can index both.
int CDataSet::Dimension() const { return static_cast<int>(std::min(X_.size(), Y_.size())); }

void CDataSet::CalculsMinMaxX() {
    MinMax(X_, Xmin_, Xmax_);
    xBornesValides_ = true;
}

void CDataSet::CalculsMinMaxY() {
    MinMax(Y_, Ymin_, Ymax_);
    yBornesValides_ = true;
}

// Not const, since it may rescan and store the bounds after a change has marked them stale.
double CDataSet::GetXmin() {
    if (!xBornesValides_) CalculsMinMaxX();
    return Xmin_;
}

double CDataSet::GetXmax() {
    if (!xBornesValides_) CalculsMinMaxX();
    return Xmax_;
}

double CDataSet::GetYmin() {
    if (!yBornesValides_) CalculsMinMaxY();
    return Ymin_;
}

double CDataSet::GetYmax() {
    if (!yBornesValides_) CalculsMinMaxY();
    return Ymax_;
}

bool CDataSet::TestPourLogarithme() const {
    const int n = Dimension();
    // Written as negated comparisons so that NaN, which fails every comparison, is refused too.
    for (int i = 0; i < n; ++i)
        if (!(X_[i] > 0.0) || !(Y_[i] > 0.0)) return false;
    return true;
}

// Segments are half-open: with abscissas 1, 2, 4, x = 2 gives 1, while x = 4 belongs to no segment
// and gives -1.
int CDataSet::GetRangInferieur(double x) {
    if (x < GetXmin() || x > GetXmax()) return -1;
    const int n = Dimension();
    for (int i = 0; i + 1 < n; ++i)
        if (X_[i] <= x && x < X_[i + 1]) return i;
    return -1;
}

int CDataSet::GetRangSuperieur(double x) {
    if (x < GetXmin() || x > GetXmax()) return -1;
    const int n = Dimension();
    if (ordre_ != ORDRE_CROISSANT) {
        for (int i = 0; i + 1 < n; ++i)
            if (X_[i] <= x && x < X_[i + 1]) return i + 1;
        return -1;
    }
    if (n < 2) return -1;
    int lo = 0, hi = n - 1, mid = -1;
    while (lo <= hi) {
        // Kept at 1 or more because the test below reads X_[mid - 1].
        mid = std::max((lo + hi) / 2, 1);
        if (X_[mid - 1] <= x && x < X_[mid]) break;
        if (x < X_[mid]) {
            if (mid == 1) break;  // mid cannot go lower: abscissas changed out of order by SetX
            hi = mid - 1;
        } else {
            lo = mid + 1;
        }
    }
    // When x equals the last abscissa, no segment contains it and the bisection runs out with mid
    // = n - 1.
    return mid;
}

// Segment [i, i+1] used by Y(): end segments below and above the table, bisection when ordered.
int CDataSet::Intervalle(double x) const {
    // Needs at least two pairs, which Y() ensures before calling.
    const int n = Dimension();
    if (X_[0] > x) return 0;
    if (x >= X_[n - 1]) return n - 2;
    int i;
    if (ordre_ == ORDRE_EGAL || ordre_ == ORDRE_QUELCONQUE) {
        int compte = 0;
        while (compte < n && x >= X_[compte]) ++compte;
        i = compte - 1;
    } else {
        // Ascending here (a descending table never gets this far): the last of the abscissas
        // 0 .. n-2 not above x.
        i = static_cast<int>(std::upper_bound(X_.begin(), X_.begin() + (n - 1), x) - X_.begin()) -
            1;
    }
    return std::clamp(i, 0, n - 2);
}

double CDataSet::Y(double x, int type) const {
    const int n = Dimension();
    if (n == 0) return 0.0;
    if (n == 1) return Y_[0];
    const int i = Intervalle(x);
    const double x1 = X_[i], x2 = X_[i + 1];
    const double y1 = Y_[i], y2 = Y_[i + 1];
    // Gives back the stored ordinate exactly, without the rounding of the formulas below.
    if (x == x1) return y1;
    // An ordinate next to zero has no usable logarithm, so that segment is interpolated linearly
    // even in logarithmic mode.
    if (type != INTERPOLATION_LOGARITHMIQUE || std::fabs(y1) < kEpsilonMachine ||
        std::fabs(y2) < kEpsilonMachine) {
        if (x1 == x2) return y1;
        const double pente = (y2 - y1) / (x2 - x1);
        return pente * x + (y1 - pente * x1);
    }
    const double lx1 = std::log10(x1), lx2 = std::log10(x2);
    if (lx1 == lx2) return y1;
    const double ly1 = std::log10(y1);
    const double pente = (std::log10(y2) - ly1) / (lx2 - lx1);
    // A straight line in log-log scale: between (1, 10) and (100, 1000) the slope is 1, and x = 10
    // gives 100.
    return std::pow(10.0, std::log10(x) * pente + (ly1 - pente * lx1));
}

// Common part of the InterpolerXxx family: true with the answer when it is settled (empty
// table, one pair, x on an abscissa within 1e-10, a zero ordinate next to x); otherwise the
// start ind of the segment to interpolate on (end segments extrapolate).
bool CDataSet::ValeurDirecte(double x, int& ind, double& valeur) const {
    const int n = Dimension();
    if (n <= 1) {
        valeur = n == 0 ? 0.0 : Y_[0];
        return true;
    }
    for (int k = 0; k < n; ++k) {
        if (std::fabs(x - X_[k]) < kToleranceAbscisse) {
            valeur = Y_[k];
            return true;
        }
    }
    // Counts the leading abscissas below x: with 1, 2, 4 and x = 3, k stops at 2 and the segment
    // starts at 1.
    int k = 0;
    while (k < n && x > X_[k]) ++k;
    ind = k - 1;
    if (x < X_[0]) ind = 0;
    if (x > X_[n - 1]) ind = n - 2;
    ind = std::clamp(ind, 0, n - 2);
    // This also spares the logarithmic callers a logarithm of zero.
    if (Y_[ind] == 0.0 || Y_[ind + 1] == 0.0) {
        valeur = 0.0;
        return true;
    }
    return false;
}

double CDataSet::InterpolerLinLin(double x) const {
    int ind = 0;
    double v = 0.0;
    if (ValeurDirecte(x, ind, v)) return v;
    const double x1 = X_[ind], x2 = X_[ind + 1], y1 = Y_[ind], y2 = Y_[ind + 1];
    if (x1 == x2) return y1;
    return (y2 - y1) / (x2 - x1) * (x - x1) + y1;
}

// Interpolates ln y linearly in x: between (0, 1) and (2, 100), x = 1 gives 10.
double CDataSet::InterpolerLnLin(double x) const {
    if (x <= 0.0) x = 1e-30;
    int ind = 0;
    double v = 0.0;
    if (ValeurDirecte(x, ind, v)) return v;
    const double x1 = X_[ind], x2 = X_[ind + 1], y1 = Y_[ind], y2 = Y_[ind + 1];
    if (x1 == x2) return y1;
    const double l1 = std::log(y1);
    return std::exp(l1 + (std::log(y2) - l1) / (x2 - x1) * (x - x1));
}

double CDataSet::InterpolerLnLn(double x) const {
    // Keeps the logarithm of x finite; the replacement is made before the table lookup.
    if (x <= 0.0) x = 1e-30;
    int ind = 0;
    double v = 0.0;
    if (ValeurDirecte(x, ind, v)) return v;
    const double y1 = Y_[ind], y2 = Y_[ind + 1];
    const double lx1 = std::log(X_[ind]), lx2 = std::log(X_[ind + 1]);
    if (lx1 == lx2) return y1;
    const double l1 = std::log(y1);
    return std::exp(l1 + (std::log(y2) - l1) / (lx2 - lx1) * (std::log(x) - lx1));
}

double CDataSet::Integrale() const {
    const int n = Dimension();
    // Shortest run of consecutive non-zero ordinates.
    int plusCourte = n + 1;
    int run = 0;
    // Runs one step past the last ordinate so that a run reaching the end of the table is closed
    // and counted.
    for (int i = 0; i <= n; ++i) {
        if (i < n && Y_[i] != 0.0) {
            ++run;
        } else if (run > 0) {
            plusCourte = std::min(plusCourte, run);
            run = 0;
        }
    }
    const bool debutPlat = n >= 4 && Y_[0] == Y_[1] && Y_[1] == Y_[2] && Y_[2] == Y_[3];
    // Simpson is used only when every non-zero run has at least four points, the first ordinate is
    // not zero and the first four are not all equal. Ordinates 1, 2, 3, 0, 5, 6, 7, 8 have a run
    // of three, so they are summed as trapezia.
    if (plusCourte < 4 || (n > 0 && Y_[0] == 0.0) || debutPlat) {
        double somme = 0.0;
        for (int i = 0; i + 1 < n; ++i)
            somme += std::fabs(X_[i + 1] - X_[i]) * (Y_[i] + Y_[i + 1]) * 0.5;
        return somme;
    }
    return IntegraleSimpson();
}

double CDataSet::IntegraleSimpson() const {
    return IntegraleSimpsonTableaux(X_.data(), Y_.data(), Dimension());
}

double CDataSet::IntegraleEntreDeuxBornes(double a, double b, int type) {
    const int n = Dimension();
    if (n <= 0) return 0.0;
    const double eps = 1.0 / std::fabs(1e10 * GetXmax());
    if (std::fabs(a - b) < eps) return 0.0;
    // Ordered bounds are needed by the searches below, and make the result independent of the
    // order given.
    if (a > b) std::swap(a, b);
    const auto debutX = X_.begin();
    const auto finX = X_.begin() + n;
    int s;
    // s becomes the first abscissa not below a, and e the last not above b; the binary searches
    // rely on ascending abscissas. With 0, 1, 2, 3 and bounds 0.5 and 2.5, s = 1 and e = 2, so the
    // integration points are 0.5, 1, 2, 2.5.
    if (a <= X_[0] + eps) s = 0;
    else if (a >= X_[n - 1] - eps) s = n - 1;
    else s = static_cast<int>(std::lower_bound(debutX, finX, a) - debutX);
    int e;
    if (b <= X_[0] + eps) e = 0;
    else if (b >= X_[n - 1] - eps) e = n - 1;
    else e = static_cast<int>(std::upper_bound(debutX, finX, b) - debutX) - 1;

    std::vector<double> tx, ty;
    tx.reserve(std::max(e - s + 1, 0) + 2);
    ty.reserve(tx.capacity());
    if (a < X_[s] - eps) {
        tx.push_back(a);
        ty.push_back(Y(a, type));
    }
    // When both bounds lie inside one segment, e is s - 1 and nothing is added here: the two
    // interpolated ends form a single trapezium.
    for (int i = s; i <= e; ++i) {
        tx.push_back(X_[i]);
        ty.push_back(Y_[i]);
    }
    if (b > X_[e] + eps) {
        tx.push_back(b);
        ty.push_back(Y(b, type));
    }
    return IntegraleSimpsonTableaux(tx.data(), ty.data(), static_cast<int>(tx.size()));
}

// Replaces each ordinate by the absolute value of the derivative there. ln y is fitted by a
// parabola c2 x2 + c1 x + constant through three neighbouring points, and y' is y times 2 c2 x +
// c1. With fewer than two pairs the table is left unchanged.
bool CDataSet::Differentier() {
    const int n = Dimension();
    if (n <= 1) return false;
    // The old ordinates are copied first because Y_ is emptied and refilled while they are still
    // being read.
    const std::vector<double> F(Y_.begin(), Y_.begin() + n);
    Y_.clear();
    Ymin_ = DBL_MAX;
    Ymax_ = -DBL_MAX;
    yBornesValides_ = true;
    const double L = std::log(10.0);
    std::vector<double> f(n);
    for (int k = 0; k < n; ++k) f[k] = F[k] != 0.0 ? std::log10(F[k]) : 0.0;
    for (int k = 0; k < n; ++k) {
        double c2 = 0.0, c1;
        if (n == 2) {
            // Two points: ln y taken as a straight line through both.
            c1 = (f[1] - f[0]) * L / (X_[1] - X_[0]);
        } else {
            // The end points borrow the nearest inner triple: with n = 5, k = 0 uses points 0 to
            // 2, k = 2 uses 1 to 3 and k = 4 uses 2 to 4.
            const int p = k == 0 ? 0 : (k == n - 1 ? n - 3 : k - 1);
            const int q = p + 1, r = p + 2;
            const double s1 = (f[p] - f[q]) * L / (X_[p] - X_[q]);
            const double s2 = (f[r] - f[q]) * L / (X_[r] - X_[q]);
            // Divided differences: for ln y = 0, 1, 4 at x = 0, 1, 2, s1 = 1 and s2 = 3, hence c2
            // = 1 and c1 = 0.
            c2 = (s2 - s1) / (X_[r] - X_[p]);
            c1 = s1 - c2 * (X_[p] + X_[q]);
        }
        InsererY(std::fabs((2.0 * c2 * X_[k] + c1) * std::pow(10.0, f[k])));
    }
    return true;
}

// Drops the trailing pairs whose ordinate does not exceed the threshold in absolute value and
// returns the number kept. Ordinates 5, 3, 0.1, 0.05 with threshold 1 keep two pairs. If no
// ordinate from index 1 on exceeds it, the table stays whole and the answer is 0.
int CDataSet::Tronquer(double seuil) {
    const int m = Dimension();
    if (m < 2) return 0;
    int i = m - 1;
    while (i >= 1 && !(std::fabs(Y_[i]) > seuil)) --i;
    if (i < 1) return 0;
    X_.resize(i + 1);
    Y_.resize(i + 1);
    CalculsMinMaxX();
    CalculsMinMaxY();
    return i + 1;
}

// Compares neighbours only, so equal abscissas must be adjacent. The earlier pair is erased and
// the same index tested again, so the last pair of a run survives.
void CDataSet::SupprimerDoublons() {
    std::size_t i = 0;
    while (i + 1 < X_.size()) {
        if (std::fabs(X_[i + 1] - X_[i]) < kToleranceAbscisse) {
            X_.erase(X_.begin() + i);
            if (i < Y_.size()) Y_.erase(Y_.begin() + i);
            xBornesValides_ = yBornesValides_ = false;
        } else {
            ++i;
        }
    }
}

void CDataSet::TrierCroissant() {
    const int n = Dimension();
    if (n == 0) return;
    TrierPaires(0, n - 1, X_, Y_);
    // The sort moves values directly in the vectors, without going through InsererX, so the flag
    // is set here; the extremes do not change.
    ordre_ = ORDRE_CROISSANT;
}
