// The match's story, sampled from the world and kept in "game.history".
#include "game/history.h"

#include <allegro5/allegro.h>

#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cstdarg>
#include <cstring>

#include "game/clamp.h"
#include "game/rules.h"
#include "game/safe_file.h"

static_assert(std::endian::native == std::endian::little);

History history;

static constexpr char MAGIC[8] = "SHSTORY";
static constexpr long HEADER_SIZE = sizeof(HistoryHeader);
static constexpr long SAMPLE_SIZE = sizeof(HistorySample);
static constexpr long CHECKSUM_SIZE = 4;

// The largest file: every sample, the closing one, the checksum; one byte more
// shows a longer file.
static unsigned char
    file_image[HEADER_SIZE + (HISTORY_RESERVE + 1) * SAMPLE_SIZE + CHECKSUM_SIZE + 1];

static uint32_t fnv1a(const void *data, size_t size, uint32_t hash = 2166136261u) {
    const unsigned char *bytes = (const unsigned char *)data;
    for (size_t k = 0; k < size; k++)
        hash = (hash ^ bytes[k]) * 16777619u;
    return hash;
}

// A hash of the stars' names and places, which no rule ever changes.
static uint32_t galaxy_fingerprint() {
    uint32_t hash = fnv1a(&star_count, sizeof star_count);
    for (int i = 0; i < star_count && i < STAR_COUNT; i++) {
        hash = fnv1a(stars[i].name, sizeof stars[i].name, hash);
        hash = fnv1a(&stars[i].x, sizeof stars[i].x, hash);
        hash = fnv1a(&stars[i].y, sizeof stars[i].y, hash);
    }
    return hash;
}

// The page shows its error stream over the game; a note about the story
// belongs in its console, which is where its standard output goes.
static void tell(const char *format, ...) {
#ifdef __EMSCRIPTEN__
    std::FILE *stream = stdout;
#else
    std::FILE *stream = stderr;
#endif
    va_list arguments;
    va_start(arguments, format);
    std::fprintf(stream, "%s: ", HISTORY_PATH);
    std::vfprintf(stream, format, arguments);
    std::fputc('\n', stream);
    va_end(arguments);
}

// fleets_in_flight[e]: how many fleets of e are in flight.
static void tally_with_fleets(EmpireTally out[EMPIRE_SLOTS],
                              int32_t fleets_in_flight[EMPIRE_SLOTS]) {
    int64_t star_ships[EMPIRE_SLOTS] = {}, fleet_ships[EMPIRE_SLOTS] = {};
    for (int e = 0; e < EMPIRE_SLOTS; e++)
        out[e] = EmpireTally{};
    std::fill_n(fleets_in_flight, EMPIRE_SLOTS, 0);
    for (int i = 0; i < star_count; i++) {
        const Star &star = stars[i];
        out[star.owner].stars += 1;
        out[star.owner].production += star.production;
        star_ships[star.owner] += star.ships;
    }
    for (int f = 0; f <= fleet_high; f++) {
        if (fleets[f].owner == 0) continue;
        fleet_ships[fleets[f].owner] += fleets[f].ships;
        fleets_in_flight[fleets[f].owner] += 1;
    }
    for (int e = 0; e < EMPIRE_SLOTS; e++) {
        out[e].star_ships = clamp_to_int32(star_ships[e]);
        out[e].fleet_ships = clamp_to_int32(fleet_ships[e]);
    }
}

void tally_world(EmpireTally out[EMPIRE_SLOTS]) {
    int32_t unused[EMPIRE_SLOTS];
    tally_with_fleets(out, unused);
}

static bool stands(const EmpireTally &tally, int32_t fleets_in_flight) {
    return tally.stars > 0 || fleets_in_flight > 0;
}

void standing_now(bool out[EMPIRE_SLOTS]) {
    EmpireTally tally[EMPIRE_SLOTS];
    int32_t fleets_in_flight[EMPIRE_SLOTS];
    tally_with_fleets(tally, fleets_in_flight);
    for (int e = 0; e < EMPIRE_SLOTS; e++)
        out[e] = stands(tally[e], fleets_in_flight[e]);
}

// The world now into story.now and .standing; with falls, an empire that
// stood at the last look and stands no more falls at this tick.
static void observe(History &story, bool falls) {
    int32_t fleets_in_flight[EMPIRE_SLOTS];
    tally_with_fleets(story.now, fleets_in_flight);
    HistoryHeader &header = story.header;
    for (int e = 1; e < EMPIRE_SLOTS; e++) {
        const bool standing = stands(story.now[e], fleets_in_flight[e]);
        if (standing) {
            header.fell_at[e] = 0;
        } else if (falls && story.standing[e]) {
            header.fell_at[e] = tick;
        }
        story.standing[e] = standing;
        header.peak_stars[e] = std::max(header.peak_stars[e], story.now[e].stars);
    }
}

// Every other sample goes, the first and the last kept, and the interval doubles.
static void thin(History &story) {
    HistoryHeader &header = story.header;
    int kept = 1;
    for (int i = (header.count - 1) % 2 == 0 ? 2 : 1; i < header.count; i += 2)
        story.samples[kept++] = story.samples[i];
    header.count = kept;
    header.interval *= 2;
}

static void append(History &story, const HistorySample &sample) {
    if (story.header.count == HISTORY_RESERVE) thin(story);
    story.samples[story.header.count++] = sample;
}

static HistorySample sample_now(const History &story) {
    HistorySample sample;
    sample.tick = tick;
    std::copy_n(story.now, EMPIRE_SLOTS, sample.empires);
    return sample;
}

void history_start(History &story) {
    story.story += 1;
    story.header = HistoryHeader{};
    std::memcpy(story.header.magic, MAGIC, sizeof MAGIC);
    story.header.version = HISTORY_VERSION;
    story.header.galaxy = galaxy_fingerprint();
    story.header.interval = HISTORY_FIRST_INTERVAL;
    story.header.sample_size = (int32_t)SAMPLE_SIZE;
    observe(story, false);
    append(story, sample_now(story));
}

// A story not started yet starts at the first look.
static void ensure_started() {
    if (history.header.count == 0) history_start();
}

void history_update() {
    ensure_started();
    observe(history, true);
    if (history_sample_due(history)) append(history, sample_now(history));
}

bool history_sample_due(const History &story) {
    return tick >= story.samples[story.header.count - 1].tick + story.header.interval;
}

void history_add_sample(History &story) {
    if (story.samples[story.header.count - 1].tick >= tick) return;
    observe(story, false);
    append(story, sample_now(story));
}

// The world at this moment, which the file ends with: the panels change it
// between passes too.
static HistorySample closing_sample() {
    HistorySample sample;
    sample.tick = tick;
    tally_world(sample.empires);
    return sample;
}

// The samples the file holds: those kept, then the closing one when it is later.
template <class Visit> static void for_each_written_sample(Visit visit) {
    for (int k = 0; k < history.header.count; k++)
        visit(history.samples[k]);
    const HistorySample closing = closing_sample();
    if (closing.tick > history.samples[history.header.count - 1].tick) visit(closing);
}

static long build_image() {
    long size = HEADER_SIZE;
    std::memcpy(file_image, &history.header, HEADER_SIZE);
    for_each_written_sample([&size](const HistorySample &sample) {
        std::memcpy(file_image + size, &sample, SAMPLE_SIZE);
        size += SAMPLE_SIZE;
    });
    HistoryHeader written = history.header;
    written.count = (int32_t)((size - HEADER_SIZE) / SAMPLE_SIZE);
    std::memcpy(file_image, &written, HEADER_SIZE);
    const uint32_t checksum = fnv1a(file_image, (size_t)size);
    std::memcpy(file_image + size, &checksum, CHECKSUM_SIZE);
    return size + CHECKSUM_SIZE;
}

static long image_size; // bytes of file_image to write

// Header and samples apart, as the save writes its blocks (see savefile.cpp).
static bool write_image(ALLEGRO_FILE *file) {
    const size_t rest = (size_t)(image_size - HEADER_SIZE);
    return al_fwrite(file, file_image, HEADER_SIZE) == HEADER_SIZE &&
           al_fwrite(file, file_image + HEADER_SIZE, rest) == rest;
}

bool history_write(const char *path) {
    ensure_started();
    image_size = build_image();
    return replace_file(path, write_image);
}

void history_write_csv(std::FILE *out) {
    ensure_started();
    std::fputs("tick,empire,stars,ships_on_stars,ships_in_flight,production\n", out);
    for_each_written_sample([out](const HistorySample &sample) {
        for (int e = 0; e < EMPIRE_SLOTS; e++) {
            const EmpireTally &t = sample.empires[e];
            std::fprintf(out, "%" PRIu64 ",%d,%d,%d,%d,%d\n", sample.tick, e, t.stars, t.star_ships,
                         t.fleet_ships, t.production);
        }
    });
}

// Why the image (size bytes) is not a history of this galaxy, or null.
static const char *image_fault(long size) {
    if (size < HEADER_SIZE + SAMPLE_SIZE + CHECKSUM_SIZE) return "too short";
    HistoryHeader header;
    std::memcpy(&header, file_image, HEADER_SIZE);
    if (std::memcmp(header.magic, MAGIC, sizeof MAGIC) != 0) return "not a Starhold history";
    if (header.version != HISTORY_VERSION || header.sample_size != SAMPLE_SIZE)
        return "another version's";
    if (header.count < 1 || header.count > HISTORY_RESERVE + 1 ||
        size != HEADER_SIZE + header.count * SAMPLE_SIZE + CHECKSUM_SIZE)
        return "truncated or overlong";
    uint32_t checksum;
    std::memcpy(&checksum, file_image + size - CHECKSUM_SIZE, CHECKSUM_SIZE);
    if (checksum != fnv1a(file_image, (size_t)(size - CHECKSUM_SIZE))) return "damaged";
    if (header.galaxy != galaxy_fingerprint()) return "another galaxy's";
    if (header.interval < HISTORY_FIRST_INTERVAL) return "damaged";
    uint64_t last = 0;
    for (int k = 0; k < header.count; k++) {
        HistorySample sample;
        std::memcpy(&sample, file_image + HEADER_SIZE + k * SAMPLE_SIZE, SAMPLE_SIZE);
        if (k > 0 && sample.tick <= last) return "damaged";
        last = sample.tick;
        for (const EmpireTally &t : sample.empires)
            if (t.stars < 0 || t.stars > STAR_COUNT) return "damaged";
    }
    return nullptr;
}

// The image's samples up to the world's tick become the story; false when
// none is that early.
static bool adopt_image() {
    HistoryHeader header;
    std::memcpy(&header, file_image, HEADER_SIZE);
    const int in_file = header.count;
    history.header = header;
    history.header.count = 0;
    for (int k = 0; k < in_file; k++) {
        HistorySample sample;
        std::memcpy(&sample, file_image + HEADER_SIZE + k * SAMPLE_SIZE, SAMPLE_SIZE);
        if (sample.tick > tick) break;
        append(history, sample);
    }
    if (history.header.count == 0) return false;
    if (history.header.count < in_file) { // cut back: what came after this save never happened
        for (int e = 0; e < EMPIRE_SLOTS; e++) {
            if (history.header.fell_at[e] > tick) history.header.fell_at[e] = 0;
            history.header.peak_stars[e] = 0;
            for (int k = 0; k < history.header.count; k++)
                history.header.peak_stars[e] =
                    std::max(history.header.peak_stars[e], history.samples[k].empires[e].stars);
        }
    }
    return true;
}

void history_read(const char *path) {
    ALLEGRO_FILE *file = al_fopen(path, "rb");
    const char *fault = "none beside the save";
    if (file) {
        const long size = (long)al_fread(file, file_image, sizeof file_image);
        const bool failed = al_ferror(file);
        al_fclose(file);
        fault = failed ? "read error" : image_fault(size);
        if (!fault && !adopt_image()) fault = "it begins after this save";
    }
    if (fault) {
        tell("%s; the match's story starts again at tick %" PRIu64
             ". Nothing of the saved game is lost.",
             fault, tick);
        history_start();
        return;
    }
    history.story += 1;
    observe(history, false);
    if (history.samples[history.header.count - 1].tick < tick) append(history, sample_now(history));
}
