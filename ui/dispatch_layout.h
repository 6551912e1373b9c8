// Where the dispatch panel's parts go. A mouse gets the one layout the panel
// has always had. A finger needs every control at least screen.finger_size
// display pixels tall: the panel's thin rows (the percentages, the amount bar
// with its arrows, the options) then grow, by lines inserted at each row's
// middle; and where the display is too short for that, the part below the
// digit row moves beside the rest as a second column. Drawing, picking and the
// tests' questions all go through this layout.
#pragma once

#include "ui/panel_parts.h"

enum DispatchRow { ROW_PERCENT, ROW_BAR, ROW_OPTIONS, DISPATCH_GROWN_ROWS };

struct DispatchLayout {
    float grow[DISPATCH_GROWN_ROWS]; // layout pixels added to each thin row, 0 = as designed
    float lower_x, lower_y;          // how far the part below the digit row moves, 0 = stays
    float width, height;             // the whole panel, in layout pixels
    int box_width, lowest_top;       // the box box_beside places for it
};

// The part of the panel that moves into the second column starts here.
inline constexpr float DISPATCH_LOWER_TOP = 285;

// The layout for the display as it is now and screen.finger_size.
DispatchLayout dispatch_layout();

// Where a point of the designed panel is drawn, relative to the panel's corner.
PanelPoint laid_out(const DispatchLayout &layout, float x, float y);
// Where a text drawn at the designed (x, top) in that row goes: half the row's
// growth lower, so it stays centred on the grown controls.
PanelPoint laid_out_in_row(const DispatchLayout &layout, DispatchRow row, float x, float top);

// The designed point under a display position, with the panel placed as its
// drawing placed it.
PanelPoint dispatch_point_under(float x, float y);
