#pragma once
// What a sector analysis is given: the model, the detectors with their selection, the dose-depth
// curves, the grid of directions, the options and the result paths. The document fills these
// from its own objects; the engines (CRayTracing, CRayTracingCheminMinimum) only read them, so
// that this library stays below the shell, the dose curves and the detector lists.
//
// The direction grid has equal solid angles: Ntheta bins of equal width in cos θ (from +Z down
// to -Z), each cut into Nphi equal azimuth bins from +X; a ray runs through the centre of its
// bin, cos θ = 1 - (j + 0.5) 2 / Ntheta, φ = (k + 0.5) 2π / Nphi.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/CDPoint.h"

class CComposant;
class CListeMateriaux;
class VDocumentModele;

// Where a run's walk adds up where its time went, for measurements: seconds of wall time and of
// thread CPU time, summed over the threads of the walk.
struct PhasesParcours {
    int fils = 0;            // threads that measured
    double mur = 0;          // wall time of the walks
    double preparation = 0;  // wall time of the world boxes and their hierarchy, before the walks
    double cpuRayons = 0;    // CPU time measuring rays
    double murFinition = 0;  // wall time of the finishing steps (doses, blocks, files), in turn
    double cpuFinition = 0;  // CPU time finishing, the helping threads' included
    double attente = 0;      // wall time the threads waited with nothing to do
    double validation = 0;   // wall time of putting the result files in place (on the disk)
    int64_t rayons = 0;
};

// A dose-depth curve seen by the engines: the dose (unit of the curve) behind a thickness in
// millimetres of aluminium; outside its range the flag is set and the count raised.
class VCourbeSecteur {
public:
    virtual ~VCourbeSecteur() = default;
    virtual double GetDose(double epaisseur, bool& horsCourbe, int& nbHorsCourbe) const = 0;
    // False while the curve holds no point.
    virtual bool EstChargee() const = 0;
};

// The engines' view of any curve class with GetDose (same signature) and GetNombrePoints.
template <class Courbe>
class CourbeSecteur final : public VCourbeSecteur {
public:
    explicit CourbeSecteur(const Courbe& courbe) : courbe_(courbe) {}
    double GetDose(double epaisseur, bool& horsCourbe, int& nbHorsCourbe) const override {
        return courbe_.GetDose(epaisseur, horsCourbe, nbHorsCourbe);
    }
    bool EstChargee() const override { return courbe_.GetNombrePoints() > 0; }

private:
    const Courbe& courbe_;
};

// One detector of the document's list.
struct DetecteurSecteur {
    std::string nom;        // the name shown: its model node's name, else its own name
    std::string nomPropre;  // the detector's own name field (written in the sector blocks)
    CDPoint position;       // millimetres
};

struct ParametresSecteurs {
    // The model; the document's octree-refinement setting is turned off for good when the first
    // box preparation fails (null: no such setting, depth 1).
    const VDocumentModele* document = nullptr;
    CComposant* racine = nullptr;
    CListeMateriaux* materiaux = nullptr;
    bool* raffinementOctree = nullptr;
    bool filtreMateriau = false;  // the document's single-material display filter
    int32_t materiauFiltre = -1;

    // The detector list, and the numbers (1-based positions in it) chosen, in order; an empty
    // selection runs every detector in list order.
    std::vector<DetecteurSecteur> detecteurs;
    std::vector<int32_t> selection;

    int32_t nTheta = 0, nPhi = 0;  // raised to 2 at least; at most kMaxIntervalles each

    // Curves: kind 201 solid sphere, 202 shell sphere, 203 double slab; format 300 to 304. The
    // electron flag uses the total curve, or the electron curve with format 304; the photon and
    // proton flags use their curves with format 304 only. Not owned.
    int32_t typeCourbe = 201;
    int32_t formatCourbe = 301;
    bool avecElectrons = false, avecPhotons = false, avecProtons = false;
    const VCourbeSecteur* courbeTotale = nullptr;
    const VCourbeSecteur* courbeElectrons = nullptr;
    const VCourbeSecteur* courbePhotons = nullptr;
    const VCourbeSecteur* courbeProtons = nullptr;
    // What the dose header of a run with the dialog names: the units of the curve files (102 g/cm2,
    // 103 mils, 104 mm; 100 rad, 101 gray) and the curve files.
    int32_t uniteEpaisseur = 102, uniteDose = 100;
    std::string fichierElectrons, fichierPhotons, fichierProtons;

    bool parListes = false;      // measure by the merged hit lists of the ray shooter
    bool partieVisible = false;  // hidden components (and other materials under the filter) skipped
    bool deplacement = false;    // displacement-damage table in place of the dose table
    std::string uniteDeplacement;  // its unit label
    std::string fichierDeplacement;
    bool normalesMoyennes = false;  // minimum path: mean-normal rule instead of the second ray

    std::string cheminDose, cheminSecteur, cheminSecteurMM;
    int32_t nombreFils = 0;            // threads of a run; 0: one per processor it may use
    bool hierarchie = true;            // rays find their elements through the boxes' hierarchy
    PhasesParcours* phases = nullptr;  // null: the walk's phases are not measured
};

// Bounds of the grid: bins per axis, and rays per detector (the thicknesses of one detector are
// kept in memory).
constexpr int32_t kMaxIntervalles = 20000;
constexpr int64_t kMaxRayonsDetecteur = 16000000;

// Result paths of a model: <dossier>/ray/<nom>_dose.dat, _sector.dat and _sectorMM.dat, the
// model name made a safe file name. Creates the "ray" folder; false when it cannot.
bool PreparerCheminsResultats(const std::string& dossierModele, const std::string& nomModele,
                              ParametresSecteurs& parametres);

// Control numbers of the run dialog that the engines write.
enum ControleSecteurs : int {
    CtrlDetecteur = 2013,
    CtrlNTheta = 2014,
    CtrlNPhi = 2015,
    CtrlPourcentage = 2022,
    CtrlTempsRestant = 2023,
    CtrlLibelleTemps = 2024,
    CtrlStatut = 2032,
};

// How a run with its dialog ended, and the message it shows. A caller tells a failure by the
// state, never by the words of the message (they are those of the language in use).
enum class FinCalcul {
    Termine,  // every detector measured, the result files written
    Refuse,   // nothing measured: the parameters, the model or the dialog are missing or wrong
    Arrete,   // stopped by the user; the previous result files are kept
    Echec     // the result files could not be written, or the run threw
};
struct ResultatCalcul {
    FinCalcul fin = FinCalcul::Echec;
    std::string message;
    bool Termine() const { return fin == FinCalcul::Termine; }
};

// What a run asks of its dialog (the dialog is the only way to stop a run).
class VDialogueSecteurs {
public:
    virtual ~VDialogueSecteurs() = default;
    virtual bool ArretDemande() const = 0;
    virtual void EffacerArret() = 0;
    virtual void SetCalculEnCours(bool enCours) = 0;
    virtual void SetTexte(int controle, const std::string& texte) = 0;
    virtual std::string GetTexte(int controle) const = 0;
    virtual void Montrer(int controle, bool visible) = 0;
    // The progress bar, range 0 to 100.
    virtual void SetProgression(int position) = 0;
    // Handles pending window messages while the stop flag is clear.
    virtual void PomperMessages(bool attendre) = 0;
    // Stepped once per component while the world boxes are computed (empty: none).
    virtual std::function<void()> ProgressionBoites() { return {}; }
};
