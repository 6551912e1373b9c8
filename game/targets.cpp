// Which star a point picks, and which stars a left click may send ships to:
// the interface asks these, and so do the tests through the simulator.
#include "game/rules.h"
#include "game/state.h"

bool in_pick_square(float x, float y, int star) {
    const int dx = (int)(x - stars[star].x);
    if (dx <= -PICK_HALF_SIDE || dx >= PICK_HALF_SIDE) return false;
    const int dy = (int)(y - stars[star].y);
    return dy > -PICK_HALF_SIDE && dy < PICK_HALF_SIDE;
}

int star_at(float x, float y) {
    for (int i = 0; i < star_count; i++)
        if (in_pick_square(x, y, i)) return i;
    return NO_STAR;
}

// A player's star is in range of a computer empire's star; any other star is in
// range of a player's star. Neutral stars never make a star reachable.
int star_in_range(int star) {
    const Star &s = stars[star];
    for (int i = 0; i < star_count; i++) {
        if (!within_travel_range(s.x, s.y, stars[i].x, stars[i].y)) continue;
        if (s.owner == PLAYER ? stars[i].owner > PLAYER : stars[i].owner == PLAYER) return 1;
    }
    return 0;
}
