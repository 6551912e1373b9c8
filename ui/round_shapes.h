// The round shapes of the map: star discs, neutral star rings and fleet rings.
// Each is drawn once into a sheet and then copied wherever it appears. A shape
// centred on a whole pixel covers the same pixels wherever it lies, so the copy
// is the picture a direct call would draw; only there is one quad per shape
// instead of a fan or strip of dozens of triangles.
#pragma once

struct RoundShape {
    int colour;  // palette index
    int radius;  // pixels
    bool filled; // a disc; else a ring 2 px thick
    int
    reach() const; // no pixel of the shape lies farther than this from its centre on either axis
};

// Draws the shape centred on (x, y): copied from the sheet when the centre is a
// whole pixel and the sheet holds the shape, else with the direct call. Works
// with or without bitmap drawing held; the sheet is made for the kind of
// bitmap (memory or video) being drawn into, the first time it is needed.
void draw_round_shape(const RoundShape &shape, float x, float y);

void destroy_round_shapes();
