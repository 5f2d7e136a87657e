// The detectors of a NOVICE x-ray run (template 368): point or box detector with its three
// dimensions, the angular dependency with the azimuth and polar angle of a directional detector,
// and the x-ray spectrum file. OK hands back what was typed (after refusing numbers that are not
// finite); Cancel hands back the values given at opening. The same class writes the modified
// detector file of the run.
#pragma once

#include <array>
#include <string>

#include <wx/dialog.h>

#include "controls/ui/CButtonVE.h"

class wxRadioButton;
class wxTextCtrl;

class CXrayDlg : public wxDialog {
public:
    static constexpr int IDD = 368;
    explicit CXrayDlg(wxWindow* parent);
    ~CXrayDlg() override;
    // The dialog being shown modally, if any (for tests).
    static CXrayDlg* Courant();

    int ShowModal() override;
    // The modified detector file from the source deck, with the object's type, dependency,
    // dimensions and angles (Part of the run preparation); false after its message.
    bool EcrireFichierDetecteur(const std::string& source, const std::string& cible) const;

    void OnAideAzimut();
    void OnAidePolaire();
    void OnParcourir();
    void OnOK();
    wxRadioButton* Radio(int id) const;
    wxTextCtrl* Champ(int id) const;

    int m_TypeDetecteur = 1;        // 0 point, 1 box
    int m_DependanceAngulaire = 2;  // 2 directional
    std::array<std::string, 3> m_Dimensions{{"0.0002", "0.0002", "0.0002"}};
    std::string m_Azimut = "0", m_Polaire = "0";
    std::string m_FichierSpectre;
    std::array<double, 3> m_dDimensions{{0.0002, 0.0002, 0.0002}};
    int m_nAzimut = 0, m_nPolaire = 0;

private:
    void Calculer();
    void Activer();
    void Afficher();

    struct Valeurs {
        int type, dependance;
        std::array<std::string, 3> dimensions;
        std::string azimut, polaire, spectre;
    };
    Valeurs ouverture_{};
    wxRadioButton *point_ = nullptr, *boite_ = nullptr;
    wxRadioButton *dependance0_ = nullptr, *dependance1_ = nullptr, *directionnel_ = nullptr;
    std::array<wxTextCtrl*, 3> dimensions_{};
    wxTextCtrl *azimut_ = nullptr, *polaire_ = nullptr, *spectre_ = nullptr;
    CButtonVE_Image parcourir_, ok_, annuler_;
};
