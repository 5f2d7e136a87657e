// The analysis step of the GRAS wizard (219): the list of analysis modules, each added,
// inserted, modified or deleted through the settings dialog (the mesh dialog for a mesh
// module), and the run's output settings. It works on a copy of the project's modules that Next
// and Back store. Next ends with 1, Back with 0, Cancel with 2.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "controls/ui/CButtonVE.h"
#include "gras_gmsh/gras/CProjetGRAS.h"

class wxChoice;
class wxListCtrl;
class wxTextCtrl;
class CGRASAnalysisSettingDlg;
class CGestionGMSHDlg;

class CGRASAnalysisDlg : public wxDialog {
public:
    enum { IDD = 219 };
    CGRASAnalysisDlg(CProjetGRAS* projet, wxWindow* parent = nullptr);
    ~CGRASAnalysisDlg() override;
    int ShowModal() override;
    static CGRASAnalysisDlg* Courant();

    CProjetGRAS* m_pProjet;
    wxListCtrl* m_pListe = nullptr;
    std::vector<CAnalyseGRAS> m_Analyses;
    CAnalyseGRAS m_AnalyseCourante;
    bool m_Modification = false;
    bool m_LigneChoisie = false;
    int m_IndexChoisi = -1;

    // The settings or mesh dialog of one action, once made and before it is shown (tests).
    std::function<void(CGRASAnalysisSettingDlg&)> m_AvantReglages;
    std::function<void(CGestionGMSHDlg&)> m_AvantMaillage;

    // A command of button 3906 counts only with the keyboard focus on it.
    void OnBoutonAppliquer(bool focusSurBouton);
    void AppliquerAnalyse();
    void OnModifier();
    void OnSupprimer();
    void OnLigne(long ligne, bool selectionnee);
    void OnDessin(bool evenements);
    void OnParcourirHisto();
    void OnParcourirMacro();
    void EnregistrerAnalyses();

private:
    void RemplirListe();
    void RafraichirChamps();
    wxChoice* W(int id) const;
    wxTextCtrl* E(int id) const;

    CButtonVE_Image m_BoutonParcourirHisto, m_BoutonParcourirMacro, m_BoutonAnnuler, suivant_,
        precedent_;
};
