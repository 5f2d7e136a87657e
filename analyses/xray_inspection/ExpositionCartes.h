#pragma once
// X-ray inspection of a board: a scenario of exposure steps (focal spot, tube voltage and
// current, a duration in seconds or a share of a total time still to be found) and the board's
// sensitive silicon and gallium-arsenide components, each with its design dose.
//
// Source model of one step and component: the tube's spectrum at the step's voltage, Y(E)
// photons per bin per mA at 1 m, interpolated log-linearly in voltage between the built-in
// tables; at distance L the fluence rate is Y (I / 1000) / (L / 1000)^2 per cm² per s. The
// photons aimed at a component of diagonal w are those of a cone of full angle A = atan(w / L),
// narrowed by |c|^(1/4) at oblique incidence (c the cosine between the beam and the downward
// vertical): they cross a disc of radius L tan(A / 2) at the component. The source is a
// 0.2 mm disc at the focal spot emitting into that cone; its integral spectrum (photons above
// each energy) gives, per unit of the disc's area, the photons per second of the cone.
//
// The run drives the forward Monte Carlo engine through its driver, one thread, one
// calculation per component and step; each component's dose from primaries and secondaries is
// a rate in rad/s. The report is a tab-separated text opened by a spreadsheet.

#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CDPoint.h"
#include "mc_runs/scoring/CVolumeSensible.h"
#include "mc_base/FluxEnergie.h"

// Built-in tungsten-anode tube spectra (generated at build time by tools/gen_spectres_radiographie.py):
// photons per 1 keV bin per mA of tube current at 1 m, bins centred at 0.5 .. 159.5 keV, zero
// from 0.5 to 3.5 keV and above the tube voltage.

constexpr int kBinsSpectreTube = 160;
extern const double kSpectreTube160[kBinsSpectreTube];
extern const double kSpectreTube100[kBinsSpectreTube];
extern const double kSpectreTube60[kBinsSpectreTube];

class CComposant;
class COrvaneDoc;
class CMonteCarlo;
class CCalculPrevu;

class CEtapeRayonX {
public:
    double distance = 0;   // mm, height of the focal spot (source z); > 0
    double x = 0, y = 0;   // mm, focal spot in the board plane
    double tension = 0;    // kV, 10 .. 160
    double intensite = 0;  // µA, 5 .. 1000
    double duree = 0;      // s, or per cent of the total time; > 0
    bool pourcent = false;
    std::vector<double> debitsDose;  // rad/s, one per component after a run

    void ViderDoses() { debitsDose.clear(); }
    // Refusal of a step for the scenario's mode (0 seconds, 1 per cent, 2 free): 0 accepted,
    // 34240 for a duration kind that disagrees with the mode, -1 for any other refusal
    // (values out of range or not finite).
    int Refus(int mode) const;
    // Accepted; a duration-kind mismatch shows 34240.
    bool Valider(int mode) const;
};

class CComposantSensible {
public:
    std::string nom;
    double doseConception = 0;  // krad
    std::string texteB, texteA;
    CComposant* noeud = nullptr;  // not owned
    double debitDose = 0;         // rad/s of the step simulated last
    double erreurRelative = 0;    // per cent, statistical error of debitDose
    CVolumeSensible volume;       // empty name while not placed
    CDPoint centre;               // world centre of the scored element's box, mm
    double taille = 0;            // world box diagonal of the scored element, mm
    int indice = -1;              // the volume's index in a run's volume tables (-1: none)

    // Finds, depth first from the component, the first element whose main solid is silicon
    // (density in [2.33, 2.34)) or gallium arsenide ([5.31, 5.33)) and makes it the volume.
    void PlacerVolumeSensible(CComposant* composant);
    bool Place() const { return !volume.nom.empty(); }

    // The design dose of the noeud's comment tag "#designDose=<value>krad" (dose/Blindage.h);
    // 0 without one.
    double LireDoseConception() const;
    // Writes or updates the tag in the noeud's comment.
    void EcrireDoseConception() const;
};

// A record for the component and each component below it whose comment holds a tag > 0, in
// tree order (a component before its children).
void ChercherComposantsAvecDose(CComposant* composant, std::vector<CComposantSensible>& liste);
// Whether the component is the root or lies below it.
bool ComposantDansModele(const CComposant* c, const CComposant* racine);

// Progress of a run, called from the worker thread; the window side queues to the main thread.
class VSuiviRayonX {
public:
    virtual ~VSuiviRayonX() = default;
    // Status-bar text.
    virtual void Statut(const std::string&) {}
    // The run window's status line (the calculation's title) and its progress count.
    virtual void Calcul(const std::string&, int64_t /*numero*/, int64_t /*total*/) {}
    // The beam of a component (20 segments from the focal spot to its box) before its run.
    virtual void Faisceau(const CDPoint& /*foyer*/, const CDPoint& /*centre*/, double /*taille*/) {}
    // A message box.
    virtual void Message(const std::string& texte);
};

class CAnalyseRayonX {
public:
    CAnalyseRayonX();
    ~CAnalyseRayonX();
    CAnalyseRayonX(const CAnalyseRayonX&) = delete;
    CAnalyseRayonX& operator=(const CAnalyseRayonX&) = delete;

    std::vector<CEtapeRayonX> etapes;
    std::vector<CComposantSensible> composants;
    int nombreEtapes = 0;
    int mode = 2;  // 0 seconds, 1 per cent, 2 not fixed
    int nombreHistoires = 0;
    COrvaneDoc* document = nullptr;
    CSpectreEnergie spectre160, spectre100, spectre60, spectre1;
    std::string cheminModele;

    // --- Steps --------------------------------------------------------------------------------
    bool AjouterEtape(const CEtapeRayonX& etape, int index);
    bool ModifierEtape(const CEtapeRayonX& etape, int index);
    bool SupprimerEtape(int index);

    // --- Spectra and sources -------------------------------------------------------------------
    // The four built-in spectra: 160, 100 and 60 kV integral (photons at and above each bin);
    // 1 kV from the per-bin 60 kV table scaled by 1/60 and integrated like the others.
    void ConstruireSpectres();
    // The integral spectrum (keV, photons per mA at 1 m) of a tube voltage; zero above G.
    void SpectreTension(double G, CSpectreEnergie& s) const;
    // Aperture (degrees) of the cone aimed at a component of size w (mm) at L (mm) along u.
    static double Ouverture(double w, double L, double c);
    // The source spectrum (MeV, photons per s per cm² of the 0.2 mm disc, integral) of one
    // step and component; false when no photon reaches it.
    bool SpectreSource(const CEtapeRayonX& etape, const CDPoint& centre, double taille,
                       CSpectreEnergie& s) const;
    // One calculation per placed component for the step, appended to the engine's list. Every
    // calculation scores every placed volume (an element knows one index for all of them);
    // calculation k's result is its volume k.
    bool DefinirSourcesEtape(const CEtapeRayonX& etape, CMonteCarlo& moteur,
                             const CCalculPrevu& modele) const;

    // --- Report --------------------------------------------------------------------------------
    double DureeConseillee() const;
    // The report's text after its three header lines, in UTF-8, line ends '\n'.
    std::string TexteRapport() const;
    // The report's path for the date: beside the model, or in the documents folder for a model
    // without folder.
    std::string CheminRapport(const std::tm& date) const;
    // Writes the report; false (nothing written) with no step or component, or when the file
    // cannot be written (message 34232). The path written into *chemin.
    bool EcrireRapport(std::string* chemin = nullptr, const std::tm* date = nullptr);
    // Spreadsheet column name of a 0-based column (0 A, 25 Z, 26 AA).
    static std::string NomColonne(int colonne);

    // --- Run -----------------------------------------------------------------------------------
    // Components whose model node left the model (or is null) are dropped; answers their names.
    std::vector<std::string> RetirerComposantsAbsents();
    // The placed volumes, numbered in component order (the model's other elements lose any
    // sensitive index); false, with the names of the components without silicon or gallium
    // arsenide in *sansVolume.
    bool PlacerVolumes(std::vector<std::string>* sansVolume);
    // Main thread, before a run: drops the components gone from the model and places every
    // volume. False with no step or component, or when a component has no volume; message
    // holds what to show (may be set on success too: the components dropped).
    bool PreparerLancement(std::string& message);
    // Runs every step (one thread), then writes the report. False after a message on failure,
    // when stopped (no report: message string of the stop) or when the report cannot be
    // written. The stop flag is tested between batches of histories.
    bool Lancer(VSuiviRayonX& suivi, const std::atomic<bool>& arret);
    bool Arrete() const { return arrete_; }
    const std::string& CheminDernierRapport() const { return dernierRapport_; }

    // The installation's data folder and a temporary folder for the driver's results file
    // (tests set them).
    std::string dossierDonnees;
    std::string dossierTemporaire;

private:
    bool arrete_ = false;
    std::string dernierRapport_;
};

// Where a report of a model without folder goes: $XDG_DOCUMENTS_DIR, the user-dirs entry, else
// the home folder (no trailing '/').
std::string DossierDocuments();
