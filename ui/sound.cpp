// Watching for the events that sound, the limits, and the log.
#include "ui/sound.h"

#include "ui/settings.h"
#include "ui/world_watch.h"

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
    const uint64_t pass_count = watched_passes();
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

void sound_input(const InputChanges &changes) {
    if (changes.panel_opened) sound(Effect::panel_opened);
    if (changes.panel_closed) sound(Effect::panel_closed);
    if (changes.fleet_sent) sound(Effect::fleet_sent);
}

void sound_world(const WorldChanges &changes) {
    bool captured = false, lost = false;
    for (int k = 0; k < changes.owner_changes; k++) {
        const OwnerChange &change = changes.owners[k];
        captured = captured || change.now == PLAYER;
        lost = lost || change.was == PLAYER;
    }
    // The news first: a capture or a loss says more than the battle that made it.
    if (captured) sound(Effect::star_captured);
    if (lost) sound(Effect::star_lost);
    if (changes.battle_count > 0 && !captured && !lost) sound(Effect::battle);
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
        n += ends > watched_passes();
    return n;
}
