// Which texts are said when: the events, their gaps, the counts of what the
// gaps held back, and the log.
#include "ui/spoken.h"

#include <cstdio>

#include "game/state.h"
#include "ui/empire_marks.h"
#include "ui/labels.h"
#include "ui/world_watch.h"

// Turns a pass's changes, the notices, the falls and the match's end into short texts and passes
// them all through speak, which logs a text and then says it or holds it back. World news of three
// kinds has a gap; what falls inside it is counted in held, and speak_held_news tells the count
// once the gap is over. Gaps are measured in watched_passes, not in clock time.
static SpokenEvent log_ring[SPOKEN_LOG_SIZE];
static int logged; // ever, the ring keeps the newest SPOKEN_LOG_SIZE

static uint64_t next_allowed[SPOKEN_KINDS];
static int held[SPOKEN_KINDS]; // held back since the kind was last said

// The text is copied and logged before it is said or held, so callers may reuse their buffer at
// once. A capture said at pass 1000 sets next_allowed to 1090; another at pass 1030 is logged with
// said false and only counted.
static void speak(Spoken kind, const char *text) {
    const int k = (int)kind;
    const uint64_t pass = watched_passes();
    const bool said = pass >= next_allowed[k];
    SpokenEvent &event = log_ring[logged % SPOKEN_LOG_SIZE];
    event.pass = pass;
    event.kind = kind;
    event.said = said;
    std::snprintf(event.text, sizeof event.text, "%s", text);
    logged++;
    if (!said) {
        held[k]++;
        return;
    }
    next_allowed[k] = pass + (uint64_t)SPOKEN_GAP_PASSES[k];
    say_on_device(event.text);
}

void speak_input(const InputChanges &changes) {
    if (changes.resumed) speak(Spoken::running, "Game running");
    if (changes.paused) speak(Spoken::paused, "Game paused");
    char text[SPOKEN_TEXT_SIZE];
    if (changes.picked_source != NO_STAR) {
        star_reading(changes.picked_source, false, text, (int)sizeof text);
        speak(Spoken::source, text);
    }
    if (changes.picked_target != NO_STAR) {
        star_reading(changes.picked_target, true, text, (int)sizeof text);
        speak(Spoken::target, text);
    }
}

void speak_world(const WorldChanges &changes) {
    char text[SPOKEN_TEXT_SIZE];
    for (int k = 0; k < changes.owner_changes; k++) {
        const OwnerChange &change = changes.owners[k];
        const char *name = stars[change.star].name;
        if (change.now == PLAYER) {
            std::snprintf(text, sizeof text, "%s captured from %s", name, empire_name(change.was));
            speak(Spoken::captured, text);
        } else if (change.was == PLAYER) {
            std::snprintf(text, sizeof text, "%s lost to %s", name, empire_name(change.now));
            speak(Spoken::lost, text);
        }
    }
    const int battles = changes.battle_count < BATTLES_KEPT ? changes.battle_count : BATTLES_KEPT;
    for (int k = 0; k < battles; k++) {
        const Battle &battle = changes.battles[k];
        // Only a failed attack is told here: the player attacked and the star is still not theirs.
        // A won star is told by the owner changes above.
        if (battle.attacker != PLAYER || stars[battle.star].owner == PLAYER) continue;
        std::snprintf(text, sizeof text, "Your fleet was beaten at %s", stars[battle.star].name);
        speak(Spoken::beaten, text);
    }
}

// What a gap held back, as one count once the gap is over.
void speak_held_news() {
    struct Count {
        Spoken kind;
        const char *one, *many;
    };
    // The kinds whose gap is above zero. Another kind given a gap needs a row here, or its held
    // count is never told.
    static constexpr Count COUNTS[] = {
        {Spoken::captured, "star captured", "stars captured"},
        {Spoken::lost, "star lost", "stars lost"},
        {Spoken::beaten, "fleet beaten", "fleets beaten"},
    };
    for (const Count &count : COUNTS) {
        const int k = (int)count.kind;
        if (held[k] == 0 || watched_passes() < next_allowed[k]) continue;
        char text[SPOKEN_TEXT_SIZE];
        std::snprintf(text, sizeof text, "%d more %s", held[k],
                      held[k] == 1 ? count.one : count.many);
        // The count is already in the text, and the gap is over, so speak says it and starts a new
        // gap.
        held[k] = 0;
        speak(count.kind, text);
    }
}

void speak_notice(const char *text) {
    char said[SPOKEN_TEXT_SIZE];
    int at = 0;
    // Stopping 3 short leaves room for a line end's two characters and the terminator: the last
    // turn starts at 196 at most and ends at 198. "Saved\nSlot 2" becomes "Saved. Slot 2".
    for (const char *c = text; *c && at < (int)sizeof said - 3; c++) {
        if (*c != '\n') {
            said[at++] = *c;
            continue;
        }
        said[at++] = '.';
        said[at++] = ' ';
    }
    said[at] = '\0';
    speak(Spoken::notice, said);
}

void speak_fall(int empire) {
    char text[SPOKEN_TEXT_SIZE];
    std::snprintf(text, sizeof text, "%s %s %s", TEXT_THE, empire_name(empire), TEXT_EMPIRE_FELL);
    speak(Spoken::fell, text);
}

void speak_end(bool victory) {
    if (victory)
        speak(Spoken::victory, "Victory: every other empire has fallen");
    else
        speak(Spoken::defeat, "Defeat: your empire has fallen");
}

void speak_summary() {
    char text[SPOKEN_TEXT_SIZE];
    summary_reading(text, (int)sizeof text);
    speak(Spoken::summary, text);
}

int spoken_log_count() {
    return logged < SPOKEN_LOG_SIZE ? logged : SPOKEN_LOG_SIZE;
}

// Needs 0 <= newest < spoken_log_count(). After 70 events the newest is in slot 69 % 64 = 5. The
// reference is to the ring itself, so later events overwrite it.
const SpokenEvent &spoken_log_at(int newest) {
    return log_ring[(logged - 1 - newest) % SPOKEN_LOG_SIZE];
}

// Empties the log alone; gaps and held counts carry on.
void clear_spoken_log() {
    logged = 0;
}
