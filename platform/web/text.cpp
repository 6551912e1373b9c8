// Allegro's font and TrueType addons: the page draws and measures the text in
// the typeface it loaded from the TrueType file.
#include <allegro5/allegro_ttf.h>

#include <cstdarg>
#include <cstdio>

#include "canvas.h"

// A font is a small heap record holding the number the page gave when it loaded the typeface;
// measuring and drawing pass that number back, so they need a font that is not null.
struct ALLEGRO_FONT {
    int number; // the page's
};

bool al_init_font_addon() {
    return true;
}

bool al_init_ttf_addon() {
    return true;
}

ALLEGRO_FONT *al_load_font(const char *filename, int size, int) {
    const int number = starhold_js_load_font(filename, size);
    // A negative number means the load failed, and no record is made. Otherwise the caller owns
    // the record until al_destroy_font.
    return number < 0 ? nullptr : new ALLEGRO_FONT{number};
}

void al_destroy_font(ALLEGRO_FONT *font) {
    delete font;
}

int al_get_font_line_height(const ALLEGRO_FONT *font) {
    return starhold_js_font_line_height(font->number);
}

int al_get_text_width(const ALLEGRO_FONT *font, const char *text) {
    return starhold_js_text_width(font->number, text);
}

void al_draw_text(const ALLEGRO_FONT *font, ALLEGRO_COLOR colour, float x, float y, int flags,
                  const char *text) {
    starhold_js_text(font->number, colour.r, colour.g, colour.b, colour.a, x, y, flags, text);
}

void al_draw_textf(const ALLEGRO_FONT *font, ALLEGRO_COLOR colour, float x, float y, int flags,
                   const char *format, ...) {
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    // At most 255 bytes are kept, plus the closing NUL; longer text is cut.
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    al_draw_text(font, colour, x, y, flags, text);
}
