// One GRAS run: geometry, physics, primary source (forward General Particle Source, or adjoint
// and external sources), analysis modules, histogram output, run and verbosity commands.
// Numbers are kept as typed texts, each with an index into a unit table; choices are indexes
// into keyword tables. EcrireMacro turns the project into a GRAS macro file.
#pragma once

#include <string>
#include <vector>

#include "exchange/gdml/CGdmlExport.h"
#include "foundation/CFichAsc.h"
#include "mc_base/FluxEnergie.h"

class COrvaneDoc;
class CComposant;
class CListeMateriaux;

struct CVolumeAnalyseGRAS {
    int m_Index = -1;
    std::string m_Nom;
    std::string m_Parametre;
    bool m_NomSaisi = false;
};

struct CInterfaceAnalyseGRAS {
    CVolumeAnalyseGRAS m_Premier;
    CVolumeAnalyseGRAS m_Second;
};

struct CAnalyseGRAS {
    std::vector<CVolumeAnalyseGRAS> m_Volumes;
    std::vector<CInterfaceAnalyseGRAS> m_Interfaces;
    std::string m_Nom;
    int m_Type = 0;  // 0 dose, 1 fluence, 2 niel, 3 LET, 4 mesh
    int m_Unite = 0;
    bool m_DeclencheurVisu = false, m_ReserverHistos = false, m_ReserverTuples = false;
    std::string m_Verbose = "0";
    bool m_HistoParNom = false;
    std::string m_HistoBins, m_HistoMin, m_HistoMax;
    int m_UniteHisto = 0;
    int m_HistoEchelle = 0;
    bool m_NegligerPrimaires = false, m_CorrectionSurface = false;
    std::vector<int> m_Particules;
    bool m_ComptageToutesParticules = false;
    bool m_ComptageDeuxSens = false;
    bool m_CorrectionParcours = false;
    int m_JeuCourbes = 0;
};

struct CSpectrePrimaireGRAS {
    int m_Forme = 2;  // 2 power law, otherwise exponential
    int m_Particule = 3;
    std::string m_Coefficient = "1.";
    int m_UniteFluence = 1;
    std::string m_Emin = "1.", m_Emax = "10.";
    int m_UniteEnergie = 2;
    std::string m_Parametre = "1.";
};

class CProjetGRAS {
public:
    CProjetGRAS();

    // --- Identity, model and geometry ---
    COrvaneDoc* m_pDoc = nullptr;
    // The model when no document is set (headless callers and tests).
    CComposant* m_pRacine = nullptr;
    CListeMateriaux* m_pMateriaux = nullptr;
    int m_MateriauMonde = 0;
    CFichAsc m_FichierMacro;
    std::vector<CComposant*> m_Composants;
    std::vector<std::string> m_NomsVolumes;
    std::string m_Repertoire;
    std::string m_NomProjet;
    int m_TypeSimulation = 1;
    int m_TypeGeometrie = 0;
    std::string m_FichierGDML;
    bool m_ExporterGDML = true;
    bool m_ListeNomsVolumes = false;
    std::string m_SetupGDML = "Default";
    std::string m_VersionGDML;
    std::string m_SchemaGDML = CGdmlExport::kSchemaDefaut;
    std::string m_TexteGeometrie;

    // --- Physics ---
    int m_ListePhysique = 0;
    std::vector<int> m_PhysiqueEM, m_PhysiqueElastique, m_PhysiqueInelastique, m_PhysiqueIons,
        m_PhysiqueAutres;
    bool m_CoupureUnique = false;
    std::string m_CoupureGamma = "0.1";
    int m_UniteCoupureGamma = 4;
    std::string m_CoupureElectron = "0.1";
    int m_UniteCoupureElectron = 4;
    std::string m_CoupurePositron = "0.1";
    int m_UniteCoupurePositron = 4;
    bool m_MscStepLimit = false;
    std::string m_EnergieMinCoupures = "10";
    int m_UniteEnergieMinCoupures = 1;
    std::string m_PasMax = "0.01";
    int m_UnitePasMax = 4;
    std::string m_EminAdjoint = "10";
    int m_UniteEminAdjoint = 1;
    std::string m_EmaxAdjoint = "100";
    int m_UniteEmaxAdjoint = 2;
    bool m_AdjIonisation = true, m_AdjIonisationProton = true, m_AdjFluctuations = true,
         m_AdjBremsstrahlung = true, m_AdjDiffusionMultiple = true, m_AdjCompton = true,
         m_AdjEffetPhotoelectrique = true;
    std::string m_TextePhysique;

    // --- Forward source ---
    std::string m_PositionX = "0.", m_PositionY = "0.", m_PositionZ = "0.";
    int m_UnitePosition = 4;
    int m_TypeSource = 0;
    int m_FormeSource = 0;
    int m_UniteForme = 4;
    std::string m_Dimension1 = "0.", m_Dimension2 = "0.", m_Dimension3 = "0.";
    int m_IndexVolumeConfinement = -1;
    std::string m_NomVolumeConfinement;
    std::string m_DirectionX = "0.", m_DirectionY = "0.", m_DirectionZ = "-1.";
    bool m_DistributionAngulaire = false;
    int m_TypeAngulaire = 0;
    std::string m_Rot1X = "1.", m_Rot1Y = "0.", m_Rot1Z = "0.";
    std::string m_Rot2X = "0.", m_Rot2Y = "1.", m_Rot2Z = "0.";
    std::string m_ThetaMin = "0.", m_ThetaMax = "180.", m_PhiMin = "0.", m_PhiMax = "360.";
    int m_UniteAngles = 0;
    std::string m_FocusX = "0.", m_FocusY = "0.", m_FocusZ = "0.";
    int m_UniteFocus = 4;
    std::string m_SigmaR = "0.";
    int m_UniteSigmaR = 0;
    std::string m_SigmaY = "0.";
    int m_UniteSigmaY = 0;
    int m_Particule = 3;
    std::string m_IonZ = "1", m_IonA = "1";
    bool m_SpectreAnalytique = true;
    int m_TypeSpectre = 0;
    std::string m_Normalisation = "1.";
    std::string m_Energie1 = "0.";
    int m_UniteEnergie1 = 1;
    std::string m_Energie2 = "0.";
    int m_UniteEnergie2 = 1;
    std::string m_ParametreSpectre = "0.";
    int m_UniteParametreSpectre = 1;
    std::string m_FichierSpectre;
    int m_InterpolationSpectre = 0;
    CSpectreEnergie m_Spectre;

    // --- Adjoint sources ---
    int m_TypeSourceAdjointe = 0;
    int m_TypeSourceExterne = 0;
    std::string m_CentreAdjX = "0.", m_CentreAdjY = "0.", m_CentreAdjZ = "0.";
    std::string m_RayonAdj = "0.1";
    int m_UniteAdj = 4;
    int m_IndexVolumeAdj = -1;
    std::string m_NomVolumeAdj;
    std::string m_EminSourceAdj = "1";
    int m_UniteEminSourceAdj = 1;
    std::string m_EmaxSourceAdj = "10";
    int m_UniteEmaxSourceAdj = 2;
    std::string m_CentreExtX = "0.", m_CentreExtY = "0.", m_CentreExtZ = "0.";
    std::string m_RayonExt = "0.";
    int m_UniteExt = 4;
    int m_IndexVolumeExt = -1;
    std::string m_NomVolumeExt;
    std::string m_EmaxSourceExt = "100";
    int m_UniteEmaxSourceExt = 2;
    std::vector<CSpectrePrimaireGRAS> m_SpectresPrimaires;

    // --- Analyses, histograms and run ---
    std::vector<CAnalyseGRAS> m_Analyses;
    std::string m_FichierHistogrammes;
    int m_TypeFichierAIDA = -1;
    std::string m_NombreEvenements = "1", m_MacroEvenement, m_NombreSelection;
    int m_DessinEvenements = -1;
    int m_DessinTraces = -1;
    bool m_VerboseControleActif = false;
    std::string m_VerboseControle = "0";
    bool m_VerboseEvenementActif = false;
    std::string m_VerboseEvenement = "0";
    bool m_VerboseRunActif = false;
    std::string m_VerboseRun = "0";
    bool m_VerboseTrackingActif = false;
    std::string m_VerboseTracking = "0";
    bool m_VerboseGeometrieActif = false;
    std::string m_VerboseGeometrie = "0";
    bool m_DescriptionGeometrieActif = false;
    std::string m_DescriptionGeometrie = "0";
    bool m_VerbosePhysiqueActif = false;
    std::string m_VerbosePhysique = "0";
    bool m_DescriptionPhysique = false;
    bool m_VerboseHistogrammesActif = false;
    std::string m_VerboseHistogrammes = "0";
    bool m_VerboseGestionAnalysesActif = false;
    std::string m_VerboseGestionAnalyses = "0";
    bool m_VerboseAnalysesActif = false;
    std::string m_VerboseAnalyses = "0";
    bool m_DescriptionAnalysesActif = false;
    std::string m_DescriptionAnalyses = "0";
    bool m_VerboseVisualisationActif = false;
    std::string m_VerboseVisualisation = "0";
    bool m_DescriptionVisualisationActif = false;
    std::string m_DescriptionVisualisation = "0";
    bool m_ListerVolumesLogiques = false;
    std::string m_TexteRun;

    // Header date and time ("%Y/%m/%d", "%Hh%M"); empty: the local clock (tests fix them).
    std::string m_DateImposee, m_HeureImposee;

    // --- Keyword and unit tables: the empty text outside each table ---
    static std::string NomParticule(int i);
    static std::string UniteLongueur(int i);
    static std::string UniteEnergie(int i);
    static std::string UniteAngle(int i);
    static std::string UniteDose(int i);
    static std::string UniteFluence(int i);
    static std::string UniteLET(int i);
    static std::string UniteNiel(int i);
    static std::string NomInterpolation(int i);
    static std::string NomJeuCourbesNiel(int i);
    static std::string NomTypeFichierAIDA(int i);
    static std::string NomDessinEvenements(int i);
    static std::string NomDessinTraces(int i);
    static std::string NomListePhysique(int i);
    static std::string NomPhysiqueEM(int i);
    static std::string NomPhysiqueElastique(int i);
    static std::string NomPhysiqueInelastique(int i);
    static std::string NomPhysiqueIons(int i);
    static std::string NomPhysiqueAutres(int i);
    static std::string NomTypeGeometrie(int i);

    // Reads m_FichierSpectre into m_Spectre (format 300 or 301).
    bool LireSpectre(int format, int uniteEnergie, int uniteFlux);
    // Volume names of the GDML file (indented <volume name=...> elements).
    bool LireNomsVolumesGDML();
    // Appends the element nodes that can hold a volume (depth first, parent before children).
    void CollecterVolumes(CComposant* c);

    // The macro "<folder>/<name>.g4mac"; false with a message when it was not written.
    bool EcrireMacro();
    std::string CheminMacro() const;
    // Where the GDML file is: a relative name is taken in the project folder, where the macro
    // is and where GRAS runs.
    std::string CheminFichierGDML() const;
    // Radius in mm of the sphere about the origin that holds the sources the macro places by
    // coordinates (the forward source with its shape, the spherical adjoint and external
    // sources); 0 when none is placed so.
    double RayonSources() const;

    // A free block over this many characters is refused.
    static constexpr size_t kTailleMaxBloc = 102400;
    // Checks of what is typed: one word (no blank, "#" or control character); one decimal
    // number; a path that fits on one line of a command.
    static bool MotValide(const std::string& mot);
    static bool NombreValide(const std::string& texte);
    static bool CheminValide(const std::string& chemin);

    CComposant* Racine() const;
    CListeMateriaux* Materiaux() const;
    std::string DossierGRAS() const;

private:
    // The six parts, appended to the text of the macro (LF line ends); false with erreur_ set.
    bool EcrireEnTete(std::string& s);
    bool EcrireGeometrie(std::string& s);
    bool EcrirePhysique(std::string& s);
    bool EcrireSources(std::string& s);
    bool EcrireFormeSource(std::string& s);
    bool EcrireDistributionAngulaire(std::string& s);
    bool EcrireSpectreEnergie(std::string& s);
    bool EcrireAnalyses(std::string& s);
    bool EcrireLancement(std::string& s);
    void EcrireBloc(std::string& s, const std::string& bloc);
    // One command: the words joined by blanks; a word that would break the line is refused.
    void Ligne(std::string& s, const std::string& commande, std::vector<std::string> mots);
    std::string Chemin(const std::string& chemin);
    std::string NomVolumeSource(int index, const std::string& saisi);
    std::string NomVolumeAnalyse(const CVolumeAnalyseGRAS& v);
    std::string NomComposant(int index);
    bool Refuser(const std::string& texte);

    std::string erreur_;
    std::string scoringMaillage_;  // commented scoring lines of the mesh modules, this file only
    class CGdmlExport* gdml_ = nullptr;
};
