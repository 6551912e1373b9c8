// Pieces shared by the two command panels: placement beside the target star,
// drawing relative to the panel's corner, the common elements, and a release
// tested against a table of control areas.
#pragma once

#include <allegro5/allegro.h>

#include <span>

inline constexpr ALLEGRO_COLOR PANEL_BLACK{0.0f, 0.0f, 0.0f, 1.0f};

// Stores the panel's top-left corner in screen.panel_x, panel_y: beside the target
// star, as box_beside places it, so the whole panel stays on the display.
void place_panel(int lowest_top);

// While alive, drawing coordinates are relative to the panel's corner.
class PanelOrigin {
  public:
    PanelOrigin();
    ~PanelOrigin();
    PanelOrigin(const PanelOrigin &) = delete;
    PanelOrigin &operator=(const PanelOrigin &) = delete;

  private:
    ALLEGRO_TRANSFORM outer_;
};

void draw_close_box();          // top-right corner of both panels
void draw_rule(float y);        // black line across the panel
void draw_digit_row(float top); // digits 0..9, 46 px apart from x = 33

// A control's hit area relative to the panel's corner.
struct PanelArea {
    float left, right, top, bottom;
    bool inclusive;       // the bounds belong to the area; else strictly inside
    void (*act)(float x); // x: the release's relative x, for controls that read it
};

// Acts with the first area containing the release at screen position (x, y);
// does nothing when no area contains it.
void act_on_release(std::span<const PanelArea> areas, float x, float y);
