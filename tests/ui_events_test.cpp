#include <gtest/gtest.h>

#include "tests/ui_world.h"
#include "ui/screens.h"

namespace {

ALLEGRO_EVENT key_down(int keycode) {
    ALLEGRO_EVENT e{};
    e.type = ALLEGRO_EVENT_KEY_DOWN;
    e.keyboard.keycode = keycode;
    return e;
}

ALLEGRO_EVENT mouse(ALLEGRO_EVENT_TYPE type, int x, int y, unsigned button = 0) {
    ALLEGRO_EVENT e{};
    e.type = type;
    e.mouse.x = x;
    e.mouse.y = y;
    e.mouse.button = button;
    return e;
}

class Events : public testing::Test {
  protected:
    void SetUp() override { clear_world_for_ui_test(); }
};

TEST_F(Events, SpeedKeysStayWithinOneToForty) {
    struct Case {
        int keycode, before, after;
    };
    const Case cases[] = {
        {ALLEGRO_KEY_PAD_MINUS, 20, 21}, {ALLEGRO_KEY_PAD_MINUS, 39, 40},
        {ALLEGRO_KEY_PAD_MINUS, 40, 40}, {ALLEGRO_KEY_PAD_PLUS, 20, 19},
        {ALLEGRO_KEY_PAD_PLUS, 2, 1},    {ALLEGRO_KEY_PAD_PLUS, 1, 1},
        {ALLEGRO_KEY_MINUS, 20, 20}, // the main keyboard's minus is no speed key
    };
    for (const Case &c : cases) {
        game_speed = c.before;
        EXPECT_FALSE(handle_event(key_down(c.keycode)));
        EXPECT_EQ(game_speed, c.after) << c.keycode << " at " << c.before;
        EXPECT_EQ(key_code, c.keycode);
    }
}

TEST_F(Events, DTogglesTheAutopilotAndEscapeEndsTheLoop) {
    EXPECT_FALSE(handle_event(key_down(ALLEGRO_KEY_D)));
    EXPECT_EQ(autopilot, 1);
    EXPECT_FALSE(handle_event(key_down(ALLEGRO_KEY_D)));
    EXPECT_EQ(autopilot, 0);
    EXPECT_TRUE(handle_event(key_down(ALLEGRO_KEY_ESCAPE)));
    EXPECT_EQ(key_code, ALLEGRO_KEY_ESCAPE);
}

TEST_F(Events, MouseEventsKeepTheirOwnPositions) {
    handle_event(mouse(ALLEGRO_EVENT_MOUSE_AXES, 10, 20));
    handle_event(mouse(ALLEGRO_EVENT_MOUSE_BUTTON_DOWN, 30, 40, 2));
    EXPECT_EQ(mouse_held, 2.0f);
    EXPECT_EQ(press_x, 30.0f);
    EXPECT_EQ(press_y, 40.0f);
    handle_event(mouse(ALLEGRO_EVENT_MOUSE_BUTTON_UP, 50, 60, 2));
    EXPECT_EQ(mouse_held, 0.0f);
    EXPECT_EQ(mouse_released, 2.0f);
    EXPECT_EQ(release_x, 50.0f);
    EXPECT_EQ(release_y, 60.0f);
    // Neither a press nor a release moves the pointer position picking uses.
    EXPECT_EQ(mouse_x, 10.0f);
    EXPECT_EQ(mouse_y, 20.0f);

    // A press drops a release that nothing handled yet.
    handle_event(mouse(ALLEGRO_EVENT_MOUSE_BUTTON_DOWN, 70, 80, 1));
    EXPECT_EQ(mouse_released, 0.0f);
    EXPECT_EQ(mouse_held, 1.0f);
    EXPECT_EQ(release_x, 50.0f);
}

TEST_F(Events, OtherEventsChangeNothing) {
    mouse_released = 1.0f;
    ALLEGRO_EVENT close{};
    close.type = ALLEGRO_EVENT_DISPLAY_CLOSE;
    EXPECT_FALSE(handle_event(close));
    ALLEGRO_EVENT up{};
    up.type = ALLEGRO_EVENT_KEY_UP;
    up.keyboard.keycode = ALLEGRO_KEY_ESCAPE;
    EXPECT_FALSE(handle_event(up));
    EXPECT_EQ(key_code, 0);
    EXPECT_EQ(mouse_released, 1.0f);
}

} // namespace
