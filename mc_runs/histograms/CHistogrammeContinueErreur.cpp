/*
 * Keeps four statistics arrays in step with the groups of the base histogram: sum, sum of squares,
 * batch count and relative error. Batches enter through InsertionData, AjouterLot or CompterLot,
 * Ajouter merges histograms, and none of these touches the errors, so CalculerErreurs must run
 * before GetErreur is read. Operations that add, drop or swap groups call the base and then do the
 * same to the four arrays, which the unchecked indexing elsewhere relies on.
 */
#include "mc_runs/histograms/CHistogrammeContinueErreur.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Relative error in percent, kept within 0 and 100 (a value that is not a number gives 100).
double Borner(double erreur) {
    // The negated comparison also catches NaN, for instance from 0/0 when nothing was scored.
    if (!(erreur < 100.0)) return 100.0;
    return erreur < 0.0 ? 0.0 : erreur;
}

// 100 sqrt(S2/S1^2 - 1/N).
double ErreurRelative(double sommeCarres, double somme, double nombre) {
    // Values 4 and 6 give S1 = 10, S2 = 52, N = 2: 0.52 - 0.5 = 0.02, so about 14.14 %.
    return Borner(100.0 * std::sqrt(sommeCarres / (somme * somme) - 1.0 / nombre));
}

}  // namespace

CHistogrammeContinueErreur::CHistogrammeContinueErreur() { Vider(); }

CHistogrammeContinueErreur& CHistogrammeContinueErreur::operator=(
    const CHistogrammeContinueErreur& autre) {
    // Without this test a self-assignment would empty the source in Vider before copying it.
    if (this == &autre) return *this;
    Vider();
    CHistogrammeContinue::operator=(autre);
    sommesCarres_ = autre.sommesCarres_;
    sommes_ = autre.sommes_;
    erreurs_ = autre.erreurs_;
    nombres_ = autre.nombres_;
    return *this;
}

void CHistogrammeContinueErreur::Vider() {
    CHistogrammeContinue::Vider();
    sommesCarres_.clear();
    sommes_.clear();
    erreurs_.clear();
    nombres_.clear();
}

void CHistogrammeContinueErreur::RemiseAZero() {
    CHistogrammeContinue::RemiseAZero();
    std::fill(sommesCarres_.begin(), sommesCarres_.end(), 0.0);
    std::fill(sommes_.begin(), sommes_.end(), 0.0);
    // An unscored group has an error of 100, not 0, which would read as an exact result.
    std::fill(erreurs_.begin(), erreurs_.end(), 100.0);
    std::fill(nombres_.begin(), nombres_.end(), 0u);
}

void CHistogrammeContinueErreur::InsertionGroupe(double xmin, double xmax, double valeur) {
    CHistogrammeContinue::InsertionGroupe(xmin, xmax, valeur);
    sommesCarres_.push_back(0.0);
    sommes_.push_back(0.0);
    erreurs_.push_back(100.0);
    nombres_.push_back(0u);
}

bool CHistogrammeContinueErreur::InsertionData(int groupe, double valeur) {
    // The base replaces the content and refuses a bad index; the statistics grow only once it has
    // accepted.
    if (!CHistogrammeContinue::InsertionData(groupe, valeur)) return false;
    sommes_[groupe] += valeur;
    sommesCarres_[groupe] += valeur * valeur;
    ++nombres_[groupe];
    return true;
}

bool CHistogrammeContinueErreur::AjouterLot(int groupe, double valeur) {
    // Checked before any write: one NaN or infinity would stay in the sums for every later batch.
    if (groupe < 0 || groupe >= Dimension() || !std::isfinite(valeur)) return false;
    contenus_[groupe] += valeur;
    sommes_[groupe] += valeur;
    sommesCarres_[groupe] += valeur * valeur;
    ++nombres_[groupe];
    return true;
}

void CHistogrammeContinueErreur::CompterLot() {
    for (int i = 0; i < Dimension(); ++i) {
        // Needs contents that are running totals: content 7 with 4 already counted gives a batch
        // of 3. Afterwards sum and content agree, so a second call counts 0.
        const double v = contenus_[i] - sommes_[i];
        sommes_[i] += v;
        sommesCarres_[i] += v * v;
        ++nombres_[i];
    }
}

void CHistogrammeContinueErreur::Ajouter(const CHistogrammeContinueErreur& autre) {
    const int n = Dimension();
    // Only the number of groups is compared, not the edges; the caller must merge histograms of
    // the same layout.
    if (n <= 0 || n != autre.Dimension()) return;
    for (int i = 0; i < n; ++i) {
        contenus_[i] += autre.contenus_[i];
        sommes_[i] += autre.sommes_[i];
        sommesCarres_[i] += autre.sommesCarres_[i];
        nombres_[i] += autre.nombres_[i];
    }
}

// A group counts as scored by the sum of its batch values, not by its latest value: a last
// batch that scored nothing must not leave the error of the batches before it stale.
bool CHistogrammeContinueErreur::CalculerErreurs() {
    for (int i = 0; i < Dimension(); ++i) {
        // An unscored group keeps the error it has, 100 since its insertion or the last reset.
        if (!(sommes_[i] > 0.0)) continue;
        erreurs_[i] =
            nombres_[i] <= 1 ? 100.0 : ErreurRelative(sommesCarres_[i], sommes_[i], nombres_[i]);
    }
    return true;
}

double CHistogrammeContinueErreur::EstimerErreur(int groupe, double valeur, double lots) const {
    if (groupe < 0 || groupe >= Dimension()) return 100.0;
    // With no score so far and a value of 0 this is 0/0, which Borner turns into 100.
    return ErreurRelative(sommesCarres_[groupe] + valeur * valeur, sommes_[groupe] + valeur,
                          nombres_[groupe] + lots);
}

double CHistogrammeContinueErreur::GetErreur(int groupe) const {
    return groupe < 0 || groupe >= Dimension() ? 100.0 : erreurs_[groupe];
}

double CHistogrammeContinueErreur::GetSomme(int groupe) const {
    return groupe < 0 || groupe >= Dimension() ? 0.0 : sommes_[groupe];
}

double CHistogrammeContinueErreur::GetSommeCarres(int groupe) const {
    return groupe < 0 || groupe >= Dimension() ? 0.0 : sommesCarres_[groupe];
}

std::uint32_t CHistogrammeContinueErreur::GetNombre(int groupe) const {
    return groupe < 0 || groupe >= Dimension() ? 0u : nombres_[groupe];
}

void CHistogrammeContinueErreur::Echanger(int i, int j) {
    // The base swaps edges and contents; the statistics must follow, or a sort would leave them
    // attached to the wrong group.
    CHistogrammeContinue::Echanger(i, j);
    std::swap(sommesCarres_[i], sommesCarres_[j]);
    std::swap(sommes_[i], sommes_[j]);
    std::swap(erreurs_[i], erreurs_[j]);
    std::swap(nombres_[i], nombres_[j]);
}
