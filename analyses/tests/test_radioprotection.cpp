#include <gtest/gtest.h>
#include "analyses/radioprotection/CCalculRadioProtection.h"
TEST(RadioProtection, Grilles) { EXPECT_EQ(CCalculRadioProtection::GrilleSource(10).size(), 451u); }
