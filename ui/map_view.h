// The map as the display shows it. A galaxy laid out on a larger display (a
// save brought from one) is drawn scaled down about the top-left corner, so
// that all of it can be seen and clicked: that is the whole galaxy, zoom 1.
// The player may look closer: zoomed in, the view shows a part of that
// picture enlarged, moved by a pan. Drawing and picking both convert through
// here; the rules keep the galaxy's own pixels.
#pragma once

#include <allegro5/allegro.h>

struct MapView {
    float scale;             // screen pixels per galaxy pixel at zoom 1; 1 whenever the galaxy fits
    float zoom = 1;          // 1 = the whole galaxy, up to MAX_MAP_ZOOM
    float left = 0, top = 0; // where the galaxy's origin lies on the screen: 0 at zoom 1

    float pixels() const { return scale * zoom; } // screen pixels per galaxy pixel
    float to_screen_length(float galaxy) const { return galaxy * pixels(); }
    float to_screen_x(float galaxy) const { return galaxy * pixels() + left; }
    float to_screen_y(float galaxy) const { return galaxy * pixels() + top; }
    float to_galaxy_x(float screen) const { return (screen - left) / pixels(); }
    float to_galaxy_y(float screen) const { return (screen - top) / pixels(); }
};

// Four times the whole galaxy: a galaxy made on a phone's screen is then as
// roomy as one made on a desktop's, and its stars, counts and range line as
// easy to read and to touch.
inline constexpr float MAX_MAP_ZOOM = 4;
inline constexpr float MAP_ZOOM_STEP = 1.41421356f; // a wheel step: two of them double the zoom
inline constexpr float MAP_PAN_STEP = 0.25f;        // an arrow key pans by this part of the display

// Worked out again whenever the stars are replaced: after a load or a new
// game. Back to the whole galaxy.
void fit_map_view();
// The same with the stars all above bottom (logical pixels), for controls below them.
void fit_map_view_above(float bottom);

// The zoom times FACTOR, kept within 1 .. MAX_MAP_ZOOM, with the galaxy point
// under screen position (x, y) staying there as far as the pan allows.
void zoom_map_about(float x, float y, float factor);
// Moves the view's picture by (dx, dy) screen pixels, within the zoomed map.
void pan_map(float dx, float dy);
void show_whole_galaxy();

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
