// Text at the screen's resolution. The fonts are loaded at the screen scale
// times their size; text is drawn with them where the layout puts it in logical
// pixels, so it lands at its logical size and as crisp as the desktop's own.
// Sizes come back in logical pixels, as the layout uses them.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

// flags: ALLEGRO_ALIGN_LEFT, ALLEGRO_ALIGN_CENTRE or ALLEGRO_ALIGN_RIGHT.
void draw_text(const ALLEGRO_FONT *font, ALLEGRO_COLOR colour, float x, float y, int flags,
               const char *text);
// As draw_text, the glyphs `size` times their font's size (below 1): for a view
// that must fit a display too small for the smallest font.
void draw_text_sized(const ALLEGRO_FONT *font, ALLEGRO_COLOR colour, float x, float y, int flags,
                     const char *text, float size);
// The plain decimal text of value.
void draw_number(const ALLEGRO_FONT *font, ALLEGRO_COLOR colour, float x, float y, int flags,
                 long long value);
float text_width(const ALLEGRO_FONT *font, const char *text);
float line_height(const ALLEGRO_FONT *font);
// The pixel size to load a font of the given logical size at.
int font_pixels(int logical_size);
