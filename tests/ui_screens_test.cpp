/*
 * Checks how clicks on the map move the interface from screen to screen. A click test sets the
 * screen stack and the selected source, puts the pointer over a star or empty space with a release
 * pending, runs screen_update and compares the stack and the selection. All of this lives in
 * globals, so SetUp rebuilds the world, and a loop has to restore what its previous pass changed.
 * The last tests call the star lookup and the range check directly, without a click.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/ui_world.h"
#include "ui/screen_state.h"
#include "ui/screens.h"

namespace {

constexpr int NONE = -1; // the pointer is over empty space

// Stars of the picking world; travel_range is 150.
constexpr int OWN_NEAR = 0;    // player's, at (100, 100)
constexpr int OWN_FAR = 1;     // player's, far from everything
constexpr int ENEMY_NEAR = 2;  // computer empire's, 100 from OWN_NEAR
constexpr int NEUTRAL_IN = 3;  // 140 from OWN_NEAR: in range
constexpr int NEUTRAL_OUT = 4; // 160 from OWN_NEAR, 10 beyond the range
constexpr int ENEMY_FAR = 5;   // computer empire's, out of range

// Owner 0 is neutral, 1 the player, and 2 and 3 are computer empires. The near stars share a row
// or column with OWN_NEAR, so their distances are plain differences, such as 240 - 100 = 140.
class ScreenStates : public testing::Test {
  protected:
    void SetUp() override {
        clear_world_for_ui_test();
        place_star(OWN_NEAR, "Sol", 100, 100, 1);
        place_star(OWN_FAR, "Vega", 1500, 900, 1);
        place_star(ENEMY_NEAR, "Rigel", 200, 100, 3);
        place_star(NEUTRAL_IN, "Naos", 240, 100, 0);
        place_star(NEUTRAL_OUT, "Izar", 100, 260, 0);
        place_star(ENEMY_FAR, "Deneb", 1000, 500, 2);
    }

    // The last state becomes the current screen, and the slots above it are zeroed so that nothing
    // stays from an earlier case. The list must not be empty, or top would be -1.
    static void set_stack(const std::vector<int> &states) {
        screen.top = (int)states.size() - 1;
        for (int k = 0; k < SCREEN_STACK_SLOTS; k++)
            screen.stack[k] = k <= screen.top ? states[k] : 0;
    }

    // Copies just the slots up to top, so a comparison checks the depth as well as the states.
    static std::vector<int> stack() {
        return std::vector<int>(screen.stack, screen.stack + screen.top + 1);
    }

    // Points the pointer at a star's centre (or empty space) and releases a
    // button somewhere else: picking goes by the last mouse move.
    static void release_over(int star, float button) {
        // NONE is tested first because -1 is no index into stars. The point (1900, 20) is clear of
        // every star placed here.
        screen.mouse_x = star == NONE ? 1900.0f : stars[star].x;
        screen.mouse_y = star == NONE ? 20.0f : stars[star].y;
        // No star stands at (600, 600), so picking by the release position would find empty space
        // and fail the rows that click a star.
        screen.release_x = screen.release_y = 600.0f;
        screen.mouse_released = button;
    }
};

struct Click {
    const char *what;
    std::vector<int> before;
    int source; // screen.selected_source before the click
    // A star's index, or NONE.
    int pointer;
    float button;
    std::vector<int> after;
    int paused_after;
    int source_after;
};

// Short names keep the stacks in the table readable: {M, P, T} is target picking above the paused
// map.
const int M = SCREEN_MAP, D = SCREEN_DISPATCH, O = SCREEN_ORDER, G = SCREEN_MENU,
          T = SCREEN_PICK_TARGET, P = SCREEN_PAUSED;

// Some rules that the rows fix together: a click on the map or paused map replaces the source,
// even with NO_STAR when the middle button does nothing else, while picking keeps it. A panel
// takes the place of T and leaves P below it, so the game stays paused or running. The left button
// needs range except for the player's own stars; the others open the order panel at any distance,
// but not on a neutral.
const Click CLICKS[] = {
    {"map: right on empty space pauses", {M}, NO_STAR, NONE, 2, {M, P}, 1, NO_STAR},
    {"map: left on empty space pauses and opens the menu",
     {M},
     NO_STAR,
     NONE,
     1,
     {M, P, G},
     1,
     NO_STAR},
    {"map: middle on empty space does nothing", {M}, OWN_NEAR, NONE, 3, {M}, 0, NO_STAR},
    {"map: any button on any star picks it", {M}, NO_STAR, ENEMY_FAR, 3, {M, T}, 0, ENEMY_FAR},
    {"paused: right on empty space resumes", {M, P}, NO_STAR, NONE, 2, {M}, 0, NO_STAR},
    {"paused: middle on empty space resumes", {M, P}, NO_STAR, NONE, 3, {M}, 0, NO_STAR},
    {"paused: left on empty space opens the menu", {M, P}, NO_STAR, NONE, 1, {M, P, G}, 1, NO_STAR},
    {"paused: a star is picked and the game stays paused",
     {M, P},
     NO_STAR,
     OWN_NEAR,
     1,
     {M, P, T},
     1,
     OWN_NEAR},
    {"pick: empty space ends the picking", {M, P, T}, OWN_NEAR, NONE, 1, {M, P}, 1, OWN_NEAR},
    {"pick: an enemy source commands nothing",
     {M, T},
     ENEMY_FAR,
     OWN_NEAR,
     1,
     {M, T},
     0,
     ENEMY_FAR},
    {"pick: left on an enemy in range opens dispatch",
     {M, T},
     OWN_NEAR,
     ENEMY_NEAR,
     1,
     {M, D},
     0,
     OWN_NEAR},
    {"pick: left on a far own star opens dispatch",
     {M, T},
     OWN_NEAR,
     OWN_FAR,
     1,
     {M, D},
     0,
     OWN_NEAR},
    {"pick: left on a neutral in range opens dispatch",
     {M, P, T},
     OWN_NEAR,
     NEUTRAL_IN,
     1,
     {M, P, D},
     1,
     OWN_NEAR},
    {"pick: left on a neutral out of range waits",
     {M, T},
     OWN_NEAR,
     NEUTRAL_OUT,
     1,
     {M, T},
     0,
     OWN_NEAR},
    {"pick: left on an enemy out of range waits",
     {M, T},
     OWN_NEAR,
     ENEMY_FAR,
     1,
     {M, T},
     0,
     OWN_NEAR},
    {"pick: right on a neutral waits", {M, T}, OWN_NEAR, NEUTRAL_IN, 2, {M, T}, 0, OWN_NEAR},
    {"pick: right on an own star opens the order panel",
     {M, T},
     OWN_NEAR,
     OWN_FAR,
     2,
     {M, O},
     0,
     OWN_NEAR},
    {"pick: middle on a far enemy opens the order panel",
     {M, P, T},
     OWN_NEAR,
     ENEMY_FAR,
     3,
     {M, P, O},
     1,
     OWN_NEAR},
};

TEST_F(ScreenStates, ClickTable) {
    for (const Click &c : CLICKS) {
        SCOPED_TRACE(c.what);
        // Rows share one world and screen, so each starts from a fresh one.
        SetUp();
        set_stack(c.before);
        screen.selected_source = c.source;
        // These values differ from what an opening panel sets, so the checks below can tell a
        // reset from a value left alone.
        screen.order_form.focus = 2;
        screen.dispatch_amount = 12.5f;
        screen.retreat_allowed = 0;
        release_over(c.pointer, c.button);

        screen_update();

        EXPECT_EQ(stack(), c.after);
        EXPECT_EQ(game_paused(), c.paused_after != 0);
        EXPECT_EQ(screen.selected_source, c.source_after);
        // The release is used up in every row, also where the click changes nothing.
        EXPECT_EQ(screen.mouse_released, 0.0f);
        if (c.before.back() == T) {
            // Picking records the star under the pointer even when the click opens no panel, and
            // empty space clears the target.
            EXPECT_EQ(screen.selected_target, c.pointer == NONE ? NO_STAR : c.pointer);
        }
        if (c.after.back() == D) {
            // Opening dispatch starts with no ships and the retreat allowed, whatever the panel
            // held before.
            EXPECT_EQ(screen.dispatch_amount, 0.0f);
            EXPECT_EQ(screen.retreat_allowed, 1);
        }
        if (c.after.back() == O) {
            EXPECT_EQ(screen.order_form.focus, 0);
        }
    }
}

// Kept on purpose: see CONTRIBUTING.
TEST_F(ScreenStates, ClickingTheSourceAgainCancelsItsOrderWhoeverOwnsIt) {
    for (int source : {OWN_NEAR, ENEMY_FAR}) {
        // Set again for each source, because the click takes T off the stack.
        set_stack({M, T});
        screen.selected_source = source;
        standing_orders[source].if_over = 40;
        standing_orders[source].send = 7;
        release_over(source, 1);
        screen_update();
        EXPECT_EQ(stack(), std::vector<int>{M});
        EXPECT_EQ(standing_orders[source].if_over, 0);
        // Only the threshold is cleared; the number to send stays in the order.
        EXPECT_EQ(standing_orders[source].send, 7);
    }
}

TEST_F(ScreenStates, NoReleaseChangesNothing) {
    // The menu is not among these stacks because it leaves by itself without a release.
    for (const std::vector<int> &before : {std::vector<int>{M}, {M, P}, {M, T}}) {
        set_stack(before);
        screen.selected_source = OWN_NEAR;
        // Button 0 means that no release is pending. The pointer is over a star, so a click
        // handled by mistake would show.
        release_over(ENEMY_NEAR, 0);
        screen_update();
        EXPECT_EQ(stack(), before);
        EXPECT_EQ(screen.selected_source, OWN_NEAR);
    }
}

// Kept on purpose: see CONTRIBUTING.
TEST_F(ScreenStates, MenuPrintsGameAndReturnsToThePausedMap) {
    set_stack({M, P, G});
    screen.mouse_released = 2.0f;
    testing::internal::CaptureStdout();
    // One update both prints the line and removes the menu; no click on it is needed.
    screen_update();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Game\n");
    EXPECT_EQ(stack(), (std::vector<int>{M, P}));
    EXPECT_TRUE(game_paused());
    EXPECT_EQ(screen.mouse_released, 2.0f); // the menu leaves a release to the paused map
}

TEST_F(ScreenStates, LeftClickOnEmptyRunningMapShowsTheMenuOneFrame) {
    set_stack({M});
    release_over(NONE, 1);
    screen_update();
    // The click pushes two screens at once, and the menu is still there when this update ends.
    EXPECT_EQ(stack(), (std::vector<int>{M, P, G}));
    // Capturing starts after the first update, so the line can only come from the second.
    testing::internal::CaptureStdout();
    screen_update();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Game\n");
    EXPECT_EQ(stack(), (std::vector<int>{M, P}));
}

TEST_F(ScreenStates, LostSourceMakesLaterClicksOnOtherStarsDoNothing) {
    set_stack({M, T});
    screen.selected_source = OWN_NEAR;
    // The source falls to an empire while it is selected.
    stars[OWN_NEAR].owner = 3;
    // With a source of the player's, either click would open dispatch: one star is an enemy in
    // range, the other the player's own.
    for (int target : {ENEMY_NEAR, OWN_FAR}) {
        release_over(target, 1);
        screen_update();
        EXPECT_EQ(stack(), (std::vector<int>{M, T}));
    }
}

TEST_F(ScreenStates, StarUnderMouseAcceptsLessThanTwentyPixelsOnEachAxis) {
    struct Case {
        float dx, dy;
        int expected;
    };
    // Each axis is checked by itself, so the area is a square: (19.9, 19.9) hits though it is
    // about 28 pixels away, while 20 along one axis misses.
    const Case cases[] = {
        {19.9f, 19.9f, OWN_FAR},  {-19.9f, -19.9f, OWN_FAR}, {20.0f, 0.0f, NO_STAR},
        {0.0f, 20.0f, NO_STAR},   {-20.0f, 0.0f, NO_STAR},   {0.0f, -20.0f, NO_STAR},
        {19.0f, -19.0f, OWN_FAR}, {0.0f, 0.0f, OWN_FAR},
    };
    for (const Case &c : cases) {
        screen.mouse_x = stars[OWN_FAR].x + c.dx;
        screen.mouse_y = stars[OWN_FAR].y + c.dy;
        EXPECT_EQ(star_under_mouse(), c.expected) << c.dx << ", " << c.dy;
    }
}

TEST_F(ScreenStates, StarUnderMouseTakesTheLowestIndexWhereSquaresOverlap) {
    // The higher index is placed first, so the result cannot come from the order of placing.
    place_star(7, "Hadar", 130, 100, 0);
    place_star(6, "Enif", 125, 100, 0);
    screen.mouse_x = 118.0f; // 18 from OWN_NEAR, 12 from Hadar, 7 from Enif
    screen.mouse_y = 100.0f;
    // Enif is nearer, but the lower index wins.
    EXPECT_EQ(star_under_mouse(), OWN_NEAR);
    screen.mouse_x = 121.0f; // OWN_NEAR is 21 away now
    // Enif and Hadar both cover this point, 4 and 9 away, and 6 is the lower index.
    EXPECT_EQ(star_under_mouse(), 6);
}

// The check takes one star and looks at the others within travel_range: a star that is not the
// player's needs one of the player's there, and the player's star needs a computer empire's.
TEST_F(ScreenStates, StarInRange) {
    EXPECT_EQ(star_in_range(OWN_NEAR), 1);    // an enemy 100 away
    EXPECT_EQ(star_in_range(NEUTRAL_IN), 1);  // the player's star 140 away
    EXPECT_EQ(star_in_range(NEUTRAL_OUT), 0); // 160 away
    EXPECT_EQ(star_in_range(ENEMY_NEAR), 1);
    EXPECT_EQ(star_in_range(ENEMY_FAR), 0);
    EXPECT_EQ(star_in_range(OWN_FAR), 0); // only stars far away

    // A player's star among neutrals only is out of range, however close they are.
    stars[ENEMY_NEAR].owner = 0;
    EXPECT_EQ(star_in_range(OWN_NEAR), 0);
    // Exactly travel_range away counts, one pixel more does not.
    place_star(NEUTRAL_OUT, "Izar", 100, 250, 0);
    // 250 - 100 is exactly 150, so the limit itself is included.
    EXPECT_EQ(star_in_range(NEUTRAL_OUT), 1);
    place_star(NEUTRAL_OUT, "Izar", 100, 251, 0);
    EXPECT_EQ(star_in_range(NEUTRAL_OUT), 0);
}

} // namespace
