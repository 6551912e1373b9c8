// Allegro's font addon as Starhold uses it, for the page build: text drawn and
// measured by the canvas in the typeface loaded from the TrueType file.
#pragma once

#include <allegro5/allegro.h>

struct ALLEGRO_FONT;
enum {
    ALLEGRO_ALIGN_LEFT = 0,
    ALLEGRO_ALIGN_CENTRE = 1,
    ALLEGRO_ALIGN_RIGHT = 2,
};
bool al_init_font_addon();
void al_destroy_font(ALLEGRO_FONT *font);
int al_get_font_line_height(const ALLEGRO_FONT *font);
int al_get_text_width(const ALLEGRO_FONT *font, const char *text);
// y is the top of the line; flags is one of the alignments.
void al_draw_text(const ALLEGRO_FONT *font, ALLEGRO_COLOR colour, float x, float y, int flags,
                  const char *text);
void al_draw_textf(const ALLEGRO_FONT *font, ALLEGRO_COLOR colour, float x, float y, int flags,
                   const char *format, ...) __attribute__((format(printf, 6, 7)));
