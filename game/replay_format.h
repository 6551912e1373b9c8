// The replay file's pieces, written and read in one place for the recording
// and the player (the layout is in game/replay.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/commands.h"
#include "game/replay.h"
#include "game/state.h"

// A growing byte buffer; it only ever grows, by doubling.
struct ByteBuffer {
    unsigned char *data;
    size_t size, capacity;
};
void put_bytes(ByteBuffer &out, const void *bytes, size_t size);

// Reads stop at the end of the bytes and clear ok.
struct ByteReader {
    const unsigned char *data;
    size_t size, at;
    bool ok;
};

// What a save leaves out of the world, and the passes' inputs.
struct UnsavedPart {
    int32_t star_count, ai_empire_count, launch_cap, autopilot;
    uint64_t tick;
    int64_t reserved_value;
    Jkiss32 rng;
    PassInputs inputs;
};
UnsavedPart unsaved_part(); // as it stands
void put_unsaved(ByteBuffer &out, const UnsavedPart &part);
bool get_unsaved(ByteReader &in, UnsavedPart *part); // false when out of range
void restore_unsaved(const UnsavedPart &part);

inline constexpr int RESUME_ENTRY = 0x7f; // an entry's kind byte: the world was loaded
struct ReplayEntry {
    uint64_t tick;
    int kind; // a CommandKind or RESUME_ENTRY
    Command command;
    UnsavedPart resume;
};
void put_header(ByteBuffer &out);
// A header these rules play, or why not: damaged (or no replay's), or
// foreign, of another replay format or other rules.
enum class HeaderRead { fine, damaged, foreign };
HeaderRead get_header(ByteReader &in, ReplayInfo *info, char *why, int why_size);
void put_command(ByteBuffer &out, uint64_t since, const Command &command);
void put_resume(ByteBuffer &out, uint64_t since, const UnsavedPart &part);
// The entry after one at previous; false with why when it is not one the game could have issued.
bool get_entry(ByteReader &in, uint64_t previous, ReplayEntry *entry, char *why, int why_size);
inline constexpr size_t REPLAY_END_SIZE = 12;
void put_end(ByteBuffer &out, uint64_t tick, uint32_t crc);
void get_end(const unsigned char *end, uint64_t *tick, uint32_t *crc);

// The replay was opened: the checkpoints of another go.
void forget_checkpoints(const ReplayInfo &replay);

// The raw bytes of the replay opened last, its end included.
struct ReplayImage {
    const unsigned char *data;
    size_t size;
};
ReplayImage replay_image();
