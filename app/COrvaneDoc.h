// The single document of the application: owns the model and everything that belongs to it
// (configuration, usage journal, data tables, analysis settings and their objects) from
// start-up to shutdown; creating and opening a model reuse the same object.
//
// Built so far: construction and destruction, the display settings read from the registry,
// the colour scale, the instance's temporary folder, the new-model path and title, and the
// analysis-settings resets. The component tree, the material list, the particle and ion
// tables, the control points and the model file come with the model subsystem.
#pragma once

#include "app/CAction.h"
#include "app/DossierTemporaire.h"
#include "app/ObjetsAnalyse.h"
#include "app/ParametresAnalyse.h"
#include "foundation/CDPoint.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CConfig;
class CTableElements;

class COrvaneDoc {
public:
    explicit COrvaneDoc(bool secondaire = false);
    COrvaneDoc(const COrvaneDoc&) = delete;
    COrvaneDoc& operator=(const COrvaneDoc&) = delete;
    // Deletes the instance's temporary folder (unless it is kept), then the journal (whose end
    // marks the run as cleanly closed) and the owned objects.
    virtual ~COrvaneDoc();

    // The first, empty model: temporary folder emptied (marker kept), title = text 34831 and
    // the version, path "./<title>.ray" made absolute, analysis settings reset. True.
    bool OnNewDocument();
    // Opens a model file: a path whose extension is not "ray" (any case) is refused with
    // message 34832; otherwise the temporary folder is emptied, the path set, the analysis
    // settings reset and the file read by the registered model reader. When the read fails
    // (or no reader is registered) the document gets a new empty model and the answer is false.
    bool OnOpenDocument(const std::string& chemin);
    // The model reader (the model file's top level, registered by the model subsystem).
    static std::function<bool(COrvaneDoc& document, const std::string& chemin)>& LecteurModele();

    // A path ending in ".temp" is ignored; any other is made absolute and becomes the path.
    void SetPathName(const std::string& chemin);
    const std::string& GetPathName() const { return m_strPathName; }
    void SetTitle(const std::string& titre) { m_strTitre = titre; }
    const std::string& GetTitle() const { return m_strTitre; }

    // Creates this instance's temporary folder and starts the clean-up of the folders of
    // instances that no longer run. False only when the document has no configuration.
    bool CreerDossierTemporaire();
    // Empties the instance's folder except its marker "info.proc".
    void ViderDossierTemporaire();

    // The eight resets of the analysis settings, in order.
    void ChargerResultats();
    void ReinitialiserCourbesDose();
    void ReinitialiserParametresRayTracing();
    void ReinitialiserParametresMatriceDose();
    void ReinitialiserParametresMonteCarlo();
    void ChoisirFichierSecteurs();
    void ReinitialiserParametresSixSecteurs();
    void ReinitialiserParametresNovice();
    void ReinitialiserParametresGeant4();

    void ConstruireTables();
    void InitialiserPalette();
    void LireParametresAffichage();

    // Members, in the order of the model's needs.
    int32_t m_bConserverDossierTemporaire = 0;
    std::string m_strTitreDefaut;
    std::unique_ptr<CConfig> m_pConfig;
    int32_t m_bModelePret = 0;
    CComposant* m_pRacine = nullptr;  // owned by the component tree once it exists
    std::unique_ptr<CTableElements> m_pTableElements;

    int32_t m_nTypeVue = 304;
    std::array<double, 16> m_matriceVue{};
    CDPoint m_pointObserve;
    CDPoint m_pointObserveInitial;
    std::array<CDPoint, 5> m_pointsVue;  // reference points of the 3D view
    CDPoint m_camera{1000.0, 1000.0, 1000.0};
    double m_dValeurVue = 90.0;
    double m_dRegionOccupee = 1000.0;
    double m_dZoom = 1.0;
    int32_t m_bGrilleActive = 0;
    int32_t m_nGrilleCouleur = 0x505050;
    float m_fGrilleResolution = 1.0f;
    int32_t m_bGrillePossible = 0;
    int32_t m_nModeSouris = 400;
    int32_t m_bAxesPrincipauxVus = 1;
    int32_t m_bAxesSecondairesVus = 0;
    int32_t m_bAxesLocauxVus = 1;
    int32_t m_bAxesLocauxEvanescents = 0;
    int32_t m_nAxesPrincipauxCouleur = 0xFFFFFF;
    int32_t m_nAxesSecondairesCouleur = 0x7F7F7F;
    int32_t m_nFondCouleur = 0;
    uint8_t m_bConversionEnCours = 0;

    // Analysis settings and the objects they own (slots stay empty until their subsystem
    // registers its creation function, ObjetsAnalyse.h).
    ParametresRayTracing m_parametresRayTracing;
    int32_t m_nMethodeRayTracing = 200;
    std::array<std::unique_ptr<VCourbeDose>, 4> m_courbesDose;  // total, electron, photon, proton
    std::unique_ptr<VDetecteurs> m_pDetecteursRayTracing;
    ParametresMatriceDose m_parametresMatriceDose;
    std::unique_ptr<VDetecteurs> m_pDetecteursMatriceDose;
    ParametresMonteCarlo m_parametresMonteCarlo;
    std::array<std::unique_ptr<VFluxDefinition>, 4> m_fluxDefinitions;
    std::unique_ptr<VSpectresEnergies> m_pSpectres;
    std::vector<std::unique_ptr<VTraceGeant4>> m_tracesGeant4;
    ParametresNovice m_parametresNovice;
    std::string m_strDescription;
    std::unique_ptr<VDetecteurs> m_pDetecteursNovice;
    ParametresSixSecteurs m_parametresSixSecteurs;
    std::unique_ptr<VDetecteurs> m_pDetecteursSixSecteurs;
    ParametresPostTraitementSecteurs m_parametresPostTraitement;

    uint8_t m_bUnSeulMateriau = 0;
    int32_t m_nMateriauAffiche = -1;
    int32_t m_bMatriceVueValide = 1;
    std::unique_ptr<CAction> m_pAction;
    int32_t m_nMateriauMonde = 0;
    std::vector<uint32_t> m_echelleCouleurs;
    uint8_t m_bFondSphere = 1;
    uint8_t m_bSurbrillance = 0;
    std::string m_strCheminGRAS;
    uint8_t m_bDocumentSecondaire = 0;
    uint8_t m_bInteractif = 1;

private:
    // A detector list of a reset: created (and emptied once) when missing, given the root.
    void PreparerDetecteurs(std::unique_ptr<VDetecteurs>& liste);
    CheminsModele Chemins() const;

    std::string m_strPathName;
    std::string m_strTitre;
    CNettoyageDossiers m_nettoyage;
};
