// A rectangle of the screen in logical pixels, [left, right) x [top, bottom):
// what a star, its count or a sign takes on the map.
#pragma once

#include <algorithm>
#include <limits>

struct ScreenBox {
    float left, top, right, bottom;

    bool overlaps(const ScreenBox &other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    ScreenBox joined(const ScreenBox &other) const {
        return ScreenBox{std::min(left, other.left), std::min(top, other.top),
                         std::max(right, other.right), std::max(bottom, other.bottom)};
    }
    ScreenBox grown(float by) const {
        return ScreenBox{left - by, top - by, right + by, bottom + by};
    }
    // Overlaps nothing, and joined with a box gives that box.
    static constexpr ScreenBox none() {
        constexpr float far = std::numeric_limits<float>::max();
        return ScreenBox{far, far, -far, -far};
    }
};
