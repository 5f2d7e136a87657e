#pragma once
// The modeless search dialog: finds a component of the model by a part of its name and selects
// it in the model tree. OK searches from the top (control 1), find next (2087) goes on after the
// last component found; the text (2085) is kept by the document between openings, match case
// is check box 2086.

#include <string>

#include <wx/dialog.h>

#include "controls/ui/CButtonVE.h"

class CMainFrame;
class COrvaneDoc;
class CComposant;
class wxCheckBox;
class wxTextCtrl;

class CRechercheDlg : public wxDialog {
public:
    CRechercheDlg(CMainFrame* cadre, COrvaneDoc* document);
    ~CRechercheDlg() override;

    // Selects the first component of the subtree whose name holds the text; false when none.
    bool Rechercher(CComposant* noeud, const std::string& texte);
    void OnOK();
    void OnSuivant();
    void OnCancel();

    wxTextCtrl* ChampTexte() const { return texte_; }
    wxCheckBox* CaseCasse() const { return casse_; }
    const CComposant* Courant() const { return courant_; }
    bool respecterCasse = false;

private:
    void Echec();
    CMainFrame* cadre_;
    COrvaneDoc* document_;
    CComposant* courant_ = nullptr;  // compared only, never followed: the model may have changed
    wxTextCtrl* texte_ = nullptr;
    wxCheckBox* casse_ = nullptr;
    CButtonVE_Image ok_, annuler_;
};

// The open dialog, null when none.
CRechercheDlg* DialogueRechercheOuvert();
// Opens the dialog for the frame's document, or brings the open one to the front.
void OuvrirRecherche(CMainFrame& cadre);
