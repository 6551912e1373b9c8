// The marks' shapes, drawn as triangle lists a batch at a time.
#include "ui/empire_marks.h"

#include <cmath>

#include "ui/colours.h"
#include "ui/interface.h"
#include "ui/labels.h"
#include "ui/map_view.h"
#include "ui/round_shapes.h"
#include "ui/settings.h"

// Beside a fleet's ring of radius 3: up and to the right, clear of the ring.
static constexpr float FLEET_MARK_HALF = 3, FLEET_MARK_OFFSET = 8;

// Any nonzero setting counts as on. The star and fleet mark drawing and the swatch ask here first,
// so with marks off no mark vertices are built.
bool marks_shown() {
    return settings.marks != 0;
}

const Rgb *shown_palette_rgb() {
    return marks_shown() ? MARKS_PALETTE_RGB : PALETTE_RGB;
}

const char *empire_name(int empire) {
    return marks_shown() ? MARKS_EMPIRE_NAMES[empire] : EMPIRE_NAMES[empire];
}

// Writes the chosen colours into the shared palette in place, so mark_ink and the swatches, which
// read palette, follow at once. Call it after each change of settings.marks, or the colours and
// the marks disagree.
void follow_marks_setting() {
    const Rgb *colours = shown_palette_rgb();
    for (int k = 0; k < PALETTE_SIZE; k++)
        palette[k] = al_map_rgb(colours[k].r, colours[k].g, colours[k].b);
    destroy_round_shapes(); // the sheet is drawn again in the new colours
}

void toggle_marks() {
    // Flips between 0 and 1, and relies on the setting holding one of those two.
    settings.marks = 1 - settings.marks;
    follow_marks_setting();
}

ALLEGRO_COLOR mark_ink(int empire) {
    const ALLEGRO_COLOR c = palette[empire];
    // Colour channels run from 0 to 1 and green weighs most: pure green gives 0.7152 and takes
    // black ink, pure red gives 0.2126 and takes white.
    const float luma = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    return luma > 0.45f ? al_map_rgb(0, 0, 0) : al_map_rgb(255, 255, 255);
}

namespace {

// Unit shapes (the mark reaches 1 each way) scaled and placed as they are added.
struct MarkWriter {
    // The caller's buffer. Nothing here checks its size, so it needs room for MARK_VERTICES.
    ALLEGRO_VERTEX *out;
    int count;
    float x, y, half;
    ALLEGRO_COLOR colour;

    void point(float u, float v) {
        out[count++] = ALLEGRO_VERTEX{x + u * half, y + v * half, 0, 0, 0, colour};
    }
    void triangle(float u1, float v1, float u2, float v2, float u3, float v3) {
        point(u1, v1);
        point(u2, v2);
        point(u3, v3);
    }
    void rectangle(float left, float top, float right, float bottom) {
        triangle(left, top, right, top, right, bottom);
        triangle(left, top, right, bottom, left, bottom);
    }
    // A bar of the given half width along the line from (u1, v1) to (u2, v2).
    void bar(float u1, float v1, float u2, float v2, float width) {
        // The offset (du, dv) is perpendicular to the bar and as long as width, which makes the
        // full thickness twice width. The two ends must differ, since length divides.
        const float length = std::hypot(u2 - u1, v2 - v1);
        const float du = width * (v2 - v1) / length, dv = -width * (u2 - u1) / length;
        triangle(u1 + du, v1 + dv, u2 + du, v2 + dv, u2 - du, v2 - dv);
        triangle(u1 + du, v1 + dv, u2 - du, v2 - dv, u1 - du, v1 - dv);
    }
    void ring(float outer, float inner) {
        // Twelve segments of two triangles make 72 vertices, exactly MARK_VERTICES. More segments
        // would overrun callers' buffers unless that constant grows too.
        static constexpr int SEGMENTS = 12;
        for (int k = 0; k < SEGMENTS; k++) {
            const float a = 6.2831853f * (float)k / SEGMENTS;
            const float b = 6.2831853f * (float)(k + 1) / SEGMENTS;
            const float ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
            triangle(outer * ca, outer * sa, outer * cb, outer * sb, inner * cb, inner * sb);
            triangle(outer * ca, outer * sa, inner * cb, inner * sb, inner * ca, inner * sa);
        }
    }
};

} // namespace

int add_mark_vertices(ALLEGRO_VERTEX *out, int empire, float x, float y, float half,
                      ALLEGRO_COLOR colour) {
    MarkWriter mark{out, 0, x, y, half, colour};
    // Lines at least a pixel wide whatever the size.
    const float line = std::fmax(0.35f, 1.0f / half);
    // Screen y grows downwards, so a point at v = -1 is the top of a mark. An empire outside 1 to
    // 12 matches no case and adds 0 vertices.
    switch (empire) {
    case 1:
        // With half 3, line is 0.35 and the band is 1.05 units wide; with half 2, line rises to
        // 0.5 and the band is 1 wide.
        mark.ring(1, 1 - line);
        break;
    case 2:
        mark.rectangle(-0.8f, -0.8f, 0.8f, 0.8f);
        break;
    case 3:
        mark.triangle(0, -1, 1, 0.8f, -1, 0.8f);
        break;
    case 4:
        mark.triangle(0, 1, -1, -0.8f, 1, -0.8f);
        break;
    case 5:
        mark.triangle(0, -1, 1, 0, 0, 1);
        mark.triangle(0, -1, 0, 1, -1, 0);
        break;
    case 6:
        mark.rectangle(-1, -line / 2, 1, line / 2);
        mark.rectangle(-line / 2, -1, line / 2, 1);
        break;
    case 7:
        // bar takes a half width, so line / 2 gives strokes as thick as the plus has.
        mark.bar(-0.8f, -0.8f, 0.8f, 0.8f, line / 2);
        mark.bar(-0.8f, 0.8f, 0.8f, -0.8f, line / 2);
        break;
    case 8:
        mark.rectangle(-1, -0.35f, 1, 0.35f);
        break;
    case 9:
        mark.rectangle(-0.35f, -1, 0.35f, 1);
        break;
    case 10:
        mark.rectangle(-0.9f, -0.9f, 0.9f, -0.9f + line);
        mark.rectangle(-0.9f, 0.9f - line, 0.9f, 0.9f);
        mark.rectangle(-0.9f, -0.9f, -0.9f + line, 0.9f);
        mark.rectangle(0.9f - line, -0.9f, 0.9f, 0.9f);
        break;
    case 11:
        mark.rectangle(-1, -0.4f, -0.2f, 0.4f);
        mark.rectangle(0.2f, -0.4f, 1, 0.4f);
        break;
    case 12:
        mark.triangle(-0.9f, -1, 0.9f, -1, 0, 0);
        mark.triangle(-0.9f, 1, 0, 0, 0.9f, 1);
        break;
    }
    return mark.count;
}

static void draw_batch(const ALLEGRO_VERTEX *vertices, int count) {
    // A run of neutral stars, or a map without fleets, leaves nothing to draw.
    if (count > 0) al_draw_prim(vertices, nullptr, nullptr, 0, count, ALLEGRO_PRIM_TRIANGLE_LIST);
}

void draw_empire_swatch(int empire, float left, float top, float side) {
    al_draw_filled_rectangle(left, top, left + side, top + side, palette[empire]);
    if (!marks_shown()) return;
    ALLEGRO_VERTEX mark[MARK_VERTICES];
    // The mark spans 0.8 of the side: a swatch of side 20 gets half 8, which leaves 2 free at each
    // edge.
    const int n = add_mark_vertices(mark, empire, left + side / 2, top + side / 2, side * 0.4f,
                                    mark_ink(empire));
    draw_batch(mark, n);
}

// Room for a full-sized mark on every star, so draw_star_marks needs no flush midway.
static ALLEGRO_VERTEX star_vertices[STAR_COUNT * MARK_VERTICES];

void draw_star_marks(int first, int end) {
    if (!marks_shown()) return;
    const GalaxyPixels galaxy;
    int count = 0;
    for (int i = first; i < end; i++) {
        const Star &star = stars[i];
        // Owners outside this range have no mark, and the test also keeps them from indexing
        // palette in mark_ink.
        if (star.owner <= 0 || star.owner >= EMPIRE_SLOTS) continue;
        // Inside the disc of radius production + 2.
        const float half = 0.6f * (float)(star.production + 2);
        count += add_mark_vertices(star_vertices + count, star.owner, star.x, star.y, half,
                                   mark_ink(star.owner));
    }
    draw_batch(star_vertices, count);
}

static constexpr int FLEET_BATCH = 8192; // vertices: the fleets' marks go out in batches
static ALLEGRO_VERTEX fleet_vertices[FLEET_BATCH];

// covered is indexed by fleet slot and must be filled up to fleet_high for this frame. A stack of
// fleets at one position then gets one mark, that of the fleet whose ring is seen.
void draw_fleet_marks(const bool covered[]) {
    if (!marks_shown()) return;
    const GalaxyPixels galaxy;
    int count = 0;
    for (int f = 0; f <= fleet_high; f++) {
        const Fleet &fleet = fleets[f];
        if (fleet.owner <= 0 || fleet.owner >= EMPIRE_SLOTS || covered[f]) continue;
        // Tests for the largest mark before adding, because add_mark_vertices does not check for
        // room. A batch holds at least 113 marks.
        if (count + MARK_VERTICES > FLEET_BATCH) {
            draw_batch(fleet_vertices, count);
            count = 0;
        }
        // The mark covers 5 to 11 to the right of the fleet's centre and as far above it, outside
        // the ring of radius 3. It lies on the map and not on a disc, so it takes the empire's own
        // colour instead of mark_ink.
        count += add_mark_vertices(
            fleet_vertices + count, fleet.owner, (float)fleet.x + FLEET_MARK_OFFSET,
            (float)fleet.y - FLEET_MARK_OFFSET, FLEET_MARK_HALF, palette[fleet.owner]);
    }
    // Sends out the last, partly filled batch.
    draw_batch(fleet_vertices, count);
}
