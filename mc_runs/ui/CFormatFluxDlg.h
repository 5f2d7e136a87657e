// How a spectrum file is read: its format (300 two columns, 301 table) and the units of its
// energies and of its fluxes. The caller sets the three values (and the per-event unit texts
// when wanted), runs the dialog modally and reads the values back.
#pragma once

#include "controls/ui/CButtonVE.h"

#include <wx/dialog.h>

class wxChoice;
class wxRadioButton;

class CFormatFluxDlg : public wxDialog {
public:
    enum {
        IDD = 242,
        ID_DEUX_COLONNES = 2372,
        ID_TABLEAU = 2373,
        ID_UNITE_ENERGIE = 2374,
        ID_UNITE_FLUX = 2375,
    };

    explicit CFormatFluxDlg(wxWindow* parent);

    // Shows the values held (radios, unit selections, the flux unit texts of the current set).
    bool OnInitDialog();
    int ShowModal() override;

    // Flux unit text of an index, per second or (second set) per event; "" outside 0 to 9.
    static std::string TexteUniteFlux(int indice, bool parEvenement);

    int m_format = 300;
    int m_uniteEnergie = 2;
    int m_uniteFlux = 8;
    bool m_parEvenement = false;

    wxRadioButton* RadioDeuxColonnes() const { return deuxColonnes_; }
    wxRadioButton* RadioTableau() const { return tableau_; }
    wxChoice* ComboEnergie() const { return comboEnergie_; }
    wxChoice* ComboFlux() const { return comboFlux_; }
    CButtonVE_Image& BoutonOK() { return m_ok; }
    CButtonVE_Image& BoutonAnnuler() { return m_annuler; }
    // The dialog being shown (tests), null when none.
    static CFormatFluxDlg* Courant();

private:
    wxRadioButton* deuxColonnes_ = nullptr;
    wxRadioButton* tableau_ = nullptr;
    wxChoice* comboEnergie_ = nullptr;
    wxChoice* comboFlux_ = nullptr;
    CButtonVE_Image m_ok, m_annuler;
};
