// The axis palette: nine coordinate edits of the working frame's three axes, a direction button
// per axis, the frame's on/off box (6470), the expand button (6471) and the reset button (6484),
// whose commands the main frame owns. Clicking an axis's edits or button makes it the axis that
// the next picked segment or pair of points defines (its edits turn blue).
#pragma once

#include <array>

#include <wx/panel.h>

#include "app/CListPointControle.h"
#include "construction/RepereTravail.h"

class COrvaneDoc;
class CColorCEdit;
class CMainFrame;
class wxButton;
class wxCheckBox;

class CPtAxisDlg : public wxPanel, public VBarreAxesPoints {
public:
    static constexpr unsigned long kBleu = 0xFF901E;  // RGB(30, 144, 255) as a colour reference

    CPtAxisDlg(wxWindow* parent, CMainFrame& cadre);

    void SetDocument(COrvaneDoc* document);
    // Writes the nine coordinates ("0.0" for an exact zero, "%f" otherwise), edits being typed
    // into excepted.
    void AfficherValeurs();
    void ColorerSaisies();
    // VBarreAxesPoints
    bool Deployee() const override { return deploye; }
    bool AxeEnDefinition() const override { return axes.axeActif != 0; }
    void LireValeurs(bool depuisSelection) override;
    // The rotations into the document; a set that is no right-handed orthonormal frame resets
    // them and shows string 34331 in pane 0.
    bool Appliquer();
    void Deployer(bool oui);
    void BasculerRepere(bool actif);
    void Reinitialiser();
    void ChoisirAxe(int axe);
    void InverserSens(int axe);

    CAxesRepere axes;
    bool deploye = false;
    std::array<CColorCEdit*, 9> saisies{};  // axis 1 x, y, z, axis 2 x, y, z, axis 3 x, y, z
    std::array<wxButton*, 3> sens{};
    wxButton* boutonDeploiement = nullptr;
    wxCheckBox* caseRepere = nullptr;

private:
    void SurSaisie(int index);
    void MettreAJourVues();

    CMainFrame& cadre;
    COrvaneDoc* document = nullptr;
    CListPointControle* liste = nullptr;
    bool miseAJour = false;
    std::array<bool, 9> saisieEnCours{};
    wxPanel* corps = nullptr;
};
