// Playing a replay: the world rebuilt at its start, then its commands applied
// at their ticks between world passes.
#include <allegro5/allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/replay.h"
#include "game/replay_format.h"
#include "game/rules.h"

// A replay's raw bytes are at most this: its starting world and a few million commands.
static constexpr size_t RAW_LIMIT = 256u << 20;

// Kept from one replay to the next and reallocated only to grow. replay_image lends this pointer,
// so it holds only until the next open.
static unsigned char *raw;
static size_t raw_size, raw_capacity;
static ReplayInfo opened;
// Offsets into raw, in file order: the save image with its unsaved part, the entries, and the end
// record that closes the file.
static size_t start_world_at, entries_at, end_at;
static size_t position;    // the next entry
static uint64_t last_tick; // the tick of the entry before it
// Decoded ahead of its tick, while position still points at its first byte.
static ReplayEntry next;
static bool has_next;

ReplayImage replay_image() {
    return {raw, raw_size};
}

static bool read_next() {
    if (position >= end_at) return has_next = false;
    char why[128];
    // Reading stops at end_at, so no entry can run on into the end record.
    ByteReader in{raw, end_at, position, true};
    if (!get_entry(in, last_tick, &next, why, (int)sizeof why)) std::abort(); // checked at open
    return has_next = true;
}

// Decodes the pending entry again just to learn where it ends. Because position waits in front of
// it until then, a mark taken at any time leads back to an entry not yet applied.
static void advance() {
    ByteReader in{raw, end_at, position, true};
    ReplayEntry skipped;
    char why[128];
    get_entry(in, last_tick, &skipped, why, (int)sizeof why);
    position = in.at;
    // After a resume, the next entry counts from the tick it restores, not the one it stands at.
    last_tick = skipped.kind == RESUME_ENTRY ? skipped.resume.tick : skipped.tick;
}

// The commands from the replay's first on; at opening too, so that the
// world's place in the replay is one of this replay's before any rewind.
static void commands_from_start() {
    position = entries_at;
    last_tick = opened.start_tick;
    read_next();
}

// Every entry in order, each one the game could have written, and the end.
static bool check_image(ReplayInfo *info, char *why, int why_size) {
    ByteReader in{raw, raw_size, 0, true};
    if (get_header(in, info, why, why_size) != HeaderRead::fine) return false;
    start_world_at = in.at;
    if (raw_size < REPLAY_END_SIZE || raw_size - REPLAY_END_SIZE - in.at < SAVE_FILE_SIZE) {
        std::snprintf(why, (size_t)why_size, "cut short in the starting world");
        return false;
    }
    if (!save_image_valid(raw + in.at, SAVE_FILE_SIZE, why, why_size)) return false;
    in.at += SAVE_FILE_SIZE;
    in.size = raw_size - REPLAY_END_SIZE;
    UnsavedPart start;
    if (!get_unsaved(in, &start)) {
        std::snprintf(why, (size_t)why_size, "damaged starting world");
        return false;
    }
    entries_at = in.at;
    end_at = in.size;
    info->start_tick = start.tick;
    info->commands = 0;
    // tick_now is what the next entry counts from and entry_tick where the last one stands; they
    // can part only at a resume.
    uint64_t tick_now = start.tick;
    uint64_t entry_tick = start.tick;
    while (in.at < in.size) {
        ReplayEntry entry;
        if (!get_entry(in, tick_now, &entry, why, why_size)) return false;
        entry_tick = entry.tick;
        tick_now = entry.kind == RESUME_ENTRY ? entry.resume.tick : entry.tick;
        if (entry.kind != RESUME_ENTRY) info->commands += 1;
    }
    uint32_t crc;
    get_end(raw + end_at, &info->end_tick, &crc);
    info->last_entry_tick = entry_tick;
    if (info->end_tick < tick_now) {
        std::snprintf(why, (size_t)why_size, "ends before its last command");
        return false;
    }
    return true;
}

bool open_replay_image(const unsigned char *image, size_t size, ReplayInfo *info, char *why,
                       int why_size) {
    if (size > RAW_LIMIT) {
        std::snprintf(why, (size_t)why_size, "too large");
        return false;
    }
    if (size > raw_capacity) {
        auto *grown = (unsigned char *)std::realloc(raw, size);
        if (!grown) std::abort();
        raw = grown;
        raw_capacity = size;
    }
    if (size) std::memcpy(raw, image, size);
    raw_size = size;
    if (!check_image(&opened, why, why_size)) return false;
    // The old checkpoints hold worlds and marks of the former replay, which a seek would otherwise
    // restore into this one.
    forget_checkpoints(opened);
    commands_from_start();
    *info = opened;
    return true;
}

bool open_replay(const char *path, ReplayInfo *info, char *why, int why_size) {
    ALLEGRO_FILE *file = al_fopen(path, "rb");
    if (!file) {
        std::snprintf(why, (size_t)why_size, "cannot open");
        return false;
    }
    // Read in pieces: the page's file routines cannot tell a file's size.
    ByteBuffer packed{};
    unsigned char piece[64 * 1024];
    size_t got;
    // Stops at the first piece that passes the limit, so an oversized file costs at most one piece
    // more; the test below then refuses it.
    while ((got = al_fread(file, piece, sizeof piece)) > 0 && packed.size <= RAW_LIMIT)
        put_bytes(packed, piece, got);
    const bool read = !al_ferror(file) && packed.size <= RAW_LIMIT;
    al_fclose(file);
    const bool unpacked =
        read && gzip_unpack(packed.data, packed.size, &raw, &raw_size, &raw_capacity, RAW_LIMIT);
    std::free(packed.data);
    if (!unpacked) {
        std::snprintf(why, (size_t)why_size, "%s",
                      packed.size == 0 ? "empty" : "damaged or cut short");
        // A failed unpack may have filled part of raw, so none of it counts as a replay.
        raw_size = 0;
        return false;
    }
    if (!check_image(&opened, why, why_size)) return false;
    forget_checkpoints(opened);
    commands_from_start();
    *info = opened;
    return true;
}

void replay_rewind() {
    // The save image comes first, then the state it does not hold, and last the entries from the
    // first. The unsaved part was checked at opening.
    read_save_image(raw + start_world_at);
    ByteReader in{raw, end_at, start_world_at + SAVE_FILE_SIZE, true};
    UnsavedPart start;
    get_unsaved(in, &start);
    restore_unsaved(start);
    commands_from_start();
}

bool replay_step() {
    // Entries at one tick apply in order before its pass. An entry whose tick the world has passed
    // would never match, so play has to start from a rewind or from a world put back with its
    // mark.
    while (has_next && next.tick == tick) {
        if (next.kind == RESUME_ENTRY)
            restore_unsaved(next.resume);
        else
            apply_command(next.command);
        // Moves past the entry first, since read_next decodes from position and counts from
        // last_tick.
        advance();
        read_next();
    }
    // Tested after the entries, so commands given at the end tick still take effect though no pass
    // follows.
    if (tick >= opened.end_tick) return false;
    world_pass(pass_inputs().retreat_allowed != 0);
    return true;
}

bool replay_leads_to_its_save() {
    uint64_t end_tick;
    uint32_t crc;
    get_end(raw + end_at, &end_tick, &crc);
    return tick == end_tick && crc == save_image_crc();
}

bool replay_play_through() {
    replay_rewind();
    while (replay_step()) {
    }
    return replay_leads_to_its_save();
}

bool replay_play_to(uint64_t to) {
    // Stops before the entries at the target tick itself: from 9 to 10, those at 9 and one pass
    // are played, and those at 10 wait for the next step. A world already there or later is left
    // alone.
    while (tick < to)
        if (!replay_step()) return false;
    return true;
}

ReplayMark replay_mark() {
    // Means something only with the world of the same moment, which the caller keeps beside it.
    return {position, last_tick};
}

void replay_seek_mark(const ReplayMark &mark) {
    position = mark.position;
    last_tick = mark.last_tick;
    read_next();
}
