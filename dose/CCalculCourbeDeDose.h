// A dose-depth curve computed by the program's own Monte Carlo transport. For every shield
// thickness t of a fixed list (0.01 to 100 mm) a scratch model is built: an aluminium shell of
// radii 0.1 t to 1.1 t around a full silicon sphere of radius 0.1 t, in vacuum. Electrons of the
// chosen spectrum come isotropically from the sphere enclosing the model (sphere source); the
// dose scored in the inner sphere is the point (t, D) of the curve. Each thickness writes the
// forward results file DoseCurve/dose_ep_<t>.dat, and the curve goes to DoseCurve/
// doses_calculees.dat in two columns (mm, rad in silicon).
//
// The transport is the forward driver's, on one thread, in batches between which a stop is
// taken; the physics tables are built once for all the thicknesses (the materials are the same).
// The scratch models belong to the computation: the user's model is never touched, and the
// document only lends its particle and element tables being checked.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mc_runs/CCalculPrevu.h"
#include "mc_base/JeuFluxEnergie.h"
#include "model/CListeMateriaux.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "sector_analysis/CDVecteur.h"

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
    // Thickness i (from 0) of n starts; then its transport at pourcent (0 to 100).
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
    int64_t nombrePrimaires = 1000;  // per energy group of the spectrum: the fewest a thickness runs
    int64_t nombreLots = 10;         // batches of those primaries (the stop is taken between them)
    // Above 0: a thickness runs batches until the dose's relative error (per cent) is this or
    // less, or its time budget (s) is spent; 0: exactly nombrePrimaires.
    double erreurCible = 0.0;
    double dureeMaxEpaisseur = 60.0;
    std::string dossierResultats = "DoseCurve";  // relative to the current folder
    std::string dossierDonnees;      // Bdd_nuc/ with its '/'; empty: the installation's

    // --- Results ----------------------------------------------------------------------------
    // The curve of the thicknesses that ran (mm, rad).
    const CCourbeDose& Courbe() const { return *courbe_; }
    // Dose of every thickness of the list (rad); -1 for one left out; and its relative error (%).
    const std::vector<double>& Doses() const { return doses_; }
    const std::vector<double>& Erreurs() const { return erreurs_; }
    bool Arrete() const { return arrete_; }
    std::string CheminResume() const;

private:
    bool PreparerMoteur(VSuiviCourbeDose& suivi);
    bool ConstruireModele(double epaisseur);
    bool PreparerVolumeSensible(std::string& erreur);
    bool EcrireResume(const std::vector<double>& t, const std::vector<double>& d);

    std::unique_ptr<CCourbeDose> courbe_;
    std::unique_ptr<CTableParticules> particules_;
    std::unique_ptr<CTableElements> elements_;
    CListeMateriaux materiaux_;
    std::unique_ptr<CComposant> racine_;
    CComposant* interieur_ = nullptr;  // the inner sphere's element
    CBoitesEnglobantes boites_;
    CCalculPrevu modele_;              // the planned calculation every thickness starts from
    std::unique_ptr<CMonteCarloMT> pilote_;
    std::vector<double> doses_;
    std::vector<double> erreurs_;
    bool arrete_ = false;
};
