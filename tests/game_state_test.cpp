#include "game/rules.h"
#include "game/state.h"
#include <gtest/gtest.h>
TEST(Placeholder, Builds) {
    EXPECT_EQ(STAR_COUNT, 200);
}
