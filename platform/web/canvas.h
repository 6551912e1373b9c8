// The JavaScript half of the web platform layer, in library_*.js.
// Colours are Allegro's (not premultiplied); fonts are numbers it hands out.
#pragma once

extern "C" {
// The game area: the window less the control strip, in CSS pixels.
int starhold_js_game_area_width();
int starhold_js_game_area_height();
// The display the page would have the game made on (a saved game's, from
// Module.keptDisplay when the page sets it); 0 when there is none.
int starhold_js_kept_display_width();
int starhold_js_kept_display_height();
void starhold_js_create_display(int width, int height); // again for a new size
// Display pixels a fingertip covers while a finger points, else 0.
float starhold_js_finger_size();
void starhold_js_flip();
// FRAME once per refresh of the screen, from the next on, until stopped.
void starhold_js_each_refresh(void (*frame)());
void starhold_js_stop_refreshes();
void starhold_js_clear(float r, float g, float b);
void starhold_js_use_transform(float a, float b, float c, float d, float e, float f);

void starhold_js_install_keyboard();
void starhold_js_install_mouse();

int starhold_js_load_font(const char *filename, int size); // -1 when not loaded
int starhold_js_font_line_height(int font);
int starhold_js_text_width(int font, const char *text);
void starhold_js_text(int font, float r, float g, float b, float a, float x, float y, int align,
                      const char *text);

void starhold_js_line(float x1, float y1, float x2, float y2, float r, float g, float b, float a,
                      float thickness);
void starhold_js_circle(float cx, float cy, float radius, float r, float g, float b, float a,
                        float thickness);
void starhold_js_disc(float cx, float cy, float radius, float r, float g, float b, float a);
void starhold_js_rectangle(float x1, float y1, float x2, float y2, float r, float g, float b,
                           float a);
void starhold_js_rounded_rectangle(float x1, float y1, float x2, float y2, float rx, float ry,
                                   float r, float g, float b, float a);
void starhold_js_triangle(float x1, float y1, float x2, float y2, float x3, float y3, float r,
                          float g, float b, float a);
// COUNT vertices of STRIDE floats each, the colour's r, g, b, a from float
// COLOUR on.
void starhold_js_triangles(const void *vertices, int count, int stride, int colour);

// A disc (thickness 0) or a ring about (x, y), in drawing coordinates.
struct PageRoundShape {
    float x, y, radius, thickness, r, g, b, a;
};
void starhold_js_round_shapes(const PageRoundShape *shapes, int count);
}
