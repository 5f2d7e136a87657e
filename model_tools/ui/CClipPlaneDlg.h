#pragma once
// The modeless clipping-plane dialog: a plane perpendicular to X, Y or Z (radio 2919, 2920, 2918)
// moved by slider 2921 across the model's world box; check box 2925 reverses the kept side, 2926
// shows the plane's outline. It writes the document's plane and flags and redraws the views;
// closing it turns clipping off.

#include <wx/dialog.h>

class CMainFrame;
class COrvaneDoc;
class wxCheckBox;
class wxRadioButton;
class wxSlider;
class wxStaticText;

class CClipPlaneDlg : public wxDialog {
public:
    CClipPlaneDlg(CMainFrame* cadre, COrvaneDoc* document);
    ~CClipPlaneDlg() override;

    // Axis 0 Z, 1 X, 2 Y (the radio order).
    void ChoisirAxe(int axe);
    void InverserCote();
    void BasculerAffichage();
    // Slider moved: the plane follows the new position.
    void OnPositionChangee();
    // The model was replaced: the bounds of the new one.
    void ReprendreBornes();
    void OnFermer();
    // The help page at topic 202.
    void OnAide();

    wxSlider* Curseur() const { return curseur_; }
    wxStaticText* Valeur() const { return valeur_; }
    double Coordonnee() const { return coordonnee_; }
    int cote = -1;
    int position = 5000;
    double borneMin = 0, borneMax = 0;
    int axe = 0;

private:
    void MettreAJourPlan();
    void Redessiner();
    CMainFrame* cadre_;
    COrvaneDoc* document_;
    double coordonnee_ = 0;
    wxSlider* curseur_ = nullptr;
    wxStaticText *plus_ = nullptr, *moins_ = nullptr, *valeur_ = nullptr;
    wxCheckBox *inverse_ = nullptr, *montre_ = nullptr;
};

CClipPlaneDlg* DialogueClipOuvert();
// The frame's command: the world boxes of the visible model computed again, clipping on, the
// dialog opened or brought to the front.
void OuvrirClipPlane(CMainFrame& cadre);
