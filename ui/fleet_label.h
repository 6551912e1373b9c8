// Pointing at a fleet: which fleet the pointer is on, and the label beside it
// that says whose it is, what it carries, where it goes and when it gets
// there. A star's tooltip comes first: no label shows over a star's square.
#pragma once

#include <cstdint>

struct PointedFleet {
    int slot; // the fleet drawn on top where the pointer is, -1 for none
    int owner;
    int ships; // of every fleet flying with it: the same place, owner and destination
    int destination;
    uint64_t ticks_to_arrival;
};

// Logical pixels from a fleet's centre within which a mouse points at it; a
// finger points within half its own width when that is more.
inline constexpr float FLEET_POINT_REACH = 8;

PointedFleet pointed_fleet();
void draw_fleet_label();
