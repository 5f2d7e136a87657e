// The GDML export options: setup name, schema location and four switches, kept in the settings
// store. The tessellated switch forces the materials switch (the CAD solids' own files pull in
// the companion materials file).
#pragma once

#include <string>

#include <wx/dialog.h>

#include "controls/ui/CButtonVE.h"

class wxCheckBox;
class wxTextCtrl;

class CGdmlOptionsDlg : public wxDialog {
public:
    enum {
        ID_MATERIAUX = 7110,
        ID_TESSELLATION = 7111,
        ID_SCHEMA = 7112,
        ID_VISIBLE = 7113,
        ID_SETUP = 7114,
        ID_NOMMAGE = 7115,
    };

    explicit CGdmlOptionsDlg(wxWindow* parent);

    // Fields: callers may preset them before ShowModal and read them (with m_valide) afterwards.
    std::string m_nomSetup = "Setup";
    std::string m_emplacementSchema;
    bool m_optionMateriaux = false;
    bool m_optionTessellation = false;
    bool m_optionVisible = false;
    bool m_optionNommage = true;
    bool m_valide = false;

    // Stored values into the fields, then into the controls.
    bool OnInitDialog();
    void OnCocherTessellation();
    // OK: the controls into the fields and the settings store; ends the dialog.
    void Valider();

private:
    wxTextCtrl* champSetup_ = nullptr;
    wxTextCtrl* champSchema_ = nullptr;
    wxCheckBox* cases_[4] = {nullptr, nullptr, nullptr, nullptr};  // 7110, 7111, 7113, 7115
    CButtonVE_Image m_ok, m_annuler;
};
