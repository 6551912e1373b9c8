// The match's story: every empire's stars, ships and production, sampled at a
// steady interval of ticks, and when each empire fell. It only reads the world.
// It lives in fixed storage: when the reserve fills, every other sample goes
// and the interval doubles, so a match of any length fits.
//
// "game.history", beside the save, little-endian: a HistoryHeader, then
// `count` HistorySample records, then a 32-bit FNV-1a checksum of all the
// bytes before it. The file's last sample is the world at the save's tick.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "game/state.h"

inline constexpr uint32_t HISTORY_FIRST_INTERVAL = TICKS_PER_SECOND; // ticks: a second
inline constexpr int HISTORY_RESERVE = 1024;                         // samples held at most
inline constexpr uint32_t HISTORY_VERSION = 1;
inline constexpr char HISTORY_PATH[] = "game.history";

struct EmpireTally {
    int32_t stars;       // stars held, 0..200
    int32_t star_ships;  // ships on those stars
    int32_t fleet_ships; // ships in flight
    int32_t production;  // the sum of its stars' production
};

struct HistorySample {
    uint64_t tick;                     // the world clock
    EmpireTally empires[EMPIRE_SLOTS]; // 0 neutral, 1 player, 2..12 computer empires
};

struct HistoryHeader {
    char magic[8];                  // "SHSTORY" and a NUL
    uint32_t version;               // HISTORY_VERSION
    uint32_t galaxy;                // galaxy_fingerprint() of the stars it was sampled from
    uint32_t interval;              // ticks between samples now
    int32_t count;                  // samples that follow, 1..HISTORY_RESERVE
    uint64_t fell_at[EMPIRE_SLOTS]; // tick of each empire's fall, 0 while it stands
    int32_t peak_stars[EMPIRE_SLOTS];
    int32_t sample_size; // sizeof(HistorySample), a foreign layout shows here
};

static_assert(sizeof(EmpireTally) == 16 && sizeof(HistorySample) == 216);
static_assert(offsetof(HistoryHeader, fell_at) == 24 &&
              offsetof(HistoryHeader, peak_stars) == 128 &&
              offsetof(HistoryHeader, sample_size) == 180 && sizeof(HistoryHeader) == 184);

struct History {
    HistoryHeader header; // as written; count and interval as they stand
    HistorySample samples[HISTORY_RESERVE];
    EmpireTally now[EMPIRE_SLOTS]; // the world at the last update
    bool standing[EMPIRE_SLOTS];   // holds a star or has a fleet in flight
    uint32_t story;                // counts the stories started or read, so a new one shows
};

extern History history; // read by the interface; changed only through the calls below

// The world as the story counts it.
void tally_world(EmpireTally out[EMPIRE_SLOTS]);
// Which empires stand in the world now, as a fall counts it: each holds a star
// or has a fleet in flight.
void standing_now(bool out[EMPIRE_SLOTS]);
// The story starts afresh at the world's tick, with its first sample.
void history_start(History &story = history);
// After every world pass: the falls, the peaks, and a sample when one is due.
void history_update();
// Another story sampled from the world (a replay's, for its time line) takes
// only samples, which bring its peaks: falls are not looked for.
bool history_sample_due(const History &story);
void history_add_sample(History &story); // the world now, when later than its last sample
// The story beside the save just written / just loaded. A missing, damaged or
// foreign file is reported, and the story starts at the save's tick; a history
// running past the save is cut back to its tick. Never touches the world.
bool history_write(const char *path);
void history_read(const char *path);
// Every sample and the world now, one line per empire, with a header line.
void history_write_csv(std::FILE *out);
