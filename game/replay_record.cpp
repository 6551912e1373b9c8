// The recording of the match in play, and its file beside the save.
#include <allegro5/allegro.h>

#include <cstdio>
#include <cstdlib>

#include "game/replay.h"
#include "game/replay_format.h"
#include "game/rules.h"
#include "game/safe_file.h"

// Holds the match as the bytes of a replay still without its end record, so that commands can go
// on being appended. Writing the file adds the end just long enough to pack it, then drops it
// again. After a load, the file's own entries are taken back if they lead to the loaded world;
// otherwise recording starts from that world. Entries store ticks since the one before, so a
// command must be recorded at the tick it is given.
static ByteBuffer recording;
static uint64_t last_tick; // the tick of the last entry, which the next counts from

void record_new_match() {
    static unsigned char image[SAVE_FILE_SIZE];
    recording.size = 0;
    put_header(recording);
    write_save_image(image);
    put_bytes(recording, image, sizeof image);
    put_unsaved(recording, unsaved_part());
    last_tick = tick;
}

void record_command(const Command &command) {
    if (recording.size == 0) record_new_match(); // a world no new game or load began
    // Commands at ticks 100, 100 and 130 store 0 and then 30 for the last two.
    put_command(recording, tick - last_tick, command);
    last_tick = tick;
}

// Shared through statics because write_packed is handed only the file.
static unsigned char *packed;
static size_t packed_size;

static bool write_packed(ALLEGRO_FILE *file) {
    return al_fwrite(file, packed, packed_size) == packed_size;
}

bool write_replay(const char *path) {
    if (recording.size == 0) record_new_match();
    const size_t without_end = recording.size;
    put_end(recording, tick, save_image_crc());
    const bool is_packed = gzip_pack(recording.data, recording.size, &packed, &packed_size);
    recording.size = without_end;
    const bool written = is_packed && replace_file(path, write_packed);
    std::free(packed);
    // A pack that fails before allocating leaves this as it was, so a stale pointer would be freed
    // twice.
    packed = nullptr;
    return written;
}

bool continue_replay(const char *path) {
    ReplayInfo info;
    char why[512];
    // Opened only to tell a missing file, which is no failure, from a damaged one.
    if (ALLEGRO_FILE *file = al_fopen(path, "rb")) {
        al_fclose(file);
    } else { // a save from before replays, or the simulator's
        record_new_match();
        return true;
    }
    if (!open_replay(path, &info, why, (int)sizeof why)) {
        std::fprintf(stderr, "%s: %s; recording afresh from the save\n", path, why);
        record_new_match();
        return false;
    }
    const ReplayImage image = replay_image();
    uint64_t end_tick;
    uint32_t crc;
    get_end(image.data + image.size - REPLAY_END_SIZE, &end_tick, &crc);
    // Only the low 32 bits of the ticks must agree; the resume entry below records the tick that
    // play goes on from.
    if (crc != save_image_crc() || (uint32_t)end_tick != (uint32_t)tick) {
        std::fprintf(stderr, "%s: leads to another save; recording afresh from the save\n", path);
        record_new_match();
        return false;
    }
    recording.size = 0;
    put_bytes(recording, image.data, image.size - REPLAY_END_SIZE);
    put_resume(recording, end_tick - info.last_entry_tick, unsaved_part());
    last_tick = tick;
    return true;
}
