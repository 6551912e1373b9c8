// The interface's own state: the stack operations, what a new game gives the
// interface, and that the world's load leaves it alone.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "tests/ui_world.h"
#include "ui/screen_state.h"

namespace {

class ScreenStateTest : public testing::Test {
  protected:
    void SetUp() override { clear_world_for_ui_test(); }
};

TEST_F(ScreenStateTest, StackOperations) {
    screen.top = 0;
    screen_push(SCREEN_PAUSED);
    screen_push(SCREEN_PICK_TARGET);
    EXPECT_EQ(screen.top, 2);
    EXPECT_EQ(screen.stack[2], SCREEN_PICK_TARGET);
    EXPECT_TRUE(game_paused());
    screen_replace(SCREEN_DISPATCH);
    EXPECT_EQ(screen.stack[2], SCREEN_DISPATCH);
    screen_pop();
    EXPECT_EQ(screen.top, 1);
    EXPECT_EQ(screen.stack[2], 0); // pop clears the slot it leaves
    EXPECT_EQ(screen.stack[1], SCREEN_PAUSED);
    screen_pop();
    EXPECT_FALSE(game_paused());
}

// Kept on purpose: see CONTRIBUTING.
TEST_F(ScreenStateTest, NewGameOpensThePausedMapAndLeavesThePanelsValues) {
    screen.dispatch_amount = 12.5f;
    screen.retreat_allowed = 1;
    screen.order_form = {1, 2, 3, 2};
    screen.panel_x = 77;
    screen.mouse_x = 300;
    screen.release_y = 41;
    screen.stack[5] = 4;
    screen.mouse_held = 1;
    screen.mouse_released = 2;

    start_new_game();

    EXPECT_TRUE(game_paused());
    EXPECT_EQ(screen.top, 1);
    EXPECT_EQ(screen.stack[0], SCREEN_MAP);
    EXPECT_EQ(screen.stack[1], SCREEN_PAUSED);
    EXPECT_EQ(screen.stack[5], 4);
    EXPECT_EQ(screen.selected_source, NO_STAR);
    EXPECT_EQ(screen.selected_target, NO_STAR);
    EXPECT_EQ(screen.mouse_held, 0.0f);
    EXPECT_EQ(screen.mouse_released, 0.0f);
    EXPECT_EQ(star_count, STAR_COUNT);

    // Left as they were.
    EXPECT_EQ(screen.dispatch_amount, 12.5f);
    EXPECT_EQ(screen.retreat_allowed, 1);
    EXPECT_EQ(screen.order_form.focus, 2);
    EXPECT_EQ(screen.panel_x, 77);
    EXPECT_EQ(screen.mouse_x, 300.0f);
    EXPECT_EQ(screen.release_y, 41.0f);
}

// A panel open over the stars stays open over the loaded ones.
TEST_F(ScreenStateTest, LoadLeavesTheScreenAsItWas) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "starhold-screen-state-test.sav";
    start_new_game();
    ASSERT_TRUE(save_game_to(path.c_str()));
    screen_push(SCREEN_PICK_TARGET);
    screen_replace(SCREEN_DISPATCH);
    screen.selected_source = 3;
    screen.dispatch_amount = 5;
    const ScreenState before = screen;

    EXPECT_TRUE(load_game_from(path.c_str()));
    std::filesystem::remove(path);
    EXPECT_FALSE(load_game_from(path.c_str())); // a missing file is refused

    EXPECT_EQ(std::memcmp(&screen, &before, sizeof screen), 0);
    EXPECT_TRUE(game_paused());
}

} // namespace
