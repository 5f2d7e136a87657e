#pragma once
// Generator of a Geant4 application project for the current model: one object per export,
// filled with every setting of the export, whose driver EcrireProjet writes the project's files
// in the order of the project layout (main program, run manager, physics, materials, detector
// construction, messenger, user actions, field, scoring, visualisation, macros, GNUmakefile and
// the line-ending script). The fixed text of the generated sources is kept in the template files
// of geant4_export/templates/ (ModelesGeant4.h); each generated file has a writer that fills its
// template with the model's values, or EcrireFixe for a file of fixed text. All share one frame
// (open through a temporary, banner, body, rename into place).
//
// Texts are UTF-8. Lengths are millimetres, energies MeV, angles degrees. The generator owns
// nothing it points to: the model, the materials, the element table, the spectrum and the three
// histogram settings belong to the document and to the export dialog.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/CMatrice.h"
#include "geant4_export/CG4SensitiveDetector.h"

class CComposant;
class CListeMateriaux;
class CMaillage;
class CSpectreEnergie;
class CTableElements;

class CGeant4 {
public:
    CGeant4();
    virtual ~CGeant4();
    CGeant4(const CGeant4&) = delete;
    CGeant4& operator=(const CGeant4&) = delete;

    // --- Settings and working members -------------------------------------------------------
    std::string nomProjet;
    CComposant* racine = nullptr;           // dim1: bounding radius of the model
    CComposant* solidePrincipal = nullptr;  // main solid of the element being written
    int32_t compteurSolides = 0;
    std::string dossierModele;
    std::string dossierProjet;
    std::string nomClasse;
    std::string cheminBase;
    std::string cheminSource;
    std::string cheminEntete;
    std::vector<std::string> fichiersGeneres;
    std::string nomClasseCourante;
    bool utilisationGDML = false;
    double rayonMonde = 0;
    std::string nomParticule;
    int32_t codeParticule = 0;
    std::string nomIon;
    double nombreMasseIon = 0;
    double numeroAtomiqueIon = 0;
    int32_t masseReferenceIon = 0;
    double masseIon = 0;  // GeV
    int32_t nombreTirs = 0;
    std::string scenario;
    CComposant* volumeSensible = nullptr;
    int32_t typeDetecteur = 600;
    std::string nomDetecteur;
    std::string nomVolumeSensible;
    double centreSource[3] = {0, 0, 0};
    int32_t typeEnergie = 110;
    double energieIncidente = 0;
    CSpectreEnergie* spectre = nullptr;
    std::string typePosition;
    std::string formePosition;
    double demiLongueurX = 0, demiLongueurY = 0, demiLongueurZ = 0;
    double rayon = 0, rayonInterne = 0, rayonExterne = 0;
    double alpha = 0, theta = 0, phi = 0;
    int32_t typeDirection = 300;
    int32_t typeDistributionAngulaire = 0;
    std::string typeAngulaire = "iso";
    double directionTir[3] = {0, 0, 0};
    double angleThetaMin = 0, angleThetaMax = 0, anglePhiMin = 0, anglePhiMax = 0;
    int32_t materiauMonde = 0;
    CTableElements* tableElements = nullptr;
    CListeMateriaux* listeMateriaux = nullptr;
    std::vector<std::string> nomsMateriaux;
    std::vector<int32_t> numerosMateriaux;
    std::string materiauCourant;
    int32_t compteurRotations = 0;
    double translationCourante[3] = {0, 0, 0};
    CMatrice matriceIdentite, matricePlacement, rotationXPlus90, rotationXMoins90, rotationYPlus90,
        rotationYMoins90;
    bool faireHistogramme = false;
    bool lineaire = true;
    bool parPas = true;
    CG4Dose* dose = nullptr;
    CG4LETSpectrum* spectreLET = nullptr;
    CG4Interactions* interactions = nullptr;
    std::string nomParticuleHisto;
    int32_t nbGroupesLin = 0;
    double pasLin = 0, emaxLin = 0, eminLin = 0;
    int32_t nbGroupesLog = 0;
    double pasLog = 0, emaxLog = 0, eminLog = 0;
    bool modeSEE = false;
    double nombreElectronsCritique = 0;
    std::vector<CComposant*> volumesSensiblesSEE;
    std::vector<std::string> nomsVolumesSEE, nomsReelsVolumesSEE;
    std::string fichierListeSpectres;
    int32_t nombreFichiersSpectres = 0;
    CMatrice* matriceSEE = nullptr;
    double facteurSurface = 0;

    // Setup name written into the GDML file by the GDML writer ("Default" unless its options
    // change it); the GDML variant of the detector construction selects that setup.
    std::string nomSetupGDML = "Default";

    // Progress: called after each file with (files done, files of the run). Stop: tested between
    // files; once set, the files left are not written and are listed as such.
    std::function<void(int, int)> progression;
    const std::atomic<bool>* arret = nullptr;

    // --- Driver -------------------------------------------------------------------------------
    // Writes the project into dossierProjet (and its include and src folders, made by the
    // caller). Nothing is written for a model without extent. A model the generated code cannot
    // represent (non-finite values, unknown world material, a CAD solid without a readable mesh)
    // is refused with a message before any file is written. Answers the files not written.
    std::vector<std::string> EcrireProjet();

    // The project name as the file names of the main program and macros and the make target:
    // a safe file name without blanks ("" for an empty name).
    std::string NomFichierProjet() const;

    // Checks the model before anything is written; false with the message to show.
    bool VerifierModele(std::string& message);

    // The disclaimer lines of every banner (without their comment prefix).
    static const char* const kAvertissement[5];

    // The Geant4 release the generated project is written for (shown by the export dialog and
    // its final message), and the oldest release number (G4VERSION_NUMBER) its main program
    // accepts: units, physics constructors and the GDML reader are those of the 11 series.
    static const char* const kVersionGeant4;
    static constexpr int kVersionGeant4Minimale = 1100;

    // The CMake build description of a project whose main program is <nom>.cc and whose
    // macros are <nom>Track.mac and <nom>Visu.mac: find_package(Geant4), the sources of src/,
    // the macros (and with gdml the geometry file <nom>.gdml) copied to the build folder, where
    // the program reads them. The target is the name with every character
    // CMake does not take in a target name replaced by "_"; file names outside that set are
    // quoted.
    static std::string TexteCMakeLists(const std::string& nom, bool gdml = false);

    // The spectrum points the macros write: those of the first kPointsSpectreMax points of the
    // table with a finite energy and a finite, non-negative flux. ecartes (when given) receives
    // the number of points left out (negative or non-finite values, beyond the cap).
    static constexpr int kPointsSpectreMax = 1024;
    std::vector<std::pair<double, double>> PointsSpectre(int* ecartes = nullptr) const;
    // The "/gps/ang/type" keyword of the angular distribution code (303 "cos", otherwise "iso").
    std::string MotDistributionAngulaire() const;
    // The particle names the macros accept (those of the export dialog).
    static bool EstParticuleConnue(const std::string& nom);

    // --- Banners -------------------------------------------------------------------------------
    void EcrireBandeauCC(std::string& s);
    void EcrireBandeauHH(std::string& s);

    // --- Writers (full path of the file) -----------------------------------------------------
    // A file of fixed text: the template of the current class, its header or source by the
    // file's extension.
    void EcrireFixe(std::string chemin);
    void EcrireMain(std::string chemin);
    void EcrireParticlesCC(std::string chemin);
    void EcrireMaterialDefinitionHH(std::string chemin);
    void EcrireMaterialDefinitionCC(std::string chemin);
    void EcrireDetectorConstructionCC(std::string chemin);
    void EcrireDetectorConstructionHH(std::string chemin);
    void EcrirePhysicsListCC(std::string chemin);
    void EcrirePhysicsListMessengerCC(std::string chemin);
    void EcrireGeneralPhysicsHH(std::string chemin);
    void EcrireGeneralPhysicsCC(std::string chemin);
    void EcrireEMPhysicsHH(std::string chemin);
    void EcrireEMPhysicsCC(std::string chemin);
    void EcrireLowEnergyEMPhysicsHH(std::string chemin);
    void EcrireLowEnergyEMPhysicsCC(std::string chemin);
    void EcrireHadronEMPhysicsHH(std::string chemin);
    void EcrireHadronEMPhysicsCC(std::string chemin);
    void EcrireHadronInelasticPhysicsHH(std::string chemin);
    void EcrireHadronInelasticPhysicsCC(std::string chemin);
    void EcrireMuonPhysicsHH(std::string chemin);
    void EcrireMuonPhysicsCC(std::string chemin);
    void EcrireIonPhysicsHH(std::string chemin);
    void EcrireIonPhysicsCC(std::string chemin);
    void EcrireRunActionCC(std::string chemin);
    void EcrirePrimaryGeneratorActionGunHH(std::string chemin);
    void EcrirePrimaryGeneratorActionGunCC(std::string chemin);
    void EcrirePrimaryGeneratorActionHH(std::string chemin);
    void EcrirePrimaryGeneratorActionCC(std::string chemin);
    void EcrireEventActionCC(std::string chemin);
    void EcrireSteppingActionCC(std::string chemin);
    void EcrireHistogramHH(std::string chemin);
    void EcrireHistogramCC(std::string chemin);
    void EcrireTrackerSDHH(std::string chemin);
    void EcrireTrackerSDCC(std::string chemin);
    void EcrireLETSpectrumHH(std::string chemin);
    void EcrireLETSpectrumCC(std::string chemin);
    void EcrireInteractionsHH(std::string chemin);
    void EcrireInteractionsCC(std::string chemin);
    void EcrireTrackMac(std::string chemin);
    void EcrireVisuMac(std::string chemin);
    void EcrireGNUmakefile(std::string chemin);
    void EcrireGNUmakefileGDML(std::string chemin);
    void EcrireCMakeLists(std::string chemin);
    void EcrireDosUnixConversion(std::string chemin);

    // --- Detector construction and solids (appending to the text of DetectorConstruction.cc) --
    void EcrireGeometrieExplicite(std::string& s);
    void ParcourirGroupes(CComposant* c, const CMatrice& n, std::string& s);
    void EcrireElement(CComposant* e, const CMatrice& n, std::string& s);
    // One solid of the element as a placed volume, the element's voids cut from it.
    void EcrireSolideElement(CComposant* e, CComposant* principal, bool plusieurs,
                             const CMatrice& n, std::string& s);
    void EcrireDetecteurSensible(const std::string& volume, std::string& s);
    void EcrireAttributsVisualisation(const std::string& volume, std::string& s);
    CMatrice AjusterAxe(const CComposant* c, CMatrice n) const;
    void EcrireBoite(CComposant* c, std::string& s, const std::string& n);
    void EcrireBoiteInterne(CComposant* c, std::string& s, const std::string& n,
                            const std::string& sub);
    void EcrirePlan(CComposant* c, std::string& s, const std::string& n);
    void EcrireCylindre(CComposant* c, std::string& s, const std::string& n);
    void EcrireCone(CComposant* c, std::string& s, const std::string& n);
    void EcrireSphere(CComposant* c, std::string& s, const std::string& n);
    void EcrirePortionCylindre(CComposant* c, std::string& s, const std::string& n);
    void EcrirePrisme(CComposant* c, std::string& s, const std::string& n);
    void EcrireSolideCAO(CComposant* c, std::string& s, const std::string& n);
    // Hole writers: false (nothing written) for a child that cannot be a hole of its element.
    bool EcrireTrou(CComposant* trou, CComposant* principal, std::string& s, int k,
                    const std::string& n, const std::string& sub);

    // Kinds that have a hole writer (void primitives).
    static bool EstTypeTrou(int32_t type);

private:
    // The frame of every writer: the body built by corps, written through a temporary and
    // renamed into place (CR-LF line ends unless lf). A file that cannot be written is reported
    // (message 34005 and the path) and listed in nonEcrits_.
    // True when the file was written.
    bool EcrireFichier(const std::string& chemin, bool lf,
                       const std::function<void(std::string&)>& corps);
    void EcrireEnteteSeule(const std::string& chemin);
    // A header (banner, guard, body, closing line) or a source (banner, body) in the frame.
    // True when the file was written.
    bool EcrireEnteteAvec(const std::string& chemin,
                          const std::function<void(std::string&)>& corps);
    bool EcrireSourceAvec(const std::string& chemin,
                          const std::function<void(std::string&)>& corps);
    void EcrireSourceSeule(const std::string& chemin);
    void EcrireBandeau(std::string& s, const char* extension, const char* genre);
    std::string LigneCreation(const char* prefixe) const;
    void EcrireRangee(const std::string& classe, void (CGeant4::*hh)(std::string),
                      void (CGeant4::*cc)(std::string), bool sourceAvant);
    void Appeler(const std::string& chemin, void (CGeant4::*ecrivain)(std::string));
    void EcrireFinEntete(std::string& s);
    void EnteteMakefile(std::string& s) const;
    void CorpsMakefile(std::string& s, bool gdml) const;
    void EcrireDebutEntete(std::string& s);
    // Banner and opening lines of a macro; apresC follows "((C)" on the creation line.
    void EcrireBandeauMacro(std::string& s, const char* titre, const char* apresC);

    // The template conditions of the export's switches: "SEE", "Histo" and "GDML" when set.
    std::vector<std::string> ConditionsModele() const;
    // A sensitive detector class (TrackerSD, LETSpectrum, Interactions), its header or source.
    void EcrireDetecteur(const std::string& chemin, const std::string& classe,
                         const std::string& collection, bool entete);

    // The opening of a result writer of the generated Histogram: the file opened (false when it
    // cannot be), the title, the project (after a "#" line unless sansDiese), file name, creation
    // line, particle; without its last line end.
    std::string OuvertureResultat(const char* fonction, const char* fichier, const char* titre,
                                  bool sansDiese, const char* libelleParticule) const;

    std::string BranchesDetection() const;

    void EcrireEnteteSolide(CComposant* c, std::string& s);
    void EcrirePrismeSommets(CComposant* c, std::string& s, const std::string& n, bool creux);
    // Mesh of a CAD solid: in memory, else from its cache file; null when neither holds one.
    const CMaillage* MaillageCAO(CComposant* c, CMaillage& lu) const;
    void DefinirRotationsAxes();
    void AjouterAvertissement(const std::string& texte);

    std::vector<std::string> nonEcrits_;
    std::vector<std::string> laissesDeCote_;  // model names of elements and children left out
    std::vector<std::string> degeneres_;      // solids written as they are though degenerate
    bool simulation_ = false;                 // list the files instead of writing them
    int fait_ = 0, total_ = 0;

public:
    // Date of the banners; the current local time when not set (tests fix it).
    bool dateImposee = false;
    int anneeImposee = 0, moisImpose = 0, jourImpose = 0;
};
