// The round shapes of the map on a canvas: queued as they come and handed to
// the page in one call when the batch ends, which copies each from a sheet of
// shapes it drew once (library_canvas.js, starhold_js_round_shapes).
#include "ui/round_shapes.h"

#include "game/state.h"
#include "platform/web/canvas.h"
#include "ui/interface.h"

// Room for every fleet and star of a frame, so a frame's fleets are one call.
static constexpr int QUEUE_SHAPES = FLEET_SLOTS + STAR_COUNT;
static PageRoundShape queue[QUEUE_SHAPES];
static int queued;

static void flush_queue() {
    if (queued > 0) starhold_js_round_shapes(queue, queued);
    queued = 0;
}

void RoundShapes::draw(const RoundShape &shape, float x, float y) {
    if (queued == QUEUE_SHAPES) flush_queue();
    const ALLEGRO_COLOR &colour = palette[shape.colour];
    queue[queued++] = PageRoundShape{x,
                                     y,
                                     (float)shape.radius,
                                     shape.filled ? 0.0f : RoundShape::RING_THICKNESS,
                                     colour.r,
                                     colour.g,
                                     colour.b,
                                     colour.a};
}

RoundShapes::~RoundShapes() {
    flush_queue();
}

void destroy_round_shapes() {}
