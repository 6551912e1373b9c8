// Colour-blind marks: with the setting on, every empire's star discs carry a
// shape of its own and its fleets one beside them, and the palette becomes
// the one made for colour vision deficiencies (ui/colours.h). Off, nothing of
// this is drawn and the palette is the game's own.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include "game/state.h"
#include "ui/colours.h"

inline constexpr int MARKS_KEY = ALLEGRO_KEY_C; // toggles the marks

// Each empire's mark by name, as the tests report them.
inline constexpr const char *MARK_NAMES[EMPIRE_SLOTS] = {
    "none",  "ring", "square",      "triangle",    "triangle down", "diamond",  "plus",
    "cross", "bar",  "upright bar", "open square", "two dots",      "hourglass"};

// The most vertices one mark takes.
inline constexpr int MARK_VERTICES = 72;

bool marks_shown();
void toggle_marks();
// The palette and the shapes' sheet follow settings.marks; after the settings change.
void follow_marks_setting();
// The palette shown (PALETTE_RGB, or MARKS_PALETTE_RGB with the marks), and
// each empire's name for its colour there (ui/labels.h).
const Rgb *shown_palette_rgb();
const char *empire_name(int empire);
// Triangles of empire's mark centred on (x, y), reaching half pixels each
// way, into out; returns how many vertices.
int add_mark_vertices(ALLEGRO_VERTEX *out, int empire, float x, float y, float half,
                      ALLEGRO_COLOR colour);
// The ink a mark inside a disc of the empire's colour takes: dark on a light
// colour, light on a dark one.
ALLEGRO_COLOR mark_ink(int empire);
// A square of the empire's colour with its top-left at (left, top), and on it
// the mark its stars carry when the marks show: how the standings and the
// signs point out an empire.
void draw_empire_swatch(int empire, float left, float top, float side);
// Within a batch of star bodies: the marks of stars [first, end), when shown.
void draw_star_marks(int first, int end);
// After the fleets' rings: a mark beside every fleet drawn, when shown.
void draw_fleet_marks(const bool covered[]);
