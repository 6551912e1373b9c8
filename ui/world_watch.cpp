// The world and the interface as the last look left them, compared with now.
#include "ui/world_watch.h"

#include "ui/screen_state.h"
#include "ui/sound.h"
#include "ui/spoken.h"

struct FleetSeen {
    int32_t owner, target_star, x, y;
};
static FleetSeen fleets_seen[FLEET_SLOTS];
static int32_t owners_seen[STAR_COUNT];
static int screen_seen;
static bool paused_seen;
static int32_t source_seen, target_seen;
static uint64_t pass_count;

static InputChanges input_changes;
static WorldChanges world_changes;

static bool panel(int state) {
    return state == SCREEN_DISPATCH || state == SCREEN_ORDER;
}

static void look_at_fleets() {
    for (int f = 0; f < FLEET_SLOTS; f++) {
        const Fleet &fleet = fleets[f];
        fleets_seen[f] = FleetSeen{fleet.owner, fleet.target_star, fleet.x, fleet.y};
    }
}

// The target being chosen: while the pair is picked, the one keyboard play
// picked, if any; else the one a panel is open on.
static int32_t target_now(int state) {
    if (state == SCREEN_PICK_TARGET && screen.keys.target != NO_STAR) return screen.keys.target;
    return screen.selected_target;
}

static void look_at_screen() {
    screen_seen = screen.stack[screen.top];
    paused_seen = game_paused();
    source_seen = screen.selected_source;
    target_seen = target_now(screen_seen);
}

static void look_again() {
    look_at_fleets();
    for (int i = 0; i < STAR_COUNT; i++)
        owners_seen[i] = stars[i].owner;
    look_at_screen();
}

void watch_afresh() {
    look_again();
}

// A source is picked when the target's pick opens on it; a target when it
// changes while the pair is being chosen or worked, or when a panel opens on it.
static int32_t picked_source(int now) {
    const bool picking = now == SCREEN_PICK_TARGET;
    if (!picking || (screen_seen == SCREEN_PICK_TARGET && screen.selected_source == source_seen))
        return NO_STAR;
    return screen.selected_source;
}

static int32_t picked_target(int now) {
    const int32_t target = target_now(now);
    if (now != SCREEN_PICK_TARGET && !panel(now)) return NO_STAR;
    if (target < 0 || target >= STAR_COUNT || target == screen.selected_source) return NO_STAR;
    const bool opened = panel(now) && !panel(screen_seen);
    return target != target_seen || opened ? target : NO_STAR;
}

void watch_input() {
    const int now = screen.stack[screen.top];
    InputChanges &changes = input_changes;
    changes.panel_opened = panel(now) && !panel(screen_seen);
    changes.panel_closed = !panel(now) && panel(screen_seen);
    changes.paused = game_paused() && !paused_seen;
    changes.resumed = !game_paused() && paused_seen;
    changes.picked_source = picked_source(now);
    changes.picked_target = picked_target(now);
    changes.fleet_sent = false;
    for (int f = 0; f < FLEET_SLOTS && !changes.fleet_sent; f++)
        changes.fleet_sent = fleets[f].owner == PLAYER && fleets_seen[f].owner == 0;
    look_at_screen();
    look_at_fleets();
    sound_input(changes);
    speak_input(changes);
}

// A fleet in flight moves at most a pixel an axis a pass: one whose slot is
// free now, or holds a fleet elsewhere, has arrived.
static bool arrived(int f) {
    const FleetSeen &seen = fleets_seen[f];
    if (seen.owner == 0) return false;
    const Fleet &now = fleets[f];
    return now.owner != seen.owner || now.target_star != seen.target_star || now.x - seen.x > 1 ||
           seen.x - now.x > 1 || now.y - seen.y > 1 || seen.y - now.y > 1;
}

void watch_world() {
    WorldChanges &changes = world_changes;
    changes.owner_changes = 0;
    for (int i = 0; i < STAR_COUNT; i++)
        if (owners_seen[i] != stars[i].owner)
            changes.owners[changes.owner_changes++] =
                OwnerChange{i, owners_seen[i], stars[i].owner};
    changes.battle_count = 0;
    for (int f = 0; f < FLEET_SLOTS; f++) {
        if (!arrived(f)) continue;
        const FleetSeen &seen = fleets_seen[f];
        const int target = seen.target_star;
        if (target < 0 || target >= STAR_COUNT) continue;
        const int defender = owners_seen[target];
        if (defender == seen.owner || (seen.owner != PLAYER && defender != PLAYER)) continue;
        if (changes.battle_count < BATTLES_KEPT)
            changes.battles[changes.battle_count] = Battle{seen.owner, target, defender};
        changes.battle_count++;
    }
    look_again();
    sound_world(changes);
    speak_world(changes);
}

void end_watched_pass() {
    pass_count++;
    speak_held_news();
}

uint64_t watched_passes() {
    return pass_count;
}
