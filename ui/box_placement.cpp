// Placement of the boxes beside a star.
#include "ui/box_placement.h"

#include <algorithm>
#include <cmath>

#include "game/state.h"
#include "ui/interface.h"
#include "ui/map_view.h"

static constexpr int STAR_GAP = 20; // between the star and the box's near side

float box_scale(int lowest_top, int width) {
    const float display_width = (float)session.display_width;
    const float display_height = (float)session.display_height;
    return std::min({1.0f, display_width / (float)width,
                     display_height / (float)(LAID_OUT_HEIGHT - lowest_top)});
}

BoxCorner box_beside(int star, int lowest_top, int box_width) {
    const float scale = box_scale(lowest_top, box_width);
    const int x = (int)map_view.to_screen_x(stars[star].x);
    const int y = (int)map_view.to_screen_y(stars[star].y);
    const int gap = (int)std::floor(STAR_GAP * scale);
    const int width = (int)std::ceil((float)box_width * scale);
    const int left = x < session.display_width / 2 ? x + gap : x - gap - width;
    // The box and its margin below end where they end at full size on 1080 lines.
    const int margin = (int)std::ceil((float)(LAID_OUT_HEIGHT - lowest_top) * scale);
    const int lowest = std::min(lowest_top, session.display_height - margin);
    return BoxCorner{std::max(0, std::min(left, session.display_width - width)),
                     std::max(0, std::min(y, lowest)), scale};
}

BoxOrigin::BoxOrigin(BoxCorner corner) {
    al_copy_transform(&outer_, al_get_current_transform());
    ALLEGRO_TRANSFORM placed;
    al_identity_transform(&placed);
    if (corner.scale != 1.0f) al_scale_transform(&placed, corner.scale, corner.scale);
    al_translate_transform(&placed, (float)corner.left, (float)corner.top);
    al_compose_transform(&placed, &outer_); // the box's own first, then the caller's transform
    al_use_transform(&placed);
}

BoxOrigin::~BoxOrigin() {
    al_use_transform(&outer_);
}
