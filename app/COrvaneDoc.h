// The single document of the application: owns the model (the component tree, its materials,
// the data tables, the control points) and everything that belongs to it (configuration,
// usage journal with the undo store, analysis settings and their objects) from start-up to
// shutdown; creating and opening a model reuse the same object. It needs no window: the frame
// registers itself (VCadreDocument.h, model/VArbreModele.h) and every window step is skipped
// without one.
//
// The model file (.ray) is a class-library archive: the format version, the materials, the
// camera and display fields, a description block, the view, the component tree, a settings
// block and the Monte Carlo block (FichierModele.cpp). A file is read completely into a scratch
// document before the model is replaced, so a damaged file leaves the current model untouched.
#pragma once

#include "app/AffichageRadioProtection.h"
#include "app/CAction.h"
#include "app/DossierTemporaire.h"
#include "app/ObjetsAnalyse.h"
#include "app/ParametresAnalyse.h"
#include "foundation/CDPoint.h"
#include "foundation/CListeTrajectoires.h"
#include "foundation/Vecteur.h"
#include "model/CTableMateriaux.h"
#include "view3d/CEtatVue.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CArchive;
class CComposant;
class CConfig;
class CSystemInfo;
class CListeMateriaux;
class CListPointControle;
class CMCFluxDefinition;
class CSpectresEnergies;
class CTableElements;
class SilenceMessages;
class CTableIons;
class CTableParticules;

// Format versions of the model file.
constexpr int32_t VERSION_FICHIER_MODELE = 0x01030640;
constexpr int32_t VERSION_CONVERSION = 0x01020400;  // older files are converted

class COrvaneDoc : public VDocumentMateriaux, public VDocumentTrajectoires {
public:
    explicit COrvaneDoc(bool secondaire = false);
    // A scratch document for the check of a model file: it reads on the element table
    // LireBrouillon lends it, so it builds no table of its own (null until ConstruireTables).
    struct SansTables {};
    COrvaneDoc(bool secondaire, SansTables);
    COrvaneDoc(const COrvaneDoc&) = delete;
    COrvaneDoc& operator=(const COrvaneDoc&) = delete;
    // Deletes the instance's temporary folder (unless it is kept), then the journal (whose end
    // marks the run as cleanly closed) and the owned objects.
    ~COrvaneDoc() override;

    // --- Life of a model ------------------------------------------------------------------------
    // Empties the model: tree, materials, detector lists, modified flag; model not ready.
    void DeleteContents();
    // The first, empty model: temporary folder emptied (marker kept), title = text 34831 and
    // the version, path "./<title>.ray" made absolute, analysis settings reset, a root
    // structure named text 32810 with the default materials. True.
    bool OnNewDocument();
    // Opens a model file: a path whose extension is not "ray" (any case) is refused with
    // message 34832. The file is read into a scratch document first: a file that cannot be
    // read, is damaged or truncated, or is of a newer format is reported and the current model
    // stays as it was (false). Otherwise the model is replaced (true). A file older than
    // VERSION_CONVERSION is converted (FichierModele.cpp); a refused conversion gives a new
    // empty model and false.
    bool OnOpenDocument(const std::string& chemin);
    // Reads a model file completely into this scratch document (constructed secondary), without
    // questions, its materials bound to the main document's element table; "" or the reason it
    // failed. The messages of the read are kept by silence (stopped on return). The main
    // document does not change.
    std::string LireBrouillon(const std::string& chemin, COrvaneDoc& principal,
                              SilenceMessages& silence);
    // Writes the model file (beside the target, renamed into place), then points the Geant4
    // project name and the sector file names at it. False, with a message, when it cannot be
    // written; the previous file is then untouched.
    bool OnSaveDocument(const std::string& chemin);
    // Save and Save As: writes the model to the path (OnSaveDocument), which then becomes the
    // model's own path and title. False, with a message, when it cannot be written.
    bool EnregistrerModele(const std::string& chemin);
    // A registered reader replaces the built-in one (tests of the path rules); its failure
    // gives a new empty model.
    static std::function<bool(COrvaneDoc& document, const std::string& chemin)>& LecteurModele();
    // Starts a new instance of the program with the arguments (the converted file); true when
    // it started. Tests replace it.
    static std::function<bool(const std::vector<std::string>& arguments)>& LanceurInstance();

    // A path ending in ".temp" is ignored; any other is made absolute and becomes the path.
    void SetPathName(const std::string& chemin);
    const std::string& GetPathName() const { return m_strPathName; }
    void SetTitle(const std::string& titre) { m_strTitre = titre; }
    const std::string& GetTitle() const { return m_strTitre; }
    // True once the model has a file of its own (opened, saved, or any path set after the new
    // model's); a new model's default path is not one, and Save goes through Save As for it.
    bool CheminChoisi() const { return m_bCheminChoisi; }
    bool IsModified() const { return m_bModifie; }
    void SetModifiedFlag(bool modifie = true) { m_bModifie = modifie; }

    // --- Model file (FichierModele.cpp) -----------------------------------------------------------
    // Writes (storing archive) the whole model in the current format, or reads (loading archive)
    // a file of any format into this document. Reading throws ArchiveErreur on damaged or short
    // data (the Monte Carlo block excepted); the caller discards the document then.
    void Serialize(CArchive& ar);
    // The same with another component standing as the root: writes one sub-tree as a complete
    // model file, or reads a model file's tree into that component; not interactive.
    // With seulsMateriauxUtilises, the stored material block holds the list's first material (the
    // void) and those the sub-tree uses, in list order.
    void SerialiserSousArbre(CArchive& ar, CComposant* sousArbre,
                             bool seulsMateriauxUtilises = false);
    void SerialiserMateriaux(CArchive& ar);
    void LireMateriauxV1(CArchive& ar);
    void LireMateriauxV2(CArchive& ar);
    void SerialiserDescription(CArchive& ar, int32_t version);
    void SerialiserParametres(CArchive& ar, int32_t version);
    // Reading never throws: a damaged block is reported in m_strErreurMonteCarlo and the
    // settings not yet read keep their values.
    void SerialiserMonteCarlo(CArchive& ar, int32_t version);

    // --- Tree numbering and counts ------------------------------------------------------------------
    // Pre-order number of the target below the node (the node is number compteur); -1 when not
    // below it. compteur is set to 0 by the caller.
    static int IndexDansArbre(const CComposant* noeud, const CComposant* cible, int& compteur);
    static CComposant* TrouverComposantParIndex(CComposant* noeud, int numero, int& compteur);
    // 1 + the counts of the children.
    static int CompterObjets(const CComposant* composant);
    // The selection while a model is ready, else null.
    void SetComposantSelectionne(CComposant* composant);

    // --- Positioning (DocumentPositionnement.cpp) -------------------------------------------------
    // Puts the component's world position on the target point of a pane of the kind (301, 302,
    // 303: the initial observed point with x, y or z at 0; 304: the observed point). A group
    // placed otherwise than in simple form gets a last translation first. False, nothing
    // changed, when the component or its placement cannot be inverted.
    bool PositionnerCamera(CComposant* composant, int typeVue);
    // Moves the selected component by the world vector (mm), with an undo entry; false, and no
    // entry, without a selection with a parent or when its placement cannot be inverted.
    bool DeplacerComposantSelectionne(double dx, double dy, double dz);
    // World box of what the views centre on for the component: its size (diagonal vector) and
    // centre. A detector stands for its nearest solid, a leaf for its parent. False when there
    // is no model.
    bool CentreComposant(CComposant* composant, CDPoint& taille, CDPoint& centre);
    // The mouse tools: 403 on or back to 400 (32800), 404 on or back to 400 (32801), stored.
    void OnOutilPointObserve();
    void OnOutilDeplacement();
    // Inverts the grid flag, stores it, marks the model modified.
    void OnGrille();
    // Mouse tool 400, grid off, the track display off and the imported tracks dropped.
    void OnReinitialiserAffichage();

    // --- Temporary folder, resets, tables -----------------------------------------------------------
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
    // Void (0), aluminium (1, 2.7 g/cm3) and silicon (2, 2.33 g/cm3).
    void InitialiserMateriauxDefaut();
    // The same three materials in any list, on that element table.
    static void RemplirMateriauxDefaut(CListeMateriaux& liste, CTableElements* table);
    // Empties the four detector lists and their selections.
    void ViderDetecteurs();

    void ConstruireTables();
    void InitialiserPalette();
    void LireParametresAffichage();

    // VDocumentMateriaux
    CTableElements* TableElementsMateriaux() override { return m_pTableElements.get(); }
    CListeMateriaux* ListeMateriauxModele() override { return m_pMateriaux.get(); }
    std::string DossierInstallationMateriaux() override;

    // Tracks of a Monte Carlo run (the recorder of thread 0 appends them under the list's lock).
    CListeTrajectoires* ListeTrajectoires() override { return &m_trajectoires; }
    // Main thread: the show-tracks setting on and every view redrawn with the hint.
    void MontrerTrajectoires(int indice) override;

    // The flux definition of a slot (0 to 3) and the input spectra; null when absent.
    CMCFluxDefinition* FluxDefinition(int i) const;
    CSpectresEnergies* Spectres() const;
    // The selection of the sector-analysis detector list; null when the list keeps none.
    std::vector<int32_t>* SelectionDetecteursRayTracing() const;

    // --- View state ----------------------------------------------------------------------------
    // The one view state the four panes read (view3d/CEtatVue.h). SynchroniserEtatVue copies the
    // model, the selection, the display settings and the path into it; the re-centring of the
    // frame moves its centres and zoom.
    CEtatVue& EtatVue() { return m_etatVue; }
    void SynchroniserEtatVue();

    // --- Members --------------------------------------------------------------------------------
    int32_t m_bConserverDossierTemporaire = 0;
    std::string m_strTitreDefaut;
    std::unique_ptr<CConfig> m_pConfig;
    // The process's measures and the register of its running computations, handed to the runs.
    std::unique_ptr<CSystemInfo> m_pSystemInfo;
    int32_t m_bModelePret = 0;
    CComposant* m_pRacine = nullptr;  // the root of the component tree (owned through m_racine)
    CComposant* m_pComposantSelectionne = nullptr;
    std::unique_ptr<CTableParticules> m_pTableParticules;
    std::unique_ptr<CTableElements> m_pTableElements;
    std::unique_ptr<CTableIons> m_pTableIons;
    std::unique_ptr<CListeMateriaux> m_pMateriaux;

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

    // Analysis settings and the objects they own (ObjetsAnalyse.h).
    ParametresRayTracing m_parametresRayTracing;
    // Input files of the ion-transport and proton-charging analyses (this session's choice).
    std::string m_fichierFluxIons, m_fichierFluenceProtons;
    int32_t m_nMethodeRayTracing = 200;
    // Deep octrees for the CAD solids of the sector runs; a failed box preparation turns it off
    // for the rest of the program's run.
    bool m_bRaffinementOctree = true;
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

    // Monte Carlo run settings kept in the model file (the Monte Carlo block).
    std::array<std::string, 2> m_strTextesMonteCarlo;
    double m_dDureeCalcul = 5.0;
    int32_t m_nNombreThreads = 1;
    int64_t m_nNombreLots = 20;
    int64_t m_nNombreHistoires = 2000;
    int32_t m_nModeArret = 1;
    int32_t m_nOptionInverse = 0;
    int32_t m_nTypeOptions = 2;
    std::array<double, 4> m_dValeursOptions{{100.0, 100.0, 100.0, 100.0}};
    CDPoint m_pointSource;
    std::array<bool, 6> m_drapeauxSource{{true, false, false, false, false, false}};
    std::array<double, 2> m_taillesSource{{0.1, 0.1}};
    std::array<int32_t, 2> m_entiersSource{{0, 0}};
    std::array<bool, 2> m_drapeauxSource2{{true, false}};
    Vecteur m_directionSource{0.0, 0.0, -1.0};
    double m_dValeurDirection = 0.0;
    CComposant* m_pComposantSource = nullptr;  // not owned
    std::array<bool, 5> m_drapeauxCalcul{{false, false, false, false, false}};
    bool m_bDrapeauCalcul = false;
    std::string m_strTexteCalcul;
    bool m_bAfficherTraces = false;
    CListeTrajectoires m_trajectoires;  // Monte Carlo tracks drawn by the views
    // Why the last Monte Carlo block read stopped early; empty when it was read whole.
    std::string m_strErreurMonteCarlo;

    uint8_t m_bUnSeulMateriau = 0;
    int32_t m_nMateriauAffiche = -1;
    int32_t m_bMatriceVueValide = 1;
    uint16_t m_bPlanCoupe = 0;
    // Clipping plane a x + b y + c z + d (the views keep where it is not negative), its outline.
    double m_dPlanCoupe[4] = {0, 0, -1, 0};
    bool m_bPlanCoupeVu = false;
    std::string m_strDerniereRecherche;  // the search dialog's last text
    std::unique_ptr<CAction> m_pAction;
    std::unique_ptr<CListPointControle> m_pPointsControle;
    int32_t m_nModeOutil =
        0;  // point-tool mode: 0 none, 1-4 creation, 5-9 construction, 10-13 transformation
    // The picked point of the point tools: a click on a control item sets it with its flag, and
    // the views move their rotation centre there when they see the flag (and clear it).
    CDPoint m_pointPique;
    bool m_bNouveauPointPique = false;
    bool m_bSecondeVue = false;  // cleared by every new picked point
    // The working frame: on/off and two rotations (axis, angle in degrees) whose composition
    // takes the model's X and Y axes onto the first and second working axes.
    bool m_bRepereTravail = false;
    std::array<CDPoint, 2> m_axesRepere{{CDPoint(0, 0, 1), CDPoint(0, 0, 1)}};
    std::array<double, 2> m_anglesRepere{{0.0, 0.0}};
    // The picked point stored with its flag set and the second view flag cleared.
    void DefinirPointPique(const CDPoint& p) {
        m_pointPique = p;
        m_bNouveauPointPique = true;
        m_bSecondeVue = false;
    }
    std::unique_ptr<CComposant> m_pApercu;
    uint8_t m_bApercu = 0;
    // The shield being designed by the shielding dialogs (a box, or an element of plates), drawn
    // in its parent's frame while m_bBlindage is set; it stays after the dialog closes.
    std::unique_ptr<CComposant> m_pBlindage;
    uint8_t m_bBlindage = 0;
    // The point tools' copy flag (command 6515): the transformation bar copies before it moves.
    uint8_t m_bCopie = 0;
    uint8_t m_bConversionAnnulee = 0;
    int32_t m_nMateriauMonde = 0;
    std::vector<uint32_t> m_echelleCouleurs;
    uint8_t m_bFondSphere = 1;
    uint8_t m_bSurbrillance = 0;
    std::string m_strCheminGRAS;
    uint8_t m_bDocumentSecondaire = 0;
    uint8_t m_bInteractif = 1;
    const CComposant* m_pMateriauxUtilisesPar =
        nullptr;                                  // set while a sub-tree stores its own materials
    CAffichageRadioProtection m_radioProtection;  // display lists of the radiation-protection study

private:
    // A detector list of a reset: created (and emptied once) when missing, given the root.
    void PreparerDetecteurs(std::unique_ptr<VDetecteurs>& liste);
    CheminsModele Chemins() const;

    // Model file (FichierModele.cpp).
    void SerialiserAvecRacine(CArchive& ar, CComposant* racine);
    void Ecrire(CArchive& ar, CComposant* racine);
    void Lire(CArchive& ar, CComposant* racine);
    void LireArbre(CArchive& ar, int32_t version, CComposant* racine);
    // The three layouts of the material block: 1 float density, 2 double density, 3 with the
    // composition.
    void LireBlocMateriaux(CArchive& ar, int forme);
    // The conversion of an old file: saved beside it as "<stem>_V3.ray", then a new instance
    // opens it and this one ends normally.
    void ConvertirFichier();
    // Material numbers of the file that the block did not keep, and the number their components
    // take instead (applied to the tree once it is read).
    void RenumeroterApresLecture(CComposant* racine);
    // Reads a file completely into this (scratch) document; "" or the reason it failed.
    std::string LireFichierComplet(const std::string& chemin);
    // Empties the temporary folder, marks the display for rebuilding, etc. (new and open).
    void PreparerRemplacement();

    // A fresh root (the previous tree is freed).
    void NouvelleRacine(int32_t type);

    std::unique_ptr<CComposant> m_racine;
    CEtatVue m_etatVue;
    bool m_bCheminChoisi = false;
    std::string m_strPathName;
    std::string m_strTitre;
    bool m_bModifie = false;
    bool m_bMessagesMateriaux = true;  // the material block may show its messages
    bool m_bValidation = false;        // a scratch read: no question, no conversion
    std::string m_strErreurLecture;    // why the last read stopped before the tree (newer format)
    std::string m_strTitreConversion;  // the title of the file being converted
    std::map<int32_t, int32_t> m_renumerotation;
    CNettoyageDossiers m_nettoyage;
    // Where the component tree of the last read began and ended in its archive (current format).
    size_t m_debutArbre = 0, m_finArbre = 0;
    bool m_bArbreLu = false;
    // The open's scratch document whose checked tree the real read takes over: the tree's bytes
    // are skipped, so it is neither meshed nor reconciled a second time.
    COrvaneDoc* m_pArbreVerifie = nullptr;
    bool m_bArbreAdopte = false;
    // Takes the checked tree (with its meshes), materials and source component of the scratch
    // document after a read that skipped the tree.
    void AdopterArbreVerifie(COrvaneDoc& essai);
};
