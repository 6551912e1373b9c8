// Test worlds.
// FreshWorld: program-start state with a 1920x1080 display and, on request, a
// new game from a fixed clock second.
// ParkedWorld: a hand-made world for rule tests: 200 neutral stars parked on a
// 400-pixel grid, out of reach of one another (travel_range 100, so not even
// within the computer empires' 3 x travel_range threat radius), an empty fleet
// table and game_speed 1. Each test moves the few stars it needs next to each other.
#pragma once

#include <gtest/gtest.h>

#include "game/rules.h"
#include "game/state.h"

class FreshWorld : public testing::Test {
  public:
    static constexpr int64_t CLOCK = 1700000000;

  protected:
    bool retreat_allowed = false; // the player's "No Retreat" choice handed to the rules
    void SetUp() override {
        reset_program_state();
        set_display_metrics(1920, 1080);
    }
    void new_game() { new_game_seeded(CLOCK); }
};

class ParkedWorld : public testing::Test {
  protected:
    bool retreat_allowed = false; // the player's "No Retreat" choice handed to the rules
    void SetUp() override {
        reset_program_state();
        star_count = STAR_COUNT;
        ai_empire_count = 12;
        travel_range = 100;
        tick = NEW_GAME_TICK;
        game_speed = 1;
        launch_cap = 6000;
        fleet_high = -1;
        for (int i = 0; i < STAR_COUNT; i++) {
            Star &star = stars[i];
            star.x = (float)(50 + (i % 20) * 400);
            star.y = (float)(50 + (i / 20) * 400);
            star.production = star.base_production = 3;
            star.ships = 20;
        }
    }

    static void place(int star, float x, float y, int owner, int ships) {
        stars[star].x = x;
        stars[star].y = y;
        stars[star].owner = owner;
        stars[star].ships = ships;
    }

    static int fleets_in_use() {
        int n = 0;
        for (int f = 0; f <= fleet_high; f++)
            n += fleets[f].owner != 0;
        return n;
    }

    // The one fleet in use; fails the test when there is not exactly one.
    static const Fleet &only_fleet() {
        EXPECT_EQ(fleets_in_use(), 1);
        for (int f = 0; f <= fleet_high; f++)
            if (fleets[f].owner != 0) return fleets[f];
        return fleets[0];
    }
};
