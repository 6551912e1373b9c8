// Fleets: launch, the en-route question, movement and arrival with its battle.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/clamp.h"
#include "game/rules.h"
#include "game/state.h"

// Lowest free slot up to fleet_high, else the next one (raising fleet_high);
// -1 when all slots are in use.
static int take_slot() {
    for (int f = 0; f <= fleet_high; f++)
        if (fleets[f].owner == 0) return f;
    if (fleet_high + 1 >= FLEET_SLOTS) return -1;
    fleet_high += 1;
    return fleet_high;
}

static void aim(Fleet &fleet, int from, int to, int ships, int owner) {
    fleet.owner = owner;
    fleet.target_star = to;
    fleet.x = (int)stars[from].x;
    fleet.y = (int)stars[from].y;
    fleet.target_x = (int)stars[to].x;
    fleet.target_y = (int)stars[to].y;
    fleet.ships = ships;
}

void launch_fleet(int src, int dst, int ships, int owner, bool retreat_allowed) {
    const int slot = take_slot();
    if (slot < 0) return;
    aim(fleets[slot], src, dst, ships, owner);
    fleets[slot].retreat_flag = retreat_allowed ? 1 : 0;

    // A loaded file may hold any count; the cap saturates rather than wrap.
    const int64_t count = (int64_t)launch_count + 1;
    if (count > launch_cap) {
        launch_cap = add_clamped(launch_cap, 4000);
        launch_count = (int32_t)(count / 2);
    } else {
        launch_count = (int32_t)count;
    }
}

void mark_fleet_targets(int owner, bool targets[]) {
    for (int t = 0; t < STAR_COUNT; t++)
        targets[t] = false;
    for (int f = 0; f <= fleet_high; f++) {
        const Fleet &fleet = fleets[f];
        if (fleet.owner == owner && fleet.target_star >= 0 && fleet.target_star < STAR_COUNT)
            targets[fleet.target_star] = true;
    }
}

static void step_toward(int32_t &position, int32_t target) {
    if (position < target)
        position += 1;
    else if (position > target)
        position -= 1;
}

void move_fleets(bool retreat_allowed) {
    if (tick % (uint64_t)game_speed != 0) return;
    // fleet_high is read again after every fleet: fleets that arrivals create
    // in higher slots move in this same pass.
    for (int i = 0; i <= fleet_high; i++) {
        Fleet &fleet = fleets[i];
        if (fleet.owner == 0) continue;
        step_toward(fleet.x, fleet.target_x);
        step_toward(fleet.y, fleet.target_y);
        if (fleet.x == fleet.target_x && fleet.y == fleet.target_y) {
            resolve_arrival(i, retreat_allowed);
            fleet.owner = 0;
        }
    }
}

// A step on each axis every game_speed ticks, on the ticks it divides; a fleet
// at its target has arrived (the pass that brought it there settled it).
uint64_t ticks_to_arrival(const Fleet &fleet) {
    const uint64_t steps =
        (uint64_t)std::max(std::abs(fleet.target_x - fleet.x), std::abs(fleet.target_y - fleet.y));
    if (steps == 0) return 0;
    const uint64_t speed = (uint64_t)game_speed;
    return steps * speed - tick % speed;
}

// Nearest star of owner to star t, strictly nearer than best_distance; ties
// keep the lower index. Returns best_star when none is nearer.
static int nearest_star_of(int owner, int t, int skip, int best_star) {
    int best_distance = 10000;
    for (int i = 0; i < star_count; i++) {
        if (stars[i].owner != owner || i == skip) continue;
        const int d = star_distance(stars[t].x, stars[t].y, stars[i].x, stars[i].y);
        if (d < best_distance) {
            best_distance = d;
            best_star = i;
        }
    }
    return best_star;
}

// The attackers fall back toward their nearest star, or to t itself when they
// own none. Not a launch: no count, and the slot's retreat_flag is left alone.
static void retreat(int t, int attacker, int ships) {
    const int home = nearest_star_of(attacker, t, -1, t);
    const int slot = take_slot();
    if (slot >= 0) aim(fleets[slot], t, home, ships, attacker);
}

static void capture(int t, int attacker, int defender, int ships) {
    Star &star = stars[t];
    star.ships = ships;
    empires[attacker].star_tally = add_clamped(empires[attacker].star_tally, 1);
    empires[defender].star_tally = add_clamped(empires[defender].star_tally, -1);
    star.owner = attacker;
    empires[attacker].production_tally =
        add_clamped(empires[attacker].production_tally, star.base_production);
    empires[defender].production_tally =
        add_clamped(empires[defender].production_tally, -(int64_t)star.base_production);
}

// sqrt of a negative count (only a doctored file has one) adds nothing, and a
// sum beyond the int32 range, which has no integer to truncate to, stops at the top.
static void raise_grievance(int defender, int attacker, int ships) {
    int32_t &grievance = empires[defender].grievance[attacker];
    const double growth = ships > 0 ? std::sqrt((double)ships) : 0.0;
    const double sum = growth + (double)grievance;
    grievance = sum >= 2147483648.0 ? INT32_MAX : (int32_t)sum;
}

void resolve_arrival(int f, bool retreat_allowed) {
    const Fleet &fleet = fleets[f];
    const int t = fleet.target_star;
    const int attacker = fleet.owner;
    const int defender = stars[t].owner;
    // 64 bits: in a doctored file's first round a negative side gains, and
    // either side can leave the int32 range.
    int64_t attackers = fleet.ships;
    int64_t defenders = stars[t].ships;

    if (defender == attacker) {
        stars[t].ships = clamp_to_int32(defenders + attackers);
    } else {
        session.battles_fought += 1;
        raise_grievance(defender, attacker, fleet.ships);
        for (;;) {
            const int64_t attacker_loss = defenders / 10 + 1;
            const int64_t defender_loss = attackers / 11 + 1;
            attackers -= attacker_loss;
            defenders -= defender_loss;
            if (attackers < 1) {
                stars[t].ships = defenders > 0 ? clamp_to_int32(defenders) : 0;
                break;
            }
            if (defenders < 1) {
                capture(t, attacker, defender, clamp_to_int32(attackers));
                break;
            }
            if ((double)defenders * 1.1 > (double)attackers) {
                if (retreat_allowed && empires[attacker].star_tally > 1) {
                    retreat(t, attacker, clamp_to_int32(attackers));
                    stars[t].ships = clamp_to_int32(defenders);
                    break;
                }
            } else if ((double)attackers > (double)defenders * 1.7 &&
                       empires[defender].star_tally > 1) {
                const int refuge = nearest_star_of(defender, t, t, -1);
                if (refuge >= 0)
                    launch_fleet(t, refuge, clamp_to_int32(defenders), defender, retreat_allowed);
                capture(t, attacker, defender, clamp_to_int32(attackers));
                break;
            }
        }
    }
    if (fleets[fleet_high].owner == 0) fleet_high -= 1;
}
