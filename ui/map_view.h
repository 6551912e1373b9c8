// The map as the display shows it. A galaxy laid out on a larger display (a
// save brought from one) is drawn scaled down about the top-left corner, so
// that all of it can be seen and clicked. Drawing and picking both convert
// through here; the rules keep the galaxy's own pixels.
#pragma once

#include <allegro5/allegro.h>

struct MapView {
    float scale; // screen pixels per galaxy pixel; 1 whenever the galaxy fits

    float to_screen(float galaxy) const { return galaxy * scale; }
    float to_galaxy(float screen) const { return screen / scale; }
};

extern MapView map_view;

// The largest scale up to 1 at which every star, with its body and its ship
// count, lies on the display. Ship counts keep the font's own size at any
// scale, so they stay legible; only their places follow the view.
float fitted_map_scale();

// Worked out again whenever the stars are replaced: after a load or a new game.
void fit_map_view();

// While alive, drawing coordinates are galaxy pixels, scaled onto the display.
class GalaxyPixels {
  public:
    GalaxyPixels();
    ~GalaxyPixels();
    GalaxyPixels(const GalaxyPixels &) = delete;
    GalaxyPixels &operator=(const GalaxyPixels &) = delete;

  private:
    ALLEGRO_TRANSFORM outer_;
    bool scaled_;
};
