// The main frame of a window test on a document, shown as the program shows it, and the dialogs
// its commands open: a modeless one, and a modal one driven inside its loop.
#pragma once

#include <functional>

#include <gtest/gtest.h>
#include <wx/app.h>

#include "app/ui/CMainFrame.h"
#include "controls/tests/BoucleEvenements.h"

class COrvaneDoc;

// The frame on the document: menus trimmed, one pane, shown, its tree filled.
inline CMainFrame* OuvrirCadreEssai(COrvaneDoc* document) {
    auto* frame = new CMainFrame(document);
    EXPECT_TRUE(frame->EstCree());
    frame->MiseEnPlaceMenu();
    frame->SetQuatreVolets(false);
    frame->Show(true);
    frame->OnRafraichirArbre();
    AttendreEvenements([] { return false; }, 0.2);
    return frame;
}

// Runs the command and answers the dialog it made current (Dialogue::Courant()), once shown.
template <class Dialogue>
Dialogue* OuvrirDialogueEssai(CMainFrame& frame, int commande) {
    EXPECT_TRUE(frame.ExecuterCommande(commande));
    Dialogue* d = Dialogue::Courant();
    EXPECT_NE(d, nullptr);
    if (d) {
        EXPECT_TRUE(AttendreEvenements([&] { return d->IsShown(); }, 5));
    }
    return d;
}

// Runs the command, whose modal dialog (Dialogue::Courant()) the pilot drives inside its loop;
// the dialog must be gone when the command returns.
template <class Dialogue>
void AvecDialogueModalEssai(CMainFrame& frame, int commande,
                            const std::function<void(Dialogue&)>& pilote) {
    bool vu = false;
    wxTheApp->CallAfter([&] {
        Dialogue* d = Dialogue::Courant();
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(AttendreEvenements([&] { return d->IsModal(); }, 10));
        vu = true;
        pilote(*d);
    });
    EXPECT_TRUE(frame.ExecuterCommande(commande));
    EXPECT_TRUE(vu);
    EXPECT_EQ(Dialogue::Courant(), nullptr);
}
