// Applying and recording the player's commands.
#include "game/commands.h"

#include <climits>
#include <cmath>

#include "game/replay.h"
#include "game/rules.h"
#include "game/state.h"

static PassInputs inputs;

int whole_ships(float amount) {
    if (amount >= 2147483648.0f) return INT_MAX;
    if (amount <= -2147483648.0f) return INT_MIN;
    return (int)amount;
}

// All slots are taken only when fleet_high has reached the last one and none
// of the slots up to it is free.
bool fleet_table_full() {
    if (fleet_high < FLEET_SLOTS - 1) return false;
    for (int f = 0; f <= fleet_high; f++)
        if (fleets[f].owner == 0) return false;
    return true;
}

bool orders_aim_at(int star) {
    for (int i = 0; i < star_count; i++)
        if (standing_orders[i].target_star == star) return true;
    return false;
}

// Launches the whole part of the amount but debits the source by all of it.
static void send(const Command &c) {
    launch_fleet(c.source, c.target, whole_ships(c.amount), PLAYER, c.flag != 0);
    stars[c.source].ships = whole_ships((float)stars[c.source].ships - c.amount);
}

void apply_command(const Command &c) {
    switch (c.kind) {
    case COMMAND_SEND:
        send(c);
        break;
    case COMMAND_STORE_ORDER:
        standing_orders[c.source] =
            StandingOrder{c.target, stars[c.target].owner, c.values[0], c.values[1], c.values[2]};
        break;
    case COMMAND_CANCEL_ORDER:
        standing_orders[c.source].if_over = 0;
        break;
    case COMMAND_STOP_ALL_ORDERS:
        for (int i = 0; i < star_count; i++)
            standing_orders[i].if_over = 0;
        break;
    case COMMAND_REASSIGN_ORDERS:
        // They keep their recorded owner.
        for (int i = 0; i < star_count; i++)
            if (standing_orders[i].target_star == c.source)
                standing_orders[i].target_star = c.target;
        break;
    case COMMAND_AUTOPILOT:
        autopilot = c.flag;
        break;
    case COMMAND_SPEED:
        game_speed = c.values[0];
        break;
    case COMMAND_INSTANT_BOX:
        instant_box = c.flag;
        break;
    case COMMAND_INSTANT_BAR:
        instant_bar = c.flag;
        break;
    case COMMAND_RETREAT:
        inputs.retreat_allowed = c.flag;
        break;
    case COMMAND_PAUSE:
        inputs.paused = c.flag;
        break;
    }
}

bool command_valid(const Command &c) {
    const bool stars_valid =
        c.source >= 0 && c.source < STAR_COUNT && c.target >= 0 && c.target < STAR_COUNT;
    switch (c.kind) {
    case COMMAND_SEND:
        return stars_valid && std::isfinite(c.amount) && c.amount >= 0.0f &&
               c.amount <= 2147483648.0f;
    case COMMAND_STORE_ORDER:
    case COMMAND_CANCEL_ORDER:
    case COMMAND_REASSIGN_ORDERS:
        return stars_valid;
    case COMMAND_SPEED:
        return c.values[0] >= GAME_SPEED_FASTEST && c.values[0] <= GAME_SPEED_SLOWEST;
    }
    return true; // the flags are checked as they are read
}

// Recorded first: a recording that starts with it must start from the world before it.
void issue_command(const Command &command) {
    record_command(command);
    apply_command(command);
}

bool play_pass(bool paused, bool retreat_allowed) {
    if ((int32_t)paused != inputs.paused) issue_command({.kind = COMMAND_PAUSE, .flag = paused});
    if ((int32_t)retreat_allowed != inputs.retreat_allowed)
        issue_command({.kind = COMMAND_RETREAT, .flag = retreat_allowed});
    if (paused) return false;
    world_pass(retreat_allowed);
    return true;
}

PassInputs pass_inputs() {
    return inputs;
}

void set_pass_inputs(const PassInputs &set) {
    inputs = set;
}
