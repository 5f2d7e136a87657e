// The forward source step of the GRAS wizard (227): the General Particle Source's type, shape
// and dimensions or confinement volume, position, fixed direction or angular distribution,
// particle and energy spectrum (analytic, or read from a file). Next ends with 1, back with 0,
// cancel with 2; both leave only when every number reads and the spectrum file is read. Its
// parameters dialog (229) holds the angular distribution's rotation, limits, focus and sigmas.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "controls/ui/CButtonVE.h"

class CProjetGRAS;
class wxChoice;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class CGRASSourceDirectDlg : public wxDialog {
public:
    enum { IDD = 227 };
    CGRASSourceDirectDlg(CProjetGRAS* projet, wxWindow* parent = nullptr);
    ~CGRASSourceDirectDlg() override;
    int ShowModal() override;
    static CGRASSourceDirectDlg* Courant();

    CProjetGRAS* m_pProjet;
    int m_FormatSpectre = 300;
    int m_UniteEnergieSpectre = 2;
    int m_UniteFluxSpectre = 8;

    // The shapes a source type offers, in list order (none for a point source).
    static std::vector<int> Formes(int typeSource);

    void AfficherFormes();
    void OnTypeSource();
    void OnForme();
    void OnVolume();
    void OnDirectionFixe();
    void OnDistributionAngulaire();
    void OnParametres();
    void OnParticule();
    void OnAnalytique();
    void OnTypeSpectre();
    void OnTabule();
    void OnParcourir();
    void OnFormatFlux();
    // Stores the edits; false (with a message, the step stays) when a number does not read,
    // a volume is not a valid word or index, or the spectrum file is not read.
    bool EnregistrerSource();

    wxWindow* Controle(int id) const { return FindWindow(id); }
    wxTextCtrl* Champ(int id) const;
    wxChoice* Liste(int id) const;
    wxRadioButton* Radio(int id) const;

private:
    void MontrerForme(int forme);
    void MontrerEnergie();
    bool ListeDeVolumes() const;

    CButtonVE_Image parcourir_, parametres_, annuler_, format_, suivant_, precedent_;
};

class CGRASSourceDirectParameterDlg : public wxDialog {
public:
    enum { IDD = 229 };
    CGRASSourceDirectParameterDlg(CProjetGRAS* projet, wxWindow* parent = nullptr);
    ~CGRASSourceDirectParameterDlg() override;
    int ShowModal() override;
    static CGRASSourceDirectParameterDlg* Courant();

    CProjetGRAS* m_pProjet;
    // Stores the rotation and the type's own group; false (message) when a number does not read.
    bool OnOK();
    wxTextCtrl* Champ(int id) const;
    wxChoice* Liste(int id) const;

private:
    CButtonVE_Image ok_, annuler_;
};
