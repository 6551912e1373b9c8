// The standings over the map: a table of every empire that has held a star in
// this match, and a graph of the stars each held over the match's time. The
// victory and defeat views are the same view under another title.
#pragma once

#include <allegro5/allegro_font.h>

#include "game/history.h"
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

// The empires that have held a star in the story, in slot order, into
// empires[]; returns how many.
int standings_rows(int empires[EMPIRE_SLOTS], const History &story = history);
StandingsLayout standings_layout(int rows);
void draw_standings_view(OverlayView view);

// A graph of stars held: its plotting area, the ticks from its left edge and
// across it, and the stars at its top.
struct StarGraphArea {
    float left, top, right, bottom;
    double first_tick, span;
    float top_stars;
    float x_at(double at_tick) const {
        return left + (float)((at_tick - first_tick) / span) * (right - left);
    }
    float y_at(float held) const { return bottom - held / top_stars * (bottom - top); }
};
// The most stars any listed empire held at once, at least 1.
int most_stars_held(const History &story, const int empires[], int rows);
// The stars each listed empire held through the story's samples, and on to
// latest when there is one: a line each in the empire's colour, the player's
// drawn last, over the others. A sample nearer than least_step pixels to the
// last one drawn is passed over (but the last), for a graph too narrow to show
// them all: each segment costs the page a path of its own. A colour too dark
// to read on the panel is drawn on a light edge.
void draw_star_lines(const StarGraphArea &area, const History &story, const HistorySample *latest,
                     const int empires[], int rows, float thickness, float least_step);
