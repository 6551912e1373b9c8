// A notice for the player: a line or two near the top of the map that goes by
// itself after a few seconds and takes no input, so the map under it plays on.
// What went wrong in detail goes to the error stream; this says what it means
// for the player's game. What a key just did shows for a shorter while.
#pragma once

#include "game/rules.h"

inline constexpr int NOTICE_SECONDS = 8;
inline constexpr int KEY_NOTICE_SECONDS = 2;
inline constexpr int NOTICE_TEXT_SIZE = 512; // bytes, with the terminator

// Lines split at '\n'; replaces one showing.
void show_notice(const char *text, int seconds = NOTICE_SECONDS);
// The notice a load calls for: a save rebuilt, kept aside, or a replay restarted.
void tell_load(const LoadReport &report);
// The same for a load the player asked for, which also says that it went
// well, or that there was nothing to load, for a shorter while.
void tell_asked_load(const LoadReport &report);
void age_notice();         // after every pass
const char *notice_text(); // "" when none shows
void draw_notice();        // a sign as near the middle a sixth of the way down as it finds room
