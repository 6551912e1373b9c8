// The scale the desktop asks the game to draw at, from the first source that
// gives a usable one: the --scale option, STARHOLD_SCALE, GDK_SCALE, then the
// X resource Xft.dpi over 96 (GNOME and KDE set it, also for X11 programs
// under Wayland); else 1. A malformed source is passed over, not obeyed.
#pragma once

inline constexpr float MAX_SCALE = 4.0f;

// What each source says; null where it says nothing.
struct ScaleSources {
    const char *option;         // the value given to --scale
    const char *starhold_scale; // STARHOLD_SCALE
    const char *gdk_scale;      // GDK_SCALE
    const char *x_resources;    // the root window's RESOURCE_MANAGER text
};

// A scale as the option and the variables give it: a plain decimal number
// from 1 to 4. False for anything else, leaving *scale as it was.
bool parse_scale(const char *text, float *scale);

// The scale to draw at: 1, or from 1.25 to 4 (closer to 1 is not worth the
// blur of a fractional scale and counts as 1).
float choose_scale(const ScaleSources &sources);

// Desktop only: the environment's and the X server's sources, with the option.
float desktop_scale(const char *option);
