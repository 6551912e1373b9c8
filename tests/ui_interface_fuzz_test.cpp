// Random input through the whole pass: events into the key and mouse globals,
// the screen-state step with its panels, and the world update, with the
// interface's invariants checked after every pass. Positions favour the places
// where something happens: stars, panel controls and the display's edges.
// At the end the session's replay must play to its save: every change the
// interface made to the world went through a command.
#include <allegro5/allegro.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "game/commands.h"
#include "game/replay.h"
#include "game/rules.h"
#include "game/state.h"
#include "tests/replay_check.h"
#include "ui/dispatch_layout.h"
#include "ui/draw.h"
#include "ui/main_loop.h"
#include "ui/panel_parts.h"
#include "ui/screen_state.h"
#include "ui/screens.h"
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Panel-relative points on and around every control's bounds, both panels':
// each corner, and a pixel inside and outside it.
std::vector<std::array<int, 2>> panel_points() {
    std::vector<const PanelArea *> controls;
    for (const PanelArea &control : DISPATCH_PANEL)
        controls.push_back(&control);
    for (const PanelArea &control : ORDER_PANEL)
        controls.push_back(&control);
    controls.push_back(&DISPATCH_MINUS);
    controls.push_back(&DISPATCH_PLUS);
    std::vector<std::array<int, 2>> points;
    for (const PanelArea *control : controls) {
        // The bottom row's rest reaches across the display: its ends are the panel's.
        const int left = std::isfinite(control->left) ? (int)control->left : 0;
        // An infinite bound has to be replaced before the cast, because converting infinity to int
        // is undefined behaviour.
        const int right = std::isfinite(control->right) ? (int)control->right : (int)PANEL_WIDTH;
        // A control from (10, 20) to (110, 60) gives (9, 19), (111, 61), (9, 61) and (111, 19) at
        // shift -1, just outside; shift 0 gives the corners themselves and shift 1 the points just
        // inside.
        for (int shift : {-1, 0, 1}) {
            points.push_back({left + shift, (int)control->top + shift});
            points.push_back({right - shift, (int)control->bottom - shift});
            points.push_back({left + shift, (int)control->bottom - shift});
            points.push_back({right - shift, (int)control->top + shift});
        }
    }
    return points;
}

const std::vector<std::array<int, 2>> PANEL_POINTS = panel_points();

// key() draws from this pool about nine times in ten; repeating an entry here would make that key
// more frequent.
const int KEYS[] = {
    ALLEGRO_KEY_PAD_0,  ALLEGRO_KEY_PAD_1, ALLEGRO_KEY_PAD_2,     ALLEGRO_KEY_PAD_3,
    ALLEGRO_KEY_PAD_4,  ALLEGRO_KEY_PAD_5, ALLEGRO_KEY_PAD_6,     ALLEGRO_KEY_PAD_7,
    ALLEGRO_KEY_PAD_8,  ALLEGRO_KEY_PAD_9, ALLEGRO_KEY_BACKSPACE, ALLEGRO_KEY_TAB,
    ALLEGRO_KEY_ENTER,  ALLEGRO_KEY_D,     ALLEGRO_KEY_PAD_MINUS, ALLEGRO_KEY_PAD_PLUS,
    ALLEGRO_KEY_ESCAPE, ALLEGRO_KEY_A,     ALLEGRO_KEY_0,         ALLEGRO_KEY_SPACE,
};

// Turns one seeded generator into a stream of input events. Positions are worked out from the live
// stars, screen and session globals, so a failing run repeats only if both the seed and the game's
// progress are the same.
class InterfaceFuzz {
  public:
    explicit InterfaceFuzz(uint32_t seed) : random_(seed) {}

    // Out of 100 draws, 0-34 give no event, 35-54 a mouse move, 55-71 a button press, 72-89 a
    // release and 90-99 a key. When *any comes back false the event is all zeroes and must not be
    // handled. Presses and releases are drawn independently, so a release may come without a
    // press, or with a different button.
    ALLEGRO_EVENT next_event(bool *any) {
        ALLEGRO_EVENT e{};
        const int kind = pick(100);
        *any = kind >= 35;
        // The position is drawn before the kind is looked at, so idle and key passes use up random
        // numbers too; moving this call changes what every seed plays.
        float x, y;
        position(&x, &y);
        if (kind < 35) return e;
        if (kind < 55) {
            e.type = ALLEGRO_EVENT_MOUSE_AXES;
        } else if (kind < 72) {
            e.type = ALLEGRO_EVENT_MOUSE_BUTTON_DOWN;
            e.mouse.button = 1 + pick(3);
        } else if (kind < 90) {
            e.type = ALLEGRO_EVENT_MOUSE_BUTTON_UP;
            e.mouse.button = 1 + pick(3);
        } else {
            e.type = ALLEGRO_EVENT_KEY_DOWN;
            e.keyboard.keycode = key();
            return e;
        }
        e.mouse.x = (int)x;
        e.mouse.y = (int)y;
        return e;
    }

  private:
    // Gives 0 to n - 1; n must be positive, as zero would divide by zero. The plain remainder
    // keeps a seed's sequence the same across standard libraries, which
    // std::uniform_int_distribution does not promise.
    int pick(int n) { return (int)(random_() % (uint32_t)n); }

    int key() {
        // Save, load and new game are rare: each touches the disk.
        if (pick(20000) == 0) {
            const int rare[] = {ALLEGRO_KEY_S, ALLEGRO_KEY_L, ALLEGRO_KEY_N};
            return rare[pick(3)];
        }
        // One draw in ten covers all codes from 1 to ALLEGRO_KEY_MAX - 1, so S, L and N can turn
        // up here as well. Code 0 is left out because the pass loop uses it for no key.
        if (pick(10) == 0) return 1 + pick(ALLEGRO_KEY_MAX - 1);
        return KEYS[pick((int)std::size(KEYS))];
    }

    // Falls back to a star of any owner once the player has none left, which also keeps pick()
    // from being called with zero.
    int player_star() {
        int owned[STAR_COUNT], count = 0;
        for (int i = 0; i < STAR_COUNT; i++)
            if (stars[i].owner == 1) owned[count++] = i;
        return count ? owned[pick(count)] : pick(STAR_COUNT);
    }

    // Chooses among the four kinds of place with equal chance. The results may lie outside the
    // display, since the offsets around stars and controls are not clamped.
    void position(float *x, float *y) {
        switch (pick(4)) {
        case 0: { // near a star, often one of the player's, so panels open
            const Star &star = stars[pick(2) ? player_star() : pick(STAR_COUNT)];
            *x = star.x + (float)(pick(51) - 25);
            *y = star.y + (float)(pick(51) - 25);
            return;
        }
        // The panel origin is whatever was stored last, so these points are also used while no
        // panel is open.
        case 1: { // on a panel control, wherever a panel would stand
            const std::array<int, 2> &p = PANEL_POINTS[pick((int)PANEL_POINTS.size())];
            *x = (float)(screen.panel_x + p[0]);
            *y = (float)(screen.panel_y + p[1]);
            return;
        }
        // The last entry of each list is one past the final pixel. On a 1920 by 1080 display the
        // middle pairs straddle the halfway lines, where x < width / 2 changes its answer. The two
        // axes are drawn separately, so corners come up too.
        case 2: { // the edges
            const int xs[] = {0, 1, 959, 960, session.display_width - 1, session.display_width};
            const int ys[] = {0, 1, 539, 540, session.display_height - 1, session.display_height};
            *x = (float)xs[pick(6)];
            *y = (float)ys[pick(6)];
            return;
        }
        default:
            *x = (float)pick(session.display_width);
            *y = (float)pick(session.display_height);
        }
    }

    std::mt19937 random_;
};

// Both ends count as inside.
bool in_range(int value, int low, int high) {
    return value >= low && value <= high;
}

// Stops at the first broken rule and reports the values involved. It only reads the globals, so it
// can run after any pass.
testing::AssertionResult interface_is_sound() {
    if (!in_range(screen.top, 0, 2) || screen.stack[0] != SCREEN_MAP)
        return testing::AssertionFailure()
               << "stack top " << screen.top << " bottom " << screen.stack[0];
    // Level 1 may hold anything but the map or the menu, and level 2 exists only above the pause
    // screen. Map, paused, menu passes; map, dispatch, order fails at level 2.
    for (int level = 1; level <= screen.top; level++) {
        const int state = screen.stack[level];
        const bool allowed = level == 1 ? state != SCREEN_MAP && state != SCREEN_MENU
                                        : screen.stack[1] == SCREEN_PAUSED && state != SCREEN_MAP &&
                                              state != SCREEN_PAUSED;
        if (!allowed)
            return testing::AssertionFailure() << "state " << state << " at level " << level;
    }
    // NO_STAR is the accepted upper end here, standing for an empty selection.
    if (!in_range(screen.selected_source, 0, NO_STAR) ||
        !in_range(screen.selected_target, 0, NO_STAR))
        return testing::AssertionFailure()
               << "selection " << screen.selected_source << " -> " << screen.selected_target;
    // Written as a negated >= so that a NaN amount fails too; amount < 0 would let it through.
    if (!in_range(screen.order_form.focus, 0, 2) || !(screen.dispatch_amount >= 0.0f))
        return testing::AssertionFailure()
               << "focus " << screen.order_form.focus << " amount " << screen.dispatch_amount;
    // A fleet_high of -1 means an empty table, and the fleet loop below then runs zero times.
    if (!in_range(fleet_high, -1, FLEET_SLOTS - 1) ||
        !in_range(game_speed, GAME_SPEED_FASTEST, GAME_SPEED_SLOWEST))
        return testing::AssertionFailure()
               << "fleet_high " << fleet_high << " speed " << game_speed;
    // The order's targets are checked even where no order is active, so idle entries must hold
    // valid indices as well.
    for (int i = 0; i < STAR_COUNT; i++) {
        const Star &star = stars[i];
        const StandingOrder &order = standing_orders[i];
        if (!in_range(star.owner, 0, EMPIRE_SLOTS - 1) || star.ships < 0 ||
            !in_range(order.target_star, 0, STAR_COUNT - 1) ||
            !in_range(order.target_owner, 0, EMPIRE_SLOTS - 1))
            return testing::AssertionFailure()
                   << "star " << i << " owner " << star.owner << " ships " << star.ships;
    }
    // A slot with owner 0 is free and may keep a stale target, but its ship count must still not
    // be negative.
    for (int f = 0; f <= fleet_high; f++) {
        const Fleet &fleet = fleets[f];
        if (!in_range(fleet.owner, 0, EMPIRE_SLOTS - 1) || fleet.ships < 0 ||
            (fleet.owner != 0 && !in_range(fleet.target_star, 0, STAR_COUNT - 1)))
            return testing::AssertionFailure()
                   << "fleet " << f << " owner " << fleet.owner << " ships " << fleet.ships;
    }
    return testing::AssertionSuccess();
}

// Where the drawing of a frame would put the open panel; the panels' input
// reads it in the next pass.
void place_open_panel() {
    const int state = screen.stack[screen.top];
    if (state == SCREEN_DISPATCH) {
        const DispatchLayout layout = dispatch_layout();
        place_panel(layout.lowest_top, layout.box_width);
    }
    // Without a target the order panel is not placed, and the earlier origin stays.
    if (state == SCREEN_ORDER && screen.selected_target != NO_STAR) place_panel(ORDER_LOWEST_TOP);
}

// Each seed plays in its own temporary folder. The working directory and the game's globals belong
// to the whole process, so these tests cannot share it with others running at the same time.
class InterfaceFuzzTest : public testing::TestWithParam<uint32_t> {
  protected:
    fs::path previous, folder;
    ALLEGRO_BITMAP *canvas = nullptr;
    void SetUp() override {
        previous = fs::current_path();
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char pattern[] = "/tmp/starhold-ui-fuzz-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        fs::current_path(folder); // S, L and N use game.sav here
        reset_program_state();
        // The metrics come before the canvas, which takes its size from them.
        set_display_metrics(REFERENCE_WIDTH, REFERENCE_HEIGHT);
        new_game_seeded(GetParam());
        record_new_match();
        reset_screen();
        open_new_game_screen();
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        canvas = al_create_bitmap(session.display_width, session.display_height);
        ASSERT_NE(canvas, nullptr);
        al_set_target_bitmap(canvas);
    }
    // The canvas stops being the target before it is destroyed, and the folder is left before it
    // is removed.
    void TearDown() override {
        al_set_target_bitmap(nullptr);
        al_destroy_bitmap(canvas);
        fs::current_path(previous);
        fs::remove_all(folder);
    }
};

TEST_P(InterfaceFuzzTest, QuarterMillionPassesKeepTheInterfaceSound) {
    const char *override_passes = std::getenv("STARHOLD_UI_FUZZ_PASSES");
    // Text that is not a number becomes 0 passes, and the test then fails at the unpaused count,
    // since 0 is not greater than 0.
    const int64_t passes = override_passes ? std::atoll(override_passes) : 250000;
    InterfaceFuzz fuzz(GetParam());
    testing::internal::CaptureStdout(); // the panels' trace lines
    int64_t unpaused = 0;
    for (int64_t pass = 1; pass <= passes; pass++) {
        // Clearing the code makes a key last for one pass; without it an old key would be acted on
        // again.
        screen.key_code = 0;
        bool any;
        const ALLEGRO_EVENT e = fuzz.next_event(&any);
        if (any) handle_event(e);
        screen_update();
        if (play_pass(game_paused(), screen.retreat_allowed != 0)) unpaused++;
        place_open_panel();
        if (pass % 5000 == 0) draw_world(); // the drawing only reads; it must not trip either
        const testing::AssertionResult sound = interface_is_sound();
        if (!sound) {
            // The capture has to end before FAIL returns, because GoogleTest allows only one at a
            // time and the next seed opens its own.
            testing::internal::GetCapturedStdout();
            FAIL() << sound << " after pass " << pass;
        }
    }
    testing::internal::GetCapturedStdout();
    // At 250000 passes, more than 12500 must have run unpaused; otherwise the checks would mostly
    // have watched a standing world.
    EXPECT_GT(unpaused, passes / 20) << "the world hardly ran";
    save_game();
    EXPECT_TRUE(replay_ends_on_save("game.replay", "game.sav"));
    RecordProperty("unpaused_passes", std::to_string(unpaused));
}

// Four games of a quarter of a million passes: a million passes in all.
INSTANTIATE_TEST_SUITE_P(Seeds, InterfaceFuzzTest,
                         testing::Values(1700000000u, 12345u, 777u, 4242424242u));

} // namespace
