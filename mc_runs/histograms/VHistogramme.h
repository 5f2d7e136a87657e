// Histograms over contiguous groups (bins) of a continuous variable, as a rule the energy in
// MeV: the spectra of the Monte Carlo results of a sensitive volume.
//
// VHistogramme is the interface: the storage operations are supplied by CHistogrammeContinue,
// the layouts, look-ups and text tables are built on top of them here. Group i spans edge i to
// edge i+1 (both ends included); a value on the edge between groups 0 and 1 goes to group 1, a
// value on any other inner edge to the lower group.
//
// Layouts refuse what cannot give ascending edges (false, no group): a linear or logarithmic
// range that is empty or reversed, a logarithmic one that does not start above 0. No layout
// creates a group of zero width (a repeated point is skipped), and no layout makes more than
// NOMBRE_GROUPES_MAX groups per extension.
#pragma once

#include <string>

class CDataSet;
class CFichAsc;

class VHistogramme {
public:
    enum { NOMBRE_GROUPES_MAX = 100000 };

    virtual ~VHistogramme() = default;

    virtual void Vider() = 0;
    virtual void RemiseAZero() = 0;
    virtual int Dimension() const = 0;
    // Edges of a group; -1 when there is no group. Indexes outside the groups are clamped.
    virtual double GetXMin(int groupe) const = 0;
    virtual double GetXMax(int groupe) const = 0;
    virtual double GetData(double x) const = 0;
    virtual double GetData(int groupe) const = 0;
    // Appends a group after the last one (the lower edge counts only for the first group).
    virtual void InsertionGroupe(double xmin, double xmax, double valeur) = 0;
    virtual bool InsertionData(double x, double valeur) = 0;
    virtual bool InsertionData(int groupe, double valeur) = 0;
    virtual bool CumulerData(double x, double poids) = 0;
    virtual bool ComptageData(double x) = 0;
    virtual void TrierCroissant() = 0;

    virtual double GetLargeurGroupe(int groupe) const;
    // Index of the group holding x, -1 when none.
    virtual int GetGroupe(double x) const;
    virtual double GetCentreLin(int groupe) const;
    virtual double GetCentreLog(int groupe) const;
    virtual double Somme() const;

    // 20 groups per decade from 1 keV over an ascending energy list (MeV) up to emax: false for
    // an empty list or emax not above 0. A list with no point above 1 keV starts at its last point.
    virtual bool InitialisationGroupesEnergie(const CDataSet& energies, double emax);
    // One group per pair of points of the data set from the second point, with open ends.
    virtual bool InitialisationGroupes(const CDataSet& points);
    virtual bool InitialisationGroupesLin(double xmin, double xmax, int n);
    virtual bool InitialisationGroupesLog(double xmin, double xmax, int n);
    virtual bool InitialisationGroupesDataSetLin(double xmin, double xmax, const CDataSet& points,
                                                 int n);
    virtual bool InitialisationGroupesDataSetLog(double xmin, double xmax, const CDataSet& points,
                                                 int n);

    // Text tables of the result files, written on the open stream of the file.
    virtual void EcrireHistogramme(CFichAsc& fichier, const std::string& nomX,
                                   const std::string& uniteX, const std::string& nomY,
                                   const std::string& uniteY, double facteur) const;
    virtual void EcrireHistogramme(CFichAsc& fichier) const;
    virtual void EcrireHistogrammeParUnite(CFichAsc& fichier, const std::string& nomX,
                                           const std::string& uniteX, const std::string& nomY,
                                           const std::string& uniteY, double facteur) const;
    virtual void EcrireHistogrammeIntegre(CFichAsc& fichier, const std::string& nomX,
                                          const std::string& uniteX, const std::string& nomY,
                                          const std::string& uniteY, double facteur) const;

protected:
    // Appends a group from the last edge to `haut` unless it would have no width (or the
    // histogram has no edge and `bas` is not below `haut`).
    void AjouterGroupe(double bas, double haut);
    // n groups of equal logarithmic width from the last edge a (> 0) to b, the last ending at b.
    void AjouterGroupesLog(double a, double b, int n);
    void AjouterGroupesLin(double a, double b, int n);
    // The last edge, or -inf when there is none.
    double DerniereBorne() const;
    // Error of a group in percent for the error tables; negative when the class keeps none.
    virtual double ErreurGroupe(int /*groupe*/) const { return -1.0; }
    virtual bool AvecErreurs() const { return false; }
};

// Format of the tables: the y name begins with "Number" (counts, printed without decimals).
bool NomNombre(const std::string& nomY);
