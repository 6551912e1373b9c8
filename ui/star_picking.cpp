// Picking stars through the map view.
#include "ui/star_picking.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/rules.h"
#include "game/state.h"
#include "ui/empire_marks.h"
#include "ui/interface.h"
#include "ui/labels.h"
#include "ui/map_view.h"
#include "ui/screen_state.h"

// Galaxy pixels scaled so that the galaxy's least spacing is as far across as
// down: every other star lies at least the spacing away in this measure.
static float spacing_distance(float dx, float dy) {
    return std::max(std::fabs(dx) / STAR_SPACING_ACROSS, std::fabs(dy) / STAR_SPACING_DOWN);
}

int star_at_screen_point(float x, float y) {
    const float gx = map_view.to_galaxy_x(x), gy = map_view.to_galaxy_y(y);
    if (map_view.zoom == 1) return star_at(gx, gy);
    int nearest = NO_STAR;
    float least = 0;
    for (int i = 0; i < star_count; i++) {
        if (!in_pick_square(gx, gy, i)) continue;
        const float d = spacing_distance(gx - stars[i].x, gy - stars[i].y);
        if (nearest == NO_STAR || d < least) {
            nearest = i;
            least = d;
        }
    }
    return nearest;
}

// Every point nearer the star than half the way to its nearest neighbour is
// nearer it than any other star; within its square that point picks it. At
// the whole galaxy, where the first square wins, the square less those of
// earlier stars is not a box: the spot is then the square when no earlier one
// overlaps it, else none.
ScreenBox star_pick_spot(int star) {
    const Star &s = stars[star];
    float half_across = PICK_HALF_SIDE, half_down = PICK_HALF_SIDE;
    if (map_view.zoom == 1) {
        for (int i = 0; i < star; i++)
            if (std::fabs(stars[i].x - s.x) < 2 * PICK_HALF_SIDE &&
                std::fabs(stars[i].y - s.y) < 2 * PICK_HALF_SIDE)
                return ScreenBox::none();
    } else {
        for (int i = 0; i < star_count; i++) {
            if (i == star) continue;
            const float half = spacing_distance(stars[i].x - s.x, stars[i].y - s.y) / 2;
            half_across = std::min(half_across, half * STAR_SPACING_ACROSS);
            half_down = std::min(half_down, half * STAR_SPACING_DOWN);
        }
    }
    // A pixel short of each edge: the edges themselves may go either way.
    const float x = map_view.to_screen_x(s.x), y = map_view.to_screen_y(s.y);
    const float across = map_view.to_screen_length(half_across) - 1;
    const float down = map_view.to_screen_length(half_down) - 1;
    return ScreenBox{x - across, y - down, x + across, y + down};
}

void describe_picked_star(char *out, int size) {
    const int picked = screen.selected_source;
    const int state = screen.stack[screen.top];
    const bool picking =
        state == SCREEN_PICK_TARGET || state == SCREEN_DISPATCH || state == SCREEN_ORDER;
    if (!picking || picked < 0 || picked >= star_count) {
        std::snprintf(out, (size_t)size, "%s", "");
        return;
    }
    std::snprintf(out, (size_t)size, "%s: %s, %s", TEXT_PICKED, stars[picked].name,
                  empire_name(stars[picked].owner));
}
