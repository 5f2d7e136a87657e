#pragma once
// The modeless radiation-protection study dialog: runs the study of the current room model
// (every stage on the interface thread, pumping the queue at the study's progress calls), stops
// it, shows one screen's hits and contours in the views, edits the parameters, saves and loads
// ".rp" study files and exports the ".xls" report. The frame keeps one (Courant()); it clears
// itself when its window goes. While a run is on it refuses Run, Load, Save, Export and closing.

#include <memory>
#include <string>

#include <wx/dialog.h>

#include "analyses/radioprotection/CCalculRadioProtection.h"
#include "analyses/radioprotection/EtatRadioProtDlg.h"
#include "controls/ui/CButtonVE.h"

class CComposant;
class CMainFrame;
class COrvaneDoc;
class wxGauge;
class wxStaticText;
class wxTextCtrl;

class CRadioProtDlg : public wxDialog, public VSuiviRadioProt {
public:
    static constexpr int IDD = 359;

    CRadioProtDlg(COrvaneDoc* document, CMainFrame* cadre);
    ~CRadioProtDlg() override;

    // The dialog the frame holds (null when none).
    static CRadioProtDlg* Courant();
    // Command 32967: brings the frame's dialog back restored, or makes and shows a new one.
    static void Ouvrir(CMainFrame& cadre);
    // The component itself when it is a box named "SOURCE", else the last such box found among
    // its children, depth first; null when none.
    static CComposant* ChercherSource(CComposant* composant);

    // Run (3449 and Enter): nothing while a run is on.
    void OnOK();
    // Stop (3435 and Escape), after the question.
    void OnCancel();
    void OnChoisirSource();
    void OnAfficherEcran();
    void OnParametres();
    void OnCharger();
    void OnEnregistrer();
    void OnExporterRapport();

    bool EnCours() const { return enCours_; }
    EtapeRadioProt Etape() const { return etape_; }
    bool ResultatsEnregistres() const { return resultatsEnregistres_; }
    CCalculRadioProtection& Calcul() { return *calcul_; }
    CComposant* Source() const { return source_; }
    // The text of a control of the dialog ("" when it has none).
    std::string TexteControle(int id) const;

    // Progress of a run.
    void Plage(int maximum) override;
    void Pas() override;
    void Compteurs(int64_t lances, int64_t conserves) override;
    void Pomper() override;

private:
    void Appliquer(EtapeRadioProt etape);
    void Afficher(int id, const std::string& texte);
    // The model check shared by Run and Load; false ends the command.
    bool VerifierModele();
    // After a change of the model made outside the dialog: a new root gets a new study, a
    // source gone from the model is looked for again.
    void Resynchroniser();
    // False (with a message, and the study reset) when a screen box left the model.
    bool ModeleIntact();
    void SurFermeture(wxCloseEvent& e);
    void SurTouche(wxKeyEvent& e);

    COrvaneDoc* document_;
    CMainFrame* cadre_;
    std::unique_ptr<CCalculRadioProtection> calcul_;
    CComposant* source_ = nullptr;
    CComposant* ecranAffiche_ = nullptr;
    bool sourceChoisie_ = false;
    bool resultatsEnregistres_ = true;
    bool enCours_ = false;
    EtapeRadioProt etape_ = EtapeRadioProt::OuvertSansSource;
    int densite_ = 0;
    wxTextCtrl* densiteTexte_ = nullptr;
    wxTextCtrl* ordreTexte_ = nullptr;
    wxGauge* barre_ = nullptr;
    CButtonVE_Image* arreter_ = nullptr;
};
