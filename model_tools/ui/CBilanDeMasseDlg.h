#pragma once
// The modal mass-budget dialog of one component: its mass in grams (control 7007); OK fits the
// density that gives the mass typed there (CBilanDeMasse::Valider) and closes once it is applied;
// Cancel undoes the density changes this dialog applied.

#include <wx/dialog.h>

#include "controls/ui/CButtonVE.h"
#include "model_tools/CBilanDeMasse.h"

class CMainFrame;
class wxTextCtrl;

class CBilanDeMasseDlg : public wxDialog {
public:
    CBilanDeMasseDlg(COrvaneDoc* document, CComposant* composant, CMainFrame* cadre,
                     wxWindow* parent);
    ~CBilanDeMasseDlg() override;

    int ShowModal() override;
    // False (and nothing written) without document or component.
    bool OnInitDialog();
    void OnValider();
    void OnCancel();

    wxTextCtrl* ChampMasse() const { return masse_; }
    CBilanDeMasse bilan;

private:
    CMainFrame* cadre_;
    wxTextCtrl* masse_ = nullptr;
    CButtonVE_Image ok_, annuler_;
};

// The dialog run modally now, null when none (tests drive it).
CBilanDeMasseDlg* DialogueBilanOuvert();
