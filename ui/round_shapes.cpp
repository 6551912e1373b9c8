// The sheet of round shapes and the copying from it.
#include "ui/round_shapes.h"

#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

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
static constexpr float RING_THICKNESS = 2.0f;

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

int RoundShape::reach() const {
    return radius + 2; // a ring's outer edge is at radius + 1, and one pixel for rounding
}

static void draw_directly(const RoundShape &shape, float x, float y) {
    if (shape.filled)
        al_draw_filled_circle(x, y, (float)shape.radius, palette[shape.colour]);
    else
        al_draw_circle(x, y, (float)shape.radius, palette[shape.colour], RING_THICKNESS);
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

    const bool held = al_is_bitmap_drawing_held();
    if (held) al_hold_bitmap_drawing(false);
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
    if (held) al_hold_bitmap_drawing(true);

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

static const Sheet *sheet_for_target() {
    if (al_get_bitmap_flags(al_get_target_bitmap()) & ALLEGRO_MEMORY_BITMAP) return nullptr;
    if (!sheet.bitmap && !make_sheet()) return nullptr;
    return &sheet;
}

static bool whole_pixel(float v) {
    return v > -1e6f && v < 1e6f && v == std::floor(v);
}

void draw_round_shape(const RoundShape &shape, float x, float y) {
    const int column = column_of(shape);
    const Sheet *copies =
        column >= 0 && whole_pixel(x) && whole_pixel(y) ? sheet_for_target() : nullptr;
    if (copies) {
        const Ink &ink = copies->ink[shape.colour][column];
        if (ink.width > 0)
            al_draw_bitmap_region(copies->bitmap, (float)(column * CELL + ink.left),
                                  (float)(shape.colour * CELL + ink.top), (float)ink.width,
                                  (float)ink.height, x - HALF + (float)ink.left,
                                  y - HALF + (float)ink.top, 0);
        return;
    }
    const bool held = al_is_bitmap_drawing_held();
    if (held) al_hold_bitmap_drawing(false);
    draw_directly(shape, x, y);
    if (held) al_hold_bitmap_drawing(true);
}

void destroy_round_shapes() {
    if (sheet.bitmap) al_destroy_bitmap(sheet.bitmap);
    sheet.bitmap = nullptr;
}
