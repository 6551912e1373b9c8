// Start-up, one pass of the main loop, and shutdown, as both programs run them.
#pragma once

#include <allegro5/allegro.h>

// The game flips on the display's refresh where the driver offers that, against
// tearing; its pace of 60 passes a second is kept around the loop (the
// desktop's steady pace, the page's frames). The frame benchmark flips as fast
// as it can draw.
enum class FramePacing { display_refresh, unpaced };
// On a failure prints one line on stderr and exits with status 1. With a scale
// above 1 the game plays on a logical display of the screen's size divided by
// it (ui/screen_scale.h).
void startup(FramePacing pacing, float scale = 1.0f);
void open_display(FramePacing pacing, float scale); // startup without its game
void start_game(); // startup's game: a new galaxy, replaced by the save when there is one
// The next event, false when none waits; a waiting run of pointer moves is
// taken whole as its latest move.
bool take_event(ALLEGRO_EVENT_QUEUE *queue, ALLEGRO_EVENT *taken);
bool handle_event(const ALLEGRO_EVENT &taken); // keys and mouse globals; true for Escape
bool main_pass();                              // false after the pass that took Escape
void shutdown_game();                          // saves, then frees the display resources
void close_display();                          // frees them without a save
