// "game.sav", laid out as SAVE_BLOCKS says, written safely (game/safe_file.h).
// Loads read and check the whole file before anything in the world changes.
#include <allegro5/allegro.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "game/history.h"
#include "game/replay.h"
#include "game/rules.h"
#include "game/safe_file.h"
#include "game/save_layout.h"
#include "game/state.h"

// The 64-bit tick and reserved_value contribute their low halves, which on a
// little-endian machine are their first four bytes.
static_assert(std::endian::native == std::endian::little);

static constexpr long OFFSET_FLEETS = save_offset("fleets");
static constexpr long OFFSET_EMPIRES = save_offset("empires");
static constexpr long OFFSET_ORDERS = save_offset("standing_orders");
static constexpr long OFFSET_FLEET_HIGH = save_offset("fleet_high");
static constexpr long OFFSET_GAME_SPEED = save_offset("game_speed");

static constexpr float MAX_COORDINATE = 1000000.0f;

static unsigned char load_buffer[SAVE_FILE_SIZE + 1]; // one byte more shows a long file

static const char *const SAVE_PATH = "game.sav";

// Block by block: the page's file system keeps a file written in one piece as
// a view of the program's memory, which the browser's storage then holds in
// another type of array than its other files.
static bool write_save_blocks(ALLEGRO_FILE *file) {
    for (const SaveBlock &block : SAVE_BLOCKS)
        if (al_fwrite(file, block.data, (size_t)block.size) != (size_t)block.size) return false;
    return true;
}

bool save_game_to(const char *path) {
    return replace_file(path, write_save_blocks);
}

void write_save_image(unsigned char *image) {
    long offset = 0;
    for (const SaveBlock &block : SAVE_BLOCKS) {
        std::memcpy(image + offset, block.data, (size_t)block.size);
        offset += block.size;
    }
}

void read_save_image(const unsigned char *image) {
    long offset = 0;
    for (const SaveBlock &block : SAVE_BLOCKS) {
        std::memcpy(block.data, image + offset, (size_t)block.size);
        offset += block.size;
    }
}

template <typename T> static T read_at(const unsigned char *image, long offset) {
    T value;
    std::memcpy(&value, image + offset, sizeof value);
    return value;
}

static bool in_range(int value, int low, int high) {
    return value >= low && value <= high;
}

bool save_size_valid(long size, char *why, int why_size) {
    if (size == SAVE_FILE_SIZE) return true;
    std::snprintf(why, (size_t)why_size, "size %ld, not %d bytes", size, SAVE_FILE_SIZE);
    return false;
}

bool save_image_valid(const unsigned char *image, long size, char *why, int why_size) {
    if (!save_size_valid(size, why, why_size)) return false;
    for (int i = 0; i < STAR_COUNT; i++) {
        const Star star = read_at<Star>(image, i * (long)sizeof(Star));
        if (std::memchr(star.name, 0, STAR_NAME_SIZE) == nullptr) {
            std::snprintf(why, (size_t)why_size, "star %d name not terminated", i);
            return false;
        }
        // Every rule turns coordinates into integers; a million pixels is far
        // beyond any display and keeps those conversions defined.
        if (!(std::fabs(star.x) <= MAX_COORDINATE && std::fabs(star.y) <= MAX_COORDINATE)) {
            std::snprintf(why, (size_t)why_size, "star %d position out of range", i);
            return false;
        }
        if (!in_range(star.owner, 0, EMPIRE_SLOTS - 1)) {
            std::snprintf(why, (size_t)why_size, "star %d owner %d out of range", i, star.owner);
            return false;
        }
        if (!in_range(star.production, 3, 13) || star.base_production != star.production) {
            std::snprintf(why, (size_t)why_size, "star %d production %d/%d out of range", i,
                          star.production, star.base_production);
            return false;
        }
    }
    const int high = read_at<int32_t>(image, OFFSET_FLEET_HIGH);
    if (!in_range(high, -1, FLEET_SLOTS - 1)) {
        std::snprintf(why, (size_t)why_size, "fleet_high %d out of range", high);
        return false;
    }
    for (int f = 0; f <= high; f++) {
        const Fleet fleet = read_at<Fleet>(image, OFFSET_FLEETS + f * (long)sizeof(Fleet));
        if (!in_range(fleet.owner, 0, EMPIRE_SLOTS - 1) ||
            (fleet.owner != 0 && !in_range(fleet.target_star, 0, STAR_COUNT - 1))) {
            std::snprintf(why, (size_t)why_size, "fleet %d owner %d target %d out of range", f,
                          fleet.owner, fleet.target_star);
            return false;
        }
    }
    for (int e = 0; e < EMPIRE_SLOTS; e++) {
        const Empire empire = read_at<Empire>(image, OFFSET_EMPIRES + e * (long)sizeof(Empire));
        if (!in_range(empire.home_star, 0, STAR_COUNT - 1)) {
            std::snprintf(why, (size_t)why_size, "empire %d home_star %d out of range", e,
                          empire.home_star);
            return false;
        }
    }
    for (int i = 0; i < STAR_COUNT; i++) {
        const StandingOrder order =
            read_at<StandingOrder>(image, OFFSET_ORDERS + i * (long)sizeof(StandingOrder));
        if (!in_range(order.target_star, 0, STAR_COUNT - 1) ||
            !in_range(order.target_owner, 0, EMPIRE_SLOTS - 1)) {
            std::snprintf(why, (size_t)why_size, "standing order %d target %d/%d out of range", i,
                          order.target_star, order.target_owner);
            return false;
        }
    }
    const int speed = read_at<int32_t>(image, OFFSET_GAME_SPEED);
    if (!in_range(speed, GAME_SPEED_FASTEST, GAME_SPEED_SLOWEST)) {
        std::snprintf(why, (size_t)why_size, "game_speed %d out of range", speed);
        return false;
    }
    return true;
}

enum class SaveRead { missing, refused, loaded };

static SaveRead read_save(const char *path) {
    ALLEGRO_FILE *file = al_fopen(path, "rb");
    if (!file) {
        std::printf("did not open\n");
        return SaveRead::missing;
    }
    const long size = (long)al_fread(file, load_buffer, sizeof load_buffer);
    const bool read_failed = al_ferror(file);
    al_fclose(file);

    char why[160] = "read error";
    if (read_failed || !save_image_valid(load_buffer, size, why, (int)sizeof why)) {
        std::fprintf(stderr, "%s: rejected: %s\n", path, why);
        return SaveRead::refused;
    }
    read_save_image(load_buffer);
    return SaveRead::loaded;
}

bool load_game_from(const char *path) {
    return read_save(path) == SaveRead::loaded;
}

// The save and its story and replay, each in a file of its own.
bool save_game() {
    if (!save_game_to(SAVE_PATH)) return false;
    history_write(HISTORY_PATH);
    return write_replay(REPLAY_PATH);
}

static World world_before_rebuild; // put back when the replay cannot rebuild the save

// The replay beside a refused save leads to that save: played through from its
// start, it gives the save back exactly. The world is as it was when it cannot.
static bool rebuild_from_replay() {
    ReplayInfo info;
    char why[512];
    if (!open_replay(REPLAY_PATH, &info, why, (int)sizeof why)) {
        std::fprintf(stderr, "%s: cannot rebuild the save: %s\n", REPLAY_PATH, why);
        return false;
    }
    world_before_rebuild = world;
    const PassInputs inputs_before = pass_inputs();
    if (replay_play_through()) return true;
    std::fprintf(stderr, "%s: cannot rebuild the save: it leads to another one\n", REPLAY_PATH);
    world = world_before_rebuild;
    set_pass_inputs(inputs_before);
    return false;
}

static bool file_exists(const char *path) {
    return access(path, F_OK) == 0;
}

// A refused save and its replay move to the first free "game-refused-N" names,
// where no later save overwrites them and the player can still recover them.
static void keep_aside(LoadReport *report) {
    static constexpr int MOST_KEPT = 9999;
    for (int n = 1; n <= MOST_KEPT; n++) {
        std::snprintf(report->save_aside, sizeof report->save_aside, "game-refused-%d.sav", n);
        std::snprintf(report->replay_aside, sizeof report->replay_aside, "game-refused-%d.replay",
                      n);
        if (!file_exists(report->save_aside) && !file_exists(report->replay_aside)) break;
    }
    if (std::rename(SAVE_PATH, report->save_aside) != 0) {
        std::fprintf(stderr, "%s: cannot keep it aside as %s: %s\n", SAVE_PATH, report->save_aside,
                     std::strerror(errno));
        report->save_aside[0] = report->replay_aside[0] = '\0';
        return;
    }
    if (!file_exists(REPLAY_PATH)) {
        report->replay_aside[0] = '\0';
    } else if (std::rename(REPLAY_PATH, report->replay_aside) != 0) {
        std::fprintf(stderr, "%s: cannot keep it aside as %s: %s\n", REPLAY_PATH,
                     report->replay_aside, std::strerror(errno));
        report->replay_aside[0] = '\0';
    }
}

LoadReport load_game() {
    LoadReport report{};
    switch (read_save(SAVE_PATH)) {
    case SaveRead::missing:
        report.outcome = LoadOutcome::no_save;
        return report;
    case SaveRead::refused:
        if (!rebuild_from_replay()) {
            report.outcome = LoadOutcome::kept_aside;
            keep_aside(&report);
            return report;
        }
        report.outcome = LoadOutcome::rebuilt;
        save_game_to(SAVE_PATH);
        break;
    case SaveRead::loaded:
        report.outcome = LoadOutcome::loaded;
        break;
    }
    history_read(HISTORY_PATH);
    if (!continue_replay(REPLAY_PATH) && report.outcome == LoadOutcome::loaded)
        report.outcome = LoadOutcome::replay_afresh;
    return report;
}
