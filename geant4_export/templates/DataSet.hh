#include <vector>
#include <math.h>
#include <iostream>
using namespace std;

const int INTERPOLATION_LINEAIRE = 100;
const int INTERPOLATION_LOGARITHMIQUE = 101;
const int PAS_LINEAIRE = 200;
const int PAS_LOGARITHMIQUE = 201;
const int METHODE_SURTOUT = 300;
const int METHODE_ENTREDEUXPAS = 301;

class DataSet
{
public:
    DataSet();
    virtual ~DataSet();
    DataSet(const DataSet& source);
    double& operator[](int i);
    const double& operator[](int i) const;
    DataSet& operator=(const DataSet& source);
    DataSet& operator=(const DataSet* source);

    void Vider();
    void InsererValeurs(double X, double Y);
    void InsererValeursTab(double X, double Y);
    int Dimension() const;
    int DimensionTab() const;
    double GetX(int i) const;
    double GetY(int i) const;
    double GetXmin() const { return Xmin_; }
    double GetXmax() const { return Xmax_; }
    double GetYmin() const { return Ymin_; }
    double GetYmax() const { return Ymax_; }
    int GetRangInferieur(double x) const;
    int GetRangSuperieur(double x) const;
    double XMinimum();
    double XMaximum();
    double YMinimum();
    double YMaximum();
    void CalculsMinMax();
    double InterpolerLinLin(double X) const;
    double InterpolerLogLog(double X) const;
    double InterpolerLnLn(double X) const;
    double InterpolerLnLin(double X) const;
    double Interpoler(double x) const;
    double Y(double X, int typeInterpolation = INTERPOLATION_LINEAIRE) const;
    double IntegraleTrapeze() const;
    double IntegraleTrapezeTab() const;
    double IntegraleSimpson() const;
    double IntegraleSimpsonTab();
    double IntegraleLoiPuissanceTab() const;
    double IntegraleEntreDeuxBornes(double xmin, double xmax, int typeInterpolation);
    double IntegraleCreneauInf() const;
    double IntegraleCreneauSup() const;
    double Integrale() const;
    bool Differentier();
    int Tronquer(double erreur = 0.);
    void TrierCroissant();
    void TrierDecroissant();
    bool TestPourLogarithme() const;

    vector<double> X_;
    vector<double> Y_;
    double Xmin_;
    double Xmax_;
    double Ymin_;
    double Ymax_;
    vector<double> Xtab_;
    vector<double> Ytab_;

private:
    // Index of the segment that brackets X (the end segments extrapolate); -1 below two points.
    int Segment(double X) const;
    // log-log interpolation in base 10 (decimal) or e.
    double InterpolerLogarithmes(double X, bool decimal) const;
    // Simpson's rule for uneven steps on the pairs (x, y), n points.
    static double Simpson(const vector<double>& x, const vector<double>& y, int n);
};
