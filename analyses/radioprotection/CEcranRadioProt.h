#pragma once
// One screen (wall) of a radiation-protection study: the paths whose last node lies on it, by
// order and face, the contours they leave, and the areas and distances measured from them.

#include <array>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "analyses/radioprotection/CPointRayon.h"

class CComposant;

// Strict order of face keys: x, then y, then z, compared exactly.
struct ComparerFaces {
    bool operator()(const Vecteur& a, const Vecteur& b) const;
};

using CheminsParFace = std::map<Vecteur, std::vector<CheminRayon>, ComparerFaces>;
using ContoursParFace = std::map<Vecteur, ContourRayon, ComparerFaces>;

class CEcranRadioProt {
public:
    CComposant* composant = nullptr;  // not owned
    CheminsParFace cheminsPrimaires, cheminsSecondaires, cheminsTertiaires, cheminsQuaternaires;
    ContoursParFace contoursPrimaires, contoursSecondaires, contoursTertiaires,
        contoursQuaternaires;
    std::map<Vecteur, std::array<double, 6>, ComparerFaces> boitesContours;  // min x y z, max x y z
    std::string diffuseur;
    double transmission1 = 0, transmission2 = 0, transmission3 = 0;
    double epaisseur1 = 0, epaisseur2 = 0, epaisseur3 = 0;  // cm
    double S1 = 0, S2 = 0, S3 = 0;                          // m2
    double d0 = 0, d1 = 0, d2 = 0, d3 = 0;                  // m
    double s = 0.7, k1 = 1.0, k2 = 10.0 / 3.0, k3 = 50.0;
    double debitAdmissible = 2.5e-5;  // Gy/h

    // 0 recorded, 1 inside the primary contour (discarded), 2 the screen holds paths of a lower
    // order (not recorded), -1 the path is too long.
    int AjouterImpact(CPointRayon* noeud, CheminRayon chemin);
    void AjouterPointContour(CPointRayon* noeud, ContourRayon& contour);
    // False (contour untouched) for fewer than three nodes.
    static bool EnveloppeConvexe(std::vector<CPointRayon*> noeuds, ContourRayon& contour);
    // The hull nodes strictly on one side of A-B (side 1: right of A->B in the face's plane),
    // ordered from A to B.
    static std::vector<CPointRayon*> EnveloppeCote(std::vector<CPointRayon*> noeuds, CPointRayon* A,
                                                   CPointRayon* B, int cote);
    static bool ContourDepuisChemins(const std::vector<CheminRayon>& chemins,
                                     ContourRayon& contour);
    void RecalculerContours();
    static bool PointDansContour(const CPointRayon& noeud, const ContourRayon& contour);
    // The areas, the main scatterer and the distances of the screen.
    void CalculerGeometrie();

    // The two coordinates of p in the plane of the face of normal n: the plane normal to the
    // largest component of n ((y, z), (z, x) or (x, y)); (0, 0) for a zero normal.
    static std::array<double, 2> Projeter(const Vecteur& n, const CDPoint& p);
    // Area in m2 of a closed contour (mm), by triangles from its first node.
    static double AireContour(const ContourRayon& contour);

private:
    void Elargir(const Vecteur& face, const CDPoint& p);
};
