// The round shapes of the map: star discs, neutral star rings and fleet rings.
// On the display each is drawn once into a sheet and then copied wherever it
// appears: a shape centred on a whole pixel covers the same pixels wherever it
// lies, so the copy is the picture a direct call would draw, and the copies go
// out as one batch of quads instead of a fan or strip of dozens of triangles
// per shape.
#pragma once

struct RoundShape {
    int colour;  // palette index
    int radius;  // pixels
    bool filled; // a disc; else a ring RING_THICKNESS px thick
    static constexpr float RING_THICKNESS = 2.0f;
    // No pixel of the shape lies farther than this from its centre on either
    // axis: a ring's outer edge is at radius + 1, and one pixel for rounding.
    int reach() const { return radius + 2; }
};

// Shapes drawn through one of these appear in the order given, all of them by
// the time it goes out of scope. Nothing else may be drawn while one is alive,
// and bitmap drawing must not be held.
class RoundShapes {
  public:
    RoundShapes() = default;
    ~RoundShapes();
    RoundShapes(const RoundShapes &) = delete;
    RoundShapes &operator=(const RoundShapes &) = delete;

    // Copied from the sheet when the target is a video bitmap drawn without a
    // transform, the centre is a whole pixel and the sheet holds the shape;
    // otherwise drawn directly.
    void draw(const RoundShape &shape, float x, float y);
};

void destroy_round_shapes(); // before the display goes
