// The construction palette: five tab pages that build a box, a cylinder (cone, portion), a
// sphere, a prism or detectors from picked control points. Every pick or typed value previews
// the object half-transparent; Enter or the frame's next-step command 6432 builds it for good
// under the current component, and 6433 puts the shape page back to its starting values.
#pragma once

#include <map>
#include <vector>

#include <wx/panel.h>

#include "app/CListPointControle.h"
#include "construction/ConstructionPoints.h"
#include "controls/ui/CTabCtrlSSL.h"

class COrvaneDoc;
class CColorCEdit;
class CMainFrame;
class CPtAxisDlg;
class wxButton;
class wxSpinButton;
class wxStaticText;
class wxBookCtrlEvent;

class CPtConstructionDlg;

// A shape page: its values (the core page), its coloured edits by control id and the writing
// guard under which it fills them.
class CPtConstrPageDlg : public CTabPageSSL {
public:
    CPtConstrPageDlg(wxWindow* parent, CPtConstructionDlg& barre, CPageConstruction& page,
                     int saisieDepart);

    // The values written into the edits under the guard.
    virtual void AfficherValeurs();
    // The edits of the active group blue with white text, the others white with black text.
    void ColorerSaisies();
    // Starting values, focus to the starting edit, colours, values, preview emptied.
    void Reinitialiser();
    CColorCEdit* Saisie(int id) const;

    CPageConstruction& page;
    std::map<int, CColorCEdit*> saisies;
    bool garde = false;

protected:
    // A row of edits under a label.
    void AjouterLigne(wxSizer* grille, unsigned libelle, std::vector<int> ids);
    // The text of a value.
    virtual std::string Texte(int id) const = 0;
    void SurTexte(int id);
    void SurClic(int id);

    CPtConstructionDlg& barre;
    int saisieDepart;
};

class CPtConstrBoiteDlg : public CPtConstrPageDlg {
public:
    CPtConstrBoiteDlg(wxWindow* parent, CPtConstructionDlg& barre);
    CPageBoite valeurs;

private:
    std::string Texte(int id) const override;
};

class CPtConstrCylDlg : public CPtConstrPageDlg {
public:
    CPtConstrCylDlg(wxWindow* parent, CPtConstructionDlg& barre);
    void AfficherValeurs() override;
    CPageCylindre valeurs;
    wxSpinButton* spin1 = nullptr;  // 6465
    wxSpinButton* spin2 = nullptr;  // 6466

private:
    std::string Texte(int id) const override;
    void Tourner(int id, int delta);
};

class CPtConstrSphereDlg : public CPtConstrPageDlg {
public:
    CPtConstrSphereDlg(wxWindow* parent, CPtConstructionDlg& barre);
    CPageSphere valeurs;

private:
    std::string Texte(int id) const override;
};

class CPtConstrPrismDlg : public CPtConstrPageDlg {
public:
    CPtConstrPrismDlg(wxWindow* parent, CPtConstructionDlg& barre);
    CPagePrisme valeurs;

private:
    std::string Texte(int id) const override;
};

class CPtConstrDetDlg : public CTabPageSSL {
public:
    explicit CPtConstrDetDlg(wxWindow* parent);
    void AfficherCompte();
    void EffacerCompte();
    CPageDetecteurs valeurs;
    wxStaticText* compte = nullptr;  // 6464
};

class CPtConstructionDlg : public wxPanel, public VBarrePoints, public VCadreConstruction {
public:
    CPtConstructionDlg(wxWindow* parent, CMainFrame& cadre);
    ~CPtConstructionDlg() override;

    void SetDocument(COrvaneDoc* document);
    // The axis palette that an oblique axis aligns (may be null).
    void SetBarreAxes(CPtAxisDlg* axes) { barreAxes = axes; }
    // VBarrePoints
    bool Deployee() const override { return deploye; }
    void ActualiserPage() override;
    // The page of the document's point-tool mode reads the selected points.
    void LirePoints();
    // The page of a mode (5 to 9) previews or builds.
    bool Construire(int mode, bool apercu);
    // The shape page of a mode (5 to 8) back to its starting values.
    void Reinitialiser(int mode);
    void Deployer(bool oui);
    int Onglet() const { return onglets->GetPageCourante() < 0 ? 0 : onglets->GetPageCourante(); }
    void ChoisirOnglet(int index);
    void MettreAJourVues();
    const ContexteConstruction& Contexte() const { return contexte; }

    // VCadreConstruction
    void TexteEtat(const std::string& texte) override;
    void Message(const std::string& texte) override;
    VArbreModele* Arbre() override;
    void SelectionnerItem(ElementArbre item) override;
    void DevelopperItem(CComposant* composant) override;
    bool ProposerRepere(const CDPoint& axe) override;

    bool deploye = false;
    CTabCtrlSSL* onglets = nullptr;           // 6434
    wxButton* boutonDeploiement = nullptr;    // 6431
    wxButton* boutonReinitialiser = nullptr;  // 6433
    CPtConstrBoiteDlg* boite = nullptr;
    CPtConstrCylDlg* cylindre = nullptr;
    CPtConstrSphereDlg* sphere = nullptr;
    CPtConstrPrismDlg* prisme = nullptr;
    CPtConstrDetDlg* detecteurs = nullptr;

private:
    CPtConstrPageDlg* PageDuMode(int mode) const;
    void SurOnglet(wxBookCtrlEvent& e);

    CMainFrame& cadre;
    CPtAxisDlg* barreAxes = nullptr;
    ContexteConstruction contexte;
    bool enProposition = false;
};
