// The views drawn over the map (the standings, and the end of the match as a
// victory or a defeat): which one is open, and the one place that decides
// which keys and clicks an open view takes before the game sees them. The map
// and the world go on behind a view; only a pause stops them.
#pragma once

#include <allegro5/allegro.h>

#include <cstdint>

enum class OverlayView { none, standings, victory, defeat };

inline constexpr int STANDINGS_KEY = ALLEGRO_KEY_G; // opens and closes the standings

void overlay_open(OverlayView view);
void overlay_close();
OverlayView overlay_shown();
const char *overlay_name(); // "none", "standings", "victory" or "defeat", for tests to read
// True when the event belongs to the overlay (it has acted on it) and the game
// must not see it: G opens the standings; while a view is open G, Escape and
// a click close it, and N and L close it and go on to the game as well.
bool overlay_takes_event(const ALLEGRO_EVENT &event);
void draw_overlay(); // the open view, if any, and the fall notices
