// The fleet nearest the pointer, and its label.
#include "ui/fleet_label.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "game/rules.h"
#include "game/state.h"
#include "ui/draw.h"
#include "ui/empire_marks.h"
#include "ui/interface.h"
#include "ui/labels.h"
#include "ui/screen_state.h"
#include "ui/signs.h"

// Picks the fleet nearest the pointer and draws a two-line sign beside it with its owner, ships,
// destination and time to arrival. pointed_fleet works afresh from the fleet slots and the pointer
// at each call, and draw_fleet_label turns its answer into words. A slot of -1 means no fleet is
// pointed at, and then no label is drawn.
static constexpr uint64_t TICKS_A_SECOND = 60;

PointedFleet pointed_fleet() {
    PointedFleet pointed{-1, 0, 0, NO_STAR, 0};
    // A star's tooltip takes precedence, so the two never show together.
    if (!map_shows_pointing() || screen.pointer_gone || star_with_tooltip() != NO_STAR)
        return pointed;
    const float reach = std::max(FLEET_POINT_REACH, screen.finger_size / 2);
    float nearest = reach * reach;
    // Later slots are drawn over earlier ones, so of fleets at one place the last is the one seen.
    for (int f = 0; f <= fleet_high; f++) {
        const Fleet &fleet = fleets[f];
        if (fleet.owner == 0) continue;
        // Measured on the screen, so the reach stays the same at any map scale.
        const float dx = map_view.to_screen_x((float)fleet.x) - screen.mouse_x;
        const float dy = map_view.to_screen_y((float)fleet.y) - screen.mouse_y;
        const float distance = dx * dx + dy * dy;
        // An equal distance passes, which hands ties to the later slot and still accepts a fleet
        // exactly at the reach.
        if (distance > nearest) continue;
        nearest = distance;
        pointed.slot = f;
    }
    if (pointed.slot < 0) return pointed;
    const Fleet &seen = fleets[pointed.slot];
    pointed.owner = seen.owner;
    pointed.destination = seen.target_star;
    pointed.ticks_to_arrival = ticks_to_arrival(seen);
    // Adds up the fleets flying as one: same owner, position and target. The picked fleet is
    // counted here too, as ships starts at 0.
    for (int f = 0; f <= fleet_high; f++) {
        const Fleet &fleet = fleets[f];
        if (fleet.owner == seen.owner && fleet.x == seen.x && fleet.y == seen.y &&
            fleet.target_star == seen.target_star)
            pointed.ships += fleet.ships;
    }
    return pointed;
}

// "Crimson: 120 ships" after the empire's swatch, then "to Vega in 14 s".
void draw_fleet_label() {
    const PointedFleet pointed = pointed_fleet();
    if (pointed.slot < 0) return;
    char whose[64], where[64];
    std::snprintf(whose, sizeof whose, "%s: %d %s", empire_name(pointed.owner), pointed.ships,
                  TEXT_SHIPS_ABOARD);
    // Rounds up, so 61 ticks read as 2 seconds, 60 as 1, and only 0 ticks as 0.
    const uint64_t seconds = (pointed.ticks_to_arrival + TICKS_A_SECOND - 1) / TICKS_A_SECOND;
    std::snprintf(where, sizeof where, "%s %s %s %" PRIu64 " %s", TEXT_TO,
                  stars[pointed.destination].name, TEXT_IN, seconds, TEXT_SECONDS);
    Sign label;
    label.add(whose, sign_white(), pointed.owner);
    label.add(where, sign_white());
    // The sign is anchored to the fleet, not to the pointer.
    const Fleet &fleet = fleets[pointed.slot];
    put_sign_beside(label, map_view.to_screen_x((float)fleet.x),
                    map_view.to_screen_y((float)fleet.y));
}
