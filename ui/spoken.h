// Spoken texts: what a sighted player sees change, said in a few words for a
// player who cannot see the map. Made once here from the pass's look
// (ui/world_watch.h), the notices, the falls, the picks and the summary key;
// each program says them its own way (the desktop through speech-dispatcher
// when the setting asks, the page through a live region a screen reader
// reads). News of the world is held to a gap per kind, as the sounds are, and
// what a gap held back is told as a count once it ends, so speech never falls
// minutes behind a busy front; the answers to the player's own doings are
// never held back. Logged in a fixed ring whatever says them, so they are
// tested without a speech service.
#pragma once

#include <allegro5/allegro.h>

#include <cstdint>

struct InputChanges;
struct WorldChanges;

enum class Spoken {
    running,  // the world runs again
    paused,   // it waits
    source,   // a star picked as the source
    target,   // a star picked as the target
    captured, // a star became the player's
    lost,     // a star of the player's fell
    beaten,   // a fleet of the player's lost its battle
    fell,     // a computer empire fell
    victory,
    defeat,
    notice,  // what a notice on the map says (a save, a load, a key's doing)
    summary, // the summary key's answer
    count
};
inline constexpr int SPOKEN_KINDS = (int)Spoken::count;
inline constexpr const char *SPOKEN_NAMES[SPOKEN_KINDS] = {
    "running", "paused", "source",  "target", "captured", "lost",
    "beaten",  "fell",   "victory", "defeat", "notice",   "summary"};
// Passes between two texts of a kind; 0 for the answers to the player.
inline constexpr int SPOKEN_GAP_PASSES[SPOKEN_KINDS] = {0, 0, 0, 0, 90, 90, 90, 0, 0, 0, 0, 0};

// Reads the summary: the player's stars and ships, their rank, the fleets
// coming at their stars. No specified key has I; it acts in every screen.
inline constexpr int SUMMARY_KEY = ALLEGRO_KEY_I;

inline constexpr int SPOKEN_TEXT_SIZE = 200; // bytes, with the terminator
struct SpokenEvent {
    uint64_t pass;
    Spoken kind;
    bool said; // false: held back by its gap
    char text[SPOKEN_TEXT_SIZE];
};
inline constexpr int SPOKEN_LOG_SIZE = 64;

// From the pass's look.
void speak_input(const InputChanges &changes);
void speak_world(const WorldChanges &changes);
void speak_held_news(); // each pass: the counts of what ended gaps held back
// From the rest of the interface.
void speak_notice(const char *text); // lines split at '\n'
void speak_fall(int empire);
void speak_end(bool victory);
void speak_summary();

int spoken_log_count();                       // logged so far, at most SPOKEN_LOG_SIZE kept
const SpokenEvent &spoken_log_at(int newest); // 0 the newest
void clear_spoken_log();

// The texts themselves, written into out (size bytes), for the events above
// and for tests: a star as a pick reads it (its reach from the picked source
// when it is the target; a source tells whether any enemy star lies in its
// reach), and the summary.
void star_reading(int star, bool target, char *out, int size);
void summary_reading(char *out, int size);

// What says them: speech-dispatcher on the desktop (when settings.speech asks,
// and a texts file when a test asks), the page's live region. Without a
// speech service the desktop is silent and says so once on the error stream.
void start_speech_device();
void say_on_device(const char *text);
