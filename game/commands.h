// The player's commands: the one way the interface changes the world. Each is a
// plain record, applied at the pass it is issued in and recorded with that
// pass's tick, so a match can be played again from its start (game/replay.h).
#pragma once

#include <cstdint>

enum CommandKind : int32_t {
    COMMAND_SEND,            // source, target, amount; flag: retreat allowed
    COMMAND_STORE_ORDER,     // source, target; values: if_over, send, bump
    COMMAND_CANCEL_ORDER,    // source
    COMMAND_STOP_ALL_ORDERS, // every source
    COMMAND_REASSIGN_ORDERS, // orders aimed at source aim at target
    COMMAND_AUTOPILOT,       // flag
    COMMAND_SPEED,           // values[0]: ticks per fleet step
    COMMAND_INSTANT_BOX,     // flag
    COMMAND_INSTANT_BAR,     // flag
    COMMAND_RETREAT,         // flag: the retreat choice the passes hand the battles
    COMMAND_PAUSE,           // flag: the passes leave the world as it is
    COMMAND_KINDS
};

// What a command does not use stays 0.
struct Command {
    int32_t kind = 0;
    int32_t source = 0; // a star
    int32_t target = 0; // a star
    float amount = 0;   // ships sent; may hold a fraction, which the source loses too
    int32_t flag = 0;   // 0 or 1
    int32_t values[3] = {};
};

// What the passes read besides the world, as the last commands set it.
struct PassInputs {
    int32_t paused;
    int32_t retreat_allowed;
};

// Only what the interface can issue: stars that exist, amounts a source could
// send, a speed within its bounds (flags are checked as a replay reads them).
// The keys and a replay's reader both ask.
bool command_valid(const Command &command);
// Applies the command to the world now and records it with the world's tick.
void issue_command(const Command &command);
// Applies it without recording it, as a replay does.
void apply_command(const Command &command);
// One pass of the running game: the pause and the retreat choice recorded when
// they changed, then a world pass unless paused. True when the world moved.
bool play_pass(bool paused, bool retreat_allowed);
PassInputs pass_inputs();
void set_pass_inputs(const PassInputs &inputs);

// The world's facts the commands' issuers check first.
// The whole part of a ship amount, saturating where a float count passes the 32-bit range.
int whole_ships(float amount);
bool fleet_table_full(); // every one of the fleet slots is taken
bool orders_aim_at(int star);
