// The adjoint Monte Carlo run dialog: the sensitive elements and point detectors (two trees with
// check boxes, and the detector choice list), the external electron spectrum with its format and
// exposure duration, the electron and bremsstrahlung-photon contributions, the histories and
// batches (runs always stop by count), the options and the results file; two status lines, a
// progress bar and the remaining time. Its settings are the document's, read when it opens and
// written back on OK, on close and on Ctrl+S. The start checks the settings in order, builds the
// sensitive volumes and the planned calculations, and runs the adjoint driver on one worker
// thread (or on the caller's thread, synchronously). Stop keeps or discards the results; closing
// during a run discards them and closes at the end. The charging dialog derives from it.
#pragma once

#include "mc_runs/scoring/CVolumeSensible.h"
#include "mc_runs/drivers/CalculInverse.h"
#include "mc_runs/ui/CDialogueRunMC.h"

#include <array>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

class CCalculPrevu;
class CComposant;
class CContexteMateriaux;
class CEnregistreurTrajectoires;
class CMainFrame;
class CMonteCarloInverseMT;
class COrvaneDoc;
class CSpectresEnergies;
class CTextProgressCtrl;
class CTraceMonteCarlo;
class ComboTree;
class wxBoxSizer;
class wxKeyEvent;
struct EvenementMC;

class CMonteCarloInverseDlg : public CDialogueRunMC {
public:
    enum {
        IDD = 456,
        ID_LOTS = 2378,
        ID_TOTAL = 2379,
        ID_DUREE = 2380,
        ID_LABEL_DUREE = 2382,
        ID_LABEL_TOTAL = 2383,
        ID_LABEL_LOTS = 2384,
        ID_LABEL_MINUTES = 2385,
        ID_FICHIER_RESULTATS = 2386,
        ID_CHOISIR_RESULTATS = 2392,
        ID_PAR_NOMBRE = 2393,
        ID_PAR_DUREE = 2394,
        ID_OPTIONS = 2395,
        ID_ELEMENTS = 2396,
        ID_DETECTEURS = 2397,
        ID_SPECTRE_EXTERNE = 2400,
        ID_FICHIER_SPECTRE = 2401,
        ID_CHOISIR_SPECTRE = 2402,
        ID_UNITES_SPECTRE = 2403,
        ID_LABEL_EXPOSITION = 2410,
        ID_EXPOSITION = 2411,
        ID_LABEL_ANNEES = 2412,
        ID_ELECTRONS = 2414,
        ID_PHOTONS = 2420,
        ID_RESUME = 2441,
        ID_LABEL_ELEMENTS = 7132,
        ID_LABEL_DETECTEURS = 7133,
        ID_CHOIX_DETECTEURS = 7134,
    };
    static constexpr int kEmplacement = 5;  // the external electron spectrum's slot
    static constexpr int kTypeCalcul = 101;

    CMonteCarloInverseDlg(wxWindow* parent, COrvaneDoc* document, CComposant* racine);
    ~CMonteCarloInverseDlg() override;

    // Command 32968: journal, model check (34798), the dialog, then the frame's material list.
    static void Ouvrir(CMainFrame& cadre);
    static CMonteCarloInverseDlg* Courant();

    // Loads the settings, the materials, the trees and the template volume. The validation
    // bench calls it on a modeless dialog before Show.
    virtual bool OnInitDialog();
    int ShowModal() override;

    // Validates, prepares and starts a run; synchronous: the driver runs on this thread and
    // the end is handled before it returns. False with the reason in m_strDerniereErreur.
    bool LancerCalcul(bool synchrone);
    // The results path of a validation run: <folder>/mtc/<model>_<n>_MCA[_ele|_pho].dat; the
    // mtc folder is created when missing.
    void NomFichierResultatsDetecteur(int64_t n);
    // Close request: aborts a run (the dialog closes when it has ended), else frees the run's
    // objects, stores the settings and ends the dialog.
    virtual void OnFermer();
    // Controls for the running (true) or idle state.
    virtual void EtatCalcul(bool enCours);
    // End-of-run hook of the derived dialogs (the run's calculations still there).
    virtual void ApresCalcul() {}
    void ReglagesParDefaut();

    void OnLancer() override;
    void OnOptions();
    void OnChoixDetecteurs();
    void OnSpectreExterne();
    void OnFichierSpectre();
    void OnUnitesSpectre();
    void OnFichierResultats();
    void EnregistrerReglages() override;

    void OnFinCalcul(bool reussi, const std::string& erreur) override;
    bool CalculEnCours() const override { return travailleur_.joinable() || enCoursSynchrone_; }

    ReglagesCalculInverse m_reglages;
    std::string m_strNomModele, m_strDossierResultats;
    bool m_bEnregistrerEntrees = false;
    std::vector<CComposant*> m_elementsChoisis, m_detecteursChoisis;
    bool m_bDernierRunReussi = false;

    ComboTree* ArbreElements() const { return arbreElements_; }
    ComboTree* ArbreDetecteurs() const { return arbreDetecteurs_; }
    CSpectresEnergies* Spectres() const { return spectres_; }
    const CVolumeSensible& VolumeModele() const { return modele_; }

protected:
    // The dialog of a derived class: its own template id and caption; the controls are built by
    // the derived constructor (Construire for this one).
    CMonteCarloInverseDlg(wxWindow* parent, COrvaneDoc* document, CComposant* racine, int id,
                          const wxString& titre);
    void Construire();
    wxWindow* Controle(int id) const { return FindWindow(id); }
    // A refusal or failure: status line 1, standard error, and a message box unless the run is
    // silent or closes when finished. False.
    bool Refuser(const std::string& message);
    VPiloteMC* Pilote() const override;
    bool TracesDemandees() const override { return m_reglages.traces; }
    void Lier();
    // The spectrum file with its browse and format buttons; complet: the use check box and the
    // exposure duration too.
    wxBoxSizer* LigneSpectre(bool complet = true);
    wxBoxSizer* LigneFichierResultats(unsigned etiquette);

    bool PreparerMateriaux();
    void CreerVolumeModele();
    // Planned calculations of the table's volumes from slot 5 (read over the exposure in
    // years given, else the set's); false with the refusals shown.
    bool PreparerCalculsPrevus(double expositionAnnees = -1);
    void CreerTrace();
    void CreerEnregistreur();
    // The thread-fit test, the trace and recorder, the engine and driver of N histories in B
    // batches written to the path, then the worker; false when refused.
    bool DemarrerRun(const std::string& resultats, int64_t N, int64_t B, bool synchrone);
    void DemarrerThread(bool synchrone);
    void AfficherResume();
    // Frees the planned calculations and the table's volumes (their own elements once).
    void LibererRun();
    void InitialiserFichierResultats(const std::string& defaut);
    void AfficherSpectre();
    void ActiverContributions();
    void SupprimerContributions();

    CSpectresEnergies* spectres_ = nullptr;
    std::string dossierModele_;  // the model's folder given by the opener

    CVolumeSensible modele_;
    CTableDeVolumesSensibles table_;
    std::vector<std::unique_ptr<CCalculPrevu>> calculs_;
    std::unique_ptr<CContexteMateriaux> contexte_;
    std::unique_ptr<CMonteCarloInverseMT> pilote_;
    std::array<bool, 2> choixSecondaires_{{false, false}};  // the options dialog's grid options
    bool enCoursSynchrone_ = false;

private:
    void ChargerReglages();
    void InitialiserSpectre();
    void InitialiserContributions();
    void ConstruireArbres();
    void MarquerComposantsChoisis();
    void SurArbre(wxCommandEvent& e, bool detecteurs);
    void SurFermer(wxCloseEvent& e);
    void SurOK(wxCommandEvent& e);
    bool ConstruireVolumesSensibles();

    ComboTree* arbreElements_ = nullptr;
    ComboTree* arbreDetecteurs_ = nullptr;
};
