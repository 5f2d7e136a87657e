// The modeless one-detector shielding dialog (template 408): from the detector chosen in the sector
// post-processing dialog and its design dose (kept in the detector's notes), a box of a chosen
// material grows along its thinnest side by 0.05 mm a step (manual mode), or the thinnest
// sectors are raised level by level and turned into plates on the virtual box (automatic mode),
// until the dose falls below the design dose. The shield is shown as the document's shield
// preview; OK inserts the box (manual) or the plates (automatic) into the model. The loops run
// on the interface thread, the frame busy and the inputs disabled; Stop or Escape ends them
// after the current step.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "dose/Blindage.h"
#include "dose/CSecteurData.h"
#include "foundation/CDPoint.h"

class CComposant;
class CMainFrame;
class COrvaneDoc;
class CPostProSecteurDlg;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxGauge;
class wxStaticText;
class wxTextCtrl;

// What both shielding dialogs share: the message pump between steps, with Stop and Escape.
class CPompeBlindage {
public:
    // Lets the queued events run; true once Stop or Escape was pressed (the Escape is consumed).
    bool TraiterMessages();
    void Arreter() { arret_ = true; }
    void Reinitialiser() { arret_ = false; }
    bool Arret() const { return arret_; }
    // Escape: stops a running computation (consumed), else closes through fermer. False for
    // any other key.
    bool Echap(int touche, bool enCours, const std::function<void()>& fermer);

private:
    bool arret_ = false;
};

// The text of the stop message in the interface's language.
std::string TexteArretCalculs();

// Shows (or stops showing) the document's shield preview in the views.
void MontrerBlindage(COrvaneDoc& document, bool montrer);
// The shield group of the document (its shield preview), emptied and made an element under
// parent; the plates are boxes of model space placed under it.
CComposant* PreparerGroupePlaques(COrvaneDoc& document, CComposant* parent);
// A box of model space (centre, sizes) as a component under parent: the exact inverse of the
// parent chain's placement, then the translation to the centre. Null (with a message) when a
// scaling of the chain has a zero factor.
std::unique_ptr<CComposant> BoitePlacee(const BoiteBlindage& b, CComposant* parent, int materiau,
                                        double densite, const std::string& nom);

class CBlindageDlg : public wxDialog {
public:
    static constexpr int IDD = 408;

    // The dose (rad) and the detector of the post-processing dialog.
    CBlindageDlg(CMainFrame* cadre, COrvaneDoc* document, CComposant* detecteur, double dose);
    ~CBlindageDlg() override;

    // Button 3332 of the dose page: the open dialog brought back, else a new one for the
    // post-processing dialog's current detector.
    static void Ouvrir(CMainFrame& cadre, CPostProSecteurDlg& postTraitement);
    static CBlindageDlg* Courant();

    void OnCalculer();
    // Inserts the box (manual mode) or the plates (automatic mode); the dialog stays open.
    void OnOK();
    void OnParentSelection();
    void OnModeAutomatique();
    void OnCancel();
    void MettreAJourAffichage();

    bool automatique = false;
    CDPoint position, taille;
    double masse = 0;
    double dose = 0;        // rad
    double doseDesign = 0;  // krad
    int materiau = 1;
    CComposant* parent = nullptr;
    CComposant* detecteur = nullptr;
    bool enCours = false;
    // The plates of the last automatic run, in model space (OK inserts them).
    std::vector<BoiteBlindage> plaques;

    // The detector's world position: the post-processing dialog's when it is not the origin.
    CDPoint PositionDetecteur() const;

private:
    void ConstruireBlindage();
    void OptimiserBlindageAutomatique(const CDPoint& P);
    void Activer(bool actif);
    double DensiteMateriau() const;
    void SurTexte(wxTextCtrl* champ, double& valeur, bool positif);

    CMainFrame* cadre_;
    COrvaneDoc* document_;
    CPompeBlindage pompe_;
    bool miseAJour_ = false;
    wxChoice* materiaux_ = nullptr;
    wxStaticText* nomParent_ = nullptr;
    wxStaticText* nomDetecteur_ = nullptr;
    wxStaticText* texteDose_ = nullptr;
    wxStaticText* texteMasse_ = nullptr;
    wxTextCtrl* doseDesign_ = nullptr;
    wxTextCtrl* champs_[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    wxGauge* progression_ = nullptr;
    wxCheckBox* automatique_ = nullptr;
    wxButton* calculer_ = nullptr;
    wxButton* arreter_ = nullptr;
    wxButton* selection_ = nullptr;
    wxButton* ok_ = nullptr;
};
