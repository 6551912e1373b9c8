// Display, event queue, fonts, colours and views shared by every screen.
#include "ui/interface.h"

#include <allegro5/allegro_ttf.h>

#include <cstdio>

#include "ui/colours.h"
#include "ui/text.h"

// Defines the shared interface state and the colour and font setup around it. The panel colours
// are computed during static initialisation, while the palette and fonts wait for init_palette and
// load_fonts to be called.
InterfaceResources resources;

void reset_interface() {
    // Initial values come from a fresh temporary, so fonts and the other resources keep theirs.
    map_view = InterfaceResources{}.map_view;
    screen_scale = InterfaceResources{}.screen_scale;
}

static ALLEGRO_COLOR opaque(Rgb c) {
    return ALLEGRO_COLOR{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f};
}

// Same values al_map_rgb gives, built without needing Allegro started.
const ALLEGRO_COLOR PANEL_BG = opaque(PANEL_BG_RGB);
const ALLEGRO_COLOR PANEL_DARK = opaque(PANEL_DARK_RGB);
const ALLEGRO_COLOR PANEL_ACCENT = opaque(PANEL_ACCENT_RGB);
const ALLEGRO_COLOR PANEL_GREEN = opaque(PANEL_GREEN_RGB);
const ALLEGRO_COLOR PANEL_RED = opaque(PANEL_RED_RGB);

void init_palette() {
    for (int k = 0; k < PALETTE_SIZE; k++)
        palette[k] = al_map_rgb(PALETTE_RGB[k].r, PALETTE_RGB[k].g, PALETTE_RGB[k].b);
}

// Returns 0 on success, 1 if the small font fails, 2 if a later one does. Fonts loaded before a
// failure stay loaded. Pointers are overwritten unfreed, so destroy_fonts must precede a reload.
int load_fonts() {
    static const char FILE_NAME[] = "DejaVuSans.ttf";
    font_small = al_load_font(FILE_NAME, font_pixels(15), 0);
    if (!font_small) {
        std::fprintf(stderr, "failed to load font!\n");
        return 1;
    }
    ALLEGRO_FONT **const others[] = {&font_medium, &font_large, &font_huge};
    const int sizes[] = {25, 35, 70};
    for (int k = 0; k < 3; k++) {
        *others[k] = al_load_font(FILE_NAME, font_pixels(sizes[k]), 0);
        if (!*others[k]) {
            std::fprintf(stderr, "failed to load %s at %d px\n", FILE_NAME, font_pixels(sizes[k]));
            return 2;
        }
    }
    return 0;
}

void destroy_fonts() {
    ALLEGRO_FONT **const fonts[] = {&font_small, &font_medium, &font_large, &font_huge};
    for (ALLEGRO_FONT **font : fonts) {
        // Null entries are skipped and freed ones nulled, so a partial load or a repeated call is
        // handled.
        if (*font) al_destroy_font(*font);
        *font = nullptr;
    }
}
