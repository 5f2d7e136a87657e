// The transformation palette: four tab pages (translation, rotation, point symmetry, plane
// reflection) that move the selected control items, or the component selected in the model
// tree, or a copy of it placed under a target group. A page's parameters are typed or captured
// from the selection; every change previews the pending transformation in the views, and Enter
// or the frame's next-step command 6490 applies it for good, with one undo entry.
#pragma once

#include <array>

#include <wx/panel.h>

#include "app/CListPointControle.h"
#include "construction/PagesTransformation.h"
#include "controls/ui/CTabCtrlSSL.h"

class COrvaneDoc;
class CColorCEdit;
class CMainFrame;
class CPtTransformationDlg;
class wxButton;
class wxSizer;
class wxSpinButton;
class wxStaticText;
class wxToggleButton;
class wxBookCtrlEvent;
class wxTreeEvent;

// What the four pages share: the edits and their colours, the update guard, and Appliquer.
class CPageTransformation : public CTabPageSSL {
public:
    static constexpr unsigned long kBleu = 0xFF901E;  // RGB(30, 144, 255) as a colour reference

    CPageTransformation(wxWindow* parent, CPtTransformationDlg& barre, int mode, int focus);

    // Fills the awaited parameter from the selection; refreshes the edits when it did.
    Capture LirePoints();
    virtual void AfficherValeurs() = 0;
    // Parameters back to zero, waiting for the first one; the focus on its first edit.
    void Reinitialiser();
    // Reverses the direction (translation, rotation, reflection) and previews again.
    void InverserSens();
    // The record of the page's parameters, in model space.
    virtual CTransformation Enregistrement() const = 0;
    virtual int Etat() const = 0;
    virtual void SetEtat(int etat) = 0;
    // Previews (apercu) or applies the transformation for good; see the bar.
    bool Appliquer(bool apercu);
    void ColorerSaisies();

    std::vector<CColorCEdit*> saisies;
    bool garde = false;
    const int mode;  // point-tool mode 10 to 13

protected:
    // Edits in order; groupes[i] is the state the edit awaits (1, 2 or 3).
    CColorCEdit* Saisie(int id, int groupe);
    void Ecrire(CColorCEdit* e, const char* format, double v);
    void EcrirePoint(size_t premier, const CDPoint& p);
    virtual Capture Lire(CListPointControle& liste) = 0;
    virtual void RemettreAZero() = 0;
    // False when there is nothing to reverse.
    virtual bool Inverser() { return false; }
    // A typed value: the edit's index and its number (a text that reads as NaN is ignored).
    virtual void Saisir(int index, double valeur) = 0;
    // The view's drawing of the pending transformation.
    virtual void DecrireApercu() const = 0;
    void SurTexte(int index);
    void SurClic(int etat);
    CPtTransformationDlg& barre;
    std::vector<int> groupes;
    const int focus;  // the edit that takes the focus on a reset
};

// A page over its parameters P (ParametresTranslation ...).
template <class P>
class CPageParametres : public CPageTransformation {
public:
    using CPageTransformation::CPageTransformation;
    CTransformation Enregistrement() const override { return p.Enregistrement(); }
    int Etat() const override { return p.etat; }
    void SetEtat(int e) override { p.etat = e; }
    P p;

protected:
    Capture Lire(CListPointControle& liste) override { return p.LirePoints(liste); }
    void RemettreAZero() override { p.Reinitialiser(); }
};

class CPtTransfTransDlg : public CPageParametres<ParametresTranslation> {
public:
    CPtTransfTransDlg(wxWindow* parent, CPtTransformationDlg& barre);  // edits 6495, 6496, 6497
    void AfficherValeurs() override;

protected:
    Capture Lire(CListPointControle& liste) override;
    bool Inverser() override;
    void Saisir(int index, double valeur) override { p.Saisir(index, valeur); }
    void DecrireApercu() const override;
};

class CPtTransfRotatDlg : public CPageParametres<ParametresRotation> {
public:
    // Centre 6498-6500, axis 6502-6504, angle 6501, spin 6505.
    CPtTransfRotatDlg(wxWindow* parent, CPtTransformationDlg& barre);
    void AfficherValeurs() override;
    // The spin control's notification: the angle minus the delta, then a preview.
    void Tourner(int delta);
    wxSpinButton* spin = nullptr;

protected:
    bool Inverser() override;
    void Saisir(int index, double valeur) override;
    void DecrireApercu() const override;
};

class CPtTransfSymmeDlg : public CPageParametres<ParametresSymetrie> {
public:
    CPtTransfSymmeDlg(wxWindow* parent, CPtTransformationDlg& barre);  // centre 6512-6514
    void AfficherValeurs() override;

protected:
    void Saisir(int index, double valeur) override;
    void DecrireApercu() const override;
};

class CPtTransfReflexDlg : public CPageParametres<ParametresReflexion> {
public:
    // Normal 6506-6508, plane point 6509-6511.
    CPtTransfReflexDlg(wxWindow* parent, CPtTransformationDlg& barre);
    void AfficherValeurs() override;

protected:
    bool Inverser() override;
    void Saisir(int index, double valeur) override;
    void DecrireApercu() const override;
};

class CPtTransformationDlg : public wxPanel, public VBarrePoints {
public:
    CPtTransformationDlg(wxWindow* parent, CMainFrame& cadre);
    ~CPtTransformationDlg() override;

    void SetDocument(COrvaneDoc* document);
    // The model is being replaced: the target is dropped (the new root is taken when asked).
    void OublierModele();
    // VBarrePoints: the capture of the current page, then its preview.
    bool Deployee() const override { return deploye; }
    void ActualiserPage() override;
    void Deployer(bool oui);
    int Onglet() const { return onglets->GetPageCourante() < 0 ? 0 : onglets->GetPageCourante(); }
    void ChoisirOnglet(int index);
    // The page of a mode (10 to 13), null for another mode.
    CPageTransformation* Page(int mode) const;
    // A model-tree selection made while the target capture is armed becomes the target.
    void ChoisirComposantCible();
    // Arms or disarms the target capture (6516 blue while armed, grey otherwise).
    void ArmerCible(bool oui);
    // The target, checked to be still in the model: the root otherwise.
    CComposant* Cible();
    void AfficherCible();

    COrvaneDoc* Document() const { return document; }
    CListPointControle* Liste() const { return liste; }
    CMainFrame& Cadre() const { return cadre; }
    // Status pane 0 during a preview, a message box for a final validation.
    void Signaler(unsigned texte, bool apercu);
    void MettreAJourVues();

    bool deploye = false;
    bool cibleArmee = false;
    CComposant* cible = nullptr;              // not owned
    CTabCtrlSSL* onglets = nullptr;           // 6494
    wxButton* boutonDeploiement = nullptr;    // 6493
    wxButton* boutonReinitialiser = nullptr;  // 6491
    wxButton* boutonInverser = nullptr;       // 6495
    wxToggleButton* boutonCopie = nullptr;    // 6515
    CColorCEdit* nomCible = nullptr;          // 6516
    wxStaticText* titre = nullptr;            // 6492
    CPtTransfTransDlg* translation = nullptr;
    CPtTransfRotatDlg* rotation = nullptr;
    CPtTransfSymmeDlg* symetrie = nullptr;
    CPtTransfReflexDlg* reflexion = nullptr;

private:
    void SurOnglet(wxBookCtrlEvent& e);
    void SurSelectionArbre(wxTreeEvent& e);

    CMainFrame& cadre;
    COrvaneDoc* document = nullptr;
    CListPointControle* liste = nullptr;
    wxSizer* corps = nullptr;  // what shows while expanded
};
