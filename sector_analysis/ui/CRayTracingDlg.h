#pragma once
// The modeless sector-analysis dialog. It mirrors the document's sector settings (angular grid,
// method, dose-depth curves, detector selection, options: each change is written into the
// document at once) and runs the slant-path or minimum-path engine on the open model. The
// engines measure the rays on worker threads; this window's thread follows the run, pumping the
// interface's events meanwhile, and Escape, Stop or a posted close set the stop flag that the
// workers test. While a run is on the frame is busy (its commands are refused, so the model
// cannot change under the run), Run, the detector, options and curve buttons are disabled, and
// the window cannot be closed.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "controls/ui/CButtonVE.h"
#include "controls/ui/DialogueNonModal.h"
#include "sector_analysis/ParametresSecteurs.h"

class CComposant;
class CMainFrame;
class COrvaneDoc;
class wxGauge;
class wxSizer;
class wxBoxSizer;
class ComboTree;
class wxCloseEvent;
class wxKeyEvent;
class wxMouseEvent;
class wxTextCtrl;

class CRayTracingDlg : public wxDialog, public VDialogueSecteurs {
public:
    static constexpr int IDD = 194;

    // What the dialog asks of other libraries (tests replace them; an empty one leaves its button
    // disabled or its step out).
    // The curve-set dialog on the document's settings: IDOK or IDCANCEL; curves loaded or not (set
    // by the dose library with its commands).
    using DialogueCourbes =
        std::function<int(wxWindow* parent, COrvaneDoc& doc, const std::string& dossier,
                          const std::string& nom, bool& chargees)>;
    // The detector choice: the names in list order and the chosen numbers (1-based) in and out;
    // false when cancelled.
    using ChoixDetecteurs = std::function<bool(
        wxWindow* parent, const std::vector<std::string>& noms, std::vector<int32_t>& choisis)>;
    // The post-processing of a completed run, given its message.
    using PostTraitement = std::function<void(CMainFrame& cadre, const std::string& texte)>;
    static DialogueCourbes& CrochetCourbes();
    static ChoixDetecteurs& CrochetDetecteurs();
    static PostTraitement& CrochetPostTraitement();

    CRayTracingDlg(int modele, CMainFrame* cadre);
    ~CRayTracingDlg() override;

    // The window with its controls, then the document's settings shown; false when it could not.
    virtual bool Create();
    // Command 32827: after the model check, brings the open dialog back or opens a new one on the
    // frame's document.
    static void Ouvrir(CMainFrame& cadre);
    // The dialog open now (null when none).
    static CRayTracingDlg* Courant();

    // --- What the derived analysis dialogs share ----------------------------------------------
    // The detector nodes of the model, read afresh; true.
    bool ActualiserDetecteurs();
    // False without a document or without material.
    bool VerifierMateriaux();
    // The choice dialog over the detectors; its Cancel keeps the previous selection.
    void OnChoixDetecteurs();
    // The run (Run, 2012).
    virtual void OnLancer();
    void OnOptions();
    void OnCourbesDose();
    // Cancel and Escape: the stop flag (the dialog stays open).
    void OnCancel();
    // Enter and a close: the window goes, unless a run is on.
    void OnOK();
    void ChargerCourbesDocument();
    void AfficherCourbes();
    void AfficherAucuneCourbe();
    void InitialiserControles();

    // The text of control 2035 for a curve format, its flags and files (format 304: one line per
    // particle used, no final line break).
    static std::string TexteFichiersCourbes(int format, const bool drapeaux[3],
                                            const std::string fichiers[3]);
    // The text of control 2034 for the curve kind and units.
    static std::string TexteTypeCourbe(int type, int uniteEpaisseur, int uniteDose);
    // Both texts for the document's curve settings.
    static void TextesCourbesDocument(const COrvaneDoc& doc, std::string& type,
                                      std::string& fichiers);

    bool EnCours() const { return lancement_; }
    bool CourbesChargees() const { return courbesChargees_; }
    const std::vector<DetecteurSecteur>& Detecteurs() const { return detecteurs_; }
    const std::string& CheminDose() const { return cheminDose_; }
    const std::string& CheminSecteur() const { return cheminSecteur_; }
    const std::string& CheminSecteurMM() const { return cheminSecteurMM_; }
    int NTheta() const { return nTheta_; }
    int NPhi() const { return nPhi_; }
    // Elapsed seconds of the last run, by the steady clock.
    double DureeDernierCalcul() const { return duree_; }

    // --- VDialogueSecteurs ----------------------------------------------------------------------
    bool ArretDemande() const override { return arret_.load(); }
    void EffacerArret() override { arret_.store(false); }
    void SetCalculEnCours(bool enCours) override;
    void SetTexte(int controle, const std::string& texte) override;
    std::string GetTexte(int controle) const override;
    void Montrer(int controle, bool visible) override;
    void SetProgression(int position) override;
    // Dispatches the pending interface events while the stop flag is clear. Escape (with
    // escapeArrete), Stop and a posted close set the flag; the end of the application does too.
    void PomperMessages(bool escapeArrete) override;

    // Called by every pump (tests measure the stop latency through it).
    std::function<void()> suiviPompe;

protected:
    // A new dialog bound to the frame's document (its model folder and name) with its window
    // created; false without a document or a model, or when the window could not be made.
    bool OuvrirSur(CMainFrame& cadre);
    // The command of a derived dialog kept in courant: the open one brought back, else a new one.
    template <class D>
    static void OuvrirUnique(CMainFrame& cadre, D*& courant) {
        if (RamenerFenetre(courant)) return;
        auto d = std::make_unique<D>(&cadre);
        if (!d->OuvrirSur(cadre)) return;
        courant = d.release();
        courant->Show();
    }
    // The window of a derived dialog with that title (its controls are the caller's).
    bool CreerFenetre(const std::string& titre);
    // Layout pieces of the derived dialogs: a file edit with its browse button; a drop tree with
    // check boxes whose clicks toggle the item and call coche; the grid, the run buttons (with the
    // detector choice when asked) and the progress box below the dialog's own part, then the fit.
    wxSizer* CreerLigneFichier(int idEdit, int idBouton, CButtonVE_Image& bouton,
                               wxTextCtrl*& edit);
    ComboTree* CreerArbre(int id, std::function<void()> coche);
    void TerminerDisposition(wxBoxSizer* s, bool avecDetecteurs);
    // An existing file chosen from the model folder with that filter: the path, or actuel.
    std::string ChoisirFichierEntree(const std::string& filtre, const std::string& actuel);
    // The document's grid in the edits and the time labels hidden until a run.
    void InitialiserSuivi();
    // The run machinery the derived analyses share: the buttons disabled, the frame busy (its
    // commands refused, its close asked about), the work timed by the steady clock into duree_,
    // the document's modified flag kept; the work's result (a failure with an exception's text
    // after 34258 when it throws). The second form for works that only have a text.
    ResultatCalcul ExecuterSousGarde(const std::function<ResultatCalcul()>& travail);
    std::string ExecuterSousGarde(const std::function<std::string()>& travail);
    // Run, detectors and options (and the curves when offered) enabled or not.
    virtual void ActiverBoutons(bool actifs);
    // Pieces of the window the derived dialogs lay out too: the grid box (edits 2014, 2015), the
    // progress box (2013, 2019, 2022 to 2024, 2032), and the bindings of the detector choice
    // (2011), Stop (2031), the grid edits, the close box and the keys (call it last).
    wxSizer* CreerGrille();
    wxSizer* CreerSuivi();
    void LierControlesCommuns();
    void MontrerStatut(const std::string& texte);
    // The document's grid shown in the edits and stored.
    void InitialiserGrille();
    // The model's folder and name as they are now (a Save As moves the results with the model);
    // false, after asking for a save, when the model was never saved.
    bool LireCheminModele();
    // False, after a message naming the field, when a grid edit holds a count below 2.
    bool VerifierGrilleSaisie();

    int modele_;
    CMainFrame* cadre_;
    COrvaneDoc* document_ = nullptr;
    CComposant* racine_ = nullptr;
    std::string nomModele_, dossierModele_;
    std::vector<DetecteurSecteur> detecteurs_;
    int mode_ = 0, methode_ = 200, nTheta_ = 0, nPhi_ = 0;
    bool courbesChargees_ = false;
    std::string cheminDose_, cheminSecteur_, cheminSecteurMM_;
    double densiteReference_ = 2.7;
    std::atomic<bool> arret_{true};
    bool lancement_ = false;  // inside OnLancer
    bool marcheVue_ = false;  // the engine's walk began (SetCalculEnCours(true)) during this run
    bool dansFile_ = false;   // the pump is handling posted (queued) events
    bool escapeArrete_ = false;
    double duree_ = 0;

    CButtonVE_Image lancer_, options_, arreter_, courbes_, choixDetecteurs_;
    wxGauge* progression_ = nullptr;
    wxTextCtrl* editTheta_ = nullptr;
    wxTextCtrl* editPhi_ = nullptr;

private:
    void CreerControles();
    void ChargerImages();
    void SurFermeture(wxCloseEvent& e);
    void SurFermetureCadre(wxCloseEvent& e);
    void SurTouche(wxKeyEvent& e);
    void SurClic(wxMouseEvent& e);
    void OnChangeGrille(bool theta);
    void Fermer();
};
