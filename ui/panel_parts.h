// Pieces shared by the two command panels: placement beside the target star,
// drawing relative to the panel's corner, the common elements, and a release
// tested against a table of control areas.
#pragma once

#include <allegro5/allegro.h>

#include <span>

#include "ui/box_placement.h"

inline constexpr ALLEGRO_COLOR PANEL_BLACK{0.0f, 0.0f, 0.0f, 1.0f};

// What both panels share: their width, the margin their contents keep on either
// side, the rounding of their corners, the close box and the digit row's digits.
inline constexpr float PANEL_WIDTH = 479;
inline constexpr float PANEL_MARGIN = 10;
inline constexpr float PANEL_INNER_RIGHT = PANEL_WIDTH - PANEL_MARGIN;
inline constexpr float PANEL_CENTRE = 239;
inline constexpr float PANEL_ROUNDING = 10;
inline constexpr float CLOSE_LEFT = 435, CLOSE_RIGHT = 475, CLOSE_TOP = 4, CLOSE_BOTTOM = 44;
inline constexpr float DIGIT_PITCH = 46;        // the drawn digits' spacing
inline constexpr float FIRST_DIGIT_CENTRE = 33; // the 0's centre

// Stores the panel's top-left corner in screen.panel_x, panel_y: beside the target
// star, as box_beside places it, so the whole panel stays on the display; returns
// the corner with the panel's scale, for drawing it.
BoxCorner place_panel(int lowest_top, int width = BOX_WIDTH);

// A display position in the open panel's layout pixels: from the corner its
// drawing stored, at the scale of a panel with that lowest top and width.
struct PanelPoint {
    float x, y;
};
PanelPoint on_panel(float x, float y, int lowest_top, int width = BOX_WIDTH);

void draw_close_box();          // top-right corner of both panels
void draw_rule(float y);        // black line across the panel
void draw_digit_row(float top); // digits 0..9, DIGIT_PITCH apart from FIRST_DIGIT_CENTRE

// A control's hit area relative to the panel's corner.
struct PanelArea {
    float left, right, top, bottom;
    bool inclusive;              // the bounds belong to the area; else strictly inside
    void (*act)(float x);        // x: the release's relative x, for controls that read it
    const char *label = nullptr; // the caption drawn on or beside it, if any
};

// The dispatch panel's controls, in the order a release tests them.
enum DispatchControl {
    DISPATCH_SEND, // the four buttons of the bottom row
    DISPATCH_KILL,
    DISPATCH_CHASE,
    DISPATCH_RETREAT,
    DISPATCH_BUTTON_ROW, // the rest of that row, where a release does nothing
    DISPATCH_CLOSE,
    DISPATCH_ALL_SHIPS, // the source's ship count: send them all
    DISPATCH_DIGITS,
    DISPATCH_PERCENT, // the ten percentage buttons
    DISPATCH_BAR,
    DISPATCH_INSTANT_BOX,
    DISPATCH_INSTANT_BAR,
    DISPATCH_CLEAR,
    DISPATCH_BACKSPACE,
    DISPATCH_CONTROLS
};
extern const PanelArea DISPATCH_PANEL[DISPATCH_CONTROLS];
inline constexpr float DISPATCH_PANEL_HEIGHT = 540;
inline constexpr int DISPATCH_LOWEST_TOP = 530; // so it ends at y = 1070 at most
inline constexpr float DISPATCH_BUTTON_GAP = 8; // between the measured buttons of the bottom row
// Held rather than released: while the button pressed on one stays down, the
// amount steps down or up.
inline constexpr PanelArea DISPATCH_MINUS{10, 24, 417, 445, false, nullptr};
inline constexpr PanelArea DISPATCH_PLUS{28, 42, 417, 445, false, nullptr};
// Button k of the percentage row takes (k + 1) tenths of the source's ships. The
// drawn buttons start at the row's left bound, PERCENT_PITCH apart; a release
// counts in cells PERCENT_PITCH wide from PERCENT_CELLS_LEFT, on the first
// PERCENT_CELL_HIT pixels of each.
inline constexpr float PERCENT_PITCH = 43, PERCENT_BUTTON_WIDTH = 34;
inline constexpr float PERCENT_CELLS_LEFT = 51, PERCENT_CELL_HIT = 30;
// The digit row's release cells, narrower than the drawn digits' spacing.
inline constexpr float DISPATCH_DIGIT_CELLS_LEFT = 16, DISPATCH_DIGIT_CELL = 45;

// The standing-order panel's controls, in the order a release tests them.
enum OrderControl {
    ORDER_CLOSE,
    ORDER_DIGITS,
    ORDER_IF_OVER, // the three fields, one row each
    ORDER_SEND,
    ORDER_BUMP,
    ORDER_CLEAR, // the buttons ending the three rows
    ORDER_BACKSPACE,
    ORDER_STOP_ALL,
    ORDER_COMMIT,
    ORDER_REDIRECT,
    ORDER_CONTROLS
};
extern const PanelArea ORDER_PANEL[ORDER_CONTROLS];
inline constexpr float ORDER_PANEL_HEIGHT = 398;
inline constexpr int ORDER_LOWEST_TOP = 640; // so it ends at y = 1038 at most

// Acts with the first area containing the release at that point of the panel's
// layout; does nothing when no area contains it.
void act_on_release(std::span<const PanelArea> areas, PanelPoint at);
