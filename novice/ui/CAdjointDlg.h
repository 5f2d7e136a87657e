// The options of the adjoint computations of a NOVICE run (template 364): the adjoint kind
// (110, 112 with the adjoint current, 111 dose curve), the electron part (particles and
// histories), the proton part (histories and charge number) and the NIEL response file. OK
// refuses counts below 1 in an enabled part; Cancel leaves the caller's values unchanged.
#pragma once

#include <string>

#include <wx/dialog.h>

#include "controls/ui/CButtonVE.h"

class wxCheckBox;
class wxRadioButton;
class wxTextCtrl;

class CAdjointDlg : public wxDialog {
public:
    static constexpr int IDD = 364;
    explicit CAdjointDlg(wxWindow* parent);
    ~CAdjointDlg() override;
    static CAdjointDlg* Courant();
    int ShowModal() override;
    void OnOK();
    void OnParcourir();

    int m_TypeAdjoint = 110;
    bool m_Electrons = false, m_Protons = false;  // the parts the run's flux files allow
    int m_HistoiresElectron = 0, m_HistoiresProton = 0;
    int m_PartieElectron = 0;
    int m_NumeroCharge = 0;
    bool m_Niel = false;
    std::string m_FichierNiel;

private:
    void ActiverNiel(bool boite);
    wxRadioButton *adjoint_ = nullptr, *courant_ = nullptr, *courbe_ = nullptr;
    wxRadioButton *electrons_ = nullptr, *freinage_ = nullptr, *deux_ = nullptr;
    wxTextCtrl *histoiresElectron_ = nullptr, *histoiresProton_ = nullptr, *charge_ = nullptr,
               *niel_ = nullptr;
    wxCheckBox* nielUtilise_ = nullptr;
    CButtonVE_Image parcourir_, ok_, annuler_;
};
