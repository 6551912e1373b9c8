// Replays: the match recorded as its starting world and the player's commands,
// each with the tick it came at, kept beside the save as "game.replay" and
// always leading exactly to the save beside it.
//
// The file is gzip over these bytes, every number little-endian:
//   "STARHOLD-REPLAY" and a NUL, u32 REPLAY_VERSION, u32 n and the n bytes of
//   the rules signature line, u32 display width and height;
//   the starting world: a save image (game/save_layout.h), then the world's
//   unsaved part and the passes' inputs as varints;
//   entries to the end: a varint of ticks since the entry before, a kind byte,
//   then for a command its seven fields as zigzag varints (the amount as its
//   float's bits) and for a resume the unsaved part and the inputs again;
//   u64 the tick at the end and u32 the CRC-32 of the save image there.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/commands.h"
#include "game/state.h"

inline constexpr uint32_t REPLAY_VERSION = 1;
inline constexpr char REPLAY_PATH[] = "game.replay";
// The program's rules, as tests/rules_signature.txt freezes them.
extern const char RULES_SIGNATURE[];

// Recording (replay_record.cpp).
// A new recording from the world as it stands: after a new game.
void record_new_match();
// Appends a command at the world's tick; the buffer grows by doubling.
void record_command(const Command &command);
// The recording, with its end, gzipped into path beside the save.
bool write_replay(const char *path);
// After the save beside it was loaded: the recording in path continues when it
// leads to the world as it stands; otherwise (but for a missing file) one line
// on stderr, a new recording starts from this world, and the result is false.
bool continue_replay(const char *path);

// A replay read for playing (replay_play.cpp).
struct ReplayInfo {
    char signature[128];
    int32_t display_width, display_height;
    uint64_t start_tick, end_tick;
    uint64_t last_entry_tick; // the tick of the last entry, else the start's
    int64_t commands;         // entries but the resumes
};
// Reads and checks the whole file; false with the reason in why (the file's
// rules signature named beside the program's when they differ).
bool open_replay(const char *path, ReplayInfo *info, char *why, int why_size);
// The same from a raw image already in memory (uncompressed).
bool open_replay_image(const unsigned char *raw, size_t size, ReplayInfo *info, char *why,
                       int why_size);
// Whether a raw image those refuse was recorded by another version: its
// header names another replay format or other rules.
bool replay_foreign(const unsigned char *raw, size_t size);
// The world and the inputs back at the replay's start.
void replay_rewind();
// The commands at the world's tick, then one world pass; false at the end.
bool replay_step();
// At the end: the world's save image is the one the replay was written beside.
bool replay_leads_to_its_save();
// The opened replay played from its start to its end: true when it arrives at
// the save it was written beside.
bool replay_play_through();
// Steps until the world's tick reaches tick or the end; false when it ended first.
bool replay_play_to(uint64_t tick);
// The world at a point of the replay and where the commands stand there, to
// come back to without playing from the start.
struct ReplayMark {
    size_t position;
    uint64_t last_tick;
};
ReplayMark replay_mark();
void replay_seek_mark(const ReplayMark &mark); // the world must be put back by the caller

// Shared by both halves (replay_format.cpp).
uint32_t save_image_crc();
bool gzip_pack(const unsigned char *raw, size_t size, unsigned char **packed, size_t *packed_size);
// Into a buffer grown with realloc; false on a damaged stream or past max bytes.
bool gzip_unpack(const unsigned char *packed, size_t size, unsigned char **raw, size_t *raw_size,
                 size_t *raw_capacity, size_t max);

// Seeking in the opened replay (replay_seek.cpp): from the latest of the
// world, the checkpoints and a second copy of the replay (the layer) at or
// before the tick, then playing on. The layer, played apart from the world
// watched, keeps a checkpoint (the whole world) every REPLAY_CHECKPOINT_TICKS
// from the start; when REPLAY_CHECKPOINTS are kept, every other one goes and
// the spacing doubles, so any match keeps at most that many.
inline constexpr uint64_t REPLAY_CHECKPOINT_TICKS = 5 * 60 * TICKS_PER_SECOND; // five minutes
inline constexpr int REPLAY_CHECKPOINTS = 16;
void replay_seek(uint64_t tick); // stops at the end when it comes first
// The layer played on by that many ticks, the world watched left as it is;
// false once it has reached the end.
bool replay_lay_checkpoints(uint64_t ticks);
size_t checkpoint_bytes(); // the memory the checkpoints hold now
// The match's story as far as the layer has played, sampled as game/history.h
// samples the match in play (in storage of its own); null before the layer begins.
struct History;
const History *replay_story();
