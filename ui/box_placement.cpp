// Placement of the boxes beside a star.
#include "ui/box_placement.h"

#include <algorithm>

#include "game/state.h"
#include "ui/map_view.h"

static constexpr int BOX_WIDTH = 480;
static constexpr int LAID_OUT_HEIGHT = 1080;

BoxCorner box_beside(int star, int lowest_top) {
    const int x = (int)map_view.to_screen(stars[star].x);
    const int y = (int)map_view.to_screen(stars[star].y);
    const int left = x < session.display_width / 2 ? x + 20 : x - 500;
    const int shortfall = std::max(0, LAID_OUT_HEIGHT - session.display_height);
    return BoxCorner{std::max(0, std::min(left, session.display_width - BOX_WIDTH)),
                     std::max(0, std::min(y, lowest_top - shortfall))};
}
