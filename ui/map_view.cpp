// The view of the galaxy on the display.
#include "ui/map_view.h"

#include <allegro5/allegro_font.h>

#include <algorithm>
#include <cstdio>

#include "game/state.h"
#include "ui/interface.h"
#include "ui/text.h"

static constexpr float MIN_SCALE = 1.0f / 64;

// The largest scale at which extent x scale stays within limit; no bound from
// an extent already within it.
static float room(float limit, float extent) {
    return extent > limit ? limit / extent : 1.0f;
}

static float count_width(int ships) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", ships);
    return text_width(font_small, text);
}

// The largest scale up to 1 at which every star, with its body and its ship
// count, lies on the display above height. Ship counts keep the font's own
// size at any scale, so they stay legible; only their places follow the view.
static float fitted_map_scale(float height) {
    const float width = (float)session.display_width;
    const float line = line_height(font_small);
    float scale = 1.0f;
    for (int i = 0; i < star_count; i++) {
        const Star &star = stars[i];
        // Discs and rings both reach production + 2 from the centre; the
        // count hangs below that, centred on the star.
        const float reach = (float)(star.production + 2);
        scale = std::min(scale, room(width, star.x + reach));
        scale = std::min(scale, room(width - count_width(star.ships) / 2, star.x));
        scale = std::min(scale, room(height - line, star.y + reach));
    }
    // A display too small for even one count would ask for no scale at all,
    // which no pointer could be mapped back through.
    return std::max(scale, MIN_SCALE);
}

void fit_map_view() {
    fit_map_view_above((float)session.display_height);
}

void fit_map_view_above(float bottom) {
    map_view = MapView{fitted_map_scale(bottom)};
}

// The zoomed picture keeps covering the display: its origin lies between the
// display's far edge less the picture's size and 0.
static float clamp_offset(float offset, int display, float zoom) {
    return std::clamp(offset, (float)display * (1 - zoom), 0.0f);
}

void zoom_map_about(float x, float y, float factor) {
    const float gx = map_view.to_galaxy_x(x), gy = map_view.to_galaxy_y(y);
    map_view.zoom = std::clamp(map_view.zoom * factor, 1.0f, MAX_MAP_ZOOM);
    map_view.left = x - gx * map_view.pixels();
    map_view.top = y - gy * map_view.pixels();
    pan_map(0, 0);
}

void pan_map(float dx, float dy) {
    map_view.left = clamp_offset(map_view.left + dx, session.display_width, map_view.zoom);
    map_view.top = clamp_offset(map_view.top + dy, session.display_height, map_view.zoom);
}

void show_whole_galaxy() {
    map_view.zoom = 1;
    map_view.left = map_view.top = 0;
}

GalaxyPixels::GalaxyPixels()
    : scaled_(map_view.pixels() != 1.0f || map_view.left != 0 || map_view.top != 0) {
    if (!scaled_) return; // the picture at full size stays exactly as drawn directly
    al_copy_transform(&outer_, al_get_current_transform());
    ALLEGRO_TRANSFORM scaled;
    al_identity_transform(&scaled);
    al_scale_transform(&scaled, map_view.pixels(), map_view.pixels());
    al_translate_transform(&scaled, map_view.left, map_view.top);
    al_compose_transform(&scaled, &outer_);
    al_use_transform(&scaled);
}

GalaxyPixels::~GalaxyPixels() {
    if (scaled_) al_use_transform(&outer_);
}
