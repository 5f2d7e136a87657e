// The dose of every detector read from one result file: the ray-tracing total-dose file of the
// sector analysis (kind 1), a NOVICE output (2), dose summary (3) or dose report (4), or the dose
// modules of a GRAS run (5). The rows
// are those of the dose-list dialog, in its three columns (detector, dose, design dose).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

class CComposant;

struct ColonneListeDoses {
    std::string titre;
    int largeur = 100;
    bool centree = false;
};

struct ListeDoses {
    enum {
        AUCUN = 0,
        RAY_TRACING = 1,
        NOVICE_SORTIE = 2,
        NOVICE_RESUME = 3,
        NOVICE_RAPPORT = 4,
        GRAS = 5
    };
    int genre = AUCUN;
    std::string unite = "krad";
    std::vector<ColonneListeDoses> colonnes;
    std::vector<std::array<std::string, 3>> lignes;
    // Ray-tracing and GRAS rows: the detector number text or the volume name, and the dose in
    // the file's unit; GRAS rows also carry which of the elements of that name they mean.
    std::vector<std::string> cles;
    std::vector<int> identifiants;
    std::vector<double> doses;

    // No row, default columns, kind 0 (the unit is kept).
    void Reinitialiser();
    // Index (0-based) into the model's detectors of a ray-tracing row; -1 for another kind, a row
    // out of range or a number beyond the nbDetecteurs.
    int DetecteurDeLigne(int ligne, int nbDetecteurs) const;
    // GRAS row: the volume name, cut before a "&&" after its first character; "" otherwise.
    std::string NomVolumeGras(int ligne) const;
    // GRAS row: the model element of that name its identifier picks (1-based, the first
    // otherwise); null when the model has none of that name.
    CComposant* ElementGras(int ligne, CComposant* racine) const;
    // "[ 12.3 krad ]" for a row with a dose; "" otherwise.
    std::string Libelle(int ligne) const;
};

// Reads the file into the list; the names are the model's detectors in order (NOVICE numbers
// name them). False after exactly one message 34204, the list then reinitialised.
bool LireListeDoses(const std::string& chemin, const std::vector<std::string>& nomsDetecteurs,
                    ListeDoses& liste);

// The file the dialog opens on: the last ray-tracing result of the model (its "sector" turned
// into "dose" when it names a ray folder), else the model's ray-tracing dose file, then the
// NOVICE results of the model's Sigma folder; "" when none exists.
std::string FichierInitialListeDoses(const std::string& cheminModele,
                                     const std::string& dernierResultat, bool francais,
                                     const std::function<bool(const std::string&)>& existe);

// The detector nodes below the root in the order of the detector lists (depth first).
std::vector<CComposant*> NoeudsDetecteurs(CComposant* racine);
