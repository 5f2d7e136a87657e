// The production cuts of a forward run: one value per particle (electron, positron, photon; the
// proton row is held but hidden), as an energy in keV (1 to 100) or a range in micrometres (1 to
// 10000), with a slider and an edit per row. Out-of-range values are clamped and written back.
// The caller sets the four values and the unit mode, runs the dialog and reads them after OK.
#pragma once

#include "controls/ui/CButtonVE.h"

#include <map>

#include <wx/dialog.h>

class wxChoice;
class wxSlider;
class wxStaticText;
class wxTextCtrl;

class CMonteCarloCutDefinition : public wxDialog {
public:
    enum { IDD = 469, ID_UNITE = 7144 };

    explicit CMonteCarloCutDefinition(wxWindow* parent);
    bool OnInitDialog();
    int ShowModal() override;
    static CMonteCarloCutDefinition* Courant();

    // Stores the particle's value clamped to the unit's bounds; moves its slider and rewrites
    // its edit ("%.2f") when they differ from it.
    void DefinirCoupure(int particule, double valeur);
    // The unit combo's selection: every value back to 1 (unless initialising), bound labels.
    void OnChangerUnite();

    std::map<int, double> m_coupures{{11, 1.0}, {-11, 1.0}, {22, 1.0}, {2212, 1.0}};
    int m_modeUnite = 0;  // 0 keV, 1 micrometres

    wxTextCtrl* Edit(int particule) const;
    wxSlider* Curseur(int particule) const;
    wxChoice* ComboUnite() const { return unite_; }
    CButtonVE_Image& BoutonOK() { return m_ok; }
    CButtonVE_Image& BoutonAnnuler() { return m_annuler; }

private:
    void SurEdit(int particule);
    void SurCurseur(int particule);

    std::map<int, int> idCurseur_{{11, 7150}, {-11, 7153}, {22, 7154}, {2212, 7166}};
    std::map<int, int> idEdit_{{11, 7158}, {-11, 7159}, {22, 7160}, {2212, 7168}};
    const int idBasse_[4] = {7149, 7151, 7152, 7165};
    const int idHaute_[4] = {7155, 7156, 7157, 7167};
    const int idUnite_[4] = {7161, 7162, 7163, 7169};
    wxChoice* unite_ = nullptr;
    CButtonVE_Image m_ok, m_annuler;
    bool occupe_ = false;
    bool initialisation_ = false;
};
