// Range selection of the press-and-release list box.
#include "controls/CSelectionPlage.h"

#include <gtest/gtest.h>

#include <vector>

TEST(SelectionPlage, ItemUnderPointFromTopIndexAndItemHeight) {
    struct Cas {
        int haut, y, hauteur, nombre, attendu;
    };
    const Cas cas[] = {{0, 0, 16, 10, 0},  {0, 15, 16, 10, 0},   {0, 16, 16, 10, 1},
                       {3, 40, 16, 10, 5}, {0, 160, 16, 10, -1}, {-1, 10, 16, 10, -1},
                       {0, 10, 16, 0, -1}};
    for (const Cas& c : cas)
        EXPECT_EQ(CSelectionPlage::ElementSousPoint(c.haut, c.y, c.hauteur, c.nombre), c.attendu)
            << c.haut << " " << c.y;
}

TEST(SelectionPlage, PressOnThirdReleaseOnSixthAddsTheRange) {
    CSelectionPlage s;
    std::vector<bool> sel(10, false);
    sel[0] = true;
    int courant = 0;
    ASSERT_TRUE(s.Enfoncer(5));  // released upwards too
    EXPECT_TRUE(s.Capture());
    EXPECT_TRUE(s.Relacher(2, true, sel, courant));
    EXPECT_FALSE(s.Capture());
    EXPECT_EQ(sel,
              (std::vector<bool>{true, false, true, true, true, true, false, false, false, false}));
    EXPECT_EQ(courant, 2);
}

TEST(SelectionPlage, PressAndReleaseOnOneItemToggles) {
    CSelectionPlage s;
    std::vector<bool> sel(4, false);
    int courant = -1;
    s.Enfoncer(1);
    s.Relacher(1, true, sel, courant);
    EXPECT_TRUE(sel[1]);
    s.Enfoncer(1);
    s.Relacher(1, true, sel, courant);
    EXPECT_FALSE(sel[1]);
}

TEST(SelectionPlage, ReleaseBelowTheListEndsCaptureWithoutChange) {
    CSelectionPlage s;
    std::vector<bool> sel(4, false);
    int courant = -1;
    s.Enfoncer(0);
    EXPECT_FALSE(s.Relacher(-1, true, sel, courant));
    EXPECT_FALSE(s.Capture());
    EXPECT_EQ(sel, std::vector<bool>(4, false));
    // A press below the list neither captures nor selects.
    EXPECT_FALSE(s.Enfoncer(-1));
    EXPECT_FALSE(s.Capture());
    EXPECT_FALSE(s.Relacher(2, true, sel, courant));
}

TEST(SelectionPlage, SingleSelectionListTakesTheReleasedItem) {
    CSelectionPlage s;
    std::vector<bool> sel{true, false, false};
    int courant = 0;
    s.Enfoncer(0);
    s.Relacher(2, false, sel, courant);
    EXPECT_EQ(sel, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(courant, 2);
}
