/*
 * Shares the scoring totals and lists as globals, sorts values into energy groups, and keeps the
 * group tables with their counters. Main.cc clears the deposited-energy totals and calls
 * InitialisationHistograms once the run manager is initialised. When the run is over it calls at
 * most one writer, testing writeDose_, then writeLET_, then writeInter_. The dose, LET and
 * interaction tables have separate limits, edges, group counts and counters, so each can be binned
 * differently.
 */
#include "globals.hh"
#include "G4Timer.hh"
#include "G4ThreeVector.hh"
#include <iostream>
#include <vector>
#include <cstdio>
#include "TrackerSD.hh"
using namespace std;
//@if SEE
#include "DataSet.hh"
#include "Source.hh"
//@endif

extern G4String particleType_;
extern G4double incidentEnergy_;
extern G4int numberOfBeams_;
extern G4int nbParticles_;
extern G4int nbHitsTotal_;

// Main.cc sets this total and the three below to 0 MeV after Initialize(), so anything added
// earlier is lost.
extern G4double totalDepositedEnergyByParticles_;
extern G4double totalDepositedEnergyByPrimaries_;
extern G4double totalDepositedEnergyBySecondaryGamma_;
extern G4double totalDepositedEnergyBySecondaryElectrons_;
// Not cleared with the energy totals: RemiseAZeroScoring leaves it alone.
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

// Started just before the UI commands, whereas totalDuration_ starts on entry to main and so also
// covers the set-up.
extern G4Timer duration_;
extern G4Timer totalDuration_;

// Counts v in a group table: the first group with lower edge <= v < upper edge, and, apart,
// the overflow slot (index nbGroupes) when v is at or above the last upper edge. A value below
// the first group is not counted; a counter vector without its slot is left alone.
inline void CompterDansGroupes(const std::vector<G4double>& mins, const std::vector<G4double>& maxs, G4int nbGroupes,
                               std::vector<G4int>& compteurs, G4double v)
{
    // The sign test must come first: cast to size_t, a negative count would become huge. Refusing
    // zero also keeps maxs[nbGroupes - 1] below from reading index -1.
    if (nbGroupes <= 0 || (size_t)nbGroupes > mins.size() || (size_t)nbGroupes > maxs.size() ||
        compteurs.size() < (size_t)nbGroupes + 1)
        return;
    // With edges 0-1 and 1-2, v = 1 fails 1 < 1 and lands in group 1. The break keeps a value from
    // being counted in two groups if they overlap.
    for (G4int i = 0; i < nbGroupes; i++)
        if (mins[i] <= v && v < maxs[i]) {
            compteurs[i]++;
            break;
        }
    // With those two groups, v = 2 goes to compteurs[2]. Ascending edges ensure the loop has not
    // already counted it; a value in a gap between groups is counted nowhere.
    if (v >= maxs[nbGroupes - 1]) compteurs[nbGroupes]++;
}

class Histogram
{
public:
    // Main.cc holds a global histo_, so this runs before main() fills in the particle, energy and
    // number of beams.
    Histogram();
    virtual ~Histogram();
//@if SEE
    Histogram(const Histogram& source);
    G4double& operator[](int i);
    const G4double& operator[](int i) const;
    Histogram& operator=(const Histogram& source);
    Histogram& operator=(const Histogram* source);
//@endif

    void InitialisationHistograms();
    void InitialisationEnergies();
    void InitialiseHistogramEnergy();
    void InitialiseHistogramLET();
    void InitialiseHistogramInter();
    // Each writer answers false when its file could not be created (nothing is written then).
    G4bool WriteHistograms();
    // As with the other writers, main turns a false result into exit status 1.
    G4bool WriteSpectreLET();
    G4bool WriteSpectreInter();
//@if SEE

    void InitialisationGroupes();
    void InitialisationGroupes(double xmin, double xmax, int typeMethode, int typePas, int typeInterpolation);
    // Takes its DataSet by value and so works on a copy; the DataSetLin and DataSetLog variants
    // receive a pointer to the caller's object.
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
    // The argument type picks the overload: GetData(2) asks by rank, GetData(2.) by x. A size_t
    // argument is ambiguous and needs a cast.
    double GetData(int rang);
    double GetData(double x);
    void InsertionGroupe(double x1, double x2);
    bool InsertionData(double valeur);
    // Same rule on the first argument: 3 is a rank, 3. is an x value.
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
//@endif

    G4double energyMin_, energyMax_;
    std::vector<G4double> energyMinTab_, energyMaxTab_;
    G4int nbEnergyGroups_;
    // CompterDansGroupes needs nbEnergyGroups_ + 1 elements in a counter vector: 10 groups take
    // 11, with overflow at index 10.
    std::vector<G4int> nbPrimariesByEnergyGroup_, nbSecondaryGammaByEnergyGroup_, nbSecondaryElectronsByEnergyGroup_;

    G4double energyLETMin_, energyLETMax_;
    std::vector<G4double> energyLETMinTab_, energyLETMaxTab_;
    G4int nbEnergyLETGroups_;
    std::vector<G4int> nbPrimariesLETByEnergyGroup_;

    G4double energyInterMin_, energyInterMax_;
    std::vector<G4double> energyInterMinTab_, energyInterMaxTab_;
    G4int nbEnergyInterGroups_;
    std::vector<G4int> nbPrimariesInterByEnergyGroup_, nbSecondariesInterByEnergyGroup_;
//@if SEE

    std::vector<double> xMinTab_, xMaxTab_, data_;
//@endif
};
