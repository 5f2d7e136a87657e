// The directions of one detector's sector analysis grouped by the face through which they leave
// a box centred on the detector (+X, -X, +Y, -Y, +Z, -Z), each face cut into ncol x nrow cells:
// per face the count, the minimum, mean and maximum thickness, the mean dose through a dose-depth
// curve, the thickness that gives that dose and the face's share of the detector's dose. A
// seventh face holds every direction. The report is appended to an open text file.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "dose/CSecteurData.h"
#include "foundation/CDPoint.h"

class CCourbeDose;

// A detector's name as the six-sector outputs give it: trimmed, blanks and '%' made '_'.
std::string NomSixSecteurs(const std::string& nom);

class CFaceSecteur {
public:
    CFaceSecteur() { Reinitialiser(); }
    CFaceSecteur(const CFaceSecteur&) = default;
    CFaceSecteur& operator=(const CFaceSecteur&) = default;
    virtual ~CFaceSecteur() = default;

    void Reinitialiser();
    // Resets the face and makes ncol x nrow empty cells (none when the product is not positive).
    void Mailler(int colonnes, int lignes);
    void CalculerMoyenne();
    void CalculerMinimum();
    void CalculerMaximum();
    // Dose of every direction, their sum and mean, and the thickness of the mean dose.
    void CalculerDoses(const CCourbeDose* courbe);
    int NombreDirections() const { return static_cast<int>(directions.size()); }
    // Directions of cell k: from the previous cell's end (0 for k = 0) to this cell's end.
    int DebutCellule(int k) const { return k == 0 ? 0 : finsCellules[static_cast<size_t>(k - 1)]; }

    int ncol = 0, nrow = 0;
    std::vector<int> finsCellules;
    std::vector<CSecteur> directions;  // angles in degrees
    std::vector<double> minimaCellules, maximaCellules;
    double minimum = 1e30, maximum = 0;
    double epaisseurMoyenne = 0;
    double epaisseurEquivalente = 0;  // may be NaN when the curve cannot invert the mean dose
    double sommeDoses = 0, doseMoyenne = 0;
};

class CDataSixFaces {
public:
    // Face codes in the order the faces are filled.
    enum { FACE_PX = 100, FACE_MX, FACE_PY, FACE_MY, FACE_PZ, FACE_MZ };
    static constexpr int kToutes = 6;  // index of the all-directions face

    CDataSixFaces() { Reinitialiser(); }
    CDataSixFaces(const CDataSixFaces&) = default;
    CDataSixFaces& operator=(const CDataSixFaces&) = default;
    virtual ~CDataSixFaces() = default;

    // No detector, number -1, position 0, sector data reset, 100 mm box, 1 x 1 mesh, faces
    // reset, both flags off; the curve is kept.
    void Reinitialiser();
    // The whole grouping; false without detector or curve, or when a face receives no direction
    // (message 34274 with the name when messages are on). A count that differs from the grid's
    // is told (34270) and the computation goes on.
    bool Calculer();
    // Appends this detector's report; always true.
    bool EcrireResultats(std::FILE* f) const;
    // The name as the report and the messages give it (NomSixSecteurs).
    std::string NomNettoye() const { return NomSixSecteurs(nomDetecteur); }
    // Share of the detector's dose through face f (krad), and the sum over the six faces.
    double Part(int f) const;

    // Inputs.
    const void* detecteur = nullptr;  // only its presence is tested
    std::string nomDetecteur;
    int numero = -1;
    CDPoint position;
    const CCourbeDose* courbe = nullptr;
    CSecteurData data;
    double boite[3] = {100, 100, 100};
    int ncol = 1, nrow = 1;
    bool messages = false;
    bool detail = false;

    CFaceSecteur faces[7];

private:
    bool RemplirFace(int code);
    void AffecterSecteursMaille(const CDPoint coins[4], const CDPoint& normale, CFaceSecteur& face);
    bool TraverseMaille(const CDPoint& S, const CDPoint& E, const CDPoint coins[4],
                        const CDPoint& normale) const;
    void EcrireMaillage(std::FILE* f, const CFaceSecteur& face, const char* libelle) const;
    void EcrireSecteurs(std::FILE* f, const CFaceSecteur& face, const char* libelle) const;
};
