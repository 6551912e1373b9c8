// The sheet of round shapes and the copying from it.
#include "ui/round_shapes.h"

#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "game/state.h"
#include "ui/interface.h"

// One row per palette colour; the discs of radius 5 to 15 (owned stars of
// production 3 to 13), then the rings of radius 3 to 14 (fleets, and neutral
// stars of production 3 to 13).
static constexpr int CELL = 36; // holds a shape of reach 17 around the cell's centre
static constexpr int HALF = CELL / 2;
static constexpr int COLOURS = EMPIRE_SLOTS;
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
// A desktop drawn at a whole-number scale (a HiDPI screen at 2) has its own
// sheet, its shapes drawn that many times larger: cells, radii and ring
// thickness all scaled, so a logical pixel stays `scale` display pixels.
static constexpr int MOST_SCALE = 4;
struct Sheet {
    ALLEGRO_BITMAP *bitmap;
    int scale;                 // display pixels per unit of the shapes it holds
    Ink ink[COLOURS][COLUMNS]; // in the sheet's pixels
};
static Sheet sheets[MOST_SCALE + 1]; // by scale; made when first needed

static void draw_directly(const RoundShape &shape, float x, float y, float scale = 1) {
    const float radius = (float)shape.radius * scale;
    if (shape.filled)
        al_draw_filled_circle(x, y, radius, palette[shape.colour]);
    else
        al_draw_circle(x, y, radius, palette[shape.colour], RoundShape::RING_THICKNESS * scale);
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

static Ink find_ink(const ALLEGRO_LOCKED_REGION *pixels, int cell, int row, int column) {
    int left = cell, top = cell, right = -1, bottom = -1;
    for (int y = 0; y < cell; y++) {
        const unsigned char *line = (const unsigned char *)pixels->data +
                                    (ptrdiff_t)(row * cell + y) * pixels->pitch +
                                    (ptrdiff_t)column * cell * 4;
        for (int x = 0; x < cell; x++) {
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

static bool make_sheet(Sheet &sheet, int scale) {
    const int cell = CELL * scale;
    const int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
    sheet.bitmap = al_create_bitmap(COLUMNS * cell, COLOURS * cell);
    al_set_new_bitmap_flags(flags);
    if (!sheet.bitmap) return false;
    sheet.scale = scale;

    ALLEGRO_STATE state;
    al_store_state(&state,
                   ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER | ALLEGRO_STATE_TRANSFORM);
    al_set_target_bitmap(sheet.bitmap); // which gives it the identity transform
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA); // the default
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    for (int row = 0; row < COLOURS; row++)
        for (int column = 0; column < COLUMNS; column++)
            draw_directly(shape_at(row, column), (float)((column * CELL + HALF) * scale),
                          (float)((row * CELL + HALF) * scale), (float)scale);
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
            sheet.ink[row][column] = find_ink(pixels, cell, row, column);
    al_unlock_bitmap(sheet.bitmap);
    return true;
}

static bool whole_pixel(float v) {
    return v > -1e6f && v < 1e6f && v == std::floor(v);
}

// The whole-number scale of a transform that only scales (the desktop's scale)
// and moves by whole pixels, or 0: a zoomed map view draws its shapes directly.
struct Placement {
    int scale;       // 0 = not a copy's
    float left, top; // display pixels of the origin
};
static Placement placement_of(const ALLEGRO_TRANSFORM &t) {
    const float k = t.m[0][0];
    if (k < 1 || k > MOST_SCALE || k != std::floor(k) || t.m[1][1] != k) return {0, 0, 0};
    ALLEGRO_TRANSFORM plain;
    al_identity_transform(&plain);
    al_scale_transform(&plain, k, k);
    al_translate_transform(&plain, t.m[3][0], t.m[3][1]);
    if (std::memcmp(&plain, &t, sizeof t) != 0 || !whole_pixel(t.m[3][0]) ||
        !whole_pixel(t.m[3][1]))
        return {0, 0, 0};
    return {(int)k, t.m[3][0], t.m[3][1]};
}

// Made the first time a video bitmap is drawn into at its scale; if that
// fails, every shape at that scale is drawn directly from then on.
static const Sheet *sheet_for_target(int scale) {
    static bool failed[MOST_SCALE + 1];
    if (al_get_bitmap_flags(al_get_target_bitmap()) & ALLEGRO_MEMORY_BITMAP) return nullptr;
    Sheet &sheet = sheets[scale];
    if (!sheet.bitmap && !failed[scale]) failed[scale] = !make_sheet(sheet, scale);
    return sheet.bitmap ? &sheet : nullptr;
}

// Quads waiting to go out in one call, two triangles each: room for every
// fleet and star of a frame, so a frame's fleets are one call. They are placed
// in display pixels and drawn without the transform, so that a scaled copy's
// edges fall on whole pixels exactly.
static constexpr int QUEUE_QUADS = FLEET_SLOTS + STAR_COUNT;
static ALLEGRO_VERTEX queue[QUEUE_QUADS * 6];
static int queued;               // vertices
static const Sheet *queued_from; // the sheet they copy from

static void flush_queue() {
    if (queued == 0) return;
    ALLEGRO_TRANSFORM kept, identity;
    al_copy_transform(&kept, al_get_current_transform());
    al_identity_transform(&identity);
    const bool transformed = std::memcmp(&kept, &identity, sizeof kept) != 0;
    if (transformed) al_use_transform(&identity);
    al_draw_prim(queue, nullptr, queued_from->bitmap, 0, queued, ALLEGRO_PRIM_TRIANGLE_LIST);
    if (transformed) al_use_transform(&kept);
    queued = 0;
}

// The cell's inked part placed so that the cell's centre lands on display
// pixel (x, y); texture coordinates are sheet pixels, one per display pixel.
static void queue_copy(const Sheet &sheet, const Ink &ink, int column, int row, float x, float y) {
    if (queued == QUEUE_QUADS * 6) flush_queue();
    const int cell = CELL * sheet.scale, half = HALF * sheet.scale;
    const float left = x - (float)half + (float)ink.left, top = y - (float)half + (float)ink.top;
    const float right = left + (float)ink.width, bottom = top + (float)ink.height;
    const float u = (float)(column * cell + ink.left), v = (float)(row * cell + ink.top);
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
    // The transform seldom changes between shapes: its placement is worked out once.
    static ALLEGRO_TRANSFORM seen;
    static Placement at = placement_of(seen);
    if (std::memcmp(&seen, al_get_current_transform(), sizeof seen) != 0) {
        al_copy_transform(&seen, al_get_current_transform());
        at = placement_of(seen);
    }
    const Sheet *copies = column >= 0 && at.scale > 0 && whole_pixel(x) && whole_pixel(y)
                              ? sheet_for_target(at.scale)
                              : nullptr;
    if (!copies) {
        flush_queue();
        draw_directly(shape, x, y);
        return;
    }
    if (copies != queued_from) flush_queue();
    queued_from = copies;
    const Ink &ink = copies->ink[shape.colour][column];
    if (ink.width > 0)
        queue_copy(*copies, ink, column, shape.colour, at.left + x * (float)at.scale,
                   at.top + y * (float)at.scale);
}

RoundShapes::~RoundShapes() {
    flush_queue();
}

void destroy_round_shapes() {
    for (Sheet &sheet : sheets) {
        if (sheet.bitmap) al_destroy_bitmap(sheet.bitmap);
        sheet.bitmap = nullptr;
    }
}
