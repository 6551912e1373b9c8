// Display, event queue, fonts and colours shared by every screen.
#include <allegro5/allegro_ttf.h>

#include <cstdio>

#include "ui/screens.h"
#include "ui/text.h"

ALLEGRO_DISPLAY *display;
ALLEGRO_EVENT_QUEUE *event_queue;
ALLEGRO_EVENT event;
ALLEGRO_COLOR palette[13];
ALLEGRO_FONT *font_small;
ALLEGRO_FONT *font_medium;
ALLEGRO_FONT *font_large;
ALLEGRO_FONT *font_huge;

static ALLEGRO_COLOR opaque(int r, int g, int b) {
    return ALLEGRO_COLOR{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

// Same values al_map_rgb gives, built without needing Allegro started.
const ALLEGRO_COLOR PANEL_BG = opaque(30, 60, 80);
const ALLEGRO_COLOR PANEL_DARK = opaque(15, 30, 40);
const ALLEGRO_COLOR PANEL_ACCENT = opaque(60, 120, 160);
const ALLEGRO_COLOR PANEL_GREEN = opaque(0, 128, 0);
const ALLEGRO_COLOR PANEL_RED = opaque(160, 0, 0);

static const unsigned char PALETTE_RGB[13][3] = {
    {0, 0, 0},     {65, 105, 225},  {160, 0, 0},     {0, 128, 0},   {255, 105, 180},
    {255, 255, 0}, {255, 140, 0},   {147, 112, 219}, {0, 240, 255}, {255, 56, 56},
    {0, 255, 0},   {210, 180, 140}, {120, 69, 19},
};

void init_palette() {
    for (int k = 0; k < 13; k++)
        palette[k] = al_map_rgb(PALETTE_RGB[k][0], PALETTE_RGB[k][1], PALETTE_RGB[k][2]);
}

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
        if (*font) al_destroy_font(*font);
        *font = nullptr;
    }
}
