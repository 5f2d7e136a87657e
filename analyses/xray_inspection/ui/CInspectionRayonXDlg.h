#pragma once
// The modeless X-ray inspection dialog: the scenario's steps in a list, the fields of one step
// (focal spot, tube voltage and current, a duration in seconds or a share in per cent), the
// sensitive components dialog, and the run. The run goes on one worker thread; its status
// texts, the run window's line and the beams reach the windows through the main thread; the
// run window's Stop ends it after the current batch of histories. The frame keeps one dialog.

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include <wx/dialog.h>

#include "analyses/xray_inspection/ExpositionCartes.h"
#include "controls/ui/CButtonVE.h"

class CComposantSensibleDlg;
class CMainFrame;
class CMonteCarloDirectDlg;
class COrvaneDoc;
class wxListCtrl;
class wxListEvent;
class wxKeyEvent;
class wxCloseEvent;

class CInspectionRayonXDlg : public wxDialog {
public:
    enum {
        IDD = 381,
        ID_DISTANCE = 3390,
        ID_X = 3391,
        ID_Y = 3392,
        ID_CENTRER = 3393,
        ID_TENSION = 3394,
        ID_INTENSITE = 3395,
        ID_SECONDES = 3396,
        ID_POURCENT = 3397,
        ID_LANCER = 3398,
        ID_LISTE = 3399,
        ID_COMPOSANTS = 3400,
        ID_MODIFIER = 3401,
        ID_SUPPRIMER = 3402,
        ID_AJOUTER = 3403,
        ID_HISTOIRES = 3415,
        ID_AFFICHER_CALCUL = 4575,
    };

    CInspectionRayonXDlg(COrvaneDoc* document, CMainFrame* cadre);
    ~CInspectionRayonXDlg() override;

    // The dialog the frame holds (null when none).
    static CInspectionRayonXDlg* Courant();
    // Command 32945 (journal 120): brings the open dialog back, or opens one on the active model.
    static void Ouvrir(CMainFrame& cadre);

    // The step and component commands do nothing while a run is on.
    void OnAjouterEtape();
    void OnModifierEtape();
    void OnSupprimerEtape();
    void OnCentrerSurSelection();
    void OnComposantsSensibles();
    void OnLancer();
    // The close operation: refused while a run is on (the run window's Stop ends it).
    void Fermer();

    CAnalyseRayonX& Scenario() { return scenario_; }
    bool EnCours() const { return travailleur_.joinable(); }
    CComposantSensibleDlg* DialogueComposants() const { return composantsDlg_; }
    CMonteCarloDirectDlg* FenetreCalcul() const { return fenetreCalcul_; }
    // The components dialog tells when it goes.
    void ComposantsFerme() { composantsDlg_ = nullptr; }
    COrvaneDoc* Document() const { return document_; }
    CMainFrame* Cadre() const { return cadre_; }
    std::string TexteControle(int id) const;
    std::string TitreColonne(int colonne) const;
    // Main thread: the worker has ended.
    void FinCalcul(bool reussi);

private:
    enum Champ {
        TENSION,
        INTENSITE,
        DISTANCE,
        X,
        Y,
        SECONDES,
        POURCENT,
        TENSION_MEMO,
        INTENSITE_MEMO,
        NB_CHAMPS
    };
    void RemplirListe();
    void MettreAJourChamps();
    void ReinitialiserChamps();
    int IndexSelectionne() const;
    void SurSelection(wxListEvent& e, bool selectionne);
    void SurDuree(int id);
    void SurTouche(wxKeyEvent& e);
    void SurFermeture(wxCloseEvent& e);
    wxListCtrl* Liste() const;

    COrvaneDoc* document_;
    CMainFrame* cadre_;
    int afficherCalcul_ = 1;
    std::string textes_[NB_CHAMPS];
    int indexEdite_ = -1;
    bool edition_ = false;
    bool selection_ = false;
    CAnalyseRayonX scenario_;
    CComposantSensibleDlg* composantsDlg_ = nullptr;
    CButtonVE_Image* lancer_ = nullptr;
    CMonteCarloDirectDlg* fenetreCalcul_ = nullptr;
    std::thread travailleur_;
    std::atomic<bool> arret_{false};
    // The dialog as the worker's queued tasks find it: cleared by the destructor.
    std::shared_ptr<CInspectionRayonXDlg*> cible_;
};
