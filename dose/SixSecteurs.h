// The six-sector run: for each chosen detector, the model turned so that the axes of the solid
// nearest the detector become the coordinate axes, the region holding that solid hidden, a
// minimum-path sector analysis on 60 x 120 directions, and its directions grouped on the six
// faces of a 100 mm cube (CDataSixFaces). Outputs: the results file (a six-face report per
// detector and two summary tables), "MinThicknesses.dat" and one folder per detector, under the
// model folder's "SixSectors". The model is left as it was found: placements and display modes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sector_analysis/ParametresSecteurs.h"

class CComposant;
class COrvaneDoc;
class CCourbeDose;
class CMatrice;

struct RunSixSecteurs {
    COrvaneDoc* document = nullptr;  // written, turned, into each detector's folder
    // The sector analysis as the document sets it up (model, materials, curves, detectors in
    // list order); the run sets the grid, the selection, the rules and the file names.
    ParametresSecteurs secteurs;
    const CCourbeDose* courbe = nullptr;  // total dose-depth curve of the faces
    std::vector<int32_t> selection;       // 1-based numbers into secteurs.detecteurs
    std::string fichierResultats;
    std::string dossierModele, nomModele;
    bool detail = false;
    int32_t nTheta = 60, nPhi = 120;

    // Text and step of the progress (one step before and one after each detector).
    std::function<void(const std::string& texte)> progression;
    // Polled between detectors.
    std::function<bool()> arret;
};

struct ResultatSixSecteurs {
    bool termine = false;  // went to its end
    bool arrete = false;
    std::vector<int32_t> traites;  // detectors with a report
    std::string dossierSortie;
};

// Runs the tool; false before any detector when a file cannot be created (message shown).
ResultatSixSecteurs LancerSixSecteurs(RunSixSecteurs& run);

// Whether the model must be turned for a solid of that cumulative placement: its inverse's
// rotation (axis, angle in degrees) sends some coordinate axis off the coordinate axes.
bool RotationATourner(const CMatrice& inverse, CDPoint& axe, double& angle);
