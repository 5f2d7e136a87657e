// Where the primaries of a forward run start: a disc or point at a position with a direction
// and an optional emission cone, the surface or the volume of an element chosen in the model's
// tree, or the flux definition. The caller copies its source settings in (the radius is half
// its diameter) and reads them back after OK; the dialog never builds a source itself.
#pragma once

#include "controls/ui/CButtonVE.h"
#include "mc_runs/drivers/CalculDirect.h"

#include <wx/dialog.h>
#include <wx/treebase.h>

class CMainFrame;
class ComboTree;
class wxChoice;
class wxCommandEvent;
class wxRadioButton;
class wxTextCtrl;

class CMCSourceDlg : public wxDialog {
public:
    enum {
        IDD = 243,
        ID_X = 2510,
        ID_Y = 2511,
        ID_Z = 2512,
        ID_DX = 2513,
        ID_DY = 2514,
        ID_DZ = 2515,
        ID_TYPE = 2516,
        ID_MODE = 2517,
        ID_ARBRE = 2518,
        ID_RAYON = 2519,
        ID_FIXE = 2520,
        ID_CONE = 2521,
        ID_ANGLE = 2523,
        ID_LABEL_ARBRE = 2524,
    };

    CMCSourceDlg(wxWindow* parent, CComposant* racine);
    bool OnInitDialog();
    int ShowModal() override;
    static CMCSourceDlg* Courant();

    SaisieSource m_saisie;
    CComposant* m_pRacine = nullptr;
    CMainFrame* m_pCadre = nullptr;  // selects the chosen element in the model tree when set

    ComboTree* Arbre() const { return arbre_; }
    CButtonVE_Image& BoutonOK() { return m_ok; }
    CButtonVE_Image& BoutonAnnuler() { return m_annuler; }
    // Selects the node's item in the tree; false when it is not there.
    bool SelectionnerDansArbre(const CComposant* noeud);
    void OnSelChangeArbre();

private:
    wxTreeItemId RemplirArbre(CComposant* noeud, const wxTreeItemId& parent,
                              const std::string& texte, int& candidats);
    void AppliquerType();
    void ModeDisque();
    void ModeElement();
    void ActiverPosition();
    void DesactiverDirection();
    void OnDirectionFixe();
    void OnDirectionCone();
    void SurArbre(wxCommandEvent& e);
    void SurOK(wxCommandEvent& e);
    void Afficher(int id, double valeur, const char* format = "%g");
    void LireChamp(int id, double& valeur);
    wxTextCtrl* Edit(int id) const;

    ComboTree* arbre_ = nullptr;
    bool selectionProgrammee_ = false;
    bool champInvalide_ = false;
    CButtonVE_Image m_ok, m_annuler;
};
