// What the forward and the adjoint run dialogs share: the run's events on status line 1, status
// line 2, the remaining time and the progress bar; the worker thread that runs the driver and
// posts the end back to the main thread; the stop (keep, discard, or the discard of a close);
// Enter, Escape and Ctrl+S; the save of the model. Each dialog gives its driver, whether its run
// records tracks, its settings and what the end of its run shows.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include <wx/dialog.h>

#include "controls/ui/CButtonVE.h"
#include "mc_runs/ui/OutilsDialoguesMC.h"

class CComposant;
class CEnregistreurTrajectoires;
class CMainFrame;
class COrvaneDoc;
class CTextProgressCtrl;
class CTraceMonteCarlo;
class ComboTree;
class wxBoxSizer;
class wxCommandEvent;
class VCanalEvenementsMC;
class VPiloteMC;
class wxKeyEvent;
struct EvenementMC;

class CDialogueRunMC : public wxDialog {
public:
    // The controls both dialogs have, under the same numbers.
    enum {
        ID_RESTANT = 2391,
        ID_LANCER = 2428,
        ID_PROGRESSION = 2429,
        ID_ARRETER = 2430,
        ID_STATUT2 = 2431,
        ID_STATUT1 = 2432,
    };

    // Main thread: one event of the run.
    void SurEvenement(const EvenementMC& e);
    // Main thread: the worker has returned (or the synchronous run has).
    virtual void OnFinCalcul(bool reussi, const std::string& erreur) = 0;
    // Stop (2430): keep the histories run (Yes), discard them (No), or go on (Cancel).
    virtual void OnArreter();
    // Stop without the question, the run discarded (the validation bench's time limit).
    virtual void ArreterSansQuestion();
    // Start (2428, Enter).
    virtual void OnLancer() = 0;
    // Sensitive marks from the trees, then the settings into the document.
    virtual void EnregistrerReglages() = 0;
    // Ctrl+S: the settings stored, then the model saved (Save As for an unsaved model); nothing
    // while a run goes on.
    void OnEnregistrerModele();
    // Whether a run is going on.
    virtual bool CalculEnCours() const { return travailleur_.joinable(); }

    std::string TexteStatut1() const { return statut1_; }
    CButtonVE_Image& BoutonOK() { return m_ok; }

    std::string m_strDerniereErreur;  // why the last start was refused or the last run failed

protected:
    CDialogueRunMC(wxWindow* parent, int id, const wxString& titre, CMainFrame* cadre,
                   COrvaneDoc* document, CComposant* racine);

    // The run's driver, null between runs.
    virtual VPiloteMC* Pilote() const = 0;
    // Whether the run records tracks (the views are told at the refresh events).
    virtual bool TracesDemandees() const = 0;
    // Whether Enter and Ctrl+S are left alone (a run driven from outside the dialog).
    virtual bool ClavierBloque() const { return false; }

    // For the derived destructor, while its driver still exists: the queued events forgotten,
    // the run discarded and its worker joined.
    void OublierRun();
    void Statut1(const wxString& texte);
    // The end of the dialog: EndModal when modal, else Destroy.
    void Terminer(int code);
    // The stop asked again of the driver (1 keep, 2 discard) until it has it.
    void DemanderArretPilote();
    // A discard asked without the question: status line 1 says so.
    void DemanderAbandon();
    // The bar at 0 %, enabled, for a new run; Stop enabled unless told.
    void PreparerBarre(bool arretActif = true);
    // The run: executer on the worker thread, its end posted to the dialog.
    void DemarrerTravailleur(std::function<bool()> executer);
    // The channel the driver posts its events into, made once.
    VCanalEvenementsMC* Canal();
    void SurTouche(wxKeyEvent& e);
    // The progress bar and the three status lines, below the settings.
    void AjouterStatuts(wxBoxSizer* principal);
    // Run, Stop and OK.
    wxBoxSizer* LigneBoutons();
    // The bar at 0 %, white with green, disabled until a run.
    void InitialiserBarre();
    // A count typed in the edit id: its text kept, the value taken when it reads as a count,
    // else the edit marked invalid.
    void SurCompte(int id, int64_t& valeur, std::string& texte);
    // A notification of a tree of sensitive components: the selection shown in the model tree,
    // the list closed on losing the focus; a click in a box ticks it and answers true (the
    // caller then reads the ticked ones).
    bool SurNotificationArbre(ComboTree& arbre, const wxCommandEvent& e);

    CMainFrame* cadre_ = nullptr;
    COrvaneDoc* document_ = nullptr;
    CComposant* racine_ = nullptr;
    CTextProgressCtrl* progression_ = nullptr;
    mc_ui::SuiviProgressionMC suivi_;  // the percentage the bar and status line 2 show
    std::string statut1_;              // status line 1 as set (the control holds it wrapped)
    std::string texteTotal_, texteLots_;
    std::set<int> invalides_;  // the edits whose text is not a number
    CButtonVE_Image m_ok;
    // The run trace (the step listing when the list flag is set) and the track recorder,
    // rebuilt at each start.
    std::unique_ptr<CTraceMonteCarlo> trace_;
    std::unique_ptr<CEnregistreurTrajectoires> enregistreur_;
    // The stop asked (1 keep, 2 discard): asked again at the run's events, since a request made
    // before the driver started its run would be forgotten by its start.
    int demandeArret_ = 0;
    std::thread travailleur_;

private:
    // The dialog as the queued run events find it: cleared by OublierRun (main thread).
    std::shared_ptr<CDialogueRunMC*> cible_;
    std::unique_ptr<VCanalEvenementsMC> canal_;
};
