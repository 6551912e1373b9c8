// A small fixed world for the interface tests: every star off-screen and
// neutral unless a test places it.
#pragma once

#include "game/rules.h"
#include "game/state.h"
#include "ui/screen_state.h"

inline void clear_world_for_ui_test() {
    reset_program_state();
    reset_screen();
    set_display_metrics(1920, 1080);
    star_count = STAR_COUNT;
    travel_range = 150;
    fleet_high = -1;
    game_speed = 20;
    screen.selected_source = screen.selected_target = NO_STAR;
    for (Star &star : stars)
        star = Star{"Far", -5000.0f, -5000.0f, 0, 0.0f, 3, 3, 0};
}

inline void place_star(int i, const char *name, float x, float y, int owner, int production = 5,
                       int ships = 20) {
    stars[i] = Star{{}, x, y, owner, 0.0f, production, production, ships};
    for (int k = 0; name[k] != '\0' && k < STAR_NAME_SIZE - 1; k++)
        stars[i].name[k] = name[k];
}
