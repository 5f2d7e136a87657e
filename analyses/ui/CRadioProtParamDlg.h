#pragma once
// The modal screen-parameters dialog of a radiation-protection study: the source's activity A
// and dose rate at 1 m D (stored on OK), and every screen's s, k1, k2, k3 and allowed dose rate
// (stored as soon as they are applied, to the selected screen or to all). Every value must be a
// finite number above 0; an empty screen edit leaves its field as it is.

#include <string>
#include <vector>

#include <wx/dialog.h>

#include "controls/ui/CButtonVE.h"

class CCalculRadioProtection;
class CEcranRadioProt;
class wxListCtrl;
class wxTextCtrl;

class CRadioProtParamDlg : public wxDialog {
public:
    static constexpr int IDD = 360;
    static constexpr int ID_ACTIVITE = 3433, ID_DEBIT = 3434, ID_LISTE = 3431, ID_S = 3440,
                         ID_K1 = 3441, ID_K2 = 3445, ID_K3 = 3446, ID_DEBIT_ADMIS = 3442,
                         ID_APPLIQUER = 3443, ID_APPLIQUER_TOUS = 3444;

    CRadioProtParamDlg(CCalculRadioProtection& calcul, wxWindow* parent = nullptr);
    ~CRadioProtParamDlg() override;

    // The dialog shown (null when none).
    static CRadioProtParamDlg* Courant();

    void OnAppliquerEcran();
    void OnAppliquerTous();
    void OnOK();
    void Selectionner(int ligne);
    int Selection() const { return selection_; }
    wxListCtrl* Liste() const { return liste_; }
    wxTextCtrl* Edition(int id) const;

private:
    void RemplirListe();
    void ViderEditions();
    // The five screen edits read; false (with a message) when a non-empty one is refused.
    bool LireEditions(double lues[5], bool presentes[5]);
    void Appliquer(const std::vector<CEcranRadioProt*>& cibles);

    CCalculRadioProtection& calcul_;
    std::vector<std::string> noms_;
    std::vector<CEcranRadioProt*> ecrans_;
    int selection_ = -1;
    wxTextCtrl* activite_ = nullptr;
    wxTextCtrl* debit_ = nullptr;
    wxListCtrl* liste_ = nullptr;
    wxTextCtrl* editions_[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    CButtonVE_Image m_ok, m_annuler;
};
