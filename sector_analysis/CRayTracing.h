#pragma once
// Sector analysis by the slant path. From every detector, rays go out over the equal-solid-angle
// grid of ParametresSecteurs; along each ray the matter crossed is summed as millimetres of
// aluminium equivalent,
//     t = Σ (length in the solid) × ρ / ρ_Al,   ρ_Al = 2.7 g/cm3,
// and each detector's mean doses are the means of the dose-depth curves over its rays. A run
// writes the two sector files (every ray's thickness, in g/cm2 and in mm) and the dose table.
//
// Two ways of measuring a ray: direct (each element's body cut by its own intersector, minus the
// chord parts lying in its cavity and its voids, merged as intervals) or merged lists (the
// crossings of every element from the ray shooter, merged into one ordered list).
//
// The object also answers single queries: the thickness along one direction from a point, the
// hits of one ray on one element.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CMatrice.h"
#include "model/CInformation.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "foundation/CDVecteur.h"
#include "ray_query/CListeIntersections.h"
#include "ray_query/CRayTracingBoite.h"
#include "ray_query/CRayTracingCake.h"
#include "ray_query/CRayTracingCone.h"
#include "ray_query/CRayTracingCylindre.h"
#include "ray_query/CRayTracingSphere.h"
#include "ray_query/CRayTracingStep.h"
#include "ray_query/CRayTracingTriangle.h"
#include "ray_query/CTireRayon.h"
#include "sector_analysis/OutilsSecteurs.h"
#include "sector_analysis/ParametresSecteurs.h"

class CComposant;

class CRayTracing {
public:
    ParametresSecteurs parametres;          // set by the caller before a run
    VDialogueSecteurs* dialogue = nullptr;  // null for runs without dialog
    double densiteReference = 2.7;          // g/cm3
    const DetecteurSecteur* detecteurCourant = nullptr;
    CBoitesEnglobantes boites;
    CDVecteur epaisseurs;  // the current detector's rays, mm of aluminium
    double doseElectrons = 0, dosePhotons = 0, doseProtons = 0;
    // The detectors processed, in run order, with their three mean doses.
    std::vector<int32_t> numerosTraites;
    std::vector<double> dosesElectrons, dosesPhotons, dosesProtons;
    CListeIntersections listeRayon;  // merged hits of the current ray
    double facteurUnite = -2.0;      // chosen by the dose writer
    long long anomalies = 0;         // odd hit lists dropped by the shooter during the run
    std::string erreur;              // why the last run without dialog failed

    CRayTracing();
    CRayTracing(const CRayTracing&) = delete;
    CRayTracing& operator=(const CRayTracing&) = delete;
    // Forgets the boxes stored in the model when this object computed them.
    virtual ~CRayTracing();

    void InitialiserParametres();

    // Binds the boxes to the document and the root (octree depth 10 with the refinement, else 1).
    bool InitialiserModele();
    // Binds and computes the world boxes (with the dialog's texts and messages); false without a
    // dialog or a document, or when the computation throws.
    bool PreparerModele();
    bool PreparerModeleSansDialogue();

    // The run with the dialog: how it ended and the message it shows (strings of the language
    // library). With ecrireFichiers the three result files are written; a run that fails or stops
    // leaves the previous files as they were.
    ResultatCalcul LancerCalcul(CComposant* modele, bool ecrireFichiers);
    // The same without dialog, progress or stop; true when it completed (else erreur says why).
    bool LancerCalculSansDialogue(CComposant* modele);

    // Adds the thickness met in the subtree of node, whose parents' placement is placement, by
    // the direct method; boites must hold the same ray.
    void EpaisseurDirecte(CComposant* noeud, const CMatrice& placement, const CDPoint& origine,
                          const CDPoint& loin, double& epaisseur);
    // Merges into listeRayon the hits of every element of the subtree (the caller empties it).
    void EpaisseurParListes(CComposant* noeud, const CDPoint& origine, const CDPoint& loin,
                            CTireRayon& tireur);
    // The thickness along (θ from +Z, φ from +X, degrees) from the point, direct method.
    void EpaisseurDirection(double theta, double phi, const CDPoint& point, double& epaisseur);
    // The hits of one ray on one element (or group); true when there is one at least.
    bool TirerRayonComposant(const CDPoint& origine, const Vecteur& direction,
                             CComposant* composant, CListeIntersections& liste);
    // Outer-surface and cavity hits of one primitive placed by placement x its own records;
    // nombre gets 0, 1 or 2, the nearer hit first.
    void IntersecterPrimitive(CComposant* primitive, const CMatrice& placement,
                              const CDPoint& origine, const CDPoint& loin, int& nombre,
                              CIntersection& premier, CIntersection& second);
    void IntersecterCavite(CComposant* primitive, const CMatrice& placement, const CDPoint& origine,
                           const CDPoint& loin, int& nombre, CIntersection& premier,
                           CIntersection& second);
    // The current detector's three mean doses from its thicknesses.
    void CalculerDose(const CDVecteur* valeurs, bool& horsCourbe, int& nbHorsCourbe);

    // Result files, in the order of a run: open (sector headers written), one block pair per
    // detector, one table, close (rename into place) or abandon.
    bool OuvrirFichiers();
    void EcrireSecteursDetecteur(int numero, const DetecteurSecteur& detecteur,
                                 const CDVecteur* valeurs);
    void EcrireResultatsDose();
    void EcrireResultatsDeplacement();
    bool FermerFichiers();
    void AbandonnerFichiers();

private:
    ResultatCalcul Lancer(CComposant* modele, bool ecrireFichiers, bool avecDialogue);
    // The thickness of one ray of a run, by the run's method.
    double MesurerRayon(const CDPoint& P, const CDPoint& F, CTireRayon& tireur);
    // An engine that measures the rays of this run on another thread: the same parameters and
    // boxes, scratch of its own; it leaves the model's boxes alone when it goes.
    std::unique_ptr<CRayTracing> CreerOuvrier(const CTireRayon& tireur) const;
    void EpaisseurElement(CComposant* element, const CMatrice& placement, const CDPoint& origine,
                          const CDPoint& loin, double& epaisseur);
    void EpaisseurElementCAO(CComposant* element, CComposant* corps, const CMatrice& placement,
                             const CDPoint& origine, const CDPoint& loin, double& epaisseur);
    void IntervalleCavite(CComposant* corps, const CMatrice& placement, const CDPoint& origine,
                          const CDPoint& loin, size_t g);
    void IntervalleVide(CComposant* vide, const CMatrice& placement, const CDPoint& origine,
                        const CDPoint& loin, size_t i);
    void LongueurTraversee(double densite, double& epaisseur);
    void Dispatcher(CComposant* primitive, bool cavite, const CMatrice& placement,
                    const CDPoint& origine, const CDPoint& loin, int& nombre,
                    CIntersection& premier, CIntersection& second);
    // The same, the primitive's world matrix given.
    void DispatcherMonde(CComposant* primitive, bool cavite, const CMatrice& monde,
                         const CDPoint& origine, const CDPoint& loin, int& nombre,
                         CIntersection& premier, CIntersection& second);
    double EpaisseurListe() const;
    std::vector<std::string> NomsTraites() const;

    CRayTracingBoite boite_;
    CRayTracingCylindre cylindre_;
    CRayTracingCake cake_;
    CRayTracingCone cone_;
    CRayTracingSphere sphere_;
    CRayTracingTriangle triangle_;
    CRayTracingStep step_;
    CInformation information_;
    CTireRayon tireurCAO_;  // the CAD bodies with voids of the direct method
    CIntersection impactsCake_[CRayTracingCake::kImpactsMax];
    double sortie_ = 0, entree_ = 0, corde_ = 0;
    std::vector<double> finsVides_, debutsVides_, longueursVides_;
    CListeIntersections listeElement_, listeFusion_, listeCorps_, listeVide_;
    bool avecDialogue_ = false;       // the run in progress has its dialog
    bool ouvrier_ = false;            // made by CreerOuvrier
    CTireRayon tireurOuvrier_;        // a worker's shooter, bound to its own boxes
    std::vector<int32_t> candidats_;  // elements a ray enters, from the hierarchy
    std::vector<uint8_t> acces_;      // how the walk reaches each of them (AccesElements)
    // The hierarchy's record of the element a ray is in (null outside the hierarchy's loop): the
    // placements handed down are then the element's world matrix, each primitive's own is the one
    // the matrix update keeps in it, and the main primitive's frames are the record's.
    const CBvhBoites::Reperes* reperes_ = nullptr;
    CFichiersSecteurs fichiers_;
};
