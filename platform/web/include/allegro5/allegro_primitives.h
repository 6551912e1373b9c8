// Allegro's primitives addon as Starhold uses it, for the page build: each call
// is drawn by the canvas's 2-D context, antialiased.
#pragma once

#include <allegro5/allegro.h>

struct ALLEGRO_VERTEX {
    float x, y, z;
    float u, v;
    ALLEGRO_COLOR color;
};
struct ALLEGRO_VERTEX_DECL;
enum { ALLEGRO_PRIM_TRIANGLE_LIST = 1 };

bool al_init_primitives_addon();
// A thickness of 0 or less draws a hairline one pixel wide.
void al_draw_line(float x1, float y1, float x2, float y2, ALLEGRO_COLOR colour, float thickness);
void al_draw_circle(float cx, float cy, float r, ALLEGRO_COLOR colour, float thickness);
void al_draw_filled_circle(float cx, float cy, float r, ALLEGRO_COLOR colour);
void al_draw_filled_rectangle(float x1, float y1, float x2, float y2, ALLEGRO_COLOR colour);
void al_draw_filled_rounded_rectangle(float x1, float y1, float x2, float y2, float rx, float ry,
                                      ALLEGRO_COLOR colour);
void al_draw_filled_triangle(float x1, float y1, float x2, float y2, float x3, float y3,
                             ALLEGRO_COLOR colour);
// Untextured triangle lists only (decl and texture null), each vertex's colour
// that of its triangle's first vertex. Returns the number of triangles drawn.
int al_draw_prim(const void *vertices, const ALLEGRO_VERTEX_DECL *decl, ALLEGRO_BITMAP *texture,
                 int start, int end, int type);
