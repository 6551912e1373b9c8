// The map: standing-order links, stars, the speed figure, fleets, and on top the
// open panel or the tooltip and range line. Every frame is drawn in full from
// the world, which drawing only reads.
#include "ui/draw.h"

#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "game/rules.h"
#include "game/state.h"
#include "ui/box_placement.h"
#include "ui/empire_falls.h"
#include "ui/empire_marks.h"
#include "ui/fleet_label.h"
#include "ui/help_view.h"
#include "ui/interface.h"
#include "ui/keyboard_play.h"
#include "ui/labels.h"
#include "ui/map_texts.h"
#include "ui/map_view.h"
#include "ui/notice.h"
#include "ui/overlay.h"
#include "ui/panel_parts.h"
#include "ui/player_stars.h"
#include "ui/round_shapes.h"
#include "ui/screen_state.h"
#include "ui/screens.h"
#include "ui/signs.h"
#include "ui/star_picking.h"
#include "ui/text.h"

static ALLEGRO_COLOR rgb(int r, int g, int b) {
    return al_map_rgb((unsigned char)r, (unsigned char)g, (unsigned char)b);
}

// Each line is the quad al_draw_line makes (two triangles of a fan), so the
// pixels, and the blending where lines cross, are those of one al_draw_line
// per line.
int add_line_vertices(ALLEGRO_VERTEX *out, float x1, float y1, float x2, float y2,
                      ALLEGRO_COLOR colour, float thickness) {
    const float length = hypotf(x2 - x1, y2 - y1);
    if (length == 0) return 0; // al_draw_line draws nothing either
    const float half = 0.5f * thickness;
    const float tx = half * (y2 - y1) / length;
    const float ty = half * -(x2 - x1) / length;
    const ALLEGRO_VERTEX corners[4] = {{x1 + tx, y1 + ty, 0, 0, 0, colour},
                                       {x1 - tx, y1 - ty, 0, 0, 0, colour},
                                       {x2 - tx, y2 - ty, 0, 0, 0, colour},
                                       {x2 + tx, y2 + ty, 0, 0, 0, colour}};
    static constexpr int FAN[6] = {0, 1, 2, 0, 2, 3};
    for (int k = 0; k < 6; k++)
        out[k] = corners[FAN[k]];
    return 6;
}

// Every link in one call.
static ALLEGRO_VERTEX link_vertices[STAR_COUNT * 6];

static void draw_order_links() {
    const GalaxyPixels galaxy;
    const ALLEGRO_COLOR link = al_map_rgba(20, 40, 80, 100);
    int count = 0;
    for (int i = 0; i < star_count; i++) {
        const StandingOrder &order = standing_orders[i];
        if (order.if_over == 0) continue;
        const Star &from = stars[i], &to = stars[order.target_star];
        count += add_line_vertices(link_vertices + count, (float)(int)from.x, (float)(int)from.y,
                                   (float)(int)to.x, (float)(int)to.y, link, 1.0f);
    }
    if (count > 0)
        al_draw_prim(link_vertices, nullptr, nullptr, 0, count, ALLEGRO_PRIM_TRIANGLE_LIST);
}

// Owned stars are discs in their owner's colour; neutral stars are rings whose
// colour tells their production (3..13 map to palette entries 1..11).
static RoundShape star_body(const Star &star) {
    if (star.owner != NEUTRAL) return RoundShape{star.owner, star.production + 2, true};
    return RoundShape{star.production - 2, star.production + 1, false};
}

ScreenBox star_body_box(int i) {
    const Star &star = stars[i];
    float reach = (float)star_body(star).reach(), above = reach;
    if (star.owner == PLAYER) {
        reach = std::max(reach, player_ring_reach(star.production) + 1);
        above = is_player_capital(i) ? capital_crown_reach(star.production) + 1 : reach;
    }
    reach = map_view.to_screen_length(reach);
    above = map_view.to_screen_length(above);
    const float x = map_view.to_screen_x(star.x), y = map_view.to_screen_y(star.y);
    return ScreenBox{x - reach, y - above, x + reach + 1, y + reach + 1};
}

// What is drawn over the bodies of a run before its counts: the player's marks.
static ScreenBox marks_box(int i) {
    return stars[i].owner == PLAYER ? star_body_box(i) : ScreenBox::none();
}

static int digit_count(long long value) {
    int n = value < 0 ? 2 : 1; // the minus sign
    for (; value <= -10 || value >= 10; value /= 10)
        n += 1;
    return n;
}

// Just below the body, on the screen: counts keep the font's size in a scaled
// map, so only their places are scaled.
static float count_top(const Star &star) {
    return map_view.to_screen_y(star.y + (float)(star.production + 2));
}

float star_count_top(int star) {
    return count_top(stars[star]);
}

// Generous: no glyph of the font is wider than its line height.
static ScreenBox count_box(const Star &star) {
    const float em = line_height(font_small);
    const float half_width = (float)digit_count(star.ships) * em + 4;
    const float x = map_view.to_screen_x(star.x), top = count_top(star);
    return ScreenBox{x - half_width, top - 4, x + half_width, top + em + 4};
}

// Signs keep clear of the count as wide as four digits at least, so that a
// count that grows moves none. A digit is narrower than 0.6 of a line.
ScreenBox star_screen_box(int i) {
    const Star &star = stars[i];
    const float em = line_height(font_small);
    const float half_width = (float)std::max(4, digit_count(star.ships)) * em * 0.3f;
    const float x = map_view.to_screen_x(star.x), top = count_top(star);
    return star_body_box(i).joined(ScreenBox{x - half_width, top, x + half_width, top + em});
}

static void draw_star_run(int first, int end) {
    {
        const GalaxyPixels galaxy;
        RoundShapes bodies;
        for (int i = first; i < end; i++)
            bodies.draw(star_body(stars[i]), stars[i].x, stars[i].y);
    }
    draw_star_marks(first, end);
    draw_player_star_marks(first, end);
    const ALLEGRO_COLOR text = rgb(250, 250, 250);
    al_hold_bitmap_drawing(true);
    for (int i = first; i < end; i++)
        if (count_shown(i))
            draw_number(font_small, text, map_view.to_screen_x(stars[i].x), count_top(stars[i]),
                        ALLEGRO_ALIGN_CENTRE, stars[i].ships);
    al_hold_bitmap_drawing(false);
}

// Above their bodies, quieter than the counts; each clear of every body and
// text, so the order they are drawn in makes no difference.
static void draw_star_names() {
    const ALLEGRO_COLOR ink = rgb(190, 190, 190);
    al_hold_bitmap_drawing(true);
    for (int k = 0; k < map_text_count(); k++) {
        const MapText &name = map_text(k);
        if (name.kind != MapTextKind::name) continue;
        draw_text(font_small, ink, (name.box.left + name.box.right) / 2, name.box.top,
                  ALLEGRO_ALIGN_CENTRE, stars[name.star].name);
    }
    al_hold_bitmap_drawing(false);
}

// Each star's ship count is drawn after its body and the player's marks, and
// a later star may cover them. Drawing a run of bodies, then the run's marks,
// then its counts gives that picture as long as nothing of a later star of
// the run lies over an earlier one's marks or count, so a run ends where it
// would; each run is then one batch of bodies, one of marks and one of counts.
static ScreenBox count_boxes[STAR_COUNT], marks_boxes[STAR_COUNT];

static void draw_stars() {
    int first = 0;
    for (int i = 0; i < star_count; i++) {
        const ScreenBox body = star_body_box(i);
        for (int k = first; k < i; k++) {
            if (count_boxes[k].overlaps(body) || marks_boxes[k].overlaps(body)) {
                draw_star_run(first, i);
                first = i;
                break;
            }
        }
        count_boxes[i] = count_box(stars[i]);
        marks_boxes[i] = marks_box(i);
    }
    draw_star_run(first, star_count);
    draw_star_names();
}

static float speed_unit_left(const char *figure) {
    return text_width(font_small, figure) + text_width(font_small, " ");
}

ScreenBox speed_figure_box() {
    char figure[16];
    std::snprintf(figure, sizeof figure, "%d", game_speed);
    return ScreenBox{0, 0, speed_unit_left(figure) + text_width(font_small, TEXT_SPEED_UNIT),
                     line_height(font_small)};
}

// The figure, then what it counts in a quieter grey; signs keep clear of both.
static void draw_game_speed() {
    char figure[16];
    std::snprintf(figure, sizeof figure, "%d", game_speed);
    draw_text(font_small, rgb(250, 250, 250), 0.0f, 0.0f, ALLEGRO_ALIGN_LEFT, figure);
    draw_text(font_small, rgb(160, 160, 160), speed_unit_left(figure), 0.0f, ALLEGRO_ALIGN_LEFT,
              TEXT_SPEED_UNIT);
    keep_clear(map_text(0).box);
}

// Fleet rings all have the same pixels about their centre, and they are opaque,
// so a ring covers every earlier ring at the same position whatever was drawn
// in between: only the last fleet at each position needs drawing. Fleets that
// left a star together fly together, so there are often many.
static bool covered[FLEET_SLOTS];

// Positions seen, by open addressing; a frame's entries carry its generation,
// so the table is never cleared.
struct SeenPosition {
    uint32_t generation;
    int32_t x, y;
};
static constexpr uint32_t SEEN_SLOTS = 1u << 15; // over three times the fleet slots
static SeenPosition seen[SEEN_SLOTS];
static uint32_t generation;

// True the first time (x, y) is offered in this generation.
static bool first_sighting(int32_t x, int32_t y) {
    uint32_t slot = ((uint32_t)x * 73856093u ^ (uint32_t)y * 19349663u) & (SEEN_SLOTS - 1);
    for (;; slot = (slot + 1) & (SEEN_SLOTS - 1)) {
        SeenPosition &entry = seen[slot];
        if (entry.generation != generation) {
            entry = SeenPosition{generation, x, y};
            return true;
        }
        if (entry.x == x && entry.y == y) return false;
    }
}

static void mark_covered_fleets() {
    if (++generation == 0) { // wrapped: old entries could pass for this frame's
        std::memset(seen, 0, sizeof seen);
        generation = 1;
    }
    for (int f = fleet_high; f >= 0; f--) {
        const Fleet &fleet = fleets[f];
        covered[f] = fleet.owner != 0 && !first_sighting(fleet.x, fleet.y);
    }
}

static void draw_fleets() {
    mark_covered_fleets();
    {
        const GalaxyPixels galaxy;
        RoundShapes rings;
        for (int f = 0; f <= fleet_high; f++) {
            const Fleet &fleet = fleets[f];
            if (fleet.owner == 0 || covered[f]) continue;
            rings.draw(RoundShape{fleet.owner, 3, false}, (float)fleet.x, (float)fleet.y);
        }
    }
    draw_fleet_marks(covered);
}

bool map_shows_pointing() {
    const int state = screen.stack[screen.top];
    return state == SCREEN_MAP || state == SCREEN_PAUSED || state == SCREEN_PICK_TARGET;
}

int star_with_tooltip() {
    if (!map_shows_pointing()) return NO_STAR;
    const int state = screen.stack[screen.top];
    const int s = star_under_mouse();
    // After a finger lifts (the pointer left the display) only the star just
    // picked keeps its tooltip.
    if (s == NO_STAR ||
        (screen.pointer_gone && !(state == SCREEN_PICK_TARGET && s == screen.selected_source)))
        return NO_STAR;
    return s;
}

static void draw_star_tooltip() {
    const int s = star_with_tooltip();
    if (s == NO_STAR) return;
    const Star &star = stars[s];
    const BoxOrigin origin(box_beside(s, STAR_TOOLTIP_LOWEST_TOP));
    const ALLEGRO_COLOR ink = rgb(0, 0, 0);
    // As wide as the panels, with their margins.
    const float left = PANEL_MARGIN, right = PANEL_INNER_RIGHT;

    al_draw_filled_rounded_rectangle(0, 0, PANEL_WIDTH, (float)STAR_TOOLTIP_HEIGHT, PANEL_ROUNDING,
                                     PANEL_ROUNDING, PANEL_BG);
    draw_text(font_huge, ink, PANEL_CENTRE, 0, ALLEGRO_ALIGN_CENTRE, star.name);
    al_draw_line(left, 80, right, 80, ink, 4.0f);

    // The rows overlap nothing drawn after them: one batch of glyphs.
    al_hold_bitmap_drawing(true);
    draw_text(font_large, ink, left, 90, ALLEGRO_ALIGN_LEFT, TEXT_PRODUCTION);
    draw_number(font_large, ink, right, 90, ALLEGRO_ALIGN_RIGHT, star.base_production);
    draw_text(font_large, ink, left, 150, ALLEGRO_ALIGN_LEFT, TEXT_SHIPS);
    draw_number(font_large, ink, right, 150, ALLEGRO_ALIGN_RIGHT, star.ships);
    draw_text(font_large, ink, left, 210, ALLEGRO_ALIGN_LEFT, TEXT_IN_RANGE);
    draw_text(font_large, ink, right, 210, ALLEGRO_ALIGN_RIGHT,
              star_in_range(s) ? TEXT_YES : TEXT_NO);
    al_hold_bitmap_drawing(false);
}

// Green when the end point lies within travel range of any of the player's
// stars, not only of the source.
static bool player_reaches(int px, int py) {
    for (int i = 0; i < star_count; i++)
        if (stars[i].owner == PLAYER &&
            within_travel_range(stars[i].x, stars[i].y, (float)px, (float)py))
            return true;
    return false;
}

// The end point and the distance are in galaxy pixels, as the rules measure.
static void draw_range_line() {
    const int picked = keyboard_target();
    const int hit = picked != NO_STAR ? picked : star_under_mouse();
    const int px = hit != NO_STAR ? (int)stars[hit].x : (int)map_view.to_galaxy_x(screen.mouse_x);
    const int py = hit != NO_STAR ? (int)stars[hit].y : (int)map_view.to_galaxy_y(screen.mouse_y);
    const ALLEGRO_COLOR green = rgb(0, 255, 0);
    const Star &source = stars[screen.selected_source];
    {
        const GalaxyPixels galaxy;
        al_draw_line(source.x, source.y, (float)px, (float)py,
                     player_reaches(px, py) ? green : rgb(255, 56, 56), 2.0f);
    }
    // The label sits beyond the end point, on the side away from the source,
    // at the font's own size.
    const float end_y = map_view.to_screen_y((float)py);
    const float label_y = source.y <= (float)py ? end_y + 30 : end_y - 30;
    draw_number(font_small, green, map_view.to_screen_x((float)px), label_y, ALLEGRO_ALIGN_CENTRE,
                star_distance(source.x, source.y, (float)px, (float)py));
}

static void draw_screen_state() {
    switch (screen.stack[screen.top]) {
    case SCREEN_DISPATCH:
        draw_dispatch_panel();
        break;
    case SCREEN_ORDER:
        draw_order_panel();
        break;
    case SCREEN_PICK_TARGET:
        draw_range_line();
        break;
    }
    draw_keyboard_play();
    draw_star_tooltip();
}

// While paused the map says how to go on, and on the first start where the
// help is, each a sign of one line, which finds room among the stars where a
// wider one would not; then the empires fallen and the notice.
static void draw_map_signs() {
    const float centre = (float)session.display_width / 2, top = line_height(font_small);
    if (game_paused()) {
        Sign paused;
        paused.add(resources.how_to_resume ? resources.how_to_resume : TEXT_PAUSED_SIGN,
                   sign_amber());
        put_sign(paused, centre, top);
    }
    if (first_start_hint_shown()) {
        Sign help;
        help.add(resources.where_help_is ? resources.where_help_is : TEXT_HELP_WHERE, sign_amber());
        put_sign(help, centre, top);
    }
    if (resources.sign_picked_star) {
        char words[STAR_NAME_SIZE + 64];
        describe_picked_star(words, (int)sizeof words);
        if (words[0]) {
            Sign picked;
            picked.add(words, sign_white(), stars[screen.selected_source].owner);
            put_sign(picked, centre, top);
        }
    }
    draw_fall_notices(top);
    draw_notice();
}

// Signs lie over the map and under what the pointer opened there.
void draw_world() {
    lay_out_map_texts();
    begin_signs();
    al_clear_to_color(rgb(0, 0, 0));
    draw_order_links();
    draw_stars();
    draw_game_speed();
    draw_fleets();
    draw_map_signs();
    draw_screen_state();
    draw_fleet_label();
    draw_overlay();
}

void draw_frame() {
    draw_world();
    al_flip_display();
}
