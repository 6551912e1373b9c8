// The sheet of round shapes and the copying from it.
#include "ui/round_shapes.h"

#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "game/state.h"
#include "ui/screens.h"

// One row per palette colour; the discs of radius 5 to 15 (owned stars of
// production 3 to 13), then the rings of radius 3 to 14 (fleets, and neutral
// stars of production 3 to 13).
static constexpr int CELL = 36; // holds a shape of reach 17 around the cell's centre
static constexpr int HALF = CELL / 2;
static constexpr int COLOURS = 13;
static constexpr int DISC_MIN = 5, DISC_MAX = 15;
static constexpr int RING_MIN = 3, RING_MAX = 14;
static constexpr int DISC_COLUMNS = DISC_MAX - DISC_MIN + 1;
static constexpr int COLUMNS = DISC_COLUMNS + RING_MAX - RING_MIN + 1;

// The part of a cell that the shape touches, relative to the cell's corner:
// only that is copied, since every copied pixel costs fill time.
struct Ink {
    int left, top, width, height;
};

// Only the display's video bitmaps are drawn by copies: their rasterizer puts
// a shape centred on a whole pixel on the same pixels wherever it lies (checked
// at every position of a 1920x1080 display). Allegro's own rasterizer for
// memory bitmaps rounds differently at different positions, so there the
// shapes are always drawn directly.
struct Sheet {
    ALLEGRO_BITMAP *bitmap;
    Ink ink[COLOURS][COLUMNS];
};
static Sheet sheet;

static void draw_directly(const RoundShape &shape, float x, float y) {
    if (shape.filled)
        al_draw_filled_circle(x, y, (float)shape.radius, palette[shape.colour]);
    else
        al_draw_circle(x, y, (float)shape.radius, palette[shape.colour],
                       RoundShape::RING_THICKNESS);
}

// The cell's column, or -1 when the sheet does not hold the shape.
static int column_of(const RoundShape &shape) {
    if (shape.colour < 0 || shape.colour >= COLOURS) return -1;
    if (shape.filled)
        return shape.radius >= DISC_MIN && shape.radius <= DISC_MAX ? shape.radius - DISC_MIN : -1;
    return shape.radius >= RING_MIN && shape.radius <= RING_MAX
               ? DISC_COLUMNS + shape.radius - RING_MIN
               : -1;
}

static RoundShape shape_at(int row, int column) {
    if (column < DISC_COLUMNS) return RoundShape{row, DISC_MIN + column, true};
    return RoundShape{row, RING_MIN + column - DISC_COLUMNS, false};
}

static Ink find_ink(const ALLEGRO_LOCKED_REGION *pixels, int row, int column) {
    int left = CELL, top = CELL, right = -1, bottom = -1;
    for (int y = 0; y < CELL; y++) {
        const unsigned char *line = (const unsigned char *)pixels->data +
                                    (ptrdiff_t)(row * CELL + y) * pixels->pitch +
                                    (ptrdiff_t)column * CELL * 4;
        for (int x = 0; x < CELL; x++) {
            if (line[4 * x + 3] == 0) continue; // alpha of ABGR_8888_LE
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return Ink{0, 0, 0, 0};
    return Ink{left, top, right - left + 1, bottom - top + 1};
}

static bool make_sheet() {
    const int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
    sheet.bitmap = al_create_bitmap(COLUMNS * CELL, COLOURS * CELL);
    al_set_new_bitmap_flags(flags);
    if (!sheet.bitmap) return false;

    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER);
    al_set_target_bitmap(sheet.bitmap);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA); // the default
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    for (int row = 0; row < COLOURS; row++)
        for (int column = 0; column < COLUMNS; column++)
            draw_directly(shape_at(row, column), (float)(column * CELL + HALF),
                          (float)(row * CELL + HALF));
    al_restore_state(&state);

    const ALLEGRO_LOCKED_REGION *pixels =
        al_lock_bitmap(sheet.bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    if (!pixels) {
        al_destroy_bitmap(sheet.bitmap);
        sheet.bitmap = nullptr;
        return false;
    }
    for (int row = 0; row < COLOURS; row++)
        for (int column = 0; column < COLUMNS; column++)
            sheet.ink[row][column] = find_ink(pixels, row, column);
    al_unlock_bitmap(sheet.bitmap);
    return true;
}

// A copy lands on the pixels a direct draw covers only at one display pixel
// per unit: a scaled map view draws its shapes directly.
static bool untransformed() {
    ALLEGRO_TRANSFORM identity;
    al_identity_transform(&identity);
    return std::memcmp(al_get_current_transform(), &identity, sizeof identity) == 0;
}

// Made the first time a video bitmap is drawn into; if that fails, every shape
// is drawn directly from then on.
static const Sheet *sheet_for_target() {
    static bool failed = false;
    if (al_get_bitmap_flags(al_get_target_bitmap()) & ALLEGRO_MEMORY_BITMAP) return nullptr;
    if (!untransformed()) return nullptr;
    if (!sheet.bitmap && !failed) failed = !make_sheet();
    return sheet.bitmap ? &sheet : nullptr;
}

static bool whole_pixel(float v) {
    return v > -1e6f && v < 1e6f && v == std::floor(v);
}

// Quads waiting to go out in one call, two triangles each: room for every
// fleet and star of a frame, so a frame's fleets are one call.
static constexpr int QUEUE_QUADS = FLEET_SLOTS + STAR_COUNT;
static ALLEGRO_VERTEX queue[QUEUE_QUADS * 6];
static int queued; // vertices

static void flush_queue() {
    if (queued > 0)
        al_draw_prim(queue, nullptr, sheet.bitmap, 0, queued, ALLEGRO_PRIM_TRIANGLE_LIST);
    queued = 0;
}

// The cell's inked part placed so that the cell's centre lands on (x, y);
// texture coordinates are sheet pixels, one per display pixel.
static void queue_copy(const Ink &ink, int column, int row, float x, float y) {
    if (queued == QUEUE_QUADS * 6) flush_queue();
    const float left = x - HALF + (float)ink.left, top = y - HALF + (float)ink.top;
    const float right = left + (float)ink.width, bottom = top + (float)ink.height;
    const float u = (float)(column * CELL + ink.left), v = (float)(row * CELL + ink.top);
    const float u2 = u + (float)ink.width, v2 = v + (float)ink.height;
    const ALLEGRO_COLOR white{1, 1, 1, 1};
    const ALLEGRO_VERTEX corners[4] = {{left, top, 0, u, v, white},
                                       {right, top, 0, u2, v, white},
                                       {right, bottom, 0, u2, v2, white},
                                       {left, bottom, 0, u, v2, white}};
    static constexpr int TRIANGLES[6] = {0, 1, 2, 0, 2, 3};
    for (int k : TRIANGLES)
        queue[queued++] = corners[k];
}

void RoundShapes::draw(const RoundShape &shape, float x, float y) {
    const int column = column_of(shape);
    const Sheet *copies =
        column >= 0 && whole_pixel(x) && whole_pixel(y) ? sheet_for_target() : nullptr;
    if (!copies) {
        flush_queue();
        draw_directly(shape, x, y);
        return;
    }
    const Ink &ink = copies->ink[shape.colour][column];
    if (ink.width > 0) queue_copy(ink, column, shape.colour, x, y);
}

RoundShapes::~RoundShapes() {
    flush_queue();
}

void destroy_round_shapes() {
    if (sheet.bitmap) al_destroy_bitmap(sheet.bitmap);
    sheet.bitmap = nullptr;
}
