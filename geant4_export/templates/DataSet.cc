#include "DataSet.hh"

DataSet::DataSet()
{
    Vider();
}

DataSet::~DataSet()
{
}

DataSet::DataSet(const DataSet& source)
{
    *this = source;
}

DataSet& DataSet::operator=(const DataSet& source)
{
    if (this == &source) return *this;
    X_.clear();
    Y_.clear();
    for (size_t i = 0; i < source.X_.size() && i < source.Y_.size(); i++) {
        X_.push_back(source.X_[i]);
        Y_.push_back(source.Y_[i]);
    }
    Xmin_ = source.Xmin_;
    Xmax_ = source.Xmax_;
    Ymin_ = source.Ymin_;
    Ymax_ = source.Ymax_;
    return *this;
}

DataSet& DataSet::operator=(const DataSet* source)
{
    if (source) *this = *source;
    return *this;
}

void DataSet::Vider()
{
    X_.clear();
    Y_.clear();
    Xmax_ = -1.E60;
    Xmin_ = 1.E60;
    Ymax_ = -1.E60;
    Ymin_ = 1.E60;
}

void DataSet::InsererValeurs(double X, double Y)
{
    X_.push_back(X);
    Y_.push_back(Y);
}

void DataSet::InsererValeursTab(double X, double Y)
{
    Xtab_.push_back(X);
    Ytab_.push_back(Y);
}

int DataSet::Dimension() const
{
    return (int)(X_.size() < Y_.size() ? X_.size() : Y_.size());
}

int DataSet::DimensionTab() const
{
    return (int)(Xtab_.size() < Ytab_.size() ? Xtab_.size() : Ytab_.size());
}

double DataSet::GetX(int i) const
{
    if (i < 0 || i >= Dimension()) return -1.E99;
    return X_[i];
}

double DataSet::GetY(int i) const
{
    if (i < 0 || i >= Dimension()) return -1.E99;
    return Y_[i];
}

int DataSet::GetRangInferieur(double x) const
{
    if (x < Xmin_ || x > Xmax_) return -1;
    for (int i = 0; i + 1 < Dimension(); i++)
        if (X_[i] <= x && x < X_[i + 1]) return i;
    return -1;
}

int DataSet::GetRangSuperieur(double x) const
{
    const int i = GetRangInferieur(x);
    return i < 0 ? -1 : i + 1;
}

double DataSet::XMinimum()
{
    Xmin_ = 1.E60;
    for (int i = 0; i < Dimension(); i++)
        if (X_[i] < Xmin_) Xmin_ = X_[i];
    return Xmin_;
}

double DataSet::XMaximum()
{
    Xmax_ = -1.E60;
    for (int i = 0; i < Dimension(); i++)
        if (X_[i] > Xmax_) Xmax_ = X_[i];
    return Xmax_;
}

double DataSet::YMinimum()
{
    Ymin_ = 1.E60;
    for (int i = 0; i < Dimension(); i++)
        if (Y_[i] < Ymin_) Ymin_ = Y_[i];
    if (Ymin_ == 0.) Ymin_ = 1.E-12;
    return Ymin_;
}

double DataSet::YMaximum()
{
    Ymax_ = -1.E60;
    for (int i = 0; i < Dimension(); i++)
        if (Y_[i] > Ymax_) Ymax_ = Y_[i];
    return Ymax_;
}

void DataSet::CalculsMinMax()
{
    XMinimum();
    XMaximum();
    YMinimum();
    YMaximum();
}

int DataSet::Segment(double X) const
{
    const int n = Dimension();
    if (n < 2) return -1;
    int i = 0;
    while (i < n && X > X_[i]) i++;
    int ind = i - 1;
    if (X < X_[0]) ind = 0;
    if (X > X_[n - 1]) ind = n - 2;
    if (ind < 0) ind = 0;
    if (ind > n - 2) ind = n - 2;
    return ind;
}

double DataSet::InterpolerLinLin(double X) const
{
    for (int i = 0; i < Dimension(); i++)
        if (fabs(X - X_[i]) < 1.E-10) return Y_[i];
    const int ind = Segment(X);
    if (ind < 0) return 0.;
    if (X_[ind + 1] == X_[ind]) return Y_[ind];
    return Y_[ind] + (Y_[ind + 1] - Y_[ind]) * (X - X_[ind]) / (X_[ind + 1] - X_[ind]);
}

double DataSet::InterpolerLogLog(double X) const
{
    return InterpolerLogarithmes(X, true);
}

double DataSet::InterpolerLnLn(double X) const
{
    return InterpolerLogarithmes(X, false);
}

double DataSet::InterpolerLogarithmes(double X, bool decimal) const
{
    if (X <= 0.) X = 1.E-30;
    for (int i = 0; i < Dimension(); i++)
        if (fabs(X - X_[i]) < 1.E-10) return Y_[i];
    const int ind = Segment(X);
    if (ind < 0) return 0.;
    if (Y_[ind] == 0. || Y_[ind + 1] == 0.) return 0.;
    const double x1 = decimal ? log10(X_[ind]) : log(X_[ind]), x2 = decimal ? log10(X_[ind + 1]) : log(X_[ind + 1]);
    if (x1 == x2) return Y_[ind];
    const double y1 = decimal ? log10(Y_[ind]) : log(Y_[ind]), y2 = decimal ? log10(Y_[ind + 1]) : log(Y_[ind + 1]);
    const double lx = decimal ? log10(X) : log(X);
    const double y = y1 + (y2 - y1) * (lx - x1) / (x2 - x1);
    return decimal ? pow(10., y) : exp(y);
}

double DataSet::InterpolerLnLin(double X) const
{
    if (X <= 0.) X = 1.E-30;
    for (int i = 0; i < Dimension(); i++)
        if (fabs(X - X_[i]) < 1.E-10) return Y_[i];
    const int ind = Segment(X);
    if (ind < 0) return 0.;
    if (Y_[ind] == 0. || Y_[ind + 1] == 0.) return 0.;
    if (X_[ind] == X_[ind + 1]) return Y_[ind];
    const double y1 = log(Y_[ind]), y2 = log(Y_[ind + 1]);
    return exp(y1 + (y2 - y1) * (X - X_[ind]) / (X_[ind + 1] - X_[ind]));
}

double DataSet::Interpoler(double x) const
{
    if (x <= 0.) x = 0.001;
    for (int i = 0; i < Dimension(); i++)
        if (x == X_[i]) return Y_[i];
    const int ind = Segment(x);
    if (ind < 0) return 0.;
    if (Y_[ind] == 0. || Y_[ind + 1] == 0.) return 0.;
    const double x1 = log10(X_[ind]), x2 = log10(X_[ind + 1]);
    if (x1 == x2) return Y_[ind];
    const double p = (log10(Y_[ind + 1]) - log10(Y_[ind])) / (x2 - x1);
    if (x < X_[0]) return pow(10., log10(Y_[0]) - p * (log10(x) - log10(X_[0])));
    return pow(10., log10(Y_[ind]) + p * (log10(x) - x1));
}

double DataSet::Y(double X, int typeInterpolation) const
{
    for (int i = 0; i < Dimension(); i++)
        if (X == X_[i]) return Y_[i];
    const int ind = Segment(X);
    if (ind < 0) return 0.;
    if (typeInterpolation == INTERPOLATION_LOGARITHMIQUE) {
        const double x1 = log10(X_[ind]), x2 = log10(X_[ind + 1]);
        if (x1 == x2) return Y_[ind];
        const double a = (log10(Y_[ind + 1]) - log10(Y_[ind])) / (x2 - x1);
        const double b = log10(Y_[ind]) - a * x1;
        return pow(10., a * log10(X) + b);
    }
    if (X_[ind] == X_[ind + 1]) return Y_[ind];
    const double a = (Y_[ind + 1] - Y_[ind]) / (X_[ind + 1] - X_[ind]);
    const double b = Y_[ind] - a * X_[ind];
    return a * X + b;
}

double DataSet::IntegraleTrapeze() const
{
    double somme = 0.;
    for (int i = 0; i + 1 < Dimension(); i++) somme += 0.5 * (Y_[i] + Y_[i + 1]) * fabs(X_[i + 1] - X_[i]);
    return somme;
}

double DataSet::IntegraleTrapezeTab() const
{
    double somme = 0.;
    for (int i = 0; i + 1 < DimensionTab(); i++) somme += 0.5 * (Ytab_[i] + Ytab_[i + 1]) * fabs(Xtab_[i + 1] - Xtab_[i]);
    return somme;
}

double DataSet::IntegraleCreneauInf() const
{
    double somme = 0.;
    for (int i = 0; i + 1 < Dimension(); i++) somme += Y_[i] * fabs(X_[i + 1] - X_[i]);
    return somme;
}

double DataSet::IntegraleCreneauSup() const
{
    double somme = 0.;
    for (int i = 0; i + 1 < Dimension(); i++) somme += Y_[i + 1] * fabs(X_[i + 1] - X_[i]);
    return somme;
}

double DataSet::Simpson(const vector<double>& x, const vector<double>& y, int n)
{
    if (n <= 1) return 0.;
    if (n == 2) return 0.5 * (y[0] + y[1]) * fabs(x[1] - x[0]);
    double somme = 0.;
    int j = 0;
    for (; j + 2 < n; j += 2) {
        const double g = x[j + 1] - x[j], d = x[j + 2] - x[j + 1], h = g + d;
        double aire = 0.;
        if (g != 0. && d != 0.)
            aire = (h / 6.) * ((2. - d / g) * y[j] + (h * h / (g * d)) * y[j + 1] + (2. - g / d) * y[j + 2]);
        if (aire < 0. || g == 0. || d == 0.)
            aire = 0.5 * (y[j] + y[j + 1]) * fabs(g) + 0.5 * (y[j + 1] + y[j + 2]) * fabs(d);
        somme += aire;
    }
    // An even number of points: the last interval as a trapezium.
    if (n % 2 == 0) somme += 0.5 * (y[n - 2] + y[n - 1]) * fabs(x[n - 1] - x[n - 2]);
    return somme;
}

double DataSet::IntegraleSimpson() const
{
    return Simpson(X_, Y_, Dimension());
}

double DataSet::IntegraleSimpsonTab()
{
    return Simpson(Xtab_, Ytab_, DimensionTab());
}

double DataSet::IntegraleLoiPuissanceTab() const
{
    double somme = 0.;
    for (int i = 0; i + 1 < DimensionTab(); i++) {
        const double a = (log(Ytab_[i + 1]) - log(Ytab_[i])) / (log(Xtab_[i + 1]) - log(Xtab_[i]));
        const double K = Ytab_[i] / pow(Xtab_[i], a);
        somme += K / (a + 1.) * (pow(Xtab_[i + 1], a + 1.) - pow(Xtab_[i], a + 1.));
    }
    return somme;
}

double DataSet::IntegraleEntreDeuxBornes(double xmin, double xmax, int typeInterpolation)
{
    const int n = Dimension();
    if (n < 1) return 0.;
    const double epsilon = fabs(X_[n - 1] - X_[0]) / 1.E10;
    if (fabs(xmin - xmax) < epsilon) return 0.;
    if (xmin > xmax) {
        const double t = xmin;
        xmin = xmax;
        xmax = t;
    }
    int indMin = 0;
    if (xmin < X_[0] - epsilon)
        indMin = 0;
    else if (xmin > X_[n - 1] + epsilon)
        indMin = n - 1;
    else
        while (indMin < n - 1 && xmin > X_[indMin]) indMin++;
    int indMax = n - 1;
    if (xmax < X_[0] - epsilon)
        indMax = 0;
    else if (xmax > X_[n - 1] + epsilon)
        indMax = n - 1;
    else
        while (indMax > 0 && xmax < X_[indMax]) indMax--;
    Xtab_.clear();
    Ytab_.clear();
    if (xmin < X_[indMin] - epsilon) InsererValeursTab(xmin, Y(xmin, typeInterpolation));
    for (int i = indMin; i <= indMax; i++) InsererValeursTab(X_[i], Y_[i]);
    if (xmax > X_[indMax] + epsilon) InsererValeursTab(xmax, Y(xmax, typeInterpolation));
    return IntegraleSimpsonTab();
}

double DataSet::Integrale() const
{
    const int n = Dimension();
    if (n < 2) return 0.;
    int plusCourte = n + 1, longueur = 0;
    for (int i = 0; i < n; i++) {
        if (Y_[i] != 0.) {
            longueur++;
        } else {
            if (longueur > 0 && longueur < plusCourte) plusCourte = longueur;
            longueur = 0;
        }
    }
    if (longueur > 0 && longueur < plusCourte) plusCourte = longueur;
    if (plusCourte < 4 || Y_[0] == 0. || (n > 3 && Y_[0] == Y_[1] && Y_[1] == Y_[2] && Y_[2] == Y_[3]))
        return IntegraleTrapeze();
    return IntegraleSimpson();
}

bool DataSet::Differentier()
{
    const int n = Dimension();
    // The parabola needs three points.
    if (n < 3) return false;
    vector<double> F(n), D(n);
    for (int i = 0; i < n; i++) F[i] = Y_[i] == 0. ? 0. : log10(fabs(Y_[i]));
    for (int i = 0; i < n; i++) {
        int c = i;
        if (i == 0) c = 1;
        if (i == n - 1) c = n - 2;
        const double E0 = X_[c], E1 = X_[c - 1], E2 = X_[c + 1];
        if (E1 == E0 || E2 == E0 || E2 == E1) {
            D[i] = 0.;
            continue;
        }
        const double A1 = (F[c - 1] - F[c]) * log(10.) / (E1 - E0);
        const double A2 = (F[c + 1] - F[c]) * log(10.) / (E2 - E0);
        const double CA = (A2 - A1) / (E2 - E1);
        const double CB = A1 - CA * (E1 + E0);
        D[i] = fabs((2. * CA * X_[i] + CB) * pow(10., F[i]));
    }
    for (int i = 0; i < n; i++) Y_[i] = D[i];
    return true;
}

int DataSet::Tronquer(double erreur)
{
    for (int i = Dimension() - 1; i >= 1; i--)
        if (fabs(Y_[i]) > erreur) {
            X_.resize(i + 1);
            Y_.resize(i + 1);
            return i + 1;
        }
    return 0;
}

void DataSet::TrierCroissant()
{
    const int n = Dimension();
    for (int i = 0; i < n; i++)
        for (int j = i; j < n; j++)
            if (X_[j] < X_[i]) {
                double t = X_[i];
                X_[i] = X_[j];
                X_[j] = t;
                t = Y_[i];
                Y_[i] = Y_[j];
                Y_[j] = t;
            }
}

void DataSet::TrierDecroissant()
{
    const int n = Dimension();
    for (int i = 0; i < n; i++)
        for (int j = i; j < n; j++)
            if (X_[j] > X_[i]) {
                double t = X_[i];
                X_[i] = X_[j];
                X_[j] = t;
                t = Y_[i];
                Y_[i] = Y_[j];
                Y_[j] = t;
            }
}

bool DataSet::TestPourLogarithme() const
{
    for (int i = 0; i < Dimension(); i++)
        if (!(X_[i] > 0.) || !(Y_[i] > 0.)) return false;
    return true;
}
