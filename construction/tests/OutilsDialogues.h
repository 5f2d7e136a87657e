#pragma once
// A document, a parent window and wxWidgets for the tests of the construction dialogs, and a
// way to drive a modal dialog from inside its loop.

#include <functional>
#include <memory>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "app/tests/EnvironnementTest.h"
#include "controls/tests/BoucleEvenements.h"
#include "model/CComposant.h"

class EnvironnementDialogues : public EnvironnementShell {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(DemarrerWxPourTests()); }
    static void TearDownTestSuite() { ArreterWxPourTests(); }
    void SetUp() override {
        EnvironnementShell::SetUp();
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        fenetre = new wxFrame(nullptr, wxID_ANY, "test");
        fenetre->Show();
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E1");
        groupe = document->m_pRacine->InsererEnfant(0, e);
    }
    void TearDown() override {
        fenetre->Destroy();
        AttendreEvenements([] { return false; }, 0.05);
        document.reset();
        EnvironnementShell::TearDown();
    }

    // Runs `ouvrir` (which shows a modal dialog) while `pilote` acts inside its loop once
    // `trouver` answers the dialog; a dialog still open afterwards is ended with Cancel.
    template <class D>
    static bool Piloter(std::function<D*()> trouver, const std::function<bool()>& ouvrir,
                        std::function<void(D&)> pilote) {
        struct Etat {
            bool vu = false, fini = false;
        };
        auto etat = std::make_shared<Etat>();
        wxTheApp->CallAfter([etat, trouver, pilote] {
            if (!AttendreEvenements(
                    [&] { return etat->fini || (trouver() && trouver()->IsModal()); }, 10) ||
                etat->fini)
                return;
            etat->vu = true;
            pilote(*trouver());
            if (D* d = trouver(); d && d->IsModal()) d->EndModal(wxID_CANCEL);
        });
        const bool r = ouvrir();
        etat->fini = true;
        EXPECT_TRUE(etat->vu) << "the dialog did not open";
        return r;
    }

    static void Taper(wxTextCtrl* t, const std::string& texte) {
        ASSERT_NE(t, nullptr);
        t->SetValue(wxString::FromUTF8(texte));  // sends the change notification, as typing does
    }
    static void Cocher(wxCheckBox* c, bool oui) {
        ASSERT_NE(c, nullptr);
        c->SetValue(oui);
        wxCommandEvent e(wxEVT_CHECKBOX, c->GetId());
        e.SetEventObject(c);
        e.SetInt(oui);
        c->ProcessWindowEvent(e);
    }
    static void Choisir(wxRadioButton* r) {
        ASSERT_NE(r, nullptr);
        r->SetValue(true);
        wxCommandEvent e(wxEVT_RADIOBUTTON, r->GetId());
        e.SetEventObject(r);
        r->ProcessWindowEvent(e);
    }
    static void Cliquer(wxWindow* b) {
        ASSERT_NE(b, nullptr);
        wxCommandEvent e(wxEVT_BUTTON, b->GetId());
        e.SetEventObject(b);
        b->ProcessWindowEvent(e);
    }
    static void Touche(wxWindow* w, int code) {
        ASSERT_NE(w, nullptr);
        wxKeyEvent e(wxEVT_CHAR_HOOK);
        e.m_keyCode = code;
        e.SetEventObject(w);
        w->ProcessWindowEvent(e);
    }

    std::unique_ptr<COrvaneDoc> document;
    wxFrame* fenetre = nullptr;
    CComposant* groupe = nullptr;
};
