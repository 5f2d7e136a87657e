// A dose-depth curve computed by the program's own Monte Carlo transport. For every shield
// thickness t of a fixed list (0.01 to 100 mm) a scratch model is built: an aluminium shell of
// radii 0.1 t to 1.1 t around a full silicon sphere of radius 0.1 t, in vacuum. Electrons of the
// chosen spectrum come isotropically from the sphere enclosing the model (sphere source); the
// dose scored in the inner sphere is the point (t, D) of the curve. Each thickness writes the
// forward results file DoseCurve/dose_ep_<t>.dat, and the curve goes to DoseCurve/
// doses_calculees.dat: number, mm, rad in silicon, relative error (%), histories per group,
// seconds; a thickness whose dose could not be estimated (no deposit, or an error above 50 %)
// is a comment line there, and no point of the curve.
//
// The transport is the forward driver's on every core, in batches between which a stop is
// taken; the physics tables are built once for all the thicknesses (the materials are the same).
// With a target error a thickness runs in stages of a fixed count of batches: after a stage
// short of the target the next one runs again from the first batch with the count the error
// asks for (the batches keep their seeds), up to the cap of histories. The stop depends on the
// histories only, so the curve is the same on any machine and at any thread count; a time
// limit, when one is set, may end a thickness earlier and is then said with the error reached.
// The scratch models belong to the computation: the user's model is never touched, and the
// document only lends its particle and element tables being checked.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mc_runs/engine/CCalculPrevu.h"
#include "mc_base/JeuFluxEnergie.h"
#include "model/CListeMateriaux.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "foundation/CDVecteur.h"

class CComposant;
class CCourbeDose;
class CMonteCarloMT;
class COrvaneDoc;
class CTableElements;
class CTableParticules;

// What the computation tells while it runs, from the thread that runs it.
class VSuiviCourbeDose {
public:
    virtual ~VSuiviCourbeDose() = default;
    // The status line (default: the frame's status bar).
    virtual void Statut(const std::string& texte);
    // Thickness i (from 0) of n starts; then its transport at pourcent (0 to 100, of the
    // thickness: it only grows, through every stage, and is 100 when the thickness is done).
    virtual void Epaisseur(int /*i*/, int /*n*/, double /*epaisseur*/) {}
    virtual void Avancement(int /*i*/, int /*n*/, int /*pourcent*/) {}
    // A message box with an OK button.
    virtual void Message(const std::string& texte, int icone);
};

class CCalculCourbeDeDose {
public:
    CCalculCourbeDeDose();
    CCalculCourbeDeDose(const CCalculCourbeDeDose&) = delete;
    CCalculCourbeDeDose& operator=(const CCalculCourbeDeDose&) = delete;
    virtual ~CCalculCourbeDeDose();

    // The spectrum slots of the dialog: trapped electrons, trapped protons and solar protons
    // enabled on the installation's example spectra, format 300, MeV, per cm2 per MeV; a
    // mission of "10." years.
    static void InitialiserSpectres(CSpectresEnergies& spectres, std::string& texteDuree,
                                    const std::string& dossierInstallation);
    // One spectrum only: the electrons of a two-column file (MeV, per cm2 per MeV per second) in
    // the first electron slot, every other slot off, over a mission of that many years.
    void DefinirSpectreElectrons(const std::string& fichier, double annees);
    // The results file of a thickness (mm): "dose_ep_%.3f.dat".
    static std::string NomFichier(double epaisseur);

    // The whole computation; true when every thickness ran and the summary was written. A
    // thickness whose model could not be prepared or transported is named to the user and left
    // out of the curve (the run then answers false); a stop ends it at once (false, Arrete()).
    bool Calculer();
    bool Calculer(VSuiviCourbeDose& suivi, const std::atomic<bool>& arret);

    // --- Settings --------------------------------------------------------------------------
    COrvaneDoc* document = nullptr;  // its tables are checked, nothing of it is changed
    CSpectresEnergies spectres;      // slot 0 or 3 (electrons) gives the source
    CDVecteur epaisseurs;            // mm
    int64_t nombrePrimaires =
        1000;                 // per energy group of the spectrum: the fewest a thickness runs
    int64_t nombreLots = 10;  // batches of those primaries (the stop is taken between them)
    // Above 0: a thickness runs stages until the dose's relative error (per cent) is this or
    // less, or its histories reach the cap; 0: exactly nombrePrimaires.
    double erreurCible = 0.0;
    // Cap of primaries per group of a thickness; not above nombrePrimaires: 1000 times it.
    int64_t nombreMaxPrimaires = 0;
    // Above 0: seconds after which a thickness stops short of its target (set by the user only).
    double dureeMaxEpaisseur = 0.0;
    int nombreThreads = 0;  // transport threads; 0: every core
    // Above this relative error (per cent) a dose counts as not estimated.
    static constexpr double kErreurNonEstimee = 50.0;
    std::string dossierResultats = "DoseCurve";  // relative to the current folder
    std::string dossierDonnees;                  // Bdd_nuc/ with its '/'; empty: the installation's

    // --- Results ----------------------------------------------------------------------------
    // The curve of the thicknesses that ran (mm, rad).
    const CCourbeDose& Courbe() const { return *courbe_; }
    // Dose of every thickness of the list (rad); -1 for one left out; and its relative error (%).
    const std::vector<double>& Doses() const { return doses_; }
    const std::vector<double>& Erreurs() const { return erreurs_; }
    // Per thickness: a dose above 0 with an error of 50 % or less; histories per group; seconds;
    // stopped by the time limit short of the target.
    const std::vector<bool>& Estimees() const { return estimees_; }
    const std::vector<int64_t>& Histoires() const { return histoires_; }
    const std::vector<double>& Secondes() const { return secondes_; }
    const std::vector<bool>& LimiteTemps() const { return limiteTemps_; }
    // The end-of-run text: every thickness with its dose, error, histories and time.
    std::string TexteBilan() const;
    bool Arrete() const { return arrete_; }
    std::string CheminResume() const;

private:
    bool PreparerMoteur(VSuiviCourbeDose& suivi);
    bool ConstruireModele(double epaisseur);
    bool PreparerVolumeSensible(std::string& erreur);
    bool EcrireResume();
    // The transport of one thickness in stages; false when it failed (reason in erreur).
    bool Transporter(int i, VSuiviCourbeDose& suivi, const std::atomic<bool>& arret,
                     std::string& erreur);

    std::unique_ptr<CCourbeDose> courbe_;
    std::unique_ptr<CTableParticules> particules_;
    std::unique_ptr<CTableElements> elements_;
    CListeMateriaux materiaux_;
    std::unique_ptr<CComposant> racine_;
    CComposant* interieur_ = nullptr;  // the inner sphere's element
    CBoitesEnglobantes boites_;
    CCalculPrevu modele_;  // the planned calculation every thickness starts from
    std::unique_ptr<CMonteCarloMT> pilote_;
    std::vector<double> doses_;
    std::vector<double> erreurs_;
    std::vector<bool> estimees_;
    std::vector<int64_t> histoires_;
    std::vector<double> secondes_;
    std::vector<bool> limiteTemps_;
    bool arrete_ = false;
};
