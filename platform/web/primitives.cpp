// Allegro's primitives addon, drawn by the page's canvas.
#include <allegro5/allegro_primitives.h>

#include <cstddef>

#include "canvas.h"

// The vertex record as the page reads it, in floats.
static constexpr int VERTEX_FLOATS = sizeof(ALLEGRO_VERTEX) / sizeof(float);
// The colour starts at float 5, after x, y, z, u and v, and a whole record is 9 floats. Both
// numbers are taken from the struct and sent with each list, so they follow a change to its layout
// as long as every field is made of floats.
static constexpr int VERTEX_COLOUR_FLOAT = offsetof(ALLEGRO_VERTEX, color) / sizeof(float);

bool al_init_primitives_addon() {
    return true;
}

void al_draw_line(float x1, float y1, float x2, float y2, ALLEGRO_COLOR c, float thickness) {
    starhold_js_line(x1, y1, x2, y2, c.r, c.g, c.b, c.a, thickness);
}

void al_draw_circle(float cx, float cy, float r, ALLEGRO_COLOR c, float thickness) {
    starhold_js_circle(cx, cy, r, c.r, c.g, c.b, c.a, thickness);
}

void al_draw_filled_circle(float cx, float cy, float r, ALLEGRO_COLOR c) {
    starhold_js_disc(cx, cy, r, c.r, c.g, c.b, c.a);
}

void al_draw_filled_rectangle(float x1, float y1, float x2, float y2, ALLEGRO_COLOR c) {
    starhold_js_rectangle(x1, y1, x2, y2, c.r, c.g, c.b, c.a);
}

void al_draw_filled_rounded_rectangle(float x1, float y1, float x2, float y2, float rx, float ry,
                                      ALLEGRO_COLOR c) {
    starhold_js_rounded_rectangle(x1, y1, x2, y2, rx, ry, c.r, c.g, c.b, c.a);
}

void al_draw_filled_triangle(float x1, float y1, float x2, float y2, float x3, float y3,
                             ALLEGRO_COLOR c) {
    starhold_js_triangle(x1, y1, x2, y2, x3, y3, c.r, c.g, c.b, c.a);
}

int al_draw_prim(const void *vertices, const ALLEGRO_VERTEX_DECL *decl, ALLEGRO_BITMAP *texture,
                 int start, int end, int type) {
    // end is one past the last vertex, so an empty or reversed range returns 0 before the page is
    // called.
    if (decl || texture || type != ALLEGRO_PRIM_TRIANGLE_LIST || end <= start) return 0;
    // The pointer is advanced to the first vertex here, so the page gets a count and not an end
    // index: start 3 and end 9 pass 6 vertices.
    starhold_js_triangles(static_cast<const ALLEGRO_VERTEX *>(vertices) + start, end - start,
                          VERTEX_FLOATS, VERTEX_COLOUR_FLOAT);
    // Whole triangles only: 7 vertices count as 2.
    return (end - start) / 3;
}
