#pragma once
// The modal options dialog of the sector analyses: octree refinement of the CAD solids, visible
// part only, the stored two-way choice, merged hit lists, and the minimum-path rule (the mean of
// the entry and exit normals, or a second ray; offered with the minimum-path method only). Every
// button shows the value that OK stores.

#include <wx/dialog.h>

#include "controls/ui/CButtonVE.h"

class COrvaneDoc;
class wxCheckBox;
class wxRadioButton;

class CRayTracingOptionsDlg : public wxDialog {
public:
    static constexpr int IDD = 256;

    bool raffinementOctree = true;
    bool choix = false;
    bool parListes = false;
    bool varianteNormales = false;
    bool partieVisible = false;
    int methode = 200;  // the calling dialog's method, read only

    // The caller fills the options, then Create and ShowModal; after IDOK it reads them back.
    explicit CRayTracingOptionsDlg(wxWindow* parent);
    bool Create();

    // The document's five options edited through the dialog for the method: true after OK (the
    // document then holds them), false after Cancel (nothing changed).
    static bool Editer(wxWindow* parent, COrvaneDoc& doc, int methode);

    // The dialog open modally now (null when none).
    static CRayTracingOptionsDlg* Courant();

private:
    void Initialiser();
    void Lire();
    wxRadioButton* Radio(int id) const;

    wxWindow* parent_;
    CButtonVE_Image ok_, annuler_;
    wxCheckBox* affiner_ = nullptr;
    wxCheckBox* visible_ = nullptr;
};
