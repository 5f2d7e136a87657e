#pragma once
// The real frame on a small model (structure, region R1, element E1, a 10 x 20 x 30 box) with
// the construction tools registered, for the window tests of the construction bars and dialogs.

#include <memory>

#include <gtest/gtest.h>

#include "app/COrvaneDoc.h"
#include "app/tests/CadreEssai.h"
#include "app/tests/EnvironnementTest.h"
#include "construction/ui/CommandesConstruction.h"
#include "controls/tests/BoucleEvenements.h"
#include "model/CComposant.h"

class CadreConstruction : public EnvironnementShell {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemarrerWxPourTests());
        EnregistrerCommandesConstruction();
    }
    static void TearDownTestSuite() { ArreterWxPourTests(); }
    void SetUp() override {
        EnvironnementShell::SetUp();
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R1");
        region = document->m_pRacine->InsererEnfant(0, r);
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E1");
        element = region->InsererEnfant(0, e);
        auto b = std::make_unique<CComposant>(CComposant::Boite, 0, "Box");
        boite = element->InsererEnfant(0, b);
        boite->DefinirBoite(10, 20, 30, 0, 1);
        document->m_pRacine->MettreAJourMatrices();
        frame = OuvrirCadreEssai(document.get());
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        AttendreEvenements([] { return false; }, 0.2);
        document.reset();
        EnvironnementShell::TearDown();
    }

    std::unique_ptr<COrvaneDoc> document;
    CMainFrame* frame = nullptr;
    CComposant* region = nullptr;
    CComposant* element = nullptr;
    CComposant* boite = nullptr;
};
