// Spoken texts without a speech service: which world and interface events say
// what, read from the log the spoken texts keep; news waits out its gap and is
// then told as a count, while the answers to the player never wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "game/history.h"
#include "tests/ui_world.h"
#include "ui/empire_falls.h"
#include "ui/main_loop.h"
#include "ui/notice.h"
#include "ui/overlay.h"
#include "ui/screen_state.h"
#include "ui/settings.h"
#include "ui/spoken.h"
#include "ui/world_watch.h"

namespace {

// Longer than any gap, so nothing an earlier case held back is still waiting.
const int LONGEST_GAP =
    *std::max_element(std::begin(SPOKEN_GAP_PASSES), std::end(SPOKEN_GAP_PASSES));

void quiet_map() {
    clear_world_for_ui_test();
    history_start();
    watch_falls(); // the new story's falls are old news
    overlay_open(OverlayView::none);
    screen.top = 0;
    screen.stack[0] = SCREEN_MAP;
    for (int k = 0; k <= LONGEST_GAP; k++)
        end_watched_pass();
}

// The texts logged since the log was cleared, oldest first, a line each as
// "kind: text", led by "-" for one held back.
std::string logged() {
    std::string lines;
    for (int k = spoken_log_count() - 1; k >= 0; k--) {
        const SpokenEvent &event = spoken_log_at(k);
        if (!event.said) lines += '-';
        lines += SPOKEN_NAMES[(int)event.kind];
        lines += ": ";
        lines += event.text;
        lines += '\n';
    }
    return lines;
}

void fleet(int slot, int owner, int target_star, int x, int y, int ships = 10) {
    fleets[slot] = Fleet{owner, x, y, 0, 0, target_star, ships, 1, {}};
    if (slot > fleet_high) fleet_high = slot;
}

// The player's Vega (star 5) with Altair, neutral, in its reach and Deneb,
// Green's, out of it.
void three_stars() {
    place_star(5, "Vega", 500, 500, PLAYER, 7, 40);
    place_star(6, "Altair", 600, 500, NEUTRAL);
    place_star(7, "Deneb", 900, 900, 3);
}

void pick_vega() {
    screen.selected_source = 5;
    screen_push(SCREEN_PICK_TARGET);
}

void press(int keycode) {
    ALLEGRO_EVENT event{};
    event.type = ALLEGRO_EVENT_KEY_DOWN;
    event.keyboard.keycode = keycode;
    handle_event(event);
}

enum class Look { input, world, none };

TEST(Spoken, EventsSayTheirTexts) {
    struct Case {
        const char *what;
        void (*before)();
        void (*change)();
        Look look; // the pass's look that sees the change, none for the direct ones
        const char *said;
    };
    const Case cases[] = {
        {"the game runs", [] { screen_push(SCREEN_PAUSED); }, [] { screen_pop(); }, Look::input,
         "running: Game running\n"},
        {"the game pauses", [] {}, [] { screen_push(SCREEN_PAUSED); }, Look::input,
         "paused: Game paused\n"},
        {"a source is picked", three_stars, pick_vega, Look::input,
         "source: Vega, yours, 40 ships, production 7, 1 other star in reach\n"},
        {"a target in reach opens the panel",
         [] {
             three_stars();
             pick_vega();
         },
         [] {
             screen.selected_target = 6;
             screen_replace(SCREEN_DISPATCH);
         },
         Look::input, "target: Altair, Neutral, 20 ships, production 5, in reach\n"},
        {"a target out of reach is read all the same",
         [] {
             three_stars();
             pick_vega();
         },
         [] { screen.selected_target = 7; }, Look::input,
         "target: Deneb, Green, 20 ships, production 5, out of reach\n"},
        {"a panel left open says nothing more",
         [] {
             three_stars();
             pick_vega();
             screen.selected_target = 6;
             screen_replace(SCREEN_DISPATCH);
         },
         [] { screen.dispatch_amount = 5; }, Look::input, ""},
        {"a star becomes the player's", [] { place_star(5, "Vega", 500, 500, 2); },
         [] { stars[5].owner = PLAYER; }, Look::world, "captured: Vega captured from Crimson\n"},
        {"a star of the player's falls", [] { place_star(5, "Vega", 500, 500, PLAYER); },
         [] { stars[5].owner = 4; }, Look::world, "lost: Vega lost to Pink\n"},
        {"two computer empires trade a star", [] { place_star(5, "Vega", 500, 500, 2); },
         [] { stars[5].owner = 3; }, Look::world, ""},
        {"the player's fleet is beaten",
         [] {
             place_star(5, "Vega", 500, 500, 2);
             fleet(0, PLAYER, 5, 499, 499);
         },
         [] { fleets[0].owner = 0; }, Look::world, "beaten: Your fleet was beaten at Vega\n"},
        {"the player's fleet wins: the capture only",
         [] {
             place_star(5, "Vega", 500, 500, NEUTRAL);
             fleet(0, PLAYER, 5, 499, 499);
         },
         [] {
             fleets[0].owner = 0;
             stars[5].owner = PLAYER;
         },
         Look::world, "captured: Vega captured from Neutral\n"},
        {"a computer's fleet is beaten at the player's star",
         [] {
             place_star(5, "Vega", 500, 500, PLAYER);
             fleet(0, 2, 5, 499, 499);
         },
         [] { fleets[0].owner = 0; }, Look::world, ""},
        {"a notice: the save and the new galaxy", [] {},
         [] { show_notice("Game saved\nA new galaxy"); }, Look::none,
         "notice: Game saved. A new galaxy\n"},
        {"a computer empire falls", [] {},
         [] {
             history.header.fell_at[3] = 500;
             watch_falls();
         },
         Look::none, "fell: The Green empire has fallen\n"},
        {"the player's empire falls", [] {},
         [] {
             history.header.fell_at[PLAYER] = 500;
             watch_falls();
         },
         Look::none, "defeat: Defeat: your empire has fallen\n"},
        {"the summary key",
         [] {
             three_stars();
             place_star(8, "Rigel", 520, 520, PLAYER, 3, 30);
             place_star(9, "Spica", 100, 100, 2);
             place_star(10, "Mira", 120, 100, 2);
             place_star(11, "Algol", 140, 100, 2);
             fleet(0, PLAYER, 6, 550, 500, 10);
             fleet(1, 2, 5, 300, 300, 15);
             fleet(2, 3, 9, 300, 300, 99); // at another empire's star
         },
         [] { press(SUMMARY_KEY); }, Look::none,
         "summary: You hold 2 stars with 70 ships, and 10 ships in flight. Rank 2 of 3 by stars. "
         "1 enemy fleet with 15 ships coming at your stars.\n"},
    };
    for (const Case &c : cases) {
        quiet_map();
        c.before();
        watch_afresh();
        clear_spoken_log();
        c.change();
        if (c.look == Look::input) watch_input();
        if (c.look == Look::world) watch_world();
        EXPECT_EQ(logged(), c.said) << c.what;
    }
    overlay_open(OverlayView::none);
}

// A busy front: three stars taken in one pass, then one a pass; the first is
// said, the rest wait out the gap and are told as one count, while the
// player's pauses and resumes meanwhile are all said at once.
TEST(Spoken, NewsWaitsOutItsGapAndIsToldAsACount) {
    quiet_map();
    for (int i = 0; i < 6; i++)
        place_star(i, "Star", 100.0f * (float)i, 100, 2);
    watch_afresh();
    clear_spoken_log();
    const int gap = SPOKEN_GAP_PASSES[(int)Spoken::captured];
    for (int k = 0; k <= 2 * gap; k++) {
        if (k == 0)
            for (int i = 0; i < 3; i++)
                stars[i].owner = PLAYER;
        if (k >= 1 && k <= 3) stars[2 + k].owner = PLAYER;
        if (k < 6 && k % 2 == 0) screen_push(SCREEN_PAUSED);
        if (k < 6 && k % 2 == 1) screen_pop();
        watch_input();
        watch_world();
        end_watched_pass();
    }
    int running = 0, paused = 0;
    std::string news;
    for (int k = spoken_log_count() - 1; k >= 0; k--) {
        const SpokenEvent &event = spoken_log_at(k);
        EXPECT_TRUE(event.said || event.kind == Spoken::captured) << event.text;
        running += event.kind == Spoken::running;
        paused += event.kind == Spoken::paused;
        if (event.kind != Spoken::captured) continue;
        if (!event.said) news += '-';
        news += event.text;
        news += '\n';
    }
    EXPECT_EQ(news, "Star captured from Crimson\n-Star captured from Crimson\n-Star captured from "
                    "Crimson\n-Star captured from Crimson\n-Star captured from Crimson\n-Star "
                    "captured from Crimson\n5 more stars captured\n");
    EXPECT_EQ(running, 3);
    EXPECT_EQ(paused, 3);
    screen.top = 0;
}

TEST(Spoken, NoSpeechServiceWithTheSettingOffSaysNothing) {
    settings.speech = 0;
    testing::internal::CaptureStderr();
    start_speech_device();
    say_on_device("Game running");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
