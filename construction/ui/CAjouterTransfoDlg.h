#pragma once
// The modal dialog that asks which kind of transformation to add to a component's list and
// whether it goes before or after the selected one. Its two choices are kept in the settings
// ("Insertion", "Type de transformation") and written when it closes with OK; the kind always
// starts on translation, and scaling cannot be chosen.

#include <array>

#include <wx/dialog.h>

#include "construction/ListeTransformations.h"
#include "controls/ui/CButtonVE.h"

class wxRadioButton;
class CAjouterTransfoDlg;
CAjouterTransfoDlg* DialogueAjoutTransformationOuvert();

class CAjouterTransfoDlg : public wxDialog {
public:
    explicit CAjouterTransfoDlg(wxWindow* parent);
    ~CAjouterTransfoDlg() override;

    int ShowModal() override;
    static CAjouterTransfoDlg* Courant() { return DialogueAjoutTransformationOuvert(); }
    void OnOK();

    int32_t insertion = 0;                            // radio group 1134: 0 before, 1 after
    int32_t typeTransformation = 0;                   // radios 1128 to 1132
    std::array<wxRadioButton*, 2> radiosInsertion{};  // 1134, 1135
    std::array<wxRadioButton*, 5> radiosType{};       // 1128 to 1132
    CButtonVE_Image boutonOK;                         // 1121
    CButtonVE_Image boutonAnnuler;

private:
    void Echanger(bool versControles);
};

// The dialog currently run modally, null when none (tests drive it).
CAjouterTransfoDlg* DialogueAjoutTransformationOuvert();
