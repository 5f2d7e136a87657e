// The creation palette: four tab pages that add control items from typed values and from the
// selection (coordinates, definition, space, selection). Every change previews the page's result
// in yellow; Enter or the next-step command 6404 of the frame creates it for good.
#pragma once

#include <array>

#include <wx/panel.h>

#include "app/CListPointControle.h"
#include "construction/PagesCreation.h"
#include "controls/ui/CTabCtrlSSL.h"

class COrvaneDoc;
class CColorCEdit;
class CMainFrame;
class wxButton;
class wxCheckBox;
class wxRadioButton;
class wxStaticText;
class wxBookCtrlEvent;
class wxCommandEvent;

class CPtCreationCoordDlg : public CTabPageSSL {
public:
    explicit CPtCreationCoordDlg(wxWindow* parent);
    void InitialiserSaisies();
    CDPoint Valeurs() const;
    std::array<CColorCEdit*, 3> saisies{};  // 6406, 6407, 6408
    wxStaticText* etat = nullptr;           // 6414
    bool garde = false;
};

class CPtCreationSpaceDlg : public CTabPageSSL {
public:
    explicit CPtCreationSpaceDlg(wxWindow* parent);
    void InitialiserSaisies();
    FractionEspace Fraction() const;
    CColorCEdit* numerateur = nullptr;     // 6409
    CColorCEdit* denominateur = nullptr;   // 6410
    wxCheckBox* caseProjection = nullptr;  // 6419
    bool projection = false;
    bool garde = false;
};

class CPtCreationSelectDlg : public CTabPageSSL {
public:
    explicit CPtCreationSelectDlg(wxWindow* parent);
    void ChoisirType(int type);
    int type = 0;                            // 0 points, 1 lines, 2 planes, -1 nothing
    std::array<wxRadioButton*, 4> radios{};  // 6412, 6411, 6413, 6416
    wxStaticText* aide = nullptr;            // 6417
};

class CPtCreationDlg : public wxPanel, public VBarreCreationPoints {
public:
    CPtCreationDlg(wxWindow* parent, CMainFrame& cadre);
    ~CPtCreationDlg() override;

    void SetDocument(COrvaneDoc* document);
    // VBarreCreationPoints
    bool Deployee() const override { return deploye; }
    void ActualiserPage() override;
    void AfficherEtatSelection() override;
    int TypeSelection() const override { return select->type; }
    bool AretesCommeSegments() const override { return espace->projection; }
    void Valider() override;
    // The page of a mode (1 to 4) acts; apercu: as a preview.
    bool Creer(int mode, bool apercu);
    // A click near the component edge a-b in the selection page.
    bool PointerVue(const CDPoint& a, const CDPoint& b);
    void Deployer(bool oui);
    int Onglet() const { return onglets->GetPageCourante() < 0 ? 0 : onglets->GetPageCourante(); }
    void ChoisirOnglet(int index);

    bool deploye = false;
    CTabCtrlSSL* onglets = nullptr;         // 6403
    wxButton* boutonDeploiement = nullptr;  // 6402
    CPtCreationCoordDlg* coord = nullptr;
    CTabPageSSL* definition = nullptr;
    CPtCreationSpaceDlg* espace = nullptr;
    CPtCreationSelectDlg* select = nullptr;

private:
    void SurOnglet(wxBookCtrlEvent& e);
    void SurTexteCoordonnees(wxCommandEvent& e);
    void SurTexteFraction(wxCommandEvent& e);
    void Apercu();
    void MettreAJourVues();

    CMainFrame& cadre;
    COrvaneDoc* document = nullptr;
    CListPointControle* liste = nullptr;
};
