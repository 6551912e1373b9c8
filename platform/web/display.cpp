// The display is the page's canvas: the size of the page's game area when the
// game was made (a saved game's is kept beside it), like a full-screen window;
// colours, clearing, the flip and the current transform.
#include <allegro5/allegro.h>

#include "canvas.h"

struct ALLEGRO_DISPLAY {
    int width, height;
};
static ALLEGRO_DISPLAY canvas;

ALLEGRO_COLOR al_map_rgb(unsigned char r, unsigned char g, unsigned char b) {
    return al_map_rgba(r, g, b, 255);
}

ALLEGRO_COLOR al_map_rgba(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
    return ALLEGRO_COLOR{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

int al_get_num_video_adapters() {
    return 1;
}

bool al_get_monitor_info(int adapter, ALLEGRO_MONITOR_INFO *info) {
    if (adapter != 0) return false;
    const int kept_width = starhold_js_kept_display_width();
    const int kept_height = starhold_js_kept_display_height();
    if (kept_width > 0 && kept_height > 0)
        *info = ALLEGRO_MONITOR_INFO{0, 0, kept_width, kept_height};
    else
        *info = ALLEGRO_MONITOR_INFO{0, 0, starhold_js_game_area_width(),
                                     starhold_js_game_area_height()};
    return true;
}

void al_set_new_display_flags(int) {} // a page has one kind of display

// The browser already draws one frame per refresh of the screen.
void al_set_new_display_option(int, int, int) {}

ALLEGRO_DISPLAY *al_create_display(int width, int height) {
    canvas = ALLEGRO_DISPLAY{width, height};
    starhold_js_create_display(width, height);
    return &canvas;
}

void al_destroy_display(ALLEGRO_DISPLAY *) {} // the last frame stays on the page

int al_get_display_flags(ALLEGRO_DISPLAY *) {
    return ALLEGRO_RESIZABLE;
}

// The display takes the game area's size as it is now.
bool al_acknowledge_resize(ALLEGRO_DISPLAY *display) {
    *display = ALLEGRO_DISPLAY{starhold_js_game_area_width(), starhold_js_game_area_height()};
    starhold_js_create_display(display->width, display->height);
    return true;
}

int al_get_display_width(ALLEGRO_DISPLAY *display) {
    return display->width;
}

int al_get_display_height(ALLEGRO_DISPLAY *display) {
    return display->height;
}

void al_clear_to_color(ALLEGRO_COLOR colour) {
    starhold_js_clear(colour.r, colour.g, colour.b);
}

void al_flip_display() {
    starhold_js_flip(); // the browser shows the canvas when the frame's callback returns
}

void al_hold_bitmap_drawing(bool) {}

static ALLEGRO_TRANSFORM current = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

void al_identity_transform(ALLEGRO_TRANSFORM *trans) {
    *trans = ALLEGRO_TRANSFORM{};
    for (int k = 0; k < 4; k++)
        trans->m[k][k] = 1.0f;
}

void al_copy_transform(ALLEGRO_TRANSFORM *dest, const ALLEGRO_TRANSFORM *src) {
    *dest = *src;
}

void al_translate_transform(ALLEGRO_TRANSFORM *trans, float x, float y) {
    trans->m[3][0] += x;
    trans->m[3][1] += y;
}

void al_scale_transform(ALLEGRO_TRANSFORM *trans, float sx, float sy) {
    for (int row = 0; row < 4; row++) {
        trans->m[row][0] *= sx;
        trans->m[row][1] *= sy;
    }
}

// trans, then other: points are rows multiplied on the right.
void al_compose_transform(ALLEGRO_TRANSFORM *trans, const ALLEGRO_TRANSFORM *other) {
    ALLEGRO_TRANSFORM product{};
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            for (int k = 0; k < 4; k++)
                product.m[i][j] += trans->m[i][k] * other->m[k][j];
    *trans = product;
}

void al_transform_coordinates(const ALLEGRO_TRANSFORM *trans, float *x, float *y) {
    const float tx = *x, ty = *y;
    *x = trans->m[0][0] * tx + trans->m[1][0] * ty + trans->m[3][0];
    *y = trans->m[0][1] * tx + trans->m[1][1] * ty + trans->m[3][1];
}

void al_use_transform(const ALLEGRO_TRANSFORM *trans) {
    current = *trans;
    starhold_js_use_transform(current.m[0][0], current.m[0][1], current.m[1][0], current.m[1][1],
                              current.m[3][0], current.m[3][1]);
}

const ALLEGRO_TRANSFORM *al_get_current_transform() {
    return &current;
}
