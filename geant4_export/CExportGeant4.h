#pragma once
// The Geant4 export of the current model: the settings the export dialog shows and keeps in the
// settings store, the rules the dialog applies (particles, ions, scenarios, project name,
// number of events), and the export run of its OK step. The run checks everything first (a
// failure gives one message and creates nothing), then sizes the world, lists the materials,
// creates the project folders, writes the GDML file when asked and the whole project, and gives
// one result. The ion-transport analysis and the validation bench run the same step without a
// window.
//
// Lengths are millimetres, energies MeV, ion masses GeV.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CMatrice.h"
#include "geant4_export/CG4SensitiveDetector.h"

class CComposant;
class CListeMateriaux;
class CSpectreEnergie;
class CTableElements;

// A stable isotope offered by the ion list.
struct IonGeant4 {
    std::string symbole;
    double nombreMasse = 0;
    double numeroAtomique = 0;
    int32_t masseReference = 0;
    double masseAtomique = 0;  // u
    // "He - 3"
    std::string Libelle() const;
};

class CExportGeant4 {
public:
    CExportGeant4();
    ~CExportGeant4();
    CExportGeant4(const CExportGeant4&) = delete;
    CExportGeant4& operator=(const CExportGeant4&) = delete;

    // --- Settings (kept in the settings store) -----------------------------------------------
    std::string nomProjet;
    int32_t codeParticule = 2212;  // 11, 2112, 22, 2212 or 1000000000 (ion)
    int32_t indexIon = 0;          // entry of the ion list
    int32_t nombreTirs = 50;
    int32_t typeScenario = 102;            // 100 to 108
    int32_t optionsAutres[3] = {1, 1, 1};  // entries of the three composition boxes of 108
    int32_t typeDetecteur = 600;           // 600 dose, 601 LET spectrum, 602 nuclear interactions
    bool faireHistogramme = false;
    bool utilisationGDML = false;
    // Source
    double centreSource[3] = {0, 0, 0};
    int32_t typeEnergie = 110;  // 110 one energy, 111 spectrum
    double energieIncidente = 1.0;
    std::string typePosition = "Point";
    std::string formePosition = "Circle";
    double demiLongueurX = 10, demiLongueurY = 10, demiLongueurZ = 10;
    double rayon = 10, rayonInterne = 0, rayonExterne = 10;
    double alpha = 0, theta = 0, phi = 0;
    int32_t typeDirection = 300;
    int32_t typeDistributionAngulaire = 302;
    double directionTir[3] = {0, 0, 1};
    double angleThetaMin = 0, angleThetaMax = 180, anglePhiMin = 0, anglePhiMax = 360;
    std::string fichierFlux;
    int32_t formatFlux = 300, uniteEnergieFlux = 2, uniteFlux = 8;
    // Histograms, one settings object per scoring kind.
    CG4Dose dose;
    CG4LETSpectrum spectreLET;
    CG4Interactions interactions;

    // --- Set by the caller -----------------------------------------------------------------------
    std::string cheminModele;  // the model file ("" for a model never saved)
    CComposant* racine = nullptr;
    CComposant* volumeSensible = nullptr;
    CListeMateriaux* listeMateriaux = nullptr;
    CTableElements* tableElements = nullptr;
    int32_t materiauMonde = 0;
    std::unique_ptr<CSpectreEnergie> spectre;  // read by the source settings
    // The SEE rate mode of the ion-transport analysis.
    bool modeSEE = false;
    double rayonMondeSEE = -1;
    double nombreElectronsCritique = 0;
    std::vector<CComposant*> volumesSensiblesSEE;
    std::string fichierListeSpectres;
    int32_t nombreFichiersSpectres = 0;
    CMatrice* matriceSEE = nullptr;
    double facteurSurface = 0;
    // GDML writer options.
    std::string nomSetupGDML = "Default";
    std::string emplacementSchemaGDML;
    bool optionMateriauGDML = false, optionTesselatedGDML = false, optionVisibleGDML = false,
         optionNommageGDML = true;
    // Progress of the run (files done, files of the run) and its stop, tested between files.
    std::function<void(int, int)> progression;
    const std::atomic<bool>* arret = nullptr;

    // --- Rules ------------------------------------------------------------------------------------
    // The particles of the dialog, in list order: PDG code and Geant4 name.
    static const int32_t kCodesParticules[5];
    static const char* const kNomsParticules[5];
    static int IndexParticule(int32_t code);  // -1 for an unknown code
    std::string NomParticule() const;         // "" for an unknown code
    // The stable isotopes of the element table, by atomic number then mass number.
    static std::vector<IonGeant4> Ions(const CTableElements& table);
    // The scenario name of a code (100 to 107), or composed from the three boxes (108).
    static std::string NomScenario(int32_t type, const int32_t options[3]);
    std::string Scenario() const { return NomScenario(typeScenario, optionsAutres); }
    // Whether the particle is offered the hadronic scenarios (neutron, proton, ion).
    static bool ParticuleHadronique(int32_t code);
    // A project name: letters, digits, "_", "-" and "." (not first), at most 100 characters.
    static bool NomProjetValide(const std::string& nom);
    // The number of events typed: a whole number from 1 to 2147483647.
    static bool LireNombreTirs(const std::string& texte, int32_t& n);
    // World half-size: from the root's position c and its world box, and the source centre:
    // max(|c| + 1.1 |M|, |c| + 1.1 |source|), M the box corner of larger magnitude per axis;
    // above 10, its integer part plus 1. rayonRacine receives |M|.
    static double RayonMonde(const double c[3], const double boiteMin[3], const double boiteMax[3],
                             const double source[3], double* rayonRacine = nullptr);

    // --- Source rules ---------------------------------------------------------------------------
    // The shapes a position type offers, in list order ("Point": none).
    static std::vector<std::string> FormesDuType(const std::string& typePosition);
    // The shape kept for a type: the current one when the type offers it, else the type's first.
    static std::string FormeRetenue(const std::string& typePosition, const std::string& forme);
    // The source values checked: finite numbers, a positive energy (one-energy mode), a non-zero
    // direction (one direction), angle limits 0 <= min <= max <= 180 (theta) and 360 (phi), radii
    // not negative. False with the message.
    bool VerifierSource(std::string& message) const;

    // --- The run ------------------------------------------------------------------------------------
    struct Resultat {
        bool reussi = false;
        std::string dossierProjet;
        std::string message;  // shown to the user: the folder, the refusal or the files not written
        std::vector<std::string> nonEcrits;
    };
    // Every check made before anything is created; false with the message.
    bool Verifier(std::string& message) const;
    // The export run (no message box: the caller shows the result's message).
    Resultat Exporter();
    // The project folder of the current settings ("" for a model never saved).
    std::string DossierProjet() const;

    // --- Settings store ---------------------------------------------------------------------------
    // A value of the wrong size or type leaves its member. False when the key does not open.
    bool Charger();
    bool Sauver() const;
};
