// Watching for the events that sound, the limits, and the log.
#include "ui/sound.h"

#include "game/state.h"
#include "ui/screen_state.h"
#include "ui/settings.h"

// The world as the last look left it.
struct FleetSeen {
    int32_t owner, target_star, x, y;
};
static FleetSeen fleets_seen[FLEET_SLOTS];
static int32_t owners_seen[STAR_COUNT];
static int screen_seen;
static uint64_t pass_count;

static SoundEvent log_ring[SOUND_LOG_SIZE];
static int logged; // ever, the ring keeps the newest SOUND_LOG_SIZE

static uint64_t next_allowed[EFFECTS];
static uint64_t voice_ends[MOST_VOICES];

// Repeats differ a little in pitch, so a busy front is not one note hammered;
// a generator of its own, as the world's must not move for a sound.
static uint32_t variety = 2463534242u;
static float next_speed() {
    variety ^= variety << 13;
    variety ^= variety >> 17;
    variety ^= variety << 5;
    return 0.92f + 0.16f * (float)(variety % 1000) / 1000.0f;
}

static void sound(Effect effect) {
    const int e = (int)effect;
    int voice = -1;
    for (int v = 0; v < MOST_VOICES && voice < 0; v++)
        if (voice_ends[v] <= pass_count) voice = v;
    const bool played = !settings.muted && pass_count >= next_allowed[e] && voice >= 0;
    log_ring[logged % SOUND_LOG_SIZE] = SoundEvent{pass_count, effect, played};
    logged++;
    if (!played) return;
    next_allowed[e] = pass_count + (uint64_t)EFFECT_GAP_PASSES[e];
    voice_ends[voice] = pass_count + (uint64_t)EFFECT_LENGTH_PASSES[e];
    play_on_device(effect, (float)settings.volume / MAX_VOLUME, next_speed());
}

void toggle_mute() {
    settings.muted = 1 - settings.muted;
}

static bool panel(int state) {
    return state == SCREEN_DISPATCH || state == SCREEN_ORDER;
}

static void look_at_fleets() {
    for (int f = 0; f < FLEET_SLOTS; f++) {
        const Fleet &fleet = fleets[f];
        fleets_seen[f] = FleetSeen{fleet.owner, fleet.target_star, fleet.x, fleet.y};
    }
}

static void look_again() {
    look_at_fleets();
    for (int i = 0; i < STAR_COUNT; i++)
        owners_seen[i] = stars[i].owner;
    screen_seen = screen.stack[screen.top];
}

void watch_afresh_for_sounds() {
    look_again();
}

void watch_input_for_sounds() {
    const int now = screen.stack[screen.top];
    if (panel(now) && !panel(screen_seen)) sound(Effect::panel_opened);
    if (!panel(now) && panel(screen_seen)) sound(Effect::panel_closed);
    screen_seen = now;
    for (int f = 0; f < FLEET_SLOTS; f++) {
        if (fleets[f].owner == PLAYER && fleets_seen[f].owner == 0) {
            sound(Effect::fleet_sent);
            break;
        }
    }
    look_at_fleets();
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

void watch_world_for_sounds() {
    bool captured = false, lost = false, battle = false;
    for (int i = 0; i < STAR_COUNT; i++) {
        captured = captured || (owners_seen[i] != PLAYER && stars[i].owner == PLAYER);
        lost = lost || (owners_seen[i] == PLAYER && stars[i].owner != PLAYER);
    }
    for (int f = 0; f < FLEET_SLOTS && !battle; f++) {
        if (!arrived(f)) continue;
        const FleetSeen &seen = fleets_seen[f];
        const int target = seen.target_star;
        if (target < 0 || target >= STAR_COUNT) continue;
        battle = owners_seen[target] != seen.owner &&
                 (seen.owner == PLAYER || owners_seen[target] == PLAYER);
    }
    // The news first: a capture or a loss says more than the battle that made it.
    if (captured) sound(Effect::star_captured);
    if (lost) sound(Effect::star_lost);
    if (battle && !captured && !lost) sound(Effect::battle);
    look_again();
}

void end_sound_pass() {
    pass_count++;
}

int sound_log_count() {
    return logged < SOUND_LOG_SIZE ? logged : SOUND_LOG_SIZE;
}

SoundEvent sound_log_at(int newest) {
    return log_ring[(logged - 1 - newest) % SOUND_LOG_SIZE];
}

void clear_sound_log() {
    logged = 0;
}

int voices_sounding() {
    int n = 0;
    for (uint64_t ends : voice_ends)
        n += ends > pass_count;
    return n;
}
