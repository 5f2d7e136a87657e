// The generated Histogram class: the group tables of the three scorings (deposited energy, LET
// of the primaries, incident energy of the interactions) built at run time from the bounds and
// the step written here, the counting rule shared by the detectors and the event action, the
// three result files and, in the single-event-effect mode, a general histogram of bins.
//
// Bounds and steps are written with six decimals when that text reads back to the same value,
// otherwise with round-trip digits, so a small step never becomes zero.
#include <cmath>

#include "geant4_export/CGeant4.h"
#include "geant4_export/TexteCpp.h"
#include "platform/Texte.h"

namespace {

const CG4SensitiveDetector& OuDefaut(const CG4SensitiveDetector* s) {
    static const CG4SensitiveDetector defaut;
    return s != nullptr ? *s : defaut;
}

std::string Nombre(double v) { return NombreExact("%f", v); }

// The step of a settings object and whether it is logarithmic.
double Pas(const CG4SensitiveDetector& s) {
    if (s.lineaire) return s.parPas ? s.pasLin : (s.emaxLin - s.eminLin) / s.nbGroupesLin;
    return s.parPas ? s.pasLog : (std::log10(s.emaxLog) - std::log10(s.eminLog)) / s.nbGroupesLog;
}

// The group loop of one table: first group from the lower bound, then groups while the last
// upper edge is below the upper bound (to a relative 1e-12, so that rounding adds no sliver),
// capped at 100000 groups; then the overflow slot of every counter.
void Groupes(std::string& s, const CG4SensitiveDetector& r, const std::string& pas, const std::string& min,
             const std::string& max, const std::string& tabMin, const std::string& tabMax, const std::string& nb,
             const std::vector<std::string>& compteurs) {
    s += "    " + tabMin + ".clear();\n    " + tabMax + ".clear();\n";
    for (const std::string& c : compteurs) s += "    " + c + ".clear();\n";
    s += "    " + nb + " = 0;\n";
    if (r.lineaire) {
        s += "    // Linear stepping\n";
        s += "    for (G4int i = 0; i < 100000; i++) {\n";
        s += "        const G4double bas = " + min + " + i * " + pas + ";\n";
        s += "        const G4double haut = " + min + " + (i + 1) * " + pas + ";\n";
    } else {
        s += "    // Logarithmic stepping\n";
        s += "    for (G4int i = 0; i < 100000; i++) {\n";
        s += "        const G4double bas = " + min + " * pow(10., i * " + pas + ");\n";
        s += "        const G4double haut = " + min + " * pow(10., (i + 1) * " + pas + ");\n";
    }
    s += "        " + tabMin + ".push_back(bas);\n        " + tabMax + ".push_back(haut);\n";
    for (const std::string& c : compteurs) s += "        " + c + ".push_back(0);\n";
    s += "        " + nb + "++;\n";
    s += "        if (!(haut < " + max + " * (1. - 1.E-12))) break;\n    }\n";
    for (const std::string& c : compteurs) s += "    " + c + ".push_back(0);\n";
}

// The general histogram of the single-event-effect mode: bins with a value each.
const char kGeneralHistogram[] = R"G4(Histogram::Histogram(const Histogram& source)
{
    Vider();
    for (int i = 0; i < source.Dimension(); i++) {
        xMinTab_.push_back(source.xMinTab_[i]);
        xMaxTab_.push_back(source.xMaxTab_[i]);
        data_.push_back(source.data_[i]);
    }
}

Histogram& Histogram::operator=(const Histogram& source)
{
    if (this == &source) return *this;
    Vider();
    Histogram copie(source);
    for (int i = 0; i < copie.Dimension(); i++) {
        xMinTab_.push_back(copie.xMinTab_[i]);
        xMaxTab_.push_back(copie.xMaxTab_[i]);
        data_.push_back(copie.data_[i]);
    }
    return *this;
}

Histogram& Histogram::operator=(const Histogram* source)
{
    if (!source || source == this) return *this;
    Vider();
    for (int i = 0; i < source->Dimension(); i++) {
        xMinTab_.push_back(source->xMinTab_[i]);
        xMaxTab_.push_back(source->xMaxTab_[i]);
        data_.push_back(source->data_[i]);
    }
    return *this;
}

void Histogram::Vider()
{
    xMinTab_.clear();
    xMaxTab_.clear();
    data_.clear();
}

void Histogram::RemiseAZero()
{
    for (size_t i = 0; i < data_.size(); i++) data_[i] = 0.;
}

int Histogram::Dimension() const
{
    size_t n = xMinTab_.size();
    if (xMaxTab_.size() < n) n = xMaxTab_.size();
    if (data_.size() < n) n = data_.size();
    return (int)n;
}

double Histogram::Somme()
{
    double s = 0.;
    for (int i = 0; i < Dimension(); i++) s += data_[i];
    return s;
}

double Histogram::GetLargeurGroupe(int rang)
{
    if (rang < 0 || rang >= Dimension()) return 0.;
    return xMaxTab_[rang] - xMinTab_[rang];
}

int Histogram::GetGroupe(double x)
{
    for (int i = 0; i < Dimension(); i++)
        if (xMinTab_[i] <= x && x <= xMaxTab_[i]) return i;
    return -1;
}

double Histogram::GetData(int rang)
{
    if (rang < 0 || rang >= Dimension()) return 0.;
    return data_[rang];
}

double Histogram::GetData(double x)
{
    const int i = GetGroupe(x);
    return i < 0 ? 0. : data_[i];
}

void Histogram::InsertionGroupe(double x1, double x2)
{
    xMinTab_.push_back(x1);
    xMaxTab_.push_back(x2);
    data_.push_back(0.);
}

bool Histogram::InsertionData(double valeur)
{
    const int i = GetGroupe(valeur);
    if (i < 0) return false;
    data_[i] = valeur;
    return true;
}

bool Histogram::InsertionData(int rang, double valeur)
{
    if (rang < 0 || rang >= Dimension()) return false;
    data_[rang] = valeur;
    return true;
}

bool Histogram::InsertionData(double x, double valeur)
{
    const int i = GetGroupe(x);
    if (i < 0) return false;
    data_[i] = valeur;
    return true;
}

bool Histogram::ComptageData(double x)
{
    const int i = GetGroupe(x);
    if (i < 0) return false;
    data_[i] += 1.;
    return true;
}

void Histogram::InitialisationGroupes(DataSet data)
{
    Vider();
    for (int i = 0; i + 1 < data.Dimension(); i++) InsertionGroupe(data.GetX(i), data.GetX(i + 1));
}

void Histogram::InitialisationGroupesLin(double xmin, double xmax, int nbValeur)
{
    if (nbValeur <= 0) nbValeur = 1;
    const double largeur = (xmax - xmin) / nbValeur;
    Vider();
    InsertionGroupe(-1.E99, xmin);
    for (int i = 0; i < nbValeur; i++) InsertionGroupe(xmin + i * largeur, xmin + (i + 1) * largeur);
    InsertionGroupe(xmax, 1.E99);
}

void Histogram::InitialisationGroupesLog(double xmin, double xmax, int nbValeur)
{
    if (nbValeur <= 0) nbValeur = 1;
    Vider();
    InsertionGroupe(-1.E99, xmin);
    if (xmin > 0 && xmax > 0) {
        const double largeur = (log(xmax) - log(xmin)) / nbValeur;
        for (int i = 0; i < nbValeur; i++)
            InsertionGroupe(exp(log(xmin) + i * largeur), exp(log(xmin) + (i + 1) * largeur));
    }
    InsertionGroupe(xmax, 1.E99);
}

void Histogram::InitialisationGroupesDataSetLin(double xmin, double xmax, DataSet* pData, int nbValeurEnPlus)
{
    if (nbValeurEnPlus <= 0) nbValeurEnPlus = 1;
    Vider();
    if (!pData || pData->Dimension() < 1) return;
    const int n = pData->Dimension();
    const double epsilon = fabs(xmin) / 1.E10;
    InsertionGroupe(-1.E99, xmin);
    int debut;
    if (xmin < pData->GetXmin() - epsilon) {
        const double largeur = (pData->GetXmin() - xmin) / nbValeurEnPlus;
        for (int i = 0; i < nbValeurEnPlus; i++) InsertionGroupe(xmin + i * largeur, xmin + (i + 1) * largeur);
        debut = 0;
    } else if (fabs(xmin - pData->GetXmin()) <= epsilon) {
        debut = 0;
    } else {
        debut = pData->GetRangSuperieur(xmin);
    }
    const int fin = xmax > pData->GetXmax() ? n - 1 : pData->GetRangInferieur(xmax);
    if (debut >= 0)
        for (int i = debut; i < fin && i + 1 < n; i++) InsertionGroupe(pData->GetX(i), pData->GetX(i + 1));
    if (xmax > pData->GetXmax()) {
        const double largeur = (xmax - pData->GetXmax()) / nbValeurEnPlus;
        for (int i = 0; i < nbValeurEnPlus; i++)
            InsertionGroupe(pData->GetXmax() + i * largeur, pData->GetXmax() + (i + 1) * largeur);
    }
    InsertionGroupe(xmax, 1.E99);
}

void Histogram::InitialisationGroupesDataSetLog(double xmin, double xmax, DataSet* pData, int nbValeurEnPlus)
{
    if (nbValeurEnPlus <= 0) nbValeurEnPlus = 1;
    Vider();
    if (!pData || pData->Dimension() < 1) return;
    const int n = pData->Dimension();
    InsertionGroupe(-1.E99, xmin);
    int debut;
    if (xmin < pData->GetXmin()) {
        if (xmin > 0 && pData->GetXmin() > 0) {
            const double a = log(xmin), largeur = (log(pData->GetXmin()) - a) / nbValeurEnPlus;
            for (int i = 0; i < nbValeurEnPlus; i++) InsertionGroupe(exp(a + i * largeur), exp(a + (i + 1) * largeur));
        }
        debut = 0;
    } else if (xmin == pData->GetXmin()) {
        debut = 0;
    } else {
        debut = pData->GetRangSuperieur(xmin);
    }
    const int fin = xmax > pData->GetXmax() ? n - 1 : pData->GetRangInferieur(xmax);
    if (debut >= 0)
        for (int i = debut; i < fin && i + 1 < n; i++) InsertionGroupe(pData->GetX(i), pData->GetX(i + 1));
    if (xmax > pData->GetXmax() && xmax > 0 && pData->GetXmax() > 0) {
        const double a = log(pData->GetXmax()), largeur = (log(xmax) - a) / nbValeurEnPlus;
        for (int i = 0; i < nbValeurEnPlus; i++) InsertionGroupe(exp(a + i * largeur), exp(a + (i + 1) * largeur));
    }
    InsertionGroupe(xmax, 1.E99);
}

void Histogram::TrierCroissant()
{
    const int n = Dimension();
    for (int i = 0; i < n; i++)
        for (int j = i; j < n; j++)
            if (xMinTab_[j] < xMinTab_[i]) {
                double t = xMinTab_[i];
                xMinTab_[i] = xMinTab_[j];
                xMinTab_[j] = t;
                t = xMaxTab_[i];
                xMaxTab_[i] = xMaxTab_[j];
                xMaxTab_[j] = t;
                t = data_[i];
                data_[i] = data_[j];
                data_[j] = t;
            }
}

void Histogram::EcrireHistogramme(std::ostream& fichier)
{
    fichier << std::endl << std::setw(7) << "Gr" << std::setw(15) << "x1" << std::setw(15) << "x2" << std::setw(15)
            << "y" << std::endl;
    for (int i = 0; i < Dimension(); i++)
        fichier << std::setw(7) << i + 1 << std::setprecision(10) << std::setw(15) << xMinTab_[i] << std::setw(15)
                << xMaxTab_[i] << std::setw(15) << data_[i] << std::endl;
    fichier << std::endl;
}

void Histogram::EcrireHistogramme(FILE* pFic)
{
    if (!pFic) return;
    fprintf(pFic, "# %7s %14s %14s %14s \n", "Gr", "x1", "x2", " y");
    for (int i = 0; i < Dimension(); i++)
        fprintf(pFic, "  %7d %14.5e %14.5e %14.5e\n", i + 1, xMinTab_[i], xMaxTab_[i], data_[i]);
    fprintf(pFic, "%39s %14.5e\n", "- Sum = ", Somme());
    fprintf(pFic, "#\n");
}

void Histogram::EcrireHistogramme(FILE* pFic, const char* xName, const char* xUnit, const char* yName,
                                  const char* yUnit)
{
    if (!pFic) return;
    fprintf(pFic, "# %7s %14s %14s %14s \n", "Gr", xName, xName, yName);
    fprintf(pFic, "# %7s %14s %14s %14s \n", "#", xUnit, xUnit, yUnit);
    for (int i = 0; i < Dimension(); i++)
        fprintf(pFic, "  %7d %14.5e %14.5e %14.5e\n", i + 1, xMinTab_[i], xMaxTab_[i], data_[i]);
    fprintf(pFic, "%39s %14.5e\n", "- Sum = ", Somme());
    fprintf(pFic, "#\n");
}

void Histogram::EcrireHistogramme(FILE* pFic, const char* xName, const char* xUnit, const char* yName,
                                  const char* yUnit, const char* format)
{
    if (!pFic) return;
    fprintf(pFic, "# %7s %14s %14s %14s \n", "Gr", xName, xName, yName);
    fprintf(pFic, "# %7s %14s %14s %14s \n", "#", xUnit, xUnit, yUnit);
    for (int i = 0; i < Dimension(); i++) {
        fprintf(pFic, "  %7d %14.5e %14.5e ", i + 1, xMinTab_[i], xMaxTab_[i]);
        fprintf(pFic, format, data_[i]);
        fprintf(pFic, "\n");
    }
    fprintf(pFic, "%39s %14.5e\n", "- Sum = ", Somme());
    fprintf(pFic, "%39s ", "- Sum = ");
    fprintf(pFic, format, Somme());
    fprintf(pFic, " %s\n", yUnit);
    fprintf(pFic, "#\n");
}

)G4";

}  // namespace

void CGeant4::EcrireHistogramHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [&](std::string& s) {
        s += "#include \"globals.hh\"\n#include \"G4Timer.hh\"\n#include \"G4ThreeVector.hh\"\n";
        s += "#include <iostream>\n#include <vector>\n#include <cstdio>\n#include \"TrackerSD.hh\"\n";
        s += "using namespace std;\n";
        if (modeSEE) s += "#include \"DataSet.hh\"\n#include \"Source.hh\"\n";
        s += R"G4(
extern G4String particleType_;
extern G4double incidentEnergy_;
extern G4int numberOfBeams_;
extern G4int nbParticles_;
extern G4int nbHitsTotal_;

extern G4double totalDepositedEnergyByParticles_;
extern G4double totalDepositedEnergyByPrimaries_;
extern G4double totalDepositedEnergyBySecondaryGamma_;
extern G4double totalDepositedEnergyBySecondaryElectrons_;
extern G4double detectorMass_;
extern G4int nbPrimaries_;
extern G4int nbNeutrons_;
extern G4int nbSecondaryGamma_;
extern G4int nbSecondaryElectrons_;
extern G4int totalNbSecondaryGamma_;
extern G4int totalNbSecondaryElectrons_;
extern std::vector<G4double> energyPrimaries_;
extern std::vector<G4double> energySecondaryGamma_;
extern std::vector<G4double> energySecondaryElectrons_;

extern G4int nbLETPrimaries_;

extern std::vector<G4double> primaryIncidentEnergy_;
extern std::vector<G4double> primaryDepositedEnergyInter_;
extern std::vector<G4double> energyInterSecondaries_;
extern std::vector<G4double> secondaryDepositedEnergyInter_;
// Incident energy (MeV) of every secondary listed in the details, born inside or outside.
extern std::vector<G4double> secondaryIncidentEnergyInter_;
extern std::vector<G4String> primaryName_;
extern std::vector<G4String> secondaryName_;
extern std::vector<G4String> originVolume_;
extern std::vector<G4double> primaryMomemtumX_;
extern std::vector<G4double> primaryMomemtumY_;
extern std::vector<G4double> primaryMomemtumZ_;
extern std::vector<G4double> secondaryMomemtumX_;
extern std::vector<G4double> secondaryMomemtumY_;
extern std::vector<G4double> secondaryMomemtumZ_;
extern G4int nbInterPrimaries_;
extern G4int nbSecondaries_;
extern std::vector<G4int> primaryEventID_;
extern std::vector<G4int> secondaryEventID_;

extern G4Timer duration_;
extern G4Timer totalDuration_;

// Counts v in a group table: the first group with lower edge <= v < upper edge, and, apart,
// the overflow slot (index nbGroupes) when v is at or above the last upper edge. A value below
// the first group is not counted; a counter vector without its slot is left alone.
inline void CompterDansGroupes(const std::vector<G4double>& mins, const std::vector<G4double>& maxs, G4int nbGroupes,
                               std::vector<G4int>& compteurs, G4double v)
{
    if (nbGroupes <= 0 || (size_t)nbGroupes > mins.size() || (size_t)nbGroupes > maxs.size() ||
        compteurs.size() < (size_t)nbGroupes + 1)
        return;
    for (G4int i = 0; i < nbGroupes; i++)
        if (mins[i] <= v && v < maxs[i]) {
            compteurs[i]++;
            break;
        }
    if (v >= maxs[nbGroupes - 1]) compteurs[nbGroupes]++;
}

class Histogram
{
public:
    Histogram();
    virtual ~Histogram();
)G4";
        if (modeSEE)
            s += R"G4(    Histogram(const Histogram& source);
    G4double& operator[](int i);
    const G4double& operator[](int i) const;
    Histogram& operator=(const Histogram& source);
    Histogram& operator=(const Histogram* source);
)G4";
        s += R"G4(
    void InitialisationHistograms();
    void InitialisationEnergies();
    void InitialiseHistogramEnergy();
    void InitialiseHistogramLET();
    void InitialiseHistogramInter();
    // Each writer answers false when its file could not be created (nothing is written then).
    G4bool WriteHistograms();
    G4bool WriteSpectreLET();
    G4bool WriteSpectreInter();
)G4";
        if (modeSEE)
            s += R"G4(
    void InitialisationGroupes();
    void InitialisationGroupes(double xmin, double xmax, int typeMethode, int typePas, int typeInterpolation);
    void InitialisationGroupes(DataSet data);
    void InitialisationGroupesLin(double xmin, double xmax, int nbValeur);
    void InitialisationGroupesLog(double xmin, double xmax, int nbValeur);
    void InitialisationGroupesDataSetLin(double xmin, double xmax, DataSet* pData, int nbValeurEnPlus);
    void InitialisationGroupesDataSetLog(double xmin, double xmax, DataSet* pData, int nbValeurEnPlus);
    void Vider();
    void RemiseAZero();
    int Dimension() const;
    double GetLargeurGroupe(int rang);
    int GetGroupe(double x);
    double GetData(int rang);
    double GetData(double x);
    void InsertionGroupe(double x1, double x2);
    bool InsertionData(double valeur);
    bool InsertionData(int rang, double valeur);
    bool InsertionData(double x, double valeur);
    bool ComptageData(double x);
    void TrierCroissant();
    void EcrireHistogramme(std::ostream& fichier);
    void EcrireHistogramme(FILE* pFic);
    void EcrireHistogramme(FILE* pFic, const char* xName, const char* xUnit, const char* yName, const char* yUnit);
    void EcrireHistogramme(FILE* pFic, const char* xName, const char* xUnit, const char* yName, const char* yUnit,
                           const char* format);
    double Somme();
)G4";
        s += R"G4(
    G4double energyMin_, energyMax_;
    std::vector<G4double> energyMinTab_, energyMaxTab_;
    G4int nbEnergyGroups_;
    std::vector<G4int> nbPrimariesByEnergyGroup_, nbSecondaryGammaByEnergyGroup_, nbSecondaryElectronsByEnergyGroup_;

    G4double energyLETMin_, energyLETMax_;
    std::vector<G4double> energyLETMinTab_, energyLETMaxTab_;
    G4int nbEnergyLETGroups_;
    std::vector<G4int> nbPrimariesLETByEnergyGroup_;

    G4double energyInterMin_, energyInterMax_;
    std::vector<G4double> energyInterMinTab_, energyInterMaxTab_;
    G4int nbEnergyInterGroups_;
    std::vector<G4int> nbPrimariesInterByEnergyGroup_, nbSecondariesInterByEnergyGroup_;
)G4";
        if (modeSEE) s += "\n    std::vector<double> xMinTab_, xMaxTab_, data_;\n";
        s += "};\n";
    });
}

void CGeant4::EcrireHistogramCC(std::string chemin) {
    const CG4SensitiveDetector& d = OuDefaut(dose);
    const CG4SensitiveDetector& l = OuDefaut(spectreLET);
    const CG4SensitiveDetector& it = OuDefaut(interactions);
    EcrireSourceAvec(chemin, [&](std::string& s) {
        s += R"G4(#include "Histogram.hh"
#include "G4SystemOfUnits.hh"
#include <ctime>
#include <cmath>
#include <iomanip>

time_t now_ = time(NULL);
struct tm* date_ = localtime(&now_);

namespace {

// Opens a result file; on failure says which file and answers null.
FILE* OuvrirResultat(const char* nom)
{
    FILE* f = fopen(nom, "w");
    if (!f) G4cout << "Cannot create the result file " << nom << G4endl;
    return f;
}

void LigneEgal(FILE* f)
{
    fprintf(f, "#");
    for (int i = 0; i < 91; i++) fprintf(f, "=");
    fprintf(f, "\n");
}

void Titre(FILE* f, const char* titre)
{
    struct tm t = *localtime(&now_);
    date_ = &t;
    fprintf(f, "#   GEANT4 - %s\t\t\t%i/%i/%i   %i:%i\n", titre, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
            t.tm_min);
}

// One energy histogram: rows, overflow row and total; the text between the columns is given.
void Lignes(FILE* f, const std::vector<G4double>& mins, const std::vector<G4double>& maxs, G4int nb,
            const std::vector<G4int>& compteurs, const char* ligne, const char* debordement, const char* total)
{
    G4int somme = 0;
    for (G4int i = 0; i < nb && (size_t)i < mins.size() && (size_t)i < maxs.size() && (size_t)i < compteurs.size(); i++) {
        fprintf(f, ligne, i + 1, mins[i], maxs[i], compteurs[i]);
        somme += compteurs[i];
    }
    const G4double dernier = nb > 0 && (size_t)nb <= maxs.size() ? maxs[nb - 1] : 0.;
    const G4int reste = nb >= 0 && (size_t)nb < compteurs.size() ? compteurs[nb] : 0;
    fprintf(f, debordement, nb + 1, dernier, reste);
    somme += reste;
    fprintf(f, total, somme);
}

template <class T>
T A(const std::vector<T>& v, size_t i)
{
    return i < v.size() ? v[i] : T();
}

}  // namespace

)G4";
        if (modeSEE) {
            s += "Histogram::Histogram()\n{\n    Vider();\n}\n\n";
        } else {
            s += "Histogram::Histogram()\n{\n}\n\n";
        }
        s += "Histogram::~Histogram()\n{\n}\n\n";
        if (modeSEE) s += kGeneralHistogram;
        s += R"G4(void Histogram::InitialisationHistograms()
{
    InitialiseHistogramEnergy();
    InitialiseHistogramLET();
    InitialiseHistogramInter();
}

void Histogram::InitialisationEnergies()
{
)G4";
        // The kind's settings, linear or logarithmic pair chosen by the dose settings' scale.
        double emin = d.lineaire ? eminLin : eminLog, emax = d.lineaire ? emaxLin : emaxLog;
        const CG4SensitiveDetector* k = typeDetecteur == 600 ? &d : typeDetecteur == 601 ? &l
                                                                : typeDetecteur == 602 ? &it
                                                                                       : nullptr;
        if (k != nullptr) emin = d.lineaire ? k->eminLin : k->eminLog, emax = d.lineaire ? k->emaxLin : k->emaxLog;
        s += "    energyMin_ = " + Nombre(emin) + "*MeV;\n";
        s += "    energyMax_ = " + Nombre(emax) + "*MeV;\n}\n\n";

        s += "void Histogram::InitialiseHistogramEnergy()\n{\n    InitialisationEnergies();\n";
        s += "    G4double stepE = " + Nombre(Pas(d)) + "; // MeV\n";
        Groupes(s, d, "stepE", "energyMin_", "energyMax_", "energyMinTab_", "energyMaxTab_", "nbEnergyGroups_",
                {"nbPrimariesByEnergyGroup_", "nbSecondaryGammaByEnergyGroup_", "nbSecondaryElectronsByEnergyGroup_"});
        s += "}\n\n";

        s += "void Histogram::InitialiseHistogramLET()\n{\n";
        s += "    energyLETMin_ = " + Nombre(l.lineaire ? l.eminLin : l.eminLog) + ";\n";
        s += "    energyLETMax_ = " + Nombre(l.lineaire ? l.emaxLin : l.emaxLog) + ";\n";
        s += "    G4double stepLET = " + Nombre(Pas(l)) + "; // MeV.cm2.g-1\n";
        Groupes(s, l, "stepLET", "energyLETMin_", "energyLETMax_", "energyLETMinTab_", "energyLETMaxTab_",
                "nbEnergyLETGroups_", {"nbPrimariesLETByEnergyGroup_"});
        s += "}\n\n";

        s += "void Histogram::InitialiseHistogramInter()\n{\n";
        s += "    energyInterMin_ = " + Nombre(it.lineaire ? it.eminLin : it.eminLog) + ";\n";
        s += "    energyInterMax_ = " + Nombre(it.lineaire ? it.emaxLin : it.emaxLog) + ";\n";
        s += "    G4double step = " + Nombre(Pas(it)) + "; // MeV\n";
        Groupes(s, it, "step", "energyInterMin_", "energyInterMax_", "energyInterMinTab_", "energyInterMaxTab_",
                "nbEnergyInterGroups_", {"nbPrimariesInterByEnergyGroup_", "nbSecondariesInterByEnergyGroup_"});
        s += "}\n\n";

        const std::string projet = "    fprintf(f, \"# Project: %s\\n\", " + ChaineCpp(nomProjet) + ");\n";
        // The opening of a result writer: the file opened (false when it cannot be), the title,
        // the project (after a "#" line unless sansDiese), file name, creation line, particle.
        auto debut = [&](const char* fonction, const char* fichier, const char* titre, bool sansDiese,
                         const char* libelleParticule) {
            s += std::string("G4bool Histogram::") + fonction + "()\n{\n";
            s += std::string("    const char* nom = \"") + fichier + "\";\n    FILE* f = OuvrirResultat(nom);\n";
            s += "    if (!f) return false;\n    LigneEgal(f);\n";
            s += std::string("    Titre(f, \"") + titre + "\");\n";
            if (!sansDiese) s += "    fprintf(f, \"#\\n\");\n";
            s += projet;
            s += "    fprintf(f, \"#\\n# File: %s\\n#\\n\", nom);\n";
            s += "    fprintf(f, \"%s\\n\", " + ChaineCpp(LigneCreation("#")) + ");\n";
            s += "    fprintf(f, \"#\\n\");\n    LigneEgal(f);\n    fprintf(f, \"#\\n\");\n";
            s += std::string("    fprintf(f, \"") + libelleParticule + " : %s \\n\", " + ChaineCpp(nomParticuleHisto) +
                 ");\n";
        };
        const std::string particule = ChaineCpp(nomParticuleHisto);

        // --- Dose ---
        debut("WriteHistograms", "./resu.dat", "RESULT FILE", false, "# Particle type");
        s += R"G4(    fprintf(f, "# Number of hit particles : %d \n", nbParticles_);
    fprintf(f, "# Number of energy groups : %d \n", nbEnergyGroups_);
    fprintf(f, "#\n# Detector mass = %.6g kg\n#\n", detectorMass_);
    fprintf(f, "# %d hit primaries\n", nbPrimaries_);
    fprintf(f, "# %d hit neutrons\n", nbNeutrons_);
    fprintf(f, "# %d hit secondary gamma\n", totalNbSecondaryGamma_);
    fprintf(f, "# %d hit secondary electrons\n", totalNbSecondaryElectrons_);
    fprintf(f, "# Total number of particles' steps in the detector : %d\n", nbHitsTotal_);
    fprintf(f, " \n \n");
    {
        const char* noms[3] = {"primaries", "secondary gamma", "secondary electrons"};
        const G4double energies[3] = {totalDepositedEnergyByPrimaries_, totalDepositedEnergyBySecondaryGamma_,
                                      totalDepositedEnergyBySecondaryElectrons_};
        for (int k = 0; k < 3; k++) {
            const G4double x = energies[k] / MeV;
            const G4double joules = x * 1.602176634E-13;
            fprintf(f, "# Deposited energy by %s = %10.4f MeV (%10.4e J) \n", noms[k], x, joules);
            // Without a mass the dose has no value.
            if (detectorMass_ > 0) {
                const G4double dose = joules / detectorMass_;
                fprintf(f, "# Total dose due to %s = %10.4e Gy (%10.4e rad)\n", noms[k], dose, dose * 100.);
            } else {
                fprintf(f, "# Total dose due to %s : no dose, the detector mass is 0\n", noms[k]);
            }
            fprintf(f, " \n");
        }
    }
    fprintf(f, " \n");
    if (duration_.IsValid()) {
        fprintf(f, "# Run duration : %f s  \n", duration_.GetRealElapsed());
        fprintf(f, "#                %f mn \n", duration_.GetRealElapsed() / 60.);
        fprintf(f, "#                %f h  \n", duration_.GetRealElapsed() / 3600.);
    }
    fprintf(f, " \n");

    fprintf(f, "#   Gr       Energy       Energy    #Primaries\n");
    fprintf(f, "#    -        (MeV)        (MeV)\n");
    Lignes(f, energyMinTab_, energyMaxTab_, nbEnergyGroups_, nbPrimariesByEnergyGroup_, " %5d %12f %12f %8d\n",
           " %5d     Energy_> %12f %8d\n", "#    -        -            Total %8d primaries\n");
    fprintf(f, " \n \n");

    fprintf(f, "# This histogram represents secondary gamma particles created out of the detector\n \n");
    fprintf(f, "#   Gr       Energy       Energy    #Secondary Gamma\n");
    fprintf(f, "#    -        (MeV)        (MeV)\n");
    Lignes(f, energyMinTab_, energyMaxTab_, nbEnergyGroups_, nbSecondaryGammaByEnergyGroup_,
           " %5d %12f %12f     %8d\n", " %5d     Energy_> %12f     %8d\n",
           "#    -        -            Total     %8d secondary gamma\n");
    fprintf(f, " \n \n");

    fprintf(f, "# This histogram represents secondary electrons created out of the detector\n \n");
    fprintf(f, "#   Gr       Energy       Energy    #Secondary Electron\n");
    fprintf(f, "#    -        (MeV)        (MeV)\n");
    Lignes(f, energyMinTab_, energyMaxTab_, nbEnergyGroups_, nbSecondaryElectronsByEnergyGroup_,
           " %5d %12f %12f     %8d\n", " %5d     Energy_> %12f     %8d\n",
           "#    -        -            Total     %8d secondary electrons\n");
    fprintf(f, " \n \n");
    return fclose(f) == 0;
}

)G4";
        // --- LET ---
        debut("WriteSpectreLET", "./LET_Spectrum.dat", "LET SPECTRUM", false, "# Particles' type");
        s += R"G4(    fprintf(f, "# Number of hit particles : %d \n", nbParticles_);
    fprintf(f, "# Number of energy's groups  : %d \n", nbEnergyLETGroups_);
    fprintf(f, "#\n");
)G4";
        s += "    fprintf(f, \"# %d hit %s\\n\", nbLETPrimaries_, " + particule + ");\n";
        s += R"G4(    fprintf(f, " \n");
    fprintf(f, "#   Gr       Energy LET       Energy LET      # particles\n");
    fprintf(f, "#    -        (MeV/g/cm2)      (MeV/g/cm2)\n");
    Lignes(f, energyLETMinTab_, energyLETMaxTab_, nbEnergyLETGroups_, nbPrimariesLETByEnergyGroup_,
           " %5d   %12f     %12f   %8d\n", " %5d     Energy_LET_>   %12f   %8d\n",
           "#    -          -              Total %8d particles\n");
    fprintf(f, " \n \n");
    return fclose(f) == 0;
}

)G4";
        // --- Interactions ---
        // No "#" line between the title and the project here.
        debut("WriteSpectreInter", "./NuclearInteractions.dat", "NUCLEAR INTERACTIONS", true, "# Particles' type");
        s += R"G4(    fprintf(f, "# Number of hit particles : %d \n", nbParticles_);
    fprintf(f, "# Number of energy's groups  : %d \n", nbEnergyInterGroups_);
    fprintf(f, "#\n");
    fprintf(f, "# %d hit primaries\n", nbInterPrimaries_);
    fprintf(f, "# %d hit secondaries\n", nbSecondaries_);
    fprintf(f, " \n");

    fprintf(f, "# This histogram represents primaries hiting the detector\n \n");
    fprintf(f, "#   Gr       Energy       Energy    #Primaries\n");
    fprintf(f, "#    -        (MeV)        (MeV)\n");
    Lignes(f, energyInterMinTab_, energyInterMaxTab_, nbEnergyInterGroups_, nbPrimariesInterByEnergyGroup_,
           " %5d %12f %12f %8d\n", " %5d     Energy_> %12f %8d\n", "#    -        -            Total %8d primaries\n");
    fprintf(f, "\n\n");

    fprintf(f, "# This histogram represents secondaries created out of the detector\n \n");
    fprintf(f, "#   Gr       Energy       Energy    #Secondaries\n");
    fprintf(f, "#    -        (MeV)        (MeV)\n");
    Lignes(f, energyInterMinTab_, energyInterMaxTab_, nbEnergyInterGroups_, nbSecondariesInterByEnergyGroup_,
           " %5d %12f %12f %8d\n", " %5d     Energy_> %12f %8d\n", "#    -        -            Total %8d secondaries\n");
    fprintf(f, "\n\n");

    fprintf(f, "# Details on primaries hiting the detector\n");
    for (size_t i = 0; i < primaryEventID_.size(); i++) {
        fprintf(f, "#");
        for (int k = 0; k < 100; k++) fprintf(f, "#");
        fprintf(f, "\n# Primary : Event # Particle # Incident Energy # Deposited Energy # Momemtum \n");
        fprintf(f, "#\t  %7i", primaryEventID_[i]);
        fprintf(f, "  %9s", A(primaryName_, i).c_str());
        fprintf(f, "    %6.3f MeV", A(primaryIncidentEnergy_, i) / MeV);
        fprintf(f, "        %4f MeV", A(primaryDepositedEnergyInter_, i) / MeV);
        fprintf(f, "    (%f,", A(primaryMomemtumX_, i));
        fprintf(f, " %f,", A(primaryMomemtumY_, i));
        fprintf(f, " %f)\n", A(primaryMomemtumZ_, i));
        fprintf(f, "\n");
    }
    fprintf(f, "\n\n");

    fprintf(f, "# Details on secondaries hiting the detector\n");
    for (size_t i = 0; i < secondaryEventID_.size(); i++) {
        fprintf(f, "#");
        for (int k = 0; k < 100; k++) fprintf(f, "#");
        fprintf(f, "\n# Secondary : Event # Particle # Incident Energy # Deposited Energy # Origin Volume # Momemtum \n");
        fprintf(f, "#\t    %7i", secondaryEventID_[i]);
        fprintf(f, "  %9s", A(secondaryName_, i).c_str());
        fprintf(f, "    %6.3f MeV", A(secondaryIncidentEnergyInter_, i));
        fprintf(f, "        %4f MeV", A(secondaryDepositedEnergyInter_, i) / MeV);
        fprintf(f, "     %13s", A(originVolume_, i).c_str());
        fprintf(f, "    (%f,", A(secondaryMomemtumX_, i));
        fprintf(f, " %f,", A(secondaryMomemtumY_, i));
        fprintf(f, " %f)\n", A(secondaryMomemtumZ_, i));
        fprintf(f, "\n");
    }
    fprintf(f, "\n\n");
    return fclose(f) == 0;
}
)G4";
    });
}
