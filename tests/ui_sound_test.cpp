// Sound without a device: which world and interface events sound which
// effect, read from the log the sound code keeps; the limits hold on the
// busiest front; a missing device says nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "tests/scenes.h"
#include "tests/ui_world.h"
#include "ui/screen_state.h"
#include "ui/settings.h"
#include "ui/sound.h"
#include "ui/world_watch.h"

namespace {

// After a quiet spell, so no limit of an earlier case holds anything back.
void quiet_map() {
    clear_world_for_ui_test();
    screen.top = 0;
    screen.stack[0] = SCREEN_MAP;
    settings.muted = 0;
    for (int k = 0; k < 60; k++)
        end_watched_pass();
}

// The effects logged since the log was cleared, oldest first, "-" for one held back.
std::string logged() {
    std::string effects;
    for (int k = sound_log_count() - 1; k >= 0; k--) {
        const SoundEvent event = sound_log_at(k);
        // Appended a piece at a time: gcc 12 at -O2 warns (-Wrestrict, wrongly)
        // on a string built from a literal plus a temporary.
        if (!effects.empty()) effects += ' ';
        if (!event.played) effects += '-';
        effects += EFFECT_NAMES[(int)event.effect];
    }
    return effects;
}

void fleet(int slot, int owner, int target_star, int x, int y) {
    fleets[slot] = Fleet{owner, x, y, 0, 0, target_star, 10, 1, {}};
    if (slot > fleet_high) fleet_high = slot;
}

TEST(Sound, WorldAndInterfaceEventsSoundTheirEffects) {
    struct Case {
        const char *what;
        void (*before)();
        void (*change)();
        bool input; // watched after the input, else after the world's pass
        const char *effects;
    };
    const Case cases[] = {
        {"the player sends a fleet", [] {}, [] { fleet(0, 1, 5, 100, 100); }, true, "fleet_sent"},
        {"a computer empire launches one", [] {}, [] { fleet(0, 3, 5, 100, 100); }, true, ""},
        {"a star becomes the player's", [] { place_star(5, "A", 500, 500, 2); },
         [] { stars[5].owner = 1; }, false, "star_captured"},
        {"a star of the player's falls", [] { place_star(5, "A", 500, 500, 1); },
         [] { stars[5].owner = 4; }, false, "star_lost"},
        {"two computer empires trade a star", [] { place_star(5, "A", 500, 500, 2); },
         [] { stars[5].owner = 3; }, false, ""},
        {"the player's fleet fights at a computer's star",
         [] {
             place_star(5, "A", 500, 500, 2);
             fleet(0, 1, 5, 499, 499);
         },
         [] { fleets[0].owner = 0; }, false, "battle"},
        {"a computer's fleet fights at the player's star",
         [] {
             place_star(5, "A", 500, 500, 1);
             fleet(7, 2, 5, 499, 500);
         },
         [] { fleets[7].owner = 0; }, false, "battle"},
        {"two computer empires fight",
         [] {
             place_star(5, "A", 500, 500, 3);
             fleet(0, 2, 5, 499, 500);
         },
         [] { fleets[0].owner = 0; }, false, ""},
        {"the player reinforces a star",
         [] {
             place_star(5, "A", 500, 500, 1);
             fleet(0, 1, 5, 499, 500);
         },
         [] { fleets[0].owner = 0; }, false, ""},
        {"a fleet flies on",
         [] {
             place_star(5, "A", 500, 500, 2);
             fleet(0, 1, 5, 400, 400);
         },
         [] { fleets[0].x += 1; }, false, ""},
        {"a panel opens", [] {}, [] { screen_push(SCREEN_DISPATCH); }, true, "panel_opened"},
        {"a panel closes", [] { screen_push(SCREEN_ORDER); }, [] { screen_pop(); }, true,
         "panel_closed"},
        {"a star taken in a battle sounds the capture only",
         [] {
             place_star(5, "A", 500, 500, 2);
             fleet(0, 1, 5, 499, 499);
         },
         [] {
             fleets[0].owner = 0;
             stars[5].owner = 1;
         },
         false, "star_captured"},
        {"muted, every effect is held back", [] { settings.muted = 1; },
         [] { fleet(0, 1, 5, 100, 100); }, true, "-fleet_sent"},
    };
    for (const Case &c : cases) {
        quiet_map();
        c.before();
        watch_afresh();
        clear_sound_log();
        c.change();
        if (c.input)
            watch_input();
        else
            watch_world();
        EXPECT_EQ(logged(), c.effects) << c.what;
    }
    settings.muted = 0;
}

// Each event sounds once, however many passes look at the world after it; a
// paused world is not looked at, so the input's own look must keep up.
TEST(Sound, AnEventSoundsOnceOverTheFollowingPasses) {
    struct Case {
        const char *what;
        void (*before)();
        void (*change)();
        bool input;  // the change comes with the input, else with the world's pass
        bool paused; // the world's pass neither runs nor is watched
        const char *effects;
    };
    const Case cases[] = {
        {"the player sends a fleet", [] {}, [] { fleet(0, 1, 5, 100, 100); }, true, false,
         "fleet_sent"},
        {"the player sends a fleet, paused", [] {}, [] { fleet(0, 1, 5, 100, 100); }, true, true,
         "fleet_sent"},
        {"a panel opens, paused", [] {}, [] { screen_push(SCREEN_DISPATCH); }, true, true,
         "panel_opened"},
        {"a panel closes", [] { screen_push(SCREEN_ORDER); }, [] { screen_pop(); }, true, false,
         "panel_closed"},
        {"a star becomes the player's", [] { place_star(5, "A", 500, 500, 2); },
         [] { stars[5].owner = 1; }, false, false, "star_captured"},
        {"a star of the player's falls", [] { place_star(5, "A", 500, 500, 1); },
         [] { stars[5].owner = 4; }, false, false, "star_lost"},
        {"the player's fleet fights at a computer's star",
         [] {
             place_star(5, "A", 500, 500, 2);
             fleet(0, 1, 5, 499, 499);
         },
         [] { fleets[0].owner = 0; }, false, false, "battle"},
    };
    // Longer than any effect's gap, so a repeat would sound as well as be logged.
    const int passes =
        2 * *std::max_element(std::begin(EFFECT_GAP_PASSES), std::end(EFFECT_GAP_PASSES));
    for (const Case &c : cases) {
        quiet_map();
        c.before();
        watch_afresh();
        clear_sound_log();
        for (int k = 0; k < passes; k++) { // as the main loop's passes watch
            if (k == 0 && c.input) c.change();
            watch_input();
            if (c.paused) {
                end_watched_pass();
                continue;
            }
            if (k == 0 && !c.input) c.change();
            watch_world();
            end_watched_pass();
        }
        EXPECT_EQ(logged(), c.effects) << c.what;
    }
}

TEST(Sound, AnEffectWaitsForItsGapAndNoMoreThanTheMostVoicesSound) {
    quiet_map();
    place_star(5, "A", 500, 500, 2);
    watch_afresh();
    clear_sound_log();
    for (int k = 0; k <= EFFECT_GAP_PASSES[(int)Effect::star_captured]; k++) {
        stars[5].owner = k % 2 == 0 ? 1 : 2; // taken, lost, taken...
        watch_world();
        end_watched_pass();
    }
    // The first capture and loss sound; the next ones wait out their gaps,
    // and the capture after the gap sounds again.
    const SoundEvent first = sound_log_at(sound_log_count() - 1);
    EXPECT_TRUE(first.played);
    EXPECT_FALSE(sound_log_at(sound_log_count() - 3).played); // the second capture
    EXPECT_TRUE(sound_log_at(0).played) << logged();
}

TEST(Sound, TheHeaviestFrontNeverSoundsMoreThanTheMostVoices) {
    make_heaviest_world();
    game_speed = 1; // fleets step every tick: arrivals and battles all along
    reset_screen();
    screen.top = 0;
    screen.stack[0] = SCREEN_MAP;
    watch_afresh();
    clear_sound_log();
    int most = 0, played = 0;
    for (int k = 0; k < 600; k++) {
        world_pass(true);
        watch_world();
        most = std::max(most, voices_sounding());
        end_watched_pass();
    }
    for (int k = 0; k < sound_log_count(); k++)
        played += sound_log_at(k).played;
    EXPECT_LE(most, MOST_VOICES);
    EXPECT_GT(played, 0);
    EXPECT_LT(played, 600 / EFFECT_GAP_PASSES[(int)Effect::battle] * EFFECTS);
}

TEST(Sound, NoDeviceMeansSilenceAndNoMessage) {
    testing::internal::CaptureStderr();
    start_sound_device();
    play_on_device(Effect::battle, 1.0f, 1.0f);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
