// One GRAS analysis module of kind dose, fluence, NIEL or LET (218): unit, verbosity, trigger,
// booking, the optional histogram, the volumes (dose) and interfaces it scores, and the kind's
// options. It edits a copy (m_Analyse) that the analysis list takes back on OK.
#pragma once

#include <string>

#include <wx/dialog.h>

#include "controls/ui/CButtonVE.h"
#include "gras_gmsh/gras/CProjetGRAS.h"

class CCheckComboBox;
class wxCheckBox;
class wxChoice;
class wxListCtrl;
class wxListEvent;
class wxRadioButton;
class wxTextCtrl;

class CGRASAnalysisSettingDlg : public wxDialog {
public:
    enum { IDD = 218 };
    CGRASAnalysisSettingDlg(int modele, CProjetGRAS* projet, wxWindow* parent);
    ~CGRASAnalysisSettingDlg() override;
    int ShowModal() override;
    static CGRASAnalysisSettingDlg* Courant();

    CAnalyseGRAS m_Analyse;
    CProjetGRAS* m_pProjet;
    CCheckComboBox* m_ListeParticules = nullptr;
    bool m_LigneVolumeChoisie = false;
    int m_IndexVolume = -1;
    bool m_LigneInterfaceChoisie = false;
    int m_IndexInterface = -1;
    bool m_SaisieVolume = false, m_SaisieVolume1 = false, m_SaisieVolume2 = false;

    // The name of listed volume i (empty outside the list).
    std::string NomVolumeListe(int i) const;
    bool AvecListeVolumes() const;

    void OnChoixVolume(int famille);  // 0 single volume, 1 first, 2 second of an interface
    void OnTexteVolume(int famille);
    void AjouterVolume();
    void SupprimerVolume();
    void AjouterInterface();
    void SupprimerInterface();
    void OnLigne(bool interface, long ligne, bool selectionnee);
    void OnUnite();
    void OnHistogramme();
    // Stores the controls; false with a message (the dialog stays) when the module lacks what
    // its commands need or a typed name is not one word.
    bool OnOK();

private:
    void Initialiser();
    void RemplirVolumes();
    void RemplirInterfaces();
    void RafraichirVolumes();
    void RafraichirInterfaces();
    std::string NomEntree(const CVolumeAnalyseGRAS& v) const;
    std::string UniteTexte(int unite) const;
    // Fills an entry from its picker or its edit; false when it has no name.
    bool LireEntree(int famille, CVolumeAnalyseGRAS& v);

    wxChoice* W(int id) const;
    wxTextCtrl* E(int id) const;
    wxCheckBox* C(int id) const;
    wxListCtrl* listeVolumes_ = nullptr;
    wxListCtrl* listeInterfaces_ = nullptr;
    CButtonVE_Image m_BoutonOK, m_BoutonAnnuler;
};
