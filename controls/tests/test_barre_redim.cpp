// Sizes of the docking bars in the profile.
#include "controls/CEtatBarreRedim.h"
#include "controls/tests/DossierTest.h"

#include "foundation/Application.h"
#include "platform/Registre.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
// Rebuilds the key that the class uses, so that tests can write and read stored values directly.
std::string Cle(int id) {
    return cleRegistreApplication + "\\" + SOUS_CLE_PROFIL + "\\" +
           CEtatBarreRedim::Section("BarState", id);
}
}  // namespace

TEST(EtatBarreRedim, SectionNameFollowsPrefixAndId) {
    EXPECT_EQ(CEtatBarreRedim::Section("BarState", 59404), "BarState-SCBar-59404");
}

TEST(EtatBarreRedim, StoredSizesBelowTheMinimumAreRaisedAndMissingOnesKeepTheCurrent) {
    RegistreIsole registre("barre");
    CEtatBarreRedim b(59404);
    // The default fills all three sizes: horizontal, vertical and floating.
    b.SetTailleDefaut({218, 300});
    b.ChargerEtat("BarState");  // no section
    EXPECT_EQ(b.tailleHorz, (TailleBarre{218, 300}));
    EXPECT_EQ(b.tailleVert, (TailleBarre{218, 300}));
    EXPECT_EQ(b.tailleFlottante, (TailleBarre{218, 300}));

    // Just one dimension is stored for each size, so the other must keep its current value. The
    // width 10 is raised to 33 and the height 5 to 32, while 410 is above the minimum and is kept.
    ASSERT_TRUE(RegistreEcrireInt32(Cle(59404), "sizeHorzCX", 10));
    ASSERT_TRUE(RegistreEcrireInt32(Cle(59404), "sizeVertCY", 5));
    ASSERT_TRUE(RegistreEcrireInt32(Cle(59404), "sizeFloatCX", 410));
    b.ChargerEtat("BarState");
    EXPECT_EQ(b.tailleHorz, (TailleBarre{33, 300}));
    EXPECT_EQ(b.tailleVert, (TailleBarre{218, 32}));
    EXPECT_EQ(b.tailleFlottante, (TailleBarre{410, 300}));
}

TEST(EtatBarreRedim, EveryBarSavesAndLoadsItsSixIntegers) {
    RegistreIsole registre("barres");
    {
        // Both bars must be alive when the global save runs, because it covers the bars in the
        // shared list. The block then destroys them, so the sizes checked later can only come from
        // the store.
        CEtatBarreRedim a(59404), b(59500);
        a.Enregistrer(AFX_IDW_DOCKBAR_LEFT, {250, 600});
        a.Enregistrer(AFX_IDW_DOCKBAR_TOP, {900, 12});  // height raised to the minimum
        b.Enregistrer(AFX_IDW_DOCKBAR_FLOAT, {300, 200});
        ASSERT_TRUE(CEtatBarreRedim::EnregistrerEtatGlobal("BarState"));
    }
    EXPECT_EQ(RegistreTypeValeur(Cle(59404), "sizeVertCX"), REGISTRE_ENTIER);
    std::int32_t v = 0;
    ASSERT_TRUE(RegistreLireInt32(Cle(59404), "sizeHorzCY", v));
    // The height given as 12 is already 32 in the store, before any load could raise it.
    EXPECT_EQ(v, 32);
    const auto noms = RegistreNomsValeurs(Cle(59500));
    // Bar b was only given a floating size, yet a width and a height are written for all three
    // sizes.
    EXPECT_EQ(noms.size(), 6u);

    // The new bars must exist before the global load, which fills the bars already in the list.
    CEtatBarreRedim a(59404), b(59500);
    CEtatBarreRedim::ChargerEtatGlobal("BarState");
    EXPECT_EQ(a.tailleVert, (TailleBarre{250, 600}));
    EXPECT_EQ(a.tailleHorz, (TailleBarre{900, 32}));
    EXPECT_EQ(b.tailleFlottante, (TailleBarre{300, 200}));
    // Left and right share the vertical size, top and bottom the horizontal one.
    EXPECT_EQ(a.TaillePour(AFX_IDW_DOCKBAR_RIGHT), a.tailleVert);
    EXPECT_EQ(a.TaillePour(AFX_IDW_DOCKBAR_BOTTOM), a.tailleHorz);
}

TEST(EtatBarreRedim, BarsLeaveTheListWhenDestroyed) {
    // Compared with the count at the start, so bars living elsewhere in the process do not matter.
    const std::size_t avant = CEtatBarreRedim::Barres().size();
    {
        CEtatBarreRedim a(1);
        EXPECT_EQ(CEtatBarreRedim::Barres().size(), avant + 1);
    }
    EXPECT_EQ(CEtatBarreRedim::Barres().size(), avant);
}
