// Operations on the world, grouped by the file that defines them.
// None of them reads the clock, the mouse or the display; new_game's clock
// second is the only outside input and has a seeded form.
#pragma once

#include <cstdint>

#include "game/save_layout.h"

// state.cpp
int star_distance(float ax, float ay, float bx, float by); // truncated integer distance
// Whether b lies within travel_range of a: the rules, the drawing and the picking all ask this.
bool within_travel_range(float ax, float ay, float bx, float by);
void set_display_metrics(int width,
                         int height); // the session's display metrics as start-up sets them
void reset_program_state(); // the world and the session back to their values at program start

// targets.cpp
// Half the side of the square around a star's centre that counts as a hit.
constexpr int PICK_HALF_SIDE = 20;
bool in_pick_square(float x, float y, int star);
int star_at(float x, float y); // the first star whose square holds the point, else NO_STAR
int star_in_range(int star);   // 1 when in reach of the other side, as a left click checks it

// rng.cpp
uint32_t rng_next();
void rng_seed(int64_t seconds); // low 32 bits go into rng.c only

// galaxy.cpp
// No two stars of a new galaxy lie closer than this across and this down at
// once, on the reference display; smaller displays shrink both alike.
constexpr float STAR_SPACING_ACROSS = 80, STAR_SPACING_DOWN = 60;
void generate_galaxy();
void new_game();                       // seeds from the calendar clock
void new_game_seeded(int64_t seconds); // the same, with the clock second given

// fleets.cpp
// retreat_allowed, here and below: the player's "No Retreat" choice as it
// stands, which every fleet records at launch and every battle consults. The
// interface holds it; the rules are handed it.
void launch_fleet(int src, int dst, int ships, int owner, bool retreat_allowed);
// targets[t]: some fleet of owner's in slots 0..fleet_high flies to star t.
void mark_fleet_targets(int owner, bool targets[]);
void move_fleets(bool retreat_allowed);
// The ticks until the fleet arrives, if game_speed stays as it is.
uint64_t ticks_to_arrival(const Fleet &fleet);
void resolve_arrival(int f, bool retreat_allowed);

// production.cpp
void grow_ships();
void run_standing_orders(bool retreat_allowed);

// empires.cpp
void ai_tick(bool retreat_allowed);

// world.cpp
// One unpaused main-loop pass: tick + 1, ai_tick, then grow_ships,
// run_standing_orders and move_fleets.
void world_pass(bool retreat_allowed);

// savefile.cpp (the layout is in save_layout.h)
// "game.sav", and the match's story (game/history.h) and replay (game/replay.h) beside it.
bool save_game(); // false when game.sav or its replay was not written (it said why)
// What a load of game.sav came to, for the player to be told.
enum class LoadOutcome {
    no_save,       // none there: the world is as it was
    loaded,        // the save, its replay going on from it
    replay_afresh, // the save; its replay was damaged or led elsewhere and records afresh
    rebuilt,       // the save was refused; its replay, played through, gave it back
    kept_aside,    // refused and not rebuilt: renamed with its replay, the world as it was
};
struct LoadReport {
    LoadOutcome outcome;
    char save_aside[32];   // with kept_aside, where the refused save now is ("" if it stayed)
    char replay_aside[32]; // and its replay ("" when it had none)
};
LoadReport load_game();
bool save_game_to(const char *path);         // false after printing why the file was not written
bool load_game_from(const char *path);       // false (state untouched) on a missing or bad file
void write_save_image(unsigned char *image); // SAVE_FILE_SIZE bytes, as save_game_to writes them
void read_save_image(const unsigned char *image);         // the world from an image, unchecked
bool save_size_valid(long size, char *why, int why_size); // as save_image_valid reports it
// Checks a whole file image; on failure writes the reason into why and returns false.
bool save_image_valid(const unsigned char *image, long size, char *why, int why_size);
