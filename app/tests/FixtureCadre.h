// A window test's fixture: the shell's sandbox, wxWidgets started for the suite, a new document
// and the main frame shown on it (OuvrirCadreEssai); the frame is destroyed before the document.
// A suite whose model must be in place before the frame is built passes false and opens the
// frame itself with OuvrirCadre.
#pragma once

#include <memory>

#include <wx/weakref.h>

#include "app/COrvaneDoc.h"
#include "app/tests/CadreEssai.h"
#include "app/tests/EnvironnementTest.h"

class FixtureCadre : public EnvironnementShell {
protected:
    explicit FixtureCadre(bool cadreAuDebut = true) : cadreAuDebut_(cadreAuDebut) {}

    static void SetUpTestSuite() { ASSERT_TRUE(DemarrerWxPourTests()); }
    static void TearDownTestSuite() { ArreterWxPourTests(); }

    void SetUp() override {
        EnvironnementShell::SetUp();
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        if (cadreAuDebut_) OuvrirCadre();
    }
    void TearDown() override {
        if (frame) frame->DetacherDocument();
        FermerCadre();
        document.reset();
        EnvironnementShell::TearDown();
    }

    // A frame on the document, shown as start-up leaves it.
    CMainFrame* OuvrirCadre() { return frame = OuvrirCadreEssai(document.get()); }
    // Destroys the frame as the program does at its close, and waits until it is gone.
    void FermerCadre() {
        if (frame) frame->Destroy();
        AttendreEvenements([&] { return !frame; }, 10.0);
    }

    std::unique_ptr<COrvaneDoc> document;
    wxWeakRef<CMainFrame> frame;

private:
    bool cadreAuDebut_;
};
