// The forward Monte Carlo run dialog: the sensitive elements (tree with check boxes), the flux
// particle and its definition, the source, the stop rule (histories and batches, or a time
// limit), the options and cuts, the results file and the energy-list file, two status lines,
// a progress bar and the remaining time. Its settings are the document's (read when it opens,
// checked, and written back on OK, on close and on Ctrl+S). The start validates the settings
// and refuses with the reason; without the forward engine in the build the start button stays
// disabled and the dialog only edits and stores the settings.
#pragma once

#include "controls/ui/CButtonVE.h"
#include "mc_runs/CalculDirect.h"

#include <set>
#include <string>
#include <vector>

#include <wx/dialog.h>

class CComposant;
class CMainFrame;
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
    // Whether this build holds the forward engine that a start needs.
    static bool MoteurDisponible();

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

    ComboTree* Arbre() const { return arbre_; }
    CButtonVE_Image& BoutonOK() { return m_ok; }
    std::string TexteStatut1() const;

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
    void SurTouche(wxKeyEvent& e);
    void SurFermer(wxCloseEvent& e);
    void SurOK(wxCommandEvent& e);
    void SurCompte(int id, int64_t& valeur);
    void SurChoisirResultats();
    void SurChoisirEnergies();
    void SurUtiliserEnergies();
    wxTextCtrl* Edit(int id) const;

    CMainFrame* cadre_ = nullptr;
    COrvaneDoc* document_ = nullptr;
    CComposant* racine_ = nullptr;
    ComboTree* arbre_ = nullptr;
    CTextProgressCtrl* progression_ = nullptr;
    wxChoice* choixFlux_ = nullptr;
    std::string texteTotal_, texteLots_, texteDuree_;
    std::string statut1_;  // status line 1 as set (the control holds it wrapped)
    std::set<int> invalides_;
    bool fermeture_ = false;
    CButtonVE_Image m_ok;
};
