#pragma once
// The face flux files of the ion-transport analysis. The chosen volume is wrapped in its world
// bounding box; each of the box's 12 surface triangles (two per face, normals outward, faces
// -x, +x, -y, +y, -z, +z) is a point detector at its centroid whose sector thicknesses (one per
// direction of the Ntheta x Nphi grid) the caller's ray tracing gives. For every direction u
// whose reversed ray enters the box through that triangle, the 92 incident ion spectra are
// carried through the thickness of u and written to
//     <prefix>_VS<volume>_Det<triangle>_Dir<direction>.dat   (all numbered from 1),
// and the list file <prefix>_fileName.dat names every such file in the order written. Grazing
// directions (|u.N| < 1e-9) and those whose reversed ray leaves the box at once produce no file
// but keep their number. The box is never put into the model: the run leaves the model alone.
//
// The Geant4 single-event project reads that list: its build description is written here too,
// with the project name made a C identifier (the list path goes to the generator escaped for a
// C++ string literal, geant4_export/TexteCpp.h).

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "dose/TransportIons.h"
#include "foundation/CDPoint.h"
#include "foundation/CDVecteur.h"
#include "foundation/Vecteur.h"

class CTableElements;

struct TriangleFace {
    std::array<CDPoint, 3> sommets;
    CDPoint centre;
    Vecteur normale;  // unit, outward
    double aire = 0;  // mm2
};

// The 12 triangles of the box's surface.
std::vector<TriangleFace> TrianglesBoite(const CDPoint& min, const CDPoint& max);
// The length of the half-line from p along d (unit) inside the box; 0 when it misses.
double CordeBoite(const CDPoint& p, const Vecteur& d, const CDPoint& min, const CDPoint& max);
// The unit direction of grid cell (j, k): cos theta = 1 - (j + 0.5) 2 / Ntheta,
// phi = (k + 0.5) 2 pi / Nphi.
Vecteur DirectionGrille(int j, int k, int nTheta, int nPhi);

struct EtudeFluxFaces {
    CDPoint boiteMin, boiteMax;  // world box of the volume, mm
    std::string nomVolume;
    int numeroVolume = 1;
    int nTheta = 0, nPhi = 0;
    std::string prefixe;  // <folder>/<model name>
    const TablesIons* tables = nullptr;
    const SpectresIons* incident = nullptr;
    const CTableElements* elements = nullptr;
    // The thicknesses (mm of aluminium) of every grid direction seen from a detector of that name
    // at that point, in grid order; false stops the run (stopped or failed).
    std::function<bool(const std::string& nom, const CDPoint& position, CDVecteur& epaisseurs)>
        tracer;
    // Asked before each direction's file (the window's events handled meanwhile); false stops
    // the run there. Empty: never stops.
    std::function<bool()> continuer;

    // Results.
    int compteurDirections = 0;
    double surface = 0;  // cm2
    std::string cheminListe;
    std::vector<std::string> fichiers;
    std::string erreur;  // why the run stopped
};

// The whole run; false when a file could not be written (the reason in erreur, the list file
// not written) or the tracer stopped it.
bool CalculerFluxFaces(EtudeFluxFaces& etude);

// The project name of a model file name: its stem made an identifier of [A-Za-z0-9_] that does
// not start with a digit ("TestGeant4" when empty).
std::string IdentifiantProjet(const std::string& nomModele);
// The CMakeLists.txt of the generated project.
std::string TexteCMakeLists(const std::string& nomProjet);
