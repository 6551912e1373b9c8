/*
 * Feeds hand-made Allegro events to the main loop's event handling and checks the globals it
 * changes. handle_event() turns one event into screen state, speed, toggles and notices, and its
 * result tells the loop whether to end. take_event() stands before it in the loop's path and picks
 * the next event from a queue, merging a run of mouse moves into the last one. No display or real
 * input device is used; the world is cleared before each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/ui_world.h"
#include "ui/labels.h"
#include "ui/main_loop.h"
#include "ui/notice.h"
#include "ui/screen_state.h"

namespace {

// The braces zero the whole event, so fields that a test does not set have a known value.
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

// The keys work against the number: minus raises game_speed up to 40 and plus lowers it down to 1.
// At a limit the value stays, but the key is still recorded in screen.key_code.
TEST_F(Events, SpeedKeysStayWithinOneToForty) {
    struct Case {
        int keycode, before, after;
    };
    const Case cases[] = {
        {ALLEGRO_KEY_PAD_MINUS, 20, 21}, {ALLEGRO_KEY_PAD_MINUS, 39, 40},
        {ALLEGRO_KEY_PAD_MINUS, 40, 40}, {ALLEGRO_KEY_PAD_PLUS, 20, 19},
        {ALLEGRO_KEY_PAD_PLUS, 2, 1},    {ALLEGRO_KEY_PAD_PLUS, 1, 1},
        {ALLEGRO_KEY_MINUS, 20, 21},     {ALLEGRO_KEY_MINUS, 40, 40}, // the main keyboard's
        {ALLEGRO_KEY_EQUALS, 20, 19},    {ALLEGRO_KEY_EQUALS, 1, 1},  // minus and plus
    };
    for (const Case &c : cases) {
        game_speed = c.before;
        EXPECT_FALSE(handle_event(key_down(c.keycode)));
        EXPECT_EQ(game_speed, c.after) << c.keycode << " at " << c.before;
        EXPECT_EQ(screen.key_code, c.keycode);
    }
}

// A true result ends the loop, and of the keys tried here only Escape gives it; the two presses of
// D return false and leave the autopilot as it was.
TEST_F(Events, DTogglesTheAutopilotAndEscapeEndsTheLoop) {
    EXPECT_FALSE(handle_event(key_down(ALLEGRO_KEY_D)));
    EXPECT_EQ(autopilot, 1);
    EXPECT_FALSE(handle_event(key_down(ALLEGRO_KEY_D)));
    EXPECT_EQ(autopilot, 0);
    EXPECT_TRUE(handle_event(key_down(ALLEGRO_KEY_ESCAPE)));
    EXPECT_EQ(screen.key_code, ALLEGRO_KEY_ESCAPE);
}

// S, L and N, which write and read files, are the end-to-end tests' (tell_the_player.sh).
TEST_F(Events, KeysThatActSaySoForTwoSeconds) {
    struct Case {
        int keycode;
        const char *first, *second; // the notice after one press, and after another
    };
    const Case cases[] = {
        {ALLEGRO_KEY_D, TEXT_AUTOPILOT_ON, TEXT_AUTOPILOT_OFF},
        {ALLEGRO_KEY_M, TEXT_SOUND_OFF, TEXT_SOUND_ON},
        {ALLEGRO_KEY_C, TEXT_MARKS_ON, TEXT_MARKS_OFF},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first);
        handle_event(key_down(c.keycode));
        EXPECT_STREQ(notice_text(), c.first);
        // The second press replaces the notice at once and also undoes the toggle, so each row
        // leaves its setting as it found it.
        handle_event(key_down(c.keycode));
        EXPECT_STREQ(notice_text(), c.second);
        // Counts 60 passes to the second and stops one short: for 2 seconds that is 119 calls with
        // the text still there, and the 120th clears it.
        for (int pass = 1; pass < KEY_NOTICE_SECONDS * 60; pass++)
            age_notice();
        EXPECT_STREQ(notice_text(), c.second) << "a pass before it goes";
        age_notice();
        EXPECT_STREQ(notice_text(), "");
    }
}

// Held and released store the button's number, not just 1, so button 2 gives 2. Move, press and
// release each write their own pair of coordinates.
TEST_F(Events, MouseEventsKeepTheirOwnPositions) {
    handle_event(mouse(ALLEGRO_EVENT_MOUSE_AXES, 10, 20));
    handle_event(mouse(ALLEGRO_EVENT_MOUSE_BUTTON_DOWN, 30, 40, 2));
    EXPECT_EQ(screen.mouse_held, 2.0f);
    EXPECT_EQ(screen.press_x, 30.0f);
    EXPECT_EQ(screen.press_y, 40.0f);
    handle_event(mouse(ALLEGRO_EVENT_MOUSE_BUTTON_UP, 50, 60, 2));
    EXPECT_EQ(screen.mouse_held, 0.0f);
    EXPECT_EQ(screen.mouse_released, 2.0f);
    EXPECT_EQ(screen.release_x, 50.0f);
    EXPECT_EQ(screen.release_y, 60.0f);
    // Neither a press nor a release moves the pointer position picking uses.
    EXPECT_EQ(screen.mouse_x, 10.0f);
    EXPECT_EQ(screen.mouse_y, 20.0f);

    // A press drops a release that nothing handled yet.
    handle_event(mouse(ALLEGRO_EVENT_MOUSE_BUTTON_DOWN, 70, 80, 1));
    // Only the release flag is dropped; the old release position stays, so it means something only
    // while mouse_released is not 0.
    EXPECT_EQ(screen.mouse_released, 0.0f);
    EXPECT_EQ(screen.mouse_held, 1.0f);
    EXPECT_EQ(screen.release_x, 50.0f);
}

TEST_F(Events, OtherEventsChangeNothing) {
    screen.mouse_released = 1.0f;
    ALLEGRO_EVENT close{};
    close.type = ALLEGRO_EVENT_DISPLAY_CLOSE;
    EXPECT_FALSE(handle_event(close));
    ALLEGRO_EVENT up{};
    up.type = ALLEGRO_EVENT_KEY_UP;
    up.keyboard.keycode = ALLEGRO_KEY_ESCAPE;
    // Letting go of Escape must not end the loop; only pressing it does.
    EXPECT_FALSE(handle_event(up));
    EXPECT_EQ(screen.key_code, 0);
    EXPECT_EQ(screen.mouse_released, 1.0f);
}

// 500 moves and a click waiting together, as a fast mouse leaves them between
// two passes: the moves take one pass, the click its own two passes at its own
// position, and a later run is merged only up to the next key.
TEST_F(Events, AWaitingRunOfMovesIsTakenAsItsLatest) {
    ALLEGRO_EVENT_QUEUE *queue = al_create_event_queue();
    ALLEGRO_EVENT_SOURCE source;
    al_init_user_event_source(&source);
    // Without a registered queue al_emit_user_event() returns false, and the assertion on it below
    // would stop the test.
    al_register_event_source(queue, &source);
    const ALLEGRO_EVENT press = mouse(ALLEGRO_EVENT_MOUSE_BUTTON_DOWN, 700, 300, 1);
    const ALLEGRO_EVENT release = mouse(ALLEGRO_EVENT_MOUSE_BUTTON_UP, 700, 300, 1);
    const ALLEGRO_EVENT key_s = key_down(ALLEGRO_KEY_S);
    std::vector<ALLEGRO_EVENT> waiting;
    for (int i = 0; i < 500; i++)
        waiting.push_back(mouse(ALLEGRO_EVENT_MOUSE_AXES, i, 1000 - i));
    waiting.insert(waiting.end(), {press, release, mouse(ALLEGRO_EVENT_MOUSE_AXES, 1, 2),
                                   mouse(ALLEGRO_EVENT_MOUSE_AXES, 3, 4), key_s,
                                   mouse(ALLEGRO_EVENT_MOUSE_AXES, 5, 6)});
    // The 506 events come out as 6. Press, release and key each end a run, so (1, 2) merges into
    // (3, 4) but (5, 6), which comes after the key, stays separate.
    const ALLEGRO_EVENT taken_in_order[] = {
        mouse(ALLEGRO_EVENT_MOUSE_AXES, 499, 501), press, release,
        mouse(ALLEGRO_EVENT_MOUSE_AXES, 3, 4),     key_s, mouse(ALLEGRO_EVENT_MOUSE_AXES, 5, 6),
    };
    for (ALLEGRO_EVENT &each : waiting)
        ASSERT_TRUE(al_emit_user_event(&source, &each, nullptr));

    for (const ALLEGRO_EVENT &expected : taken_in_order) {
        ALLEGRO_EVENT taken;
        ASSERT_TRUE(take_event(queue, &taken));
        // ALLEGRO_EVENT is a union, so the type has to match before the keyboard or mouse fields
        // can be read.
        ASSERT_EQ(taken.type, expected.type);
        if (taken.type == ALLEGRO_EVENT_KEY_DOWN) {
            EXPECT_EQ(taken.keyboard.keycode, expected.keyboard.keycode);
            continue;
        }
        EXPECT_EQ(taken.mouse.x, expected.mouse.x);
        EXPECT_EQ(taken.mouse.y, expected.mouse.y);
        EXPECT_EQ(taken.mouse.button, expected.mouse.button);
    }
    ALLEGRO_EVENT none;
    // An empty queue gives false without waiting, which also shows that no merged move was left
    // behind.
    EXPECT_FALSE(take_event(queue, &none));
    // Destroying the queue unregisters the source, which can then be destroyed itself.
    al_destroy_event_queue(queue);
    al_destroy_user_event_source(&source);
}

} // namespace
