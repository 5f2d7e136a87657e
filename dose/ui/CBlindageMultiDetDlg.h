// The modeless all-detector shielding dialog (template 409): the automatic shielding of every
// checked detector in turn, each from its own block of the post-processing dialog's sector file
// and its own design dose (edited in the list, kept in the detector's notes), all plates in one
// shield group on the virtual box. The loop runs on the interface thread with the frame busy;
// Stop or Escape ends the current detector.
#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>

#include "dose/ui/CBlindageDlg.h"

class CComposant;
class CEditList;
class CEvenementEdition;
class CMainFrame;
class COrvaneDoc;
class CTextProgressCtrl;
class wxButton;
class wxStaticText;

class CBlindageMultiDetDlg : public wxDialog {
public:
    static constexpr int IDD = 409;

    CBlindageMultiDetDlg(CMainFrame* cadre, COrvaneDoc* document);
    ~CBlindageMultiDetDlg() override;

    // Button 3347 of the post-processing dialog: the open dialog brought back, else a new one;
    // none when the model holds no detector (message).
    static void Ouvrir(CMainFrame& cadre);
    static CBlindageMultiDetDlg* Courant();

    bool RemplirListeDetecteurs();
    void OnCalculer();
    void OnParentSelection();
    void OnCancel();

    CEditList* Detecteurs() const { return detecteurs_; }
    CTextProgressCtrl* Progression() const { return progression_; }
    // The progress texts shown, in order (tests read them).
    const std::vector<std::string>& TextesProgression() const { return textes_; }
    // The plates of the last run, in model space.
    const std::vector<BoiteBlindage>& Plaques() const { return plaques_; }

    int materiau = 1;
    CComposant* parent = nullptr;
    bool enCours = false;

private:
    void OnFinEdition(CEvenementEdition& e);
    void OptimiserBlindageDetecteur(int i, CComposant* detecteur, const CDPoint& P,
                                    CComposant* groupe);
    void Activer(bool actif);
    void Texte(const std::string& texte);

    CMainFrame* cadre_;
    COrvaneDoc* document_;
    CPompeBlindage pompe_;
    CEditList* detecteurs_ = nullptr;
    CEditList* blindages_ = nullptr;
    CTextProgressCtrl* progression_ = nullptr;
    wxStaticText* nomParent_ = nullptr;
    wxButton* calculer_ = nullptr;
    wxButton* arreter_ = nullptr;
    wxButton* selection_ = nullptr;
    std::vector<std::string> textes_;
    std::vector<BoiteBlindage> plaques_;
};
