// The standings over the map: a table of every empire that has held a star in
// this match, and a graph of the stars each held over the match's time. The
// victory and defeat views are the same view under another title.
#pragma once

#include <allegro5/allegro_font.h>

#include "game/state.h"
#include "ui/overlay.h"

inline constexpr int STANDINGS_COLUMNS =
    7; // empire, stars, peak, ships, in flight, production, fell at

// Logical pixels on the display the game was laid out for.
struct StandingsLayout {
    const ALLEGRO_FONT *title_font, *font; // the title's, and the table's and the rest's
    float left, top, right, bottom;        // the panel
    float title_y, subtitle_y, hint_y;
    float table_top, row_height; // the header row's top; rows follow it
    float column_left[STANDINGS_COLUMNS], column_right[STANDINGS_COLUMNS];
    float graph_left, graph_top, graph_right, graph_bottom; // the plotting area inside the axes
};

// The empires listed, in slot order, into empires[]; returns how many.
int standings_rows(int empires[EMPIRE_SLOTS]);
StandingsLayout standings_layout(int rows);
void draw_standings_view(OverlayView view);
