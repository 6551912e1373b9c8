// The standings, victory and defeat views, laid out for the display at hand
// with the largest of the game's fonts that lets everything fit.
#include "ui/standings_view.h"

#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "game/history.h"
#include "ui/draw.h"
#include "ui/empire_falls.h"
#include "ui/empire_marks.h"
#include "ui/interface.h"
#include "ui/labels.h"
#include "ui/text.h"

// Draws one panel holding a title, a clock, a table of empires and a graph of stars held over
// time. standings_rows picks the empires, standings_layout turns their number and the display's
// size into positions, and the drawing functions take their places from that one layout. Figures
// for the present come from tally_world, while peaks, falls and the graph's past come from
// history, which must hold at least one sample. The graph's line drawing takes its area and
// history as arguments, so it depends on neither the panel's layout nor the running match.
static constexpr float ROUNDING = 10;
// The height is a firm cap, but a table wider than MAX_PANEL_WIDTH widens the panel as far as the
// display's margins allow.
static constexpr float MAX_PANEL_WIDTH = 1600, MAX_PANEL_HEIGHT = 1000;

// The order of the columns: WIDEST below and the figures in draw_row must follow it.
static const char *const HEADINGS[STANDINGS_COLUMNS] = {
    TEXT_EMPIRE,    TEXT_STARS,      TEXT_PEAK,   TEXT_ON_STARS,
    TEXT_IN_FLIGHT, TEXT_PRODUCTION, TEXT_FELL_AT};
// The widest value each column is laid out for.
static const char *const WIDEST[STANDINGS_COLUMNS] = {"",        "000",   "000",   "0000000",
                                                      "0000000", "00000", "000:00"};

// Lists the empires that ever held a star, fallen ones too, in slot order and not by rank. Slot 0
// is left out, and entries past the returned count are not set.
int standings_rows(int empires[EMPIRE_SLOTS], const History &story) {
    int rows = 0;
    for (int e = 1; e < EMPIRE_SLOTS; e++)
        if (story.header.peak_stars[e] > 0) empires[rows++] = e;
    return rows;
}

// "minutes:seconds" of play since the match began at the steady pace.
static void format_clock(char *out, size_t size, uint64_t at) {
    // A tick before the match's start counts as zero, since the unsigned subtraction would wrap to
    // a huge time. Minutes do not roll over into hours: 3725 seconds give 62 and 05.
    const uint64_t seconds = (at > NEW_GAME_TICK ? at - NEW_GAME_TICK : 0) / TICKS_PER_SECOND;
    std::snprintf(out, size, "%" PRIu64 "%s%02" PRIu64, seconds / 60, TEXT_CLOCK_SEPARATOR,
                  seconds % 60);
}

// The name column adds a line's height to each name, the room draw_row leaves for the swatch
// before it.
static float column_width(const ALLEGRO_FONT *font, int column) {
    float width = std::max(text_width(font, HEADINGS[column]), text_width(font, WIDEST[column]));
    if (column == 0) { // either palette's names: the marks leave the columns where they are
        for (int e = 1; e < EMPIRE_SLOTS; e++)
            width = std::max({width, text_width(font, EMPIRE_NAMES[e]) + line_height(font),
                              text_width(font, MARKS_EMPIRE_NAMES[e]) + line_height(font)});
    }
    return width;
}

struct FontChoice {
    const ALLEGRO_FONT *title, *text;
};

// Tries the font pairs from the largest down, then places everything from the panel's top, with
// the hint fixed to its bottom and the graph taking what lies between. On a 1920 by 1080 display
// the margin is 32, and a table that fits gives a panel of 1600 by 1000 at left 160, top 40.
StandingsLayout standings_layout(int rows) {
    const float width = (float)session.display_width, height = (float)session.display_height;
    const float margin = std::max(4.0f, std::round(std::min(width, height) * 0.03f));
    const float room_w = width - 2 * margin, room_h = height - 2 * margin;
    const FontChoice choices[] = {
        {font_huge, font_large}, {font_large, font_medium}, {font_medium, font_small}};
    StandingsLayout at{};
    float table_width = 0, row_height = 0, pad = 0, line = 0, needed = 0;
    for (const FontChoice &choice : choices) {
        at.title_font = choice.title;
        at.font = choice.text;
        line = line_height(at.font);
        pad = std::round(line / 2);
        row_height = std::round(line * 1.2f);
        table_width = 0;
        for (int c = 0; c < STANDINGS_COLUMNS; c++)
            table_width += column_width(at.font, c) + (c > 0 ? line : 0);
        // Title, subtitle, table, a graph at least as tall as four rows, its
        // time labels and the hint, with the paddings between them.
        needed =
            line_height(at.title_font) + line + (float)(rows + 5) * row_height + 3 * line + 6 * pad;
        // When no pair fits, the loop ends with the smallest one's measures, and the rows are
        // squeezed from those below. The rows + 5 in needed are the heading, the rows and four row
        // heights for the graph; taking rows + 1 away again leaves the height that cannot shrink.
        if (table_width + 2 * pad <= room_w && needed <= room_h) break;
    }
    const float panel_w = std::min(room_w, std::max(MAX_PANEL_WIDTH, table_width + 2 * pad));
    const float panel_h = std::min(room_h, MAX_PANEL_HEIGHT);
    at.left = std::round((width - panel_w) / 2);
    at.right = at.left + panel_w;
    at.top = std::round((height - panel_h) / 2);
    at.bottom = at.top + panel_h;
    at.title_y = at.top + pad;
    at.subtitle_y = at.title_y + line_height(at.title_font);
    at.table_top = at.subtitle_y + line + pad;
    // A display too small for the rows at their height squeezes them.
    at.row_height =
        std::min(row_height, std::max(1.0f, (panel_h - (needed - (float)(rows + 1) * row_height)) /
                                                (float)(rows + 1)));
    at.hint_y = at.bottom - pad - line;

    // The columns spread across the panel: the empire's name at the left,
    // the figures right-aligned in theirs.
    const float spare = std::max(0.0f, panel_w - 2 * pad - table_width) / (STANDINGS_COLUMNS - 1);
    float x = at.left + pad;
    for (int c = 0; c < STANDINGS_COLUMNS; c++) {
        const float w = column_width(at.font, c);
        at.column_left[c] = x;
        // Held inside the padding, so right-aligned figures stay on the panel even when the table
        // is wider than it.
        at.column_right[c] = std::min(x + w, at.right - pad);
        x += w + line + spare;
    }

    // Room for a star count of three digits left of the axis, and on the right for the minutes
    // label, which draw_graph starts one line height past the graph.
    at.graph_left = at.left + pad + text_width(at.font, "000") + line / 2;
    at.graph_right = at.right - pad - text_width(at.font, TEXT_MINUTES) - 1.5f * line;
    // The heading takes a row of its own, and the extra line is for the label drawn just above the
    // graph.
    at.graph_top = at.table_top + (float)(rows + 1) * at.row_height + pad + line;
    // At least one pixel high, however little room the table leaves, so top and bottom never meet.
    at.graph_bottom = std::max(at.graph_top + 1, at.hint_y - pad - line);
    return at;
}

static ALLEGRO_COLOR white() {
    return al_map_rgb(250, 250, 250);
}

// An empire whose colour is too dark to read on the panel has its row on a
// light band, and its line in the graph edged with it: the colour itself stays
// the map's, so the row, the swatch and the line still tell that empire.
static constexpr float CASING = 2; // the edge's pixels, both sides together

// Both the table and the graph ask this, so an empire gets its light band and its light line edge
// together.
static bool reads_on_panel(int e) {
    return contrast_ratio(shown_palette_rgb()[e], PANEL_DARK_RGB) >= READABLE_CONTRAST;
}

static ALLEGRO_COLOR light_ground() {
    return al_map_rgb(LIGHT_GROUND_RGB.r, LIGHT_GROUND_RGB.g, LIGHT_GROUND_RGB.b);
}

static void draw_row(const StandingsLayout &at, float y, int e, const EmpireTally &now) {
    const ALLEGRO_COLOR colour = palette[e];
    if (!reads_on_panel(e)) {
        // Half the padding: the band reaches past the text on both sides but stops short of the
        // panel's edge. It is drawn first, so that it lies under the swatch and the text.
        const float edge = (at.column_left[0] - at.left) / 2;
        al_draw_filled_rectangle(at.left + edge, y, at.right - edge, y + at.row_height,
                                 light_ground());
    }
    const float swatch = line_height(at.font) * 0.6f;
    const float swatch_top = y + (line_height(at.font) - swatch) / 2;
    draw_empire_swatch(e, at.column_left[0], swatch_top, swatch);
    draw_text(at.font, colour, at.column_left[0] + line_height(at.font), y, ALLEGRO_ALIGN_LEFT,
              empire_name(e));
    // Columns 1 to 5 in the order of HEADINGS; column 0 is the name and column 6 the time of the
    // fall. A figure added here also needs the loop's bound moved.
    const long long figures[] = {now.stars, history.header.peak_stars[e], now.star_ships,
                                 now.fleet_ships, now.production};
    for (int c = 1; c <= 5; c++)
        draw_number(at.font, colour, at.column_right[c], y, ALLEGRO_ALIGN_RIGHT, figures[c - 1]);
    char fell[24] = "-";
    // A fell_at of 0 means the empire has not fallen, and its dash stays.
    if (history.header.fell_at[e] != 0) format_clock(fell, sizeof fell, history.header.fell_at[e]);
    draw_text(at.font, colour, at.column_right[6], y, ALLEGRO_ALIGN_RIGHT, fell);
}

static void draw_table(const StandingsLayout &at, const int empires[], int rows) {
    EmpireTally now[EMPIRE_SLOTS];
    // One tally serves all the rows, so their figures belong to the same moment.
    tally_world(now);
    const ALLEGRO_COLOR heading = al_map_rgb(160, 190, 210);
    for (int c = 0; c < STANDINGS_COLUMNS; c++)
        draw_text(at.font, heading, c == 0 ? at.column_left[c] : at.column_right[c], at.table_top,
                  c == 0 ? ALLEGRO_ALIGN_LEFT : ALLEGRO_ALIGN_RIGHT, HEADINGS[c]);
    for (int r = 0; r < rows; r++)
        draw_row(at, at.table_top + (float)(r + 1) * at.row_height, empires[r], now[empires[r]]);
}

// The smallest of a few round steps that puts at most `most` marks on the span.
static float round_step(float span, float most) {
    // Must stay in rising order, as the first step that fits is taken. A span of 37 with at most 4
    // marks gives 10, since 5 would need 7.4. Past the last step the span is simply divided: 5000
    // over 4 gives 1250.
    static const float STEPS[] = {1, 2, 5, 10, 15, 20, 25, 30, 50, 60, 100, 120, 240, 480, 960};
    for (float step : STEPS)
        if (span / step <= most) return step;
    return std::ceil(span / most);
}

// Starts from 1, so that the graph's scale has a height even with no rows.
int most_stars_held(const History &story, const int empires[], int rows) {
    int most = 1;
    for (int r = 0; r < rows; r++)
        most = std::max(most, story.header.peak_stars[empires[r]]);
    return most;
}

// Six vertices, two triangles, for each stretch between neighbouring points. It is refilled from
// the start for each line drawn, so it need only hold the longest one; a larger history needs a
// larger HISTORY_RESERVE.
static ALLEGRO_VERTEX line_vertices[(HISTORY_RESERVE + 1) * 6];

// Draws each listed empire's stars as a joined line. latest, which may be null, adds one point
// after the samples; without it the history must have at least one sample, as point(0) is read
// unconditionally.
void draw_star_lines(const StarGraphArea &area, const History &story, const HistorySample *latest,
                     const int empires[], int rows, float thickness, float least_step) {
    const int count = story.header.count, points = count + (latest ? 1 : 0);
    const bool player_listed = std::find(empires, empires + rows, 1) != empires + rows;
    auto point = [&](int k) -> const HistorySample & {
        return k < count ? story.samples[k] : *latest;
    };
    // Runs backwards so earlier rows lie over later ones, with an extra turn at -1 for the player
    // on top. For empires 1, 3 and 5 it draws 5, then 3, skips 1 at its own row, and draws 1 last.
    for (int r = rows - 1; r >= -1; r--) {
        const int e = r >= 0 ? empires[r] : 1;
        if ((r >= 0 && e == 1) || (r < 0 && !player_listed)) continue;
        auto draw_line = [&](ALLEGRO_COLOR colour, float width) {
            int n = 0;
            float px = area.x_at((double)point(0).tick),
                  py = area.y_at((float)point(0).empires[e].stars);
            for (int k = 1; k < points; k++) {
                const float x = area.x_at((double)point(k).tick);
                // Points too close to the last one drawn are dropped, but never the final point,
                // so the line reaches its end. With a least step of 2 and points at 10, 11 and
                // 12.5, the line goes from 10 straight to 12.5. A step of 0 keeps them all as long
                // as ticks do not go back.
                if (x - px < least_step && k + 1 < points) continue;
                const float y = area.y_at((float)point(k).empires[e].stars);
                n += add_line_vertices(line_vertices + n, px, py, x, y, colour, width);
                px = x;
                py = y;
            }
            if (n > 0)
                al_draw_prim(line_vertices, nullptr, nullptr, 0, n, ALLEGRO_PRIM_TRIANGLE_LIST);
        };
        // The wider light line goes first, leaving one pixel of edge on either side of the
        // coloured one.
        if (!reads_on_panel(e)) draw_line(light_ground(), thickness + CASING);
        draw_line(palette[e], thickness);
    }
}

static void draw_graph(const StandingsLayout &at, const int empires[], int rows) {
    const ALLEGRO_COLOR axis = PANEL_ACCENT, ink = white();
    const float left = at.graph_left, right = at.graph_right;
    const float top = at.graph_top, bottom = at.graph_bottom;
    const int count = history.header.count;
    const double first = (double)history.samples[0].tick;
    // The later of the two ticks, so the newest sample is never beyond the right edge. The span
    // below is kept at 1 or more, for a match whose only sample is from this very tick.
    const double last = std::max((double)tick, (double)history.samples[count - 1].tick);
    const int most_stars = most_stars_held(history, empires, rows);
    // A peak of 37 gives a step of 10 and a scale up to 40: the top is rounded up to a whole step,
    // so the highest line has its own label.
    const float star_step = round_step((float)most_stars, 4);
    const float top_stars = std::ceil((float)most_stars / star_step) * star_step;
    const StarGraphArea area{.left = left,
                             .top = top,
                             .right = right,
                             .bottom = bottom,
                             .first_tick = first,
                             .span = std::max(last - first, 1.0),
                             .top_stars = top_stars};

    const float line = line_height(at.font);
    draw_text(at.font, ink, at.left + line / 2, top - line, ALLEGRO_ALIGN_LEFT, TEXT_STARS_HELD);
    for (float held = 0; held <= top_stars; held += star_step) {
        draw_number(at.font, ink, left - line / 4, area.y_at(held) - line / 2, ALLEGRO_ALIGN_RIGHT,
                    (long long)held);
        al_draw_line(left, area.y_at(held), right, area.y_at(held), al_map_rgb(25, 45, 60), 1);
    }
    const double minute = 60 * TICKS_PER_SECOND;
    // Both ends are minutes since the match began, so the marks agree with the clock under the
    // title even when the first sample came later.
    const double from = (first - (double)NEW_GAME_TICK) / minute;
    const double to = (last - (double)NEW_GAME_TICK) / minute;
    // 25 minutes with at most 6 steps give marks 5 minutes apart. The first mark is the first
    // whole multiple inside the graph: from 3.2 minutes, that is 5.
    const float minute_step = round_step((float)std::max(to - from, 1.0), 6);
    for (double m = std::ceil(from / minute_step) * minute_step; m <= to; m += minute_step)
        draw_number(at.font, ink, area.x_at((double)NEW_GAME_TICK + m * minute), bottom + 2,
                    ALLEGRO_ALIGN_CENTRE, (long long)m);
    draw_text(at.font, ink, right + line, bottom + 2, ALLEGRO_ALIGN_LEFT, TEXT_MINUTES);
    al_draw_line(left, top, left, bottom, axis, 2);
    al_draw_line(left, bottom, right, bottom, axis, 2);

    // Each line ends at the world now.
    HistorySample now;
    // The same end as the time axis has, so the lines run right up to its edge.
    now.tick = std::max(tick, history.samples[count - 1].tick);
    tally_world(now.empires);
    draw_star_lines(area, history, &now, empires, rows, 2, 0);
}

// The panel's background must be drawn first, as everything else lies on it. The rows are picked
// once and handed to the layout, the table and the graph, which must agree on their number.
void draw_standings_view(OverlayView view) {
    int empires[EMPIRE_SLOTS];
    const int rows = standings_rows(empires);
    const StandingsLayout at = standings_layout(rows);
    const ALLEGRO_COLOR ink = white();
    al_draw_filled_rounded_rectangle(at.left, at.top, at.right, at.bottom, ROUNDING, ROUNDING,
                                     PANEL_DARK);
    const float centre = (at.left + at.right) / 2;
    const char *title = TEXT_STANDINGS, *time_label = TEXT_MATCH_TIME;
    uint64_t at_tick = tick;
    if (view != OverlayView::standings) {
        title = view == OverlayView::victory ? TEXT_VICTORY : TEXT_DEFEAT;
        time_label = view == OverlayView::victory ? TEXT_TIME_TAKEN : TEXT_TIME_SURVIVED;
        // A finished match shows the time it ended, not the running tick.
        at_tick = match_end_tick();
    }
    draw_text(at.title_font, ink, centre, at.title_y, ALLEGRO_ALIGN_CENTRE, title);
    char clock[24], subtitle[64];
    format_clock(clock, sizeof clock, at_tick);
    std::snprintf(subtitle, sizeof subtitle, "%s %s", time_label, clock);
    draw_text(at.font, ink, centre, at.subtitle_y, ALLEGRO_ALIGN_CENTRE, subtitle);
    draw_table(at, empires, rows);
    draw_graph(at, empires, rows);
    draw_text(at.font, PANEL_ACCENT, centre, at.hint_y, ALLEGRO_ALIGN_CENTRE,
              view == OverlayView::standings ? TEXT_STANDINGS_HINT : TEXT_END_HINT);
}
