#pragma once
// The modal component information dialog: what the component is and where it sits, one shielding
// ray traced from a detector (drawn in the views), a detector put at the centre of a solid, and
// the component's world matrix.

#include <string>

#include <wx/dialog.h>

#include "foundation/CDPoint.h"
#include "foundation/CMatrice.h"

class CMainFrame;
class COrvaneDoc;
class CComposant;
class wxCheckBox;
class wxTextCtrl;
class wxButton;

class CInformationDlg : public wxDialog {
public:
    explicit CInformationDlg(wxWindow* parent);
    ~CInformationDlg() override;

    // The text, world matrix and position of the component; clears the drawn ray.
    void RemplirInformations(CComposant* noeud);
    void InitialiserControles();
    int ShowModal() override;

    void OnModeRayon();
    void OnChangementTheta();
    void OnChangementPhi();
    void OnTracerRayon();
    void OnCreerDetecteur();
    void OnAfficherMatrice();

    std::string information;
    std::string texteTheta = "0.", textePhi = "0.";
    int modeRayon = 0;
    int type = 0;
    int indexMateriau = -1;
    double theta = 0, phi = 0;
    CDPoint position;
    CDPoint finRayon;
    double epaisseurRayon = 0;
    CMatrice matrice;
    COrvaneDoc* document = nullptr;   // not owned
    CMainFrame* cadre = nullptr;      // not owned
    CComposant* composant = nullptr;  // not owned

private:
    wxWindow* Controle(int id) const { return FindWindow(id); }
    wxTextCtrl* texte_ = nullptr;
    wxCheckBox* caseRayon_ = nullptr;
    wxTextCtrl* theta_ = nullptr;
    wxTextCtrl* phi_ = nullptr;
};

// The dialog run modally now, null when none (tests drive it).
CInformationDlg* DialogueInformationOuvert();
