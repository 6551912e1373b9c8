// What changed for the player since the last look, seen once a pass: the
// interface after its input, the world after its pass. The sounds (ui/sound.h)
// and the spoken texts (ui/spoken.h) hear the same look, so they never tell
// two stories, and the look never reaches into the rules.
#pragma once

#include <cstdint>

#include "game/state.h"

struct InputChanges {
    bool panel_opened, panel_closed;
    bool fleet_sent;       // a new fleet of the player's
    bool paused, resumed;  // the world started or stopped waiting
    int32_t picked_source; // the star picked as the source just now, else NO_STAR
    int32_t picked_target; // the star picked as the target just now, else NO_STAR
};

// A star that changed hands.
struct OwnerChange {
    int32_t star, was, now;
};
// A fleet that met a star of another owner, the player's on either side.
struct Battle {
    int32_t attacker, star, defender;
};
inline constexpr int BATTLES_KEPT = 32; // a pass's first, by slot; the count goes on

struct WorldChanges {
    OwnerChange owners[STAR_COUNT]; // by star index
    int owner_changes;
    Battle battles[BATTLES_KEPT];
    int battle_count;
};

// Each pass: after the interface's input, and after the world's pass (when it
// ran); afresh after a load or a new galaxy, whose changes are no events.
void watch_input();
void watch_world();
void watch_afresh();
// The pass is over: the watchers' limits count in passes of the 60-a-second loop.
void end_watched_pass();
uint64_t watched_passes();
