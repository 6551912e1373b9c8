// Worlds reached from fixed clocks, shared by the benchmarks and the drawing
// tests: a mid-game world and the heaviest load the tables allow.
#pragma once

#include "game/rules.h"
#include "game/state.h"
#include "ui/screen_state.h"

// A game played by the computer on every side, from a fixed clock.
inline void play_mid_game(int display_w = REFERENCE_WIDTH, int display_h = REFERENCE_HEIGHT) {
    reset_program_state();
    set_display_metrics(display_w, display_h);
    new_game_seeded(1700000000);
    autopilot = 1;
    for (int i = 0; i < 60000; i++)
        world_pass(false);
}

// The mid-game world after every other star of the player has fed the
// player's capital for a while: a few hundred fleets in flight, about fifteen
// standing orders.
inline void make_typical_world(int display_w = REFERENCE_WIDTH, int display_h = REFERENCE_HEIGHT) {
    play_mid_game(display_w, display_h);
    const int home = empires[PLAYER].home_star;
    for (int i = 0; i < star_count; i++)
        if (stars[i].owner == PLAYER && i != home)
            standing_orders[i] = StandingOrder{home, 1, 10, 5, 0};
    for (int i = 0; i < 3000; i++)
        world_pass(false);
    autopilot = 0;
}

// The typical world running on the map, the pointer on the player's capital
// so that its tooltip shows.
inline void make_typical_scene(int display_w, int display_h) {
    make_typical_world(display_w, display_h);
    reset_screen();
    open_new_game_screen();
    screen.top = 0;
    screen.stack[0] = SCREEN_MAP;
    const Star &home = stars[empires[PLAYER].home_star];
    screen.mouse_x = home.x;
    screen.mouse_y = home.y;
}

// The mid-game world handed entirely to the player, every star with a standing
// order that never fires (200 links), and every fleet slot taken by a fleet in
// flight between two stars, far enough from its target not to arrive for
// hundreds of ticks. Fleets start on their source star or part of the way.
inline void make_heaviest_world(int display_w = REFERENCE_WIDTH, int display_h = REFERENCE_HEIGHT) {
    play_mid_game(display_w, display_h);
    for (int i = 0; i < STAR_COUNT; i++) {
        stars[i].owner = 1;
        const int target = (i * 37 + 11) % STAR_COUNT;
        standing_orders[i] =
            StandingOrder{target == i ? (i + 1) % STAR_COUNT : target, 1, 2000000000, 1, 0};
    }
    for (int f = 0; f < FLEET_SLOTS; f++) {
        const int source = f % STAR_COUNT;
        const int target = (source + 1 + 3 * (f / STAR_COUNT)) % STAR_COUNT;
        const int sx = (int)stars[source].x, sy = (int)stars[source].y;
        const int tx = (int)stars[target].x, ty = (int)stars[target].y;
        const int eighths = f % 5; // 0 to 4 eighths of the way
        Fleet &fleet = fleets[f];
        fleet = Fleet{1 + f % 12,
                      sx + (tx - sx) * eighths / 8,
                      sy + (ty - sy) * eighths / 8,
                      tx,
                      ty,
                      target,
                      10,
                      1,
                      {}};
    }
    fleet_high = FLEET_SLOTS - 1;
    autopilot = 0;
}

// The heaviest world running on the map with the dispatch panel open over it.
inline void make_heaviest_scene(int display_w, int display_h) {
    make_heaviest_world(display_w, display_h);
    reset_screen();
    open_new_game_screen();
    screen.selected_source = empires[PLAYER].home_star;
    screen.selected_target = (screen.selected_source + 1) % STAR_COUNT;
    screen.top = 1;
    screen.stack[0] = SCREEN_MAP;
    screen.stack[1] = SCREEN_DISPATCH;
    screen.dispatch_amount = 37;
    screen.retreat_allowed = 1;
}
