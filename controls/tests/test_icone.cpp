// The notification-area icon's state and mouse handling against a recorded area and owner.
#include "controls/CIconeNotification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stores a copy of each record with its operation, so a test can still read it after the call has
// returned. A refused call is recorded too: accepter changes the answer, not the journal.
struct ZoneEnregistree : VZoneNotification {
    struct Appel {
        unsigned operation;
        EnregistrementNotification e;
    };
    std::vector<Appel> appels;
    bool accepter = true;
    bool Notifier(unsigned operation, const EnregistrementNotification& e) override {
        appels.push_back({operation, e});
        return accepter;
    }
};

struct ProprietaireEnregistre : VProprietaireIcone {
    bool menu = true;
    // The 0 at position 1 counts as an entry, which puts 32772 at position 2.
    std::vector<int> commandesMenu{32771, 0, 32772};
    std::vector<int> envoyees;
    int premierPlan = 0, menusOuverts = 0;
    bool CommandesMenu(unsigned, std::vector<int>& commandes) override {
        if (menu) commandes = commandesMenu;
        return menu;
    }
    void PremierPlan() override { ++premierPlan; }
    void OuvrirMenu(unsigned, int, bool) override { ++menusOuverts; }
    void EnvoyerCommande(int c) override { envoyees.push_back(c); }
};

}  // namespace

TEST(IconeNotification, NeverShownObjectIgnoresTooltipAndRemovesNothing) {
    ZoneEnregistree zone;
    {
        CIconeNotification icone;
        EXPECT_FALSE(icone.SetInfoBulle("Sector analysis 40 %"));
        EXPECT_FALSE(icone.EstAffichee());
    }
    EXPECT_TRUE(zone.appels.empty());
}

TEST(IconeNotification, RefusedAddLeavesTheObjectNotShown) {
    ZoneEnregistree zone;
    zone.accepter = false;
    CIconeNotification icone;
    EXPECT_FALSE(icone.Ajouter(&zone, 1, 7, 0x800A, "tip"));
    EXPECT_FALSE(icone.Ajouter(nullptr, 1, 7, 0x800A, "tip"));
    EXPECT_FALSE(icone.EstAffichee());
    EXPECT_FALSE(icone.SetInfoBulle("x"));
    // One call only: the refused add. The null area has nothing to record into, and a tooltip set
    // on an icon that is not shown is not sent.
    EXPECT_EQ(zone.appels.size(), 1u);
}

TEST(IconeNotification, ShownIconTakesTooltipsCutToTheRecordAndIsRemovedAtTheEnd) {
    ZoneEnregistree zone;
    {
        // The inner block ends the icon's life while the area still exists, so the removal sent by
        // the destructor can be read after it.
        CIconeNotification icone;
        ASSERT_TRUE(icone.Ajouter(&zone, 1, 7, 0x800A, "start"));
        EXPECT_EQ(zone.appels[0].operation, NIM_ADD);
        EXPECT_EQ(zone.appels[0].e.drapeaux, NIF_MESSAGE | NIF_ICON | NIF_TIP);
        EXPECT_TRUE(icone.SetInfoBulle(std::string(300, 'a')));
        // This reference is good only until the next call on the icon: that call grows the vector,
        // which may move its elements.
        const auto& modif = zone.appels.back();
        EXPECT_EQ(modif.operation, NIM_MODIFY);
        EXPECT_EQ(modif.e.drapeaux, NIF_TIP);
        // 300 characters do not fit, so the text kept is one shorter than TAILLE_INFO_BULLE.
        EXPECT_EQ(modif.e.infoBulle.size(), TAILLE_INFO_BULLE - 1);
        EXPECT_TRUE(icone.SetInfoBulle("Dose: 12 rad"));
        EXPECT_EQ(zone.appels.back().e.infoBulle, u"Dose: 12 rad");
    }
    EXPECT_EQ(zone.appels.back().operation, NIM_DELETE);
    EXPECT_EQ(zone.appels.back().e.drapeaux, 0u);
}

TEST(IconeNotification, MouseMessagesOpenTheMenuOrSendTheDefaultCommand) {
    ZoneEnregistree zone;
    CIconeNotification icone;
    ASSERT_TRUE(icone.Ajouter(&zone, 1, 7, 0x800A, ""));
    ProprietaireEnregistre p;

    EXPECT_FALSE(icone.OnNotificationIcone(8, WM_RBUTTONUP, p));  // another icon
    EXPECT_EQ(p.menusOuverts, 0);
    EXPECT_TRUE(icone.OnNotificationIcone(7, WM_RBUTTONUP, p));
    EXPECT_EQ(p.menusOuverts, 1);
    // A right click brings the owner to the front as well as opening the menu, once each.
    EXPECT_EQ(p.premierPlan, 1);

    // Default item 2 by position: the command found there.
    icone.SetElementMenuDefaut(2, true);
    // Position 2 in {32771, 0, 32772} is 32772; skipping the 0 while counting would run past the
    // end.
    EXPECT_TRUE(icone.OnNotificationIcone(7, WM_LBUTTONDBLCLK, p));
    // By command: the item itself is the command id.
    icone.SetElementMenuDefaut(40000, false);
    // 40000 is not in the owner's menu and is sent all the same: by command, the item is not
    // looked up by position.
    EXPECT_TRUE(icone.OnNotificationIcone(7, WM_LBUTTONDBLCLK, p));
    EXPECT_EQ(p.envoyees, (std::vector<int>{32772, 40000}));

    // A position past the menu's end sends nothing; a menu that cannot be loaded answers false.
    icone.SetElementMenuDefaut(9, true);
    EXPECT_TRUE(icone.OnNotificationIcone(7, WM_LBUTTONDBLCLK, p));
    // Still the two commands from before: true means that the message was handled, not that a
    // command went out.
    EXPECT_EQ(p.envoyees.size(), 2u);
    p.menu = false;
    EXPECT_FALSE(icone.OnNotificationIcone(7, WM_RBUTTONUP, p));
    // The default item is still position 9, so the double click needs the menu and fails with it.
    EXPECT_FALSE(icone.OnNotificationIcone(7, WM_LBUTTONDBLCLK, p));
    EXPECT_TRUE(icone.OnNotificationIcone(7, 0x0200, p));  // a move: handled, nothing done
}

TEST(IconeNotification, AnimationCyclesFramesThenPutsTheFormerIconBack) {
    ZoneEnregistree zone;
    CIconeNotification icone;
    ASSERT_TRUE(icone.Ajouter(&zone, 5, 7, 0x800A, ""));
    // The icon added was 5, which is none of the frames, so its return at the end can be told from
    // a frame.
    icone.DemarrerAnimation({11, 12, 13}, 2, 1000.0);
    std::vector<IconeNotification> montrees;
    for (double t : {1000.1, 1000.6, 1001.4, 1002.4}) {
        ASSERT_TRUE(icone.PasAnimation(t));
        montrees.push_back(zone.appels.back().e.icone);
    }
    // Each step moves on by one frame whatever the time: 1000.6 and 1001.4 both round to 1 s, yet
    // show 13 and then 11. The first step shows the second frame, 12. The last, at 2.4 s, rounds
    // to 2 s, which is not past the duration.
    EXPECT_EQ(montrees, (std::vector<IconeNotification>{12, 13, 11, 12}));
    // 2.6 s rounds to 3 s, past the 2-second duration.
    EXPECT_FALSE(icone.PasAnimation(1002.6));
    EXPECT_EQ(zone.appels.back().e.icone, 5u);
    EXPECT_EQ(zone.appels.back().e.drapeaux, NIF_ICON);
    EXPECT_FALSE(icone.AnimationEnCours());
}
