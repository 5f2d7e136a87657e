/*
 * Stores a histogram of n adjoining groups as n + 1 shared edges and n contents, and finds the
 * group holding a value. Filling and reading by value both go through GetGroupe, which uses a
 * table over the bit patterns of the inner edges when there is one, else a bisection, or a plain
 * scan if the edges do not strictly increase. Changing edges discards the table, and the next
 * CumulerData rebuilds it.
 */
#include "mc_runs/histograms/CHistogrammeContinue.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// For positive finite doubles, bit patterns taken as integers sort like the values, which lets a
// shift replace a logarithm in the index.
std::uint64_t Bits(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

double Valeur(std::uint64_t b) {
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

}  // namespace

CHistogrammeContinue& CHistogrammeContinue::operator=(const CHistogrammeContinue& autre) {
    if (this == &autre) return *this;
    // The qualified call runs this class's version even if a derived class overrides it.
    CHistogrammeContinue::Vider();
    bornes_ = autre.bornes_;
    contenus_ = autre.contenus_;
    croissantes_ = autre.croissantes_;
    // The index holds positions, not pointers, so the copy stays valid for the copied edges.
    cases_ = autre.cases_;
    baseCases_ = autre.baseCases_;
    decalageCases_ = autre.decalageCases_;
    basCases_ = autre.basCases_;
    hautCases_ = autre.hautCases_;
    casesAJour_ = autre.casesAJour_;
    return *this;
}

void CHistogrammeContinue::Vider() {
    bornes_.clear();
    contenus_.clear();
    croissantes_ = true;
    OublierCases();
}

void CHistogrammeContinue::RemiseAZero() { std::fill(contenus_.begin(), contenus_.end(), 0.0); }

double CHistogrammeContinue::GetXMin(int groupe) const {
    const int n = Dimension();
    if (n == 0) return -1.0;
    return bornes_[groupe > n ? n - 1 : std::max(groupe, 0)];
}

double CHistogrammeContinue::GetXMax(int groupe) const {
    const int n = Dimension();
    if (n == 0) return -1.0;
    return bornes_[groupe + 1 > n ? n - 1 : std::max(groupe + 1, 0)];
}

double CHistogrammeContinue::GetData(double x) const {
    const int g = GetGroupe(x);
    return g < 0 ? 0.0 : contenus_[g];
}

// The argument's type picks the overload: GetData(2) reads group 2, GetData(2.0) the group
// containing 2.
double CHistogrammeContinue::GetData(int groupe) const {
    return groupe < 0 || groupe >= Dimension() ? 0.0 : contenus_[groupe];
}

void CHistogrammeContinue::InsertionGroupe(double xmin, double xmax, double valeur) {
    // Only the first insertion uses xmin; later groups start at the previous xmax. Inserting (0,
    // 1) then (1, 3) stores edges 0, 1, 3.
    if (bornes_.empty()) bornes_.push_back(xmin);
    bornes_.push_back(xmax);
    contenus_.push_back(valeur);
    OublierCases();
    const size_t n = bornes_.size();
    // Written as a negation so that a NaN edge also clears the flag.
    if (n >= 2 && !(bornes_[n - 1] > bornes_[n - 2])) croissantes_ = false;
}

void CHistogrammeContinue::VerifierCroissance() {
    OublierCases();
    croissantes_ = true;
    for (size_t i = 1; i < bornes_.size(); ++i)
        if (!(bornes_[i] > bornes_[i - 1])) croissantes_ = false;
}

bool CHistogrammeContinue::InsertionData(double x, double valeur) {
    const int g = GetGroupe(x);
    return g >= 0 && InsertionData(g, valeur);
}

bool CHistogrammeContinue::InsertionData(int groupe, double valeur) {
    if (groupe < 0 || groupe >= Dimension()) return false;
    contenus_[groupe] = valeur;
    return true;
}

bool CHistogrammeContinue::CumulerData(double x, double poids) {
    if (!casesAJour_) ConstruireCases();
    const int g = GetGroupe(x);
    if (g < 0) return false;
    contenus_[g] += poids;
    return true;
}

bool CHistogrammeContinue::ComptageData(double x) { return CumulerData(x, 1.0); }

// The inner groups first, then the two end groups: the edge between groups 0 and 1 belongs to
// group 1, every other inner edge to the lower group.
int CHistogrammeContinue::GetGroupe(double x) const {
    // Through the index: the first edge b(j) >= x among b(1) .. b(n-1), as the bisection finds it.
    if (!cases_.empty() && basCases_ <= x && x <= hautCases_) {
        // The range test above keeps the subtraction from wrapping and k inside the table; NaN
        // fails it.
        const std::uint64_t k = (Bits(x) - baseCases_) >> decalageCases_;
        // The edge sought lies between this case's entry and the next one's, both included.
        int j = cases_[k];
        const int fin = cases_[k + 1];
        if (fin - j > 8)
            j = static_cast<int>(std::lower_bound(bornes_.begin() + j, bornes_.begin() + fin, x) -
                                 bornes_.begin());
        else
            while (j < fin && bornes_[j] < x) ++j;
        return std::max(1, j - 1);
    }
    const int n = Dimension();
    if (n == 0) return -1;
    if (croissantes_ && n >= 3 && static_cast<int>(bornes_.size()) == n + 1) {
        // Strictly increasing edges: the first inner group [b(i), b(i+1)] holding x is the one
        // below the first edge b(j) >= x among b(1) .. b(n-1) (group 1 at x = b(1)).
        if (bornes_[1] <= x && x <= bornes_[n - 1]) {
            const auto debut = bornes_.begin() + 1;
            const int j =
                static_cast<int>(std::lower_bound(debut, bornes_.begin() + n, x) - bornes_.begin());
            // With edges 1, 2, 4, 8, x = 4 gives j = 2 and group 1; x = 2 gives j = 1, which the
            // maximum raises to group 1.
            return std::max(1, j - 1);
        }
    } else {
        for (int i = 1; i < n - 1; ++i)
            if (bornes_[i] <= x && x <= bornes_[i + 1]) return i;
    }
    // With only two groups there is no inner one, so their common edge falls here, in group 0.
    if (bornes_[0] <= x && x <= bornes_[1]) return 0;
    if (bornes_[n - 1] <= x && x <= bornes_[n]) return n - 1;
    return -1;
}

void CHistogrammeContinue::ConstruireCases() {
    cases_.clear();
    // Set even when no index can be built, or CumulerData would try again on each call.
    casesAJour_ = true;
    const int n = Dimension();
    if (!croissantes_ || n < 3 || static_cast<int>(bornes_.size()) != n + 1) return;
    const double bas = bornes_[1], haut = bornes_[n - 1];
    // Negative values have bit patterns in reverse order, so the index needs a positive lowest
    // inner edge.
    if (!(bas > 0.0) || !std::isfinite(haut)) return;
    const std::uint64_t debut = Bits(bas), etendue = Bits(haut) - debut;
    // About two cases per inner group.
    const std::uint64_t plafond =
        std::min<std::uint64_t>(2 * static_cast<std::uint64_t>(n) + 64, 1u << 16);
    // Takes the smallest shift that stays under the cap. For n = 100 and inner edges from 1 to
    // 1024 the cap is 264, the shift 48, and m = 161: sixteen cases per doubling, plus one for
    // 1024 itself.
    int decalage = 0;
    while ((etendue >> decalage) >= plafond) ++decalage;
    const std::uint64_t m = (etendue >> decalage) + 1;
    // The extra entry lets GetGroupe read cases_[k + 1] for the last case.
    cases_.resize(m + 1);
    // The lowest value of case k is at most b(n-1): the walk stops at n - 1 at the latest.
    int j = 1;
    for (std::uint64_t k = 0; k < m; ++k) {
        const double v = Valeur(debut + (k << decalage));
        while (bornes_[j] < v) ++j;
        cases_[k] = j;
    }
    cases_[m] = n - 1;
    baseCases_ = debut;
    decalageCases_ = decalage;
    basCases_ = bas;
    hautCases_ = haut;
}

void CHistogrammeContinue::Echanger(int i, int j) {
    OublierCases();
    std::swap(bornes_[i], bornes_[j]);
    std::swap(contenus_[i], contenus_[j]);
}

// Sorts the n lower edges, each with its content; the last edge stays in place, so growth is
// checked again afterwards.
void CHistogrammeContinue::TrierCroissant() {
    const int n = Dimension();
    for (int i = 0; i + 1 < n; ++i)
        for (int j = i; j < n; ++j)
            if (bornes_[i] > bornes_[j]) Echanger(i, j);
    VerifierCroissance();
}
