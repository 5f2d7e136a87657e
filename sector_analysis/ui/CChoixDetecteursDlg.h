// The detector choice (template 362): the detectors by number and name with a check box each,
// Select all and Deselect all; numbers outside the list are not checked. After OK the checked
// numbers (1-based, in list order) are read back, after Cancel the selection given on entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "controls/ui/CButtonVE.h"

class wxCheckListBox;

class CChoixDetecteursMatriceDlg : public wxDialog {
public:
    static constexpr int IDD = 362;
    CChoixDetecteursMatriceDlg(wxWindow* parent, const std::vector<std::string>& noms,
                               const std::vector<int32_t>& selection);
    // The checked numbers, 1-based, ascending; once cancelled, the selection given on entry.
    std::vector<int32_t> Selection() const;
    wxCheckListBox* Liste() const { return liste_; }

private:
    std::vector<int32_t> entree_;
    wxCheckListBox* liste_ = nullptr;
    CButtonVE_Image ok_, annuler_;
};
