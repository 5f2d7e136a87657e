/*
 * Prepares one set of sector parameters from the document, then reuses it for two queries.
 * Epaisseurs() runs a fresh engine per point, while Impacts() fires single rays with the engine
 * kept in tireur_.
 */
#include "dose/ui/TracePoints.h"

#include <algorithm>

#include "app/COrvaneDoc.h"
#include "ray_query/CListeIntersections.h"

CTracePoints::CTracePoints(COrvaneDoc& doc, int nTheta, int nPhi, VDialogueSecteurs* dialogue)
    : vue_(plate_), dialogue_(dialogue) {
    // Two points of equal value make the curve flat from 1e-6 to 1e6.
    plate_.AjouterCourbe({1e-6, 1e6}, {1.0, 1.0});
    RemplirParametres(doc, document_);
    ParametresSecteurs& p = document_.parametres;
    p.nTheta = std::max(2, nTheta);
    p.nPhi = std::max(2, nPhi);
    p.typeCourbe = 201;
    p.formatCourbe = CCourbeDose::FORMAT_COMMUN;
    p.avecElectrons = true;
    p.avecPhotons = p.avecProtons = false;
    // The parameters point at a member of this object, so they are valid only while it lives and
    // stays in place.
    p.courbeTotale = &vue_;
    tireur_.parametres = p;
}

bool CTracePoints::Epaisseurs(const std::string& nom, const CDPoint& position,
                              CDVecteur& epaisseurs) {
    const ParametresSecteurs& p = document_.parametres;
    CRayTracing moteur;
    moteur.parametres = p;
    moteur.parametres.detecteurs = {DetecteurSecteur{nom, nom, position}};
    moteur.parametres.selection = {1};
    moteur.dialogue = dialogue_;
    moteur.LancerCalcul(p.racine, false);
    epaisseurs = moteur.epaisseurs;
    // With nTheta = 4 and nPhi = 6, only 24 thicknesses are accepted.
    return !(dialogue_ != nullptr && dialogue_->ArretDemande()) &&
           epaisseurs.Dimension() == p.nTheta * p.nPhi;
}

std::vector<double> CTracePoints::Impacts(const CDPoint& o, const Vecteur& d, CComposant* element) {
    CListeIntersections liste;
    std::vector<double> distances;
    if (!tireur_.TirerRayonComposant(o, d, element, liste)) return distances;
    for (int i = 0; i < liste.GetNombre(); ++i)
        if (const CIntersection* h = liste.GetIntersection(i)) distances.push_back(h->distance);
    // Callers get the distances in increasing order, whatever the order of the list.
    std::sort(distances.begin(), distances.end());
    return distances;
}
