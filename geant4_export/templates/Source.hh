/*
 * Declares a particle source that keeps its spectra, fixed values, weights and counters in the
 * object between calls. The members are public, so code that holds a Source can read or change
 * them directly, without going through a method.
 */
#include <vector>
#include "DataSet.hh"
#include "Fichier.hh"
#include "Histogram.hh"
#include "globals.hh"
#include "G4ThreeVector.hh"
#include "Randomize.hh"

// A const at namespace scope has internal linkage, so several sources can include this header
// without a clash at link time.
const int SOURCE_PONCTUELLE = 100;
const int SOURCE_ISOTROPE = 101;

class Source
{
public:
    Source();
    virtual ~Source();

    void Initialisation();
    void InitialisationSpectre();
    void InitialisationPourTest();
    void InitialisationPourTestEnergie();
    void InitialisationPourTestRandom();
    void Rediscretisation(double xmin, double xmax, int nbValeurs, int typePas, int typeInterpolation);
    void Rediscretisation2(double xmin, double xmax, int nbValeursIntermediaires, int typePas, int typeInterpolation);
    void CalculPoids();
    double GetEnergieAleatoire();
    double GetEnergieAleatoire(int indice);
    double GetEnergieFixe();
    G4ThreeVector GetPositionInitiale();
    G4ThreeVector GetDirectionInitiale();
    G4ThreeVector GetDirectionInitiale(G4ThreeVector position);
    G4ThreeVector GetPositionFixe();
    G4ThreeVector GetDirectionFixe();
    double CalculSurfaceSource();
    void CalculNombreTotalDeParticules();
    double GetNombreTotalDeParticules();
    double GetPoids();
    double GetPoids(double energie);
    // The argument's type picks the overload: GetPoids(2) takes the index version and
    // GetPoids(2.0) the energy version, so an energy held in an int has to be converted first.
    double GetPoids(int indice);
    void EcrireSpectreInitial(FILE* fichier);
    void EcrireSpectreRediscretise(FILE* fichier);
    void TestSourcePonctuelle();
    void TestSpectreUniforme();
    void TestSpectreMonoEnergetique();

    DataSet spectre_;
    DataSet spectreR_;
    DataSet spectreRIntegraleXminX_;
    double eMin_, eMax_;
    double energieFixe_;
    G4ThreeVector positionFixe_, directionFixe_;
    DataSet energiesAleatoires_;
    DataSet poids_;
    std::vector<int> comptageTest_, comptageRandom_;
    int typeSource_, typePas_, typeInterpolation_;
    double duree_, energieIncidente_, nombreTotalDeParticules_, rayonSphereSource_, pi_, epsilon_;
    int nbValeursDeTest_;
};
