#pragma once
// The sector thicknesses seen from single points (the face detectors of the ion-transport and
// proton-charging analyses): the document's model, materials and options, a flat curve, one
// detector per call and no result file.

#include <string>

#include "dose/CCourbeDose.h"
#include "foundation/CDVecteur.h"
#include "sector_analysis/CRayTracing.h"
#include "sector_analysis/ui/DocumentSecteurs.h"

class COrvaneDoc;

class CTracePoints {
public:
    CTracePoints(COrvaneDoc& document, int nTheta, int nPhi, VDialogueSecteurs* dialogue);
    // The Ntheta x Nphi thicknesses (grid order) from the point; false when the run was stopped
    // or gave another count.
    bool Epaisseurs(const std::string& nom, const CDPoint& position, CDVecteur& epaisseurs);
    // The hit distances of the ray from o along d on the element.
    std::vector<double> Impacts(const CDPoint& o, const Vecteur& d, CComposant* element);
    const ParametresSecteurs& Parametres() const { return document_.parametres; }

private:
    ParametresDocument document_;
    CCourbeDose plate_;
    CourbeSecteur<CCourbeDose> vue_;
    VDialogueSecteurs* dialogue_;
    CRayTracing tireur_;
};
