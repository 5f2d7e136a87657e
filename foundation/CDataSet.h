// Tabulated function y(x): cross sections, stopping powers, spectra, range tables and dose
// curves are all held as a CDataSet. Two parallel vectors of abscissas and ordinates, cached
// extremes, an ordering state of the abscissas kept up to date on insertion, interpolation
// (linear, log-log, ln-linear, ln-ln), trapezium and uneven-step Simpson integration and a
// logarithmic derivative for integral spectra.
#pragma once

#include <vector>

// Integral of y over x by Simpson's rule for uneven steps (pairs of steps j, j+1, a trapezium
// for a last odd step). Steps are taken in absolute value, so the answer is the area under the
// curve whatever the direction of the abscissas. A parabola through three points integrates
// exactly; a pair whose Simpson estimate is negative, or that has a zero step, uses trapezia.
double IntegraleSimpsonTableaux(const double* abscisses, const double* ordonnees, int nombre);

// Hoare's quicksort of the pairs [first, last] by abscissa; the ordinates follow.
void TrierPaires(int premier, int dernier, std::vector<double>& abscisses,
                 std::vector<double>& ordonnees);

class CDataSet {
public:
    // Ordering state of the abscissas in order of insertion.
    enum { ORDRE_CROISSANT = 0, ORDRE_DECROISSANT = 1, ORDRE_EGAL = 2, ORDRE_QUELCONQUE = 3 };
    // Interpolation type of Y(): log-log for 101, linear for every other value.
    enum { INTERPOLATION_LINEAIRE = 100, INTERPOLATION_LOGARITHMIQUE = 101 };

    CDataSet();
    CDataSet(const CDataSet& autre);
    CDataSet& operator=(const CDataSet& autre);
    virtual ~CDataSet();

    void Vider();
    void Reserver(int n);
    void InsererValeurs(double x, double y);
    void InsererX(double x);
    void InsererY(double y);
    // Replace value i and keep the extremes; i must be within 0 .. n-1.
    void SetX(int i, double x);
    void SetY(int i, double y);

    // Number of pairs: the shorter of the two vectors.
    int Dimension() const;
    double GetX(int i) const { return X_[i]; }
    double GetY(int i) const { return Y_[i]; }
    const std::vector<double>& GetTabX() const { return X_; }
    const std::vector<double>& GetTabY() const { return Y_; }
    int GetOrdre() const { return ordre_; }
    double GetXmin();
    double GetXmax();
    double GetYmin();
    double GetYmax();
    void CalculsMinMaxX();
    void CalculsMinMaxY();
    // True when every abscissa and every ordinate is strictly positive.
    bool TestPourLogarithme() const;

    // First i with X[i] <= x < X[i+1] (linear scan); -1 outside [Xmin, Xmax] or when none.
    int GetRangInferieur(double x);
    // Upper index of the interval holding x (bisection when ascending); -1 outside the range.
    int GetRangSuperieur(double x);

    // Value at x: log-log for type 101 when both bracketing ordinates are non-zero, linear
    // otherwise; the end segments extrapolate. Allocates nothing. An empty series answers 0,
    // a series of one pair its ordinate.
    double Y(double x, int type) const;
    // Linear interpolation answering 0 next to a zero ordinate.
    double InterpolerLinLin(double x) const;
    // ln y linear in x.
    double InterpolerLnLin(double x) const;
    // ln y linear in ln x.
    double InterpolerLnLn(double x) const;

    // Integral over the whole series: Simpson where the ordinates allow, trapezia otherwise.
    // Both rules count the steps in absolute value.
    double Integrale() const;
    double IntegraleSimpson() const;
    // Integral between a and b (either order) of an ascending series, ends interpolated by Y().
    double IntegraleEntreDeuxBornes(double a, double b, int type);

    // Every ordinate becomes |dy/dx| from a local quadratic fit of ln y; false when n <= 1.
    bool Differentier();
    // Drops the tail whose |y| does not exceed the threshold; the new count, or 0 and no change.
    int Tronquer(double seuil);
    // Removes a pair whose abscissa lies within 1e-10 of the next one (a run keeps its last).
    void SupprimerDoublons();
    void TrierCroissant();

private:
    void Copier(const CDataSet& autre);
    int Intervalle(double x) const;
    bool ValeurDirecte(double x, int& ind, double& valeur) const;

    double Xmin_, Xmax_;
    double Ymin_, Ymax_;
    int ordre_;
    std::vector<double> X_;
    std::vector<double> Y_;
    bool xBornesValides_, yBornesValides_;
};
