// Frames kept between passes. A software renderer pays for every pixel and
// every triangle it draws, and from one pass of a running game to the next
// little of the picture changes: fleets move a pixel every few ticks, a few
// ship counts change. So on such a renderer the desktop records the
// interface's drawing calls of a frame instead of drawing them, compares them
// tile by tile with the last frame's, and draws again only the tiles whose
// calls changed: each run of changed tiles under a clipping rectangle, with
// every call that reaches it, in order, which gives those pixels exactly as a
// whole frame would. The frame is shown with glXCopySubBufferMESA, which,
// unlike a swap, leaves the back buffer as it was for the next pass.
//
// The interface calls Allegro as usual: the desktop program's link reroutes
// the drawing calls below here (desktop/CMakeLists.txt), much as the page's
// platform implements them on its canvas. Calls into any other bitmap than
// the display's, and every call while frames are not kept, go straight on.
// The interface sets no clipping rectangle or blender of its own on the
// display, so those are not recorded.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "desktop/desktop.h"

extern "C" {
void __real_al_clear_to_color(ALLEGRO_COLOR colour);
int __real_al_draw_prim(const void *vertices, const ALLEGRO_VERTEX_DECL *decl,
                        ALLEGRO_BITMAP *texture, int start, int end, int type);
void __real_al_draw_line(float x1, float y1, float x2, float y2, ALLEGRO_COLOR colour,
                         float thickness);
void __real_al_draw_filled_rectangle(float x1, float y1, float x2, float y2, ALLEGRO_COLOR colour);
void __real_al_draw_filled_rounded_rectangle(float x1, float y1, float x2, float y2, float rx,
                                             float ry, ALLEGRO_COLOR colour);
void __real_al_draw_filled_triangle(float x1, float y1, float x2, float y2, float x3, float y3,
                                    ALLEGRO_COLOR colour);
void __real_al_draw_filled_circle(float cx, float cy, float r, ALLEGRO_COLOR colour);
void __real_al_draw_circle(float cx, float cy, float r, ALLEGRO_COLOR colour, float thickness);
void __real_al_draw_text(const ALLEGRO_FONT *font, ALLEGRO_COLOR colour, float x, float y,
                         int flags, const char *text);
void __real_al_hold_bitmap_drawing(bool hold);
void __real_al_flip_display();
}

namespace {

constexpr int TILE = 64;               // display pixels a side
constexpr int MOST_TILES = 128 * 128;  // an 8192x8192 display
constexpr int MOST_CALLS = 8192;       // a frame's calls, beyond which it is drawn whole
constexpr int MOST_VERTICES = 1 << 17; // every fleet's and star's quad, the links, star marks
constexpr int MOST_TRIANGLES = MOST_VERTICES / 3;
constexpr int MOST_TEXT = 1 << 16; // bytes of the frame's texts, each with its 0

// Display pixels [left, right) x [top, bottom).
struct Box {
    int left, top, right, bottom;
    bool overlaps(const Box &o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool contains(const Box &o) const {
        return left <= o.left && o.right <= right && top <= o.top && o.bottom <= bottom;
    }
    Box joined(const Box &o) const {
        return Box{std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                   std::max(bottom, o.bottom)};
    }
};
constexpr Box NOTHING{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};

enum class Kind : uint8_t {
    clear,
    triangles, // al_draw_prim with a triangle list: each triangle is an item of its own
    prim,      // any other al_draw_prim
    line,
    filled_rectangle,
    filled_rounded_rectangle,
    filled_triangle,
    filled_circle,
    circle,
    text,
    hold,
};

struct Call {
    Kind kind;
    int transform; // into transforms[]
    ALLEGRO_COLOR colour;
    float numbers[7];     // the call's own, as given
    int flags;            // text flags; prim type; hold on (1) or off (0)
    const void *resource; // the font or the texture; null = none
    int first, count;     // vertices (or triangles' first vertex) or text bytes
    Box box;              // what it may touch (a triangle list's triangles have their own too)
};

// ---- What the frame being recorded holds ----------------------------------

bool keeping;    // frames are kept
bool frame_open; // a drawing call came since the last flip
bool recording;  // the open frame is being recorded (false: drawn whole, straight on)
Call calls[MOST_CALLS];
int call_count;
ALLEGRO_TRANSFORM transforms[MOST_CALLS];
int transform_count;
ALLEGRO_VERTEX vertices[MOST_VERTICES];
int vertex_count;
Box triangle_boxes[MOST_TRIANGLES]; // by first vertex / 3
char texts[MOST_TEXT];
int text_bytes;

ALLEGRO_DISPLAY *frame_display; // the display the tiles below are of; null = none yet
int frame_width, frame_height;  // display pixels
int columns, rows;              // tiles
uint64_t tile_hash[MOST_TILES]; // this frame's calls reaching each tile
uint64_t shown_hash[MOST_TILES];
bool shown_valid;          // shown_hash is of the picture in the back buffer
KeptFrameTiles last_frame; // what the last flip drew again

ALLEGRO_VERTEX scratch[MOST_VERTICES]; // a triangle list's part within one run of tiles

// The triangles reaching each row of tiles, in drawing order, so that a run of
// changed tiles looks only at its own row's triangles rather than at all.
constexpr int MOST_ROW_ENTRIES = 4 * MOST_TRIANGLES; // beyond it, runs look at every triangle
int row_entries[MOST_ROW_ENTRIES];                   // triangles, by first vertex / 3
int row_first[MOST_TILES + 1];                       // into row_entries, by row; one past the last
bool rows_sorted;                                    // row_entries holds this frame's triangles

// ---- Hashing -------------------------------------------------------------

uint64_t mix(uint64_t h, uint64_t value) {
    h ^= value + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xBF58476D1CE4E5B9ull;
}

uint64_t mix_bytes(uint64_t h, const void *data, size_t size) {
    const unsigned char *bytes = (const unsigned char *)data;
    for (; size >= 8; size -= 8, bytes += 8) {
        uint64_t word;
        std::memcpy(&word, bytes, 8);
        h = mix(h, word);
    }
    uint64_t rest = 0;
    std::memcpy(&rest, bytes, size);
    return mix(h, rest ^ size);
}

// Folds an item into every tile its box reaches, in call order.
void fold_into_tiles(const Box &box, uint64_t item) {
    if (box.right <= 0 || box.bottom <= 0 || box.left >= frame_width || box.top >= frame_height)
        return;
    const int first_column = std::max(box.left, 0) / TILE;
    const int last_column = (std::min(box.right, frame_width) - 1) / TILE;
    const int first_row = std::max(box.top, 0) / TILE;
    const int last_row = (std::min(box.bottom, frame_height) - 1) / TILE;
    for (int r = first_row; r <= last_row; r++)
        for (int c = first_column; c <= last_column; c++)
            tile_hash[r * columns + c] = mix(tile_hash[r * columns + c], item);
}

// ---- Boxes ---------------------------------------------------------------

Box whole_display() {
    return Box{0, 0, frame_width, frame_height};
}

// The display pixels the points reach through the transform, widened by
// MARGIN and a pixel for rounding.
Box box_of(const ALLEGRO_TRANSFORM &t, const float *xy, int points, float margin) {
    float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (int i = 0; i < points; i++) {
        // Allegro's al_transform_coordinates, here where the compiler can see it:
        // a frame boxes every triangle of every fleet.
        const float x = xy[2 * i] * t.m[0][0] + xy[2 * i + 1] * t.m[1][0] + t.m[3][0];
        const float y = xy[2 * i] * t.m[0][1] + xy[2 * i + 1] * t.m[1][1] + t.m[3][1];
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    if (!(left <= right && top <= bottom)) return whole_display(); // a coordinate not a number
    // The margin is in the call's units: a scaled transform scales it too.
    const float scale = std::max(std::fabs(t.m[0][0]) + std::fabs(t.m[1][0]),
                                 std::fabs(t.m[0][1]) + std::fabs(t.m[1][1]));
    const float reach = margin * scale + 2;
    const auto clamp = [](float v) { return std::clamp(v, -1e6f, 1e6f); };
    return Box{(int)std::floor(clamp(left - reach)), (int)std::floor(clamp(top - reach)),
               (int)std::ceil(clamp(right + reach)) + 1, (int)std::ceil(clamp(bottom + reach)) + 1};
}

Box corners_box(const ALLEGRO_TRANSFORM &t, float x1, float y1, float x2, float y2, float margin) {
    const float xy[8] = {x1, y1, x2, y1, x2, y2, x1, y2};
    return box_of(t, xy, 4, margin);
}

// ---- Recording -----------------------------------------------------------

bool into_display() {
    ALLEGRO_DISPLAY *display = al_get_current_display();
    return display && al_get_target_bitmap() == al_get_backbuffer(display);
}

void start_frame() {
    ALLEGRO_DISPLAY *display = al_get_current_display();
    const int width = al_get_display_width(display), height = al_get_display_height(display);
    if (display != frame_display || width != frame_width || height != frame_height)
        shown_valid = false;
    frame_display = display;
    frame_open = true;
    frame_width = width;
    frame_height = height;
    columns = (width + TILE - 1) / TILE;
    rows = (height + TILE - 1) / TILE;
    call_count = transform_count = vertex_count = text_bytes = 0;
    rows_sorted = false;
    recording = columns * rows <= MOST_TILES;
    if (recording)
        std::fill(tile_hash, tile_hash + columns * rows, (uint64_t)0);
    else
        shown_valid = false; // and the tables, too small for this display, are left alone
}

void replay(const Call &call, const Box &within);

// A frame that outgrows the tables is drawn whole from here on: what it
// recorded so far is drawn now (which leaves bitmap drawing held or not as
// the interface set it), the rest as it comes, and the next frame is drawn
// whole too, having no tiles to compare with.
void draw_whole_from_here() {
    ALLEGRO_TRANSFORM kept;
    al_copy_transform(&kept, al_get_current_transform());
    for (int i = 0; i < call_count; i++)
        replay(calls[i], whole_display());
    al_use_transform(&kept);
    recording = false;
    shown_valid = false;
}

// Whether this call is to be recorded; starts the frame with its first call.
bool record_it() {
    if (!keeping) return false;
    if (!into_display()) {
        // A bitmap drawn into (the shapes' sheet, made again in new colours)
        // may be one the frame copies from, under the same pointer.
        shown_valid = false;
        return false;
    }
    if (!frame_open) start_frame();
    return recording;
}

int current_transform() {
    const ALLEGRO_TRANSFORM *t = al_get_current_transform();
    if (transform_count == 0 || std::memcmp(&transforms[transform_count - 1], t, sizeof *t) != 0)
        al_copy_transform(&transforms[transform_count++], t);
    return transform_count - 1;
}

uint64_t call_hash(const Call &call) {
    uint64_t h = mix((uint64_t)call.kind, (uint64_t)call.flags);
    h = mix_bytes(h, &transforms[call.transform], sizeof(ALLEGRO_TRANSFORM));
    h = mix_bytes(h, &call.colour, sizeof call.colour);
    h = mix_bytes(h, call.numbers, sizeof call.numbers);
    return mix(h, (uint64_t)(uintptr_t)call.resource);
}

// A new call, or null when the frame has no room left for it (then drawn whole).
Call *new_call(Kind kind, ALLEGRO_COLOR colour, std::initializer_list<float> numbers) {
    if (call_count == MOST_CALLS) {
        draw_whole_from_here();
        return nullptr;
    }
    Call &call = calls[call_count++];
    call = Call{};
    call.kind = kind;
    call.transform = current_transform();
    call.colour = colour;
    std::copy(numbers.begin(), numbers.end(), call.numbers);
    return &call;
}

void record_shape(Kind kind, ALLEGRO_COLOR colour, std::initializer_list<float> numbers,
                  const float *points, int point_count, float margin) {
    Call *call = new_call(kind, colour, numbers);
    if (!call) return;
    call->box = box_of(transforms[call->transform], points, point_count, margin);
    fold_into_tiles(call->box, call_hash(*call));
}

// ---- Drawing again -------------------------------------------------------

void use_transform(int index) {
    if (std::memcmp(al_get_current_transform(), &transforms[index], sizeof(ALLEGRO_TRANSFORM)) != 0)
        al_use_transform(&transforms[index]);
}

// Visits each listed triangle of the frame with each row of tiles it reaches,
// in drawing order.
template <typename Visit> void each_triangle_row(Visit visit) {
    for (int i = 0; i < call_count; i++) {
        if (calls[i].kind != Kind::triangles) continue;
        for (int v = calls[i].first; v < calls[i].first + calls[i].count; v += 3) {
            const Box &box = triangle_boxes[v / 3];
            if (box.right <= 0 || box.bottom <= 0 || box.left >= frame_width ||
                box.top >= frame_height)
                continue;
            const int last = (std::min(box.bottom, frame_height) - 1) / TILE;
            for (int r = std::max(box.top, 0) / TILE; r <= last; r++)
                visit(v / 3, r);
        }
    }
}

// Sorts the frame's listed triangles into the rows of tiles they reach.
void sort_triangles_into_rows() {
    std::fill(row_first, row_first + rows + 1, 0);
    long entries = 0;
    each_triangle_row([&](int, int row) {
        row_first[row + 1]++;
        entries++;
    });
    rows_sorted = entries <= MOST_ROW_ENTRIES;
    if (!rows_sorted) return;
    for (int r = 0; r < rows; r++)
        row_first[r + 1] += row_first[r];
    static int filled[MOST_TILES]; // entries placed so far, by row
    std::copy(row_first, row_first + rows, filled);
    each_triangle_row([](int triangle, int row) { row_entries[filled[row]++] = triangle; });
}

// The listed triangles of CALL reaching WITHIN, gathered into scratch; returns
// their vertices. Within one row of tiles its entries are looked at only.
int gather_triangles(const Call &call, const Box &within) {
    const int first = call.first / 3, end = (call.first + call.count) / 3;
    int count = 0;
    const auto take = [&](int triangle) {
        if (!triangle_boxes[triangle].overlaps(within)) return;
        std::copy(vertices + 3 * triangle, vertices + 3 * triangle + 3, scratch + count);
        count += 3;
    };
    const int row = within.top / TILE;
    if (rows_sorted && within.top % TILE == 0 && within.bottom <= (row + 1) * TILE) {
        const int *from =
            std::lower_bound(row_entries + row_first[row], row_entries + row_first[row + 1], first);
        for (; from < row_entries + row_first[row + 1] && *from < end; from++)
            take(*from);
    } else {
        for (int triangle = first; triangle < end; triangle++)
            take(triangle);
    }
    return count;
}

// The call's pixels within the box (the clipping rectangle is set to it).
void replay(const Call &call, const Box &within) {
    if (call.kind == Kind::hold) {
        __real_al_hold_bitmap_drawing(call.flags != 0);
        return;
    }
    if (!call.box.overlaps(within)) return;
    use_transform(call.transform);
    const float *n = call.numbers;
    switch (call.kind) {
    case Kind::clear:
        __real_al_clear_to_color(call.colour);
        break;
    case Kind::triangles: {
        const ALLEGRO_VERTEX *from = vertices + call.first;
        if (within.contains(call.box)) {
            __real_al_draw_prim(from, nullptr, (ALLEGRO_BITMAP *)call.resource, 0, call.count,
                                ALLEGRO_PRIM_TRIANGLE_LIST);
            break;
        }
        const int count = gather_triangles(call, within);
        if (count > 0)
            __real_al_draw_prim(scratch, nullptr, (ALLEGRO_BITMAP *)call.resource, 0, count,
                                ALLEGRO_PRIM_TRIANGLE_LIST);
        break;
    }
    case Kind::prim:
        __real_al_draw_prim(vertices + call.first, nullptr, (ALLEGRO_BITMAP *)call.resource, 0,
                            call.count, call.flags);
        break;
    case Kind::line:
        __real_al_draw_line(n[0], n[1], n[2], n[3], call.colour, n[4]);
        break;
    case Kind::filled_rectangle:
        __real_al_draw_filled_rectangle(n[0], n[1], n[2], n[3], call.colour);
        break;
    case Kind::filled_rounded_rectangle:
        __real_al_draw_filled_rounded_rectangle(n[0], n[1], n[2], n[3], n[4], n[5], call.colour);
        break;
    case Kind::filled_triangle:
        __real_al_draw_filled_triangle(n[0], n[1], n[2], n[3], n[4], n[5], call.colour);
        break;
    case Kind::filled_circle:
        __real_al_draw_filled_circle(n[0], n[1], n[2], call.colour);
        break;
    case Kind::circle:
        __real_al_draw_circle(n[0], n[1], n[2], call.colour, n[3]);
        break;
    case Kind::text:
        __real_al_draw_text((const ALLEGRO_FONT *)call.resource, call.colour, n[0], n[1],
                            call.flags, texts + call.first);
        break;
    case Kind::hold:
        break;
    }
}

// The changed tiles, a run of them along a row at a time, or the whole
// display in one when most changed.
void draw_changed_tiles() {
    ALLEGRO_TRANSFORM kept;
    al_copy_transform(&kept, al_get_current_transform());
    int clip_x, clip_y, clip_w, clip_h;
    al_get_clipping_rectangle(&clip_x, &clip_y, &clip_w, &clip_h);
    const int tiles = columns * rows;
    int changed = 0;
    for (int t = 0; t < tiles; t++)
        changed += !shown_valid || tile_hash[t] != shown_hash[t];
    const auto draw_within = [](const Box &box) {
        al_set_clipping_rectangle(box.left, box.top, box.right - box.left, box.bottom - box.top);
        for (int i = 0; i < call_count; i++)
            replay(calls[i], box);
        __real_al_hold_bitmap_drawing(false);
    };
    last_frame = KeptFrameTiles{tiles, changed * 2 > tiles ? tiles : changed};
    if (changed * 2 > tiles) {
        draw_within(whole_display());
    } else {
        sort_triangles_into_rows();
        for (int r = 0; r < rows; r++)
            for (int c = 0; c < columns; c++) {
                if (tile_hash[r * columns + c] == shown_hash[r * columns + c]) continue;
                const int first = c;
                while (c + 1 < columns &&
                       tile_hash[r * columns + c + 1] != shown_hash[r * columns + c + 1])
                    c++;
                draw_within(Box{first * TILE, r * TILE, std::min((c + 1) * TILE, frame_width),
                                std::min((r + 1) * TILE, frame_height)});
            }
    }
    al_set_clipping_rectangle(clip_x, clip_y, clip_w, clip_h);
    al_use_transform(&kept);
    std::copy(tile_hash, tile_hash + tiles, shown_hash);
    shown_valid = true;
}

} // namespace

bool start_kept_frames(bool software_only) {
    keeping = (!software_only || software_renderer()) && can_copy_back_buffer();
    frame_open = false;
    shown_valid = false;
    return keeping;
}

void stop_kept_frames() {
    keeping = frame_open = false;
}

KeptFrameTiles kept_frame_tiles() {
    return last_frame;
}

// ---- The rerouted calls --------------------------------------------------

extern "C" {

void __wrap_al_clear_to_color(ALLEGRO_COLOR colour) {
    if (!record_it()) return __real_al_clear_to_color(colour);
    Call *call = new_call(Kind::clear, colour, {});
    if (!call) return __real_al_clear_to_color(colour);
    call->box = whole_display();
    fold_into_tiles(call->box, call_hash(*call));
}

int __wrap_al_draw_prim(const void *given, const ALLEGRO_VERTEX_DECL *decl, ALLEGRO_BITMAP *texture,
                        int start, int end, int type) {
    const int count = end - start;
    if (!record_it()) return __real_al_draw_prim(given, decl, texture, start, end, type);
    if (decl || vertex_count + count > MOST_VERTICES) { // vertices of a layout not kept, or no room
        draw_whole_from_here();
        return __real_al_draw_prim(given, decl, texture, start, end, type);
    }
    if (count <= 0) return 0;
    const bool list = type == ALLEGRO_PRIM_TRIANGLE_LIST && count % 3 == 0;
    Call *call = new_call(list ? Kind::triangles : Kind::prim, ALLEGRO_COLOR{}, {});
    if (!call) return __real_al_draw_prim(given, decl, texture, start, end, type);
    call->flags = type;
    call->resource = texture;
    call->first = vertex_count;
    call->count = count;
    const ALLEGRO_VERTEX *from = (const ALLEGRO_VERTEX *)given + start;
    ALLEGRO_VERTEX *kept = vertices + vertex_count;
    std::copy(from, from + count, kept);
    vertex_count += count;
    const uint64_t base = call_hash(*call);
    const ALLEGRO_TRANSFORM &t = transforms[call->transform];
    call->box = NOTHING;
    if (list) {
        for (int v = 0; v < count; v += 3) {
            const float xy[6] = {kept[v].x,     kept[v].y,     kept[v + 1].x,
                                 kept[v + 1].y, kept[v + 2].x, kept[v + 2].y};
            const Box box = box_of(t, xy, 3, 0);
            triangle_boxes[(call->first + v) / 3] = box;
            call->box = call->box.joined(box);
            fold_into_tiles(box, mix_bytes(base, kept + v, 3 * sizeof(ALLEGRO_VERTEX)));
        }
        return count / 3;
    }
    for (int v = 0; v < count; v++) {
        const float xy[2] = {kept[v].x, kept[v].y};
        call->box = call->box.joined(box_of(t, xy, 1, 0));
    }
    fold_into_tiles(call->box, mix_bytes(base, kept, (size_t)count * sizeof(ALLEGRO_VERTEX)));
    return count;
}

void __wrap_al_draw_line(float x1, float y1, float x2, float y2, ALLEGRO_COLOR colour,
                         float thickness) {
    if (!record_it()) return __real_al_draw_line(x1, y1, x2, y2, colour, thickness);
    const float points[4] = {x1, y1, x2, y2};
    record_shape(Kind::line, colour, {x1, y1, x2, y2, thickness}, points, 2, thickness / 2);
    if (!recording) __real_al_draw_line(x1, y1, x2, y2, colour, thickness);
}

void __wrap_al_draw_filled_rectangle(float x1, float y1, float x2, float y2, ALLEGRO_COLOR colour) {
    if (!record_it()) return __real_al_draw_filled_rectangle(x1, y1, x2, y2, colour);
    const float points[8] = {x1, y1, x2, y1, x2, y2, x1, y2};
    record_shape(Kind::filled_rectangle, colour, {x1, y1, x2, y2}, points, 4, 0);
    if (!recording) __real_al_draw_filled_rectangle(x1, y1, x2, y2, colour);
}

void __wrap_al_draw_filled_rounded_rectangle(float x1, float y1, float x2, float y2, float rx,
                                             float ry, ALLEGRO_COLOR colour) {
    if (!record_it())
        return __real_al_draw_filled_rounded_rectangle(x1, y1, x2, y2, rx, ry, colour);
    const float points[8] = {x1, y1, x2, y1, x2, y2, x1, y2};
    record_shape(Kind::filled_rounded_rectangle, colour, {x1, y1, x2, y2, rx, ry}, points, 4, 0);
    if (!recording) __real_al_draw_filled_rounded_rectangle(x1, y1, x2, y2, rx, ry, colour);
}

void __wrap_al_draw_filled_triangle(float x1, float y1, float x2, float y2, float x3, float y3,
                                    ALLEGRO_COLOR colour) {
    if (!record_it()) return __real_al_draw_filled_triangle(x1, y1, x2, y2, x3, y3, colour);
    const float points[6] = {x1, y1, x2, y2, x3, y3};
    record_shape(Kind::filled_triangle, colour, {x1, y1, x2, y2, x3, y3}, points, 3, 0);
    if (!recording) __real_al_draw_filled_triangle(x1, y1, x2, y2, x3, y3, colour);
}

void __wrap_al_draw_filled_circle(float cx, float cy, float r, ALLEGRO_COLOR colour) {
    if (!record_it()) return __real_al_draw_filled_circle(cx, cy, r, colour);
    const float points[8] = {cx - r, cy - r, cx + r, cy - r, cx + r, cy + r, cx - r, cy + r};
    record_shape(Kind::filled_circle, colour, {cx, cy, r}, points, 4, 0);
    if (!recording) __real_al_draw_filled_circle(cx, cy, r, colour);
}

void __wrap_al_draw_circle(float cx, float cy, float r, ALLEGRO_COLOR colour, float thickness) {
    if (!record_it()) return __real_al_draw_circle(cx, cy, r, colour, thickness);
    const float points[8] = {cx - r, cy - r, cx + r, cy - r, cx + r, cy + r, cx - r, cy + r};
    record_shape(Kind::circle, colour, {cx, cy, r, thickness}, points, 4, thickness / 2);
    if (!recording) __real_al_draw_circle(cx, cy, r, colour, thickness);
}

void __wrap_al_draw_text(const ALLEGRO_FONT *font, ALLEGRO_COLOR colour, float x, float y,
                         int flags, const char *text) {
    if (!record_it()) return __real_al_draw_text(font, colour, x, y, flags, text);
    const size_t size = std::strlen(text) + 1;
    if (text_bytes + size > (size_t)MOST_TEXT) draw_whole_from_here();
    Call *call = recording ? new_call(Kind::text, colour, {x, y}) : nullptr;
    if (!call) return __real_al_draw_text(font, colour, x, y, flags, text);
    call->flags = flags;
    call->resource = font;
    call->first = text_bytes;
    call->count = (int)size;
    std::memcpy(texts + text_bytes, text, size);
    text_bytes += (int)size;
    // The glyphs' ink about the anchor, whichever way the text is aligned.
    int bx, by, bw, bh;
    al_get_text_dimensions(font, text, &bx, &by, &bw, &bh);
    const float width = (float)al_get_text_width(font, text);
    call->box = corners_box(transforms[call->transform], x + (float)bx - width, y + (float)by,
                            x + (float)(bx + bw) + width, y + (float)(by + bh), 0);
    // The same pointer may be a font loaded again at another size.
    const uint64_t h = mix(call_hash(*call), (uint64_t)al_get_font_line_height(font));
    fold_into_tiles(call->box, mix_bytes(h, text, size));
}

void __wrap_al_hold_bitmap_drawing(bool hold) {
    if (!record_it()) return __real_al_hold_bitmap_drawing(hold);
    Call *call = new_call(Kind::hold, ALLEGRO_COLOR{}, {});
    if (!call) return __real_al_hold_bitmap_drawing(hold);
    call->flags = hold ? 1 : 0;
    call->box = Box{0, 0, 0, 0};
}

// A flip with nothing drawn since the last shows the back buffer as it is,
// if it holds that display's picture.
void __wrap_al_flip_display() {
    const bool kept_picture =
        frame_open || (shown_valid && al_get_current_display() == frame_display);
    if (!keeping || !kept_picture) {
        shown_valid = false; // a swap leaves the back buffer undefined
        return __real_al_flip_display();
    }
    if (frame_open && recording)
        draw_changed_tiles();
    else
        last_frame = KeptFrameTiles{columns * rows, frame_open ? columns * rows : 0};
    copy_back_buffer(frame_width, frame_height);
    frame_open = false; // the next drawing call opens the next frame
}

} // extern "C"
