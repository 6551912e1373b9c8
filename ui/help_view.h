// The help over the map (F1 or H), and the first start's hint on how to begin
// and where the help is.
#pragma once

#include <allegro5/allegro_font.h>

// Logical pixels on the display the game was laid out for. The view takes the
// largest of the game's fonts that lets it fit, and draws the smallest one
// smaller still where even that would not.
struct HelpLayout {
    const ALLEGRO_FONT *title_font, *font;
    float size; // the glyphs' size against their font's, at most 1
    float left, top, right, bottom;
    float row_height;
    float control_x, action_x; // the two columns' left edges
    float title_y, first_row_y, hint_y;
};

HelpLayout help_layout();
void draw_help_view();

// The desktop shows the hint on a start whose settings say it never went.
void show_first_start_hint();
bool first_start_hint_shown();
void watch_first_start_hint(); // after each pass: the game has run, the hint goes for good
void draw_first_start_hint();
