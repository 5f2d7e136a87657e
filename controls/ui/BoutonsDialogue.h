// The OK and Cancel image buttons that most dialogs share.
//
//     DDX_BoutonsOKAnnuler(this, m_ok, m_annuler)  in the dialog's constructor (creates them),
//     ChargerImagesBoutons(m_ok, m_annuler)        when the dialog initialises (pictures 107, 108).
//
// OK is control 1 (IDOK), the affirmative and default button: Enter or a click validates the
// dialog's fields (wxWindow::Validate and TransferDataFromWindow) and ends it with 1. Cancel is
// control 2 (IDCANCEL): Escape, the window's close box or a click end it with 2.
// A dialog that handles wxEVT_BUTTON for 1 or 2 itself (without Skip) replaces that behaviour.
#pragma once

#include "controls/ui/CButtonVE.h"

class wxDialog;
class wxSizer;

// Creates both buttons as children of the dialog (when not created yet) with the captions of
// texts 65000 and 65001, and answers a row sizer holding them, OK first, for the dialog's layout.
wxSizer* DDX_BoutonsOKAnnuler(wxDialog* dialogue, CButtonVE_Image& ok, CButtonVE_Image& annuler);
// Puts pictures 107 (OK) and 108 (Cancel) on the two buttons and repaints them.
void ChargerImagesBoutons(CButtonVE_Image& ok, CButtonVE_Image& annuler);
