#include <gtest/gtest.h>
#include "game/rules.h"
#include "game/state.h"
TEST(Placeholder, Builds) { EXPECT_EQ(STAR_COUNT, 200); }
