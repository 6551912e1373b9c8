// Where the boxes that open beside a star go: the star tooltip and the two
// command panels.
#pragma once

struct BoxCorner {
    int left, top;
};

// Boxes are 480 px wide and laid out for a display of 1080 lines: right of a
// star in the left half of the display, left of one in the right half, level
// with the star but never lower than lowest_top. On a shorter display the
// lowest top moves up by the lines missing, never above the display's top,
// and a narrow display keeps the whole width on screen. The star is taken
// where the map view shows it.
BoxCorner box_beside(int star, int lowest_top);

// The star tooltip is as wide as the panels and this high.
inline constexpr int STAR_TOOLTIP_HEIGHT = 270;
