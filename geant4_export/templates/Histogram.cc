#include "Histogram.hh"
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

//@if SEE
Histogram::Histogram()
{
    Vider();
}

//@else
Histogram::Histogram()
{
}

//@endif
Histogram::~Histogram()
{
}

//@if SEE
Histogram::Histogram(const Histogram& source)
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

//@endif
void Histogram::InitialisationHistograms()
{
    InitialiseHistogramEnergy();
    InitialiseHistogramLET();
    InitialiseHistogramInter();
}

void Histogram::InitialisationEnergies()
{
    energyMin_ = @EnergieMin@*MeV;
    energyMax_ = @EnergieMax@*MeV;
}

void Histogram::InitialiseHistogramEnergy()
{
    InitialisationEnergies();
    G4double stepE = @PasDose@; // MeV
@GroupesDose@
}

void Histogram::InitialiseHistogramLET()
{
    energyLETMin_ = @LETMin@;
    energyLETMax_ = @LETMax@;
    G4double stepLET = @PasLET@; // MeV.cm2.g-1
@GroupesLET@
}

void Histogram::InitialiseHistogramInter()
{
    energyInterMin_ = @InterMin@;
    energyInterMax_ = @InterMax@;
    G4double step = @PasInter@; // MeV
@GroupesInter@
}

@OuvertureDose@
    fprintf(f, "# Number of hit particles : %d \n", nbParticles_);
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

@OuvertureLET@
    fprintf(f, "# Number of hit particles : %d \n", nbParticles_);
    fprintf(f, "# Number of energy's groups  : %d \n", nbEnergyLETGroups_);
    fprintf(f, "#\n");
    fprintf(f, "# %d hit %s\n", nbLETPrimaries_, @Particule@);
    fprintf(f, " \n");
    fprintf(f, "#   Gr       Energy LET       Energy LET      # particles\n");
    fprintf(f, "#    -        (MeV/g/cm2)      (MeV/g/cm2)\n");
    Lignes(f, energyLETMinTab_, energyLETMaxTab_, nbEnergyLETGroups_, nbPrimariesLETByEnergyGroup_,
           " %5d   %12f     %12f   %8d\n", " %5d     Energy_LET_>   %12f   %8d\n",
           "#    -          -              Total %8d particles\n");
    fprintf(f, " \n \n");
    return fclose(f) == 0;
}

@OuvertureInter@
    fprintf(f, "# Number of hit particles : %d \n", nbParticles_);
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
