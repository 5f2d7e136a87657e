// The forward Monte Carlo run dialog: the sensitive elements (tree with check boxes), the flux
// particle and its definition, the source, the stop rule (histories and batches, or a time
// limit), the options and cuts, the results file and the energy-list file, two status lines,
// a progress bar and the remaining time. Its settings are the document's (read when it opens,
// checked, and written back on OK, on close and on Ctrl+S). The start validates the settings,
// prepares the engine and runs the multi-threaded driver on one worker thread; the run's events
// reach the controls on the main thread, and the end of the run joins the worker. Stop keeps
// or discards the results; closing during a run discards them and closes at the end.
#pragma once

#include "mc_runs/drivers/CalculDirect.h"
#include "mc_runs/ui/CDialogueRunMC.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

class CBoitesEnglobantes;
class CMonteCarlo;
class CComposant;
class CMainFrame;
class CMonteCarloMT;
class CTraceMonteCarlo;
class CEnregistreurTrajectoires;
struct EvenementMC;
class COrvaneDoc;
class ComboTree;
class CTextProgressCtrl;
class wxChoice;
class wxCheckBox;
class wxKeyEvent;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class CMonteCarloDirectDlg : public CDialogueRunMC {
public:
    enum {
        IDD = 458,
        ID_OPTIONS = 2395,
        ID_PROCESSUS = 2448,
        ID_FLUX = 2446,
        ID_SOURCE = 2445,
        ID_CHOISIR_RESULTATS = 2392,
        ID_CHOISIR_ENERGIES = 7136,
        ID_CHOIX_FLUX = 2447,
        ID_DESCRIPTION_FLUX = 2444,
        ID_RESUME = 2441,
        ID_PAR_NOMBRE = 2393,
        ID_PAR_DUREE = 2394,
        ID_TOTAL = 2379,
        ID_LOTS = 2378,
        ID_LABEL_TOTAL = 2383,
        ID_LABEL_LOTS = 2384,
        ID_DUREE = 2380,
        ID_LABEL_DUREE = 2382,
        ID_LABEL_MINUTES = 2385,
        ID_ARBRE = 2396,
        ID_UTILISER_ENERGIES = 7137,
        ID_FICHIER_ENERGIES = 7138,
        ID_FICHIER_RESULTATS = 2386,
    };

    CMonteCarloDirectDlg(CMainFrame* cadre, COrvaneDoc* document);
    ~CMonteCarloDirectDlg() override;
    bool OnInitDialog();
    int ShowModal() override;
    static CMonteCarloDirectDlg* Courant();

    // The frame's forward Monte Carlo command: journal, model check, one dialog at a time.
    static void Ouvrir(CMainFrame& cadre);
    // Stop: the question (or the owner's stop of a run driven from outside).
    void OnArreter() override;
    void ArreterSansQuestion() override;
    // Main thread: the worker has returned; joins it, back to idle, closes when automatic.
    void OnFinCalcul(bool reussi, const std::string& erreur) override;

    // Start (2428, Enter while idle): LancerCalcul, back to idle when it refuses.
    void OnLancer() override;
    // Validates and prepares the run; false with the reason (a message box unless automatic,
    // always standard error and status line 1 in automatic mode).
    bool LancerCalcul();
    void RetourEtatRepos(bool enCours);
    void EnregistrerReglages() override;
    void OnOptions();
    void OnProcessus();
    void OnFlux();
    void OnSource();

    ReglagesCalculDirect m_reglages;
    std::string m_strDossierModele, m_strNomModele;
    bool m_bAutomatique = false;
    bool m_bModeTest = false;
    std::vector<CComposant*> m_elementsChoisis;
    std::vector<CComposant*> m_elementsMarques;
    std::vector<double> m_energies;
    std::string m_strDosesFin;  // the volumes' doses shown at the end of the last run

    // A run driven from outside (the X-ray inspection's single-thread run): the window's own
    // start and settings are disabled, status line 1 and the progress bar show what the owner
    // gives, and Stop (or closing) calls `arret` instead of the window's driver. The owner
    // destroys the window when its run ends.
    void SuivreCalculExterne(std::function<void()> arret);
    void AfficherCalculExterne(const std::string& titre, int64_t numero, int64_t total);
    bool CalculExterne() const { return static_cast<bool>(arretExterne_); }

    ComboTree* Arbre() const { return arbre_; }
    int PositionProgression() const;

private:
    void Construire();
    void ChargerReglages();
    void InitialiserChoixFlux();
    void AfficherFlux();
    void AfficherResume();
    void ConstruireArbreElements();
    void InitialiserFichierResultats();
    void InitialiserFichierEnergies();
    void ActiverGroupeNombre();
    void ActiverGroupeDuree();
    void MarquerElementsSensibles();
    void CollecterElementsMarques(CComposant* c);
    // A refusal: message (unless automatic), status line 1, standard error; false.
    bool Refuser(const std::string& message);
    VPiloteMC* Pilote() const override;
    bool TracesDemandees() const override { return m_reglages.traces; }
    bool ClavierBloque() const override { return CalculExterne(); }
    void SurArbre(wxCommandEvent& e);
    // The combo shows the ticked elements, or that none is.
    void AfficherCoches();
    void SurFermer(wxCloseEvent& e);
    void SurOK(wxCommandEvent& e);
    void DemarrerThread();
    void SurChoisirResultats();
    void SurChoisirEnergies();
    void SurUtiliserEnergies();
    wxTextCtrl* Edit(int id) const;

    ComboTree* arbre_ = nullptr;
    wxChoice* choixFlux_ = nullptr;
    std::string texteDuree_;
    bool fermeture_ = false;

    std::unique_ptr<CBoitesEnglobantes> boites_;
    void CreerTrace(CMonteCarlo& moteur);
    // The track recorder (the track flag); the document's tracks emptied.
    void CreerEnregistreur(CMonteCarlo& moteur);
    std::unique_ptr<CMonteCarloMT> pilote_;
    std::function<void()> arretExterne_;
};
