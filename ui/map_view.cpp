// The view of the galaxy on the display.
#include "ui/map_view.h"

#include <allegro5/allegro_font.h>

#include <algorithm>
#include <cstdio>

#include "game/state.h"
#include "ui/screens.h"
#include "ui/text.h"

MapView map_view{1.0f};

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

float fitted_map_scale() {
    const float width = (float)session.display_width, height = (float)session.display_height;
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
    map_view.scale = fitted_map_scale();
}

GalaxyPixels::GalaxyPixels() : scaled_(map_view.scale != 1.0f) {
    if (!scaled_) return; // the picture at full size stays exactly as drawn directly
    al_copy_transform(&outer_, al_get_current_transform());
    ALLEGRO_TRANSFORM scaled;
    al_identity_transform(&scaled);
    al_scale_transform(&scaled, map_view.scale, map_view.scale);
    al_compose_transform(&scaled, &outer_);
    al_use_transform(&scaled);
}

GalaxyPixels::~GalaxyPixels() {
    if (scaled_) al_use_transform(&outer_);
}
