// Internal charging between pairs of point detectors, kept apart from the window: the pair list
// of the dialog (placeholder row, neighbour filling, the pop-up commands), the batch count of a
// charging run, the net current of a pair from the particles recorded entering its two small
// spheres, and the report with its one-line-per-pair summary.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "foundation/CDPoint.h"
#include "foundation/Vecteur.h"

struct CEntreeVolume;

// The text of an unchosen cell.
inline constexpr const char* kCelluleVide = "...";

// The rows of the pair list: each row two detector cells, "<number> - <name>" or "...". The
// last row is always a placeholder whose two cells are "..."; row numbers are shown from 1.
class ListePairesCharging {
public:
    struct Ligne {
        std::string cellule1 = kCelluleVide, cellule2 = kCelluleVide;
    };

    // The detectors' names in list order (numbered from 1); the rows are rebuilt: a cell that
    // no longer names one of them becomes "...".
    void SetDetecteurs(const std::vector<std::string>& noms);
    const std::vector<std::string>& Detecteurs() const { return noms_; }
    // "%d - %s" of detector k (1-based).
    std::string Choix(int k) const;
    std::vector<std::string> Choix() const;

    const std::vector<Ligne>& Lignes() const { return lignes_; }
    bool EstPlaceholder(size_t ligne) const;

    // A cell of column 1 or 2 takes one of the choices; the other cell, still "...", takes the
    // detector's neighbour (the next one for column 1, the previous one for column 2, turning
    // back at the ends). A text that is not a current choice is refused (false).
    bool Editer(size_t ligne, int colonne, const std::string& texte);
    // Delete on a row: false for the placeholder or a row outside the list.
    bool Supprimer(size_t ligne);
    void SupprimerTout();
    // One row per consecutive pair (1, 2), (3, 4), ...; an odd last detector is left out.
    void AjouterTout();

    // The detector number of a cell: the integer before " - " when it names a current detector,
    // else 0.
    int Numero(const std::string& cellule) const;

private:
    void Completer();
    std::vector<std::string> noms_;
    std::vector<Ligne> lignes_{Ligne{}};
};

// Batches of a charging run of N histories: min(N, max(0.005 N, 2)) truncated, then raised until
// it divides N. 0 when N < 1.
int64_t NombreLotsCharging(int64_t N);

// The net charging of a pair from the entries of its two volumes, centres c1 and c2.
struct ResultatCharging {
    bool memePosition = false;  // no direction between the two centres: no charge
    Vecteur direction;          // unit vector from c1 to c2
    double aPlus = 0, aMoins = 0, bPlus = 0, bMoins = 0;  // one-way weight sums
    double charge = 0;                                    // pA/cm²
    double convergence = 0;                               // percent
};
// Entries of the first volume are split by the sign of u·d, those of the second by the sign of
// u·(-d) (u·d = 0 counts in neither, nor does an entry without direction);
// Q = |(A+ - A-) - (B- - B+)| x e x 1e12. Convergence: 100 - min(e1, e2), the relative errors in
// percent. Centres within 1e-6 mm on every axis are the same position.
ResultatCharging CalculerCharging(const CDPoint& c1, const CDPoint& c2,
                                  const std::vector<CEntreeVolume>& entrees1,
                                  const std::vector<CEntreeVolume>& entrees2, double erreur1,
                                  double erreur2, double chargeElementaire);

// One row of the report: its number in the list, its two volumes' names and detector numbers,
// and the result (none: the row is skipped).
struct LigneRapportCharging {
    int numero = 0;
    std::string nom1, nom2;
    int k1 = 0, k2 = 0;
    std::optional<ResultatCharging> resultat;
};
// The detectors (1-based numbers) that the pair list puts into a run: rows in order, cell 1
// then cell 2, up to the first "..."; a detector whose position (within 1e-6 mm) is already
// taken adds nothing.
std::vector<int> DetecteursDuRun(const ListePairesCharging& liste,
                                 const std::vector<CDPoint>& positions);
// A sensitive volume of a finished charging run.
struct VolumeCharging {
    CDPoint centre;
    std::string nom;
    const std::vector<CEntreeVolume>* entrees = nullptr;
    double erreur = 100;  // adjoint relative error, percent
};
// The report rows of the list: every row with two detectors whose positions both have a volume
// (the last one of that centre) gets its charging; rows numbered from 1 over all rows.
std::vector<LigneRapportCharging> LignesRapportCharging(const ListePairesCharging& liste,
                                                        const std::vector<CDPoint>& positions,
                                                        const std::vector<VolumeCharging>& volumes,
                                                        double chargeElementaire);
// A name from the model with every control character replaced by a blank.
std::string NomImprimable(const std::string& nom);
// The report and summary texts (the summary on its own, a line per computed pair).
std::string TexteRapportCharging(const std::string& application, const std::tm& date,
                                 const std::vector<LigneRapportCharging>& lignes);
std::string TexteResumeCharging(const std::vector<LigneRapportCharging>& lignes);
// The summary's path: the report's followed by ".out"; the adjoint results of the run beside the
// report: its path followed by ".rmc".
std::string CheminResumeCharging(const std::string& rapport);
std::string CheminResultatsCharging(const std::string& rapport);
// Writes both files in UTF-8, each replaced whole or kept (message of the text-file class when
// asked). False when either could not be written.
bool EcrireRapportCharging(const std::string& rapport, const std::string& application,
                           const std::tm& date, const std::vector<LigneRapportCharging>& lignes,
                           bool message);
