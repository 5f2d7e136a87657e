// The forward Monte Carlo run dialog: the sensitive elements (tree with check boxes), the flux
// particle and its definition, the source, the stop rule (histories and batches, or a time
// limit), the options and cuts, the results file and the energy-list file, two status lines,
// a progress bar and the remaining time. Its settings are the document's (read when it opens,
// checked, and written back on OK, on close and on Ctrl+S). The start validates the settings,
// prepares the engine and runs the multi-threaded driver on one worker thread; the run's events
// reach the controls on the main thread, and the end of the run joins the worker. Stop keeps
// or discards the results; closing during a run discards them and closes at the end.
#pragma once

#include "controls/ui/CButtonVE.h"
#include "mc_runs/CalculDirect.h"
#include "mc_runs/ui/OutilsDialoguesMC.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <wx/dialog.h>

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

class CMonteCarloDirectDlg : public wxDialog {
public:
    enum {
        IDD = 458,
        ID_LANCER = 2428,
        ID_ARRETER = 2430,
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
        ID_PROGRESSION = 2429,
        ID_STATUT1 = 2432,
        ID_STATUT2 = 2431,
        ID_RESTANT = 2391,
    };

    CMonteCarloDirectDlg(CMainFrame* cadre, COrvaneDoc* document);
    ~CMonteCarloDirectDlg() override;
    bool OnInitDialog();
    int ShowModal() override;
    static CMonteCarloDirectDlg* Courant();

    // The frame's forward Monte Carlo command: journal, model check, one dialog at a time.
    static void Ouvrir(CMainFrame& cadre);
    // Stop (2430): keep the histories run (Yes), discard them (No), or go on (Cancel).
    void OnArreter();
    // Stop without the question, the run discarded (the validation bench's time limit).
    void ArreterSansQuestion();
    // Main thread: one event of the run.
    void SurEvenement(const EvenementMC& e);
    // Main thread: the worker has returned; joins it, back to idle, closes when automatic.
    void OnFinCalcul(bool reussi, const std::string& erreur);
    // Whether a run is going on (a worker exists).
    bool CalculEnCours() const { return travailleur_.joinable(); }

    // Start (2428, Enter while idle): LancerCalcul, back to idle when it refuses.
    void OnLancer();
    // Validates and prepares the run; false with the reason (a message box unless automatic,
    // always standard error and status line 1 in automatic mode).
    bool LancerCalcul();
    void RetourEtatRepos(bool enCours);
    // Sensitive marks from the tree, then the settings into the document.
    void EnregistrerReglages();
    // Ctrl+S: the settings stored, then the model saved (Save As for an unsaved model).
    void OnEnregistrerModele();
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
    std::string m_strDerniereErreur;  // the reason of the last refused start
    std::string m_strDosesFin;        // the volumes' doses shown at the end of the last run

    // A run driven from outside (the X-ray inspection's single-thread run): the window's own
    // start and settings are disabled, status line 1 and the progress bar show what the owner
    // gives, and Stop (or closing) calls `arret` instead of the window's driver. The owner
    // destroys the window when its run ends.
    void SuivreCalculExterne(std::function<void()> arret);
    void AfficherCalculExterne(const std::string& titre, int64_t numero, int64_t total);
    bool CalculExterne() const { return static_cast<bool>(arretExterne_); }

    ComboTree* Arbre() const { return arbre_; }
    CButtonVE_Image& BoutonOK() { return m_ok; }
    std::string TexteStatut1() const;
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
    void Statut1(const wxString& texte);
    void SurArbre(wxCommandEvent& e);
    // The combo shows the ticked elements, or that none is.
    void AfficherCoches();
    void SurTouche(wxKeyEvent& e);
    void SurFermer(wxCloseEvent& e);
    void SurOK(wxCommandEvent& e);
    void SurCompte(int id, int64_t& valeur);
    void DemarrerThread();
    void Terminer(int code);
    void SurChoisirResultats();
    void SurChoisirEnergies();
    void SurUtiliserEnergies();
    wxTextCtrl* Edit(int id) const;

    CMainFrame* cadre_ = nullptr;
    COrvaneDoc* document_ = nullptr;
    CComposant* racine_ = nullptr;
    ComboTree* arbre_ = nullptr;
    CTextProgressCtrl* progression_ = nullptr;
    mc_ui::SuiviProgressionMC suivi_;  // the percentage the bar and status line 2 show
    wxChoice* choixFlux_ = nullptr;
    std::string texteTotal_, texteLots_, texteDuree_;
    std::string statut1_;  // status line 1 as set (the control holds it wrapped)
    std::set<int> invalides_;
    bool fermeture_ = false;
    CButtonVE_Image m_ok;

    std::unique_ptr<CBoitesEnglobantes> boites_;
    // The run trace (the step listing when the list flag is set), rebuilt at each start.
    std::unique_ptr<CTraceMonteCarlo> trace_;
    void CreerTrace(CMonteCarlo& moteur);
    // The track recorder (the track flag), rebuilt at each start; the document's tracks emptied.
    std::unique_ptr<CEnregistreurTrajectoires> enregistreur_;
    void CreerEnregistreur(CMonteCarlo& moteur);
    std::unique_ptr<CMonteCarloMT> pilote_;
    std::unique_ptr<class CanalDialogueMC> canal_;
    // The dialog as the queued run events find it: cleared by the destructor (main thread).
    std::shared_ptr<CMonteCarloDirectDlg*> cible_;
    // The stop asked (1 keep, 2 discard): asked again at the run's events, since a request made
    // before the driver started its run would be forgotten by its start.
    int demandeArret_ = 0;
    void DemanderArretPilote();
    std::thread travailleur_;
    std::function<void()> arretExterne_;
    friend void ProcedureCalculDirect(CMonteCarloDirectDlg* dlg);
};

// The worker of a run: the driver's whole run, then the end posted to the dialog.
void ProcedureCalculDirect(CMonteCarloDirectDlg* dlg);
