#pragma once
// Sector analysis by the minimum path. The rays and doses are those of the slant path
// (CRayTracing), but each element crossed counts the smaller of its chord and the thickness it
// presents along its own surface normal, so that a ray grazing a plate is not credited with
// more than the plate's thickness:
//     t = Σ min(chord, w) × ρ / ρ_Al,
// w being either the chord of a second ray cast from the entry point along the inward normal
// (second-ray rule), or the chord projected on the mean of the entry and exit normals,
// w = (N1·V + N2·V) / 2 with V = exit - entry (mean-normal rule).

#include <cstdint>
#include <memory>
#include <functional>
#include <string>

#include "foundation/Vecteur.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "foundation/CDVecteur.h"
#include "ray_query/CListeIntersections.h"
#include "ray_query/CTireRayon.h"
#include "sector_analysis/OutilsSecteurs.h"
#include "sector_analysis/ParametresSecteurs.h"

class CRayTracingCheminMinimum {
public:
    ParametresSecteurs parametres;          // set by the caller before the run
    VDialogueSecteurs* dialogue = nullptr;  // null for a run without dialog
    double densiteReference = 2.7;          // g/cm3
    double doses[3] = {0, 0, 0};            // the current detector's: first, photon, proton
    int largeurNoms = 0;                    // width of the dose table's name column
    CBoitesEnglobantes boites;
    CDVecteur epaisseurs;  // the current detector's rays, mm of aluminium
    double epaisseurRayon = 0;
    CListeIntersections listeImpacts;  // the hits of the current ray being measured
    long long anomalies = 0;
    std::string erreur;  // why the last run without dialog failed

    CRayTracingCheminMinimum() = default;
    CRayTracingCheminMinimum(const CRayTracingCheminMinimum&) = delete;
    CRayTracingCheminMinimum& operator=(const CRayTracingCheminMinimum&) = delete;
    virtual ~CRayTracingCheminMinimum();

    // The run with the dialog: how it ended and the message it shows. A run that fails or stops
    // leaves the previous result files as they were.
    ResultatCalcul LancerCalcul();
    // Without dialog: true on success (else erreur says why).
    bool LancerCalculSansDialogue();

    // The thickness of listeImpacts along the ray direction, by either rule.
    double EpaisseurRayonNormal(const Vecteur& direction);
    double EpaisseurNormalesMoyennes(const Vecteur& direction);
    // Walks of the tree along the current ray: each element measured alone (added to
    // epaisseurRayon), or every element's hits merged into listeImpacts.
    void EpaisseurDirecte(CComposant* noeud, const CDPoint& origine, const CDPoint& loin,
                          CTireRayon* tireur);
    void FusionnerIntersections(CComposant* noeud, const CDPoint& origine, const CDPoint& loin,
                                CTireRayon* tireur);

    bool PreparerModele();
    bool PreparerModeleSansDialogue();
    void CalculerDose(const CDVecteur* valeurs, bool* horsCourbe, int* nbHorsCourbe);

    bool OuvrirFichiers();
    bool FermerFichiers();
    void AbandonnerFichiers();
    // The dose row and the detector's block in both sector files.
    void EcrireResultatsDetecteur(int numero, const DetecteurSecteur& detecteur,
                                  const CDVecteur& valeurs);

private:
    ResultatCalcul Lancer(bool avecDialogue);
    // The thickness of one ray of a run, by the run's method and rule.
    double MesurerRayon(const CDPoint& P, const CDPoint& F, CTireRayon& tireur);
    // One element's hits into listeImpacts and its share of epaisseurRayon (direct walk); with h,
    // element k of that hierarchy read from its record.
    void MesurerElement(CComposant* e, const CDPoint& o, const CDPoint& f, CTireRayon* tireur,
                        const CBvhBoites* h = nullptr, int32_t k = -1);
    // An engine that measures the rays of this run on another thread: the same parameters and
    // boxes, scratch of its own.
    std::unique_ptr<CRayTracingCheminMinimum> CreerOuvrier() const;
    void EcrireEnTeteDose();
    void EcrireEnTeteCourbes();
    void EcrireLigneDose(int numero, const DetecteurSecteur& detecteur);
    double Regle(const Vecteur& direction);
    // Σ paire(entry, exit, element, chord) × ρ / ρ_Al over the list's pairs whose chord is above
    // 1e-6 mm.
    double SommerPaires(const std::function<double(const CIntersection&, const CIntersection&,
                                                   const CComposant&, double)>& paire) const;
    // The element whose density an element's hit carries: the element itself for its own mesh,
    // else the parent of the primitive hit.
    static const CComposant* ElementDe(const CComposant* c);

    bool avecDialogue_ = false;
    CFichiersSecteurs fichiers_;
    CListeIntersections impactsElement_, impactsFusion_, impactsSecond_;
    CTireRayon tireurSecond_;
    CBoitesEnglobantes boitesSecond_;
    CTireRayon tireurOuvrier_;        // a worker's shooter, bound to its own boxes
    std::vector<int32_t> candidats_;  // elements a ray enters, from the hierarchy
    std::vector<uint8_t> acces_;      // how the walk reaches each of them (AccesElements)
};
