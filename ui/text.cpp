// Text drawn and measured through the screen scale.
#include "ui/text.h"

#include <cmath>
#include <cstdio>

#include "ui/interface.h"
#include "ui/screen_scale.h"

// Text is only ever drawn under the screen scale and panel shifts, never
// rotated, so the screen point of its anchor is all it needs; the anchor is
// put on a whole screen pixel, where the glyphs are sharp. SIZE times the
// font's own size.
static void draw_on_whole_pixel(const ALLEGRO_FONT *font, ALLEGRO_COLOR colour, float x, float y,
                                int flags, const char *text, float size) {
    ALLEGRO_TRANSFORM outer;
    al_copy_transform(&outer, al_get_current_transform());
    al_transform_coordinates(&outer, &x, &y);
    ALLEGRO_TRANSFORM anchored;
    al_identity_transform(&anchored);
    al_scale_transform(&anchored, size, size);
    al_translate_transform(&anchored, std::round(x), std::round(y));
    al_use_transform(&anchored);
    al_draw_text(font, colour, 0, 0, flags, text);
    al_use_transform(&outer);
}

void draw_text(const ALLEGRO_FONT *font, ALLEGRO_COLOR colour, float x, float y, int flags,
               const char *text) {
    if (screen_scale.scale == 1.0f)
        al_draw_text(font, colour, x, y, flags, text);
    else
        draw_on_whole_pixel(font, colour, x, y, flags, text, 1.0f);
}

void draw_text_sized(const ALLEGRO_FONT *font, ALLEGRO_COLOR colour, float x, float y, int flags,
                     const char *text, float size) {
    if (size == 1.0f)
        draw_text(font, colour, x, y, flags, text);
    else
        draw_on_whole_pixel(font, colour, x, y, flags, text, size);
}

void draw_number(const ALLEGRO_FONT *font, ALLEGRO_COLOR colour, float x, float y, int flags,
                 long long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%lld", value);
    draw_text(font, colour, x, y, flags, text);
}

float text_width(const ALLEGRO_FONT *font, const char *text) {
    return (float)al_get_text_width(font, text) / screen_scale.scale;
}

float line_height(const ALLEGRO_FONT *font) {
    return (float)al_get_font_line_height(font) / screen_scale.scale;
}

int font_pixels(int logical_size) {
    return (int)std::lround(screen_scale.to_screen((float)logical_size));
}
