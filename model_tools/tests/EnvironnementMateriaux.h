// The sandbox of the material dialog tests: a fresh installation with the English texts and a
// small reference file, a new model, the real frame, and helpers that drive modal dialogs from
// inside their loops.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "app/COrvaneDoc.h"
#include "app/tests/EnvironnementTest.h"
#include "app/ui/CMainFrame.h"
#include "controls/tests/BoucleEvenements.h"
#include "model_tools/ui/CommandesMateriaux.h"

// The reference file of the tests, in the current layout.
inline const char* ReferenceTest() {
    return "\xEF\xBB\xBF# Reference materials file\r\n"
           "Water [H2O]\r\n1. 1000 0.111894 8000 0.888106\r\n"
           "Lead [Pb]\r\n11.35 82000 1.\r\n"
           "Air\r\n0.001205 6000 0.000124 7000 0.755268 8000 0.231781 18000 0.012827\r\n"
           "# END\r\n";
}

class EnvironnementMateriaux : public EnvironnementShell {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemarrerWxPourTests());
        EnregistrerCommandesMateriaux();
    }
    static void TearDownTestSuite() { ArreterWxPourTests(); }

    void SetUp() override {
        EnvironnementShell::SetUp();
        ASSERT_TRUE(Ecrire(ReferenceFichier(), ReferenceTest()));
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
    }
    void TearDown() override {
        if (frame) {
            frame->DetacherDocument();
            frame->Destroy();
        }
        AttendreEvenements([&] { return !frame; }, 10);
        document.reset();
        EnvironnementShell::TearDown();
    }

    std::string ReferenceFichier() const { return installation + "MaterialTab.dat"; }

    CMainFrame* Ouvrir() {
        frame = new CMainFrame(document.get());
        EXPECT_TRUE(frame->EstCree());
        frame->MiseEnPlaceMenu();
        frame->SetQuatreVolets(false);
        frame->Show(true);
        frame->OnRafraichirArbre();
        AttendreEvenements([] { return false; }, 0.3);
        return frame;
    }

    static void Cliquer(wxWindow* b) {
        ASSERT_NE(b, nullptr);
        wxCommandEvent e(wxEVT_BUTTON, b->GetId());
        e.SetEventObject(b);
        b->ProcessWindowEvent(e);
    }

    // Runs `pilote` inside the modal loop of the dialog that `courant` answers, once it is modal
    // (looked at every 20 ms by a timer, for ten seconds at most).
    template <class D>
    static void Piloter(std::function<D*()> courant, std::function<void(D&)> pilote, bool* vu) {
        auto* minuterie = new wxTimer();
        auto essais = std::make_shared<int>(0);
        minuterie->Bind(wxEVT_TIMER, [=](wxTimerEvent&) {
            D* d = courant();
            const bool pret = d && d->IsModal();
            if (!pret && ++*essais < 500) return;
            minuterie->Stop();
            if (!pret) ADD_FAILURE() << "the dialog did not open";
            else {
                if (vu) *vu = true;
                pilote(*d);
            }
            // The timer (and this handler) goes once the handler has returned.
            wxTheApp->CallAfter([minuterie] { delete minuterie; });
        });
        minuterie->Start(20);
    }

    std::unique_ptr<COrvaneDoc> document;
    wxWeakRef<CMainFrame> frame;
};
