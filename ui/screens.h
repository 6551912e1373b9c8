// The interface: start-up and main loop, screen states and star picking, the
// two panels and the map drawing, grouped by the file that defines them.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include "ui/screen_state.h"

// resources.cpp: display, palette, fonts and panel colours, set once at start-up.
extern ALLEGRO_DISPLAY *display;
extern ALLEGRO_EVENT_QUEUE *event_queue;
extern ALLEGRO_EVENT event;
extern ALLEGRO_COLOR palette[13]; // colour of each empire index
extern ALLEGRO_FONT *font_small;  // 15 px
extern ALLEGRO_FONT *font_medium; // 25 px
extern ALLEGRO_FONT *font_large;  // 35 px
extern ALLEGRO_FONT *font_huge;   // 70 px
extern const ALLEGRO_COLOR PANEL_BG;
extern const ALLEGRO_COLOR PANEL_DARK;
extern const ALLEGRO_COLOR PANEL_ACCENT;
extern const ALLEGRO_COLOR PANEL_GREEN;
extern const ALLEGRO_COLOR PANEL_RED;
void init_palette();
// Loads "DejaVuSans.ttf" (relative to the working directory) at the four sizes
// times the screen scale;
// prints what failed and returns 1 when the first font is missing, 2 for another one.
int load_fonts();
void destroy_fonts();

// main_loop.cpp: start-up, one pass of the main loop, shutdown.
// The game flips on the display's refresh where the driver offers that, against
// tearing; its pace of 60 passes a second is kept around the loop (ui/desktop.h,
// and the page by its frames). The frame benchmark flips as fast as it can draw.
enum class FramePacing { display_refresh, unpaced };
// On a failure prints one line on stderr and exits with status 1. With a scale
// above 1 the game plays on a logical display of the screen's size divided by
// it (ui/screen_scale.h).
void startup(FramePacing pacing, float scale = 1.0f);
void open_display(FramePacing pacing, float scale); // startup without its game
// The next event, false when none waits; a waiting run of pointer moves is
// taken whole as its latest move.
bool take_event(ALLEGRO_EVENT_QUEUE *queue, ALLEGRO_EVENT *taken);
bool handle_event(const ALLEGRO_EVENT &taken); // keys and mouse globals; true for Escape
bool main_pass();     // false after the pass that took Escape or a stop signal
void shutdown_game(); // saves, then frees the display resources
void close_display(); // frees them without a save

// stop_signals.cpp: SIGTERM, SIGHUP and SIGINT end the loop as Escape does.
void catch_stop_signals();
bool stop_signal_received();

// screens.cpp: the screen-state machine and star picking.
void screen_update();
int star_under_mouse(); // star index, or NO_STAR when none

// dispatch_panel.cpp
void draw_dispatch_panel();
void dispatch_panel_input();

// order_panel.cpp
void draw_order_panel();
void order_panel_input();

// draw.cpp: the map, drawn from the world, never changing it.
void draw_frame(); // draws everything, then flips the display
void draw_world(); // everything draw_frame draws, into the current target, without the flip
void draw_star_tooltip();
void draw_range_line();
// The six vertices of a line as two triangles of a list into out; returns how
// many were written (none for a line of no length, which draws nothing).
int add_line_vertices(ALLEGRO_VERTEX *out, float x1, float y1, float x2, float y2,
                      ALLEGRO_COLOR colour, float thickness);
