// One detector's block of a sector file read back: the aluminium-equivalent thickness of every
// direction of its equal-solid-angle grid. Polar bins are equal in cos θ,
//     cos θ_i = 1 - (i + 0.5) 2 / Ntheta,   φ_k = (k + 0.5) 2π / Nphi,
// and sector k of the list is itheta x Nphi + iphi. Files in g/cm2 are turned into mm of
// aluminium (x 3.7052); a block must hold exactly Nphi values per polar bin, within the grid
// bounds of the sector analysis, or it is refused.
#pragma once

#include <string>
#include <vector>

class CSecteur {
public:
    CSecteur() = default;
    // Index left to the caller; dose 0.
    CSecteur(double theta, double phi, double epaisseur)
        : epaisseur(epaisseur), theta(theta), phi(phi) {}
    CSecteur(const CSecteur&) = default;
    CSecteur& operator=(const CSecteur&) = default;
    virtual ~CSecteur() = default;

    int index = 0;         // position in its list
    double epaisseur = 0;  // mm of aluminium
    double theta = 0;      // radians
    double phi = 0;        // radians
    double dose = 0;       // rad; filled by the six-face grouping only
};

class CSecteurData {
public:
    CSecteurData() { Reinitialiser(); }
    CSecteurData(const CSecteurData&) = default;
    CSecteurData& operator=(const CSecteurData&) = default;
    virtual ~CSecteurData() = default;

    // Empty name, counts and steps 0, no sector, minimum 1e30 at angles 1e10.
    void Reinitialiser();
    // Reads the block of detector numero from the file named in the object; true when the whole
    // block was read. False for a file that cannot be opened (message 34005 with message), a
    // missing detector or a malformed block (its reason named with message); the sectors then
    // hold what was read.
    bool Lire(int numero, bool message);
    // Appends a sector whose index is the current count (radians, mm).
    void AjouterSecteur(double theta, double phi, double epaisseur);

    int GetNbSecteurs() const { return static_cast<int>(secteurs.size()); }
    // The sector number is clamped into the list; 0 (thickness) or 999 (angles) when empty.
    double GetEpaisseur(int n) const;
    double GetTheta(int n) const;
    double GetPhi(int n) const;
    bool GetAngles(int n, double& theta, double& phi) const;
    // Smallest thickness of the first Ntheta x Nphi sectors (the first on ties), with its angles
    // in degrees stored; 1e30 with angles 0 when there is no sector.
    double CalculerEpaisseurMin();

    std::string nomFichier;
    int nTheta = 0, nPhi = 0;
    double pasCosinus = 0;  // 2 / Ntheta
    double pasAzimut = 0;   // 2π / Nphi, radians
    std::vector<CSecteur> secteurs;
    double epaisseurMin = 1e30;
    double thetaMin = 1e10, phiMin = 1e10;  // degrees

    // Why the last Lire failed ("" after a success).
    std::string erreur;

private:
    const CSecteur* Secteur(int n) const;
};

// Compares detector numero's blocks of two sector files, the report in French; nbDiff is the
// count of sectors differing by more than seuil (percent of the first file's thickness when both
// are positive, else mm), 99999999 when the blocks cannot be compared.
void ComparerFichiersSecteurs(const std::string& fichier1, const std::string& fichier2, int numero,
                              double seuil, int& nbDiff, std::string& rapport);
