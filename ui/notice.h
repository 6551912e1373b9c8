// A notice for the player: a line or two near the top of the map that goes by
// itself after a few seconds and takes no input, so the map under it plays on.
// What went wrong in detail goes to the error stream; this says what it means
// for the player's game.
#pragma once

#include "game/rules.h"

inline constexpr int NOTICE_SECONDS = 8;
inline constexpr int NOTICE_TEXT_SIZE = 512; // bytes, with the terminator

void show_notice(const char *text); // lines split at '\n'; replaces one showing
// The notice a load calls for: a save rebuilt, kept aside, or a replay restarted.
void tell_load(const LoadReport &report);
void age_notice();         // after every pass
const char *notice_text(); // "" when none shows
void draw_notice();
