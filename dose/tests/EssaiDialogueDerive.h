// The fixture of the window tests of the dialogs derived from the sector-analysis dialog: the
// shell's sandbox, wxWidgets, the commands registered, a new document, and the frame with the
// dialog that a command opens; both closed when the test ends.
#pragma once

#include <memory>
#include <string>

#include <wx/weakref.h>

#include "app/COrvaneDoc.h"
#include "app/tests/CadreEssai.h"
#include "app/tests/EnvironnementTest.h"
#include "app/ui/CMainFrame.h"
#include "controls/tests/BoucleEvenements.h"
#include "dose/ui/CommandesDose.h"
#include "sector_analysis/ui/CommandesSecteurs.h"

template <class Dialogue>
class EssaiDialogueDerive : public EnvironnementShell {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemarrerWxPourTests());
        EnregistrerCommandesSecteurs();
        EnregistrerCommandesDose();
    }
    static void TearDownTestSuite() { ArreterWxPourTests(); }

    void SetUp() override {
        EnvironnementShell::SetUp();
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
    }
    void TearDown() override {
        if (Dialogue* d = Dialogue::Courant()) d->OnOK();
        AttendreEvenements([] { return Dialogue::Courant() == nullptr; }, 5);
        if (frame) frame->Destroy();
        AttendreEvenements([&] { return !frame; }, 10);
        document.reset();
        EnvironnementShell::TearDown();
    }

    // The frame on the document and the dialog of the command, once shown.
    Dialogue* Ouvrir(int commande) {
        frame = OuvrirCadreEssai(document.get());
        return OuvrirDialogueEssai<Dialogue>(*frame, commande);
    }

    std::unique_ptr<COrvaneDoc> document;
    wxWeakRef<CMainFrame> frame;
    std::string dossier;
};
