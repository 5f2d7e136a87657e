#pragma once
// The seven modal primitive dimension dialogs. One base carries what they share: the value
// edits of the family, the solid box and the wall edit, the axis radios, the division counts,
// the half-transparent preview reshaped at every keystroke, the remembered values and OK's
// checks. Enter validates as OK does and Escape cancels, whatever control has the focus.

#include <map>

#include <wx/dialog.h>

#include "construction/DimensionsPrimitives.h"
#include "controls/ui/CButtonVE.h"

class COrvaneDoc;
class CComposant;
class wxCheckBox;
class wxRadioButton;
class wxTextCtrl;

class CDimDlgBase : public wxDialog {
public:
    // The remembered values of the family are read here; the preview is the document's (none
    // without a document).
    CDimDlgBase(FamillePrimitive famille, COrvaneDoc* document, wxWindow* parent);
    ~CDimDlgBase() override;

    // Before ShowModal (edition): the values of the component shown, its kind and a fixed axis.
    void EditerValeurs(const CDimensionsPrimitive& v);

    // Attaches the preview to `parent` (the link only), shapes it, redraws, runs the dialog.
    int ShowModal() override;
    // Checks the fields; on success stores the values and ends with wxID_OK. False when a field
    // is refused (the dialog stays open, the focus on that field).
    bool OnOK();
    void OnCancel();
    void ActualiserApercu();

    wxTextCtrl* Champ(int controle) const;
    wxCheckBox* CasePlein() const { return casePlein_; }
    wxRadioButton* RadioAxe(int axe) const { return axe >= 0 && axe < 3 ? radios_[axe] : nullptr; }
    CButtonVE_Image& BoutonOK() { return boutonOK; }

    // What the caller reads after OK (epaisseur already in the returned convention).
    CDimensionsPrimitive valeurs;
    CComposant* apercu = nullptr;    // not owned
    CComposant* parent = nullptr;    // not owned
    COrvaneDoc* document = nullptr;  // not owned
    int type = 0;
    bool modification = false;
    CButtonVE_Image boutonOK;
    CButtonVE_Image boutonAnnuler;

protected:
    void Construire();
    void InitialiserControles();
    void OnPlein();
    void OnAxe(int axe);
    void OnTouche(wxKeyEvent& e);
    void MontrerValeurs();
    void Redessiner();

    FamillePrimitive famille_;
    std::map<int, wxTextCtrl*> champs_;
    wxCheckBox* casePlein_ = nullptr;
    wxRadioButton* radios_[3] = {nullptr, nullptr, nullptr};
    bool enConstruction_ = true;
};

class CDimBoiteDlg : public CDimDlgBase {
public:
    CDimBoiteDlg(COrvaneDoc* d, wxWindow* p) : CDimDlgBase(FamillePrimitive::Boite, d, p) {}
};
class CDimPlanDlg : public CDimDlgBase {
public:
    CDimPlanDlg(COrvaneDoc* d, wxWindow* p) : CDimDlgBase(FamillePrimitive::Plan, d, p) {}
};
class CDimCylindreDlg : public CDimDlgBase {
public:
    CDimCylindreDlg(COrvaneDoc* d, wxWindow* p) : CDimDlgBase(FamillePrimitive::Cylindre, d, p) {}
};
class CDimConeDlg : public CDimDlgBase {
public:
    CDimConeDlg(COrvaneDoc* d, wxWindow* p) : CDimDlgBase(FamillePrimitive::Cone, d, p) {}
};
class CDimCakeDlg : public CDimDlgBase {
public:
    CDimCakeDlg(COrvaneDoc* d, wxWindow* p) : CDimDlgBase(FamillePrimitive::Cake, d, p) {}
};
class CDimSphereDlg : public CDimDlgBase {
public:
    CDimSphereDlg(COrvaneDoc* d, wxWindow* p) : CDimDlgBase(FamillePrimitive::Sphere, d, p) {}
};
class CDimPrismeDlg : public CDimDlgBase {
public:
    CDimPrismeDlg(COrvaneDoc* d, wxWindow* p) : CDimDlgBase(FamillePrimitive::Prisme, d, p) {}
};

// The dialog of a family (heap, the caller destroys it).
CDimDlgBase* CreerDialogueDimensions(FamillePrimitive famille, COrvaneDoc* document,
                                     wxWindow* parent);
// The dialog currently run modally, null when none (tests drive it).
CDimDlgBase* DialogueDimensionsOuvert();
