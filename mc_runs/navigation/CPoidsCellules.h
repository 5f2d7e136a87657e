// Importance weights of the model's elements for a forward run with Russian roulette.
//
// Straight rays are shot from each source towards each sensitive volume, inside the cone that
// holds the volume's bounding sphere (half-angle min(1.5 atan(r / d), 90°), uniform in solid
// angle). Along a ray, the optical depth from its start to the end of an element is
//     tau = sum over the elements crossed of (mu_en/rho)_Al(E) x 2.7 x t_Al / 10,
// t_Al = rho x chord / 2.7 the aluminium-equivalent thickness in mm, (mu_en/rho)_Al in cm²/g at
// the source's maximum contribution energy E. An element's weight is exp(-mean tau) over the
// rays that crossed it (1 when none did); a volume's element never weighs more than the
// elements met just before it. The weights can be written to "cellsWeights_<model>.out".
#pragma once

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "foundation/CDataSet.h"

class CBoitesEnglobantes;
class CComposant;
class CListeMateriaux;
class CSource;
class CTableDeVolumesSensibles;
class CVolumeSensible;
class VDocumentModele;
class VProgressionGrille;

class CPoidsCellules {
public:
    static constexpr long kEchecsMax = 100000;

    // Empty pointers and flags; the aluminium table filled.
    CPoidsCellules();
    CPoidsCellules(const CPoidsCellules&) = delete;
    CPoidsCellules& operator=(const CPoidsCellules&) = delete;
    // Empties the optical-depth lists of every element of the tree; the weights stay for the run.
    ~CPoidsCellules();

    // Rays N for a bounding sphere of radius r (mm): r² pi / 100 truncated, within [100, 1000].
    static int NombreRayons(double r);
    // (mu_en/rho) of aluminium (cm²/g) at E (MeV), ln-linear between the table's points.
    double CoefficientAluminium(double e) const { return aluminium.InterpolerLnLin(e); }

    // Both lists of every element under c (through regions and structures) emptied.
    static void ViderListes(CComposant* c);
    // Creating form: the weights file created empty when writing is on.
    void EcrireEntete();
    // Header lines naming the sources (or the current source without a list) and the energy.
    void EcrireEntete(const std::vector<CSource*>* sources, double energie);
    // The rays of the current source towards the current volume; false when a pointer is
    // missing, when the run's stop flag is set, or after kEchecsMax misses in a row (erreur
    // then names the source and the volume).
    bool Calculer(double energie);
    // Appends to every element's weight list exp(-mean optical depth), or 1 without depths.
    static void CalculerPoids(CComposant* c);
    // Lowers each volume element's weight at the index to the smallest weight of the elements
    // met just before it.
    void ReduireParAssociations(int indice);
    // "\t<name> : <weight>" for every element whose weight at the index is below 1.
    void EcrirePoids(CComposant* c, int indice);

    // The whole preparation: lists emptied, header, the rays of every source towards every
    // volume of the table (a source bound to the volume's own element is skipped), weights,
    // associations, the file. False on failure with erreur set.
    bool Preparer(const std::vector<CSource*>& sources, CTableDeVolumesSensibles& volumes,
                  double energie);

    // The weights file: beside the model ("cellsWeights_" + its name without extension +
    // ".out"), or in the instance's temporary folder for a model without a path.
    static std::string NomFichierPoids(const std::string& cheminModele);
    // The volume's element: its component, or the element holding it when it is a leaf.
    static CComposant* ElementDe(CComposant* c);

    VProgressionGrille* progression = nullptr;  // not owned; null: no progress
    const std::atomic<bool>* arret = nullptr;   // the run's stop flag; not owned
    const VDocumentModele* document = nullptr;
    std::string cheminModele;  // the model file's path ("" when never saved)
    CComposant* racine = nullptr;
    CSource* source = nullptr;
    CVolumeSensible* volume = nullptr;
    CBoitesEnglobantes* boites = nullptr;
    CListeMateriaux* materiaux = nullptr;
    CDataSet aluminium;  // X energy MeV, Y mu_en/rho cm²/g
    double coefficient = 0;
    unsigned char ecrirePoids = 0;
    std::map<CComposant*, std::vector<CComposant*>> associations;
    std::string fichierPoids;  // chosen by EcrireEntete's creating form
    std::string erreur;

private:
    // One ray: true when it reached the volume's element (and was processed).
    bool TirerRayon(class CRayTracing& traceur, class CTireRayon& tireur, CComposant* solide,
                    CComposant* elementVolume, long long numero);
    void Traiter(const class CListeIntersections& liste, CComposant* elementVolume,
                 long long numero);
    bool AjouterLigne(const std::string& texte);

    // Ray number that last wrote each element's depth, and where.
    std::map<CComposant*, std::pair<long long, size_t>> dernierRayon_;
};
