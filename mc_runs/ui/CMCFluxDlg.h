// The external flux of one particle: a single energy or an energy band with a flux value, or a
// spectrum file with its format (CFormatFluxDlg), and the exposure duration. Energies are shown
// in a unit of the user's choice and held in MeV by the definition; the duration is given back
// in years. OK refuses energies outside the particle's bounds, a missing spectrum file and any
// field that is not a number, and keeps the dialog open.
#pragma once

#include "controls/ui/CButtonVE.h"
#include "mc_base/CMCFluxDefinition.h"

#include <set>

#include <wx/dialog.h>

class COrvaneDoc;
class wxChoice;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class CMCFluxDlg : public wxDialog {
public:
    enum {
        IDD = 462,
        ID_PAR_FICHIER = 2449,
        ID_ENERGIE1 = 2450,
        ID_FICHIER = 2451,
        ID_PARCOURIR = 2452,
        ID_FORMAT = 2453,
        ID_LABEL_ENERGIE1 = 2454,
        ID_UNITE1 = 2455,
        ID_ENERGIE2 = 2456,
        ID_LABEL_ENERGIE2 = 2457,
        ID_UNITE2 = 2458,
        ID_PAR_VALEURS = 2459,
        ID_MODE = 2460,
        ID_FLUX = 2461,
        ID_LABEL_FLUX = 2462,
        ID_UNITE_FLUX = 2463,
        ID_DUREE = 2465,
        ID_LABEL_DUREE2 = 2466,
        ID_DUREE2 = 2467,
        ID_UNITE_DUREE = 2468,
    };

    CMCFluxDlg(wxWindow* parent, COrvaneDoc* document);
    bool OnInitDialog();
    int ShowModal() override;
    static CMCFluxDlg* Courant();

    CMCFluxDefinition m_definition;
    COrvaneDoc* m_pDocument = nullptr;
    double m_dDuree = 1.0 / (365.25 * 86400.0);  // years
    int m_nUniteDuree = 0;                       // 0 years .. 4 seconds
    double m_dDuree2 = 0.0;
    int m_nEntier = 1;

    CButtonVE_Image& BoutonOK() { return m_ok; }
    CButtonVE_Image& BoutonAnnuler() { return m_annuler; }

private:
    void MasquerChamps();
    void RemplirModes();
    void AfficherEnergies();
    void OnParValeurs();
    void OnParFichier();
    void OnMode();
    void OnFichier();
    void OnFormat();
    void SurOK(wxCommandEvent& e);
    // Reads a number from an edit into the value; a text that is not a number marks the field.
    void LireChamp(int id, double& valeur);
    wxTextCtrl* Edit(int id) const;
    wxChoice* Combo(int id) const;

    std::set<int> invalides_;
    CButtonVE_Image m_ok, m_annuler;
};
