// The interface's resources for the program's run: the display and its event
// queue, the palette and the fonts that start-up makes, and the two views that
// turn galaxy and logical pixels into the screen's. Drawing, picking and input
// read them; start-up, the view's calls and close_display change them.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include "game/state.h"
#include "ui/map_view.h"
#include "ui/screen_scale.h"

struct InterfaceResources {
    ALLEGRO_DISPLAY *display;            // nullptr outside start-up .. close_display
    ALLEGRO_EVENT_QUEUE *event_queue;    // keyboard, mouse and display events
    ALLEGRO_COLOR palette[EMPIRE_SLOTS]; // colour of each empire index (PALETTE_RGB)
    ALLEGRO_FONT *font_small;            // 15 px
    ALLEGRO_FONT *font_medium;           // 25 px
    ALLEGRO_FONT *font_large;            // 35 px
    ALLEGRO_FONT *font_huge;             // 70 px
    MapView map_view{1.0f};              // the whole galaxy, unscaled
    ScreenScale screen_scale{1.0f};      // logical pixels are the screen's
    const char *save_place;              // where game.sav lies, in the player's words
    // Today's galaxy, in a folder or storage of its own: its new games are
    // that day's galaxy (game/daily.h).
    bool daily;
    int32_t daily_day;
    // The pause sign's words, and the first start's hint's on where the help
    // is, where they differ from the desktop's.
    const char *how_to_resume;
    const char *where_help_is;
    // A sign names the picked star and its owner, for a finger that hides
    // the ring it picked.
    bool sign_picked_star;
};

extern InterfaceResources resources;

// The interface names its resources directly; these are those parts of `resources`.
inline ALLEGRO_DISPLAY *&display = resources.display;
inline ALLEGRO_EVENT_QUEUE *&event_queue = resources.event_queue;
inline ALLEGRO_COLOR (&palette)[EMPIRE_SLOTS] = resources.palette;
inline ALLEGRO_FONT *&font_small = resources.font_small;
inline ALLEGRO_FONT *&font_medium = resources.font_medium;
inline ALLEGRO_FONT *&font_large = resources.font_large;
inline ALLEGRO_FONT *&font_huge = resources.font_huge;
inline MapView &map_view = resources.map_view;
inline ScreenScale &screen_scale = resources.screen_scale;

// The views back to their values at program start, for tests between cases;
// what start-up opened (display, queue, palette, fonts) stays.
void reset_interface();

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
