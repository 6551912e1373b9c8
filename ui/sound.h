// Sound: short effects for what matters to the player, chosen by watching the
// world and the interface pass by pass (never from inside the rules), kept
// quiet and sparse by two limits, and logged in a fixed ring whatever plays
// them, so the choice is tested without a sound device.
#pragma once

#include <allegro5/allegro.h>

#include <cstdint>

struct InputChanges;
struct WorldChanges;

enum class Effect {
    fleet_sent,    // the player sent a fleet from the dispatch panel
    star_captured, // a star became the player's
    star_lost,     // a star of the player's fell
    battle,        // a fleet met a star of another owner, the player's on either side
    panel_opened,
    panel_closed,
    count
};
inline constexpr int EFFECTS = (int)Effect::count;
inline constexpr const char *EFFECT_NAMES[EFFECTS] = {
    "fleet_sent", "star_captured", "star_lost", "battle", "panel_opened", "panel_closed"};

inline constexpr int SOUND_KEY = ALLEGRO_KEY_M; // mutes and unmutes

// At most this many effects sound at once; one effect sounds again only after
// its own gap, in passes of the 60-a-second loop; each lasts its length.
inline constexpr int MOST_VOICES = 3;
inline constexpr int EFFECT_GAP_PASSES[EFFECTS] = {6, 20, 20, 15, 4, 4};
inline constexpr int EFFECT_LENGTH_PASSES[EFFECTS] = {9, 21, 24, 12, 4, 4};

struct SoundEvent {
    uint64_t pass;
    Effect effect;
    bool played; // false: held back by a limit or muted
};
inline constexpr int SOUND_LOG_SIZE = 256;

void toggle_mute();
// What the pass's look (ui/world_watch.h) saw: fleets the player sent and
// panels, then captures, losses and battles. The voices free up as the
// watched passes go by.
void sound_input(const InputChanges &changes);
void sound_world(const WorldChanges &changes);

int sound_log_count();               // events logged so far, at most SOUND_LOG_SIZE kept
SoundEvent sound_log_at(int newest); // 0 the newest
void clear_sound_log();
int voices_sounding();

// What plays them: the desktop's audio addon or the page's Web Audio.
// A device that is missing plays nothing and says nothing.
void start_sound_device();
void play_on_device(Effect effect, float gain, float speed);
