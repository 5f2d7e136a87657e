// What a window test does to a dialog's controls, as the user would: a click on a button (an
// owner-drawn one through its own click), a radio button or a check box; text typed in an edit;
// the text a control shows.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "controls/ui/CButtonVE.h"

inline void Cliquer(wxWindow* fenetre, int id) {
    wxWindow* b = fenetre->FindWindow(id);
    ASSERT_NE(b, nullptr) << id;
    if (auto* bouton = dynamic_cast<CButtonVE*>(b)) {
        bouton->Cliquer();
        return;
    }
    wxEventType type = wxEVT_BUTTON;
    if (auto* r = dynamic_cast<wxRadioButton*>(b)) {
        r->SetValue(true);
        type = wxEVT_RADIOBUTTON;
    } else if (auto* c = dynamic_cast<wxCheckBox*>(b)) {
        c->SetValue(!c->GetValue());
        type = wxEVT_CHECKBOX;
    }
    wxCommandEvent e(type, id);
    e.SetEventObject(b);
    b->ProcessWindowEvent(e);
}

inline void Saisir(wxWindow* fenetre, int id, const std::string& t) {
    auto* c = dynamic_cast<wxTextCtrl*>(fenetre->FindWindow(id));
    ASSERT_NE(c, nullptr) << id;
    c->SetValue(wxString::FromUTF8(t));
}

inline std::string TexteDe(wxWindow* fenetre, int id) {
    wxWindow* w = fenetre->FindWindow(id);
    if (auto* t = dynamic_cast<wxTextCtrl*>(w)) return t->GetValue().utf8_string();
    return w ? w->GetLabel().utf8_string() : std::string();
}
