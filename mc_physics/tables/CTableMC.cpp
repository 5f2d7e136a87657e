#include "mc_physics/tables/CTableMC.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "model/CMateriau.h"

namespace {

template <class T>
T& Borne(std::vector<T>& v, int i) {
    if (i < 0) return v.front();
    if (static_cast<size_t>(i) >= v.size()) return v.back();
    return v[static_cast<size_t>(i)];
}

template <class T>
const T& Borne(const std::vector<T>& v, int i) {
    if (i < 0) return v.front();
    if (static_cast<size_t>(i) >= v.size()) return v.back();
    return v[static_cast<size_t>(i)];
}

void Lier(CMateriau* m) {
    if (m) m->CalculerGrandeurs();
}

// The processes of a step look their tables up at a few energies and ranges (E, 0.8 E, the
// range at E, E after the step): the thread keeps its last four decimal logarithms.
struct MemoireLog10 {
    static constexpr int kTaille = 4;
    double valeur[kTaille] = {-1.0, -1.0, -1.0, -1.0};
    double logarithme[kTaille] = {0.0, 0.0, 0.0, 0.0};
    int suivant = 0;
};
thread_local MemoireLog10 memoireLog10;

// log10(e) for e > 0.
double Log10(double e) {
    MemoireLog10& m = memoireLog10;
    for (int i = 0; i < MemoireLog10::kTaille; ++i)
        if (e == m.valeur[i]) return m.logarithme[i];
    const double l = std::log10(e);
    m.valeur[m.suivant] = e;
    m.logarithme[m.suivant] = l;
    m.suivant = (m.suivant + 1) % MemoireLog10::kTaille;
    return l;
}

// log2(e) to within 8e-3 for a normal e > 0: the binary exponent, and log2 of the mantissa m
// in [1, 2) as (m - 1)(a + (1 - a)(m - 1)).
double Log2Approche(double e) {
    std::uint64_t b;
    std::memcpy(&b, &e, sizeof b);
    const int exposant = static_cast<int>(b >> 52) - 1023;
    b = (b & 0x000FFFFFFFFFFFFFull) | 0x3FF0000000000000ull;
    double m;
    std::memcpy(&m, &b, sizeof m);
    const double t = m - 1.0;
    return exposant + t * (1.3466 - 0.3466 * t);
}

// Relative distance to a grid point within which the interval is left to the logarithm: far
// above the rounding of log10 E, of the grid's first logarithm and of its step.
constexpr double kVoisinagePoint = 1e-9;

// The processes of a step read log-log tables of one grid at one energy (cross section and
// dE/dx at E): the thread keeps the last ln(E / x0).
struct MemoireLogRapport {
    double e = -1.0, x0 = -1.0, logarithme = 0.0;
};
thread_local MemoireLogRapport memoireLogRapport;

// ln(e / x0).
double LogRapport(double e, double x0) {
    MemoireLogRapport& m = memoireLogRapport;
    if (e != m.e || x0 != m.x0) {
        m.logarithme = std::log(e / x0);
        m.e = e;
        m.x0 = x0;
    }
    return m.logarithme;
}

// Interval of e > 0 on a log grid of n points x that increase: q = log2(e) parLog2 - premier
// locates e within an interval or so, and comparisons with the points put it right. False
// within a relative kVoisinagePoint of a point, where only the logarithm can tell. Inlined into
// both lookups, as the interpolation and the lookup's body are (ValeurSur, InterpolerIntervalle).
inline __attribute__((always_inline)) bool IntervalleParComparaisons(double e, const double* x,
                                                                     int n, double parLog2,
                                                                     double premier,
                                                                     int& intervalle,
                                                                     bool& horsBornes) {
    const double q = Log2Approche(e) * parLog2 - premier;
    // j: the last point at or below e, -1 below the first.
    int j = !(q > 0) ? 0 : q >= n - 1 ? n - 1 : static_cast<int>(q);
    // Mostly q's interval holds e away from both its points: the tests below would keep it.
    if (j <= n - 2 && e - x[j] > kVoisinagePoint * x[j] &&
        x[j + 1] - e > kVoisinagePoint * x[j + 1]) {
        horsBornes = false;
        intervalle = j;
        return true;
    }
    while (j >= 0 && e < x[j]) --j;
    while (j + 1 < n && e >= x[j + 1]) ++j;
    if (j >= 0 && e - x[j] <= kVoisinagePoint * x[j]) return false;
    if (j + 1 < n && x[j + 1] - e <= kVoisinagePoint * x[j + 1]) return false;
    horsBornes = j < 0 || j >= n - 1;
    intervalle = std::clamp(j, 0, n - 2);
    return true;
}

// Tables of one grid read at one energy in a step (a cross section, the range, dE/dx at E): the
// thread keeps the last interval found by comparisons, with the grid it was found on.
struct MemoireIntervalle {
    int n = -1;
    double l0 = 0, pas = 0, e = -1;
    int intervalle = 0;
    bool horsBornes = false;
};
thread_local MemoireIntervalle memoireIntervalle;

}  // namespace

CTableMC::CTableMC()
    : materiau(nullptr), indiceMateriau(-1), spline(false), typeGrille(GRILLE_QUELCONQUE) {}

CTableMC::CTableMC(const CTableMC& autre) : CTableMC() { *this = autre; }

CTableMC& CTableMC::operator=(const CTableMC& autre) {
    if (this == &autre) return *this;
    RemiseAZero();
    materiau = autre.materiau;
    Lier(materiau);
    indiceMateriau = autre.indiceMateriau;
    donnees = autre.donnees;
    typeGrille = autre.typeGrille;
    logMin_ = autre.logMin_;
    pasLog_ = autre.pasLog_;
    l0Grille_ = autre.l0Grille_;
    pasGrille_ = autre.pasGrille_;
    nLog_ = autre.nLog_;
    indexParLog2_ = autre.indexParLog2_;
    indexPremier_ = autre.indexPremier_;
    spline = autre.spline;
    derivees2 = autre.derivees2;
    pentes_ = autre.pentes_;
    return *this;
}

void CTableMC::RemiseAZero() {
    donnees.Vider();
    materiau = nullptr;
    indiceMateriau = -1;
    spline = false;
    derivees2.clear();
    typeGrille = GRILLE_QUELCONQUE;
    nLog_ = -1;
    indexParLog2_ = indexPremier_ = 0.0;
    pentes_.clear();
}

void CTableMC::InitialiserGrilleLog(int n, double emin, double emax) {
    RemiseAZero();
    if (n <= 0) n = 1;
    typeGrille = GRILLE_LOG10;
    const double l0 = std::log10(emin);
    const double pas = (std::log10(emax) - l0) / n;
    l0Grille_ = l0;
    pasGrille_ = pas;
    donnees.Reserver(n + 1);
    for (int i = 0; i <= n; ++i) donnees.InsererValeurs(std::pow(10.0, l0 + i * pas), 0.0);
    logMin_ = std::log10(donnees.GetX(0));
    pasLog_ = (std::log10(donnees.GetX(n)) - logMin_) / n;
    nLog_ = n + 1;
    const std::vector<double>& x = donnees.GetTabX();
    bool croissante = x.front() > 0 && std::isfinite(x.back());
    for (size_t i = 1; croissante && i < x.size(); ++i) croissante = x[i] > x[i - 1];
    if (croissante && pasLog_ > 0 && std::isfinite(pasLog_) && std::isfinite(logMin_)) {
        indexParLog2_ = 0.30102999566398120 / pasLog_;
        indexPremier_ = logMin_ / pasLog_;
    }
    CalculerPentes();
}

void CTableMC::InitialiserGrilleLogBornee(int n, double emin, double emax) {
    InitialiserGrilleLog(n, std::max(emin, 1e-9), std::min(emax, 1e30));
}

void CTableMC::AjouterPoint(double energie, double valeur) {
    const bool suivies = pentes_.size() + 1 == static_cast<size_t>(GetDimension());
    donnees.InsererValeurs(energie, valeur);
    typeGrille = GRILLE_QUELCONQUE;
    const int n = GetDimension();
    if (suivies && n >= 2) pentes_.push_back(CalculerPente(static_cast<size_t>(n - 2)));
    else CalculerPentes();
}

int CTableMC::SetValeur(int i, double valeur) {
    if (i < 0) return 1;
    if (i >= GetDimension()) return 2;
    donnees.SetY(i, valeur);
    MettreAJourPente(i - 1);
    MettreAJourPente(i);
    return 0;
}

void CTableMC::RemiseAZeroValeurs() {
    for (int i = 0; i < GetDimension(); ++i) donnees.SetY(i, 0.0);
    CalculerPentes();
}

CTableMC::Pente CTableMC::CalculerPente(size_t i) const {
    const std::vector<double>& X = donnees.GetTabX();
    const std::vector<double>& Y = donnees.GetTabY();
    const double x0 = X[i], x1 = X[i + 1], y0 = Y[i], y1 = Y[i + 1];
    Pente p{y0, y1, 0.0, false};
    if (x0 > 0 && x1 > 0 && y0 > 0 && y1 > 0) {
        p.p = std::log(y1 / y0) / std::log(x1 / x0);
        p.reguliere = std::fabs(x1 - x0) > 0;
    }
    return p;
}

void CTableMC::MettreAJourPente(int i) {
    if (i < 0 || pentes_.size() + 1 != static_cast<size_t>(GetDimension()) ||
        static_cast<size_t>(i) >= pentes_.size())
        return;
    pentes_[static_cast<size_t>(i)] = CalculerPente(static_cast<size_t>(i));
}

void CTableMC::CalculerPentes() {
    const int n = GetDimension();
    pentes_.clear();
    if (n < 2) return;
    pentes_.reserve(static_cast<size_t>(n - 1));
    for (int i = 0; i + 1 < n; ++i) pentes_.push_back(CalculerPente(static_cast<size_t>(i)));
}

void CTableMC::SetMateriau(CMateriau* m, int indice) {
    materiau = m;
    Lier(m);
    indiceMateriau = indice;
}

inline __attribute__((always_inline)) double CTableMC::InterpolerIntervalle(size_t k, double e,
                                                                            size_t n) const {
    const std::vector<double>& X = donnees.GetTabX();
    const std::vector<double>& Y = donnees.GetTabY();
    const double x0 = X[k], x1 = X[k + 1];
    const double y0 = Y[k], y1 = Y[k + 1];
    const double h = x1 - x0;
    if (spline && h > 0 && derivees2.size() == n) {
        const double a = (x1 - e) / h, b = (e - x0) / h;
        return a * y0 + b * y1 +
               ((a * a * a - a) * derivees2[k] + (b * b * b - b) * derivees2[k + 1]) * h * h / 6.0;
    }
    return InterpolerSansSpline(k, e);
}

double CTableMC::InterpolerSansSpline(size_t k, double e) const {
    const std::vector<double>& X = donnees.GetTabX();
    const std::vector<double>& Y = donnees.GetTabY();
    const double x0 = X[k], x1 = X[k + 1];
    const double y0 = Y[k], y1 = Y[k + 1];
    const double h = x1 - x0;
    if (e == x0) return y0;
    if (e == x1) return y1;
    const bool suivies = pentes_.size() + 1 == X.size() && X.size() == Y.size();
    // The kept exponent of a regular interval whose values are those it was made from: the tests
    // below all pass for a positive energy.
    if (suivies) {
        const Pente& p = pentes_[k];
        if (p.reguliere && p.y0 == y0 && p.y1 == y1 && e > 0)
            return y0 * std::exp(p.p * LogRapport(e, x0));
    }
    if (std::fabs(h) <= 0) return y0;
    if (y0 == 0 && y1 == 0) return 0.0;
    if (!(e > 0) || !(x0 > 0) || !(x1 > 0) || !(y0 > 0) || !(y1 > 0))
        return y0 + (e - x0) * (y1 - y0) / h;
    // exp(ln y0 + (ln y1 - ln y0) / (ln x1 - ln x0) (ln E - ln x0)), the kept exponent being
    // that of other values.
    return y0 * std::exp(std::log(y1 / y0) / std::log(x1 / x0) * LogRapport(e, x0));
}

double CTableMC::Interpoler(int i, double e) const {
    return InterpolerIntervalle(static_cast<size_t>(i), e, static_cast<size_t>(GetDimension()));
}

double CTableMC::Valeur(double energie, bool& horsBornes) const {
    const int n = GetDimension();
    if (n == 0) return 0.0;
    if (n == 1) {
        horsBornes = true;
        return donnees.GetY(0);
    }
    return ValeurSur(n, energie, horsBornes);
}

double CTableMC::ValeurDansLaGrille(double energie) const {
    const int n = GetDimension();
    if (n < 2) return 0.0;
    const std::vector<double>& x = donnees.GetTabX();
    bool horsBornes = false;
    return ValeurSur(n, std::clamp(energie, x[0], x[static_cast<size_t>(n - 1)]), horsBornes);
}

inline __attribute__((always_inline)) bool CTableMC::IntervalleGarde(double e, int n,
                                                                     int& intervalle,
                                                                     bool& horsBornes) const {
    const double* x = donnees.GetTabX().data();
    // The logarithm of the first point is the grid's own: q = 1 exactly. A cross section read
    // below its threshold is read there at every step; kept apart, it leaves the kept interval.
    if (e == x[0]) {
        horsBornes = false;
        intervalle = 0;
        return true;
    }
    MemoireIntervalle& m = memoireIntervalle;
    if (e == m.e && n == m.n && l0Grille_ == m.l0 && pasGrille_ == m.pas) {
        intervalle = m.intervalle;
        horsBornes = m.horsBornes;
        return true;
    }
    if (!IntervalleParComparaisons(e, x, n, indexParLog2_, indexPremier_, intervalle, horsBornes))
        return false;
    m = {n, l0Grille_, pasGrille_, e, intervalle, horsBornes};
    return true;
}

inline __attribute__((always_inline)) double CTableMC::ValeurSur(int n, double energie,
                                                                 bool& horsBornes) const {
    // Positive and finite in one test (a NaN fails both comparisons); the log grid's interval by
    // comparisons. The other cases apart, so that this path keeps nothing across a call.
    int intervalle;
    if (energie > 0.0 && energie <= std::numeric_limits<double>::max() &&
        typeGrille == GRILLE_LOG10 && nLog_ == n && indexParLog2_ > 0 &&
        IntervalleGarde(energie, n, intervalle, horsBornes))
        return InterpolerIntervalle(static_cast<size_t>(intervalle), energie,
                                    static_cast<size_t>(n));
    return ValeurSansComparaisons(n, energie, horsBornes);
}

inline __attribute__((always_inline)) double CTableMC::MinorantSur(double energie,
                                                                   bool dansLaGrille) const {
    constexpr double inconnu = -std::numeric_limits<double>::infinity();
    const int n = GetDimension();
    if (n < 2 || spline || typeGrille != GRILLE_LOG10 || nLog_ != n || !(indexParLog2_ > 0))
        return inconnu;
    const std::vector<double>& x = donnees.GetTabX();
    // Away from its ends by more than the comparisons' margin, an interval holding the energy is
    // the one they find (and the energy lies within the grid); otherwise they search.
    int k = intervalleMinorant_.load(std::memory_order_relaxed);
    if (!(k <= n - 2 &&
          energie - x[static_cast<size_t>(k)] > kVoisinagePoint * x[static_cast<size_t>(k)] &&
          x[static_cast<size_t>(k) + 1] - energie >
              kVoisinagePoint * x[static_cast<size_t>(k) + 1])) {
        const double e = std::clamp(energie, x[0], x[static_cast<size_t>(n - 1)]);
        bool horsBornes;
        if (!(e > 0.0 && e <= std::numeric_limits<double>::max()) ||
            (!dansLaGrille && !(e == energie)) || !IntervalleGarde(e, n, k, horsBornes))
            return inconnu;
        intervalleMinorant_.store(k, std::memory_order_relaxed);
    }
    const std::vector<double>& y = donnees.GetTabY();
    const double y0 = y[static_cast<size_t>(k)], y1 = y[static_cast<size_t>(k) + 1];
    // Log-log or linear, the value lies within a relative 1e-12 of [min, max] (the exponent's
    // rounding times |ln(y1 / y0)| < 1500) and within a few subnormals of it; values whose ratio
    // leaves the doubles give 0 or infinity, above min - 1e-9 max.
    return std::min(y0, y1) - 1e-9 * std::max(std::fabs(y0), std::fabs(y1)) -
           std::numeric_limits<double>::min();
}

double CTableMC::Minorant(double energie) const { return MinorantSur(energie, false); }

double CTableMC::MinorantDansLaGrille(double energie) const { return MinorantSur(energie, true); }

double CTableMC::ValeurSansComparaisons(int n, double energie, bool& horsBornes) const {
    const std::vector<double>& x = donnees.GetTabX();
    int intervalle;
    if (!(energie > 0.0 && energie <= std::numeric_limits<double>::max())) {
        horsBornes = true;
        intervalle = 0;
    } else if (typeGrille == GRILLE_LOG10 || typeGrille == GRILLE_LN) {
        const bool decimal = typeGrille == GRILLE_LOG10;
        double lmin, pas;
        if (decimal && nLog_ == n) {
            lmin = logMin_;
            pas = pasLog_;
        } else {
            lmin = decimal ? std::log10(x.front()) : std::log(x.front());
            const double lmax = decimal ? std::log10(x.back()) : std::log(x.back());
            pas = (lmax - lmin) / (n - 1);
        }
        const double le = decimal ? Log10(energie) : std::log(energie);
        const double q = (le - lmin) / pas + 1.0;
        horsBornes = false;
        int k;
        if (!(pas > 0.0) || !std::isfinite(q)) {
            horsBornes = true;
            k = 1;
        } else if (q >= n) {
            horsBornes = true;
            k = n - 1;
        } else {
            k = static_cast<int>(q);
            if (k <= 0) {
                horsBornes = true;
                k = 1;
            }
        }
        intervalle = k - 1;
    } else if (energie <= x.front()) {
        horsBornes = true;
        intervalle = 0;
    } else if (energie >= x[static_cast<size_t>(n - 1)]) {
        horsBornes = true;
        intervalle = n - 2;
    } else {
        horsBornes = false;
        const auto fin = x.begin() + n;
        const auto it = std::upper_bound(x.begin(), fin, energie);
        intervalle = std::clamp(static_cast<int>(it - x.begin()) - 1, 0, n - 2);
    }
    return InterpolerIntervalle(static_cast<size_t>(intervalle), energie, static_cast<size_t>(n));
}

bool CTableMC::PreparerSpline() {
    const int n = GetDimension();
    derivees2.assign(static_cast<size_t>(n), 0.0);
    for (int j = 1; j < n; ++j) {
        if (!(donnees.GetX(j) - donnees.GetX(j - 1) > 0)) {
            derivees2.clear();
            return false;
        }
    }
    return true;
}

bool CTableMC::CalculerSpline() {
    const int np = GetDimension();
    if (np < 5) return false;
    if (!PreparerSpline()) {
        spline = false;
        return false;
    }
    // Second derivatives M of the cubic pieces. Interior rows:
    //   h[i-1] M[i-1] + 2 (h[i-1] + h[i]) M[i] + h[i] M[i+1] = 6 (d[i] - d[i-1]);
    // not-a-knot ends (third derivative continuous at x1 and x[n-1]) eliminate M0 and Mn.
    const int n = np - 1;
    auto x = [&](int i) { return donnees.GetX(i); };
    auto y = [&](int i) { return donnees.GetY(i); };
    auto h = [&](int i) { return x(i + 1) - x(i); };
    auto d = [&](int i) { return (y(i + 1) - y(i)) / h(i); };
    const int m = n - 1;  // unknowns M1 .. M(n-1)
    std::vector<double> sup(static_cast<size_t>(m));
    std::vector<double>& r = derivees2;  // right-hand sides, then solutions, shifted by one
    // Forward sweep of the tridiagonal system (Thomas algorithm).
    double precedentSup = 0, precedentR = 0;
    for (int k = 0; k < m; ++k) {
        const int i = k + 1;
        double a = h(i - 1), b = 2 * (h(i - 1) + h(i)), c = h(i);
        const double rhs = 6 * (d(i) - d(i - 1));
        if (i == 1) {
            b += h(0) * (1 + h(0) / h(1));
            c -= h(0) * h(0) / h(1);
            a = 0;
        }
        if (i == n - 1) {
            a -= h(n - 1) * h(n - 1) / h(n - 2);
            b += h(n - 1) * (1 + h(n - 1) / h(n - 2));
            c = 0;
        }
        const double den = b - a * precedentSup;
        precedentSup = c / den;
        precedentR = (rhs - a * precedentR) / den;
        sup[static_cast<size_t>(k)] = precedentSup;
        r[static_cast<size_t>(i)] = precedentR;
    }
    for (int i = n - 2; i >= 1; --i)
        r[static_cast<size_t>(i)] -=
            sup[static_cast<size_t>(i - 1)] * r[static_cast<size_t>(i) + 1];
    r[0] = r[1] + h(0) / h(1) * (r[1] - r[2]);
    r[static_cast<size_t>(n)] =
        r[static_cast<size_t>(n) - 1] +
        h(n - 1) / h(n - 2) * (r[static_cast<size_t>(n) - 1] - r[static_cast<size_t>(n) - 2]);
    spline = true;
    return true;
}

CDonneesPhysiques::CDonneesPhysiques(const CDonneesPhysiques& autre) { *this = autre; }

CDonneesPhysiques& CDonneesPhysiques::operator=(const CDonneesPhysiques& autre) {
    if (this == &autre) return *this;
    indiceMateriau = autre.indiceMateriau;
    materiau = autre.materiau;
    Lier(materiau);
    table1 = autre.table1;
    table2 = autre.table2;
    table3 = autre.table3;
    return *this;
}

void CDonneesPhysiques::SetMateriau(CMateriau* m, int indice) {
    materiau = m;
    Lier(m);
    indiceMateriau = indice;
}

CTableauxPerteEnergie::CTableauxPerteEnergie(const CTableauxPerteEnergie& autre) { *this = autre; }

CTableauxPerteEnergie& CTableauxPerteEnergie::operator=(const CTableauxPerteEnergie& autre) {
    if (this == &autre) return *this;
    indiceMateriau = autre.indiceMateriau;
    materiau = autre.materiau;
    Lier(materiau);
    perte = autre.perte;
    parcours = autre.parcours;
    energieParcours = autre.energieParcours;
    perteTotale = autre.perteTotale;
    parcoursTotal = autre.parcoursTotal;
    energieParcoursTotal = autre.energieParcoursTotal;
    return *this;
}

void CTableauxPerteEnergie::SetMateriau(CMateriau* m, int indice) {
    materiau = m;
    Lier(m);
    indiceMateriau = indice;
}

CDonneesPhysiques& CVecteurDeDonneesPhysiques::GetDonnees(int i) { return Borne(donnees, i); }
const CDonneesPhysiques& CVecteurDeDonneesPhysiques::GetDonnees(int i) const {
    return Borne(donnees, i);
}

void CVecteurDeDonneesPhysiques::Copier(const CVecteurDeDonneesPhysiques* autre) {
    if (autre && autre != this) donnees = autre->donnees;
}

CTableauxPerteEnergie& CVecteurDeTableauxPerteEnergie::GetTableaux(int i) {
    return Borne(tableaux, i);
}
const CTableauxPerteEnergie& CVecteurDeTableauxPerteEnergie::GetTableaux(int i) const {
    return Borne(tableaux, i);
}

CTableMC& CVecteurDeTables::GetTable(int i) { return Borne(tables, i); }
const CTableMC& CVecteurDeTables::GetTable(int i) const { return Borne(tables, i); }
