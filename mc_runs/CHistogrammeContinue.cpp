#include "mc_runs/CHistogrammeContinue.h"

#include <algorithm>
#include <utility>

CHistogrammeContinue& CHistogrammeContinue::operator=(const CHistogrammeContinue& autre)
{
    if (this == &autre)
        return *this;
    CHistogrammeContinue::Vider();
    bornes_ = autre.bornes_;
    contenus_ = autre.contenus_;
    croissantes_ = autre.croissantes_;
    return *this;
}

void CHistogrammeContinue::Vider()
{
    bornes_.clear();
    contenus_.clear();
    croissantes_ = true;
}

void CHistogrammeContinue::RemiseAZero()
{
    std::fill(contenus_.begin(), contenus_.end(), 0.0);
}

double CHistogrammeContinue::GetXMin(int groupe) const
{
    const int n = Dimension();
    if (n == 0)
        return -1.0;
    return bornes_[groupe > n ? n - 1 : std::max(groupe, 0)];
}

double CHistogrammeContinue::GetXMax(int groupe) const
{
    const int n = Dimension();
    if (n == 0)
        return -1.0;
    return bornes_[groupe + 1 > n ? n - 1 : std::max(groupe + 1, 0)];
}

double CHistogrammeContinue::GetData(double x) const
{
    const int g = GetGroupe(x);
    return g < 0 ? 0.0 : contenus_[g];
}

double CHistogrammeContinue::GetData(int groupe) const
{
    return groupe < 0 || groupe >= Dimension() ? 0.0 : contenus_[groupe];
}

void CHistogrammeContinue::InsertionGroupe(double xmin, double xmax, double valeur)
{
    if (bornes_.empty())
        bornes_.push_back(xmin);
    bornes_.push_back(xmax);
    contenus_.push_back(valeur);
    const size_t n = bornes_.size();
    if (n >= 2 && !(bornes_[n - 1] > bornes_[n - 2]))
        croissantes_ = false;
}

void CHistogrammeContinue::VerifierCroissance()
{
    croissantes_ = true;
    for (size_t i = 1; i < bornes_.size(); ++i)
        if (!(bornes_[i] > bornes_[i - 1]))
            croissantes_ = false;
}

bool CHistogrammeContinue::InsertionData(double x, double valeur)
{
    const int g = GetGroupe(x);
    return g >= 0 && InsertionData(g, valeur);
}

bool CHistogrammeContinue::InsertionData(int groupe, double valeur)
{
    if (groupe < 0 || groupe >= Dimension())
        return false;
    contenus_[groupe] = valeur;
    return true;
}

bool CHistogrammeContinue::CumulerData(double x, double poids)
{
    const int g = GetGroupe(x);
    if (g < 0)
        return false;
    contenus_[g] += poids;
    return true;
}

bool CHistogrammeContinue::ComptageData(double x)
{
    return CumulerData(x, 1.0);
}

// The inner groups first, then the two end groups: the edge between groups 0 and 1 belongs to
// group 1, every other inner edge to the lower group.
int CHistogrammeContinue::GetGroupe(double x) const
{
    const int n = Dimension();
    if (n == 0)
        return -1;
    if (croissantes_ && n >= 3 && static_cast<int>(bornes_.size()) == n + 1) {
        // Strictly increasing edges: the first inner group [b(i), b(i+1)] holding x is the one
        // below the first edge b(j) >= x among b(1) .. b(n-1) (group 1 at x = b(1)).
        if (bornes_[1] <= x && x <= bornes_[n - 1]) {
            const auto debut = bornes_.begin() + 1;
            const int j = static_cast<int>(std::lower_bound(debut, bornes_.begin() + n, x) - bornes_.begin());
            return std::max(1, j - 1);
        }
    } else {
        for (int i = 1; i < n - 1; ++i)
            if (bornes_[i] <= x && x <= bornes_[i + 1])
                return i;
    }
    if (bornes_[0] <= x && x <= bornes_[1])
        return 0;
    if (bornes_[n - 1] <= x && x <= bornes_[n])
        return n - 1;
    return -1;
}

void CHistogrammeContinue::Echanger(int i, int j)
{
    std::swap(bornes_[i], bornes_[j]);
    std::swap(contenus_[i], contenus_[j]);
}

void CHistogrammeContinue::TrierCroissant()
{
    const int n = Dimension();
    for (int i = 0; i + 1 < n; ++i)
        for (int j = i; j < n; ++j)
            if (bornes_[i] > bornes_[j])
                Echanger(i, j);
    VerifierCroissance();
}
