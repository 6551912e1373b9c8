// TEMPORARY stand-in for launch_fleet so the panels link and can be tested before
// game/fleets.cpp is merged; it follows the same rules. Delete this file when
// fleets.cpp (which defines launch_fleet) lands.
#include "game/rules.h"
#include "game/state.h"

void launch_fleet(int src, int dst, int ships, int owner) {
    int slot = 0;
    while (slot <= fleet_high && fleets[slot].owner != 0)
        slot++;
    if (slot > fleet_high) {
        if (slot == FLEET_SLOTS) return; // every slot in use: nothing is launched
        fleet_high = slot;
    }
    Fleet &fleet = fleets[slot];
    fleet.owner = owner;
    fleet.target_star = dst;
    fleet.x = (int)stars[src].x;
    fleet.y = (int)stars[src].y;
    fleet.target_x = (int)stars[dst].x;
    fleet.target_y = (int)stars[dst].y;
    fleet.ships = ships;
    fleet.retreat_flag = retreat_allowed != 0 ? 1 : 0;

    launch_count += 1;
    if (launch_count > launch_cap) {
        launch_cap += 4000;
        launch_count = launch_count / 2;
    }
}
