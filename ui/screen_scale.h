// The picture at the desktop's scale. On a dense screen the desktop asks for
// everything to be drawn larger; the game then lays out its picture for a
// logical display, the screen's size divided by the scale, exactly as on a
// screen of that size (galaxy, rules, panels, pointer and save), and draws it
// through that one scale onto the screen's pixels. Drawing and the pointer both
// convert through here.
#pragma once

#include <cmath>

struct ScreenScale {
    float scale; // screen pixels per logical pixel: 1, or from 1.25 to 4

    int to_logical_size(int screen_pixels) const { return (int)((float)screen_pixels / scale); }
    // The logical pixel holding a screen pixel: the pointer stays on whole
    // pixels, as on a screen of the logical size.
    float to_logical(int screen) const { return std::floor((float)screen / scale); }
    float to_screen(float logical) const { return logical * scale; }
};

// From now on drawing into the current target (the display's back buffer) is in
// logical pixels. At scale 1 the target keeps its identity transform.
void draw_through_screen_scale();
