// The round shapes of the map on a canvas: each drawn by its own call, since
// the canvas has nothing cheaper than the shape itself to copy it from.
#include <allegro5/allegro_primitives.h>

#include "ui/round_shapes.h"
#include "ui/screens.h"

void RoundShapes::draw(const RoundShape &shape, float x, float y) {
    if (shape.filled)
        al_draw_filled_circle(x, y, (float)shape.radius, palette[shape.colour]);
    else
        al_draw_circle(x, y, (float)shape.radius, palette[shape.colour], 2.0f);
}

RoundShapes::~RoundShapes() {}

void destroy_round_shapes() {}
