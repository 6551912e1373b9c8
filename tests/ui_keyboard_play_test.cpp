// Keyboard play: every key the game had keeps its effect in every screen state
// with keyboard play off and on, and the picking and panel keys do what a
// click would.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "game/commands.h"
#include "game/rules.h"
#include "game/state.h"
#include "tests/ui_world.h"
#include "ui/dispatch_layout.h"
#include "ui/keyboard_play.h"
#include "ui/main_loop.h"
#include "ui/panel_parts.h"
#include "ui/screen_state.h"
#include "ui/screens.h"
#include "ui/settings.h"

namespace fs = std::filesystem;

namespace {

ALLEGRO_EVENT key_down(int keycode) {
    ALLEGRO_EVENT e{};
    e.type = ALLEGRO_EVENT_KEY_DOWN;
    e.keyboard.keycode = keycode;
    return e;
}

// One pass as the main loop runs it, without the world's tick or a frame; the
// open panel is placed as its drawing would place it.
bool pass_with_key(int keycode) {
    if (screen.stack[screen.top] == SCREEN_DISPATCH) {
        const DispatchLayout layout = dispatch_layout();
        place_panel(layout.lowest_top, layout.box_width);
    } else if (screen.stack[screen.top] == SCREEN_ORDER) {
        place_panel(ORDER_LOWEST_TOP);
    }
    screen.key_code = 0;
    const bool quit = keycode != 0 && handle_event(key_down(keycode));
    screen_update();
    follow_keyboard_play();
    return quit;
}

// Star 0 the player's (50 ships), 1 a computer empire's in reach (10), 2 a
// neutral in reach (4), 3 the player's far away (80), 4 a neutral out of reach.
void small_world() {
    clear_world_for_ui_test();
    place_star(0, "Sol", 300, 300, PLAYER, 10, 50);
    place_star(1, "Hadar", 380, 300, 2, 5, 10);
    place_star(2, "Gienah", 300, 360, NEUTRAL, 5, 4);
    place_star(3, "Naos", 900, 700, PLAYER, 5, 80);
    place_star(4, "Sirius", 1500, 300, NEUTRAL, 5, 4);
    empires[PLAYER].home_star = 0;
}

enum class Screen { map, paused, pick_target, dispatch, order };

void open_screen(Screen which) {
    small_world();
    open_new_game_screen(); // paused
    if (which == Screen::map) screen_pop();
    if (which == Screen::paused || which == Screen::map) return;
    screen.selected_source = 0;
    screen_push(SCREEN_PICK_TARGET);
    if (which == Screen::dispatch) {
        pick_target(1, LEFT_BUTTON);
        screen.dispatch_amount = 12.5f;
    }
    if (which == Screen::order) {
        pick_target(1, RIGHT_BUTTON);
        screen.order_form = OrderForm{30, 20, 2, 1};
    }
}

// What a key can change that the rules or the interface go on with.
std::string outcome(bool quit) {
    std::string said = "quit " + std::to_string(quit) + " stack";
    for (int level = 0; level <= screen.top; level++)
        said += " " + std::to_string(screen.stack[level]);
    said += " source " + std::to_string(screen.selected_source) + " target " +
            std::to_string(screen.selected_target) + " amount " +
            std::to_string(screen.dispatch_amount) + " retreat " +
            std::to_string(screen.retreat_allowed) + " form " +
            std::to_string(screen.order_form.if_over) + "," +
            std::to_string(screen.order_form.send) + "," + std::to_string(screen.order_form.bump) +
            " focus " + std::to_string(screen.order_form.focus) + " key " +
            std::to_string(screen.key_code) + " autopilot " + std::to_string(autopilot) +
            " speed " + std::to_string(game_speed) + " ships";
    for (int s = 0; s < 5; s++)
        said += " " + std::to_string(stars[s].ships);
    said += " order " + std::to_string(standing_orders[0].target_star) + "," +
            std::to_string(standing_orders[0].if_over) + " fleets " + std::to_string(fleet_high) +
            " saved " + std::to_string(fs::exists("game.sav"));
    return said;
}

class KeyboardPlay : public testing::Test {
  protected:
    fs::path previous, folder;
    void SetUp() override {
        previous = fs::current_path();
        char pattern[] = "/tmp/starhold-keys-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        fs::current_path(folder); // S, L and N use game.sav here
        settings = DEFAULT_SETTINGS;
        small_world();
        open_new_game_screen();
    }
    void TearDown() override {
        settings = DEFAULT_SETTINGS;
        fs::current_path(previous);
        fs::remove_all(folder);
    }
};

TEST_F(KeyboardPlay, EveryKeyTheGameHadKeepsItsEffectInEveryScreenWithKeyboardPlayOffAndOn) {
    const int keys[] = {ALLEGRO_KEY_D,      ALLEGRO_KEY_L,         ALLEGRO_KEY_S,
                        ALLEGRO_KEY_ESCAPE, ALLEGRO_KEY_PAD_MINUS, ALLEGRO_KEY_PAD_PLUS,
                        ALLEGRO_KEY_PAD_0,  ALLEGRO_KEY_PAD_7,     ALLEGRO_KEY_BACKSPACE,
                        ALLEGRO_KEY_TAB,    ALLEGRO_KEY_ENTER,     ALLEGRO_KEY_G,
                        ALLEGRO_KEY_C,      ALLEGRO_KEY_M,         ALLEGRO_KEY_HOME,
                        ALLEGRO_KEY_MINUS,  ALLEGRO_KEY_7};
    const Screen screens[] = {Screen::map, Screen::paused, Screen::pick_target, Screen::dispatch,
                              Screen::order};
    for (Screen which : screens)
        for (int keycode : keys) {
            std::string seen[2];
            for (int on = 0; on < 2; on++) {
                fs::remove("game.sav");
                open_screen(which);
                if (keycode == ALLEGRO_KEY_L) save_game(); // the same game to load back
                settings.keyboard_play = on;
                seen[on] = outcome(pass_with_key(keycode));
                pass_with_key(ALLEGRO_KEY_G * (keycode == ALLEGRO_KEY_G)); // the view closes
                autopilot = 0;
            }
            EXPECT_EQ(seen[1], seen[0]) << "key " << keycode << " in screen " << (int)which;
        }
    // N builds another galaxy each time: it saves and opens the paused map either way.
    for (Screen which : screens)
        for (int on = 0; on < 2; on++) {
            fs::remove("game.sav");
            open_screen(which);
            settings.keyboard_play = on;
            pass_with_key(ALLEGRO_KEY_N);
            EXPECT_TRUE(fs::exists("game.sav"));
            EXPECT_EQ(screen.top, 1);
            EXPECT_EQ(screen.stack[1], SCREEN_PAUSED);
        }
}

TEST_F(KeyboardPlay, ItsKeysDoNothingWhileItIsOffAndItsOwnKeyTurnsItOn) {
    for (int keycode : DEFAULT_KEYS) {
        if (keycode == DEFAULT_KEYS[KEY_KEYBOARD_PLAY] || keycode == ALLEGRO_KEY_ENTER) continue;
        open_screen(Screen::paused);
        pass_with_key(keycode);
        EXPECT_EQ(screen.top, 1) << keycode;
        EXPECT_EQ(screen.selected_source, NO_STAR) << keycode;
        EXPECT_FALSE(name_search_open()) << keycode;
    }
    pass_with_key(ALLEGRO_KEY_K);
    EXPECT_EQ(settings.keyboard_play, 1);
    pass_with_key(ALLEGRO_KEY_Q);
    EXPECT_EQ(screen.stack[screen.top], SCREEN_PICK_TARGET);
    pass_with_key(ALLEGRO_KEY_K);
    EXPECT_EQ(settings.keyboard_play, 0);
}

TEST_F(KeyboardPlay, PicksSourcesAndTargetsInTurnAndOpensThePanelsAsAClickWould) {
    settings.keyboard_play = 1;
    open_screen(Screen::paused);
    struct Step {
        int keycode;
        int state, source, target; // after the key; target: the one picked by key
    };
    const Step steps[] = {
        {ALLEGRO_KEY_Q, SCREEN_PICK_TARGET, 0, NO_STAR}, // the capital, nothing picked before
        {ALLEGRO_KEY_Q, SCREEN_PICK_TARGET, 3, NO_STAR}, // then the next nearest of the player's
        {ALLEGRO_KEY_Q, SCREEN_PICK_TARGET, 0, NO_STAR}, // round again
        {ALLEGRO_KEY_W, SCREEN_PICK_TARGET, 3, NO_STAR}, // most ships first: 80
        {ALLEGRO_KEY_W, SCREEN_PICK_TARGET, 0, NO_STAR}, // then 50
        {ALLEGRO_KEY_E, SCREEN_PICK_TARGET, 0, 2},       // in reach of 0, nearest first: 60 px
        {ALLEGRO_KEY_E, SCREEN_PICK_TARGET, 0, 1},       // then 80 px; Sirius is out of reach
        {ALLEGRO_KEY_E, SCREEN_PICK_TARGET, 0, 2},       // round again
        {ALLEGRO_KEY_R, SCREEN_PICK_TARGET, 0, 2}, // a neutral takes no order, as a right click
        {ALLEGRO_KEY_E, SCREEN_PICK_TARGET, 0, 1},
        {ALLEGRO_KEY_ENTER, SCREEN_DISPATCH, 0, NO_STAR}, // as a left click on Hadar
    };
    for (const Step &step : steps) {
        pass_with_key(step.keycode);
        EXPECT_EQ(screen.stack[screen.top], step.state) << step.keycode;
        if (step.state == SCREEN_PICK_TARGET) {
            EXPECT_EQ(screen.selected_source, step.source) << step.keycode;
            EXPECT_EQ(keyboard_target(), step.target) << step.keycode;
        }
    }
    EXPECT_EQ(screen.selected_target, 1);
    EXPECT_EQ(screen.dispatch_amount, 0.0f);
    EXPECT_EQ(screen.retreat_allowed, 1);
    EXPECT_TRUE(game_paused()); // every command is given while paused
    // The order panel from another pick, then X lets a pick go as a click on empty space.
    screen_pop();
    pass_with_key(ALLEGRO_KEY_Q);
    pass_with_key(ALLEGRO_KEY_E);
    pass_with_key(ALLEGRO_KEY_E);
    pass_with_key(ALLEGRO_KEY_R);
    EXPECT_EQ(screen.stack[screen.top], SCREEN_ORDER);
    EXPECT_EQ(screen.order_form.focus, 0);
    screen_pop();
    pass_with_key(ALLEGRO_KEY_Q);
    pass_with_key(ALLEGRO_KEY_X);
    EXPECT_EQ(screen.stack[screen.top], SCREEN_PAUSED);
    // Space resumes and pauses as a right click on empty space.
    pass_with_key(ALLEGRO_KEY_SPACE);
    EXPECT_FALSE(game_paused());
    pass_with_key(ALLEGRO_KEY_SPACE);
    EXPECT_TRUE(game_paused());
}

TEST_F(KeyboardPlay, TheSearchFindsByTheStartOfANameAndTakesTheLettersTillItCloses) {
    settings.keyboard_play = 1;
    open_screen(Screen::paused);
    pass_with_key(ALLEGRO_KEY_F);
    ASSERT_TRUE(name_search_open());
    pass_with_key(ALLEGRO_KEY_N); // N, S, D, G, H are letters now
    EXPECT_EQ(screen.key_code, 0);
    EXPECT_EQ(screen.keys.match, 3); // Naos: the player's
    pass_with_key(ALLEGRO_KEY_ENTER);
    EXPECT_FALSE(name_search_open());
    EXPECT_EQ(screen.stack[screen.top], SCREEN_PICK_TARGET);
    EXPECT_EQ(screen.selected_source, 3);
    // A source is looked for among the player's stars, a target among all.
    const struct {
        const char *typed;
        int source_match, target_match;
    } cases[] = {{"g", NO_STAR, 2},  {"h", NO_STAR, 1}, {"s", 0, 0},
                 {"si", NO_STAR, 4}, {"sol", 0, 0},     {"x", NO_STAR, NO_STAR}};
    for (const auto &c : cases)
        for (bool target : {false, true}) {
            open_screen(Screen::paused);
            if (target) pass_with_key(ALLEGRO_KEY_Q);
            pass_with_key(ALLEGRO_KEY_F);
            for (const char *letter = c.typed; *letter; letter++)
                pass_with_key(ALLEGRO_KEY_A + (*letter - 'a'));
            EXPECT_EQ(screen.keys.match, target ? c.target_match : c.source_match) << c.typed;
            EXPECT_STREQ(screen.keys.query, c.typed);
        }
    pass_with_key(ALLEGRO_KEY_BACKSPACE);
    pass_with_key(ALLEGRO_KEY_BACKSPACE);
    EXPECT_FALSE(name_search_open()); // Backspace on nothing typed closes it
    pass_with_key(ALLEGRO_KEY_F);
    EXPECT_TRUE(pass_with_key(ALLEGRO_KEY_ESCAPE)); // Escape still ends the game
}

TEST_F(KeyboardPlay, TheFocusMovesOverThePanelsControlsAndEnterPressesThem) {
    settings.keyboard_play = 1;
    open_screen(Screen::dispatch);
    // Right from Send goes round to the close box; the source's count sends everything.
    pass_with_key(ALLEGRO_KEY_RIGHT);
    pass_with_key(ALLEGRO_KEY_RIGHT);
    pass_with_key(ALLEGRO_KEY_ENTER);
    EXPECT_EQ(screen.stack[screen.top], SCREEN_PAUSED);
    EXPECT_EQ(stars[0].ships, 0);
    EXPECT_EQ(fleets[0].ships, 50);
    // A percentage button, then Tab back round to Send, whose Enter sends as ever.
    open_screen(Screen::dispatch);
    for (int k = 0; k < 14; k++) // close, all, ten digits, 10 %, 20 %
        pass_with_key(ALLEGRO_KEY_TAB);
    pass_with_key(ALLEGRO_KEY_ENTER);
    EXPECT_EQ(screen.dispatch_amount, 10.0f);
    for (int k = 0; k < 19; k++)
        pass_with_key(ALLEGRO_KEY_DOWN);
    pass_with_key(ALLEGRO_KEY_ENTER);
    EXPECT_EQ(fleets[0].ships, 10);
    // The plus control held for the pass that Enter pressed it in.
    open_screen(Screen::dispatch);
    for (int k = 0; k < 9; k++)
        pass_with_key(ALLEGRO_KEY_UP); // from Send back over the bottom row and the options
    pass_with_key(ALLEGRO_KEY_ENTER);
    EXPECT_FLOAT_EQ(screen.dispatch_amount, 12.5f + 50.0f / 2000);
    EXPECT_EQ(screen.mouse_held, 0.0f);
    // The order panel: Enter on a field focuses it; on Order it commits as ever.
    open_screen(Screen::order);
    screen.order_form.focus = 0;
    for (int k = 0; k < 3; k++)
        pass_with_key(ALLEGRO_KEY_LEFT); // from Order back over Bump and Stop All
    pass_with_key(ALLEGRO_KEY_ENTER);
    EXPECT_EQ(screen.order_form.focus, 1);
    for (int k = 0; k < 3; k++)
        pass_with_key(ALLEGRO_KEY_RIGHT);
    pass_with_key(ALLEGRO_KEY_ENTER);
    EXPECT_EQ(standing_orders[0].if_over, 30);
    EXPECT_EQ(standing_orders[0].target_star, 1);
}

TEST_F(KeyboardPlay, MainKeyboardDigitsTypeInThePanelsOnlyWithTheirSetting) {
    for (int on = 0; on < 2; on++) {
        settings.main_digits = on;
        open_screen(Screen::dispatch);
        screen.dispatch_amount = 1;
        pass_with_key(ALLEGRO_KEY_3);
        EXPECT_EQ(screen.dispatch_amount, on ? 13.0f : 1.0f);
        open_screen(Screen::order);
        pass_with_key(ALLEGRO_KEY_4);
        EXPECT_EQ(screen.order_form.send, on ? 204 : 20);
    }
}

} // namespace
