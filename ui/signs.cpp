// Laying signs out, finding them room among the stars, and drawing them.
#include "ui/signs.h"

#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "game/state.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/empire_marks.h"
#include "ui/interface.h"
#include "ui/panel_parts.h"
#include "ui/text.h"

// Logical pixels a sign keeps from a star, from what else is kept clear and
// from the display's edges.
static constexpr float CLEARANCE = 4;
static constexpr float ROW_STEP = 4; // between the tops tried
static constexpr int MOST_SIGNS = 8; // a frame's
static constexpr int MOST_KEPT_CLEAR = 4;

ALLEGRO_COLOR sign_white() {
    return al_map_rgb(255, 255, 255);
}

ALLEGRO_COLOR sign_amber() {
    return al_map_rgb(255, 204, 102);
}

// ---- The frame: the stars' places, what is kept clear, the signs drawn ----

static ScreenBox star_boxes[STAR_COUNT]; // of the stars on the display
static int star_box_count;
static uint64_t stars_hash; // of the display and the stars' boxes
static ScreenBox kept_clear[MOST_KEPT_CLEAR + MOST_SIGNS];
static int kept_count;

struct DrawnSign {
    char text[SIGN_TEXT_SIZE];
    ScreenBox box;
};
static DrawnSign drawn[MOST_SIGNS];
static int drawn_count;

static uint64_t hash_in(uint64_t h, const void *data, size_t size) {
    const unsigned char *bytes = (const unsigned char *)data;
    for (size_t k = 0; k < size; k++)
        h = (h ^ bytes[k]) * 1099511628211u;
    return h;
}

void begin_signs() {
    const ScreenBox display{0, 0, (float)session.display_width, (float)session.display_height};
    star_box_count = 0;
    for (int i = 0; i < star_count; i++) {
        const ScreenBox box = star_screen_box(i).grown(CLEARANCE);
        if (box.overlaps(display)) star_boxes[star_box_count++] = box;
    }
    stars_hash = hash_in(14695981039346656037u, &display, sizeof display);
    stars_hash = hash_in(stars_hash, star_boxes, sizeof star_boxes[0] * (size_t)star_box_count);
    kept_count = 0;
    drawn_count = 0;
}

void keep_clear(ScreenBox box) {
    if (kept_count < (int)std::size(kept_clear)) kept_clear[kept_count++] = box.grown(CLEARANCE);
}

// ---- Layout ----

struct SignLayout {
    const ALLEGRO_FONT *font;
    float size; // the glyphs' against their font's, at most 1: a sign fits the display's width
    float line; // a line's height at that size
    float width, height;
};

static float swatch_room(const ALLEGRO_FONT *font) {
    return line_height(font);
}

static float line_width(const ALLEGRO_FONT *font, const SignLine &line) {
    return text_width(font, line.text) + (line.swatch ? swatch_room(font) : 0);
}

// Half a line's height of room about the lines across, a quarter above and below.
static SignLayout layout_in(const Sign &sign, const ALLEGRO_FONT *font) {
    float widest = 0;
    for (int k = 0; k < sign.count; k++)
        widest = std::max(widest, line_width(font, sign.lines[k]));
    const float line = line_height(font);
    const float size =
        std::min(1.0f, ((float)session.display_width - 2 * CLEARANCE) / (widest + line));
    return SignLayout{font, size, line * size, (widest + line) * size,
                      line * ((float)sign.count + 0.5f) * size};
}

// ---- Finding room ----

struct Room {
    float left, top;
    int covered;    // stars and kept boxes the sign would cover there
    float distance; // from the wanted place, across and down
};

// How many of the boxes of a row the sign would cover with its left edge at x.
static int covered_at(const ScreenBox *band[], int count, float x, float width) {
    int n = 0;
    for (int k = 0; k < count; k++)
        n += band[k]->left < x + width && x < band[k]->right;
    return n;
}

// The place nearest the wanted one (by the sum of the distances across and
// down) among those that cover fewest. The tops tried go out from the wanted
// one; across, a sign nearest its wanted place either stands there or
// touches a box's side, so those are the lefts tried.
static Room search_room(float width, float height, float want_left, float want_top) {
    const float low = CLEARANCE, right_end = (float)session.display_width - CLEARANCE;
    const float bottom_end = (float)session.display_height - CLEARANCE;
    const float most_left = std::max(low, right_end - width);
    const float most_top = std::max(low, bottom_end - height);
    const auto clamp_left = [&](float x) { return std::min(std::max(x, low), most_left); };
    want_left = clamp_left(want_left);
    want_top = std::min(std::max(want_top, low), most_top);
    static const ScreenBox *band[STAR_COUNT + std::size(kept_clear)];
    Room best{want_left, want_top, -1, 0};
    for (int step = 0;; step++) {
        // 0, +1, -1, +2, -2, ... rows from the wanted top.
        const float offset = (float)((step + 1) / 2) * ROW_STEP * (step % 2 ? 1.0f : -1.0f);
        const float top = want_top + offset;
        const float reach = std::fabs(offset);
        if (want_top - reach < low && want_top + reach > most_top) break; // every row tried
        if (best.covered == 0 && reach >= best.distance) break;           // none nearer
        if (top < low || top > most_top) continue;
        int count = 0;
        const auto take = [&](const ScreenBox &box) {
            if (box.top < top + height && top < box.bottom) band[count++] = &box;
        };
        for (int k = 0; k < star_box_count; k++)
            take(star_boxes[k]);
        for (int k = 0; k < kept_count; k++)
            take(kept_clear[k]);
        const auto consider = [&](float x) {
            x = clamp_left(x);
            const int covered = covered_at(band, count, x, width);
            const float distance = std::fabs(x - want_left) + reach;
            if (best.covered < 0 || covered < best.covered ||
                (covered == best.covered && distance < best.distance))
                best = Room{x, top, covered, distance};
        };
        consider(want_left);
        for (int k = 0; k < count; k++) {
            consider(band[k]->right);
            consider(band[k]->left - width);
        }
    }
    return best;
}

// The search takes thousands of steps in a crowded galaxy, and its answer
// changes only with the stars' places, the sign's size and what is kept
// clear: the last few answers are kept.
struct KeptRoom {
    uint64_t key;
    Room room;
};
static KeptRoom kept_rooms[2 * MOST_SIGNS];
static int next_kept_room;

static Room find_room(float width, float height, float want_left, float want_top) {
    uint64_t key = hash_in(stars_hash, kept_clear, sizeof kept_clear[0] * (size_t)kept_count);
    const float wanted[4] = {width, height, want_left, want_top};
    key = hash_in(key, wanted, sizeof wanted);
    for (const KeptRoom &kept : kept_rooms)
        if (kept.key == key) return kept.room;
    const Room room = search_room(width, height, want_left, want_top);
    kept_rooms[next_kept_room] = KeptRoom{key, room};
    next_kept_room = (next_kept_room + 1) % (int)std::size(kept_rooms);
    return room;
}

// ---- Drawing ----

static void draw_swatch(int empire, float left, float top, float side) {
    // A light edge, so that a dark colour still shows on the backdrop.
    al_draw_filled_rectangle(
        left - 1, top - 1, left + side + 1, top + side + 1,
        al_map_rgb(LIGHT_GROUND_RGB.r, LIGHT_GROUND_RGB.g, LIGHT_GROUND_RGB.b));
    draw_empire_swatch(empire, left, top, side);
}

static void draw_laid_out(const Sign &sign, const SignLayout &at, float left, float top) {
    al_draw_filled_rounded_rectangle(left, top, left + at.width, top + at.height, PANEL_ROUNDING,
                                     PANEL_ROUNDING, PANEL_BG);
    for (int k = 0; k < sign.count; k++) {
        const SignLine &line = sign.lines[k];
        float x = std::round(left + (at.width - line_width(at.font, line) * at.size) / 2);
        const float y = std::round(top + at.line * (0.25f + (float)k));
        if (line.swatch) {
            const float side = std::round(at.line * 0.6f);
            draw_swatch(line.swatch, x, std::round(y + (at.line - side) / 2), side);
            x += swatch_room(at.font) * at.size;
        }
        draw_text_sized(at.font, line.ink, x, y, ALLEGRO_ALIGN_LEFT, line.text, at.size);
    }
    if (drawn_count == MOST_SIGNS) return;
    DrawnSign &kept = drawn[drawn_count++];
    kept.box = ScreenBox{left, top, left + at.width, top + at.height};
    size_t length = 0;
    for (int k = 0; k < sign.count && length < sizeof kept.text; k++)
        length += (size_t)std::snprintf(kept.text + length, sizeof kept.text - length, "%s%s",
                                        k ? "\n" : "", sign.lines[k].text);
    keep_clear(kept.box);
}

// In the medium font where that finds room as near as the small one does.
void put_sign(const Sign &sign, float centre_x, float top) {
    const SignLayout medium = layout_in(sign, font_medium), small = layout_in(sign, font_small);
    const Room in_medium = find_room(medium.width, medium.height, centre_x - medium.width / 2, top);
    const Room in_small = find_room(small.width, small.height, centre_x - small.width / 2, top);
    const bool take_medium =
        in_medium.covered <= in_small.covered && in_medium.distance <= in_small.distance;
    const Room &room = take_medium ? in_medium : in_small;
    draw_laid_out(sign, take_medium ? medium : small, std::round(room.left), std::round(room.top));
}

void put_sign_beside(const Sign &sign, float x, float y) {
    static constexpr float GAP = 12; // clear of the pointer and the fleet's ring
    const SignLayout at = layout_in(sign, font_small);
    const float width = (float)session.display_width, height = (float)session.display_height;
    float left = x + GAP, top = y + GAP;
    if (left + at.width > width) left = x - GAP - at.width;
    if (top + at.height > height) top = y - GAP - at.height;
    draw_laid_out(sign, at, std::round(std::max(0.0f, left)), std::round(std::max(0.0f, top)));
}

int drawn_sign_count() {
    return drawn_count;
}

const char *drawn_sign_text(int sign) {
    return drawn[sign].text;
}

ScreenBox drawn_sign_box(int sign) {
    return drawn[sign].box;
}
