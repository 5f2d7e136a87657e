// A window test's fixture: the shell's sandbox, wxWidgets started for the suite, a new document
// and the main frame shown on it (OuvrirCadreEssai); the frame is destroyed before the document.
#pragma once

#include <memory>

#include "app/COrvaneDoc.h"
#include "app/tests/CadreEssai.h"
#include "app/tests/EnvironnementTest.h"

class FixtureCadre : public EnvironnementShell {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(DemarrerWxPourTests()); }
    static void TearDownTestSuite() { ArreterWxPourTests(); }

    void SetUp() override
    {
        EnvironnementShell::SetUp();
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        frame = OuvrirCadreEssai(document.get());
    }
    void TearDown() override
    {
        if (frame)
        {
            frame->DetacherDocument();
            frame->Destroy();
            AttendreEvenements([] { return false; }, 0.1);
        }
        document.reset();
        EnvironnementShell::TearDown();
    }

    std::unique_ptr<COrvaneDoc> document;
    CMainFrame* frame = nullptr;
};
