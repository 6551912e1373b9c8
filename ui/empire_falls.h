// The end of an empire, as the match's story records it (game/history.h).
// A computer empire's fall shows a line on the map for a few seconds; the
// player's fall, or the fall of every other empire, pauses the game and opens
// the defeat or the victory view. Each event is shown once: a story started or
// read afresh (a new galaxy, a load) counts what has fallen as told already.
#pragma once

#include <cstdint>

#include "game/state.h"

inline constexpr int FALL_NOTICE_PASSES = 4 * TICKS_PER_SECOND; // four seconds

// After every main-loop pass.
void watch_falls();
// The tick the open end view's event happened at: the victory, or the player's fall.
uint64_t match_end_tick();
// Passes the notice of empire e's fall still shows, 0 when none shows.
int fall_notice_passes(int empire);
void draw_fall_notices(float top); // a sign as near the top centre, at top, as it finds room
