// Where the boxes that open beside a star go, and at what size: the star
// tooltip and the two command panels. Drawing and picking both take a box's
// place and scale from here.
#pragma once

#include <allegro5/allegro.h>

#include "game/state.h"

struct BoxCorner {
    int left, top;
    float scale; // display pixels per pixel of the box's layout: 1, or less to fit
};

// Boxes are 480 px wide and laid out for a display of 1080 lines, each with
// a lowest top that keeps it clear of the bottom edge. On a display too small
// for that, a box is drawn at the largest scale at most 1 at which its width,
// and its height with the margin below it, fit. Placed right of a star in the
// left half of the display, left of one in the right half, level with the
// star but never lower than its lowest top; on a shorter display the lowest
// top moves up by the lines missing, never above the display's top, and a
// narrow display keeps the whole width on screen. The star is taken where the
// map view shows it.
// A wider box (a panel laid out in two columns) gives its width.
inline constexpr int BOX_WIDTH = 480;
inline constexpr int LAID_OUT_HEIGHT = REFERENCE_HEIGHT;
BoxCorner box_beside(int star, int lowest_top, int width = BOX_WIDTH);

// The scale of a box with this lowest top and width on the display.
float box_scale(int lowest_top, int width = BOX_WIDTH);

// While alive, drawing coordinates are the box's layout pixels from its corner.
class BoxOrigin {
  public:
    explicit BoxOrigin(BoxCorner corner);
    ~BoxOrigin();
    BoxOrigin(const BoxOrigin &) = delete;
    BoxOrigin &operator=(const BoxOrigin &) = delete;

  private:
    ALLEGRO_TRANSFORM outer_;
};

// The star tooltip is as wide as the panels and this high.
inline constexpr int STAR_TOOLTIP_HEIGHT = 270;
inline constexpr int STAR_TOOLTIP_LOWEST_TOP = 800;
