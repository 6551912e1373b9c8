// The game's colours as 8-bit RGB, plain numbers needing no Allegro: the
// interface makes its colours from them, and the simulator tells them to the
// tests that look for them on the screen.
#pragma once

#include <algorithm>
#include <cmath>

#include "game/state.h"

struct Rgb {
    unsigned char r, g, b;
};

inline constexpr int PALETTE_SIZE = EMPIRE_SLOTS; // a colour per empire index
inline constexpr Rgb PALETTE_RGB[PALETTE_SIZE] = {
    {0, 0, 0},     {65, 105, 225},  {160, 0, 0},     {0, 128, 0},   {255, 105, 180},
    {255, 255, 0}, {255, 140, 0},   {147, 112, 219}, {0, 240, 255}, {255, 56, 56},
    {0, 255, 0},   {210, 180, 140}, {120, 69, 19},
}; // colour of each empire index, 0 neutral

// With the colour-blind marks on. No twelve colours stay apart for every
// colour vision deficiency, so the marks carry who is who; these keep each
// empire near the colour it is named for, bright enough on the black sky, and
// as far apart as that allows when seen with normal vision and with simulated
// deuteranopia, protanopia and tritanopia (found and checked by
// tools/palette_cvd.py).
inline constexpr Rgb MARKS_PALETTE_RGB[PALETTE_SIZE] = {
    {0, 0, 0},       {56, 0, 247},    {121, 70, 110},  {84, 138, 105}, {155, 132, 255},
    {255, 255, 201}, {223, 133, 24},  {148, 129, 156}, {29, 236, 254}, {183, 64, 13},
    {195, 255, 0},   {213, 182, 180}, {75, 73, 61},
};

inline constexpr Rgb PANEL_BG_RGB{30, 60, 80}; // the panels and the star tooltip
inline constexpr Rgb PANEL_DARK_RGB{15, 30, 40};
inline constexpr Rgb PANEL_ACCENT_RGB{60, 120, 160};
inline constexpr Rgb PANEL_GREEN_RGB{0, 128, 0};
inline constexpr Rgb PANEL_RED_RGB{160, 0, 0};
// What an empire's colour too dark for the panels stands on there.
inline constexpr Rgb LIGHT_GROUND_RGB{205, 215, 225};

// How well one colour reads on another: the ratio of their relative
// luminances (each plus 0.05), 1 for the same colour to 21 for black and
// white, as WCAG 2 measures it.
inline float contrast_ratio(Rgb a, Rgb b) {
    auto luminance = [](Rgb c) {
        auto linear = [](unsigned char v) {
            const float s = (float)v / 255;
            return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// The least contrast that reads: WCAG 2's for large text and for the parts of
// a graphic.
inline constexpr float READABLE_CONTRAST = 3;
