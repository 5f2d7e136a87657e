#pragma once
// The modal mesh-fineness dialog of a CAD solid or an element: a slider (0 fine to 100 coarse)
// that re-meshes the component live when the deflection changes by more than 10 %, with a busy
// cursor and Escape to stop a long meshing (the previous mesh then stays). OK keeps the new
// deflection in the component; Cancel gives back the mesh it had.

#include <array>
#include <string>

#include <wx/dialog.h>

#include "controls/ui/CButtonVE.h"

class COrvaneDoc;
class CComposant;
class wxSlider;
class wxStaticText;
class wxTextCtrl;

class CDimTesselateDlg : public wxDialog {
public:
    CDimTesselateDlg(COrvaneDoc* document, wxWindow* parent);
    ~CDimTesselateDlg() override;

    int ShowModal() override;
    // The slider's new position: re-meshes when the deflection moved enough.
    void OnDessinCurseur();
    void OnOK();
    void OnCancel();

    wxSlider* Curseur() const { return curseur; }
    wxStaticText* TexteTriangles() const { return triangles_; }
    wxStaticText* TexteErreur() const { return erreur_; }
    int NombreRemaillages() const { return remaillages_; }

    double etendueX = 0, etendueY = 0, etendueZ = 0;
    double pasBase = 1.0;
    double deflexion = 1.0;
    wxSlider* curseur = nullptr;
    CComposant* composant = nullptr;  // not owned
    COrvaneDoc* document = nullptr;   // not owned
    CButtonVE_Image boutonOK;
    CButtonVE_Image boutonAnnuler;

private:
    void InitialiserControles();
    // Meshes with d; false (old mesh kept, reason shown) on failure.
    bool Mailler(double d);
    void AfficherTriangles();
    void OnTouche(wxKeyEvent& e);

    wxTextCtrl* tailles_[3] = {nullptr, nullptr, nullptr};
    wxStaticText* triangles_ = nullptr;
    wxStaticText* erreur_ = nullptr;
    wxStaticText* fin_ = nullptr;
    wxStaticText* grossier_ = nullptr;
    bool remaille_ = false;  // a mesh other than the stored deflection's is in place
    int remaillages_ = 0;
    long long arretA_ = 0;  // when Escape last stopped a meshing (ms)
};

// The dialog currently run modally, null when none (tests drive it).
CDimTesselateDlg* DialogueTesselationOuvert();
